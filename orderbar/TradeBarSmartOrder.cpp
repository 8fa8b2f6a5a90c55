// Command 788 of every context: the form becomes a conditional order. The
// context prepares the order and runs the checks and the two dialogs in order;
// the confirmation sends the order itself. Every refusal leaves the form as it
// was; only an accepted order resets it.
#include "orderbar/TradeBarCtxBase.h"

#include "orderbar/DealMgrCalls.h"

#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "grouporder/SmartOrderDlg.h"
#include "nxproxy/NXPRecords.h"
#include "order/Order.h"
#include "vxcommon/vxCommon.h"

#include <memory>


void CTradeBarCtxBase::OnBtnSmartOrder()
{
    auto order = std::make_unique<COrder>();
    if (!MakeOrder(order.get(), 1)) return;

    // Option combinations and futures spreads have no conditional order, and
    // an overseas order has no request record kind: refused before the sheet.
    const NX_DEAL deal = order->eType;
    if (deal == NX_DEAL_OPTION_M || deal == NX_DEAL_FUTURE_M || deal == NX_DEAL_HK) {
        MsgBoxStr(LoadResString(50193), this, 0);
        return;
    }
    if (!CheckSmartOrderData(order.get()) && MsgBoxStr(LoadResString(50192), this, MB_YESNO) != IDYES) return;
    if (tradebar::CheckFarCoolProd(DealMgr(), order.get(), this) &&
        vxShowMessageStr(GetSafeHwnd(), LoadResString(50017), MB_OKCANCEL, LoadResString(0xE000)) != IDOK)
        return;

    // The order goes out on the selected account, and only on one that has
    // signed the risk disclosure of conditional orders.
    const int sel = m_cbAccount.GetSafeHwnd() ? m_cbAccount.GetCurSel() : -1;
    auto* acc = sel >= 0 ? static_cast<AccInfo*>(m_cbAccount.GetItemDataPtr(sel)) : nullptr;
    if (!acc) {
        ShowMessageID(49133);
        return;
    }
    if (acc->nCondConsent != 1) {
        ShowMessageID(49317);
        return;
    }
    if (CDealMgr* mgr = DealMgr()) mgr->GetOrderTDate(order.get());

    CSmartOrderDlg sheet(LoadResString(50020), this, 0);
    if (!sheet.SetOrder(order.get())) {
        if (m_ctrlVol.GetSafeHwnd()) m_ctrlVol.SetFocus();
        return;
    }
    CSmartRainbowRows rows;
    struct RowsGuard {
        CSmartRainbowRows& rows;
        ~RowsGuard() { DeleteSmartRows(rows); }
    } guard{rows};
    sheet.m_tabTouchPrice.SetRainbowRows(&rows);
    sheet.m_tabTouchVolume.SetRainbowRows(&rows);
    sheet.m_tabTimeSliced.SetRainbowRows(&rows);
    if (vxDoModal(&sheet, nullptr, 1, 0) != IDOK) return;

    // An overseas order passes the pages but has no request record: nothing
    // is confirmed or sent, and the form goes on as after a sent order.
    if (deal == NX_DEAL_STOCK || deal == NX_DEAL_EMERGE || deal == NX_DEAL_FUTURE || deal == NX_DEAL_OPTION) {
        CSmartOrderPage* page = sheet.GetKindPage(sheet.m_nCondKind);
        CSmartAuthConfirmDlg confirm(this);
        confirm.SetHeadLine1(page->m_strHead[0]);
        confirm.SetHeadLine2(page->m_strHead[1]);
        confirm.SetHeadLine3(page->m_strHead[2]);
        confirm.SetHeadLine4(page->m_strHead[3]);
        CStringArray cond;
        page->GetCondTexts(cond);
        confirm.AddCondTexts(cond);
        confirm.SetOrder(order.get());
        if (deal == NX_DEAL_STOCK || deal == NX_DEAL_EMERGE) confirm.SetIOrderInfo(&page->m_IOrderInfo);
        else confirm.SetTFXIOrderInfo(&page->m_TFXIOrderInfo);
        confirm.SetRainbowRows(page->GetRainbowRows());
        if (vxDoModal(&confirm, nullptr, 1, 0) != IDOK) return;
    }

    if (order->dwOFT & 0x2) MsgBoxStr(GetReservedOrderNotice(order.get()), this, 0);
    OnOrderSent(2);
}
