// The folders lie in layers: the platform at the bottom, the deal manager, the
// order model and the controls above it, what every order form shares per
// market (markets/) above those, the send road and the dialogs next, and the
// order forms (orderbar/, mini/, keyboard/) at the top, where the host meets
// them. An include that runs downward from a form is fine; one that runs up
// into a form ties a lower folder to it. These tests read every include of the
// source tree and name the file and line of each that breaks the layers.
#include "support/SourceDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::set<std::string> kForms = {"orderbar", "mini", "keyboard"};
// The folders that stand above the forms or beside them, and may include them.
const std::set<std::string> kAboveForms = {"orderbar", "mini", "keyboard", "host", "tests", "bench"};
// What the shared market rules may call.
const std::set<std::string> kMarketsCalls = {"markets", "frame", "order", "common", "platform"};

// The first folder of a path inside the tree ("" for a file at the top).
std::string TopFolder(const fs::path& relative)
{
    auto it = relative.begin();
    if (it == relative.end()) return {};
    fs::path first = *it;
    return ++it == relative.end() ? std::string() : first.string();
}

// Where a quoted or bracketed include lands in the tree, found as the compiler
// finds it: beside the including file, then from the top and from platform/
// (the two include folders). Empty when it lands outside (a system header).
fs::path Resolve(const fs::path& root, const fs::path& file, const std::string& name)
{
    for (const fs::path& base : {file.parent_path(), root, root / "platform"}) {
        const fs::path candidate = (base / name).lexically_normal();
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec)) return candidate.lexically_relative(root);
    }
    return {};
}

bool Skipped(const fs::path& relative)
{
    const std::string first = relative.begin()->string();
    return first.rfind("build", 0) == 0 || (!first.empty() && first[0] == '.');
}

// The name a line's #include names, or empty for any other line.
std::string IncludedName(const std::string& line)
{
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#') return {};
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0) return {};
    i = line.find_first_not_of(" \t", i + 7);
    if (i == std::string::npos || (line[i] != '"' && line[i] != '<')) return {};
    const size_t end = line.find(line[i] == '"' ? '"' : '>', i + 1);
    return end == std::string::npos ? std::string() : line.substr(i + 1, end - i - 1);
}

struct Scan {
    std::vector<std::string> breaks;  // "file:line: includes x (why)"
    std::set<std::string> files;      // every file read, relative to the top
};

Scan ScanTree(const fs::path& root)
{
    Scan scan;
    std::vector<fs::path> sources;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path relative = it->path().lexically_relative(root);
        if (it->is_directory() && Skipped(relative)) {
            it.disable_recursion_pending();
            continue;
        }
        const std::string ext = it->path().extension().string();
        if (it->is_regular_file() && (ext == ".h" || ext == ".cpp")) sources.push_back(it->path());
    }
    std::sort(sources.begin(), sources.end());
    for (const fs::path& file : sources) {
        const fs::path relative = file.lexically_relative(root);
        const std::string from = TopFolder(relative);
        scan.files.insert(relative.generic_string());
        std::ifstream in(file);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            const std::string name = IncludedName(line);
            if (name.empty()) continue;
            const fs::path target = Resolve(root, file, name);
            if (target.empty()) continue;
            const std::string to = TopFolder(target);
            if (to == from) continue;
            std::string why;
            if (kForms.count(to) && !kAboveForms.count(from))
                why = "only orderbar/, mini/, keyboard/, host/, tests/ and bench/ include the order forms";
            else if (from == "markets" && !kMarketsCalls.count(to))
                why = "markets/ calls only frame/, order/, common/ and the platform";
            if (!why.empty())
                scan.breaks.push_back(relative.generic_string() + ":" + std::to_string(number) + ": includes " +
                                      target.generic_string() + " (" + why + ")");
        }
    }
    return scan;
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    return text;
}

