/*
 * Supplies a search bar dialog's plain behaviour: loading and resetting do nothing, the getters
 * copy out the stored selection and legs, and PostPickDone tells the parent a pick is complete. A
 * separate helper changes a control's text and repaints the parent behind it.
 */
#include "symbols/DlgSearchBar.h"

#include "win/MessageMap.h"
#include "win/WinApi.h"

#include <cstring>

CString DlgGroupInfo::GetKey() const
{
    // The length is capped at the array size, so a name filling the whole field needs no
    // terminator.
    return CString(group.szName, static_cast<int>(strnlen(group.szName, sizeof group.szName)));
}

CString DlgGroupInfo::GetName() const
{
    return CString(group.szText, static_cast<int>(strnlen(group.szText, sizeof group.szText)));
}

IMPLEMENT_DYNAMIC(CDlgSearchBar, CXTResizeDialog)

BEGIN_MESSAGE_MAP(CDlgSearchBar, CXTResizeDialog)
END_MESSAGE_MAP()

CDlgSearchBar::CDlgSearchBar(UINT nIDTemplate, CWnd* pParent)
    : CXTResizeDialog(nIDTemplate, pParent), m_nTemplateID(nIDTemplate)
{
}

CDlgSearchBar::~CDlgSearchBar() = default;

int CDlgSearchBar::LoadGroupItem(DlgGroupInfo*, int, const CString&) { return 0; }

void CDlgSearchBar::ResetSelection() {}

void CDlgSearchBar::GetSelectedSymbol(CString& strID, CString& strName)
{
    strID = m_strSelID;
    strName = m_strSelName;
}

void CDlgSearchBar::GetSelectedInfo(CSymbolInfoFutOpt*& pLeg, int& nValue)
{
    pLeg = m_pLeg1;
    nValue = m_nValue1;
}

void CDlgSearchBar::GetSelectedInfo2(CSymbolInfoFutOpt*& pLeg, int& nValue)
{
    pLeg = m_pLeg2;
    nValue = m_nValue2;
}

// Returns 0 and leaves both outputs untouched.
int CDlgSearchBar::GetStrategyText(CString&, NX_BS&) { return 0; }

void CDlgSearchBar::PostPickDone()
{
    // Posted, not sent, so this call returns before the parent handles its OK command.
    if (CWnd* parent = GetParent()) parent->PostMessage(WM_COMMAND, IDOK, 0);
}

void SetTextRepaintParent(CWnd* pWnd, const CString& strText)
{
    if (!pWnd || !::IsWindow(pWnd->GetSafeHwnd())) return;
    pWnd->SetWindowText(strText);
    pWnd->UpdateWindow();
    if (CWnd* parent = pWnd->GetParent()) {
        CRect rc;
        pWnd->GetWindowRect(&rc);
        // GetWindowRect gives screen coordinates, but InvalidateRect expects the parent's client
        // coordinates.
        parent->ScreenToClient(&rc);
        parent->InvalidateRect(&rc, TRUE);
        parent->UpdateWindow();
    }
}
