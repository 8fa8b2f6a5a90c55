/*
 * Carries the steps that a two-mode order change dialog needs whatever its market: summary,
 * instrument key, price entry, condition list and mode buttons. A derived dialog runs InitSummary,
 * InitInputs and OpenDone while it opens, and these call its overrides for the spins, price types
 * and layout. On OK, CheckModeData picks the check by the checked mode button. The dialog owns the
 * instrument key and deletes it; the order is only pointed to and belongs to the caller.
 */
#include "confirm/OrderModifyTwBase.h"

#include "common/SpinTable.h"
#include "common/StockWarning.h"
#include "frame/DealRecords.h"
#include "frame/LibEntry.h"
#include "markets/OrderInputCheck.h"
#include "order/StockMgr2.h"
#include "ridavuv/StockKey.h"
#include "vxutil/VxLogMgr.h"
#include "win/MessageMap.h"

namespace {
using S = COrderModifyShared;
CString Str(UINT id) { return LoadResString(id); }
}  // namespace

BEGIN_MESSAGE_MAP(COrderModifyTwBase, CDialog)
    ON_WM_DESTROY()
    ON_MESSAGE(WM_USER + 308, OnDatPickerNotify)
    ON_CBN_SELCHANGE(IDC_MODIFY_COND, OnCondSelChange)
END_MESSAGE_MAP()

COrderModifyTwBase::COrderModifyTwBase(UINT nIDTemplate, COrder* pOrder, CWnd* pParent, COrderModifyShared::Kind kind,
                                       NX_DEAL defaultDeal, int& modifyType, const Ids& ids)
    : CDialog(nIDTemplate, pParent), m_pOrder(pOrder), m_kind(kind), m_defaultDeal(defaultDeal),
      m_modifyType(modifyType), m_ids(ids)
{
}

COrderModifyTwBase::~COrderModifyTwBase() { delete m_pStockKey; }

void COrderModifyTwBase::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, m_ids.modeVol, m_btnModeVol);
    DDX_Control(pDX, m_ids.modePrice, m_btnModePrice);
    DDX_Control(pDX, IDC_MODIFY_TITLE, m_stcTitle);
    DDX_Control(pDX, IDC_MODIFY_SYMBOL, m_stcSymbol);
    DDX_Control(pDX, IDC_MODIFY_PRICE_LINE, m_stcPrice);
    DDX_Control(pDX, m_ids.cancelVol, m_editCancel);
    DDX_Control(pDX, IDC_MODIFY_SPIN2, m_spinCancel);
    DDX_Control(pDX, IDC_SEL_PRICE, m_ctrlSelP);
    DDX_Control(pDX, IDC_MODIFY_COND, m_cbCond);
    DDX_Control(pDX, IDOK, m_btnOK);
    DDX_Control(pDX, IDCANCEL, m_btnCancel);
}

double COrderModifyTwBase::GetTableValue(int nDirection, int nSteps, unsigned long userData, double value)
{
    CSelEditParam q;
    q.pStockKey = m_pStockKey;
    q.nKind = GetSelectCtrlType(reinterpret_cast<CWnd*>(static_cast<uintptr_t>(userData)));
    q.nBS = 'B';
    q.nTT = m_pOrder ? m_pOrder->eTT : 0;
    q.nValue2 = nDirection;
    // The sign carries the direction: direction -1 with 3 steps asks for -3, and a count of 0 or
    // less is taken as one step.
    q.nSteps = nDirection * (nSteps > 0 ? nSteps : 1);
    q.dCurrent = value;
    return ::GetTableValue(m_pOrder ? m_pOrder->eType : m_defaultDeal, &q);
}

int COrderModifyTwBase::GetTableIndex(double) { return 0; }

int COrderModifyTwBase::InitSummary(CString& strPrice)
{
    int ok = InitInfo(strPrice);
    // Joined with a bitwise and, so the later steps run even after one has failed. An override
    // must therefore return exactly 0 or 1, since 1 & 2 would be 0 and count as a failure.
    ok &= InitBS();
    ok &= ChangeStockey();
    ok &= InitProdName();
    if (!ok) return 0;
    S::ShowStamp(this, *m_pOrder, m_pOrder->ConfirmDateTime, m_ids.date, m_ids.time, m_ids.orderNo);
    return 1;
}

int COrderModifyTwBase::InitBS() { return S::ShowTitle(m_stcTitle, m_kind, *m_pOrder, m_nCreditType); }

int COrderModifyTwBase::InitProdName()
{
    S::ShowSymbol(m_stcSymbol, m_kind, *m_pOrder);
    return 1;
}

// Keeps the present key when it already belongs to one of the ids. Otherwise the old key is
// deleted and the ids are tried in order until one yields a key; if none does, m_pStockKey stays
// null and the 0 returned makes InitSummary fail.
int COrderModifyTwBase::OpenStockKey(const std::vector<CString>& ids)
{
    for (const CString& id : ids)
        if (m_pStockKey && m_pStockKey->IsMyID(id)) return 1;
    delete m_pStockKey;
    m_pStockKey = nullptr;
    CStockMgr2* mgr = StockMgr();
    CStockKey* key = nullptr;
    for (const CString& id : ids)
        if (mgr && mgr->GetNewStockKey(id, &key, 1, false) && key) break;
    if (!key) return 0;
    // Stored before InitPriceSelect, because GetTableValue and the pickers work from this member.
    m_pStockKey = key;
    m_pStockKey->UpdateDBData(2, "");
    m_pStockKey->UpdateQuote();
    InitPriceSelect(this, m_pOrder->eTT);
    return 1;
}

