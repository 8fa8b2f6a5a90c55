/*
 * Turns the form's controls into a stock order and keeps prices, quotas and the cost estimate in
 * step with the stock typed. A change of the symbol text replaces the owned key in m_pStockKey[0],
 * and most queries, prices and estimates wait on that key. Handlers set one choice and then
 * refresh what depends on it, so the order of their calls matters. Broker queries answer later by
 * message and are matched by sequence number. While m_nKeptTT is 4 the user picks the trade type;
 * other values mean it was imposed. Controls may be absent, hence the window tests.
 */
#include "orderbar/TradeBarStock.h"

#include "orderbar/DealMgrCalls.h"
#include "orderbar/TradeBar.h"

#include "common/CreditInfo.h"
#include "common/QueryResultParser.h"
#include "common/SpinTable.h"
#include "common/StockWarning.h"
#include "common/TradeSymbolUtil.h"
#include "common/TradeUtility.h"
#include "common/VxtPricePicker2.h"
#include "common/VxtVolPicker.h"
#include "common/XmlLoad.h"
#include "confirm/OT16ConfirmDlg.h"
#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "frame/TradeColor.h"
#include "frame/TradeConfigInfo.h"
#include "frame/TradePriceSetting.h"
#include "markets/OrderInputCheck.h"
#include "markets/QuoteFollow.h"
#include "markets/StockInfo.h"
#include "nxproxy/NXPRecords.h"
#include "nxproxy/NXProxy.h"
#include "order/Order.h"
#include "order/OrderUtil.h"
#include "order/StockMgr2.h"
#include "requests/QueryQuotaDlg.h"
#include "requests/TradeCenter.h"
#include "symbols/SymbolDlgSearch.h"
#include "ridavuv/StockKey.h"
#include "vxcommon/vxCommon.h"
#include "vxutil/VxLogMgr.h"
#include "win/DC.h"
#include "xtp/XTPPropExchange.h"

#include <cmath>
#include <memory>

IMPLEMENT_DYNCREATE(CTradeBarStockBoard, CTradeBarCtxBase)

namespace {

// Gives 0 when there is no deal manager or its parameters cannot be read. Callers compare the
// result with particular numbers, so 0 falls into their branch for all other brokers.
int BrokerType()
{
    DealMgrParam p;
    CDealMgr* mgr = DealMgr();
    return (mgr && mgr->GetParam(&p)) ? p.nBrokerType : 0;
}

bool HasWindow(const CWnd& w) { return w.GetSafeHwnd() != nullptr; }

// The length is bounded by the array's size, so a field filled to its last byte without a
// terminator is read no further than n characters.
CString Text(const char* s, size_t n) { return CString(s, static_cast<int>(strnlen(s, n))); }

// Null when the manager, its settings or the stock entry is missing. Callers test the result and
// then go on with their own default, for instance an empty volume.
CTPSettingType* StockSetting()
{
    CDealMgr* mgr = DealMgr();
    CTradePriceSetting* s = mgr ? mgr->GetTradeSetting() : nullptr;
    return s ? s->GetTPSettingType(NX_DEAL_STOCK) : nullptr;
}

}  // namespace

// Entries that name virtual methods, such as OnSymbolEditChange and OnTradeTypeChange, reach the
// override of a derived context, so this one map also serves the odd-lot form. The symbol's
// EN_CHANGE entry matters beyond typing: SymbolChange only writes the text and relies on it to do
// the rest.
BEGIN_MESSAGE_MAP(CTradeBarStockBoard, CTradeBarCtxBase)
    ON_EN_CHANGE(IDC_TB_SYMBOL, OnSymbolEditChange)
    ON_EN_KILLFOCUS(IDC_TB_SYMBOL, OnSymbolKillFocus)
    ON_CBN_SELCHANGE(IDC_TBS_TRADETYPE, OnTradeTypeChange)
    ON_CBN_SELCHANGE(IDC_TBS_INFOCOMBO, OnInfoComboChange)
    ON_CBN_SELCHANGE(IDC_TBS_COND, OnCondChange)
    ON_COMMAND_RANGE(IDC_TBS_PK_NOW, IDC_TBS_PK_MARKET, OnBtnPriceKind)
    ON_COMMAND_RANGE(IDC_TBS_OT_CASH, IDC_TBS_OT_SHORT, OnBtnOrderType)
    ON_EN_CHANGE(IDC_TB_VOLUME, OnEditChange)
    ON_EN_CHANGE(IDC_TB_PRICE, OnEditChange)
    ON_BN_CLICKED(IDC_TB_ORDERBOX, OnBtnBucket)
    ON_BN_CLICKED(IDC_TBS_DAYTRADE, QueryDayTrade)
    ON_BN_CLICKED(IDC_TBS_CREDITQUOTA, OnBtnQuota)
    ON_BN_CLICKED(IDC_TB_BUY, OnBtnBuyStock)
    ON_BN_CLICKED(IDC_TB_SELL, OnBtnSellStock)
    ON_MESSAGE(WM_USER + 310, OnGenAPIResult)
    ON_MESSAGE(WM_USER + 308, OnSelectNotify)
    ON_MESSAGE(WM_USER + 100, OnQuoteNotify)
    ON_WM_LBUTTONDOWN()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CTradeBarStockBoard::CTradeBarStockBoard() = default;
CTradeBarStockBoard::~CTradeBarStockBoard() = default;

// ---- helpers ----------------------------------------------------------------------

void CTradeBarStockBoard::WriteCheckLog(const char* tag, const CString& text)
{
    if (CVxLogMgr* log = LogMgr()) log->WriteLog(LogClass(), tag, text);
}

// Gives 0 so that a check can return its result directly. pText replaces the resource string for
// the user, pLog replaces only what is logged, a null tag logs nothing and a focus id of 0 leaves
// the focus where it is. A refused symbol is also selected whole, so that typing replaces it.
int CTradeBarStockBoard::Fail(const char* tag, UINT nMsg, UINT nFocus, const CString* pLog, const CString* pText)
{
    const CString text = pText ? *pText : LoadResString(nMsg);
    if (tag) WriteCheckLog(tag, pLog ? *pLog : text);
    ShowMessageText(text);
    if (nFocus == IDC_TB_SYMBOL) {
        if (CWnd* edit = GetDlgItem(IDC_TB_SYMBOL)) {
            edit->SetFocus();
            edit->SendMessage(EM_SETSEL, 0, -1);
        }
    } else if (nFocus == IDC_TB_VOLUME || nFocus == IDC_TB_PRICE) {
        CVxtSelectCtrl& ctrl = nFocus == IDC_TB_VOLUME ? m_ctrlVol : m_ctrlPrice;
        if (HasWindow(ctrl)) {
            if (ctrl.GetEdit()->GetSafeHwnd()) ctrl.GetEdit()->SetFocus();
            else ctrl.SetFocus();
        }
    } else if (nFocus) {
        FocusField(nFocus);
    }
    return 0;
}

// Null covers a missing list, an empty list, no selection and an entry without a pointer. The
// pointer belongs to whoever passed it to AccAdd and must not be deleted by callers.
AccInfo* CTradeBarStockBoard::SelectedAccount()
{
    if (!HasWindow(m_cbAccount) || m_cbAccount.GetCount() <= 0) return nullptr;
    const int sel = m_cbAccount.GetCurSel();
    return sel >= 0 ? static_cast<AccInfo*>(m_cbAccount.GetItemDataPtr(sel)) : nullptr;
}

bool CTradeBarStockBoard::Checked(const CXTButton& b) const { return HasWindow(b) && b.GetChecked(); }

void CTradeBarStockBoard::CheckOnly(CXTButton* buttons, int n, int index)
{
    for (int i = 0; i < n; ++i)
        if (HasWindow(buttons[i])) buttons[i].SetChecked(i == index);
}

// The text is emptied after the number is set, so the field ends blank rather than with a zero in
// it.
void CTradeBarStockBoard::ClearPrice()
{
    if (!HasWindow(m_ctrlPrice)) return;
    m_ctrlPrice.SetValue(0);
    m_ctrlPrice.SetValueText("");
}

void CTradeBarStockBoard::SetInfoCell(const CString& text, int row, int col)
{
    m_gridInfo.SetGridString(text, row, col);
}

CString CTradeBarStockBoard::SymbolID() const
{
    CString id;
    if (Key()) Key()->GetID(id, 1);
    return id;
}

// The value is the entry's item data, not its position: with entries 0 and 2 in the list, position
// 1 gives 2. No selection gives 0, which is also the data of the first entry, so a caller that
// must tell the two apart has to test GetCurSel itself, as MakeOrder does.
int CTradeBarStockBoard::GetTradeType()
{
    if (!HasWindow(m_cbTradeType)) return 0;
    const int sel = m_cbTradeType.GetCurSel();
    return sel >= 0 ? static_cast<int>(m_cbTradeType.GetItemData(sel)) : 0;
}

// The result is the button's offset from control id 720, so 4 stands for button 724. With no
// button checked it is 0, the same as for the first kind.
int CTradeBarStockBoard::GetPriceKind()
{
    for (int i = 0; i < 5; ++i)
        if (Checked(m_btnPriceKind[i])) return i;
    return 0;
}

