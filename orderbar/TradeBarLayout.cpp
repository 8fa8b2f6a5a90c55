/*
 * Arranges the controls of a trading form by market, bar mode and broker, hiding what does not
 * apply and closing the gaps. BarModeChange handles the market buttons and the first row;
 * LayoutChange handles the second row, reading the flags BarModeChange sets. Most moves are
 * relative to where a control stands now, so what was already applied must be remembered: the
 * context's m_nLayoutShift for the first row, a control's enabled state for LayoutItem, and the
 * HKRoom map for LayoutItemHK. Changing one of these without the matching move makes the row drift
 * on the next call.
 */
#include "orderbar/TradeBarLayout.h"

#include "orderbar/TradeBar.h"
#include "orderbar/TradeBarCtxBase.h"

#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "frame/TradeConfigInfo.h"
#include "win/DC.h"

#include <map>
#include <utility>
#include <vector>

IMPLEMENT_DYNCREATE(CTradeBarLayout, CObject)

namespace {

// The market buttons in the order they are laid out, with their support bit
// and market.
struct MarketButton {
    UINT nID;
    DWORD dwBit;
    TRADE_TYPE eType;
};
// Markets 2 and 4 have no button of their own; DoBarModeChange counts them under the buttons of
// markets 1 and 3.
constexpr MarketButton kButtons[6] = {{520, 0x01, 0}, {521, 0x02, 1}, {522, 0x04, 3},
                                      {525, 0x20, 5}, {524, 0x10, 6}, {527, 0x80, 7}};

// Second rows, laid out by LayoutChange.
constexpr UINT kStockRow[] = {725, 726, 727, 740, 711, 653, 650, 690, 652, 691,
                              720, 721, 722, 723, 724, 743, 744, 745, 788};
// 671 is in none of these lists, so switching it moves a whole row, while 679 heads this one and
// moves only what follows it.
constexpr UINT kOverseasRow[] = {679, 672, 740, 711, 653, 650, 690, 663, 664, 661, 662, 652, 691, 660, 724, 744, 745};
constexpr UINT kEmergeRow[] = {740, 711, 653, 650, 690, 652, 691, 720, 654, 673, 744, 745, 788};

// One entry of a first row: the control and the gap in front of it.
struct RowItem {
    UINT nID;
    int nGap;
};
using Row = std::vector<RowItem>;

// The first row of a market; false for a market without one.
bool FirstRow(TRADE_TYPE eType, int nBroker, Row& row)
{
    row = {{670, 3}, {695, 8}, {696, 3}, {786, 3}};
    switch (eType) {
    case 0:
    case 7:
        // The negative gap lets 660 overlap the right end of 738 by 7 pixels: if 738 ends at 200,
        // 660 starts at 193.
        row.insert(row.end(), {{738, 3}, {660, -7}});
        if (nBroker == 7 || nBroker == 11) row.push_back({787, 6});
        return true;
    case 1: row.insert(row.end(), {{676, 8}, {673, 3}, {730, 8}, {660, 3}, {661, 3}, {735, 3}, {739, 3}}); return true;
    case 2: row.insert(row.end(), {{676, 8}, {673, 3}, {660, 3}, {661, 3}, {735, 3}, {739, 3}}); return true;
    case 3: row.insert(row.end(), {{673, 8}, {672, 3}, {660, 3}, {661, 3}, {735, 3}, {739, 3}}); return true;
    case 4:
        // The account's and the strategy's names take the room they need on
        // the first row; the order-box and follow-the-quotes boxes stand on
        // the order row (packed here they left a bar of 640 pixels).
        row = {{670, 3}, {740, 3}, {652, 3}, {786, 3}, {673, 3}, {672, 3}, {660, 9}, {661, 1}};
        return true;
    case 5: row.push_back({739, 3}); return true;
    case 6: row.insert(row.end(), {{746, 8}, {747, 8}, {791, 8}}); return true;
    default: return false;
    }
}

// Gives 0 when there is no deal manager or its parameters can't be read; 0 matches none of the
// broker cases tested here, so the general layout applies.
int BrokerType()
{
    CDealMgr* mgr = DealMgr();
    DealMgrParam p;
    return (mgr && mgr->GetParam(&p)) ? p.nBrokerType : 0;
}

// Finds a live child control or gives null, also for a null or windowless dialog. Callers lean on
// this to skip controls that a form does not have.
CWnd* Item(CWnd* pDlg, UINT nID)
{
    if (!pDlg || !pDlg->GetSafeHwnd()) return nullptr;
    CWnd* w = pDlg->GetDlgItem(static_cast<int>(nID));
    return (w && w->GetSafeHwnd()) ? w : nullptr;
}

// Gives the rectangle in the dialog's client coordinates, which MoveWindow expects for a child.
// Both windows must exist; nothing is checked here.
CRect RectIn(CWnd* pDlg, CWnd* pCtrl)
{
    CRect rc;
    pCtrl->GetWindowRect(&rc);
    pDlg->ScreenToClient(&rc);
    return rc;
}

// The move starts from the present position, so calling it twice moves twice. Callers must keep
// track of what they have already applied.
void MoveBy(CWnd* pDlg, CWnd* pCtrl, int dx, int dy)
{
    CRect rc = RectIn(pDlg, pCtrl);
    rc.OffsetRect(dx, dy);
    pCtrl->MoveWindow(&rc);
}

// Showing and enabling go together because the packing code takes the enabled state, not
// visibility, as the sign that a control has a place in the row.
void ShowEnable(CWnd* pCtrl, bool bOn)
{
    if (!pCtrl) return;
    pCtrl->ShowWindow(bOn ? SW_SHOW : SW_HIDE);
    pCtrl->EnableWindow(bOn);
}

// The start rectangle of a market button, as the context took it.
bool StartRect(const CTradeBarCtxBase* pCtx, UINT nID, CRect& rc)
{
    // The context keeps its rectangles in the order of s_marketIDs, so the button is looked up by
    // ID rather than by its index in kButtons. A null rectangle counts as not taken.
    for (int i = 0; i < 6; ++i) {
        if (CTradeBarCtxBase::s_marketIDs[i] != nID) continue;
        rc = pCtx->m_rcMarket[i];
        return !rc.IsRectNull();
    }
    return false;
}

void MoveRow(CWnd* pDlg, const Row& row, int dx)
{
    if (dx == 0) return;
    for (const RowItem& it : row)
        if (CWnd* w = Item(pDlg, it.nID)) MoveBy(pDlg, w, dx, 0);
}

// Places each later control of the row after the one before it; a disabled
// control stays where it is, except the sell-first box, which keeps its place
// in the row even while disabled. The context learns the row's right edge.
void RepackRow(CTradeBarCtxBase* pCtx, const Row& row)
{
    if (row.empty()) return;
    CWnd* first = Item(pCtx, row[0].nID);
    if (!first) return;
    // The first control is the fixed point and is not moved, whether enabled or not. With its
    // right edge at 100 and a gap of 3, the next enabled control starts at 103.
    int right = RectIn(pCtx, first).right;
    pCtx->m_nCornerLimit = right;
    for (size_t i = 1; i < row.size(); ++i) {
        CWnd* w = Item(pCtx, row[i].nID);
        if (!w || (!w->IsWindowEnabled() && row[i].nID != 738)) continue;
        CRect rc = RectIn(pCtx, w);
        const int left = right + row[i].nGap;
        rc.OffsetRect(left - rc.left, 0);
        w->MoveWindow(&rc);
        right = rc.right;
        pCtx->m_nCornerLimit = rc.right;
    }
}

// Must run after RepackRow, since it copies positions that RepackRow has just set. 666 takes only
// the left edge of 660, while 739 takes the whole rectangle of 738, size included, 16 pixels
// lower.
void Place666And739(CTradeBarCtxBase* pCtx, TRADE_TYPE eType, int nBroker)
{
    if (nBroker == 8) {
        CWnd* w666 = Item(pCtx, 666);
        CWnd* w660 = Item(pCtx, 660);
        if (w666 && w660) {
            CRect rc = RectIn(pCtx, w666);
            rc.OffsetRect(RectIn(pCtx, w660).left - rc.left, 0);
            w666->MoveWindow(&rc);
        }
    }
    if (eType == 0 || eType == 7) {
        CWnd* w739 = Item(pCtx, 739);
        CWnd* w738 = Item(pCtx, 738);
        if (w739 && w738) {
            CRect rc = RectIn(pCtx, w738);
            rc.OffsetRect(0, 16);
            w739->MoveWindow(&rc);
        }
    }
}

// The room the overseas row gave each context's market-price controls last,
// so that the row moves only when that changes.
std::map<std::pair<HWND, UINT>, int>& HKRoom()
{
    static std::map<std::pair<HWND, UINT>, int> room;
    return room;
}

// The emerging-board context shows its combo 671 by bit 0 of its flag word,
// which its set-up sets.
int EmergeFlagWord(CTradeBarCtxBase*) { return 1; }

}  // namespace

