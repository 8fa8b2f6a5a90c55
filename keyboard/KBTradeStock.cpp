#include "keyboard/KBTradeStock.h"

#include "keyboard/KBKeys.h"
#include "keyboard/KBStockForm.h"

#include "common/TradeSymbolUtil.h"
#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "markets/StockOrderFill.h"
#include "order/Order.h"
#include "order/OrderUtil.h"
#include "qdproxy/QDProxy.h"
#include "vxutil/VxLogMgr.h"
#include "win/DC.h"
#include "xtp/XtpManagers.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

enum : UINT {
    IDS_SESSION_TIP = 50293,    // "盤別：A(整股) B(定盤) C(零股)"
    IDS_TRADETYPE_TIP = 50294,  // "交易別：1(現買) ..."
    IDS_BS_WRONG = 50175,       // "買賣別錯誤"
};

const char kLogClass[] = "CKBTradeStock";

// The session codes: what is typed, what the field shows, its caption, its trade type.
struct SessionRow {
    char code;
    UINT caption;
    NX_TT tt;
};
constexpr SessionRow kSessions[] = {
    {'A', 48903, NX_TT(0)},  // "整股"
    {'B', 48902, NX_TT(2)},  // "定盤"
    {'C', 48901, NX_TT(1)},  // "零股"
};

const SessionRow* SessionOf(const CString& strCode)
{
    if (strCode.GetLength() != 1) return nullptr;
    const char c = static_cast<char>(toupper(static_cast<unsigned char>(strCode[0])));
    for (const SessionRow& r : kSessions)
        if (r.code == c) return &r;
    return nullptr;
}

// The trade-type codes: side and order type (cash, margin, short sale).
struct TradeTypeRow {
    const char* code;
    UINT name;
    NX_BS bs;
    NX_OT ot;
};
constexpr TradeTypeRow kTradeTypes[] = {
    {"1", 50287, NX_BS_BUY, NX_OT(0)},  {"2", 50288, NX_BS_BUY, NX_OT(5)},  {"3", 50289, NX_BS_BUY, NX_OT(6)},
    {"7", 50290, NX_BS_SELL, NX_OT(0)}, {"8", 50291, NX_BS_SELL, NX_OT(5)}, {"9", 50292, NX_BS_SELL, NX_OT(6)},
};

const TradeTypeRow* TradeTypeOf(const CString& strCode)
{
    for (const TradeTypeRow& r : kTradeTypes)
        if (strCode == r.code) return &r;
    return nullptr;
}

}  // namespace

IMPLEMENT_DYNCREATE(CKBTradeStock, CKBTradeBase)

BEGIN_MESSAGE_MAP(CKBTradeStock, CKBTradeBase)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_MESSAGE(QDS_NOTIFY_MSG, CKBTradeStock::OnDataNotify)
END_MESSAGE_MAP()

CKBTradeStock::CKBTradeStock() = default;
CKBTradeStock::~CKBTradeStock() = default;

int CKBTradeStock::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CKBTradeBase::OnCreate(lpcs) == -1) return -1;
    return InitFields() ? 0 : -1;
}

void CKBTradeStock::OnDestroy()
{
    DestroyFields();
    m_pCtrlSession = m_pCtrlTradeType = m_pCtrlStockID = m_pCtrlVolume = nullptr;
    m_pCtrlAccount = nullptr;
    m_pCtrlPrice = nullptr;
    CKBTradeBase::OnDestroy();
}

int CKBTradeStock::CreateFields()
{
    DestroyFields();
    for (UINT id : {IDC_SESSION, IDC_ACCOUNT, IDC_TRADETYPE, IDC_STOCKID, IDC_VOLUME, IDC_PRICE}) m_arrFieldID.Add(id);
    return CreateKBFields(this, {{m_pCtrlSession, IDC_SESSION},
                                 {m_pCtrlTradeType, IDC_TRADETYPE},
                                 {m_pCtrlAccount, IDC_ACCOUNT},
                                 {m_pCtrlStockID, IDC_STOCKID},
                                 {m_pCtrlVolume, IDC_VOLUME},
                                 {m_pCtrlPrice, IDC_PRICE}});
}

