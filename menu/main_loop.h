// The main screen's wait for keys and mouse buttons, and their dispatch.
#pragma once

// Returns when Esc was read.
void MainLoop();
