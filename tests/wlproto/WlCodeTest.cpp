// The product codes of the watch-list transfer: the fixed-width records sent
// for each symbol of an uploaded list, and the local ids made from the
// products of a downloaded group.
#include "WlEnv.h"

#include "msxml/XmlDom.h"
#include "qdproxy/QDSim.h"

#include <algorithm>
#include <map>

using namespace wltest;

namespace {

class WlCodes : public WlEnv
{
protected:
    void SetUp() override
    {
        WlEnv::SetUp();
        // A futures contract whose trade id has a wrong length.
        AddFutures("BADA7.TF", "BADA77");
    }
    static void AddFutures(const std::string& id, const std::string& tradeId)
    {
        vx::qds::Instrument in;
        in.id = id;
        in.tradeId = tradeId;
        in.exchCode = "TF";
        in.symbolType = 6;
        in.subType = 1;
        vx::qds::AddInstrument(std::move(in));
    }
    // A product element of the service, parsed.
    static IXMLDOMNodePtr Product(const std::string& xml)
    {
        IXMLDOMDocument2Ptr doc = vx::xml::XmlDocument::Create();
        doc->loadXML(xml.c_str());
        return doc->selectSingleNode("/product");
    }
    std::string Records(const char* ids)
    {
        TransferDlg dlg;
        CString products;
        EXPECT_EQ(dlg.TransSymbolList(ids, products), 1);
        return products.GetString();
    }
};

// A record from its fields: position, type, id (padded to 8), trade, then
// month (padded to 18), call or put and strike as given.
std::string Rec(std::vector<std::string> f)
{
    static const size_t widths[] = {0, 0, 8, 0, 18, 0, 0};
    std::string out;
    for (size_t i = 0; i < f.size(); ++i) out += widths[i] ? f[i] + std::string(widths[i] - f[i].size(), ' ') : f[i];
    return out;
}
std::string Other(const char* pos, const char* id) { return Rec({pos, "X", "", "G", id, "G", "0000000000000000"}); }

TEST_F(WlCodes, EachKindOfSymbolGoesAsItsRecord)
{
    ASSERT_EQ(deal->SetIDMapping("<Info><Data><Row ZKID='2317.TW' FixID='T2317'/></Data></Info>"), 1);
    struct Case {
        const char* id;
        std::string record;
    } cases[] = {
        {"2330.TW", Rec({"001", "S", "2330", "T"})},
        {"6488.TW", Rec({"001", "S", "6488", "T"})},  // over the counter goes as "T" too
        {"6741.TE", Rec({"001", "S", "6741", "E"})},
        {"2317.TW", Rec({"001", "S", "T2317", "T"})},  // the deal manager's fixed id first
        {"9999.TW", Other("001", "9999.TW")},          // no key
        {"0700.HK", Other("001", "0700.HK")},
        {"TXFA7.TF", Rec({"001", "F", "TX", "F", "202701"})},
        {"MXFA7.TF", Rec({"001", "F", "MTX", "F", "202701"})},
        {"TXO23000A7.TF", Rec({"001", "F", "TXO", "O", "202701", "C", "0000000000023000"})},
        {"TXO23000M7.TF", Rec({"001", "F", "TXO", "O", "202701", "P", "0000000000023000"})},
        // A weekly option: its week goes in the month.
        {"TX122000A7.TF", Rec({"001", "F", "TXO", "O", "202701W1", "C", "0000000000022000"})},
        {"TXFA7-B7.TF", Rec({"001", "F", "TX", "F", "202701/202702"})},
        {"TXFA7/B7.TF", Rec({"001", "F", "TX", "F", "202701/202702"})},  // the exchange's own spread id
        {"MXFA7/C7.TF", Rec({"001", "F", "MTX", "F", "202701/202703"})},
        {"GTO280A7.TF", Rec({"001", "F", "GTO", "O", "202701", "C", "0000000000000280"})},  // an 8-character code
        {"TXF*1.TF", Rec({"001", "F", "TX", "F", "NEARMM"})},
        {"TXF*2.TF", Rec({"001", "F", "TX", "F", "AWAYMM"})},
        {"NOPE.TF", Other("001", "NOPE.TF")},
        {"BADA7.TF", Other("001", "BADA7.TF")},  // trade id of 6 characters: logged, kept as it is
        {"A-VERY-LONG-SYMBOL-ID.XX", ""},  // too long even for the other record
    };
    for (const Case& c : cases) EXPECT_EQ(Records(c.id), c.record) << c.id;
    EXPECT_EQ(LogCount("Symbol error:BADA77"), 1);
}

TEST_F(WlCodes, PositionsCountEverySymbolTakenAndStopAtFifty)
{
    EXPECT_EQ(Records("2330.TW,2317.TW"), Rec({"001", "S", "2330", "T"}) + "^" + Rec({"002", "S", "2317", "T"}));
    // A group heading and an empty token take no position; a symbol without a
    // record keeps its own; a token without "." keeps the exchange before it.
    EXPECT_EQ(Records("Group1:,2330.TW,,A-VERY-LONG-SYMBOL-ID.XX,2317.TW,2603"),
              Rec({"001", "S", "2330", "T"}) + "^" + Rec({"003", "S", "2317", "T"}) + "^" + Other("004", "2603"));
    std::string sixty;
    for (int i = 0; i < 60; ++i) sixty += (i ? "," : "") + std::string(i % 2 ? "2330.TW" : "2317.TW");
    const std::string out = Records(sixty.c_str());
    EXPECT_EQ(std::count(out.begin(), out.end(), '^'), 49);
    EXPECT_EQ(out.substr(out.size() - 13), Rec({"050", "S", "2330", "T"}));
}

TEST_F(WlCodes, RootsAndMonthsMapBothWays)
{
    struct Case {
        bool option;
        int direction;
        const char *id, *month, *outId, *outMonth;
    } cases[] = {
        {false, 1, "MTX", "202403W1", "MX1", "202403"},
        {false, 1, "MTX", "202403", "MXF", "202403"},
        {false, 1, "TX", "202403", "TXF", "202403"},
        {false, 1, "TE", "202403", "EXF", "202403"},
        {false, 1, "TF", "202403", "FXF", "202403"},
        {false, 1, "TG", "202403", "TGF", "202403"},
        {false, 1, "GTF", "202403", "GTF", "202403"},
        {false, 0, "MX1", "202403", "MTX", "202403W1"},
        {false, 0, "MX3", "202403", "MX3", "202403"},  // week 3 is the monthly contract
        {false, 0, "MXF", "202403", "MTX", "202403"},
        {false, 0, "TGF", "202403", "TG", "202403"},
        {true, 1, "TXO", "202403W4", "TX4", "202403"},
        {true, 1, "TXO", "202403", "TXO", "202403"},
        {true, 0, "TX2", "202403", "TXO", "202403W2"},
        {true, 0, "TXO", "202403", "TXO", "202403"},
    };
    for (const Case& c : cases) {
        CString id, month;
        const int made = c.option ? CSymbolListTransferDlg::TransOptionRoot(c.id, c.month, id, month, c.direction)
                                  : CSymbolListTransferDlg::TransFuturesRoot(c.id, c.month, id, month, c.direction);
        EXPECT_EQ(made, 1) << c.id;
        EXPECT_EQ(id, CString(c.outId)) << c.id << " " << c.month;
        EXPECT_EQ(month, CString(c.outMonth)) << c.id << " " << c.month;
    }
    CString id = "x", month = "y";
    EXPECT_EQ(CSymbolListTransferDlg::TransFuturesRoot("", "202403", id, month, 1), 0);
    EXPECT_EQ(CSymbolListTransferDlg::TransOptionRoot("TXO", "", id, month, 0), 0);
    EXPECT_EQ(id, CString("x"));
}

TEST_F(WlCodes, DownloadedProductsBecomeLocalIDs)
{
    ASSERT_EQ(deal->SetIDMapping("<Info><Data><Row ZKID='2317.TW' FixID='T2317'/></Data></Info>"), 1);
    struct Case {
        const char* type;
        const char* product;
        const char* id;
    } cases[] = {
        {"S", "<id>2330</id><trade>T</trade>", "2330.TW"},
        {"S", "<id>6488</id><trade>O</trade>", "6488.TW"},
        {"S", "<id>6741</id><trade>E</trade>", "6741.TE"},
        {"S", "<id>T2317</id><trade>T</trade>", "2317.TW"},
        {"S", "<id>7777</id><trade>T</trade>", "7777"},  // unknown: the code itself
        {"S", "<id>0700</id><trade>H</trade>", "0700"},
        {"S", "<trade>T</trade>", ""},
        {"F", "<id>TX</id><trade>F</trade><mth>202701</mth>", "TXFA7.TF"},
        {"F", "<id>MTX</id><trade>F</trade><mth>202702</mth>", "MXFB7.TF"},
        {"F", "<id>TX</id><trade>F</trade><mth>NEARMM</mth>", "TXF*1.TF"},
        {"F", "<id>TX</id><trade>F</trade><mth>AWAYMM</mth>", "TXF*2.TF"},
        {"F", "<id>TX</id><trade>F</trade><mth>202701/202702</mth>", "TXFA7/B7.TF"},  // the data service's spread
        {"F", "<id>MTX</id><trade>F</trade><mth>202701/202709</mth>", "MXFA7/I7.TF"},
        {"F", "<id>TX</id><trade>F</trade><mth>LATER</mth>", ""},
        {"F", "<id>TX</id><trade>F</trade><mth>2027</mth>", ""},
        {"F", "<id>TXO</id><trade>O</trade><mth>202701</mth><cp>C</cp><s_price>23000.0</s_price>", "TXO23000A7.TF"},
        {"F", "<id>TXO</id><trade>O</trade><mth>202701</mth><cp>P</cp><s_price>23000</s_price>", "TXO23000M7.TF"},
        {"F", "<id>TXO</id><trade>O</trade><mth>202701W1</mth><cp>C</cp><s_price>22000</s_price>", "TX122000A7.TF"},
        // Strikes the service does not know of: the candidate code itself.
        {"F", "<id>TXO</id><trade>O</trade><mth>202403</mth><cp>P</cp><s_price>18000.0</s_price>", "TXO18000O4"},
        {"F", "<id>TXO</id><trade>O</trade><mth>202403</mth><cp>C</cp><s_price>9500.0</s_price>", "TXO09500C4"},
        {"F", "<id>GTO</id><trade>O</trade><mth>202403</mth><cp>C</cp><s_price>25.5</s_price>", "GTO00255C4"},
        {"F", "<id>GTO</id><trade>O</trade><mth>202403</mth><cp>C</cp><s_price>25</s_price>", "GTO00250C4"},
        // A code the data service knows with the strike as it was sent.
        {"F", "<id>GTO</id><trade>O</trade><mth>202701</mth><cp>P</cp><s_price>280</s_price>", "GTO280M7.TF"},
        {"F", "<id>GTO</id><trade>O</trade><mth>202701</mth><cp>C</cp><s_price>280.0</s_price>", "GTO280A7.TF"},
        {"F", "<id>TXO</id><trade>O</trade><mth>202403</mth><cp>C</cp></product>", ""},
        {"F", "<id>TX</id><trade>Q</trade><mth>202403</mth>", ""},
        {"X", "<id></id><trade>G</trade><mth>0700.HK</mth>", "0700.HK"},
        {"X", "<id></id><trade>1</trade><mth>AAPL.US</mth>", "AAPL.US"},
        {"X", "<id>X</id><trade>Z</trade><mth>M</mth>", ""},
    };
    TransferDlg dlg;
    for (const Case& c : cases) {
        std::string xml = std::string("<product product_type=\"") + c.type + "\">" + c.product;
        if (xml.find("</product>") == std::string::npos) xml += "</product>";
        IXMLDOMNodePtr p = Product(xml);
        ASSERT_TRUE(p) << xml;
        CString id = "stale";
        if (*c.type == 'S') dlg.ReadStockProduct(p, id);
        else if (*c.type == 'F') dlg.ReadFutoptProduct(p, id);
        else dlg.ReadOtherProduct(p, id);
        EXPECT_EQ(id, CString(c.id)) << c.product;
    }
    EXPECT_EQ(LogCount("Type error:Q"), 1);
    EXPECT_EQ(LogCount("Unknow Data:X Z M"), 1);
}

TEST_F(WlCodes, SpreadIDsDropTheNearMonthDigitsWhereverTheyStand)
{
    // Ids of the root-and-two-digit form: TXF03.TF is March 2024's contract.
    for (const char* pair : {"TXF03.TF|TXFC4", "MX0303.TF|MXFC4"}) {
        const std::string s = pair;
        vx::qds::Instrument in;
        in.id = s.substr(0, s.find('|'));
        in.tradeId = in.zkid = s.substr(s.find('|') + 1);
        in.symbolType = 6;
        in.subType = 1;
        vx::qds::AddInstrument(std::move(in));
    }
    TransferDlg dlg;
    CString id;
    EXPECT_EQ(dlg.GetSpreadSymbol("F", "TXF", "202403/202404", id), 1);
    EXPECT_EQ(id, CString("TXF03-04.TF"));
    EXPECT_EQ(dlg.GetSpreadSymbol("F", "MXF", "202403/202404", id), 1);
    EXPECT_EQ(id, CString("MX03-04.TF"));  // every "03" of the found id goes, as the rule has it
    // A weekly near month: the far month names the contract.
    EXPECT_EQ(dlg.GetSpreadSymbol("F", "TXF", "202403W1/202403", id), 1);
    EXPECT_EQ(id, CString("TXFW1-03.TF"));
    EXPECT_EQ(dlg.GetSpreadSymbol("F", "TXF", "202405/202406", id), 0);
    EXPECT_EQ(id, CString());
}

TEST_F(WlCodes, CurrentFuturesFollowTheClockForThirteenMonths)
{
    TransferDlg dlg;
    CString id;
    EXPECT_NE(dlg.FindCurrentFuturesID("TXF", id), 0);
    EXPECT_EQ(id, CString("TXFA7.TF"));  // December 2026 has none: January 2027
    clock->SetLocalTime(2027, 4, 1, 9, 0, 0);
    EXPECT_NE(dlg.FindCurrentFuturesID("TXF", id), 0);
    EXPECT_EQ(id, CString("TXFF7.TF"));
    clock->SetLocalTime(2027, 10, 1, 9, 0, 0);  // nothing from October 2027 on
    EXPECT_EQ(dlg.FindCurrentFuturesID("TXF", id), 0);
    EXPECT_EQ(id, CString());
    // No contract: no continuous symbol, rather than a bare "*1.TF".
    EXPECT_EQ(dlg.GetContinuousSymbol("TXF", "NEARMM", id), 0);
    EXPECT_EQ(id, CString());
    clock->SetLocalTime(2026, 12, 28, 10, 0, 0);
    EXPECT_EQ(dlg.GetContinuousSymbol("TXF", "AWAYMM", id), 1);
    EXPECT_EQ(id, CString("TXF*2.TF"));
    EXPECT_EQ(dlg.GetContinuousSymbol("TXF", "FARMM", id), 0);
}

// Every symbol the data service holds, of every kind, goes up as a record and
// comes down again as the same id: one upload and download leaves a list as it was.
TEST_F(WlEnv, EverySymbolOfTheDataSetComesBackAsItself)
{
    TransferDlg dlg;
    std::map<std::string, int> kinds;
    for (const auto& in : vx::qds::Instruments()) {
        const std::string& id = in->id;
        const char* kind = in->symbolType == 9                                  ? "option"
                           : in->symbolType != 6                                ? "stock"
                           : id == in->spotId                                   ? "product"
                           : id.find('/') != std::string::npos                  ? "spread"
                           : id.find('*') != std::string::npos                  ? "continuous"
                                                                                : "futures";
        ++kinds[kind];
        CString records;
        ASSERT_EQ(dlg.TransSymbolList(id.c_str(), records), 1);
        vx::wlsim::Product p;
        ASSERT_TRUE(vx::wlsim::WatchListService::ParseRecord(records.GetString(), p)) << id << " " << records.GetString();
        IXMLDOMDocument2Ptr doc = vx::xml::XmlDocument::Create();
        ASSERT_TRUE(doc->loadXML(vx::wlsim::WatchListService::DownloadReply({{"g", {p}}}).c_str())) << id;
        IXMLDOMNodePtr product = doc->selectSingleNode("/dataset/group/product");
        ASSERT_TRUE(product) << id;
        CString back;
        if (p.type == "S") dlg.ReadStockProduct(product, back);
        else if (p.type == "F") dlg.ReadFutoptProduct(product, back);
        else dlg.ReadOtherProduct(product, back);
        EXPECT_EQ(back, CString(id.c_str())) << kind << " " << records.GetString();
    }
    for (const char* kind : {"stock", "futures", "spread", "continuous", "option", "product"})
        EXPECT_GT(kinds[kind], 0) << "the data set holds no " << kind;
}

TEST_F(WlCodes, PadTextRefusesWhatDoesNotFit)
{
    CString out = "kept";
    EXPECT_EQ(CSymbolListTransferDlg::PadText("TX", out, 8, ' ', TRUE), 1);
    EXPECT_EQ(out, CString("TX      "));
    EXPECT_EQ(CSymbolListTransferDlg::PadText("23000", out, 16, '0', FALSE), 1);
    EXPECT_EQ(out, CString("0000000000023000"));
    EXPECT_EQ(CSymbolListTransferDlg::PadText("123456789", out, 8, ' ', TRUE), 0);
    EXPECT_EQ(out, CString("0000000000023000"));
}

}  // namespace
