// Runs one of the package's programs on the simulated PC and prints the
// screen it leaves, so the package can be seen without DOS or a display;
// or lets a person use it in the terminal.
//
//   quorvane-sim [--dir FOLDER] [--keys TEXT] [--rows 25|43|50] PROGRAM [ARGUMENTS...]
//   quorvane-sim --interactive [--dir FOLDER] [--rows 25|43|50] [PROGRAM [ARGUMENTS...]]
//   quorvane-sim --captures OUT [SCENE...] --run COMMAND [--keys TEXT] [--run COMMAND [--keys TEXT]]...
//
// FOLDER becomes drive C: (default: the current folder). TEXT is typed in
// order: plain characters, and {ENTER} {ESC} {UP} {DOWN} {LEFT} {RIGHT}
// {HOME} {END} {PGUP} {PGDN} {F1}..{F3} {^Y} for named keys.
// --interactive takes the keys from the terminal as they are typed; its
// PROGRAM may also be MENU, the default: QUORVN in the loop of MENU.BAT.
// The third form runs the commands in a row on one PC, each typed its own
// key script with {SNAP} and {SNAP-WAIT} marks where the screen is caught
// (simrun/scene_format.h, simrun/scripted.h); the captures and exit codes
// go into the folder OUT. SCENE options set the PC up first:
//   --adapter mda|cga|mcga|ega|ega64|egamono|hercules|vga   (default vga)
//   --mouse on|off        a mouse driver (default off)
//   --cd C:\FOLDER        the current drive and directory (default C:\)
//   --path TEXT           PATH (default C:\)
//   --rows 25|43|50       the colour text mode the PC starts in
//   --drive D=FOLDER      one more drive (DOSBox's runs have their tools on D:)
//   --hand STEP...        the user's hand on the mouse, as MOUSESIM takes it in
//                         DOSBox: STEP is column,row,buttons,ticks, the
//                         pointer on that cell (1-based), the buttons held
//                         (L, R, M or - for none) for that many timer ticks
//   --cache C=01,D=41     a disk cache on the multiplex interrupt holding
//                         these drives with these status bytes (hex), every
//                         other drive FFh: not held
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "linegate/linegate.h"
#include "platform/sim/code_page.h"
#include "platform/sim/pc.h"
#include "simrun/interactive.h"
#include "simrun/scripted.h"
#include "velkor/velkor.h"
#ifdef QUORVANE_WITH_MENU
#include "menu/quorvn.h"
#endif

namespace {

struct Named {
    const char* name;
    uint8_t ascii, scan;
};
constexpr Named namedKeys[] = {
    {"ENTER", 13, 0x1C}, {"ESC", 27, 0x01},  {"UP", 0, 0x48},   {"DOWN", 0, 0x50},
    {"LEFT", 0, 0x4B},   {"RIGHT", 0, 0x4D}, {"HOME", 0, 0x47}, {"END", 0, 0x4F},
    {"PGUP", 0, 0x49},   {"PGDN", 0, 0x51},  {"F1", 0, 0x3B},   {"F2", 0, 0x3C},
    {"F3", 0, 0x3D},     {"^Y", 25, 0x15},   {"TAB", 9, 0x0F},  {"BKSP", 8, 0x0E},
};

bool QueueKeys(sim::Pc& pc, const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '{') {
            pc.QueueKey(uint8_t(text[i]));
            continue;
        }
        size_t end = text.find('}', i);
        if (end == std::string::npos) return false;
        std::string name = text.substr(i + 1, end - i - 1);
        bool found = false;
        for (const Named& key : namedKeys)
            if (name == key.name) {
                pc.QueueKey(key.ascii, key.scan);
                found = true;
            }
        if (!found) return false;
        i = end;
    }
    return true;
}

ProgramMain ProgramNamed(std::string name) {
    for (char& c : name) c = char(toupper(uint8_t(c)));
    if (name == "VELKOR") return VelkorMain;
    if (name == "LINEGATE") return LinegateMain;
#ifdef QUORVANE_WITH_MENU
    if (name == "QUORVN" || name == "MENU") return QuorvnMain;
#endif
    return nullptr;
}

// DOS colour numbers to the terminal's: ANSI orders red and blue the other way.
const int ansiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Each cell in its colours, as the PC shows it.
void PrintInColour(const sim::Pc& pc) {
    for (int row = 1; row <= pc.Rows(); ++row) {
        int shown = -1;
        for (int column = 1; column <= pc.Columns(); ++column) {
            uint8_t attribute = pc.AttributeAt(column, row);
            if (attribute != shown) {
                int foreground = ansiColour[attribute & 7] + (attribute & 8 ? 90 : 30);
                int background = ansiColour[(attribute >> 4) & 7] + 40;
                printf("\x1b[%d;%dm", foreground, background);
                shown = attribute;
            }
            char c = pc.CharAt(column, row);
            printf("%s", sim::Cp437ToUtf8(std::string(1, uint8_t(c) < 32 ? ' ' : c)).c_str());
        }
        printf("\x1b[0m\n");
    }
}

