#include "keyboard/KBTradeStock.h"

#include "keyboard/KBKeys.h"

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
    IDS_NEED_TRADETYPE = 50281, // "請選擇交易別"
    IDS_LOGIN = 49131,          // "請至控制台帳號登入"
    IDS_ACC_SEL = 49132,        // "交易帳號錯誤"
    IDS_ACC_INFO = 49133,       // "交易帳號組態錯誤"
    IDS_NEED_SYMBOL = 49134,    // "請選擇交易商品"
    IDS_NEED_PRICE = 49136,     // "請輸入商品價格"
    IDS_BS_WRONG = 50175,       // "買賣別錯誤"
    IDS_LIMIT_UP = 49020,       // "漲停價"
    IDS_LIMIT_DOWN = 49021,     // "跌停價"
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

// The price items: name, price type, quote field, and for which sides.
struct PriceRow {
    UINT name;
    int kind;
    int field;
    bool buy, sell;
};
constexpr PriceRow kPriceRows[] = {
    {49020, 1, 10, true, true},  {49021, 2, 11, true, true},   {49022, 3, 6, true, true},
    {49053, 0, 17, true, false}, {49054, 0, 18, true, false},  {49048, 0, 27, false, true},
    {49049, 0, 28, false, true},
};

// A list of keys or characters, as the field set-ups take them.
struct Keys {
    CUIntArray a;
    Keys(std::initializer_list<UINT> keys) {
        for (UINT k : keys) a.Add(k);
    }
    operator const CUIntArray&() const { return a; }
};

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
    m_pCtrlSession = new CKBTradeCtrlText;
    m_pCtrlTradeType = new CKBTradeCtrlText;
    m_pCtrlAccount = new CKBTradeCtrlCombo;
    m_pCtrlStockID = new CKBTradeCtrlText;
    m_pCtrlVolume = new CKBTradeCtrlText;
    m_pCtrlPrice = new CKBTradeCtrlPrice;
    const struct {
        CKBTradeCtrlText* field;
        UINT id;
    } order[] = {{m_pCtrlSession, IDC_SESSION},  {m_pCtrlTradeType, IDC_TRADETYPE}, {m_pCtrlAccount, IDC_ACCOUNT},
                 {m_pCtrlStockID, IDC_STOCKID}, {m_pCtrlVolume, IDC_VOLUME},       {m_pCtrlPrice, IDC_PRICE}};
    bool ok = true;
    for (const auto& f : order) {
        if (ok && f.field->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, f.id)) continue;
        ok = false;
        if (!f.field->GetSafeHwnd()) delete f.field;  // never made a child: DestroyFields cannot reach it
    }
    if (!ok) {
        DestroyFields();
        m_pCtrlSession = m_pCtrlTradeType = m_pCtrlStockID = m_pCtrlVolume = nullptr;
        m_pCtrlAccount = nullptr;
        m_pCtrlPrice = nullptr;
        return -1;
    }
    return 0;
}

