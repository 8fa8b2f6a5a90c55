/*
 * Turns what is typed into a row of keyboard fields into a futures order, and puts a given order
 * back into those fields. CKBTradeFutureBase supplies the account, type, price, condition and
 * day-trade steps; CKBTradeFutures adds side, product, month and lots. A new product refills the
 * months, and the chosen month decides m_pFuturesKey, which quotes, lot checks and fitted prices
 * use. Combo items carry indexes into m_vecProducts and m_vecMonths, so items and vectors must be
 * refilled together. OnOrder builds the order through UI2Order and sends it to the trade bar.
 */
#include "keyboard/KBTradeFutures.h"

#include "keyboard/KBTradeBar.h"

#include "markets/FuturesOrderRules.h"
#include "markets/OrderInputCheck.h"

#include "common/TradeSymbolUtil.h"
#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "nxproxy/NXPRecords.h"
#include "order/Order.h"
#include "order/OrderUtil.h"
#include "ridavuv/StockKey.h"
#include "vxutil/VxLogMgr.h"
#include "win/DC.h"
#include "xtp/XtpManagers.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CKBTradeFutureBase, CKBTradeBase)
IMPLEMENT_DYNCREATE(CKBTradeFutures, CKBTradeFutureBase)

BEGIN_MESSAGE_MAP(CKBTradeFutureBase, CKBTradeBase)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_MESSAGE(WM_USER + 100, CKBTradeFutureBase::OnDataNotify)
END_MESSAGE_MAP()

namespace {

constexpr const char* kLogWhere = "CKBTradeFutureBase";

// These are the three keys KBMoveByKey understands; a field hands them on instead of using them
// itself, and OnFieldKey turns them into focus moves.
void AddForwardedKeys(CKBTradeCtrlText* pField)
{
    CUIntArray keys;
    keys.Add(VK_LEFT);
    keys.Add(VK_RIGHT);
    keys.Add(VK_RETURN);
    pField->SetForwardKeys(keys, TRUE);
}

// The code whose value in a code map is the value given; the fallback when none is.
template <class V>
CString CodeOfValue(const CMap<CString, LPCSTR, V, V>& map, V value, LPCSTR lpszFallback)
{
    // The whole map is walked and the last match wins, in no defined order. That suits maps with
    // one code per value, such as m_mapOffset; the side maps hold "b" and "B" for the same value
    // and would give either.
    CString found = lpszFallback;
    for (POSITION pos = map.GetStartPosition(); pos;) {
        CString code;
        V v{};
        map.GetNextAssoc(pos, code, v);
        if (v == value) found = code;
    }
    return found;
}

}  // namespace

// ---- CKBTradeFutureBase -----------------------------------------------------------

CString CKBTradeFutureBase::Trimmed(CString s)
{
    s.Trim();
    return s;
}

// Compares without outer blanks and without case, so "tx" becoming "TX " does not count as a
// change and triggers no refill.
bool CKBTradeFutureBase::Changed(const CString& strOld, const CString& strNew)
{
    return Trimmed(strOld).CompareNoCase(Trimmed(strNew)) != 0;
}

void CKBTradeFutureBase::Repaint(CWnd* pWnd)
{
    if (pWnd && pWnd->GetSafeHwnd()) {
        // Invalidate only marks the window; UpdateWindow makes it paint now rather than when the
        // message queue gets to it.
        pWnd->Invalidate();
        pWnd->UpdateWindow();
    }
}

CKBTradeFutureBase::CKBTradeFutureBase() = default;

// The panel owns its key; SetKey releases the earlier ones and this releases the last.
CKBTradeFutureBase::~CKBTradeFutureBase() { delete m_pFuturesKey; }

// A return of -1 makes the window creation fail, so a panel whose fields could not be built does
// not come into being.
int CKBTradeFutureBase::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CKBTradeBase::OnCreate(lpcs) == -1) return -1;
    return InitFields() ? 0 : -1;
}

void CKBTradeFutureBase::OnDestroy()
{
    // The fields go while the panel window still exists. The pointers are nulled right after,
    // because the other methods take a null pointer to mean that there is no such field.
    DestroyFields();
    m_pCtrlAccount = nullptr;
    m_pCtrlType = nullptr;
    m_pCtrlPrice = nullptr;
    m_pCtrlCond = nullptr;
    m_pCtrlDayTrade = nullptr;
    CKBTradeBase::OnDestroy();
}

// The two results run opposite ways: CreateFields gives 0 for success, InitFields 1. OnCreate
// turns the latter back into the 0 or -1 that Windows expects.
int CKBTradeFutureBase::InitFields() { return CreateFields() == 0 ? 1 : 0; }

// Gives a field with a live window or null, never an object without a window: when Create fails
// the object is deleted here. The rectangle is empty because the layout step sets the real
// position later.
template <class T>
T* CKBTradeFutureBase::MakeField(UINT nID)
{
    auto* field = new (std::nothrow) T;
    if (!field) return nullptr;
    if (!field->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, nID)) {
        delete field;
        return nullptr;
    }
    return field;
}

// The template body is in this source file, so field types needed by other sources must be
// instantiated here; a new one is added to this list.
template CKBTradeCtrlText* CKBTradeFutureBase::MakeField<CKBTradeCtrlText>(UINT);
template CKBTradeCtrlCombo* CKBTradeFutureBase::MakeField<CKBTradeCtrlCombo>(UINT);
template CKBTradeCtrlTypedCombo* CKBTradeFutureBase::MakeField<CKBTradeCtrlTypedCombo>(UINT);
template CKBTradeCtrlPrice* CKBTradeFutureBase::MakeField<CKBTradeCtrlPrice>(UINT);
template CKBTradeCtrlDoubleText* CKBTradeFutureBase::MakeField<CKBTradeCtrlDoubleText>(UINT);
template CKBTradeCtrlDoubleTypedCombo* CKBTradeFutureBase::MakeField<CKBTradeCtrlDoubleTypedCombo>(UINT);

// Common first step of the field setups: the owner, the keys handed on and the caption. A caption
// of 0 leaves the caption alone; the price field passes 0 because KBFillPriceItems sets it.
void CKBTradeFutureBase::PrepareField(CKBTradeCtrlText* pField, UINT nCaption)
{
    pField->SetOwner(this);
    AddForwardedKeys(pField);
    if (nCaption) pField->SetCaption(LoadResString(nCaption));
}

