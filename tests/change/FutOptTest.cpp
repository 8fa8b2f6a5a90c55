// The futures and options change dialog: the password row and its rules, the
// remember option stored only after a right password, modes and price kinds,
// the price checks, and what OK writes (nothing on a refused OK).
#include "ChangeTestEnv.h"

#include "confirm/OrderModifyFutOpt.h"
#include "frame/LibEntry.h"
#include "rivu/VxtButtonTheme.h"
#include "vxsproxy/VXSUserInfo.h"
#include "win/Big5.h"

#include "support/Keys.h"
#include "support/SoundSpellings.h"

#include <cstring>

namespace changetest {
namespace {

// Inherits the dialog's constructors and re-declares some of its members as public, so a test can
// read button state, themes and the stock key while Run has the window open. Nothing is
// overridden: the dialog under test behaves as COrderModifyFutOpt itself.
struct FutOptDlg : COrderModifyFutOpt {
    using COrderModifyFutOpt::COrderModifyFutOpt;
    using COrderModifyFutOpt::m_btnCancel;
    using COrderModifyFutOpt::m_btnModePrice;
    using COrderModifyFutOpt::m_btnModeVol;
    using COrderModifyFutOpt::m_btnOK;
    using COrderModifyFutOpt::m_btnPT;
    using COrderModifyFutOpt::m_pStockKey;
};

// Gives "<unset>" when the item cannot be read, so a missing value fails a comparison visibly
// instead of passing for an empty one. The text is copied into the returned string before the
// local buffer goes away.
std::string UserInfo(int item)
{
    char buf[64] = {};
    return VXSGetUserInfo(item, buf, sizeof buf) ? buf : "<unset>";
}

void ClickRemember(HWND h, bool check)
{
    // BM_SETCHECK changes the mark without telling the parent window, so the press that follows is
    // what lets the dialog react to it.
    SendMessageA(GetDlgItem(h, 731), BM_SETCHECK, check ? BST_CHECKED : BST_UNCHECKED, 0);
    vx::PressButton(h, 731);
}

// Every test starts with the password row on, "1234" as the stored password and the remember
// option at "0". A test that wants an OK to go through must therefore type "1234" or switch the
// row off first.
class FutOptChangeTest : public ChangeEnv {
protected:
    void SetUp() override
    {
        ChangeEnv::SetUp();
        svc->future.nValue[2] = 1;  // the futures password row is shown
        svc->option.nValue[3] = 1;
        // Item 17 is the password a typed one is checked against; item 18 is the remember option
        // that the tests read back through UserInfo.
        vx::vxs::SetUserInfo(17, "1234");
        vx::vxs::SetUserInfo(18, "0");
    }
    void TearDown() override
    {
        // The mode is static and outlives the dialog. Left at 1, it would open the next test's
        // dialog in quantity mode, while tests that do not set it expect price mode.
        COrderModifyFutOpt::m_nModifyType = 0;
        ChangeEnv::TearDown();
    }
    // The checks lean on these numbers: 3 lots bound the quantity, and 23000 is the price that
    // counts as unchanged.
    COrder Order() { return FutureOrder("TXFA7.TF", 3, 23000); }
};

TEST_F(FutOptChangeTest, PasswordIsRequiredAndAWrongOneClearsTheRememberOption)
{
    // Mode 1 changes the quantity: edit 712 shows, while the price edit, the price kinds and the
    // condition list are hidden. It is set before the dialog is built.
    COrderModifyFutOpt::m_nModifyType = 1;
    COrder o = Order();
    FutOptDlg dlg(&o, nullptr);
    INT_PTR result = Run(dlg, [&](HWND h) {
        EXPECT_EQ(WindowText(h), U8(u8"改量 [A2-futures]"));
        for (int id : {667, 713, 731, 666, 712}) EXPECT_TRUE(ItemVisible(h, id)) << id;
        for (int id : {691, 745, 746, 747, 50955}) EXPECT_FALSE(ItemVisible(h, id)) << id;
        EXPECT_EQ(GetFocus(), GetDlgItem(h, 712));
        EXPECT_EQ(ItemText(h, 650), U8(u8"期貨賣出"));
        EXPECT_EQ(ItemText(h, 654), U8(u8"3 口"));
        // 2 of 3 lots is a valid quantity, so the password is the only thing that can hold back
        // the next two OKs.
        Type(h, 712, "2");
        vx::PressButton(h, IDOK);  // no password typed
        Type(h, 713, "9999");
        vx::PressButton(h, IDOK);  // a wrong one
        // A wrong password empties the edit but leaves it enabled for another try. Neither the
        // quantity nor the password has reached the order yet, although both were typed.
        EXPECT_EQ(ItemText(h, 713), "");
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(h, 713)));
        EXPECT_EQ(o.nVolUserCancel, 0);
        EXPECT_EQ(o.TradePwd, "");
        Type(h, 713, "1234");
        vx::PressButton(h, IDOK);
    });
    // Two boxes for three presses: the OK with the right password goes through without a message.
    EXPECT_EQ(ui->BoxTexts(), (std::vector<std::string>{U8(u8"請輸入交易密碼"), U8(u8"密碼錯誤")}));
    EXPECT_EQ(UserInfo(18), "0");
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(o.TradePwd, "1234");
    EXPECT_EQ(o.nVolUserCancel, 2);
}