int CKBTradeStock::InitFields()
{
    if (CreateFields() == -1) return 0;
    const KBKeyList lre{VK_LEFT, VK_RIGHT, VK_RETURN};

    m_pCtrlSession->ClearAcceptChars();
    m_pCtrlSession->SetAcceptChars(KBKeyList({'a', 'b', 'c', 'A', 'B', 'C'}), TRUE);
    m_pCtrlSession->SetMaxLength(1);
    m_mapSessionCode.RemoveAll();
    for (const SessionRow& r : kSessions) {
        const CString up(r.code), low(static_cast<char>(tolower(r.code)));
        m_mapSessionCode.SetAt(up, up);
        m_mapSessionCode.SetAt(low, up);
    }
    SetupKBField(m_pCtrlSession, this, KBKeyList({VK_INSERT, VK_BACK, VK_DELETE, VK_LEFT, VK_RIGHT, VK_RETURN}),
                 &m_mapSessionCode, 0, "A");

    m_pCtrlTradeType->ClearAcceptChars();
    m_pCtrlTradeType->SetAcceptChars(KBKeyList({'1', '2', '3', '7', '8', '9'}), TRUE);
    m_pCtrlTradeType->SetMaxLength(1);
    m_mapTradeTypeCode.RemoveAll();
    for (const TradeTypeRow& r : kTradeTypes) m_mapTradeTypeCode.SetAt(r.code, LoadResString(r.name));
    SetupKBField(m_pCtrlTradeType, this, lre, &m_mapTradeTypeCode, IDC_TRADETYPE, "");

    SetupKBField(m_pCtrlAccount, this, lre, nullptr, IDC_ACCOUNT, nullptr);
    m_pCtrlAccount->SetCurSel(0);

    SetupKBStockFields(this, m_pCtrlStockID, IDC_STOCKID, m_pCtrlVolume, IDC_VOLUME, m_pCtrlPrice, IDC_PRICE, lre, lre);
    KBAddPriceItems(m_pCtrlPrice, true, true, KB_PRICE_LIMITS | KB_PRICE_QUOTES);
    return 1;
}

BOOL CKBTradeStock::IsSupportAccType(int nAccType) const { return nAccType == 0 || nAccType == 1 || nAccType == 4; }

CString CKBTradeStock::GetSessionText(const CString& strCode)
{
    const SessionRow* r = SessionOf(strCode);
    return LoadResString(r ? r->caption : IDC_SESSION);
}

NX_TT CKBTradeStock::GetUiTT() const
{
    const SessionRow* r = m_pCtrlSession ? SessionOf(m_pCtrlSession->GetText()) : nullptr;
    return r ? r->tt : NX_TT(0);
}

NX_BS CKBTradeStock::GetUiBS()
{
    const TradeTypeRow* r = m_pCtrlTradeType ? TradeTypeOf(m_pCtrlTradeType->GetText()) : nullptr;
    return r ? r->bs : NX_BS_NONE;
}

NX_OT CKBTradeStock::GetUiOT() const
{
    const TradeTypeRow* r = m_pCtrlTradeType ? TradeTypeOf(m_pCtrlTradeType->GetText()) : nullptr;
    return r ? r->ot : NX_OT(0);
}

// ---- drawing and layout ----

void CKBTradeStock::OnDraw(CDC* pDC)
{
    if (!pDC) return;
    FillPanelBackground(pDC);
    UINT tip = 0;
    if (m_pCtrlSession && m_pCtrlSession->IsActive())
        tip = IDS_SESSION_TIP;
    else if (m_pCtrlTradeType && m_pCtrlTradeType->IsActive())
        tip = IDS_TRADETYPE_TIP;
    DrawKBHint(pDC, m_rcTip, tip ? LoadResString(tip) : CString(), false);
}

void CKBTradeStock::LayoutFields()
{
    LayoutCells(m_rcFields, 6, RowFieldWidth(6), 54);
    MoveFieldsTo(m_rcFields, 6);
    m_rcTip = CRect(4, 53, m_rcFields[5].right - 1, 78);
}

// ---- focus ----

void CKBTradeStock::FocusFirstField()
{
    if (m_pCtrlTradeType) m_pCtrlTradeType->SetActive(TRUE);
}

