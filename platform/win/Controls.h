// The standard controls as the framework wraps them: CEdit, CButton, CStatic,
// CComboBox, CListBox, CSpinButtonCtrl, CHeaderCtrl, CListCtrl, CTabCtrl and
// CProgressCtrl. Each is a thin CWnd over its window class (ControlDefs.h has the
// messages); the state lives in the control window, so a wrapper bound by
// DDX_Control or made by FromHandle sees the same control.
//
// The windows notify their parent as Windows controls do: WM_COMMAND
// (code << 16 | id, hwnd) for edits, buttons, statics, combo and list boxes;
// WM_NOTIFY for the common controls. A program's change (SetWindowText of an
// edit) notifies as a Windows edit does (EN_UPDATE, EN_CHANGE); a programmatic
// selection of a combo box does not send CBN_SELCHANGE. What a user does is
// simulated with the vx::Simulate... helpers at the end.
#pragma once

#include "win/Wnd.h"

// Keeps no data of its own: a method packs its arguments into an EM_ message and SendMessage
// returns once the control has handled it. The window must therefore exist, through Create or by
// binding, before a call can have any effect.
class CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)
public:
    CEdit() = default;
    // The caption is null because the edit's text is its content; fill it with SetWindowText after
    // this succeeds.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
        return CWnd::Create(WC_EDIT, nullptr, dwStyle, rect, pParentWnd, nID);
    }
    // By the EM_LIMITTEXT contract 0 means the control's largest limit, not "no characters". The
    // limit restrains what the user enters; it does not cut text already there or text set by the
    // program.
    void LimitText(int nChars = 0) { SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(nChars)); }
    void SetLimitText(UINT nMax) { SendMessage(EM_LIMITTEXT, nMax); }
    UINT GetLimitText() const { return static_cast<UINT>(SendMessage(EM_GETLIMITTEXT)); }
    // 0, -1 selects the whole text and a start of -1 drops the selection. EM_SETSEL alone does not
    // bring the caret into view, so EM_SCROLLCARET has to follow it, unless the caller wants the
    // view left where it is.
    void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE) {
        SendMessage(EM_SETSEL, static_cast<WPARAM>(nStartChar), nEndChar);
        if (!bNoScroll) SendMessage(EM_SCROLLCARET);
    }
    // Unpacks start from the low word and end from the high word. The casts to short restore the
    // sign, so 0xFFFF0000 becomes 0, -1 and selects everything. Positions above 32767 do not fit
    // this form; pass them to the two-int overload.
    void SetSel(DWORD dwSelection, BOOL bNoScroll = FALSE) {
        SetSel(static_cast<short>(LOWORD(dwSelection)), static_cast<short>(HIWORD(dwSelection)), bNoScroll);
    }
    // Has the control write both ends through pointers, which gives full 32-bit positions where
    // the packed overload has 16 bits for each. The locals are DWORDs because that is what
    // EM_GETSEL writes. Equal values mean no selection, just a caret.
    void GetSel(int& nStartChar, int& nEndChar) const {
        DWORD s = 0, e = 0;
        SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
        nStartChar = static_cast<int>(s);
        nEndChar = static_cast<int>(e);
    }
    // Start in the low word, end in the high word: the layout SetSel(DWORD) takes, so a selection
    // can be saved and put back with the pair, within that overload's range.
    DWORD GetSel() const { return static_cast<DWORD>(SendMessage(EM_GETSEL)); }
    // With nothing selected the text goes in at the caret. bCanUndo decides whether Undo can take
    // the replacement back.
    void ReplaceSel(LPCTSTR text, BOOL bCanUndo = FALSE) {
        SendMessage(EM_REPLACESEL, static_cast<WPARAM>(bCanUndo), reinterpret_cast<LPARAM>(text));
    }
    BOOL SetReadOnly(BOOL bReadOnly = TRUE) { return static_cast<BOOL>(SendMessage(EM_SETREADONLY, bReadOnly)); }
    BOOL GetModify() const { return static_cast<BOOL>(SendMessage(EM_GETMODIFY)); }
    void SetModify(BOOL bModified = TRUE) { SendMessage(EM_SETMODIFY, bModified); }
    int GetLineCount() const { return static_cast<int>(SendMessage(EM_GETLINECOUNT)); }
    // Gives the index of the line's first character, counted from the start of the text; -1 asks
    // for the line holding the caret. A line past the end yields -1.
    int LineIndex(int nLine = -1) const { return static_cast<int>(SendMessage(EM_LINEINDEX, static_cast<WPARAM>(nLine))); }
    int LineLength(int nLine = -1) const { return static_cast<int>(SendMessage(EM_LINELENGTH, static_cast<WPARAM>(nLine))); }
    // The BYTE cast keeps a character of 0x80 or above from being sign-extended into the WPARAM:
    // 0xB7 must arrive as 0xB7, not with its upper bits set. 0 turns masking off.
    void SetPasswordChar(TCHAR ch) { SendMessage(EM_SETPASSWORDCHAR, static_cast<BYTE>(ch)); }
    TCHAR GetPasswordChar() const { return static_cast<TCHAR>(SendMessage(EM_GETPASSWORDCHAR)); }
    // Both flags are passed, so both margins change together; left travels in the low word and
    // right in the high word, in pixels.
    void SetMargins(UINT nLeft, UINT nRight) {
        SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(static_cast<WORD>(nLeft), static_cast<WORD>(nRight)));
    }
    void Clear() { SendMessage(WM_CLEAR); }
    BOOL Undo() { return static_cast<BOOL>(SendMessage(EM_UNDO)); }
};

