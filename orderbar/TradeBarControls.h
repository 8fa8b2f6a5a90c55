// The order-bar contexts' own controls: the order-box check box (CBktButton),
// the account-menu button with its popup menu (CDropDownButton), the variant
// corner button, and the popup menus the contexts open.
#pragma once

#include "win/Controls.h"
#include "win/Gdi.h"
#include "xtp/XtpButton.h"

#include <functional>
#include <map>
#include <vector>

// A popup menu as the contexts build it: items in order, each an id and a
// caption (Big5), with a check mark.
struct TradeBarMenuItem {
    UINT nID;               // 0: a label that cannot be chosen
    CString strText;
    BOOL bChecked = FALSE;
    int nImage = -1;        // gallery items: the icon of the item
};
using TradeBarMenu = std::vector<TradeBarMenuItem>;

// Shows a popup menu at a screen point and returns the chosen item's id, 0
// when it was dismissed (its index in *pIndex, -1 then). The headless session
// has no user at a menu: a test or the host installs a chooser, which answers
// the index of the item it picks (-1: none); without one every menu is
// dismissed.
using TradeBarMenuChooser = std::function<int(HWND owner, const TradeBarMenu& menu, POINT at)>;
UINT TrackTradeBarMenu(HWND owner, const TradeBarMenu& menu, POINT at, int* pIndex = nullptr);
void SetTradeBarMenuChooser(TradeBarMenuChooser chooser);

// The order-box control: a plain Windows check box, or (not plain) a toolkit
// owner-drawn button with a theme.
class CBktButton : public CXTButton {
    DECLARE_DYNAMIC(CBktButton)
public:
    CBktButton() = default;
    BOOL Init();
    int IsPlain() const { return m_bPlain; }
    void SetPlain(int bPlain) { m_bPlain = bPlain; }

protected:
    int m_bPlain = 1;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
};

// A toolkit button with a popup menu whose items run handlers of the owning
// context.
template <class TReserved, class TOwner>
class CDropDownButton : public CXTButton {
public:
    using Handler = void (TOwner::*)();
    CDropDownButton() = default;
    ~CDropDownButton() override { ClearMenu(); }

    void ClearMenu() {
        m_menu.clear();
        m_handlers.clear();
    }
    void AddItem(UINT nID, const CString& strText, Handler handler) {
        m_menu.push_back(TradeBarMenuItem{nID, strText, FALSE});
        m_handlers[nID] = handler;
    }
    const TradeBarMenu& GetMenu() const { return m_menu; }
    // Opens the menu at the button's left and bottom edge and runs the chosen
    // item's handler on the owner.
    void TrackMenu(TOwner* owner) {
        if (!GetSafeHwnd() || m_menu.empty()) return;
        CRect rc;
        GetWindowRect(&rc);
        UINT id = TrackTradeBarMenu(GetSafeHwnd(), m_menu, POINT{rc.left, rc.bottom});
        auto it = m_handlers.lower_bound(id);
        if (it != m_handlers.end() && it->first == id && owner) (owner->*(it->second))();
    }

protected:
    TradeBarMenu m_menu;
    std::map<UINT, Handler> m_handlers;

    // The toolkit's drawing, then the arrow in a 10-pixel strip at the right.
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override {
        CXTButton::DrawItem(lpDIS);
        CRect rc(lpDIS->rcItem);
        if (rc.Width() < 10) return;
        const int x = rc.right - 10, y = rc.top + rc.Height() / 2;
        HDC dc = lpDIS->hDC;
        HPEN pen = ::CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
        HGDIOBJ old = ::SelectObject(dc, pen);
        const int lines[5][4] = {{x + 5, y + 3, x + 8, y - 3}, {x + 5, y + 4, x + 8, y - 2},
                                 {x + 1, y - 2, x + 4, y + 4}, {x + 4, y + 4, x, y - 3},
                                 {x + 1, y - 2, x + 9, y - 2}};
        for (const auto& l : lines) {
            ::MoveToEx(dc, l[0], l[1], nullptr);
            ::LineTo(dc, l[2], l[3]);
        }
        ::SelectObject(dc, old);
        ::DeleteObject(pen);
    }
};

// The corner button 748 that the host gives its own meaning (-8).
class CVariantButton : public CXTButton {
    DECLARE_DYNAMIC(CVariantButton)
public:
    CVariantButton() = default;
};
