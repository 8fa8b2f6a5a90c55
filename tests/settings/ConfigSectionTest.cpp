// The readers of a trade service's configuration sections.
#include "SettingsEnv.h"

#include "frame/TradeConfigInfo.h"

using namespace settingstest;

namespace {

// Puts XML text into named sections of the simulated service and checks what the deal manager's
// readers return, fill in or leave alone. Some readers keep what they parsed: the footer map until
// an explicit build, the order bar settings until another service id is asked for, the trade units
// once they are loaded. The order of SetSection and reader calls is therefore part of what a test
// checks. Records that a reader puts into a pointer container belong to the caller, so the tests
// delete them.
class ConfigSections : public SettingsEnv
{
};

TEST_F(ConfigSections, SectionAccessAndTheNameLimit)
{
    SetSection("ActReportV2List", "<ActReportV2List/>");
    SetSection("ABCDEFGHIJKLMNOP", "<X/>");
    EXPECT_EQ(mgr->GetConfigExtraXml("T1", "ActReportV2List"), CString("<ActReportV2List/>"));  // 15 characters
    EXPECT_EQ(mgr->GetConfigExtraXml("T1", "ABCDEFGHIJKLMNOP"), CString());  // 16 do not fit
    // An empty service id, an empty section name and an unknown service each give an empty string,
    // which a caller cannot tell from an empty section.
    EXPECT_EQ(mgr->GetConfigExtraXml("", "ActReportV2List"), CString());
    EXPECT_EQ(mgr->GetConfigExtraXml("T1", ""), CString());
    EXPECT_EQ(mgr->GetConfigExtraXml("NOPE", "ActReportV2List"), CString());
}

TEST_F(ConfigSections, FooterMapIsBuiltLazilyOnce)
{
    SetSection("Remark",
               "<Remark><Item FooterID='0' Height='5'/><Item FooterID='7' Height='0'/>"
               "<Item FooterID='3' Height='20' Version='1.5' ForceUpdate='Y'><Footer><Url>\n\t\thttp://a/b</Url>"
               "<Text>說明</Text></Footer></Item>"
               "<Item FooterID='3' Height='30' Version='9' ForceUpdate='N'>plain <b>text</b></Item></Remark>");
    // Footer 7 gets no entry because its height is 0, as the null lookup below shows; with height
    // 1 it is accepted later in this test.
    EXPECT_EQ(mgr->BuildFooterMap("T1"), 2);
    EXPECT_EQ(mgr->BuildFooterMap("NOPE"), 0);
    CFooterInfo* info = mgr->GetFooterInfo("T1", 3);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->m_dwHeight, 30u);          // the later item's height and text
    EXPECT_DOUBLE_EQ(info->m_dVersion, 1.5);  // the first item's version and force-update text
    EXPECT_EQ(mgr->GetForceUpdate("T1", 3), CString("Y"));
    // Without a service id the lookup reaches the same entry as with T1.
    EXPECT_EQ(mgr->GetFooterHeight(3), 30u);
    EXPECT_DOUBLE_EQ(mgr->GetVersion(3), 1.5);
    // Version 0.0 stands for a missing footer or service, so it cannot be told from a footer that
    // states version 0.
    EXPECT_DOUBLE_EQ(mgr->GetVersion("T1", 99), 0.0);
    EXPECT_DOUBLE_EQ(mgr->GetVersion("NOPE", 3), 0.0);
    EXPECT_EQ(mgr->GetFooterInfo("T1", 7), nullptr);
    CString url, text;
    // The result is 1 because the item exists, even though there is no url. Its own content serves
    // as the text, with the markup removed.
    EXPECT_EQ(mgr->GetFooter("T1", 3, url, text), 1);  // the later item has no Footer child
    EXPECT_EQ(url, CString());
    EXPECT_EQ(text, CString("plain text"));
    // Once built, the section is not read again.
    SetSection("Remark", "<Remark><Item FooterID='7' Height='1'/></Remark>");
    EXPECT_EQ(mgr->GetFooterInfo("T1", 7), nullptr);
    EXPECT_EQ(mgr->BuildFooterMap(), 1);
    EXPECT_NE(mgr->GetFooterInfo("T1", 7), nullptr);
    EXPECT_EQ(mgr->GetFooterInfo("T1", 3), nullptr);  // an explicit build starts afresh

