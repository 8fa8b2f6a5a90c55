/*
 * Adapts the stock order window it derives from to odd lots, overriding only what differs: the
 * sessions it accepts, the unit label, the default quantity, the colours and the picker data.
 * IntradayAllowed is the switch behind the session rules. When it says no, AcceptedSession turns a
 * request into session 1 and OnOpened removes the choice from the form. The session in m_tradeInfo
 * then drives the background, where session 11 gets a picture, so it has to be current before a
 * repaint is asked for.
 */
#include "mini/MiniHVRTradeStock.h"

#include "common/TradeUtility.h"
#include "common/VxtPricePicker2.h"
#include "common/VxtVolPicker.h"
#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "frame/TradeColor.h"
#include "frame/TradeConfigInfo.h"
#include "frame/TradePriceSetting.h"
#include "order/OrderUtil.h"
#include "ridavuv/StockKey.h"
#include "win/DC.h"
#include "win/WinApp.h"

#include <vector>

IMPLEMENT_DYNCREATE(CMiniHVRTradeStockOdd, CMiniHVRTradeStockBoard)

namespace {

// GetSafeHwnd gives null for a control not yet attached, and IsWindow rejects null, so the
// overrides can run before the controls exist.
bool HasWindow(const CWnd& w) { return ::IsWindow(w.GetSafeHwnd()) != FALSE; }

constexpr ColorIndexVxt kOddBackColor = 82;

// The intraday odd-lot picture: its size, its ground and its words.
constexpr int kPictureWidth = 211;
constexpr int kPictureHeight = 48;
constexpr COLORREF kPictureGround = RGB(255, 255, 200);
constexpr COLORREF kPictureText = RGB(200, 200, 200);
constexpr UINT kPictureWords = 59470;  // "盤中零股"

std::vector<Field> Fields(std::initializer_list<int> ids)
{
    std::vector<Field> out;
    for (int id : ids) out.push_back(static_cast<Field>(id));
    return out;
}

// Draws the picture with its top-left corner at (x, y).
void DrawIntradayPicture(CDC* pDC, int x, int y)
{
    CRect box(x, y, x + kPictureWidth, y + kPictureHeight);
    pDC->FillSolidRect(&box, kPictureGround);
    LOGFONT lf{};
    // A negative height asks for characters 32 units high; a positive one would count the cell's
    // internal leading as well.
    lf.lfHeight = -32;
    lf.lfWeight = 700;
    lf.lfCharSet = DEFAULT_CHARSET;
    std::strcpy(lf.lfFaceName, "新細明體");
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* old = pDC->SelectObject(&font);
    const int mode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF color = pDC->SetTextColor(kPictureText);
    pDC->DrawText(LoadResString(kPictureWords), &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    // The caller goes on using this DC, so colour, mode and font are put back. The font must be
    // deselected before its object is destroyed at the end of the function.
    pDC->SetTextColor(color);
    pDC->SetBkMode(mode);
    pDC->SelectObject(old);
}

}  // namespace

CMiniHVRTradeStockOdd::CMiniHVRTradeStockOdd() : CMiniHVRTradeStockBoard(50638, nullptr) { m_eDlgType = 7; }

bool CMiniHVRTradeStockOdd::IntradayAllowed()
{
    // The setting is read afresh on each call, and only the value 1 allows the session. Without a
    // deal manager the record's initial values decide.
    TradeDefaultSetting rec;
    if (CDealMgr* mgr = DealMgr()) mgr->GetTradeDefault(rec);
    return rec.IntradayOddLot == 1;
}

// With intraday trading off, a request for session 11 comes back as 1; with it on, the request
// passes unchanged.
NX_TT CMiniHVRTradeStockOdd::AcceptedSession(NX_TT eTT) { return IntradayAllowed() ? eTT : NX_TT(1); }

void CMiniHVRTradeStockOdd::AfterSessionClick()
{
    // The background shows the session.
    if (!GetSafeHwnd()) return;
    Invalidate(TRUE);
    UpdateWindow();
}

void CMiniHVRTradeStockOdd::OnOpened()
{
    if (IntradayAllowed()) return;
    if (HasWindow(m_btnBoardLot)) {
        m_btnBoardLot.EnableWindow(FALSE);
        m_btnBoardLot.ShowWindow(SW_HIDE);
    }
    if (HasWindow(m_btnOddLot)) m_btnOddLot.SetChecked(TRUE);
}

void CMiniHVRTradeStockOdd::UpdateUnitLabel(NX_TT eTT)
{
    if (!HasWindow(m_stcUnit)) return;
    // Sessions 1 and 11 take the fixed odd-lot text whatever the symbol. Otherwise the
    // instrument's own unit replaces the general text, unless that unit is empty.
    const bool odd = eTT == 1 || eTT == 11;
    CString text = LoadResString(odd ? 49166 : 49165);
    if (!odd && m_pStockKey) {
        CString id;
        m_pStockKey->GetID(id, 1);
        const CString unit = COrderUtil::GetVolUnitTypeString(NX_DEAL_STOCK, DefaultSession(), id, 1, NX_ETT(-1));
        if (!unit.IsEmpty()) text = unit;
    }
    m_stcUnit.RefreshText(text);
}

void CMiniHVRTradeStockOdd::UpdateSellFirst()
{
    if (!SelectedAccount() || !HasWindow(m_chkSellFirst)) return;
    // Odd lots are never sold first for a day trade.
    m_chkSellFirst.SetCheck(BST_UNCHECKED);
    m_chkSellFirst.EnableWindow(FALSE);
}

int CMiniHVRTradeStockOdd::DefaultQuantity()
{
    CDealMgr* mgr = DealMgr();
    CTradePriceSetting* s = mgr ? mgr->GetTradeSetting() : nullptr;
    CTPSettingType* t = s ? s->GetTPSettingType(NX_DEAL_STOCK) : nullptr;
    if (!t) return 0;
    // Session 2 counts in pieces, the others in shares, so session 11 starts with GetDefShares. A
    // missing manager or setting gives 0.
    return GetTT() == 2 ? t->GetDefPieces() : t->GetDefShares();
}

COLORREF CMiniHVRTradeStockOdd::NameBackColor(NX_BS) { return GetColor(kOddBackColor); }

void CMiniHVRTradeStockOdd::SetBuySell(NX_BS eBS)
{
    // Each button is compared on its own, so a side that is neither B nor S leaves both unchecked.
    if (HasWindow(m_btnBuy)) m_btnBuy.SetCheck(eBS == NX_BS('B'));
    if (HasWindow(m_btnSell)) m_btnSell.SetCheck(eBS == NX_BS('S'));
    ApplySendColors(eBS);
    ChangeColor();
}

void CMiniHVRTradeStockOdd::FillFormColor(CDC* pDC, CRect rc)
{
    if (!pDC) return;
    pDC->FillSolidRect(&rc, GetColor(kOddBackColor));
    if (m_tradeInfo.m_nTradeType != 11) return;
    // Centred and 10 pixels above the bottom, where the form leaves the room;
    // else as low as it lies clear of every control shown. The form at its
    // template's height has no such room (the picture lay over the calendar
    // and quota row), and then the chosen session button alone shows the
    // session.
    const int x = rc.left + (rc.Width() - kPictureWidth) / 2;
    // In a form 300 pixels high with its top at 0, the search starts at y = 242 (300 - 48 - 10)
    // and climbs a pixel at a time to 0. If no position is clear, no picture is drawn.
    for (int y = rc.top + rc.Height() - kPictureHeight - 10; y >= rc.top; --y) {
        const CRect picture(x, y, x + kPictureWidth, y + kPictureHeight);
        bool clear = true;
        for (CWnd* c = GetWindow(GW_CHILD); c && clear; c = c->GetWindow(GW_HWNDNEXT)) {
            // The style bit is tested because IsWindowVisible would also be false for every
            // control while the form itself is hidden.
            if (!(c->GetStyle() & WS_VISIBLE)) continue;
            CRect at, meet;
            c->GetWindowRect(&at);
            ScreenToClient(&at);
            // Both rectangles must be in client coordinates here. Edges that only touch do not
            // intersect, so the picture may sit flush against a control.
            clear = !meet.IntersectRect(&at, &picture);
        }
        if (clear) {
            DrawIntradayPicture(pDC, x, y);
            return;
        }
    }
}

BOOL CMiniHVRTradeStockOdd::FillData(CVxtPicker* pPicker)
{
    // The picker's runtime type selects the data source; a picker of neither type gets FALSE.
    if (auto* price = dynamic_cast<CVxtPricePicker2*>(pPicker)) {
        return CTradeUtility::FillPriceData(price, m_pStockKey, Fields({827, 828, 829, 830, 831}),
                                            Fields({832, 833, 834, 835, 836}), Fields({837, 838, 839, 840, 841}),
                                            Fields({842, 843, 844, 845, 846}),
                                            Fields({853, 854, 228, 850, 174, 175, 48}));
    }
    if (dynamic_cast<CVxtVolPicker*>(pPicker)) return FillVolPicker(pPicker);
    return FALSE;
}
