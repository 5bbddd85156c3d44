// Keys for a scene written as text: plain characters type themselves, and
// {NAME} is a named key: {ENTER} {ESC} {TAB} {BKSP} {F1}..{F5} {UP} {DOWN}
// {LEFT} {RIGHT} {HOME} {END} {INS} {DEL} and {^X} for Ctrl+letter.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/sim/pc.h"

namespace typed_keys {

struct Named {
    const char* name;
    uint8_t ascii, scan;
};

constexpr Named NamedKeys[] = {
    {"ENTER", 13, 0x1C}, {"ESC", 27, 0x01},  {"TAB", 9, 0x0F},   {"BKSP", 8, 0x0E},
    {"F1", 0, 59},       {"F2", 0, 60},      {"F3", 0, 61},      {"F5", 0, 63},
    {"UP", 0, 72},       {"DOWN", 0, 80},    {"LEFT", 0, 75},    {"RIGHT", 0, 77},
    {"HOME", 0, 71},     {"END", 0, 79},     {"INS", 0, 82},     {"DEL", 0, 83},
};

inline void Type(sim::Pc& pc, const std::string& keys) {
    for (size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] != '{') {
            pc.QueueKey(uint8_t(keys[i]), 0x10);
            continue;
        }
        size_t end = keys.find('}', i);
        std::string name = keys.substr(i + 1, end - i - 1);
        i = end;
        if (name.size() == 2 && name[0] == '^') {
            pc.QueueKey(uint8_t(name[1] - 'A' + 1), 0x10);
            continue;
        }
        bool found = false;
        for (const Named& k : NamedKeys)
            if (name == k.name) {
                pc.QueueKey(k.ascii, k.scan);
                found = true;
            }
        if (!found) ADD_FAILURE() << "unknown key {" << name << "}";
    }
}

}  // namespace typed_keys
