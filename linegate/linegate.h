// LINEGATE: puts the colour text screen into 25 or 43/50 lines.
#pragma once

void LinegateMain();