TEST_F(FutOptChangeTest, RememberIsStoredOnlyOnceThePasswordWasRight)
{
    COrderModifyFutOpt::m_nModifyType = 1;
    for (const char* typed : {"9999", "1234"}) {
        vx::vxs::SetUserInfo(18, "0");
        // After a wrong password the option reads "0" just as it did before, so the value alone
        // cannot show that it was written. The write count can.
        int before = vx::vxs::UserInfoWrites(18);
        COrder o = Order();
        FutOptDlg dlg(&o, nullptr);
        INT_PTR result = Run(dlg, [&](HWND h) {
            // The password goes in before the tick, because ticking fills the edit with blanks and
            // disables it. What was typed still decides the OK afterwards.
            Type(h, 713, typed);
            ClickRemember(h, true);
            EXPECT_EQ(ItemText(h, 713), "                ");
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(h, 713)));
            EXPECT_EQ(UserInfo(18), "0") << typed;  // not yet: the password was not checked
            vx::PressButton(h, IDOK);
        });
        bool right = std::strcmp(typed, "1234") == 0;
        // A refused OK keeps the dialog open, and a dialog still open when the callback returns
        // ends as IDCANCEL. That is how the "9999" pass shows its refusal.
        EXPECT_EQ(result, right ? IDOK : IDCANCEL) << typed;
        EXPECT_EQ(UserInfo(18), right ? "1" : "0") << typed;
        EXPECT_GT(vx::vxs::UserInfoWrites(18), before);
    }
}

TEST_F(FutOptChangeTest, WithoutThePasswordRowTheStoredPasswordGoesWithTheChange)
{
    // With the row off there is nowhere to type a password, so the "1234" stored by SetUp has to
    // reach TradePwd by itself, without a box asking for it.
    svc->future.nValue[2] = 0;
    COrderModifyFutOpt::m_nModifyType = 1;
    COrder o = Order();
    FutOptDlg dlg(&o, nullptr);
    EXPECT_EQ(Run(dlg, [&](HWND h) {
        EXPECT_FALSE(ItemVisible(h, 713));
        Type(h, 712, "1");
        vx::PressButton(h, IDOK);
    }), IDOK);
    EXPECT_EQ(o.TradePwd, "1234");
    EXPECT_TRUE(ui->Boxes().empty());
}

TEST_F(FutOptChangeTest, ButtonsTakeTheRaisedLookAndTheRangeKindItsTextBorder)
{
    COrder o = Order();
    FutOptDlg dlg(&o, nullptr);
    struct Look {
        // A button without a CVxtButtonTheme keeps -1 in both fields. That equals neither expected
        // look, so a missing theme fails the test.
        int look = -1, border = -1;
        bool operator==(const Look&) const = default;
    };
    std::vector<Look> looks;
    Run(dlg, [&](HWND h) {
        // The order matters: looks is compared by position, and only the fifth entry, m_btnPT[2],
        // is expected with the text border.
        for (CXTButton* b : {&dlg.m_btnOK, &dlg.m_btnCancel, &dlg.m_btnPT[0], &dlg.m_btnPT[1], &dlg.m_btnPT[2],
                             &dlg.m_btnModePrice, &dlg.m_btnModeVol}) {
            auto* theme = dynamic_cast<CVxtButtonTheme*>(b->GetTheme());
            looks.push_back(theme ? Look{theme->GetLook(), theme->GetTextSPBorder()} : Look{});
        }
        vx::PressButton(h, IDCANCEL);
    });
    const Look raised{1, 0}, framed{1, 1};
    EXPECT_EQ(looks, (std::vector<Look>{raised, raised, raised, raised, framed, raised, raised}));
}

