/*
 * Turns a typed emerging-stock code into a loaded stock key, a broker list and, on sending, a
 * checked limit order. The symbol field drives the form: a change of its text, by hand or by code,
 * reaches OnSymbolChange, which replaces m_pKey, reloads the brokers, clears quantity and price
 * and tells the host. UI2Order reads the fields into an order, while Order2UI_default and
 * Order2UI_ID fill them from one. The combo's item data and m_info.m_pBroker borrow pointers from
 * m_info.m_arrBroker, so the combo has to be refilled after that array changes. Because setting
 * the symbol clears other fields, it must come before they are filled.
 */
#include "mini/MiniHVRTradeEmerge.h"

#include "common/SpinTable.h"
#include "common/TradeSymbolUtil.h"
#include "common/TradeUnitConverter.h"
#include "common/TradeUtility.h"
#include "frame/DealMgr.h"
#include "frame/DealRecords.h"
#include "frame/LibEntry.h"
#include "frame/TradeConfigInfo.h"
#include "frame/TradePriceSetting.h"
#include "markets/EmergeRules.h"
#include "markets/FuturesMonths.h"
#include "markets/QuoteFollow.h"
#include "mini/SubCtrlBase.h"
#include "order/Order.h"
#include "order/OrderUtil.h"
#include "order/StockMgr2.h"
#include "ridavuv/StockKey.h"
#include "rivu/VxtButtonTheme.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNCREATE(CMiniHVRTradeEmerge, CMiniHVRForm)

BEGIN_MESSAGE_MAP(CMiniHVRTradeEmerge, CMiniHVRForm)
    ON_EN_CHANGE(IDC_MINI_SYMBOL, OnChangeSymbol)
    ON_EN_KILLFOCUS(IDC_MINI_SYMBOL, OnKillFocusSymbol)
    ON_CBN_SELCHANGE(CMiniHVRTradeEmerge::IDC_BROKER, OnBrokerChange)
    ON_BN_CLICKED(CMiniHVRTradeEmerge::IDC_SEARCH, OnBtnProduct)
    ON_BN_CLICKED(CMiniHVRTradeEmerge::IDC_BOARD_LOT, OnBtnBoardLot)
    ON_BN_CLICKED(CMiniHVRTradeEmerge::IDC_ODD_LOT, OnBtnOddLot)
    ON_BN_CLICKED(CMiniHVRTradeEmerge::IDC_CURRENT, OnBtnCurrent)
    ON_BN_CLICKED(CMiniHVRTradeEmerge::IDC_QUOTA, OnBtnQuota)
    ON_MESSAGE(WM_USER + 100, OnQuoteNotify)
    ON_MESSAGE(WM_VXT_SELECT_NOTIFY, OnSelectNotify)
    ON_MESSAGE(WM_SUBCTRL_REPORT, OnSubPanelNotify)
END_MESSAGE_MAP()

namespace {

constexpr const char* kWhereWindow = "CMiniHVRTradeEmerge";
constexpr const char* kWhereBar = "CTradeBarEmerge";
// The side value for "none chosen": the clears may set it, and UI2Order refuses to build an order
// with it.
const NX_BS kNone = static_cast<NX_BS>('N');

// Tells whether a control is bound to a live window. DoDataExchange binds just the controls the
// template has, so code that touches one asks here first.
bool HasWindow(const CWnd& w) { return ::IsWindow(w.GetSafeHwnd()) != 0; }

CString CutExchange(CString id)
{
    // Cuts at the last dot, so "1234.XY" becomes "1234"; an id without a dot comes back unchanged,
    // as ReverseFind then gives -1.
    const int dot = id.ReverseFind('.');
    return dot >= 0 ? id.Left(dot) : id;
}

// A caption's new text, with the caption's area repainted on the form's background.
void SetCaption(CWnd* parent, CWnd* caption, const CString& text)
{
    if (!caption) return;
    caption->SetWindowText(text);
    CRect rc;
    caption->GetWindowRect(&rc);
    // GetWindowRect answers in screen coordinates, while InvalidateRect wants the parent's client
    // coordinates.
    parent->ScreenToClient(&rc);
    parent->InvalidateRect(&rc);
}

}  // namespace

CMiniHVRTradeEmerge::CMiniHVRTradeEmerge() : CMiniHVRTradeEmerge(50635, nullptr) {}

CMiniHVRTradeEmerge::CMiniHVRTradeEmerge(UINT nIDTemplate, CWnd* pParentWnd) : CMiniHVRForm(nIDTemplate, pParentWnd)
{
    m_eDlgType = 5;
    m_info.m_nPriceType = NX_PT_LIMIT;
}