int CKBTradeStock::InitFields()
{
    if (CreateFields() == -1) return 0;
    const Keys lre{VK_LEFT, VK_RIGHT, VK_RETURN};

    m_pCtrlSession->ClearAcceptChars();
    m_pCtrlSession->SetAcceptChars(Keys({'a', 'b', 'c', 'A', 'B', 'C'}), TRUE);
    m_pCtrlSession->SetMaxLength(1);
    m_pCtrlSession->SetForwardKeys(Keys({VK_INSERT, VK_BACK, VK_DELETE, VK_LEFT, VK_RIGHT, VK_RETURN}), TRUE);
    m_mapSessionCode.RemoveAll();
    for (const SessionRow& r : kSessions) {
        const CString up(r.code), low(static_cast<char>(tolower(r.code)));
        m_mapSessionCode.SetAt(up, up);
        m_mapSessionCode.SetAt(low, up);
    }
    m_pCtrlSession->SetCodeMap(&m_mapSessionCode);
    m_pCtrlSession->SetOwner(this);
    m_pCtrlSession->SetText("A");

    m_pCtrlTradeType->ClearAcceptChars();
    m_pCtrlTradeType->SetAcceptChars(Keys({'1', '2', '3', '7', '8', '9'}), TRUE);
    m_pCtrlTradeType->SetMaxLength(1);
    m_pCtrlTradeType->SetForwardKeys(lre, TRUE);
    m_mapTradeTypeCode.RemoveAll();
    for (const TradeTypeRow& r : kTradeTypes) m_mapTradeTypeCode.SetAt(r.code, LoadResString(r.name));
    m_pCtrlTradeType->SetCodeMap(&m_mapTradeTypeCode);
    m_pCtrlTradeType->SetOwner(this);
    m_pCtrlTradeType->SetCaption(LoadResString(IDC_TRADETYPE));
    m_pCtrlTradeType->SetText("");

    m_pCtrlAccount->SetForwardKeys(lre, TRUE);
    m_pCtrlAccount->SetOwner(this);
    m_pCtrlAccount->SetCaption(LoadResString(IDC_ACCOUNT));
    m_pCtrlAccount->SetCurSel(0);

    m_pCtrlStockID->ClearAcceptChars();
    m_pCtrlStockID->SetAcceptRange('0', '9', TRUE);
    m_pCtrlStockID->SetAcceptRange('a', 'z', TRUE);
    m_pCtrlStockID->SetAcceptRange('A', 'Z', TRUE);
    m_pCtrlStockID->SetForwardKeys(lre, TRUE);
    m_pCtrlStockID->SetOwner(this);
    m_pCtrlStockID->SetCaption(LoadResString(IDC_STOCKID));
    m_pCtrlStockID->SetText("");

    m_pCtrlVolume->ClearAcceptChars();
    m_pCtrlVolume->SetAcceptRange('0', '9', TRUE);
    m_pCtrlVolume->SetForwardKeys(lre, TRUE);
    m_pCtrlVolume->SetOwner(this);
    m_pCtrlVolume->SetCaption(LoadResString(IDC_VOLUME));
    m_pCtrlVolume->SetText("");

    m_pCtrlPrice->ClearAcceptChars();
    m_pCtrlPrice->SetAcceptRange('0', '9', TRUE);
    m_pCtrlPrice->SetAcceptChars(Keys({'.'}), TRUE);
    m_pCtrlPrice->SetMaxLength(8);
    m_pCtrlPrice->SetForwardKeys(lre, TRUE);
    m_pCtrlPrice->SetOwner(this);
    m_pCtrlPrice->SetCaption(LoadResString(IDC_PRICE));
    m_pCtrlPrice->SetText("");
    for (const PriceRow& r : kPriceRows) m_pCtrlPrice->AddPriceItem(LoadResString(r.name), r.kind, r.field);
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
    CRect rc;
    GetClientRect(&rc);
    pDC->FillSolidRect(&rc, XTPColorManager()->GetColor(41));
    DrawFrameRect(pDC, m_rcTip);
    CRect inner = m_rcTip;
    inner.DeflateRect(1, 1);
    DrawCaptions(pDC, inner);
}

void CKBTradeStock::DrawCaptions(CDC* pDC, const CRect& rc)
{
    UINT tip = 0;
    if (m_pCtrlSession && m_pCtrlSession->IsActive())
        tip = IDS_SESSION_TIP;
    else if (m_pCtrlTradeType && m_pCtrlTradeType->IsActive())
        tip = IDS_TRADETYPE_TIP;
    const CString text = tip ? LoadResString(tip) : CString();
    if (text.IsEmpty()) return;
    LOGFONT lf{};
    lf.lfHeight = -12;
    std::strcpy(lf.lfFaceName, "新細明體");
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* old = pDC->SelectObject(&font);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(::GetSysColor(COLOR_INFOTEXT));
    CRect r = rc;
    r.left += 1;
    pDC->DrawText(text, text.GetLength(), &r, DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    pDC->SelectObject(old);
}

void CKBTradeStock::LayoutFields()
{
    CRect client;
    GetClientRect(&client);
    const int w = client.right;
    int width = w < 766 ? (w - 282) / 6 : 80;
    if (width < 20) width = 20;
    int x = 4;
    for (int i = 0; i < 6; ++i) {
        m_rcFields[i] = CRect(x, 4, x + width, 54);
        x = m_rcFields[i].right - 1;
    }
    for (INT_PTR i = 0; i < m_arrFieldID.GetSize() && i < 6; ++i)
        if (CWnd* f = GetDlgItem(static_cast<int>(m_arrFieldID[i]))) f->MoveWindow(&m_rcFields[i], TRUE);
    m_rcTip = CRect(4, 53, m_rcFields[5].right - 1, 78);
}

// ---- focus ----

void CKBTradeStock::FocusFirstField()
{
    if (m_pCtrlTradeType) m_pCtrlTradeType->SetActive(TRUE);
}

int CKBTradeStock::FocusField(UINT nID)
{
    switch (nID) {
    case IDC_SESSION: case IDC_ACCOUNT: case IDC_TRADETYPE: case IDC_STOCKID: case IDC_VOLUME: case IDC_PRICE: break;
    default: return 0;
    }
    CWnd* child = GetDlgItem(static_cast<int>(nID));
    auto* field = child ? dynamic_cast<CKBTradeCtrlText*>(CWnd::FromHandlePermanent(child->GetSafeHwnd())) : nullptr;
    if (!field) return 0;
    field->SetActive(TRUE);
    return 1;
}

int CKBTradeStock::MoveFocus(UINT nID, BOOL bBackward, BOOL bWrap)
{
    const UINT to = NextKBField(m_arrFieldID, nID, bBackward, bWrap);
    return to ? FocusField(to) : 0;
}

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
    if (!m_pCtrlPrice) return;
    if (GetUiTT() == NX_TT(2)) {
        // The fixed-price session trades at the closing price: no price is typed.
        m_pCtrlPrice->SetPrice(0, CString(), 0);
        m_pCtrlPrice->EnableWindow(FALSE);
        m_pCtrlPrice->SetDropEnable(FALSE);
    } else {
        m_pCtrlPrice->SetDropEnable(TRUE);
        m_pCtrlPrice->EnableWindow(TRUE);
    }
    m_pCtrlPrice->Invalidate();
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
    if (!m_pCtrlPrice) return;
    m_pCtrlPrice->ClearPriceItems();
    const TradeTypeRow* r = TradeTypeOf(strCode);
    if (r)
        for (const PriceRow& p : kPriceRows)
            if (r->bs == NX_BS_BUY ? p.buy : p.sell) m_pCtrlPrice->AddPriceItem(LoadResString(p.name), p.kind, p.field);
    m_pCtrlPrice->SetCaption(LoadResString(IDC_PRICE));
    m_pCtrlPrice->SetPrice(0, CString(), 0);
}