// Margin and short sale are returned as checked. Cash becomes sell-first only for a sell whose
// sell-first box is both ticked and enabled, and not for trade types 1, 2 and 999. For example, a
// cash sell with the box ticked gives NX_OT_SELLFIRST for type 0 but NX_OT_CASH for type 2.
NX_OT CTradeBarStockBoard::GetOrderType(NX_TT eTT)
{
    int index = 0;
    for (int i = 0; i < 3; ++i)
        if (Checked(m_btnOrderType[i])) index = i;
    const NX_OT ot = index == 1 ? NX_OT_MARGIN : index == 2 ? NX_OT_SHORT : NX_OT_CASH;
    if (eTT == 1 || eTT == 2 || eTT == 999 || ot != NX_OT_CASH) return ot;
    if (m_eBS == NX_BS('S') && HasWindow(m_btnSellFirst) && m_btnSellFirst.GetCheck() == BST_CHECKED &&
        m_btnSellFirst.IsWindowEnabled())
        return NX_OT_SELLFIRST;
    return NX_OT_CASH;
}

// ---- the order ------------------------------------------------------------------

int CTradeBarStockBoard::MakeOrder(COrder* pOrder, int bCheck)
{
    // With bCheck 0 the order is filled from whatever the form holds and the result is 1 even if
    // fields are empty. With checks on, the first refused field ends the method with 0, after the
    // fields before it were already written, so the caller must discard a refused order. The
    // checks run from account through symbol, side and quantity to price.
    if (!pOrder) return 0;
    pOrder->eType = NX_DEAL_STOCK;
    pOrder->strTSID = m_strTSID;

    if (bCheck) {
        if (!HasWindow(m_cbAccount) || m_cbAccount.GetCount() == 0) return Fail("CHECK_ACC", 49131, 0);
        if (m_cbAccount.GetCurSel() < 0) return Fail("CHECK_ACCSEL", 49132, IDC_TB_ACCOUNT);
        if (!SelectedAccount()) return Fail("CHECK_ACCINFO", 49133, IDC_TB_ACCOUNT);
    }
    markets::SetOrderAccount(pOrder, SelectedAccount(), true);

    CString symbol;
    if (GetDlgItem(IDC_TB_SYMBOL)) GetDlgItemText(IDC_TB_SYMBOL, symbol);
    symbol.Trim();
    if (bCheck && symbol.IsEmpty()) return Fail("CHECK_NAME", 49134, IDC_TB_SYMBOL);
    if (!symbol.IsEmpty()) markets::SetStockOrderSymbol(pOrder, symbol);

    if (bCheck && m_eBS == NX_BS('N')) return Fail("CHECK_BS", 49137, 0);
    pOrder->eBS = m_eBS;
    // Without a selection the order keeps the trade type it came with. This must come before the
    // order type is set, since GetOrderType decides on sell-first by the order's eTT.
    if (HasWindow(m_cbTradeType) && m_cbTradeType.GetCurSel() >= 0)
        pOrder->eTT = NX_TT(m_cbTradeType.GetItemData(m_cbTradeType.GetCurSel()));
    pOrder->eOT = GetOrderType(pOrder->eTT);
    const int kind = GetPriceKind();
    // Kind 3, the reference price, has no price type of its own here: it goes out as a limit order
    // at the number in the price field, just as kind 0 does.
    pOrder->ePT = kind == 1 ? NX_PT_UP : kind == 2 ? NX_PT_DOWN : kind == 4 ? NX_PT_MARKET : NX_PT_LIMIT;
    if (HasWindow(m_cbCond)) {
        const int sel = m_cbCond.GetCurSel();
        if (sel >= 0 && sel < m_cbCond.GetCount()) pOrder->eCond = NX_COND(m_cbCond.GetItemData(sel));
    }

    // The quantity in shares, computed wide: a typed quantity far beyond any
    // order limit must be refused, not wrap around.
    const double lots = TypedQuantityValue();
    const int unit = pOrder->GetVolUnit();
    const double shares = static_cast<double>(unit) * lots;
    int whole = 0;
    const bool inRange = markets::StockOrderShares(lots, unit, &whole);
    pOrder->nVol = inRange ? whole : 0;
    if (!bCheck) return 1;
    if (!CheckVolumeInput(LogClass(), 0)) return 0;

    // Refuses both a quantity out of range and one that is not a whole number of shares. If the
    // unit were 1000, 2 lots would be 2000 shares and could pass, while 0.0005 lots would be 0.5
    // shares, which no integer nVol can equal.
    if (!inRange || static_cast<double>(pOrder->nVol) != shares) {
        const CString text = COrderUtil::OrderCheckErrorString(ORDER_ERR_VOL_INPUT, "", NX_TT_NONE);
        return Fail("CHECK_VOL", 0, IDC_TB_VOLUME, nullptr, &text);
    }
    if (pOrder->nVol <= 0) return Fail("CHECK_VOL", 49135, IDC_TB_VOLUME);
    // The user sees the plain limit message, while the log line also carries the product, trade
    // type, quantity and unit that led to the refusal.
    if (!pOrder->CheckVolValid(nullptr)) {
        const CString text = COrderUtil::OrderCheckErrorString(ORDER_ERR_VOL_MAX, pOrder->strProdID, pOrder->eTT);
        CString log;
        log.Format("%s ProdID:%s, TT:%d, Vol:%d, LotSize:%d", static_cast<LPCSTR>(text),
                   static_cast<LPCSTR>(pOrder->strProdID), static_cast<int>(pOrder->eTT), pOrder->nVol, unit);
        return Fail("CHECK_VOL", 0, IDC_TB_VOLUME, &log, &text);
    }

    // A fixed-price trade and the up, down and market kinds carry no typed price, so they are
    // complete here. The price field may then hold a word instead of a number, which the checks
    // below are not meant for.
    if (pOrder->eTT == NX_TT_FIXED || pOrder->ePT != NX_PT_LIMIT) return 1;
    if (!CheckPriceInput(LogClass(), NX_DEAL_STOCK)) return 0;
    // The rule's reading alone decides ("+1060" and "01060" are 1060): what
    // is left to refuse is an empty field, blanks alone too.
    if (markets::ReadPrice(HasWindow(m_ctrlPrice) ? m_ctrlPrice.GetValueText() : CString(), NX_DEAL_STOCK, nullptr) ==
        markets::INPUT_EMPTY)
        return Fail(nullptr, 49136, IDC_TB_PRICE);
    pOrder->fPrice = ShownPrice(NX_DEAL_STOCK);
    // The field can hold text and still come to zero, for example "0", so the value is tested as
    // well as the emptiness.
    if (pOrder->fPrice == 0.0) return Fail("CHECK_PRICE", 49136, IDC_TB_PRICE);
    return 1;
}

// The box is enabled for a sell on an account with nSellFirst 1, when the trade type is neither 1
// nor 2 and the order type neither margin nor short. Otherwise it is disabled, and its tick is
// removed too unless the settings ask to keep it. A tick that is kept has no effect on the order
// until the box is enabled again, because GetOrderType looks at both.
void CTradeBarStockBoard::UpdateSellFirst()
{
    AccInfo* acc = SelectedAccount();
    if (!acc || !HasWindow(m_btnSellFirst)) return;
    const int tt = GetTradeType();
    const NX_OT ot = GetOrderType(NX_TT(tt));
    const bool enable = tt != 1 && tt != 2 && ot != NX_OT_MARGIN && ot != NX_OT_SHORT && m_eBS == NX_BS('S') &&
                        acc->nSellFirst == 1;
    if (enable) {
        m_btnSellFirst.EnableWindow(TRUE);
        return;
    }
    CDealMgr* mgr = DealMgr();
    if (mgr && mgr->GetTradeSetting()) {
        CTPSettingType* t = StockSetting();
        if (!t || !t->GetSaveOT16()) m_btnSellFirst.SetCheck(BST_UNCHECKED);
    }
    m_btnSellFirst.EnableWindow(FALSE);
}

// A plain cash sell of trade type 0, on an account that could sell first but with the box not
// ticked, brings up the notice dialog and ends there: the order-box flag is not changed on that
// path. In all other cases the flag takes the button's state.
void CTradeBarStockBoard::OnBtnBucket()
{
    if (!HasWindow(m_btnOrderBox)) return;
    AccInfo* acc = SelectedAccount();
    const int tt = GetTradeType();
    // The odd-lot context reminds also while the box is disabled.
    const bool boxReady = HasWindow(m_btnSellFirst) && m_btnSellFirst.GetCheck() != BST_CHECKED &&
                          (m_btnSellFirst.IsWindowEnabled() || OddContext());
    if (acc && acc->nSellFirst == 1 && m_eBS == NX_BS('S') && GetOrderType(NX_TT(tt)) == NX_OT_CASH && boxReady &&
        tt == 0) {
        // The reminder speaks of this order: one that fails a check is
        // refused with its message and no reminder follows.
        auto order = std::make_unique<COrder>();
        if (!MakeOrder(order.get(), 1)) return;
        // The list holds a bare pointer to the order, which the unique_ptr keeps alive until the
        // modal dialog has returned.
        COrderPtrArray list;
        list.Add(order.get());
        COT16ConfirmDlg dlg(LoadResString(51022), &list, COT16ConfirmDlg::MODE_NOTICE, this);
        vxDoModal(&dlg, this, 1, 0);
        return;
    }
    m_bOrderBox = m_btnOrderBox.SendMessage(BM_GETCHECK) == BST_CHECKED ? 1 : 0;
    RefreshLabels();
    if (!m_btnOrderBox.IsPlain()) SendOrderToBar(TBC_ORDER_BOX);
}

