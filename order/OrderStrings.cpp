// The order texts and their loader.
#include "order/OrderStrings.h"

#include "frame/LibEntry.h"

#include <algorithm>
#include <iterator>

namespace {

// Looks up an order text by id, with a sorted built-in list behind the string table and an empty
// string as the answer for an id found in neither.
struct Text {
    UINT id;
    const char* text;
};

// Sorted by id.
const Text kTexts[] = {
    {48900, "整股"}, {48902, "定盤"}, {48903, "整股"}, {48904, "證券全部"}, {48905, "期貨"},
    {48906, "選擇權"}, {48907, "期權全部"}, {48908, "選擇權複式"}, {48909, "興櫃"},
    {48910, "期貨複式"}, {48911, "盤中零股"}, {48912, "盤後零股"},
    {48920, "現股"}, {48921, "代資"}, {48922, "代券"}, {48923, "自資"}, {48924, "自券"},
    {48925, "融資"}, {48926, "融券"}, {48935, "現股"},
    {48950, "買進"}, {48951, "賣出"}, {48952, "超買"}, {48953, "超賣"},
    {49011, "張"}, {49012, "股"}, {49025, "全市場撮合"},
    {49165, "張數"}, {49166, "股數"}, {49193, "口數"},
    {49345, "未定義的委託類別"}, {49346, "股票代碼錯誤"}, {49347, "數量不可為0"},
    {49348, "委託價格檔數有誤"}, {49349, "錯誤的委託"},
    {49350, "股票代碼錯誤(請確認股號或是否為半型字)"},
    {49375, "價格不能為零"}, {49376, "未指定買賣別"},
    {49401, "口"}, {49402, "單位"}, {49440, "數量輸入錯誤"},
    {49940, "委託最小數量為%d股"}, {49941, "委託數量需為%d的倍數"}, {49942, "委託價超過漲跌停"},
    {49943, "委託數量超過上限 499 張"}, {49944, "委託數量超過上限%d張"},
    {49945, "委託數量超過上限%d股"}, {49948, "委託數量超過上限 %d 口"},
};

}  // namespace

CString OrderResString(UINT id)
{
    CString s = LoadResString(id);
    // An empty table text counts as missing and falls through to the list.
    if (!s.IsEmpty()) return s;
    // The binary search needs ascending ids and stops at the first one not below the id asked for,
    // hence the equality test: 48901 stops at 48902 and yields an empty string.
    auto it = std::lower_bound(std::begin(kTexts), std::end(kTexts), id,
                               [](const Text& t, UINT v) { return t.id < v; });
    if (it != std::end(kTexts) && it->id == id) return CString(it->text);
    return CString();
}
