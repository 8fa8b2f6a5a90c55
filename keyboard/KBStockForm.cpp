/*
 * Holds the steps that keyboard stock order forms share: creating and preparing the fields,
 * filling them from an order, following the typed stock and building an order from what was
 * entered. BuildKBStockOrder checks account, order kind, symbol, credit, volume and price in that
 * order and stops at the first that fails, mostly through RefuseKBOrder. It writes into the order
 * as it goes, so after a 0 the order is only partly filled and must not be used. The functions
 * keep no state of their own between calls.
 */
#include "keyboard/KBStockForm.h"

#include "keyboard/KBStockKey.h"
#include "keyboard/KBTradeCtrlCombo.h"
#include "keyboard/KBTradeFieldRules.h"
#include "keyboard/KBTradeInterface.h"
#include "keyboard/KBTradePanel.h"

#include "common/TradeSymbolUtil.h"
#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "markets/OrderInputCheck.h"
#include "markets/StockInfo.h"
#include "markets/StockOrderFill.h"
#include "order/Order.h"
#include "order/OrderUtil.h"
#include "vxutil/VxLogMgr.h"
#include "win/DC.h"
#include "win/Map.h"


namespace {

enum : UINT {
    IDS_LOGIN = 49131,        // "請至控制台帳號登入"
    IDS_ACC_SEL = 49132,      // "交易帳號錯誤"
    IDS_ACC_INFO = 49133,     // "交易帳號組態錯誤"
    IDS_NEED_SYMBOL = 49134,  // "請選擇交易商品"
    IDS_NEED_PRICE = 49136,   // "請輸入商品價格"
    IDS_NEED_KIND = 50281,    // "請選擇交易別"
};

// The names of the named price types 1 to 4.
constexpr UINT kNamedPrice[5] = {0, 49020, 49021, 49022, 49017};  // 漲停價 跌停價 平盤價 市價

// The control id of a form's field, the one a refusal makes active.
UINT IdOf(const CWnd* pField) { return pField ? static_cast<UINT>(pField->GetDlgCtrlID()) : 0; }

}  // namespace

// All the fields come up or none does: 0 on success, -1 otherwise. If the second of three fails,
// the first is destroyed through the panel, the second and third are deleted in the loop, and the
// third is never tried.
int CreateKBFields(CKBTradePanel* pPanel, std::initializer_list<KBNewField> fields)
{
    bool ok = true;
    for (const KBNewField& f : fields) {
        if (ok && f.pField->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), pPanel, f.nID)) continue;
        ok = false;
        if (!f.pField->GetSafeHwnd()) delete f.pField;  // never made a child: the field list cannot reach it
    }
    if (ok) return 0;
    pPanel->DestroyFields();
    // Run for every entry, created or not, since the caller's pointers to these fields no longer
    // hold.
    for (const KBNewField& f : fields) f.forget();
    return -1;
}

// A null map, a zero caption or a null text leaves that setting as it is; an empty text is not
// null and does clear the field.
void SetupKBField(CKBTradeCtrlText* pField, CKBTradeInterface* pOwner, const CUIntArray& arrKeys,
                  CMapStringToString* pCodeMap, UINT nCaption, const char* lpszText)
{
    pField->SetForwardKeys(arrKeys, TRUE);
    if (pCodeMap) pField->SetCodeMap(pCodeMap);
    pField->SetOwner(pOwner);
    if (nCaption) pField->SetCaption(LoadResString(nCaption));
    if (lpszText) pField->SetText(lpszText);
}

// The three fields must exist already, as none is checked here. The price field takes its own set
// of forwarded keys, while stock and volume share one.
void SetupKBStockFields(CKBTradeInterface* pOwner, CKBTradeCtrlText* pStock, UINT nStockCaption,
                        CKBTradeCtrlText* pVolume, UINT nVolumeCaption, CKBTradeCtrlPrice* pPrice,
                        UINT nPriceCaption, const CUIntArray& arrMoves, const CUIntArray& arrPriceKeys)
{
    pStock->ClearAcceptChars();
    pStock->SetAcceptRange('0', '9', TRUE);
    pStock->SetAcceptRange('a', 'z', TRUE);
    pStock->SetAcceptRange('A', 'Z', TRUE);
    SetupKBField(pStock, pOwner, arrMoves, nullptr, nStockCaption, "");
    pVolume->ClearAcceptChars();
    KBAcceptNumberText(pVolume);
    SetupKBField(pVolume, pOwner, arrMoves, nullptr, nVolumeCaption, "");
    pPrice->ClearAcceptChars();
    KBAcceptNumberText(pPrice);
    pPrice->SetMaxLength(8);
    SetupKBField(pPrice, pOwner, arrPriceKeys, nullptr, nPriceCaption, "");
}

