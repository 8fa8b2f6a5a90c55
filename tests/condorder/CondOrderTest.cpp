// Conditional orders: the pages' checks and rows, the request records as the
// simulated broker receives them, and the confirmation's send (acceptance,
// refusal, time-out, Cancel during the wait, signing). The library runs as the
// host loads it, on the simulated broker and data service and the manual clock;
// the sheet and the confirmation are answered by the scripted user.
#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "frame/TradePriceSetting.h"
#include "grouporder/SmartOrderDlg.h"
#include "nxproxy/CAPlugin.h"
#include "nxproxy/NXProxy.h"
#include "nxproxy/NXSim.h"
#include "order/Order.h"
#include "order/StockMgr2.h"
#include "qdproxy/QDSim.h"
#include "vxcommon/UiScript.h"
#include "win/Big5.h"
#include "win/Clock.h"
#include "win/MessageLoop.h"
#include "win/WinApi.h"
#include "zarazeve/ZARazeve.h"

#include "support/LiveServices.h"
#include "support/OrderFill.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The u8 prefix fixes the bytes as UTF-8 whatever character set plain literals compile to, so the
// result compares equal to what vx::big5::ToUtf8 makes of the library's texts. In C++20 such
// literals are char8_t, hence the cast.
std::string U8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

// The dialog whose Cancel button HostProc presses when timer 77 fires. While it is null the timer
// only stops itself.
HWND g_cancelTarget = nullptr;
// Window procedure of the host window. Besides the scripted Cancel it answers 1 to messages from
// WM_USER up and leaves the rest to Windows.
LRESULT HostProc(HWND h, UINT m, WPARAM w, LPARAM l)
{
    if (m == WM_TIMER && w == 77) {
        // A window timer repeats until killed. Stopping it before the press keeps a later tick
        // from pressing Cancel again, perhaps on a dialog that is already gone.
        KillTimer(h, 77);
        if (g_cancelTarget) vx::PressButton(g_cancelTarget, IDCANCEL);
        return 0;
    }
    return m >= WM_USER ? 1 : DefWindowProcA(h, m, w, l);
}

// Signs in on live simulated services, then takes an order through two modal steps: RunSheet
// completes a condition page and RunConfirm sends what that page recorded. The rows array and the
// orders belong to the fixture because both steps hold plain pointers to them.
class CondTest : public vxtest::LiveServices {
protected:
    void SetUp() override
    {
        // Googletest calls TearDown even when SetUp stops here, and hostWnd then stays null.
        if (!OpenServices("CondTestHost", HostProc)) return;
        hostWnd = CWnd::FromHandle(host);
        SignIn("tradepw", "CAU1");
        StartTrading();
    }
    void TearDown() override
    {
        // The target is a global and outlives the test, so a stale window handle would otherwise
        // be there for the next test's timer.
        g_cancelTarget = nullptr;
        owned.clear();
        StopServices();
    }

    // Makes a limit order that the fixture owns; the returned pointer holds until TearDown. The
    // volume is in shares, so the default 5000 is 5 lots on the pages. Growth of the vector moves
    // the unique_ptrs, not the orders they point to.
    COrder* Stock(const char* id = "2330.TW", int vol = 5000, double price = 1060, NX_BS bs = NX_BS_BUY)
    {
        owned.push_back(CashLimitOrder(id, vol, price, bs, "A1"));
        owned.back()->strAccUI = "A1-stock";
        return owned.back().get();
    }
    // Starts from a stock order and overwrites what makes it a futures order, including the
    // dealing account A2 and its key. The volume 2 counts contracts here and reaches the record
    // undivided.
    COrder* Futures()
    {
        COrder* o = Stock("TXFA7.TF", 2, 23000);
        o->eType = NX_DEAL_FUTURE;
        o->eTT = NX_TT_FUTURE;
        o->eOffset = NX_OFFSET_OPEN;
        o->strAccDeal = "A2";
        o->strAccKey = "A2-KEY";
        return o;
    }

