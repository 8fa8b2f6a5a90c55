// The order's two XML forms: the attribute line and the property exchange.
#include "order/Order.h"
#include "xtp/XTPPropExchange.h"

#include "support/OrderFill.h"

#include <gtest/gtest.h>

namespace {

// Values are chosen so that a lost or swapped field shows: most differ from zero, which is what a
// missing attribute reads as, and from the defaults. The doubles have at most four decimals, the
// precision of the attribute form, so they can be compared exactly after a round trip. 0.0001 is
// the smallest amount that form can carry. Keep to this when changing a value.
COrder FullyFilled()
{
    COrder o;
    o.eType = NX_DEAL_OPTION_M;
    o.eTT = NX_TT_OPTION_M;
    o.eBS = NX_BS_SELL;
    o.ePT = NX_PT_MARKET;
    o.eOffset = NX_OFFSET_CLOSE;
    o.eCond = NX_COND_IOC;
    o.ePayType = NX_PAYTYPE_1;
    o.dwOFT = 0x241;
    o.eMark = 3;
    o.varData.dsOptM.eBS1 = 'B';
    o.varData.dsOptM.eBS2 = 'S';
    o.eOT = NX_OT_MARGIN;
    o.eETT = NX_ETT_1;
    o.Kind = NX_KIND_0;
    o.OddDP = 3;
    o.fPrice = 1234.56;
    o.fPriceRT = 1234.5;
    o.fMatchAvgPrice = 99.125;
    o.fLoanCash = 1234567.89;
    o.fLoanGuarentee = 2.5;
    o.fLoanSecure = 0.0001;
    o.dVol = 12.25;
    o.nDP = 2;
    o.nAvgDP = 3;
    o.nVol = 12000;
    o.nVolMatch = 3000;
    o.nVolCancel = 1000;
    o.nVolUserCancel = 500;
    o.nVolQcurrent = 8000;
    o.nActionFlag = 0x13;
    o.nOrderStatus = -7;
    o.nSupportGTC = 1;
    o.OrderDP = 2;
    o.DispDP = 1;
    // Comes before the two texts below, so that those keep their special contents.
    NumberOrderTexts(o, "t");
    // Holds double-byte characters next to all five characters that XML needs escaped, including
    // the single quote that encloses the attribute values.
    o.strProdName = "台積電 <A&B> 'q' \"d\"";
    o.strStatusDesc = "委託成功";
    return o;
}

// Compares fields the attribute form carries. strAccUI and strAccKey are left out because that
// form does not write them. EXPECT is used so that one run lists all differing fields. A new
// attribute needs a line here and a value in FullyFilled, or its loss goes unnoticed.
void ExpectFormFieldsEqual(const COrder& a, const COrder& b)
{
    EXPECT_EQ(a.eType, b.eType);
    EXPECT_EQ(a.eTT, b.eTT);
    EXPECT_EQ(a.eBS, b.eBS);
    EXPECT_EQ(a.ePT, b.ePT);
    EXPECT_EQ(a.eOffset, b.eOffset);
    EXPECT_EQ(a.eCond, b.eCond);
    EXPECT_EQ(a.ePayType, b.ePayType);
    EXPECT_EQ(a.dwOFT, b.dwOFT);
    EXPECT_EQ(a.eMark, b.eMark);
    EXPECT_EQ(a.varData.dsOptM.eBS1, b.varData.dsOptM.eBS1);
    EXPECT_EQ(a.varData.dsOptM.eBS2, b.varData.dsOptM.eBS2);
    EXPECT_EQ(a.eOT, b.eOT);
    EXPECT_EQ(a.eETT, b.eETT);
    EXPECT_EQ(a.Kind, b.Kind);
    EXPECT_EQ(a.OddDP, b.OddDP);
    EXPECT_EQ(a.fPrice, b.fPrice);
    EXPECT_EQ(a.fPriceRT, b.fPriceRT);
    EXPECT_EQ(a.fMatchAvgPrice, b.fMatchAvgPrice);
    EXPECT_EQ(a.fLoanCash, b.fLoanCash);
    EXPECT_EQ(a.fLoanGuarentee, b.fLoanGuarentee);
    EXPECT_EQ(a.fLoanSecure, b.fLoanSecure);
    EXPECT_EQ(a.dVol, b.dVol);
    EXPECT_EQ(a.nDP, b.nDP);
    EXPECT_EQ(a.nAvgDP, b.nAvgDP);
    EXPECT_EQ(a.nVol, b.nVol);
    EXPECT_EQ(a.nVolMatch, b.nVolMatch);
    EXPECT_EQ(a.nVolCancel, b.nVolCancel);
    EXPECT_EQ(a.nVolUserCancel, b.nVolUserCancel);
    EXPECT_EQ(a.nVolQcurrent, b.nVolQcurrent);
    EXPECT_EQ(a.nActionFlag, b.nActionFlag);
    EXPECT_EQ(a.nOrderStatus, b.nOrderStatus);
    EXPECT_EQ(a.nSupportGTC, b.nSupportGTC);
    EXPECT_EQ(a.OrderDP, b.OrderDP);
    EXPECT_EQ(a.DispDP, b.DispDP);
    EXPECT_EQ(a.strTSID, b.strTSID);
    EXPECT_EQ(a.strAccDeal, b.strAccDeal);
    EXPECT_EQ(a.strProdName, b.strProdName);
    EXPECT_EQ(a.strStatusDesc, b.strStatusDesc);
    EXPECT_EQ(a.m_strExchCode, b.m_strExchCode);
    EXPECT_EQ(a.strAccSSID, b.strAccSSID);
    EXPECT_EQ(a.strOrderKey, b.strOrderKey);
}

int CountAttributes(const CString& xml)
{
    int n = 0;
    // Each attribute is written as name = 'value', so the text between name and value marks one. A
    // quote inside a value is written as an entity and cannot add a false match.
    for (int i = xml.Find(" = '"); i >= 0; i = xml.Find(" = '", i + 1)) ++n;
    return n;
}

}  // namespace