// Brings the form back to a starting state, not only after an order: set-up and a refused stock
// warning call it with code 1. Code 2, used by the conditional order, leaves the input alone
// except for broker 13. Codes 1 and 4 apply the default side, and code 3 hands over to the base
// class.
void CTradeBarStockBoard::OnOrderSent(int nCode)
{
    int tt = GetTradeType();
    // An imposed trade type keeps its selection and enabling. Otherwise the list returns to its
    // first entry, except after code 2, and the enabling is worked out here because selecting an
    // entry from code sends no selection message.
    if (m_nKeptTT == 4) {
        if (nCode != 2 && HasWindow(m_cbTradeType) && m_cbTradeType.GetCount() > 0) {
            m_cbTradeType.SetCurSel(0);
            tt = GetTradeType();
        }
        if (HasWindow(m_btnOrderType[1])) m_btnOrderType[1].EnableWindow(!IsOddTT(tt));
        if (HasWindow(m_btnOrderType[2])) m_btnOrderType[2].EnableWindow(!IsOddTT(tt));
        for (int i = 0; i < 5; ++i)
            if (HasWindow(m_btnPriceKind[i]) && m_bKindAvail[i]) m_btnPriceKind[i].EnableWindow(tt != 2);
        if (IsOddTT(tt) && HasWindow(m_btnPriceKind[1]) && HasWindow(m_btnPriceKind[4]))
            m_btnPriceKind[4].EnableWindow(FALSE);
        if (HasWindow(m_ctrlPrice)) m_ctrlPrice.EnableSelector(tt != 2);
    }
    if (nCode == 2) {
        if (BrokerType() == 13) {
            TradeDefaultSetting rec;
            if (CDealMgr* mgr = DealMgr()) mgr->GetTradeDefault(rec);
            // The side is cleared before ResetInput, since that applies the default side itself
            // and clearing it afterwards would undo that.
            if (rec.TradeBarClearType & 0x4) SetBS(NX_BS('N'));
            ResetInput();
        }
        return;
    }
    SetOrderType(0);
    // Emptying the symbol runs OnSymbolEditChange before this call returns. That drops the stock
    // key and clears the information, so the test of Key() further down sees the new state.
    SymbolChange("");
    ApplyDefaultVolume(0, 1, 0);
    if (HasWindow(m_cbCond)) {
        if (m_cbCond.GetCount() > 0) m_cbCond.SetCurSel(0);
        m_cbCond.EnableWindow(TRUE);
    }
    SetPriceKind(0);
    if (HasWindow(m_ctrlPrice)) {
        m_ctrlPrice.SetValue(0);
        if (tt == 2 || !Key()) m_ctrlPrice.SetValueText("");
    }
    UpdateVolumeUnit(tt);
    if (nCode == 3) CTradeBarCtxBase::OnOrderSent(3);
    else if (nCode == 1 || nCode == 4) ApplyDefaultBS(nCode, 0);
    UpdateSellFirst();
    UpdateDayTradeButton();
    CStringArray none;
    m_gridInfo.SetGridStringArray(none);
    m_gridInfo.Refresh();
    if (GetSafeHwnd()) Invalidate(TRUE);
}

// ---- set-up ----------------------------------------------------------------------

void CTradeBarStockBoard::DoDataExchange(CDataExchange* pDX)
{
    CTradeBarCtxBase::DoDataExchange(pDX);
    // A control that the template lacks is skipped, and one that is already attached is not
    // attached again, as the exchange can run more than once for a dialog. The same member can
    // therefore stay without a window, and code that uses it has to test for that.
    auto bind = [&](int id, CWnd& ctrl) {
        if (GetDlgItem(id) && !ctrl.GetSafeHwnd()) DDX_Control(pDX, id, ctrl);
    };
    bind(IDC_TBS_TRADETYPE, m_cbTradeType);
    bind(IDC_TBS_COND, m_cbCond);
    for (int i = 0; i < 5; ++i) bind(static_cast<int>(IDC_TBS_PK_NOW) + i, m_btnPriceKind[i]);
    for (int i = 0; i < 3; ++i) bind(static_cast<int>(IDC_TBS_OT_CASH) + i, m_btnOrderType[i]);
    bind(IDC_TBS_NAME, m_lblName);
    bind(IDC_TBS_INFO, m_gridInfo);
    bind(IDC_TBS_CREDITQUOTA, m_btnCreditQuota);
    bind(IDC_TB_SYMBOL, m_editSymbol);
    bind(IDC_TBS_SELLFIRST, m_btnSellFirst);
    bind(IDC_TBS_FOLLOW, m_btnFollow);
    bind(IDC_TBS_DAYTRADE, m_btnDayTrade);
}

// The order of the steps counts. The price buttons come first because they set the availability
// flags that ApplyTradeType reads, and the trade types must be in the list before OnOrderSent
// selects the first one. The notification window added here is removed in UnregisterQuotes.
BOOL CTradeBarStockBoard::OnInitDialog()
{
    CTradeBarCtxBase::OnInitDialog();
    InitPriceKindButtons();
    FillTradeTypeCombo();
    FillCondCombo();
    UpdateQuotaButton();
    EnableDeal(0, nullptr);
    OnOrderSent(1);
    if (HasWindow(m_lblName)) {
        m_lblName.m_clrText = GetColor(19);
        m_lblName.RebuildFont(TRUE);
    }
    InitInfoGrid();
    if (CStockMgr2* sm = StockMgr()) sm->AddNotifyWnd(GetSafeHwnd(), 1);
    for (int i = 0; i < 6; ++i) {
        if (s_marketIDs[i] != OwnMarket() || !HasWindow(m_btnMarket[i])) continue;
        m_btnMarket[i].SetChecked(TRUE);
        m_btnMarket[i].SetFocus();
    }
    // The flag is set before UpdateBucketButton, which copies it into the button. In the other
    // order a bar in mode 5 would start with the button unchecked.
    if (CTradeBar* bar = GetTradeBar())
        if (bar->GetBarMode() == 5) m_bOrderBox = 1;
    UpdateBucketButton(0);
    ShowInfoArea(GetTradeType() == 1);
    if (HasWindow(m_btnFollow)) m_btnFollow.ShowWindow(SW_HIDE);
    if (HasWindow(m_btnSellFirst)) {
        // The sell-first box stays the check box of its template.
        m_btnSellFirst.SetPlain(1);
        // The button type is a number in the low four bits, not a set of flags, so it must be
        // cleared before the new one is added. BS_OWNERDRAW is 0x0B and BS_AUTOCHECKBOX 0x03:
        // adding one to the other without clearing gives 0x0B, still owner-drawn.
        m_btnSellFirst.ModifyStyle(BS_OWNERDRAW | 0x0F, BS_AUTOCHECKBOX);
    }
    if (HasWindow(m_btnDayTrade)) m_btnDayTrade.SetXButtonStyle(0x1010);
    // FALSE tells the dialog manager to leave the focus where the loop above put it, on the market
    // button.
    return FALSE;
}

// Each price button gets a theme object of its own, because the text colour differs from button to
// button and a shared theme could hold only one.
void CTradeBarStockBoard::InitPriceKindButtons()
{
    const ColorIndexVxt colors[5] = {13, 0, 1, 20, 24};
    const int broker = BrokerType();
    for (int i = 0; i < 5; ++i) {
        CXTButton& b = m_btnPriceKind[i];
        if (!HasWindow(b)) continue;
        auto* theme = new CXTButtonTheme;
        theme->m_crText.SetCustomValue(GetColor(colors[i]));
        b.SetTheme(theme);
        b.SetXButtonStyle(0x1010);
        m_bKindAvail[i] = 1;
    }
    // The reference-price button is offered to brokers 10 and 13. For the others the flag is
    // cleared as well as the window hidden, because later loops enable all buttons whose flag is
    // set and would otherwise enable a hidden one.
    if (broker != 10 && broker != 13) {
        m_bKindAvail[3] = 0;
        if (HasWindow(m_btnPriceKind[3])) {
            m_btnPriceKind[3].ShowWindow(SW_HIDE);
            m_btnPriceKind[3].EnableWindow(FALSE);
        }
    }
    for (int i = 0; i < 3; ++i)
        if (HasWindow(m_btnOrderType[i])) m_btnOrderType[i].SetXButtonStyle(0x1010);
    CheckOnly(m_btnPriceKind, 5, 0);
}

// The argument asks to hide: 0 shows the controls and any other value hides them. Ids that the
// template lacks are passed over.
void CTradeBarStockBoard::ShowInfoArea(int bHide)
{
    for (UINT id = 660; id <= 663; ++id)
        if (CWnd* w = GetDlgItem(static_cast<int>(id))) w->ShowWindow(bHide ? SW_HIDE : SW_SHOW);
}

// The pending queries are cancelled before the quote registration goes, so that replies are no
// longer awaited for a window about to disappear. The base class's OnDestroy runs inside
// UnregisterQuotes, so it must not be called here a second time.
void CTradeBarStockBoard::OnDestroy()
{
    markets::CancelGenQuery(&m_nQuotaSeq);
    markets::CancelGenQuery(&m_nDayTradeSeq);
    UnregisterQuotes();
}

void CTradeBarStockBoard::UnregisterQuotes()
{
    if (CStockMgr2* sm = StockMgr()) sm->RemoveNotifyWnd(GetSafeHwnd());
    CTradeBarCtxBase::OnDestroy();
}

void CTradeBarStockBoard::DoPropExchange(CXTPPropExchange* pPX)
{
    ExchangeInSection(pPX, "TradeStock");
}

