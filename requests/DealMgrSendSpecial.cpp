// CDealMgr: the smaller sends: the re-send of a refused cash sell as a
// sell-first day-trade order, the confirmed road of conditional orders, the
// special sends of the trade center, the expansion of an order placed on a
// group account, and the set of cancel sequence numbers.
#include "frame/DealMgr.h"

#include "frame/LibEntry.h"
#include "order/Order.h"
#include "requests/DealMgrSendDialogs.h"

#include <cstring>

int ResendOrdersAsOT16(CWnd* pWnd, CDealMgr::COrderList& arrOrders, CComPtr<ITSResult> spResult, int bClose)
{
    if (!spResult) return 0;
    CDealMgr* mgr = DealMgr();
    if (!mgr) return 0;
    const CString errorNo = spResult->GetErrorNo();
    const CString errorMsg = spResult->GetErrorMsg();
    if (errorNo != "-8000" || errorMsg.Find("[501897]") < 0) return 1;

    // Only the refused cash sells of accounts that may sell first go again,
    // each once, in one list: orders already accepted are never sent twice.
    CDealMgr::COrderList resend;
    for (INT_PTR i = 0; i < arrOrders.GetSize(); ++i) {
        COrder* o = arrOrders.GetAt(i);
        if (!o || o->eType != NX_DEAL_STOCK || o->eBS != NX_BS_SELL || o->eOT != NX_OT_CASH || o->eTT != NX_TT_STOCK)
            continue;
        if (!(o->dwOFT & 0x80) && (o->dwOFT & 0x01)) continue;  // accepted: not refused
        CComPtr<ITSObject> obj = mgr->GetTSObject(mgr->GetActServiceTSID());
        if (!obj) return 0;
        AccInfo acc;
        bool sellFirst = false;
        const int count = obj->GetAccountCount();
        for (int k = 0; k < count && !sellFirst; ++k) {
            acc.Clear();
            if (!obj->GetAccount(k, &acc)) continue;
            if (acc.nType != 0 && o->strAccDeal.CompareNoCase(NXPGetText(acc.szAccID)) != 0) continue;
            sellFirst = acc.nSellFirst == 1;
        }
        if (sellFirst) resend.Add(o);
    }
    if (resend.GetSize() == 0) return 1;
    auto& ask = vx::send::Dialogs().ot16;
    if (!ask || ask(pWnd, errorMsg, &resend, 0) != IDOK) return 0;
    const CString roid = spResult->GetOrderID();
    CDealMgr::COrderList copies;
    for (INT_PTR i = 0; i < resend.GetSize(); ++i) {
        COrder* o = resend.GetAt(i);
        o->eOT = NX_OT_SELLFIRST;
        o->ROID = roid;
        copies.Add(new COrder(*o));
    }
    int result = 0;
    mgr->SendOrder(copies, AUTH_NEW, &result, pWnd, pWnd, 1);
    for (INT_PTR i = 0; i < copies.GetSize(); ++i) delete copies.GetAt(i);
    if (bClose && pWnd && pWnd->GetSafeHwnd()) ::PostMessageA(pWnd->GetSafeHwnd(), WM_COMMAND, 8, 0);
    return 1;
}

int CDealMgr::SendWisdomOrder2(COrderList& arrOrders, AUTH_OPTION eAction, int* pResult, CWnd* pParent)
{
    if (!pParent) pParent = this;
    if (pResult) *pResult = SEND_NOT_SENT;
    if (arrOrders.GetSize() == 0 || !arrOrders.GetAt(0)) {
        ShowSendError(49140, pParent);
        return 0;
    }
    if (!GetTSObject(arrOrders.GetAt(0)->strTSID)) {
        ShowSendError(49141, pParent);
        return 0;
    }
    CString pwd;
    int bForced = 0;
    int ok = SendOrderConfirm(arrOrders, pwd, bForced, eAction, pParent);
    ITSRequest* raw = nullptr;
    if (ok) ok = SendOrderPrepareRequest(arrOrders, pwd, bForced, &raw, eAction, pParent, 1);
    CComPtr<ITSRequest> request;
    request.Attach(raw);
    // The password has gone into the request's account record: let it go.
    if (int n = pwd.GetLength()) {
        std::memset(pwd.GetBuffer(n), 0, static_cast<size_t>(n));
        pwd.ReleaseBuffer(0);
    }
    if (!ok) return 0;
    auto& wait = vx::send::Dialogs().wait;
    if (wait) wait(arrOrders, nullptr, pResult, request, eAction, 1, m_TradeDefault.ConfirmAC);
    return 1;
}

// Conditional orders are made and sent by their own confirmation; this entry
// sends nothing and says so.
int CDealMgr::SendWisdomOrder(CWnd*, COrder*) { return 0; }

int CDealMgr::SendSpecialOrder(COrderList& arrOrders, AUTH_OPTION eAction, int*, CWnd* pOwner, CWnd* pResultWnd)
{
    auto& special = vx::send::Dialogs().special;
    if (!special) return 0;
    return special(arrOrders, eAction, pOwner, pResultWnd);
}

int CDealMgr::Group2Orders(COrderList* pOut, COrder* pOrder, CWnd* pOwner)
{
    if (!pOut || !pOrder) return 0;
    const CString marker = LoadDealString(50075);
    if (!marker.IsEmpty() && pOrder->strAccKey.Find(marker) >= 0) {
        if (pOrder->eTT == NX_TT_ODD || pOrder->eTT == NX_TT_ODD_INTRADAY) {
            MsgBoxStr(LoadDealString(50077), pOwner ? pOwner : this, MB_OK);
            return 0;
        }
        auto& expand = vx::send::Dialogs().group;
        return expand ? expand(pOut, pOrder, pOwner) : 0;
    }
    pOut->Add(new COrder(*pOrder));
    return 1;
}

int CDealMgr::SetCancelSeqNo(const CString& strSeqNo)
{
    CString key = strSeqNo;
    key.MakeUpper();
    m_mapCancelSeqNo[key] = CString();
    return 1;
}

int CDealMgr::IsCancelSeqNo(const CString& strSeqNo) const
{
    CString key = strSeqNo;
    key.MakeUpper();
    CString value;
    return m_mapCancelSeqNo.Lookup(key, value) ? 1 : 0;
}

void CDealMgr::RemoveAllCancelSeqNo() { m_mapCancelSeqNo.RemoveAll(); }
