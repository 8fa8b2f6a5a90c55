#include "keyboard/KBTradeStockHK.h"

#include "keyboard/KBStockForm.h"
#include "keyboard/KBTradeBar.h"
#include "keyboard/KBTradeFieldRules.h"

#include "common/TradeSymbolUtil.h"
#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "frame/TradeColor.h"
#include "frame/TradeConfigInfo.h"
#include "frame/TradeService.h"
#include "markets/AccountRecordFit.h"
#include "markets/OrderInputCheck.h"
#include "markets/OverseasRules.h"
#include "markets/TradeBarAgent.h"
#include "nxproxy/NXPRecords.h"
#include "order/Order.h"
#include "order/OrderUtil.h"
#include "order/StockMgr2.h"
#include "requests/TradeCenter.h"
#include "ridavuv/StockKey.h"
#include "vxutil/VxLogMgr.h"
#include "win/DC.h"
#include "xtp/XtpManagers.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

IMPLEMENT_DYNCREATE(CKBTradeStockHK, CKBTradeBase)

BEGIN_MESSAGE_MAP(CKBTradeStockHK, CKBTradeBase)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SHOWWINDOW()
    ON_MESSAGE(WM_USER + 100, OnDataNotify)
    ON_MESSAGE(WM_USER + 310, OnTradeResult)
END_MESSAGE_MAP()

namespace {

constexpr const char* kWhere = "CKBTradeStockHK";
// The ids in tab order, which is also their order on screen.
constexpr UINT kFieldIDs[8] = {50261, 50245, 50251, 50262, 50263, 50255, 50264, 50256};

CString Bounded(const char* s, size_t n) { return CString(s, static_cast<int>(strnlen(s, n))); }

int BrokerType()
{
    DealMgrParam p{};
    CDealMgr* mgr = DealMgr();
    return (mgr && mgr->GetParam(&p)) ? p.nBrokerType : 0;
}

void Keys(CUIntArray& out, std::initializer_list<UINT> keys)
{
    out.RemoveAll();
    for (UINT k : keys) out.Add(k);
}

CString Trimmed(CString s)
{
    s.Trim();
    return s;
}

}  // namespace

CKBTradeStockHK::CKBTradeStockHK()
{
    m_mapBS.InitHashTable(17);
    m_mapCurrency.InitHashTable(17);
}

CKBTradeStockHK::~CKBTradeStockHK()
{
    delete m_pStockKey;
    m_pStockKey = nullptr;
}

// ---- creation ------------------------------------------------------------------------

int CKBTradeStockHK::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CKBTradeBase::OnCreate(lpcs) == -1) return -1;
    return InitFields() ? 0 : -1;
}

int CKBTradeStockHK::CreateFields()
{
    DestroyFields();
    for (UINT id : kFieldIDs) m_arrFieldID.Add(id);
    return CreateKBFields(this, {{m_pCtrlMarket, IDF_MARKET},
                                 {m_pCtrlAccount, IDF_ACCOUNT},
                                 {m_pCtrlTradeType, IDF_SIDE},
                                 {m_pCtrlCurrency, IDF_CURRENCY},
                                 {m_pCtrlStockID, IDF_STOCK},
                                 {m_pCtrlVolume, IDF_VOLUME},
                                 {m_pCtrlLotSize, IDF_LOTSIZE},
                                 {m_pCtrlPrice, IDF_PRICE}});
}