TEST_F(FutOptChangeTest, KindsAndConditionsFollowEachOther)
{
    COrder o = Order();
    FutOptDlg dlg(&o, nullptr);
    INT_PTR result = Run(dlg, [&](HWND h) {
        EXPECT_EQ(WindowText(h), U8(u8"改價 [A2-futures]"));
        EXPECT_EQ(ComboItems(h, 50955), (std::vector<std::string>{"ROD", "IOC", "FOK"}));
        EXPECT_TRUE(dlg.m_btnPT[0].GetChecked());
        vx::PressButton(h, 746);  // market: ROD becomes IOC
        EXPECT_TRUE(dlg.m_btnPT[1].GetChecked());
        EXPECT_EQ(ItemText(h, 50955), "IOC");
        // The link works both ways: a market kind moved the condition off ROD, and choosing ROD
        // moves the kind back to the entered price.
        SelectCombo(h, 50955, 0);  // ROD again: back to the entered price
        EXPECT_TRUE(dlg.m_btnPT[0].GetChecked());
        SelectCombo(h, 50955, 1);  // an entered price with IOC is explained, not sent
        Type(h, 713, "1234");
        Type(h, 691, "23010");
        EXPECT_EQ(ItemText(h, 50955), "ROD");  // typing a price brings ROD back
        // Typing the price has just reset the condition to ROD, so IOC must be chosen again for OK
        // to meet the refused pair of entered price and IOC.
        SelectCombo(h, 50955, 1);
        vx::PressButton(h, IDOK);
        EXPECT_EQ(o.UserPrice, 0);
        // The range kind goes with the IOC already chosen, so the same dialog can now be accepted.
        vx::PressButton(h, 747);
        vx::PressButton(h, IDOK);
    });
    EXPECT_EQ(ui->BoxTexts(), std::vector<std::string>{U8(u8"現價委託只能選擇ROD，請改選委託條件或價格種類")});
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(o.eUserPT, 24);
    // The edit still received 23010 earlier, but a market kind writes 0 and not the typed price.
    EXPECT_EQ(o.UserPrice, 0);
    EXPECT_EQ(o.eUserCond, NX_COND_IOC);
    EXPECT_EQ(o.nVolUserCancel, 0);  // price mode writes no quantity
}

TEST_F(FutOptChangeTest, PriceChecks)
{
    COrder o = Order();
    FutOptDlg dlg(&o, nullptr);
    INT_PTR result = Run(dlg, [&](HWND h) {
        // The right password is in place first, so each refusal below comes from the price.
        Type(h, 713, "1234");
        // 23000 is the order's own price and -5 is below zero; each gets its own message, and the
        // dialog stays open for the next entry.
        for (const char* typed : {"23000", "-5"}) {
            Type(h, 691, typed);
            vx::PressButton(h, IDOK);
        }
        EXPECT_EQ(o.UserPrice, 0);
        Type(h, 691, "23010");
        vx::PressButton(h, IDOK);
    });
    EXPECT_EQ(ui->BoxTexts(), (std::vector<std::string>{U8(u8"修改價格與原委託相同"), U8(u8"修改價格不可小於或等於0")}));
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(o.eUserPT, NX_PT_LIMIT);
    EXPECT_EQ(o.UserPrice, 23010);
    EXPECT_EQ(o.eUserCond, NX_COND_ROD);
    EXPECT_EQ(o.fPrice, 23000);  // the order's own price stays
}

// The futures dialog reads its new price as the stock dialog does: "+23010",
// " 23010", "023010" and "23010 " are 23010.
TEST_F(FutOptChangeTest, ANewPriceIsReadAsEveryFormReadsOneHoweverItIsWritten)
{
    for (const std::string& typed : vxtest::SoundSpellings("23010")) {
        COrder o = Order();
        FutOptDlg dlg(&o, nullptr);
        // Boxes add up over the passes, so each pass compares with the count at its own start.
        const size_t boxes = ui->Boxes().size();
        EXPECT_EQ(Run(dlg, [&](HWND h) {
            Type(h, 713, "1234");
            // The edit is a child, with id 1, of control 691. It is cleared first so that the
            // spelling under test, with its sign, blanks or leading zero, is all the text it
            // holds.
            HWND edit = GetDlgItem(GetDlgItem(h, 691), 1);
            SetWindowTextA(edit, "");
            vxtest::TypeInto(edit, typed.c_str());
            vx::PressButton(h, IDOK);
        }), IDOK) << "\"" << typed << "\"";
        // The message after << is evaluated only on failure. There is then at least one new box,
        // so back() has something to return.
        EXPECT_EQ(ui->Boxes().size(), boxes) << "\"" << typed << "\": " << ui->Boxes().back().utf8;
        EXPECT_EQ(o.UserPrice, 23010) << "\"" << typed << "\"";
    }
}