CMiniHVRTradeEmerge::~CMiniHVRTradeEmerge() = default;

void CMiniHVRTradeEmerge::DoDataExchange(CDataExchange* pDX)
{
    CMiniHVRForm::DoDataExchange(pDX);
    // DoDataExchange can run more than once, and a control may be subclassed only once, so a
    // control that already has a handle is passed over. An id the template lacks is passed over
    // too and leaves its member without a window.
    auto bind = [&](UINT id, CWnd& ctrl) {
        if (GetDlgItem(static_cast<int>(id)) && !ctrl.GetSafeHwnd()) DDX_Control(pDX, static_cast<int>(id), ctrl);
    };
    bind(IDC_MINI_SYMBOL, m_editSymbol);
    bind(IDC_BOARD_LOT, m_btnLot[0]);
    bind(IDC_ODD_LOT, m_btnLot[1]);
    bind(IDC_BROKER, m_cbBroker);
    bind(IDC_UNIT, m_gridUnit);
}

// ---- set-up ------------------------------------------------------------------------

BOOL CMiniHVRTradeEmerge::OnInitDialog()
{
    CMiniTradeBase::OnInitDialog();
    InitBtnBuySell();
    ResetInput(1);
    if (HasWindow(m_lblProduct)) m_lblProduct.SetText("", GetSideBackColor(GetBuySell()));
    SetSymbolText("");
    SetCaption(this, GetDlgItem(IDC_QTY_CAPTION), LoadResString(49166));
    InitSendButton();
    InitQuoteBtn();
    InitFonts(1);
    ClearBrokers();
    InitVolSelect(NX_TT_EMERGE);
    InitPriceSelect(this, NX_TT_EMERGE);
    LayoutForBroker();
    InitUnitGrid();
    for (CXTButton& b : m_btnLot) {
        if (!HasWindow(b)) continue;
        b.SetXButtonStyle(0x1010, FALSE);
        b.SetTheme(new CVxtButtonTheme(1));
    }
    UpdateQtyCaption("");
    // Board lots are chosen here, at the end of the set-up, and not by a
    // click posted for later: the window is shown with 整股 chosen, and an
    // order the host puts into the form before the queue runs keeps its own
    // lot kind.
    if (HasWindow(m_btnLot[0])) OnBtnBoardLot();
    // The box is hidden but stays bound: OnSelectNotify still hands it to PriceEntered.
    if (HasWindow(m_chkFollow)) m_chkFollow.ShowWindow(SW_HIDE);
    InitSim();
    return TRUE;
}

void CMiniHVRTradeEmerge::InitUnitGrid()
{
    if (!HasWindow(m_gridUnit)) return;
    constexpr UINT left = 2084, centred = 2085;
    // Sizes the grid first, since the widths and formats that follow are addressed by running
    // index. A width of 0 fixes nothing and leaves the column to share the room that remains.
    auto set = [&](int cols, int rows, std::initializer_list<int> widths, std::initializer_list<UINT> formats) {
        m_gridUnit.SetGridSize(rows, cols);
        int i = 0;
        for (int w : widths) m_gridUnit.SetColWidth(i++, w);
        i = 0;
        for (UINT f : formats) m_gridUnit.SetTextFormat(i++, f);
    };
    // The broker type decides the grid's shape; types not named here get one row of three equal
    // columns.
    switch (BrokerType()) {
    case 5: set(3, 1, {63, 63, 0}, {left}); break;
    case 7: set(3, 1, {0, 0, 0}, {centred}); break;
    case 8: set(1, 1, {0}, {left}); break;
    case 10: set(2, 2, {0, 0}, {left, left}); break;
    case 13: set(2, 4, {0, 0}, {left, left, left, left, left}); break;
    default: set(3, 1, {0, 0, 0}, {centred}); break;
    }
    m_gridUnit.SetFontHeight(16);
    m_gridUnit.SetLineType(1);
    m_gridUnit.SetGridColor(0xB1B3B6, 0xFFFFFF);
}

void CMiniHVRTradeEmerge::SetSymbolText(const CString& strText)
{
    // For a single-line edit SetWindowText sends EN_CHANGE before it returns, so OnSymbolChange
    // has run in full by then: the key, brokers, quantity and price are already those of the new
    // text. Callers must fill the other fields after this call, not before.
    if (HasWindow(m_editSymbol)) m_editSymbol.SetWindowText(strText);
}

// ---- the symbol and the product ----------------------------------------------------------

CString CMiniHVRTradeEmerge::GetTypedCode() const
{
    CString text;
    if (HasWindow(m_editSymbol)) m_editSymbol.GetWindowText(text);
    text.Trim();
    return text;
}