// Covers push buttons, check boxes, radio buttons and group boxes alike, since they share one
// window class and differ by the BS_ style given to Create.
class CButton : public CWnd {
    DECLARE_DYNAMIC(CButton)
public:
    CButton() = default;
    BOOL Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
        return CWnd::Create(WC_BUTTON, lpszCaption, dwStyle, rect, pParentWnd, nID);
    }
    // BST_UNCHECKED, BST_CHECKED or, for three-state buttons, BST_INDETERMINATE; test for the
    // value wanted rather than for non-zero.
    int GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
    void SetCheck(int nCheck) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck)); }
    // A set of bits: the check state together with the pushed and focus flags. Mask it before
    // comparing; GetCheck gives the check state by itself.
    UINT GetState() const { return static_cast<UINT>(SendMessage(BM_GETSTATE)); }
    // Changes the pressed look, not the check mark, and does not count as a click.
    void SetState(BOOL bHighlight) { SendMessage(BM_SETSTATE, bHighlight); }
    // The low 16 bits of a window style belong to the window class and the high 16 are the WS_
    // bits, so the mask leaves the BS_ part: 0x50010003 gives 0x0003, BS_AUTOCHECKBOX.
    UINT GetButtonStyle() const { return GetStyle() & 0xFFFF; }
    void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE) { SendMessage(BM_SETSTYLE, nStyle, bRedraw); }
    // Returns the handle that was set before, or null. The button does not take ownership of the
    // bitmap: keep the new one alive while it is shown, and free the old one if it is yours.
    HBITMAP SetBitmap(HBITMAP h) {
        return reinterpret_cast<HBITMAP>(SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(h)));
    }
    HBITMAP GetBitmap() const { return reinterpret_cast<HBITMAP>(SendMessage(BM_GETIMAGE, IMAGE_BITMAP)); }
    HICON SetIcon(HICON h) { return reinterpret_cast<HICON>(SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(h))); }
    HICON GetIcon() const { return reinterpret_cast<HICON>(SendMessage(BM_GETIMAGE, IMAGE_ICON)); }
    virtual void DrawItem(LPDRAWITEMSTRUCT) {}  // BS_OWNERDRAW buttons
    // Entry point for messages the parent received about this button and passes back to it, so
    // that a derived class can look after itself by overriding DrawItem instead of the parent
    // doing the work.
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

// Shows text, an icon or a bitmap according to its SS_ style. By the Windows rules it reports
// clicks to the parent when created with SS_NOTIFY.
class CStatic : public CWnd {
    DECLARE_DYNAMIC(CStatic)
public:
    CStatic() = default;
    // The default id suits labels that are never looked up. Statics sharing it cannot be told
    // apart by id, so give one its own id if code must find it or handle its notifications.
    BOOL Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xFFFF) {
        return CWnd::Create(WC_STATIC, lpszText, dwStyle, rect, pParentWnd, nID);
    }
    // STM_SETICON takes the handle in wParam, whereas STM_SETIMAGE, used for bitmaps below, takes
    // the image type there and the handle in lParam. The result is the previous icon.
    HICON SetIcon(HICON h) { return reinterpret_cast<HICON>(SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(h))); }
    HICON GetIcon() const { return reinterpret_cast<HICON>(SendMessage(STM_GETICON)); }
    HBITMAP SetBitmap(HBITMAP h) {
        return reinterpret_cast<HBITMAP>(SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(h)));
    }
    HBITMAP GetBitmap() const { return reinterpret_cast<HBITMAP>(SendMessage(STM_GETIMAGE, IMAGE_BITMAP)); }
    virtual void DrawItem(LPDRAWITEMSTRUCT) {}
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