// Rebuilding the list drops the user's selection and puts back the kept trade type, or the first
// entry when none is kept or the kept one is not offered. GetAccountItemData calls this too, so a
// change of account also starts the trade type afresh. In bar mode 4 type 2 is not offered.
void CTradeBarStockBoard::FillTradeTypeCombo()
{
    if (!HasWindow(m_cbTradeType)) return;
    m_cbTradeType.ResetContent();
    auto add = [&](UINT text, int tt) { m_cbTradeType.SetItemData(m_cbTradeType.AddString(LoadResString(text)), tt); };
    add(48900, 0);
    if (m_nBarMode != 4) add(48902, 2);
    // With -1 the list is filled but nothing is selected and no picker is made. GetTradeType then
    // answers 0, although MakeOrder writes no trade type.
    if (m_nKeptTT == -1) return;
    // The entry of the kept trade type, by its trade type: a position in the
    // list would leave the fixed-price trade type without a selection.
    int sel = 0;
    if (m_nKeptTT != 4) {
        for (int i = 0; i < m_cbTradeType.GetCount(); ++i)
            if (static_cast<int>(m_cbTradeType.GetItemData(i)) == m_nKeptTT) sel = i;
    }
    m_cbTradeType.SetCurSel(sel);
    // The pickers are made before OnTradeTypeChange runs. Setting up the price picker blanks the
    // price, so done afterwards it would wipe the price that the trade type's handling has just
    // shown.
    SetupVolumePicker(m_nKeptTT);
    SetupPricePicker(m_nKeptTT);
    // Combo 671 is offered only while the user picks the trade type (kept 4).
    RelayOut();
    OnTradeTypeChange();
}

void CTradeBarStockBoard::FillCondCombo()
{
    if (HasWindow(m_cbCond)) markets::FillCondList(&m_cbCond, markets::StockCondMask());
}

// Checks the button and refills the time conditions, but does not touch the price field. A caller
// that wants the matching price or word in it must also call ShowPriceForKind.
void CTradeBarStockBoard::SetPriceKind(int nIndex)
{
    CheckOnly(m_btnPriceKind, 5, nIndex);
    FillCondCombo();
}

void CTradeBarStockBoard::SetOrderType(int nIndex) { CheckOnly(m_btnOrderType, 3, nIndex); }

// ApplyTradeType comes first because it can change the order type and the price, which the
// sell-first box, the day-trade button and the estimate then read.
void CTradeBarStockBoard::OnTradeTypeChange()
{
    ApplyTradeType(GetTradeType());
    UpdateSellFirst();
    UpdateDayTradeButton();
    if (!Key()) ClearInfo();
    ShowEstimate();
}

// Gives 0, with nothing changed, when there is no bar or the trade type is not one this context
// knows. The status text depends on type and bar mode: type 2 shows string 49066 in mode 1 and
// 49065 in other modes.
int CTradeBarStockBoard::ApplyTradeType(int nTT)
{
    CTradeBar* bar = GetTradeBar();
    if (!bar) return 0;
    const bool multi = bar->GetBarMode() == 1;
    UINT status = 0;
    if (IsOddTT(nTT)) status = multi ? 49068 : 49067;
    else if (nTT == 0) status = multi ? 49064 : 49063;
    else if (nTT == 2) status = multi ? 49066 : 49065;
    else return 0;
    SetStatusText(LoadResString(status));
    // Controls are switched here only while the user chooses the type. For an imposed one
    // RestoreSwitchState has already done it, and the user's price and condition stay untouched.
    if (m_nKeptTT == 4) {
        const bool odd = IsOddTT(nTT);
        for (int i = 1; i < 3; ++i)
            if (HasWindow(m_btnOrderType[i])) m_btnOrderType[i].EnableWindow(!odd);
        if (odd && GetOrderType(NX_TT_NONE) != NX_OT_CASH) SetOrderType(0);
        if (HasWindow(m_ctrlPrice)) m_ctrlPrice.EnableSelector(nTT != 2);
        for (int i = 0; i < 5; ++i)
            if (HasWindow(m_btnPriceKind[i]) && m_bKindAvail[i]) m_btnPriceKind[i].EnableWindow(nTT != 2);
        // Must follow the loop, which enables every available price button again, the market one
        // included.
        if (odd && HasWindow(m_btnPriceKind[4])) m_btnPriceKind[4].EnableWindow(FALSE);
        if (HasWindow(m_cbCond)) {
            if (nTT == 0) {
                m_cbCond.EnableWindow(TRUE);
            } else {
                // Only trade type 0 leaves the time condition to the user. For the others the list
                // goes back to its first entry before it is locked, so that an earlier choice does
                // not stay in the order.
                if (m_cbCond.GetCount() > 0) m_cbCond.SetCurSel(0);
                m_cbCond.EnableWindow(FALSE);
            }
        }
        if (nTT == 2 || (odd && Checked(m_btnPriceKind[1]))) {
            SetPriceKind(0);
            ClearPrice();
        } else {
            ShowPriceForKind(IDC_TBS_PK_NOW + static_cast<UINT>(GetPriceKind()));
        }
    }
    UpdateVolumeUnit(nTT);
    return 1;
}

// Stores the imposed trade type and does the enabling itself, since ApplyTradeType leaves it out
// for any kept value but 4. The result is 1 when an entry could be selected. On a list with types
// 0 and 2, state 2 gives 1 and state 1 gives 0, while state 4 takes the first entry.
int CTradeBarStockBoard::RestoreSwitchState(int nState)
{
    m_nKeptTT = nState;
    SetupVolumePicker(nState);
    SetupPricePicker(nState);
    const bool odd = IsOddTT(nState);
    for (int i = 1; i < 3; ++i)
        if (HasWindow(m_btnOrderType[i])) m_btnOrderType[i].EnableWindow(!odd);
    if (HasWindow(m_ctrlPrice)) m_ctrlPrice.EnableSelector(nState != 2);
    for (int i = 0; i < 5; ++i)
        if (HasWindow(m_btnPriceKind[i]) && m_bKindAvail[i]) m_btnPriceKind[i].EnableWindow(nState != 2);
    if (odd && HasWindow(m_btnPriceKind[1]) && HasWindow(m_btnPriceKind[4])) m_btnPriceKind[4].EnableWindow(FALSE);
    RelayOut();
    if (!HasWindow(m_cbTradeType)) return 0;
    int index = -1;
    for (int i = 0; i < m_cbTradeType.GetCount(); ++i)
        if (static_cast<int>(m_cbTradeType.GetItemData(i)) == nState) {
            index = i;
            break;
        }
    if (index < 0) {
        if (nState != 4 || m_cbTradeType.GetCount() == 0) return 0;
        index = 0;
    }
    // An entry that is already selected is not applied again, so the status text and the volume
    // unit stay as they are.
    if (m_cbTradeType.GetCurSel() == index) return 1;
    m_cbTradeType.SetCurSel(index);
    ApplyTradeType(static_cast<int>(m_cbTradeType.GetItemData(index)));
    return 1;
}

// Runs on each change of the text and again on Enter. Fewer than four characters, or a text that
// gives no full id, drop the key; a new id replaces it; the same id keeps it. All three cases then
// go on to reset volume, price and price kind, so code that loads a form must set the symbol
// before those fields.
void CTradeBarStockBoard::OnSymbolEditChange()
{
    CString text;
    if (GetDlgItem(IDC_TB_SYMBOL)) GetDlgItemText(IDC_TB_SYMBOL, text);
    text.Trim();
    CString id;
    if (text.GetLength() >= 4) id = GetStockSymbolFullID(text, "TW", 1);
    if (id.IsEmpty()) {
        if (HasWindow(m_lblName)) {
            CString shown;
            m_lblName.GetWindowText(shown);
            if (!shown.IsEmpty()) m_lblName.RefreshText("");
        }
        if (Key()) {
            delete m_pStockKey[0];
            m_pStockKey[0] = nullptr;
            SendToBar(TBC_QUOTE_REFRESH, 0);
        }
    } else if (!Key() || !Key()->IsMyID(id)) {
        // The form owns the key. The old one is deleted and the pointer cleared before the lookup,
        // so that a lookup without result leaves no key instead of a pointer to freed memory.
        delete m_pStockKey[0];
        m_pStockKey[0] = nullptr;
        if (HasWindow(m_lblName)) m_lblName.RefreshText(GetStockTradeSymbolName(id, 1));
        CTradeBar* bar = GetTradeBar();
        CStockKey* key = nullptr;
        if (CStockMgr2* sm = StockMgr()) sm->GetNewStockKey(id, &key, 1, !(bar && bar->GetBarMode() == 3));
        if (key) {
            m_pStockKey[0] = key;
            key->UpdateDBData(2, "");
            key->UpdateQuote();
            key->GetField(230);
            SendToBar(TBC_QUOTE_REFRESH, 0);
        }
    }
    if (OwnMarket() == 520) InitSimTradeLabel();
    // The force argument is 1, so the default volume replaces whatever was typed for the former
    // stock, whatever the reason code or the settings say.
    ApplyDefaultVolume(0, 1, 0);
    ClearPrice();
    if (Key()) {
        AccInfo* acc = SelectedAccount();
        // On -1 the form is reset, and that empties the symbol, which runs this same handler again
        // inside the call and deletes the key. The return is needed because id still names the
        // refused stock and the steps below would go on with it.
        if (CheckStockWarning(this, Key(), id, acc ? Text(acc->szAccID, sizeof acc->szAccID) : CString()) == -1) {
            OnOrderSent(1);
            return;
        }
    }
    RefreshInfo(1);
    UpdateVolumeUnit(GetTradeType());
    UpdateQuotaButton();
    ShowEstimate();
    SetPriceKind(0);
    // The follow box returns to the user's setting at each change of stock, which undoes an untick
    // made by entering a price. The price is fetched at once so that the field need not wait for
    // the next quote.
    if (HasWindow(m_btnFollow)) {
        CTPSettingType* t = StockSetting();
        m_btnFollow.SetCheck(t && t->GetShowBarRTPrice() ? BST_CHECKED : BST_UNCHECKED);
        if (m_btnFollow.GetCheck() == BST_CHECKED && Key()) {
            Key()->PassiveUpdate();
            ShowPriceForKind(IDC_TBS_PK_NOW + static_cast<UINT>(GetPriceKind()));
        }
    }
    if (Key()) PriceToOrder(&m_editSymbol, NX_DEAL_STOCK, id, "");
}

