// The view parser: turns the trade service's list-view replies (XML whose data
// node holds one element per row, values in attributes) into rows of texts for
// the host's list views, and the replies' short codes into the NX_ enums.
// The host names the columns it wants with a table of ViewFieldDef entries.
#pragma once

#include "msxml/XmlDom.h"
#include "nxproxy/NXTypes.h"
#include "win/Collections.h"
#include "win/String.h"

// One column of a view: an empty name ends the table.
struct ViewFieldDef {
    int32_t nColumn;      // the host's column number (not read here)
    char szName[256];     // the row element's attribute
    int32_t nSourceKind;  // 0 optional ("--" when absent); else required (row dropped when absent)
    int32_t nUsed;        // 0: not read, the column shows "--"
};

class CTradeViewParser {
public:
    // Rows are heap CStringArray objects appended to *pRows (the caller deletes
    // them). With pDetails, one text per accepted row: the row's "Detail"
    // child as XML, or empty. 0 when the text does not parse or has no data node.
    static int ParseXml(const CString& strXml, const ViewFieldDef* pDef, CPtrArray* pRows, CStringArray* pDetails);
    static int ParseXml(const char* lpszDataPath, const CString& strXml, const ViewFieldDef* pDef, CPtrArray* pRows,
                        CStringArray* pDetails);
    static int ParseDetailXml(const CString& strXml, const ViewFieldDef* pDef, CPtrArray* pRows);
    static int ParseOneRow(const IXMLDOMElementPtr& row, const ViewFieldDef* pDef, CPtrArray* pRows);

    static NX_BS ParseBS(const CString& s);
    static NX_COND ParseCOND(const CString& s);
    static NX_OT ParseOT(const CString& s);
    static NX_OT ParseHKOT(const CString& s);
    static NX_TT ParseTT(const CString& s);
    static NX_TT ParseHKTT(const CString& s);
    static NX_TT ParseTFXTT(const CString& s);
    static NX_OFFSET ParseOFFSET(const CString& s);
    static NX_PT ParsePT(const CString& s);
    static NX_PAYTYPE ParsePayType(const CString& s);

    static int GetState(const CString& s);
    static CString GetZKID(const CString& strID, NX_TT tt);
    // 1 for a date YYYYMMDD that converts to a local time; 0 for anything else
    // (never an exception: a bad row of a view must not stop the parse).
    static int IsValidDate(int nDate);
    static int ParseCreateDT(const CString& s, CString& strDate, CString& strTime);

protected:
    static NX_TT TransStockTT(int n);
    static NX_TT TransTFXTT(int n);
};

// Condenses a holdings view of one stock into five texts: the stock, then Qty
// and Mark of the rows of OType 3 and of OType 4. 0 for rows of two stocks.
int ParseHoldingViewXml(const CString& strXml, CStringArray* pOut);
