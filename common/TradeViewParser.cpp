/*
 * Turns XML list replies into rows of texts laid out by the host's column table, and translates
 * short code texts into enum values. The parse functions load the document, convert the column
 * table through Columns and pass row elements to ParseRow, which appends heap-allocated string
 * arrays for the caller to delete. The code translators stand apart from that path and keep no
 * state; an unknown code gives a default value rather than an error. ParseHoldingViewXml is itself
 * a caller of the row parser: it brings its own four-column table and frees the rows when it is
 * done.
 */
#include "common/TradeViewParser.h"

#include "common/XmlLoad.h"
#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "frame/TradeConfigInfo.h"
#include "qdproxy/QDProxy.h"
#include "win/Time.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// The leading decimal integer of a code text (blanks and a sign allowed), 0
// when there is none; out-of-range values are clamped rather than wrapped.
int LeadingInt(const CString& s)
{
    const char* p = s;
    while (*p == ' ' || *p == '\t') ++p;
    char* end = nullptr;
    long long v = std::strtoll(p, &end, 10);
    // strtoll leaves end at p when it finds no digits, so "" and "--" give 0, while "12ab" gives
    // 12.
    if (end == p) return 0;
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

const char* kNoValue = "--";

// One column of the host's table, read once per reply rather than once per row.
struct Column {
    CString name;
    bool used;
    bool required;
};

std::vector<Column> Columns(const ViewFieldDef* pDef)
{
    std::vector<Column> cols;
    // A null table gives no columns, and a row parsed with it becomes an empty array.
    for (const ViewFieldDef* def = pDef; def && def->szName[0]; ++def) {
        // The name is a fixed field of the host's table: never read past it.
        cols.push_back({CString(def->szName, static_cast<int>(strnlen(def->szName, sizeof def->szName))),
                        def->nUsed != 0, def->nSourceKind != 0});
    }
    return cols;
}

// The row's texts, one per column; false (and nothing appended) when a
// required attribute is missing.
int ParseRow(const IXMLDOMElementPtr& row, const std::vector<Column>& cols, CPtrArray* pRows)
{
    if (!row || !pRows) return 0;
    // The smart pointer owns the array until the list has it, so the early return for a missing
    // required attribute frees the half-filled row.
    auto texts = std::make_unique<CStringArray>();
    texts->SetSize(static_cast<INT_PTR>(cols.size()));
    const void* cursor = nullptr;  // rows list their attributes in column order
    for (size_t i = 0; i < cols.size(); ++i) {
        const Column& col = cols[i];
        CString& out = texts->ElementAt(static_cast<INT_PTR>(i));
        // Tested before the lookup: a column that is not used cannot drop the row, even when it is
        // also marked as required.
        if (!col.used) {
            out = kNoValue;
            continue;
        }
        vx::xml::XmlValue value = row->getAttributeFrom(col.name, cursor);
        if (!value.IsPresent()) {
            if (col.required) return 0;  // a required column is missing: drop the row
            out = kNoValue;
            continue;
        }
        out = value.Text();
    }
    // Add comes before release, so the array is still freed should Add throw. After release the
    // list holds the sole pointer.
    pRows->Add(texts.get());
    texts.release();
    return 1;
}

// The row's first child element named "Detail" (what the XPath "Detail"
// selects), found without an XPath evaluation per row.
IXMLDOMNodePtr DetailOf(const IXMLDOMElementPtr& row)
{
    for (IXMLDOMNodePtr child = row->firstChild(); child; child = child->nextSibling())
        if (child->nodeType() == vx::xml::NODE_ELEMENT && child->nodeName() == "Detail") return child;
    return {};
}

}  // namespace

int CTradeViewParser::ParseXml(const CString& strXml, const ViewFieldDef* pDef, CPtrArray* pRows,
                               CStringArray* pDetails)
{
    return ParseXml("/Info/Data", strXml, pDef, pRows, pDetails);
}

int CTradeViewParser::ParseXml(const char* lpszDataPath, const CString& strXml, const ViewFieldDef* pDef,
                               CPtrArray* pRows, CStringArray* pDetails)
{
    IXMLDOMDocument2Ptr doc;
    if (!LoadXmlString(strXml, doc)) return 0;
    // A null path falls back to the same node that the shorter overload uses.
    IXMLDOMElementPtr data = doc->selectSingleNode(lpszDataPath ? lpszDataPath : "/Info/Data");
    if (!data) return 0;
    const std::vector<Column> cols = Columns(pDef);
    for (IXMLDOMNodePtr child = data->firstChild(); child; child = child->nextSibling()) {
        if (child->nodeType() != vx::xml::NODE_ELEMENT) continue;
        IXMLDOMElementPtr row = child;
        // A dropped row adds neither a row nor a detail, and a row without a Detail child adds an
        // empty text. The details therefore stay in step, index for index, with the rows this call
        // appends.
        if (ParseRow(row, cols, pRows) != 1 || !pDetails) continue;
        IXMLDOMNodePtr detail = DetailOf(row);
        pDetails->Add(detail ? detail->xml() : CString());
    }
    // 1 says that the data node was found; it is returned even when no row was accepted.
    return 1;
}