// Cuts from the last dot, so "1234.TW" becomes "1234" and a text without a dot stays whole.
// Writing the text triggers OnSymbolEditChange, so the new key is in place when this returns.
int CTradeBarStockBoard::SymbolChange(CString strSymbol)
{
    const int dot = strSymbol.ReverseFind('.');
    if (dot >= 0) strSymbol = strSymbol.Left(dot);
    if (GetDlgItem(IDC_TB_SYMBOL)) SetDlgItemText(IDC_TB_SYMBOL, strSymbol);
    return 1;
}

void CTradeBarStockBoard::PickSymbol()
{
    CSymbolDlgSearch dlg(NX_DEAL_STOCK, this);
    if (CDealMgr* mgr = DealMgr()) dlg.SetTradeFilter(mgr->GetTradeFilter());
    dlg.InitSymbolDlgTemplate();
    if (dlg.DoModal() != IDOK) return;
    CString picked, name;
    dlg.GetResult(picked, name);
    if (picked.IsEmpty()) return;
    SymbolChange(picked);
    ApplyDefaultVolume(0, 1, 0);
    // With the follow box ticked, the change of symbol can have put a quote price into the field.
    // Trade type 2 takes no price, so it is blanked again.
    if (GetTradeType() == 2 && HasWindow(m_ctrlPrice)) {
        m_ctrlPrice.SetValue(0);
        m_ctrlPrice.SetValueText("");
    }
    SetPriceKind(0);
    if (CWnd* edit = GetDlgItem(IDC_TB_SYMBOL)) {
        edit->SetFocus();
        edit->SendMessage(EM_SETSEL, 0, -1);
        edit->SendMessage(EM_SCROLLCARET, 0, 0);
    }
    Invalidate();
}

// The button id less 725 is the index, so 726 gives 1, margin. The information is fetched anew
// because the quota shown belongs to the order type: cash reads a local text and the other two ask
// the broker.
void CTradeBarStockBoard::OnBtnOrderType(UINT nID)
{
    SetOrderType(static_cast<int>(nID - IDC_TBS_OT_CASH));
    RefreshInfo(1);
    UpdateQuotaButton();
    ShowEstimate();
}

// The base handler goes first, since the estimate, the sell-first box and the day-trade button all
// depend on the side. The sell handler keeps the same order.
void CTradeBarStockBoard::OnBtnBuyStock()
{
    CTradeBarCtxBase::OnBtnBuy();
    ShowEstimate();
    UpdateSellFirst();
    UpdateDayTradeButton();
    if (!Key()) ClearInfo();
}

void CTradeBarStockBoard::OnBtnSellStock()
{
    CTradeBarCtxBase::OnBtnSell();
    ShowEstimate();
    UpdateSellFirst();
    UpdateDayTradeButton();
    if (!Key()) ClearInfo();
}

// Only account types 0 and 1 are listed. The entry keeps the pointer itself, so the account must
// outlive it. With bApplyShared the account last traded on is preferred and the first entry is the
// fallback, whose follow-up is called by hand because selecting it from code sends no message.
int CTradeBarStockBoard::AccAdd(AccInfo* pAcc, int bApplyShared)
{
    if (HasWindow(m_cbAccount) && pAcc && (pAcc->nType == 0 || pAcc->nType == 1)) {
        const int item = m_cbAccount.AddString(pAcc->GetAccUI());
        m_cbAccount.SetItemDataPtr(item, pAcc);
    }
    if (bApplyShared && HasWindow(m_cbAccount)) {
        if (!CDealMgr::strAccLastTradeID.IsEmpty()) SetAccount(CDealMgr::strAccLastTradeID);
        if (m_cbAccount.GetCount() > 0 && m_cbAccount.GetCurSel() < 0) {
            m_cbAccount.SetCurSel(0);
            GetAccountItemData(0);
        }
    }
    if (GetSafeHwnd()) Invalidate();
    return 1;
}

// The day-trade button depends only on whether there is an account to ask about, not on bEnable,
// so it can stay usable while dealing is disabled.
void CTradeBarStockBoard::EnableDeal(int bEnable, void* pOrder)
{
    CTradeBarCtxBase::EnableDeal(bEnable, pOrder);
    if (HasWindow(m_btnDayTrade)) m_btnDayTrade.EnableWindow(HasWindow(m_cbAccount) && m_cbAccount.GetCount() > 0);
}

int CTradeBarStockBoard::GetAccountItemData(int nIndex)
{
    const int has = CTradeBarCtxBase::GetAccountItemData(nIndex);
    if (!has) return 0;
    UpdateQuotaButton();
    FillTradeTypeCombo();
    auto* acc = static_cast<AccInfo*>(m_cbAccount.GetItemDataPtr(nIndex));
    // An account with credit type 0 goes back to cash, so that a margin or short choice made for
    // the former account is not carried over.
    if (acc && acc->nCreditType == 0) SetOrderType(0);
    return has;
}

int CTradeBarStockBoard::SetBarMode(int nMode)
{
    CTradeBarCtxBase::SetBarMode(nMode);
    CTradeBar* bar = GetTradeBar();
    if (bar && bar->GetLayoutHandler()) bar->GetLayoutHandler()->BarModeChange(bar, bar->GetTrade(), DWORD(-1), 0);
    FillAccountList();
    if (HasWindow(m_btnDayTrade)) m_btnDayTrade.EnableWindow(HasWindow(m_cbAccount) && m_cbAccount.GetCount() > 0);
    return 1;
}

// The flag is copied into the button here, while OnBtnBucket copies the button into the flag. The
// argument is not used.
int CTradeBarStockBoard::UpdateBucketButton(int)
{
    if (HasWindow(m_btnOrderBox)) m_btnOrderBox.SendMessage(BM_SETCHECK, m_bOrderBox ? BST_CHECKED : BST_UNCHECKED);
    RefreshLabels();
    return 1;
}

// Each field has its own bit in the clear mask, and bit 0x1 is part of every test, so it alone
// clears all fields. A mask of 0x10 resets just the time condition: 0x10 & 0x11 is not zero, while
// the tests with 0x5, 0x9, 0x81, 0x41 and 0x201 all give zero. The default side is applied
// whatever the mask says.
void CTradeBarStockBoard::ResetInput()
{
    CDealMgr* mgr = DealMgr();
    CTradePriceSetting* settings = mgr ? mgr->GetTradeSetting() : nullptr;
    const int mask = settings ? settings->GetSTOCKClearType() : 0;
    if (settings && (mask & 0x5) && HasWindow(m_cbTradeType) && m_cbTradeType.GetCount() > 0) {
        m_cbTradeType.SetCurSel(0);
        OnTradeTypeChange();
    }
    ApplyDefaultBS(2, 0);
    if (settings && (mask & 0x9)) SetOrderType(0);
    if (settings && (mask & 0x81)) SymbolChange("");
    ApplyDefaultVolume(2, 0, 0);
    if (settings && (mask & 0x41)) SetPriceKind(0);
    if (settings && (mask & 0x11) && HasWindow(m_cbCond) && m_cbCond.GetCount() > 0) m_cbCond.SetCurSel(0);
    if (settings && (mask & 0x201)) ClearPrice();
    ShowEstimate();
    UpdateSellFirst();
    UpdateDayTradeButton();
    if (!Key()) ClearInfo();
}

// Connected: the state the deal manager keeps, or, while it keeps none, the
// active trade service's.
bool CTradeBarStockBoard::Connected()
{
    CDealMgr* mgr = DealMgr();
    if (!mgr) return false;
    const int kept = mgr->GetConnState();
    const int state = kept ? kept : static_cast<int>(mgr->TradeConnState());
    return state == 2 || state == 3;
}

// Trade type 1 counts in shares and takes the default for shares, the others the default for lots.
// Missing settings give 0, which leaves the field blank.
void CTradeBarStockBoard::ApplyDefaultVolume(int nReason, int bForce, int bOnlyIfEmpty)
{
    CTPSettingType* t = StockSetting();
    const int def = !t ? 0 : (GetTradeType() == 1 && HasWindow(m_cbTradeType) && m_cbTradeType.GetCurSel() >= 0)
                                 ? t->GetDefShares()
                                 : t->GetDefPieces();
    WriteDefaultVolume(def, nReason, bForce, bOnlyIfEmpty);
}

void CTradeBarStockBoard::WriteDefaultVolume(int def, int nReason, int bForce, int bOnlyIfEmpty)
{
    // Reasons 1 and 4 call for the default by themselves, and reason 2 asks the clear settings.
    // With 0x800 in the mask the default is due only if the bar's own clear type also has 0x4. Any
    // other reason, such as 0, writes nothing unless bForce is set.
    bool due = nReason == 1 || nReason == 4;
    if (nReason == 2) {
        CDealMgr* mgr = DealMgr();
        TradeDefaultSetting rec;
        if (mgr) mgr->GetTradeDefault(rec);
        CTradePriceSetting* s = mgr ? mgr->GetTradeSetting() : nullptr;
        const int clear = s ? s->GetSTOCKClearType() : 0;
        due = (clear & 0x101) || ((clear & 0x800) && (rec.TradeBarClearType & 0x4));
    }
    // Force wins over everything, including bOnlyIfEmpty, so a forced call replaces a quantity the
    // user has typed.
    const bool write = bForce || (due && (!bOnlyIfEmpty || (HasWindow(m_ctrlVol) && m_ctrlVol.GetValueText().IsEmpty())));
    if (!write || !HasWindow(m_ctrlVol)) return;
    if (def == 0) {
        m_ctrlVol.SetValue(0);
        m_ctrlVol.SetValueText("");
    } else {
        m_ctrlVol.SetValue(def);
    }
}