void CTradeBarLayout::Init(const CString& strTSID)
{
    m_strName = strTSID;
    TradeDefaultSetting rec;
    // Without a deal manager the record keeps its initial values, and AutoOffset is taken from
    // those.
    if (CDealMgr* mgr = DealMgr()) mgr->GetTradeDefaultSetting(strTSID, rec);
    m_bAutoOffset = rec.AutoOffset;
}

int CTradeBarLayout::BarModeChange(CTradeBar* pBar, TRADE_TYPE eType, DWORD dwSupport, int bDisable)
{
    // Sets bits 1 and 2 and clears bit 4. For market 6, LayoutChange then turns 679 off and lets
    // the market-price room follow the selected market.
    m_nFlags = 3;
    const int done = DoBarModeChange(pBar, eType, dwSupport, bDisable);
    if (done && pBar) pBar->GrowToForms();
    return done;
}

// Returns 0 if the form has no window or the market has no first row. In the second case the
// buttons are already disabled when bDisable is set.
int CTradeBarLayout::DoBarModeChange(CTradeBar* pBar, TRADE_TYPE eType, DWORD dwSupport, int bDisable)
{
    CTradeBarCtxBase* ctx = pBar ? pBar->GetTradeDlg(eType) : nullptr;
    if (!ctx || !ctx->GetSafeHwnd()) return 0;
    const int broker = BrokerType();

    CWnd* buttons[6];
    CRect start[6];
    bool hasStart[6];
    for (int i = 0; i < 6; ++i) {
        buttons[i] = Item(ctx, kButtons[i].nID);
        hasStart[i] = StartRect(ctx, kButtons[i].nID, start[i]);
        if (bDisable && buttons[i]) buttons[i]->EnableWindow(FALSE);
    }
    Row row;
    if (!FirstRow(eType, broker, row)) return 0;

    DWORD mask = pBar->GetSupportTrade();
    const int mode = pBar->GetBarMode();
    // The distance between the first two buttons stands for the gap between all of them, and is 0
    // if either start rectangle is unknown.
    const int buttonGap = (hasStart[0] && hasStart[1]) ? start[1].left - start[0].right : 0;
    auto backToStart = [&] {
        for (int i = 0; i < 6; ++i)
            if (buttons[i] && hasStart[i]) buttons[i]->MoveWindow(&start[i]);
    };
    // Hides each button that is off and moves the later ones over its place;
    // the answer is how far the row closes up.
    auto closeUp = [&](bool bAll) {
        int shift = 0;
        for (int i = 0; i < 6; ++i) {
            if (!buttons[i]) continue;
            // Counting from the start rectangles keeps repeated calls from adding up. With buttons
            // 40 wide and 4 apart, starting at 0, 44 and 88, switching off the second gives a
            // shift of 44 and puts the third at 44.
            CRect rc = hasStart[i] ? start[i] : RectIn(ctx, buttons[i]);
            if (bAll || !buttons[i]->IsWindowEnabled()) {
                buttons[i]->ShowWindow(SW_HIDE);
                shift += rc.Width() + buttonGap;
                continue;
            }
            rc.OffsetRect(-shift, 0);
            buttons[i]->MoveWindow(&rc);
        }
        return shift;
    };

    if (mode == 2 || mode == 4) {
        TRADE_TYPE current = pBar->GetTrade();
        if (current == 2) current = 1;
        if (current == 4) current = 3;
        // All bits set means the caller leaves the choice to the account's own support mask. A
        // result of 0 does not narrow the bar's mask; it disables the buttons further down, once
        // the layout is done.
        if (dwSupport == 0xFFFFFFFF) {
            CDealMgr* mgr = DealMgr();
            dwSupport = mgr ? mgr->GetAccountSupportTrade() : 0;
        }
        if (dwSupport != 0) mask &= dwSupport;

        backToStart();
        int available = 0;
        bool currentAvailable = false;
        for (int i = 0; i < 6; ++i) {
            bool on = (kButtons[i].dwBit & mask) != 0;
            if (mode == 4) {
                const TRADE_TYPE t = kButtons[i].eType;
                // Mode 4 overrides the mask for these markets: 0, 5 and 6 are off and 1 and 3 are
                // on. Market 7 still follows its mask bit.
                if (t == 0 || t == 5 || t == 6) on = false;
                if (t == 1 || t == 3) on = true;
            }
            if (buttons[i]) buttons[i]->EnableWindow(on);
            if (!on) continue;
            ++available;
            if (kButtons[i].eType == current) currentAvailable = true;
        }
        // With fewer than two markets there is nothing to choose, so the whole button group is
        // hidden. A single available button stays enabled, and the search below can still find it.
        const int shift = closeUp(available < 2);
        for (int i = 0; i < 6; ++i)
            if (buttons[i] && buttons[i]->IsWindowEnabled() && available >= 2) buttons[i]->ShowWindow(SW_SHOW);

        // The shown market is not available, so the bar is asked to change to the first one that
        // is. Returning here is consistent because neither the row nor m_nLayoutShift has been
        // touched yet.
        if (!currentAvailable && available > 0) {
            for (int i = 0; i < 6; ++i) {
                if (!buttons[i] || !buttons[i]->IsWindowEnabled()) continue;
                pBar->ChangeTrade(kButtons[i].eType, 0);
                return 1;
            }
        }

        // Only the difference is applied: going from a shift of 44 to one of 88 moves the row 44
        // to the left.
        MoveRow(ctx, row, ctx->m_nLayoutShift - shift);
        ctx->m_nLayoutShift = shift;
        // This comes after closeUp, which would otherwise take the disabled buttons as off and
        // hide them.
        if (dwSupport == 0)
            for (CWnd* b : buttons)
                if (b) b->EnableWindow(FALSE);
        ShowEnable(Item(ctx, 735), false);
        ShowEnable(Item(ctx, 789), false);
        if (CWnd* w786 = Item(ctx, 786); w786 && w786->IsWindowEnabled()) ShowEnable(w786, mode != 4);
        if (mode == 4) ShowEnable(Item(ctx, 748), false);
        RepackRow(ctx, row);
        Place666And739(ctx, eType, broker);
        return 1;
    }

    backToStart();
    // Puts the row back to its unshifted place first. The gap in front of 670 measured below is
    // only right from there, and the new shift is then applied in full.
    MoveRow(ctx, row, ctx->m_nLayoutShift);
    int extra = 0;
    auto disable = [&](std::initializer_list<UINT> ids) {
        for (int i = 0; i < 6; ++i)
            for (UINT id : ids)
                if (kButtons[i].nID == id && buttons[i]) buttons[i]->EnableWindow(FALSE);
    };
    bool hideAll = false;
    if (eType == 6) {
        // With no market buttons left, the row also takes up the gap between the last button and
        // 670, which closeUp does not count.
        disable({520, 521, 522, 525, 524, 527});
        CWnd* acc = Item(ctx, 670);
        if (buttons[5] && acc && hasStart[5]) extra = RectIn(ctx, acc).left - start[5].right;
        hideAll = true;
    } else if (eType >= 1 && eType <= 4) {
        disable({520, 527, 524, 525});
    } else {
        disable({521, 522, 524});
    }
    const int shift = closeUp(hideAll) + extra;
    MoveRow(ctx, row, -shift);
    ctx->m_nLayoutShift = shift;

    // The account-view button gives its room to the controls after it; once
    // it is hidden and disabled the room is already given.
    if (CWnd* w786 = Item(ctx, 786)) {
        // The enabled state records whether the room was already given away. If 786 spans 100 to
        // 120 and the next control starts at 123, the later ones move 23 to the left. Disabled
        // controls move too, which RepackRow would not do for them.
        if (w786->IsWindowEnabled()) {
            const CRect rc786 = RectIn(ctx, w786);
            int closeBy = rc786.Width();
            for (size_t i = 0; i < row.size(); ++i) {
                if (row[i].nID != 786) continue;
                for (size_t k = i + 1; k < row.size(); ++k)
                    if (CWnd* next = Item(ctx, row[k].nID)) {
                        closeBy += RectIn(ctx, next).left - rc786.right;
                        break;
                    }
                break;
            }
            for (const RowItem& it : row) {
                CWnd* w = Item(ctx, it.nID);
                if (w && w != w786 && RectIn(ctx, w).left > rc786.right) MoveBy(ctx, w, -closeBy, 0);
            }
        }
        ShowEnable(w786, false);
    }
    // Has to be settled before RepackRow, which gives room to 735 only while it is enabled.
    ShowEnable(Item(ctx, 735), mode != 5);
    RepackRow(ctx, row);
    Place666And739(ctx, eType, broker);
    ShowEnable(Item(ctx, 789), eType != 5 && eType != 6);
    ctx->PlaceCornerButtons();
    ShowEnable(Item(ctx, 748), false);
    return 1;
}