TEST(OrderAttributeForm, DefaultOrderLine)
{
    CString xml = COrder().GetXML();
    // The lengths 47 and 27 are those of the literals beside them and must change with them. Enums
    // are written as decimal numbers, also the ones that are characters: 78 is 'N', and 32 below
    // is a space.
    EXPECT_EQ(xml.Left(47), "\t\t\t<COrder eType = '99' eTT = '999' eBS = '78' ");
    EXPECT_EQ(xml.Right(27), "strAccSSID = '' ></COrder>\n");
    // Guards the attribute count: adding or dropping a field in the written form has to be done
    // knowingly, here too.
    EXPECT_EQ(CountAttributes(xml), 61);
    EXPECT_GE(xml.Find("eCond = '32' "), 0);
    EXPECT_GE(xml.Find("nOrderStatus = '1' "), 0);
}

TEST(OrderAttributeForm, NumbersAreTheDoublesWithFourDecimals)
{
    COrder o;
    o.fPrice = 10.05;
    o.fPriceRT = 1234.56;  // narrowing to float first would give 1234.5601
    o.dVol = 1.5;
    CString xml = o.GetXML();
    EXPECT_GE(xml.Find("fPrice = '10.0500' "), 0);
    EXPECT_GE(xml.Find("fPriceRT = '1234.5600' "), 0);
    EXPECT_GE(xml.Find("dVol = '1.5000' "), 0);
    // For this kind the quantity's decimals follow OddDP instead of the usual four, so 1.5 with
    // OddDP 2 becomes 1.50.
    o.Kind = NX_KIND_ODD;
    o.OddDP = 2;
    EXPECT_GE(o.GetXML().Find("dVol = '1.50' "), 0);
}

TEST(OrderAttributeForm, RoundTripOfAFullyFilledOrder)
{
    COrder src = FullyFilled();
    CString xml = src.GetXML();
    EXPECT_GE(xml.Find("&lt;A&amp;B&gt; &apos;q&apos; &quot;d&quot;"), 0);
    // Starts as a default order, whose values differ from the source (eTT is 999, for one), so an
    // attribute that is not read back is noticed.
    COrder back;
    back.ReadXML(xml);
    ExpectFormFieldsEqual(back, src);
    EXPECT_EQ(back.strAccUI, "");  // never written
    EXPECT_EQ(back.strAccKey, "");
}

