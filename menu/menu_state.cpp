#include "menu/menu_state.h"

#include "menu/config_record.h"
#include "platform/machine.h"

ConfigRecord configRecord PLATFORM_FILLED_BEFORE_USE;

MenuState& Menu() {
    static MenuState state;
    return state;
}

MenuEntry& CurrentEntry() { return EntryAt(Menu().CurrentPage, Menu().CurrentSlot); }
