/*
 * Runs a composite number field whose edit text, spin, picker and stored double are kept in step.
 * Typing reaches OnCommand as EN_UPDATE and goes on to EditUpdated; a pick comes back as
 * WM_VXT_SELECT_NOTIFY and is written through SetValue. Writes made by the control itself raise
 * m_bChanging, so the edit's own notices are ignored and the parent gets a single posted EN_CHANGE
 * afterwards. The constructors register the window class, which has to exist before Create is
 * called.
 */
#include "common/VxtSelectCtrl.h"

#include "win/CursorApi.h"
#include "win/DC.h"
#include "win/Module.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CVxtSelectCtrl, CWnd)
IMPLEMENT_DYNAMIC(CVxtSelectCtrl2, CVxtSelectCtrl)

BEGIN_MESSAGE_MAP(CVxtSelectCtrl, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_KILLFOCUS()
    ON_WM_SETFOCUS()
    ON_MESSAGE(WM_VXT_SELECT_NOTIFY, OnDatPickerNotify)
    ON_EN_CHANGE(CVxtSelectCtrl::IDC_SELECT_EDIT, OnChangeEdit)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CVxtSelectCtrl2, CVxtSelectCtrl)
    ON_WM_CREATE()
    ON_MESSAGE(WM_VXT_SELECT_NOTIFY, OnDatPickerNotify2)
END_MESSAGE_MAP()

namespace {
// The system's thumb size, read once (the library reads it when it is loaded).
int ThumbSize() {
    static const int thumb = ::GetSystemMetrics(SM_CYVTHUMB);
    return thumb;
}

BOOL RegisterSelectClass(HINSTANCE instance, const char* name) {
    WNDCLASSA wc{};
    // Every constructor comes through here, and registering a name twice fails, so a class that
    // already exists counts as success.
    if (::GetClassInfoA(instance, name, &wc)) return TRUE;
    wc.style = CS_CLASSDC | CS_SAVEBITS;  // 0x840
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = instance;
    wc.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = name;
    (void)ThumbSize();
    // A failed registration is the framework's resource failure: the controls
    // cannot be made. It is reported, not thrown, so a host keeps running.
    return ::RegisterClassA(&wc) != 0;
}

// The address of a function in this code identifies the module holding it, so the class is
// registered under that module even when it is not the executable.
HINSTANCE OwnInstance() { return vx::ModuleOfAddress(reinterpret_cast<const void*>(&ThumbSize)); }

// Whether a text reads as the value, but for the last bits of a double that
// a sum of steps or a difference of prices leaves behind.
bool ReadsAs(const CString& text, double value) {
    // The tolerance is absolute up to 1 and relative above it: "0.3" reads as 0.1 + 0.2, while "2"
    // misses 1.5 by 0.5. Empty text parses as 0 and therefore reads as the value 0.
    const double shown = std::strtod(text, nullptr);
    return std::fabs(shown - value) <= 1e-9 * std::max(1.0, std::fabs(value));
}

// The value in as few decimals as read back as it, never as an exponent.
CString PlainText(double value) {
    CString text;
    // For 1.5 the first try gives "2", which is rejected, and the second gives "1.5", which ends
    // the loop.
    for (int decimals = 0; decimals <= 15; ++decimals) {
        text.Format("%.*f", decimals, value);
        if (ReadsAs(text, value)) break;
    }
    return text;
}
}  // namespace

// MulDiv rounds to the nearest integer: a thumb of 17 at 144 DPI gives 25.5, hence 26.
int CVxtSelectCtrl::ButtonWidth() { return ::MulDiv(ThumbSize(), ::GetDeviceCaps(nullptr, LOGPIXELSY), 96); }

CVxtSelectCtrl::CVxtSelectCtrl() { RegisterWindowClass(); }

CVxtSelectCtrl::~CVxtSelectCtrl() {
    // The control owns its picker, so a picker handed to SetPicker must come from new and must not
    // be deleted elsewhere.
    delete m_pPicker;
    m_pPicker = nullptr;
}

BOOL CVxtSelectCtrl::RegisterWindowClass(HINSTANCE instance) { return RegisterSelectClass(instance, kClassName); }
BOOL CVxtSelectCtrl::RegisterWindowClass() { return RegisterWindowClass(OwnInstance()); }

BOOL CVxtSelectCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::CreateEx(0, kClassName, nullptr, style, rect, parent, id);
}