// Joins a list with an edit or a static field. Items are addressed by zero-based index, and
// indexes shift when items are inserted or deleted, so do not hold on to them across such calls.
// Failures come back as negative values, CB_ERR or CB_ERRSPACE.
class CComboBox : public CWnd {
    DECLARE_DYNAMIC(CComboBox)
public:
    CComboBox() = default;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
        return CWnd::Create(WC_COMBOBOX, nullptr, dwStyle, rect, pParentWnd, nID);
    }
    int GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
    int GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
    // -1 clears the selection, and the message then returns CB_ERR although it did what was asked.
    // Since the parent is not notified, the caller must itself run whatever depends on the
    // selection.
    int SetCurSel(int nSelect) { return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(nSelect))); }
    DWORD GetEditSel() const { return static_cast<DWORD>(SendMessage(CB_GETEDITSEL)); }
    // Start goes in the low word and end in the high word. An end of -1 becomes 0xFFFF, which the
    // message reads as "to the end of the text".
    BOOL SetEditSel(int nStartChar, int nEndChar) {
        return static_cast<BOOL>(SendMessage(CB_SETEDITSEL, 0, MAKELONG(static_cast<WORD>(nStartChar), static_cast<WORD>(nEndChar))));
    }
    BOOL LimitText(int nMaxChars) { return static_cast<BOOL>(SendMessage(CB_LIMITTEXT, static_cast<WPARAM>(nMaxChars))); }
    // A bad index gives CB_ERR, which looks the same as a stored value of -1; check the index
    // first if that value can occur.
    DWORD_PTR GetItemData(int nIndex) const { return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(nIndex))); }
    int SetItemData(int nIndex, DWORD_PTR dwItemData) {
        return static_cast<int>(SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(dwItemData)));
    }
    // Just a cast of GetItemData, so a bad index gives a pointer with all bits set, not null. A
    // null test does not catch it.
    void* GetItemDataPtr(int nIndex) const { return reinterpret_cast<void*>(GetItemData(nIndex)); }
    int SetItemDataPtr(int nIndex, void* p) { return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(p)); }
    // No buffer size is passed, so the buffer must already hold GetLBTextLen(nIndex) + 1
    // characters, the extra one for the terminator.
    int GetLBText(int nIndex, LPTSTR lpszText) const {
        return static_cast<int>(SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszText)));
    }
    void GetLBText(int nIndex, CString& rString) const;
    int GetLBTextLen(int nIndex) const { return static_cast<int>(SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(nIndex))); }
    // Index -1 sets the height of the selection field rather than of a list item. Without
    // CBS_OWNERDRAWVARIABLE the list items share one height and the index should be 0.
    int SetItemHeight(int nIndex, UINT cyItemHeight) {
        return static_cast<int>(SendMessage(CB_SETITEMHEIGHT, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(cyItemHeight)));
    }
    int GetItemHeight(int nIndex) const { return static_cast<int>(SendMessage(CB_GETITEMHEIGHT, static_cast<WPARAM>(nIndex))); }
    // Matches the start of an item without regard to case, beginning after nStartAfter and
    // wrapping round to the top. With items "Red" and "Reed", searching "re" after -1 gives 0 and
    // after 0 gives 1. No match gives CB_ERR.
    int FindString(int nStartAfter, LPCTSTR s) const {
        return static_cast<int>(SendMessage(CB_FINDSTRING, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(s)));
    }
    // Searches in the same order as FindString, but the whole item must match, still ignoring
    // case.
    int FindStringExact(int nStartAfter, LPCTSTR s) const {
        return static_cast<int>(SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(s)));
    }
    // Finds as FindString does, by prefix, and then selects the match. Without a match the
    // selection stays as it was and CB_ERR is returned.
    int SelectString(int nStartAfter, LPCTSTR s) {
        return static_cast<int>(SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(s)));
    }
    // Use the returned index for a following SetItemData: with CBS_SORT the new item lands at its
    // sorted place, not necessarily last.
    int AddString(LPCTSTR s) { return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s))); }
    // Returns how many items remain. Later items move down by one, so a loop that deletes several
    // should run from the highest index to the lowest.
    int DeleteString(UINT nIndex) { return static_cast<int>(SendMessage(CB_DELETESTRING, nIndex)); }
    // Puts the item exactly at nIndex, or at the end for -1, and does not sort even under
    // CBS_SORT; mixing it with AddString can leave a sorted list out of order.
    int InsertString(int nIndex, LPCTSTR s) {
        return static_cast<int>(SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(s)));
    }
    void ResetContent() { SendMessage(CB_RESETCONTENT); }
    void ShowDropDown(BOOL bShowIt = TRUE) { SendMessage(CB_SHOWDROPDOWN, bShowIt); }
    BOOL GetDroppedState() const { return static_cast<BOOL>(SendMessage(CB_GETDROPPEDSTATE)); }
    // The rectangle is in screen coordinates; convert it before comparing it with client
    // positions.
    void GetDroppedControlRect(LPRECT r) const { SendMessage(CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(r)); }
    int SetDroppedWidth(UINT nWidth) { return static_cast<int>(SendMessage(CB_SETDROPPEDWIDTH, nWidth)); }
    int GetDroppedWidth() const { return static_cast<int>(SendMessage(CB_GETDROPPEDWIDTH)); }
    int SetExtendedUI(BOOL bExtended = TRUE) { return static_cast<int>(SendMessage(CB_SETEXTENDEDUI, bExtended)); }
    int GetTopIndex() const { return static_cast<int>(SendMessage(CB_GETTOPINDEX)); }
    int SetTopIndex(int nIndex) { return static_cast<int>(SendMessage(CB_SETTOPINDEX, static_cast<WPARAM>(nIndex))); }

    // Owner draw (CBS_OWNERDRAWFIXED / VARIABLE), called through reflection.
    virtual void DrawItem(LPDRAWITEMSTRUCT) {}
    // With CBS_OWNERDRAWFIXED Windows asks for the height while the control is being created, so a
    // wrapper bound afterwards misses the request; SetItemHeight serves in that case.
    virtual void MeasureItem(LPMEASUREITEMSTRUCT) {}
    // Returns negative, zero or positive for the order of two items. The default calls all items
    // equal, so a sorted owner-drawn list without CBS_HASSTRINGS needs an override to get a
    // meaningful order.
    virtual int CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
    // Called as an item goes away, which makes it the place to release memory hung on the item
    // with SetItemDataPtr; the default releases nothing.
    virtual void DeleteItem(LPDELETEITEMSTRUCT) {}
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

