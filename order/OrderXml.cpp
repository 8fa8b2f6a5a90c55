// COrder: the attribute form, one line of text whose attributes carry the
// order's fields, for the host to keep orders in its own lists.
#include "order/Order.h"

#include "frame/LibEntry.h"
#include "msxml/XmlText.h"
#include "vxutil/VxLogMgr.h"

#include <cmath>
#include <cstdlib>

namespace {


// Field texts come from proxy records and may hold any byte: escaped so that
// ReadXML reads the order back byte for byte.
CString Escape(const CString& s) { return CString(vx::xml::EscapeText(s.view())); }

// The value goes between single quotes exactly as given, so a text that may hold a quote, < or &
// must pass through Escape first, as GetXML does. The trailing blank keeps one attribute apart
// from the next.
void Attr(CString& out, const char* name, const CString& value)
{
    out += name;
    out += " = '";
    out += value;
    out += "' ";
}

void AttrInt(CString& out, const char* name, int32_t v)
{
    CString s;
    s.Format("%d", v);
    Attr(out, name, s);
}

// An integer attribute: the text read as a decimal number, truncated toward zero.
int32_t ReadInt(const vx::xml::XmlElement& e, const char* name)
{
    CString text = e.getAttribute(name).Text();
    // strtod stops at the first character that cannot belong to a number and gives 0 when it finds
    // none. "12.9" gives 12 and "-3.7" gives -3. A double holds every 32-bit integer exactly, so
    // what AttrInt wrote comes back unchanged.
    double v = std::trunc(std::strtod(text, nullptr));
    // The range is checked before the cast because converting a double outside int32_t is
    // undefined. "3000000000" ends at INT32_MAX.
    if (!(v >= -2147483648.0)) return INT32_MIN;  // also NaN
    if (v > 2147483647.0) return INT32_MAX;
    return static_cast<int32_t>(v);
}

// Text that does not start with a number gives 0; unlike ReadInt, no range is applied.
double ReadDouble(const vx::xml::XmlElement& e, const char* name)
{
    return std::strtod(e.getAttribute(name).Text(), nullptr);
}

// The texts, in attribute order.
struct TextAttr {
    const char* name;
    // A pointer to member lets GetXML and ReadXML walk the same table, so a text added here is
    // both written and read back.
    CString COrderBase::*field;
};
const TextAttr kTexts[] = {
    {"strTSID", &COrderBase::strTSID}, {"strAccCreator", &COrderBase::strAccCreator},
    {"strAccDeal", &COrderBase::strAccDeal}, {"strAccUI", &COrderBase::strAccUI},
    {"strAccKey", &COrderBase::strAccKey}, {"strEmergeBroker", &COrderBase::strEmergeBroker},
    {"strEmergeBrokerName", &COrderBase::strEmergeBrokerName}, {"strProdID", &COrderBase::strProdID},
    {"strProdName", &COrderBase::strProdName}, {"strProdLongName", &COrderBase::strProdLongName},
    {"strProdID2", &COrderBase::strProdID2}, {"strProdName2", &COrderBase::strProdName2},
    {"strProdLongName2", &COrderBase::strProdLongName2}, {"strOID", &COrderBase::strOID},
    {"strOMID", &COrderBase::strOMID}, {"strODID", &COrderBase::strODID},
    {"strOrderNo", &COrderBase::strOrderNo}, {"strStatusDesc", &COrderBase::strStatusDesc},
    {"strActionDesc", &COrderBase::strActionDesc}, {"strActionCmd", &COrderBase::strActionCmd},
    {"strOrderSource", &COrderBase::strOrderSource}, {"strOrderKey", &COrderBase::strOrderKey},
    {"strCurrencyID", &COrderBase::strCurrencyID}, {"strCurrencyName", &COrderBase::strCurrencyName},
    {"strMarketName", &COrderBase::strMarketName}, {"m_strExchCode", &COrderBase::m_strExchCode},
    {"strAccSSID", &COrderBase::strAccSSID},
};

// Names and values pair by position: g1 in GetXML and the g1[...] assignments in ReadXML follow
// this order, so "dwOFT" is index 7 in all three. A name added or moved here needs the same change
// in both methods.
const char* const kGroup1[] = {"eType", "eTT", "eBS", "ePT", "eOffset", "eCond", "ePayType", "dwOFT",
                               "eMark", "varData.dsOptM.eBS1", "varData.dsOptM.eBS2", "eOT", "eETT", "Kind"};
// dVol has to stay at index 6, because GetXML chooses its format by that index. Both nums arrays
// follow this order.
const char* const kNumbers[] = {"fPrice", "fPriceRT", "fMatchAvgPrice", "fLoanCash", "fLoanGuarentee", "fLoanSecure", "dVol"};
// Only g3 in GetXML depends on this order; ReadXML asks for these by name.
const char* const kGroup3[] = {"nDP", "nAvgDP", "nVol", "nVolMatch", "nVolCancel", "nVolUserCancel", "nVolQcurrent",
                               "nActionFlag", "nOrderStatus", "nSupportGTC", "OrderDP", "DispDP"};

}  // namespace