BOOL CVxtSelectCtrl::SetPicker(CVxtPicker* picker, int enableSpin) {
    // Setting the same picker again must not delete it, since the pointer is stored and used
    // afterwards.
    if (m_pPicker != picker) delete m_pPicker;
    m_pPicker = picker;
    // A picker always enables the spin; enableSpin only counts when the picker is null.
    if (::IsWindow(m_wndSpin.m_hWnd)) m_wndSpin.EnableWindow(picker ? TRUE : (enableSpin ? TRUE : FALSE));
    return TRUE;
}

BOOL CVxtSelectCtrl::SetSpinRange(double minimum, double maximum, double step) {
    m_wndSpin.SetRange(minimum, maximum);
    m_wndSpin.SetStep(step);
    return TRUE;
}

void CVxtSelectCtrl::SetSpinTableProvider(CSpinTableProvider* provider) {
    m_wndSpin.SetTableProvider(provider);
    // The provider tells the asking control by the spin's user data
    // (pointer-sized here).
    m_wndSpin.SetUserData(static_cast<unsigned long>(reinterpret_cast<uintptr_t>(this)));
}

void CVxtSelectCtrl::SetLimitText(int chars) {
    // EM_LIMITTEXT needs an existing edit, so a call before creation has no effect. It restricts
    // what the user types, not text set by the program.
    if (::IsWindow(Edit().m_hWnd)) Edit().SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(chars), 0);
}

void CVxtSelectCtrl::SetValue(double value) {
    // While this is set, the EN_UPDATE caused by the writes below does not run EditUpdated, so the
    // value is not parsed back from rounded text and no code 1 is sent.
    m_bChanging = 1;
    m_dValue = value;
    m_wndSpin.SetValue(value, CTableNumSpinCtrl::SPIN_WRITE_BUDDY);
    // The text is what a reader of the field takes: one the field's decimals
    // round to another number (1.5 lots shown as "2") would be another order
    // than the value, so the value is shown with the decimals it needs.
    if (std::isfinite(value) && ::IsWindow(Edit().m_hWnd) && !ReadsAs(GetValueText(), value))
        Edit().SetWindowText(PlainText(value));
    // The flag must drop before OnChangeEdit, which returns at once while it is set.
    m_bChanging = 0;
    OnChangeEdit();
}

void CVxtSelectCtrl::SetValueText(const CString& text) {
    m_bChanging = 1;
    if (::IsWindow(Edit().m_hWnd)) Edit().SetWindowText(text);
    m_bChanging = 0;
    OnChangeEdit();
}

CString CVxtSelectCtrl::GetValueText() const {
    CString text;
    if (::IsWindow(EditConst().m_hWnd)) EditConst().GetWindowText(text);
    return text;
}

BOOL CVxtSelectCtrl::IsFocuseOnEdit(HWND wnd) const { return wnd && wnd == EditConst().m_hWnd; }

void CVxtSelectCtrl::EnableSelector(int enable) {
    EnableWindow(enable ? TRUE : FALSE);
    if (::IsWindow(m_wndSpin.m_hWnd)) m_wndSpin.EnableWindow(enable ? TRUE : FALSE);
    if (::IsWindow(Edit().m_hWnd)) Edit().EnableWindow(enable ? TRUE : FALSE);
    CRect strip = GetButtonRect();
    InvalidateRect(&strip, TRUE);
}

CRect CVxtSelectCtrl::GetButtonRect() const {
    CRect rc;
    GetClientRect(&rc);
    // The strip starts one pixel right of the spin. With a client width of 120 and a button width
    // of 17, the edit ends at 86, the spin covers 86 to 103 and the strip covers 104 to 120.
    rc.left = rc.right - GetButtonWidth() + 1;
    return rc;
}

void CVxtSelectCtrl::Notify(WPARAM code) {
    // SendMessage waits for the receiver, so its handler has finished before the control carries
    // on.
    if (m_hNotifyWnd) ::SendMessage(m_hNotifyWnd, WM_VXT_SELECT_NOTIFY, code, reinterpret_cast<LPARAM>(m_hWnd));
}

