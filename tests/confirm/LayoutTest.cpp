// The confirmation dialog's size: fitted to its orders, controls glued to the
// bottom edge, the width locked, the frame's edges and the grip.
#include "ConfirmEnv.h"

#include "confirm/AuthConfirm.h"
#include "support/FormCheck.h"
#include "vxcommon/UiScript.h"
#include "win/Time.h"

#include <functional>

namespace confirmtest {
namespace {

// A dialog whose frame answers every hit test with a chosen part.
class HitDialog : public CAuthConfirm
{
public:
    using CAuthConfirm::CAuthConfirm;
    LRESULT frameHit = HTCLIENT;
    LRESULT DefWindowProc(UINT m, WPARAM w, LPARAM l) override
    {
        if (m == WM_NCHITTEST) return frameHit;
        return CAuthConfirm::DefWindowProc(m, w, l);
    }
};

class Layout : public ConfirmEnv
{
protected:
    struct Seen {
        int height = 0, expected = 0;
        CRect list, place;
        int listWidth = 0;
    };
    Seen Open(std::vector<COrder*> orders, std::function<void(HitDialog&)> more = nullptr, AUTH_OPTION action = AUTH_NEW)
    {
        Seen s;
        vx::UiScript ui;
        HitDialog dlg(CWnd::FromHandle(host));
        dlg.SetShowPassword(1);
        dlg.SetAction(action);
        for (COrder* o : orders) dlg.AddOrder(o);
        ui.OnDialog([&](HWND) {
            CRect w, b;
            dlg.GetWindowRect(&w);
            s.height = w.Height();
            dlg.GetDlgItem(1)->GetWindowRect(&b);
            CRect place;
            dlg.GetDlgItem(CAuthConfirm::IDC_LIST_PLACE)->GetWindowRect(&place);
            dlg.ScreenToClient(&place);
            s.place = place;
            int Y = GetSystemMetrics(SM_CYSIZE), T = GetSystemMetrics(SM_CYCAPTION), B = b.Height();
            int h = dlg.GetOrderHeight();
            bool grid = dlg.GetView()->GetRatio() == 0.0f;
            size_t n = orders.size();
            s.expected = grid ? place.top + (n > 1 ? 2 * h : h) + Y + T + B + 22
                         : n == 1 ? place.top + h + Y + T + B + 11
                                  : static_cast<int>(h * 1.6 + place.top + 11 + B + Y + T);
            dlg.GetView()->GetWindowRect(&s.list);
            s.listWidth = dlg.GetListWidth();
            if (more) more(dlg);
            vx::PressButton(dlg.m_hWnd, 8);
        });
        dlg.DoModal();
        return s;
    }
    COrder a = Stock(), b = Future(), c = OptionSpread(), d = Stock("2317.TW", 'S');
};

TEST_F(Layout, HeightFollowsTheViewAndTheNumberOfOrders)
{
    for (int broker : {0, 5}) {
        SetBroker(broker);
        for (auto orders : {std::vector<COrder*>{&a}, std::vector<COrder*>{&a, &b}, std::vector<COrder*>{&a, &b, &c, &d}}) {
            Seen s = Open(orders);
            EXPECT_EQ(s.height, s.expected) << "broker " << broker << ", " << orders.size() << " orders";
            EXPECT_GT(s.height, 100);
        }
    }
}

TEST_F(Layout, AListWiderThanItsPlaceWidensTheDialog)
{
    SetBroker(5);
    a.strProdName = B5(u8"一個名字很長很長很長很長很長很長很長很長很長很長很長很長很長的商品").c_str();
    Seen s = Open({&a});
    ASSERT_GT(s.listWidth, 0);
    EXPECT_GE(s.place.Width(), s.listWidth);  // the list's place grew to what the table needs
    EXPECT_GE(s.list.Width(), s.listWidth);
}

TEST_F(Layout, ResizingKeepsTheBottomRowGluedAndTheWidthLocked)
{
    Open({&a, &b}, [&](HitDialog& dlg) {
        CRect w;
        dlg.GetWindowRect(&w);
        for (int h : {w.Height() - 40, w.Height() + 120}) {
            dlg.MoveWindow(w.left, w.top, w.Width(), h, TRUE);
            CRect client;
            dlg.GetClientRect(&client);
            for (int id : {1, 8, 650, 710, 730}) {
                CRect r;
                dlg.GetDlgItem(id)->GetWindowRect(&r);
                dlg.ScreenToClient(&r);
                EXPECT_GE(r.top, client.bottom - 45) << id;  // never more than 45 pixels up
                EXPECT_LE(r.bottom, client.bottom) << id;
            }
            CRect list;
            dlg.GetView()->GetWindowRect(&list);
            dlg.ScreenToClient(&list);
            EXPECT_EQ(client.bottom - list.bottom, dlg.GetBottomMargin(CAuthConfirm::IDC_LIST_PLACE));
            CRect ok, cancel;
            dlg.GetDlgItem(8)->GetWindowRect(&cancel);
            dlg.ScreenToClient(&cancel);
            EXPECT_EQ(cancel.right, list.right);  // the buttons line up with the list
        }
        MINMAXINFO mmi{};
        mmi.ptMaxTrackSize.x = 5000;
        dlg.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
        EXPECT_EQ(mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x);
        EXPECT_EQ(mmi.ptMaxSize.x, mmi.ptMinTrackSize.x);
        EXPECT_GT(mmi.ptMinTrackSize.x, 0);
    });
}

TEST_F(Layout, SideEdgesDoNotSizeAndTheGripDoes)
{
    Open({&a}, [&](HitDialog& dlg) {
        dlg.UpdateWindow();
        dlg.Invalidate();
        dlg.UpdateWindow();  // the first paint places the grip
        CRect grip = dlg.GetGripperRect();
        ASSERT_FALSE(grip.IsRectEmpty());
        for (LRESULT edge : {HTLEFT, HTRIGHT, HTTOPLEFT, HTTOPRIGHT, HTBOTTOMLEFT}) {
            dlg.frameHit = edge;
            EXPECT_EQ(dlg.SendMessage(WM_NCHITTEST, 0, 0), HTBORDER) << edge;
        }
        dlg.frameHit = HTBOTTOM;
        EXPECT_EQ(dlg.SendMessage(WM_NCHITTEST, 0, 0), HTBOTTOM);
        CPoint in(grip.left + 3, grip.top + 3);
        dlg.ClientToScreen(&in);
        dlg.frameHit = HTCLIENT;
        EXPECT_EQ(dlg.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(in.x, in.y)), HTBOTTOMRIGHT);
    });
}

// Fitting again keeps the size: the width is the window's, frame included, so
// that a second fit does not lose the frame and cut the list's right edge.
TEST_F(Layout, FittingAgainKeepsTheWindowsSize)
{
    Open({&a, &b}, [&](HitDialog& dlg) {
        CRect first;
        dlg.GetWindowRect(&first);
        dlg.FitToOrders();
        dlg.FitToOrders();
        CRect again;
        dlg.GetWindowRect(&again);
        EXPECT_EQ(again.Width(), first.Width());
        EXPECT_EQ(again.Height(), first.Height());
    });
}

// With the password row, the information line under the list (the
// settlement date of one futures or options order, the note of a list of
// new orders) stands whole above it, in each view, and nothing of the bottom
// rows covers or cuts another.
TEST_F(Layout, TheInformationLineStandsAboveThePasswordRow)
{
    b.DealTime = CTime(2026, 12, 29, 0, 0, 0).GetTime();
    struct Case { std::vector<COrder*> orders; AUTH_OPTION action; int line; };
    const Case cases[] = {{{&b}, AUTH_NEW, 652}, {{&a, &b}, AUTH_MULTI_NEW, 653}};
    for (int broker : {0, 5}) {
        SetBroker(broker);
        for (const Case& c : cases) {
            std::vector<std::string> faults;
            CRect line, password;
            CString text;
            Open(c.orders, [&](HitDialog& dlg) {
                faults = formcheck::Faults(dlg.m_hWnd);
                dlg.GetDlgItem(c.line)->GetWindowRect(&line);
                dlg.GetDlgItem(c.line)->GetWindowText(text);
                dlg.GetDlgItem(710)->GetWindowRect(&password);
            }, c.action);
            const std::string what = "broker " + std::to_string(broker) + ", line " + std::to_string(c.line);
            EXPECT_FALSE(text.IsEmpty()) << what;
            EXPECT_TRUE(faults.empty()) << what << ": " << formcheck::Lines(faults);
            EXPECT_LE(line.bottom, password.top) << what;
        }
    }
}

}  // namespace
}  // namespace confirmtest
