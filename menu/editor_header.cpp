/*
 * Keeps the field editors' header copy, overwritten whole by SetEditorHeader.
 */
#include "menu/editor_header.h"

#include "runtime/memory.h"

ConfigHeader EditorHeader;

void SetEditorHeader(const ConfigHeader& header) {
    MemoryCopy(&EditorHeader, &header, sizeof(ConfigHeader));
}
