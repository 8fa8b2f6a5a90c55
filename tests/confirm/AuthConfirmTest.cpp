// The confirmation dialog: its view per broker, title per action, password
// rules, keys, the failed-orders question, its checks and information lines.
#include "ConfirmEnv.h"

#include "confirm/AuthConfirm.h"
#include "confirm/ConfirmGrid.h"
#include "confirm/ConfirmWnd.h"
#include "vxcommon/UiScript.h"
#include "vxsproxy/VXSUserInfo.h"
#include "win/MessageLoop.h"
#include "win/Time.h"

#include <functional>

namespace confirmtest {
namespace {

// Drives the confirmation dialog through its real modal loop and checks what it shows, returns and
// leaves behind. Run sets the options and orders, registers a callback with the UI script and
// enters DoModal; the callback then plays the user by typing, ticking and pressing buttons until
// the dialog closes. Values that exist only while the window is up are copied to locals inside the
// callback and compared after Run returns. Outcomes also come back through the order objects,
// which receive flags and texts, and through the stored user info, so a test must set the broker
// and stored values before its dialog opens.
class AuthConfirmTest : public ConfirmEnv
{
protected:
    // Runs a dialog over the given orders; act sees it while it is up and must end it.
    INT_PTR Run(CAuthConfirm& dlg, std::vector<COrder*> orders, std::function<void(CAuthConfirm&)> act,
                AUTH_OPTION action = AUTH_NEW, int newOrder = 0, int showPwd = 1)
    {
        dlg.SetNewOrder(newOrder);
        dlg.SetShowPassword(showPwd);
        dlg.SetAction(action);
        dlg.RemoveAllOrders();
        // The dialog is given pointers, so the orders must outlive DoModal. Tests rely on this to
        // read what the checks wrote into them.
        for (COrder* o : orders) dlg.AddOrder(o);
        ui.OnDialog([&dlg, act](HWND) { act(dlg); });
        return dlg.DoModal();
    }
    static std::string Title(CAuthConfirm& d)
    {
        CString t;
        d.GetWindowText(t);
        return U8(t);
    }
    static void Type(CAuthConfirm& d, const char* text) { d.SetDlgItemText(CAuthConfirm::IDC_PWD_EDIT, text); }
    // A control that was never created counts as not visible. IsWindowVisible also depends on the
    // parent windows, so ask only while the dialog is up.
    static bool Visible(CAuthConfirm& d, int id) { return d.GetDlgItem(id) && d.GetDlgItem(id)->IsWindowVisible(); }
    // Hands a key press straight to the dialog's message filter instead of the message queue. The
    // result tells whether the dialog consumed the key; an unconsumed key goes no further. The
    // cast calls through the base class, and virtual dispatch still reaches the dialog's own
    // override.
    static BOOL Key(CAuthConfirm& d, UINT vk)
    {
        MSG m{};
        m.hwnd = d.m_hWnd;
        m.message = WM_KEYDOWN;
        m.wParam = vk;
        return static_cast<CDialog&>(d).PreTranslateMessage(&m);
    }
    // "(none)" keeps a flag that was never stored apart from a stored "0".
    static std::string Remember()
    {
        char buf[16];
        return VXSGetUserInfo(CAuthConfirm::USERINFO_REMEMBER, buf, sizeof buf) ? buf : "(none)";
    }
    void Tick()
    {
        // The clock moves first, so that a timer falling due in that step can be delivered by the
        // pump that follows.
        clock->Advance(5);
        vx::PumpMessages();
    }

