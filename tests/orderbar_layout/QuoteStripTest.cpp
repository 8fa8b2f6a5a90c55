// The quote strip: its seven column tables, building and relabelling the
// columns, the cell texts, the refresh of the rows from notices, the order
// fields, the column widths, and the drawing of a row checked on a memory DC
// (texts with their colours as drawn, and the pixels of boxes, arrows,
// triangles and the ratio bar), written to PNG for a stock, a futures and an
// option strip.
#include "orderbar/BarTestEnv.h"

#include "frame/LibEntry.h"
#include "frame/TradeColor.h"
#include "order/OrderUtil.h"
#include "qdproxy/QDSim.h"
#include "ridavuv/StockKey.h"
#include "win/Big5.h"
#include "win/DC.h"
#include "win/MessageLoop.h"

#include <tuple>

using namespace bartest;

namespace {

// Expected texts are written as UTF-8 literals and converted here, because the resource strings,
// headers and cells they are compared with hold Big5 bytes. The cast is there because a u8 literal
// is an array of char8_t, not char.
std::string B5(const char8_t* s) { return vx::big5::FromUtf8(reinterpret_cast<const char*>(s)); }

// A symbol of the test's own in the data service's store.
void AddSymbol(const char* id, const char* name, std::map<int, int32_t> quote, std::map<int, std::string> text = {},
               int decimals = 2, int lot = 1000)
{
    // Numeric fields are integers scaled by decimals: with the default of 2, field 48 given as
    // 60000 reaches the strip as "600.00". Fields that arrive ready formatted, such as 78 and 79,
    // go into the text map instead, keyed by the same kind of field number.
    vx::qds::Instrument in;
    in.id = id;
    in.tradeId = id;
    in.name = name;
    in.symbolType = 1;
    in.decimals = decimals;
    in.lot = lot;
    in.quote = std::move(quote);
    in.text = std::move(text);
    vx::qds::AddInstrument(std::move(in));
}

// The key is allocated with new and the caller owns it. The tests hand it straight to SetKeys,
// which stores it in the active context and deletes it when the next pair is set.
CStockKey* KeyOf(const char* id)
{
    auto* key = new CStockKey;
    key->Setup(id, 0, nullptr, "", 0, true);
    return key;
}

HWND HeaderOf(CTradeBar& bar) { return reinterpret_cast<HWND>(bar.m_listQuote.SendMessage(LVM_GETHEADER)); }

// Reads a title from the header control itself, not through the list view's column, so a test can
// tell whether the two agree. The buffer starts zeroed, so an item that cannot be read comes back
// as an empty string.
std::string Header(CTradeBar& bar, int i)
{
    char buf[256] = {};
    HDITEM hd{};
    hd.mask = HDI_TEXT;
    hd.pszText = buf;
    hd.cchTextMax = sizeof buf;
    ::SendMessageA(HeaderOf(bar), HDM_GETITEM, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&hd));
    return buf;
}

using Row = std::tuple<int, int, int, int, int>;  // title, align, width, field, order flag
// Flattens a market's column table into tuples, so that whole tables can be compared with one
// EXPECT_EQ. A market without a table gives an empty vector.
std::vector<Row> Rows(TRADE_TYPE t)
{
    const BarFieldFormat* p = nullptr;
    int n = 0;
    std::vector<Row> out;
    if (!CTradeBar::GetFieldFormat(t, p, n)) return out;
    for (int i = 0; i < n; ++i) out.emplace_back(p[i].nTitleID, p[i].nAlign, p[i].nWidth, p[i].eField, p[i].bOrderField);
    return out;
}

}  // namespace

// Gives each test a bar with two symbols in the data store but no keys of the test's own yet. A
// test normally switches market, puts keys in with SetKeys, triggers a refresh and then reads the
// list or draws it. The messages pumped at the end of SetUp let whatever the bar posted to itself
// run before the test looks at the strip.
class QuoteTest : public BarTest {
protected:
    void SetUp() override
    {
        BarTest::SetUp();
        // 600.00 last against 590.00 yesterday; the bid at the limit up.
        AddSymbol("9901.TW", B5(u8"台積").c_str(),
                  {{48, 60000}, {49, 64900}, {50, 58000}, {6, 59000}, {10, 64900}, {11, 53100}, {14, 300}, {15, 100},
                   {80, 0}, {82, 59900}, {52, 12}, {51, 3}},
                  {{78, "1.5"}, {79, "+1.69"}});
        AddSymbol("9902.TW", B5(u8"鴻海").c_str(), {{48, 10000}, {49, 9990}, {50, 10010}, {6, 10000}, {10, 11000}, {11, 9000}});
        SetUpBar(0, 0, 1);
        vx::PumpMessages();
    }
    // Works on the context that is active now, so a market switch has to come first or the keys
    // land in the old market's context. It takes ownership of both pointers and deletes the ones
    // it replaces; passing a pointer the context already holds would leave it dangling. A null
    // first key empties the strip at the next refresh.
    void SetKeys(CStockKey* k1, CStockKey* k2 = nullptr)
    {
        CTradeBarCtxBase* ctx = bar->GetActiveTradeDlg();
        delete ctx->m_pStockKey[0];
        delete ctx->m_pStockKey[1];
        ctx->m_pStockKey[0] = k1;
        ctx->m_pStockKey[1] = k2;
    }
    std::string Cell(int row, int col) { return std::string(bar->m_listQuote.GetItemText(row, col)); }
};