    SetSection("Remark", "<Remark><Item FooterID='3' Height='20'><Footer><Url>\n\t\thttp://a/b</Url>"
                         "<Text>說明</Text><Height>5</Height></Footer></Item></Remark>");
    // The section has changed again, and only an explicit build replaces the map kept from before.
    mgr->BuildFooterMap("T1");
    // The width starts at 9 to show that it is written: the section gives none, so it must come
    // back as 0.
    int h = 0, w = 9;
    EXPECT_EQ(mgr->GetHtmlTextMessage("T1", 3, "Footer", url, text, h, w), 1);
    EXPECT_EQ(url, CString("http://a/b"));
    EXPECT_EQ(text, CString("說明"));
    EXPECT_EQ(h, 5);
    EXPECT_EQ(w, 0);
    SetSection("Msg", "<Msg><Url>\nhttp://c</Url><Text>t</Text></Msg>");
    // The CString argument selects the overload that reads a whole section by name instead of a
    // footer item.
    EXPECT_EQ(mgr->GetHtmlTextMessage("T1", CString("Msg"), url, text, h, w), 1);
    EXPECT_EQ(url, CString("\nhttp://c"));  // the section form does not trim
    EXPECT_EQ(mgr->GetHtmlTextMessage("T1", CString("None"), url, text, h, w), 0);
}

TEST_F(ConfigSections, KeyedReadersAppendAndReplace)
{
    SetSection("ViewSetting", "<ViewSetting><Item ID='1' Url='a'/><Item ID='65537' Range='4'/><Item ID='0'/></ViewSetting>");
    CMapWordToPtr views;
    // The map key is a 16-bit WORD, so 65537 (0x10001) is cut to 1 and replaces the entry of the
    // first item. Both items are counted, but one entry remains; the item with ID 0 is not
    // counted.
    EXPECT_EQ(mgr->GetViewSetting("T1", &views), 2);
    ASSERT_EQ(views.GetCount(), 1);
    void* p = nullptr;
    ASSERT_TRUE(views.Lookup(1, p));
    auto* v = static_cast<ViewSetting*>(p);
    // The record keeps the full id that the key has lost.
    EXPECT_EQ(v->ID, 65537);
    EXPECT_EQ(v->Range, 4);
    // A missing attribute is stored as -1, which keeps it apart from a stated 0.
    EXPECT_EQ(v->Refresh, -1);
    delete v;
    EXPECT_EQ(mgr->GetViewSetting("T1", nullptr), 0);

    SetSection("BrokerInfo", "<BrokerInfo><Item ID='9A' Display='一'/><Item ID='' Display='x'/><Item ID='9A' Display='二'/></BrokerInfo>");
    CMapStringToString brokers;
    brokers.SetAt("old", "kept");
    // The result counts accepted items, not keys: both 9A items count and the later text wins,
    // while the empty ID is skipped. Reading twice leaves two keys, 9A and the caller's own entry.
    EXPECT_EQ(mgr->GetBrokerInfo("T1", &brokers), 2);
    EXPECT_EQ(mgr->GetBrokerInfo("T1", &brokers), 2);
    EXPECT_EQ(brokers.GetCount(), 2);
    CString d;
    brokers.Lookup("9A", d);
    EXPECT_EQ(d, CString("二"));

    SetSection("ActionList", "<ActionList><Item ID='0' Value='zero'/><Item Value='none'/><Item ID='5'/></ActionList>");
    CMap<int, int, CString, LPCTSTR> actions;
    // ID 0 is valid here, unlike in the view settings. The item without an ID is dropped, while
    // the one without a Value is kept.
    EXPECT_EQ(mgr->GetActionList("T1", &actions), 2);
    EXPECT_TRUE(actions.Lookup(0, d));
    EXPECT_EQ(d, CString("zero"));

    SetSection("ExtraConfig", "<ExtraConfig><Item Name='Help' Url='http://h'/><Item Url='x'/></ExtraConfig>");
    CMapStringToString extra;
    // The item without a Name has no key to be stored under and is not counted.
    EXPECT_EQ(mgr->GetExtraConfig("T1", &extra), 1);
    SetSection("MsgSpecialRef", "<MsgSpecialRef MsgID='M1' MsgKeyLen='6'/>");
    CString msgId;
    int keyLen = 0;
    EXPECT_EQ(mgr->GetMsgSpecialRefSetting("T1", msgId, keyLen), 1);
    EXPECT_EQ(keyLen, 6);
}

