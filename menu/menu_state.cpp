/*
 * Keeps the one shared MenuState and finds the highlighted entry.
 */
#include "menu/menu_state.h"

#include "menu/config_record.h"

MenuState& Menu() {
    static MenuState state;
    return state;
}

MenuEntry& CurrentEntry() { return EntryAt(Menu().CurrentPage, Menu().CurrentSlot); }
