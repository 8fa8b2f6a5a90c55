// A settings folder of its own for a test: TradeSetting.xml with one main
// account (type 1, "A1") beside the other settings, so that a test can show a
// save keeps what it did not change. The folder goes with the object.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

namespace vxtest {

class SettingsFolder {
public:
    explicit SettingsFolder(const std::string& name)
        : m_path(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(m_path);
        std::ofstream out(File(), std::ios::binary);
        out << "<?xml version='1.0' encoding='big5' ?>\n<Result>\n<MainAccount>\n"
               "<Item Type='1' ID='A1'/>\n</MainAccount>\n</Result>";
    }
    ~SettingsFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    SettingsFolder(const SettingsFolder&) = delete;
    SettingsFolder& operator=(const SettingsFolder&) = delete;

    std::string Path() const { return m_path.string(); }
    std::filesystem::path File() const { return m_path / "TradeSetting.xml"; }
    // The file as it is on disk now.
    std::string Text() const
    {
        std::ifstream in(File(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path m_path;
};

}  // namespace vxtest
