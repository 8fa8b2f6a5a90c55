/*
 * Holds the shared working of the mini option order windows: binding the controls, setting up the
 * fields, keeping the order options, showing the estimate and sending the order. m_info is the
 * state in the middle. The option lists, the sub-panel's notices and a typed price write to it,
 * FillOrderOptions copies it into the order, and ShowEstimate reads its offset. A send runs from
 * OnBtnOrder through UI2Order to the notify window, and the form is reset only once the order has
 * been handed on.
 */
#include "mini/MiniOptionForm.h"

#include "mini/MiniFormParts.h"

#include "common/SpinTable.h"
#include "frame/DealMgr.h"
#include "frame/DealRecords.h"
#include "frame/LibEntry.h"
#include "markets/OptionOrderRules.h"
#include "markets/QuoteFollow.h"
#include "nxproxy/NXPRecords.h"
#include "order/Order.h"
#include "order/StockMgr2.h"

#include <cstring>
#include <memory>

// The dynamic macro gives run-time class information without creation by name. Fail relies on that
// information for the class name it passes on.
IMPLEMENT_DYNAMIC(CMiniOptionForm, CMiniTradeBase)

namespace {
// Bind skips controls the template lacks, so a member may stay without a window for the form's
// whole life; most methods ask here first.
bool HasWindow(const CWnd& w) { return ::IsWindow(w.GetSafeHwnd()) != 0; }
}  // namespace

BEGIN_MESSAGE_MAP(CMiniOptionForm, CMiniTradeBase)
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
    ON_CBN_SELCHANGE(IDC_MINI_ACCOUNT, OnAccountSelChange)
    ON_CBN_SELCHANGE(CMiniOptionForm::IDC_OFFSET, OnOptionSelChange)
    ON_CBN_SELCHANGE(CMiniOptionForm::IDC_COND, OnOptionSelChange)
    ON_BN_CLICKED(IDC_MINI_SEND, OnBtnOrder)
    ON_BN_CLICKED(IDC_MINI_CLEAR, OnBtnClear)
    ON_MESSAGE(WM_USER + 450, OnSubPanelNotify)
    ON_MESSAGE(WM_VXT_SELECT_NOTIFY, OnSelectNotify)
END_MESSAGE_MAP()

CMiniOptionForm::CMiniOptionForm(TRADE_TYPE eType, UINT nEstLabel, UINT nEstGrid)
    : m_nEstLabel(nEstLabel), m_nEstGrid(nEstGrid)
{
    m_eDlgType = eType;
}

CMiniOptionForm::~CMiniOptionForm()
{
    m_fontEdit.DeleteObject();
    m_fontSend.DeleteObject();
}

void CMiniOptionForm::Bind(CDataExchange* pDX, UINT nID, CWnd& ctrl)
{
    // DDX_Control throws when the dialog has no control of that id, so the id is looked up first.
    // The second test leaves a control that is already attached alone when data exchange runs
    // again.
    if (GetDlgItem(static_cast<int>(nID)) && !ctrl.GetSafeHwnd()) DDX_Control(pDX, static_cast<int>(nID), ctrl);
}

void CMiniOptionForm::DoDataExchange(CDataExchange* pDX)
{
    CMiniTradeBase::DoDataExchange(pDX);
    Bind(pDX, IDC_MINI_ACCOUNT, m_cbAccount);
    Bind(pDX, IDC_COND, m_cbCond);
    Bind(pDX, IDC_OFFSET, m_cbOffset);
    Bind(pDX, IDC_MINI_SEND, m_btnSend);
    // These two ids come from the constructor, so each form built on this class can name its own
    // estimate controls.
    Bind(pDX, m_nEstLabel, m_lblEstimate);
    Bind(pDX, m_nEstGrid, m_gridEstimate);
    Bind(pDX, IDC_FOLLOW, m_chkFollow);
    Bind(pDX, IDC_MINI_QTY, m_ctrlSelQ);
    Bind(pDX, IDC_MINI_PRICE, m_ctrlSelP);
}

// ---- set-up and tear-down -------------------------------------------------------------

int CMiniOptionForm::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // The window handle is already valid during WM_CREATE. OnDestroy withdraws the registration
    // while the handle still exists.
    if (CStockMgr2* stocks = StockMgr()) stocks->AddNotifyWnd(GetSafeHwnd(), 1);
    return CWnd::OnCreate(lpCreateStruct);
}

void CMiniOptionForm::InitSendAndFonts()
{
    miniform::InitSendButton(m_btnSend, GetBuySell(), this, m_fontSend);
    miniform::InitEditFonts(this, *this, m_fontEdit);
    InitQuoteBtn();
}