void CTradeBarStockBoard::CreateFonts()
{
    CTradeBarCtxBase::CreateFonts();
    if (HasWindow(m_editSymbol)) m_editSymbol.SetFont(&m_fontEdit);
}

// Enter leads through the form: from the symbol to the quantity, from there to the price, and from
// the price to the order button. The key is swallowed at each of these steps, so the dialog does
// not treat it as a press of its default button.
BOOL CTradeBarStockBoard::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
        const HWND focus = ::GetFocus();
        if (HasWindow(m_editSymbol) && focus == m_editSymbol.GetSafeHwnd()) {
            OnSymbolEditChange();
            // The first field that exists and is enabled gets the focus, so Enter skips a quantity
            // field that is disabled and goes to the price.
            for (CVxtSelectCtrl* next : {&m_ctrlVol, &m_ctrlPrice})
                if (HasWindow(*next) && next->IsWindowEnabled()) {
                    if (next->GetEdit()->GetSafeHwnd()) next->GetEdit()->SetFocus();
                    else next->SetFocus();
                    break;
                }
            return TRUE;
        }
        if (HasWindow(m_ctrlVol) && m_ctrlVol.IsFocuseOnEdit(focus)) {
            if (HasWindow(m_ctrlPrice) && m_ctrlPrice.IsWindowEnabled()) {
                if (m_ctrlPrice.GetEdit()->GetSafeHwnd()) m_ctrlPrice.GetEdit()->SetFocus();
                else m_ctrlPrice.SetFocus();
            }
            return TRUE;
        }
        if (HasWindow(m_ctrlPrice) && m_ctrlPrice.IsFocuseOnEdit(focus)) {
            // The click is posted rather than handled here, so the order starts after this key
            // message is done, and it arrives like a press of the button itself.
            PostMessage(WM_COMMAND, MAKEWPARAM(IDC_TB_ORDER, BN_CLICKED),
                        reinterpret_cast<LPARAM>(m_btnOrder.GetSafeHwnd()));
            return TRUE;
        }
    }
    return CTradeBarCtxBase::PreTranslateMessage(pMsg);
}

LRESULT CTradeBarStockBoard::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return CTradeBarCtxBase::WindowProc(message, wParam, lParam);
}

void CTradeBarStockBoard::OnInfoComboChange()
{
    RefreshInfo(1);
    UpdateQuotaButton();
    ShowEstimate();
}

// ---- information -----------------------------------------------------------------

void CTradeBarStockBoard::InitInfoGrid()
{
    if (!HasWindow(m_gridInfo)) return;
    const bool two = BrokerType() == 13;
    m_gridInfo.SetGridSize(two ? 2 : 1, 3);
    m_gridInfo.SetLineType(1);
    m_gridInfo.SetLineColor(0xB1B3B6);
    m_gridInfo.SetBkColor(0xFFFFFF);
    CUIntArray widths, formats;
    if (two) {
        // Fixed widths are given only for the two-row grid. Otherwise the width list stays empty.
        for (int w : {120, 183, 140}) widths.Add(static_cast<UINT>(CTradeUtility::ScaleByDPI(w)));
        for (int i = 0; i < 3; ++i) formats.Add(0x824);
    } else {
        for (int i = 0; i < 3; ++i) formats.Add(0x825);
    }
    m_gridInfo.SetColWidth(widths);
    m_gridInfo.SetGridTextFormatArray(formats);
    m_gridInfo.SetSizeValue(CTradeUtility::ScaleByDPI(12));
    m_gridInfo.Refresh();
}

// Without a key everything shown is cleared. With one, bQuery 0 only brings the buttons up to
// date; otherwise the old cells are emptied before the marks and the quota are asked for, so that
// figures of another stock or order type do not stand there until the reply comes.
void CTradeBarStockBoard::RefreshInfo(int bQuery)
{
    UpdateSellFirst();
    UpdateDayTradeButton();
    if (!Key()) {
        ClearInfo();
        return;
    }
    if (!bQuery) return;
    ClearInfo();
    CStringArray marks;
    if (GetStockMarkMsg(SymbolID(), marks)) ShowStockMarks(marks);
    QueryQuota();
}

// The stored quota reply goes together with the cells, because the estimate passes it on as an
// input and would otherwise reckon with the former stock's figures.
void CTradeBarStockBoard::ClearInfo()
{
    m_strQuotaReply.Empty();
    m_strText2.Empty();
    CStringArray none;
    m_gridInfo.SetGridStringArray(none);
    m_gridInfo.Refresh();
    ShowEstimate();
}

int CTradeBarStockBoard::QueryQuota()
{
    if (!Key()) return 0;
    // Cash needs no quota from the broker: the day-trade permission is read from the key and shown
    // at once. The result 0 means that no query is under way.
    if (!HasWindow(m_btnOrderType[0]) || Checked(m_btnOrderType[0])) {
        SetInfoCell(markets::DayTradePermissionText(Key()), 0, 1);
        m_gridInfo.Refresh();
        return 0;
    }
    // Overwriting the number is what makes an earlier query's reply stale, since OnGenAPIResult
    // compares it with this one. A negative number means the query was not sent.
    m_nQuotaSeq = markets::SendStockGenQuery(this, "eQuota2", SelectedAccount(), SymbolID());
    return m_nQuotaSeq >= 0 ? 1 : 0;
}

void CTradeBarStockBoard::QueryDayTrade()
{
    if (HasWindow(m_editSymbol) && GetDlgItem(IDC_TBS_DAYTRADEQTY)) {
        CWnd* edit = GetDlgItem(IDC_TBS_DAYTRADEQTY);
        // The quantity box is for display and stays disabled. It is enabled only while its text is
        // written.
        edit->EnableWindow(TRUE);
        edit->SetWindowText("");
        edit->EnableWindow(FALSE);
    }
    if (!Key()) return;
    CString text;
    if (GetDlgItem(IDC_TB_SYMBOL)) GetDlgItemText(IDC_TB_SYMBOL, text);
    const int seq = markets::SendStockGenQuery(this, "eDayTrade", SelectedAccount(), markets::DayTradeQueryID(text));
    if (seq >= 0) m_nDayTradeSeq = seq;
}

// For code 6 lParam is a heap object that passes to this handler, and the unique_ptr frees it on
// every way out, also when nobody wants the reply. Other codes return before lParam is touched.
// Sequence number and name must both match, so a late reply for a former stock is dropped.
LRESULT CTradeBarStockBoard::OnGenAPIResult(WPARAM wParam, LPARAM lParam)
{
    if (wParam != 6) return 1;
    std::unique_ptr<CGenAPIResult> result(reinterpret_cast<CGenAPIResult*>(lParam));
    if (!result) return 1;
    if (result->nSeq == m_nQuotaSeq && result->strName == "eQuota2") {
        WriteCheckLog("ParseResult Quota", markets::ReplyLogText(result->strText));
        ParseQuotaRows(result->strText);
    } else if (result->nSeq == m_nDayTradeSeq && result->strName == "eDayTrade") {
        WriteCheckLog("ParseResult OT6", markets::ReplyLogText(result->strText));
        ParseDayTradeRows(result->strText);
    }
    return 1;
}

void CTradeBarStockBoard::ParseQuotaRows(const CString& strReply)
{
    // The user may have changed to cash since the query was sent. The reply is then ignored, so
    // that it does not overwrite the permission text.
    if (!Checked(m_btnOrderType[1]) && !Checked(m_btnOrderType[2])) return;
    m_strQuotaReply = strReply;
    if (!Key()) {
        CStringArray none;
        m_gridInfo.SetGridStringArray(none);
        m_gridInfo.Refresh();
        return;
    }
    markets::StockQuotaLines lines;
    // A reply without a row leaves the grid as it is, and one for another stock clears it along
    // with the stored reply. Only a matching row goes on to fill the cells: margin in row 0, short
    // sale in row 1.
    switch (markets::ReadStockQuotaReply(strReply, SymbolID(), IsOddTT(CurrentTradeType()), lines)) {
    case markets::QUOTA_NO_ROW: return;
    case markets::QUOTA_OTHER_STOCK: ClearInfo(); return;
    case markets::QUOTA_ROW: break;
    }
    if (!lines.bNoCredit) {
        PadQuotaCells(lines.strMarginRatio, lines.strShortRatio, lines.strMarginQuota, lines.strShortQuota);
    } else {
        SetInfoCell("", 0, 0);
        SetInfoCell("", 1, 0);
    }
    SetInfoCell("", 0, 1);
    SetInfoCell(lines.strMarkCell, 1, 1);
    m_gridInfo.Refresh();
}

// Ratio and quota share one cell, so the gap between them is made of blanks. PadCreditLine works
// from measured widths: those of the column, of one blank and of both texts. With fewer than two
// columns known, the column width is passed as 0.
void CTradeBarStockBoard::PadQuotaCells(const CString& strMargin, const CString& strShort, const CString& strQty1,
                                        const CString& strQty2)
{
    const int blank = static_cast<int>(m_gridInfo.CalcTextSize(" ").cx);
    CUIntArray widths;
    m_gridInfo.GetRealColWidth(widths);
    const int col = widths.GetSize() >= 2 ? static_cast<int>(widths[0]) : 0;
    auto pad = [&](const CString& text, const CString& qty) {
        return markets::PadCreditLine(text, qty, col, blank, static_cast<int>(m_gridInfo.CalcTextSize(text).cx),
                                      static_cast<int>(m_gridInfo.CalcTextSize(qty).cx));
    };
    SetInfoCell(pad(strMargin, strQty1), 0, 0);
    SetInfoCell(pad(strShort, strQty2), 1, 0);
}