void DrawKBHint(CDC* pDC, const CRect& rcBox, const CString& strText, bool bTwoLines)
{
    // The frame is drawn even without a text, so an empty hint still shows its box.
    DrawFrameRect(pDC, rcBox);
    if (strText.IsEmpty()) return;
    CRect r = rcBox;
    r.DeflateRect(1, 1);
    if (bTwoLines) r.top += 3;
    const UINT lines = bTwoLines ? DT_WORDBREAK : DT_SINGLELINE;
    DrawKBTipText(pDC, r, strText, -12, 0, DT_VCENTER | lines | DT_NOPREFIX | DT_END_ELLIPSIS);
}

// Always returns 0, so a check can refuse and leave in one statement. A null tag keeps the refusal
// out of the log, as for a kind, code or price simply left empty; a field id of 0 leaves the
// active field alone.
int RefuseKBOrder(const KBStockOrderForm& form, const CString& strText, const char* lpszTag, CWnd* pOwner, UINT nField)
{
    if (lpszTag)
        if (CVxLogMgr* log = LogMgr()) log->WriteLog(form.lpszLogClass, lpszTag, strText);
    CKBTradePanel::ShowErrorMsg(strText, pOwner);
    if (nField && form.pPanel) form.pPanel->ActivateField(nField);
    return 0;
}

int BuildKBStockOrder(const KBStockOrderForm& f, COrder* pOrder)
{
    if (!pOrder) return 0;
    CWnd* panel = f.pPanel;
    pOrder->eType = NX_DEAL_STOCK;
    if (CDealMgr* mgr = DealMgr()) pOrder->strTSID = mgr->GetActServiceTSID();

    // No field is made active here: with an empty list there is no account to choose.
    if (!f.pAccount || f.pAccount->GetCount() == 0) return RefuseKBOrder(f, LoadResString(IDS_LOGIN), "CHECK_ACC", panel, 0);
    if (f.pAccount->GetCurSel() < 0) return RefuseKBOrder(f, LoadResString(IDS_ACC_SEL), "CHECK_ACCSEL", panel, IdOf(f.pAccount));
    // An account whose id or key the request could not carry whole is as
    // unusable as one without a record.
    if (!f.pSelected || !markets::FillOrderAccount(*pOrder, *f.pSelected))
        return RefuseKBOrder(f, LoadResString(IDS_ACC_INFO), "CHECK_ACCINFO", panel, IdOf(f.pAccount));

    if (!f.pTradeType) return 0;
    if (f.pTradeType->GetText().IsEmpty()) return RefuseKBOrder(f, LoadResString(IDS_NEED_KIND), nullptr, nullptr, IdOf(f.pTradeType));

    CString code = f.pStock ? f.pStock->GetText() : CString();
    code.Trim();
    if (code.IsEmpty()) return RefuseKBOrder(f, LoadResString(IDS_NEED_SYMBOL), nullptr, panel, IdOf(f.pStock));
    // The lookup writes the listed id and name into the order. An unlisted code is taken as typed
    // only when the form allows it, and must still pass the lot check below.
    if (!markets::ListedOrderSymbol(code, pOrder->strProdID, pOrder->strProdName) && f.bUnknownAsTyped)
        pOrder->strProdID = code;

    // Set before the volume is checked, because CheckVolValid asks the order itself and its error
    // text depends on the session.
    pOrder->eBS = f.eBS;
    pOrder->eTT = f.eTT;
    pOrder->eOT = f.eOT;
    pOrder->ePT = static_cast<NX_PT>(f.pPrice ? f.pPrice->GetPriceType() : 0);
    // Lots are counted with the symbol's own lot: a symbol without one takes no order.
    if (!pOrder->IsVolUnitKnown()) return RefuseKBOrder(f, LoadResString(IDS_NEED_SYMBOL), "CHECK_NAME", panel, IdOf(f.pStock));
    const CString credit = markets::CreditOrderRefusal(*f.pSelected, f.eOT);
    if (!credit.IsEmpty()) return RefuseKBOrder(f, credit, "CHECK_OT", panel, IdOf(f.pTradeType));

    if (!f.pVolume) return 0;
    int vol = 0;
    const markets::StockVolume check = markets::ReadStockVolume(f.pVolume->GetText(), pOrder->GetVolUnit(), &vol);
    CString volText = markets::StockVolumeText(check);
    if (check == markets::STOCKVOL_OK) {
        pOrder->nVol = vol;
        // A volume that reads well can still be refused by the order's own check; both kinds of
        // refusal leave through the same message below.
        if (!pOrder->CheckVolValid(nullptr))
            volText = COrderUtil::OrderCheckErrorString(ORDER_CHECK_ERROR(-11), pOrder->strProdID, pOrder->eTT);
    }
    if (!volText.IsEmpty()) return RefuseKBOrder(f, volText, "CHECK_VOL", panel, IdOf(f.pVolume));

    if (!f.pPrice) return 0;
    // The fixed-price session and the named prices carry no price of their own.
    if (pOrder->eTT == NX_TT(2) || (pOrder->ePT >= 1 && pOrder->ePT <= f.nLastNamedPrice)) {
        pOrder->fPrice = 0;
        return 1;
    }
    // The text as every form reads a price, whether typed or put in with an
    // order, and that reading alone decides: "10.6.0" is no 10.6, nor "nan" a
    // price, while "+1060" and "01060" are 1060 here as in every other face.
    double price = 0;
    const markets::InputCheck read = f.pPrice->ReadTypedPrice(NX_DEAL_STOCK, &price);
    if (read == markets::INPUT_EMPTY) return RefuseKBOrder(f, LoadResString(IDS_NEED_PRICE), nullptr, panel, IdOf(f.pPrice));
    if (read != markets::INPUT_OK)
        return RefuseKBOrder(f, markets::PriceCheckText(read), "CHECK_PRICE", panel, IdOf(f.pPrice));
    pOrder->fPrice = price;
    // A typed 0 reads as a number but is refused, since 0 is what an order without a price of its
    // own carries.
    if (pOrder->fPrice == 0) return RefuseKBOrder(f, LoadResString(IDS_NEED_PRICE), "CHECK_PRICE", panel, IdOf(f.pPrice));
    return 1;
}

