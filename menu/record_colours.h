// The menu's screens draw in the colours of its settings.
#pragma once

// Points the screen services' colour pairs at the record's header.
void UseRecordColours();