void CTradeBarStockBoard::ShowStockMarks(const CStringArray& arrMarks)
{
    SetInfoCell(markets::StockMarkText(arrMarks), 0, 2);
    m_gridInfo.Refresh();
}

void CTradeBarStockBoard::ParseDayTradeRows(const CString& strReply)
{
    CWnd* edit = GetDlgItem(IDC_TBS_DAYTRADEQTY);
    auto put = [&](const CString& text) {
        if (!edit) return;
        edit->EnableWindow(TRUE);
        edit->SetWindowText(text);
        edit->EnableWindow(FALSE);
    };
    // The box is emptied before anything is decided, so a reply that arrives when the stock is
    // gone leaves no old quantity behind.
    put("");
    m_strDayTradeReply = strReply;
    if (!Key()) {
        CStringArray none;
        m_gridInfo.SetGridStringArray(none);
        m_gridInfo.Refresh();
        return;
    }
    put(markets::LastDayTradeQty(strReply));
}

// Shown for a sell in cash or short sale. Each call that shows the button also sends a new
// day-trade query, so this is not a mere repaint: calling it more often means more requests, and
// each one sent makes the reply to the one before stale.
void CTradeBarStockBoard::UpdateDayTradeButton()
{
    const bool show = HasWindow(m_btnSell) && m_btnSell.GetCheck() &&
                      (Checked(m_btnOrderType[0]) || Checked(m_btnOrderType[2]));
    if (HasWindow(m_btnDayTrade)) m_btnDayTrade.ShowWindow(show ? SW_SHOW : SW_HIDE);
    if (CWnd* edit = GetDlgItem(IDC_TBS_DAYTRADEQTY)) edit->ShowWindow(show ? SW_SHOW : SW_HIDE);
    if (show) QueryDayTrade();
}

// Starts from hidden and disabled and shows the button only if everything holds: broker 7, an
// account with a credit type other than 0, and a stock.
void CTradeBarStockBoard::UpdateQuotaButton()
{
    if (!HasWindow(m_btnCreditQuota)) return;
    m_btnCreditQuota.EnableWindow(FALSE);
    m_btnCreditQuota.ShowWindow(SW_HIDE);
    AccInfo* acc = SelectedAccount();
    if (BrokerType() == 7 && acc && acc->nCreditType != 0 && Key()) {
        m_btnCreditQuota.ShowWindow(SW_SHOW);
        m_btnCreditQuota.EnableWindow(TRUE);
    }
}

// Only brokers 5, 8 and 13 have an estimate, and it needs a stock and both fields. It sends no
// query of its own but uses the last quota reply, which is why it can run at every keystroke in
// quantity or price.
void CTradeBarStockBoard::ShowEstimate()
{
    const int broker = BrokerType();
    if ((broker != 5 && broker != 8 && broker != 13) || !Key() || !HasWindow(m_ctrlPrice) || !HasWindow(m_ctrlVol)) {
        m_gridInfo.Refresh();
        return;
    }
    StockEst est;
    est.nOT = GetOrderType(NX_TT_NONE);
    est.nTT = GetTradeType();
    const int kind = GetPriceKind();
    est.nPriceKind = kind >= 1 && kind <= 4 ? kind : 0;
    est.pKey = Key();
    est.strText1 = m_ctrlVol.GetValueText();
    est.strPrice = m_ctrlPrice.GetValueText();
    const bool noEstimate = markets::IsEstimateExcludedOrder(m_eBS, NX_OT(est.nOT));
    CString amount;
    if (!noEstimate) {
        AccInfo* acc = SelectedAccount();
        CString t2, t3 = acc ? Text(acc->szAccText, sizeof acc->szAccText) : CString();
        CDealMgr* mgr = DealMgr();
        // A failed calculation empties the amount, so that the cell is cleared below instead of
        // showing a partly computed or former figure.
        if (!(mgr && mgr->GetStockEstCost(est, amount, t2, t3, m_strQuotaReply))) amount.Empty();
    }
    if (amount.IsEmpty()) {
        SetInfoCell("", 1, 2);
    } else {
        CString cell;
        cell.Format("%s:%s", static_cast<LPCSTR>(LoadResString(50059)),
                    static_cast<LPCSTR>(COrderUtil::ConvertNumber(amount, -1)));
        SetInfoCell(cell, 1, 2);
    }
    m_gridInfo.Refresh();
}

void CTradeBarStockBoard::OnEditChange() { ShowEstimate(); }

void CTradeBarStockBoard::OnLButtonDown(UINT nFlags, CPoint point)
{
    CWnd* child = ChildWindowFromPoint(point);
    if (child && HasWindow(m_gridInfo) && child->GetSafeHwnd() == m_gridInfo.GetSafeHwnd()) OnBtnCalendar();
    CDialog::OnLButtonDown(nFlags, point);
}

// ---- prices, pickers, quote picks --------------------------------------------------

void CTradeBarStockBoard::OnBtnPriceKind(UINT nID)
{
    // The id less 720 is the kind, so 724 gives 4. The kind is set before the estimate runs,
    // because the estimate reads it back from the buttons.
    SetPriceKind(static_cast<int>(nID - IDC_TBS_PK_NOW));
    ShowPriceForKind(nID);
    ShowEstimate();
}

// Fills the field to suit the kind. Up, down and market set the number to 0 and show a word
// instead, since MakeOrder sends their price type and no price. Kinds 0 and 3 put in a number, and
// for kind 0 it depends on the side as well as the stock.
void CTradeBarStockBoard::ShowPriceForKind(UINT nID)
{
    if (!HasWindow(m_ctrlPrice)) return;
    const bool broker7 = BrokerType() == 7;
    switch (nID) {
    case IDC_TBS_PK_NOW:
        if (Connected() && Key()) m_ctrlPrice.SetValue(COrderUtil::GetFitPrice2(Key(), m_eBS, NX_DEAL_STOCK));
        else ClearPrice();
        break;
    case IDC_TBS_PK_UP:
        m_ctrlPrice.SetValue(0);
        m_ctrlPrice.SetValueText(LoadResString(broker7 ? 49020 : 49014));
        break;
    case IDC_TBS_PK_DOWN:
        m_ctrlPrice.SetValue(0);
        m_ctrlPrice.SetValueText(LoadResString(broker7 ? 49021 : 49015));
        break;
    case IDC_TBS_PK_REF: {
        double ref = 0;
        if (Key()) {
            CString text;
            const LONG v = Key()->GetFieldString(6, text);
            const long base = CStockMgr2::GetDecimalBase(Key(), 0);
            // The field is an integer scaled by the decimal base: 10550 with a base of 100 gives
            // 105.5. The lowest LONG and the text "--" stand for no value, and then, as without a
            // stock, the price shown is 0.
            if (v != LONG(0x80000000) && text != "--" && base > 0) ref = static_cast<double>(v) / base;
        }
        m_ctrlPrice.SetValue(ref);
        break;
    }
    case IDC_TBS_PK_MARKET:
        m_ctrlPrice.SetValue(0);
        m_ctrlPrice.SetValueText(LoadResString(49017));
        break;
    default: break;
    }
    m_ctrlPrice.Invalidate();
}

// Gives the price field its picker and makes this form the source of its spin steps, which come
// back through GetTableValue. It ends by blanking the price, so any price must be filled in
// afterwards. Only a kept trade type of 1 selects the other picker layout.
void CTradeBarStockBoard::SetupPricePicker(int nKept)
{
    if (!HasWindow(m_ctrlPrice)) return;
    m_ctrlPrice.SetPicker(new CVxtPricePicker2(&m_ctrlPrice, nKept == 1 ? 1 : 0), 1);
    if (CVxtPicker* p = m_ctrlPrice.GetPicker()) p->SetProvider(this);
    m_ctrlPrice.SetSpinTableProvider(this);
    m_ctrlPrice.SetNotifyWindow(GetSafeHwnd());
    m_ctrlPrice.SetLimitText(9);
    m_ctrlPrice.SetSpinRange(-32767, 32767, 1);
    m_ctrlPrice.SetValue(0);
    m_ctrlPrice.SetValueText("");
}

void CTradeBarStockBoard::SetupVolumePicker(int) { MakeVolumePicker(0); }

void CTradeBarStockBoard::MakeVolumePicker(int nLayout)
{
    if (!HasWindow(m_ctrlVol)) return;
    m_ctrlVol.SetPicker(new CVxtVolPicker(&m_ctrlVol, nLayout, 1), 1);
    m_ctrlVol.SetSpinTableProvider(this);
    m_ctrlVol.SetSpinRange(-32767, 32767, 1);
    // A new picker forces the default volume into the field, so each rebuild discards a typed
    // quantity. Callers should rebuild only when the layout really changes.
    ApplyDefaultVolume(0, 1, 0);
}

