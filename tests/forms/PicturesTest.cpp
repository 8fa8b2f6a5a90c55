// The pictures the compact windows name: the quote button shows the quote
// window's sign (bitmap 50823 through its image list) and releases it with
// the window; the side buttons show their pieces of bitmap 50826, each
// side's word in the side's colour.
#include "FormsEnv.h"

#include "frame/TradeColor.h"
#include "xtp/XtpButton.h"
#include "xtp/XtpImageManager.h"

using namespace formstest;

class PicturesTest : public FormsEnv {};

TEST_F(PicturesTest, TheQuoteButtonShowsItsPictureUntilTheWindowGoes)
{
    for (TRADE_TYPE type : {TRADE_TYPE(0), TRADE_TYPE(1), TRADE_TYPE(5), TRADE_TYPE(6)}) {
        SCOPED_TRACE("type " + std::to_string(type));
        std::unique_ptr<CMiniTradeBase> wnd = OpenMini(type);
        ASSERT_TRUE(wnd);
        auto* button = dynamic_cast<CXTButton*>(CWnd::FromHandlePermanent(wnd->GetDlgItem(IDC_MINI_QUOTE)->GetSafeHwnd()));
        ASSERT_NE(button, nullptr);
        const HICON icon = button->GetIcon();
        const CXTPImageManagerIcon* picture = CXTPImageManagerIcon::FromHandle(icon);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->GetBitmapID(), 50823u);
        EXPECT_EQ(picture->GetImageIndex(), 0);
        // Drawn: the chart's price line in red inside the button.
        const vx::Image img = vx::RenderWindow(button->GetSafeHwnd());
        int red = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                if (img.At(x, y) == RGB(200, 0, 0)) ++red;
        EXPECT_GT(red, 0);
        wnd->DestroyWindow();
        wnd.reset();
        EXPECT_EQ(CXTPImageManagerIcon::FromHandle(icon), nullptr) << "the image list outlived its window";
    }
}

TEST_F(PicturesTest, TheSideButtonsShowTheirSidesWords)
{
    std::unique_ptr<CMiniTradeBase> wnd = OpenMini(0);
    ASSERT_TRUE(wnd);
    struct Side {
        UINT id;
        const char* word;
        int colour;
    };
    for (const Side& s : {Side{IDC_MINI_BUY, "買進", 0}, Side{IDC_MINI_SELL, "賣出", 1}}) {
        SCOPED_TRACE(s.id);
        vx::StartTextRecording();
        (void)vx::RenderWindow(wnd->GetDlgItem(static_cast<int>(s.id))->GetSafeHwnd());
        const std::vector<vx::TextRecord> drawn = vx::StopTextRecording();
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].text, s.word);
        EXPECT_EQ(drawn[0].color, GetColor(s.colour));
    }
}
