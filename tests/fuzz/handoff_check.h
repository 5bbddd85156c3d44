// The shape every complete Batch_1.bat must have, whatever the record and
// the keys: the header, then lines of the entries and of the cache switch,
// then the four lines back to the menu.
#pragma once

#include <string>

namespace fuzz {

struct HandoffShape {
    bool modernDos = true;      // "@ECHO OFF" and "CALL "
    std::string dosVersion = "6.22";
    int charHeight = 16;
    bool cacheLine = true;      // line 4 carries the cache status
    std::string menuDrive = "C:";
    std::string menuDirectory = "\\MENU";
    bool lines4350 = false;     // "LINEGATE /Q" rather than "LINEGATE 25 /Q"
};

inline HandoffShape WithCache(bool cache) {
    HandoffShape shape;
    shape.cacheLine = cache;
    return shape;
}

// Stops the fuzzer when `bytes` is not a well-formed Batch_1.bat. Gives the
// 26 status bytes of line 4 (empty without it).
std::string CheckHandoff(const std::string& bytes, const HandoffShape& shape);

}  // namespace fuzz