void CMiniHVRTradeEmerge::OrderSymbol(const CString& strCode, CString& strID, CString& strName) const
{
    // An id that resolves gives the trading name as well; the fallback below fills both outputs
    // with the same text, so the caller gets no sign that the code was unknown. UI2Order therefore
    // checks the volume unit afterwards.
    strID = markets::EmergeFullID(strCode, 1);
    if (!strID.IsEmpty()) {
        strName = markets::EmergeSymbolName(strID);
        return;
    }
    // A code the symbol services do not know goes out as typed, padded.
    strID = strName = strCode.IsEmpty() ? strCode : TransStockID(strCode);
}

void CMiniHVRTradeEmerge::OnSymbolChange()
{
    // Runs on every edit of the symbol, so half-typed codes pass through here as well. Such a code
    // resolves to an empty id and takes the branch that drops the product.
    const CString full = markets::EmergeFullID(GetTypedCode(), 0);
    const COLORREF color = GetSideBackColor(GetBuySell());
    if (!full.IsEmpty()) {
        // KeyProduct also answers 1 when the key already stands for this id; the key and its
        // brokers are then kept, though the fields are still reset below.
        if (KeyProduct(full)) {
            if (HasWindow(m_lblProduct)) m_lblProduct.SetText(markets::EmergeSymbolName(full), color);
        } else if (HasWindow(m_lblProduct)) {
            // No key: the label names no product either.
            m_lblProduct.SetText("", color);
        }
    } else {
        // The label is written only when it holds text, which spares a repaint on each keystroke
        // of an unresolved code.
        if (HasWindow(m_lblProduct) && !m_lblProduct.GetText().IsEmpty()) m_lblProduct.SetText("", color);
        ReplaceKey(nullptr);
        // m_pBroker points into m_arrBroker, so it is dropped before the array frees its records.
        m_info.m_pBroker = nullptr;
        m_info.m_arrBroker.clear();
    }
    NotifyProductChange();
    ResetForProduct();
    UpdateUnitGrid();
    // ResetForProduct has just emptied the price field, including a price KeyProduct may have put
    // there, so a following form fetches it again.
    if (IsFollowing()) {
        if (m_pKey) m_pKey->UpdateQuote();
        RefreshPrice();
    }
    UpdateQtyCaption(full);
    if (m_pKey) SyncQuoteID(&m_editSymbol, NX_DEAL_EMERGE, full, "");
}

// Makes m_pKey stand for strFullID. Returns 1 when it does, newly loaded or already there, and 0
// when no key can be loaded; the form then has neither product nor brokers.
int CMiniHVRTradeEmerge::KeyProduct(const CString& strFullID)
{
    if (m_pKey && m_pKey->IsMyID(strFullID)) return 1;
    ReplaceKey(nullptr);
    // The old product's brokers go with its key.
    m_info.m_pBroker = nullptr;
    // Emptied before the load, so a failed load cannot leave the former product's brokers on
    // offer.
    m_info.m_arrBroker.clear();
    CStockKey* key = markets::NewLoadedKey(strFullID, 1);
    if (!key) return 0;
    // Set before the steps below because LoadBrokers, IsFollowing's price refresh and the caption
    // work from the member. The former key has already been let go, so nothing is overwritten.
    m_pKey = key;
    LoadBrokers();
    SetFollowFromSetting(NX_DEAL_EMERGE);
    UpdateQtyCaption(KeyId(key));
    if (IsFollowing()) RefreshPrice();
    return 1;
}

void CMiniHVRTradeEmerge::LoadBrokers()
{
    if (!m_pKey) return;
    // Reset first: the assignment below frees the records the pointer may refer to. The combo is
    // not touched here; RefillBrokerCombo brings it into line later.
    m_info.m_pBroker = nullptr;
    m_info.m_arrBroker = markets::EmergeBrokers(m_pKey);
}

void CMiniHVRTradeEmerge::ClearBrokers()
{
    if (HasWindow(m_cbBroker)) m_cbBroker.ResetContent();
    m_info.m_pBroker = nullptr;
}

void CMiniHVRTradeEmerge::FillBrokerList()
{
    if (!HasWindow(m_cbBroker)) return;
    m_cbBroker.ResetContent();
    if (!m_pKey) return;
    // The first entry carries a null pointer and stands for the whole market, which is the same
    // value m_pBroker has when no broker is chosen.
    m_cbBroker.SetItemDataPtr(m_cbBroker.AddString(LoadResString(49025)), nullptr);
    for (const auto& broker : m_info.m_arrBroker) {
        CString text;
        text.Format("%s %s", broker->m_strID.GetString(), broker->GetDisplay().GetString());
        // The combo borrows the record's pointer; m_arrBroker keeps ownership, so these entries
        // are valid only until that array changes.
        m_cbBroker.SetItemDataPtr(m_cbBroker.AddString(text), broker.get());
    }
    m_cbBroker.SetCurSel(0);
}

