// The toolkit's resizable dialog: a CDialog whose controls follow the window's
// size by simple rules. Each rule ties a control's top-left and bottom-right
// corners to fractions of the size change (0: stays, 1: moves the whole change),
// so SetResize(id, XT_RESIZE(0, 0), XT_RESIZE(1, 1)) stretches a control with the
// window. The window cannot be made smaller than it was at initialisation.
#pragma once

#include "win/Dialog.h"

#include <vector>

struct XT_RESIZEPOINT {
    double x = 0;
    double y = 0;
};
inline XT_RESIZEPOINT XT_RESIZE(double x, double y) { return XT_RESIZEPOINT{x, y}; }
#define SZ_TOP_LEFT XT_RESIZE(0, 0)
#define SZ_TOP_RIGHT XT_RESIZE(1, 0)
#define SZ_BOTTOM_LEFT XT_RESIZE(0, 1)
#define SZ_BOTTOM_RIGHT XT_RESIZE(1, 1)

// Flags of the resizable dialog.
#define xtResizeNoSizeIcon 0x01
#define xtResizeNoMinsize 0x02

class CXTResize {
public:
    explicit CXTResize(CWnd* wnd, UINT flags = 0) : m_pWnd(wnd), m_nResizeFlags(flags) {}
    virtual ~CXTResize() = default;

    BOOL SetResize(UINT id, XT_RESIZEPOINT topLeft, XT_RESIZEPOINT bottomRight);
    void SetFlag(UINT flag) { m_nResizeFlags |= flag; }
    // Records the client size and each control's place (at initialisation).
    void Init();
    // Moves the controls for the current client size.
    void Size();
    CSize GetInitialWindowSize() const { return m_initialWindow; }

protected:
    struct Rule {
        UINT id;
        XT_RESIZEPOINT tl, br;
        CRect initial;
        bool known = false;
    };
    CWnd* m_pWnd;
    UINT m_nResizeFlags;
    std::vector<Rule> m_rules;
    CSize m_initialClient;
    CSize m_initialWindow;
    bool m_bInit = false;
};

class CXTResizeDialog : public CDialog, public CXTResize {
    DECLARE_DYNAMIC(CXTResizeDialog)
public:
    CXTResizeDialog();
    explicit CXTResizeDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr, UINT flags = 0);

    BOOL OnInitDialog() override;

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* mmi);
    DECLARE_MESSAGE_MAP()
};
