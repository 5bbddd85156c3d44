// The entry editor (F2): EditEntry itself is declared with the other
// screens in menu/screens.h.
#pragma once

#include "menu/config_record.h"

// One pass over the fields of the open form. Entered with EditNone it
// starts from the entry; otherwise (after help) it goes on with what the
// earlier passes kept. The entry gets the edit only when the pass ends
// with EditNone.
void EditEntryFields(MenuEntry& entry, bool has4350, bool hasWriteBack);