// Pins title, alignment, width, field number and order flag of each column, in order. The other
// tests address cells by column index, so a column moved here changes what their indices mean.
TEST_F(QuoteTest, SevenColumnTablesAsTheMarketsShowThem)
{
    const std::vector<Row> stock = {{49071, 0, 75, 1, 0},   {49072, 1, 60, 49, 1},  {49073, 1, 60, 50, 1},
                                    {49074, 1, 60, 48, 1},  {49075, 1, 60, 78, 0},  {49076, 1, 66, 79, 0},
                                    {49077, 1, 45, 51, 0},  {49078, 1, 54, 52, 0},  {49086, 1, 54, 10, 1},
                                    {49087, 1, 45, 11, 1},  {49081, 1, 54, 6, 1},   {49082, 1, 75, 80, 0},
                                    {49083, 1, 54, 77, 0},  {49084, 1, 56, 129, 0}, {49085, 1, 54, 130, 0}};
    const std::vector<Row> odd = {{49071, 0, 90, 1, 0},   {51101, 1, 60, 226, 1}, {51102, 1, 80, 227, 1},
                                  {51103, 1, 80, 228, 1}, {51104, 1, 80, 863, 0}, {51105, 1, 90, 864, 0},
                                  {51106, 1, 80, 229, 0}, {51107, 1, 80, 860, 0}, {51109, 1, 80, 853, 1},
                                  {51110, 1, 80, 854, 1}, {51108, 1, 80, 850, 1}, {49082, 1, 75, 80, 0},
                                  {49083, 1, 54, 77, 0},  {49084, 1, 56, 129, 0}, {49085, 1, 54, 130, 0}};
    // Dropping indices 8 and 9, fields 10 and 11, leaves 13 columns and moves what follows two
    // places left: field 6 goes from column 10 to 8, and the last title from 14 to 12. The market
    // switch test below relies on these places for market 5.
    std::vector<Row> overseas = stock;
    overseas.erase(overseas.begin() + 8, overseas.begin() + 10);  // without the limits
    const std::vector<Row> futures = {{49091, 0, 63, 1, 0},  {49092, 1, 63, 48, 1}, {49093, 1, 63, 49, 1},
                                      {49094, 1, 63, 50, 1}, {49102, 1, 63, 10, 1}, {49103, 1, 63, 11, 1},
                                      {49097, 1, 63, 78, 0}, {49098, 1, 63, 79, 0}, {49099, 1, 63, 52, 0},
                                      {49100, 1, 63, 6, 1},  {49101, 1, 63, 37, 0}};
    const std::vector<Row> option = {{49111, 0, 63, 1, 0},  {49112, 1, 63, 48, 1},  {49113, 1, 63, 49, 1},
                                     {49114, 1, 63, 50, 1}, {49124, 1, 63, 10, 1},  {49125, 1, 63, 11, 1},
                                     {49117, 1, 63, 78, 0}, {49118, 1, 63, 52, 0},  {49123, 1, 63, 6, 1},
                                     {49119, 1, 63, 37, 0}, {49120, 1, 63, 142, 0}, {49121, 1, 63, 147, 0},
                                     {49122, 1, 63, 146, 0}};
    // The combination table is the option table with four differences: the name column is 73 wide
    // instead of 63, column 10 is 90 instead of 63, and the two limit columns 4 and 5 lose their
    // order flag.
    std::vector<Row> combo = option;
    std::get<2>(combo[0]) = 73;
    std::get<2>(combo[10]) = 90;
    std::get<4>(combo[4]) = std::get<4>(combo[5]) = 0;
    EXPECT_EQ(Rows(0), stock);
    EXPECT_EQ(Rows(1), futures);
    EXPECT_EQ(Rows(2), futures);
    EXPECT_EQ(Rows(3), option);
    EXPECT_EQ(Rows(4), combo);
    EXPECT_EQ(Rows(5), overseas);
    EXPECT_EQ(Rows(6), overseas);
    EXPECT_EQ(Rows(7), odd);
    // An unknown market must answer 0 and leave both output arguments as they were, hence the null
    // pointer and the arbitrary 42 that are checked afterwards.
    const BarFieldFormat* kept = nullptr;
    int n = 42;
    EXPECT_EQ(CTradeBar::GetFieldFormat(99, kept, n), 0);
    EXPECT_EQ(kept, nullptr);
    EXPECT_EQ(n, 42);
    EXPECT_EQ(std::string(LoadResString(49120)), B5(u8"隱含波動率"));
    EXPECT_EQ(std::string(LoadResString(51105)), B5(u8"零股漲跌幅"));
}