void CVxtSelectCtrl::CreateChildren(CWnd* edit, int button) {
    int spin = button;
    CRect wr;
    GetWindowRect(&wr);
    wr.bottom += 1;
    // SetWindowPos places a child window in its parent's client coordinates, while GetWindowRect
    // returns screen coordinates.
    if (CWnd* parent = GetParent()) parent->ScreenToClient(&wr);
    SetWindowPos(nullptr, wr.left, wr.top, wr.Width(), wr.Height(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    ModifyStyle(0, WS_CLIPCHILDREN);
    ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);

    CRect rc;
    // Read only after the client edge is applied, because the edge shrinks the client area the
    // children are laid out in.
    GetClientRect(&rc);
    CRect er(rc.left + 1, rc.top + 1, rc.right - (spin + button), rc.bottom);
    edit->Create(WC_EDIT, "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, er, this, IDC_SELECT_EDIT);
    edit->ModifyStyle(WS_BORDER, 0);
    edit->ModifyStyleEx(0, WS_EX_STATICEDGE);
    edit->SetFont(CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))));

    // The spin starts hidden and empty; it is placed and shown once the edit is its buddy.
    m_wndSpin.Create(WS_CHILD | UDS_ARROWKEYS | UDS_NOTHOUSANDS, CRect(0, 0, 0, 0), this, IDC_SELECT_SPIN);
    m_wndSpin.SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit->m_hWnd), 0);
    m_wndSpin.SetWindowPos(nullptr, rc.right - button - spin, rc.top, spin, rc.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // A single acceleration entry with an increment of 1 keeps the step the same however long an
    // arrow is held.
    UDACCEL accel{1, 1};
    m_wndSpin.SendMessage(UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&accel));
}

void CVxtSelectCtrl::PreSubclassWindow() {
    CWnd::PreSubclassWindow();
    CreateChildren(&m_wndEdit, GetButtonWidth());
}

void CVxtSelectCtrl::EditUpdated() {
    CString text = GetValueText();
    // Empty or non-numeric text gives 0. The value, spin and picker are all updated before Notify,
    // so the receiver sees them agree.
    m_dValue = std::strtod(text, nullptr);
    // When the spin itself wrote the text, the value is not written back.
    if (!m_wndSpin.IsWritingBuddy()) m_wndSpin.SetValue(m_dValue, 0);
    if (m_pPicker) m_pPicker->SetPickResult(text);
    Notify(1);
}

BOOL CVxtSelectCtrl::OnCommand(WPARAM wParam, LPARAM lParam) {
    UINT id = LOWORD(wParam), code = HIWORD(wParam);
    // EN_UPDATE precedes EN_CHANGE, so the stored value is already current when OnChangeEdit tells
    // the parent.
    if (id == IDC_SELECT_EDIT && code == EN_UPDATE && !m_bChanging) {
        EditUpdated();
    } else if (id == IDC_SELECT_EDIT && code == EN_SETFOCUS) {
        Notify(256);
    }
    return CWnd::OnCommand(wParam, lParam);
}

void CVxtSelectCtrl::OnChangeEdit() {
    if (m_bChanging || !GetParent() || !::IsWindow(Edit().m_hWnd)) return;
    // The notice carries this control's id but the edit's handle. It is posted, so the parent
    // handles it after the current change has completed.
    GetParent()->PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), EN_CHANGE),
                             reinterpret_cast<LPARAM>(Edit().m_hWnd));
}

// Turns a pick into a value before passing the code on: "101.5" becomes SetValue(101.5) and code
// 1, while "999999999" empties the edit and becomes code 2. In the second case m_dValue keeps its
// previous number.
LRESULT CVxtSelectCtrl::OnDatPickerNotify(WPARAM wParam, LPARAM) {
    WPARAM code = wParam;
    if (wParam == 1 && m_pPicker) {
        CString result = m_pPicker->GetPickResult();
        if (std::atoi(result) == VXT_SELECT_MARKET_PRICE) {
            m_bChanging = 1;
            if (::IsWindow(Edit().m_hWnd)) Edit().SetWindowText("");
            m_bChanging = 0;
            OnChangeEdit();
            code = 2;
        } else {
            SetValue(std::atof(result));
        }
    }
    Notify(code);
    return 1;
}

// Reporting the background as erased avoids flicker between erasing and painting.
BOOL CVxtSelectCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

void CVxtSelectCtrl::OnPaint() {
    CPaintDC dc(this);
    CRect strip = GetButtonRect();
    UINT state = DFCS_SCROLLDOWN;
    // Without a picker the button is drawn inactive even when the control is enabled.
    if (!m_pPicker) state |= DFCS_INACTIVE;
    else {
        if (m_bPressed) state |= DFCS_PUSHED;
        if (!IsWindowEnabled()) state |= DFCS_INACTIVE;
    }
    dc.DrawFrameControl(&strip, DFC_SCROLL, state);
    if (::IsWindow(m_wndSpin.m_hWnd)) m_wndSpin.Invalidate(FALSE);
    if (::IsWindow(Edit().m_hWnd)) Edit().Invalidate(FALSE);
}

