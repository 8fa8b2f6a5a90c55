/*
 * Runs the part of order entry that several compact trade windows share. Controls found in the
 * template are bound once, and the side held by the two side buttons drives the colours of the
 * send button, the label and the form. A press on send has the derived window's UI2Order fill a
 * new COrder, for which this class supplies the account, quantity and price checks; a failed check
 * ends in Refuse, whose 0 stops the send. The owned m_pKey is the instrument behind quotes and
 * spin steps, and the stock manager knows the window from OnCreate until OnDestroy.
 */
#include "mini/MiniHVRForm.h"
#include "mini/MiniFormParts.h"

#include "common/SendButtonTheme.h"
#include "common/SpinTable.h"
#include "common/TradeSymbolUtil.h"
#include "frame/DealMgr.h"
#include "frame/DealRecords.h"
#include "frame/TradeConfigInfo.h"
#include "frame/LibEntry.h"
#include "frame/TradePriceSetting.h"
#include "markets/FormDefaults.h"
#include "markets/SendButtonLook.h"
#include "nxproxy/NXPRecords.h"
#include "order/Order.h"
#include "order/StockMgr2.h"
#include "ridavuv/StockKey.h"
#include "rivu/VxtButtonTheme.h"
#include "vxutil/VxLogMgr.h"
#include "win/DC.h"

#include <cmath>
#include <cstring>
#include <limits>

IMPLEMENT_DYNAMIC(CMiniHVRForm, CMiniTradeBase)

BEGIN_MESSAGE_MAP(CMiniHVRForm, CMiniTradeBase)
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
    ON_CBN_SELCHANGE(IDC_MINI_ACCOUNT, OnSelchangeAccount)
    ON_BN_CLICKED(IDC_MINI_BUY, OnBtnBuy)
    ON_BN_CLICKED(IDC_MINI_SELL, OnBtnSell)
    ON_BN_CLICKED(IDC_MINI_SEND, OnBtnOrder)
    ON_BN_CLICKED(IDC_MINI_CLEAR, OnBtnClear)
END_MESSAGE_MAP()

namespace {

bool HasWindow(const CWnd& w) { return ::IsWindow(w.GetSafeHwnd()) != 0; }

// Reads a fixed-size record field that may fill its array to the last byte and then has no
// terminator. A char[4] holding ABCD gives 4 characters, one holding AB and two zero bytes gives
// 2.
template <size_t N>
CString FixedText(const char (&f)[N])
{
    return CString(f, static_cast<int>(strnlen(f, N)));
}

}  // namespace

CMiniHVRForm::CMiniHVRForm(UINT nIDTemplate, CWnd* pParentWnd) : CMiniTradeBase(nIDTemplate, pParentWnd) {}

// The window goes first, while this class's handlers and controls still exist, so OnDestroy can
// still unregister it. The key is deleted after that, because messages sent during the teardown
// may still ask for it.
CMiniHVRForm::~CMiniHVRForm()
{
    if (GetSafeHwnd()) DestroyWindow();
    delete m_pKey;
    m_pKey = nullptr;
}

void CMiniHVRForm::DoDataExchange(CDataExchange* pDX)
{
    CMiniTradeBase::DoDataExchange(pDX);
    // A template may lack some of these controls, and DDX_Control fails on an id that is not
    // there. The second test leaves an already attached control alone when data exchange runs
    // again. A control that was passed over has no window, which is why the other methods ask
    // HasWindow first.
    auto bind = [&](UINT id, CWnd& ctrl) {
        if (GetDlgItem(static_cast<int>(id)) && !ctrl.GetSafeHwnd()) DDX_Control(pDX, static_cast<int>(id), ctrl);
    };
    bind(IDC_MINI_ACCOUNT, m_cbAccount);
    bind(IDC_MINI_QTY, m_ctrlSelQ);
    bind(IDC_MINI_PRICE, m_ctrlSelP);
    bind(IDC_MINI_BUY, m_btnBuy);
    bind(IDC_MINI_SELL, m_btnSell);
    bind(IDC_MINI_SEND, m_btnSend);
    bind(651, m_lblProduct);
    bind(739, m_chkFollow);
}

