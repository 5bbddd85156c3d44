// The command-line words of QUORVN, compared upper-cased and whole.
#pragma once

// 25LINES, 43LINES, MOUSE=ON/OFF, /NOCACHE, and /? or /HELP, which shows
// the usage screen and ends the program with 5.
void ReadOptions();
// Each word starting with S sets the pointer range to 1..x by 1..y; the
// last one wins. Only with a mouse.
void ApplyPointerRange();
