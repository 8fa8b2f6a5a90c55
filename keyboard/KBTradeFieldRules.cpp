/*
 * Holds the field logic that keyboard order panels share: account lists, price items, condition
 * codes, side colours, focus moves and tip drawing. CKBAccountList keeps ids rather than record
 * pointers; Fill builds the entries, the combo items carry indexes into them, and Record searches
 * the trade service again at each lookup. The free functions keep no state of their own and work
 * on the fields and maps the panel passes in. An order offered to a panel is tested by
 * KBTakesOrder or KBTakesStockOrder before its values are put into the fields.
 */
#include "keyboard/KBTradeFieldRules.h"

#include "markets/FuturesOrderRules.h"
#include "markets/OrderIntake.h"
#include "markets/StockInfo.h"

#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "frame/TradeColor.h"
#include "frame/TradeService.h"
#include "nxproxy/NXPRecords.h"
#include "order/Order.h"
#include "win/DC.h"

#include <cstring>

namespace {

// Reads a fixed-size character field that may fill its array without a closing null: the length
// stops at N at the latest.
template <size_t N>
CString FieldText(const char (&field)[N])
{
    return CString(field, static_cast<int>(strnlen(field, N)));
}

// The price items: text, kind, quote field, whether a buy or a sell lists it, and its group.
struct PriceItemRow {
    UINT nText;
    int nKind;
    int nField;
    bool bBuy, bSell;
    int nGroup;
};
// The row order is the order in which the items are added. KBIsMarketPrice relies on kind 4 and
// text 49017 of the first row, so those values must change together.
constexpr PriceItemRow kPriceItems[] = {
    {49017, 4, 10, true, true, KB_PRICE_MARKET},   {49020, 1, 10, true, true, KB_PRICE_LIMITS},
    {49021, 2, 11, true, true, KB_PRICE_LIMITS},   {49022, 3, 6, true, true, KB_PRICE_LIMITS},
    {49053, 0, 17, true, false, KB_PRICE_QUOTES},  {49054, 0, 18, true, false, KB_PRICE_QUOTES},
    {49048, 0, 27, false, true, KB_PRICE_QUOTES},  {49049, 0, 28, false, true, KB_PRICE_QUOTES},
};

}  // namespace

void CKBAccountList::Fill(CKBTradeCtrlCombo* pField, const CString& strTSID, int bFill,
                          const std::function<bool(int)>& accepts)
{
    if (!pField) return;
    pField->ResetContent();
    // The entries go together with the items, also when bFill is 0, so that no old item data can
    // lead to an entry of another service.
    m_vecAccounts.clear();
    CDealMgr* mgr = DealMgr();
    CTradeServiceDat* svc = bFill && mgr ? mgr->GetTradeService(strTSID) : nullptr;
    for (INT_PTR i = 0; svc && i < svc->m_accounts.GetSize(); ++i) {
        const AccInfo* acc = svc->m_accounts[i];
        if (!acc || (accepts && !accepts(acc->nType))) continue;
        // The item's data is the index of the entry just stored, not the position in the service.
        // If the second of three accounts is refused, the two items carry 0 and 1.
        m_vecAccounts.push_back({strTSID, FieldText(acc->szAccID), acc->nType});
        pField->AddItem(acc->GetAccUI(), static_cast<DWORD>(m_vecAccounts.size() - 1));
        if (pField->GetCount() > 0 && pField->GetCurSel() < 0) pField->SetCurSel(0);
    }
    if (pField->GetSafeHwnd()) pField->Invalidate();
}

AccInfo* CKBAccountList::Chosen(const CKBTradeCtrlCombo* pField) const
{
    if (!pField) return nullptr;
    const int sel = pField->GetCurSel();
    if (sel < 0 || sel >= pField->GetCount()) return nullptr;
    const DWORD n = pField->GetItemData(sel);
    if (n >= m_vecAccounts.size()) return nullptr;
    return Record(m_vecAccounts[n]);
}

AccInfo* CKBAccountList::RecordOf(const CString& strAccID) const
{
    for (const Entry& e : m_vecAccounts)
        if (e.strAccID.CompareNoCase(strAccID) == 0) return Record(e);
    return nullptr;
}

