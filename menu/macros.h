#pragma once

#include "runtime/short_string.h"

// Appends each element's lines to the closed, existing Batch_1.bat.
void RunMacro(String macroText);

// At the cursor of the open dialog: the bell, "Macro Error: " and the code
// on a line of their own, then a key to go on.
void ReportMacroError(const ShortString<2>& code);
