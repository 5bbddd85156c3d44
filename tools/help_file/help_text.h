// QUORVN.HLP from text and back. The text holds the three sections in
// order, each opened by its name on a line of its own ("[main]", "[edit]",
// "[setup]") and followed by at most 20 lines of at most 67 characters:
// the width the 43/50-line help box shows. Lines missing at a section's end
// are empty; the text written back leaves empty lines at a section's end out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace help_file {

constexpr size_t ShownWidth = 67;

// The record (4,260 bytes), or an error naming the section and line.
bool TextToRecord(const std::string& text, std::vector<uint8_t>& record, std::string& error);
// Bytes after the record are ignored; a short record reads as if padded
// with zeros; a length byte above 70 counts as 70.
std::string RecordToText(const std::vector<uint8_t>& record);

}  // namespace help_file