void CMiniHVRTradeEmerge::SelectBroker()
{
    if (!HasWindow(m_cbBroker)) return;
    // Compares pointers, not ids, so only a broker of the present array is found. A null m_pBroker
    // matches the whole-market entry.
    for (int i = 0; i < m_cbBroker.GetCount(); ++i)
        if (m_cbBroker.GetItemDataPtr(i) == m_info.m_pBroker) m_cbBroker.SetCurSel(i);
}

void CMiniHVRTradeEmerge::RefillBrokerCombo()
{
    // The order matters: the list is rebuilt, the broker still held in m_pBroker is selected
    // again, and the selection is then read back so that record and combo agree. Without a key the
    // list is empty and the read-back leaves no broker.
    FillBrokerList();
    SelectBroker();
    OnBrokerChange();
}

void CMiniHVRTradeEmerge::OnBrokerChange()
{
    // An empty combo has selection -1 and gives a null broker, as does a missing one.
    const int sel = HasWindow(m_cbBroker) ? m_cbBroker.GetCurSel() : -1;
    m_info.m_pBroker = sel >= 0 ? static_cast<CBrokerInfoData*>(m_cbBroker.GetItemDataPtr(sel)) : nullptr;
}

void CMiniHVRTradeEmerge::ResetForProduct()
{
    // Clears what belonged to the former product; the side and the lot kind stay as the user chose
    // them.
    ClearField(m_ctrlSelQ);
    ClearField(m_ctrlSelP);
    ResetDefaultVol(2, 0, 0);
    m_info.m_nPriceType = NX_PT_LIMIT;
    RefillBrokerCombo();
}

// ---- lot kinds and units ----------------------------------------------------------------

int CMiniHVRTradeEmerge::GetLotKind() const { return HasWindow(m_btnLot[0]) && m_btnLot[0].GetChecked() ? 0 : 1; }

void CMiniHVRTradeEmerge::SetLotKind(int nKind)
{
    // The two buttons are kept exclusive by hand here.
    if (HasWindow(m_btnLot[0])) m_btnLot[0].SetChecked(nKind == 0);
    if (HasWindow(m_btnLot[1])) m_btnLot[1].SetChecked(nKind == 1);
    // Reads the kind back from the button instead of using nKind, so the quantity field follows
    // what GetLotKind reports. Without a board-lot button that is odd lots, even for an nKind of
    // 0.
    InitVolSelect(GetLotKind() == 0 ? NX_TT_STOCK : static_cast<NX_TT>(1));
}

void CMiniHVRTradeEmerge::OnBtnBoardLot()
{
    SetLotKind(0);
    // Comes after SetLotKind because the caption is chosen by the state of the buttons.
    UpdateQtyCaption(KeyId(m_pKey));
}

void CMiniHVRTradeEmerge::OnBtnOddLot()
{
    SetLotKind(1);
    UpdateQtyCaption(KeyId(m_pKey));
}

void CMiniHVRTradeEmerge::UpdateQtyCaption(const CString& strID)
{
    CWnd* caption = GetDlgItem(IDC_QTY_CAPTION);
    CString text = LoadResString(HasWindow(m_btnLot[1]) && m_btnLot[1].GetChecked() ? 49166 : 49165);
    CDealMgr* mgr = DealMgr();
    // The converter is asked for only with an id; an empty one counts as a product without units
    // of its own, which gives the plain lot caption and an enabled odd-lot button.
    CTradeUnitConverter* conv = (!strID.IsEmpty() && mgr) ? mgr->GetTradeUnitConverter(strID) : nullptr;
    if (conv) {
        // A product counted in its own units trades in board lots only.
        if (HasWindow(m_btnLot[0])) m_btnLot[0].SetChecked(TRUE);
        if (HasWindow(m_btnLot[1])) m_btnLot[1].EnableWindow(FALSE);
        if (!conv->GetTBarBigUnit().IsEmpty()) text = conv->GetTBarBigUnit();
    } else if (HasWindow(m_btnLot[1])) {
        // Undoes the lock left by an earlier product with its own units.
        m_btnLot[1].EnableWindow(TRUE);
    }
    SetCaption(this, caption, text);
}

