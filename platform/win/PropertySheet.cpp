/*
 * DoModal builds a dialog template in memory, sized to the largest page, with a tab control and
 * two buttons. OnInitDialog then fills the tabs and shows the starting page. Tab clicks and calls
 * from code both go through SetActivePage, which asks the old page for leave, hides it and creates
 * the new page's window if it has none. m_nActive indexes m_pages, and tab positions follow the
 * same order.
 */
#include "win/PropertySheet.h"

#include "win/WinApi.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
IMPLEMENT_DYNAMIC(CPropertySheet, CDialog)

namespace {
constexpr int kTabId = 12320;
constexpr int kMargin = 4;    // dialog units around the tab control
constexpr int kTabHead = 14;  // the row of tabs
constexpr int kButtons = 20;  // the row of OK and Cancel
}  // namespace

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT) : CDialog(nIDTemplate), m_nIDTemplate(nIDTemplate) {}

BOOL CPropertyPage::OnApply()
{
    // The virtual call reaches a derived page's OnOK, where it can store its data; the base
    // version is empty, so a page never ends itself as a dialog.
    OnOK();
    return TRUE;
}

CString CPropertyPage::GetTitle() const
{
    // The caption is read straight from the template, so a tab can be labelled before its page has
    // a window. The result is empty if the template cannot be loaded.
    vx::DialogTemplate t;
    CString id;
    id.Format("%u", m_nIDTemplate);
    return vx::LoadDialogTemplate(id, t) ? t.caption : CString();
}

CPropertySheet::CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CDialog(), m_strCaption(pszCaption ? pszCaption : ""), m_nActive(static_cast<int>(iSelectPage))
{
    m_pParentWnd = pParentWnd;
}

CPropertySheet::~CPropertySheet() = default;

void CPropertySheet::AddPage(CPropertyPage* pPage)
{
    // Null and repeated pages are ignored. The sheet keeps bare pointers and does not delete them,
    // so each page must outlive its use here.
    if (!pPage || GetPageIndex(pPage) >= 0) return;
    pPage->m_pSheet = this;
    m_pages.push_back(pPage);
}

void CPropertySheet::RemovePage(CPropertyPage* pPage) { RemovePage(GetPageIndex(pPage)); }

void CPropertySheet::RemovePage(int nPage)
{
    // This also catches the -1 that GetPageIndex gives for a page not in the sheet.
    if (nPage < 0 || nPage >= GetPageCount()) return;
    CPropertyPage* page = m_pages[static_cast<size_t>(nPage)];
    if (page->GetSafeHwnd()) page->DestroyWindow();
    page->m_pSheet = nullptr;
    m_pages.erase(m_pages.begin() + nPage);
    if (m_tab.GetSafeHwnd()) m_tab.DeleteItem(nPage);
    // With three pages and the last one active, removing it moves the index from 2 to 1; the max
    // keeps it at 0 once no page is left.
    if (m_nActive >= GetPageCount()) m_nActive = std::max(0, GetPageCount() - 1);
    if (GetSafeHwnd() && GetPageCount()) SetActivePage(m_nActive);
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const
{
    return nPage >= 0 && nPage < GetPageCount() ? m_pages[static_cast<size_t>(nPage)] : nullptr;
}

int CPropertySheet::GetPageIndex(const CPropertyPage* pPage) const
{
    for (size_t i = 0; i < m_pages.size(); ++i)
        if (m_pages[i] == pPage) return static_cast<int>(i);
    return -1;
}

INT_PTR CPropertySheet::DoModal()
{
    vx::DialogTemplate t;
    t.caption = m_strCaption;
    t.style = DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    t.fontFace = "\xb7\x73\xb2\xd3\xa9\xfa\xc5\xe9";  // 新細明體
    t.pointSize = 9;
    m_pageSize = CSize(0, 0);
    for (CPropertyPage* page : m_pages) {
        vx::DialogTemplate pt;
        CString id;
        id.Format("%u", page->GetTemplateID());
        if (!vx::LoadDialogTemplate(id, pt)) continue;
        m_pageSize.cx = std::max<LONG>(m_pageSize.cx, pt.cx);
        m_pageSize.cy = std::max<LONG>(m_pageSize.cy, pt.cy);
        // Dialog units scale with the font, so the sheet takes over a page's font to make its
        // units match. The last page that names one decides.
        if (pt.fontFace.GetLength()) {
            t.fontFace = pt.fontFace;
            t.pointSize = pt.pointSize;
        }
    }
    // A largest page of 200 by 100 units gives a sheet of 216 by 150. The tab control then covers
    // x 4 to 212 and y 4 to 126, OK starts at x 108 and Cancel at x 162, both at y 133.
    t.cx = m_pageSize.cx + 4 * kMargin;
    t.cy = m_pageSize.cy + kTabHead + 4 * kMargin + kButtons;
    vx::DialogItemTemplate tab;
    tab.className = WC_TABCONTROL;
    tab.id = kTabId;
    tab.x = kMargin;
    tab.y = kMargin;
    tab.cx = m_pageSize.cx + 2 * kMargin;
    tab.cy = m_pageSize.cy + kTabHead + 2 * kMargin;
    tab.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS;
    t.items.push_back(tab);
    vx::DialogItemTemplate ok;
    ok.className = "Button";
    ok.id = IDOK;
    ok.text = "\xbd\x54\xa9\x77";  // 確定
    ok.cx = 50;
    ok.cy = 14;
    ok.x = t.cx - 2 * (ok.cx + kMargin);
    ok.y = t.cy - kButtons + 3;
    ok.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
    t.items.push_back(ok);
    // Copying OK keeps size and row the same; the style is replaced so that only OK is the default
    // button.
    vx::DialogItemTemplate cancel = ok;
    cancel.id = IDCANCEL;
    cancel.text = "\xa8\xfa\xae\xf8";  // 取消
    cancel.x = t.cx - (ok.cx + kMargin);
    cancel.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
    t.items.push_back(cancel);
    if (!InitModalIndirect(t, m_pParentWnd)) return -1;
    return CDialog::DoModal();
}

BOOL CPropertySheet::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The control must be attached before tabs can be inserted through m_tab.
    m_tab.SubclassDlgItem(kTabId, this);
    for (int i = 0; i < GetPageCount(); ++i) {
        CString title = m_pages[static_cast<size_t>(i)]->GetTitle();
        m_tab.InsertItem(i, title);
    }
    // A starting index from the constructor that fits no page falls back to the first.
    if (m_nActive < 0 || m_nActive >= GetPageCount()) m_nActive = 0;
    if (GetPageCount()) SetActivePage(m_nActive);
    return TRUE;
}