// Trade type 1 is labelled in its own unit. For the others the stock's unit text replaces the
// general one as soon as a key is known and gives a text.
void CTradeBarStockBoard::UpdateVolumeUnit(int nTT)
{
    if (CWnd* label = GetDlgItem(IDC_TBS_VOLLABEL)) {
        CString text = LoadResString(nTT == 1 ? 49166 : 49165);
        if (Key() && nTT != 1) {
            const CString unit = COrderUtil::GetVolUnitTypeString(NX_DEAL_STOCK, NX_TT_STOCK, SymbolID(), 1, NX_ETT(-1));
            if (!unit.IsEmpty()) text = unit;
        }
        label->SetWindowText(text);
        CRect rc;
        label->GetWindowRect(&rc);
        ScreenToClient(&rc);
        InvalidateRect(&rc);
    }
    CVxtPicker* picker = HasWindow(m_ctrlVol) ? m_ctrlVol.GetPicker() : nullptr;
    // The layout is compared first because a rebuild would overwrite the quantity the user has
    // typed. This method runs at every change of stock or trade type, mostly with the right picker
    // already in place.
    if (picker && picker->GetLayoutType() != (nTT == 1 ? 1 : 0)) SetupVolumePicker(m_nKeptTT);
}

LRESULT CTradeBarStockBoard::OnSelectNotify(WPARAM wParam, LPARAM lParam)
{
    // A price the trader enters stays: the quotes no longer move it.
    markets::PriceEntered(wParam, lParam, m_ctrlPrice.GetSafeHwnd(), m_btnFollow);
    // Code 1 sets kind 0 and leaves the field's text alone, while code 2 sets the market kind and
    // also writes its word into the field. Code 256 stops following the quotes, if the follow box
    // is visible.
    switch (static_cast<int>(wParam)) {
    case 1: SetPriceKind(0); break;
    case 2:
        SetPriceKind(4);
        ShowPriceForKind(IDC_TBS_PK_NOW + static_cast<UINT>(GetPriceKind()));
        break;
    case 256:
        if (HasWindow(m_btnFollow) && m_btnFollow.IsWindowVisible()) m_btnFollow.SetCheck(BST_UNCHECKED);
        break;
    default: break;
    }
    return 1;
}

// Takes codes 3 to 6 and only for the stock in the form, whose id is the text lParam points to.
// The key is updated before ShowPriceForKind, which reads the price from it. Without a ticked
// follow box the notice changes nothing, so a typed price is not overwritten.
LRESULT CTradeBarStockBoard::OnQuoteNotify(WPARAM wParam, LPARAM lParam)
{
    const int code = static_cast<int>(wParam);
    if (code < 3 || code > 6 || !Key() || !lParam) return 1;
    CString id;
    Key()->GetID(id, 0);
    if (id != reinterpret_cast<const char*>(lParam)) return 1;
    if (!HasWindow(m_btnFollow) || m_btnFollow.GetCheck() != BST_CHECKED) return 1;
    Key()->OnQDSDataNotify(code, reinterpret_cast<const void*>(lParam));
    ShowPriceForKind(IDC_TBS_PK_NOW + static_cast<UINT>(GetPriceKind()));
    return 1;
}

// Loads a whole order into the form. The symbol goes first because its handler resets quantity,
// price and price kind; the side, trade type, order type and kind follow, and the price and
// quantity are written last for the same reason.
int CTradeBarStockBoard::OnQuotePickSymbol(COrder* pOrder, int nFlag, int nParam)
{
    if (!pOrder) return 0;
    if (!pOrder->strAccDeal.IsEmpty()) SetAccount(pOrder->strAccDeal);
    // A form saved without a symbol loads without one: an empty id is not a
    // symbol to look up.
    m_bQuoteSync = 0;
    SymbolChange(pOrder->strProdID);
    m_bQuoteSync = 1;
    SetBS(NX_BS('N'));
    SetBS(pOrder->eBS);
    if (m_nKeptTT == 4 && HasWindow(m_cbTradeType))
        for (int i = 0; i < m_cbTradeType.GetCount(); ++i)
            if (static_cast<int>(m_cbTradeType.GetItemData(i)) == pOrder->eTT) m_cbTradeType.SetCurSel(i);
    if (pOrder->eOT == NX_OT_CASH) SetOrderType(0);
    else if (pOrder->eOT == NX_OT_MARGIN) SetOrderType(1);
    else if (pOrder->eOT == NX_OT_SHORT) SetOrderType(2);
    for (int i = 0; i < 5; ++i)
        if (HasWindow(m_btnPriceKind[i]) && m_bKindAvail[i]) m_btnPriceKind[i].EnableWindow(pOrder->eTT != 2);
    int index = 0;
    bool takePrice = false;
    switch (pOrder->ePT) {
    case NX_PT_UP: index = 1; break;
    case NX_PT_DOWN: index = 2; break;
    case NX_PT_MARKET: index = 4; break;
    case NX_PT_FLAT:
        // For the reference-price kind the price is taken from the stock as it is now, not from
        // the order. The result is written into the caller's order, so pOrder may come back with
        // another fPrice.
        index = 3;
        takePrice = true;
        break;
    default: takePrice = PickTakesFitPrice(nParam, Key()); break;
    }
    (void)nFlag;
    SetPriceKind(index);
    if (pOrder->eTT != 4) ApplyTradeType(GetTradeType());
    if (takePrice && Key()) {
        if (index == 3) {
            CString text;
            const LONG v = Key()->GetFieldString(6, text);
            const long base = CStockMgr2::GetDecimalBase(Key(), 0);
            pOrder->fPrice = (v != LONG(0x80000000) && base > 0) ? static_cast<double>(v) / base : 0.0;
        } else {
            pOrder->fPrice = GetFitPrice(Key(), m_eBS);
        }
    }
    // The order holds shares and the field lots: with a unit of 1000, 3000 shares show as 3. The
    // lower bound of 1 keeps a unit of 0 from dividing by zero.
    const int unit = std::max(1, pOrder->GetVolUnit());
    if (HasWindow(m_ctrlVol)) m_ctrlVol.SetValue(static_cast<double>(pOrder->nVol) / unit);
    if (HasWindow(m_ctrlPrice)) {
        if (GetTradeType() == 2) {
            m_ctrlPrice.EnableSelector(FALSE);
        } else {
            m_ctrlPrice.EnableSelector(TRUE);
            if (pOrder->ePT == NX_PT_LIMIT) {
                // Besides 0, the lowest 32-bit integer stands for no price, here converted to a
                // double. Either one blanks the field instead of being shown as a number.
                if (pOrder->fPrice == 0 || pOrder->fPrice == -2147483648.0) ClearPrice();
                else m_ctrlPrice.SetValue(pOrder->fPrice);
            } else {
                ShowPriceForKind(IDC_TBS_PK_NOW + static_cast<UINT>(GetPriceKind()));
            }
        }
    }
    // These two values are signals, not quantities, and replace what was written above: 0 asks for
    // the default volume and -1 for an empty field, which would otherwise show -0.001 with a unit
    // of 1000.
    if (pOrder->nVol == 0) ApplyDefaultVolume(0, 1, 0);
    else if (pOrder->nVol == -1 && HasWindow(m_ctrlVol)) {
        m_ctrlVol.SetValue(0);
        m_ctrlVol.SetValueText("");
    }
    if (HasWindow(m_ctrlVol)) {
        if (m_ctrlVol.GetEdit()->GetSafeHwnd()) m_ctrlVol.GetEdit()->SetFocus();
        else m_ctrlVol.SetFocus();
    }
    ShowEstimate();
    RefreshInfo(1);
    return 1;
}

// Changes the stock if the pick is for another one and then refreshes what depends on it. The
// price and side in pOrder are not read here, and a pick of the current stock changes nothing.
int CTradeBarStockBoard::OnQuotePickPrice(COrder* pOrder, int, int)
{
    if (!pOrder) return 0;
    if (!Key() || !Key()->IsMyID(pOrder->strProdID)) {
        SymbolChange(pOrder->strProdID);
        ShowEstimate();
        UpdateSellFirst();
        UpdateDayTradeButton();
        if (!Key()) ClearInfo();
    }
    return 1;
}

int CTradeBarStockBoard::OnQuotePickVolume(COrder* pOrder, int, int)
{
    if (!pOrder) return 0;
    if (Key() && !Key()->IsMyID(pOrder->strProdID)) SymbolChange(pOrder->strProdID);
    SetBS(NX_BS('N'));
    SetBS(pOrder->eBS);
    ShowEstimate();
    UpdateSellFirst();
    UpdateDayTradeButton();
    if (!Key()) ClearInfo();
    return 1;
}

// Called back by the spin controls. userData is compared with the addresses of the two fields to
// tell who asks: 0 for price, 1 for quantity, 2 for neither. Direction and count are joined into
// one signed number, so direction -1 with 3 steps becomes -3.
double CTradeBarStockBoard::GetTableValue(int nDirection, int nSteps, unsigned long userData, double value)
{
    CSelEditParam q;
    q.pStockKey = Key();
    q.nValue1 = 0;
    const auto asker = static_cast<uintptr_t>(userData);
    q.nKind = asker == reinterpret_cast<uintptr_t>(&m_ctrlPrice) ? 0 : asker == reinterpret_cast<uintptr_t>(&m_ctrlVol) ? 1 : 2;
    q.nBS = m_eBS;
    q.nTT = GetTradeType();
    q.nValue2 = 0;
    q.nSteps = nDirection * nSteps;
    q.dCurrent = value;
    return GetStockTableValue(&q);
}

// The margin and short-sale quota of the stock in the form, in the quota dialog.
void CTradeBarStockBoard::OnBtnQuota()
{
    if (!Key()) return;
    CString symbol, name;
    // The dialog gets the symbol and name as they stand in the form's own fields, while the key
    // only decides whether it opens at all.
    if (CWnd* w = GetDlgItem(IDC_TB_SYMBOL)) w->GetWindowText(symbol);
    if (CWnd* w = GetDlgItem(IDC_TBS_NAME)) w->GetWindowText(name);
    CQueryQuotaDlg dlg(this);
    dlg.SetSymbolID(symbol);
    dlg.SetSymbolName(name);
    dlg.DoModal();
}
