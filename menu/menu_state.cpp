#include "menu/menu_state.h"

MenuState& Menu() {
    static MenuState state;
    return state;
}