    // Runs the sheet on the order; act fills the shown page. Returns the
    // sheet's result; when OK left the sheet open the script cancels it.
    INT_PTR RunSheet(CSmartOrderDlg& sheet, COrder* order, std::function<void(CWnd* page)> act, int pageIndex = 0)
    {
        // CPtrArray does not delete what its pointers name, so the previous rows go through
        // ClearRainbowRows before the array itself is replaced.
        if (rows) ClearRainbowRows(rows.get());
        rows = std::make_unique<CPtrArray>();
        EXPECT_EQ(sheet.SetOrder(order), 1);
        // The three pages write into one array, so RowTexts finds the rows whichever page was
        // completed. The fixture keeps the array alive for the confirmation that follows the
        // sheet.
        sheet.m_tabTouchPrice.SetRainbowRows(rows.get());
        sheet.m_tabTouchVolume.SetRainbowRows(rows.get());
        sheet.m_tabTimeSliced.SetRainbowRows(rows.get());
        // Current() rather than the member ui: a test that declares a UiScript of its own collects
        // the boxes there, and the dialog action has to go to the same script.
        vx::UiScript::Current()->OnDialog([&, act, pageIndex](HWND dlg) {
            sheet.SetActivePage(pageIndex);
            act(sheet.GetActivePage());
            // Counted after act has run, so a box raised while filling the page is not taken for a
            // refusal. The slicing test shows one such box: the count is 1 before and after OK,
            // and the sheet is not cancelled.
            const size_t before = vx::UiScript::Current()->Boxes().size();
            vx::PressButton(dlg, IDOK);
            // Every refused check shows a message and keeps the sheet open.
            if (vx::UiScript::Current()->Boxes().size() > before) vx::PressButton(dlg, IDCANCEL);
        });
        return sheet.DoModal();
    }
    // The text of every row, its segments joined by "|".
    std::vector<std::string> RowTexts() const
    {
        // The array holds rows, and a row is itself an array of RainbowTextSeg pointers. The texts
        // are Big5 and are converted to compare with U8 literals. RunSheet must have run first, as
        // rows is null until then.
        std::vector<std::string> out;
        for (INT_PTR i = 0; i < rows->GetSize(); ++i) {
            auto* row = static_cast<CPtrArray*>(rows->GetAt(i));
            std::string s;
            for (INT_PTR j = 0; j < row->GetSize(); ++j)
                s += (j ? "|" : "") + vx::big5::ToUtf8(static_cast<RainbowTextSeg*>(row->GetAt(j))->GetText().GetString());
            out.push_back(s);
        }
        return out;
    }

    // The confirmation of a completed page: its head lines, order, record and rows.
    INT_PTR RunConfirm(CSmartOrderPage& page, COrder* order, std::function<void(HWND)> act)
    {
        // Stands in for the host's step after the sheet. The page must outlive the call, because
        // the confirmation gets the addresses of its records and its rows.
        CSmartAuthConfirmDlg confirm(hostWnd);
        confirm.SetHeadLine1(page.m_strHead[0]);
        confirm.SetHeadLine2(page.m_strHead[1]);
        confirm.SetHeadLine3(page.m_strHead[2]);
        confirm.SetOrder(order);
        // Both records are handed over and the order's market decides which one goes out: 6488.TW
        // arrives at the broker as an IOrder, TXFA7.TF as a TFXIOrder.
        confirm.SetIOrderInfo(&page.m_IOrderInfo);
        confirm.SetTFXIOrderInfo(&page.m_TFXIOrderInfo);
        confirm.SetRainbowRows(page.GetRainbowRows());
        vx::UiScript::Current()->OnDialog(std::move(act));
        return confirm.DoModal();
    }
    // A touch-price sheet of the order, completed, then its confirmation with OK.
    INT_PTR SendTouchPrice(COrder* order, std::function<void(HWND)> act = nullptr)
    {
        // The sheet owns the page, so it has to stay in scope until the confirmation has finished.
        CSmartOrderDlg sheet("cond", hostWnd, 0);
        EXPECT_EQ(RunSheet(sheet, order, [](CWnd* p) {
                      p->CheckDlgButton(732, BST_CHECKED);
                      p->SetDlgItemText(711, "1000");
                  }),
                  IDOK);
        // An empty std::function tests false, so callers that pass no action get a plain OK.
        if (!act) act = [](HWND dlg) { vx::PressButton(dlg, IDOK); };
        return RunConfirm(sheet.m_tabTouchPrice, order, act);
    }
    // Returns pointers into the simulator's own list, not copies. Fetch them after the send and do
    // not use them once Requests().clear() has run. A recorded request has not necessarily been
    // sent; its sent flag tells.
    std::vector<const vx::nxsim::RequestRecord*> Requests(const char* kind) const
    {
        std::vector<const vx::nxsim::RequestRecord*> out;
        for (const auto& r : vx::nxsim::Sim().Requests())
            if (r.kind == kind) out.push_back(&r);
        return out;
    }

    CWnd* hostWnd = nullptr;
    std::vector<std::unique_ptr<COrder>> owned;
    // Null until the first RunSheet. RowTexts and the tests' own cleanup calls use it without a
    // check.
    std::unique_ptr<CPtrArray> rows;
    // Answers dialogs and collects boxes for tests that declare no script of their own.
    vx::UiScript ui;

    // Covers a test that a failed ASSERT ended before its own cleanup: the rows must be cleared
    // while the array still exists, and the unique_ptr frees only the array.
    ~CondTest() override
    {
        if (rows) ClearRainbowRows(rows.get());
    }
};

