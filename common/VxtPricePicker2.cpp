/*
 * Builds the grid of prices that opens beside a button. OnPick resets the data, lets the provider
 * fill it through the setters, creates the window, measures the font to size the cells, places
 * them through SetupLayout and then shows the picker. The limits array is read by position: limit
 * up, limit down, last price, previous close, estimate up, estimate down and, for odd lots, the
 * board-lot last price. Bid and ask entries are "price;volume" texts, user entries "label;price".
 * The cell sizes are static and so shared between pickers.
 */
#include "common/VxtPricePicker2.h"

#include "frame/LibEntry.h"
#include "frame/TradeColor.h"
#include "win/DC.h"
#include "xtp/XtpManagers.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

IMPLEMENT_DYNCREATE(CVxtPricePicker2, CVxtPicker)

int CVxtPricePicker2::s_nCellWidth = 60;
int CVxtPricePicker2::s_nCellHeight = 28;
int CVxtPricePicker2::s_nMargin = 2;

namespace {
constexpr const char* kNone = "--";
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kNoBack = CVxtPicker::kNoColor;
constexpr DWORD kPriceValue = 0xFFFFFFFF;

// String ids of the captions.
enum : UINT {
    IDS_PREV_CLOSE = 49061,   // previous close
    IDS_PREV_SETTLE = 49062,  // previous settlement (futures and options)
    IDS_ORDER_VOL = 49320,
    IDS_LIMIT_UP = 49058, IDS_LIMIT_DOWN = 49059,
    IDS_EST_UP = 49360, IDS_EST_DOWN = 49361,
};
// Column 1 of the full layout, top to bottom: estimate and limit up, ask 5 to 1,
// last price, bid 1 to 5, limit and estimate down, previous close.
const UINT kCaptions[] = {
    IDS_EST_UP, IDS_LIMIT_UP, 49052, 49051, 49050, 49049, 49048, 49060,
    49053, 49054, 49055, 49056, 49057, IDS_LIMIT_DOWN, IDS_EST_DOWN, IDS_PREV_CLOSE,
};
// Column 1 for odd-lot trading (layout type 1): board-lot last price first, then
// the odd-lot asks, last price and bids.
const UINT kOddCaptions[] = {
    51041, IDS_EST_UP, IDS_LIMIT_UP, 51042, 51043, 51044, 51045, 51046, 51047,
    51048, 51049, 51050, 51051, 51052, IDS_LIMIT_DOWN, IDS_EST_DOWN, IDS_PREV_CLOSE,
};

bool IsFutOpt(int type) { return type == 2 || type == 4; }
bool NoEstimate(int type) { return type == 2 || type == 3 || type == 4 || type == 5 || type == 6 || type == 10; }
bool NoLimit(int type) { return type == 6 || type == 10; }
// atof gives 0 for "--", so a missing price takes part in comparisons as zero.
float Num(const CString& s) { return static_cast<float>(std::atof(s)); }
}  // namespace

CVxtPricePicker2::CVxtPricePicker2() : CVxtPicker(nullptr, 0) {}
CVxtPricePicker2::CVxtPricePicker2(CWnd* parent, int layoutType) : CVxtPicker(parent, layoutType) {}
CVxtPricePicker2::~CVxtPricePicker2() = default;

void CVxtPricePicker2::SetUpDowmPricePreClose(const CStringArray& limits) { m_arrLimits.Copy(limits); }
void CVxtPricePicker2::SetBest5BidAsk(const CStringArray& bids, const CStringArray& asks) {
    m_arrBid.Copy(bids);
    m_arrAsk.Copy(asks);
}
void CVxtPricePicker2::SetUserData(const CStringArray& user) { m_arrUser.Copy(user); }

void CVxtPricePicker2::ResetDataArray() {
    m_arrLimits.RemoveAll();
    // Six entries satisfy the size checks of both layouts, so the grid can be built even when
    // nobody supplies data.
    for (int i = 0; i < 6; ++i) m_arrLimits.Add(kNone);
    CString pair;
    pair.Format("%s;%s", kNone, kNone);
    m_arrBid.RemoveAll();
    m_arrAsk.RemoveAll();
    for (int i = 0; i < 5; ++i) {
        m_arrBid.Add(pair);
        m_arrAsk.Add(pair);
    }
    m_arrUser.RemoveAll();
}