// The first market builds 15 columns; every later one only relabels them.
TEST_F(QuoteTest, FirstMarketBuildsFifteenColumnsAndLaterOnesRelabelThem)
{
    HWND header = HeaderOf(*bar);
    ASSERT_EQ(::SendMessageA(header, HDM_GETITEMCOUNT, 0, 0), 15);
    EXPECT_EQ(Header(*bar, 0), B5(u8"商品名稱"));
    EXPECT_EQ(Header(*bar, 8), B5(u8"漲停"));
    EXPECT_EQ(Header(*bar, 14), B5(u8"盈餘"));
    EXPECT_EQ(bar->m_listQuote.GetColumnWidth(5), 66);
    // Remembered so that the switch below can be shown to leave the widths alone, although the
    // futures table asks for 63 where the stock table has other values.
    std::vector<int> widths;
    for (int i = 0; i < 15; ++i) widths.push_back(bar->m_listQuote.GetColumnWidth(i));

    bar->ChangeTrade(1, TRUE);  // futures: its context has no key, so the widths stay
    vx::PumpMessages();
    ASSERT_EQ(::SendMessageA(header, HDM_GETITEMCOUNT, 0, 0), 15);
    EXPECT_EQ(Header(*bar, 1), B5(u8"成交"));
    EXPECT_EQ(Header(*bar, 10), B5(u8"未平倉"));
    // The futures table has 11 columns, so the four left over from the 15 stay in the control with
    // an empty title.
    for (int i = 11; i < 15; ++i) EXPECT_EQ(Header(*bar, i), "") << i;
    for (int i = 0; i < 15; ++i) EXPECT_EQ(bar->m_listQuote.GetColumnWidth(i), widths[static_cast<size_t>(i)]) << i;

    // With a market that has no table, the rebuild has nothing to lay out and answers 0.
    bar->m_eTrade = 99;
    EXPECT_EQ(bar->ReBuildQuoteColumn(), 0);
}

// With symbols in both markets the -3 after the switch refits the widths; the
// headers must stay the new market's, or a bid reads as the last price.
TEST_F(QuoteTest, SwitchWithSymbolsKeepsTheNewMarketsHeadersOverItsValues)
{
    // Zero decimals print the quotes unscaled, and last, bid and ask differ by one, so a value
    // under the wrong header shows up in the cell checks at the end.
    AddSymbol("TXF9901", "TXF", {{48, 25300}, {49, 25299}, {50, 25301}, {6, 25200}, {52, 4021}}, {}, 0, 1);
    AddSymbol("9909.TWO", B5(u8"興櫃").c_str(), {{48, 5000}, {49, 4990}, {50, 5010}, {6, 4900}, {52, 7}});
    SetKeys(KeyOf("9901.TW"));
    bar->SendMessage(WM_TRADEBAR_CMD, static_cast<WPARAM>(TBC_QUOTE_REFRESH), 0);

    struct Step {
        TRADE_TYPE market;
        const char* symbol;
        std::vector<std::pair<int, const char8_t*>> headers;  // column, header
    };
    // The order runs from 15 columns down to 11, up to 13 and back to 15. Titles therefore have to
    // be blanked on the first switch and filled in again on the later ones.
    const std::vector<Step> steps = {
        {1, "TXF9901", {{0, u8"商品名稱"}, {1, u8"成交"}, {2, u8"買進"}, {3, u8"賣出"}, {8, u8"總量"}, {9, u8"昨收"},
                        {10, u8"未平倉"}, {11, u8""}, {14, u8""}}},
        {5, "9909.TWO", {{1, u8"買進"}, {3, u8"成交"}, {7, u8"總量"}, {8, u8"昨收"}, {12, u8"盈餘"}, {13, u8""}}},
        {0, "9901.TW", {{1, u8"買進"}, {8, u8"漲停"}, {10, u8"昨收"}, {14, u8"盈餘"}}},
    };
    for (const Step& step : steps) {
        bar->ChangeTrade(step.market, TRUE);
        vx::PumpMessages();
        // Keys go in only after the switch, since SetKeys writes to the active context. The
        // refresh that follows is the step that refits the widths, and the headers are read after
        // it for that reason.
        SetKeys(KeyOf(step.symbol));
        bar->SendMessage(WM_TRADEBAR_CMD, static_cast<WPARAM>(TBC_QUOTE_REFRESH), 0);
        for (const auto& [col, text] : step.headers) {
            EXPECT_EQ(Header(*bar, col), B5(text)) << step.market << " header " << col;
            // The same title is read a second time through the list view's column. Header item and
            // column must both carry the new market's text.
            char buf[256] = {};
            LVCOLUMN lc{};
            lc.mask = LVCF_TEXT;
            lc.pszText = buf;
            lc.cchTextMax = sizeof buf;
            ASSERT_TRUE(bar->m_listQuote.GetColumn(col, &lc));
            EXPECT_EQ(std::string(buf), B5(text)) << step.market << " column " << col;
        }
    }
    // The futures value under the futures last-price header.
    bar->ChangeTrade(1, TRUE);
    vx::PumpMessages();
    SetKeys(KeyOf("TXF9901"));
    bar->SendMessage(WM_TRADEBAR_CMD, static_cast<WPARAM>(TBC_QUOTE_REFRESH), 0);
    EXPECT_EQ(Header(*bar, 1), B5(u8"成交"));
    EXPECT_EQ(Cell(0, 1), "25300");
    EXPECT_EQ(Cell(0, 2), "25299");
}