// Mirrors CComboBox with LB_ messages and adds multiple selection. Which selection methods apply
// depends on the style: SetCurSel for single selection, SetSel, GetSelCount and GetSelItems for
// LBS_MULTIPLESEL or LBS_EXTENDEDSEL. Failures come back as LB_ERR or LB_ERRSPACE, both negative.
class CListBox : public CWnd {
    DECLARE_DYNAMIC(CListBox)
public:
    CListBox() = default;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
        return CWnd::Create(WC_LISTBOX, nullptr, dwStyle, rect, pParentWnd, nID);
    }
    int GetCount() const { return static_cast<int>(SendMessage(LB_GETCOUNT)); }
    // In a multiple-selection box this is the item with the focus, which need not be selected; use
    // GetSelItems there.
    int GetCurSel() const { return static_cast<int>(SendMessage(LB_GETCURSEL)); }
    int SetCurSel(int nSelect) { return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(nSelect))); }
    // Positive when selected, 0 when not, LB_ERR for a bad index. As LB_ERR is non-zero, test for
    // > 0 rather than for truth.
    int GetSel(int nIndex) const { return static_cast<int>(SendMessage(LB_GETSEL, static_cast<WPARAM>(nIndex))); }
    // The flag goes in wParam and the index in lParam, the reverse of what the other item messages
    // suggest. Index -1 applies the flag to all items.
    int SetSel(int nIndex, BOOL bSelect = TRUE) {
        return static_cast<int>(SendMessage(LB_SETSEL, static_cast<WPARAM>(bSelect), nIndex));
    }
    int GetSelCount() const { return static_cast<int>(SendMessage(LB_GETSELCOUNT)); }
    // Writes at most nMaxItems indexes and returns how many it wrote. Size the array from
    // GetSelCount, which is LB_ERR in a single-selection box.
    int GetSelItems(int nMaxItems, int* rgIndex) const {
        return static_cast<int>(SendMessage(LB_GETSELITEMS, static_cast<WPARAM>(nMaxItems), reinterpret_cast<LPARAM>(rgIndex)));
    }
    // As with the combo box, the buffer must have room for GetTextLen(nIndex) + 1 characters,
    // because its size is not passed.
    int GetText(int nIndex, LPTSTR lpszBuffer) const {
        return static_cast<int>(SendMessage(LB_GETTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszBuffer)));
    }
    void GetText(int nIndex, CString& rString) const;
    int GetTextLen(int nIndex) const { return static_cast<int>(SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(nIndex))); }
    DWORD_PTR GetItemData(int nIndex) const { return static_cast<DWORD_PTR>(SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(nIndex))); }
    int SetItemData(int nIndex, DWORD_PTR d) {
        return static_cast<int>(SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(d)));
    }
    // A failed lookup gives an all-ones pointer here too, so validate the index instead of testing
    // for null.
    void* GetItemDataPtr(int nIndex) const { return reinterpret_cast<void*>(GetItemData(nIndex)); }
    int SetItemDataPtr(int nIndex, void* p) { return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(p)); }
    int GetItemHeight(int nIndex) const { return static_cast<int>(SendMessage(LB_GETITEMHEIGHT, static_cast<WPARAM>(nIndex))); }
    int SetItemHeight(int nIndex, UINT cy) {
        return static_cast<int>(SendMessage(LB_SETITEMHEIGHT, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(cy)));
    }
    int GetTopIndex() const { return static_cast<int>(SendMessage(LB_GETTOPINDEX)); }
    int SetTopIndex(int nIndex) { return static_cast<int>(SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(nIndex))); }
    // Under LBS_SORT the returned index is the item's sorted place; InsertString, by contrast,
    // keeps the place it is given.
    int AddString(LPCTSTR s) { return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s))); }
    int DeleteString(UINT nIndex) { return static_cast<int>(SendMessage(LB_DELETESTRING, nIndex)); }
    int InsertString(int nIndex, LPCTSTR s) {
        return static_cast<int>(SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(s)));
    }
    void ResetContent() { SendMessage(LB_RESETCONTENT); }
    // A prefix search that ignores case, starts after nStartAfter and wraps; -1 covers the list
    // from the top.
    int FindString(int nStartAfter, LPCTSTR s) const {
        return static_cast<int>(SendMessage(LB_FINDSTRING, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(s)));
    }
    int FindStringExact(int nStartAfter, LPCTSTR s) const {
        return static_cast<int>(SendMessage(LB_FINDSTRINGEXACT, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(s)));
    }
    int SelectString(int nStartAfter, LPCTSTR s) {
        return static_cast<int>(SendMessage(LB_SELECTSTRING, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(s)));
    }
    virtual void DrawItem(LPDRAWITEMSTRUCT) {}
    virtual void MeasureItem(LPMEASUREITEMSTRUCT) {}
    virtual int CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
    virtual void DeleteItem(LPDELETEITEMSTRUCT) {}
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

