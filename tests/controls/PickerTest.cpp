// The price and volume pickers: cells, places, colours; the price data filled
// from a stock key; the month combo box's drawing.
#include "ControlsTestEnv.h"

#include "common/FutureSelectCombox.h"
#include "common/TradeUtility.h"
#include "common/VxtPricePicker2.h"
#include "common/VxtVolPicker.h"
#include "frame/TradeColor.h"
#include "qdproxy/QDProxy.h"
#include "qdproxy/QDSim.h"

#include "support/Module.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Opens the price and volume pickers beside a fixed button and checks the cells they lay out:
// text, place, colour and whether they are disabled. Data reaches a price picker through setters,
// through a provider asked while it opens, or through FillPriceData from a stock key and simulated
// quotes. Columns are found by the exact left edge of their cells, so expected positions are built
// from the cell size constants below. The last test draws month combo entries straight into a
// canvas and compares the recorded text. Windows are destroyed by the base fixture after each
// test.
class PickerTest : public ControlsTest {
protected:
    void SetUp() override {
        // The base registers the window classes, which has to happen before the owner window is
        // created.
        ControlsTest::SetUp();
        ASSERT_TRUE(owner.CreateTop());
    }
    // Opens a picker beside a button at (200, 300)-(216, 320).
    BOOL Open(CVxtPicker& p) { return p.OnPick(CRect(200, 300, 216, 320), ""); }
    // Matches the left edge exactly and keeps the order of m_arrCells, so the tests can use an
    // index as a position from the top. The pointers lead into the picker's own array and go stale
    // when it is rebuilt.
    static std::vector<const CVxtPicker::ACTION_CELL*> InColumn(const CVxtPicker& p, int left) {
        std::vector<const CVxtPicker::ACTION_CELL*> v;
        for (const auto& c : p.m_arrCells)
            if (c.rect.left == left) v.push_back(&c);
        return v;
    }
    // Gives the first cell with this text, or null when there is none, so callers assert before
    // using it.
    static const CVxtPicker::ACTION_CELL* WithText(const CVxtPicker& p, const char* text) {
        for (const auto& c : p.m_arrCells)
            if (c.strText == text) return &c;
        return nullptr;
    }
    ListenerWnd owner;
};

// The cells fit 國 in the toolkit's bold font made 4 larger: 16 px, whose
// struck strike advances 17, so 85 x 28; the caption column is six of it.
constexpr int kCellW = 85, kCellH = 28, kMargin = 2, kLabelExtra = 6 * 17 - kCellW;