void CMiniHVRTradeEmerge::UpdateUnitGrid()
{
    if (!HasWindow(m_gridUnit)) return;
    if (!m_pKey) {
        m_gridUnit.ClearAll();
    } else {
        const CString text = markets::EmergeUnitText(m_pKey);
        m_gridUnit.SetGridString(text, 0, 1);
        // The unit's cell is as wide as its text needs ("1000股/單位" in the
        // grid's 16-pixel font), where a third of the grid is not; the other
        // cells share what is left.
        CUIntArray real;
        m_gridUnit.GetRealColWidth(real);
        CRect client;
        m_gridUnit.GetClientRect(&client);
        // The 8 added pixels leave room beside the text. In a grid 150 wide with three columns of
        // 50, a text of 70 needs 78, so the column is set to 78; a text of 40 needs 48 and changes
        // nothing.
        const int need = static_cast<int>(m_gridUnit.CalcTextSize(text).cx) + 8;
        // Grids of a single column are left alone, since there is no column 1 to widen. The width
        // is capped at the client width, so a long text cannot ask for more than the grid has.
        if (real.GetSize() > 1 && static_cast<int>(real[1]) < need)
            m_gridUnit.SetColWidth(1, std::min(need, static_cast<int>(client.Width())));
    }
    m_gridUnit.RedrawGrid();
}

// ---- prices and notices ------------------------------------------------------------------

void CMiniHVRTradeEmerge::RefreshPrice()
{
    CDealMgr* mgr = DealMgr();
    const int state = mgr ? static_cast<int>(mgr->TradeConnState()) : 0;
    // The price depends on the chosen side as well as the key. Without a key, or in another
    // connection state, the field is emptied so that no earlier price stays on show.
    if (m_pKey && (state == 2 || state == 3) && HasWindow(m_ctrlSelP))
        m_ctrlSelP.SetValue(COrderUtil::GetFitPrice2(m_pKey, GetBuySell(), NX_DEAL_EMERGE));
    else
        ClearField(m_ctrlSelP);
}

void CMiniHVRTradeEmerge::OnBtnCurrent() { SetPriceByKind(NX_TT_STOCK, NX_PT_LIMIT, GetBuySell(), kNone); }

LRESULT CMiniHVRTradeEmerge::OnQuoteNotify(WPARAM wParam, LPARAM lParam)
{
    if (!m_pKey) return 1;
    // The key receives each notice while there is one; the price field moves only for a notice
    // about this product, and only while the form follows quotes.
    m_pKey->OnQDSDataNotify(static_cast<int>(wParam), reinterpret_cast<const char*>(lParam));
    if (IsFollowing() && markets::IsQuoteNoticeOf(wParam, lParam, KeyId(m_pKey))) RefreshPrice();
    return 1;
}

// A price the trader enters stays: the quotes no longer move it.
LRESULT CMiniHVRTradeEmerge::OnSelectNotify(WPARAM wParam, LPARAM lParam)
{
    markets::PriceEntered(wParam, lParam, m_ctrlSelP.GetSafeHwnd(), m_chkFollow);
    return 1;
}

LRESULT CMiniHVRTradeEmerge::OnSubPanelNotify(WPARAM wParam, LPARAM lParam)
{
    const auto* info = reinterpret_cast<const CMiniTradeInfo*>(lParam);
    if (!info) return 0;
    if (wParam == 50092) {
        // The panel's record is gone when the send returns: the window keeps
        // its own broker of the same id, or the whole market.
        m_info.m_pBroker = nullptr;
        for (const auto& broker : m_info.m_arrBroker)
            if (info->m_pBroker && broker->m_strID == info->m_pBroker->m_strID) m_info.m_pBroker = broker.get();
    }
    return 1;
}

void CMiniHVRTradeEmerge::OnBtnProduct()
{
    CAccInfoArray accounts;
    // The account combo's item data are the account records; without the combo the search gets an
    // empty list.
    for (int i = 0; HasWindow(m_cbAccount) && i < m_cbAccount.GetCount(); ++i)
        accounts.Add(static_cast<AccInfo*>(m_cbAccount.GetItemDataPtr(i)));
    CString symbol, name;
    // Any other result leaves the form as it was.
    if (CTradeUtility::SymbolDlgSearchEmerge(this, accounts, symbol, name) != 1) return;
    ClearField(m_ctrlSelQ);
    ClearField(m_ctrlSelP);
    ResetDefaultVol(2, 0, 0);
    m_info.m_nPriceType = NX_PT_LIMIT;
    RefillBrokerCombo();
    if (HasWindow(m_lblProduct)) m_lblProduct.SetText(name, GetSideBackColor(GetBuySell()));
    // Comes last because it sets off OnSymbolChange, which loads the key, writes the label and
    // fills the broker list for the picked code. The exchange suffix is cut, as the field holds
    // the bare code.
    SetSymbolText(CutExchange(symbol));
}