// The order matters: InitPT may select ROD in the condition list, so the list is filled first, and
// the layout comes last because it also sets the focus.
void COrderModifyTwBase::InitInputs()
{
    InitVolSpin();
    InitComboBox();
    InitPT();
    InitUIType();
}

void COrderModifyTwBase::InitComboBox() { S::FillConditions(m_cbCond, *m_pOrder); }

NX_COND COrderModifyTwBase::SelectedCond() const { return S::SelectedCond(m_cbCond); }

void COrderModifyTwBase::CondSelect(NX_COND eCond) { S::SelectCond(m_cbCond, eCond); }

void COrderModifyTwBase::InitUIType()
{
    bool vol = m_modifyType == 1;
    SetCheckedType(vol ? m_ids.modeVol : m_ids.modePrice);
    // Only the button of the current mode stays enabled, so the user can't switch modes in the
    // open dialog.
    m_btnModeVol.EnableWindow(vol);
    m_btnModePrice.EnableWindow(!vol);
    ChangeUILayout();
}

void COrderModifyTwBase::InitSelectCtrl() { InitPriceSelect(this, m_pOrder->eTT); }

void COrderModifyTwBase::SetCheckedType(int nId)
{
    m_btnModeVol.SetChecked(nId == m_ids.modeVol);
    m_btnModePrice.SetChecked(nId == m_ids.modePrice);
}

void COrderModifyTwBase::MoveSpinBtn(int nEditId, CNumSpinCtrl& spin) { S::MoveSpinBtn(this, nEditId, &spin); }

void COrderModifyTwBase::OpenDone()
{
    S::SetCaption(this, Str(m_modifyType == 1 ? 50177 : 50178), m_pOrder->strAccUI);
    // The result is kept so that OnDestroy removes the window only if it was really added.
    if (CStockMgr2* mgr = StockMgr()) m_bNotifyAdded = mgr->AddNotifyWnd(m_hWnd, 1) != 0;
}

void COrderModifyTwBase::FocusPrice()
{
    if (CNumEdit2* edit = m_ctrlSelP.GetEdit(); edit && edit->GetSafeHwnd()) edit->SetFocus();
}

// Returns 1 with the text and its value, or 0 once a message has been shown and the focus is back
// in the entry. PriceRefusal runs before the check for the order's own market, so its message wins
// when both would refuse.
int COrderModifyTwBase::ReadLimitPrice(CString& strText, double& dPrice)
{
    strText = m_ctrlSelP.GetValueText();
    dPrice = 0;
    // The text as every form reads a number, and that reading alone decides:
    // "+1065" and "01065" are 1065. Its sign is read here too, so that a new
    // price below zero gets the change's own message before the market's.
    const markets::InputCheck read = markets::ReadPrice(strText, NX_DEAL_FUTURE_M, &dPrice);
    if (read == markets::INPUT_EMPTY) {
        if (CVxLogMgr* log = LogMgr()) log->WriteLog("CModifyPrice", "CHECK_PRICE", Str(49136));
        MsgBoxStr(Str(49136), this, 0);
        FocusPrice();
        return 0;
    }
    // No number: refused with the rule's message.
    if (read != markets::INPUT_OK && !S::CheckPriceInput(this, strText, m_pOrder->eType)) {
        FocusPrice();
        return 0;
    }
    if (UINT message = PriceRefusal(dPrice)) {
        MsgBoxStr(Str(message), this, 0);
        FocusPrice();
        return 0;
    }
    // Not a finite number, or below zero where the market has no such
    // prices: refused, never offered to the order check's question.
    if (!S::CheckPriceInput(this, strText, m_pOrder->eType)) {
        FocusPrice();
        return 0;
    }
    return 1;
}

// With neither button checked the result is 0, which counts as a refusal.
int COrderModifyTwBase::CheckModeData()
{
    if (m_btnModeVol.GetChecked()) return CheckVolDataValid();
    if (m_btnModePrice.GetChecked()) return CheckPriceDataValid();
    return 0;
}

void COrderModifyTwBase::OnCondSelChange()
{
    if (SelectedCond() == NX_COND_ROD) OnPrice();
}

LRESULT COrderModifyTwBase::OnDatPickerNotify(WPARAM wParam, LPARAM lParam)
{
    // A notice from this dialog's own price control makes the change a limit price again, undoing
    // a price type without a figure that InitPT may have checked.
    if (wParam == 1 && reinterpret_cast<HWND>(lParam) == m_ctrlSelP.GetSafeHwnd()) {
        SetCheckedPT(m_ids.ptPrice);
        if (SelectedCond() != NX_COND_ROD) CondSelect(NX_COND_ROD);
    }
    return 1;
}

void COrderModifyTwBase::OnDestroy()
{
    // Done while the window handle is still valid; the manager is fetched again because it may be
    // gone by now.
    if (m_bNotifyAdded && StockMgr()) StockMgr()->RemoveNotifyWnd(m_hWnd);
    m_bNotifyAdded = false;
    DestroySelectCtrls();
    CDialog::OnDestroy();
}

int COrderModifyTwBase::ReadCheckedLimitPrice(double& dPrice, int eAuth, bool bAsUserPrice)
{
    CString text;
    double price = 0;
    if (!ReadLimitPrice(text, price)) return 0;
    // The order check gets a copy carrying the new price, so a refusal leaves both the caller's
    // order and dPrice unchanged.
    COrder copy(*m_pOrder);
    copy.fPrice = price;
    if (bAsUserPrice) {
        copy.UserPrice = price;
        copy.eUserPT = NX_PT_LIMIT;
    }
    int forced = 0;
    if (!IsOrderValid(&copy, static_cast<AUTH_OPTION>(eAuth), this, forced)) return 0;
    dPrice = price;
    return 1;
}