// Matches type and id exactly against the service as it is now. The returned record belongs to the
// service and should be used at once, not kept across a refill.
AccInfo* CKBAccountList::Record(const Entry& e)
{
    CDealMgr* mgr = DealMgr();
    CTradeServiceDat* svc = mgr ? mgr->GetTradeService(e.strTSID) : nullptr;
    for (INT_PTR i = 0; svc && i < svc->m_accounts.GetSize(); ++i) {
        AccInfo* acc = svc->m_accounts[i];
        if (acc && acc->nType == e.nType && FieldText(acc->szAccID) == e.strAccID) return acc;
    }
    return nullptr;
}

BOOL CKBAccountList::Select(CKBTradeCtrlCombo* pField, const CString& strAccID) const
{
    if (!pField || strAccID.IsEmpty()) return FALSE;
    for (int i = 0; i < pField->GetCount(); ++i) {
        const DWORD n = pField->GetItemData(i);
        if (n < m_vecAccounts.size() && m_vecAccounts[n].strAccID.CompareNoCase(strAccID) == 0) {
            pField->SetCurSel(i);
            return TRUE;
        }
    }
    return FALSE;
}

void KBAcceptNumberText(CKBTradeCtrlText* pField)
{
    if (!pField) return;
    pField->SetAcceptRange(' ', '~', TRUE);
    // The lead bytes: a double-byte character is taken whole with its trail byte.
    pField->SetAcceptRange(0x81, 0xFE, TRUE);
}

BOOL CKBAccountList::TakesOrderAccount(const CString& strAccID) const
{
    if (strAccID.IsEmpty()) return TRUE;
    for (const Entry& e : m_vecAccounts)
        if (e.strAccID.CompareNoCase(strAccID) == 0) return TRUE;
    return FALSE;
}

// An order of another market is refused whatever bSymbol says; the other intake results count only
// when bSymbol is true.
BOOL KBTakesOrder(const COrder& order, NX_DEAL eDeal, const CKBAccountList& accounts, bool bSymbol)
{
    const markets::OrderIntake intake = markets::CheckOrderIntake(order, eDeal);
    if (intake == markets::INTAKE_MARKET || (bSymbol && intake != markets::INTAKE_OK)) return FALSE;
    return accounts.TakesOrderAccount(order.strAccDeal);
}

BOOL KBTakesStockOrder(const COrder& order, const CKBAccountList& accounts, const CKBTradeCtrlCombo* pAccount)
{
    if (!KBTakesOrder(order, NX_DEAL_STOCK, accounts)) return FALSE;
    // An order without an account is judged by the account chosen in the field. If no record is
    // found, the credit test is left out and the order is taken.
    const AccInfo* acc = order.strAccDeal.IsEmpty() ? accounts.Chosen(pAccount) : accounts.RecordOf(order.strAccDeal);
    return !acc || markets::CreditOrderRefusal(*acc, order.eOT).IsEmpty();
}

void KBFillPriceItems(CKBTradeCtrlPrice* pPrice, const CString& strSide)
{
    KBFillPriceItems(pPrice, strSide.CompareNoCase("B") == 0, strSide.CompareNoCase("S") == 0);
}

void KBAddPriceItems(CKBTradeCtrlPrice* pPrice, bool bBuy, bool bSell, int nGroups)
{
    // A row is added when its group bit is in nGroups and it fits a requested side. With
    // KB_PRICE_ALL, a buy alone gets the four named prices and two bids, six items; both sides
    // together get all eight.
    for (const PriceItemRow& row : kPriceItems)
        if ((row.nGroup & nGroups) && ((bBuy && row.bBuy) || (bSell && row.bSell)))
            pPrice->AddPriceItem(LoadResString(row.nText), row.nKind, row.nField);
}

void KBFillPriceItems(CKBTradeCtrlPrice* pPrice, bool bBuy, bool bSell, int nGroups)
{
    if (!pPrice) return;
    pPrice->ClearPriceItems();
    KBAddPriceItems(pPrice, bBuy, bSell, nGroups);
    pPrice->SetCaption(LoadResString(50256));
    pPrice->SetPrice(0, "", 0);
}