// Cuts at the last dot only: "1234.AB" gives "1234" and "12.34.AB" gives "12.34". An id without a
// dot comes back whole.
CString KBStockCodeOfID(const CString& strID)
{
    const int dot = strID.ReverseFind('.');
    return dot >= 0 ? strID.Left(dot) : strID;
}

void FillKBStockPrice(CKBTradeCtrlPrice* pPrice, COrder* pOrder, CStockKey* pKey, NX_BS eBS, DWORD dwFlags,
                      int nLastNamedPrice)
{
    if (!pPrice || !pOrder) return;
    const int pt = pOrder->ePT;
    // The second limit keeps the index inside kNamedPrice, whose last entry is 4, whatever the
    // form passes.
    if (pt >= 1 && pt <= nLastNamedPrice && pt <= 4) {
        pPrice->SetPrice(pOrder->fPrice, LoadResString(kNamedPrice[pt]), pt);
        return;
    }
    // With this flag the proposed price replaces the one in the order as well as the one shown.
    if (dwFlags & 1) pOrder->fPrice = COrderUtil::GetFitPrice(pKey, eBS);
    pPrice->SetPrice(pOrder->fPrice, CKBTradePanel::FormatPrice(pOrder->fPrice, 3, TRUE), 0);
}

void FillKBStockVolume(CKBTradeCtrlText* pVolume, CKBTradeCtrlText* pPrice, int nLots, bool bLeaveEmpty)
{
    if (!pVolume) return;
    CString text;
    text.Format("%d", nLots);
    pVolume->SetText(text);
    // Also decides where typing goes on: in the emptied volume, or in the price when the lots are
    // kept.
    if (bLeaveEmpty) {
        pVolume->SetText("");
        pVolume->SetActive(TRUE);
    } else if (pPrice) {
        pPrice->SetActive(TRUE);
    }
}

// A fixed-price session takes no typed or listed price, in line with the 0 that BuildKBStockOrder
// stores for it. Leaving the session reopens the field but does not bring the old price back.
void EnableKBPriceForSession(CKBTradeCtrlPrice* pPrice, bool bFixedPrice)
{
    if (!pPrice) return;
    if (bFixedPrice) {
        pPrice->SetPrice(0, CString(), 0);
        pPrice->EnableWindow(FALSE);
        pPrice->SetDropEnable(FALSE);
    } else {
        pPrice->SetDropEnable(TRUE);
        pPrice->EnableWindow(TRUE);
    }
    pPrice->Invalidate();
}

void ClearKBPriceAndVolume(CKBTradeCtrlPrice* pPrice, CKBTradeCtrlText* pVolume)
{
    if (pPrice) {
        pPrice->SetPrice(0, CString(), 0);
        pPrice->Invalidate();
    }
    if (pVolume) {
        pVolume->SetText("");
        pVolume->Invalidate();
    }
}

// TRUE only when the key now follows the typed stock. The id is handed back in every case, empty
// for an unlisted code, while the name is written on success alone, so on FALSE the caller still
// holds its old one.
BOOL TrackKBStock(CKBStockKey& key, const CString& strTyped, CString* pID, CString* pName)
{
    CString code = strTyped;
    code.Trim();
    // The code is looked up as the order will name it (padded to four
    // digits), so that the name and quotes shown are those of the stock sent.
    CString id, name;
    // Emptied in case the failed lookup wrote something, as the test below goes by the id alone.
    if (!code.IsEmpty() && !markets::ListedOrderSymbol(code, id, name)) id.Empty();
    if (pID) *pID = id;
    if (id.IsEmpty()) {
        // Let go so that the key does not keep following the stock typed before.
        key.Release();
        return FALSE;
    }
    if (!key.Set(id)) return FALSE;
    if (pName) *pName = name;
    return TRUE;
}
