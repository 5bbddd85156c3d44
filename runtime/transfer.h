// DOS calls that take a buffer address get a copy in the platform's transfer
// buffer, never a pointer of ours.
#pragma once

#include <stdint.h>

#include "platform/machine.h"

// Copies the NUL-terminated text (cut to fit) into the transfer buffer,
// `at` bytes in, and returns where it went.
platform::FarPointer PutText(const char* text, uint16_t at = 0);
// Puts the transfer buffer's address into DS:DX.
void PointDsDx(platform::Registers& regs, platform::FarPointer where);