TEST_F(ConfigSections, ActReportsAndSecuritySettings)
{
    SetSection("ActReport", "<ActReport><Item ID='1' OFT='2' Display='a' Cmd='c'/><Item ID='2' Display='a' Cmd='c'/>"
                            "<Item ID='3' OFT='1' Visible='0' Display='b' Cmd='d'/><Item OFT='1' Display='b' Cmd='d'/></ActReport>");
    CActReportList list;
    EXPECT_EQ(mgr->GetActReportInfo("T1", list), 2);
    ASSERT_EQ(list.GetSize(), 2);
    EXPECT_EQ(list[0]->m_nVisible, 1);
    // Visible 0 identifies this entry as the item with ID 3, so one of the two items before it was
    // dropped, and so was the last one, which has no ID. A hidden report stays in the list, and a
    // missing Visible counts as 1.
    EXPECT_EQ(list[1]->m_nVisible, 0);
    for (INT_PTR i = 0; i < list.GetSize(); ++i) delete list[i];

    SetSection("ActReportV2List", "<ActReportV2List><ActReportV2 Type='1'><Item ID='1' OFT='1' Display='a' Cmd='c'/></ActReportV2>"
                                  "<ActReportV2 Type='2'><Item ID='1' Display='a' Cmd='c'/></ActReportV2>"
                                  "<ActReportV2><Item ID='1' OFT='1' Display='a' Cmd='c'/></ActReportV2></ActReportV2List>");
    CMapWordToPtr lists;
    // Only the first group gives an entry. The item of the second has no OFT, which leaves that
    // group without a usable item, and the third has no Type to serve as key.
    EXPECT_EQ(mgr->GetActReportInfoList("T1", &lists), 1);
    void* p = nullptr;
    ASSERT_TRUE(lists.Lookup(1, p));
    auto* l = static_cast<CActReportList*>(p);
    // The report goes before its list, because deleting the list frees the array of pointers but
    // not what they point to.
    delete l->GetAt(0);
    delete l;

    // The values are chosen so that a read from the wrong place shows: apart from the 2 in stock
    // slot 1, the tens name the market and the units the slot plus one, so 23 is slot 2 of the
    // futures.
    svc->stock.nValue[0] = 11;
    svc->stock.nValue[1] = 2;
    svc->stock.nValue[3] = 14;
    svc->future.nValue[0] = 21;
    svc->future.nValue[2] = 23;
    svc->option.nValue[0] = 31;
    svc->option.nValue[3] = 34;
    svc->hk.nValue[0] = 41;
    svc->hk.nValue[3] = 44;
    struct Case { NX_DEAL deal; int confirmResult; int confirm; int pwdResult; int pwd; };
    // The password option comes from slot 3, but from slot 2 for futures. The two _M deals share
    // the password option of their plain market yet have no confirm option, and a result of 0
    // leaves the output at -1.
    const Case cases[] = {
        {NX_DEAL_STOCK, 1, 11, 1, 14}, {NX_DEAL_EMERGE, 1, 11, 1, 14}, {NX_DEAL_FUTURE, 1, 21, 1, 23},
        {NX_DEAL_OPTION, 1, 31, 1, 34}, {NX_DEAL_HK, 1, 41, 1, 44}, {NX_DEAL_OPTION_M, 0, -1, 1, 34},
        {NX_DEAL_FUTURE_M, 0, -1, 1, 23}, {NX_DEAL_NONE, 0, -1, 0, -1},
    };
    for (const Case& c : cases) {
        int confirm = -1, pwd = -1;
        EXPECT_EQ(mgr->GetConfirmOption(c.deal, confirm), c.confirmResult) << c.deal;
        EXPECT_EQ(confirm, c.confirm) << c.deal;
        EXPECT_EQ(mgr->GetShowPwdOption(c.deal, pwd), c.pwdResult) << c.deal;
        EXPECT_EQ(pwd, c.pwd) << c.deal;
    }
    // Read from slot 1 of the stock values, set to 2 above.
    EXPECT_EQ(mgr->GetCreditType(), 2);

    SetSection("PWD", "<PWD Min='6' Max='12'/>");
    int mn = 0, mx = 0, days = 5;
    EXPECT_EQ(mgr->GetPwdSetting("T1", mn, mx), 1);
    EXPECT_EQ(mx, 12);
    EXPECT_EQ(mgr->GetCASetting("T1", days), 0);  // no section: untouched
    EXPECT_EQ(days, 5);
    SetSection("CASetting", "<CASetting/>");
    EXPECT_EQ(mgr->GetCASetting("T1", days), 1);
    // An existing section without the attribute gives the default of 30, whereas a missing section
    // left the caller's 5 in place.
    EXPECT_EQ(days, 30);
}