int CTradeBarLayout::LayoutChange(CTradeBar* pBar, TRADE_TYPE eType)
{
    CTradeBarCtxBase* ctx = pBar ? pBar->GetTradeDlg(eType) : nullptr;
    const int broker = BrokerType();
    switch (eType) {
    case 0:
    case 7:
        // The bar's context of the market: the board-lot or the odd-lot context,
        // whose kept trade type 4 lets the user pick the trade type.
        if (ctx) LayoutItem(671, kStockRow, static_cast<int>(std::size(kStockRow)), ctx->SaveSwitchState() == 4, ctx);
        break;
    case 1:
    case 2:
    case 3:
    case 4:
        if (broker != 7) ShowEnable(Item(ctx, 785), false);
        break;
    case 5:
        if (ctx) LayoutItem(671, kEmergeRow, static_cast<int>(std::size(kEmergeRow)), EmergeFlagWord(ctx) & 1, ctx);
        break;
    case 6: {
        if (!ctx) break;
        bool marketPrice = false;
        if (auto* combo = static_cast<CComboBox*>(Item(ctx, 671))) {
            const int sel = combo->GetCurSel();
            auto* info = sel >= 0 ? static_cast<CMarketInfo*>(combo->GetItemDataPtr(sel)) : nullptr;
            // GetItemDataPtr reports failure as -1 rather than null, so both are ruled out before
            // the record is read.
            marketPrice = info && reinterpret_cast<INT_PTR>(info) != -1 && info->m_nMarketPrice != 0;
        }
        const int kept = ctx->SaveSwitchState();
        const int n = static_cast<int>(std::size(kOverseasRow));
        // Bit 4 of the flags chooses between 671 and 679, so at most one is on, and neither is
        // unless the kept state is 100.
        LayoutItem(671, kOverseasRow, n, kept == 100 && !(m_nFlags & 4), ctx);
        LayoutItem(679, kOverseasRow, n, kept == 100 && (m_nFlags & 4), ctx);
        const int room = marketPrice && (m_nFlags & 2);
        LayoutItemHK(672, kOverseasRow, n, room, ctx);
        LayoutItemHK(724, kOverseasRow, n, room, ctx);
        break;
    }
    default: break;
    }
    // A null context is harmless here, because Item answers null and ResetConditionPos returns 0.
    if (eType >= 0 && eType <= 7) ResetConditionPos(ctx);
    return 1;
}