TEST_F(CondTest, PriceTextsHourMinutesAndTheOrderCheck)
{
    COrder* stock = Stock();
    COrder* fut = Futures();
    // The order sets the number of decimals: a stock price takes two, a futures price three, and
    // without an order only whole numbers pass. Thus "10.505" is valid for the futures order alone
    // and "1.5" fails with a null order.
    struct Case {
        const char* text;
        COrder* order;
        int valid;
    } cases[] = {
        {"10.50", stock, 1}, {"10.505", stock, 0}, {"10.505", fut, 1}, {"1e2", stock, 0},
        {"12a", stock, 0},   {"", stock, 0},       {"12", nullptr, 1}, {"1.5", nullptr, 0},
        // Read as every form reads a price: a sign, blanks and leading zeros
        // are the same number, blanks alone none, and no stock price is below zero.
        {"012", stock, 1},   {"+10.5", stock, 1},  {" 10.50 ", stock, 1}, {"+10.505", stock, 0},
        {"  ", stock, 0},    {"-5", stock, 0},     {"-5", fut, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(IsValidPriceText(c.text, c.order), c.valid) << c.text;

    // On failure part names the field at fault, 0 for the hour and 1 for the minute. The minute
    // limit is 60 inclusive, so 23:60 passes and 9:61 does not.
    int part = -1;
    EXPECT_EQ(IsValidHourMinute(23, 60, part), 1);
    EXPECT_EQ(IsValidHourMinute(24, 0, part), 0);
    EXPECT_EQ(part, 0);
    EXPECT_EQ(IsValidHourMinute(9, 61, part), 0);
    EXPECT_EQ(part, 1);

    // 25.05 lies on a price step of 0.05 and 25.055 between two steps. The check leaves its reason
    // in the order's m_strCheckMsg.
    stock->fPrice = 25.05;
    EXPECT_EQ(CheckSmartOrderData(stock), 1);
    stock->fPrice = 25.055;
    EXPECT_EQ(CheckSmartOrderData(stock), 0);
    EXPECT_EQ(vx::big5::ToUtf8(stock->m_strCheckMsg.GetString()), U8(u8"委託價格檔數有誤"));
    // For a symbol the data does not know, just the presence of a reason is required, not its
    // wording.
    COrder* unknown = Stock("NOSUCH.TW");
    EXPECT_EQ(CheckSmartOrderData(unknown), 0);
    EXPECT_FALSE(unknown->m_strCheckMsg.IsEmpty());
}

// Each condition kind's checks: what the page was given, the message it shows
// (empty: the sheet closes with IDOK) and the rows it leaves.
TEST_F(CondTest, EachPageChecksItsInputsWithItsMessages)
{
    using Act = std::function<void(CWnd*)>;
    // Builds an action that types the time window: boxes 670 to 673 are start hour, start minute,
    // end hour and end minute. The captured pointers name string literals, so they stay valid
    // after this lambda returns.
    auto window = [](const char* bh, const char* bm, const char* eh, const char* em) {
        return [=](CWnd* p) {
            const char* v[4] = {bh, bm, eh, em};
            for (int i = 0; i < 4; ++i) {
                auto* box = static_cast<CComboBox*>(p->GetDlgItem(670 + i));
                // Drops the default selection first, so that the page has the typed text to go by
                // and not a list item.
                box->SetCurSel(-1);
                box->SetWindowText(v[i]);
            }
        };
    };
    // Builds an action for the two price sides. A null pointer leaves the side unticked, while an
    // empty string ticks it with nothing entered; these are different cases with different
    // messages.
    auto price = [](const char* least, const char* most) {
        return [=](CWnd* p) {
            if (least) {
                p->CheckDlgButton(732, BST_CHECKED);
                p->SetDlgItemText(711, least);
            }
            if (most) {
                p->CheckDlgButton(733, BST_CHECKED);
                p->SetDlgItemText(712, most);
            }
        };
    };
    // The orders are 5 lots, so 6 per slice exceeds the total, and 2 per slice makes 3 slices,
    // which at the default 10 seconds take 30 seconds. The bad-hour and not-a-digit cases set no
    // price side, yet get the time message: the window is checked before the price choice.
    struct Case {
        const char* name;
        int page;
        Act act;
        std::string message;
        std::vector<std::string> rows;  // checked when the sheet closed
    } cases[] = {
        {"no price side", 0, [](CWnd*) {}, U8(u8"若選擇觸價, 請勾選至少一個價格選項"), {}},
        {"empty at-most", 0, price(nullptr, ""), U8(u8"請輸入價格"), {}},
        {"two dots", 0, price("10..5", nullptr), U8(u8"請輸入價格"), {}},
        {"three decimals", 0, price(nullptr, "10.505"), U8(u8"價格有誤,請重新輸入"), {}},
        {"below zero", 0, price(nullptr, "-5"), U8(u8"價格有誤,請重新輸入"), {}},
        {"a sign, a leading zero and blanks", 0, price("+010.50", " 11 "), "",
         {U8(u8"條件下單委託日期 : |2026/12/28"), U8(u8"執行時間: |09:00:00 ~ 13:30:00"),
          U8(u8"成交價格 大於等於 |10.50"), U8(u8"且 |成交價格 小於等於 |11.00")}},
        {"least above most", 0, price("101", "100"), U8(u8"觸價條件設定錯誤, 請重新設定"), {}},
        {"both sides equal", 0, price("100", "100"), "",
         {U8(u8"條件下單委託日期 : |2026/12/28"), U8(u8"執行時間: |09:00:00 ~ 13:30:00"),
          U8(u8"成交價格 大於等於 |100.00"), U8(u8"且 |成交價格 小於等於 |100.00")}},
        {"start after end", 0,
         [&](CWnd* p) {
             // One minute past the end is enough to fail. The valid price makes sure that the
             // window is the sole fault.
             window("13", "31", "13", "30")(p);
             price("10.50", nullptr)(p);
         },
         U8(u8"執行時間錯誤"), {}},
        {"start equal to end", 0,
         [&](CWnd* p) {
             // A window whose start equals its end is accepted; only a start after the end is
             // refused.
             window("13", "30", "13", "30")(p);
             price("10.50", nullptr)(p);
         },
         "",
         {U8(u8"條件下單委託日期 : |2026/12/28"), U8(u8"執行時間: |13:30:00 ~ 13:30:00"),
          U8(u8"成交價格 大於等於 |10.50")}},
        {"bad hour", 0, window("24", "0", "13", "30"), U8(u8"執行時間錯誤"), {}},
        {"not a digit", 0, window("9", "x", "13", "30"), U8(u8"執行時間錯誤"), {}},
        {"typed minute 60", 0,
         [&](CWnd* p) {
             // Minute 60 passes the same inclusive limit as in IsValidHourMinute and appears in
             // the row as typed, 09:60:00, not carried over to 10:00.
             window("9", "60", "13", "30")(p);
             price(nullptr, "10.50")(p);
         },
         "",
         {U8(u8"條件下單委託日期 : |2026/12/28"), U8(u8"執行時間: |09:60:00 ~ 13:30:00"),
          U8(u8"成交價格 小於等於 |10.50")}},
        {"no volume", 1, [](CWnd*) {}, U8(u8"請輸入數量"), {}},
        {"volume", 1, [](CWnd* p) { p->SetDlgItemText(713, "30"); }, "",
         {U8(u8"條件下單委託日期 : |2026/12/28"), U8(u8"執行時間: |09:00:00 ~ 13:30:00"),
          U8(u8"成交總量 大於等於 |30 張")}},
        {"slice above total", 2, [](CWnd* p) { p->SetDlgItemText(711, "6"); }, U8(u8"每筆數量不可以大於總數量"), {}},
        {"zero per slice", 2, [](CWnd* p) { p->SetDlgItemText(711, "0"); }, U8(u8"每筆張數必須大於0"), {}},
        {"sliced", 2, [](CWnd* p) { p->SetDlgItemText(711, "2"); }, "",
         {U8(u8"條件下單委託日期 : |2026/12/28"), U8(u8"執行時間: |09:00:00 ~ 13:30:00"),
          U8(u8"共分|3|筆|共需|0|分|30|秒|下單完成")}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh script per case, so that the boxes of earlier cases are not counted.
        vx::UiScript script;
        CSmartOrderDlg sheet("cond", hostWnd, 0);
        const INT_PTR result = RunSheet(sheet, Stock(), c.act, c.page);
        const auto boxes = script.BoxTexts();
        if (c.message.empty()) {
            EXPECT_EQ(result, IDOK);
            EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0]);
            // The condition kind the sheet reports is the index of the page that was completed.
            EXPECT_EQ(sheet.m_nCondKind, c.page);
            EXPECT_EQ(RowTexts(), c.rows);
        } else {
            EXPECT_EQ(result, IDCANCEL);
            // Must be an ASSERT: back() on an empty vector is undefined.
            ASSERT_FALSE(boxes.empty());
            EXPECT_EQ(boxes.back(), c.message);
            EXPECT_EQ(rows->GetSize(), 0);  // a failed attempt leaves no rows
        }
        ClearRainbowRows(rows.get());
    }
}

TEST_F(CondTest, PagesOpenWithTheirDefaultsAndTheSlicingFollowsTheInputs)
{
    // The expected page count and default window, as start hour, start minute, end hour and end
    // minute. The window follows the market, and an odd-lot order gets one page fewer.
    struct Open {
        COrder* order;
        int pages;
        std::vector<int> window;
    } opens[] = {
        {Stock(), 3, {9, 0, 13, 30}},
        {Futures(), 3, {8, 45, 13, 45}},
        {[&] {
             COrder* o = Stock();
             o->eTT = NX_TT_ODD;
             return o;
         }(),
         2, {9, 0, 13, 30}},
    };
    for (auto& o : opens) {
        CSmartOrderDlg sheet("cond", hostWnd, 0);
        std::vector<int> window;
        CString minute;
        // The result is ignored: with no price side ticked OK is refused and RunSheet cancels the
        // sheet. The defaults have been read by then.
        RunSheet(sheet, o.order, [&](CWnd* p) {
            // The lists count from zero in steps of one, so the selected index is the hour or
            // minute itself.
            for (int id = 670; id <= 673; ++id) window.push_back(static_cast<CComboBox*>(p->GetDlgItem(id))->GetCurSel());
            p->GetDlgItemText(671, minute);
        });
        EXPECT_EQ(sheet.GetPageCount(), o.pages);
        EXPECT_EQ(window, o.window);
        CString shown;  // minutes read as a clock shows them: 9 : 00, 8 : 45
        shown.Format("%02d", o.window[1]);
        EXPECT_EQ(minute, shown);
        ClearRainbowRows(rows.get());
    }

    // A 5-lot order: 1 per slice every 10 seconds, then 0 seconds resets to 10.
    vx::UiScript script;
    CSmartOrderDlg sheet("cond", hostWnd, 0);
    CSmartOrderDlg_tab2& tab = sheet.m_tabTimeSliced;
    std::vector<int> seen;
    std::string summary;
    RunSheet(
        sheet, Stock(),
        [&](CWnd* p) {
            // The defaults for 5 lots: 1 per slice gives 5 slices, and 5 times 10 seconds is 0
            // minutes 50 seconds. The total counts an interval for each slice, not just the gaps
            // between them.
            seen = {tab.m_nPerSlice, tab.m_nSlices, tab.m_nTotalMin, tab.m_nRemainSec};
            auto* sec = static_cast<CComboBox*>(p->GetDlgItem(675));
            sec->SetCurSel(0);
            // SetCurSel does not notify the parent, so the test sends the CBN_SELCHANGE that a
            // user's choice would cause.
            p->SendMessage(WM_COMMAND, MAKEWPARAM(675, CBN_SELCHANGE), reinterpret_cast<LPARAM>(sec->m_hWnd));
            seen.push_back(sec->GetCurSel());
            p->SetDlgItemText(711, "3");
            auto* min = static_cast<CComboBox*>(p->GetDlgItem(674));
            min->SetCurSel(1);
            sec->SetCurSel(30);
            // One notice after both boxes are set is enough, as the page reads minutes and seconds
            // together. With 3 per slice, 5 lots round up to 2 slices; 2 times 90 seconds is 3
            // minutes 0 seconds.
            p->SendMessage(WM_COMMAND, MAKEWPARAM(675, CBN_SELCHANGE), reinterpret_cast<LPARAM>(sec->m_hWnd));
            seen.insert(seen.end(), {tab.m_nSlices, tab.m_nTotalMin, tab.m_nRemainSec});
            char buf[128] = {};
            // Read inside the action, while the label's window still exists.
            GetDlgItemTextA(p->m_hWnd, 50932, buf, sizeof buf);
            summary = vx::big5::ToUtf8(buf);
        },
        2);
    EXPECT_EQ(seen, (std::vector<int>{1, 5, 0, 50, 10, 2, 3, 0}));
    // Exactly one box: the zero interval was reported once and the closing OK raised no further
    // message.
    EXPECT_EQ(script.BoxTexts(), (std::vector<std::string>{U8(u8"時間不可為0")}));
    EXPECT_EQ(summary, U8(u8"共分 2 筆    共需    3 分  0  秒  下單完成"));
    CStringArray lines;
    // The controls are gone by now, so the texts have to come from what the page stored.
    tab.GetCondTexts(lines);
    ASSERT_EQ(lines.GetSize(), 3);
    EXPECT_EQ(vx::big5::ToUtf8(lines[1].GetString()), U8(u8"每筆 3 張    間隔 1 分 30 秒"));
    EXPECT_EQ(tab.m_IOrderInfo.nSliceQty, 3);
    EXPECT_EQ(tab.m_IOrderInfo.nSliceSec, 90);
}

TEST_F(CondTest, TheBrokerReceivesTheRecordsAsLaidOut)
{
    // An OTC stock, both price sides.
    COrder* otc = Stock("6488.TW", 3000, 500, NX_BS_SELL);
    CSmartOrderDlg sheet("cond", hostWnd, 0);
    ASSERT_EQ(RunSheet(sheet, otc, [](CWnd* p) {
                  p->CheckDlgButton(732, BST_CHECKED);
                  p->SetDlgItemText(711, "480.5");
                  p->CheckDlgButton(733, BST_CHECKED);
                  p->SetDlgItemText(712, "520");
              }),
              IDOK);
    ASSERT_EQ(RunConfirm(sheet.m_tabTouchPrice, otc, [](HWND dlg) { vx::PressButton(dlg, IDOK); }), IDOK);
    auto sent = Requests("IOrder");
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0]->records.size(), 1u);
    // The size is asserted before the copy, so memcpy cannot read past a shorter record. Copying
    // into a local struct also avoids reading raw bytes through a misaligned pointer.
    ASSERT_EQ(sent[0]->records[0].size(), sizeof(NXP_IORDER_INFO));
    NXP_IORDER_INFO r;
    std::memcpy(&r, sent[0]->records[0].data(), sizeof r);
    EXPECT_EQ(r.nBeginDate, 20261228);
    EXPECT_EQ(r.nEndDate, 20261228);
    EXPECT_EQ(r.nTT, 0);
    EXPECT_STREQ(r.szSymbol, "6488.TW");
    EXPECT_EQ(r.nBS, 2);
    // 3000 shares go out as 3 lots.
    EXPECT_EQ(r.nQty, 3);
    EXPECT_EQ(r.fPrice, 500.0);
    EXPECT_STREQ(r.szCode, "5");
    EXPECT_STREQ(r.szAccount, "A1");
    EXPECT_STREQ(r.szAccKey, "A1-KEY");
    // Times are packed as HHMMSS in a decimal number: 09:00:00 is 90000 and 13:30:00 is 133000.
    EXPECT_EQ(r.nBeginTime, 90000);
    EXPECT_EQ(r.nEndTime, 133000);
    EXPECT_EQ(r.upPrice.bUse, 1);
    // The comparison code 11 stands for at least and 21 for at most; the volume condition below
    // uses 11 as well.
    EXPECT_EQ(r.upPrice.nCompare, 11);
    EXPECT_EQ(r.upPrice.fValue, 480.5);
    EXPECT_EQ(r.dnPrice.bUse, 1);
    EXPECT_EQ(r.dnPrice.nCompare, 21);
    EXPECT_EQ(r.dnPrice.fValue, 520.0);
    EXPECT_EQ(r.bUseVol, 0);
    EXPECT_EQ(r.nSliceQty, 0);
    // Compares six bytes by explicit length, so the zero padding after the market code is checked
    // too. A plain string comparison would stop at the first zero.
    EXPECT_EQ(std::string(r.szMarket, 6), std::string("OTC\0\0\0", 6));
    EXPECT_TRUE(sent[0]->accountSet);
    EXPECT_STREQ(sent[0]->account.AccID(), "A1");

    // An emerging-board touch volume goes out in shares of a thousand.
    COrder* emg = Stock("6741.TE", 2000, 50);
    emg->eType = NX_DEAL_EMERGE;
    emg->eTT = NX_TT_EMERGE;
    CSmartOrderDlg sheet2("cond", hostWnd, 0);
    ASSERT_EQ(RunSheet(sheet2, emg, [](CWnd* p) { p->SetDlgItemText(713, "5"); }, 1), IDOK);
    // Read straight from the page, since this part needs no confirmation. The 5 that was typed is
    // stored as 5000, and the price side that was not used keeps comparison 0.
    const NXP_IORDER_INFO& v = sheet2.m_tabTouchVolume.m_IOrderInfo;
    EXPECT_EQ(v.bUseVol, 1);
    EXPECT_EQ(v.nVolCompare, 11);
    EXPECT_EQ(v.nVol, 5000);
    EXPECT_EQ(v.upPrice.nCompare, 0);
    EXPECT_STREQ(v.szMarket, "EMG");
    ClearRainbowRows(rows.get());

    // A futures order: the futures record, no second leg.
    COrder* fut = Futures();
    fut->eCond = NX_COND_IOC;
    CSmartOrderDlg sheet3("cond", hostWnd, 0);
    ASSERT_EQ(RunSheet(sheet3, fut, [](CWnd* p) {
                  p->CheckDlgButton(733, BST_CHECKED);
                  p->SetDlgItemText(712, "22950.5");
              }),
              IDOK);
    ASSERT_EQ(RunConfirm(sheet3.m_tabTouchPrice, fut, [](HWND dlg) { vx::PressButton(dlg, IDOK); }), IDOK);
    auto tfx = Requests("TFXIOrder");
    ASSERT_EQ(tfx.size(), 1u);
    ASSERT_EQ(tfx[0]->records[0].size(), sizeof(NXP_TFX_IORDER_INFO));
    NXP_TFX_IORDER_INFO f;
    std::memcpy(&f, tfx[0]->records[0].data(), sizeof f);
    EXPECT_STREQ(f.szSymbol, "TXFA7.TF");
    EXPECT_EQ(f.nQty, 2);
    EXPECT_EQ(f.nTT, 5);
    EXPECT_EQ(f.nCond, 2);
    // Opening a position is coded 0, so this value alone does not tell a filled field from a
    // cleared one.
    EXPECT_EQ(f.nOffset, 0);
    EXPECT_EQ(f.szSymbol2[0], 0);
    EXPECT_EQ(f.nBS2, 0);
    // Only the at-most side was ticked, so the at-least side must be marked unused.
    EXPECT_EQ(f.upPrice.bUse, 0);
    EXPECT_EQ(f.dnPrice.bUse, 1);
    EXPECT_EQ(f.dnPrice.fValue, 22950.5);
    // The futures default window, 08:45 to 13:45, in the same packed form.
    EXPECT_EQ(f.nBeginTime, 84500);
    EXPECT_EQ(f.nEndTime, 134500);
    EXPECT_STREQ(f.szAccount, "A2");
    EXPECT_STREQ(f.szMarket, "FEX");
    EXPECT_STREQ(tfx[0]->account.Code(), "5");
}

