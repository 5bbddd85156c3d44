// Memory blocks for screen saves and other buffers, taken from DOS so that
// the program's own image stays small. Running out is run-time error 203.
#pragma once

#include <stdint.h>

// A block of `bytes` (rounded up to paragraphs) in conventional memory,
// addressed by segment (offset 0). Never returns on failure.
uint16_t AllocateFar(uint16_t bytes);
void FreeFar(uint16_t segment);

// While on, blocks come from the top of conventional memory (DOS's last
// fit), so that they leave the free memory above the program in one piece.
void AllocateFromTop(bool on);