    vx::UiScript ui;
    // GoogleTest builds a new fixture for each test, so flags or volumes changed on these orders
    // don't reach the next test. Within one test they do carry over from one dialog to the next.
    COrder stock = Stock();
    COrder future = Future();
};

TEST_F(AuthConfirmTest, AnEmptyListNeverOpens)
{
    CAuthConfirm dlg(CWnd::FromHandle(host));
    // With no orders the modal call itself returns IDCANCEL and the script records no dialog. A
    // null order is refused with 0.
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(ui.Dialogs().empty());
    EXPECT_EQ(dlg.AddOrder(nullptr), 0);
}

TEST_F(AuthConfirmTest, ViewPasswordRowButtonsAndTitleFollowBrokerAndAction)
{
    struct Case {
        int broker;
        AUTH_OPTION action;
        int showPwd;
        bool ownerDrawn;
        bool pwdRow;
        const char8_t* title;
        const char8_t* okText;
    };
    // Brokers 11 and 5 expect the owner-drawn view, and with it the password row although showPwd
    // is 0. Brokers 0 and 13 follow showPwd: 0 hides the row, 1 shows it. An action without a
    // title word leaves the brackets empty.
    const Case cases[] = {
        {0, AUTH_NEW, 0, false, false, u8"委託確認  [下單]", u8"確定送出(F12 / +)"},
        {13, AUTH_CANCEL, 1, false, true, u8"委託確認  [刪單]", u8"確定送出(F12 / +)"},
        {11, AUTH_NEW, 0, true, true, u8"委託確認  [下單]", u8"確定(+/F12)"},  // the row is forced
        {5, AUTH_CHANGE_PRICE, 0, true, true, u8"委託確認  [改價]", u8"確定(+/F12)"},
        {0, AUTH_QUERY_WISDOM, 0, false, false, u8"委託確認  []", u8"確定送出(F12 / +)"},
        {0, AUTH_QUERY, 0, false, false, u8"委託確認  []", u8"確定送出(F12 / +)"},
    };
    for (const Case& c : cases) {
        // The broker is set before the dialog is constructed, and each case gets a new dialog, so
        // no view or caption carries over from the case before.
        SetBroker(c.broker);
        CAuthConfirm dlg(CWnd::FromHandle(host));
        bool ownerDrawn = false, pwdRow = false;
        std::string title, ok, cancel;
        Run(
            dlg, {&stock},
            [&](CAuthConfirm& d) {
                // The concrete type of the view is the evidence for which drawing style was
                // chosen.
                ownerDrawn = dynamic_cast<CConfirmWnd*>(d.GetView()) != nullptr;
                pwdRow = Visible(d, CAuthConfirm::IDC_PWD_EDIT);
                title = Title(d);
                CString t;
                d.GetDlgItem(1)->GetWindowText(t);
                ok = U8(t);
                d.GetDlgItem(8)->GetWindowText(t);
                cancel = U8(t);
                // Button 8 is the cancel button; it ends the modal loop without any password
                // check.
                vx::PressButton(d.m_hWnd, 8);
            },
            c.action, 0, c.showPwd);
        EXPECT_EQ(ownerDrawn, c.ownerDrawn) << c.broker;
        EXPECT_EQ(pwdRow, c.pwdRow) << c.broker;
        EXPECT_EQ(title, S(c.title)) << c.broker;
        EXPECT_EQ(ok, S(c.okText)) << c.broker;
        EXPECT_EQ(cancel, c.ownerDrawn ? S(u8"取消(-/Esc)") : S(u8"取消(Esc / -)")) << c.broker;
    }
}

TEST_F(AuthConfirmTest, TypedPasswordIsComparedEmptyAndWrongOnesKeepTheDialog)
{
    vx::vxs::SetUserInfo(CAuthConfirm::USERINFO_PASSWORD, "pw1");
    ui.AnswerWhen("", IDOK);
    CAuthConfirm dlg(CWnd::FromHandle(host));
    std::string afterWrong;
    bool tickedAfterWrong = true;
    INT_PTR r = Run(dlg, {&stock}, [&](CAuthConfirm& d) {
        // All three attempts run in one callback. The first two must leave the dialog open, or the
        // later typing would have no window to act on.
        vx::PressButton(d.m_hWnd, IDOK);  // nothing typed
        Type(d, "PW1");                   // the comparison minds the case
        vx::PressButton(d.m_hWnd, IDOK);
        afterWrong = Remember();
        tickedAfterWrong = d.IsDlgButtonChecked(CAuthConfirm::IDC_REMEMBER) != 0;
        Type(d, "  pw1 ");  // blanks around it are not part of it
        vx::PressButton(d.m_hWnd, IDOK);
    });
    EXPECT_EQ(r, IDOK);
    // The order matters: the empty field gives the first message, the wrong case the second, and
    // the accepted third attempt adds none.
    EXPECT_EQ(ui.BoxTexts(), (std::vector<std::string>{S(u8"請輸入交易密碼"), S(u8"密碼錯誤")}));
    EXPECT_EQ(afterWrong, "0");
    EXPECT_FALSE(tickedAfterWrong);
    EXPECT_EQ(dlg.GetSendPassword(), "pw1");
    // The match alone doesn't turn remembering on: the box was not ticked, so the flag is "0"
    // after success too.
    EXPECT_EQ(Remember(), "0");
    CString left;
    dlg.GetDlgItemText(CAuthConfirm::IDC_PWD_EDIT, left);  // the window is gone: nothing to read
    EXPECT_EQ(left, "");
}

TEST_F(AuthConfirmTest, RememberedPasswordIsUsedAndTheFlagStoredOnlyAfterAMatch)
{
    // Both values are stored before the dialog is built, because its opening state (ticked box,
    // disabled edit, filler text) is derived from them.
    vx::vxs::SetUserInfo(CAuthConfirm::USERINFO_PASSWORD, "pw1");
    vx::vxs::SetUserInfo(CAuthConfirm::USERINFO_REMEMBER, "1");
    CAuthConfirm dlg(CWnd::FromHandle(host));
    bool ticked = false, editEnabled = true;
    CString shown;
    INT_PTR r = Run(dlg, {&stock}, [&](CAuthConfirm& d) {
        ticked = d.IsDlgButtonChecked(CAuthConfirm::IDC_REMEMBER) != 0;
        editEnabled = d.GetDlgItem(CAuthConfirm::IDC_PWD_EDIT)->IsWindowEnabled() != 0;
        d.GetDlgItemText(CAuthConfirm::IDC_PWD_EDIT, shown);
        // OK is pressed with the field untouched, so the password that is sent must come from the
        // store and not from the blanks on display.
        vx::PressButton(d.m_hWnd, IDOK);
    });
    EXPECT_EQ(r, IDOK);
    EXPECT_TRUE(ticked);
    EXPECT_FALSE(editEnabled);
    EXPECT_EQ(shown, "                ");  // sixteen blanks, never the password
    EXPECT_EQ(dlg.GetSendPassword(), "pw1");
    EXPECT_EQ(Remember(), "1");

    // ticking the box with nothing typed asks for the password and unticks it
    vx::vxs::SetUserInfo(CAuthConfirm::USERINFO_REMEMBER, "0");
    // The flag is "0" before and after, so its value can't show whether the dialog wrote it. The
    // rising write count does.
    int writesBefore = vx::vxs::UserInfoWrites(CAuthConfirm::USERINFO_REMEMBER);
    CAuthConfirm again(CWnd::FromHandle(host));
    bool tickedAfterEmpty = true;
    std::string flagWhileOpen;
    r = Run(again, {&stock}, [&](CAuthConfirm& d) {
        // CheckDlgButton only sets the state and sends no click, so the press after it is what
        // runs the dialog's handler. The state has to be set first for the handler to find the box
        // ticked.
        d.CheckDlgButton(CAuthConfirm::IDC_REMEMBER, BST_CHECKED);
        vx::PressButton(d.m_hWnd, CAuthConfirm::IDC_REMEMBER);
        tickedAfterEmpty = d.IsDlgButtonChecked(CAuthConfirm::IDC_REMEMBER) != 0;
        Type(d, "pw2");  // a wrong password ticked for remembering
        d.CheckDlgButton(CAuthConfirm::IDC_REMEMBER, BST_CHECKED);
        vx::PressButton(d.m_hWnd, CAuthConfirm::IDC_REMEMBER);
        flagWhileOpen = Remember();
        // "pw2" doesn't match the stored "pw1", so OK leaves the dialog open and button 8 is
        // needed to end it.
        vx::PressButton(d.m_hWnd, IDOK);
        vx::PressButton(d.m_hWnd, 8);
    });
    EXPECT_EQ(r, IDCANCEL);
    EXPECT_FALSE(tickedAfterEmpty);
    EXPECT_EQ(flagWhileOpen, "0");  // ticking alone stores nothing
    EXPECT_EQ(Remember(), "0");
    EXPECT_GT(vx::vxs::UserInfoWrites(CAuthConfirm::USERINFO_REMEMBER), writesBefore);
    EXPECT_EQ(again.GetSendPassword(), "");  // the refused password is not kept
}

TEST_F(AuthConfirmTest, MissingStoredPasswordDoesNotLockTheUserOut)
{
    // This test has stored no password yet, so there is nothing to compare the typed text with,
    // and OK goes through without a message.
    CAuthConfirm dlg(CWnd::FromHandle(host));
    INT_PTR r = Run(dlg, {&stock}, [&](CAuthConfirm& d) {
        Type(d, "typed");
        d.CheckDlgButton(CAuthConfirm::IDC_REMEMBER, BST_CHECKED);
        vx::PressButton(d.m_hWnd, CAuthConfirm::IDC_REMEMBER);
        vx::PressButton(d.m_hWnd, IDOK);
    });
    EXPECT_EQ(r, IDOK);
    EXPECT_EQ(dlg.GetSendPassword(), "typed");  // the service checks it
    EXPECT_EQ(Remember(), "0");                 // nothing matched, nothing remembered
    EXPECT_TRUE(ui.BoxTexts().empty());

    vx::vxs::SetUserInfo(CAuthConfirm::USERINFO_PASSWORD, "pw1");
    CAuthConfirm noRow(CWnd::FromHandle(host));
    // The last argument hides the password row, so OK is pressed with nothing typed and no message
    // stands in the way.
    r = Run(noRow, {&stock}, [&](CAuthConfirm& d) { vx::PressButton(d.m_hWnd, IDOK); }, AUTH_NEW, 0, 0);
    EXPECT_EQ(r, IDOK);
    EXPECT_EQ(noRow.GetSendPassword(), "pw1");  // without a row the stored password goes
}

TEST_F(AuthConfirmTest, KeysOfTheBrokerKeyboards)
{
    vx::vxs::SetUserInfo(CAuthConfirm::USERINFO_PASSWORD, "pw1");
    SetBroker(11);
    CAuthConfirm plus(CWnd::FromHandle(host));
    BOOL enterTaken = FALSE;
    bool openAfterEnter = false;
    INT_PTR r = Run(plus, {&stock}, [&](CAuthConfirm& d) {
        Type(d, "pw1");
        // With this broker Enter is swallowed: the key is reported as taken, yet the dialog stays
        // open even though the right password is already typed.
        enterTaken = Key(d, VK_RETURN);
        openAfterEnter = ::IsWindow(d.m_hWnd) && d.IsWindowVisible();
        EXPECT_TRUE(Key(d, 0x6B));  // the keypad's plus
    });
    EXPECT_EQ(r, IDOK);
    EXPECT_TRUE(enterTaken);
    EXPECT_TRUE(openAfterEnter);

    // The keypad minus, the main keyboard's minus and Escape all cancel, and none of them needs a
    // password.
    for (UINT minus : {0x6Du, 0xBDu, static_cast<UINT>(VK_ESCAPE)}) {
        CAuthConfirm d2(CWnd::FromHandle(host));
        EXPECT_EQ(Run(d2, {&stock}, [&](CAuthConfirm& d) { Key(d, minus); }), IDCANCEL) << minus;
    }
    SetBroker(13);
    CAuthConfirm f12(CWnd::FromHandle(host));
    EXPECT_EQ(Run(f12, {&stock}, [&](CAuthConfirm& d) {
                  Type(d, "pw1");
                  Key(d, VK_F12);
              }),
              IDOK);

    SetBroker(0);  // other brokers: the keys are ordinary, Enter is the default button
    CAuthConfirm plain(CWnd::FromHandle(host));
    BOOL plusTaken = TRUE;
    r = Run(plain, {&stock}, [&](CAuthConfirm& d) {
        // The plus key is tried while the dialog is still up, because Enter closes it. plusTaken
        // starts as TRUE, so the FALSE expected below can only come from this call.
        plusTaken = Key(d, 0x6B);
        Type(d, "pw1");
        Key(d, VK_RETURN);
    });
    EXPECT_FALSE(plusTaken);
    EXPECT_EQ(r, IDOK);
}

TEST_F(AuthConfirmTest, FailedOrdersGoOnlyAfterYesToAQuestionWhoseDefaultIsNo)
{
    COrder bad1 = Stock("9999.TW"), bad2 = Stock("9998.TW");
    struct Case {
        int answer;
        bool tick;  // let the warning's timer run, or press OK at once
        INT_PTR want;
    };
    // Each answer is tried along both routes to the question, the timer and the OK button. The
    // result must depend on the answer alone.
    for (const Case& c : {Case{IDNO, true, IDCANCEL}, Case{IDYES, true, IDOK}, Case{IDNO, false, IDCANCEL},
                          Case{IDYES, false, IDOK}}) {
        // A fresh script for each case keeps the box count local, so exactly one question can be
        // asserted.
        vx::UiScript script;
        script.Answer(c.answer);
        // The orders are reused across the cases and the check sets bit 0x80 in dwOFT. Without the
        // reset, a mark from an earlier case would satisfy the assertions below.
        bad1.dwOFT = bad2.dwOFT = stock.dwOFT = 0;
        CAuthConfirm dlg(CWnd::FromHandle(host));
        int failed = 0;
        dlg.SetNewOrder(1);
        dlg.SetShowPassword(0);
        dlg.SetAction(AUTH_MULTI_NEW);
        for (COrder* o : {&bad1, &stock, &bad2}) dlg.AddOrder(o);
        script.OnDialog([&](HWND) {
            // The count is read before the tick, since the answer to the timer's question may
            // already close the dialog.
            failed = dlg.GetFailedCount();
            if (c.tick) Tick();
            // OK is pressed only if the dialog is still up. After a tick that closed it, a press
            // would be aimed at a window that is gone.
            if (::IsWindow(dlg.m_hWnd) && dlg.IsWindowVisible()) vx::PressButton(dlg.m_hWnd, IDOK);
        });
        EXPECT_EQ(dlg.DoModal(), c.want);
        EXPECT_EQ(failed, 2);
        ASSERT_EQ(script.Boxes().size(), 1u);
        EXPECT_EQ(script.BoxTexts()[0], S(u8"2筆委託條件有誤\n請檢查輸入條件\n請確定是否仍要送出"));
        // The mask keeps the button set (0x00F) and the default button (0xF00) and drops the icon
        // bits (0x0F0). Yes/No with the second button as default is 0x004 | 0x100 = 0x104.
        EXPECT_EQ(script.Boxes()[0].type & 0xF0F, static_cast<UINT>(MB_YESNO | MB_DEFBUTTON2));
        EXPECT_EQ(dlg.IsUserForced(), c.answer == IDYES ? 1 : 0);
        EXPECT_TRUE(bad1.dwOFT & 0x80);
        // The good order sits between the two bad ones and must stay unmarked, which shows that
        // the mark belongs to the single order and not to the whole list.
        EXPECT_FALSE(stock.dwOFT & 0x80);
        EXPECT_EQ(U8(bad1.strActionDesc), U8(COrderUtil::OrderCheckErrorString(ORDER_ERR_SYMBOL, "", NX_TT_NONE)));
    }
}

TEST_F(AuthConfirmTest, ChecksRunForNewOrdersOnlyAndWriteTheirTexts)
{
    // Above 1000 the price step is 5, so 1065 and 1070 are valid and 1065.3 falls between them.
    COrder offTick = Stock("2330.TW", 'B', 1, 1065.3);
    COrder bad = Stock("9999.TW");
    bad.strActionDesc = "old";
    CAuthConfirm change(CWnd::FromHandle(host));
    // Starts at -1 so that the expected 0 can only come from the dialog.
    int failed = -1;
    Run(change, {&offTick, &bad}, [&](CAuthConfirm& d) {
        failed = d.GetFailedCount();
        vx::PressButton(d.m_hWnd, 8);
    }, AUTH_CHANGE_VOL, 0, 0);
    EXPECT_EQ(failed, 0);  // a quantity change is not checked, its texts only emptied
    EXPECT_EQ(bad.strActionDesc, "");

    vx::UiScript script;
    script.Answer(IDNO);
    CAuthConfirm dlg(CWnd::FromHandle(host));
    // This switch turns the checks on; the run above passed 0 and got no failures from the same
    // off-step price.
    dlg.SetNewOrder(1);
    dlg.SetAction(AUTH_NEW);
    // In the 100 to 500 band the step is 0.5, so 100.3 lies between 100.0 and 100.5.
    COrder inBand = Stock("2317.TW", 'B', 1, 100.3);
    COrder emerging = Stock("6741.TE", 'S', 1, 121.5);
    emerging.eType = NX_DEAL_EMERGE;
    emerging.eTT = NX_TT_EMERGE;
    emerging.eETT = NX_ETT_0;
    // 1500 leaves a remainder of 500 when divided by 1000, so the quantity rule is the one
    // reported for this order.
    emerging.nVol = 1500;  // not a whole number of lots
    dlg.AddOrder(&offTick);
    dlg.AddOrder(&inBand);
    dlg.AddOrder(&emerging);
    script.OnDialog([&](HWND) { vx::PressButton(dlg.m_hWnd, 8); });
    dlg.DoModal();
    EXPECT_TRUE(offTick.dwOFT & 0x80);
    EXPECT_EQ(U8(offTick.strActionDesc), S(u8"價格範圍1000以上，檔數5"));  // the band the price is off
    EXPECT_EQ(U8(inBand.strActionDesc), S(u8"價格範圍100~500，檔數0.5"));
    EXPECT_EQ(U8(emerging.strActionDesc), S(u8"委託數量需為1000的倍數"));
}

TEST_F(AuthConfirmTest, DealDateForOneFuturesOrderNoteForSeveralOrders)
{
    // The order carries a full timestamp, but the line is expected to show the day only, without
    // the 8:45.
    future.DealTime = CTime(2026, 12, 29, 8, 45, 0).GetTime();
    CAuthConfirm one(CWnd::FromHandle(host));
    std::string date;
    // The starting values are the opposite of what is expected, so the assertions fail if the
    // callback never runs.
    bool dateShown = false, noteShown = true;
    Run(one, {&future}, [&](CAuthConfirm& d) {
        CString t;
        d.GetDlgItemText(CAuthConfirm::IDC_DEAL_DATE, t);
        date = U8(t);
        dateShown = Visible(d, CAuthConfirm::IDC_DEAL_DATE);
        noteShown = Visible(d, CAuthConfirm::IDC_NOTE_LINE);
        vx::PressButton(d.m_hWnd, 8);
    });
    EXPECT_TRUE(dateShown);
    EXPECT_FALSE(noteShown);
    EXPECT_EQ(date, S(u8"結帳日期 : 2026/12/29"));

    // With two orders the date line gives way to the note line whatever the action. For a plain
    // new order the note control is visible but its text is empty.
    for (AUTH_OPTION action : {AUTH_MULTI_NEW, AUTH_MULTI_CANCEL, AUTH_NEW}) {
        COrder f2 = Future();
        CAuthConfirm several(CWnd::FromHandle(host));
        std::string note;
        Run(several, {&future, &f2}, [&](CAuthConfirm& d) {
            CString t;
            d.GetDlgItemText(CAuthConfirm::IDC_NOTE_LINE, t);
            note = U8(t);
            dateShown = Visible(d, CAuthConfirm::IDC_DEAL_DATE);
            noteShown = Visible(d, CAuthConfirm::IDC_NOTE_LINE);
            vx::PressButton(d.m_hWnd, 8);
        }, action);
        EXPECT_FALSE(dateShown);
        EXPECT_TRUE(noteShown);
        EXPECT_EQ(note, action == AUTH_MULTI_NEW      ? S(u8"委託送出後，請查詢委託回報確認委託狀態！")
                        : action == AUTH_MULTI_CANCEL ? S(u8"刪單送出後，請查詢委託回報確認委託狀態！")
                                                      : std::string());
    }
}

TEST_F(AuthConfirmTest, MultiAccountNewAndCancelShowTheRowsOfANewOrderAndACancel)
{
    // The multi-account forms are a new order and a cancel to the user: the
    // list shows the new order's note and the cancel's counts, not a row of an
    // action it has no words for.
    stock.nVol = 5000;
    // In lots of 1000 the order is for 5, with 1 matched and 0 cancelled, so 5 - 1 - 0 = 4 are
    // left to cancel. These are the three counts in the expected line.
    stock.nVolMatch = 1000;
    stock.nVolCancel = 0;
    struct Case {
        AUTH_OPTION action;
        int shown;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {AUTH_MULTI_NEW, 0,
         {S(u8"當日沖銷具風險性。若先買未賣出需履行交割; 賣出未買回需負擔強制買回價差及借券費。")}},
        {AUTH_MULTI_CANCEL, 1,
         {S(u8"已取消 0張 已成交 1張 欲取消 4張"), S(u8"刪單後請至委託查詢確認是否刪單成功!")}},
    };
    for (const Case& c : cases) {
        // Broker 0 covers the view that isn't owner-drawn and broker 11 the owner-drawn one; both
        // must report the same option.
        for (int broker : {0, 11}) {
            SetBroker(broker);
            CAuthConfirm dlg(CWnd::FromHandle(host));
            int shown = -1;
            std::vector<std::string> lines;
            Run(
                dlg, {&stock},
                [&](CAuthConfirm& d) {
                    // A missing view gives -1, which matches neither expected option.
                    shown = d.GetView() ? d.GetView()->GetAuthOption() : -1;
                    if (auto* wnd = dynamic_cast<CConfirmWnd*>(d.GetView())) {
                        CConfirmWnd::GridInfoList info;
                        // The information lines are built on request and read from the first grid
                        // entry, so the test doesn't depend on anything being painted.
                        wnd->BuildGridInfo(0, 0, {&stock}, info);
                        if (!info.empty())
                            for (const CMsgInfo& m : info[0].lines) lines.push_back(U8(m.m_strText));
                    }
                    vx::PressButton(d.m_hWnd, 8);
                },
                c.action);
            EXPECT_EQ(shown, c.shown) << c.action << " broker " << broker;
            // For broker 0 the cast yields null and lines stays empty, so the texts are compared
            // only for the owner-drawn view.
            if (broker == 11) {
                EXPECT_EQ(lines, c.lines) << c.action;
            }
        }
    }
}

}  // namespace
}  // namespace confirmtest
