// The library's string table in a program linked with the library: every file
// of resources/strings is read, as Big5, before any attach, so tests see the
// texts the host sees.
#include "frame/LibEntry.h"

#include "win/Big5.h"

#include "support/SourceDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

struct Text {
    const char* file;
    UINT id;
    const char8_t* utf8;
};

// One or two texts of each file, with escapes and format fields among them.
const Text kTexts[] = {
    {"controls.txt", 49061, u8"昨收價"},
    {"controls.txt", 49960, u8"(買)"},
    {"deal.txt", 49145, u8"網路作業逾時"},
    {"deal.txt", 49139, u8"下單錯誤 (%s)"},
    {"order.txt", 48950, u8"買進"},
    {"order.txt", 49940, u8"委託最小數量為%d股"},
    {"records.txt", 48919, u8"零股"},
    {"util.txt", 49200, u8"委託價格有誤\n請確定是否送出"},
    {"util.txt", 50236, u8"該商品%s，是否繼續下單？"},
};

std::string Big5(const char8_t* utf8) { return vx::big5::FromUtf8(reinterpret_cast<const char*>(utf8)); }

TEST(StringTable, EveryFileIsReadBeforeAttach) {
    ASSERT_EQ(TradeGetModuleInstance(), nullptr);  // the framework's resource search
    for (const Text& t : kTexts) {
        EXPECT_EQ(std::string(LoadResString(t.id).GetString()), Big5(t.utf8)) << t.file << " " << t.id;
        CString viaChain;
        EXPECT_TRUE(viaChain.LoadString(t.id)) << t.id;
    }
    EXPECT_EQ(LoadResString(48954), "");  // an id the table does not carry
}

TEST(StringTable, TheAttachedLibraryReadsTheSameTexts) {
    HMODULE module = LoadLibraryA("libvxTrade.so");
    ASSERT_NE(module, nullptr);
    ASSERT_EQ(TradeGetModuleInstance(), module);
    for (const Text& t : kTexts) EXPECT_EQ(std::string(LoadResString(t.id).GetString()), Big5(t.utf8)) << t.id;
    FreeLibrary(module);
    EXPECT_EQ(std::string(LoadResString(48950).GetString()), Big5(u8"買進"));  // still linked, still found
}

}  // namespace

namespace {

// Each text has one home: an id defined in two files would make the text shown
// depend on the order the files are read in.
TEST(StringTable, NoIdIsDefinedTwice) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(vxtest::SourceDir()) / "resources" / "strings";
    std::map<unsigned long, std::string> seen;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".txt") continue;
        std::ifstream in(entry.path());
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            if (line.empty() || line[0] == '#') continue;
            const unsigned long id = std::strtoul(line.c_str(), nullptr, 10);
            const std::string where = entry.path().filename().string() + ":" + std::to_string(number);
            auto [it, fresh] = seen.emplace(id, where);
            EXPECT_TRUE(fresh) << "string " << id << " at " << where << " is also at " << it->second;
        }
    }
    EXPECT_FALSE(seen.empty());
}

}  // namespace