// Puts 788 exactly over 744, and 790 to the right of it. When 790 is missing the result is 0,
// although 788 has already been moved.
int CTradeBarLayout::ResetConditionPos(CDialog* pDlg)
{
    CWnd* order = Item(pDlg, 744);
    CWnd* smart = Item(pDlg, 788);
    if (!order || !smart) return 0;
    const CRect rcOrder = RectIn(pDlg, order);
    smart->MoveWindow(&rcOrder);
    CWnd* emergency = Item(pDlg, 790);
    if (!emergency) return 0;
    CString text;
    emergency->GetWindowText(text);
    int width = 0;
    {
        CClientDC dc(pDlg);
        // A new device context has the system font, so the dialog's font is selected to measure
        // the text as it is drawn. A text 48 pixels wide gives a width of 68; an empty one takes
        // the width of 744.
        CFont* old = dc.SelectObject(pDlg->GetFont());
        width = text.IsEmpty() ? 0 : dc.GetTextExtent(text).cx + 20;
        dc.SelectObject(old);
    }
    if (width == 0) width = rcOrder.Width();
    emergency->MoveWindow(rcOrder.right + 5, rcOrder.top, width, rcOrder.Height());
    return 1;
}

void CTradeBarLayout::LayoutItem(UINT nID, const UINT* pList, int nCount, int bShow, CDialog* pDlg)
{
    CWnd* ctrl = Item(pDlg, nID);
    if (!ctrl) return;
    const bool was = ctrl->IsWindowEnabled() != FALSE;
    ctrl->EnableWindow(bShow != 0);
    // An unchanged state ends the call, so the row is not moved a second time for the same
    // setting.
    if (was == (bShow != 0)) return;
    ctrl->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    const int idx = FindCtrlIdx(pList, nCount, nID);
    CWnd* next = nullptr;
    if (idx < 0 && nCount > 0) next = Item(pDlg, pList[0]);
    else if (idx >= 0 && idx + 1 < nCount) next = Item(pDlg, pList[idx + 1]);
    const CRect rc = RectIn(pDlg, ctrl);
    int gap = next ? RectIn(pDlg, next).left - rc.right : 0;
    // Used when there is no next control or it already lies over this one, as it does after the
    // room was closed. A control 60 wide with the next 7 away moves the row 67 left when hidden
    // and 67 right when shown.
    if (gap <= 0) gap = 7;
    const int cx = rc.Width() + gap;
    DoLayoutItem(pList, nCount, idx, CSize(bShow ? -cx : cx, 0), pDlg);
}

