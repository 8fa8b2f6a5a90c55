// What the deal manager keeps of a trade service follows the active service:
// two services of the simulated broker, switched back and forth, never share
// one service's simulated-trading type, markets, trade units or fee and tax
// rules. Also the intraday odd-lot hint, offered once a run.
#include "SettingsEnv.h"

#include "frame/LibEntry.h"
#include "frame/TradeConfigInfo.h"
#include "frame/TradePriceSetting.h"
#include "order/OrderUtil.h"
#include "vxutil/EncryptEngine.h"
#include "vxcommon/UiScript.h"
#include "win/Big5.h"
#include "win/Controls.h"

using namespace settingstest;

namespace {

// Runs the manager with two services: svc has index 0 and t2 has index 1. Their sections are set
// per test, before the service is made active.
class ServiceSwitch : public SettingsEnv
{
protected:
    void SetUp() override
    {
        SettingsEnv::SetUp();
        // A second service, then the deal manager again so it sees both.
        t2 = &vx::nxsim::Sim().AddService("T2", "Second");
        // The same connection state the base class gives the first service.
        t2->connState = 2;
        // The window handle is read before Term, while the old manager can still be asked for it.
        HWND parent = mgr->GetFrameMgr() ? mgr->GetFrameMgr()->GetSafeHwnd() : nullptr;
        // Term must come first: the assignment below constructs the new manager before it destroys
        // the old one.
        mgr->Term();
        mgr = std::make_unique<CDealMgr>();
        mgr->SetPath(Folder().c_str());
        ASSERT_EQ(mgr->Init(CWnd::FromHandle(parent), 100, "", 1), 1);
        ASSERT_EQ(mgr->GetTradeServiceCount(), 2);
    }
    // Does the same as SetSection, but for either service. The literals are Big5 and the simulator
    // stores UTF-16.
    void Set(vx::nxsim::Service* s, const std::string& name, const CString& big5Xml)
    {
        s->sections[name] = vx::big5::ToUtf16(big5Xml.view());
    }
    // Gives an empty string when the active service has no markets, so a test can check for that
    // directly.
    CString FirstMarket()
    {
        auto& markets = mgr->GetActServiceMarketInfo();
        return markets.GetSize() ? markets[0]->m_strID : CString();
    }
    vx::nxsim::Service* t2 = nullptr;
};

TEST_F(ServiceSwitch, EachServiceBringsItsOwnData)
{
    // Every value differs between the two services, so anything left over from the other one shows
    // up as a wrong number or name.
    Set(svc, "TradeDefault", "<TradeDefault EnableSim='4'/>");
    Set(t2, "TradeDefault", "<TradeDefault EnableSim='8'/>");
    Set(svc, "Market", "<Market><Item ID='TW' Code='TSE' Display='上市'/></Market>");
    Set(t2, "Market", "<Market><Item ID='HK' Code='HKEX' Display='港股' TT='100'/></Market>");
    Set(svc, "TradeUnit", "<TradeUnit><Item ID='1_0' BigTradeUnit='張' SmallTradeUnit='股'><Unit Name='張' TradeUnit='1000'/>"
                          "<Unit Name='股' TradeUnit='1'/></Item></TradeUnit>");
    Set(t2, "TradeUnit", "<TradeUnit><Item ID='1_0' BigTradeUnit='張' SmallTradeUnit='股'><Unit Name='張' TradeUnit='500'/>"
                         "<Unit Name='股' TradeUnit='1'/></Item></TradeUnit>");
    Set(svc, "FeeRate", "key=FeeRate rate=0.001425 min=20");
    Set(svc, "TaxRate", "key=TaxRate rate=0.003");
    Set(t2, "FeeRate", "key=FeeRate rate=0.001");
    Set(t2, "TaxRate", "key=TaxRate rate=0.001");

    ASSERT_EQ(mgr->SetActService(0L), 1);
    // The rules are requested once, with the first service active. The rounds below expect the
    // second service's rules after a plain switch.
    ASSERT_EQ(mgr->InitTaxAndFee(), 1);
    CTradeUnitConverter* first = mgr->GetTradeUnitConverter("1_0");
    ASSERT_NE(first, nullptr);
    // The amounts follow from a deal of 1,000,000: tax is 3000 at 0.003 and fee 1425 at 0.001425
    // for the first service, and both are 1000 at 0.001 for the second. Each service appears
    // twice, so coming back is tested as well as going.
    struct Expect {
        LONG index;
        int simType;
        const char* market;
        double sharesPerLot, tax, fee;
    } rounds[] = {{0, 1, "TW", 1000, 3000, 1425}, {1, 2, "HK", 500, 1000, 1000},
                  {0, 1, "TW", 1000, 3000, 1425}, {1, 2, "HK", 500, 1000, 1000}};
    for (const Expect& e : rounds) {
        SCOPED_TRACE(e.index);
        ASSERT_EQ(mgr->SetActService(e.index), 1);
        EXPECT_EQ(mgr->IsTradeSimType(e.simType), 1);
        EXPECT_STREQ(FirstMarket(), e.market);
        double shares = 0;
        // One large unit converts to 1000 small ones by the first service's table and to 500 by
        // the second's.
        EXPECT_EQ(mgr->UnitConvert("1_0", "張", "股", 1, shares), 1);
        EXPECT_DOUBLE_EQ(shares, e.sharesPerLot);
        EXPECT_DOUBLE_EQ(COrderUtil::CalculateMatchTax(1000000, "2330.TW", NX_DEAL_STOCK, NX_BS_SELL), e.tax);
        EXPECT_DOUBLE_EQ(COrderUtil::CalculateMatchFee(1000000, "2330.TW", NX_DEAL_STOCK, NX_BS_BUY), e.fee);
    }
    // The first service's converter handed out at the start is still the one it uses.
    ASSERT_EQ(mgr->SetActService(0L), 1);
    // The pointer is the same after four switches, so switching did not replace this converter.
    EXPECT_EQ(mgr->GetTradeUnitConverter("1_0"), first);
}

TEST_F(ServiceSwitch, AServiceWithoutDataKeepsNoneOfTheOther)
{
    Set(svc, "TradeDefault", "<TradeDefault EnableSim='4'/>");
    Set(svc, "Market", "<Market><Item ID='TW' Code='TSE' Display='上市'/></Market>");
    Set(svc, "FeeRate", "key=FeeRate rate=0.001425");
    Set(svc, "TaxRate", "key=TaxRate rate=0.003");
    Set(svc, "TradeUnit", "<TradeUnit><Item ID='1_0'><Unit Name='張' TradeUnit='1000'/><Unit Name='股' TradeUnit='1'/></Item></TradeUnit>");
    ASSERT_EQ(mgr->SetActService(0L), 1);
    ASSERT_EQ(mgr->InitTaxAndFee(), 1);
    ASSERT_NE(mgr->GetTradeUnitConverter("1_0"), nullptr);

    // The second service has no sections at all. Its simulated type falls back to 0, its market
    // list is empty, it has no converter, and the request for rules returns 0.
    ASSERT_EQ(mgr->SetActService(1L), 1);
    EXPECT_EQ(mgr->IsTradeSimType(0), 1);
    EXPECT_TRUE(FirstMarket().IsEmpty());
    EXPECT_EQ(mgr->GetTradeUnitConverter("1_0"), nullptr);
    EXPECT_EQ(mgr->InitTaxAndFee(), 0);
    // Without rules the tax is 0; 3000 would mean the first service's rate was still in use.
    EXPECT_DOUBLE_EQ(COrderUtil::CalculateMatchTax(1000000, "2330.TW", NX_DEAL_STOCK, NX_BS_SELL), 0);
    // Back on the first service, its rules are there again without asking.
    ASSERT_EQ(mgr->SetActService(0L), 1);
    EXPECT_DOUBLE_EQ(COrderUtil::CalculateMatchTax(1000000, "2330.TW", NX_DEAL_STOCK, NX_BS_SELL), 3000);
    EXPECT_EQ(mgr->IsTradeSimType(1), 1);
}

// ---- the intraday odd-lot hint

struct HintCall {
    int count = 0;
    CString html, button1, button2;
    // The number of the button the scripted user presses: 1 asks not to be shown the text again, 2
    // just closes.
    int answer = 2;
};
// Global because the dialog runner is a plain function pointer and can carry no state of its own.
HintCall g_hint;

int RecordHint(CWnd*, int, int, const CString& html, const CString& b1, const CString& b2)
{
    ++g_hint.count;
    g_hint.html = html;
    g_hint.button1 = b1;
    g_hint.button2 = b2;
    return g_hint.answer;
}

class OddLotHint : public SettingsEnv
{
protected:
    void SetUp() override
    {
        SettingsEnv::SetUp();
        // The record outlives a test, so each one starts from a count of zero and the closing
        // button.
        g_hint = HintCall{};
        // The runner is a static member shared by all managers; it is saved here and put back in
        // TearDown so that later tests get the real dialog.
        saved = CDealMgr::s_pfnHintDialog;
        CDealMgr::s_pfnHintDialog = &RecordHint;
        parent = mgr->GetFrameMgr();
        mgr->GetTradeSetting()->Init();
    }
    void TearDown() override
    {
        CDealMgr::s_pfnHintDialog = saved;
        SettingsEnv::TearDown();
    }
    void EnableOddLot(bool on)
    {
        // The section is written before the service is made active, so the switch finds the new
        // flag.
        SetSection("TradeDefault", on ? "<TradeDefault IntradayOddLot='1'/>" : "<TradeDefault IntradayOddLot='0'/>");
        mgr->SetActService(0L);
    }
    // Computes the digest the way the tests expect the manager to store it, so a declined text can
    // be planted in the settings.
    static CString Digest(const CString& text)
    {
        CEncryptEngine e;
        e.Init();
        return e.HashMessage(text);
    }
    CDealMgr::HintDialogRunner saved = nullptr;
    CWnd* parent = nullptr;
};

TEST_F(OddLotHint, ShownOnceARunAndRememberedWhenTheUserAsks)
{
    mgr->ShowTT11Hint(parent);  // the service does not trade odd lots intraday
    EXPECT_EQ(g_hint.count, 0);
    EnableOddLot(true);
    // A call without a parent window shows nothing and does not use up the single offer of the
    // run: the next call, with a parent, still shows the hint.
    mgr->ShowTT11Hint(nullptr);
    EXPECT_EQ(g_hint.count, 0);
    mgr->ShowTT11Hint(parent);
    ASSERT_EQ(g_hint.count, 1);
    // With no Remark section to supply a text, the hint is the library's own string.
    CString standard = LoadResString(51053);
    EXPECT_FALSE(standard.IsEmpty());
    EXPECT_STREQ(g_hint.html, standard);
    EXPECT_STREQ(g_hint.button1, LoadResString(51057));
    EXPECT_STREQ(g_hint.button2, LoadResString(51058));
    // Closed with the second button: nothing stored, and not offered again this run.
    EXPECT_TRUE(mgr->GetTradeSetting()->GetShowTT11Hint().IsEmpty());
    mgr->ShowTT11Hint(parent);
    EXPECT_EQ(g_hint.count, 1);
}

TEST_F(OddLotHint, DoNotShowAgainStoresTheTextsDigestAndSaves)
{
    // The service's remark takes the place of the standard text. CDATA lets its markup through as
    // plain characters.
    SetSection("Remark", "<Remark><Item FooterID='11201' Height='10'><![CDATA[<b>零股</b>]]></Item></Remark>");
    EnableOddLot(true);
    g_hint.answer = 1;
    mgr->ShowTT11Hint(parent);
    ASSERT_EQ(g_hint.count, 1);
    EXPECT_STREQ(g_hint.html, "<b>零股</b>");
    CString stored = mgr->GetTradeSetting()->GetShowTT11Hint();
    // The settings keep a digest of 64 characters, not the text, and the file on disk has it as
    // soon as the hint closes.
    EXPECT_EQ(stored.GetLength(), 64);
    EXPECT_NE(ReadFile("TradeSetting.xml").find(std::string(stored)), std::string::npos);

    // The next run loads the digest and does not offer the same text again.
    HWND host = parent->GetSafeHwnd();
    mgr->Term();
    mgr = std::make_unique<CDealMgr>();
    mgr->SetPath(Folder().c_str());
    ASSERT_EQ(mgr->Init(CWnd::FromHandle(host), 100, "", 1), 1);
    ASSERT_EQ(mgr->LoadSetting(Folder().c_str()), 1);
    // The new manager needs the odd-lot flag as well. Otherwise the hint would be held back for
    // lack of it, and the count of 1 would prove nothing about the digest.
    EnableOddLot(true);
    mgr->ShowTT11Hint(parent);
    EXPECT_EQ(g_hint.count, 1);
}

TEST_F(OddLotHint, TheAnnouncementDialogOffersItsTwoButtons)
{
    CDealMgr::s_pfnHintDialog = saved;  // the real dialog
    EnableOddLot(true);
    vx::UiScript ui;
    std::vector<std::string> texts;
    // The script is registered before the hint is shown, since it has to act while the dialog is
    // open: it reads both captions, then presses the first button.
    ui.OnDialog([&](HWND h) {
        for (int id : {IDOK, IDCANCEL}) {
            char text[64] = {};
            GetWindowTextA(GetDlgItem(h, id), text, sizeof text);
            texts.push_back(text);
        }
        vx::PressButton(h, IDOK);
    });
    mgr->ShowTT11Hint(parent);
    EXPECT_EQ(texts, (std::vector<std::string>{"不再提示", "關閉"}));
    EXPECT_EQ(mgr->GetTradeSetting()->GetShowTT11Hint().GetLength(), 64);  // the first button: not again
}

TEST_F(OddLotHint, ATextTheUserDeclinedIsNotShown)
{
    EnableOddLot(true);
    // The digest must be of the very text this service would show, here the standard one.
    mgr->GetTradeSetting()->SetShowTT11Hint(Digest(LoadResString(51053)));
    mgr->ShowTT11Hint(parent);
    EXPECT_EQ(g_hint.count, 0);
}

}  // namespace