TEST(Layout, NoFolderIncludesAFolderAboveIt)
{
    const Scan scan = ScanTree(vxtest::SourceDir());
    // The walk reached the folders on both sides of the rules.
    for (const char* seen : {"confirm/OrderModifyStock.h", "markets/SelectEdit.h", "common/TradeUtility.h",
                             "requests/DealMgrQuery.cpp", "orderbar/TradeBar.h", "platform/win/Wnd.h"})
        EXPECT_TRUE(scan.files.count(seen)) << seen;
    EXPECT_TRUE(scan.breaks.empty()) << Joined(scan.breaks);
}

// A small tree of its own shows that each kind of include is judged where it lands.
class LayoutScan : public ::testing::Test {
protected:
    void SetUp() override
    {
        root_ = fs::path(::testing::TempDir()) /
                ("layout-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root_);
        for (const char* header : {"orderbar/TradeBar.h", "mini/Mini.h", "keyboard/KBTradeDlg.h", "confirm/Confirm.h",
                                   "symbols/Search.h", "frame/DealMgr.h", "common/Util.h", "markets/Shared.h",
                                   "platform/win/Wnd.h"})
            Write(header, "#pragma once\n");
    }
    void TearDown() override { fs::remove_all(root_); }

    void Write(const std::string& relative, const std::string& text)
    {
        fs::create_directories((root_ / relative).parent_path());
        std::ofstream(root_ / relative) << text;
    }

    fs::path root_;
};

TEST_F(LayoutScan, NamesFileAndLineOfEachIncludeThatRunsUp)
{
    struct Case {
        const char* file;
        const char* text;
        const char* expected;  // the break's start, or nullptr for none
    };
    const Case cases[] = {
        {"common/A.cpp", "// set-up\n#include \"orderbar/TradeBar.h\"\n", "common/A.cpp:2: includes orderbar/TradeBar.h"},
        {"confirm/B.h", "#pragma once\n#  include <mini/Mini.h>\n", "confirm/B.h:2: includes mini/Mini.h"},
        {"requests/C.cpp", "#include \"../keyboard/KBTradeDlg.h\"\n", "requests/C.cpp:1: includes keyboard/KBTradeDlg.h"},
        {"platform/win/D.cpp", "#include \"orderbar/TradeBar.h\"\n", "platform/win/D.cpp:1: includes orderbar/TradeBar.h"},
        {"markets/E.cpp", "#include \"confirm/Confirm.h\"\n", "markets/E.cpp:1: includes confirm/Confirm.h"},
        {"markets/F.cpp", "#include \"symbols/Search.h\"\n", "markets/F.cpp:1: includes symbols/Search.h"},
        {"markets/G.cpp", "#include \"orderbar/TradeBar.h\"\n", "markets/G.cpp:1: includes orderbar/TradeBar.h"},
        // Downward and sideways within the rules.
        {"markets/H.cpp", "#include \"Shared.h\"\n#include \"frame/DealMgr.h\"\n#include \"common/Util.h\"\n"
                          "#include \"win/Wnd.h\"\n#include <vector>\n", nullptr},
        {"orderbar/I.cpp", "#include \"keyboard/KBTradeDlg.h\"\n#include \"confirm/Confirm.h\"\n", nullptr},
        {"host/J.cpp", "#include \"orderbar/TradeBar.h\"\n", nullptr},
        {"tests/x/K.cpp", "#include \"mini/Mini.h\"\n", nullptr},
        {"confirm/L.cpp", "#include \"markets/Shared.h\"\n// #include is named here, not used: orderbar/TradeBar.h\n",
         nullptr},
        {"build/M.cpp", "#include \"orderbar/TradeBar.h\"\n", nullptr},
    };
    for (const Case& c : cases) Write(c.file, c.text);
    const Scan scan = ScanTree(root_);
    std::vector<std::string> expected;
    for (const Case& c : cases)
        if (c.expected) expected.push_back(c.expected);
    std::vector<std::string> found;
    for (const std::string& b : scan.breaks) found.push_back(b.substr(0, b.find(" (")));
    std::sort(expected.begin(), expected.end());
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, expected) << Joined(scan.breaks);
}

}  // namespace
