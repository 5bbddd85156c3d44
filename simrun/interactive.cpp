#include "simrun/interactive.h"

#include <stdio.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/sim/pc.h"
#include "simrun/terminal.h"
#include "simrun/terminal_keys.h"
#include "simrun/terminal_screen.h"

namespace simrun {

namespace {

using Clock = std::chrono::steady_clock;

constexpr uint64_t MicrosecondsPerDay = 86400000000ULL;
// Bytes of an escape sequence arrive together; an ESC alone this long is the Esc key.
constexpr auto EscapeTimeout = std::chrono::milliseconds(50);
constexpr uint8_t LeaveKey = 0x1C;  // Ctrl+backslash, the terminal's usual "quit"

const char* const footer = " Ctrl+C is the PC's Ctrl+Break   Ctrl+\\ leaves the runner";

// The terminal's side of the simulated PC: draws its screen, types the keys
// that came and keeps its clock near the real one.
class TerminalHost {
public:
    TerminalHost(RawTerminal& terminal, const sim::Pc& pc)
        : terminal_(terminal), start_(Clock::now()), lastInput_(start_), lastSim_(pc.MicrosecondsSinceMidnight()) {
        terminal_.Size(columns_, rows_);
        screen_.SetFooter(footer);
    }

    bool Stopped() const { return left_ || inputEnded_; }
    const char* StopReason() const {
        return left_ ? "the runner was left with Ctrl+\\" : "the terminal's input ended";
    }

    // Pc::keyboardWaiting: the program found no key.
    bool KeyboardWaiting(sim::Pc& pc) {
        Draw(pc);
        int64_t ahead = SimulatedAhead(pc);
        int wait = int(std::clamp<int64_t>(ahead / 1000, 2, 50));
        if (!Receive(wait)) return false;
        for (const PcKey& key : TakeKeys()) {
            if (key.ctrlBreak)
                pc.PressCtrlBreak();
            else if (key.ascii == LeaveKey)
                left_ = true;
            else
                pc.QueueKey(key.ascii, key.scan);
        }
        return !left_;
    }

    // Pc::timeWaiting: a program waits (a message that stays on screen for
    // a while), so the screen shows for that long in real time too.
    void TimeWaiting(const sim::Pc& pc, uint32_t microseconds) {
        Draw(pc);
        std::this_thread::sleep_for(std::chrono::microseconds(std::min<uint32_t>(microseconds, 10000000)));
    }

    void Draw(const sim::Pc& pc) {
        if (terminal_.TakeResize()) {
            terminal_.Size(columns_, rows_);
            screen_.Invalidate();
        }
        std::string picture = screen_.Update(pc, columns_, rows_);
        if (!picture.empty()) terminal_.Write(picture);
    }

    // Lines in place of the PC's screen, until the next Draw.
    void ShowLines(const std::vector<std::string>& lines) {
        std::string out = "\x1b[?25l\x1b[0m\x1b[2J";
        for (size_t i = 0; i < lines.size(); ++i)
            out += "\x1b[" + std::to_string(i + 1) + ";1H" + lines[i];
        terminal_.Write(out);
        screen_.Invalidate();
    }

    // A key typed while no program runs; false when the runner is to stop.
    bool WaitForKey(PcKey& key) {
        for (;;) {
            if (!Receive(50)) return false;
            std::vector<PcKey> keys = TakeKeys();
            if (keys.empty()) continue;
            key = keys.front();
            if (key.ascii == LeaveKey && !key.ctrlBreak) left_ = true;
            return !left_;
        }
    }

private:
    RawTerminal& terminal_;
    TerminalScreen screen_;
    int columns_ = 80, rows_ = 25;
    std::string pending_;
    Clock::time_point start_, lastInput_;
    uint64_t lastSim_;
    uint64_t simulated_ = 0;  // microseconds the PC's clock moved since start_
    bool left_ = false, inputEnded_ = false;

    // Waits up to `milliseconds` for bytes; a started escape sequence
    // waits no longer than its timeout.
    bool Receive(int milliseconds) {
        if (!pending_.empty()) milliseconds = std::min(milliseconds, int(EscapeTimeout.count()));
        size_t had = pending_.size();
        if (!terminal_.Read(pending_, milliseconds)) {
            inputEnded_ = true;
            return false;
        }
        if (pending_.size() != had) lastInput_ = Clock::now();
        return true;
    }

    std::vector<PcKey> TakeKeys() {
        std::vector<PcKey> keys;
        bool final = Clock::now() - lastInput_ >= EscapeTimeout;
        while (!pending_.empty()) {
            PcKey key;
            size_t used = 0;
            KeyDecode decoded = DecodeTerminalKey(pending_, final, key, used);
            if (decoded == KeyDecode::Incomplete) break;
            pending_.erase(0, used);
            if (decoded == KeyDecode::Key) keys.push_back(key);
        }
        return keys;
    }

