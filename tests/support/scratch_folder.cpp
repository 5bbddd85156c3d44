/*
 * A function-local static Scratch makes the folder on the first call to ScratchFolder and removes
 * it when statics are destroyed at process exit.
 */
#include "tests/support/scratch_folder.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

struct Scratch {
    fs::path path;
    Scratch() {
        std::string pattern = (fs::temp_directory_path() / "quorvane-tests-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in the buffer itself, which is why `path` is taken from
        // `pattern` only after the call.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder in " + pattern);
        path = pattern;
    }
    ~Scratch() {
        // Tests leave read-only files behind; they would keep the folder.
        std::error_code ignored;
        for (auto& entry : fs::recursive_directory_iterator(path, ignored))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        // The error_code overloads keep the destructor from throwing during exit.
        fs::remove_all(path, ignored);
    }
};

}  // namespace

const fs::path& ScratchFolder() {
    static Scratch scratch;
    return scratch.path;
}