void CKBTradeStock::OnStockCodeChanged(const CString& strNew)
{
    CString code = strNew;
    code.Trim();
    const CString id = code.IsEmpty() ? CString() : GetSymbolFullID(StockMgr(), code, "TW", 1);
    if (id.IsEmpty()) {
        if (m_pCtrlStockID) m_pCtrlStockID->SetCaption(LoadResString(IDC_STOCKID));
        m_key.Release();
    } else if (m_key.Set(id)) {
        if (m_pCtrlStockID) m_pCtrlStockID->SetCaption(GetTradeSymbolName(StockMgr(), id, 1));
    } else if (m_pCtrlStockID) {
        m_pCtrlStockID->SetCaption(LoadResString(IDC_STOCKID));
    }
    ClearPriceAndVolume();
}

void CKBTradeStock::ClearPriceAndVolume()
{
    if (m_pCtrlPrice) {
        m_pCtrlPrice->SetPrice(0, CString(), 0);
        m_pCtrlPrice->Invalidate();
    }
    if (m_pCtrlVolume) {
        m_pCtrlVolume->SetText("");
        m_pCtrlVolume->Invalidate();
    }
}

BOOL CKBTradeStock::OnFieldKey(UINT nID, UINT nVK)
{
    switch (nVK) {
    case VK_RETURN: MoveFocus(nID, FALSE, TRUE); return TRUE;
    case VK_RIGHT: MoveFocus(nID, FALSE, FALSE); return TRUE;
    case VK_LEFT: MoveFocus(nID, TRUE, FALSE); return TRUE;
    default: break;
    }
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
    if (!pOrder) return 0;
    CVxLogMgr* log = LogMgr();
    auto fail = [&](const CString& text, const char* tag, CWnd* owner, UINT focus) {
        if (tag && log) log->WriteLog(kLogClass, tag, text);
        ShowErrorMsg(text, owner);
        if (focus) FocusField(focus);
        return 0;
    };
    pOrder->eType = NX_DEAL_STOCK;
    if (CDealMgr* mgr = DealMgr()) pOrder->strTSID = mgr->GetActServiceTSID();

    if (!m_pCtrlAccount || m_pCtrlAccount->GetCount() == 0) return fail(LoadResString(IDS_LOGIN), "CHECK_ACC", this, 0);
    if (m_pCtrlAccount->GetCurSel() < 0) return fail(LoadResString(IDS_ACC_SEL), "CHECK_ACCSEL", this, IDC_ACCOUNT);
    const AccInfo* acc = m_accounts.Selected(m_pCtrlAccount);
    // An account whose id or key the request could not carry whole is as
    // unusable as one without a record.
    if (!acc || !markets::FillOrderAccount(*pOrder, *acc))
        return fail(LoadResString(IDS_ACC_INFO), "CHECK_ACCINFO", this, IDC_ACCOUNT);

    if (!m_pCtrlTradeType) return 0;
    if (m_pCtrlTradeType->GetText().IsEmpty()) return fail(LoadResString(IDS_NEED_TRADETYPE), nullptr, nullptr, IDC_TRADETYPE);

    CString code = m_pCtrlStockID ? m_pCtrlStockID->GetText() : CString();
    code.Trim();
    if (code.IsEmpty()) return fail(LoadResString(IDS_NEED_SYMBOL), nullptr, this, IDC_STOCKID);
    markets::ListedOrderSymbol(code, pOrder->strProdID, pOrder->strProdName);

    pOrder->eBS = GetUiBS();
    pOrder->eTT = GetUiTT();
    pOrder->eOT = GetUiOT();
    pOrder->ePT = static_cast<NX_PT>(m_pCtrlPrice ? m_pCtrlPrice->GetPriceType() : 0);

    if (!m_pCtrlVolume) return 0;
    int vol = 0;
    const markets::StockVolume volCheck = markets::ReadStockVolume(m_pCtrlVolume->GetText(), pOrder->GetVolUnit(), &vol);
    CString volText = markets::StockVolumeText(volCheck);
    if (volCheck == markets::STOCKVOL_OK) {
        pOrder->nVol = vol;
        if (!pOrder->CheckVolValid(nullptr))
            volText = COrderUtil::OrderCheckErrorString(ORDER_CHECK_ERROR(-11), pOrder->strProdID, pOrder->eTT);
    }
    if (!volText.IsEmpty()) return fail(volText, "CHECK_VOL", this, IDC_VOLUME);

    if (!m_pCtrlPrice) return 0;
    if (pOrder->eTT == NX_TT(2) || (pOrder->ePT >= 1 && pOrder->ePT <= 3)) {
        pOrder->fPrice = 0;
        return 1;
    }
    CString typed;
    typed.Format("%f", m_pCtrlPrice->GetPrice());
    if (!ComparePriceString(m_pCtrlPrice->GetText(), typed)) return fail(LoadResString(IDS_NEED_PRICE), nullptr, this, IDC_PRICE);
    pOrder->fPrice = m_pCtrlPrice->GetPrice();
    if (pOrder->fPrice == 0) return fail(LoadResString(IDS_NEED_PRICE), "CHECK_PRICE", this, IDC_PRICE);
    return 1;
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
    if (!pOrder) return 0;
    int lots = 0;
    if (!markets::OrderLots(*pOrder, &lots)) return 0;  // no unit to count lots in: the form stays as it is
    if (!pOrder->strAccDeal.IsEmpty()) m_accounts.Select(m_pCtrlAccount, pOrder->strAccDeal);
    if (!m_pCtrlSession || !m_pCtrlAccount || !m_pCtrlTradeType || !m_pCtrlStockID || !m_pCtrlVolume || !m_pCtrlPrice)
        return 0;

    const int dot = pOrder->strProdID.ReverseFind('.');
    m_pCtrlStockID->SetText(dot >= 0 ? pOrder->strProdID.Left(dot) : pOrder->strProdID);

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

    if (pOrder->eOT != NX_OT(2)) {
        if (pOrder->ePT == 1) {
            m_pCtrlPrice->SetPrice(pOrder->fPrice, LoadResString(IDS_LIMIT_UP), 1);
        } else if (pOrder->ePT == 2) {
            m_pCtrlPrice->SetPrice(pOrder->fPrice, LoadResString(IDS_LIMIT_DOWN), 2);
        } else {
            if (dwFlags & 1) pOrder->fPrice = COrderUtil::GetFitPrice(m_key.Get(), GetUiBS());
            m_pCtrlPrice->SetPrice(pOrder->fPrice, FormatPrice(pOrder->fPrice, 3, TRUE), 0);
        }
    }

    CString text;
    text.Format("%d", lots);
    m_pCtrlVolume->SetText(text);
    if (pOrder->nVol == 0) {
        m_pCtrlVolume->SetText("");
        m_pCtrlVolume->SetActive(TRUE);
    } else {
        m_pCtrlPrice->SetActive(TRUE);
    }
    return 1;
}

int CKBTradeStock::Order2UI_ID(COrder* pOrder, int, DWORD)
{
    if (!pOrder || !m_pCtrlStockID) return 0;
    const int dot = pOrder->strProdID.ReverseFind('.');
    m_pCtrlStockID->SetText(dot >= 0 ? pOrder->strProdID.Left(dot) : pOrder->strProdID);
    return 1;
}

int CKBTradeStock::Order2UI_BSID(COrder*, int, DWORD) { return 1; }
