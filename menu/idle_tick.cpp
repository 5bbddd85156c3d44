#include "menu/idle_tick.h"

#include "console/console.h"
#include "menu/clock_text.h"
#include "menu/config_record.h"
#include "menu/menu_state.h"
#include "mouse/mouse.h"
#include "platform/bios_data.h"
#include "platform/machine.h"
#include "runtime/child_program.h"
#include "runtime/heap.h"
#include "runtime/vectors.h"
#include "screen/screen.h"

namespace {

// The clock fills the separator row from here to the column before the
// right border.
constexpr uint8_t ClockColumn = 80 - ClockTextLength;

// A key the saver ended on is not a command; an extended key goes whole.
void DropWaitingKey() {
    if (!KeyPressed()) return;
    if (ReadKey() == 0) ReadKey();
}

ClockReading WriteClock() {
    const ConfigHeader& header = Config().Header;
    ClockReading now = ReadClock();
    char text[ClockTextLength];
    MakeClockText(now, text);
    SetColours(header.PageClockColour, header.ForegroundColour, false);
    // Cells that already show the text are left alone: most of the time
    // only the seconds change.
    WriteChangedCells(ClockColumn, uint8_t(Menu().FirstRow - 1), text, ClockTextLength);
    return now;
}

}  // namespace

bool SaverDue(uint8_t minutes, uint8_t startMinute, uint8_t startSecond, uint8_t minute,
              uint8_t second) {
    if (minutes == 0) return false;
    uint16_t target = uint16_t(startMinute + minutes);
    if (target >= 60) target = uint16_t(target - 60);
    return minute == target && second >= startSecond;
}

void RunScreenSaver() {
    MenuState& menu = Menu();
    ConfigHeader& header = Config().Header;
    const TextWindow& window = CurrentWindow();
    ScreenSize = MakeScreenSize(uint8_t(window.right - window.left + 1),
                                uint8_t(window.bottom - window.top + 1));
    menu.SavedCharHeight = platform::PeekByte(bios::Segment, bios::CharHeight);
    if (MousePresent) {
        MouseHide();
        header.MouseX = MouseGetX();
        header.MouseY = MouseGetY();
    }
    // The save goes to the top of memory, so that the stack the child is
    // lent and the free memory above the menu make one block.
    ScreenSave save;
    AllocateFromTop(true);
    SaveScreenAndOpenWindow(1, 1, 2, 2, save, ScreenSize);
    AllocateFromTop(false);

    // A saver that cannot be run fails quietly; the screen comes back anyway.
    // Looked for first while the menu still fails critical errors itself, so
    // that a drive that is not ready cannot bring DOS's prompt.
    bool runnable = ProgramFileError(header.SaverProgram.text, header.SaverProgram.length) == 0;
    GiveVectorsBack();
    if (runnable)
        RunChildProgram(header.SaverProgram.text, header.SaverProgram.length, header.SaverArguments.text,
                        header.SaverArguments.length);
    DropWaitingKey();
    TakeOverVectors();

    platform::PokeByte(bios::Segment, bios::CharHeight, menu.SavedCharHeight);
    SetTextMode(menu.MenuTextMode);
    RestoreScreen(save, ScreenSize);
    if (MousePresent) {
        MouseRestart();
        MouseSetPosition(header.MouseX, header.MouseY);
    }
}

void IdleTick(uint8_t& startMinute, uint8_t& startSecond) {
    SetCursorShape('O');
    ClockReading now = WriteClock();
    if (SaverDue(Config().Header.SaverMinutes, startMinute, startSecond, now.minute, now.second)) {
        RunScreenSaver();
        ReadTimeOfDay(startMinute, startSecond);
    }
    NormalColours();
}