// A pair of arrows that steps a number, usually shown in a buddy window. There are two families of
// calls: SetRange and SetPos carry 16-bit values, SetRange32 and SetPos32 carry full ints. Keep to
// one family for a control whose values may leave the short range.
class CSpinButtonCtrl : public CWnd {
    DECLARE_DYNAMIC(CSpinButtonCtrl)
public:
    CSpinButtonCtrl() = default;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
        return CWnd::Create(UPDOWN_CLASS, nullptr, dwStyle, rect, pParentWnd, nID);
    }
    // Returns the buddy that was attached before, not the new one. The CWnd comes from FromHandle,
    // so it is not the caller's to delete.
    CWnd* SetBuddy(CWnd* pWndBuddy) {
        return CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(pWndBuddy->GetSafeHwnd()))));
    }
    CWnd* GetBuddy() const { return CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(UDM_GETBUDDY))); }
    // UDM_SETRANGE wants the upper limit in the low word and the lower in the high word, hence the
    // swapped arguments. SetRange(-5, 10) sends 0xFFFB000A. A lower limit above the upper one is
    // allowed and reverses the arrows.
    void SetRange(short nLower, short nUpper) {
        SendMessage(UDM_SETRANGE, 0, MAKELPARAM(static_cast<WORD>(nUpper), static_cast<WORD>(nLower)));
    }
    void SetRange32(int nLower, int nUpper) { SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(nLower), nUpper); }
    DWORD GetRange() const { return static_cast<DWORD>(SendMessage(UDM_GETRANGE)); }
    // Undoes the packing of SetRange. The casts to short bring back negative limits: 0xFFFB000A
    // gives lower -5 and upper 10.
    void GetRange(int& lower, int& upper) const {
        DWORD r = GetRange();
        lower = static_cast<short>(HIWORD(r));
        upper = static_cast<short>(LOWORD(r));
    }
    void GetRange32(int& lower, int& upper) const {
        SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
    }
    // Returns the previous position. Just 16 bits travel, so 40000 would be sent as 0x9C40 and
    // read as -25536; use SetPos32 for such values.
    int SetPos(int nPos) {
        return static_cast<short>(LOWORD(SendMessage(UDM_SETPOS, 0, MAKELPARAM(static_cast<WORD>(nPos), 0))));
    }
    // The position in the low word (the high word's error flag is dropped).
    int GetPos() const { return static_cast<short>(LOWORD(SendMessage(UDM_GETPOS))); }
    int SetPos32(int nPos) { return static_cast<int>(SendMessage(UDM_SETPOS32, 0, nPos)); }
    // With a buddy the value is read from its text, so it can fail when that is not a number or is
    // out of range; lpbError then receives non-zero. Null means the caller does not want to know.
    int GetPos32(BOOL* lpbError = nullptr) const {
        return static_cast<int>(SendMessage(UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(lpbError)));
    }
    // pAccel points to nAccel entries, each pairing seconds held with a step size; they must be in
    // ascending order of seconds.
    BOOL SetAccel(int nAccel, UDACCEL* pAccel) {
        return static_cast<BOOL>(SendMessage(UDM_SETACCEL, static_cast<WPARAM>(nAccel), reinterpret_cast<LPARAM>(pAccel)));
    }
    UINT GetAccel(int nAccel, UDACCEL* pAccel) const {
        return static_cast<UINT>(SendMessage(UDM_GETACCEL, static_cast<WPARAM>(nAccel), reinterpret_cast<LPARAM>(pAccel)));
    }
    // Accepts 10 or 16 and returns the previous base, or 0 if the new one is refused. It governs
    // how the number is written to and read from the buddy.
    int SetBase(int nBase) { return static_cast<int>(SendMessage(UDM_SETBASE, static_cast<WPARAM>(nBase))); }
    UINT GetBase() const { return static_cast<UINT>(SendMessage(UDM_GETBASE)); }
};

// The column titles of a report, used alone or inside a list view. An item's index stays the same
// when the user drags it elsewhere; its place on screen is a separate order, translated by
// OrderToIndex.
class CHeaderCtrl : public CWnd {
    DECLARE_DYNAMIC(CHeaderCtrl)
public:
    CHeaderCtrl() = default;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
        return CWnd::Create(WC_HEADER, nullptr, dwStyle, rect, pParentWnd, nID);
    }
    int GetItemCount() const { return static_cast<int>(SendMessage(HDM_GETITEMCOUNT)); }
    // Set pItem->mask first: it tells the control which fields to fill. For text, pszText and
    // cchTextMax must describe a buffer of the caller's.
    BOOL GetItem(int nPos, HDITEM* pItem) const {
        return static_cast<BOOL>(SendMessage(HDM_GETITEM, static_cast<WPARAM>(nPos), reinterpret_cast<LPARAM>(pItem)));
    }
    BOOL SetItem(int nPos, HDITEM* pItem) {
        return static_cast<BOOL>(SendMessage(HDM_SETITEM, static_cast<WPARAM>(nPos), reinterpret_cast<LPARAM>(pItem)));
    }
    int InsertItem(int nPos, HDITEM* pItem) {
        return static_cast<int>(SendMessage(HDM_INSERTITEM, static_cast<WPARAM>(nPos), reinterpret_cast<LPARAM>(pItem)));
    }
    BOOL DeleteItem(int nPos) { return static_cast<BOOL>(SendMessage(HDM_DELETEITEM, static_cast<WPARAM>(nPos))); }
    // Computes the header's place inside the rectangle pLayout->prc, shrinks that rectangle by the
    // header's height and fills pLayout->pwpos. It moves nothing; the caller applies the result
    // with SetWindowPos.
    BOOL Layout(HDLAYOUT* pLayout) { return static_cast<BOOL>(SendMessage(HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(pLayout))); }
    BOOL GetItemRect(int nIndex, LPRECT r) const {
        return static_cast<BOOL>(SendMessage(HDM_GETITEMRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(r)));
    }
    int HitTest(HDHITTESTINFO* p) { return static_cast<int>(SendMessage(HDM_HITTEST, 0, reinterpret_cast<LPARAM>(p))); }
    // Turns a left-to-right place into an item index. If columns 0, 1, 2 are shown as 2, 0, 1,
    // then OrderToIndex(0) gives 2.
    int OrderToIndex(int nOrder) const { return static_cast<int>(SendMessage(HDM_ORDERTOINDEX, static_cast<WPARAM>(nOrder))); }
    virtual void DrawItem(LPDRAWITEMSTRUCT) {}
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

