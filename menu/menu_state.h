// What the menu program decides at start-up and every screen reads: the
// saved state it gives back at the exit, the mode it runs in, the disk cache
// it found, where its files are, and where the highlight stands.
#pragma once

#include <stdint.h>

#include "menu/edit_result.h"
#include "runtime/short_string.h"
#include "services/services.h"

struct SavedCursorLines {
    uint8_t page, start, end;
};

struct MenuState {
    // Found at start, given back at the exit.
    uint16_t StartTextMode;
    uint8_t SavedTextAttr;
    bool SavedBreakCheck;
    bool SavedDosBreak;
    SavedCursorLines SavedCursor;
    uint8_t SavedCharHeight;

    uint16_t MenuTextMode;
    bool Mode4350Available;

    CacheKind Cache;
    // The user's own per-drive settings; meaningful only with CacheMultiplex.
    CacheStatusTable CacheTable;

    // Full path of the QUORVN.CFG in use.
    ShortString<79> ConfigPath;

    // Navigation.
    uint8_t CurrentPage, CurrentSlot;
    uint8_t ShownPage, ShownSlot;
    uint8_t FirstRow, RowStep;

    // Asks whose completed line is running; typed codes nest them.
    uint8_t AskDepth;

    bool HelpLoaded;
    ::EditResult EditResult;
};

// Zeroed at every program start.
MenuState& Menu();

struct MenuEntry;
// The entry of (CurrentPage, CurrentSlot).
MenuEntry& CurrentEntry();
