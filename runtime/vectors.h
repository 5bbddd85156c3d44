// Interrupt vectors the program answers itself while it runs: the divide
// error (a run-time error report instead of DOS's end or a hang), the
// BIOS's Ctrl+Break and DOS's Ctrl+C (the console's break rule decides)
// and DOS's critical error (the DOS call fails with an error number).
#pragma once

// Notes the vectors' owners, then points the vectors at the program. Halt
// gives them back at every end of the program.
void TakeOverVectors();
// Back to the owners noted when they were taken over; nothing when they
// are not taken over.
void GiveVectorsBack();