BOOL CPropertySheet::SetActivePage(int nPage)
{
    CPropertyPage* page = GetPage(nPage);
    if (!page) return FALSE;
    // Without a window the index is only remembered; OnInitDialog shows that page later.
    if (!GetSafeHwnd()) {
        m_nActive = nPage;
        return TRUE;
    }
    CPropertyPage* old = GetActivePage();
    if (old && old != page && old->GetSafeHwnd()) {
        if (!old->OnKillActive()) {
            // After a click the control has already moved to the new tab, so a refusal has to put
            // the selection back.
            m_tab.SetCurSel(m_nActive);
            return FALSE;
        }
        old->ShowWindow(SW_HIDE);
    }
    m_nActive = nPage;
    if (!page->GetSafeHwnd()) {
        if (!page->Create(page->GetTemplateID(), this)) return FALSE;
        // In dialog units, one margin inside the tab control and below its row of tabs: a 200 by
        // 100 page lies at x 8 to 208 and y 22 to 122. MapDialogRect turns this into pixels.
        CRect r(2 * kMargin, kMargin + kTabHead + kMargin, 2 * kMargin + m_pageSize.cx,
                kMargin + kTabHead + kMargin + m_pageSize.cy);
        MapDialogRect(&r);
        page->SetWindowPos(nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    page->OnSetActive();
    // The page lies over the tab control's frame.
    ::SetWindowPos(page->GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    page->ShowWindow(SW_SHOW);
    // A click has already selected the tab; a call from code has not.
    if (m_tab.GetSafeHwnd() && m_tab.GetCurSel() != nPage) m_tab.SetCurSel(nPage);
    return TRUE;
}

void CPropertySheet::OnOK()
{
    CPropertyPage* active = GetActivePage();
    if (active && active->GetSafeHwnd() && !active->OnKillActive()) return;
    // A refusal stops the round with the sheet open, but pages before it have already applied: if
    // page 1 refuses, page 0 has applied and page 2 is not asked.
    for (CPropertyPage* page : m_pages)
        if (page->GetSafeHwnd() && !page->OnApply()) return;
    EndDialog(IDOK);
}

BOOL CPropertySheet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (hdr && hdr->idFrom == kTabId && hdr->code == TCN_SELCHANGE) {
        // The notification comes after the control has changed its selection, so GetCurSel is the
        // page wanted.
        SetActivePage(m_tab.GetCurSel());
        if (pResult) *pResult = 0;
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}
