// CDlgSearchBar: one page of the symbol search dialog (CSymbolDlgSearch), a
// child dialog that the dialog creates from its run-time class, places on its
// page rectangle and shows when the page's deal type is active.
//
// The dialog feeds a page with LoadGroupItem (the clicked entry of a group of
// its left half) and reads it on OK with GetSelectedSymbol, GetSelectedInfo,
// GetSelectedInfo2 and, for the option combination page, GetStrategyText. A
// page that completes a pick by itself posts WM_COMMAND IDOK to its parent;
// Enter and Esc inside a page never end the page (OnOK and OnCancel are empty).
//
// A page class of its own file plugs in by its run-time class alone: it derives
// from CDlgSearchBar, can be made without arguments (a constructor whose parent
// defaults to null), and is declared with DECLARE_DYNCREATE and defined with
// IMPLEMENT_DYNCREATE(<class>, CDlgSearchBar). The dialog finds it by its class
// name (see SymbolDlgSearch.h) and gives it its template id (m_nTemplateID)
// before creating its window.
#pragma once

#include "nxproxy/NXTypes.h"
#include "win/Array.h"
#include "win/String.h"
#include "xtp/XtpResizeDialog.h"
#include "zarazeve/ZARazeve.h"

class CSymbolInfoFutOpt;
class CShortcutPanePanel;

// One group of the search dialog's shortcut bar.
struct DlgGroupInfo {
    explicit DlgGroupInfo(int root = 0) : nRoot(root) {}

    GroupInfo group{};  // key (szName, at most 16 characters), name (szText), entry flag (dwValue; 0: no entries)
    int nRoot = 0;      // the group's deal type: the page it opens and the saved-state root
    CShortcutPanePanel* pPane = nullptr;  // owned by the dialog
    CPtrArray* pNodes = nullptr;          // CPrivateNode* entries; null for symbol-library groups
    int bMarket = 0;  // 1 for the futures, futures-spread, option and option-combination groups

    CString GetKey() const;   // the group key as text
    CString GetName() const;  // the group name as text
};

// The notice a page's button grid sends its page when a button is picked:
// wParam's low word the gesture (0 click, 2 Enter or double click), lParam the
// button's data.
#define WM_GRID_PICK (WM_USER + 312)

class CDlgSearchBar : public CXTResizeDialog {
    DECLARE_DYNAMIC(CDlgSearchBar)
public:
    CDlgSearchBar(UINT nIDTemplate, CWnd* pParent);
    ~CDlgSearchBar() override;

    // Loads the clicked entry of a group (item id = its index in the group,
    // caption = its text). 1 when handled; the base handles nothing.
    virtual int LoadGroupItem(DlgGroupInfo* pGroup, int nItem, const CString& strCaption);
    // Clears what the page shows (the base has nothing to clear).
    virtual void ResetSelection();
    virtual void GetSelectedSymbol(CString& strID, CString& strName);
    virtual void GetSelectedInfo(CSymbolInfoFutOpt*& pLeg, int& nValue);
    virtual void GetSelectedInfo2(CSymbolInfoFutOpt*& pLeg, int& nValue);
    // The option combination's description and side; 0 (nothing) on every
    // page but the option combination page, which overrides it.
    virtual int GetStrategyText(CString& strText, NX_BS& eSide);

    UINT m_nTemplateID = 0;  // the page's template, set by the dialog

    // The pick (kept until the next pick; read by the dialog on OK).
    CString m_strSelID;
    CString m_strSelName;
    CSymbolInfoFutOpt* m_pLeg1 = nullptr;
    int m_nValue1 = -1;
    CSymbolInfoFutOpt* m_pLeg2 = nullptr;
    int m_nValue2 = -1;

protected:
    void OnOK() override {}
    void OnCancel() override {}
    // Posts WM_COMMAND IDOK to the search dialog: the pick is complete.
    void PostPickDone();
    DECLARE_MESSAGE_MAP()
};

// Sets a window's text and redraws it together with the part of its parent it
// covers, so that a label over a painted background redraws cleanly. Nothing
// when the window does not exist.
void SetTextRepaintParent(CWnd* pWnd, const CString& strText);
