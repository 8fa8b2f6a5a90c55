/*
 * Moves values between a dialog's controls and its members, in the direction m_bSaveAndValidate
 * gives: TRUE reads the controls, FALSE fills them. PrepareCtrl and PrepareEditCtrl look up a
 * control and remember it as the last one, which is what Fail and the DDV_ checks act on. A DDV_
 * call therefore has to come right after the DDX_ call for the same control. A failure leaves the
 * whole exchange by an exception, so members handled earlier keep their new values and later ones
 * are not touched.
 */
#include "win/DataExchange.h"

#include <cerrno>
#include <cfloat>
#include <cstdio>
#include <cstdlib>

HWND CDataExchange::PrepareCtrl(int nIDC) {
    HWND h = ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC);
    if (!h) {
        // A missing control is reported on stderr and thrown from here, not through Fail, so no
        // focus moves to a control of an earlier call.
        std::fprintf(stderr, "data exchange: no control %d\n", nIDC);
        throw CDataExchangeFailure{};
    }
    m_hWndLastControl = h;
    // Cleared so that a button or list following an edit is not treated as one; PrepareEditCtrl
    // sets it again after this call.
    m_bEditLastControl = FALSE;
    return h;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC) {
    HWND h = PrepareCtrl(nIDC);
    m_bEditLastControl = TRUE;
    return h;
}

void CDataExchange::Fail() {
    if (m_bSaveAndValidate && m_hWndLastControl) {
        ::SetFocus(m_hWndLastControl);
        // Selects the whole text, so that typing replaces the rejected entry.
        if (m_bEditLastControl) ::SendMessageA(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    throw CDataExchangeFailure{};
}

namespace {
CString TextOf(HWND h) {
    CString s;
    CWnd::FromHandle(h)->GetWindowText(s);
    return s;
}
// The message comes before Fail, so the focus goes to the control once the box has closed. Fail
// throws, so this does not return.
void Complain(CDataExchange* pDX, const char* text) {
    pDX->m_pDlgWnd->MessageBox(text, nullptr, MB_ICONEXCLAMATION);
    pDX->Fail();
}

// A number in an edit: loading shows show(value); saving reads the trimmed text
// with read(text, v), false unless the whole text is a number in range.
template <class T, class Show, class Read>
void ExchangeNumber(CDataExchange* pDX, int nIDC, T& value, Show show, Read read, const char* complaint) {
    HWND h = pDX->PrepareEditCtrl(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        ::SetWindowTextA(h, show(value));
        return;
    }
    CString s = TextOf(h);
    s.Trim();
    T v{};
    // The empty test is needed because the readers accept empty text: strtoll stops at once, on
    // the terminator, and returns 0. Complain throws, so a rejected entry leaves value as it was.
    if (s.IsEmpty() || !read(s, v)) Complain(pDX, complaint);
    value = v;
}

// A value a control keeps behind a get and a set message (check state, selection).
void ExchangeByMessage(CDataExchange* pDX, int nIDC, int& value, UINT getMsg, UINT setMsg) {
    HWND h = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = static_cast<int>(::SendMessageA(h, getMsg, 0, 0));
    else
        ::SendMessageA(h, setMsg, static_cast<WPARAM>(value), 0);
}
}  // namespace

// Once rControl is bound, later exchanges return before PrepareCtrl, so the last control remains
// that of the call before.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
    if (rControl.m_hWnd) return;  // bound once, on the first exchange
    HWND h = pDX->PrepareCtrl(nIDC);
    if (!rControl.SubclassWindow(h)) throw CDataExchangeFailure{};
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
    HWND h = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = TextOf(h);
    else
        ::SetWindowTextA(h, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
    ExchangeNumber(
        pDX, nIDC, value,
        [](int v) {
            CString s;
            s.Format("%d", v);
            return s;
        },
        [](const CString& s, int& out) {
            char* end = nullptr;
            errno = 0;
            long long v = std::strtoll(s, &end, 10);
            // Anything left after the digits is refused, as in "12a", and so is lone text without
            // digits, where end stays at the start. The range check keeps a number such as
            // 3000000000 from being cut down to an int.
            if (*end || errno || v < INT32_MIN || v > INT32_MAX) return false;
            out = static_cast<int>(v);
            return true;
        },
        "請輸入整數。");
}

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) {
    ExchangeNumber(
        pDX, nIDC, value,
        [](UINT v) {
            CString s;
            s.Format("%u", v);
            return s;
        },
        [](const CString& s, UINT& out) {
            char* end = nullptr;
            errno = 0;
            unsigned long long v = std::strtoull(s, &end, 10);
            // strtoull accepts a minus sign and wraps the number round, so "-18446744073709551615"
            // would read as 1; the sign is tested on its own for that reason.
            if (s[0] == '-' || *end || errno || v > UINT32_MAX) return false;
            out = static_cast<UINT>(v);
            return true;
        },
        "請輸入正整數。");
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value) {
    ExchangeNumber(
        pDX, nIDC, value,
        [](double v) {
            CString s;
            // DBL_DIG is 15 significant digits, so 0.1 shows as 0.1 and not with the binary
            // rounding error behind it.
            s.Format("%.*g", DBL_DIG, v);
            return s;
        },
        [](const CString& s, double& out) {
            char* end = nullptr;
            errno = 0;
            out = std::strtod(s, &end);
            // ERANGE catches numbers too large for a double, such as 1e999.
            return !*end && errno != ERANGE;
        },
        "請輸入數字。");
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) { ExchangeByMessage(pDX, nIDC, value, BM_GETCHECK, BM_SETCHECK); }

// value is the index of the checked button in the group that starts at nIDC.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
    HWND h = pDX->PrepareCtrl(nIDC);
    // Stays -1 when no button of the group is checked; loading -1 in turn clears them all.
    if (pDX->m_bSaveAndValidate) value = -1;
    int i = 0;
    for (HWND c = h; c; c = ::GetWindow(c, GW_HWNDNEXT), ++i) {
        // The first control usually carries WS_GROUP itself, so only a later one ends the group.
        // With three buttons before the next WS_GROUP control, the second one checked gives 1. The
        // index counts every sibling passed on the way.
        if (c != h && (::GetWindowLongPtrA(c, GWL_STYLE) & WS_GROUP)) break;
        if (pDX->m_bSaveAndValidate) {
            if (::SendMessageA(c, BM_GETCHECK, 0, 0) == BST_CHECKED) value = i;
        } else {
            ::SendMessageA(c, BM_SETCHECK, i == value ? BST_CHECKED : BST_UNCHECKED, 0);
        }
    }
}

