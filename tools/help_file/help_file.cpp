// Writes QUORVN.HLP from its text, or the text of a QUORVN.HLP, so that the
// help can be changed and built again:
//   help_file build QUORVN.HLP.txt QUORVN.HLP
//   help_file text QUORVN.HLP QUORVN.HLP.txt
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/help_file/help_text.h"

namespace {

// Reads the whole file as raw bytes. It fails only if the file cannot be opened.
bool ReadAll(const char* name, std::string& bytes) {
    std::ifstream in(name, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Creates or truncates the file. The result is the stream state after the write, so a failed open
// also returns false.
bool WriteAll(const char* name, const char* bytes, size_t count) {
    std::ofstream out(name, std::ios::binary);
    out.write(bytes, std::streamsize(count));
    return bool(out);
}

}  // namespace

// Exit code 2 means wrong usage, 1 means a file could not be read, parsed or written, and 0 means
// success.
int main(int argc, char** argv) {
    if (argc != 4 || (std::string(argv[1]) != "build" && std::string(argv[1]) != "text")) {
        std::cerr << "usage: help_file build TEXT HLP | help_file text HLP TEXT\n";
        return 2;
    }
    std::string input;
    if (!ReadAll(argv[2], input)) {
        std::cerr << argv[2] << ": cannot be read\n";
        return 1;
    }
    bool written;
    if (std::string(argv[1]) == "build") {
        std::vector<uint8_t> record;
        std::string error;
        // A text error is reported against the input file, and the output file is not touched.
        if (!help_file::TextToRecord(input, record, error)) {
            std::cerr << argv[2] << ": " << error << "\n";
            return 1;
        }
        written = WriteAll(argv[3], reinterpret_cast<const char*>(record.data()), record.size());
    } else {
        // Converting in this direction cannot fail, because any byte count is accepted.
        std::string text =
            help_file::RecordToText(std::vector<uint8_t>(input.begin(), input.end()));
        written = WriteAll(argv[3], text.data(), text.size());
    }
    if (!written) {
        std::cerr << argv[3] << ": cannot be written\n";
        return 1;
    }
    return 0;
}
