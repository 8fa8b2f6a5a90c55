/*
 * Confirms one conditional order and sends it from inside the dialog. The setters store the head
 * lines, a copy of the order and its request record before the window opens; OnInitDialog then
 * fits the window to the condition rows. OnOK disables its own button and runs Send, which picks
 * the stock or futures road by deal type and ends in SendRequest. The disabled OK button,
 * m_bAttempted and m_spRequest are shared with OnCancel, because Cancel can arrive while
 * SendRequest is still waiting.
 */
#include "grouporder/SmartAuthConfirmDlg.h"

#include "common/RainbowTextCtrl.h"
#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "frame/TradeColor.h"
#include "grouporder/SmartOrderDlg.h"
#include "markets/OrderInputCheck.h"
#include "order/Order.h"
#include "vxutil/VxLogMgr.h"
#include "win/DC.h"

#include <algorithm>
#include <cstring>

namespace {

// The rows belong to the order bar: the control must not free them with its
// window.
class CBorrowedRowsCtrl : public CRainbowTextCtrl {
public:
    // With a null row pointer the base control finds nothing to free, so this must run before its
    // window or object goes.
    void Forget() { m_pRows = nullptr; }
};

// The account record carries the trading password: wiped once the request
// has taken it.
void Wipe(NXP_ACCOUNT_INFO& acc)
{
    // Writing through volatile keeps the compiler from dropping the loop as dead stores to a
    // record that is not read again.
    volatile char* p = reinterpret_cast<volatile char*>(&acc);
    for (size_t i = 0; i < sizeof acc; ++i) p[i] = 0;
}

}  // namespace

IMPLEMENT_DYNAMIC(CSmartAuthConfirmDlg, CDialog)

BEGIN_MESSAGE_MAP(CSmartAuthConfirmDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CSmartAuthConfirmDlg::CSmartAuthConfirmDlg(CWnd* pParent) : CDialog(50567, pParent)
{
    m_pRainbow = new CBorrowedRowsCtrl;
}

CSmartAuthConfirmDlg::~CSmartAuthConfirmDlg()
{
    // OnDestroy does this too, but a dialog that never got a window reaches only the destructor.
    static_cast<CBorrowedRowsCtrl*>(m_pRainbow)->Forget();
    delete m_pRainbow;
    delete m_pOrder;
    ReleaseRequest();
}

void CSmartAuthConfirmDlg::AddCondTexts(CStringArray& arr)
{
    if (arr.GetSize()) m_arrCond.Append(arr);
}

void CSmartAuthConfirmDlg::SetOrder(COrder* pOrder)
{
    // After this call an order exists: a null pointer leaves the earlier copy as it was, or a
    // default-built order when there was none.
    if (!m_pOrder) m_pOrder = new COrder;
    if (pOrder) *m_pOrder = *pOrder;
}

void CSmartAuthConfirmDlg::SetIOrderInfo(const NXP_IORDER_INFO* pInfo)
{
    if (pInfo) std::memcpy(&m_IOrderInfo, pInfo, sizeof m_IOrderInfo);
}

void CSmartAuthConfirmDlg::SetTFXIOrderInfo(const NXP_TFX_IORDER_INFO* pInfo)
{
    if (pInfo) std::memcpy(&m_TFXIOrderInfo, pInfo, sizeof m_TFXIOrderInfo);
}

void CSmartAuthConfirmDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, 50933, m_stHead1);
    DDX_Control(pDX, 50934, m_stHead2);
    DDX_Control(pDX, 50935, m_stHead3);
    DDX_Control(pDX, 50936, m_stSide);
}