int CKBTradeStockHK::InitFields()
{
    if (CreateFields() != 0) return 0;
    CUIntArray moves, digits, lotKeys;
    Keys(moves, {VK_LEFT, VK_RIGHT, VK_RETURN});
    Keys(digits, {'1', '2'});
    Keys(lotKeys, {VK_LEFT, VK_RIGHT, VK_RETURN, VK_BACK, VK_DELETE});
    if (!m_pCtrlMarket || !m_pCtrlAccount || !m_pCtrlTradeType || !m_pCtrlCurrency || !m_pCtrlStockID ||
        !m_pCtrlVolume || !m_pCtrlLotSize || !m_pCtrlPrice)
        return 0;
    SetupKBField(m_pCtrlMarket, this, moves, nullptr, IDF_MARKET, nullptr);
    SetupKBField(m_pCtrlAccount, this, moves, nullptr, IDF_ACCOUNT, nullptr);
    m_pCtrlAccount->SetCurSel(0);

    m_pCtrlTradeType->SetAcceptChars(digits, TRUE);
    m_pCtrlTradeType->SetMaxLength(1);
    m_mapTradeTypeCode.RemoveAll();
    m_mapBS.RemoveAll();
    m_mapTradeTypeCode.SetAt("1", LoadResString(50271));
    m_mapTradeTypeCode.SetAt("2", LoadResString(50272));
    m_mapBS.SetAt("1", NX_BS_BUY);
    m_mapBS.SetAt("2", NX_BS_SELL);
    SetupKBField(m_pCtrlTradeType, this, moves, &m_mapTradeTypeCode, IDF_SIDE, "");

    m_pCtrlCurrency->SetAcceptChars(digits, TRUE);
    m_pCtrlCurrency->SetMaxLength(1);
    m_mapCurrencyCode.RemoveAll();
    m_mapCurrency.RemoveAll();
    m_mapCurrencyCode.SetAt("1", LoadResString(50035));
    m_mapCurrencyCode.SetAt("2", LoadResString(50036));
    m_mapCurrency.SetAt("1", 1);
    m_mapCurrency.SetAt("2", 0);
    SetupKBField(m_pCtrlCurrency, this, moves, &m_mapCurrencyCode, IDF_CURRENCY, DefaultCurrencyCode());

    m_pCtrlStockID->SetAcceptRange('0', '9', TRUE);
    m_pCtrlStockID->SetAcceptRange('a', 'z', TRUE);
    m_pCtrlStockID->SetAcceptRange('A', 'Z', TRUE);
    SetupKBField(m_pCtrlStockID, this, moves, nullptr, IDF_STOCK, "");

    KBAcceptNumberText(m_pCtrlVolume);
    SetupKBField(m_pCtrlVolume, this, moves, nullptr, IDF_VOLUME, "");

    // Display only: it takes no character, and Backspace and Delete come to the panel, which ignores them.
    m_pCtrlLotSize->SetForwardKeys(lotKeys, TRUE);
    m_pCtrlLotSize->SetOwner(this);
    m_pCtrlLotSize->SetCaption("");
    m_pCtrlLotSize->SetText("");

    KBAcceptNumberText(m_pCtrlPrice);
    m_pCtrlPrice->SetMaxLength(8);
    m_pCtrlPrice->SetForwardKeys(moves, TRUE);
    m_pCtrlPrice->SetOwner(this);
    // The overseas panel lists the quotes of the side only: no market or named price.
    KBFillPriceItems(m_pCtrlPrice, true, true, KB_PRICE_QUOTES);
    return 1;
}

void CKBTradeStockHK::OnDestroy()
{
    if (m_pCtrlMarket) m_pCtrlMarket->ResetContent();
    m_arrMarket.clear();
    DestroyFields();
    m_pCtrlMarket = m_pCtrlAccount = nullptr;
    m_pCtrlTradeType = m_pCtrlCurrency = m_pCtrlStockID = m_pCtrlVolume = m_pCtrlLotSize = nullptr;
    m_pCtrlPrice = nullptr;
    CKBTradeBase::OnDestroy();
}

// Shown or hidden, the settlement currency goes back to the user's default;
// the active field stays.
void CKBTradeStockHK::OnShowWindow(BOOL, UINT) { ResetSettleCurrency(); }

// ---- layout and drawing ---------------------------------------------------------------

void CKBTradeStockHK::LayoutFields()
{
    const int width = RowFieldWidth(8);
    int x = 4, right = x;
    for (INT_PTR i = 0; i < m_arrFieldID.GetSize(); ++i) {
        if (CWnd* f = GetDlgItem(static_cast<int>(m_arrFieldID[i]))) f->MoveWindow(x, 4, width, 50, TRUE);
        right = x + width;
        x = right - 1;
    }
    m_rcTip = CRect(4, 53, right - 1, 78);
}

CString CKBTradeStockHK::GetTipText() const
{
    if (m_pCtrlTradeType && m_pCtrlTradeType->IsActive()) return LoadResString(50296);
    if (m_pCtrlCurrency && m_pCtrlCurrency->IsActive()) return LoadResString(50297);
    // No balance has come: the line says so, as every figure without a value does.
    return LoadResString(50278) + (m_strBalance.IsEmpty() ? CString("--") : m_strBalance);
}

