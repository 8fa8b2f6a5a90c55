/*
 * Implements the odd-lot stock order form on top of the board form. The trade type chosen in the
 * combo steers the rest: it sets the default volume, the volume unit, the fitted price, the
 * sell-first box and the painted mark, mostly by way of CurrentTradeType. Filling the combo
 * restores the kept type, builds both pickers and then runs the same handler as a change of type,
 * which applies the type and refreshes what depends on it. Controls may not have a window yet, so
 * methods test for one before using them.
 */
#include "orderbar/TradeBarStock.h"

#include "orderbar/TradeBar.h"

#include "common/TradeUtility.h"
#include "common/VxtPricePicker2.h"
#include "common/VxtVolPicker.h"
#include "confirm/OT16ConfirmDlg.h"
#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "frame/TradeColor.h"
#include "frame/TradeConfigInfo.h"
#include "frame/TradePriceSetting.h"
#include "nxproxy/NXPRecords.h"
#include "order/Order.h"
#include "order/OrderUtil.h"
#include "vxcommon/vxCommon.h"
#include "win/DC.h"
#include "win/Resources.h"

#include <memory>

IMPLEMENT_DYNCREATE(CTradeBarStockOdd, CTradeBarStockBoard)

namespace {

bool HasWindow(const CWnd& w) { return w.GetSafeHwnd() != nullptr; }

// Null when there is no deal manager or no price setting; callers must test the result.
CTPSettingType* StockSetting()
{
    CDealMgr* mgr = DealMgr();
    CTradePriceSetting* s = mgr ? mgr->GetTradeSetting() : nullptr;
    return s ? s->GetTPSettingType(NX_DEAL_STOCK) : nullptr;
}

}  // namespace

// Without a combo window or a selection the answer is 11, so callers get a usable type even before
// the list is filled.
int CTradeBarStockOdd::CurrentTradeType()
{
    if (!HasWindow(m_cbTradeType) || m_cbTradeType.GetCurSel() < 0) return 11;
    return static_cast<int>(m_cbTradeType.GetItemData(m_cbTradeType.GetCurSel()));
}

// No checked button counts as cash, and if several were checked the last would win. For types 1,
// 2, 11 and 999 the buttons alone decide. For another type, such as 0, a cash sell with the
// sell-first box ticked becomes NX_OT_SELLFIRST, while margin or short is returned unchanged.
NX_OT CTradeBarStockOdd::GetOrderType(NX_TT eTT)
{
    int index = 0;
    for (int i = 0; i < 3; ++i)
        if (Checked(m_btnOrderType[i])) index = i;
    const NX_OT ot = index == 1 ? NX_OT_MARGIN : index == 2 ? NX_OT_SHORT : NX_OT_CASH;
    if (eTT == 1 || eTT == 2 || eTT == 11 || eTT == 999 || ot != NX_OT_CASH) return ot;
    if (m_eBS == NX_BS('S') && HasWindow(m_btnSellFirst) && m_btnSellFirst.GetCheck() == BST_CHECKED)
        return NX_OT_SELLFIRST;
    return NX_OT_CASH;
}

void CTradeBarStockOdd::UpdateSellFirst()
{
    AccInfo* acc = SelectedAccount();
    if (!acc || !HasWindow(m_btnSellFirst)) return;
    const int tt = GetTradeType();
    const NX_OT ot = GetOrderType(NX_TT(tt));
    const bool enable = !IsOddTT(tt) && tt != 2 && ot != NX_OT_MARGIN && ot != NX_OT_SHORT &&
                        m_eBS == NX_BS('S') && acc->nSellFirst == 1;
    // The tick is removed as well as the box disabled, because GetOrderType reads the check state
    // and not whether the box is enabled.
    if (!enable) m_btnSellFirst.SetCheck(BST_UNCHECKED);
    m_btnSellFirst.EnableWindow(enable);
}