BOOL CSmartAuthConfirmDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const bool buy = m_pOrder && m_pOrder->eBS == NX_BS('B');
    m_stHead1.SetWindowText(m_strHead[0]);
    m_stHead2.SetWindowText(m_strHead[1]);
    m_stHead3.SetWindowText(m_strHead[2]);
    m_stSide.SetWindowText(LoadResString(buy ? 48950 : 48951));

    CWnd* place = GetDlgItem(50949);
    CRect rc(0, 0, 0, 0);
    if (place) {
        place->GetWindowRect(&rc);
        ScreenToClient(&rc);
    }
    m_pRainbow->SetRows(m_pRows);
    if (m_pRainbow->Create(nullptr, "", WS_CHILD | WS_VISIBLE, rc, this, 50571)) m_pRainbow->ShowWindow(SW_SHOW);

    CWnd* ok = GetDlgItem(IDOK);
    CWnd* cancel = GetDlgItem(IDCANCEL);
    // The window is fitted to the rows. With rc.top 60 and rows 90 high, height is 100, the
    // buttons move to 166, and buttons 23 high give a bottom of 189; the client area ends 12 below
    // that, at 201.
    if (place && ok && cancel) {
        const int height = m_pRainbow->GetTotalHeight() + 10;
        place->SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), height, SWP_NOZORDER | SWP_NOACTIVATE);
        if (m_pRainbow->GetSafeHwnd())
            m_pRainbow->SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), height, SWP_NOZORDER | SWP_NOACTIVATE);
        const int buttonTop = rc.top + height + 6;
        CRect b;
        int bottom = buttonTop;
        for (CWnd* button : {ok, cancel}) {
            button->GetWindowRect(&b);
            ScreenToClient(&b);
            button->SetWindowPos(nullptr, b.left, buttonTop, 0, 0, SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE);
            bottom = std::max(bottom, buttonTop + b.Height());
        }
        CRect win, client;
        GetWindowRect(&win);
        GetClientRect(&client);
        // SetWindowPos takes the outer height, so title bar and borders are added back to the
        // client height.
        const int frame = win.Height() - client.Height();
        SetWindowPos(nullptr, 0, 0, win.Width(), bottom + 12 + frame, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    }

    const COLORREF side = GetColor(buy ? 0 : 1);
    m_stHead1.m_clrText = 0x804000;
    m_stHead2.m_clrText = side;
    m_stSide.m_clrText = side;
    m_stHead3.m_clrText = 0;
    m_stHead1.m_clrBack = m_stHead2.m_clrBack = m_stHead3.m_clrBack = m_stSide.m_clrBack = 0;
    m_stHead1.RebuildFont(FALSE);
    for (auto* st : {&m_stHead2, &m_stHead3, &m_stSide}) {
        st->m_nHeight = 16;
        st->RebuildFont(TRUE);
    }
    // OnPaint draws the line itself at this control's place; hidden, the control still supplies
    // the rectangle.
    if (CWnd* sep = GetDlgItem(650)) sep->ShowWindow(SW_HIDE);
    return TRUE;
}

void CSmartAuthConfirmDlg::OnPaint()
{
    CPaintDC dc(this);
    PaintEtchedSeparator(this, dc, 650);
}

void CSmartAuthConfirmDlg::OnDestroy()
{
    // The dialog gets WM_DESTROY before its children do, so the rows are taken away while the
    // control still has its window.
    static_cast<CBorrowedRowsCtrl*>(m_pRainbow)->Forget();
    CDialog::OnDestroy();
}

void CSmartAuthConfirmDlg::ReleaseRequest() { m_spRequest.Release(); }

void CSmartAuthConfirmDlg::OnOK()
{
    if (m_bAttempted) {
        CDialog::OnCancel();
        return;
    }
    if (!m_bMaySend) {
        m_bAttempted = 1;
        return;
    }
    if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(FALSE);
    SetDlgItemText(IDCANCEL, LoadResString(50054));
    if (Send()) {
        ReleaseRequest();
        CDialog::OnOK();
        return;
    }
    ReleaseRequest();
    // An empty message means no broker refusal was stored: a check, the signing or the wait
    // failed, or the user cancelled. The base OnCancel is called directly because this class's own
    // would take a still disabled OK button for a running send.
    if (m_strServerMsg.IsEmpty()) {
        CDialog::OnCancel();
        return;
    }
    const CString text = LoadResString(50055) + m_strServerMsg;
    if (MsgBoxStr(text, this, 0) == 1) CDialog::OnCancel();
}

void CSmartAuthConfirmDlg::OnCancel()
{
    // OnOK disables the OK button while it sends, so the button's state tells a plain cancel from
    // one that interrupts the wait.
    CWnd* ok = GetDlgItem(IDOK);
    if (!ok || ok->IsWindowEnabled()) {
        CDialog::OnCancel();
        return;
    }
    // A send is under way: the request is given up and the wait ends.
    if (m_spRequest) m_spRequest->Abandon();
    ReleaseRequest();
    // Abort ends the Wait that SendRequest is sitting in; control gets back there only after this
    // handler has returned.
    if (CDealMgr* mgr = DealMgr()) mgr->GetRequestTracker()->Abort(-3);
    m_bAttempted = 1;
    MsgBoxStr(LoadResString(49168), this, 0);
    SetDlgItemText(IDOK, LoadResString(50056));
    ok->EnableWindow(TRUE);
    if (CWnd* cancel = GetDlgItem(IDCANCEL)) cancel->EnableWindow(FALSE);
}

int CSmartAuthConfirmDlg::Send()
{
    m_bAttempted = 1;
    if (!m_pOrder) return 0;
    switch (m_pOrder->eType) {
    case NX_DEAL_STOCK:
    case NX_DEAL_EMERGE: return SendStock(m_pOrder, m_IOrderInfo);
    case NX_DEAL_FUTURE:
    case NX_DEAL_OPTION:
    case NX_DEAL_OPTION_M:
    case NX_DEAL_FUTURE_M: return SendFutOpt(m_pOrder, m_TFXIOrderInfo);
    default: return 0;
    }
}

