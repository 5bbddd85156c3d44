// Int 10h as each adapter's BIOS answers it, over the text screen memory at
// B800h (B000h in mode 7) and the video fields of the BIOS data area.
#include <stdexcept>

#include "platform/sim/pc_inside.h"

namespace sim::detail {

namespace {

// Bytes of text memory a text mode set clears, 32 KB from the mode's segment; SelectPage also uses
// it as the page limit for every card but the MDA, Hercules and CGA.
constexpr uint32_t TextMemory = 0x8000;

// EgaMono counts here, but SelectPage leaves it out of the 4 KB limit that the other two cards
// get.
bool MonochromeCard(Adapter a) { return a == Adapter::Mda || a == Adapter::Hercules || a == Adapter::EgaMono; }
// Gates LoadFont, the blink toggle (AX=1003h) and AX=1210h; the MCGA is EGA-class but gets none of
// these.
bool FontCard(Adapter a) { return EgaClass(a) && a != Adapter::Mcga; }
bool IsText(uint8_t mode) { return mode <= 3 || mode == 7; }
// Modes 7 and 0Fh choose CRTC port 3B4h, switches 0Bh and equipment bits 30h in SetMode.
bool IsMonoMode(uint8_t mode) { return mode == 7 || mode == 0x0F; }

// The mode the card sets for a request, or -1 when its BIOS ignores it. The
// monochrome cards know nothing but mode 7 (and the EGA's mode 0Fh).
int Accept(Adapter a, uint8_t mode) {
    // For example, mode 3 asked of an MDA gives 7, and mode 7 asked of a CGA gives -1 because it
    // is above 6.
    switch (a) {
        case Adapter::Mda:
        case Adapter::Hercules: return 7;
        case Adapter::EgaMono: return mode == 0x0F ? 0x0F : 7;
        case Adapter::Cga: return mode <= 6 ? mode : -1;
        case Adapter::Mcga: return mode <= 6 || mode == 0x11 || mode == 0x13 ? mode : -1;
        case Adapter::Ega:
        case Adapter::Ega64: return mode <= 6 || mode == 0x0D || mode == 0x0E || mode == 0x10 ? mode : -1;
        case Adapter::Vga: return mode <= 7 || (mode >= 0x0D && mode <= 0x13) ? mode : -1;
    }
    return -1;
}

// Modes 0, 1, 4, 5, 0Dh and 13h have 40 columns; every other mode, graphics ones included, has 80.
uint8_t ColumnsOf(uint8_t mode) {
    return mode == 0 || mode == 1 || mode == 4 || mode == 5 || mode == 0x0D || mode == 0x13 ? 40 : 80;
}

// Scan lines the card shows text modes with.
uint16_t TextScanLines(Pc& pc) {
    // On the VGA this is the count chosen through AL=30h of AX=1201h; SetMode divides it by 25, so
    // 400 gives 16-line cells, 350 gives 14 and 200 gives 8.
    switch (pc.adapter) {
        case Adapter::Vga: return Inside(pc).vgaScanLines;
        case Adapter::Mcga: return 400;
        case Adapter::Cga: return 200;
        default: return 350;
    }
}

// Bit 7 is masked off so that only the mode number is compared.
uint8_t Mode(Pc& pc) { return pc.Byte(BiosSegment, bda::Mode) & 0x7F; }
uint8_t ColumnsNow(Pc& pc) { return pc.Byte(BiosSegment, bda::Columns); }
uint8_t ActivePage(Pc& pc) { return pc.Byte(BiosSegment, bda::ActivePage) & 7; }
uint16_t PageSize(Pc& pc) { return pc.ReadWord(BiosSegment, bda::PageSize); }
uint16_t TextSegment(Pc& pc) { return Mode(pc) == 7 ? 0xB000 : 0xB800; }

// Rounds up to a multiple of 256: 80x25x2 = 4000 gives 0x1000, 40x25 gives 0x800, and 80x43 (6880
// bytes) gives 0x1B00.
uint16_t TextPageSize(uint8_t columns, uint8_t rows) {
    uint32_t bytes = uint32_t(columns) * rows * 2;
    return uint16_t((bytes + 0xFF) & ~0xFFu);
}

// Keeps the BDA bytes and the Pc fields in step; CursorVisible reads the Pc field.
void SetCursorShape(Pc& pc, uint8_t start, uint8_t end) {
    pc.Byte(BiosSegment, bda::CursorStart) = start;
    pc.Byte(BiosSegment, bda::CursorEnd) = end;
    pc.cursorStart = start;
    pc.cursorEnd = end;
}

// Two bytes per page, column then row, so page 3 sits at 56h/57h.
void CursorOf(Pc& pc, uint8_t page, uint8_t& column, uint8_t& row) {
    column = pc.Byte(BiosSegment, uint16_t(bda::Cursor + page * 2));
    row = pc.Byte(BiosSegment, uint16_t(bda::Cursor + page * 2 + 1));
}

void PlaceCursor(Pc& pc, uint8_t page, uint8_t column, uint8_t row) {
    pc.Byte(BiosSegment, uint16_t(bda::Cursor + page * 2)) = column;
    pc.Byte(BiosSegment, uint16_t(bda::Cursor + page * 2 + 1)) = row;
}

// Segment base plus page times page size plus (row x columns + column) x 2; mode 3, page 1, column
// 2, row 1 gives B8000h + 1000h + 164 = B90A4h. No bounds are checked here.
uint8_t* Cell(Pc& pc, uint8_t page, uint8_t column, uint8_t row) {
    uint32_t at = Linear(TextSegment(pc), 0) + uint32_t(page) * PageSize(pc) +
                  (uint32_t(row) * ColumnsNow(pc) + column) * 2;
    return pc.memory.data() + at;
}

// A request the card rejects leaves all state unchanged. Bit 7 keeps screen memory only on
// EGA-class cards; elsewhere it is stripped and the screen is cleared.
void SetMode(Pc& pc, uint8_t request) {
    Machine& m = Inside(pc);
    bool ega = EgaClass(pc.adapter);
    bool keepMemory = ega && (request & 0x80);
    int accepted = Accept(pc.adapter, uint8_t(request & 0x7F));
    if (accepted < 0) return;
    uint8_t mode = uint8_t(accepted);
    bool text = IsText(mode);
    uint8_t columns = ColumnsOf(mode);

    // Modes 11h and 12h have 30 rows, all others 25. A text cell's height comes from the scan
    // lines, e.g. 350 / 25 = 14.
    uint8_t rows = mode == 0x11 || mode == 0x12 ? 30 : 25;
    uint8_t height = 8;
    if (text) {
        m.scanLines = TextScanLines(pc);
        height = uint8_t(m.scanLines / 25);
    }
    else if (mode == 0x0F || mode == 0x10) height = 14;
    else if (mode == 0x11 || mode == 0x12) height = 16;

    pc.Byte(BiosSegment, bda::Mode) = mode;
    pc.WriteWord(BiosSegment, bda::Columns, columns);
    pc.WriteWord(BiosSegment, bda::PageSize, text ? TextPageSize(columns, rows) : 0x4000);
    pc.WriteWord(BiosSegment, bda::PageStart, 0);
    // Every one of the eight page cursors goes home and page 0 becomes active, whatever page was
    // shown before.
    for (uint8_t page = 0; page < 8; ++page) PlaceCursor(pc, page, 0, 0);
    pc.Byte(BiosSegment, bda::ActivePage) = 0;
    pc.WriteWord(BiosSegment, bda::CrtcPort, IsMonoMode(mode) ? 0x3B4 : 0x3D4);
    // Indexed by mode 0-7; higher modes take 29h. Bit 20h is later toggled by the blink call.
    static const uint8_t control[] = {0x2C, 0x28, 0x2D, 0x29, 0x2A, 0x2E, 0x1E, 0x29};
    pc.Byte(BiosSegment, bda::ModeControl) = mode < 8 ? control[mode] : 0x29;
    // Only EGA-class cards keep these fields. Bit 7 of the video control byte records a
    // kept-memory set, and AH=0Fh reports it back.
    if (ega) {
        pc.Byte(BiosSegment, bda::LastRow) = uint8_t(rows - 1);
        pc.WriteWord(BiosSegment, bda::CharHeight, height);
        pc.Byte(BiosSegment, bda::VideoControl) = uint8_t(0x60 | (keepMemory ? 0x80 : 0));
        pc.Byte(BiosSegment, bda::Switches) = IsMonoMode(mode) ? 0x0B : 0x09;
        if (pc.adapter == Adapter::Vga) pc.Byte(BiosSegment, bda::VgaFlags) = 0x11;
    }
    // Bits 4-5 of the equipment word follow the mode only on these three cards: 30h for a mono
    // mode, 20h otherwise.
    if (pc.adapter == Adapter::Ega || pc.adapter == Adapter::Ega64 || pc.adapter == Adapter::Vga) {
        uint8_t& equipment = pc.Byte(BiosSegment, bda::Equipment);
        equipment = uint8_t((equipment & ~0x30) | (IsMonoMode(mode) ? 0x30 : 0x20));
    }
    if (mode == 7) SetCursorShape(pc, 0x0B, 0x0C);
    else SetCursorShape(pc, 0x06, 0x07);
    m.blink = true;

    // The BDA is already updated, so the old screen contents stay under the new mode.
    if (keepMemory) return;
    // A text clear fills 32 KB with spaces on attribute 07h; a graphics clear zeroes
    // A0000h-BFFFFh, which covers both text segments.
    if (text) {
        uint32_t start = Linear(mode == 7 ? 0xB000 : 0xB800, 0);
        for (uint32_t at = start; at < start + TextMemory; at += 2) {
            pc.memory[at] = ' ';
            pc.memory[at + 1] = 0x07;
        }
    } else {
        for (uint32_t at = 0xA0000; at < 0xC0000; ++at) pc.memory[at] = 0;
    }
}

// Int 10h AX=1110h..1114h: a font, and the rows it leaves room for.
void LoadFont(Pc& pc, uint8_t height) {
    // A zero height would divide by zero. Otherwise rows = scan lines / height: 350/8 gives 43
    // (last row 42), 400/8 gives 50 and 400/14 gives 28.
    if (!FontCard(pc.adapter) || !IsText(Mode(pc)) || height == 0) return;
    uint8_t rows = uint8_t(Inside(pc).scanLines / height);
    pc.Byte(BiosSegment, bda::LastRow) = uint8_t(rows - 1);
    pc.WriteWord(BiosSegment, bda::CharHeight, height);
    pc.WriteWord(BiosSegment, bda::PageSize, TextPageSize(ColumnsNow(pc), rows));
    SetCursorShape(pc, 0x06, 0x07);
}

// Works only on the active page of a text mode. The window is clipped to the screen and is ignored
// when it is empty. A line count of 0, or one above the window height, blanks the whole window.
void Scroll(Pc& pc, bool up, uint8_t lines, uint8_t attribute, uint8_t top, uint8_t left, uint8_t bottom,
            uint8_t right) {
    if (!IsText(Mode(pc))) return;
    uint8_t lastColumn = uint8_t(ColumnsNow(pc) - 1), lastRow = LastRowNow(pc);
    if (right > lastColumn) right = lastColumn;
    if (bottom > lastRow) bottom = lastRow;
    if (top > bottom || left > right) return;
    uint8_t height = uint8_t(bottom - top + 1);
    if (lines == 0 || lines > height) lines = height;
    uint8_t page = ActivePage(pc);
    // Scrolling up walks rows top-down and scrolling down walks them bottom-up, so each source row
    // is read before it is overwritten. For rows 0-24 moving up one line, row 0 takes row 1, and
    // row 24 is blanked because 24+1 >= 25.
    for (uint8_t i = 0; i < height; ++i) {
        uint8_t row = up ? uint8_t(top + i) : uint8_t(bottom - i);
        bool blank = i + lines >= height;
        uint8_t from = up ? uint8_t(row + lines) : uint8_t(row - lines);
        for (uint8_t column = left; column <= right; ++column) {
            uint8_t* to = Cell(pc, page, column, row);
            if (blank) {
                to[0] = ' ';
                to[1] = attribute;
            } else {
                uint8_t* source = Cell(pc, page, column, from);
                to[0] = source[0];
                to[1] = source[1];
            }
        }
    }
}

// One character as the teletype writes it; `attribute` < 0 keeps the cell's.
void TeletypeOn(Pc& pc, uint8_t page, uint8_t c, int attribute) {
    // A bell only counts and leaves the cursor. Backspace stops at column 0. Other characters
    // reach memory only in text modes, but they still advance and wrap the cursor.
    uint8_t column, row;
    CursorOf(pc, page, column, row);
    uint8_t columns = ColumnsNow(pc), lastRow = LastRowNow(pc);
    bool text = IsText(Mode(pc));
    switch (c) {
        case 7: ++pc.bells; return;
        case 8:
            if (column > 0) --column;
            break;
        case 13: column = 0; break;
        case 10: ++row; break;
        default:
            if (text) {
                uint8_t* cell = Cell(pc, page, column, row);
                cell[0] = c;
                if (attribute >= 0) cell[1] = uint8_t(attribute);
            }
            if (++column >= columns) {
                column = 0;
                ++row;
            }
            break;
    }
    if (row > lastRow) {
        // The new row takes the attribute under the cursor.
        uint8_t fill = text ? Cell(pc, page, column, lastRow)[1] : 0;
        // Only the shown page scrolls; on another page the cursor just stays pinned to the last
        // row.
        if (page == ActivePage(pc)) Scroll(pc, true, 1, fill, 0, 0, lastRow, uint8_t(columns - 1));
        row = lastRow;
    }
    PlaceCursor(pc, page, column, row);
}

// Writes CX copies of AL from the cursor without moving it. It runs on across rows and stops at
// the end of the screen: 80x25 from row 24, column 70 with CX=20 writes 10 cells. BL is stored
// only for AH=09h.
void WriteCells(Pc& pc, Registers& regs, bool withAttribute) {
    uint8_t page = platform::High(regs.bx) & 7;
    if (!IsText(Mode(pc))) return;
    uint8_t column, row;
    CursorOf(pc, page, column, row);
    uint32_t cells = uint32_t(ColumnsNow(pc)) * (LastRowNow(pc) + 1);
    uint32_t at = uint32_t(row) * ColumnsNow(pc) + column;
    for (uint16_t i = 0; i < regs.cx && at < cells; ++i, ++at) {
        // Indexing from the page's first cell lets the run cross row ends without separate row and
        // column arithmetic.
        uint8_t* cell = Cell(pc, page, 0, 0) + at * 2;
        cell[0] = platform::Low(regs.ax);
        if (withAttribute) cell[1] = platform::Low(regs.bx);
    }
}

// Starts at DH/DL. AL bit 1 means the string alternates character and attribute bytes; without bit
// 0 the old cursor is put back. Control codes keep the attribute already in the cell.
void WriteString(Pc& pc, Registers& regs) {
    uint8_t page = platform::High(regs.bx) & 7;
    uint8_t flags = platform::Low(regs.ax);
    uint8_t oldColumn, oldRow;
    CursorOf(pc, page, oldColumn, oldRow);
    PlaceCursor(pc, page, platform::Low(regs.dx), platform::High(regs.dx));
    uint32_t at = Linear(regs.es, regs.bp);
    for (uint16_t i = 0; i < regs.cx; ++i) {
        uint8_t c = pc.memory[at++];
        int attribute = platform::Low(regs.bx);
        if (flags & 2) attribute = pc.memory[at++];
        bool control = c == 7 || c == 8 || c == 10 || c == 13;
        TeletypeOn(pc, page, c, control ? -1 : attribute);
    }
    if (!(flags & 1)) PlaceCursor(pc, page, oldColumn, oldRow);
}

// AL=10h takes its height from BH. AL=30h returns CX = char height, DL = last row and ES:BP in ROM
// at A000h + BH x 400h, so BH=2 gives F000:A800.
void FontFunction(Pc& pc, Registers& regs) {
    uint8_t function = platform::Low(regs.ax);
    switch (function) {
        case 0x10: LoadFont(pc, platform::High(regs.bx)); return;
        case 0x11: LoadFont(pc, 14); return;
        case 0x12: LoadFont(pc, 8); return;
        case 0x14: LoadFont(pc, 16); return;
        case 0x30:
            if (!EgaClass(pc.adapter)) return;
            regs.cx = pc.ReadWord(BiosSegment, bda::CharHeight);
            platform::SetLow(regs.dx, pc.Byte(BiosSegment, bda::LastRow));
            regs.es = RomSegment;
            regs.bp = uint16_t(0xA000 + platform::High(regs.bx) * 0x400);
            return;
        default: return;  // fonts without a new row count, graphics fonts
    }
}

// BL=10h answers BH=1 in a mono mode, BL=0 on Ega64 (else 3), and a CX that matches the switches
// byte SetMode wrote. BL=30h-36h answer only on the VGA, with AL=12h. BL=30h with AL above 2
// changes nothing and leaves AL alone.
void AlternateFunction(Pc& pc, Registers& regs) {
    uint8_t function = platform::Low(regs.bx);
    if (function == 0x10) {
        if (!FontCard(pc.adapter)) return;
        bool mono = IsMonoMode(Mode(pc));
        regs.bx = platform::Word(mono ? 1 : 0, pc.adapter == Adapter::Ega64 ? 0 : 3);
        regs.cx = mono ? 0x000B : 0x0009;
        return;
    }
    if (pc.adapter != Adapter::Vga || function < 0x30 || function > 0x36) return;
    if (function == 0x30) {
        static const uint16_t lines[] = {200, 350, 400};
        if (platform::Low(regs.ax) > 2) return;
        Inside(pc).vgaScanLines = lines[platform::Low(regs.ax)];
    }
    platform::SetLow(regs.ax, 0x12);
}

// On other cards the registers come back unchanged. AL=0 fills BX (0008h for the VGA, 000Ch for
// the MCGA), and AL=0 or 1 returns AL=1Ah.
void DisplayCombination(Pc& pc, Registers& regs) {
    if (pc.adapter != Adapter::Vga && pc.adapter != Adapter::Mcga) return;
    if (platform::Low(regs.ax) == 0x00) regs.bx = pc.adapter == Adapter::Vga ? 0x0008 : 0x000C;
    if (platform::Low(regs.ax) <= 0x01) platform::SetLow(regs.ax, 0x1A);
}

// The page must fit the card's text memory: 4 KB on MDA/Hercules, 16 KB on CGA, 32 KB elsewhere.
// CGA mode 3 (pages of 1000h) allows pages 0-3, and the MDA only page 0. PageStart is what CharAt
// reads from.
void SelectPage(Pc& pc, uint8_t page) {
    if (!IsText(Mode(pc))) return;
    uint32_t memory = MonochromeCard(pc.adapter) && pc.adapter != Adapter::EgaMono ? 0x1000
                      : pc.adapter == Adapter::Cga                                 ? 0x4000
                                                                                   : TextMemory;
    if (uint32_t(page + 1) * PageSize(pc) > memory || page > 7) return;
    pc.Byte(BiosSegment, bda::ActivePage) = page;
    pc.WriteWord(BiosSegment, bda::PageStart, uint16_t(page * PageSize(pc)));
}

}  // namespace

bool EgaClass(Adapter a) {
    return a == Adapter::Ega || a == Adapter::Ega64 || a == Adapter::EgaMono || a == Adapter::Vga ||
           a == Adapter::Mcga;
}

// Cards without the EGA fields always have 25 rows.
uint8_t LastRowNow(Pc& pc) {
    return EgaClass(pc.adapter) ? pc.Byte(BiosSegment, bda::LastRow) : 24;
}

// Clears BDA bytes 84h-8Ah first so that fields left by an earlier EGA-class adapter do not
// survive on one that lacks them. Monochrome cards start in mode 7, the rest in mode 3.
void PowerOnVideo(Pc& pc) {
    Machine& m = Inside(pc);
    m.powered = true;
    m.poweredAdapter = pc.adapter;
    m.vgaScanLines = 400;
    for (uint16_t offset = bda::LastRow; offset <= bda::DisplayCode; ++offset) pc.Byte(BiosSegment, offset) = 0;
    SetMode(pc, MonochromeCard(pc.adapter) ? 7 : 3);
}

void Teletype(Pc& pc, uint8_t character) { TeletypeOn(pc, ActivePage(pc), character, -1); }

// AH=00h counts and records every raw request, bit 7 and rejected modes included. BH picks the
// page for AH=02h, 03h and 08h. Unknown functions go to Unhandled.
void VideoBios(Pc& pc, Registers& regs) {
    uint8_t page = platform::High(regs.bx) & 7;
    uint8_t column, row;
    switch (platform::High(regs.ax)) {
        case 0x00:
            ++pc.modeSets;
            pc.modeRequests.push_back(platform::Low(regs.ax));
            SetMode(pc, platform::Low(regs.ax));
            return;
        case 0x01: SetCursorShape(pc, platform::High(regs.cx), platform::Low(regs.cx)); return;
        case 0x02: PlaceCursor(pc, page, platform::Low(regs.dx), platform::High(regs.dx)); return;
        case 0x03:
            CursorOf(pc, page, column, row);
            // DH is the row, DL the column; CH/CL return the cursor start and end.
            regs.dx = platform::Word(row, column);
            regs.cx = platform::Word(pc.Byte(BiosSegment, bda::CursorStart), pc.Byte(BiosSegment, bda::CursorEnd));
            return;
        case 0x05: SelectPage(pc, platform::Low(regs.ax)); return;
        case 0x06:
        case 0x07:
            Scroll(pc, platform::High(regs.ax) == 0x06, platform::Low(regs.ax), platform::High(regs.bx),
                   platform::High(regs.cx), platform::Low(regs.cx), platform::High(regs.dx), platform::Low(regs.dx));
            return;
        case 0x08:
            // Graphics modes have no cells to read, so AX comes back 0.
            if (!IsText(Mode(pc))) {
                regs.ax = 0;
                return;
            }
            CursorOf(pc, page, column, row);
            regs.ax = platform::Word(Cell(pc, page, column, row)[1], Cell(pc, page, column, row)[0]);
            return;
        case 0x09: WriteCells(pc, regs, true); return;
        case 0x0A: WriteCells(pc, regs, false); return;
        case 0x0E: Teletype(pc, platform::Low(regs.ax)); return;
        case 0x0F: {
            uint8_t mode = pc.Byte(BiosSegment, bda::Mode);
            if (EgaClass(pc.adapter)) mode |= pc.Byte(BiosSegment, bda::VideoControl) & 0x80;
            // AH is the column count, AL the mode (with bit 7 on EGA-class cards); BH returns the
            // active page.
            regs.ax = platform::Word(ColumnsNow(pc), mode);
            platform::SetHigh(regs.bx, ActivePage(pc));
            return;
        }
        case 0x10:
            if (platform::Low(regs.ax) == 0x03 && FontCard(pc.adapter)) {
                // Any nonzero BL turns blinking on and sets bit 20h of the mode control byte.
                bool on = platform::Low(regs.bx) != 0;
                Inside(pc).blink = on;
                uint8_t& control = pc.Byte(BiosSegment, bda::ModeControl);
                control = uint8_t(on ? control | 0x20 : control & ~0x20);
            }
            return;
        case 0x11: FontFunction(pc, regs); return;
        case 0x12: AlternateFunction(pc, regs); return;
        case 0x13: WriteString(pc, regs); return;
        case 0x1A: DisplayCombination(pc, regs); return;
        default: Unhandled(pc, 0x10, regs); return;
    }
}

}  // namespace sim::detail

