#pragma once

// Returns at once without a password (switching BreakCheck back to its
// start-up value); otherwise insists until the right one is typed.
void AskPassword();