// Rows are items and columns are subitems, with subitem 0 being the item itself. Most data passes
// through LVITEM or LVCOLUMN structs whose mask says which fields count, so a field whose mask bit
// is missing is ignored.
class CListCtrl : public CWnd {
    DECLARE_DYNAMIC(CListCtrl)
public:
    CListCtrl() = default;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
        return CWnd::Create(WC_LISTVIEW, nullptr, dwStyle, rect, pParentWnd, nID);
    }
    CHeaderCtrl* GetHeaderCtrl() const {
        return static_cast<CHeaderCtrl*>(CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER))));
    }
    int InsertColumn(int nCol, const LVCOLUMN* pColumn) {
        return static_cast<int>(SendMessage(LVM_INSERTCOLUMN, static_cast<WPARAM>(nCol), reinterpret_cast<LPARAM>(pColumn)));
    }
    int InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1, int nSubItem = -1);
    BOOL DeleteColumn(int nCol) { return static_cast<BOOL>(SendMessage(LVM_DELETECOLUMN, static_cast<WPARAM>(nCol))); }
    BOOL GetColumn(int nCol, LVCOLUMN* p) const {
        return static_cast<BOOL>(SendMessage(LVM_GETCOLUMN, static_cast<WPARAM>(nCol), reinterpret_cast<LPARAM>(p)));
    }
    BOOL SetColumn(int nCol, const LVCOLUMN* p) {
        return static_cast<BOOL>(SendMessage(LVM_SETCOLUMN, static_cast<WPARAM>(nCol), reinterpret_cast<LPARAM>(p)));
    }
    int GetColumnWidth(int nCol) const { return static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(nCol))); }
    // The width is cut to the low word, so LVSCW_AUTOSIZE (-1) travels as 0x0000FFFF and
    // LVSCW_AUTOSIZE_USEHEADER (-2) as 0x0000FFFE; the receiver has to read that word as signed.
    BOOL SetColumnWidth(int nCol, int cx) {
        return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(nCol), MAKELPARAM(static_cast<WORD>(cx), 0)));
    }
    // Returns the index the row really got, which can differ from the one asked for in a sorted
    // list, or -1. Use it for the SetItemText calls that fill the other columns; a new row is
    // inserted with iSubItem 0.
    int InsertItem(const LVITEM* pItem) { return static_cast<int>(SendMessage(LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(pItem))); }
    // Forwards to the seven-argument overload with LVIF_TEXT alone in the mask, so the zeros for
    // state, image and lParam are placeholders and not values to store.
    int InsertItem(int nItem, LPCTSTR lpszItem) { return InsertItem(LVIF_TEXT, nItem, lpszItem, 0, 0, 0, 0); }
    // Adds LVIF_IMAGE to the mask, without which nImage would not be taken up.
    int InsertItem(int nItem, LPCTSTR lpszItem, int nImage) {
        return InsertItem(LVIF_TEXT | LVIF_IMAGE, nItem, lpszItem, 0, 0, nImage, 0);
    }
    int InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, UINT nState, UINT nStateMask, int nImage, LPARAM lParam);
    BOOL SetItem(const LVITEM* pItem) { return static_cast<BOOL>(SendMessage(LVM_SETITEM, 0, reinterpret_cast<LPARAM>(pItem))); }
    // The caller chooses the cell with iItem and iSubItem and the wanted fields with mask; state
    // also needs stateMask, and text needs a buffer in pszText and cchTextMax.
    BOOL GetItem(LVITEM* pItem) const { return static_cast<BOOL>(SendMessage(LVM_GETITEM, 0, reinterpret_cast<LPARAM>(pItem))); }
    BOOL SetItemText(int nItem, int nSubItem, LPCTSTR lpszText);
    CString GetItemText(int nItem, int nSubItem) const;
    int GetItemText(int nItem, int nSubItem, LPTSTR lpszText, int nLen) const;
    BOOL SetItemData(int nItem, DWORD_PTR dwData);
    DWORD_PTR GetItemData(int nItem) const;
    BOOL SetItemState(int nItem, UINT nState, UINT nMask);
    // Returns just the state bits named in nMask, so LVIS_SELECTED gives non-zero exactly when the
    // row is selected.
    UINT GetItemState(int nItem, UINT nMask) const {
        return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, static_cast<WPARAM>(nItem), static_cast<LPARAM>(nMask)));
    }
    // Searches after nItem, leaving nItem itself out, and returns -1 at the end. To walk the
    // selection start with -1 and feed each result back: with rows 2 and 5 selected, LVNI_SELECTED
    // gives 2, then 5, then -1.
    int GetNextItem(int nItem, int nFlags) const {
        return static_cast<int>(SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(nItem), nFlags));
    }
    UINT GetSelectedCount() const { return static_cast<UINT>(SendMessage(LVM_GETSELECTEDCOUNT)); }
    // The mark is the row a range selection is anchored at; moving it selects nothing.
    int GetSelectionMark() const { return static_cast<int>(SendMessage(LVM_GETSELECTIONMARK)); }
    int SetSelectionMark(int iIndex) { return static_cast<int>(SendMessage(LVM_SETSELECTIONMARK, 0, iIndex)); }
    int GetItemCount() const { return static_cast<int>(SendMessage(LVM_GETITEMCOUNT)); }
    // Rows below move up by one, so delete several from the bottom upwards, or restart the
    // GetNextItem search after each deletion.
    BOOL DeleteItem(int nItem) { return static_cast<BOOL>(SendMessage(LVM_DELETEITEM, static_cast<WPARAM>(nItem))); }
    BOOL DeleteAllItems() { return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS)); }
    // The zero mask in wParam makes the message replace the whole set of extended styles. To add
    // one, combine it with GetExtendedStyle() first. The previous set is returned.
    DWORD SetExtendedStyle(DWORD dwNewStyle) {
        return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(dwNewStyle)));
    }
    DWORD GetExtendedStyle() const { return static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE)); }
    BOOL EnsureVisible(int nItem, BOOL bPartialOK) {
        return static_cast<BOOL>(SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(nItem), bPartialOK));
    }
    BOOL GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const {
        // The left field doubles as input: it carries the LVIR_ code in and is overwritten by the
        // result, so it must be set anew before each query.
        lpRect->left = static_cast<LONG>(nCode);
        return static_cast<BOOL>(SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(lpRect)));
    }
    // A cell's rectangle in client coordinates (nCode LVIR_BOUNDS or LVIR_LABEL).
    BOOL GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const {
        // As in GetItemRect the rectangle carries the question in, here the column in top and the
        // area in left. Both must be set before the send, and what ref held before is lost.
        ref.top = iSubItem;
        ref.left = nArea;
        return static_cast<BOOL>(SendMessage(LVM_GETSUBITEMRECT, static_cast<WPARAM>(iItem), reinterpret_cast<LPARAM>(&ref)));
    }
    int HitTest(LVHITTESTINFO* p) const { return static_cast<int>(SendMessage(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(p))); }
    int HitTest(CPoint pt, UINT* pFlags = nullptr) const;
    // Unlike HitTest it also finds the column, storing it in p->iSubItem. Set p->pt in client
    // coordinates beforehand; the result is the row, or -1.
    int SubItemHitTest(LVHITTESTINFO* p) {
        return static_cast<int>(SendMessage(LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(p)));
    }
    int GetTopIndex() const { return static_cast<int>(SendMessage(LVM_GETTOPINDEX)); }
    // Counts the rows that fit fully in the view, whether or not that many exist.
    int GetCountPerPage() const { return static_cast<int>(SendMessage(LVM_GETCOUNTPERPAGE)); }
    BOOL SetBkColor(COLORREF c) { return static_cast<BOOL>(SendMessage(LVM_SETBKCOLOR, 0, static_cast<LPARAM>(c))); }
    COLORREF GetBkColor() const { return static_cast<COLORREF>(SendMessage(LVM_GETBKCOLOR)); }
    BOOL SetTextColor(COLORREF c) { return static_cast<BOOL>(SendMessage(LVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(c))); }
    COLORREF GetTextColor() const { return static_cast<COLORREF>(SendMessage(LVM_GETTEXTCOLOR)); }
    BOOL SetTextBkColor(COLORREF c) { return static_cast<BOOL>(SendMessage(LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(c))); }
    COLORREF GetTextBkColor() const { return static_cast<COLORREF>(SendMessage(LVM_GETTEXTBKCOLOR)); }
    // The data goes in wParam and the callback in lParam, the reverse of the parameter order. The
    // callback gets the two items' lParam values, not their indexes, so give rows distinct data
    // with SetItemData beforehand. Row indexes saved earlier are stale afterwards.
    BOOL SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData) {
        return static_cast<BOOL>(SendMessage(LVM_SORTITEMS, static_cast<WPARAM>(dwData), reinterpret_cast<LPARAM>(pfnCompare)));
    }
    // Marks the rows, nLast included, for repainting; they are painted with the next WM_PAINT, so
    // call UpdateWindow if it must show at once.
    BOOL RedrawItems(int nFirst, int nLast) {
        return static_cast<BOOL>(SendMessage(LVM_REDRAWITEMS, static_cast<WPARAM>(nFirst), nLast));
    }
    BOOL Update(int nItem) { return static_cast<BOOL>(SendMessage(LVM_UPDATE, static_cast<WPARAM>(nItem))); }
    virtual void DrawItem(LPDRAWITEMSTRUCT) {}  // LVS_OWNERDRAWFIXED
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