TEST_F(CondTest, TheConfirmationReportsAcceptanceRefusalAndTimeOut)
{
    struct Case {
        const char* name;
        vx::nxsim::Answer answer;
        INT_PTR result;
        std::vector<std::string> boxes;
    };
    vx::nxsim::Answer accept;
    vx::nxsim::Answer refuse;
    // A code without a text of its own: the box then quotes the broker's message and number. With
    // 8000 the text from XferErrorCode takes their place, although the same message and number are
    // sent along.
    refuse.errorCode = 7777;
    refuse.errorNo = "E77";
    refuse.errorMsg = "no such thing";
    vx::nxsim::Answer known = refuse;
    known.errorCode = 8000;
    vx::nxsim::Answer never;
    // The confirmation gives up by itself here, closing with IDCANCEL and no box, and the request
    // is marked abandoned.
    never.mode = vx::nxsim::Answer::Never;
    vx::nxsim::Answer unmade;
    unmade.mode = vx::nxsim::Answer::RefuseAccount;
    CString knownText;
    // The expected text is fetched from the library, so a change of its wording does not break
    // this test.
    CDealMgr::XferErrorCode(8000, knownText);
    const Case cases[] = {
        {"accepted", accept, IDOK, {}},
        {"refused", refuse, IDCANCEL, {U8(u8"伺服器回應訊息: 伺服器回應:no such thing E77")}},
        {"known code", known, IDCANCEL, {U8(u8"伺服器回應訊息: ") + vx::big5::ToUtf8(knownText.GetString())}},
        {"no answer", never, IDCANCEL, {}},
        {"account refused", unmade, IDCANCEL, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The count of one below holds per case, so the previous case's request has to go first.
        vx::nxsim::Sim().Requests().clear();
        vx::nxsim::Sim().SetAnswer("IOrder", c.answer);
        vx::UiScript script;
        EXPECT_EQ(SendTouchPrice(Stock()), c.result);
        EXPECT_EQ(script.BoxTexts(), c.boxes);
        auto sent = Requests("IOrder");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0]->abandoned, c.answer.mode == vx::nxsim::Answer::Never);
        ClearRainbowRows(rows.get());
    }

    // After a refusal the message box may be left otherwise: a second OK only closes.
    vx::nxsim::Sim().Requests().clear();
    vx::nxsim::Sim().SetAnswer("IOrder", refuse);
    vx::UiScript script;
    // Answering the refusal box with Cancel keeps the confirmation open; in the cases above the
    // dialog closed after the box.
    script.Answer(IDCANCEL);
    std::string okText;
    const INT_PTR r = SendTouchPrice(Stock(), [&](HWND dlg) {
        vx::PressButton(dlg, IDOK);
        char buf[64] = {};
        GetDlgItemTextA(dlg, IDOK, buf, sizeof buf);
        okText = vx::big5::ToUtf8(buf);
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dlg, IDCANCEL)));
        // The button reads as Close by now. Pressing it must not send again, which the single
        // recorded request confirms, and the result is IDCANCEL although OK was pressed.
        vx::PressButton(dlg, IDOK);
    });
    EXPECT_EQ(r, IDCANCEL);
    EXPECT_EQ(okText, U8(u8"關閉"));
    EXPECT_EQ(Requests("IOrder").size(), 1u);
}

