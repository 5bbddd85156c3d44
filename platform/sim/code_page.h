// Screen text of the simulated PC as a terminal or a test can show it.
#pragma once

#include <string>

namespace sim {

// Code page 437 to UTF-8: box drawing, shades and the other upper-half
// characters as they look on the PC. Bytes below 128 stay as they are.
std::string Cp437ToUtf8(const std::string& text);

}  // namespace sim
