// QUORVN, the menu program.
#pragma once

// The program's entry: start-up, the main loop, and the way out.
void QuorvnMain();