int CMiniHVRForm::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // Every relayed notice: the window's key takes the quotes it concerns.
    if (CStockMgr2* stocks = StockMgr()) stocks->AddNotifyWnd(GetSafeHwnd(), 1);
    return CMiniTradeBase::OnCreate(lpCreateStruct);
}

// Reports the background as erased without drawing: WindowProc fills the whole client area on
// WM_PAINT, and an erase before it would flicker.
BOOL CMiniHVRForm::OnEraseBkgnd(CDC*) { return TRUE; }

// Unregisters while the handle is still valid, as the counterpart of the registration in OnCreate.
void CMiniHVRForm::OnDestroy()
{
    if (CStockMgr2* stocks = StockMgr()) stocks->RemoveNotifyWnd(GetSafeHwnd());
    DestroySelectCtrls();
    CMiniTradeBase::OnDestroy();
}

LRESULT CMiniHVRForm::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Taken before the message map, so no paint handler of a base runs. CPaintDC also validates
    // the update region, without which Windows would keep sending WM_PAINT. The buffer is declared
    // after dc and is therefore destroyed first, while the paint DC is still open.
    if (message == WM_PAINT) {
        CPaintDC dc(this);
        CRect rc;
        GetClientRect(&rc);
        CMemDC buffer(dc, rc);
        FillFormColor(&buffer, rc);
        return 0;
    }
    return CMiniTradeBase::WindowProc(message, wParam, lParam);
}

// ---- the base's slots -------------------------------------------------------------

void CMiniHVRForm::EnableDeal(CString strTSID, int bFill) { FillAccountList(&m_cbAccount, strTSID, bFill, 0); }

CStockKey* CMiniHVRForm::GetStockKey(int nLeg) { return nLeg == 0 ? m_pKey : nullptr; }

int CMiniHVRForm::AccountChange(AccInfo* pAcc)
{
    if (!pAcc) return 0;
    return SelectAccountById(&m_cbAccount, FixedText(pAcc->szAccID));
}

// Buy is asked first and wins should both be checked; 'N' stands for no side chosen or no buttons
// yet.
NX_BS CMiniHVRForm::GetBuySell()
{
    if (HasWindow(m_btnBuy) && m_btnBuy.GetCheck()) return NX_BS_BUY;
    if (HasWindow(m_btnSell) && m_btnSell.GetCheck()) return NX_BS_SELL;
    return static_cast<NX_BS>('N');
}

// Any side other than buy or sell, such as 'N', unchecks both buttons. Setting the side from code
// does not call OnSideChosen; only the two button handlers do.
void CMiniHVRForm::SetBuySell(NX_BS eBS)
{
    if (HasWindow(m_btnBuy)) m_btnBuy.SetCheck(eBS == NX_BS_BUY);
    if (HasWindow(m_btnSell)) m_btnSell.SetCheck(eBS == NX_BS_SELL);
    if (HasWindow(m_btnSend)) {
        m_btnSend.SetTheme(markets::NewSendButtonTheme(eBS));
        m_btnSend.Invalidate();
    }
    ShowSideColor(eBS);
    ChangeColor();
}

void CMiniHVRForm::ShowSideColor(NX_BS eBS)
{
    if (HasWindow(m_lblProduct)) m_lblProduct.SetSideColor(eBS);
}

// A missing control counts as an empty field, and the two setters below then do nothing.
int CMiniHVRForm::m_ctrlSelQGetValueTextIsEmpty() { return HasWindow(m_ctrlSelQ) ? m_ctrlSelQ.GetValueText().IsEmpty() : TRUE; }
void CMiniHVRForm::m_ctrlSelQSetValue(double value) { if (HasWindow(m_ctrlSelQ)) m_ctrlSelQ.SetValue(value); }
void CMiniHVRForm::m_ctrlSelQSetValueText(LPCSTR text) { if (HasWindow(m_ctrlSelQ)) m_ctrlSelQ.SetValueText(text); }

