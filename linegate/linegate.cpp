#include "linegate/linegate.h"

#include "console/console.h"
#include "runtime/program.h"

void LinegateMain() {
    // Arguments are compared exactly as written: "/q" and "25LINES" mean nothing.
    uint8_t count = ParamCount();
    bool twentyFive = count >= 1 && ParamStr(1).Equals("25");
    bool quiet = (count >= 1 && ParamStr(1).Equals("/Q")) || (count >= 2 && ParamStr(2).Equals("/Q"));

    uint16_t requested = twentyFive ? ModeColour80 : ModeColour80 + ModeFont8x8;
    if (requested != CurrentTextMode()) SetTextMode(requested);

    if (!quiet) {
        for (uint8_t i = 0; i < 32; ++i) WriteChar(' ');
        WriteText("LineGate");
        WriteLineEnd();
    }
    // "/?" anywhere adds a usage line and changes nothing else.
    for (uint8_t i = 1; i <= count; ++i) {
        if (ParamStr(i).Equals("/?")) {
            WriteText("Usage: LINEGATE [25] [/Q]   25: 25 lines (else 43/50), /Q: no title");
            WriteLineEnd();
            break;
        }
    }
    Halt(0);
}
