// LINEGATE with any arguments from any screen: exit code 0, the colour text
// mode with 25 lines exactly when the first argument is "25" and 43 or 50
// otherwise, and no file appears.
//
// Input: scene bits (0-1 the adapter: VGA, EGA, or VGA started at 50 lines
// or in graphics), then the command tail.
#include "linegate/linegate.h"
#include "tests/fuzz/fuzz_scene.h"

using namespace fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input input(data, size);
    uint8_t scene = input.Byte();
    std::string tail = CommandTail(input);

    Scene s;
    sim::Pc& pc = s.pc();
    bool ega = (scene & 3) == 1;
    pc.adapter = ega ? sim::Adapter::Ega : sim::Adapter::Vga;
    if ((scene & 3) == 2) pc.SetVideoMode(3, 50);
    if ((scene & 3) == 3) pc.SetGraphicsMode(0x13);
    int code = pc.Run(LinegateMain, tail, "C:\\LINEGATE.EXE");

    Check(code == 0, "exit code " + std::to_string(code));
    CheckEveryCallHandled(pc);
    size_t start = tail.find_first_not_of(" \t");
    size_t end = start == std::string::npos ? start : tail.find_first_of(" \t", start);
    std::string first = start == std::string::npos ? "" : tail.substr(start, end - start);
    int rows = first == "25" ? 25 : ega ? 43 : 50;
    Check(pc.VideoMode() == 3 && pc.Rows() == rows,
          "mode " + std::to_string(pc.VideoMode()) + " with " + std::to_string(pc.Rows()) +
              " rows where " + std::to_string(rows) + " were asked");
    CheckFiles(s, {});
    return 0;
}
