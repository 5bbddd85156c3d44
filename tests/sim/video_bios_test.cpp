/*
 * Tests the simulated int 10h video BIOS across the adapter kinds in sim::Adapter; each card
 * answers mode sets, font loads and detection calls in its own way. Results are read back from the
 * BIOS data area at segment 40h, from screen memory and from the Pc's counters. Most tests are
 * table-driven: each case builds a fresh sim::Pc, picks an adapter, makes its calls and checks
 * with the adapter name in the message. Other tests cover the cursor, teletype output, scrolling,
 * cell reads and writes, and how seam writes into screen memory are counted. SetVideoMode and
 * SetGraphicsMode set a scene without counting as a program's mode set.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <tuple>

#include "platform/machine.h"
#include "platform/sim/pc.h"
#include "tests/sim/sim_support.h"

namespace {

using sim::Adapter;
using simtest::Call;

// Gives the label used in failure messages; "?" comes back only for a value outside the listed
// cases.
const char* Name(Adapter a) {
    switch (a) {
        case Adapter::Mda: return "MDA";
        case Adapter::Cga: return "CGA";
        case Adapter::Mcga: return "MCGA";
        case Adapter::Ega: return "EGA";
        case Adapter::Ega64: return "EGA 64K";
        case Adapter::EgaMono: return "EGA mono";
        case Adapter::Hercules: return "Hercules";
        case Adapter::Vga: return "VGA";
    }
    return "?";
}

// The display bits 4-5 of the equipment word at 0040:0010 are both set, value 30h, for a
// monochrome display.
bool MonochromeEquipment(sim::Pc& pc) { return (pc.Byte(0x40, 0x10) & 0x30) == 0x30; }

TEST(VideoBios, ModeSetAnswersAsEachAdapter) {
    struct Case {
        Adapter adapter;
        uint8_t request;
        uint8_t mode;  // what the card is in afterwards
        bool cleared;
        uint8_t lastRowByte, charHeight;  // 0040:0084, 0040:0085
        bool monochrome;
        uint8_t columns;
    } cases[] = {
        {Adapter::Vga, 3, 3, true, 24, 16, false, 80},
        {Adapter::Vga, 1, 1, true, 24, 16, false, 40},
        {Adapter::Vga, 7, 7, true, 24, 16, true, 80},
        {Adapter::Ega, 3, 3, true, 24, 14, false, 80},
        {Adapter::Ega64, 2, 2, true, 24, 14, false, 80},
        {Adapter::Ega, 7, 3, false, 24, 14, false, 80},  // no monochrome modes on a colour EGA
        {Adapter::EgaMono, 3, 7, true, 24, 14, true, 80},
        {Adapter::Mcga, 3, 3, true, 24, 16, false, 80},
        {Adapter::Cga, 3, 3, true, 0, 0, false, 80},     // the CGA BIOS keeps no row count
        {Adapter::Cga, 7, 3, false, 0, 0, false, 80},
        {Adapter::Hercules, 3, 7, true, 0, 0, true, 80}, // mode 7 is all a mono card knows
        {Adapter::Mda, 1, 7, true, 0, 0, true, 80},
    };
    for (const Case& c : cases) {
        sim::Pc pc;
        pc.adapter = c.adapter;
        Call(pc, 0x10, 0x0F00);  // powers the new card up
        uint16_t segment = pc.ScreenSegment();
        pc.Byte(segment, 0) = 'J';
        // A real mode set homes the cursor, so this column 5 reads back as column 1; an ignored
        // request leaves it.
        pc.Byte(0x40, 0x50) = 5;  // cursor column

        // AH=0 with the mode in AL. A card that cannot show the request either ignores it or falls
        // back to mode 7, as the table says case by case.
        Call(pc, 0x10, c.request);

        std::string what = std::string(Name(c.adapter)) + " mode " + std::to_string(c.request);
        EXPECT_EQ(pc.VideoMode(), c.mode) << what;
        EXPECT_EQ(pc.Byte(0x40, 0x84), c.lastRowByte) << what;
        EXPECT_EQ(pc.Byte(0x40, 0x85), c.charHeight) << what;
        EXPECT_EQ(pc.Rows(), 25) << what;
        EXPECT_EQ(pc.Columns(), c.columns) << what;
        EXPECT_EQ(MonochromeEquipment(pc), c.monochrome) << what;
        // Text in mode 7 lives at B000h, and text in every other mode here lives at B800h.
        EXPECT_EQ(pc.ScreenSegment(), c.mode == 7 ? 0xB000 : 0xB800) << what;
        EXPECT_EQ(pc.modeSets, 1) << what;
        // The request is counted and logged even when the card ignores it.
        EXPECT_EQ(pc.modeRequests, std::vector<uint8_t>{c.request}) << what;
        if (c.cleared) {
            EXPECT_EQ(pc.CharAt(1, 1), ' ') << what;
            // The last cell of the 25-row page has attribute 07h, so the clear reaches the end of
            // the screen.
            EXPECT_EQ(pc.AttributeAt(c.columns, 25), 0x07) << what;
            EXPECT_EQ(pc.cursorColumn(), 1) << what;
        } else {
            EXPECT_EQ(pc.CharAt(1, 1), 'J') << what << ": an ignored request changes nothing";
        }
    }
}

TEST(VideoBios, FontLoadSetsRowsAndCharacterHeight) {
    struct Case {
        Adapter adapter;
        uint16_t function;
        uint8_t rows, height;
    } cases[] = {
        {Adapter::Vga, 0x1112, 50, 8},   {Adapter::Vga, 0x1111, 28, 14}, {Adapter::Vga, 0x1114, 25, 16},
        {Adapter::Ega, 0x1112, 43, 8},   {Adapter::Ega64, 0x1112, 43, 8}, {Adapter::EgaMono, 0x1112, 43, 8},
        {Adapter::Ega, 0x1111, 25, 14},  {Adapter::Mcga, 0x1112, 25, 16}, {Adapter::Cga, 0x1112, 25, 0},
        {Adapter::Hercules, 0x1112, 25, 0},
    };
    for (const Case& c : cases) {
        sim::Pc pc;
        pc.adapter = c.adapter;
        Call(pc, 0x10, 0x0003);
        // AX=1112h, 1111h and 1114h load the 8, 14 and 16-pixel fonts. Rows are scan lines divided
        // by height, rounded down: 400/8 = 50 and 400/14 = 28 on the Vga, 350/8 = 43 on the Ega
        // kinds.
        Call(pc, 0x10, c.function);
        std::string what = std::string(Name(c.adapter)) + " AX=" + std::to_string(c.function);
        EXPECT_EQ(pc.Rows(), c.rows) << what;
        EXPECT_EQ(pc.CharHeight(), c.height) << what;

        // AX=1130h with BH=3 asks for font information: CX gives the character height and DL the
        // last row from zero.
        platform::Registers info = Call(pc, 0x10, 0x1130, 0x0300);
        if (c.adapter == Adapter::Cga || c.adapter == Adapter::Hercules) {
            EXPECT_EQ(info.cx, 0) << what << ": no font information before the EGA";
        } else {
            EXPECT_EQ(info.cx, c.height) << what;
            EXPECT_EQ(platform::Low(info.dx), c.rows - 1) << what;
        }

        Call(pc, 0x10, 0x0003);
        EXPECT_EQ(pc.Rows(), 25) << what << ": a mode set goes back to 25 rows";
    }
}

TEST(VideoBios, SceneSetterGivesTheRowsEachCardCanShow) {
    sim::Pc pc;
    // A scene of 43 rows picks the 8-pixel font.
    pc.SetVideoMode(3, 43);
    EXPECT_EQ(pc.Rows(), 43);
    EXPECT_EQ(pc.CharHeight(), 8);
    pc.SetVideoMode(3, 50);
    EXPECT_EQ(pc.Rows(), 50);
    pc.SetVideoMode(3);
    EXPECT_EQ(pc.Rows(), 25) << "the 350-line choice for 43 rows does not stay";
    EXPECT_EQ(pc.CharHeight(), 16);
    EXPECT_EQ(pc.modeSets, 0) << "setting the scene is not a program's mode set";

    pc.adapter = Adapter::Ega;
    pc.SetVideoMode(3, 43);
    EXPECT_EQ(pc.Rows(), 43);
    // The Ega can show 43 rows but not 50, and the Cga no more than 25. An impossible scene throws
    // std::invalid_argument instead of being adjusted.
    EXPECT_THROW(pc.SetVideoMode(3, 50), std::invalid_argument);
    EXPECT_THROW(pc.SetVideoMode(7), std::invalid_argument) << "a colour EGA shows no mode 7";
    pc.adapter = Adapter::Cga;
    EXPECT_THROW(pc.SetVideoMode(3, 43), std::invalid_argument);
}

// What adapter detection can see: display combination, EGA information,
// the equipment byte and the mode each card starts in.
TEST(VideoBios, AdaptersAnswerTheDetectionCalls) {
    struct Case {
        Adapter adapter;
        uint8_t combinationAl, combinationBl;  // int 10h AX=1A00h
        uint16_t egaInfoBx;                    // int 10h AH=12h BL=10h (BX stays 0010h without an EGA BIOS)
        bool monochrome;
        uint8_t startMode;
    } cases[] = {
        {Adapter::Vga, 0x1A, 0x08, 0x0003, false, 3},      {Adapter::Mcga, 0x1A, 0x0C, 0x0010, false, 3},
        {Adapter::Ega, 0x00, 0x00, 0x0003, false, 3},      {Adapter::Ega64, 0x00, 0x00, 0x0000, false, 3},
        {Adapter::EgaMono, 0x00, 0x00, 0x0103, true, 7},   {Adapter::Cga, 0x00, 0x00, 0x0010, false, 3},
        {Adapter::Hercules, 0x00, 0x00, 0x0010, true, 7},  {Adapter::Mda, 0x00, 0x00, 0x0010, true, 7},
    };
    // Each adapter except the Mda must give a distinct tuple of detection answers, so the calls
    // alone tell them apart.
    std::set<std::tuple<int, int, int, bool, int>> seen;
    for (const Case& c : cases) {
        sim::Pc pc;
        pc.adapter = c.adapter;
        // Only the Vga and Mcga answer AX=1A00h, with AL=1Ah and BL 08h or 0Ch; the others leave
        // AX as 1A00h, so AL reads 00h.
        platform::Registers combination = Call(pc, 0x10, 0x1A00);
        platform::Registers egaInfo = Call(pc, 0x10, 0x1200, 0x0010);
        EXPECT_EQ(platform::Low(combination.ax), c.combinationAl) << Name(c.adapter);
        EXPECT_EQ(platform::Low(combination.bx), c.combinationBl) << Name(c.adapter);
        EXPECT_EQ(egaInfo.bx, c.egaInfoBx) << Name(c.adapter);
        EXPECT_EQ(MonochromeEquipment(pc), c.monochrome) << Name(c.adapter);
        EXPECT_EQ(pc.VideoMode(), c.startMode) << Name(c.adapter);
        if (c.adapter != Adapter::Mda) {  // MDA and Hercules differ only in a port
            EXPECT_TRUE(seen.insert({combination.ax & 0xFF, combination.bx & 0xFF, egaInfo.bx, c.monochrome,
                                     pc.VideoMode()}).second)
                << Name(c.adapter) << " looks like another adapter";
        }
    }
}

TEST(VideoBios, GetModeReportsModeColumnsAndPage) {
    sim::Pc pc;
    platform::Registers regs = Call(pc, 0x10, 0x0F00);
    // AH=0Fh answers 80 columns (50h) in AH, mode 3 in AL and the active page in BH.
    EXPECT_EQ(regs.ax, 0x5003);
    EXPECT_EQ(platform::High(regs.bx), 0);

    Call(pc, 0x10, 0x0083);  // bit 7: keep the screen
    regs = Call(pc, 0x10, 0x0F00);
    // AH=0Fh reports the mode byte with bit 7 kept, while VideoMode gives the mode without it.
    EXPECT_EQ(platform::Low(regs.ax), 0x83);
    EXPECT_EQ(pc.VideoMode(), 3);
}

TEST(VideoBios, ModeSetWithBit7KeepsTheScreenOnVgaOnly) {
    for (Adapter adapter : {Adapter::Vga, Adapter::Cga}) {
        sim::Pc pc;
        pc.adapter = adapter;
        Call(pc, 0x10, 0x0003);
        pc.Byte(0xB800, 0) = 'K';
        Call(pc, 0x10, 0x0083);
        // On the Cga the bit is not honoured, and the 'K' is cleared to a space.
        EXPECT_EQ(pc.CharAt(1, 1), adapter == Adapter::Vga ? 'K' : ' ') << Name(adapter);
    }
}

TEST(VideoBios, GraphicsModesAreRecordedNotDrawn) {
    sim::Pc pc;
    pc.SetGraphicsMode(0x12);
    EXPECT_EQ(pc.VideoMode(), 0x12);
    Call(pc, 0x10, 0x0013);
    EXPECT_EQ(pc.VideoMode(), 0x13);
    // Mode 13h is 320 pixels wide, which gives 40 text columns.
    EXPECT_EQ(pc.Columns(), 40);

    pc.adapter = Adapter::Cga;
    // The Cga has no mode 12h, so SetGraphicsMode throws, but the Cga's own mode 6 is accepted.
    EXPECT_THROW(pc.SetGraphicsMode(0x12), std::invalid_argument);
    pc.SetGraphicsMode(0x06);
    EXPECT_EQ(pc.VideoMode(), 6);
}

TEST(VideoBios, CursorShapeAndPositionPerPage) {
    sim::Pc pc;
    // CX 2607h gives a start line of 26h, whose bit 5 hides the cursor.
    Call(pc, 0x10, 0x0100, 0, 0x2607);
    EXPECT_EQ(pc.cursorStart, 0x26);
    EXPECT_EQ(pc.cursorEnd, 0x07);
    EXPECT_FALSE(pc.CursorVisible());

    Call(pc, 0x10, 0x0200, 0x0000, 0, 0x0A14);  // page 0: row 10, column 20
    // Each page keeps its own position. cursorRow and cursorColumn report page 0 from one, so row
    // 10, column 20 read as 11 and 21.
    Call(pc, 0x10, 0x0200, 0x0100, 0, 0x0305);  // page 1
    platform::Registers page0 = Call(pc, 0x10, 0x0300, 0x0000);
    platform::Registers page1 = Call(pc, 0x10, 0x0300, 0x0100);
    EXPECT_EQ(page0.dx, 0x0A14);
    EXPECT_EQ(page0.cx, 0x2607);
    EXPECT_EQ(page1.dx, 0x0305);
    EXPECT_EQ(pc.cursorColumn(), 21);
    EXPECT_EQ(pc.cursorRow(), 11);

    Call(pc, 0x10, 0x0003);
    EXPECT_EQ(pc.cursorStart, 6) << "a mode set gives the mode's cursor";
    EXPECT_TRUE(pc.CursorVisible());
}

TEST(VideoBios, TeletypeControlsBellAndWrap) {
    sim::Pc pc;
    Call(pc, 0x10, 0x0003);
    // Teletype treats CR, LF, backspace and bell as controls. The backspace steps back over 'D'
    // and the 'x' overwrites it, while the bell only adds to the count.
    for (char c : std::string("AB\r\nCD\x08x\x07")) Call(pc, 0x10, uint16_t(0x0E00 | uint8_t(c)));
    EXPECT_EQ(pc.RowText(1).substr(0, 3), "AB ");
    EXPECT_EQ(pc.RowText(2).substr(0, 3), "Cx ") << "backspace moves back without erasing";
    EXPECT_EQ(pc.bells, 1);
    EXPECT_EQ(pc.cursorColumn(), 3);
    EXPECT_EQ(pc.cursorRow(), 2);

    Call(pc, 0x10, 0x0200, 0, 0, 0x024F);  // row 3, last column
    // Writing in the last column wraps the cursor to column 1 of the next row.
    Call(pc, 0x10, 0x0E00 | 'W');
    EXPECT_EQ(pc.CharAt(80, 3), 'W');
    EXPECT_EQ(pc.cursorColumn(), 1);
    EXPECT_EQ(pc.cursorRow(), 4);
}

TEST(VideoBios, LineFeedOnTheLastRowScrollsWithTheAttributeUnderTheCursor) {
    sim::Pc pc;
    Call(pc, 0x10, 0x0003);
    pc.Byte(0xB800, 0) = 'T';  // row 1, lost
    pc.Byte(0xB800, 160) = 'S';  // row 2, becomes row 1
    // Offset 24 × 160 + 4 is row 25, column 3, at two bytes per cell; the next byte is its
    // attribute, 1Eh.
    pc.Byte(0xB800, 24 * 160 + 4) = 'L';
    pc.Byte(0xB800, 24 * 160 + 5) = 0x1E;
    Call(pc, 0x10, 0x0200, 0, 0, 0x1802);  // row 25, column 3
    // A line feed on row 25 scrolls the whole screen up one row and fills the new last row with
    // the attribute found under the cursor (1Eh). The cursor stays where it was.
    Call(pc, 0x10, 0x0E0A);
    EXPECT_EQ(pc.CharAt(1, 1), 'S');
    EXPECT_EQ(pc.CharAt(3, 24), 'L');
    EXPECT_EQ(pc.CharAt(3, 25), ' ');
    EXPECT_EQ(pc.AttributeAt(1, 25), 0x1E);
    EXPECT_EQ(pc.cursorRow(), 25);
    EXPECT_EQ(pc.cursorColumn(), 3);
}

TEST(VideoBios, CellWritesAndReadsAtTheCursor) {
    sim::Pc pc;
    Call(pc, 0x10, 0x0003);
    Call(pc, 0x10, 0x0200, 0, 0, 0x0104);        // row 2, column 5
    // AH=09h writes AL with the attribute in BL, CX times from the cursor, so columns 5 to 7 get
    // '#' in 4Fh.
    Call(pc, 0x10, 0x0900 | '#', 0x004F, 3);     // three times, attribute 4Fh
    EXPECT_EQ(pc.RowText(2).substr(4, 4), "### ");
    EXPECT_EQ(pc.AttributeAt(7, 2), 0x4F);
    EXPECT_EQ(pc.cursorColumn(), 5) << "09h leaves the cursor";
    Call(pc, 0x10, 0x0A00 | '+', 0, 1);
    EXPECT_EQ(pc.CharAt(5, 2), '+');
    EXPECT_EQ(pc.AttributeAt(5, 2), 0x4F) << "0Ah keeps the attribute";
    // AH=08h returns the attribute in AH and the character in AL from the cell at the cursor.
    EXPECT_EQ(Call(pc, 0x10, 0x0800).ax, 0x4F00 | '+');
}

TEST(VideoBios, ScrollMovesOnlyTheWindow) {
    sim::Pc pc;
    Call(pc, 0x10, 0x0003);
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 3; ++column) pc.Byte(0xB800, uint16_t(row * 160 + column * 2)) = uint8_t('a' + row);
    // Window rows 2..4, columns 2..3 (from 1): up by one, new row in 17h.
    Call(pc, 0x10, 0x0601, 0x1700, 0x0101, 0x0302);
    // CX 0101h and DX 0302h are the window corners counted from zero, so only columns 2-3 of rows
    // 2-4 move. Column 1 keeps its letter, and row 5 is untouched.
    EXPECT_EQ(pc.RowText(2).substr(0, 3), "bcc");
    EXPECT_EQ(pc.RowText(3).substr(0, 3), "cdd");
    EXPECT_EQ(pc.RowText(4).substr(0, 3), "d  ");
    EXPECT_EQ(pc.AttributeAt(2, 4), 0x17);
    EXPECT_EQ(pc.RowText(5).substr(0, 3), "eee");

    // Corners 0000h and 184Fh span the whole 80 by 25 screen, so every cell is blanked with
    // attribute 70h.
    Call(pc, 0x10, 0x0600, 0x7000, 0x0000, 0x184F);  // AL=0 clears
    EXPECT_EQ(pc.ScreenText(), "");
    EXPECT_EQ(pc.AttributeAt(80, 25), 0x70);
}

TEST(VideoBios, MonochromeTextLivesAtB000) {
    sim::Pc pc;
    pc.adapter = Adapter::Hercules;
    pc.SetVideoMode(7);
    // The word at offset 2 is the second cell, with the character in the low byte and attribute
    // 0Fh in the high byte.
    platform::PokeWord(0xB000, 2, 0x0F00 | 'M');
    EXPECT_EQ(pc.CharAt(2, 1), 'M');
    EXPECT_EQ(pc.AttributeAt(2, 1), 0x0F);
    EXPECT_EQ(pc.cursorStart, 0x0B);
}

TEST(VideoBios, CellWritesCountSeamWritesIntoScreenMemoryOnly) {
    sim::Pc pc;
    const char text[10] = "123456789";
    platform::PokeWord(0xB800, 0, 0x0741);
    platform::PokeByte(0xB800, 2, 'B');
    platform::CopyToFar(0xB800, 160, text, 10);
    // cellWrites counts bytes stored into screen memory through the seam: 2 for the word, 1 for
    // the byte and 10 for the copy, 13 in all.
    EXPECT_EQ(pc.cellWrites, 13u);

    platform::PokeWord(0x0060, 0, 1);
    platform::CopyToFar(0x0060, 0, text, 10);
    platform::MoveFar(0x0060, 0, 0xB800, 0, 10);
    Call(pc, 0x10, 0x0900 | 'X', 0x0007, 20);  // the BIOS writes on its own
    // Writes to 0060h add nothing, and neither does a move whose source is the screen or the
    // BIOS's own AH=09h fill.
    EXPECT_EQ(pc.cellWrites, 13u);

    platform::MoveFar(0xB800, 320, 0x0060, 0, 10);
    // Moving 10 bytes into B800h:320 adds 10.
    EXPECT_EQ(pc.cellWrites, 23u);
}

// The string stores of the seam: a fill, text stored as cells with one
// attribute, and a column of cells one row apart.
TEST(VideoBios, FillsAndCellStoresWriteAndCountAsTheyShould) {
    sim::Pc pc;
    pc.SetVideoMode(3);
    platform::FillFarWords(0xB800, 160, 0x1E2A, 3);
    platform::StoreCellsFar(0xB800, 0, "abc", 3, 0x4F);
    // Offset 320 + 158 is the last cell of row 3. Strides of 160 bytes put 07BAh in column 80 of
    // rows 3 to 5 only.
    platform::FillFarEvery(0xB800, 320 + 158, 0x07BA, 3, 160);
    EXPECT_EQ(pc.RowText(1).substr(0, 4), "abc ");
    EXPECT_EQ(pc.AttributeAt(3, 1), 0x4F);
    EXPECT_EQ(pc.RowText(2).substr(0, 4), "*** ");
    EXPECT_EQ(pc.AttributeAt(3, 2), 0x1E);
    for (int row = 3; row <= 5; ++row) EXPECT_EQ(pc.CharAt(80, row), char(0xBA)) << row;
    EXPECT_EQ(pc.CharAt(80, 6), ' ');
    EXPECT_EQ(pc.CharAt(79, 4), ' ');
    // The three calls store three words each, 18 bytes into screen memory.
    EXPECT_EQ(pc.cellWrites, 18u);
}

TEST(VideoBios, ChangingTheAdapterPowersTheCardUp) {
    sim::Pc pc;
    pc.adapter = Adapter::Hercules;
    // Assigning the adapter alone sets the mode byte at 0040:0049 to the card's start mode 7 and
    // moves the screen to B000h, without counting a mode set.
    EXPECT_EQ(platform::PeekByte(0x40, 0x49), 7);
    EXPECT_EQ(pc.ScreenSegment(), 0xB000);
    EXPECT_EQ(pc.modeSets, 0);
}

}  // namespace
