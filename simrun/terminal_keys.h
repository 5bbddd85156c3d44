// What a terminal sends for a key, as the PC's keyboard would give it: the
// BIOS word's character and scan code, or Ctrl+Break.
#pragma once

#include <stdint.h>

#include <string>

namespace simrun {

struct PcKey {
    uint8_t ascii = 0;
    uint8_t scan = 0;
    bool ctrlBreak = false;
};

enum class KeyDecode {
    Key,         // a key was read from the first `used` bytes
    Incomplete,  // the bytes may be the start of a longer sequence: wait for more
    Skipped,     // the first `used` bytes mean no PC key
};

// Decodes the first key of `bytes` (not empty). Set `final` when no more
// bytes came within the escape timeout: a lone ESC is then the Esc key, and
// a cut sequence is skipped instead of waited for. Ctrl+C is the PC's
// Ctrl+Break, since the terminal's own Ctrl+C no longer stops the runner.
KeyDecode DecodeTerminalKey(const std::string& bytes, bool final, PcKey& key, size_t& used);

}  // namespace simrun
