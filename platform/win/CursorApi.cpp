/*
 * Hands out cursor handles and turns them back into pictures. A handle is either a stock id cast
 * to a pointer or the address of a record parsed from a module's ".cursor" text file and kept in a
 * registry. Loading fills the registry under its mutex, and the lookups from handle to id or
 * picture search it under the same mutex. The current cursor is a plain stored handle that setting
 * swaps and nothing here draws. Stock and module pictures go through the same text parser.
 */
#include "win/CursorApi.h"

#include "win/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <utility>

namespace {
HCURSOR g_cursor = nullptr;

bool IsStockId(uintptr_t id, uintptr_t first, uintptr_t last) { return id >= first && id <= last; }
bool IsStockCursor(uintptr_t id)
{
    return IsStockId(id, IDC_ARROW_ID, IDC_CROSS_ID) || id == IDC_SIZEWE_ID || id == IDC_SIZENS_ID || id == IDC_HAND_ID;
}

constexpr int kMaxSide = 64;  // larger than any pointer a screen shows

// A module cursor: its handle is the record's address, which a stock id (below
// 0x10000) never is.
struct ModuleCursor {
    int id = 0;
    vx::CursorPicture picture;
};

// Records are added but not removed, and each is complete before it goes in, so a record pointer
// can be used after the lock is released.
struct Registry {
    std::mutex mu;
    std::map<std::pair<std::string, int>, std::unique_ptr<ModuleCursor>> byFile;  // (folder, id)
};

Registry& R()
{
    static Registry* r = new Registry;  // handles stay valid to the end of the process
    return *r;
}

// Finds the record by comparing addresses and does not dereference the handle it was given, so an
// unknown value yields null. The scan is linear in the number of loaded cursors.
ModuleCursor* AsModuleCursor(HCURSOR cursor)
{
    if (!cursor || IsStockCursor(reinterpret_cast<uintptr_t>(cursor))) return nullptr;
    Registry& r = R();
    std::lock_guard<std::mutex> lock(r.mu);
    for (auto& [key, rec] : r.byFile)
        if (reinterpret_cast<HCURSOR>(rec.get()) == cursor) return rec.get();
    return nullptr;
}

// The stock shapes a picture shows: the arrow (every shape without its own) and the I-beam.
constexpr const char* kArrow =
    "hotspot 0 0\n"
    "#\n##\n#.#\n#..#\n#...#\n#....#\n#.....#\n#......#\n#.......#\n#........#\n#.........#\n"
    "#......####\n#...#..#\n#..##..#\n#.#  #..#\n##   #..#\n#     #..#\n      #..#\n       ##\n";
constexpr const char* kIBeam =
    "hotspot 3 8\n"
    "### ###\n   #\n   #\n   #\n   #\n   #\n   #\n   #\n   #\n   #\n   #\n   #\n   #\n   #\n   #\n   #\n"
    "### ###\n";

// Each picture is parsed once, on the first call, and then lives in a static, so callers may keep
// the reference.
const vx::CursorPicture& StockPicture(uintptr_t id)
{
    static const vx::CursorPicture arrow = [] {
        vx::CursorPicture p;
        vx::ParseCursorPicture(kArrow, p);
        return p;
    }();
    static const vx::CursorPicture ibeam = [] {
        vx::CursorPicture p;
        vx::ParseCursorPicture(kIBeam, p);
        return p;
    }();
    return id == IDC_IBEAM_ID ? ibeam : arrow;
}

}  // namespace

HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name)
{
    auto id = reinterpret_cast<uintptr_t>(name);
    if (!instance) return IsStockCursor(id) ? reinterpret_cast<HCURSOR>(id) : nullptr;  // a stock shape's handle is its id
    if (id == 0 || id >= 0x10000) return nullptr;  // module cursors are numbered
    const std::string folder = vx::ModuleResourceFolder(instance, "cursors");
    if (folder.empty()) return nullptr;
    Registry& r = R();
    // Held across the lookup, the file read and the insert, so two threads asking for the same
    // cursor get one record and one handle.
    std::lock_guard<std::mutex> lock(r.mu);
    const auto key = std::make_pair(folder, static_cast<int>(id));
    if (auto it = r.byFile.find(key); it != r.byFile.end()) return reinterpret_cast<HCURSOR>(it->second.get());
    std::ifstream in(folder + "/" + std::to_string(id) + ".cursor");
    // A missing or unparsable file leaves no entry, so the next call for that id tries the file
    // again.
    if (!in) return nullptr;
    std::stringstream text;
    text << in.rdbuf();
    auto rec = std::make_unique<ModuleCursor>();
    rec->id = static_cast<int>(id);
    if (!vx::ParseCursorPicture(text.str().c_str(), rec->picture)) return nullptr;
    // Taken before the move, which empties rec; the record itself stays at the same address.
    HCURSOR handle = reinterpret_cast<HCURSOR>(rec.get());
    r.byFile[key] = std::move(rec);
    return handle;
}

HICON LoadIconA(HINSTANCE instance, LPCSTR name)
{
    auto id = reinterpret_cast<uintptr_t>(name);
    if (instance || !IsStockId(id, IDI_HAND_ID, IDI_INFORMATION_ID)) return nullptr;
    return reinterpret_cast<HICON>(id);
}

HCURSOR SetCursor(HCURSOR cursor)
{
    HCURSOR old = g_cursor;
    g_cursor = cursor;
    return old;
}

HCURSOR GetCursor() { return g_cursor; }

int StockCursorId(HCURSOR cursor)
{
    auto id = reinterpret_cast<uintptr_t>(cursor);
    return IsStockCursor(id) ? static_cast<int>(id) : 0;
}

namespace vx {

int CursorResourceId(HCURSOR cursor)
{
    const ModuleCursor* rec = AsModuleCursor(cursor);
    return rec ? rec->id : 0;
}

// The picture stays owned here, in a static or in the registry. An unknown handle gives null.
const CursorPicture* CursorPictureOf(HCURSOR cursor)
{
    if (!cursor) return nullptr;
    if (int stock = StockCursorId(cursor)) return &StockPicture(static_cast<uintptr_t>(stock));
    const ModuleCursor* rec = AsModuleCursor(cursor);
    return rec ? &rec->picture : nullptr;
}

bool ParseCursorPicture(const char* text, CursorPicture& out)
{
    // Cleared first, so a failed parse leaves an empty picture rather than the caller's old one.
    out = CursorPicture();
    std::vector<std::string> rows;
    POINT hot{0, 0};
    std::istringstream in(text ? text : "");
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] == ';') continue;  // a comment
        if (line.rfind("hotspot ", 0) == 0) {
            char* end = nullptr;
            // Skips the 8 characters of "hotspot "; for "hotspot 3 8" this reads 3 and leaves end
            // at " 8" for the next call.
            hot.x = std::strtol(line.c_str() + 8, &end, 10);
            hot.y = std::strtol(end, nullptr, 10);
            continue;
        }
        // Blank lines inside the drawing count as clear rows; only those at the end are dropped.
        rows.push_back(line);
    }
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    size_t width = 0;
    for (const std::string& row : rows) width = std::max(width, row.size());
    if (rows.empty() || width == 0 || width > kMaxSide || rows.size() > kMaxSide) return false;
    CursorPicture p;
    p.width = static_cast<int>(width);
    p.height = static_cast<int>(rows.size());
    // Runs after the size check because clamp needs an upper bound of at least 0. In a picture 11
    // wide, a hotspot x of 40 becomes 10.
    p.hotspot = POINT{std::clamp<LONG>(hot.x, 0, p.width - 1), std::clamp<LONG>(hot.y, 0, p.height - 1)};
    p.pixels.assign(width * rows.size(), 0);  // rows shorter than the widest are clear to their right
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x) {
            const char c = rows[y][x];
            // Rows are stored top to bottom: in the arrow, 11 wide, the '.' at x 1, y 2 lands at
            // index 23 as opaque white. Characters other than '#' and '.' are clear.
            p.pixels[y * width + x] = c == '#' ? 0xFF000000u : c == '.' ? 0xFFFFFFFFu : 0u;
        }
    out = std::move(p);
    return true;
}

}  // namespace vx
