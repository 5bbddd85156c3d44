// QVTEXT as a Linux command: the same program on the simulated PC, whose
// drive C: is a host folder, so that files keep DOS names (8.3, found
// without regard to case, new ones upper case).
//
//   qvtext [--dir FOLDER] /E|/I MENU-TEXT [QUORVN.CFG]
//
// FOLDER becomes drive C: and its current directory (default: the current
// folder); names are DOS names on it.
#include <stdio.h>
#include <string.h>

#include <filesystem>
#include <string>

#include "menutext/qvtext.h"
#include "platform/sim/code_page.h"
#include "platform/sim/pc.h"

int main(int argc, char** argv) {
    std::string folder = std::filesystem::current_path().string();
    int first = 1;
    if (argc > 2 && strcmp(argv[1], "--dir") == 0) {
        folder = argv[2];
        first = 3;
    }
    std::string tail;
    for (int i = first; i < argc; ++i) tail += (i > first ? " " : "") + std::string(argv[i]);

    sim::Pc pc;
    pc.drives['C'] = folder;
    pc.environment["PATH"] = "";
    int code = pc.Run(QvtextMain, tail, "C:\\QVTEXT.EXE");
    fputs(sim::Cp437ToUtf8(pc.standardOutput).c_str(), stdout);
    return code < 0 ? QvtextFileFailed : code;
}