int CKBTradeFutureBase::SetupAccountField()
{
    if (!m_pCtrlAccount) return 0;
    PrepareField(m_pCtrlAccount, 50245);
    if (m_pCtrlAccount->GetCount() > 0) m_pCtrlAccount->SetCurSel(0);
    return 1;
}

// Prepares a field that takes a single character, 1 or 2, and translates it through mapCode. For
// the day-trade field "1" stands for "Y" and "2" for "N". The field gets the map's address, so the
// map passed in has to be a member that lives as long as the field.
void CKBTradeFutureBase::PrepareCodeField(CKBTradeCtrlText* pField, UINT nCaption, CMapStringToString& mapCode,
                                          LPCSTR lpszFirst, LPCSTR lpszSecond)
{
    PrepareField(pField, nCaption);
    pField->SetAcceptRange('1', '2', TRUE);
    pField->SetMaxLength(1);
    mapCode.RemoveAll();
    mapCode.SetAt("1", lpszFirst);
    mapCode.SetAt("2", lpszSecond);
    pField->SetCodeMap(&mapCode);
}

int CKBTradeFutureBase::SetupTypeField()
{
    if (!m_pCtrlType) return 0;
    // Here the code map gives each code back unchanged; the words for the two codes are in
    // m_mapTypeText, where GetTypeText looks them up for the caption.
    PrepareCodeField(m_pCtrlType, 50265, m_mapTypeCode, "1", "2");
    m_mapTypeText.RemoveAll();
    m_mapTypeText.SetAt("1", LoadResString(50265));
    m_mapTypeText.SetAt("2", LoadResString(50266));
    return 1;
}

int CKBTradeFutureBase::SetupBSField(CKBTradeCtrlText* pField, CMapStringToString& mapCode,
                                     CMap<CString, LPCSTR, NX_BS, NX_BS>& mapBS)
{
    if (!pField) return 0;
    PrepareField(pField, 50252);
    CUIntArray chars;
    for (char c : {'b', 's', 'B', 'S'}) chars.Add(static_cast<UINT>(c));
    pField->SetAcceptChars(chars, TRUE);
    pField->SetMaxLength(1);
    mapCode.RemoveAll();
    mapBS.RemoveAll();
    // Both maps need the small and the capital letter, since map lookups distinguish case. mapCode
    // gives the letter to show, mapBS the side that goes into the order; typing "b" shows "B" and
    // yields NX_BS_BUY.
    for (const char* code : {"b", "B"}) {
        mapCode.SetAt(code, "B");
        mapBS.SetAt(code, NX_BS_BUY);
    }
    for (const char* code : {"s", "S"}) {
        mapCode.SetAt(code, "S");
        mapBS.SetAt(code, NX_BS_SELL);
    }
    pField->SetCodeMap(&mapCode);
    pField->SetText("");
    return 1;
}

int CKBTradeFutureBase::SetupPriceField()
{
    if (!m_pCtrlPrice) return 0;
    PrepareField(m_pCtrlPrice, 0);
    KBAcceptNumberText(m_pCtrlPrice);
    m_pCtrlPrice->SetMaxLength(8);
    // The items of both sides until a side is typed.
    KBFillPriceItems(m_pCtrlPrice, true, true);
    return 1;
}

int CKBTradeFutureBase::SetupCondField()
{
    if (!m_pCtrlCond) return 0;
    PrepareField(m_pCtrlCond, 50257);
    m_pCtrlCond->SetMaxLength(1);
    m_pCtrlCond->SetCodeMap(&m_mapCondCode);
    // Starts with the codes of a price that is not a market price, where ROD is included;
    // UpdateCondByPrice changes them when a market price is chosen.
    KBSetCondCodes(m_pCtrlCond, m_mapCondCode, m_mapCond, false);
    return 1;
}

int CKBTradeFutureBase::SetupDayTradeField()
{
    if (!m_pCtrlDayTrade) return 0;
    PrepareCodeField(m_pCtrlDayTrade, 49028, m_mapDayTradeCode, "Y", "N");
    // Looked up by the same "1" and "2" as the code map above: "1" orders a day trade, "2" leaves
    // the offset automatic.
    m_mapOffset.RemoveAll();
    m_mapOffset.SetAt("1", NX_OFFSET_DAYTRADE);
    m_mapOffset.SetAt("2", NX_OFFSET_AUTO);
    ResetDayTrade();
    return 1;
}

void CKBTradeFutureBase::ResetDayTrade()
{
    if (!m_pCtrlDayTrade) return;
    // Day trade when the user's safety settings prefer it, else automatic.
    m_pCtrlDayTrade->SetText(markets::PreferredFutOffset() == NX_OFFSET_DAYTRADE ? "1" : "2");
    Repaint(m_pCtrlDayTrade);
}

// A code without an entry, such as the empty text, gets the general caption 50251.
CString CKBTradeFutureBase::GetTypeText(const CString& strCode) const
{
    CString text;
    if (m_mapTypeText.Lookup(strCode, text)) return text;
    return LoadResString(50251);
}

void CKBTradeFutureBase::FillBackground(CDC* pDC)
{
    FillPanelBackground(pDC);
}

void CKBTradeFutureBase::OnDraw(CDC* pDC)
{
    if (!pDC) return;
    FillBackground(pDC);
    // DrawTipFrame has to draw first, as it also returns the rectangle that the tip text is placed
    // in.
    DrawCaptions(pDC, DrawTipFrame(pDC));
    DrawExtra(pDC, m_rcInfo);
}

// The tip follows the active field. In the condition field it also depends on the price: a
// filled-in price of kind 4 gets text 50285, others 50274. Zero means no tip, and DrawCaptions
// then draws nothing.
UINT CKBTradeFutureBase::TipTextID() const
{
    if (m_pCtrlType && m_pCtrlType->IsActive()) return 50273;
    if (m_pCtrlCond && m_pCtrlCond->IsActive())
        return m_pCtrlPrice && !m_pCtrlPrice->GetText().IsEmpty() && m_pCtrlPrice->GetPriceType() == 4 ? 50285 : 50274;
    if (m_pCtrlDayTrade && m_pCtrlDayTrade->IsActive()) return 50275;
    return 0;
}

