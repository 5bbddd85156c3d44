#include "mouse/mouse.h"

#include "runtime/program.h"
#include "services/services.h"

namespace {

// Leaves the pointer hidden and the driver at its defaults for whatever
// runs next, however the program ends.
void ResetMouseAtExit() { MouseReset(); }

// Word 0 is the program's own path, never an option.
bool MouseSwitchedOff() {
    for (uint16_t i = 1; i <= ParamCount(); ++i)
        if (UpperCase(ParamStr(uint8_t(i))).Equals("MOUSE=OFF")) return true;
    return false;
}

}  // namespace

void MouseInit() {
    if (MouseSwitchedOff()) {
        MousePresent = false;
        return;
    }
    MouseReset();
    MouseSetGraphicsPointer(1, 1, ArrowPointerMasks);
    AddExitHandler(ResetMouseAtExit);
}
