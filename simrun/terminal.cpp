#include "simrun/terminal.h"

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace simrun {

namespace {

// Where a signal handler can reach them.
struct termios saved;
volatile sig_atomic_t raw = 0;
volatile sig_atomic_t resized = 0;

// The alternate screen, so that the shell's screen comes back afterwards;
// no automatic wrap, so that writing the last column never scrolls.
const char enterScreen[] = "\x1b[?1049h\x1b[?7l\x1b[0m\x1b[2J";
const char leaveScreen[] = "\x1b[0m\x1b[?25h\x1b[?7h\x1b[?1049l";

// Only what is safe inside a signal handler.
void Restore() {
    if (!raw) return;
    raw = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    ssize_t ignored = write(STDOUT_FILENO, leaveScreen, sizeof leaveScreen - 1);
    (void)ignored;
}

void OnFatalSignal(int number) {
    Restore();
    raise(number);  // the handler was reset to the default: this ends the process as it would have
}

void OnResize(int) { resized = 1; }

void RestoreAtExit() { Restore(); }

void InstallHandlers() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    atexit(RestoreAtExit);
    struct sigaction fatal = {};
    fatal.sa_handler = OnFatalSignal;
    fatal.sa_flags = SA_RESETHAND;
    sigemptyset(&fatal.sa_mask);
    for (int number : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL})
        sigaction(number, &fatal, nullptr);
    struct sigaction resize = {};
    resize.sa_handler = OnResize;
    sigemptyset(&resize.sa_mask);
    sigaction(SIGWINCH, &resize, nullptr);
}

}  // namespace

bool RawTerminal::Open() {
    if (raw) return true;
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO) || tcgetattr(STDIN_FILENO, &saved) != 0) return false;
    InstallHandlers();
    struct termios mode = saved;
    // Every key as its bytes: no line editing, no echo, no signals from
    // Ctrl+C or Ctrl+Z, no flow control from Ctrl+S and Ctrl+Q, CR kept as CR.
    mode.c_iflag &= ~tcflag_t(BRKINT | ICRNL | INLCR | IGNCR | INPCK | ISTRIP | IXON);
    mode.c_oflag &= ~tcflag_t(OPOST);
    mode.c_cflag |= CS8;
    mode.c_lflag &= ~tcflag_t(ECHO | ICANON | IEXTEN | ISIG);
    mode.c_cc[VMIN] = 0;
    mode.c_cc[VTIME] = 0;
    if (tcsetattr(STDIN_FILENO, TCSAFLUSH, &mode) != 0) return false;
    raw = 1;
    resized = 0;
    Write(enterScreen);
    return true;
}

void RawTerminal::Close() { Restore(); }

void RawTerminal::Write(const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t written = write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR) continue;
            return;
        }
        done += size_t(written);
    }
}

bool RawTerminal::Read(std::string& bytes, int milliseconds) {
    struct pollfd input = {STDIN_FILENO, POLLIN, 0};
    int ready = poll(&input, 1, milliseconds);
    if (ready < 0) return errno == EINTR;
    if (ready == 0) return true;
    if (!(input.revents & POLLIN)) return false;  // hung up
    char buffer[256];
    ssize_t count = read(STDIN_FILENO, buffer, sizeof buffer);
    if (count < 0) return errno == EINTR || errno == EAGAIN;
    if (count == 0) return false;
    bytes.append(buffer, size_t(count));
    return true;
}

void RawTerminal::Size(int& columns, int& rows) const {
    struct winsize size = {};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
        columns = size.ws_col;
        rows = size.ws_row;
    } else {
        columns = 80;
        rows = 25;
    }
}

bool RawTerminal::TakeResize() {
    if (!resized) return false;
    resized = 0;
    return true;
}

}  // namespace simrun