void CVxtSelectCtrl::OnLButtonDown(UINT nFlags, CPoint point) {
    CRect strip = GetButtonRect();
    if (strip.PtInRect(point)) {
        m_bPressed = 1;
        // Capture brings the button release here even if the mouse has left the control.
        SetCapture();
        RedrawWindow(&strip, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    CWnd::OnLButtonDown(nFlags, point);
}

void CVxtSelectCtrl::OnLButtonUp(UINT nFlags, CPoint point) {
    if (m_bPressed) {
        // Cleared before the redraw so the button is shown released before the picker opens.
        m_bPressed = 0;
        ::ReleaseCapture();
        CRect strip = GetButtonRect();
        RedrawWindow(&strip, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        // The picker is positioned from the button's rectangle in screen coordinates.
        ClientToScreen(&strip);
        if (m_pPicker) m_pPicker->OnPick(strip, "");
    }
    CWnd::OnLButtonUp(nFlags, point);
}

void CVxtSelectCtrl::OnMouseMove(UINT nFlags, CPoint point) { CWnd::OnMouseMove(nFlags, point); }

void CVxtSelectCtrl::OnKillFocus(CWnd* pNewWnd) {
    // Forgetting the press means a later button release does not open the picker.
    m_bPressed = 0;
    CWnd::OnKillFocus(pNewWnd);
}

void CVxtSelectCtrl::OnSetFocus(CWnd* pOldWnd) {
    CWnd::OnSetFocus(pOldWnd);
    if (!::IsWindow(Edit().m_hWnd)) return;
    // Focus is handed on to the edit with all its text selected, so typing replaces the old value.
    Edit().SetFocus();
    Edit().SetSel(0, -1);
    Edit().SendMessage(EM_SCROLLCARET, 0, 0);
}

void CVxtSelectCtrl::OnDestroy() {
    // The spin goes first, while its buddy edit still exists.
    if (::IsWindow(m_wndSpin.m_hWnd)) m_wndSpin.DestroyWindow();
    if (::IsWindow(Edit().m_hWnd)) Edit().DestroyWindow();
    CWnd::OnDestroy();
}

// ---- the second variant ---------------------------------------------------------

CVxtSelectCtrl2::CVxtSelectCtrl2() { RegisterWindowClass(); }

// kClassName here is this class's own constant, which hides the base's; Create is repeated below
// for the same reason.
BOOL CVxtSelectCtrl2::RegisterWindowClass(HINSTANCE instance) { return RegisterSelectClass(instance, kClassName); }
BOOL CVxtSelectCtrl2::RegisterWindowClass() { return RegisterWindowClass(OwnInstance()); }

BOOL CVxtSelectCtrl2::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::CreateEx(0, kClassName, nullptr, style, rect, parent, id);
}

// The child layout and GetButtonRect both ask this virtual method, so the spin and the drop button
// change width together.
int CVxtSelectCtrl2::GetButtonWidth() const { return ThumbSize(); }

// Bypasses the base version, which would create the children here and again in OnCreate.
void CVxtSelectCtrl2::PreSubclassWindow() { CWnd::PreSubclassWindow(); }

int CVxtSelectCtrl2::OnCreate(LPCREATESTRUCT cs) {
    if (CWnd::OnCreate(cs) == -1) return -1;
    CreateChildren(&m_wndEdit2, GetButtonWidth());
    return 0;
}

// Calls CWnd directly, since going through the base version would run EditUpdated twice and send
// the focus code.
BOOL CVxtSelectCtrl2::OnCommand(WPARAM wParam, LPARAM lParam) {
    UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == IDC_SELECT_EDIT && code == EN_UPDATE && !m_bChanging) EditUpdated();
    // No focus code from this variant.
    return CWnd::OnCommand(wParam, lParam);
}

// This class's message map is searched before the base's, so this handler replaces
// OnDatPickerNotify. Each pick is read as a plain number.
LRESULT CVxtSelectCtrl2::OnDatPickerNotify2(WPARAM wParam, LPARAM) {
    if (wParam == 1 && m_pPicker) SetValue(std::atof(m_pPicker->GetPickResult()));
    Notify(wParam);
    return 1;
}