CString CVxtPricePicker2::Limit(int index) const {
    // The seventh entry is optional; reading past the end gives "--" instead of failing.
    return index < m_arrLimits.GetSize() ? m_arrLimits[index] : CString(kNone);
}

void CVxtPricePicker2::SplitPairToken(const CString& pair, CString& first, CString& second) {
    first.Empty();
    second.Empty();
    int pos = 0, n = 0;
    while (true) {
        CString token = pair.Tokenize(";", pos);
        // Tokenize sets pos negative when no token is left. "10.5;200" gives "10.5" and "200";
        // further tokens are ignored.
        if (pos < 0) break;
        if (n == 0) first = token;
        else if (n == 1) second = token;
        ++n;
    }
}

int CVxtPricePicker2::AdjustTextBackColor(const CString& price, COLORREF& text, COLORREF& back) const {
    // A missing price gets the neutral colour but returns 0, so that the reference column can tell
    // it from a usable one.
    if (price == kNone) {
        text = GetColor(13);
        back = kNoBack;
        return 0;
    }
    float p = Num(price), up = Num(Limit(0)), down = Num(Limit(1)), prev = Num(Limit(3));
    // Applies only when both limits are known. With limits 110 and 90, a price of 111 returns 0
    // and leaves the caller's colours as they were.
    if (up > 0 && down > 0 && (p > up || p < down)) return 0;
    // Exact comparison of floats works here because both sides come from the same text conversion,
    // so equal texts give equal numbers.
    if (p == up) {
        text = kWhite;
        back = GetColor(43);
    } else if (p == down) {
        text = kWhite;
        back = GetColor(44);
    } else {
        back = kNoBack;
        // Between the limits the colour shows the direction against the previous close: 13 for
        // equal, 10 for above, 11 for below.
        if (p == prev) text = GetColor(13);
        else if (p > prev) text = GetColor(10);
        else text = GetColor(11);
    }
    return 1;
}

CRect CVxtPricePicker2::CellRect(int x, int row, int width) const {
    // With width 60, height 28 and margin 2, row 2 at x 0 starts as (1, 57, 60, 84) and shrinks to
    // (3, 59, 58, 82). Neighbouring cells therefore keep a gap.
    CRect rc(1, 1, width, s_nCellHeight);
    rc.OffsetRect(x, row * s_nCellHeight);
    rc.InflateRect(-s_nMargin, -s_nMargin);
    return rc;
}

void CVxtPricePicker2::AddPriceCell(const CString& text, const CRect& rc, COLORREF color, COLORREF back) {
    // A "--" cell passes TRUE as its fourth argument, the same value the caption cells pass.
    AddCell(ACTION_CELL(text, rc, kPriceValue, text == kNone, color, back, TRUE));
}

BOOL CVxtPricePicker2::SetupCompact() {
    if (m_arrLimits.GetSize() < 4) return FALSE;
    ACTION_CELL caption(LoadResString(IDS_PREV_CLOSE), CellRect(0, 0, s_nCellWidth), 0, TRUE, 0, kNoBack, FALSE);
    caption.nStyle = CELL_LEFT;
    AddCell(caption);
    AddPriceCell(m_arrLimits[3], CellRect(s_nCellWidth, 0, s_nCellWidth), GetColor(13), kNoBack);
    return TRUE;
}

