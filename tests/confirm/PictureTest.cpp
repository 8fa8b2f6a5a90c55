// The confirmation dialog as a picture: a stock, a futures and a two-leg option
// order in each view, written beside the tests ("confirm_grid.png",
// "confirm_list.png") to be looked at.
#include "ConfirmEnv.h"

#include "confirm/AuthConfirm.h"
#include "confirm/ConfirmWnd.h"
#include "frame/TradeColor.h"
#include "vxcommon/UiScript.h"
#include "win/Gdi.h"
#include "win/Time.h"

namespace confirmtest {
namespace {

using Picture = ConfirmEnv;

TEST_F(Picture, DialogWithAStockAFuturesAndATwoLegOptionOrder)
{
    COrder stock = Stock(), future = Future(), option = OptionSpread();
    future.DealTime = CTime(2026, 12, 28, 9, 0, 0).GetTime();
    for (auto [broker, file] : {std::pair{0, "confirm_grid.png"}, std::pair{5, "confirm_list.png"}}) {
        SetBroker(broker);
        vx::UiScript ui;
        CAuthConfirm dlg(CWnd::FromHandle(host));
        dlg.SetShowPassword(1);
        dlg.SetAction(AUTH_MULTI_NEW);
        for (COrder* o : {&stock, &future, &option}) dlg.AddOrder(o);
        vx::Image img;
        ui.OnDialog([&](HWND h) {
            // taller than its first fit, so that all three orders show
            CRect w;
            dlg.GetWindowRect(&w);
            dlg.MoveWindow(w.left, w.top, w.Width(), w.Height() + dlg.GetOrderHeight() * (broker == 0 ? 1 : 1) + 40);
            img = vx::RenderWindow(h);
            EXPECT_TRUE(img.SavePng(file));
            vx::PressButton(h, 8);
        });
        dlg.DoModal();
        ASSERT_GT(img.width, 300) << file;
        ASSERT_GT(img.height, 200) << file;
        int buy = 0, sell = 0, frames = 0;  // the sides' colours appear in the list
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                COLORREF c = img.At(x, y);
                buy += c == GetColor(broker == 0 ? 2 : 0);
                sell += c == GetColor(broker == 0 ? 3 : 1);
                frames += c == 0xB1B3B6u;
            }
        if (broker == 0) {  // the grid's badges and cells carry the sides' colours
            EXPECT_GT(buy, 20);
            EXPECT_GT(sell, 20);
        } else {  // the table's frames
            EXPECT_GT(frames, 200);
        }
    }
}

// More orders than the owner-drawn table shows: its scroll bar stands at the
// right, its thumb a third down after a page ("confirm_list_scroll.png").
TEST_F(Picture, ListWithMoreOrdersThanFitShowsItsScrollBar)
{
    SetBroker(5);
    std::vector<COrder> orders;
    for (int i = 0; i < 9; ++i) orders.push_back(i % 3 == 0 ? Stock() : i % 3 == 1 ? Future() : OptionSpread());
    vx::UiScript ui;
    CAuthConfirm dlg(CWnd::FromHandle(host));
    dlg.SetShowPassword(1);
    dlg.SetAction(AUTH_MULTI_NEW);
    for (COrder& o : orders) dlg.AddOrder(&o);
    vx::Image img;
    int pos = -1, rows = 0;
    CRect bar;
    ui.OnDialog([&](HWND h) {
        auto* list = dynamic_cast<CConfirmWnd*>(dlg.GetView());
        ASSERT_NE(list, nullptr);
        list->SendMessage(WM_KEYDOWN, VK_NEXT, 0);  // a page down
        pos = list->GetScrollPos();
        rows = list->GetRowsPerPage();
        CRect frame, client, dialog;
        list->CWnd::GetWindowRect(&frame);
        list->GetClientRect(&client);
        ::GetWindowRect(h, &dialog);
        bar = CRect(frame.left + client.Width(), frame.top, frame.right, frame.bottom);
        bar.OffsetRect(-dialog.left, -dialog.top);
        img = vx::RenderWindow(h);
        EXPECT_TRUE(img.SavePng("confirm_list_scroll.png"));
        vx::PressButton(h, 8);
    });
    dlg.DoModal();
    ASSERT_GT(rows, 0);
    ASSERT_LT(rows, 9);
    EXPECT_EQ(pos, rows);
    ASSERT_EQ(bar.Width(), GetSystemMetrics(SM_CXVSCROLL));
    // The strip is drawn: its track's light grey and the raised thumb and arrows.
    int track = 0, face = 0;
    for (int y = bar.top; y < bar.bottom; ++y)
        for (int x = bar.left; x < bar.right; ++x) {
            const COLORREF c = img.At(x, y);
            track += c == RGB(240, 240, 240);
            face += c == GetSysColor(COLOR_BTNFACE);
        }
    EXPECT_GT(track, bar.Width() * 20);
    EXPECT_GT(face, bar.Width() * 20);
}

}  // namespace
}  // namespace confirmtest