void CKBTradeFutureBase::DrawCaptions(CDC* pDC, const CRect& rc)
{
    const UINT text = TipTextID();
    if (!text) return;
    DrawKBTipText(pDC, rc, LoadResString(text), -13, 400, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
}

void CKBTradeFutureBase::MoveFocus(UINT nID, BOOL bBackward, BOOL bWrap)
{
    FocusField(KBMoveTarget(m_arrFieldID, nID, bBackward != FALSE, bWrap != FALSE));
}

BOOL CKBTradeFutureBase::OnFieldKey(UINT nID, UINT nVK)
{
    return KBMoveByKey(nVK, [&](BOOL bBackward, BOOL bWrap) { MoveFocus(nID, bBackward, bWrap); });
}

BOOL CKBTradeFutureBase::GetQuoteText(int nField, CString& strText)
{
    return markets::FuturesQuoteText(m_pFuturesKey, nField, strText);
}

// Gaining focus redraws the product, month or price field concerned. The tip area is invalidated
// on gaining and on losing focus, because TipTextID depends on which field is active.
void CKBTradeFutureBase::OnFieldFocus(UINT nID, BOOL bActive)
{
    if (bActive) {
        CKBTradeCtrlText* fields[] = {ProductField(), MonthField(), m_pCtrlPrice};
        for (CKBTradeCtrlText* f : fields)
            if (f && f->GetDlgCtrlID() == static_cast<int>(nID)) Repaint(f);
    }
    if (GetSafeHwnd()) InvalidateRect(&m_rcTip);
}

int CKBTradeFutureBase::FocusField(UINT nID) { return ActivateField(nID); }

void CKBTradeFutureBase::UpdateCondByPrice(const CString& strOld, const CString& strNew)
{
    if (!m_pCtrlPrice || !Changed(strOld, strNew)) return;
    const bool wasMarket = KBIsMarketPrice(strOld);
    const bool isMarket = KBIsMarketPrice(m_pCtrlPrice);
    // The codes are rebuilt only when the price crosses between market and other, since rebuilding
    // empties the condition field. Going from "18000" to "18001" keeps the condition typed; going
    // to the market price drops ROD and makes "1" mean IOC.
    if (wasMarket != isMarket) SetCondCodes(isMarket);
}

void CKBTradeFutureBase::SetCondCodes(BOOL bMarket)
{
    KBSetCondCodes(m_pCtrlCond, m_mapCondCode, m_mapCond, bMarket != FALSE);
}

// An empty field or a code not in the current map gives NX_COND_NONE, which CondToOrder refuses.
NX_COND CKBTradeFutureBase::GetUiCond() const
{
    NX_COND cond = NX_COND_NONE;
    if (m_pCtrlCond && m_mapCond.Lookup(m_pCtrlCond->GetText(), cond)) return cond;
    return NX_COND_NONE;
}

// Unlike the condition, a missing or unknown code is not an error here: it falls back to the
// automatic offset.
NX_OFFSET CKBTradeFutureBase::GetUiOffset() const
{
    NX_OFFSET offset = NX_OFFSET_AUTO;
    if (m_pCtrlDayTrade && m_mapOffset.Lookup(m_pCtrlDayTrade->GetText(), offset)) return offset;
    return NX_OFFSET_AUTO;
}

// The argument a doubles as the fill switch: with 0 the account list is emptied and stays empty. A
// null service id is passed to the list as an empty string.
void CKBTradeFutureBase::EnableDeal(LPCSTR lpszTSID, int a, int b)
{
    CKBTradeBase::EnableDeal(lpszTSID, a, b);
    FillAccountList(m_pCtrlAccount, lpszTSID ? lpszTSID : "", a);
}

void CKBTradeFutureBase::FillAccountList(CKBTradeCtrlCombo* pField, const CString& strTSID, int bFill)
{
    // IsSupportAccType decides which account types get into the list; orders for accounts left out
    // are then turned down by KBTakesOrder.
    m_accounts.Fill(pField, strTSID, bFill, [this](int type) { return IsSupportAccType(type) != FALSE; });
}

BOOL CKBTradeFutureBase::SelectAccount(const CString& strAccID, CKBTradeCtrlCombo* pField)
{
    return m_accounts.Select(pField, strAccID);
}

BOOL CKBTradeFutureBase::SelectCond(NX_COND eCond)
{
    if (!m_pCtrlCond) return FALSE;
    // The code depends on the price kind at this moment: IOC is "2" beside a limit price and "1"
    // beside a market price. The price must therefore be set first. A condition with no code now
    // falls back to "1".
    m_pCtrlCond->SetText(CodeOfValue(m_mapCond, eCond, "1"));
    Repaint(m_pCtrlCond);
    return TRUE;
}

BOOL CKBTradeFutureBase::SelectOffset(NX_OFFSET eOffset)
{
    if (!m_pCtrlDayTrade) return FALSE;
    m_pCtrlDayTrade->SetText(CodeOfValue(m_mapOffset, eOffset, "2"));
    Repaint(m_pCtrlDayTrade);
    return TRUE;
}

// Returns a pointer into m_vecProducts, or null when nothing valid is chosen. FillProductItems
// replaces that vector, so the pointer must not be kept across a refill.
const markets::FuturesProduct* CKBTradeFutureBase::ChosenProduct() const
{
    CKBTradeCtrlTypedCombo* field = ProductField();
    if (!field) return nullptr;
    const int sel = field->GetCurSel();
    if (sel < 0 || sel >= field->GetCount()) return nullptr;
    const DWORD n = field->GetItemData(sel);
    return n < m_vecProducts.size() ? &m_vecProducts[n] : nullptr;
}

// The pointer is into m_vecMonths and ends with the next FillMonthList.
const markets::FuturesMonth* CKBTradeFutureBase::MonthOfItem(DWORD dwData) const
{
    return dwData < m_vecMonths.size() ? &m_vecMonths[dwData] : nullptr;
}

void CKBTradeFutureBase::FillProductItems(CKBTradeCtrlTypedCombo* pField)
{
    if (!pField) return;
    pField->ResetContent();
    m_vecProducts = markets::FuturesProducts();
    // The index is the item's data and the way back to the product, so m_vecProducts must keep its
    // order as long as these items are listed.
    for (size_t i = 0; i < m_vecProducts.size(); ++i) pField->AddItem(m_vecProducts[i].strCode, static_cast<DWORD>(i));
}

// Switches between the single-contract and the spread panel when the type code changes. On the
// single panel "2" is the other code: the type field gets its old text back, the spread panel's
// field is set to "2", the bar is told 1 and ChangeTrade brings that panel up. Any other text
// keeps this panel and tells the bar 0. Without a bar or a type field nothing happens.
void CKBTradeFutureBase::HandOverOnType(const CString& strOld, const CString& strNew, LPCSTR lpszOtherCode,
                                        NX_DEAL eOther, LPCSTR lpszOwnCode)
{
    CKBTradeBar* bar = GetTradeBar();
    if (!m_pCtrlType || !bar) return;
    const int spread = eOther == NX_DEAL_FUTURE_M ? 1 : 0;
    if (strNew == lpszOtherCode) {
        // The other panel takes the form; this one keeps what it showed.
        m_pCtrlType->SetValueText(strOld);
        Repaint(m_pCtrlType);
        // The cast gives null for a window that is not a futures panel; its type field is then
        // left alone, but the switch still takes place.
        auto* other = dynamic_cast<CKBTradeFutureBase*>(bar->GetTradeWnd(eOther));
        if (other && other->TypeField()) {
            other->TypeField()->SetValueText(lpszOtherCode);
            other->TypeField()->SetCaption(other->GetTypeText(lpszOtherCode));
        }
        bar->SetLastFutureM(spread);
        ChangeTrade(eOther);
        return;
    }
    bar->SetLastFutureM(spread ? 0 : 1);
    if (strNew == lpszOwnCode) m_pCtrlType->SetCaption(GetTypeText(lpszOwnCode));
}

void CKBTradeFutureBase::SetKey(CStockKey* pKey)
{
    // The panel takes over the key passed in and deletes the one before. Without this test,
    // setting the same key again would delete the object about to be kept.
    if (pKey == m_pFuturesKey) return;
    delete m_pFuturesKey;
    m_pFuturesKey = pKey;
}

LRESULT CKBTradeFutureBase::OnDataNotify(WPARAM wParam, LPARAM lParam)
{
    const int code = static_cast<int>(wParam);
    if (code < 3 || code > 6 || !lParam || !m_pFuturesKey) return 1;
    CString id;
    m_pFuturesKey->GetID(id, 0);
    // The notice body starts with the symbol id, ended by its null.
    const char* body = reinterpret_cast<const char*>(lParam);
    const size_t n = static_cast<size_t>(id.GetLength());
    // The character after the id must be the null, or an id that merely begins the same would
    // pass: "ABC1" must not match a notice for "ABC12". body[n] is read only once the first n
    // characters have matched, so a shorter id in the notice is not read past its end.
    if (id.IsEmpty() || std::strncmp(body, id, n) != 0 || body[n] != '\0') return 1;
    m_pFuturesKey->OnQDSDataNotify(code, body);
    return 1;
}

// ---- the order steps both panels take ------------------------------------------------

int CKBTradeFutureBase::Refuse(const CString& strText, UINT nField, LPCSTR lpszTag, bool bPanelOwnsBox)
{
    // Returns 0 throughout so that an order step can end with "return Refuse(...)". A null tag
    // means no log entry, and a field id of 0 leaves the focus where it is. The message comes
    // first and the focus moves after it, to the field the user has to correct.
    if (lpszTag)
        if (CVxLogMgr* log = LogMgr()) log->WriteLog(kLogWhere, lpszTag, strText);
    ShowErrorMsg(strText, bPanelOwnsBox ? this : nullptr);
    if (nField) FocusField(nField);
    return 0;
}

int CKBTradeFutureBase::Refuse(UINT nText, UINT nField, LPCSTR lpszTag, bool bPanelOwnsBox)
{
    return Refuse(LoadResString(nText), nField, lpszTag, bPanelOwnsBox);
}

// Fills the part of the order both panels share and stops at the first fault: account, then type
// code, then side. lpszType is the code of the calling panel, so a type field showing the other
// panel's code is refused. bFutures turns on the log tags for account faults and decides whether
// the panel owns the side message box.
int CKBTradeFutureBase::OrderHead(COrder* pOrder, NX_DEAL eDeal, LPCSTR lpszType, NX_TT eTT, bool bFutures)
{
    if (!pOrder) return 0;
    pOrder->eType = eDeal;
    if (CDealMgr* mgr = DealMgr()) pOrder->strTSID = mgr->GetActServiceTSID();
    if (!AccountToOrder(pOrder, bFutures)) return 0;
    if (!m_pCtrlType) return 0;
    if (m_pCtrlType->GetText().CompareNoCase(lpszType) != 0) return Refuse(50281, IDF_TYPE, nullptr, true);
    const NX_BS side = GetUiBS();
    if (side == NX_BS_NONE) return Refuse(49137, IDF_BS, nullptr, !bFutures);
    pOrder->eBS = side;
    pOrder->eTT = eTT;
    pOrder->eOT = static_cast<NX_OT>(0);
    return 1;
}

int CKBTradeFutureBase::AccountToOrder(COrder* pOrder, bool bLog)
{
    // Three account faults have their own messages: an empty list, no choice, and a chosen account
    // that the trade service no longer has. The last can occur because Chosen looks the record up
    // anew.
    if (!m_pCtrlAccount || m_pCtrlAccount->GetCount() <= 0)
        return Refuse(49131, IDF_ACCOUNT, bLog ? "CHECK_ACC" : nullptr, true);
    if (m_pCtrlAccount->GetCurSel() < 0) return Refuse(49132, IDF_ACCOUNT, bLog ? "CHECK_ACCSEL" : nullptr, true);
    const AccInfo* acc = m_accounts.Chosen(m_pCtrlAccount);
    if (!acc) return Refuse(49133, IDF_ACCOUNT, bLog ? "CHECK_ACCINFO" : nullptr, true);
    // The record's texts are fixed-size arrays that may be full without a closing null, hence the
    // bounded lengths.
    pOrder->strAccSSID = CString(acc->szSSID, static_cast<int>(strnlen(acc->szSSID, sizeof acc->szSSID)));
    pOrder->strAccDeal = CString(acc->szAccID, static_cast<int>(strnlen(acc->szAccID, sizeof acc->szAccID)));
    pOrder->strAccUI = acc->GetAccUI();
    pOrder->strAccKey = CString(acc->szAccKey, static_cast<int>(strnlen(acc->szAccKey, sizeof acc->szAccKey)));
    return 1;
}

int CKBTradeFutureBase::PriceToOrder(COrder* pOrder, NX_DEAL eDeal, bool bLog)
{
    if (!m_pCtrlPrice) return 0;
    const int kind = m_pCtrlPrice->GetPriceType();
    // The field's kind is used as the order's price type without translation, so the kinds in the
    // price item table and the NX_PT values have to stay in step.
    pOrder->ePT = static_cast<NX_PT>(kind);
    // A market price carries no number. Kinds tied to a quote field take theirs from the key's
    // current quote instead of the text shown, and what is left is read as a typed price.
    if (kind == 4) {
        pOrder->fPrice = 0;
        return 1;
    }
    if (const int field = markets::QuoteFieldOfPriceKind(kind)) {
        CString text;
        if (GetQuoteText(field, text)) pOrder->fPrice = std::atof(text);
        return 1;
    }
    // A plain price: the text as every form reads one, and nothing else.
    double typed = 0;
    const markets::InputCheck check = m_pCtrlPrice->ReadTypedPrice(eDeal, &typed);
    if (check != markets::INPUT_OK) return Refuse(markets::PriceCheckText(check), IDF_PRICE, nullptr, true);
    pOrder->fPrice = typed;
    // A spread's price is the difference of its months and may be 0 or below;
    // a single contract's never is.
    if (pOrder->fPrice == 0 && !markets::NegativePriceAllowed(eDeal))
        return Refuse(49136, IDF_PRICE, bLog ? "CHECK_PRICE" : nullptr, true);
    return 1;
}

int CKBTradeFutureBase::CondToOrder(COrder* pOrder, bool bPanelOwnsBox)
{
    const NX_COND cond = GetUiCond();
    if (cond == NX_COND_NONE) return Refuse(49138, IDF_COND, nullptr, bPanelOwnsBox);
    pOrder->eCond = cond;
    return 1;
}

// Sends the order when the side asked for with cBS matches the side typed. With 'B' asked for and
// "s" in the field, message 50175 appears, the focus goes to the side field and nothing is sent.
// UI2Order has already reported its own refusals, so those end without a further message.
void CKBTradeFutureBase::OnOrder(char cBS)
{
    if (!GetTradeBar()) return;
    auto* order = new COrder;
    if (UI2Order(order)) {
        const NX_BS side = static_cast<NX_BS>(cBS);
        if (order->eBS == side && side != NX_BS_NONE) {
            // The bar hands it on to the host; the receiver keeps its own copy.
            GetTradeBar()->SendMessage(WM_KB_TRADE_CMD, static_cast<WPARAM>(static_cast<INT_PTR>(KBC_ORDER)),
                                       reinterpret_cast<LPARAM>(order));
            FocusFirstField();
        } else {
            ShowErrorMsg(50175, this);
            if (CKBTradeCtrlText* bs = BSField()) FocusField(static_cast<UINT>(bs->GetDlgCtrlID()));
        }
    }
    // SendMessage returns after the receiver is done, so the order lives through the call and is
    // deleted here on each path, refused or sent.
    delete order;
}

int CKBTradeFutureBase::LotsFromOrder(COrder* pOrder)
{
    CKBTradeCtrlText* lots = VolumeField();
    if (!lots) return 0;
    // The order counts in volume units while the field shows lots: 3000 with a unit of 1000 shows
    // "3". A unit of 0 or less is taken as 1, which keeps the division valid.
    const int unit = pOrder->GetVolUnit() > 0 ? pOrder->GetVolUnit() : 1;
    if (pOrder->nVol > 0) {
        CString text;
        text.Format("%d", pOrder->nVol / unit);
        lots->SetText(text);
    } else {
        // No volume in the order: the field is emptied and gets the focus, so the user can type
        // the lots at once.
        lots->SetText("");
        FocusField(IDF_VOLUME);
    }
    Repaint(lots);
    return 1;
}

int CKBTradeFutureBase::PriceFromOrder(COrder* pOrder, DWORD dwFlags)
{
    if (!m_pCtrlPrice) return 0;
    if (pOrder->ePT == NX_PT_UP) {
        m_pCtrlPrice->SetPrice(pOrder->fPrice, LoadResString(49020), 1);
    } else if (pOrder->ePT == NX_PT_DOWN) {
        m_pCtrlPrice->SetPrice(pOrder->fPrice, LoadResString(49021), 2);
    } else {
        // Bit 0 of the flags replaces the order's price by a fitted one and writes it into the
        // caller's order. The fit uses the key and the typed side, so symbol and side must already
        // be in the panel. Limit-up and limit-down orders ignore the bit.
        if (dwFlags & 1) pOrder->fPrice = COrderUtil::GetFitPrice(m_pFuturesKey, GetUiBS());
        m_pCtrlPrice->SetPrice(pOrder->fPrice, FormatPrice(pOrder->fPrice, 3, TRUE), 0);
    }
    Repaint(m_pCtrlPrice);
    return 1;
}

// ---- CKBTradeFutures ----------------------------------------------------------------

int CKBTradeFutures::CreateFields()
{
    DestroyFields();
    // This order is the tab order that MoveFocus walks and also gives the number of cells in
    // LayoutRow. A field added below needs its id at the matching place here.
    for (UINT id : {IDF_ACCOUNT, IDF_TYPE, IDF_BS, IDF_PRODUCT, IDF_MONTH, IDF_VOLUME, IDF_PRICE, IDF_COND, IDF_DAYTRADE})
        m_arrFieldID.Add(id);
    if (!(m_pCtrlAccount = MakeField<CKBTradeCtrlCombo>(IDF_ACCOUNT))) return -1;
    if (!(m_pCtrlType = MakeField<CKBTradeCtrlText>(IDF_TYPE))) return -1;
    if (!CreateLegFields()) return -1;
    if (!(m_pCtrlPrice = MakeField<CKBTradeCtrlPrice>(IDF_PRICE))) return -1;
    if (!(m_pCtrlCond = MakeField<CKBTradeCtrlText>(IDF_COND))) return -1;
    if (!(m_pCtrlDayTrade = MakeField<CKBTradeCtrlText>(IDF_DAYTRADE))) return -1;
    return 0;
}

BOOL CKBTradeFutures::CreateLegFields()
{
    // Stops at the first field that cannot be made, and CreateFields then reports -1.
    return (m_pCtrlBS = MakeField<CKBTradeCtrlText>(IDF_BS)) && (m_pCtrlProduct = MakeField<CKBTradeCtrlTypedCombo>(IDF_PRODUCT)) &&
           (m_pCtrlMonth = MakeField<CKBTradeCtrlTypedCombo>(IDF_MONTH)) &&
           (m_pCtrlVolume = MakeField<CKBTradeCtrlText>(IDF_VOLUME));
}

// All fields must exist before the setups run, since these return 0 for a missing one and a single
// failure ends the whole start. The side field goes through BSField() with this class's own maps,
// as the base keeps none for it.
int CKBTradeFutures::InitFields()
{
    if (CreateFields() != 0) return 0;
    if (!SetupAccountField() || !SetupTypeField() || !SetupBSField(BSField(), m_mapBSCode, m_mapBS)) return 0;
    if (!SetupLegFields()) return 0;
    if (!SetupPriceField() || !SetupCondField() || !SetupDayTradeField()) return 0;
    return 1;
}

// Uses the three fields without testing them, so the caller has to make sure they exist, as
// SetupLegFields does.
void CKBTradeFutures::PrepareLegFields()
{
    CKBTradeCtrlTypedCombo* product = ProductField();
    CKBTradeCtrlTypedCombo* month = MonthField();
    CKBTradeCtrlText* lots = VolumeField();
    PrepareField(product, 50253);
    product->SetAcceptRange('a', 'z', TRUE);
    product->SetAcceptRange('A', 'Z', TRUE);
    product->SetAcceptRange('0', '9', TRUE);
    PrepareField(month, 50254);
    month->SetAcceptRange('0', '9', TRUE);
    CUIntArray week;
    week.Add('w');
    week.Add('W');
    month->SetAcceptChars(week, TRUE);
    month->SetValueText("");
    PrepareField(lots, 49193);
    KBAcceptNumberText(lots);
    lots->SetText("");
}

BOOL CKBTradeFutures::SetupLegFields()
{
    if (!m_pCtrlProduct || !m_pCtrlMonth || !m_pCtrlVolume) return FALSE;
    PrepareLegFields();
    m_pCtrlProduct->SetValueText("");
    FillProductItems(m_pCtrlProduct);
    // Months depend on a product: without a chosen one the list is emptied and the key dropped.
    FillMonthList(m_pCtrlProduct->GetCurSel() >= 0 ? 1 : 0);
    return TRUE;
}

// nTallFirst and nTallLast count cells from 1, both included: 3 and 5 would stretch indexes 2, 3
// and 4 down to nTallBottom. The cell width is worked out for nine fields even when fewer exist,
// and the tip strip is 25 high.
void CKBTradeFutures::LayoutRow(int nTallFirst, int nTallLast, int nTallBottom, int nTipTop)
{
    // Only the cells of fields there are: the tip ends with the last of them.
    const int n = static_cast<int>(m_arrFieldID.GetSize() < 9 ? m_arrFieldID.GetSize() : 9);
    const int right = LayoutCells(m_rcFields, n, RowFieldWidth(9), 54);
    for (int i = nTallFirst < 1 ? 0 : nTallFirst - 1; i < n && i < nTallLast; ++i) m_rcFields[i].bottom = nTallBottom;
    MoveFieldsTo(m_rcFields, n);
    m_rcTip = CRect(4, nTipTop, right - 1, nTipTop + 25);
}

// A last cell of -1 makes the stretching loop end before its first pass, so the cells keep the
// height LayoutCells gave them.
void CKBTradeFutures::LayoutFields() { LayoutRow(0, -1, 54, 53); }

UINT CKBTradeFutures::TipTextID() const
{
    CKBTradeCtrlText* bs = BSField();
    // The side field belongs to this class, so its tip is tested here before the base goes through
    // its own fields.
    return bs && bs->IsActive() ? 50298 : CKBTradeFutureBase::TipTextID();
}

NX_BS CKBTradeFutures::SideOfCode(const CString& strCode) const
{
    // The text is looked up as typed, which works because SetupBSField entered both cases of each
    // letter.
    NX_BS side = NX_BS_NONE;
    if (m_mapBS.Lookup(strCode, side)) return side;
    return NX_BS_NONE;
}

NX_BS CKBTradeFutures::GetUiBS() { return m_pCtrlBS ? SideOfCode(m_pCtrlBS->GetText()) : NX_BS_NONE; }

// Empties the lots as well as the price. Both were typed for one contract, and the product and
// month handlers call this so that they do not carry over to the next.
void CKBTradeFutures::ClearPrice()
{
    if (m_pCtrlVolume) {
        m_pCtrlVolume->SetText("");
        Repaint(m_pCtrlVolume);
    }
    if (m_pCtrlPrice) {
        m_pCtrlPrice->SetPrice(0, "", 0);
        Repaint(m_pCtrlPrice);
    }
}

// Resets the form but leaves the account chosen, and the day-trade field returns to the user's
// preference instead of becoming empty.
void CKBTradeFutures::ClearInput()
{
    if (m_pCtrlType) {
        m_pCtrlType->SetCaption(LoadResString(50251));
        m_pCtrlType->SetText("");
        Repaint(m_pCtrlType);
    }
    ClearLegFields();
    if (m_pCtrlPrice) {
        m_pCtrlPrice->SetPrice(0, "", 0);
        Repaint(m_pCtrlPrice);
    }
    if (m_pCtrlCond) {
        m_pCtrlCond->SetText("");
        Repaint(m_pCtrlCond);
    }
    ResetDayTrade();
}

void CKBTradeFutures::ClearLegFields()
{
    if (m_pCtrlBS) {
        m_pCtrlBS->SetText("");
        Repaint(m_pCtrlBS);
    }
    if (m_pCtrlProduct) {
        m_pCtrlProduct->SetCaption(LoadResString(50253));
        // -1 takes the choice away but leaves the listed items in place.
        m_pCtrlProduct->SetCurSel(-1);
        Repaint(m_pCtrlProduct);
    }
    if (m_pCtrlMonth) {
        m_pCtrlMonth->SetCurSel(-1);
        Repaint(m_pCtrlMonth);
    }
    if (m_pCtrlVolume) {
        m_pCtrlVolume->SetText("");
        Repaint(m_pCtrlVolume);
    }
}

// Receives field changes and passes on those that affect other fields: type may switch panels,
// side affects price items and colours, product affects the months, month the key, and price the
// condition codes. A change from empty to empty is dropped at once.
void CKBTradeFutures::OnFieldChanged(UINT nID, CString strOld, CString strNew)
{
    if (strOld.IsEmpty() && strNew.IsEmpty()) return;
    switch (nID) {
    case IDF_TYPE:
        if (Changed(strOld, strNew)) OnOrderKindChanged(Trimmed(strOld), Trimmed(strNew));
        break;
    case IDF_BS:
        OnBSChanged(strOld, strNew);
        // Read again from the field rather than from strNew, so the colour follows the side an
        // order would get.
        UpdateBSColor(GetUiBS());
        break;
    case IDF_PRODUCT: OnProductChanged(strOld, strNew); break;
    case IDF_MONTH: OnMonthChanged(strOld, strNew); break;
    case IDF_PRICE: UpdateCondByPrice(strOld, strNew); break;
    default: break;
    }
}

void CKBTradeFutures::OnOrderKindChanged(CString strOld, CString strNew)
{
    HandOverOnType(strOld, strNew, "2", NX_DEAL_FUTURE_M, "1");
}

void CKBTradeFutures::OnBSChanged(const CString& strOld, const CString& strNew)
{
    if (!Changed(strOld, strNew)) return;
    // A side lists its own quotes, bids for a buy and asks for a sell, so the items are rebuilt
    // when the letter really changes.
    FillPriceItems(m_pCtrlBS ? m_pCtrlBS->GetText() : strNew);
    Repaint(this);
}

void CKBTradeFutures::UpdateBSColor(NX_BS eBS)
{
    // The cast works because NX_BS holds the letters 'B' and 'S' themselves; OnOrder relies on the
    // same when it compares cBS. A side not yet typed gives the info text colour.
    const COLORREF clr = KBSideColor(static_cast<char>(eBS));
    for (INT_PTR i = 0; i < m_arrFieldID.GetSize(); ++i)
        if (CKBTradeCtrlText* field = FieldAt(i)) field->SetColors(::GetSysColor(COLOR_INFOTEXT), clr, TRUE);
}

void CKBTradeFutures::OnProductChanged(const CString& strOld, const CString& strNew)
{
    if (!Changed(strOld, strNew) || !m_pCtrlProduct) return;
    const markets::FuturesProduct* product = ChosenProduct();
    m_pCtrlProduct->SetCaption(product ? product->Name() : LoadResString(50253));
    // The months are refilled before the amounts are cleared. If the typed text is no known
    // product, the month list is emptied and the caption returns to the general one.
    FillMonthList(product ? 1 : 0);
    ClearPrice();
}

void CKBTradeFutures::FillMonthList(int bFill)
{
    if (!m_pCtrlProduct || !m_pCtrlMonth) return;
    // Must be read before ResetContent, as it is needed below to find the same month in the new
    // list.
    const CString shown = m_pCtrlMonth->GetText();
    m_pCtrlMonth->ResetContent();
    m_vecMonths.clear();
    if (bFill) {
        if (const markets::FuturesProduct* product = ChosenProduct()) m_vecMonths = markets::FuturesMonthsOf(product->strCode);
        int keep = -1;
        for (size_t i = 0; i < m_vecMonths.size(); ++i) {
            const CString text = m_vecMonths[i].Text();
            m_pCtrlMonth->AddItem(text, static_cast<DWORD>(i));
            if (keep < 0 && text.CompareNoCase(shown) == 0) keep = static_cast<int>(i);
        }
        if (m_pCtrlMonth->GetCount() == 0) {
            m_pCtrlMonth->SetValueText("");
            Repaint(m_pCtrlMonth);
        } else {
            // Keeps the month shown before if the new product has it: a text found as the third
            // item gives keep 2. Otherwise the first month is chosen.
            m_pCtrlMonth->SetCurSel(keep >= 0 ? keep : 0);
        }
    }
    // No month, no symbol: the key of a month no longer listed goes too.
    if (m_pCtrlMonth->GetCurSel() < 0) SetKey(nullptr);
    Repaint(m_pCtrlMonth);
}

void CKBTradeFutures::OnMonthChanged(const CString& strOld, const CString& strNew)
{
    if (!Changed(strOld, strNew) || !m_pCtrlMonth) return;
    const int sel = m_pCtrlMonth->GetCurSel();
    // A null month means the text fits no listed item; the key is then dropped so that no quotes
    // of the earlier contract are used.
    const markets::FuturesMonth* month =
        sel >= 0 && sel < m_pCtrlMonth->GetCount() ? MonthOfItem(m_pCtrlMonth->GetItemData(sel)) : nullptr;
    if (month) SetFuturesSymbol(month->strID);
    else SetKey(nullptr);
    Repaint(m_pCtrlMonth);
    ClearPrice();
}

int CKBTradeFutures::SetFuturesSymbol(const CString& strID)
{
    // A key that already stands for this id is kept. Otherwise the old one goes before the new one
    // is made, and if none can be made the panel has no key and 0 is returned.
    if (m_pFuturesKey && m_pFuturesKey->IsMyID(strID)) return 1;
    SetKey(nullptr);
    CStockKey* key = markets::NewFuturesKey(strID);
    SetKey(key);
    return key ? 1 : 0;
}

BOOL CKBTradeFutures::PrefillAndActivate(UINT nID)
{
    CKBTradeCtrlTypedCombo* product = ProductField();
    CKBTradeCtrlTypedCombo* month = MonthField();
    if (nID == IDF_MONTH && product && month && !product->GetText().IsEmpty() && month->GetText().IsEmpty())
        month->SendMessage(WM_KB_MENU_CLOSE, 0, reinterpret_cast<LPARAM>(&month->GetMenu()));
    if (nID == IDF_COND && m_pCtrlPrice && m_pCtrlCond && !m_pCtrlPrice->GetText().IsEmpty() &&
        m_pCtrlCond->GetText().IsEmpty()) {
        // "1" is the first code of the current map: ROD beside an ordinary price, IOC beside a
        // market price. A condition already typed is left as it is.
        m_pCtrlCond->SetText("1");
        Repaint(m_pCtrlCond);
    }
    // The base version is named on purpose: this class's FocusField calls this method, so calling
    // it here would recurse without end.
    return CKBTradeFutureBase::FocusField(nID);
}

int CKBTradeFutures::FocusField(UINT nID) { return PrefillAndActivate(nID); }

// ---- the order ------------------------------------------------------------------------

int CKBTradeFutures::UI2Order(COrder* pOrder)
{
    // The checks follow the order of the fields, and the first fault ends the build with the focus
    // on the field to correct. The caller must throw away the partly filled order when 0 comes
    // back.
    if (!OrderHead(pOrder, NX_DEAL_FUTURE, "1", NX_TT_FUTURE, true)) return 0;
    if (!m_pCtrlProduct || !m_pCtrlMonth) return 0;
    if (!ChosenProduct() || m_pCtrlProduct->GetText().IsEmpty()) return Refuse(49134, IDF_PRODUCT, nullptr, false);
    const int sel = m_pCtrlMonth->GetCurSel();
    if (sel < 0 || sel >= m_pCtrlMonth->GetCount() || m_pCtrlMonth->GetText().IsEmpty())
        return Refuse(50283, IDF_MONTH, nullptr, false);
    if (const markets::FuturesMonth* month = MonthOfItem(m_pCtrlMonth->GetItemData(sel))) {
        pOrder->strProdID = month->strID;
        pOrder->strProdName = month->strName;
    }
    if (!m_pCtrlVolume) return 0;
    // An empty result means the lots are accepted; otherwise it is the message to show. The
    // contract's id is already in the order at this point.
    const CString lots = markets::FuturesLotsCheck(*pOrder, m_pCtrlVolume->GetText(), m_pFuturesKey);
    if (!lots.IsEmpty()) return Refuse(lots, IDF_VOLUME, "CHECK_VOL", true);
    if (!PriceToOrder(pOrder, NX_DEAL_FUTURE, true)) return 0;
    if (!CondToOrder(pOrder, false)) return 0;
    // The offset needs no refusal, since GetUiOffset falls back to automatic.
    pOrder->eOffset = GetUiOffset();
    return 1;
}

BOOL CKBTradeFutures::SelectFuturesSymbol(const CString& strID)
{
    if (!m_pCtrlProduct || !m_pCtrlMonth || strID.IsEmpty()) return FALSE;
    BOOL found = FALSE;
    for (int i = 0; i < m_pCtrlProduct->GetCount(); ++i) {
        const DWORD n = m_pCtrlProduct->GetItemData(i);
        if (n >= m_vecProducts.size()) continue;
        // Looks the id up in the months of each listed product without choosing one, so the fields
        // stay untouched when no product has it. The search runs on after a hit, and the last
        // product that matches stays chosen.
        const int pos = markets::FindFuturesMonth(markets::FuturesMonthsOf(m_vecProducts[n].strCode), strID);
        if (pos < 0) continue;
        // Choosing the product refills the months; the month then brings the key.
        m_pCtrlProduct->SetCurSel(i);
        // The position in m_vecMonths serves as the item position, because FillMonthList adds one
        // item per entry in the same order.
        m_pCtrlMonth->SetCurSel(markets::FindFuturesMonth(m_vecMonths, strID));
        found = TRUE;
    }
    return found;
}

// The order of the steps matters. The symbol comes first, as a changed month clears lots and price
// and brings the key. The side comes before the price, since it affects the price items and the
// fitted price. The condition comes after the price, which decides the valid codes. The symbol is
// left out of KBTakesOrder because the panel searches its own lists and reports a miss itself.
int CKBTradeFutures::Order2UI_default(COrder* pOrder, int, DWORD dwFlags)
{
    if (!pOrder || !m_pCtrlType || !KBTakesOrder(*pOrder, NX_DEAL_FUTURE, m_accounts, false)) return 0;
    if (!SelectFuturesSymbol(pOrder->strProdID)) {
        MsgBoxStr(LoadResString(50060), this, MB_OK);
        return 0;
    }
    // For an order that names no account this does nothing, and the account already chosen stays.
    SelectAccount(pOrder->strAccDeal, m_pCtrlAccount);
    m_pCtrlType->SetText("1");
    if (!m_pCtrlBS) return 0;
    if (pOrder->eBS == NX_BS_BUY) m_pCtrlBS->SetText("b");
    else if (pOrder->eBS == NX_BS_SELL) m_pCtrlBS->SetText("s");
    if (!LotsFromOrder(pOrder) || !PriceFromOrder(pOrder, dwFlags)) return 0;
    SelectCond(pOrder->eCond);
    SelectOffset(pOrder->eOffset);
    return 1;
}

// Takes over only the symbol and the type code; side, account, price and condition are not copied
// from the order. In contrast to Order2UI_default, an unlisted symbol brings up no message.
int CKBTradeFutures::Order2UI_ID(COrder* pOrder, int, DWORD)
{
    // A symbol the panel does not list changes nothing: the product and month
    // shown stay, and so does what the next key sends.
    if (!pOrder || !m_pCtrlType || !KBTakesOrder(*pOrder, NX_DEAL_FUTURE, m_accounts, false)) return 0;
    if (!SelectFuturesSymbol(pOrder->strProdID)) return 0;
    m_pCtrlType->SetText("1");
    return 1;
}