TEST(OrderAttributeForm, EveryByteValueInEveryTextFieldReadsBack)
{
    // The byte sits between a double-byte character and markup characters: a
    // lead byte that swallowed the quote after it would break the whole line.
    // Every byte comes back, those of no character (a control byte, 0x80,
    // 0xFF, a lead byte before a non-trail byte) too.
    const std::string head = "中a", tail = "'&<\"z";
    // Starts at 1 because a zero byte would end the text when it goes through a C string.
    for (unsigned b = 1; b <= 0xFF; ++b) {
        COrder src;
        const std::string text = head + static_cast<char>(b) + tail;
        // The pointers lead into src itself, so this fills all of the order's listed text fields
        // with the same bytes before it is written.
        for (CString* f : OrderTextFields(src)) *f = CString(text);
        COrder back;
        back.ReadXML(src.GetXML());
        const std::string& want = text;
        for (CString* f : OrderTextFields(back)) {
            if (f == &back.strAccUI || f == &back.strAccKey) continue;  // never written
            // Compares raw bytes, and ASSERT ends the test at the first bad one. Otherwise one
            // fault could be reported for each field and each of the 255 values.
            ASSERT_EQ(f->str(), want) << "byte " << b;
        }
    }
}

TEST(OrderAttributeForm, MissingAttributesReadAsZero)
{
    COrder o = FullyFilled();
    o.CID = "7";
    o.Session = 2;
    // Reading replaces the whole form. An absent attribute becomes 0 or empty; it neither keeps
    // the old value nor takes the default of a new order, which would be 999 for eTT and 1 for
    // nOrderStatus. A partial line can therefore not be used to update a few fields.
    o.ReadXML("<COrder eType = '1'></COrder>");
    EXPECT_EQ(o.eType, 1);
    EXPECT_EQ(o.eTT, 0);
    EXPECT_EQ(o.eBS, 0);
    EXPECT_EQ(o.nOrderStatus, 0);
    EXPECT_EQ(o.Kind, 0);
    EXPECT_EQ(o.fPrice, 0.0);
    EXPECT_EQ(o.strProdName, "");
    EXPECT_EQ(o.CID, "7");  // outside the form
    EXPECT_EQ(o.Session, 2);
    // Whole-number fields accept a text with decimals and cut it towards zero, so -3.7 gives -3
    // and not -4. A text that is no number gives 0.
    o.ReadXML("<COrder nVol = '12.9' nVolMatch = '-3.7' nDP = 'x'/>");
    EXPECT_EQ(o.nVol, 12);
    EXPECT_EQ(o.nVolMatch, -3);
    EXPECT_EQ(o.nDP, 0);
}

TEST(OrderAttributeForm, TextsThatAreNotOneOrderChangeNothing)
{
    // In turn: nothing, plain text, another root element, and a closing tag that is cut off.
    // Unlike a valid element with missing attributes, which clears the fields, these must leave
    // the order untouched.
    const char* texts[] = {"", "not xml", "<Order eType='1'/>", "<COrder eType='1'><COrder/></COrder"};
    for (const char* t : texts) {
        COrder o = FullyFilled();
        o.ReadXML(t);
        ExpectFormFieldsEqual(o, FullyFilled());
    }
    IXMLDOMDocument2Ptr doc;
    // The return value is 1 even for text that is not XML, so it does not say that an order was
    // found. The document is usable and holds no matching node, which is what a caller has to
    // check.
    EXPECT_EQ(COrder::ParseXMLFile("not xml", doc), 1);
    EXPECT_EQ(doc->selectNodes("/COrder")->length(), 0);
}

