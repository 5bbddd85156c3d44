// Int 16h over the BIOS keyboard buffer at 0040:001E. Keys a test queues
// are typed into the buffer one at a time, each when the buffer is empty,
// as if the user typed while the program waited. Reading an empty keyboard
// ends the program (there is no one left to type) unless a host types
// through Pc::keyboardWaiting; polling one moves time on.
#include "platform/sim/pc_inside.h"

namespace sim::detail {

namespace {

// Head and Tail hold offsets within BiosSegment: Head is the next word to read and Tail the next
// free slot, so the ring is empty when they are equal.
uint16_t Head(Pc& pc) { return pc.ReadWord(BiosSegment, bda::KeyboardHead); }
uint16_t Tail(Pc& pc) { return pc.ReadWord(BiosSegment, bda::KeyboardTail); }

// Steps a ring pointer by one two-byte entry and wraps to KeyboardStart once it reaches
// KeyboardEnd; with the ring set up as KeyboardRing..KeyboardRing+32, KeyboardRing+30 steps to
// KeyboardRing+32 and wraps back to KeyboardRing.
uint16_t Advance(Pc& pc, uint16_t pointer) {
    pointer = uint16_t(pointer + 2);
    return pointer >= pc.ReadWord(BiosSegment, bda::KeyboardEnd) ? pc.ReadWord(BiosSegment, bda::KeyboardStart)
                                                               : pointer;
}

// One slot always stays unused, so a full ring (tail one step behind head) differs from an empty
// one; the 16 slots hold at most 15 words, and a store into a full ring changes nothing and
// returns false.
bool Store(Pc& pc, uint16_t word) {
    uint16_t tail = Tail(pc);
    uint16_t next = Advance(pc, tail);
    if (next == Head(pc)) return false;
    pc.WriteWord(BiosSegment, tail, word);
    pc.WriteWord(BiosSegment, bda::KeyboardTail, next);
    return true;
}

// Walks from head to tail; the cap of 64 bounds the loop even when the pointers in the data area
// never meet.
size_t Buffered(Pc& pc) {
    size_t count = 0;
    for (uint16_t at = Head(pc); at != Tail(pc) && count < 64; at = Advance(pc, at)) ++count;
    return count;
}

// Keys only the enhanced functions (10h, 11h) hand out.
bool EnhancedOnly(uint16_t word) { return platform::High(word) > 0x84 && word != 0; }

// What functions 00h and 01h make of the enhanced keyboard's words.
uint16_t Compatible(uint16_t word) {
    uint8_t scan = platform::High(word), ascii = platform::Low(word);
    if (ascii == 0xE0 && scan != 0) ascii = 0;
    // A scan byte of E0h becomes the keypad key's scan: the word E02Fh becomes 352Fh and E00Dh
    // becomes 1C0Dh.
    if (scan == 0xE0) scan = ascii == '/' ? 0x35 : 0x1C;  // keypad / and Enter
    return platform::Word(scan, ascii);
}

// Finds the character in a row, plain or shifted, and adds its index to that row's first scan
// code: 'w' and 'W' are index 1 of the row starting at 10h, giving 11h. Characters found nowhere
// give 0.
uint8_t ScanCodeOf(char c) {
    static const char* rows[] = {"1234567890-=", "qwertyuiop[]", "asdfghjkl;'`", "\\zxcvbnm,./"};
    static const char* shifted[] = {"!@#$%^&*()_+", "QWERTYUIOP{}", "ASDFGHJKL:\"~", "|ZXCVBNM<>?"};
    static const uint8_t first[] = {0x02, 0x10, 0x1E, 0x2B};
    switch (c) {
        case '\r': return 0x1C;
        case 0x1B: return 0x01;
        case '\b': return 0x0E;
        case '\t': return 0x0F;
        case ' ': return 0x39;
        default: break;
    }
    for (int r = 0; r < 4; ++r)
        for (int i = 0; rows[r][i]; ++i)
            if (rows[r][i] == c || shifted[r][i] == c) return uint8_t(first[r] + i);
    return 0;
}

}  // namespace

// Moves at most one queued key, and only into an empty ring, so the program takes each key before
// the next arrives. A Ctrl+Break empties the ring, sets bit 7 of the break flag, calls
// BiosBreakKey and then stores 0000h.
void DeliverTypedKeys(Pc& pc) {
    Machine& m = Inside(pc);
    if (m.typed.empty() || Head(pc) != Tail(pc)) return;
    TypedKey key = m.typed.front();
    m.typed.pop_front();
    if (key.ctrlBreak) {
        FlushBiosBuffer(pc);
        pc.Byte(BiosSegment, bda::BreakFlag) |= 0x80;
        BiosBreakKey(pc);
        Store(pc, 0x0000);
    } else {
        Store(pc, key.word);
    }
}

// Returns false on an empty ring. With remove set it advances the head, and taking a key restarts
// the idle timer through KeyActivity.
bool NextKeyWord(Pc& pc, uint16_t& word, bool remove) {
    DeliverTypedKeys(pc);
    uint16_t head = Head(pc);
    if (head == Tail(pc)) return false;
    word = pc.ReadWord(BiosSegment, head);
    if (remove) {
        pc.WriteWord(BiosSegment, bda::KeyboardHead, Advance(pc, head));
        KeyActivity(pc);
    }
    return true;
}

void FlushBiosBuffer(Pc& pc) { pc.WriteWord(BiosSegment, bda::KeyboardHead, Tail(pc)); }

// The host callback is asked first, and a false answer ends the program. The first empty poll
// after activity marks the start of the dry spell. Each poll moves the clock one step, so with
// 10000 µs steps, a 60 s limit and nothing else moving time, the 6001st consecutive empty poll
// ends the program.
void EmptyPoll(Pc& pc) {
    Machine& m = Inside(pc);
    if (pc.keyboardWaiting && !pc.keyboardWaiting(pc)) throw ProgramEnd{Pc::KeysExhausted};
    if (!m.dry) {
        m.dry = true;
        m.dryStart = m.elapsed;
    } else if (m.elapsed - m.dryStart >= pc.idleLimitMicroseconds) {
        throw ProgramEnd{Pc::KeysExhausted};
    }
    AdvanceClock(pc, pc.pollStepMicroseconds);
}

// Without a host callback a blocking read ends the program at once. With one, each wait goes
// through EmptyPoll, so the idle limit and the clock step still apply.
void WaitForKey(Pc& pc) {
    if (!pc.keyboardWaiting) throw ProgramEnd{Pc::KeysExhausted};
    EmptyPoll(pc);
}

void KeyActivity(Pc& pc) { Inside(pc).dry = false; }

void KeyboardBios(Pc& pc, Registers& regs) {
    uint8_t function = platform::High(regs.ax);
    bool enhanced = function == 0x10 || function == 0x11;
    uint16_t word = 0;
    switch (function) {
        case 0x00:
        case 0x10:
            for (;;) {
                if (!NextKeyWord(pc, word, true)) {
                    WaitForKey(pc);
                    continue;
                }
                if (enhanced) break;
                // The old functions never report enhanced-only words. Function 00h has already
                // removed the word and keeps waiting, and 01h removes it and looks again.
                if (!EnhancedOnly(word)) {
                    word = Compatible(word);
                    break;
                }
            }
            regs.ax = word;
            return;
        case 0x01:
        case 0x11:
            for (;;) {
                if (!NextKeyWord(pc, word, false)) {
                    // Pc::Interrupt clears flags before dispatch, so ZF stays clear whenever a key
                    // is found.
                    regs.flags |= platform::ZeroFlag;
                    EmptyPoll(pc);
                    return;
                }
                if (enhanced) break;
                if (!EnhancedOnly(word)) {
                    word = Compatible(word);
                    break;
                }
                NextKeyWord(pc, word, true);  // the old functions drop these keys
            }
            regs.ax = word;
            return;
        case 0x02: platform::SetLow(regs.ax, pc.Byte(BiosSegment, bda::ShiftFlags)); return;
        case 0x12: {
            uint8_t flags2 = pc.Byte(BiosSegment, bda::ShiftFlags2);
            // AH keeps the bits of mask 73h and copies bit 2 into bit 7: a flags2 of 05h gives AH
            // = 81h.
            regs.ax = platform::Word(uint8_t((flags2 & 0x73) | (flags2 & 0x04 ? 0x80 : 0)),
                                     pc.Byte(BiosSegment, bda::ShiftFlags));
            return;
        }
        case 0x03: return;  // typematic rate
        // Function 05h queues CX as if typed; AL is 0 on success and 1 when the ring is full.
        case 0x05: platform::SetLow(regs.ax, Store(pc, regs.cx) ? 0 : 1); return;
        default: Unhandled(pc, 0x16, regs); return;
    }
}

}  // namespace sim::detail

namespace sim {

void Pc::QueueKey(uint8_t ascii, uint8_t scan) {
    detail::Machine& m = *machine_;
    m.typed.push_back(detail::TypedKey{false, platform::Word(scan, ascii)});
    detail::KeyActivity(*this);
}

void Pc::QueueExtendedKey(uint8_t scan) { QueueKey(0, scan); }

void Pc::QueueText(const std::string& text) {
    for (char c : text) QueueKey(uint8_t(c), detail::ScanCodeOf(c));
}

// Unlike QueueKey, this does not restart the idle timer.
void Pc::PressCtrlBreak() { machine_->typed.push_back(detail::TypedKey{true, 0}); }

// Buffered takes a non-const Pc but only reads memory.
size_t Pc::KeysWaiting() const {
    Pc& self = const_cast<Pc&>(*this);
    return machine_->typed.size() + detail::Buffered(self);
}

}  // namespace sim