// Moves only the controls after nID and does not show, hide or enable nID itself. The remembered
// state starts as 1, meaning the room is there, so a first call with bShow set moves nothing.
void CTradeBarLayout::LayoutItemHK(UINT nID, const UINT* pList, int nCount, int bShow, CDialog* pDlg)
{
    CWnd* ctrl = Item(pDlg, nID);
    if (!ctrl) return;
    // The row moves when the room changes, not on every call.
    auto [it, added] = HKRoom().try_emplace({pDlg->GetSafeHwnd(), nID}, 1);
    (void)added;
    if (it->second == (bShow ? 1 : 0)) return;
    it->second = bShow ? 1 : 0;
    const int cx = RectIn(pDlg, ctrl).Width() + 7;
    const int idx = FindCtrlIdx(pList, nCount, nID);
    for (int i = idx + 1; i < nCount; ++i)
        if (CWnd* w = Item(pDlg, pList[i])) MoveBy(pDlg, w, bShow ? cx : -cx, 0);
}

// A positive szShift.cx moves controls left and a negative one moves them right; the size is a
// copy, so the caller's value stays as it was. An nIndex of -1 starts at the head of the list.
void CTradeBarLayout::DoLayoutItem(const UINT* pList, int nCount, int nIndex, CSize szShift, CDialog* pDlg)
{
    for (int i = nIndex + 1; i < nCount; ++i) {
        CWnd* w = Item(pDlg, pList[i]);
        if (!w) continue;
        if (w->IsWindowEnabled()) {
            MoveBy(pDlg, w, -szShift.cx, -szShift.cy);
            continue;
        }
        const CRect rc = RectIn(pDlg, w);
        int room = 0;
        if (i + 1 < nCount)
            if (CWnd* next = Item(pDlg, pList[i + 1])) room = std::max(0, static_cast<int>(RectIn(pDlg, next).left - rc.right));
        // A disabled control stays put and its room is added for those behind it: with a shift of
        // 67, one 30 wide with 5 free after it makes the shift 102.
        szShift.cx += rc.Width() + room;
    }
}

int CTradeBarLayout::FindCtrlIdx(const UINT* pList, int nCount, UINT nID)
{
    for (int i = 0; pList && i < nCount; ++i)
        if (pList[i] == nID) return i;
    return -1;
}

// Adds to sz.cx, so calls for several controls build up a total. A control from 100 to 140 with
// the next at 146 adds 46; an overlapping or missing neighbour adds the width alone.
void CTradeBarLayout::AddHideCx(CWnd* pCtrl, CWnd* pNext, CSize& sz)
{
    if (!pCtrl || !pCtrl->GetSafeHwnd()) return;
    CRect rc;
    pCtrl->GetWindowRect(&rc);
    sz.cx += rc.Width();
    if (pNext && pNext->GetSafeHwnd()) {
        CRect next;
        pNext->GetWindowRect(&next);
        if (next.left - rc.right > 0) sz.cx += next.left - rc.right;
    }
}