int CSmartAuthConfirmDlg::SendStock(COrder* pOrder, const NXP_IORDER_INFO& rec)
{
    // The flag tells SendRequest how to cast the untyped record, so flag and record type must be
    // passed as a matching pair.
    return SendRequest(pOrder, false, &rec);
}

int CSmartAuthConfirmDlg::SendFutOpt(COrder* pOrder, const NXP_TFX_IORDER_INFO& rec)
{
    return SendRequest(pOrder, true, &rec);
}

int CSmartAuthConfirmDlg::SendRequest(COrder* pOrder, bool bFutOpt, const void* pRec)
{
    ReleaseRequest();
    CDealMgr* mgr = DealMgr();
    if (!mgr) return 0;
    // The conditional road's own door: no price or quantity of the request
    // may be one that no order may carry.
    const markets::ValueCheck check =
        bFutOpt ? markets::CheckConditionalValues(pOrder->eType, *static_cast<const NXP_TFX_IORDER_INFO*>(pRec))
                : markets::CheckConditionalValues(pOrder->eType, *static_cast<const NXP_IORDER_INFO*>(pRec));
    if (!check.ok()) {
        MsgBoxByIdText(49139, check.Text(), this, MB_ICONHAND);
        if (CVxLogMgr* log = LogMgr())
            log->WriteLog("CSmartAuthConfirmDlg", check.price ? "CHECK_PRICE" : "CHECK_VOL", check.Text());
        return 0;
    }
    CComPtr<ITSObject> obj = mgr->GetTSObject(pOrder->GetTSID());
    NXP_ACCOUNT_INFO acc;
    CString code = "5";
    if (bFutOpt && !pOrder->GetCID().IsEmpty()) code = pOrder->GetCID();
    mgr->BuildRequestAccInfo(obj, acc, pOrder->GetAccDeal(), pOrder->GetAccKey(), code, VxsAccType(-1));
    // Copied out now because the signing below needs it after the record has been wiped.
    const CString caUser = NXPGetText(acc.szCAUserID);
    const BOOL made = bFutOpt
                          ? NXPRequest_TFXIOrder(obj, &m_spRequest, static_cast<const NXP_TFX_IORDER_INFO*>(pRec))
                          : NXPRequest_IOrder(obj, &m_spRequest, static_cast<const NXP_IORDER_INFO*>(pRec));
    // The -1 stands for "no request made", so the failures are tested together after the wipe and
    // no return leaves the record unwiped.
    const int attached = made && m_spRequest ? m_spRequest->SetAccount(&acc) : -1;
    Wipe(acc);
    if (!made || !m_spRequest || attached < 0) return 0;
    if (!mgr->RequestDoSign(pOrder->GetTSID(), caUser, m_spRequest, VxsAccType(bFutOpt ? 2 : 1), this, -1,
                            NXP_CADATA_ORDER))
        return 0;
    CRequestTracker* tracker = mgr->GetRequestTracker();
    m_spRequest->Send(tracker->GetNotifyParam());
    // The wait keeps its own reference: Cancel drops the member meanwhile.
    CComPtr<ITSRequest> waiting = m_spRequest;
    int status = 0;
    const BOOL waited = tracker->Wait(waiting, 120, &status);
    if (!waited || status != 0) return 0;
    // Cancel may have released the member during the wait, although the local reference kept the
    // object alive.
    if (!m_spRequest) return 0;
    CComPtr<ITSResult> result;
    if (!m_spRequest->GetResult(&result) || !result) return 0;
    const int error = result->GetErrorCode();
    if (error == 0) {
        // Error code 0 alone is not enough: the result must also convert to the view for its
        // market.
        CComPtr<ITSResultIOrder> view;
        const BOOL ok = bFutOpt ? NXPResult_TFXIOrder(result, &view) : NXPResult_IOrder(result, &view);
        view.Release();
        return ok ? 1 : 0;
    }
    // From here on it is a refusal. The deal manager's text for the code is preferred; without
    // one, the broker's own message and number are formatted. OK then becomes the closing button
    // and Cancel is disabled.
    m_bMaySend = 0;
    m_strServerMsg.Empty();
    if (!CDealMgr::XferErrorCode(error, m_strServerMsg) || m_strServerMsg.IsEmpty())
        m_strServerMsg.Format(LoadResString(50057), result->GetErrorMsg().GetString(),
                              result->GetErrorNo().GetString());
    SetDlgItemText(IDOK, LoadResString(50056));
    if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(TRUE);
    if (CWnd* cancel = GetDlgItem(IDCANCEL)) cancel->EnableWindow(FALSE);
    return 0;
}
