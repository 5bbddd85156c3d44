// What every fuzz target shares: the input read from the front, a fresh
// simulated PC on fresh host folders for each run, and checks that stop the
// fuzzer with a message when a run breaks a rule of the programs.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "menu/config_record.h"
#include "platform/sim/pc.h"

namespace fuzz {

// The fuzzer's bytes, taken from the front; past the end every read gives 0
// or nothing.
class Input {
public:
    Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    bool Empty() const { return at_ >= size_; }
    std::string Bytes(size_t count);
    // Up to the next `end` byte (taken, not returned) or the end of the input.
    std::string Until(uint8_t end);
    std::string Rest() { return Bytes(size_ - at_); }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// The rest of the input as a command tail the way COMMAND.COM hands it on:
// a blank first, at most 126 characters, CR, LF and NUL made blanks.
std::string CommandTail(Input& input);

// A PC as it comes, with C: and D: on empty host folders, a short idle
// limit (a program left waiting ends soon) and DOS 6.22. C:\MENU is the
// current directory.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    sim::Pc& pc() { return *pc_; }
    void Write(const std::string& dosPath, const std::string& bytes);
    void WriteRecord(const std::string& dosPath, const ConfigRecord& record);
    bool Exists(const std::string& dosPath);
    std::string Read(const std::string& dosPath);
    // Every file on C: and D:, as upper-case DOS paths.
    std::set<std::string> Files();

private:
    std::string root_;
    sim::Pc* pc_;
};

// A message on standard error, then abort(): libFuzzer keeps the input.
[[noreturn]] void Fail(const std::string& what);
inline void Check(bool ok, const std::string& what) {
    if (!ok) Fail(what);
}
void CheckExitCode(int code, std::initializer_list<int> allowed);
// Nothing but the files named (upper-case DOS paths) is left on the drives.
void CheckFiles(Scene& scene, std::initializer_list<std::string> allowed);
// A call the PC does not know answers with registers unchanged, which the
// program may take for success.
void CheckEveryCallHandled(sim::Pc& pc);

// A record a menu could have written: defaults, pages of entries, colours.
ConfigRecord SoundRecord();
// What loading keeps of a damaged record: lengths cut to their fields,
// colours modulo 16.
ConfigRecord InRange(const ConfigRecord& record);
// The saved file is a whole record with every length and colour within its
// field.
void CheckSavedInRange(const std::string& bytes);
// The record as bytes from the front of `bytes`, zeros after a short input.
ConfigRecord RecordFrom(const std::string& bytes);

// Damage from the input: a count, then that many patches of three bytes
// (offset low, offset high, value) on the record.
void Damage(Input& input, ConfigRecord& record);
// CR and LF inside an entry's texts would split the lines of Batch_1.bat
// that the checks read; the editor cannot type them.
void KeepLinesWhole(ConfigRecord& record);
// A sound record with the input's damage, its lines kept whole.
ConfigRecord DamagedRecord(Input& input);
// The number of entries that differ between two records; `headerChanged`
// tells whether the header does beyond its first six bytes (mouse
// position, page and slot, which every save may change).
int ChangedEntries(const ConfigRecord& before, const ConfigRecord& after, bool& headerChanged);

// The menu's own scene: a multiplex cache (when `cache`) whose drives A to D
// hold UserStatus, QUORVN.CFG in C:\MENU.
extern const uint8_t UserStatus[4];
void InstallCache(sim::Pc& pc);
// Line 4 of a Batch_1.bat written when no older one was there: A to D as
// the cache had them, 255 for the drives beyond.
std::string FirstStatusLine();

// Keys for the menu: each input byte picks one from the table; a table
// entry of 0 and a scan code is an extended key.
struct KeyChoice {
    uint8_t ascii, scan;
};
void QueueKeys(sim::Pc& pc, const std::string& picks, const std::vector<KeyChoice>& table);

// Navigation, letters, Enter, Esc and F1: keys that never change the record
// beyond where the menu stands.
const std::vector<KeyChoice>& MainScreenKeys();
// Every key the editor, setup, deletion and help take, and the rest.
const std::vector<KeyChoice>& AllKeys();

}  // namespace fuzz