namespace sim {

using detail::BiosSegment;
namespace bda = detail::bda;

// SyncScene runs first so that a changed adapter is in effect. For 43 or 50 rows on the VGA, 350
// or 400 scan lines are used for this one set and the 8-line font is then loaded; the old setting
// is restored so later int 10h mode sets keep it. Other font cards reach 43 rows as 350 / 8.
void Pc::SetVideoMode(uint8_t mode, uint8_t rows) {
    detail::SyncScene(*this);
    if (!detail::IsText(mode)) throw std::invalid_argument("SetVideoMode takes text modes");
    if (detail::Accept(adapter, mode) < 0) throw std::invalid_argument("this adapter has no such text mode");
    detail::Machine& m = *machine_;
    bool vga = adapter == Adapter::Vga;
    if (rows == 25) {
        detail::SetMode(*this, mode);
    } else if ((rows == 43 || rows == 50) && vga) {
        uint16_t saved = m.vgaScanLines;
        m.vgaScanLines = rows == 43 ? 350 : 400;
        detail::SetMode(*this, mode);
        m.vgaScanLines = saved;
        detail::LoadFont(*this, 8);
    } else if (rows == 43 && detail::FontCard(adapter)) {
        detail::SetMode(*this, mode);
        detail::LoadFont(*this, 8);
    } else {
        throw std::invalid_argument("this adapter has no such number of rows");
    }
}

// Accept must return the mode itself; monochrome cards map most requests to 7, so only EgaMono's
// 0Fh passes here.
void Pc::SetGraphicsMode(uint8_t mode) {
    detail::SyncScene(*this);
    if (detail::IsText(mode) || detail::Accept(adapter, mode) != mode)
        throw std::invalid_argument("this adapter has no such graphics mode");
    detail::SetMode(*this, mode);
}

uint8_t Pc::Columns() const { return memory[detail::Linear(BiosSegment, bda::Columns)]; }

// Non-EGA cards report a fixed 25 rows.
uint8_t Pc::Rows() const {
    return detail::EgaClass(adapter) ? uint8_t(memory[detail::Linear(BiosSegment, bda::LastRow)] + 1) : 25;
}

uint8_t Pc::VideoMode() const { return memory[detail::Linear(BiosSegment, bda::Mode)]; }

uint8_t Pc::CharHeight() const { return memory[detail::Linear(BiosSegment, bda::CharHeight)]; }

uint16_t Pc::ScreenSegment() const { return (VideoMode() & 0x7F) == 7 ? 0xB000 : 0xB800; }

// Coordinates start at 1, and anything off the screen gives '\0'. The shown page starts at
// PageStart, so in 80 columns row 2, column 1 lies 160 bytes in.
char Pc::CharAt(int column, int row) const {
    if (column < 1 || row < 1 || column > Columns() || row > Rows()) return '\0';
    uint32_t at = detail::Linear(ScreenSegment(), ReadWord(BiosSegment, bda::PageStart)) +
                  uint32_t((row - 1) * Columns() + column - 1) * 2;
    return char(memory[at]);
}

uint8_t Pc::AttributeAt(int column, int row) const {
    if (column < 1 || row < 1 || column > Columns() || row > Rows()) return 0;
    uint32_t at = detail::Linear(ScreenSegment(), ReadWord(BiosSegment, bda::PageStart)) +
                  uint32_t((row - 1) * Columns() + column - 1) * 2;
    return memory[at + 1];
}

std::string Pc::RowText(int row) const {
    std::string text;
    for (int column = 1; column <= Columns(); ++column) {
        char c = CharAt(column, row);
        // NUL bytes in screen memory also come out as spaces.
        text += c == '\0' ? ' ' : c;
    }
    return text;
}

std::string Pc::ScreenText() const {
    std::string text;
    for (int row = 1; row <= Rows(); ++row) {
        std::string line = RowText(row);
        // A row of nothing but spaces has find_last_not_of return npos, and npos + 1 wraps to 0,
        // so the whole row is erased.
        line.erase(line.find_last_not_of(' ') + 1);
        if (row > 1) text += '\n';
        text += line;
    }
    // Blank rows at the bottom are dropped along with their newlines.
    text.erase(text.find_last_not_of('\n') + 1);
    return text;
}

// These read the active page's cursor and report it counted from 1.
int Pc::cursorColumn() const {
    uint8_t page = memory[detail::Linear(BiosSegment, bda::ActivePage)] & 7;
    return memory[detail::Linear(BiosSegment, uint16_t(bda::Cursor + page * 2))] + 1;
}

int Pc::cursorRow() const {
    uint8_t page = memory[detail::Linear(BiosSegment, bda::ActivePage)] & 7;
    return memory[detail::Linear(BiosSegment, uint16_t(bda::Cursor + page * 2 + 1))] + 1;
}

// Hidden only when bits 5-6 of the start line are 01: a start of 20h hides the cursor, while 06h
// or 60h show it.
bool Pc::CursorVisible() const { return (cursorStart & 0x60) != 0x20; }

}  // namespace sim