TEST_F(CondTest, CancelDuringTheWaitAbandonsTheRequest)
{
    vx::nxsim::Answer slow;
    // The answer takes five seconds, well beyond the Cancel at one second, so the request is still
    // waiting when it is abandoned.
    slow.delayMs = 5000;
    vx::nxsim::Sim().SetAnswer("IOrder", slow);
    const INT_PTR r = SendTouchPrice(Stock(), [&](HWND dlg) {
        // Target and timer are set before OK is pressed, because that press does not return until
        // the wait is over. The timer belongs to the host window, whose procedure runs during the
        // wait.
        g_cancelTarget = dlg;
        SetTimer(host, 77, 1000, nullptr);  // Cancel one second into the wait
        vx::PressButton(dlg, IDOK);
    });
    EXPECT_EQ(r, IDCANCEL);
    EXPECT_EQ(ui.BoxTexts(), (std::vector<std::string>{U8(u8"請主動查詢委託情況或聯絡營業員")}));
    auto sent = Requests("IOrder");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0]->abandoned);
    // The request tracker must have left its waiting state too, not just the dialog.
    EXPECT_FALSE(deal->GetRequestTracker()->m_bWaiting);
}

TEST_F(CondTest, SigningFollowsTheService)
{
    for (bool required : {false, true}) {
        SCOPED_TRACE(required);
        vx::nxsim::Sim().Requests().clear();
        // Reset before required is set, so that SignCalls starts empty and the count belongs to
        // this pass.
        vx::nxsim::ResetCA();
        vx::nxsim::CA("T1").required = required;
        EXPECT_EQ(SendTouchPrice(Stock()), IDOK);
        auto sent = Requests("IOrder");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0]->signedAll, required);
        // An ASSERT, since the first element is indexed below.
        ASSERT_EQ(vx::nxsim::SignCalls().size(), required ? 1u : 0u);
        if (required) {
            EXPECT_EQ(vx::nxsim::SignCalls()[0].dataType, 0);
        }
        ClearRainbowRows(rows.get());
    }
    // The signature is asked for the account type of the order's market: 1 for
    // stocks, 2 for futures and options.
    for (bool futures : {false, true}) {
        SCOPED_TRACE(futures);
        vx::nxsim::Sim().Requests().clear();
        vx::nxsim::ResetCA();
        vx::nxsim::CA("T1").required = true;
        EXPECT_EQ(SendTouchPrice(futures ? Futures() : Stock()), IDOK);
        EXPECT_EQ(vx::nxsim::CA("T1").lastInfoAccType, futures ? 2 : 1);
        EXPECT_EQ(vx::nxsim::SignCalls().size(), 1u);
        ClearRainbowRows(rows.get());
    }
    // A refused signature sends nothing.
    vx::nxsim::Sim().Requests().clear();
    // ResetCA is not called here, so signing is still required from the last pass. The repeated
    // refusals keep the signature failing if it is asked for more than once.
    vx::nxsim::CA("T1").signScript = {-5, -5, -5, -5, -5, -5};
    vx::UiScript script;
    EXPECT_EQ(SendTouchPrice(Stock()), IDCANCEL);
    auto sent = Requests("IOrder");
    ASSERT_EQ(sent.size(), 1u);
    // The simulator has a record of the request even though it did not go out, so the flag matters
    // here and not the count.
    EXPECT_FALSE(sent[0]->sent);
    // No message shown to the user may contain the password that SetUp signed in with.
    for (const auto& box : script.BoxTexts()) EXPECT_EQ(box.find("tradepw"), std::string::npos);
}

