#include "menu/quorvn.h"

#include "menu/config_record.h"
#include "menu/editor_header.h"
#include "menu/exit.h"
#include "menu/main_loop.h"
#include "menu/menu_state.h"
#include "menu/startup.h"
#include "platform/machine.h"
#include "runtime/memory.h"

namespace {

// The hosted build runs many programs in one process: nothing of an
// earlier run may show through. A real-mode run starts zeroed already.
void ResetProgramState() {
    if (platform::StaticDataZeroed()) return;
    MemoryFill(&Menu(), 0, sizeof(MenuState));
    MemoryFill(&Config(), 0, sizeof(ConfigRecord));
    MemoryFill(&EditorHeader, 0, sizeof(ConfigHeader));
}

}  // namespace

void QuorvnMain() {
    ResetProgramState();
    StartUp();
    MainLoop();
    LeaveMenu();
}