// userData carries the address of the select control. Type 1 gets 0 decimals; every other type is
// left to CSelectEdit.
int CMiniHVRForm::GetTableDecimals(unsigned long userData)
{
    auto* ctrl = reinterpret_cast<CWnd*>(static_cast<uintptr_t>(userData));
    return GetSelectCtrlType(ctrl) == 1 ? 0 : CSelectEdit::GetTableDecimals(userData);
}

BOOL CMiniHVRForm::TranslateFormKeys(MSG* pMsg) { return PreTranslateFormKeys(pMsg, {IDC_MINI_QTY, IDC_MINI_PRICE}); }

BOOL CMiniHVRForm::PreTranslateMessage(MSG* pMsg)
{
    return TranslateFormKeys(pMsg) || CMiniTradeBase::PreTranslateMessage(pMsg);
}

// The side is set first, so that an OnSideChosen override that calls GetBuySell already reads the
// new one.
void CMiniHVRForm::OnBtnBuy()
{
    SetBuySell(NX_BS_BUY);
    OnSideChosen(NX_BS_BUY);
}

void CMiniHVRForm::OnBtnSell()
{
    SetBuySell(NX_BS_SELL);
    OnSideChosen(NX_BS_SELL);
}
void CMiniHVRForm::OnSelchangeAccount() { OnAccountChanged(&m_cbAccount); }

// ---- the order road ---------------------------------------------------------------

void CMiniHVRForm::OnBtnOrder()
{
    // Without a live notify window there is nobody to take the order, so none is built. When
    // UI2Order returns 0 the refusal has already been shown. Ownership passes to
    // HandOrderToNotify, and the form is cleared only if that succeeds; otherwise the trader's
    // input stays.
    if (!m_pNotifyWnd || !::IsWindow(m_pNotifyWnd->GetSafeHwnd())) return;
    auto order = std::make_unique<COrder>();
    if (!UI2Order(order.get())) return;
    if (HandOrderToNotify(std::move(order))) ResetInput(2);
}

// Null covers three cases: no list window, nothing selected, and an item without a record.
// CheckAccount tells them apart for the message.
AccInfo* CMiniHVRForm::GetSelectedAccount() const
{
    if (!HasWindow(m_cbAccount)) return nullptr;
    const int sel = m_cbAccount.GetCurSel();
    return sel >= 0 ? static_cast<AccInfo*>(m_cbAccount.GetItemDataPtr(sel)) : nullptr;
}

// Without an order or a selected record nothing is written and nothing is reported, so a caller
// that must have an account goes through CheckAccount. With bSSID 0 the order's strAccSSID keeps
// its value.
void CMiniHVRForm::FillAccountFields(COrder* pOrder, int bSSID) const
{
    AccInfo* acc = GetSelectedAccount();
    if (!pOrder || !acc) return;
    if (bSSID) pOrder->strAccSSID = FixedText(acc->szSSID);
    pOrder->strAccDeal = FixedText(acc->szAccID);
    pOrder->strAccUI = acc->GetAccUI();
    pOrder->strAccKey = FixedText(acc->szAccKey);
}

int CMiniHVRForm::CheckAccount(COrder* pOrder, LPCSTR whereNone, LPCSTR whereSel, LPCSTR whereInfo)
{
    // The order of the tests picks the message: an empty list has no selection either and would
    // otherwise be reported as a missing choice. This first refusal moves no focus, as there is
    // nothing to choose from.
    if (!HasWindow(m_cbAccount) || m_cbAccount.GetCount() == 0)
        return Refuse(whereNone, "CHECK_ACC", LoadResString(49131), 0);
    if (m_cbAccount.GetCurSel() < 0) return Refuse(whereSel, "CHECK_ACCSEL", LoadResString(49132), IDC_MINI_ACCOUNT);
    if (!GetSelectedAccount()) return Refuse(whereInfo, "CHECK_ACCINFO", LoadResString(49133), IDC_MINI_ACCOUNT);
    FillAccountFields(pOrder, 1);
    return 1;
}