TEST(OrderPropertyForm, StoreAndLoadAFullyFilledOrder)
{
    COrder src = FullyFilled();
    // From here on come values that ExpectFormFieldsEqual does not cover. They are compared one by
    // one after loading.
    src.DealTime = 1704159000;
    src.OrderDateTime = 1704159001;
    src.ConfirmDateTime = 1704159002;
    src.OrderDateTimeMillisecond = "120";
    src.Session = 1;
    src.ShowConfirm = 0;
    src.SettleCurrency = 2;
    src.OffsetTrade = NX_OFFSET_OPEN;
    src.ChkUI = 4;
    src.SubMode = 4;
    src.GroupID = "G";
    src.varData.nSlot[27] = 2727;
    // The first argument sets the direction: FALSE stores, TRUE loads. DoPropExchange is the same
    // call for both, so a key is named in one place for reading and writing.
    CXTPPropExchangeXMLNode store(FALSE, nullptr, "Order");
    src.DoPropExchange(&store);
    CString xml = store.GetXML();
    // The array's slots are stored under numbered keys, slot 27 as Holding27. Checking the text
    // itself pins the key, which a round trip alone would not do.
    EXPECT_GE(xml.Find("Holding27=\"2727\""), 0) << xml.GetString();

    COrder back;
    CXTPPropExchangeXMLNode load(TRUE, nullptr, "Order");
    // ASSERT, because after a failed load the comparisons below would just report default values.
    ASSERT_TRUE(load.LoadFromString(xml));
    back.DoPropExchange(&load);
    EXPECT_EQ(back.nVol, src.nVol);
    EXPECT_EQ(back.dVol, src.dVol);
    EXPECT_EQ(back.fPrice, src.fPrice);
    EXPECT_EQ(back.eBS, NX_BS_SELL);
    EXPECT_EQ(back.eCond, NX_COND_IOC);
    EXPECT_EQ(back.eType, src.eType);
    EXPECT_EQ(back.eTT, src.eTT);
    EXPECT_EQ(back.OffsetTrade, NX_OFFSET_OPEN);
    EXPECT_EQ(back.dwOFT, src.dwOFT);
    EXPECT_EQ(back.DealTime, src.DealTime);
    // The test never sets TimeStamp, yet after loading its first entry has to agree with DealTime.
    EXPECT_EQ(back.TimeStamp[0].tTime, src.DealTime);
    EXPECT_EQ(back.ConfirmDateTime, src.ConfirmDateTime);
    EXPECT_EQ(back.OrderDateTimeMillisecond, "120");
    EXPECT_EQ(back.strProdName, src.strProdName);
    // This field does travel in the property form, in contrast to the attribute form.
    EXPECT_EQ(back.strAccUI, src.strAccUI);
    EXPECT_EQ(back.strAccSSID, src.strAccSSID);
    EXPECT_EQ(back.Session, 1);
    EXPECT_EQ(back.ShowConfirm, 0);
    EXPECT_EQ(back.SettleCurrency, 2);
    EXPECT_EQ(back.Kind, src.Kind);
    EXPECT_EQ(back.ChkUI, 4);
    EXPECT_EQ(back.varData.nSlot[27], 2727);
    EXPECT_EQ(back.SubMode, 4);
    EXPECT_EQ(back.GroupID, "G");
}

TEST(OrderPropertyForm, SideAndConditionOnlyWhenGiven)
{
    COrder o;
    o.eBS = NX_BS_BUY;
    {
        CXTPPropExchangeXMLNode load(TRUE, nullptr, "Order");
        // Has no side, so the buy set above must survive. Other absent keys fall back to fixed
        // values instead: the times to 0 and SubMode to -1.
        ASSERT_TRUE(load.LoadFromString("<Order Vol=\"3\"/>"));
        o.DoPropExchange(&load);
    }
    EXPECT_EQ(o.eBS, NX_BS_BUY);
    EXPECT_EQ(o.nVol, 3);
    EXPECT_EQ(o.DealTime, 0);   // the time keys default to 0
    EXPECT_EQ(o.SubMode, -1);
    CXTPPropExchangeXMLNode load(TRUE, nullptr, "Order");
    ASSERT_TRUE(load.LoadFromString("<Order BS=\"S\" DealType=\"1\"/>"));
    // The upper 16 bits are set beforehand to show that loading DealType="1" leaves them alone:
    // 0x00030000 becomes 0x00030001. Assigning the key straight to eType would lose them.
    o.eType = NX_DEAL(0x00030000);
    o.DoPropExchange(&load);
    EXPECT_EQ(o.eBS, NX_BS_SELL);
    EXPECT_EQ(o.eType, 0x00030001);  // a 16-bit key replaces the low half only
    // A null exchange has to be tolerated. The check is simply that the call returns.
    o.DoPropExchange(nullptr);
}
