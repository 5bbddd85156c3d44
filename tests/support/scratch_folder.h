#pragma once
#include <filesystem>

// A folder of this test process's own under the system's temporary folder,
// made on first use and removed when the process ends: runs by different
// users, or two runs at once, never share files.
const std::filesystem::path& ScratchFolder();