int Usage() {
    fprintf(stderr,
            "usage: quorvane-sim [--dir FOLDER] [--keys TEXT] [--rows 25|43|50] PROGRAM [ARGUMENTS...]\n"
            "       quorvane-sim --interactive [--dir FOLDER] [--rows 25|43|50] [PROGRAM [ARGUMENTS...]]\n"
            "       quorvane-sim --captures OUT [--dir FOLDER] [--rows 25|43|50] [--adapter NAME] [--mouse on|off]\n"
            "                    [--cd C:\\FOLDER] [--path TEXT] [--drive D=FOLDER] [--cache C=01,D=41]\n"
            "                    [--hand STEP...]\n"
            "                    --run COMMAND [--keys TEXT] [--run ...]...\n"
            "PROGRAM: "
#ifdef QUORVANE_WITH_MENU
            "QUORVN, "
#endif
            "VELKOR or LINEGATE"
#ifdef QUORVANE_WITH_MENU
            "; with --interactive also MENU (the default), QUORVN in the loop of MENU.BAT"
#endif
            "\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string folder = std::filesystem::current_path().string();
    std::string keys;
    int rows = 25;
    bool interactive = false;
    std::string captures, path = "C:\\";
    simrun::Scene scene;
    std::vector<simrun::ScriptedRun> runs;
    int i = 1;
    while (i < argc && argv[i][0] == '-' && argv[i][1] == '-') {
        std::string option = argv[i];
        if (option == "--interactive") {
            interactive = true;
            ++i;
            continue;
        }
        if (i + 1 >= argc) return Usage();
        std::string value = argv[i + 1];
        if (option == "--dir")
            folder = value;
        else if (option == "--keys" && !runs.empty())
            runs.back().keys = value;
        else if (option == "--keys")
            keys = value;
        else if (option == "--rows")
            rows = atoi(value.c_str());
        else if (option == "--captures")
            captures = value;
        else if (option == "--adapter")
            scene.adapter = value;
        else if (option == "--mouse")
            scene.mouse = value;
        else if (option == "--cd")
            scene.directory = value;
        else if (option == "--path")
            path = value;
        else if (option == "--cache")
            scene.cache = value;
        else if (option == "--hand")
            scene.hand = value;
        else if (option == "--drive")
            scene.drives.push_back(value);
        else if (option == "--run")
            runs.push_back({value, ""});
        else
            return Usage();
        i += 2;
    }
    bool scripted = !captures.empty();
    if (scripted != !runs.empty() || (scripted && (interactive || i < argc || !keys.empty()))) return Usage();
    if (!scripted && !scene.Empty()) return Usage();

    sim::Pc pc;
    pc.drives['C'] = folder;
    pc.environment["PATH"] = path;
    if (scripted) {
        if (!simrun::SetUpScene(pc, scene, uint8_t(rows))) return Usage();
        return simrun::RunScripted(pc, runs, ProgramNamed, captures);
    }

    if (interactive && !keys.empty()) return Usage();
    if (i >= argc && !interactive) return Usage();
    std::string name = i < argc ? argv[i] : "MENU";
    for (char& c : name) c = char(toupper(uint8_t(c)));
    if (name == "MENU" && !interactive) return Usage();
    ProgramMain program = ProgramNamed(name);
    if (!program) return Usage();
    std::string arguments;
    for (int j = i + 1; j < argc; ++j) arguments += (j > i + 1 ? " " : "") + std::string(argv[j]);

    pc.SetVideoMode(3, uint8_t(rows));
    if (!QueueKeys(pc, keys)) return Usage();
    if (interactive) return simrun::RunInteractive(pc, name, program, arguments);

    int code = pc.Run(program, arguments, "C:\\" + name + ".EXE");

    if (isatty(STDOUT_FILENO))
        PrintInColour(pc);
    else
        // Plain text for a pipe or a file: trailing blanks and empty rows cut.
        printf("%s\n", sim::Cp437ToUtf8(pc.ScreenText()).c_str());
    if (code == sim::Pc::KeysExhausted)
        printf("%s is waiting for a key (give more with --keys)\n", name.c_str());
    else
        printf("%s ended with exit code %d\n", name.c_str(), code);
    return 0;
}