TEST_F(QuoteTest, CellTextsSignTheRiseComputeTheRatioAndMarkAKeyWithoutQuote)
{
    // The expected prices follow from two decimals: field 49 is 64900, so column 1 reads "649.00".
    // Column 13 shows "--" because the symbol has no field 129.
    SetKeys(KeyOf("9901.TW"));
    bar->UpdateQuote(static_cast<WPARAM>(TBC_QUOTE_REFRESH), 0);
    ASSERT_EQ(bar->m_listQuote.GetItemCount(), 1);
    EXPECT_EQ(Cell(0, 0), B5(u8"台積"));
    EXPECT_EQ(Cell(0, 1), "649.00");
    EXPECT_EQ(Cell(0, 4), "+1.5");        // a rise the library writes without a sign
    EXPECT_EQ(Cell(0, 5), "+1.69");
    // The ratio is field 14 over the sum of fields 14 and 15: 300 / (300 + 100) = 0.75. The cell
    // keeps it as text, and the drawing turns that text into a bar.
    EXPECT_EQ(Cell(0, 11), "0.75000000");  // 300 inside, 100 outside
    EXPECT_EQ(Cell(0, 13), "--");
    EXPECT_EQ(bar->m_stkInfo[0].strID, "9901.TW");
    EXPECT_EQ(bar->m_stkInfo[0].strLimitUp, "649.00");
    EXPECT_EQ(bar->m_stkInfo[0].strRefPrice, "590.00");
    EXPECT_EQ(bar->m_stkInfo[0].nTickRef, 59900);

    // Missing volumes count as none; a negative change keeps its sign.
    CStockKey key;
    // 0x80000000 stands for a missing value. Here field 14 is missing and field 15 is 0, so the
    // total is zero and the ratio must come out empty instead of being divided by zero.
    AddSymbol("9903.TW", "X", {{80, 0}, {14, static_cast<int32_t>(0x80000000u)}, {15, 0}}, {{78, "-0.50"}, {6, "0"}});
    key.Setup("9903.TW", 0, nullptr, "", 0, true);
    EXPECT_EQ(std::string(bar->AdjustColValue(&key, 80)), "");
    EXPECT_EQ(std::string(bar->AdjustColValue(&key, 78)), "-0.50");

    // A key without quote data: every value "-" and the record empty.
    AddSymbol("9904.TW", "Y", {{3, 0}, {48, 100}});
    // Field 48 does hold 100 for this symbol, yet its cell must read "-"; it is the only symbol
    // here that sets field 3, to 0. The record held "9901.TW" from the refresh above, so the empty
    // strID also shows that old contents are cleared.
    SetKeys(KeyOf("9904.TW"));
    bar->UpdateQuote(static_cast<WPARAM>(TBC_QUOTE_REFRESH), 0);
    EXPECT_EQ(Cell(0, 3), "-");
    EXPECT_EQ(bar->m_stkInfo[0].strID, "");
}

TEST_F(QuoteTest, OverseasVolumesAreCountedInSharesAsShortLabels)
{
    CStockKey key;
    key.Setup("9901.TW", 0, nullptr, "", 0, true);
    // The market is set directly, without a switch, because only the text conversion is under
    // test. The same key and field give the short label of 12 x 1000 = 12000 shares for market 6
    // and the plain "12" lots for market 0.
    bar->m_eTrade = 6;
    CString expect;
    COrderUtil::FormatKMLabel(12 * 1000.0, expect, 0);  // 12 lots of 1000
    EXPECT_EQ(std::string(bar->AdjustColValue(&key, 52)), std::string(expect));
    bar->m_eTrade = 0;
    EXPECT_EQ(std::string(bar->AdjustColValue(&key, 52)), "12");
}

// A notice that one key takes refreshes that key's row alone; a one-row strip
// takes a trade notice of its own symbol too.
TEST_F(QuoteTest, NoticeRefreshesOnlyTheRowOfTheKeyThatTookIt)
{
    SetKeys(KeyOf("9901.TW"), KeyOf("9902.TW"));
    bar->UpdateQuote(static_cast<WPARAM>(TBC_QUOTE_REFRESH), 0);
    ASSERT_EQ(bar->m_listQuote.GetItemCount(), 2);
    EXPECT_EQ(Cell(1, 1), "99.90");
    // Both symbols change in the store, but the notice names only the second. Row 0 still showing
    // "649.00" instead of "640.00" proves that its cells were not read again.
    vx::qds::FindMutable("9901.TW")->quote[49] = 64000;
    vx::qds::FindMutable("9902.TW")->quote[49] = 9980;
    char body[384] = "9902.TW";
    bar->UpdateQuote(4, reinterpret_cast<LPARAM>(body));
    EXPECT_EQ(Cell(1, 1), "99.80");
    EXPECT_EQ(Cell(0, 1), "649.00");  // row 0 untouched

    // With a single key the strip has one row, and notice 3 carrying that key's symbol is enough
    // to refresh it: 10050 appears as "100.50".
    SetKeys(KeyOf("9902.TW"));
    bar->UpdateQuote(static_cast<WPARAM>(TBC_QUOTE_REFRESH), 0);
    vx::qds::FindMutable("9902.TW")->quote[48] = 10050;
    bar->UpdateQuote(3, reinterpret_cast<LPARAM>(body));
    EXPECT_EQ(Cell(0, 3), "100.50");
    char other[384] = "9901.TW";
    // The store moves on to 10100 before the foreign notice is sent, so a refresh made by mistake
    // would show "101.00".
    vx::qds::FindMutable("9902.TW")->quote[48] = 10100;
    bar->UpdateQuote(3, reinterpret_cast<LPARAM>(other));
    EXPECT_EQ(Cell(0, 3), "100.50");  // not its symbol

    SetKeys(nullptr);
    bar->UpdateQuote(static_cast<WPARAM>(TBC_QUOTE_REFRESH), 0);
    EXPECT_EQ(bar->m_listQuote.GetItemCount(), 0);
    EXPECT_EQ(bar->m_stkInfo[0].strID, "");
}