CString COrder::GetXML() const
{
    CString a;
    // dwOFT, like nActionFlag below, is unsigned but written signed: 0xFFFFFFFF becomes "-1", and
    // the cast back to DWORD in ReadXML restores the same bits.
    const int32_t g1[] = {eType, eTT, eBS, ePT, eOffset, eCond, ePayType, static_cast<int32_t>(dwOFT), eMark,
                          varData.dsOptM.eBS1, varData.dsOptM.eBS2, eOT, eETT, Kind};
    for (size_t i = 0; i < std::size(kGroup1); ++i) AttrInt(a, kGroup1[i], g1[i]);
    AttrInt(a, "OddDP", OddDP);
    // The doubles themselves with four decimals: narrowing to single precision
    // first would change prices and amounts (1234.56 would read 1234.5601).
    const double nums[] = {fPrice, fPriceRT, fMatchAvgPrice, fLoanCash, fLoanGuarentee, fLoanSecure, dVol};
    for (size_t i = 0; i < std::size(kNumbers); ++i) {
        CString s;
        // An odd order's volume keeps its own number of decimals. With OddDP 3 the first Format
        // makes "%.3lf", and a dVol of 1.5 is written as "1.500".
        if (i == 6 && Kind == NX_KIND_ODD) {
            CString fmt;
            fmt.Format("%%.%dlf", OddDP);
            s.Format(fmt, nums[i]);
        } else {
            s.Format("%.4f", nums[i]);
        }
        Attr(a, kNumbers[i], s);
    }
    const int32_t g3[] = {nDP, nAvgDP, nVol, nVolMatch, nVolCancel, nVolUserCancel, nVolQcurrent,
                          static_cast<int32_t>(nActionFlag), nOrderStatus, nSupportGTC, OrderDP, DispDP};
    for (size_t i = 0; i < std::size(kGroup3); ++i) AttrInt(a, kGroup3[i], g3[i]);
    for (const auto& t : kTexts) {
        // These two account texts are written as empty attributes so that their values never
        // appear in the line; an order read back from it has both empty.
        bool hidden = t.field == &COrderBase::strAccUI || t.field == &COrderBase::strAccKey;
        Attr(a, t.name, hidden ? CString() : Escape(this->*t.field));
    }
    CString line;
    line.Format("\t\t\t<COrder %s></COrder>\n", a.GetString());
    return line;
}

int COrder::ParseXMLFile(const CString& text, IXMLDOMDocument2Ptr& doc)
{
    // The result only tells whether a document could be created. Text that does not parse shows up
    // later, when ReadXML finds no /COrder node.
    doc = vx::xml::XmlDocument::Create();
    if (!doc) return 0;
    doc->put_validateOnParse(FALSE);
    // Loading must be synchronous, since ReadXML queries the nodes straight after this call.
    doc->put_async(FALSE);
    doc->loadXML(text);
    return 1;
}

void COrder::ReadXML(CString text)
{
    // Each early return comes before the first assignment, so unusable text leaves the order as it
    // was.
    if (text.IsEmpty()) return;
    IXMLDOMDocument2Ptr doc;
    if (!ParseXMLFile(text, doc)) return;
    IXMLDOMNodeListPtr list = doc->selectNodes("/COrder");
    if (list->length() != 1) return;
    IXMLDOMElementPtr e = list->item(0);
    if (!e) return;

    // From here on the fields are overwritten without asking whether their attributes are present,
    // so no earlier value survives in them.
    int32_t g1[std::size(kGroup1)];
    for (size_t i = 0; i < std::size(kGroup1); ++i) g1[i] = ReadInt(e, kGroup1[i]);
    eType = NX_DEAL(g1[0]);
    eTT = NX_TT(g1[1]);
    eBS = NX_BS(g1[2]);
    ePT = NX_PT(g1[3]);
    eOffset = NX_OFFSET(g1[4]);
    eCond = NX_COND(g1[5]);
    ePayType = NX_PAYTYPE(g1[6]);
    dwOFT = static_cast<DWORD>(g1[7]);
    eMark = g1[8];
    varData.dsOptM.eBS1 = g1[9];
    varData.dsOptM.eBS2 = g1[10];
    eOT = NX_OT(g1[11]);
    eETT = NX_ETT(g1[12]);
    Kind = NX_KIND(g1[13]);

    double* nums[] = {&fPrice, &fPriceRT, &fMatchAvgPrice, &fLoanCash, &fLoanGuarentee, &fLoanSecure, &dVol};
    for (size_t i = 0; i < std::size(kNumbers); ++i) *nums[i] = ReadDouble(e, kNumbers[i]);

    nDP = ReadInt(e, "nDP");
    nAvgDP = ReadInt(e, "nAvgDP");
    nVol = ReadInt(e, "nVol");
    nVolMatch = ReadInt(e, "nVolMatch");
    nVolCancel = ReadInt(e, "nVolCancel");
    nVolUserCancel = ReadInt(e, "nVolUserCancel");
    nVolQcurrent = ReadInt(e, "nVolQcurrent");
    nActionFlag = static_cast<DWORD>(ReadInt(e, "nActionFlag"));
    nOrderStatus = ReadInt(e, "nOrderStatus");
    nSupportGTC = ReadInt(e, "nSupportGTC");
    OddDP = ReadInt(e, "OddDP");
    OrderDP = ReadInt(e, "OrderDP");
    DispDP = ReadInt(e, "DispDP");
    for (const auto& t : kTexts) this->*t.field = e.getAttribute(t.name).Text();
}
