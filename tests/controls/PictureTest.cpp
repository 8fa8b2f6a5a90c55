// Pictures of a price picker and of a select control, written as PNG files into
// the working folder for a person to look at.
#include "ControlsTestEnv.h"

#include "common/VxtPricePicker2.h"
#include "common/VxtSelectCtrl.h"
#include "frame/TradeColor.h"

namespace {

// Fixed quotes, so that repeated runs draw the same picture. The cast in FillData is unchecked, so
// attach this provider to a CVxtPricePicker2 only.
class Prices : public CPickerDataProvider {
public:
    BOOL FillData(CVxtPicker* picker) override {
        auto* p = static_cast<CVxtPricePicker2*>(picker);
        CStringArray limits, bids, asks, user;
        for (const char* l : {"1165.00", "955.00", "1060.00", "1060.00", "1280.00", "860.00"}) limits.Add(l);
        // In bid and ask entries the text before the semicolon becomes the text of the price cell.
        for (const char* b : {"1060.00;125", "1055.00;340", "1050.00;512", "1045.00;88", "1040.00;1024"}) bids.Add(b);
        for (const char* a : {"1065.00;97", "1070.00;230", "1075.00;61", "1080.00;405", "1165.00;12"}) asks.Add(a);
        for (const char* u : {"月線;1100.00", "季線;1050.00", "年線;980.00"}) user.Add(u);
        p->SetUpDowmPricePreClose(limits);
        p->SetBest5BidAsk(bids, asks);
        p->SetUserData(user);
        return TRUE;
    }
};

class PictureTest : public ControlsTest {};

TEST_F(PictureTest, PricePickerAndSelectControlAsPng) {
    ListenerWnd top;
    ASSERT_TRUE(top.CreateTop(200, 60));
    CVxtSelectCtrl select;
    ASSERT_TRUE(select.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 150, 32), &top, 501));
    Prices prices;
    auto* picker = new CVxtPricePicker2(&select, 0);
    picker->SetProvider(&prices);
    // The select control takes the picker over here, which is why nothing in the test deletes it.
    select.SetPicker(picker, 1);
    select.SetValue(1060);

    vx::Image ctrl = vx::RenderWindow(top.m_hWnd);
    ASSERT_TRUE(ctrl.SavePng("select_control.png"));
    // The edit is white and the drop strip shows a black arrow.
    EXPECT_EQ(ctrl.At(100, 20), RGB(255, 255, 255));
    // GetButtonRect answers in the select control's own client coordinates, but the picture shows
    // the parent window, so the strip goes through screen coordinates into the parent's. The scan
    // covers only the middle row, and one black pixel is enough.
    CRect strip = select.GetButtonRect();
    select.ClientToScreen(&strip);
    top.ScreenToClient(&strip);
    bool arrow = false;
    for (int x = strip.left; x < strip.right; ++x) arrow |= ctrl.At(x, strip.CenterPoint().y) == RGB(0, 0, 0);
    EXPECT_TRUE(arrow);

    CRect button = select.GetButtonRect();
    select.ClientToScreen(&button);
    // OnPick is given the strip in screen coordinates. It has to succeed before the popup's window
    // can be rendered and measured.
    ASSERT_TRUE(picker->OnPick(button, ""));
    // Recording spans only the popup's rendering, so a caption found below cannot come from the
    // control's picture above.
    vx::StartTextRecording();
    vx::Image popup = vx::RenderWindow(picker->m_hWnd);
    auto rec = vx::StopTextRecording();
    ASSERT_TRUE(popup.SavePng("price_picker.png"));
    CRect wr;
    picker->GetWindowRect(&wr);
    EXPECT_EQ(popup.width, wr.Width());
    // The last price is drawn white on entry 45.
    const CVxtPicker::ACTION_CELL* last = nullptr;
    // The loop has no break, so the last cell with this background wins. The pointer refers into
    // m_arrCells and holds only while that array is unchanged.
    for (const auto& c : picker->m_arrCells)
        if (c.clrBack == GetColor(45)) last = &c;
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(popup.At(last->rect.left + 2 + 1, last->rect.top + 2 + 1), GetColor(45));
    bool sawCaption = false;
    for (const auto& r : rec) sawCaption |= r.text == "成交價";
    EXPECT_TRUE(sawCaption);
}

}  // namespace