// The constant 0 lets a check return this call directly as its own failure.
int CMiniHVRForm::Refuse(LPCSTR where, LPCSTR tag, const CString& strText, UINT nFocus)
{
    if (tag)
        if (CVxLogMgr* log = LogMgr()) log->WriteLog(where, tag, strText);
    BarErrMsg(strText);
    // These two fields are select controls with an edit inside, so the focus goes to that edit and
    // not to the control with the id.
    if (nFocus == IDC_MINI_QTY || nFocus == IDC_MINI_PRICE) {
        CVxtSelectCtrl& field = nFocus == IDC_MINI_QTY ? m_ctrlSelQ : m_ctrlSelP;
        if (HasWindow(field) && field.GetEdit()->GetSafeHwnd()) field.GetEdit()->SetFocus();
    } else if (nFocus) {
        SetCtrlFocus(this, static_cast<int>(nFocus));
    }
    return 0;
}

int CMiniHVRForm::CheckTypedVolume(LPCSTR where)
{
    const CString refusal = markets::QuantityRefusal(m_ctrlSelQ, 0);
    return refusal.IsEmpty() ? 1 : Refuse(where, "CHECK_VOL", refusal, IDC_MINI_QTY);
}

int CMiniHVRForm::CheckTypedPrice(LPCSTR where, NX_DEAL eDeal)
{
    const CString refusal = markets::PriceRefusal(m_ctrlSelP, eDeal);
    return refusal.IsEmpty() ? 1 : Refuse(where, "CHECK_PRICE", refusal, IDC_MINI_PRICE);
}

double CMiniHVRForm::TypedVolume() const
{
    double value = 0;
    markets::ReadTypedAmount(m_ctrlSelQ, 0, &value);
    return value;
}

// Cuts toward zero, so 2.7 gives 2 and -2.7 gives -2. The range is tested before the cast because
// converting a double that does not fit is undefined: 3000000000 lies above 2147483647 and gives
// 0. A caller must compare with TypedVolume to notice that something was cut, as ReadLots of the
// futures window does.
int32_t CMiniHVRForm::VolumeValue() const
{
    const double v = std::trunc(TypedVolume());
    if (!std::isfinite(v) || v > std::numeric_limits<int32_t>::max() || v < std::numeric_limits<int32_t>::min()) return 0;
    return static_cast<int32_t>(v);
}

int CMiniHVRForm::BrokerType() { return miniform::BrokerType(); }

CString CMiniHVRForm::KeyId(const CStockKey* pKey)
{
    CString id;
    if (pKey) pKey->GetID(id, 0);
    return id;
}

// The slot may hold a bool or an int. The pointer form of boost::get yields null for another type
// instead of throwing, so any other content, and an int such as 2, means false.
bool CMiniHVRForm::IsSyncOrder(const COrder& order)
{
    if (const bool* b = boost::get<bool>(&order.varValue[3])) return *b;
    if (const int* i = boost::get<int>(&order.varValue[3])) return *i == 1;
    return false;
}

int CMiniHVRForm::ClearType() const
{
    CDealMgr* mgr = DealMgr();
    return markets::ClearTypeOfDeal(mgr ? mgr->GetTradeSetting() : nullptr, GetDealType());
}

// Without a deal manager the answer is what a newly constructed TradeDefaultSetting holds.
int CMiniHVRForm::TradeBarClearType() const
{
    TradeDefaultSetting rec;
    if (CDealMgr* mgr = DealMgr()) mgr->GetTradeDefault(rec);
    return rec.TradeBarClearType;
}

