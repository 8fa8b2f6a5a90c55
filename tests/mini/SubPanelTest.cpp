// The option sub-panels: what each reports on set-up, on a click and after
// SetTradeInfo, the stock session rule, the price-type rule of the futures
// and option panels, the futures panel's offered buttons and the overseas
// panel's market buttons.
#include "MiniTestEnv.h"

#include "frame/TradeConfigInfo.h"
#include "mini/SubCtrlBase.h"
#include "nxproxy/NXPRecords.h"
#include "nxproxy/NXSim.h"
#include "win/Big5.h"

namespace minitest {
namespace {

// The window a panel reports to: a copy of every record.
class CReportSink : public CMiniTradeBase {
public:
    explicit CReportSink(TRADE_TYPE eType) { m_eDlgType = eType; }
    std::vector<CMiniTradeInfo> got;
    std::vector<WPARAM> from;

protected:
    // Copies the record during the send, so a test can read it after the sender has reused or
    // freed its own. Pointers inside the copy, such as m_pBroker and m_pMarket, still lead to the
    // original objects. Returning 1 here keeps the report away from the base class.
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        if (msg == WM_SUBCTRL_REPORT) {
            from.push_back(wParam);
            got.push_back(*reinterpret_cast<CMiniTradeInfo*>(lParam));
            return 1;
        }
        return CMiniTradeBase::WindowProc(msg, wParam, lParam);
    }
};

class SubPanelTest : public MiniEnv {
protected:
    // Hides MiniEnv::Open. The target is set before Create because the panels already report while
    // they are set up, and the tests count those first reports. The panel refers to the sink, so a
    // test makes the sink first and it is destroyed last.
    template <class Panel>
    std::unique_ptr<Panel> Open(CReportSink& sink, UINT tmpl)
    {
        auto panel = std::make_unique<Panel>(Host());
        panel->SetTargetWnd(&sink);
        EXPECT_TRUE(panel->Create(tmpl, Host()));
        return panel;
    }
    // Stores the XML as UTF-16 by way of Big5, replacing a section of the same name. Characters
    // that Big5 lacks would not survive the trip.
    void SetSection(const std::string& name, const char* utf8Xml)
    {
        svc->sections[name] = vx::big5::ToUtf16(vx::big5::FromUtf8(utf8Xml));
    }
    bool Checked(CWnd* panel, int id) { return panel->IsDlgButtonChecked(id) == BST_CHECKED; }
    // The id has to be a control of the panel, since the result of GetDlgItem is used at once.
    bool Enabled(CWnd* panel, int id) { return panel->GetDlgItem(id)->IsWindowEnabled() != 0; }
    void Click(CWnd* panel, int id) { vx::PressButton(panel->GetSafeHwnd(), id); }
    // The sink needs a real window, as reports reach it as messages through WindowProc.
    std::unique_ptr<CReportSink> Sink(TRADE_TYPE eType)
    {
        auto sink = std::make_unique<CReportSink>(eType);
        EXPECT_TRUE(sink->Create(kTestTemplate, Host()));
        return sink;
    }
};

TEST_F(SubPanelTest, StockPanelReportsSessionAndClass)
{
    auto sink = Sink(0);
    auto panel = Open<CNorStock>(*sink, 50090);
    ASSERT_EQ(sink->got.size(), 1u);  // set-up: board lot, cash
    EXPECT_EQ(sink->from[0], 50090u);
    EXPECT_EQ(sink->got[0].m_nTradeType, 0);
    EXPECT_EQ(sink->got[0].m_nTradeClass, 0);
    EXPECT_EQ(sink->got[0].m_nCond, ' ');   // the others at their defaults
    EXPECT_EQ(sink->got[0].m_nOffset, 4);

    Click(panel.get(), 722);
    EXPECT_EQ(sink->got.back().m_nTradeClass, 5);
    Click(panel.get(), 725);
    EXPECT_EQ(sink->got.back().m_nTradeType, 2);
    // Odd lots: cash only.
    Click(panel.get(), 726);
    EXPECT_EQ(sink->got.back().m_nTradeType, 1);
    EXPECT_EQ(sink->got.back().m_nTradeClass, 0);
    EXPECT_FALSE(Enabled(panel.get(), 721));
    EXPECT_FALSE(Enabled(panel.get(), 722));
    EXPECT_FALSE(Enabled(panel.get(), 723));

    // An account without credit trading offers cash alone.
    AccInfo acc{};
    acc.nType = 1;
    acc.nCreditType = 0;
    CMiniTradeInfo info;
    info.m_nTradeType = 0;
    info.m_nTradeClass = 6;
    info.m_pAccount = &acc;
    panel->SetTradeInfo(&info);
    EXPECT_EQ(sink->got.back().m_nTradeType, 0);
    EXPECT_EQ(sink->got.back().m_nTradeClass, 6);
    // Leaving the odd lots for session 0 enables 721 again, while 722 stays off because
    // nCreditType is 0.
    EXPECT_TRUE(Enabled(panel.get(), 721));
    EXPECT_FALSE(Enabled(panel.get(), 722));
    // info holds the address of acc, so this change counts at the next SetTradeInfo without
    // setting m_pAccount again.
    acc.nCreditType = 1;
    info.m_nTradeType = 7;  // unknown: the session stays
    panel->SetTradeInfo(&info);
    EXPECT_EQ(sink->got.back().m_nTradeType, 0);
    EXPECT_TRUE(Enabled(panel.get(), 722));
}

TEST_F(SubPanelTest, FuturesPanelConditionOffsetAndPriceTypeRule)
{
    auto sink = Sink(1);
    auto panel = Open<CNorFuture>(*sink, 50091);
    // The condition and the offset are reported one after the other, so only the second record is
    // sure to hold both.
    ASSERT_EQ(sink->got.size(), 2u);  // ROD, then automatic
    EXPECT_EQ(sink->got[1].m_nCond, 'R');
    EXPECT_EQ(sink->got[1].m_nOffset, 2);
    Click(panel.get(), 728);
    EXPECT_EQ(sink->got.back().m_nOffset, 1);
    Click(panel.get(), 723);
    EXPECT_EQ(sink->got.back().m_nCond, 'F');

    // A market price takes no ROD.
    CMiniTradeInfo info;
    info.m_nCond = 'R';
    info.m_nOffset = 3;
    info.m_nPriceType = 4;
    // Set-up and the clicks have already reported, so the two reports of this one call are counted
    // from here.
    const size_t before = sink->got.size();
    panel->SetTradeInfo(&info);
    EXPECT_EQ(sink->got.size(), before + 2);  // reported twice
    EXPECT_TRUE(Checked(panel.get(), 722));
    EXPECT_FALSE(Enabled(panel.get(), 721));
    EXPECT_EQ(sink->got.back().m_nCond, 'I');
    EXPECT_EQ(sink->got.back().m_nOffset, 3);

    // A limit price gives ROD back; a market that acts on IOC moves it to ROD.
    SetSection("TradeBarSetting", "<TradeBarSetting><Item Deal='1' Offset='15' Cond='7' FOKAct='0' IOCAct='1'/></TradeBarSetting>");
    info.m_nCond = 'I';
    info.m_nPriceType = 0;
    panel->SetTradeInfo(&info);
    EXPECT_TRUE(Enabled(panel.get(), 721));
    EXPECT_EQ(sink->got.back().m_nCond, 'R');
    info.m_nCond = 'F';
    panel->SetTradeInfo(&info);
    EXPECT_EQ(sink->got.back().m_nCond, 'F');
}

TEST_F(SubPanelTest, FuturesPanelOffersOnlyTheGivenChoices)
{
    auto sink = Sink(1);
    auto panel = Open<CNorFuture>(*sink, 50091);
    // The first argument picks the group, 1 for the offsets and 2 for the conditions. The second
    // is a mask with one bit per choice: for offsets 0, 1 and 2 the bits are 1, 2 and 4.
    panel->SetOptionValue(1, 1 | 2);  // open and close only
    EXPECT_FALSE(Shown(panel->GetDlgItem(726)));
    EXPECT_FALSE(Shown(panel->GetDlgItem(729)));
    EXPECT_TRUE(Shown(panel->GetDlgItem(727)));
    // Set-up chose offset 2, whose bit 4 is not in 1 | 2 = 3, so the choice falls to offset 0.
    EXPECT_EQ(sink->got.back().m_nOffset, 0);
    // The two offered buttons share the group's height.
    CRect group, open, close;
    panel->GetDlgItem(651)->GetWindowRect(&group);
    panel->GetDlgItem(727)->GetWindowRect(&open);
    panel->GetDlgItem(728)->GetWindowRect(&close);
    // Both tops are screen coordinates, so their difference does not depend on where the host
    // stands. The division is whole: a group 41 high gives 20.
    EXPECT_EQ(close.top - open.top, group.Height() / 2);
    // The mask is now 12, without the bit of offset 0, so the choice has to move once more, from 0
    // to 2.
    panel->SetOptionValue(1, 4 | 8);
    EXPECT_EQ(sink->got.back().m_nOffset, 2);  // automatic kept when offered

    // 2 | 4 = 6 lacks bit 1, the one for ROD, so the checked R gives way to I.
    panel->SetOptionValue(2, 2 | 4);  // no ROD
    EXPECT_FALSE(Enabled(panel.get(), 721));
    EXPECT_EQ(sink->got.back().m_nCond, 'I');
}

TEST_F(SubPanelTest, OptionPanelConditionAndOffset)
{
    auto sink = Sink(3);
    auto panel = Open<CNorOption>(*sink, 50093);
    // This panel reports its set-up once, unlike the futures panel with its two reports.
    ASSERT_EQ(sink->got.size(), 1u);
    EXPECT_EQ(sink->got[0].m_nCond, 'R');
    EXPECT_EQ(sink->got[0].m_nOffset, 0);
    CMiniTradeInfo info;
    info.m_nCond = 'X';  // no such condition: none checked
    info.m_nOffset = 1;
    panel->SetTradeInfo(&info);
    // An unknown condition clears all three buttons, yet the offset of the same record is still
    // taken over.
    EXPECT_FALSE(Checked(panel.get(), 721) || Checked(panel.get(), 722) || Checked(panel.get(), 723));
    EXPECT_EQ(sink->got.back().m_nOffset, 1);
    info.m_nCond = 'R';
    info.m_nPriceType = 4;
    panel->SetTradeInfo(&info);
    // The same price-type rule as in the futures panel: R with price type 4 becomes I.
    EXPECT_EQ(sink->got.back().m_nCond, 'I');
    EXPECT_FALSE(Enabled(panel.get(), 721));
}

TEST_F(SubPanelTest, EmergePanelListsTheRecommendingBrokers)
{
    auto sink = Sink(5);
    auto panel = Open<CNorEmerge>(*sink, 50092);
    ASSERT_EQ(sink->got.size(), 1u);
    // A null broker stands for the whole-market row, which is the choice after set-up.
    EXPECT_EQ(sink->got[0].m_pBroker, nullptr);
    CMiniTradeInfo info;
    info.m_arrBroker.emplace_back(new CBrokerInfoData("9200", changetest::Big5(U8(u8"凱基").c_str()), "", ""));
    info.m_arrBroker.emplace_back(new CBrokerInfoData("9800", changetest::Big5(U8(u8"元大").c_str()), "", ""));
    // A plain pointer to an entry that m_arrBroker owns, so it is good only as long as the list
    // keeps that entry.
    info.m_pBroker = info.m_arrBroker[1].get();
    panel->SetTradeInfo(&info);
    // The whole-market row comes first, so broker i of the list stands in row i + 1: 9800 is entry
    // 1 and row 2.
    EXPECT_EQ(changetest::ComboItems(panel->GetSafeHwnd(), 671),
              (std::vector<std::string>{vx::big5::FromUtf8(U8(u8"全市場撮合")), vx::big5::FromUtf8(U8(u8"9200 凱基")),
                                        vx::big5::FromUtf8(U8(u8"9800 元大"))}));
    // Comparing addresses shows that the panel hands back the caller's own broker record and not a
    // copy.
    EXPECT_EQ(sink->got.back().m_pBroker, info.m_arrBroker[1].get());
    changetest::SelectCombo(panel->GetSafeHwnd(), 671, 0);
    EXPECT_EQ(sink->got.back().m_pBroker, nullptr);
}

TEST_F(SubPanelTest, OverseasPanelMarketButtons)
{
    // The section has to be in place before the panel is opened, because the market list is
    // checked straight after set-up. TW has DealType 1 and is left out, which leaves two of the
    // three items.
    SetSection("Market", "<Market><Item ID='HK' Code='HK' Display='HK' DealType='4' TT='100' MarketPrice='0' GTC='1'/>"
                         "<Item ID='US' Code='US' Display='US' DealType='4' TT='102' MarketPrice='1'/>"
                         "<Item ID='TW' Code='TW' Display='TW' DealType='1'/></Market>");
    auto sink = Sink(6);
    auto panel = Open<CNorStockHK>(*sink, 50094);
    EXPECT_EQ(changetest::ComboItems(panel->GetSafeHwnd(), 671).size(), 2u);  // overseas markets only
    ASSERT_EQ(sink->got.size(), 1u);
    ASSERT_NE(sink->got[0].m_pMarket, nullptr);
    EXPECT_EQ(sink->got[0].m_pMarket->m_nTT, 100);
    EXPECT_FALSE(Shown(panel->GetDlgItem(730)));  // Hong Kong: no market orders
    EXPECT_TRUE(Shown(panel->GetDlgItem(731)));
    // The mark is set by hand first, and the click then makes the panel report. A checked 731
    // gives price type 5.
    panel->CheckDlgButton(731, BST_CHECKED);
    Click(panel.get(), 731);
    EXPECT_EQ(sink->got.back().m_nPriceType, 5);

    CMiniTradeInfo info;
    // For this panel m_nTradeType carries the TT of a market, so 102 selects the US item. Its
    // MarketPrice is 1, so price type 4 can stand.
    info.m_nTradeType = 102;
    info.m_nPriceType = 4;
    panel->SetTradeInfo(&info);
    EXPECT_EQ(sink->got.back().m_pMarket->m_nTT, 102);
    EXPECT_EQ(sink->got.back().m_nPriceType, 4);
    EXPECT_FALSE(Shown(panel->GetDlgItem(731)));  // no GTC in the US here: hidden and unchecked
    // 731 was still checked from the click above, so this shows that the change of market cleared
    // it.
    EXPECT_EQ(panel->IsDlgButtonChecked(731), static_cast<UINT>(BST_UNCHECKED));
    // With 730 unchecked and 731 cleared, the price type falls back to 0, the limit price.
    panel->CheckDlgButton(730, BST_UNCHECKED);
    Click(panel.get(), 730);
    EXPECT_EQ(sink->got.back().m_nPriceType, 0);
}

TEST_F(SubPanelTest, WithoutATargetNothingIsSent)
{
    // Made directly, since the fixture's Open would set a target. Both the set-up in Create and
    // the SetTradeInfo call run without one.
    CNorStock panel(Host());
    ASSERT_TRUE(panel.Create(50090, Host()));
    CMiniTradeInfo info;
    panel.SetTradeInfo(&info);  // no target: nothing to send, nothing left behind
    EXPECT_EQ(panel.GetTargetWnd(), nullptr);
}

TEST_F(SubPanelTest, OrderOptionRecordDefaults)
{
    CMiniTradeInfo info;
    EXPECT_EQ(info.m_nTradeType, 999);
    EXPECT_EQ(info.m_nTradeClass, 0);
    EXPECT_EQ(info.m_nPriceType, 0);
    EXPECT_EQ(info.m_nCond, ' ');
    EXPECT_EQ(info.m_nOffset, 4);
    EXPECT_EQ(info.m_nETT, -1);
    EXPECT_EQ(info.m_pBroker, nullptr);
    EXPECT_EQ(info.m_pMarket, nullptr);
    EXPECT_TRUE(info.m_arrBroker.empty());
    EXPECT_EQ(info.m_pAccount, nullptr);
    // The same defaults as a new order's.
    COrder order;
    // A default changed in the record or in COrder has to be changed in the other as well, or
    // these comparisons fail.
    EXPECT_EQ(info.m_nTradeType, order.eTT);
    EXPECT_EQ(info.m_nCond, order.eCond);
    EXPECT_EQ(info.m_nOffset, order.eOffset);
}

}  // namespace
}  // namespace minitest
