// The compact odd-lot window on a service that offers intraday odd lots: the
// chosen session button reads as chosen beside the other one, and the
// intraday picture lies where the form leaves it room, over no control.
#include "FormsEnv.h"

#include "frame/TradeConfigInfo.h"
#include "mini/MiniHVRTradeStock.h"
#include "support/Canvas.h"

#include <algorithm>
#include <map>

using namespace formstest;

namespace {

class OddLotTest : public FormsEnv {
protected:
    void SetUp() override
    {
        FormsEnv::SetUp();
        // An assertion that fails in the base SetUp returns from that function only, so the
        // failure has to be looked for here before the deal manager is used.
        if (HasFatalFailure()) return;
        TradeDefaultSetting rec;
        // The record is read, changed in one field and written back, so the other defaults keep
        // their values. This happens before a test opens its window.
        deal->GetTradeDefault(rec);
        rec.IntradayOddLot = 1;
        deal->SetTradeDefault(rec);
    }
    // Gives a control's place in the client coordinates of its window; the control must exist,
    // since the lookup is not checked.
    CRect RectOf(CWnd* wnd, int id)
    {
        CRect rc;
        wnd->GetDlgItem(id)->GetWindowRect(&rc);
        wnd->ScreenToClient(&rc);
        return rc;
    }
};

// Pixels of exactly this colour are counted as the picture, so the form must not paint it anywhere
// else.
constexpr COLORREF kPictureGround = RGB(255, 255, 200);

// The most common colour of a rectangle of the picture: a button's face.
COLORREF FaceOf(const vx::Image& img, const CRect& rc)
{
    // Two pixels are left off each side to keep the border out of the count. The rectangle must
    // therefore be more than 4 pixels wide and high, or there is no colour to return.
    std::map<COLORREF, int> count;
    for (LONG y = rc.top + 2; y < rc.bottom - 2; ++y)
        for (LONG x = rc.left + 2; x < rc.right - 2; ++x) ++count[img.At(x, y)];
    return std::max_element(count.begin(), count.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
}

}  // namespace

TEST_F(OddLotTest, TheChosenSessionReadsAsChosen)
{
    std::unique_ptr<CMiniTradeBase> made = OpenMini(7);
    auto* wnd = dynamic_cast<CMiniHVRTradeStockOdd*>(made.get());
    ASSERT_NE(wnd, nullptr);
    // Both buttons are chosen in turn, so the second pass also shows that the first choice gives
    // way.
    for (int chosen : {int(IDC_MS_BOARDLOT), int(IDC_MS_ODDLOT)}) {
        const int other = chosen == IDC_MS_BOARDLOT ? IDC_MS_ODDLOT : IDC_MS_BOARDLOT;
        wnd->SendMessage(WM_COMMAND, MAKEWPARAM(chosen, BN_CLICKED),
                         reinterpret_cast<LPARAM>(wnd->GetDlgItem(chosen)->GetSafeHwnd()));
        vx::PumpMessages();
        SCOPED_TRACE("chosen " + std::to_string(chosen));
        EXPECT_EQ(wnd->GetTT(), chosen == IDC_MS_BOARDLOT ? 11 : 1);
        const vx::Image img = vx::RenderWindow(wnd->GetSafeHwnd());
        // Only a difference between the two faces is asked for, so a change of theme colours does
        // not break the test.
        EXPECT_NE(FaceOf(img, RectOf(wnd, chosen)), FaceOf(img, RectOf(wnd, other)));
    }
}

TEST_F(OddLotTest, TheIntradayPictureLiesOverNoControl)
{
    std::unique_ptr<CMiniTradeBase> made = OpenMini(7);
    auto* wnd = dynamic_cast<CMiniHVRTradeStockOdd*>(made.get());
    ASSERT_NE(wnd, nullptr);
    ASSERT_EQ(wnd->GetTT(), 11);
    const CRect grid = RectOf(wnd, IDC_MS_INFO);
    CRect client;
    wnd->GetClientRect(&client);
    // At the template's height, and with room below the information grid.
    for (int height : {static_cast<int>(client.Height()), static_cast<int>(grid.bottom) + 70}) {
        SCOPED_TRACE("height " + std::to_string(height));
        wnd->SetWindowPos(nullptr, 0, 0, client.Width(), height, SWP_NOMOVE | SWP_NOZORDER);
        Canvas c(client.Width(), height);
        // The form's background alone is painted into a memory canvas, without its controls, so
        // picture pixels that a control would hide on screen can still be counted.
        wnd->FillFormColor(&c.dc, CRect(0, 0, client.Width(), height));
        int shown = 0, covered = 0;
        for (CWnd* k = wnd->GetWindow(GW_CHILD); k; k = k->GetWindow(GW_HWNDNEXT)) {
            if (!(k->GetStyle() & WS_VISIBLE)) continue;
            CRect at;
            k->GetWindowRect(&at);
            wnd->ScreenToClient(&at);
            // The control's rectangle is clipped to the canvas, as a control may reach past the
            // height being tried. A pixel under two controls counts twice, which does no harm
            // where zero is expected.
            for (LONG y = std::max<LONG>(0, at.top); y < std::min<LONG>(height, at.bottom); ++y)
                for (LONG x = std::max<LONG>(0, at.left); x < std::min<LONG>(client.Width(), at.right); ++x)
                    if (c.At(x, y) == kPictureGround) ++covered;
        }
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < client.Width(); ++x)
                if (c.At(x, y) == kPictureGround) ++shown;
        EXPECT_EQ(covered, 0) << "the picture lies under a control";
        // The picture is required only when the window is taller than its template; at the
        // template's height it may be absent, but must still not lie under a control.
        if (height > client.Height()) {
            EXPECT_GT(shown, 0) << "room for the picture, and none drawn";
        }
    }
}