BOOL CVxtPricePicker2::SetupFull() {
    // Entries 0 to 5 are indexed directly below; only the seventh goes through Limit.
    if (m_arrLimits.GetSize() < 6) return FALSE;
    const int type = m_nLayoutType, cw = s_nCellWidth, e = m_nLabelExtra;
    const bool odd = type == 1;
    const int baseRows = odd ? 17 : 16;
    const int users = static_cast<int>(m_arrUser.GetSize());
    // When there are more reference prices than base rows, the first three columns move down by
    // half the surplus: 20 entries beside 16 rows give t = 2.
    const int t = users > baseRows ? (users - baseRows) / 2 : 0;

    // Column 1: captions.
    std::vector<UINT> captions(odd ? std::begin(kOddCaptions) : std::begin(kCaptions),
                               odd ? std::end(kOddCaptions) : std::end(kCaptions));
    if (IsFutOpt(type)) captions.back() = IDS_PREV_SETTLE;
    for (size_t i = 0; i < captions.size(); ++i) {
        UINT id = captions[i];
        bool limitRow = id == IDS_LIMIT_UP || id == IDS_LIMIT_DOWN, estRow = id == IDS_EST_UP || id == IDS_EST_DOWN;
        // A skipped caption still uses up its index, so the captions after it stay beside their
        // prices.
        if (type == 6 && (limitRow || estRow)) continue;
        if (IsFutOpt(type) && estRow) continue;
        ACTION_CELL cell(LoadResString(id), CellRect(0, t + static_cast<int>(i), cw + e), 0, TRUE, 0,
                         kNoBack, FALSE);
        cell.nStyle = CELL_RIGHT;
        AddCell(cell);
    }

    // Column 2: prices, one row each whether or not a cell is placed.
    const int x2 = cw + e;
    int row = t;
    COLORREF color, back;
    // The initial colour survives only when AdjustTextBackColor finds the price outside the
    // limits. The lambda draws at the current row and leaves advancing it to the caller.
    auto coloured = [&](const CString& price, COLORREF initial) {
        color = initial;
        back = kNoBack;
        AdjustTextBackColor(price, color, back);
        AddPriceCell(price, CellRect(x2, row, cw), color, back);
    };
    float prev = Num(m_arrLimits[3]);
    if (odd) {
        coloured(Limit(6), GetColor(13));
        ++row;
    }
    if (!NoEstimate(type)) {
        float p = Num(m_arrLimits[4]);
        AddPriceCell(m_arrLimits[4], CellRect(x2, row, cw), GetColor(p > prev ? 10 : p == prev ? 13 : 11), kNoBack);
    }
    ++row;
    if (!NoLimit(type)) coloured(m_arrLimits[0], GetColor(13));
    ++row;
    CString price, volume;
    // Asks run from the last entry to the first, so the first ask lies directly above the last
    // price; the bids then run forwards below it. Captions and prices line up when each side has
    // five entries, as ResetDataArray leaves them.
    for (int i = static_cast<int>(m_arrAsk.GetSize()) - 1; i >= 0; --i, ++row) {
        SplitPairToken(m_arrAsk[i], price, volume);
        coloured(price, GetColor(11));
    }
    // The last price has fixed colours and is not compared with the limits.
    AddPriceCell(m_arrLimits[2], CellRect(x2, row, cw), kWhite, GetColor(45));
    ++row;
    for (int i = 0; i < m_arrBid.GetSize(); ++i, ++row) {
        SplitPairToken(m_arrBid[i], price, volume);
        coloured(price, GetColor(10));
    }
    if (!NoLimit(type)) coloured(m_arrLimits[1], GetColor(13));
    ++row;
    if (!NoEstimate(type)) {
        float p = Num(m_arrLimits[5]);
        AddPriceCell(m_arrLimits[5], CellRect(x2, row, cw), GetColor(p < prev ? 11 : p == prev ? 13 : 10), kNoBack);
    }
    ++row;
    coloured(m_arrLimits[3], GetColor(13));

    // Column 3: order volumes beside the asks and bids.
    const int x3 = 2 * cw + e, w3 = cw - 2 * (cw / 5);
    // The caption shares the limit-up row, one lower for odd lots because of the extra first row.
    // The increment in the next statement leaves row at the first ask.
    row = t + (odd ? 2 : 1);
    ACTION_CELL volCaption(LoadResString(IDS_ORDER_VOL), CellRect(x3, row++, w3), 0, TRUE, GetColor(13), kNoBack, FALSE);
    volCaption.nStyle = CELL_RIGHT;
    AddCell(volCaption);
    auto volumeCell = [&](const CString& pair) {
        SplitPairToken(pair, price, volume);
        ACTION_CELL cell(volume, CellRect(x3, row, w3), kPriceValue, TRUE, GetColor(13), kNoBack, TRUE);
        cell.nStyle = CELL_RIGHT;
        AddCell(cell);
    };
    for (int i = static_cast<int>(m_arrAsk.GetSize()) - 1; i >= 0; --i, ++row) volumeCell(m_arrAsk[i]);
    // Must match the row the price column spends on the last price, or the bid volumes would sit
    // one row off their prices.
    ++row;  // beside the last price
    for (int i = 0; i < m_arrBid.GetSize(); ++i, ++row) volumeCell(m_arrBid[i]);

    // Columns 4 and 5: the labelled reference prices, from the top.
    const int x4 = static_cast<int>(3.3 * cw + e), x5 = static_cast<int>(4.3 * cw + e);
    // Counted from row 0 and not from t, so that the longer list fills the whole height while the
    // other columns are centred beside it.
    for (int i = 0; i < users; ++i) {
        CString label;
        SplitPairToken(m_arrUser[i], label, price);
        color = GetColor(13);
        back = kNoBack;
        // Here the result matters as well as the colours: a price outside the limits or missing
        // gets the same fourth argument as a caption.
        int usable = AdjustTextBackColor(price, color, back);
        AddCell(ACTION_CELL(price, CellRect(x4, i, cw), kPriceValue, !usable || label == kNone, color, back, TRUE));
        ACTION_CELL labelCell(label, CellRect(x5, i, 2 * cw), 0, TRUE, GetColor(13), kNoBack, FALSE);
        labelCell.nStyle = CELL_LEFT;
        AddCell(labelCell);
    }
    return TRUE;
}