int CKBTradeStock::FocusField(UINT nID) { return ActivateField(nID); }

int CKBTradeStock::MoveFocus(UINT nID, BOOL bBackward, BOOL bWrap) { return ActivateNextField(nID, bBackward, bWrap); }

void CKBTradeStock::OnFieldFocus(UINT, BOOL) { InvalidateRect(&m_rcTip, TRUE); }

// ---- field reactions ----

void CKBTradeStock::OnFieldChanged(UINT nID, CString strOld, CString strNew)
{
    switch (nID) {
    case IDC_SESSION:
        OnSessionChanged();
        break;
    case IDC_TRADETYPE: {
        strOld.Trim();
        strNew.Trim();
        if (m_pCtrlTradeType && strOld.CompareNoCase(strNew) != 0) {
            FillPriceItems(strNew);
            Invalidate();
            UpdateWindow();
        }
        ColorKBFieldsBySide(this, m_arrFieldID, GetUiBS());
        break;
    }
    case IDC_STOCKID:
        OnStockCodeChanged(strNew);
        break;
    default: break;
    }
}

BOOL CKBTradeStock::OnSubFieldChanged(UINT, CString, CString) { return TRUE; }

void CKBTradeStock::OnSessionChanged()
{
    if (!m_pCtrlSession) return;
    m_pCtrlSession->SetCaption(GetSessionText(m_pCtrlSession->GetText()));
    EnableKBPriceForSession(m_pCtrlPrice, GetUiTT() == NX_TT(2));
}

BOOL CKBTradeStock::OnSessionKey(UINT nVK)
{
    if (!m_pCtrlSession) return FALSE;
    if (nVK == VK_BACK || nVK == VK_DELETE) return TRUE;  // the session is never emptied
    if (nVK != VK_INSERT) return FALSE;
    const SessionRow* r = SessionOf(m_pCtrlSession->GetText());
    if (!r) return FALSE;
    const size_t n = sizeof kSessions / sizeof kSessions[0];
    const size_t next = (static_cast<size_t>(r - kSessions) + 1) % n;
    m_pCtrlSession->SetText(CString(kSessions[next].code));
    return TRUE;
}

void CKBTradeStock::FillPriceItems(const CString& strCode)
{
    // The stock panel names no market price.
    const TradeTypeRow* r = TradeTypeOf(strCode);
    KBFillPriceItems(m_pCtrlPrice, r && r->bs == NX_BS_BUY, r && r->bs != NX_BS_BUY, KB_PRICE_LIMITS | KB_PRICE_QUOTES);
}

void CKBTradeStock::OnStockCodeChanged(const CString& strNew)
{
    CString name;
    const BOOL known = TrackKBStock(m_key, strNew, nullptr, &name);
    if (m_pCtrlStockID) m_pCtrlStockID->SetCaption(known ? name : LoadResString(IDC_STOCKID));
    ClearPriceAndVolume();
}

void CKBTradeStock::ClearPriceAndVolume() { ClearKBPriceAndVolume(m_pCtrlPrice, m_pCtrlVolume); }

BOOL CKBTradeStock::OnFieldKey(UINT nID, UINT nVK)
{
    if (KBMoveByKey(nVK, [&](BOOL bBackward, BOOL bWrap) { MoveFocus(nID, bBackward, bWrap); })) return TRUE;
    if (nID == IDC_SESSION) OnSessionKey(nVK);
    return FALSE;
}

BOOL CKBTradeStock::GetQuoteText(int nField, CString& strText) { return m_key.QuoteText(nField, strText, FALSE); }

LRESULT CKBTradeStock::OnDataNotify(WPARAM wParam, LPARAM lParam)
{
    m_key.OnDataNotice(static_cast<int>(wParam), reinterpret_cast<const void*>(lParam));
    return 1;
}

void CKBTradeStock::ClearInput()
{
    if (m_pCtrlSession) m_pCtrlSession->SetText("a");
    if (m_pCtrlTradeType) m_pCtrlTradeType->SetText("");
    if (m_pCtrlStockID) m_pCtrlStockID->SetText("");
    if (m_pCtrlVolume) m_pCtrlVolume->SetText("");
    if (m_pCtrlPrice) m_pCtrlPrice->SetText("");
}