int CTradeViewParser::ParseDetailXml(const CString& strXml, const ViewFieldDef* pDef, CPtrArray* pRows)
{
    IXMLDOMDocument2Ptr doc;
    if (!LoadXmlString(strXml, doc)) return 0;
    IXMLDOMElementPtr root = doc->selectSingleNode("Detail");
    if (!root) return 0;
    const std::vector<Column> cols = Columns(pDef);
    // ParseRow's result is ignored: a row lacking a required attribute is left out and the
    // remaining rows are still read.
    for (IXMLDOMNodePtr child = root->firstChild(); child; child = child->nextSibling())
        if (child->nodeType() == vx::xml::NODE_ELEMENT) ParseRow(IXMLDOMElementPtr(child), cols, pRows);
    return 1;
}

int CTradeViewParser::ParseOneRow(const IXMLDOMElementPtr& row, const ViewFieldDef* pDef, CPtrArray* pRows)
{
    if (!row || !pRows) return 0;
    // The column table is converted again on each call, unlike in the whole-reply functions. 0
    // here also means that the row was dropped.
    return ParseRow(row, Columns(pDef), pRows);
}

NX_BS CTradeViewParser::ParseBS(const CString& s)
{
    if (s == "B") return NX_BS_BUY;
    if (s == "S") return NX_BS_SELL;
    return NX_BS_NONE;
}

NX_COND CTradeViewParser::ParseCOND(const CString& s)
{
    // Only the first character counts, so "I" and "IOC" give the same result. An empty text takes
    // the default branch.
    switch (s.IsEmpty() ? 0 : s[0]) {
    case 'F': return NX_COND_FOK;
    case 'I': return NX_COND_IOC;
    case 'R': return NX_COND_ROD;
    default: return NX_COND_NONE;
    }
}

NX_OT CTradeViewParser::ParseOT(const CString& s)
{
    int n = LeadingInt(s);
    // The number is cast straight to the enum, so the range test must match the enum's values.
    // "17" or a text without digits gives NX_OT_CASH.
    return (n >= 1 && n <= 16) ? static_cast<NX_OT>(n) : NX_OT_CASH;
}

NX_OT CTradeViewParser::ParseHKOT(const CString& s)
{
    int n = LeadingInt(s);
    // Codes 1 to 4 become 11 to 14, so "3" gives 13; everything else gives 10.
    return static_cast<NX_OT>((n >= 1 && n <= 4) ? 10 + n : 10);
}

NX_TT CTradeViewParser::TransStockTT(int n)
{
    // Indexed by the code itself: 5 and 6 share one type, 3 and 4 have none. The bound in the
    // return line must follow the table's length.
    static const NX_TT table[] = {NX_TT_STOCK, NX_TT_ODD,    NX_TT_FIXED,  NX_TT_NONE,
                                  NX_TT_NONE,  NX_TT_EMERGE, NX_TT_EMERGE, NX_TT_ODD_INTRADAY};
    return (n >= 0 && n < 8) ? table[n] : NX_TT_NONE;
}

NX_TT CTradeViewParser::TransTFXTT(int n)
{
    static const NX_TT table[] = {NX_TT_FUTURE, NX_TT_OPTION, NX_TT_OPTION_M, NX_TT_FUTURE_M};
    return (n >= 0 && n < 4) ? table[n] : NX_TT_NONE;
}

// A text without digits also reads as 0 and so gives NX_TT_STOCK.
NX_TT CTradeViewParser::ParseTT(const CString& s) { return TransStockTT(s.IsEmpty() ? 0 : LeadingInt(s)); }

NX_TT CTradeViewParser::ParseTFXTT(const CString& s)
{
    return s.IsEmpty() ? NX_TT_FUTURE : TransTFXTT(LeadingInt(s));
}

NX_TT CTradeViewParser::ParseHKTT(const CString& s)
{
    // The code is offset by 100, so "5" looks for market type 105. The sum is made in long long
    // because LeadingInt can return INT_MAX.
    long long want = static_cast<long long>(LeadingInt(s)) + 100;
    CDealMgr* mgr = DealMgr();
    if (!mgr) return NX_TT_HK;
    auto& markets = mgr->GetActServiceMarketInfo();
    // The computed type is accepted only when a market in the manager's list carries it; otherwise
    // the general NX_TT_HK is returned.
    for (INT_PTR i = 0; i < markets.GetSize(); ++i) {
        CMarketInfo* m = markets[i];
        if (m && m->m_nTT == want) return static_cast<NX_TT>(want);
    }
    return NX_TT_HK;
}

NX_OFFSET CTradeViewParser::ParseOFFSET(const CString& s)
{
    // An empty text reads as 0 and gives NX_OFFSET_OPEN; 3 has no case and gives NX_OFFSET_NONE.
    switch (LeadingInt(s)) {
    case 0: return NX_OFFSET_OPEN;
    case 1: return NX_OFFSET_CLOSE;
    case 2: return NX_OFFSET_AUTO;
    case 4: return NX_OFFSET_DAYTRADE;
    default: return NX_OFFSET_NONE;
    }
}