TEST_F(QuoteTest, OrderFieldsCarryPricesWithTheirSide)
{
    // Field 49 is missing here, so column 1 is refused although its table entry marks it as an
    // order field.
    AddSymbol("9905.TW", "Z", {{49, static_cast<int32_t>(0x80000000u)}, {50, 1000}, {48, 990}});
    CStockKey key;
    key.Setup("9905.TW", 0, nullptr, "", 0, true);
    struct Case {
        int col;
        int answer;
        const char* text;
        char side;
    };
    // Column 7 has no order flag, and 15 is one past the last stock column. Column 2 takes field
    // 50 and answers side 'S'; column 3, the last price, has no side of its own and answers 'N'.
    for (const Case& c : std::vector<Case>{{0, 0, "", 'X'}, {1, 0, "--", 'X'}, {2, 1, "10.00", 'S'}, {3, 1, "9.90", 'N'},
                                           {7, 0, "--", 'X'}, {15, 0, "", 'X'}}) {
        // Text and side start with marker values to show what the call writes. A refused column
        // still overwrites the text, with "" or "--", but leaves the side at 'X'.
        CString text = "old";
        NX_BS side = NX_BS('X');
        EXPECT_EQ(bar->IsOrderField(0, &key, c.col, &text, side), c.answer) << c.col;
        EXPECT_EQ(std::string(text), c.text) << c.col;
        EXPECT_EQ(static_cast<char>(side), c.side) << c.col;
    }
    AddSymbol("9906.TW", "W", {{226, 1000}});
    CStockKey odd;
    odd.Setup("9906.TW", 0, nullptr, "", 0, true);
    // The market is an argument here, so market 7's table is used while the bar itself stays on
    // market 0. A null text pointer is accepted when only the side is wanted, and a null key is
    // refused.
    NX_BS side = NX_BS('X');
    EXPECT_EQ(bar->IsOrderField(7, &odd, 1, nullptr, side), 1);
    EXPECT_EQ(static_cast<char>(side), 'B');
    EXPECT_EQ(bar->IsOrderField(0, nullptr, 1, nullptr, side), 0);
}

TEST_F(QuoteTest, WidthsFitTheNameAndNeverShrinkBelowTheTable)
{
    AddSymbol("9907.TW", B5(u8"一個名稱很長很長的商品").c_str(), {{48, 1000}});
    SetKeys(KeyOf("9907.TW"));
    bar->AdjustColWidth();
    CClientDC dc(&bar->m_listQuote);
    // The margin is measured in the DC's current font before the bold one is selected, while the
    // name is measured in bold as it is drawn. Swapping the two steps would change m and with it
    // the expected width.
    const int m = dc.GetTextExtent(CString("S")).cx;
    CFont* old = dc.SelectObject(&bar->m_fontBold);
    const int name = dc.GetTextExtent(CString(B5(u8"一個名稱很長很長的商品").c_str())).cx;
    dc.SelectObject(old);
    EXPECT_EQ(bar->m_listQuote.GetColumnWidth(0), static_cast<int>(name + 1.8 * m));
    // Nothing in column 6 needs more room than the table gives, so it keeps the table's 45.
    EXPECT_EQ(bar->m_listQuote.GetColumnWidth(6), 45);
}

// ---- drawing --------------------------------------------------------------------

