// KEYS: puts keys into the BIOS keyboard buffer (int 16h AH=05h) for the
// next program to read. Blanks only separate words; every other character
// is typed as itself, and {NAME} types a named key (console/key_names.h);
// {BREAK} also sets the break flag, as the BIOS does.
// Example: KEYS {F2}Hello{SPACE}World{ENTER} {ESC}
// Exit code 0, 1 when the buffer is full (it holds 15 keys), 2 on a bad word.
#include "console/key_names.h"
#include "platform/machine.h"
#include "tests/dosbox/tools/tool.h"

namespace {

bool Push(uint16_t code) {
    platform::Registers regs;
    regs.ax = 0x0500;
    regs.cx = code;
    platform::Interrupt(0x16, regs);
    return platform::Low(regs.ax) == 0;
}

}  // namespace

extern "C" void DosStart() {
    tool::CommandTail tail = tool::ReadCommandTail();
    for (uint8_t i = 0; i < tail.length;) {
        char c = tail.text[i];
        uint16_t code;
        if (c == ' ' || c == '\t') {
            ++i;
            continue;
        }
        if (c == '{') {
            uint8_t end = uint8_t(i + 1);
            while (end < tail.length && tail.text[end] != '}') ++end;
            int32_t named = end < tail.length ? keynames::NamedKeyWord(tail.text + i + 1, uint8_t(end - i - 1)) : -1;
            if (named < 0) {
                tool::Write("KEYS: unknown key ");
                tail.text[end < tail.length ? end + 1 : end] = '\0';
                tool::Write(tail.text + i);
                tool::Write("\r\n");
                platform::Terminate(2);
            }
            code = uint16_t(named);
            i = uint8_t(end + 1);
        } else {
            code = keynames::CharacterWord(c);
            ++i;
        }
        if (!Push(code)) {
            tool::Write("KEYS: keyboard buffer full\r\n");
            platform::Terminate(1);
        }
        if (code == 0x0000)
            platform::PokeByte(0x40, 0x71, uint8_t(platform::PeekByte(0x40, 0x71) | 0x80));
    }
    platform::Terminate(0);
}