NX_PT CTradeViewParser::ParsePT(const CString& s)
{
    int n = LeadingInt(s);
    return ((n >= 1 && n <= 5) || n == 24) ? static_cast<NX_PT>(n) : NX_PT_LIMIT;
}

NX_PAYTYPE CTradeViewParser::ParsePayType(const CString& s)
{
    return (!s.IsEmpty() && LeadingInt(s) == 1) ? NX_PAYTYPE_1 : NX_PAYTYPE_0;
}

int CTradeViewParser::GetState(const CString& s)
{
    // A leading capital letter settles the answer before any number is read. Otherwise "95" and
    // "100" give -7, while "97" gives 1.
    if (!s.IsEmpty() && s[0] >= 'A' && s[0] <= 'Z') return 1;
    int n = LeadingInt(s);
    return ((n >= 91 && n <= 96) || n >= 100) ? -7 : 1;
}

CString CTradeViewParser::GetZKID(const CString& strID, NX_TT tt)
{
    char buf[20] = {};
    BOOL ok = FALSE;
    if (tt == NX_TT_EMERGE) {
        ok = QDGetZKID(2, strID, buf);
        if (!ok) {
            // The failed first lookup may have written to the buffer, so it is cleared before the
            // second kind is tried.
            std::memset(buf, 0, sizeof buf);
            ok = QDGetZKID(1, strID, buf);
        }
    } else {
        // Types outside the two ranges are still looked up, with kind -1.
        int kind = -1;
        if (tt >= 0 && tt <= 4) kind = 1;
        else if ((tt >= 5 && tt <= 8) || tt == 10) kind = 3;
        ok = QDGetZKID(kind, strID, buf);
    }
    // A failed lookup hands back the caller's id unchanged, so the result cannot be used to tell
    // whether an id was found.
    if (!ok) return strID;
    return CString(buf, static_cast<int>(strnlen(buf, sizeof buf)));
}

int CTradeViewParser::IsValidDate(int nDate)
{
    if (nDate <= 0) return 0;
    // 20240315 splits into 2024, 202403 % 100 = 3 and 15.
    int year = nDate / 10000, month = (nDate / 100) % 100, day = nDate % 100;
    // Days are not compared with the month's length (31 February runs on into
    // March), as the calendar conversion does; impossible parts give 0.
    if (year < 1970 || !CTime::IsValidParts(year, month, day, 0, 0, 0)) return 0;
    CTime t(year, month, day, 0, 0, 0);
    // The test for a positive time also refuses 1 January 1970 where local midnight falls at or
    // before the epoch.
    return (t.IsValid() && t.GetTime() > 0) ? 1 : 0;
}

int CTradeViewParser::ParseCreateDT(const CString& s, CString& strDate, CString& strTime)
{
    int len = s.GetLength();
    // Eight date characters, a blank, then six or nine time characters: "20240315 093000" has
    // length 15 and splits into "20240315" and "093000".
    if ((len == 15 || len == 18) && s.Find(' ') == 8) {
        strDate = s.Left(8);
        strTime = s.Mid(9);
        return 1;
    }
    strDate.Empty();
    strTime.Empty();
    return 0;
}

int ParseHoldingViewXml(const CString& strXml, CStringArray* pOut)
{
    if (!pOut) return 0;
    // The five slots are made before parsing, so the caller can read all of them even when the
    // text does not load; the result is then still 1.
    pOut->RemoveAll();
    pOut->SetSize(5);
    static const ViewFieldDef defs[] = {
        {0, "Stock", 1, 1}, {1, "OType", 1, 1}, {2, "Qty", 1, 1}, {3, "Mark", 1, 1}, {4, "", 0, 0}};
    CPtrArray rows;
    CTradeViewParser::ParseXml(strXml, defs, &rows, nullptr);
    int result = 1;
    for (INT_PTR i = 0; i < rows.GetSize() && result; ++i) {
        auto* row = static_cast<CStringArray*>(rows[i]);
        if (row->GetSize() < 4) continue;
        CString stock = row->GetAt(0);
        stock.Trim();
        if (stock.IsEmpty()) continue;
        // The first non-blank stock fixes slot 0. When a later row names another one, the slots
        // keep what earlier rows put there, so the caller must look at the result first.
        if (!pOut->GetAt(0).IsEmpty() && pOut->GetAt(0) != stock) {
            result = 0;  // a holdings view names one stock
            break;
        }
        pOut->SetAt(0, stock);
        // Rows of the same OType are not added up: a later one overwrites the earlier one's two
        // slots.
        if (row->GetAt(1) == "3") {
            pOut->SetAt(1, row->GetAt(2));
            pOut->SetAt(2, row->GetAt(3));
        } else if (row->GetAt(1) == "4") {
            pOut->SetAt(3, row->GetAt(2));
            pOut->SetAt(4, row->GetAt(3));
        }
    }
    // The loop above ends through result and break instead of returning, so that the rows are
    // freed on the conflict path too.
    for (INT_PTR i = 0; i < rows.GetSize(); ++i) delete static_cast<CStringArray*>(rows[i]);
    return result;
}