void CMiniOptionForm::InitFields(NX_TT eTT)
{
    // Value and text are saved before the fields are initialised and restored afterwards, the text
    // last so that it reads as it did before. An empty quantity is not restored as 0, and the
    // price is not kept at all.
    const double qty = HasWindow(m_ctrlSelQ) ? m_ctrlSelQ.GetValue() : 0.0;
    const CString qtyText = HasWindow(m_ctrlSelQ) ? m_ctrlSelQ.GetValueText() : CString();
    InitVolSelect(eTT);
    InitPriceSelect(this, eTT);
    if (!qtyText.IsEmpty()) {
        m_ctrlSelQ.SetValue(qty);
        m_ctrlSelQ.SetValueText(qtyText);
    }
}

void CMiniOptionForm::FinishSetUp()
{
    miniform::WidenSendButton(this, m_btnSend);
    if (CDealMgr* mgr = DealMgr(); mgr && !mgr->IsTradeSimType(0)) InitSim();
    miniform::InitEstimateGrid(this, m_gridEstimate);
    m_ctrlSelQ.SetNotifyWindow(GetSafeHwnd());
    if (HasWindow(m_chkFollow)) m_chkFollow.ShowWindow(SW_HIDE);
    InitSim();
}

void CMiniOptionForm::OnDestroy()
{
    if (CStockMgr2* stocks = StockMgr()) stocks->RemoveNotifyWnd(GetSafeHwnd());
    DestroySelectCtrls();
    CMiniTradeBase::OnDestroy();
}

// TRUE tells Windows that the background is dealt with; the drawing is left to PaintForm, which
// avoids a flash between erasing and painting.
BOOL CMiniOptionForm::OnEraseBkgnd(CDC*) { return TRUE; }

LRESULT CMiniOptionForm::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // WM_PAINT is taken before the message map sees it, so an ON_WM_PAINT entry in a derived form
    // would not be reached through this path.
    if (message == WM_PAINT) {
        miniform::PaintForm(this);
        return 0;
    }
    return CMiniTradeBase::WindowProc(message, wParam, lParam);
}

// ---- the base's slots ----------------------------------------------------------------

void CMiniOptionForm::EnableDeal(CString strTSID, int bFill)
{
    if (HasWindow(m_cbAccount)) FillAccountList(&m_cbAccount, strTSID, bFill, 0);
}

int CMiniOptionForm::AccountChange(AccInfo* pAcc)
{
    if (!pAcc || !HasWindow(m_cbAccount)) return 0;
    // The account id is a fixed array that may be filled to its last byte without a terminator, so
    // strnlen bounds the length by the array's size.
    return SelectAccountById(&m_cbAccount, CString(pAcc->szAccID, static_cast<int>(strnlen(pAcc->szAccID,
                                                                                        sizeof pAcc->szAccID))));
}

int CMiniOptionForm::m_ctrlSelQGetValueTextIsEmpty()
{
    return HasWindow(m_ctrlSelQ) ? m_ctrlSelQ.GetValueText().IsEmpty() : TRUE;
}

void CMiniOptionForm::m_ctrlSelQSetValue(double value)
{
    if (HasWindow(m_ctrlSelQ)) m_ctrlSelQ.SetValue(value);
}

void CMiniOptionForm::m_ctrlSelQSetValueText(LPCSTR text)
{
    if (HasWindow(m_ctrlSelQ)) m_ctrlSelQ.SetValueText(text);
}

BOOL CMiniOptionForm::IsSupportAccType(int nAccType) { return IsAccTypeOfDeal(nAccType, GetDealType()); }

double CMiniOptionForm::GetTableValue(int nDirection, int nSteps, unsigned long userData, double value)
{
    CSelEditParam q;
    CMiniTradeBase* self = this;
    q.pStockKey = self->GetStockKey(0);  // the window's instrument, leg 1 of a strategy
    q.nValue1 = 0;
    // userData carries the window pointer of the field being spun, and the field's type decides
    // which table is asked.
    q.nKind = GetSelectCtrlType(reinterpret_cast<CWnd*>(static_cast<uintptr_t>(userData)));
    q.nBS = 'B';
    q.nTT = 0;
    q.nValue2 = 0;
    // Direction and count become one signed number: direction -1 with 5 steps asks for -5.
    q.nSteps = nDirection * nSteps;
    q.dCurrent = value;
    // The leading :: calls the global function; without it the name would find this class's own
    // member.
    return ::GetTableValue(GetDealType(), &q);
}

int CMiniOptionForm::GetTableIndex(double) { return 0; }

// ---- the lists --------------------------------------------------------------------------

void CMiniOptionForm::SelectCond(int nCond)
{
    if (!HasWindow(m_cbCond)) return;
    // A condition the list lacks falls back to the first item. SetCurSel sends no change notice,
    // so m_info is written by hand to match what is shown. When the condition is found, m_info is
    // left untouched, and the caller has to keep it in step.
    if (markets::SelectOrderListValue(m_cbCond, nCond) >= 0 || m_cbCond.GetCount() == 0) return;
    m_cbCond.SetCurSel(0);
    m_info.m_nCond = static_cast<int>(m_cbCond.GetItemData(0));
}