TEST_F(PickerTest, DefaultFullLayoutShowsSixteenCaptionRowsAndDisabledDashes) {
    CVxtPricePicker2 p(&owner, 0);
    ASSERT_TRUE(Open(p));
    EXPECT_EQ(CVxtPricePicker2::s_nCellWidth, kCellW);
    EXPECT_EQ(CVxtPricePicker2::s_nCellHeight, kCellH);
    auto captions = InColumn(p, 1 + kMargin);
    ASSERT_EQ(captions.size(), 16u);
    EXPECT_EQ(captions.front()->strText, "預估明日漲停");
    EXPECT_EQ(captions.back()->strText, "昨收價");
    EXPECT_EQ(captions[7]->strText, "成交價");
    // Row 3 in numbers: left 3, top 3 * 28 + 3 = 87, right 85 + 17 - 2 = 100, bottom 4 * 28 - 2 =
    // 110.
    EXPECT_EQ(captions[3]->rect, CRect(3, 3 * kCellH + 3, kCellW + kLabelExtra - kMargin, 4 * kCellH - kMargin));
    for (auto* c : captions) {
        EXPECT_FALSE(c->bSelectable);
        EXPECT_EQ(c->nStyle, CVxtPicker::CELL_RIGHT);
    }
    // Prices: 16 cells of "--", disabled, in entry 13 (the last price is white on 45).
    int x2 = kCellW + kLabelExtra + 1 + kMargin;  // the caption column is 6 characters wide
    auto prices = InColumn(p, x2);
    ASSERT_EQ(prices.size(), 16u);
    for (size_t i = 0; i < prices.size(); ++i) {
        EXPECT_EQ(prices[i]->strText, "--");
        EXPECT_TRUE(prices[i]->bDisabled);
        // Index 7 is the last price, which has its white text and its own ground even while it
        // shows dashes.
        EXPECT_EQ(prices[i]->clrText, i == 7 ? RGB(255, 255, 255) : GetColor(13)) << i;
    }
    EXPECT_EQ(prices[7]->clrBack, GetColor(45));
    // The volume column starts beside the limit-up row with its caption.
    auto volumes = InColumn(p, 2 * kCellW + kLabelExtra + 1 + kMargin);
    // One caption and ten volumes, in the column that starts at 2 * 85 + 17 + 3 = 190.
    ASSERT_EQ(volumes.size(), 11u);
    EXPECT_EQ(volumes[0]->strText, "委託量");
    EXPECT_EQ(volumes[0]->rect.top, kCellH + 1 + kMargin);
    // The caption is on row 1 and volumes 1 to 5 on rows 2 to 6. Row 7 stays empty, so index 6
    // lands on row 8, at 8 * 28 + 3 = 227.
    EXPECT_EQ(volumes[6]->rect.top, 8 * kCellH + 1 + kMargin);  // a row left empty beside the last price
    // No user columns: width trunc(3.25 x 85) = 276, centred on the button.
    CRect wr;
    p.GetWindowRect(&wr);
    int h = 16 * kCellH;
    // The popup begins at the button's right edge, 216. The button's middle is at 310 and the
    // popup is 452 high, so it runs from 310 - 226 = 84 to 536.
    EXPECT_EQ(wr, CRect(216, 320 - 10 - (2 * kMargin + h) / 2, 216 + 2 * kMargin + 276,
                        320 - 10 - (2 * kMargin + h) / 2 + h + 2 * kMargin));
}

