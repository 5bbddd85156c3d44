// The terminal the runner owns while a person uses the package: raw input,
// the alternate screen, and its size. Whatever ends the process — a return,
// exit(), a fatal signal — gives the terminal back as it was.
#pragma once

#include <string>

namespace simrun {

class RawTerminal {
public:
    // False (and the terminal untouched) when standard input is no terminal.
    bool Open();
    void Close();  // also on destruction and at exit
    ~RawTerminal() { Close(); }

    void Write(const std::string& bytes);
    // Waits up to `milliseconds` for input and appends what came. False
    // once the input has ended (the terminal went away).
    bool Read(std::string& bytes, int milliseconds);
    void Size(int& columns, int& rows) const;
    bool TakeResize();  // true once after each change of size
};

}  // namespace simrun