TEST_F(ConfigSections, MarketsExchangesCurrenciesSourcesAndCloudLists)
{
    SetSection("Market", "<Market><Item ID='TW' Code='TSE' Display='上市' DP='2'/><Item ID='US' Code='' Display='美股'/>"
                         "<Item ID='HK' Code='HKEX' Display='港股' DispDP='4' TT='100' SymbolCol='1'/></Market>");
    CTypedPtrArray<CPtrArray, CMarketInfo*> markets;
    // The US item is dropped for its empty Code. TW states only DP, so its display and average
    // places both follow that 2. HK has no DP and gets 3, while its average places follow the
    // stated DispDP of 4.
    EXPECT_EQ(mgr->GetSupportMarket("T1", markets), 2);
    ASSERT_EQ(markets.GetSize(), 2);
    EXPECT_EQ(markets[0]->m_nDispDP, 2);
    EXPECT_EQ(markets[0]->m_nAvgDp, 2);
    EXPECT_EQ(markets[0]->m_nTT, 10);
    EXPECT_EQ(markets[0]->m_nSymbolCol, 2);
    EXPECT_EQ(markets[0]->m_eDealType, 4);
    EXPECT_EQ(markets[1]->m_nDP, 3);
    EXPECT_EQ(markets[1]->m_nAvgDp, 4);
    EXPECT_EQ(markets[1]->m_nTT, 100);
    for (INT_PTR i = 0; i < markets.GetSize(); ++i) delete markets[i];

    SetSection("Currency", "<Currency><Item ID='USD' Display='美元'/><Item ID='HKD'/></Currency>");
    CTypedPtrArray<CPtrArray, CCurrencyInfo*> cur;
    EXPECT_EQ(mgr->GetSupportCurrency("T1", cur), 1);
    // The result counts what this call added, not the size of the array. HKD has no Display and is
    // left out both times.
    EXPECT_EQ(mgr->GetSupportCurrency("T1", cur), 1);
    EXPECT_EQ(cur.GetSize(), 2);  // appended
    for (INT_PTR i = 0; i < cur.GetSize(); ++i) delete cur[i];
    CTypedPtrArray<CPtrArray, CExchangeInfo*> exch;
    EXPECT_EQ(mgr->GetSupportExchange("T1", exch), 0);

    SetSection("Source", "<Source><Stock><Rule TradeID='A' CID='C1'/><Rule TradeID='B' CID='C1'/><Rule TradeID='D'/></Stock></Source>");
    CMapWordToPtr sources;
    // Rules are keyed by CID and the first one wins, so B, which repeats C1, is dropped. D is then
    // the second rule kept and gets order 1, counted from 0.
    EXPECT_EQ(mgr->GetSourceList("T1", &sources), 2);
    void* p = nullptr;
    ASSERT_TRUE(sources.Lookup(1, p));
    EXPECT_FALSE(sources.Lookup(2, p));
    // Looked up again so that p surely holds the map of key 1 before the cast, after the failed
    // lookup of key 2.
    sources.Lookup(1, p);
    auto* rules = static_cast<CMapStringToPtr*>(p);
    void* r = nullptr;
    ASSERT_TRUE(rules->Lookup("D", r));  // keyed by its TradeID
    EXPECT_EQ(static_cast<CSourceInfo*>(r)->m_nOrder, 1);
    ASSERT_TRUE(rules->Lookup("C1", r));
    EXPECT_EQ(static_cast<CSourceInfo*>(r)->m_strTradeID, CString("A"));
    // The outer map points to an inner map, which points to records. The records have to go first,
    // since deleting the inner map does not free them.
    POSITION pos = rules->GetStartPosition();
    while (pos) {
        CString k;
        rules->GetNextAssoc(pos, k, r);
        delete static_cast<CSourceInfo*>(r);
    }
    delete rules;

    SetSection("CloudeSymbol", "<CloudeSymbol><Stock><Item BrokerID='b1' ZKID='z1'/><Item/></Stock><Future/></CloudeSymbol>");
    CMapWordToPtr cloud;
    // The result of 2 is not the number of markets stored: Future has no items and gets no entry
    // under key 2.
    EXPECT_EQ(mgr->GetCloudeSymbolList("T1", &cloud, true), 2);
    EXPECT_FALSE(cloud.Lookup(2, p));
    ASSERT_TRUE(cloud.Lookup(1, p));
    auto* stock = static_cast<CMapStringToString*>(p);
    CString b;
    // The inner map leads from ZKID to BrokerID, the reverse of the attribute order in the item.
    EXPECT_TRUE(stock->Lookup("z1", b));
    EXPECT_EQ(b, CString("b1"));
    delete stock;
    CString rate;
    EXPECT_EQ(mgr->GetRate("T1", "FeeRate", rate), 0);
}

