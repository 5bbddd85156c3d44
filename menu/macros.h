#pragma once

#include "runtime/short_string.h"

// Appends each element's lines to the closed, existing Batch_1.bat.
void RunMacro(String macroText);