// The contrast of two colours as the eye reads it: the ratio of their
// relative luminances, each lightened by the same ambient 0.05.
double Contrast(COLORREF a, COLORREF b) {
    // Each channel is first taken from its sRGB value back to linear light, with the straight
    // piece of the curve near black, and then weighted; green counts most and blue least.
    auto luminance = [](COLORREF c) {
        auto channel = [](int v) {
            const double s = v / 255.0;
            return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(GetRValue(c)) + 0.7152 * channel(GetGValue(c)) + 0.0722 * channel(GetBValue(c));
    };
    const double x = luminance(a), y = luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// The last price, the figure a trader looks for first, reads on its ground as
// the limit up's white reads on its red: on the pale blue grey it was the
// faintest figure of the picker.
TEST_F(PickerTest, TheLastPriceReadsAsClearlyAsTheLimits) {
    CVxtPricePicker2 p(&owner, 0);
    ASSERT_TRUE(Open(p));
    auto prices = InColumn(p, kCellW + kLabelExtra + 1 + kMargin);
    ASSERT_EQ(prices.size(), 16u);
    const auto* last = prices[7];
    EXPECT_EQ(last->clrText, RGB(255, 255, 255));
    // The bar is the contrast of white on entry 43 and not a fixed number, so a change to either
    // palette entry can decide this test.
    EXPECT_GE(Contrast(last->clrText, last->clrBack), Contrast(RGB(255, 255, 255), GetColor(43)));
}

// A dropped row leaves a gap instead of moving the rows below it up. Types 3 and 10 keep all 16
// captions and lose price cells only, so captions and prices are counted apart.
TEST_F(PickerTest, LayoutTypesDropRowsButKeepTheirPlace) {
    struct Case { int type; size_t captions; const char* last; bool limitCells; bool estimateCells; };
    const Case cases[] = {
        {0, 16, "昨收價", true, true}, {1, 17, "昨收價", true, true}, {2, 14, "前日結算", true, false},
        {4, 14, "前日結算", true, false}, {6, 12, "昨收價", false, false}, {3, 16, "昨收價", true, false},
        {10, 16, "昨收價", false, false},
    };
    for (const auto& k : cases) {
        CVxtPricePicker2 p(&owner, k.type);
        ASSERT_TRUE(Open(p)) << k.type;
        auto captions = InColumn(p, 1 + kMargin);
        ASSERT_EQ(captions.size(), k.captions) << k.type;
        EXPECT_EQ(captions.back()->strText, k.last) << k.type;
        int baseRows = k.type == 1 ? 17 : 16;
        // The last caption stays on the last row: 15 * 28 + 3 = 423 for 16 rows, also when just 12
        // captions are left, and 16 * 28 + 3 = 451 for the 17 rows of type 1.
        EXPECT_EQ(captions.back()->rect.top, (baseRows - 1) * kCellH + 1 + kMargin) << k.type;
        auto prices = InColumn(p, kCellW + kLabelExtra + 1 + kMargin);
        // Limits and estimates are two price cells each: type 2 has 16 - 2 = 14, type 6 has 16 - 4
        // = 12.
        size_t expected = static_cast<size_t>(baseRows) - (k.limitCells ? 0 : 2) - (k.estimateCells ? 0 : 2);
        EXPECT_EQ(prices.size(), expected) << k.type;
    }
}

TEST_F(PickerTest, PriceColouring) {
    CVxtPricePicker2 p(&owner, 0);
    p.ResetDataArray();
    CStringArray limits;
    // By position: limit up 110, limit down 90, last price 101, previous close 100. Colours
    // compare with the close and not with the last price, which is why 100 gets the neutral entry
    // 13.
    for (const char* l : {"110", "90", "101", "100", "--", "--"}) limits.Add(l);
    p.SetUpDowmPricePreClose(limits);
    struct Case { const char* price; int usable; COLORREF text; COLORREF back; };
    const COLORREF kWhite = RGB(255, 255, 255), kNone = CVxtPicker::kNoColor, kKeep = RGB(1, 2, 3);
    const Case cases[] = {
        {"--", 0, GetColor(13), kNone},   {"110", 1, kWhite, GetColor(43)}, {"90", 1, kWhite, GetColor(44)},
        {"100", 1, GetColor(13), kNone},  {"105", 1, GetColor(10), kNone},  {"95", 1, GetColor(11), kNone},
        {"111", 0, kKeep, kKeep},         {"89.5", 0, kKeep, kKeep},
    };
    for (const auto& k : cases) {
        // Both colours start with a value no case expects from the palette. For 111 and 89.5,
        // outside the limits, the call returns 0 and must leave them alone; for "--" it also
        // returns 0 but does set them.
        COLORREF text = kKeep, back = kKeep;
        EXPECT_EQ(p.AdjustTextBackColor(k.price, text, back), k.usable) << k.price;
        EXPECT_EQ(text, k.text) << k.price;
        EXPECT_EQ(back, k.back) << k.price;
    }
}

// Empty pieces in front are skipped, so ";;5;6" gives 5 and 6. Where there is no second part the
// output is cleared: the preset "y" must not survive "abc".
TEST_F(PickerTest, PairTokens) {
    struct Case { const char* in; const char* first; const char* second; };
    const Case cases[] = {{"--;--", "--", "--"}, {"101.5;3", "101.5", "3"}, {"abc", "abc", ""},
                          {";;5;6", "5", "6"},   {"", "", ""}};
    for (const auto& k : cases) {
        CString a = "x", b = "y";
        CVxtPricePicker2::SplitPairToken(k.in, a, b);
        EXPECT_EQ(a, k.first) << k.in;
        EXPECT_EQ(b, k.second) << k.in;
    }
}

// Supplies made-up limits, one bid, one ask and a chosen number of user prices. Note the order
// inside the pairs: bids and asks are price;volume, user entries are label;price.
class UserPrices : public CPickerDataProvider {
public:
    int count = 20;
    BOOL FillData(CVxtPicker* picker) override {
        // The cast holds because this provider is handed to price pickers only.
        auto* p = static_cast<CVxtPricePicker2*>(picker);
        CStringArray limits, bids, asks, user;
        for (const char* l : {"110", "90", "101", "100", "--", "--"}) limits.Add(l);
        bids.Add("111;5");  // outside the limits: keeps the bid colour
        asks.Add("110;2");  // the limit up: white on 43
        for (int i = 0; i < count; ++i) {
            CString u;
            // Gives L0;120, L1;99, L2;98 and so on to L19;81. The first is above the limit up of
            // 110, and from L11;89 on they are below the limit down of 90.
            u.Format("L%d;%d", i, i == 0 ? 120 : 100 - i);
            user.Add(u);
        }
        p->SetUpDowmPricePreClose(limits);
        p->SetBest5BidAsk(bids, asks);
        p->SetUserData(user);
        return TRUE;
    }
};

TEST_F(PickerTest, UserPricesPushTheColumnsDownAndWidenThePopup) {
    UserPrices provider;
    CVxtPricePicker2 p(&owner, 0);
    // Set before opening, because the picker asks for its data while it opens and gives up if the
    // provider refuses.
    p.SetProvider(&provider);
    ASSERT_TRUE(Open(p));
    auto captions = InColumn(p, 1 + kMargin);
    // The 16 fixed rows are centred against the 20 user rows: 2 * 28 + 3 = 59.
    EXPECT_EQ(captions.front()->rect.top, 2 * kCellH + 1 + kMargin);  // (20 - 16) / 2 rows down
    // 3.3 * 85 + 17 = 297.5, cut to 297, plus 3 puts the user prices at 300. The labels follow one
    // cell width later, at 385.
    int x4 = static_cast<int>(3.3 * kCellW + kLabelExtra) + 1 + kMargin;
    auto user = InColumn(p, x4);
    ASSERT_EQ(user.size(), 20u);
    EXPECT_EQ(user[0]->rect.top, 1 + kMargin);  // user columns start at the top
    EXPECT_TRUE(user[0]->bDisabled);             // 120 is above the limit up
    EXPECT_FALSE(user[1]->bDisabled);
    EXPECT_EQ(user[1]->clrText, GetColor(11));   // 99 < previous close
    auto labels = InColumn(p, static_cast<int>(4.3 * kCellW + kLabelExtra) + 1 + kMargin);
    ASSERT_EQ(labels.size(), 20u);
    EXPECT_EQ(labels[0]->strText, "L0");
    // A label spans two cells: 170 less 1 and both margins is 165.
    EXPECT_EQ(labels[0]->rect.Width(), 2 * kCellW - 1 - 2 * kMargin);
    const auto* limitAsk = WithText(p, "110");
    ASSERT_NE(limitAsk, nullptr);
    EXPECT_EQ(limitAsk->clrText, RGB(255, 255, 255));
    const auto* outside = WithText(p, "111");
    ASSERT_NE(outside, nullptr);
    EXPECT_EQ(outside->clrText, GetColor(10));
    CRect wr;
    p.GetWindowRect(&wr);
    // 6.3 * 85 + 17 = 552.5 is cut to 552, so the popup is 556 wide and, with 20 rows, 564 high.
    EXPECT_EQ(wr.Width(), 2 * kMargin + static_cast<int>(6.3 * kCellW + kLabelExtra));
    EXPECT_EQ(wr.Height(), 20 * kCellH + 2 * kMargin);
}

TEST_F(PickerTest, CompactLayoutAndRefusingProvider) {
    CVxtPricePicker2 p(&owner, 0);
    p.SetLayoutType(PRICE_PICKER_COMPACT);
    ASSERT_TRUE(Open(p));
    ASSERT_EQ(p.m_arrCells.size(), 2u);
    EXPECT_EQ(p.m_arrCells[0].strText, "昨收價");
    EXPECT_EQ(p.m_arrCells[0].nStyle, CVxtPicker::CELL_LEFT);
    // The compact layout has no widened caption column, so the second cell starts at 85 + 3 = 88.
    EXPECT_EQ(p.m_arrCells[1].rect.left, kCellW + 1 + kMargin);
    CRect wr;
    p.GetWindowRect(&wr);
    EXPECT_EQ(wr.Width(), 2 * kCellW + 2 * kMargin);

    // A provider that returns FALSE stops the opening: OnPick fails and no popup is left showing.
    struct No : CPickerDataProvider {
        BOOL FillData(CVxtPicker*) override { return FALSE; }
    } no;
    CVxtPricePicker2 q(&owner, 0);
    q.SetProvider(&no);
    EXPECT_FALSE(Open(q));
    EXPECT_FALSE(q.IsPickerShown());
}

TEST_F(PickerTest, FillPriceDataOrdersBidsAsksLimitsAndUserPrices) {
    ASSERT_TRUE(vx::qds::LoadData(vxtest::InstrumentDir(), vxtest::DataMoment()));
    // The rows under 102 hold values by item and those under 2 the captions. The set covers a
    // value with a further part after a comma, a tie at 1050, one price above the limit up and a
    // zero.
    vx::qds::SetInfoRows(102, {{"2330.TW", "MA5", "1050,1"}, {"2330.TW", "MA20", "1100"}, {"2330.TW", "HI", "1200"},
                               {"2330.TW", "MA60", "1050"}, {"2330.TW", "LOW", "0"}});
    vx::qds::SetInfoRows(2, {{"MA5", "五日線"}, {"MA20", "月線"}, {"MA60", "季線"}, {"HI", "高點"}});
    CStockKey::SetInfoData(2);
    CStockKey key;
    ASSERT_TRUE(key.Setup("2330.TW", 0, nullptr, "", 0, true));
    // Quote prices are in hundredths, so 106000 comes out as 1060.00. The second bid is a marker
    // and has to pass through unscaled.
    vx::qds::SetQuoteField("2330.TW", FLD_BID1, 106000, 0);
    vx::qds::SetQuoteField("2330.TW", FLD_BID1 + 1, 999999999, 0);

    CVxtPricePicker2 p(&owner, 0);
    // The six limit fields follow the order SetUpDowmPricePreClose takes: up, down, last,
    // reference, then the two estimates, for which the plain limits stand in here.
    std::vector<Field> bidP{FLD_BID1, Field(FLD_BID1 + 1)}, bidV{FLD_BIDVOL1, Field(FLD_BIDVOL1 + 1)},
        askP{FLD_ASK1}, askV{FLD_ASKVOL1}, limits{FLD_UP, FLD_DOWN, FLD_LAST, FLD_REF, FLD_UP, FLD_DOWN};
    // Without a picker or without a key the call reports failure instead of filling anything.
    EXPECT_FALSE(CTradeUtility::FillPriceData(nullptr, &key, bidP, bidV, askP, askV, limits));
    EXPECT_FALSE(CTradeUtility::FillPriceData(&p, nullptr, bidP, bidV, askP, askV, limits));
    ASSERT_TRUE(CTradeUtility::FillPriceData(&p, &key, bidP, bidV, askP, askV, limits));
    ASSERT_EQ(p.GetBids().GetSize(), 2);
    CString price, volume;
    CVxtPricePicker2::SplitPairToken(p.GetBids()[0], price, volume);
    EXPECT_EQ(price, "1060.00");
    CVxtPricePicker2::SplitPairToken(p.GetBids()[1], price, volume);
    EXPECT_EQ(price, "999999999");  // the market-price marker, as a number
    ASSERT_EQ(p.GetAsks().GetSize(), 1);
    ASSERT_EQ(p.GetLimits().GetSize(), 6);
    // Highest first; 1200 is above the limit up, 0 is not a price; equal prices keep
    // the later item first.
    ASSERT_EQ(p.GetUser().GetSize(), 3);
    // "1100" and "1050,1" both end up with two decimals, the part after the comma being left off.
    EXPECT_EQ(p.GetUser()[0], "月線;1100.00");
    EXPECT_EQ(p.GetUser()[1], "季線;1050.00");
    EXPECT_EQ(p.GetUser()[2], "五日線;1050.00");
}

TEST_F(PickerTest, VolumeTablesUnitsAndMinimumLot) {
    CVxtVolPicker p(&owner, 0, 1);
    ASSERT_TRUE(p.OnPick(CRect(600, 300, 616, 320), ""));
    ASSERT_EQ(p.m_arrCells.size(), 36u);
    EXPECT_EQ(p.m_arrCells.front().strText, "1");
    EXPECT_EQ(p.m_arrCells.back().strText, "499");
    EXPECT_EQ(p.m_arrCells[18].strText, "15");
    // Cells run along the rows, nine to a row, so index 10 is row 1, column 1: from (59, 31) to
    // (110, 54) with cells of 56 x 28.
    EXPECT_EQ(p.m_arrCells[10].rect, CRect(56 + 3, 28 + 3, 2 * 56 - 2, 2 * 28 - 2));
    CRect wr;
    p.GetWindowRect(&wr);
    // Centred under the button's right edge.
    EXPECT_EQ(wr, CRect(616 - (9 * 56 + 4) / 2, 320, 616 - (9 * 56 + 4) / 2 + 9 * 56 + 4, 320 + 4 * 28 + 4));
    // The quantities 1 to 4 in the first four cells are below the lot of 5 and become disabled.
    p.SetMinLotSize(5);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(p.m_arrCells[static_cast<size_t>(i)].bDisabled, i < 4) << i;
    // The shown volume is rescaled and the lot is checked against the result: cell 0 becomes 1000,
    // which passes 5, and going back to unit 1 disables it again.
    p.SetVolUnit(1000);
    EXPECT_EQ(p.m_arrCells[18].strText, "15000");
    EXPECT_FALSE(p.m_arrCells[0].bDisabled);
    p.SetVolUnit(1);
    EXPECT_EQ(p.m_arrCells[18].strText, "15");
    EXPECT_TRUE(p.m_arrCells[0].bDisabled);
    // The cells are kept between openings.
    p.ClosePicker();
    ASSERT_TRUE(Open(p));
    // Still 36 and not 72: opening again must not add a second set of cells.
    EXPECT_EQ(p.m_arrCells.size(), 36u);

    struct Case { int type; int cells; };
    for (Case k : {Case{1, 27}, Case{7, 27}, Case{2, 27}, Case{5, 27}, Case{6, 10}, Case{9, 10}, Case{8, 36}}) {
        CVxtVolPicker q(&owner, k.type, 1);
        int count = -1;
        ASSERT_NE(q.GetVolDefine(count), nullptr) << k.type;
        EXPECT_EQ(count, k.cells) << k.type;
    }
    // Type 10 has no table. The null result leaves the count as it was, so callers have to test
    // the pointer before they use the count.
    CVxtVolPicker empty(&owner, 10, 1);
    int untouched = 7;
    EXPECT_EQ(empty.GetVolDefine(untouched), nullptr);
    EXPECT_EQ(untouched, 7);
    ASSERT_TRUE(Open(empty));
    EXPECT_TRUE(empty.m_arrCells.empty());
    empty.GetWindowRect(&wr);
    // With no cells the popup is just its margins, twice 2 pixels each way.
    EXPECT_EQ(wr.Size(), CSize(4, 4));

    CVxtVolPicker byDefault;  // unit 0: zero cells; the old unit counts as 1
    EXPECT_EQ(byDefault.GetVolUnit(), 0);
    EXPECT_EQ(byDefault.GetColumns(), 0);
}

// With unit 0 the volumes are multiplied away to "0". A later unit scales the shown value, so it
// stays 0, and taking the old unit as 1 avoids dividing by zero.
TEST_F(PickerTest, DefaultConstructedVolumePickerRescalesFromUnitZero) {
    CVxtVolPicker p(&owner, 6, 0);
    ASSERT_TRUE(Open(p));
    ASSERT_EQ(p.m_arrCells.size(), 10u);
    EXPECT_EQ(p.m_arrCells[3].strText, "0");
    p.SetVolUnit(5);
    EXPECT_EQ(p.m_arrCells[3].strText, "0");  // 0 / 1 x 5
}

// A month record as the futures tree keeps it.
SymbolInfo Month(const char* text) {
    SymbolInfo s{};
    std::strncpy(s.szText3, text, sizeof s.szText3 - 1);
    return s;
}

TEST_F(PickerTest, MonthComboDrawsSideAndCaptions) {
    CFutureSelectCombox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                             CRect(0, 0, 120, 200), &owner, 801));
    SymbolInfo m1 = Month("202701"), m2 = Month("202702");
    CString id = "x";
    // GetCurSelID writes its argument only when an entry is chosen, so a caller has to preset it.
    combo.GetCurSelID(id);  // an empty list leaves the text
    EXPECT_EQ(id, "x");
    // The entry carries a pointer to the month record, not a copy, and the draw calls below pass
    // the same record as item data.
    combo.SetItemDataPtr(combo.AddString("202701"), &m1);
    combo.SetItemDataPtr(combo.AddString("202702\n遠月"), &m2);
    combo.GetCurSelID(id);  // entries but nothing chosen yet: still left
    EXPECT_EQ(id, "x");
    combo.SetCurSel(0);
    combo.GetCurSelID(id);
    EXPECT_EQ(id, "202701");

    Canvas c(120, 40);
    struct Case { int side; const char* shown; };
    for (Case k : {Case{'B', "202701(買)"}, Case{'S', "202701(賣)"}, Case{'N', "202701"}}) {
        combo.SetBuySell(k.side);
        // The state ODS_COMBOBOXEDIT marks the closed box, and that is where the side is added.
        // DrawItem is called directly, so no paint message is needed.
        DRAWITEMSTRUCT dis{ODT_COMBOBOX, 801, 0, ODA_DRAWENTIRE, ODS_COMBOBOXEDIT, combo.m_hWnd, c.dc.m_hDC,
                           RECT{0, 0, 120, 16}, reinterpret_cast<ULONG_PTR>(&m1)};
        vx::StartTextRecording();
        combo.DrawItem(&dis);
        auto rec = vx::StopTextRecording();
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].text, k.shown);
        EXPECT_EQ(rec[0].rect.left, 2);
    }
    // An entry with a caption is two lines: the grey caption centred above the month.
    combo.SetBuySell('B');
    // State 0 draws the entry as it stands in the list. Its 26 pixels split into two halves of 13,
    // caption above and month below.
    DRAWITEMSTRUCT dis{ODT_COMBOBOX, 801, 1, ODA_DRAWENTIRE, 0, combo.m_hWnd, c.dc.m_hDC, RECT{0, 0, 120, 26},
                       reinterpret_cast<ULONG_PTR>(&m2)};
    vx::StartTextRecording();
    combo.DrawItem(&dis);
    auto rec = vx::StopTextRecording();
    ASSERT_EQ(rec.size(), 2u);
    EXPECT_EQ(rec[0].text, "202702");  // no side in the list
    // The 12-pixel text is centred in the lower half: 13 + (13 - 12) / 2 = 13 in whole numbers.
    EXPECT_EQ(rec[0].rect.top, 13 + (13 - 12) / 2);
    EXPECT_EQ(rec[1].text, "遠月");
    EXPECT_EQ(rec[1].color, GetSysColor(COLOR_GRAYTEXT));
    // Two full-width characters of 12 pixels make 24, so the caption starts at 48. The pixel
    // tested next, at x = 10, is left of it and shows the line.
    EXPECT_EQ(rec[1].rect.left, (120 - 24) / 2);
    EXPECT_EQ(c.At(10, 7), GetSysColor(COLOR_GRAYTEXT));  // the separator line, mid-caption
    EXPECT_EQ(combo.GetTextHeight(), 12);
}

}  // namespace
