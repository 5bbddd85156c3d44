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
    Halt(0);
}