    // How far the PC's clock is ahead of the real one. The PC's clock
    // moves a step with each poll; one that fell behind (the program was
    // busy, or none ran) is brought up to the real time.
    int64_t SimulatedAhead(sim::Pc& pc) {
        uint64_t now = pc.MicrosecondsSinceMidnight();
        simulated_ += (now + MicrosecondsPerDay - lastSim_) % MicrosecondsPerDay;
        lastSim_ = now;
        int64_t real = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start_).count();
        int64_t ahead = int64_t(simulated_) - real;
        if (ahead < -100000) {
            pc.AdvanceTime(uint64_t(-ahead));
            simulated_ += uint64_t(-ahead);
            lastSim_ = pc.MicrosecondsSinceMidnight();
            ahead = 0;
        }
        return ahead;
    }
};

// The PC's clock starts at the host's local time.
void SetClockFromHost(sim::Pc& pc) {
    struct timespec now;
    struct tm local;
    if (clock_gettime(CLOCK_REALTIME, &now) != 0 || !localtime_r(&now.tv_sec, &local)) return;
    int year = local.tm_year + 1900;
    if (year >= 1980 && year <= 2099) pc.SetDate(uint16_t(year), uint8_t(local.tm_mon + 1), uint8_t(local.tm_mday));
    pc.SetTime(uint8_t(local.tm_hour), uint8_t(local.tm_min), uint8_t(std::min(local.tm_sec, 59)),
               uint8_t(now.tv_nsec / 10000000));
}

std::string ScreenInColour(const sim::Pc& pc) {
    std::string out;
    for (int row = 1; row <= pc.Rows(); ++row) {
        int shown = -1;
        for (int column = 1; column <= pc.Columns(); ++column) {
            uint8_t attribute = pc.AttributeAt(column, row);
            if (attribute != shown) out += AnsiColours(attribute);
            shown = attribute;
            out += Glyph(uint8_t(pc.CharAt(column, row)));
        }
        out += "\x1b[0m\n";
    }
    return out;
}

// The lines of Batch_1.bat, as DOS would read them.
std::vector<std::string> HandoffLines(sim::Pc& pc) {
    std::vector<std::string> lines;
    std::string host = pc.HostPath("C:\\BATCH_1.BAT");
    if (host.empty()) return lines;
    std::ifstream file(host, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    std::string line;
    for (char c : content.str()) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else if (c != '\r') {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// What MENU.BAT does after exit code 1: hands over to Batch_1.bat, whose
// last line starts MENU again. False when the person stops the loop.
bool ShowHandoff(sim::Pc& pc, TerminalHost& host) {
    std::vector<std::string> shown = {"", " MENU.BAT hands over to Batch_1.bat:", ""};
    std::vector<std::string> lines = HandoffLines(pc);
    if (lines.empty()) shown.push_back("   (Batch_1.bat is missing)");
    for (const std::string& line : lines) {
        std::string text = "   ";
        for (char c : line) text += Glyph(uint8_t(c));
        shown.push_back(text);
    }
    shown.push_back("");
    shown.push_back(" The simulated PC runs no DOS programs: these lines are shown, not run.");
    shown.push_back(" Press a key to start MENU again; Ctrl+C stops the batch file and the loop.");
    host.ShowLines(shown);
    PcKey key;
    return host.WaitForKey(key) && !key.ctrlBreak;
}

bool ConfigExists(sim::Pc& pc) { return !pc.HostPath("C:\\QUORVN.CFG").empty(); }

}  // namespace

int RunInteractive(sim::Pc& pc, const std::string& name, ProgramMain program, const std::string& arguments) {
    RawTerminal terminal;
    if (!terminal.Open()) {
        fprintf(stderr, "quorvane-sim: --interactive needs a terminal on standard input and output\n");
        return 2;
    }
    SetClockFromHost(pc);
    TerminalHost host(terminal, pc);
    pc.keyboardWaiting = [&host](sim::Pc& p) { return host.KeyboardWaiting(p); };
    pc.timeWaiting = [&host](sim::Pc& p, uint32_t microseconds) { host.TimeWaiting(p, microseconds); };
    pc.idleLimitMicroseconds = UINT64_MAX;  // a person may think as long as they like

    bool loop = name == "MENU";
    std::string programName = loop ? "QUORVN" : name;
    bool startedAgain = false;
    bool batchStopped = false;
    int code;
    for (;;) {
        bool hadConfig = ConfigExists(pc);
        code = pc.Run(program, arguments, "C:\\" + programName + ".EXE");
        host.Draw(pc);
        if (!loop || host.Stopped()) break;
        if (code == 1) {
            if (ShowHandoff(pc, host)) continue;
            batchStopped = !host.Stopped();
            break;
        }
        if (code == 5 && !hadConfig && ConfigExists(pc) && !startedAgain) {
            startedAgain = true;  // the first run only made QUORVN.CFG
            continue;
        }
        break;
    }
    pc.keyboardWaiting = nullptr;
    pc.timeWaiting = nullptr;
    terminal.Close();

    if (!loop) printf("%s", ScreenInColour(pc).c_str());
    if (host.Stopped())
        printf("%s stopped: %s\n", programName.c_str(), host.StopReason());
    else if (batchStopped)
        printf("MENU stopped at Batch_1.bat with Ctrl+C\n");
    else
        printf("%s ended with exit code %d\n", programName.c_str(), code);
    return 0;
}

}  // namespace simrun
