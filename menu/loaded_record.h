// What a loaded QUORVN.CFG may hold that the program never writes.
#pragma once

#include "menu/config_record.h"

// Every length byte is cut to its field's capacity and every colour taken
// modulo 16, as the colour chooser keeps them. The file itself is not
// touched; the next save writes the record as it is now.
void KeepRecordInRange(ConfigRecord& record);
