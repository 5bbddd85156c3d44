/*
 * Writes the whole record and reports the outcome on the status row, turning the file error number
 * into a text whose leading bell marks a failure.
 */
#include "menu/record_save.h"

#include "console/console.h"
#include "console/keys.h"
#include "menu/config_file.h"
#include "menu/menu_state.h"
#include "menu/status_message.h"
#include "runtime/file.h"
#include "runtime/program.h"
#include "services/services.h"

namespace {

constexpr uint16_t ErrorMessageMilliseconds = 3000;

}  // namespace

const char* SaveResultMessage(uint8_t error) {
    switch (error) {
        case 0: return "Saved";
        case ErrorDiskWrite: return "\7Error Disk is Full!";
        case ErrorFileNotOpen: return "\7QUORVN.CFG is READ-ONLY!";
        case ErrorFileNotFound: return "\7QUORVN.CFG Not found!";
        default: return "\7Unknown Error...";
    }
}

void SaveRecordAndReport() {
    StatusMessage("", true);
    StatusMessage("Saving...", false);
    // Only this save's failure is to be reported.
    TakeIoResult();
    SaveConfig();
    FlushCache(Menu().Cache);
    const char* message = SaveResultMessage(TakeIoResult());
    StatusMessage(message, false);
    // Only failures pause, for 3,000 ms, so the text stays readable; "Saved" returns at once.
    if (message[0] == KeyBell) Delay(ErrorMessageMilliseconds);
}