void KBSetCondCodes(CKBTradeCtrlText* pCond, CMapStringToString& mapCode, CMap<CString, LPCSTR, NX_COND, NX_COND>& mapCond,
                    bool bMarketPrice)
{
    if (!pCond) return;
    pCond->ClearAcceptChars();
    mapCode.RemoveAll();
    mapCond.RemoveAll();
    // The market's conditions in their order; a market price is never ROD.
    int count = 0;
    const markets::FutCondEntry* entries = markets::FutCondEntries(&count);
    // Codes are numbered as they are handed out, so a skipped ROD leaves no gap. With ROD, IOC and
    // FOK listed, a market price gives IOC "1" and FOK "2"; code ends at '3' and the accepted
    // range is '1' to '2'.
    char code = '1';
    for (int i = 0; i < count; ++i) {
        const NX_COND cond = entries[i].value;
        if (bMarketPrice && cond == NX_COND_ROD) continue;
        const CString key(code);
        mapCode.SetAt(key, cond == NX_COND_ROD ? "ROD" : cond == NX_COND_IOC ? "IOC" : "FOK");
        mapCond.SetAt(key, cond);
        ++code;
    }
    pCond->SetAcceptRange('1', static_cast<UINT>(code - 1), TRUE);
    pCond->SetText("");
    if (pCond->GetSafeHwnd()) pCond->Invalidate();
}

bool KBIsMarketPrice(const CString& strText) { return strText.CompareNoCase(LoadResString(49017)) == 0; }

bool KBIsMarketPrice(const CKBTradeCtrlPrice* pPrice)
{
    return pPrice && pPrice->GetPriceType() == 4 && KBIsMarketPrice(pPrice->GetText());
}

COLORREF KBSideColor(char cSide)
{
    if (cSide == 'B') return GetColor(0);
    if (cSide == 'S') return GetColor(1);
    return ::GetSysColor(COLOR_INFOTEXT);
}

UINT KBMoveTarget(const CUIntArray& arrIDs, UINT nID, bool bBackward, bool bWrap)
{
    const INT_PTR n = arrIDs.GetSize();
    if (n == 0) return 0;
    // An id that is not listed keeps index -1, so prev and next both stay 0, the first field. From
    // the last of nine fields, a forward move gives 0 with wrapping and 8 without.
    INT_PTR index = -1;
    for (INT_PTR i = 0; i < n; ++i)
        if (arrIDs[i] == nID) index = i;
    INT_PTR prev = 0, next = 0;
    if (index >= 0) {
        prev = index - 1;
        next = index + 1;
        if (prev < 0) prev = bWrap ? n - 1 : 0;
        if (next >= n) next = bWrap ? 0 : n - 1;
    }
    return arrIDs[bBackward ? prev : next];
}

BOOL KBMoveByKey(UINT nVK, const std::function<void(BOOL, BOOL)>& move)
{
    if (nVK != VK_RETURN && nVK != VK_RIGHT && nVK != VK_LEFT) return FALSE;
    // The arguments are backward and wrap: Left passes TRUE, FALSE; Right FALSE, FALSE; Enter
    // FALSE, TRUE.
    move(nVK == VK_LEFT, nVK == VK_RETURN);
    return TRUE;
}

void DrawKBTipText(CDC* pDC, const CRect& rcBox, const CString& strText, LONG nHeight, LONG nWeight, UINT nFormat)
{
    LOGFONT lf{};
    lf.lfHeight = nHeight;
    lf.lfWeight = nWeight;
    std::strcpy(lf.lfFaceName, "新細明體");
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* old = pDC->SelectObject(&font);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(::GetSysColor(COLOR_INFOTEXT));
    CRect r = rcBox;
    r.left += 1;
    pDC->DrawText(strText, strText.GetLength(), &r, nFormat);
    // The old font must be back in the device context before the local CFont is destroyed at the
    // end of the function.
    pDC->SelectObject(old);
}