TEST_F(CondTest, OrdersOfOtherMarketsAreNotSent)
{
    COrder* hk = Stock("0700.HK", 100, 500);
    hk->eType = NX_DEAL_HK;
    CSmartOrderDlg sheet("cond", hostWnd, 0);
    ASSERT_EQ(RunSheet(sheet, hk, [](CWnd* p) {
                  p->CheckDlgButton(732, BST_CHECKED);
                  p->SetDlgItemText(711, "480");
              }),
              IDOK);
    // The page accepts the Hong Kong order; it is the confirmation that turns it down, before a
    // request is even recorded.
    EXPECT_EQ(RunConfirm(sheet.m_tabTouchPrice, hk, [](HWND dlg) { vx::PressButton(dlg, IDOK); }), IDCANCEL);
    EXPECT_TRUE(vx::nxsim::Sim().Requests().empty());
}

TEST_F(CondTest, ARequestCarryingAPriceOrQuantityNoOrderMayCarryNeverGoes)
{
    struct Case {
        const char* what;
        bool futures;
        // Receives both records and changes the one its market uses. It runs after the sheet has
        // closed, so the page's own input checks cannot catch the value and the send has to.
        std::function<void(NXP_IORDER_INFO&, NXP_TFX_IORDER_INFO&)> spoil;
        const char8_t* reason;
    };
    // NaN compares false with everything, so a test for below zero lets it through, as it does
    // plus infinity. Minus infinity gets the general price message, not the one for negative
    // prices, so finiteness is judged before the sign.
    const double nan = std::nan(""), inf = HUGE_VAL;
    const Case cases[] = {
        {"an order price of NaN", false, [&](auto& s, auto&) { s.fPrice = nan; }, u8"委託價格有誤"},
        {"an order price below zero", false, [](auto& s, auto&) { s.fPrice = -5; }, u8"委託價格不可為負數"},
        {"a touch price of infinity", false, [&](auto& s, auto&) { s.upPrice.bUse = 1, s.upPrice.fValue = inf; }, u8"委託價格有誤"},
        {"lots below zero", false, [](auto& s, auto&) { s.nQty = -1; }, u8"委託數量不可為負數"},
        {"a futures price of NaN", true, [&](auto&, auto& f) { f.fPrice = nan; }, u8"委託價格有誤"},
        {"a futures touch of minus infinity", true, [&](auto&, auto& f) { f.dnPrice.bUse = 1, f.dnPrice.fValue = -inf; },
         u8"委託價格有誤"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vx::nxsim::Sim().Requests().clear();
        COrder* order = c.futures ? Futures() : Stock();
        CSmartOrderDlg sheet("cond", hostWnd, 0);
        ASSERT_EQ(RunSheet(sheet, order, [&](CWnd* p) {
                      p->CheckDlgButton(732, BST_CHECKED);
                      p->SetDlgItemText(711, c.futures ? "23000" : "1000");
                  }),
                  IDOK);
        // A reference, so that the change reaches the very records RunConfirm passes on.
        CSmartOrderPage& page = sheet.m_tabTouchPrice;
        c.spoil(page.m_IOrderInfo, page.m_TFXIOrderInfo);
        vx::UiScript script;
        EXPECT_EQ(RunConfirm(page, order, [](HWND dlg) { vx::PressButton(dlg, IDOK); }), IDCANCEL);
        EXPECT_EQ(script.BoxTexts(), std::vector<std::string>{U8(u8"下單錯誤 (") + U8(c.reason) + ")"});
        // Nothing is recorded at all, unlike a refused signature, which leaves a request marked as
        // not sent.
        EXPECT_TRUE(vx::nxsim::Sim().Requests().empty());
        ClearRainbowRows(rows.get());
    }
}

}  // namespace

// The broker refuses a conditional order of a contract its day does not
// trade, with a message of its own: TXFA7 the day after its last trading day
// (Wednesday 2027-01-20), while February, the spot month then, is taken.
TEST_F(CondTest, AConditionalOrderOfAnExpiredContractIsRefused)
{
    clock->SetLocalTime(2027, 1, 21, 10, 0, 0);
    struct Case {
        const char* id;
        INT_PTR result;
        std::vector<std::string> boxes;
    };
    const Case cases[] = {
        {"TXFA7.TF", IDCANCEL, {U8(u8"伺服器回應訊息: 伺服器回應:商品已到期 8108")}},
        {"TXFB7.TF", IDOK, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        vx::UiScript script;
        COrder* order = Futures();
        // Only the contract differs between the two cases, so the expiry alone decides the
        // outcome.
        order->strProdID = c.id;
        EXPECT_EQ(SendTouchPrice(order), c.result);
        EXPECT_EQ(script.BoxTexts(), c.boxes);
        ClearRainbowRows(rows.get());
    }
}