void CMiniHVRTradeEmerge::OnBtnQuota()
{
    AccInfo* acc = GetSelectedAccount();
    CDealMgr* mgr = DealMgr();
    if (acc && mgr) mgr->DoQueryAmountDlg(this, acc);
}

int CMiniHVRTradeEmerge::SyncMyID()
{
    // Returns 0 without a key, so the caller learns that there was no product to sync.
    if (!m_pKey) return 0;
    SyncQuoteID(&m_editSymbol, NX_DEAL_EMERGE, markets::EmergeFullID(GetTypedCode(), 0), "");
    return 1;
}

BOOL CMiniHVRTradeEmerge::TranslateFormKeys(MSG* pMsg)
{
    return PreTranslateFormKeys(pMsg, {IDC_MINI_SYMBOL, IDC_MINI_QTY, IDC_MINI_PRICE});
}

// ---- the order ---------------------------------------------------------------------

int CMiniHVRTradeEmerge::UI2Order(COrder* pOrder)
{
    // Fills pOrder step by step and stops at the first check that fails, returning 0; 1 means
    // every check passed. A refused order may be partly filled and must not be sent.
    if (!pOrder) return 0;
    pOrder->eType = NX_DEAL_EMERGE;
    if (CDealMgr* mgr = DealMgr()) pOrder->strTSID = mgr->GetActServiceTSID();
    pOrder->eETT = GetLotKind() == 0 ? NX_ETT_0 : NX_ETT_1;
    if (!CheckAccount(pOrder, kWhereWindow, "CMiniBarEmerge", kWhereWindow)) return 0;
    const CString code = GetTypedCode();
    if (code.IsEmpty()) return Refuse(kWhereWindow, "CHECK_NAME", LoadResString(49134), IDC_MINI_SYMBOL);
    OrderSymbol(code, pOrder->strProdID, pOrder->strProdName);
    const NX_BS side = GetBuySell();
    if (side == kNone) return Refuse(kWhereBar, "CHECK_BS", LoadResString(49137), 0);
    pOrder->eBS = side;
    pOrder->eTT = NX_TT_EMERGE;
    // Has to be set before the volume unit is asked for below, since the lot kind decides whether
    // the typed number counts lots or shares.
    pOrder->eETT = GetLotKind() == 0 ? NX_ETT_0 : NX_ETT_1;
    pOrder->eOT = static_cast<NX_OT>(0);
    pOrder->ePT = NX_PT_LIMIT;
    // Board lots are counted with the stock's own lot: a code whose lot cannot
    // be found would count each lot as one share.
    if (!pOrder->IsVolUnitKnown()) return Refuse(kWhereWindow, "CHECK_NAME", LoadResString(49134), IDC_MINI_SYMBOL);

    if (!CheckTypedVolume(kWhereBar)) return 0;
    // The text has passed CheckTypedVolume by now. Its whole part is multiplied by the order's
    // unit: 2 typed with a unit of 1000 gives an nVol of 2000.
    const double value = TypedVolume();
    // Counted without overflow: a quantity no order can hold is above the maximum.
    const int inRange = markets::EmergeOrderShares(std::trunc(value), pOrder->GetVolUnit(), &pOrder->nVol);
    // The form's own volume message takes precedence; the outcome of the count is held in inRange
    // and looked at after it.
    const CString volMsg = CheckVolume(NX_TT_EMERGE, "");
    if (!volMsg.IsEmpty()) return Refuse(kWhereBar, "CHECK_VOL", volMsg, IDC_MINI_QTY);
    // CheckVolValid runs only when the count succeeded, so it never judges an nVol that could not
    // be computed.
    if (!inRange || !pOrder->CheckVolValid(nullptr))
        return Refuse(kWhereBar, "CHECK_VOL",
                      COrderUtil::OrderCheckErrorString(static_cast<ORDER_CHECK_ERROR>(-11), pOrder->strProdID,
                                                        static_cast<NX_TT>(pOrder->eETT == NX_ETT_0 ? 0 : 1)),
                      IDC_MINI_QTY);

    if (!CheckTypedPrice(kWhereWindow, NX_DEAL_EMERGE)) return 0;
    // The rule's reading alone decides ("+121.5" is 121.5): what is left to refuse is an empty field.
    double price = 0;
    if (markets::ReadTypedPrice(m_ctrlSelP, NX_DEAL_EMERGE, &price) != markets::INPUT_OK)
        return Refuse(kWhereWindow, "CHECK_PRICE", LoadResString(49136), IDC_MINI_PRICE);
    pOrder->fPrice = price;
    // A typed "0" reads as a valid number and is refused here, because a limit order needs a
    // price.
    if (pOrder->fPrice == 0.0) return Refuse(kWhereWindow, "CHECK_PRICE", LoadResString(49136), IDC_MINI_PRICE);
    if (const CBrokerInfoData* broker = m_info.m_pBroker) {
        pOrder->strEmergeBroker = broker->m_strID;
        pOrder->strEmergeBrokerName = broker->GetDisplay();
    } else {
        // Emptied explicitly, so an order record that already named a broker goes out for the
        // whole market when none is chosen.
        pOrder->strEmergeBroker.Empty();
        pOrder->strEmergeBrokerName.Empty();
    }
    return 1;
}

