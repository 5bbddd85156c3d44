// The main screen as a whole.
#pragma once

// Chooses the layout, draws the frame and opens on LastPage/LastSlot.
void DrawMainScreenFirstTime();
