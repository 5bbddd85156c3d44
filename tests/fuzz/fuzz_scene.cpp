/*
 * Shared harness code for the fuzz targets: reading fuzzer bytes, building a scene, and checking
 * the run's results. A target reads bytes through Input, builds a ConfigRecord with SoundRecord
 * and Damage, and writes it through Scene into host folders under one per-process temporary
 * folder. It then runs the simulated PC and reads files back to compare with InRange,
 * ChangedEntries and CheckSavedInRange. One sim::Pc and one "/run" folder serve every Scene, and
 * each Scene constructor resets and clears them, so only one Scene may exist at a time. Every
 * failed check ends in Fail, which aborts the process.
 */
#include "tests/fuzz/fuzz_scene.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include "console/keys.h"

namespace fuzz {

namespace fs = std::filesystem;

// The count is clamped to what is left, so with size 10 and 7 bytes taken a request for 5 returns
// 3 and leaves the input empty.
std::string Input::Bytes(size_t count) {
    count = std::min(count, size_ - std::min(at_, size_));
    std::string bytes(reinterpret_cast<const char*>(data_ + at_), count);
    at_ += count;
    return bytes;
}

// The terminator is consumed but not appended; without one the rest of the input is returned and
// the input ends empty.
std::string Input::Until(uint8_t end) {
    std::string bytes;
    while (at_ < size_) {
        uint8_t b = data_[at_++];
        if (b == end) break;
        bytes += char(b);
    }
    return bytes;
}

// The tail is truncated after the blank is added, so the blank counts toward the 126; "abc"
// becomes " abc", while a tail starting with a tab is kept as it is.
std::string CommandTail(Input& input) {
    std::string tail = input.Rest();
    for (char& c : tail)
        if (c == '\r' || c == '\n' || c == '\0') c = ' ';
    if (tail.empty() || (tail[0] != ' ' && tail[0] != '\t')) tail = " " + tail;
    if (tail.size() > 126) tail.resize(126);
    return tail;
}

namespace {

// One folder per process, made afresh for every run: in memory where the
// host has a RAM disk, since every run writes files.
const std::string& ProcessFolder() {
    // Never destroyed: the handler that removes it runs after static objects go.
    static const std::string& folder = *new std::string([] {
        // mkdtemp rewrites the XXXXXX in place, so it needs a writable, NUL-terminated buffer
        // rather than the string's own storage.
        std::string base = fs::exists("/dev/shm") ? "/dev/shm" : fs::temp_directory_path().string();
        std::string pattern = base + "/quorvane-fuzz-XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (!mkdtemp(name.data())) Fail("cannot make a folder for the drives");
        std::string made(name.data());
        // The handler calls ProcessFolder again; this works only because the string is
        // heap-allocated and never freed.
        atexit([] { std::error_code ignored; fs::remove_all(ProcessFolder(), ignored); });
        return made;
    }());
    return folder;
}

// Needs a path of at least three characters such as "c:\MENU\X.CFG": the drive letter is
// upper-cased to pick the host folder, and the rest keeps its case, giving drives['C'] /
// "MENU/X.CFG".
fs::path HostOf(sim::Pc& pc, const std::string& dosPath) {
    std::string rest = dosPath.substr(3);
    std::replace(rest.begin(), rest.end(), '\\', '/');
    return fs::path(pc.drives[char(std::toupper(dosPath[0]))]) / rest;
}

// Clamps a length byte that claims more than the field holds, as loading does.
template <uint8_t Capacity>
void Cut(ShortString<Capacity>& text) {
    if (text.length > Capacity) text.length = Capacity;
}

template <uint8_t Capacity>
void Put(ShortString<Capacity>& field, const char* text) {
    // The whole buffer is zeroed first so the bytes past the text are zero, which keeps records
    // comparable with memcmp.
    memset(field.text, 0, Capacity);
    field.Assign(text);
}

}  // namespace

// Any folder a crashed or earlier run left is removed, then C:\MENU and D: are made empty again.
Scene::Scene() {
    root_ = ProcessFolder() + "/run";
    std::error_code ignored;
    fs::remove_all(root_, ignored);
    fs::create_directories(root_ + "/c/MENU");
    fs::create_directories(root_ + "/d");
    // One PC for the process, new again for every run.
    static sim::Pc* machine = new sim::Pc();
    // Reset makes the shared machine fresh for this run; the idle limit of 1000000 microseconds is
    // one second.
    machine->Reset();
    pc_ = machine;
    sim::Pc& pc = *pc_;
    pc.drives['C'] = root_ + "/c";
    pc.drives['D'] = root_ + "/d";
    pc.directories['C'] = "\\MENU";
    pc.dosMajor = 6;
    pc.dosMinor = 22;
    pc.idleLimitMicroseconds = 1000000;
}

Scene::~Scene() {
    std::error_code ignored;
    // Owner permissions are added first so that files or folders a run made read-only do not stop
    // remove_all.
    for (auto& entry : fs::recursive_directory_iterator(root_, ignored))
        fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(root_, ignored);
}

void Scene::Write(const std::string& dosPath, const std::string& bytes) {
    fs::path host = HostOf(*pc_, dosPath);
    // Missing parent folders are created, so a target can place a file in any folder of C: or D:.
    fs::create_directories(host.parent_path());
    std::ofstream(host, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

void Scene::WriteRecord(const std::string& dosPath, const ConfigRecord& record) {
    Write(dosPath, std::string(reinterpret_cast<const char*>(&record), sizeof record));
}

bool Scene::Exists(const std::string& dosPath) { return !pc_->HostPath(dosPath).empty(); }

// A missing file reads as an empty string, the same as an empty file.
std::string Scene::Read(const std::string& dosPath) {
    std::string host = pc_->HostPath(dosPath);
    if (host.empty()) return "";
    std::ifstream in(host, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Host paths are made relative, given backslashes and upper-cased, so host "c/MENU/Batch_1.bat"
// becomes "C:\MENU\BATCH_1.BAT"; targets must therefore name files in upper case.
std::set<std::string> Scene::Files() {
    std::set<std::string> files;
    for (char drive : {'C', 'D'}) {
        fs::path base = pc_->drives[drive];
        std::error_code ignored;
        for (auto& entry : fs::recursive_directory_iterator(base, ignored)) {
            if (entry.is_directory()) continue;
            std::string rest = fs::relative(entry.path(), base).string();
            std::replace(rest.begin(), rest.end(), '/', '\\');
            for (char& c : rest) c = char(std::toupper(uint8_t(c)));
            files.insert(std::string(1, drive) + ":\\" + rest);
        }
    }
    return files;
}

void Fail(const std::string& what) {
    fprintf(stderr, "\n*** fuzz check failed: %s\n", what.c_str());
    // The flush makes sure the message reaches standard error before abort.
    fflush(stderr);
    abort();
}

void CheckExitCode(int code, std::initializer_list<int> allowed) {
    // Setting QUORVANE_FUZZ_TRACE prints every exit code, even an allowed one.
    if (getenv("QUORVANE_FUZZ_TRACE")) fprintf(stderr, "exit code %d\n", code);
    for (int a : allowed)
        if (a == code) return;
    Fail("exit code " + std::to_string(code) + " is none the program gives here");
}

// Only extra files fail; a listed file that is missing is not checked here.
void CheckFiles(Scene& scene, std::initializer_list<std::string> allowed) {
    std::set<std::string> wanted(allowed);
    for (const std::string& file : scene.Files())
        if (!wanted.count(file)) Fail("stray file " + file);
}

void CheckEveryCallHandled(sim::Pc& pc) {
    if (!pc.unhandledCalls.empty()) Fail("a call the PC does not handle: " + pc.unhandledCalls[0]);
}

ConfigRecord SoundRecord() {
    ConfigRecord r;
    // Zeroing first makes padding and unused text bytes zero, so byte comparisons of records only
    // see real changes.
    memset(&r, 0, sizeof r);
    ConfigHeader& h = r.Header;
    h.MouseX = 5;
    h.MouseY = 5;
    h.LastPage = 1;
    h.LastSlot = 1;
    h.SaverMinutes = 5;
    Put(h.SaverProgram, "C:\\");
    Put(h.SaverArguments, "fonts");
    h.BackgroundColour = 1;
    h.ForegroundColour = 7;
    h.BorderColour = 0;
    h.PageClockColour = 4;
    // Every entry of every page gets DefaultEntryFlags; then slots 1 to 4 of page 1 are filled
    // from the table below.
    for (auto& page : r.Entries)
        for (MenuEntry& e : page) e.Flags = DefaultEntryFlags;
    struct {
        uint8_t slot;
        EntryFlags flags;
        const char* label;
        const char* directory;
        const char* command;
    } entries[] = {
        {1, 0x20, "Directory", "\\", "DIR"},
        {2, 0x20 | WriteBack, "Tools", "\\TOOLS\\", "W.BAT %P"},
        {3, 0x30 | Mode4350, "Editor", "\\EDIT", "EDIT %A"},
        {4, 0x20, "Both", "\\", "%M(1A 1B) CLS"},
    };
    for (const auto& e : entries) {
        MenuEntry& entry = EntryAt(r, 1, e.slot);
        entry.Flags = e.flags;
        Put(entry.Label, e.label);
        Put(entry.Directory, e.directory);
        Put(entry.CommandLine, e.command);
    }
    return r;
}

// Works on a copy: lengths are clamped, and each colour keeps its low four bits, so 0x1F becomes
// 0x0F; text bytes beyond a length are left alone.
ConfigRecord InRange(const ConfigRecord& record) {
    ConfigRecord r = record;
    Cut(r.Header.SaverProgram);
    Cut(r.Header.SaverArguments);
    Cut(r.Header.Password);
    for (uint8_t* colour : {&r.Header.BackgroundColour, &r.Header.ForegroundColour,
                            &r.Header.BorderColour, &r.Header.PageClockColour})
        *colour &= 0x0F;
    for (auto& page : r.Entries)
        for (MenuEntry& e : page) {
            Cut(e.Label);
            Cut(e.Directory);
            Cut(e.CommandLine);
        }
    return r;
}

ConfigRecord RecordFrom(const std::string& bytes) {
    ConfigRecord r;
    memset(&r, 0, sizeof r);
    // Extra bytes of a longer input are ignored; a shorter one leaves zeros after its end.
    memcpy(&r, bytes.data(), std::min(bytes.size(), sizeof r));
    return r;
}

void CheckSavedInRange(const std::string& bytes) {
    // The saved file must be exactly RecordSize bytes, and InRange must change nothing in it.
    Check(bytes.size() == RecordSize,
          "QUORVN.CFG saved with " + std::to_string(bytes.size()) + " bytes");
    ConfigRecord saved = RecordFrom(bytes);
    ConfigRecord kept = InRange(saved);
    Check(memcmp(&saved, &kept, sizeof saved) == 0,
          "QUORVN.CFG saved with a length or colour beyond its field");
    Check(saved.Header.LastPage >= 1 && saved.Header.LastPage <= PageCount,
          "LastPage saved as " + std::to_string(saved.Header.LastPage));
    Check(saved.Header.LastSlot >= 1 && saved.Header.LastSlot <= SlotsPerPage,
          "LastSlot saved as " + std::to_string(saved.Header.LastSlot));
}

void Damage(Input& input, ConfigRecord& record) {
    auto* bytes = reinterpret_cast<uint8_t*>(&record);
    // Each patch is an offset low byte, an offset high byte and a value; input bytes 0x34 0x12
    // 0xAA write 0xAA at 0x1234 modulo the record size, so every patch lands inside the record;
    // patching stops early once the input is empty.
    for (int count = input.Byte(); count > 0 && !input.Empty(); --count) {
        unsigned offset = input.Byte();
        offset |= unsigned(input.Byte()) << 8;
        bytes[offset % sizeof record] = input.Byte();
    }
}

void KeepLinesWhole(ConfigRecord& record) {
    // The whole text buffer is scanned, not just up to the length, so no length byte, damaged or
    // not, can bring a CR or LF into view.
    auto keep = [](char* text, size_t size) {
        for (size_t i = 0; i < size; ++i)
            if (text[i] == '\r' || text[i] == '\n') text[i] = '_';
    };
    for (auto& page : record.Entries)
        for (MenuEntry& e : page) {
            keep(e.Directory.text, sizeof e.Directory.text);
            keep(e.CommandLine.text, sizeof e.CommandLine.text);
        }
}

ConfigRecord DamagedRecord(Input& input) {
    ConfigRecord record = SoundRecord();
    // Damage comes before KeepLinesWhole, so a patch cannot bring a CR or LF back.
    Damage(input, record);
    KeepLinesWhole(record);
    return record;
}

int ChangedEntries(const ConfigRecord& before, const ConfigRecord& after, bool& headerChanged) {
    const auto* b = reinterpret_cast<const uint8_t*>(&before.Header);
    const auto* a = reinterpret_cast<const uint8_t*>(&after.Header);
    // The first six header bytes are skipped; the rest of the header must match byte for byte.
    headerChanged = memcmp(b + 6, a + 6, sizeof before.Header - 6) != 0;
    int changed = 0;
    // Whole entries are compared, unused text bytes included, and each differing slot counts once.
    for (int page = 0; page < PageCount; ++page)
        for (int slot = 0; slot < SlotsPerPage; ++slot)
            if (memcmp(&before.Entries[page][slot], &after.Entries[page][slot], sizeof(MenuEntry)) != 0)
                ++changed;
    return changed;
}

const uint8_t UserStatus[4] = {0x40, 0x40, 0x00, 0x41};

void InstallCache(sim::Pc& pc) {
    pc.cache.installed = true;
    // The four UserStatus bytes become the cache's status for drives A to D.
    for (int d = 0; d < 4; ++d) pc.cache.status[d] = UserStatus[d];
}

std::string FirstStatusLine() {
    // Four bytes plus 22 of 0xFF make the 26 status bytes that CheckHandoff returns.
    return std::string(reinterpret_cast<const char*>(UserStatus), 4) + std::string(22, '\xff');
}

void QueueKeys(sim::Pc& pc, const std::string& picks, const std::vector<KeyChoice>& table) {
    for (char pick : picks) {
        // Each byte picks a key modulo the table size, so the table must not be empty;
        // MainScreenKeys has 39 keys, so byte 40 picks index 1, ScanUp.
        const KeyChoice& key = table[uint8_t(pick) % table.size()];
        pc.QueueKey(key.ascii, key.scan);
    }
}

const std::vector<KeyChoice>& MainScreenKeys() {
    // Built once; its order is part of the input format, since input bytes index it.
    static const std::vector<KeyChoice> keys = [] {
        std::vector<KeyChoice> k;
        for (uint8_t scan : {ScanHome, ScanUp, ScanPgUp, ScanLeft, ScanRight, ScanEnd, ScanDown,
                             ScanPgDn, ScanF1})
            k.push_back({0, scan});
        for (char c = 'a'; c <= 'z'; ++c) k.push_back({uint8_t(c), 0});
        k.push_back({uint8_t(KeyEnter), 28});
        k.push_back({uint8_t(KeyEscape), 1});
        k.push_back({'1', 2});
        k.push_back({' ', 57});
        return k;
    }();
    return keys;
}

const std::vector<KeyChoice>& AllKeys() {
    static const std::vector<KeyChoice> keys = [] {
        // Starting from MainScreenKeys keeps the first 39 picks the same in both tables.
        std::vector<KeyChoice> k = MainScreenKeys();
        for (uint8_t scan : {ScanF2, ScanF3, ScanIns, ScanDel, uint8_t(15), uint8_t(68)})
            k.push_back({0, scan});
        for (char c : {KeyBackspace, KeyTab, KeyCtrlY, KeyCtrlC, KeyCtrlR, KeyCtrlX, KeyCtrlD})
            k.push_back({uint8_t(c), 0});
        for (char c : std::string("%PAM()~\\:.0123456789+-$,/ BX"))
            k.push_back({uint8_t(c), 0});
        return k;
    }();
    return keys;
}

}  // namespace fuzz