// Draws the tabs and keeps track of the chosen one, but does not manage pages: the program shows
// and hides those itself. It adds no OnChildNotify override or DrawItem, unlike the wrappers above
// that offer owner drawing.
class CTabCtrl : public CWnd {
    DECLARE_DYNAMIC(CTabCtrl)
public:
    CTabCtrl() = default;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
        return CWnd::Create(WC_TABCONTROL, nullptr, dwStyle, rect, pParentWnd, nID);
    }
    int GetItemCount() const { return static_cast<int>(SendMessage(TCM_GETITEMCOUNT)); }
    // Returns the new tab's index or -1. As with the other structs, pTabCtrlItem->mask selects the
    // fields used.
    LONG InsertItem(int nItem, TCITEM* pTabCtrlItem) {
        return static_cast<LONG>(SendMessage(TCM_INSERTITEM, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(pTabCtrlItem)));
    }
    LONG InsertItem(int nItem, LPCTSTR lpszItem);
    BOOL DeleteItem(int nItem) { return static_cast<BOOL>(SendMessage(TCM_DELETEITEM, static_cast<WPARAM>(nItem))); }
    BOOL DeleteAllItems() { return static_cast<BOOL>(SendMessage(TCM_DELETEALLITEMS)); }
    BOOL GetItem(int nItem, TCITEM* p) const {
        return static_cast<BOOL>(SendMessage(TCM_GETITEM, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(p)));
    }
    BOOL SetItem(int nItem, TCITEM* p) {
        return static_cast<BOOL>(SendMessage(TCM_SETITEM, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(p)));
    }
    int GetCurSel() const { return static_cast<int>(SendMessage(TCM_GETCURSEL)); }
    // Returns the previously selected tab, or -1. By the Windows contract it sends neither
    // TCN_SELCHANGING nor TCN_SELCHANGE, so the caller must switch the visible page itself.
    int SetCurSel(int nItem) { return static_cast<int>(SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(nItem))); }
    int GetCurFocus() const { return static_cast<int>(SendMessage(TCM_GETCURFOCUS)); }
    // Not a quiet twin of SetCurSel: unless the control has TCS_BUTTONS, moving the focus also
    // selects the tab and sends the TCN_ notifications, so handlers run.
    void SetCurFocus(int nItem) { SendMessage(TCM_SETCURFOCUS, static_cast<WPARAM>(nItem)); }
    BOOL GetItemRect(int nItem, LPRECT r) const {
        return static_cast<BOOL>(SendMessage(TCM_GETITEMRECT, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(r)));
    }
    // Converts r in place. TRUE turns a wanted page area into the window rectangle that would hold
    // it; FALSE turns a window rectangle into the page area left beside the tabs.
    void AdjustRect(BOOL bLarger, LPRECT r) { SendMessage(TCM_ADJUSTRECT, bLarger, reinterpret_cast<LPARAM>(r)); }
    int HitTest(TCHITTESTINFO* p) const { return static_cast<int>(SendMessage(TCM_HITTEST, 0, reinterpret_cast<LPARAM>(p))); }
};