int CMiniHVRTradeEmerge::NotifyProductChange()
{
    // Announces the product with a partial order: product, side and types, but no quantity or
    // price. The host must not take it for an order to send.
    auto order = std::make_unique<COrder>();
    order->eType = NX_DEAL_EMERGE;
    if (CDealMgr* mgr = DealMgr()) order->strTSID = mgr->GetActServiceTSID();
    FillAccountFields(order.get(), 0);
    const CString code = GetTypedCode();
    // With no code there is nothing to announce; the order is freed on return and 1 still comes
    // back.
    if (code.IsEmpty()) return 1;
    OrderSymbol(code, order->strProdID, order->strProdName);
    order->eBS = GetBuySell();
    order->eTT = NX_TT_EMERGE;
    order->eOT = static_cast<NX_OT>(0);
    order->ePT = NX_PT_LIMIT;
    // Ownership passes with the move, so the order must not be used after this line.
    NotifyProductOrder(std::move(order));
    return 1;
}

// ---- clears ------------------------------------------------------------------------

void CMiniHVRTradeEmerge::ResetInput(int nMode)
{
    const int t = ClearType();
    const int d = TradeBarClearType();
    // Mode 2 clears by bits of t. Bit 0x01 is part of each test and so clears everything; bit
    // 0x800 hands the decision on side and quantity to the bits of d. With t = 0x800 and d = 4 the
    // side is cleared and the quantity is kept.
    const auto has = [t](int bits) { return (t & bits) != 0; };
    if (nMode == 2) {
        if (has(0x02 | 0x01) || (has(0x800) && (d & 4))) SetBuySell(kNone);
        ResetDefaultBS(2, 0);
        // Emptying the symbol runs ResetForProduct too, which clears quantity and price, so the
        // two tests below matter mainly when the symbol stays.
        if (has(0x80 | 0x01)) SetSymbolText("");
        if (has(0x100 | 0x01) || (has(0x800) && (d & 1))) ClearField(m_ctrlSelQ);
        if (has(0x200 | 0x01)) ClearField(m_ctrlSelP);
    } else {
        // Only modes 1 and 4 touch the side; the other full clears leave it as it is.
        if (nMode == 1 || nMode == 4) {
            TradeDefaultSetting rec;
            CDealMgr* mgr = DealMgr();
            if (mgr) mgr->GetTradeDefaultSetting(mgr->GetActServiceTSID(), rec);
            // Bit 4 of d outranks the configured default side.
            SetBuySell((d & 4) ? kNone : static_cast<NX_BS>(rec.BS));
            ResetDefaultBS(nMode, 0);
        }
        m_info.m_nPriceType = NX_PT_LIMIT;
        m_info.m_pBroker = nullptr;
        m_info.m_arrBroker.clear();
        SetSymbolText("");
        ClearField(m_ctrlSelQ);
        ClearField(m_ctrlSelP);
    }
    // Needed after either branch: a kept product gets its list and chosen broker back, a cleared
    // one an empty combo.
    RefillBrokerCombo();
    if (HasWindow(m_gridUnit)) {
        m_gridUnit.ClearAll();
        m_gridUnit.RedrawGrid();
    }
}

// ---- the form from an order ------------------------------------------------------------