namespace {

// The left vector has 16 entries, the last being the right end of column 14, so left[col + 1] is
// valid for every column.
struct Drawn {
    vx::Image image;
    std::vector<vx::TextRecord> texts;
    CRect row;
    std::vector<int> left;  // each column's left edge
};

// Calls the bar's DrawItem with a hand-filled DRAWITEMSTRUCT that points at a memory DC, and
// returns the texts it drew together with the pixels. The bitmap has the size of the list's client
// area, so row and column coordinates need no translation.
Drawn DrawRow(CTradeBar& bar, int row)
{
    Drawn out;
    CRect client;
    bar.m_listQuote.GetClientRect(&client);
    CClientDC screen(&bar.m_listQuote);
    CDC mem;
    mem.CreateCompatibleDC(&screen);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(&screen, client.Width(), client.Height());
    CBitmap* oldBmp = mem.SelectObject(&bmp);
    // Gives the bitmap a known ground, so that pixels the drawing leaves alone have a defined
    // colour.
    mem.FillSolidRect(&client, 0x808080);
    mem.SelectObject(&bar.m_fontRegular);
    bar.m_listQuote.GetItemRect(row, &out.row, LVIR_BOUNDS);
    DRAWITEMSTRUCT dis{ODT_LISTVIEW, IDC_TB_QUOTELIST, static_cast<UINT>(row), ODA_DRAWENTIRE, 0,
                       bar.m_listQuote.GetSafeHwnd(), mem.m_hDC, out.row, 0};
    vx::StartTextRecording();
    bar.DrawItem(&dis);
    out.texts = vx::StopTextRecording();
    out.image = vx::CaptureDC(mem.m_hDC);
    // Column edges are summed from the widths, which holds as long as the list is not scrolled
    // sideways and its columns stand in index order.
    int x = 0;
    for (int c = 0; c < 15; ++c) {
        out.left.push_back(x);
        x += bar.m_listQuote.GetColumnWidth(c);
    }
    out.left.push_back(x);
    // The bitmap was declared after the DC and so is destroyed before it. It has to be out of the
    // DC by then, because GDI will not delete a bitmap that is still selected; the capture above
    // needs it still selected.
    mem.SelectObject(oldBmp);
    return out;
}

// Matches on the text and on the right edge of its rectangle falling inside the column, which
// tells apart equal texts such as "649.00" in columns 1 and 8. The result points into d.texts, so
// it must not be used after d is assigned again.
const vx::TextRecord* Text(const Drawn& d, const std::string& text, int col)
{
    for (const auto& t : d.texts)
        if (t.text == text && t.rect.right > d.left[static_cast<size_t>(col)] && t.rect.right <= d.left[static_cast<size_t>(col) + 1])
            return &t;
    return nullptr;
}

// A text that was not drawn gives CLR_INVALID, which makes the colour comparison fail instead of
// dereferencing null.
COLORREF ColorOf(const Drawn& d, const std::string& text, int col)
{
    const vx::TextRecord* t = Text(d, text, col);
    return t ? t->color : CLR_INVALID;
}

// One matching pixel anywhere in the row's height is enough; x1 itself is not examined.
bool HasPixel(const Drawn& d, int x0, int x1, COLORREF clr)
{
    for (int x = x0; x < x1; ++x)
        for (int y = d.row.top; y < d.row.bottom; ++y)
            if (d.image.At(x, y) == clr) return true;
    return false;
}

// A price on a limit's box shows whole: the box reaches past its glyphs on
// both sides, so none of their white lands on the row's pale ground.
bool BoxHolds(const Drawn& d, const vx::TextRecord* t, COLORREF box)
{
    // Without known, non-empty ink there is nothing to verify, and that counts as a failure. The
    // loop takes one pixel column more than the ink on each side, and each pixel must be exactly
    // the box colour or the text colour, so a blended edge would fail too.
    if (!t || !t->inkKnown || t->ink.right <= t->ink.left) return false;
    for (int y = t->ink.top; y < t->ink.bottom; ++y)
        for (int x = t->ink.left - 1; x <= t->ink.right; ++x)
            if (const COLORREF p = d.image.At(x, y); p != box && p != t->color) return false;
    return true;
}

}  // namespace

TEST_F(QuoteTest, StockRowColoursPricesAgainstTheReferenceAndTheLimits)
{
    SetKeys(KeyOf("9901.TW"));
    bar->AdjustColWidth();
    bar->UpdateQuote(static_cast<WPARAM>(TBC_QUOTE_REFRESH), 0);
    // Set by hand after the refresh, since it is the refresh that fills the record. The flag alone
    // decides the colour of the last volume in column 6.
    bar->m_stkInfo[0].nLastVolFlag = '2';
    const Drawn d = DrawRow(*bar, 0);
    d.image.SavePng("quote_strip_stock.png");
    const int m = vx::MeasureText(bar->m_quoteDraw.lfFrom, "S").cx;
    (void)m;

    const auto* name = Text(d, B5(u8"台積"), 0);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->color, GetColor(19));
    EXPECT_GE(name->font.lfWeight, 700);
    const auto* bid = Text(d, "649.00", 1);  // at the limit up: white on the rise colour
    ASSERT_NE(bid, nullptr);
    EXPECT_EQ(bid->color, 0xFFFFFFu);
    EXPECT_TRUE(HasPixel(d, d.left[1], d.left[2], GetColor(25)));
    EXPECT_TRUE(BoxHolds(d, bid, GetColor(25)));
    // 580.00 is below the reference of 590.00, so it takes the fall colour 26; the reference
    // itself, in column 10, takes the neutral 27.
    const auto* ask = Text(d, "580.00", 2);
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->color, GetColor(26));
    // Colour and arrow answer to different references: 600.00 is coloured against yesterday's
    // 590.00, while the arrow compares it with field 82, 599.00.
    const auto* last = Text(d, "600.00", 3);  // above the tick reference: the up arrow
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->color, GetColor(25));
    EXPECT_TRUE(HasPixel(d, last->rect.right, d.left[4], GetColor(25)));
    const auto* change = Text(d, "1.5", 4);  // the sign goes, a triangle comes
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->color, GetColor(25));
    EXPECT_TRUE(HasPixel(d, d.left[4], change->rect.left, GetColor(25)));
    EXPECT_EQ(ColorOf(d, "+1.69", 5), GetColor(25));
    EXPECT_EQ(ColorOf(d, "3", 6), GetColor(25));  // last volume flag '2'
    EXPECT_EQ(ColorOf(d, "649.00", 8), 0xFFFFFFu);
    EXPECT_EQ(ColorOf(d, "531.00", 9), 0xFFFFFFu);
    EXPECT_EQ(ColorOf(d, "590.00", 10), GetColor(27));
    EXPECT_EQ(ColorOf(d, "--", 13), 0u);
    // The ratio 0.75: falls' colour over three quarters of the interior.
    EXPECT_EQ(Text(d, "0.75000000", 11), nullptr);
    // The bar's interior starts three pixels inside the cell on each side. In a cell of 75 it is
    // 69 wide, and 69 x 0.75 = 51.75 is cut to 51, so the colour changes at in0 + 51. The pixels
    // on both sides of that point are checked, so even a rounding difference of one pixel shows.
    const int in0 = d.left[11] + 3, in1 = d.left[12] - 3, mid = (d.row.top + d.row.bottom) / 2;
    const int split = in0 + static_cast<int>(static_cast<float>(in1 - in0) * 0.75f);
    EXPECT_EQ(d.image.At(in0, mid), GetColor(26));
    EXPECT_EQ(d.image.At(split - 1, mid), GetColor(26));
    EXPECT_EQ(d.image.At(split, mid), GetColor(25));
    EXPECT_EQ(d.image.At(in0 - 1, mid), GetColor(28));  // the frame
}