TEST_F(ConfigSections, TradeDefaultsSimulationAndOrderBarSettings)
{
    TradeDefaultSetting rec;
    // The default of a new record differs from that of the reader: a section without this
    // attribute sets it to 1, as checked below.
    EXPECT_EQ(rec.TradeBarClearType, 2);
    EXPECT_EQ(mgr->GetTradeDefaultSetting("T1", rec), 0);
    SetSection("TradeDefault", "<TradeDefault BS='Buy' EnableGTC='2' ConfirmAC='1' CreditLoadModifyRate='0.1' EnableSim='8'/>");
    EXPECT_EQ(mgr->GetTradeDefaultSetting("T1", rec), 1);
    EXPECT_EQ(rec.BS, 'B');
    // The stated 2 is not passed on but comes out as 0, while ConfirmAC keeps its 1.
    EXPECT_EQ(rec.EnableGTC, 0);
    EXPECT_EQ(rec.ConfirmAC, 1);
    EXPECT_EQ(rec.TradeBarClearType, 1);
    EXPECT_EQ(rec.OverseaETFUnit, 1);
    EXPECT_DOUBLE_EQ(rec.CreditLoadModifyRate, 0.1);
    // An empty service id still finds the section of T1 here. The record is kept in the deal
    // manager, and GetTradeDefault hands it out afterwards.
    EXPECT_EQ(mgr->UpdateTradeDefault(""), 1);
    TradeDefaultSetting stored;
    mgr->GetTradeDefault(stored);
    EXPECT_EQ(stored.BS, 'B');
    // The input is compared as a whole value and not bit by bit: 5 contains the bit of 4 but still
    // gives 0.
    for (auto [in, out] : {std::pair{4, 1}, {8, 2}, {16, 2}, {5, 0}}) EXPECT_EQ(mgr->GetDefaultSimType(in), out) << in;

    SetSection("TradeBarSetting", "<TradeBarSetting><Item Deal='1' Offset='5'/><Item Deal='0'/><Item Offset='1'/></TradeBarSetting>");
    TradeBarSetting s;
    ASSERT_EQ(mgr->GetTradeBarSetting("T1", NX_DEAL_STOCK, s), 1);
    // The item for deal 0 states nothing but its deal, so the values here are defaults; the offset
    // of 5 belongs to deal 1.
    EXPECT_EQ(s.Offset, 15);
    EXPECT_EQ(s.Cond, 15);
    EXPECT_EQ(s.FOKAct, 1);
    CUIntArray seq;
    ASSERT_EQ(mgr->GetTradeBarSeq("T1", &seq), 1);
    // The sequence follows the order in the section, not the deal numbers, and the item without a
    // Deal is listed as 7.
    ASSERT_EQ(seq.GetSize(), 3);
    EXPECT_EQ(seq[0], 1u);
    EXPECT_EQ(seq[1], 0u);
    EXPECT_EQ(seq[2], 7u);
    CArray<NX_OFFSET, NX_OFFSET> offsets;
    CStringArray texts;
    mgr->GetOffSetAry(NX_DEAL_FUTURE, offsets, texts);
    // Offset 5 has two bits set and gives two choices, auto and open. Without a setting, as for HK
    // below, the list has three.
    ASSERT_EQ(offsets.GetSize(), 2);
    EXPECT_EQ(offsets[0], NX_OFFSET_AUTO);
    EXPECT_EQ(offsets[1], NX_OFFSET_OPEN);
    // The settings are kept for the TSID last read: a changed section is not seen...
    SetSection("TradeBarSetting", "<TradeBarSetting><Item Deal='2'/></TradeBarSetting>");
    EXPECT_EQ(mgr->GetTradeBarSetting("T1", NX_DEAL_OPTION, s), 0);
    // ...until another TSID was asked for in between.
    EXPECT_EQ(mgr->GetTradeBarSetting("T2", NX_DEAL_OPTION, s), 0);
    // The request for T2 failed but still replaced the kept id, so T1 is read afresh and its new
    // item for deal 2 is found.
    EXPECT_EQ(mgr->GetTradeBarSetting("T1", NX_DEAL_OPTION, s), 1);
    // Emptied so that the final count cannot include the two futures choices.
    offsets.RemoveAll();
    texts.RemoveAll();
    mgr->GetOffSetAry(NX_DEAL_HK, offsets, texts);
    EXPECT_EQ(offsets.GetSize(), 3);  // no setting: auto, open, close
}