void CTradeBarStockOdd::FillTradeTypeCombo()
{
    if (!HasWindow(m_cbTradeType)) return;
    m_cbTradeType.ResetContent();
    auto add = [&](UINT text, int tt) { m_cbTradeType.SetItemData(m_cbTradeType.AddString(LoadResString(text)), tt); };
    if (m_nBarMode == 4) {
        add(48900, 0);
    } else {
        TradeDefaultSetting rec;
        if (CDealMgr* mgr = DealMgr()) mgr->GetTradeDefault(rec);
        if (rec.IntradayOddLot == 1) add(48911, 11);
        add(48912, 1);
    }
    // With -1 the list is filled but nothing is selected, and the pickers are not built here.
    if (m_nKeptTT == -1) return;
    // A kept type of 4 stands for no single entry and takes the first one: 11 when intraday odd
    // lots are on, otherwise 1, or 0 in bar mode 4. Other values are looked up in the item data.
    int sel = m_nKeptTT == 4 ? 0 : -1;
    for (int i = 0; sel < 0 && i < m_cbTradeType.GetCount(); ++i)
        if (static_cast<int>(m_cbTradeType.GetItemData(i)) == m_nKeptTT) sel = i;
    if (sel >= 0) m_cbTradeType.SetCurSel(sel);
    SetupVolumePicker(m_nKeptTT);
    SetupPricePicker(m_nKeptTT);
    RelayOut();
    // SetCurSel sends no change notification, so the handler has to be called directly.
    OnTradeTypeChange();
}

void CTradeBarStockOdd::OnTradeTypeChange()
{
    ApplyTradeType(CurrentTradeType());
    UpdateSellFirst();
    UpdateDayTradeButton();
    if (!Key()) ClearInfo();
    ShowEstimate();
    if (GetSafeHwnd()) {
        Invalidate(TRUE);
        UpdateWindow();
    }
}

void CTradeBarStockOdd::ApplyDefaultVolume(int nReason, int bForce, int bOnlyIfEmpty)
{
    CTPSettingType* t = StockSetting();
    // Missing settings give a default of 0; odd-lot types take the setting in shares, others in
    // pieces.
    const int def = !t ? 0 : IsOddTT(CurrentTradeType()) ? t->GetDefShares() : t->GetDefPieces();
    WriteDefaultVolume(def, nReason, bForce, bOnlyIfEmpty);
}

void CTradeBarStockOdd::UpdateVolumeUnit(int nTT)
{
    if (CWnd* label = GetDlgItem(IDC_TBS_VOLLABEL)) {
        if (Key() && !IsOddTT(nTT)) {
            const CString unit =
                COrderUtil::GetVolUnitTypeString(NX_DEAL_STOCK, NX_TT_ODD_INTRADAY, SymbolID(), 1, NX_ETT(-1));
            if (!unit.IsEmpty()) label->SetWindowText(unit);
        }
        CRect rc;
        // The label's rectangle comes in screen coordinates and must be converted before this
        // window can repaint the area behind the label.
        label->GetWindowRect(&rc);
        ScreenToClient(&rc);
        InvalidateRect(&rc);
    }
    CVxtPicker* picker = HasWindow(m_ctrlVol) ? m_ctrlVol.GetPicker() : nullptr;
    // The picker is rebuilt only if its layout differs from the one wanted, 1 for odd-lot types
    // and 0 for others.
    if (picker && picker->GetLayoutType() != (IsOddTT(nTT) ? 1 : 0)) SetupVolumePicker(m_nKeptTT);
}

int CTradeBarStockOdd::QueryQuota()
{
    const int sent = CTradeBarStockBoard::QueryQuota();
    // Odd lots are not day-traded: the permission cell stays empty.
    if (!sent && Key()) {
        SetInfoCell("", 0, 1);
        m_gridInfo.Refresh();
    }
    return sent;
}