void CKBTradeStockHK::OnDraw(CDC* pDC)
{
    if (!pDC) return;
    FillPanelBackground(pDC);
    CRect text = DrawTipFrame(pDC);
    pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(GetTipText(), &text, DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

// ---- codes, markets, accounts ---------------------------------------------------------

NX_BS CKBTradeStockHK::GetUiBS()
{
    NX_BS side = NX_BS_NONE;
    if (!m_pCtrlTradeType || !m_mapBS.Lookup(m_pCtrlTradeType->GetText(), side)) return NX_BS_NONE;
    return side;
}

int CKBTradeStockHK::GetSettleCurrency() const
{
    int value = -1;
    if (!m_pCtrlCurrency || !m_mapCurrency.Lookup(m_pCtrlCurrency->GetText(), value)) return -1;
    return value;
}

CString CKBTradeStockHK::DefaultCurrencyCode() const { return markets::DefaultSettleCurrency() ? "1" : "2"; }

void CKBTradeStockHK::ResetSettleCurrency()
{
    if (!m_pCtrlCurrency) return;
    m_pCtrlCurrency->SetText(DefaultCurrencyCode());
    if (m_pCtrlCurrency->GetSafeHwnd()) m_pCtrlCurrency->Invalidate();
}

const CMarketInfo* CKBTradeStockHK::GetSelectedMarket() const
{
    if (!m_pCtrlMarket) return nullptr;
    const int sel = m_pCtrlMarket->GetCurSel();
    if (sel < 0) return nullptr;
    const DWORD at = m_pCtrlMarket->GetItemData(sel);
    return at < m_arrMarket.size() ? m_arrMarket[at].get() : nullptr;
}

CString CKBTradeStockHK::GetMarketID() const
{
    const CMarketInfo* m = GetSelectedMarket();
    return m ? m->m_strID : CString();
}

AccInfo* CKBTradeStockHK::GetSelectedAccount() const { return m_accounts.Chosen(m_pCtrlAccount); }

void CKBTradeStockHK::EnableDeal(LPCSTR lpszTSID, int a, int b)
{
    CKBTradeBase::EnableDeal(lpszTSID, a, b);
    FillMarketList(lpszTSID);
    FillAccountList(lpszTSID, a);
}

void CKBTradeStockHK::FillMarketList(LPCSTR lpszTSID)
{
    if (!m_pCtrlMarket) return;
    m_pCtrlMarket->ResetContent();
    m_arrMarket.clear();
    CDealMgr* mgr = DealMgr();
    if (!mgr) return;
    CTypedPtrArray<CPtrArray, CMarketInfo*> list;
    mgr->GetSupportMarket(lpszTSID ? CString(lpszTSID) : CString(), list);
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        if (list[i] && list[i]->m_eDealType == 4) {
            m_arrMarket.push_back(std::make_unique<CMarketInfo>(*list[i]));
            m_pCtrlMarket->AddItem(list[i]->m_strDisplay, static_cast<DWORD>(m_arrMarket.size() - 1));
        }
        delete list[i];
    }
    list.RemoveAll();
    if (m_pCtrlMarket->GetCount() > 0) {
        m_pCtrlMarket->SetCurSel(0);
        if (m_pCtrlMarket->GetSafeHwnd()) m_pCtrlMarket->Invalidate();
    }
}

void CKBTradeStockHK::FillAccountList(LPCSTR lpszTSID, int bFill)
{
    m_accounts.Fill(m_pCtrlAccount, lpszTSID ? lpszTSID : "", bFill,
                    [](int nType) { return CTradeBarAgent::IsAccTypeOfDeal(nType, NX_DEAL_HK) != FALSE; });
}

int CKBTradeStockHK::SelectAccount(const CString& strAccID)
{
    return m_accounts.Select(m_pCtrlAccount, strAccID) ? 1 : 0;
}

// ---- field reactions -----------------------------------------------------------------

void CKBTradeStockHK::OnFieldChanged(UINT nID, CString strOld, CString strNew)
{
    if (strOld.IsEmpty() && strNew.IsEmpty()) return;
    switch (nID) {
    case IDF_SIDE:
        OnBSChanged(strOld, strNew);
        UpdateBSColor(GetUiBS());
        break;
    case IDF_MARKET: OnMarketChanged(strOld, strNew); break;
    case IDF_STOCK: OnStockCodeChanged(strOld, strNew); break;
    default: break;
    }
}

BOOL CKBTradeStockHK::OnSubFieldChanged(UINT, CString, CString) { return TRUE; }

void CKBTradeStockHK::OnBSChanged(const CString& strOld, const CString& strNew)
{
    if (!m_pCtrlTradeType) return;
    const CString was = Trimmed(strOld), now = Trimmed(strNew);
    if (was.CompareNoCase(now) == 0) return;
    KBFillPriceItems(m_pCtrlPrice, now == "1", now == "2", KB_PRICE_QUOTES);
    if (m_pCtrlPrice) m_pCtrlPrice->SetCaption(PriceCaption());
    if (GetSafeHwnd()) {
        Invalidate(TRUE);
        UpdateWindow();
    }
}

void CKBTradeStockHK::UpdateBSColor(NX_BS eBS)
{
    const COLORREF info = ::GetSysColor(COLOR_INFOTEXT);
    const COLORREF value = eBS == NX_BS_BUY ? GetColor(0) : eBS == NX_BS_SELL ? GetColor(1) : info;
    for (INT_PTR i = 0; i < m_arrFieldID.GetSize(); ++i)
        if (CKBTradeCtrlText* f = FieldAt(i)) f->SetColors(info, value, TRUE);
}

void CKBTradeStockHK::ClearField(CKBTradeCtrlText* pField)
{
    if (!pField) return;
    pField->SetText("");
    if (pField->GetSafeHwnd()) pField->Invalidate();
}

void CKBTradeStockHK::ClearPriceField()
{
    if (!m_pCtrlPrice) return;
    m_pCtrlPrice->SetPrice(0, "", 0);
    if (m_pCtrlPrice->GetSafeHwnd()) m_pCtrlPrice->Invalidate();
}

void CKBTradeStockHK::OnMarketChanged(const CString& strOld, const CString& strNew)
{
    if (!m_pCtrlMarket) return;
    if (Trimmed(strOld).CompareNoCase(Trimmed(strNew)) == 0) return;
    if (!GetSelectedMarket()) return;  // a cancelled list clears nothing
    ClearField(m_pCtrlStockID);
    ClearField(m_pCtrlVolume);
    ClearField(m_pCtrlLotSize);
    ClearPriceField();
}

CString CKBTradeStockHK::GetOrderSymbolID() const
{
    if (!m_pCtrlStockID) return CString();
    return markets::OverseasFullID(m_pCtrlStockID->GetText(), GetMarketID());
}

int CKBTradeStockHK::SetStockKey(const CString& strID)
{
    if (m_pStockKey && m_pStockKey->IsMyID(strID)) return 1;
    delete m_pStockKey;
    m_pStockKey = nullptr;
    CStockMgr2* stocks = StockMgr();
    CStockKey* key = nullptr;
    if (!stocks || !stocks->GetNewStockKey(strID, &key, 1, false) || !key) return 0;
    m_pStockKey = key;
    m_pStockKey->UpdateDBData(2, "");
    m_pStockKey->UpdateQuote();
    return 1;
}

void CKBTradeStockHK::OnStockCodeChanged(const CString& strOld, const CString& strNew)
{
    if (!m_pCtrlStockID) return;
    if (Trimmed(strOld).CompareNoCase(Trimmed(strNew)) == 0) return;
    const CString id = GetOrderSymbolID();
    if (id.IsEmpty()) {
        m_pCtrlStockID->SetCaption(LoadResString(IDF_STOCK));
        delete m_pStockKey;
        m_pStockKey = nullptr;
    } else if (SetStockKey(id)) {
        m_pCtrlStockID->SetCaption(GetTradeSymbolName(StockMgr(), id, static_cast<SymbolType>(markets::kOverseasSymbolType)));
    } else {
        m_pCtrlStockID->SetCaption(LoadResString(IDF_STOCK));
    }
    RefreshCurrencyLot();
    ClearField(m_pCtrlVolume);
    ClearPriceField();
}

CString CKBTradeStockHK::CurrencyCode() const
{
    return markets::SymbolFieldText(markets::kFieldCurrencyCode, GetOrderSymbolID());
}

CString CKBTradeStockHK::LotText() const
{
    long lot = 1;
    int minOnly = 0;
    CString text;
    if (markets::OverseasLot(m_pStockKey, GetOrderSymbolID(), lot, minOnly))
        text.Format("(%d%s)", static_cast<int>(lot), LoadResString(49012).GetString());
    return text;
}

// Each caption stands over its own value: the lot field's says it holds the
// lot, and the price's names the currency the price is in.
CString CKBTradeStockHK::PriceCaption() const
{
    const CString price = LoadResString(IDF_PRICE);
    return m_strPriceCurrency.IsEmpty() ? price : price + "(" + m_strPriceCurrency + ")";
}

void CKBTradeStockHK::RefreshCurrencyLot()
{
    if (!m_pCtrlLotSize) return;
    CString currency;
    if (m_pStockKey) {
        m_pStockKey->UpdateQuote();
        m_pStockKey->GetCurrency(currency);
    }
    CStockMgr2* stocks = StockMgr();
    if (!DealMgr() || !stocks || !stocks->GetSymbolTableMgr()) return;
    const CString code = CurrencyCode();
    // The key's own currency says the symbol trades; the caption names it by the service's list.
    if (!currency.IsEmpty()) currency = markets::CurrencyDisplay(code, false);
    m_strPriceCurrency = currency;
    const CString lot = LotText();
    m_pCtrlLotSize->SetCaption(lot.IsEmpty() ? CString() : LoadResString(49402));
    m_pCtrlLotSize->SetText(lot);
    if (m_pCtrlPrice) {
        m_pCtrlPrice->SetCaption(PriceCaption());
        if (m_pCtrlPrice->GetSafeHwnd()) m_pCtrlPrice->Invalidate();
    }
    // The overseas balance: the trade center sends no such request, so no answer comes.
    if (!code.IsEmpty()) DealMgr()->GetTradeCenter()->QueryHKBalance("", this, 1);
}

// ---- keys and focus ----------------------------------------------------------------------

BOOL CKBTradeStockHK::OnFieldKey(UINT nID, UINT nVK)
{
    return KBMoveByKey(nVK, [&](BOOL bBackward, BOOL bWrap) { MoveFocus(nID, bBackward, bWrap); });
}

int CKBTradeStockHK::MoveFocus(UINT nID, BOOL bBackward, BOOL bWrap)
{
    const UINT to = KBMoveTarget(m_arrFieldID, nID, bBackward != FALSE, bWrap != FALSE);
    return to ? FocusField(to) : 0;
}

int CKBTradeStockHK::FocusField(UINT nID)
{
    CKBTradeCtrlText* field = FieldOfID(nID);
    if (!field) return 0;
    // The one active field: the others let go first.
    for (INT_PTR i = 0; i < m_arrFieldID.GetSize(); ++i)
        if (CKBTradeCtrlText* other = FieldAt(i); other && other != field && other->IsActive()) other->SetActive(FALSE);
    field->SetActive(TRUE);
    return 1;
}

void CKBTradeStockHK::FocusFirstField()
{
    if (m_pCtrlMarket) FocusField(IDF_MARKET);
}

void CKBTradeStockHK::OnFieldFocus(UINT, BOOL)
{
    if (GetSafeHwnd()) InvalidateRect(&m_rcTip, TRUE);
}

BOOL CKBTradeStockHK::GetQuoteText(int nField, CString& strText)
{
    strText = "--";
    if (!m_pStockKey) return FALSE;
    m_pStockKey->UpdateDBData(2, "");
    const int got = m_pStockKey->GetFieldString(nField, strText, 0);
    // A quoted price reads with its market's decimals, as in every face.
    const long base = CStockMgr2::GetDecimalBase(m_pStockKey, 0);
    if (got != INT_MIN && base > 0) strText = markets::OverseasPriceText(static_cast<double>(got) / base, PriceDecimals());
    return !(got == INT_MIN && strText.CompareNoCase("--") != 0);
}

int CKBTradeStockHK::PriceDecimals() const
{
    const CMarketInfo* market = GetSelectedMarket();
    return markets::OverseasPriceDecimals(market ? market->m_nDP : -1,
                                          market && market->m_strID.CompareNoCase("US") == 0, m_pStockKey);
}

// ---- notices ---------------------------------------------------------------------------

LRESULT CKBTradeStockHK::OnDataNotify(WPARAM wParam, LPARAM lParam)
{
    const int code = static_cast<int>(wParam);
    if (code >= 3 && code <= 6) {
        // The notice body starts with the symbol id, ended by its null: it is
        // read no further than the key's own id and that null, as the other
        // panels read it, never up to whatever null the body holds later.
        const char* body = reinterpret_cast<const char*>(lParam);
        const CString id = m_pStockKey ? m_pStockKey->GetID() : CString();
        const size_t n = static_cast<size_t>(id.GetLength());
        if (body && !id.IsEmpty() && std::strncmp(body, id, n) == 0 && body[n] == '\0')
            m_pStockKey->OnQDSDataNotify(code, reinterpret_cast<const void*>(lParam));
    } else if ((code == 31 || code == 32) && m_pCtrlLotSize) {
        m_pCtrlLotSize->SetText(LotText());
        if (m_pCtrlLotSize->GetSafeHwnd()) m_pCtrlLotSize->Invalidate(TRUE);
    }
    return 1;
}

// A balance answer counts only for the symbol in the form: one that comes when
// no symbol is chosen changes nothing. An answer for the symbol says what the
// balance is now: without a record of the symbol's currency it has no figure
// for it, and the line shows none rather than an earlier answer's.
LRESULT CKBTradeStockHK::OnTradeResult(WPARAM wParam, LPARAM lParam)
{
    if (wParam != 5 || !lParam) return 0;
    CStockMgr2* stocks = StockMgr();
    if (!stocks || !stocks->GetSymbolTableMgr()) return 0;
    const CString code = CurrencyCode();
    if (code.IsEmpty()) return 0;
    const CString before = m_strBalance;
    m_strBalance.Empty();
    auto* list = reinterpret_cast<CTypedPtrArray<CPtrArray, COrder*>*>(lParam);
    for (INT_PTR i = 0; i < list->GetSize(); ++i) {
        COrder* o = list->GetAt(i);
        if (!o || o->strCurrencyID.CompareNoCase(code) != 0) continue;
        m_strBalance.Format("%.2f", o->UserPrice);
        break;
    }
    if (m_strBalance != before && GetSafeHwnd()) InvalidateRect(&m_rcTip, TRUE);
    return 1;
}

// ---- clearing ----------------------------------------------------------------------------

void CKBTradeStockHK::ClearInput()
{
    ClearField(m_pCtrlTradeType);
    ResetSettleCurrency();
    ClearField(m_pCtrlStockID);
    ClearField(m_pCtrlVolume);
    ClearField(m_pCtrlLotSize);
    ClearPriceField();
    if (GetSafeHwnd()) {
        Invalidate(TRUE);
        UpdateWindow();
    }
}

// ---- the order ------------------------------------------------------------------------------

int CKBTradeStockHK::Refuse(const CString& strText, const char* lpszTag, const CString& strLog, bool bPanelOwner,
                            UINT nField)
{
    if (lpszTag)
        if (CVxLogMgr* log = LogMgr()) log->WriteLog(kWhere, lpszTag, strLog.IsEmpty() ? strText : strLog);
    ShowErrorMsg(strText, bPanelOwner ? this : nullptr);
    if (nField) FocusField(nField);
    return 0;
}

int CKBTradeStockHK::UI2Order(COrder* pOrder)
{
    CDealMgr* mgr = DealMgr();
    if (!pOrder || !mgr) return 0;
    COrder& o = *pOrder;
    const int broker = BrokerType();
    o.eType = NX_DEAL_HK;
    o.strTSID = mgr->GetActServiceTSID();
    o.SetCID("12");

    if (!m_pCtrlAccount || m_pCtrlAccount->GetCount() == 0)
        return Refuse(LoadResString(49131), "CHECK_ACC", {}, true, m_pCtrlAccount ? static_cast<UINT>(IDF_ACCOUNT) : 0U);
    if (m_pCtrlAccount->GetCurSel() < 0) return Refuse(LoadResString(49132), "CHECK_ACCSEL", {}, true, IDF_ACCOUNT);
    AccInfo* acc = GetSelectedAccount();
    if (!acc) return Refuse(LoadResString(49133), "CHECK_ACCINFO", {}, true, IDF_ACCOUNT);
    o.strAccSSID = Bounded(acc->szSSID, sizeof acc->szSSID);
    o.strAccDeal = Bounded(acc->szAccID, sizeof acc->szAccID);
    o.strAccUI = acc->GetAccUI();
    o.strAccKey = Bounded(acc->szAccKey, sizeof acc->szAccKey);
    // An account the order record cannot hold whole would be cut into another one.
    if (!markets::AccountFitsOrderRecord(o.strAccDeal, o.strAccKey))
        return Refuse(LoadResString(49133), "CHECK_ACCINFO", {}, true, IDF_ACCOUNT);

    const NX_BS side = GetUiBS();
    if (side == NX_BS_NONE) return Refuse(LoadResString(50281), "CHECK_BS", LoadResString(49137), false, IDF_SIDE);
    o.eBS = side;
    o.eOT = static_cast<NX_OT>(markets::OverseasOrderTypeOfBroker(broker));

    if (!m_pCtrlMarket) return 0;
    // Without a market the order would name no exchange and no trade type.
    const CMarketInfo* market = GetSelectedMarket();
    if (!market) return Refuse(LoadResString(49421), "CHECK_MARKET", {}, true, IDF_MARKET);
    markets::ApplyMarketToOrder(o, *market, false);

    const CString settleCode = m_pCtrlCurrency ? m_pCtrlCurrency->GetText() : CString();
    if (settleCode.IsEmpty()) return Refuse(LoadResString(50280), "CHECK_BS", {}, false, IDF_CURRENCY);
    o.SettleCurrency = std::max(0, GetSettleCurrency());

    const CString typed = m_pCtrlStockID ? Trimmed(m_pCtrlStockID->GetText()) : CString();
    // A code that names no symbol of the market has no lot, name or currency to order by.
    if (const CString symbol = markets::OverseasSymbolRefusal(typed, GetMarketID()); !symbol.IsEmpty())
        return Refuse(symbol, nullptr, {}, false, IDF_STOCK);
    markets::OverseasOrderSymbol(typed, market, 0, o.strProdID, o.strProdName);

    if (!m_pCtrlVolume) return 0;
    // The text is read as a number only when it is one of sensible size: a
    // quantity beyond any order's is refused as an input error.
    double number = 0;
    const CString qtyText = m_pCtrlVolume->GetText();
    markets::InputCheck read = qtyText.IsEmpty() ? markets::INPUT_OK : markets::ReadAmount(qtyText, 0, &number);
    if (read == markets::INPUT_OK && !markets::SetOverseasQuantity(o, number)) read = markets::INPUT_TOO_LARGE;
    if (read != markets::INPUT_OK) return Refuse(markets::QuantityCheckText(read), nullptr, {}, true, IDF_VOLUME);
    if (o.nVol <= 0) return Refuse(LoadResString(49135), nullptr, {}, true, IDF_VOLUME);
    if (market && markets::BrokerChecksOverseasSize(broker)) {
        const CString text = markets::OverseasSizeRuleText(&o, market);
        if (!text.IsEmpty()) return Refuse(text, nullptr, {}, true, IDF_VOLUME);
    }
    if (!o.CheckVolValid(nullptr))
        return Refuse(COrderUtil::OrderCheckErrorString(ORDER_ERR_VOL_MAX, o.strProdID, o.eTT), "CHECK_VOL", {}, false,
                      IDF_VOLUME);
    long lot = 1;
    int minOnly = 0;
    // The quantity is held to the symbol's lot, which a known symbol has.
    if (!markets::OverseasLot(m_pStockKey, GetOrderSymbolID(), lot, minOnly))
        return Refuse(LoadResString(49134), nullptr, {}, false, IDF_STOCK);
    const CString lots = markets::OverseasQuantityRefusal(o, m_pStockKey);
    if (!lots.IsEmpty()) return Refuse(lots, nullptr, {}, true, IDF_VOLUME);

    CString currency;
    if (m_pStockKey) m_pStockKey->GetCurrency(currency);
    if (currency.IsEmpty()) currency = CurrencyCode();
    o.strCurrencyName = currency;

    if (!m_pCtrlPrice) return 0;
    o.ePT = static_cast<NX_PT>(m_pCtrlPrice->GetPriceType());
    // The price as every form reads one, whether typed or put in with a
    // value: "1e2", "0x10", "12abc" and "1,000" are none.
    double price = 0;
    const markets::InputCheck priceRead = m_pCtrlPrice->ReadTypedPrice(NX_DEAL_HK, &price);
    if (priceRead != markets::INPUT_OK && priceRead != markets::INPUT_EMPTY)
        return Refuse(markets::PriceCheckText(priceRead), nullptr, {}, true, IDF_PRICE);
    o.fPrice = price;
    if (o.eTT == static_cast<NX_TT>(2)) return 1;
    if (!(o.fPrice > 0)) return Refuse(LoadResString(49136), nullptr, {}, true, IDF_PRICE);
    return 1;
}

void CKBTradeStockHK::OnOrder(char cBS)
{
    CKBTradeBarCore* bar = GetBarCore();
    if (!bar) return;
    auto order = std::make_unique<COrder>();
    if (!UI2Order(order.get())) return;
    const NX_BS key = cBS == 'B' ? NX_BS_BUY : cBS == 'S' ? NX_BS_SELL : NX_BS_NONE;
    if (key == NX_BS_NONE || order->eBS != key) {
        ShowErrorMsg(50175, this);
        FocusField(IDF_SIDE);
        return;
    }
    bar->SendMessage(WM_KB_TRADE_CMD, static_cast<WPARAM>(static_cast<INT_PTR>(KBC_ORDER)),
                     reinterpret_cast<LPARAM>(order.get()));
    FocusFirstField();
}

// ---- filling from an order -----------------------------------------------------------------

int CKBTradeStockHK::MarketItemOfTT(int nTT) const
{
    std::vector<const CMarketInfo*> items;
    for (int i = 0; m_pCtrlMarket && i < m_pCtrlMarket->GetCount(); ++i) {
        const DWORD at = m_pCtrlMarket->GetItemData(i);
        items.push_back(at < m_arrMarket.size() ? m_arrMarket[at].get() : nullptr);
    }
    return markets::MarketIndexOfTT(items.data(), static_cast<int>(items.size()), nTT);
}

int CKBTradeStockHK::Order2UI_ID(COrder* pOrder, int, DWORD)
{
    // An order of another market, for an account or symbol the panel cannot
    // serve, or of a trade type whose market the panel does not list, changes nothing.
    if (!pOrder || !m_pCtrlMarket || !m_pCtrlStockID || !KBTakesOrder(*pOrder, NX_DEAL_HK, m_accounts)) return 0;
    const int tt = pOrder->eTT == static_cast<NX_TT>(0) ? 100 : static_cast<int>(pOrder->eTT);
    const int at = MarketItemOfTT(tt);
    if (at < 0) return 0;
    SelectAccount(pOrder->strAccDeal);
    pOrder->eTT = static_cast<NX_TT>(tt);
    const CMarketInfo* market = GetSelectedMarket();
    if (!market || market->m_nTT != tt) m_pCtrlMarket->SetCurSel(at);
    const int dot = pOrder->strProdID.ReverseFind('.');
    m_pCtrlStockID->SetText(dot >= 0 ? pOrder->strProdID.Left(dot) : pOrder->strProdID);
    return 1;
}

int CKBTradeStockHK::Order2UI_default(COrder* pOrder, int nArg, DWORD dwFlags)
{
    if (!Order2UI_ID(pOrder, nArg, dwFlags)) return 0;
    if (!m_pCtrlTradeType) return 0;
    if (pOrder->eBS == NX_BS_BUY) m_pCtrlTradeType->SetText("1");
    else if (pOrder->eBS == NX_BS_SELL) m_pCtrlTradeType->SetText("2");
    if (!m_pCtrlCurrency) return 0;
    CString code = DefaultCurrencyCode();
    for (const char* c : {"1", "2"}) {
        int value = -1;
        if (m_mapCurrency.Lookup(c, value) && value == pOrder->SettleCurrency) code = c;
    }
    m_pCtrlCurrency->SetText(code);
    if (!m_pCtrlVolume) return 0;
    // An order of an unknown kind has no unit: no quantity is made of it.
    const int unit = pOrder->GetVolUnit();
    const int shares = unit >= 1 ? pOrder->nVol / unit : 0;
    if (shares > 0) {
        CString text;
        text.Format("%d", shares);
        m_pCtrlVolume->SetText(text);
    } else {
        m_pCtrlVolume->SetText("");
        FocusField(IDF_VOLUME);
    }
    if (!m_pCtrlPrice) return 0;
    if (pOrder->eOT != static_cast<NX_OT>(2)) {
        if (dwFlags & 1) pOrder->fPrice = COrderUtil::GetFitPrice(m_pStockKey, GetUiBS());
        m_pCtrlPrice->SetPrice(pOrder->fPrice, markets::OverseasPriceText(pOrder->fPrice, PriceDecimals()), 0);
    }
    return 1;
}

int CKBTradeStockHK::Order2UI_BSID(COrder*, int, DWORD) { return 1; }