TEST_F(ConfigSections, TradeUnitsAndConversion)
{
    SetSection("TradeUnit", "<TradeUnit><Item ID='1_0;1_2' BigTradeUnit='張' SmallTradeUnit='股'><Unit Name='張' TradeUnit='1000'/>"
                            "<Unit Name='股' TradeUnit='1'/></Item><Item ID='st_sst' ST='3' SST='1' BigTradeUnit='口'>"
                            "<Unit Name='口' TradeUnit='50'/></Item><Item ID='X;'/><Item/></TradeUnit>");
    ASSERT_EQ(mgr->InitTradeUnitSetting("T1"), 1);
    CTradeUnitConverter* a = mgr->GetTradeUnitConverter("1_0");
    CTradeUnitConverter* b = mgr->GetTradeUnitConverter("1_2");
    // Ids separated by a semicolon share one item, but each gets a converter object of its own.
    ASSERT_TRUE(a && b && a != b);
    EXPECT_EQ(a->GetID(), CString("1_0"));
    // An item with ST and SST is found under the key joined from those two numbers, here 3_1, and
    // not under its literal ID.
    CTradeUnitConverter* st = mgr->GetTradeUnitConverter("3_1");
    ASSERT_NE(st, nullptr);
    double r = 0;
    EXPECT_EQ(st->UnitConvert("張", "口", 1, r), 1);  // inherited from the item before
    // The item itself defines only the 口 with 50. With 1000 for the 張 taken over, 1 * 1000 / 50
    // gives 20.
    EXPECT_DOUBLE_EQ(r, 20);
    // The trailing semicolon in the section separates and does not become part of the id.
    EXPECT_NE(mgr->GetTradeUnitConverter("X"), nullptr);
    CString empty;
    EXPECT_EQ(mgr->GetTradeUnitConverter(empty), nullptr);
    EXPECT_EQ(mgr->UnitConvert("1_0", "張", "股", 3, r), 1);
    EXPECT_DOUBLE_EQ(r, 3000);
    // Without a converter: the same name is the same value; an unknown name is not converted.
    EXPECT_EQ(mgr->UnitConvert("NOSUCH", "口", "口", 4, r), 1);
    EXPECT_DOUBLE_EQ(r, 4);
    EXPECT_EQ(mgr->UnitConvert("NOSUCH", "張", "口", 4, r), 0);
    // The output receives the input value even when the result is 0, so only the return value
    // tells that nothing was converted.
    EXPECT_DOUBLE_EQ(r, 4);
    // Loaded once: a changed section is not read again.
    SetSection("TradeUnit", "<TradeUnit/>");
    EXPECT_EQ(mgr->InitTradeUnitSetting("T1"), 1);
    // The result of 1 above means that units are available, not that the section was read; the
    // converter from the first load still answers.
    EXPECT_NE(mgr->GetTradeUnitConverter("1_2"), nullptr);
}

}  // namespace