// Only the current-price kind differs from the board: it shows the price fitted to the selected
// trade type, or clears the field when there is no connection or no stock.
void CTradeBarStockOdd::ShowPriceForKind(UINT nID)
{
    if (nID != IDC_TBS_PK_NOW) {
        CTradeBarStockBoard::ShowPriceForKind(nID);
        return;
    }
    if (!HasWindow(m_ctrlPrice)) return;
    if (Connected() && Key()) m_ctrlPrice.SetValue(COrderUtil::GetFitPrice3(Key(), NX_TT(CurrentTradeType())));
    else ClearPrice();
    m_ctrlPrice.Invalidate();
}

// Odd lots always take the board's kept-price picker.
void CTradeBarStockOdd::SetupPricePicker(int) { CTradeBarStockBoard::SetupPricePicker(1); }

// Odd lots count their volume in shares.
void CTradeBarStockOdd::SetupVolumePicker(int) { MakeVolumePicker(1); }

int CTradeBarStockOdd::OnQuotePickSymbol(COrder* pOrder, int nFlag, int nParam)
{
    if (!pOrder) return 0;
    // The trade type is chosen before the side, so that the side's rules
    // (sell first, day trade) see the order's trade type.
    if (m_nKeptTT == 4 && HasWindow(m_cbTradeType))
        for (int i = 0; i < m_cbTradeType.GetCount(); ++i)
            if (static_cast<int>(m_cbTradeType.GetItemData(i)) == pOrder->eTT) m_cbTradeType.SetCurSel(i);
    // An order type that isn't in the list leaves the selection as it was.
    return CTradeBarStockBoard::OnQuotePickSymbol(pOrder, nFlag, nParam);
}

void CTradeBarStockOdd::PaintSideMarker(CDC* pDC)
{
    if (!pDC) return;
    CRect rc;
    GetClientRect(&rc);
    pDC->FillSolidRect(&rc, GetColor(82));
    if (CurrentTradeType() != 11) return;
    // The intraday mark: the words "盤中零股" in large grey characters on a
    // light yellow ground, 211 by 48 pixels, right-aligned and centred.
    CRect mark(rc.right - 211, rc.top + (rc.Height() - 48) / 2, rc.right, rc.top + (rc.Height() - 48) / 2 + 48);
    // In a client area 60 pixels high the mark starts 6 pixels below the top and ends at 54.
    pDC->FillSolidRect(&mark, RGB(255, 250, 205));
    LOGFONT lf{};
    // A negative height asks for the character height, without internal leading.
    lf.lfHeight = -36;
    lf.lfWeight = FW_BOLD;
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* old = pDC->SelectObject(&font);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(RGB(190, 190, 190));
    pDC->DrawText(LoadResString(48911), &mark, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // The old font goes back before the local CFont is destroyed, since a font still selected into
    // a device context must not be deleted.
    pDC->SelectObject(old);
}

// The side plays no part; the trade type alone selects the fit.
double CTradeBarStockOdd::GetFitPrice(CStockKey* pKey, NX_BS)
{
    return COrderUtil::GetFitPrice3(pKey, NX_TT(CurrentTradeType()));
}

BOOL CTradeBarStockOdd::FillData(CVxtPicker* pPicker)
{
    if (auto* price = dynamic_cast<CVxtPricePicker2*>(pPicker)) {
        auto list = [](std::initializer_list<int> ids) {
            std::vector<Field> out;
            for (int id : ids) out.push_back(Field(id));
            return out;
        };
        return CTradeUtility::FillPriceData(price, m_pStockKey[0], list({827, 828, 829, 830, 831}),
                                            list({832, 833, 834, 835, 836}), list({837, 838, 839, 840, 841}),
                                            list({842, 843, 844, 845, 846}), list({853, 854, 228, 850, 174, 175, 48}));
    }
    // A volume picker needs no data from here and reports success; a null or unknown picker gives
    // FALSE.
    return dynamic_cast<CVxtVolPicker*>(pPicker) ? TRUE : FALSE;
}