void CMiniOptionForm::SelectOffset(int nOffset) { markets::SelectOrderListValue(m_cbOffset, nOffset); }

void CMiniOptionForm::ReadOptions()
{
    m_info.m_nCond = markets::SelectedOrderListValue(m_cbCond, NX_COND_ROD);
    m_info.m_nOffset = markets::SelectedOrderListValue(m_cbOffset, NX_OFFSET_AUTO);
    // The estimate comes last because ShowEstimate depends on the offset just read.
    UpdateEstimate();
}

void CMiniOptionForm::OnOptionSelChange() { ReadOptions(); }

// Fills in only the side, session and options; the instrument, quantity and price are left to the
// caller.
void CMiniOptionForm::FillOrderOptions(COrder* pOrder, NX_TT eTT)
{
    pOrder->eBS = GetBuySell();
    pOrder->eTT = eTT;
    pOrder->eOT = static_cast<NX_OT>(0);
    pOrder->eCond = static_cast<NX_COND>(m_info.m_nCond);
    pOrder->ePT = static_cast<NX_PT>(m_info.m_nPriceType);
    // The order carries the offset in two members, and both get the same value.
    pOrder->eOffset = pOrder->OffsetTrade = static_cast<NX_OFFSET>(m_info.m_nOffset);
}

// ---- the estimate -------------------------------------------------------------------------

void CMiniOptionForm::ShowEstimate(double dEstimate)
{
    if (!HasWindow(m_gridEstimate)) return;
    // A closing order shows an empty grid, whatever estimate was passed in.
    if (m_info.m_nOffset == NX_OFFSET_CLOSE) m_gridEstimate.ClearAll();
    else m_gridEstimate.SetGridString(markets::EstimateText(dEstimate), 0, 0);
    m_gridEstimate.RedrawGrid();
}

void CMiniOptionForm::ShowEstimateCaption(int nSide)
{
    if (!HasWindow(m_lblEstimate)) return;
    m_lblEstimate.SetWindowText(LoadResString(markets::EstimateCaptionOfSide(nSide)));
    CRect rc;
    m_lblEstimate.GetWindowRect(&rc);
    // GetWindowRect answers in screen coordinates, while the form's InvalidateRect expects client
    // ones. The form repaints the area behind the label so that the old caption does not show
    // through.
    ScreenToClient(&rc);
    InvalidateRect(&rc, TRUE);
}

// ---- the send -----------------------------------------------------------------------------

int CMiniOptionForm::Fail(LPCSTR tag, UINT nMsg, const CString& strText, CWnd* pFocus)
{
    return miniform::Refuse(this, GetRuntimeClass()->m_lpszClassName, tag, nMsg, strText, pFocus);
}

void CMiniOptionForm::OnBtnOrder()
{
    if (!m_pNotifyWnd || !::IsWindow(m_pNotifyWnd->GetSafeHwnd())) return;
    auto order = std::make_unique<COrder>();
    // A refused order is freed by its unique_ptr on return, and the input stays for correction. If
    // the hand-over fails, the form is likewise not reset.
    if (!UI2Order(order.get())) return;
    if (HandOrderToNotify(std::move(order))) ResetInput(2);
}

void CMiniOptionForm::OnBtnClear() { ResetInput(1); }

// ---- notices and keys -------------------------------------------------------------------

LRESULT CMiniOptionForm::OnSubPanelNotify(WPARAM wParam, LPARAM lParam)
{
    auto* info = reinterpret_cast<CMiniTradeInfo*>(lParam);
    if (!info) return 0;
    // Only code 50091 copies the condition and offset; the price kind stays as it was. Other codes
    // just refresh the estimate. The pointer is not kept after the call.
    if (wParam == 50091) {
        m_info.m_nCond = info->m_nCond;
        m_info.m_nOffset = info->m_nOffset;
    }
    UpdateEstimate();
    return 1;
}

void CMiniOptionForm::OnPriceTyped()
{
    m_info.m_nPriceType = NX_PT_LIMIT;
    SetPriceKind(NX_PT_LIMIT);
}

LRESULT CMiniOptionForm::OnSelectNotify(WPARAM wParam, LPARAM lParam)
{
    // A price the trader enters is a limit price, and the quotes no longer move it.
    if (markets::PriceEntered(wParam, lParam, m_ctrlSelP.GetSafeHwnd(), m_chkFollow)) OnPriceTyped();
    if (wParam == 1) UpdateEstimate();
    return 1;
}

void CMiniOptionForm::OnAccountSelChange()
{
    if (HasWindow(m_cbAccount)) OnAccountChanged(&m_cbAccount);
}

BOOL CMiniOptionForm::PreTranslateMessage(MSG* pMsg)
{
    // A key consumed here returns TRUE and is not dispatched further; the others go on to the
    // base.
    if (PreTranslateFormKeys(pMsg, {IDC_MINI_QTY, IDC_MINI_PRICE})) return TRUE;
    return CMiniTradeBase::PreTranslateMessage(pMsg);
}