// ---- accounts ----

void CKBTradeStock::EnableDeal(LPCSTR lpszTSID, int nFill, int nThird)
{
    CKBTradeBase::EnableDeal(lpszTSID, nFill, nThird);
    m_accounts.Fill(m_pCtrlAccount, lpszTSID ? lpszTSID : "", nFill,
                    [this](int type) { return IsSupportAccType(type) != FALSE; });
}

// ---- the order ----

int CKBTradeStock::UI2Order(COrder* pOrder)
{
    const KBStockOrderForm form{.pPanel = this, .lpszLogClass = kLogClass,
                                .pAccount = m_pCtrlAccount, .pSelected = m_accounts.Chosen(m_pCtrlAccount),
                                .pTradeType = m_pCtrlTradeType, .pStock = m_pCtrlStockID,
                                .pVolume = m_pCtrlVolume, .pPrice = m_pCtrlPrice,
                                .eBS = GetUiBS(), .eTT = GetUiTT(), .eOT = GetUiOT(), .nLastNamedPrice = 3};
    return BuildKBStockOrder(form, pOrder);
}

void CKBTradeStock::OnOrder(char cBS)
{
    if (!m_pTradeBar) return;
    auto* order = new COrder;
    if (!UI2Order(order)) {
        delete order;
        return;
    }
    if (order->eBS == static_cast<NX_BS>(cBS) && order->eBS != NX_BS_NONE) {
        GetParent()->SendMessage(WM_KB_TRADE_CMD, static_cast<WPARAM>(KBC_ORDER), reinterpret_cast<LPARAM>(order));
        FocusFirstField();
    } else {
        ShowErrorMsg(IDS_BS_WRONG, this);
        FocusField(IDC_TRADETYPE);
    }
    delete order;
}

// ---- filling from an order ----

int CKBTradeStock::Order2UI_default(COrder* pOrder, int, DWORD dwFlags)
{
    if (!pOrder || !KBTakesStockOrder(*pOrder, m_accounts, m_pCtrlAccount)) return 0;
    int lots = 0;
    if (!markets::OrderLots(*pOrder, &lots)) return 0;  // no unit to count lots in: the form stays as it is
    m_accounts.Select(m_pCtrlAccount, pOrder->strAccDeal);
    if (!m_pCtrlSession || !m_pCtrlAccount || !m_pCtrlTradeType || !m_pCtrlStockID || !m_pCtrlVolume || !m_pCtrlPrice)
        return 0;

    m_pCtrlStockID->SetText(KBStockCodeOfID(pOrder->strProdID));

    for (const SessionRow& r : kSessions)
        if (r.tt == pOrder->eTT) {
            m_pCtrlSession->SetText(CString(r.code));
            break;
        }

    const int ot = (pOrder->eOT == 0 || pOrder->eOT == 5 || pOrder->eOT == 6) ? int(pOrder->eOT) : int(GetUiOT());
    if (pOrder->eBS == NX_BS_NONE) {
        m_pCtrlTradeType->SetText("");
    } else {
        const NX_BS side = pOrder->eBS == NX_BS_BUY ? NX_BS_BUY : NX_BS_SELL;
        for (const TradeTypeRow& r : kTradeTypes)
            if (r.bs == side && int(r.ot) == ot) {
                m_pCtrlTradeType->SetText(r.code);
                break;
            }
    }

    // A reference price comes back as a plain price: only the limits are named here.
    if (pOrder->eOT != NX_OT(2)) FillKBStockPrice(m_pCtrlPrice, pOrder, m_key.Get(), GetUiBS(), dwFlags, 2);
    FillKBStockVolume(m_pCtrlVolume, m_pCtrlPrice, lots, pOrder->nVol == 0);
    return 1;
}

int CKBTradeStock::Order2UI_ID(COrder* pOrder, int, DWORD)
{
    if (!pOrder || !m_pCtrlStockID || !KBTakesOrder(*pOrder, NX_DEAL_STOCK, m_accounts)) return 0;
    m_pCtrlStockID->SetText(KBStockCodeOfID(pOrder->strProdID));
    return 1;
}

int CKBTradeStock::Order2UI_BSID(COrder*, int, DWORD) { return 1; }
