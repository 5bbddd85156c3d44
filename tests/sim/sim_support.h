// Helpers for the tests of the simulated PC itself: interrupt calls with a
// register block, names put where DOS reads them, and a host folder of the
// test's own mapped as drive C:.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/machine.h"
#include "platform/sim/pc.h"

namespace simtest {

inline platform::Registers Call(sim::Pc& pc, uint8_t number, uint16_t ax, uint16_t bx = 0,
                                uint16_t cx = 0, uint16_t dx = 0) {
    platform::Registers regs;
    regs.ax = ax;
    regs.bx = bx;
    regs.cx = cx;
    regs.dx = dx;
    pc.Interrupt(number, regs);
    return regs;
}

inline bool Carry(const platform::Registers& regs) { return regs.flags & platform::CarryFlag; }
inline bool Zero(const platform::Registers& regs) { return regs.flags & platform::ZeroFlag; }

// Where the tests put names and buffers for DOS: the transfer buffer.
constexpr uint16_t Buffer = 0x0060;

inline void PutText(sim::Pc& pc, uint16_t offset, const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) pc.Byte(Buffer, uint16_t(offset + i)) = uint8_t(text[i]);
    pc.Byte(Buffer, uint16_t(offset + text.size())) = 0;
}

inline std::string GetText(sim::Pc& pc, uint16_t segment, uint16_t offset, size_t count) {
    std::string text;
    for (size_t i = 0; i < count; ++i) text += char(pc.Byte(segment, uint16_t(offset + i)));
    return text;
}

// A DOS call that takes a name at DS:DX.
inline platform::Registers Named(sim::Pc& pc, uint16_t ax, const std::string& name, uint16_t cx = 0) {
    PutText(pc, 0, name);
    platform::Registers regs;
    regs.ax = ax;
    regs.cx = cx;
    regs.ds = Buffer;
    regs.dx = 0;
    pc.Interrupt(0x21, regs);
    return regs;
}

class DiskTest : public ::testing::Test {
protected:
    sim::Pc pc;
    std::filesystem::path folder;

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "simpc-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        pc.drives['C'] = folder.string();
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path Host(const std::string& name) const { return folder / name; }
    void WriteHost(const std::string& name, const std::string& content) const {
        std::filesystem::create_directories(Host(name).parent_path());
        std::ofstream(Host(name), std::ios::binary) << content;
    }
    std::string ReadHost(const std::string& name) const {
        std::ifstream in(Host(name), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Handle-based DOS calls with data in the transfer buffer (offset 100h on).
    platform::Registers Write(uint16_t handle, const std::string& data) {
        PutText(pc, 0x100, data);
        platform::Registers regs;
        regs.ax = 0x4000;
        regs.bx = handle;
        regs.cx = uint16_t(data.size());
        regs.ds = Buffer;
        regs.dx = 0x100;
        pc.Interrupt(0x21, regs);
        return regs;
    }
    std::string Read(uint16_t handle, uint16_t count, platform::Registers* out = nullptr) {
        platform::Registers regs;
        regs.ax = 0x3F00;
        regs.bx = handle;
        regs.cx = count;
        regs.ds = Buffer;
        regs.dx = 0x100;
        pc.Interrupt(0x21, regs);
        if (out) *out = regs;
        return Carry(regs) ? "" : GetText(pc, Buffer, 0x100, regs.ax);
    }
};

}  // namespace simtest