TEST_F(QuoteTest, LastPriceMarkersTrendsAndNoReference)
{
    SetKeys(KeyOf("9901.TW"));
    bar->UpdateQuote(static_cast<WPARAM>(TBC_QUOTE_REFRESH), 0);
    // A reference into the bar's own record: each change below takes effect at the next DrawRow,
    // and no refresh runs in between to overwrite it.
    StkKeyInfo& info = bar->m_stkInfo[0];

    info.nStatusFlag = '2';  // "!" in colour 70, the name on colour 69
    Drawn d = DrawRow(*bar, 0);
    ASSERT_NE(Text(d, "!", 3), nullptr);
    EXPECT_EQ(ColorOf(d, "!", 3), GetColor(70));
    EXPECT_TRUE(HasPixel(d, d.left[0], d.left[1], GetColor(69)));

    info.nStatusFlag = '1';
    d = DrawRow(*bar, 0);
    EXPECT_EQ(ColorOf(d, "s", 3), GetColor(27));

    info.nStatusFlag = 0;
    // The last price is 600.00 as well, so neither arrow applies and "=" is drawn. Number and text
    // are set together to keep the record consistent.
    info.nTickRef = 60000, info.strTickRef = "600.00";
    d = DrawRow(*bar, 0);
    EXPECT_EQ(ColorOf(d, "=", 3), GetColor(27));

    info.nTrendFlag = '1';  // only a down arrow
    d = DrawRow(*bar, 0);
    EXPECT_EQ(Text(d, "600.00", 3), nullptr);
    EXPECT_TRUE(HasPixel(d, d.left[3], d.left[4], GetColor(26)));

    info.nTrendFlag = 0;
    info.strRefPrice = "--";  // no reference: prices black, no arrow
    d = DrawRow(*bar, 0);
    EXPECT_EQ(ColorOf(d, "600.00", 3), 0u);
    EXPECT_EQ(ColorOf(d, "580.00", 2), 0u);
    // The tick reference still equals the last price here, so it is the missing reference price
    // that suppresses the "=".
    EXPECT_EQ(Text(d, "=", 3), nullptr);

    // With m_bQuote at zero the row is drawn without a single text.
    bar->m_bQuote = 0;
    d = DrawRow(*bar, 0);
    EXPECT_TRUE(d.texts.empty());
}

TEST_F(QuoteTest, RatioBarStaysInItsCell)
{
    SetKeys(KeyOf("9901.TW"));
    bar->UpdateQuote(static_cast<WPARAM>(TBC_QUOTE_REFRESH), 0);
    const int mid = [&] { CRect r; bar->m_listQuote.GetItemRect(0, &r, LVIR_BOUNDS); return (r.top + r.bottom) / 2; }();
    for (const char* text : {"1.5", "-2", "", "x"}) {
        // Writes the cell text directly, so that values the ratio calculation would not give reach
        // the drawing.
        bar->m_listQuote.SetItemText(0, 11, text);
        const Drawn d = DrawRow(*bar, 0);
        const int in0 = d.left[11] + 3, in1 = d.left[12] - 3;
        // "1.5" is held to a full bar and "-2" to an empty one, so each fills the interior with a
        // single colour. An empty text leaves the row's ground, colour 22, and a text that is not
        // a number leaves the interior in the frame's colour 28.
        const COLORREF inside = std::string(text) == "1.5" ? GetColor(26) : std::string(text) == "-2" ? GetColor(25)
                              : std::string(text).empty()  ? GetColor(22)
                                                           : GetColor(28);
        EXPECT_EQ(d.image.At(in0, mid), inside) << text;
        EXPECT_EQ(d.image.At(in1 - 1, mid), inside) << text;
        // in1 + 2 is the last pixel column of the cell, to the right of the bar's frame, and must
        // still show the row's ground.
        EXPECT_EQ(d.image.At(in1 + 2, mid), GetColor(22)) << text;  // nothing beyond the cell
    }
}