TEST_F(FutOptChangeTest, PreOrdersOfferOnlyRodAndNoMarketKinds)
{
    COrder o = Order();
    // This bit marks the order as a pre-order. The entered-price kind 745 stays, since it is the
    // one that goes with ROD.
    o.dwOFT = 2;
    FutOptDlg dlg(&o, nullptr);
    Run(dlg, [&](HWND h) {
        EXPECT_EQ(ComboItems(h, 50955), std::vector<std::string>{"ROD"});
        EXPECT_TRUE(ItemVisible(h, 745));
        EXPECT_FALSE(ItemVisible(h, 746));
        EXPECT_FALSE(ItemVisible(h, 747));
    });
}

TEST_F(FutOptChangeTest, StockOrdersAreRefusedAndCancelWritesNothing)
{
    COrder stock = StockOrder("2330.TW", 1000, 1060);
    COrderModifyFutOpt refused(&stock, nullptr);
    // DoModal is called directly because no window is expected for a callback to work on; the
    // empty dialog list confirms that none opened.
    EXPECT_EQ(refused.DoModal(), IDCANCEL);
    EXPECT_TRUE(ui->Dialogs().empty());

    COrder o = Order();
    COrder before = o;
    FutOptDlg dlg(&o, nullptr);
    EXPECT_EQ(Run(dlg, [&](HWND h) {
        Type(h, 713, "1234");
        Type(h, 691, "23010");
    }), IDCANCEL);
    // Comparing the whole XML catches a write to any field it carries, not just the price that was
    // typed. The password is checked separately.
    EXPECT_EQ(o.GetXML(), before.GetXML());
    EXPECT_EQ(o.TradePwd, "");
}

}  // namespace
}  // namespace changetest

namespace changetest {
namespace {

TEST_F(FutOptChangeTest, OptionStrategyHasNoInstrumentAndNoRangeMarket)
{
    COrder o = Order();
    // Turns the futures order into a two-leg option order that buys the first leg and sells the
    // second, so the side shown tells which leg the dialog reads.
    o.eType = NX_DEAL_OPTION_M;
    o.eTT = NX_TT_OPTION_M;
    o.strProdID = "TXO23000A7.TF";
    o.strProdID2 = "TXO23100A7.TF";
    o.eBS = NX_BS_BUY;
    o.varData.dsOptM.eBS2 = NX_BS_SELL;
    FutOptDlg dlg(&o, nullptr);
    Run(dlg, [&](HWND h) {
        EXPECT_EQ(dlg.m_pStockKey, nullptr);
        EXPECT_EQ(ItemText(h, 650), U8(u8"組合賣出"));  // the second leg's side
        EXPECT_TRUE(ItemVisible(h, 746));
        EXPECT_FALSE(ItemVisible(h, 747));
    });
}

TEST_F(FutOptChangeTest, SpreadPricesMayBeNegative)
{
    COrder o = Order();
    o.eType = NX_DEAL_FUTURE_M;
    o.eTT = NX_TT_FUTURE_M;
    o.strProdID = "TXFA7/B7.TF";  // the spread's own id, as the data service names it
    o.strProdID2 = "TXFB7.TF";
    o.fPrice = 5;
    FutOptDlg dlg(&o, nullptr);
    EXPECT_EQ(Run(dlg, [&](HWND h) {
        // A failed ASSERT leaves only this callback, not the test. The dialog then ends as
        // IDCANCEL and the outer check fails too.
        ASSERT_NE(dlg.m_pStockKey, nullptr);
        Type(h, 713, "1234");
        // The same entry is refused for a single contract in PriceChecks. A spread is a difference
        // between two prices, so below zero is a valid value here.
        Type(h, 691, "-5");
        vx::PressButton(h, IDOK);
    }), IDOK);
    EXPECT_EQ(o.UserPrice, -5);
    EXPECT_TRUE(ui->Boxes().empty());
}

}  // namespace
}  // namespace changetest