double CMiniHVRForm::TableValue(NX_DEAL eDeal, int nTT, int nDirection, int nSteps, unsigned long userData, double value)
{
    CSelEditParam q;
    q.pStockKey = m_pKey;
    q.nKind = GetSelectCtrlType(reinterpret_cast<CWnd*>(static_cast<uintptr_t>(userData)));
    q.nBS = 'B';
    q.nTT = nTT;
    // The direction supplies the sign: direction -1 with 3 steps asks the table for -3.
    q.nSteps = nDirection * nSteps;
    q.dCurrent = value;
    return ::GetTableValue(eDeal, &q);
}

// ---- set-up steps -------------------------------------------------------------------

void CMiniHVRForm::InitSendButton()
{
    if (!HasWindow(m_btnSend)) return;
    m_btnSend.SetXButtonStyle(0x11, FALSE);
    m_btnSend.ModifyStyle(0, 0x300);
    m_btnSend.SetTheme(markets::NewSendButtonTheme(GetBuySell()));
    // The bold font starts from the button's own font, or from the form's when the button has
    // none, so only the weight differs.
    LOGFONT lf{};
    if (CFont* f = m_btnSend.GetFont()) f->GetLogFont(&lf);
    else if (CFont* d = GetFont()) d->GetLogFont(&lf);
    lf.lfWeight = 700;
    // A CFont must be released before it can hold a new font. The font is a member because the
    // button uses the handle without copying it and needs it as long as it is shown.
    m_fontSend.DeleteObject();
    m_fontSend.CreateFontIndirect(&lf);
    m_btnSend.SetFont(&m_fontSend);
}

void CMiniHVRForm::InitFonts(int bSymbol)
{
    LOGFONT lf{};
    if (CFont* f = GetFont()) f->GetLogFont(&lf);
    // A negative height asks for characters 16 pixels high; a positive one would include the
    // internal leading and look smaller.
    lf.lfHeight = -16;
    m_fontEdit.DeleteObject();
    if (!m_fontEdit.CreateFontIndirect(&lf)) return;
    for (CVxtSelectCtrl* field : {&m_ctrlSelQ, &m_ctrlSelP})
        if (HasWindow(*field) && field->GetEdit()->GetSafeHwnd()) field->GetEdit()->SetFont(&m_fontEdit);
    if (bSymbol)
        if (CWnd* symbol = GetDlgItem(IDC_MINI_SYMBOL)) symbol->SetFont(&m_fontEdit);
}

void CMiniHVRForm::LayoutForBroker()
{
    miniform::WidenSendButton(this, m_btnSend);
    CDealMgr* mgr = DealMgr();
    if (mgr && !mgr->IsTradeSimType(0)) InitSim();
}

int CMiniHVRForm::IsFollowing() const { return HasWindow(m_chkFollow) && m_chkFollow.GetCheck() == BST_CHECKED; }

// Without a setting for the deal type the box keeps its present state.
void CMiniHVRForm::SetFollowFromSetting(NX_DEAL eDeal)
{
    CDealMgr* mgr = DealMgr();
    CTradePriceSetting* settings = mgr ? mgr->GetTradeSetting() : nullptr;
    CTPSettingType* t = settings ? settings->GetTPSettingType(eDeal) : nullptr;
    if (t && HasWindow(m_chkFollow)) m_chkFollow.SetCheck(t->GetShowBarRTPrice() ? BST_CHECKED : BST_UNCHECKED);
}

// Takes ownership of pKey; null just drops the old key. The first test keeps the current key from
// being deleted when it is passed in again. Pointers obtained earlier from GetStockKey are invalid
// after a replacement.
void CMiniHVRForm::ReplaceKey(CStockKey* pKey)
{
    if (pKey == m_pKey) return;
    delete m_pKey;
    m_pKey = pKey;
}

void CMiniHVRForm::ClearField(CVxtSelectCtrl& field)
{
    if (!HasWindow(field)) return;
    // The value goes first and the text last, so that whatever the 0 puts into the field does not
    // stay and the field ends up blank.
    field.SetValue(0.0);
    field.SetValueText("");
}
