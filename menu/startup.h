// Everything QUORVN does before its main loop takes over.
#pragma once

// Saves what the program found, loads the record, sets up password, screen,
// mouse, disk cache and options, and draws the main screen. A first run, a
// load error and the usage screen end the program in here.
void StartUp();
