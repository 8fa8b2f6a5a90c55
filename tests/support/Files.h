// Whole files read and written as bytes, for tests that check what a save
// left on disk or lay down a file for a load.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace vxtest {

// The file's bytes; empty when it cannot be read.
inline std::string ReadFile(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The bytes as the whole file, its folders made first.
inline void WriteFile(const std::filesystem::path& p, const std::string& bytes)
{
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

// A new empty folder under the system's temporary one, "<prefix>_<pid>_<n>":
// each test of a binary gets its own, so that none reads another's files.
inline std::filesystem::path NewTestFolder(const std::string& prefix)
{
    static int n = 0;
    auto folder = std::filesystem::temp_directory_path() /
                  (prefix + "_" + std::to_string(::getpid()) + "_" + std::to_string(++n));
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace vxtest
