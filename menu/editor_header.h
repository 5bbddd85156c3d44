// The field editors' own copy of the settings header: they take their
// colours from it, so a change on the setup screen reaches them only when
// the setup screen closes.
#pragma once

#include "menu/config_record.h"

extern ConfigHeader EditorHeader;

void SetEditorHeader(const ConfigHeader& header);