// A bar filled according to where the position lies between two limits. Set the range first, then
// drive it either with absolute positions (SetPos) or with SetStep followed by repeated StepIt
// calls.
class CProgressCtrl : public CWnd {
    DECLARE_DYNAMIC(CProgressCtrl)
public:
    CProgressCtrl() = default;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
        return CWnd::Create(PROGRESS_CLASS, nullptr, dwStyle, rect, pParentWnd, nID);
    }
    // Here the lower limit is in the low word, the opposite of CSpinButtonCtrl::SetRange: 0 to 100
    // is sent as 0x00640000. Limits beyond 16 bits need SetRange32.
    void SetRange(short nLower, short nUpper) {
        SendMessage(PBM_SETRANGE, 0, MAKELPARAM(static_cast<WORD>(nLower), static_cast<WORD>(nUpper)));
    }
    void SetRange32(int nLower, int nUpper) { SendMessage(PBM_SETRANGE32, static_cast<WPARAM>(nLower), nUpper); }
    void GetRange(int& nLower, int& nUpper) const {
        // Both limits come from the struct; the TRUE in wParam merely selects which one the
        // message returns, and that result is not used. Zeroing r makes both limits 0 if nothing
        // fills it.
        PBRANGE r{};
        SendMessage(PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&r));
        nLower = r.iLow;
        nUpper = r.iHigh;
    }
    int GetPos() const { return static_cast<int>(SendMessage(PBM_GETPOS)); }
    // Returns the old position, not the new one. A value outside the range is brought to the
    // nearest limit.
    int SetPos(int nPos) { return static_cast<int>(SendMessage(PBM_SETPOS, static_cast<WPARAM>(nPos))); }
    // Moves relative to the current position, backwards for a negative amount, and returns the
    // position before the move.
    int OffsetPos(int nPos) { return static_cast<int>(SendMessage(PBM_DELTAPOS, static_cast<WPARAM>(nPos))); }
    int SetStep(int nStep) { return static_cast<int>(SendMessage(PBM_SETSTEP, static_cast<WPARAM>(nStep))); }
    // Advances by the SetStep amount and starts over from the lower limit after passing the upper
    // one, so choose step and range to match the number of calls.
    int StepIt() { return static_cast<int>(SendMessage(PBM_STEPIT)); }
    // Returns the previous colour; CLR_DEFAULT goes back to the system's own.
    COLORREF SetBarColor(COLORREF c) { return static_cast<COLORREF>(SendMessage(PBM_SETBARCOLOR, 0, static_cast<LPARAM>(c))); }
    COLORREF SetBkColor(COLORREF c) { return static_cast<COLORREF>(SendMessage(PBM_SETBKCOLOR, 0, static_cast<LPARAM>(c))); }
};

// ---- a user's actions, for tests and scripted runs ----------------------------------
namespace vx {

// Types text into a control as WM_CHAR messages (Big5 bytes one by one).
void SimulateTyping(HWND hCtl, LPCSTR text);
// Picks a combo box item as a user does from the drop-down: the list opens
// (CBN_DROPDOWN), the selection changes (CBN_SELCHANGE), CBN_SELENDOK, and the
// list closes (CBN_CLOSEUP).
void SimulateComboPick(HWND hCombo, int index);
// A click on a list box item (LBN_SELCHANGE with LBS_NOTIFY; LBN_DBLCLK too for
// a double click).
void SimulateListBoxPick(HWND hList, int index, bool doubleClick = false);
// A click on an up-down arrow: UDN_DELTAPOS to the parent (which may change the
// delta or refuse), then the new position (the buddy's text with
// UDS_SETBUDDYINT) and WM_VSCROLL (WM_HSCROLL with UDS_HORZ) SB_THUMBPOSITION
// and SB_ENDSCROLL. secondsHeld picks the UDM_SETACCEL step.
void SimulateUpDownClick(HWND hUpDown, bool up, UINT secondsHeld = 0);
// A click on a list-view item: the selection (LVN_ITEMCHANGING/-CHANGED), then
// NM_CLICK or NM_DBLCLK.
void SimulateListViewClick(HWND hList, int item, int subItem = 0, bool doubleClick = false);
// A click on a tab: TCN_SELCHANGING (non-zero refuses), the selection, TCN_SELCHANGE.
void SimulateTabClick(HWND hTab, int index);

}  // namespace vx