BOOL CVxtPricePicker2::SetupLayout() { return m_nCompact == PRICE_PICKER_COMPACT ? SetupCompact() : SetupFull(); }

BOOL CVxtPricePicker2::OnPick(const CRect& button, const CString& text) {
    // Data and cells from the previous opening are cleared first, because the layout functions
    // only append cells and the provider need not set every array.
    ResetDataArray();
    ClearCells();
    // The provider runs before the window is created, so its refusal leaves nothing to undo.
    // Without a provider the picker shows "--".
    if (m_pProvider && !m_pProvider->FillData(this)) return FALSE;
    if (!Create(WS_CHILD | WS_TABSTOP, m_pParent)) return FALSE;
    SetCurText(text);

    // The cells fit the character 國 of the toolkit's bold font, four units larger.
    LOGFONTA lf{};
    XTPPaintManager()->GetRegularBoldFont()->GetLogFont(&lf);
    SetCellFont(lf);  // drawn in the bold font itself; the larger one only sizes the cells
    // For the negative heights with which GDI states a character height, subtracting makes the
    // font larger.
    lf.lfHeight -= 4;
    CSize ch;
    {
        CClientDC dc(m_hWnd);
        CFont font;
        font.CreateFontIndirect(&lf);
        CFont* old = dc.SelectObject(&font);
        ch = dc.GetTextExtent(CString("國"));
        // The old font goes back before the local one is destroyed, since GDI should not delete a
        // font that is still selected.
        dc.SelectObject(old);
    }
    s_nCellWidth = 5 * ch.cx;
    // The height is compared with its own earlier value, so it can grow from one opening to the
    // next but not shrink; the width is set anew each time.
    s_nCellHeight = std::max(s_nCellHeight, static_cast<int>(ch.cy + 4 * s_nMargin));
    // Gives the captions room for six characters. A character 20 wide makes cells of 100 and an
    // extra of 20.
    m_nLabelExtra = std::max(6 * static_cast<int>(ch.cx) - s_nCellWidth, 0);

    // Cells are positioned from the static sizes and the label extra, so those must be final
    // before this call.
    if (!SetupLayout()) return FALSE;

    bool compact = m_nCompact == PRICE_PICKER_COMPACT;
    int baseRows = compact ? 1 : (m_nLayoutType == 1 ? 17 : 16);
    int w;
    // The widths follow the columns placed: two in compact form, three without reference prices,
    // five with them. For cells of 100 and an extra of 20, the label column starts at 450 and is
    // 200 wide, which gives the total of 650.
    if (compact) w = 2 * s_nCellWidth;
    else if (m_arrUser.GetSize() == 0) w = static_cast<int>(3.25 * s_nCellWidth);
    else w = static_cast<int>(6.3 * s_nCellWidth + m_nLabelExtra);
    // Has to use the same base row counts as SetupFull, or the window would not fit its cells.
    int rows = std::max(baseRows, static_cast<int>(m_arrUser.GetSize()));
    int h = rows * s_nCellHeight;

    CRect rc;
    rc.left = button.right;
    rc.right = rc.left + 2 * s_nMargin + w;
    // Centres the picker on the middle of the button. For a button from 100 to 120 and a height of
    // 28, top is 120 - 10 - 16 = 94 and bottom 126, both 16 away from 110.
    rc.top = button.bottom - button.Height() / 2 - (2 * s_nMargin + h) / 2;
    rc.bottom = rc.top + h + 2 * s_nMargin;
    ShowPicker(this, rc, button, TRUE);
    return TRUE;
}