int CMiniHVRTradeEmerge::Order2UI_default(COrder* pOrder, DWORD dwFlags)
{
    if (!pOrder || !TakesOrder(*pOrder, &m_cbAccount)) return 0;
    CDealMgr* mgr = DealMgr();
    const LONG lot = mgr ? mgr->GetLotSize(pOrder->strProdID, nullptr) : 0;
    // The lot is a divisor further down, so an order whose lot size is unknown is turned away
    // before anything in the form changes.
    if (lot <= 0) return 0;
    // Worked on as a copy, so a refusal below leaves the caller's order untouched.
    decltype(pOrder->nVol) vol = pOrder->nVol;
    // A quote click of the form's own product and side keeps the typed
    // quantity, in the lots or shares the form shows, when it is sound; an
    // unsound text (or more shares than an order holds) stays as typed, in
    // the lot kind it was typed in, for the send to refuse.
    markets::TypedQuantity typed;
    if (IsSyncOrder(*pOrder) && m_pKey && m_pKey->IsMyID(pOrder->strProdID) && pOrder->eBS == GetBuySell())
        typed = markets::ReadTypedQuantity(m_ctrlSelQ, 0);
    if (typed.kind == markets::TypedQuantity::SOUND) {
        // Typed lots are turned into shares with the stock's lot, typed odd-lot quantities with
        // the odd-lot unit, so that vol is in shares like the order's own quantity.
        const int unit = GetLotKind() == 0 ? static_cast<int>(lot)
                                           : COrderUtil::GetVolUnit(NX_DEAL_EMERGE, NX_TT_EMERGE, pOrder->strProdID,
                                                                    static_cast<NX_ETT>(-1));
        if (!markets::EmergeOrderShares(typed.value, unit, &vol)) typed.kind = markets::TypedQuantity::UNSOUND;
    }
    const bool keepText = typed.kind == markets::TypedQuantity::UNSOUND;
    // The form shows whole board lots or fewer shares than one lot: shares
    // beyond whole lots (2,500 of a 1,000-share lot) would be lost in lots and
    // are more than one odd-lot order holds, so such an order is not taken.
    if (vol >= lot && vol % lot != 0) return 0;
    pOrder->nVol = vol;
    SelectAccountById(&m_cbAccount, pOrder->strAccDeal);
    // Lowered while the symbol changes, since that change runs OnSymbolChange and its SyncQuoteID
    // call; raised again directly after.
    m_bSyncQuote = 0;
    // Must precede the quantity and price below, because OnSymbolChange clears both.
    SetSymbolText(CutExchange(pOrder->strProdID));
    m_bSyncQuote = 1;
    if (keepText) {
        markets::RetypeField(m_ctrlSelQ, typed.text);
    } else if (pOrder->nVol / lot > 0) {
        // The lot kind comes before the value, as SetLotKind sets up the quantity field anew. With
        // a lot of 1000, an order of 3000 shares shows as 3 board lots.
        SetLotKind(0);
        if (HasWindow(m_ctrlSelQ)) m_ctrlSelQ.SetValue(pOrder->nVol / lot);
    } else {
        // Less than one lot is shown in shares: 250 shares of a 1000-share lot appear as 250
        // odd-lot shares. A quantity of 0 lands here too and is replaced by the default below.
        SetLotKind(1);
        if (HasWindow(m_ctrlSelQ)) m_ctrlSelQ.SetValue(pOrder->nVol);
    }
    if (HasWindow(m_ctrlSelP)) m_ctrlSelP.SetValue(pOrder->fPrice);
    // Flag 0x01 replaces the order's price with one found by kind. The side is taken from the
    // order because the form's own side is set only further down.
    if ((dwFlags & 0x01) && m_pKey) SetPriceByKind(NX_TT_EMERGE, NX_PT_LIMIT, pOrder->eBS, kNone);
    if (pOrder->nVol == 0 && !keepText) ResetDefaultVol(0, 1, 0);
    if (HasWindow(m_ctrlSelQ) && m_ctrlSelQ.GetEdit()->GetSafeHwnd()) m_ctrlSelQ.GetEdit()->SetFocus();
    SetBuySell(pOrder->eBS);
    UpdateQtyCaption(pOrder->strProdID);
    return 1;
}

int CMiniHVRTradeEmerge::Order2UI_ID(COrder* pOrder, DWORD)
{
    if (!pOrder || !TakesOrder(*pOrder, &m_cbAccount)) return 0;
    // The product is already shown, so typed quantity and price survive; writing the symbol again
    // would clear them.
    if (m_pKey && m_pKey->IsMyID(pOrder->strProdID)) return 1;
    m_bSyncQuote = 0;
    SetSymbolText(CutExchange(pOrder->strProdID));
    m_bSyncQuote = 1;
    return 1;
}

// ---- spin steps ---------------------------------------------------------------------

double CMiniHVRTradeEmerge::GetTableValue(int nDirection, int nSteps, unsigned long userData, double value)
{
    // The lot kind is passed along so that the steps suit the unit the quantity field is showing.
    return TableValue(NX_DEAL_EMERGE, GetLotKind(), nDirection, nSteps, userData, value);
}