TEST_F(QuoteTest, FuturesAndOptionRowsPutTheLastPriceFirstAndBoxTheLimits)
{
    AddSymbol("TXF99.TF", B5(u8"台指期").c_str(),
              {{48, 2300000}, {49, 2299900}, {50, 2300100}, {10, 2530000}, {11, 2070000}, {6, 2310000},
               {82, 2301000}, {52, 54321}, {37, 80000}},
              {{78, "-100"}, {79, "-0.43%"}}, 2);
    bar->ChangeTrade(1, TRUE);
    vx::PumpMessages();
    SetKeys(KeyOf("TXF99.TF"));
    bar->AdjustColWidth();
    bar->UpdateQuote(static_cast<WPARAM>(TBC_QUOTE_REFRESH), 0);
    Drawn d = DrawRow(*bar, 0);
    d.image.SavePng("quote_strip_futures.png");
    // 23000.00 lies below both yesterday's 23100.00 and the tick reference of 23010.00, so price
    // and arrow are both in the fall colour.
    EXPECT_EQ(ColorOf(d, "23000.00", 1), GetColor(26));  // below yesterday
    ASSERT_NE(Text(d, "23000.00", 1), nullptr);
    EXPECT_TRUE(HasPixel(d, Text(d, "23000.00", 1)->rect.right, d.left[2], GetColor(26)));  // below the tick reference
    EXPECT_EQ(ColorOf(d, "25300.00", 4), 0xFFFFFFu);
    EXPECT_TRUE(HasPixel(d, d.left[4], d.left[5], GetColor(25)));
    EXPECT_EQ(ColorOf(d, "20700.00", 5), 0xFFFFFFu);
    EXPECT_TRUE(BoxHolds(d, Text(d, "25300.00", 4), GetColor(25)));
    EXPECT_TRUE(BoxHolds(d, Text(d, "20700.00", 5), GetColor(26)));
    // The change loses its sign in the drawing, "-100" becoming "100", whereas the percentage
    // beside it keeps its own.
    EXPECT_EQ(ColorOf(d, "100", 6), GetColor(26));
    EXPECT_EQ(ColorOf(d, "-0.43%", 7), GetColor(26));

    // One decimal this time: 1500 reads "150.0", above yesterday's 120.0, and so takes the rise
    // colour. Column 10, field 142, has no direction and is drawn in the neutral colour.
    AddSymbol("TXO99.TF", B5(u8"台指選").c_str(),
              {{48, 1500}, {49, 1450}, {50, 1550}, {10, 5000}, {11, 10}, {6, 1200}, {82, 1400}, {52, 1234}},
              {{78, "+3.0"}, {142, "21.5"}}, 1);
    bar->ChangeTrade(3, TRUE);
    vx::PumpMessages();
    SetKeys(KeyOf("TXO99.TF"));
    bar->AdjustColWidth();
    bar->UpdateQuote(static_cast<WPARAM>(TBC_QUOTE_REFRESH), 0);
    d = DrawRow(*bar, 0);
    d.image.SavePng("quote_strip_option.png");
    EXPECT_EQ(ColorOf(d, "150.0", 1), GetColor(25));
    EXPECT_EQ(ColorOf(d, "500.0", 4), 0xFFFFFFu);
    EXPECT_EQ(ColorOf(d, "3.0", 6), GetColor(25));
    EXPECT_EQ(ColorOf(d, "120.0", 8), GetColor(27));
    EXPECT_EQ(ColorOf(d, "21.5", 10), GetColor(27));
}

// One stock's change in the board-lot and the odd-lot strips, each written
// without a sign by the data service: both read as a rise, in the rise's
// colour with its triangle.
TEST_F(QuoteTest, TheOddLotStripDrawsAChangeAsTheBoardLotStripDoes)
{
    // Column 4 reads field 78 on market 0 and field 863 on market 7, so the same unsigned "5.00"
    // is stored under both. The cell must gain the plus sign in either market, since the drawing
    // then trades it for the triangle.
    AddSymbol("9905.TW", B5(u8"台積").c_str(),
              {{48, 106500}, {49, 106000}, {50, 106500}, {6, 106000}, {10, 116500}, {11, 95400}, {82, 106000},
               {226, 106000}, {227, 106500}, {228, 106500}, {850, 106000}, {853, 116500}, {854, 95400}},
              {{78, "5.00"}, {79, "0.47"}, {863, "5.00"}, {864, "0.47"}});
    for (TRADE_TYPE market : {TRADE_TYPE(0), TRADE_TYPE(7)}) {
        SCOPED_TRACE(static_cast<int>(market));
        bar->ChangeTrade(market, TRUE);
        vx::PumpMessages();
        SetKeys(KeyOf("9905.TW"));
        bar->AdjustColWidth();
        bar->UpdateQuote(static_cast<WPARAM>(TBC_QUOTE_REFRESH), 0);
        EXPECT_EQ(Cell(0, 4), "+5.00");
        const Drawn d = DrawRow(*bar, 0);
        d.image.SavePng(market == 7 ? "quote_strip_oddlot.png" : "quote_strip_board.png");
        const auto* change = Text(d, "5.00", 4);  // the sign goes, a triangle comes
        ASSERT_NE(change, nullptr);
        EXPECT_EQ(change->color, GetColor(25));
        EXPECT_TRUE(HasPixel(d, d.left[4], change->rect.left, GetColor(25)));
    }
}
