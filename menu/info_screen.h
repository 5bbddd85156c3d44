// The usage screen (returns) and the first-run screen (ends the program).
#pragma once

void InfoScreen(bool firstRun);