// No selection reads as CB_ERR, which is -1, and storing -1 clears the selection.
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) { ExchangeByMessage(pDX, nIDC, index, CB_GETCURSEL, CB_SETCURSEL); }

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value) {
    HWND h = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = TextOf(h);
    } else if (::SendMessageA(h, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.GetString())) ==
               CB_ERR) {
        ::SetWindowTextA(h, value);  // not in the list: the edit of a drop-down takes it
    }
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index) { ExchangeByMessage(pDX, nIDC, index, LB_GETCURSEL, LB_SETCURSEL); }

// Saving checks the length; loading instead limits what can be typed, which takes effect only if
// the last control was prepared as an edit.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars) {
    if (pDX->m_bSaveAndValidate && value.GetLength() > nChars) {
        CString msg;
        msg.Format("輸入不可超過 %d 個字元。", nChars);
        Complain(pDX, msg);
    } else if (!pDX->m_bSaveAndValidate && pDX->m_hWndLastControl && pDX->m_bEditLastControl) {
        ::SendMessageA(pDX->m_hWndLastControl, EM_LIMITTEXT, static_cast<WPARAM>(nChars), 0);
    }
}

// Both bounds are allowed values. The member already holds the number by the time it is refused
// here.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) {
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal)) return;
    CString msg;
    msg.Format("請輸入 %d 到 %d 之間的整數。", minVal, maxVal);
    Complain(pDX, msg);
}
