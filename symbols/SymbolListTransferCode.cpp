// CSymbolListTransferDlg: the service's product codes and the program's symbol ids.
//
// Upload records are fixed-width: position (3), product type (1), id (8), trade
// (1), then for futures and options the month (18), for options the call or put
// (1) and the strike (16). A value that does not fit its field would shift every
// later field of the record, so such a symbol goes as an "other" record, or not
// at all when even that cannot hold it. A futures or options symbol whose code
// has not the form the records need goes as an "other" record too: left out,
// the next download would take it from the user's list.
#include "symbols/SymbolListTransferDlg.h"

#include "common/TradeSymbolUtil.h"
#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "qdproxy/QDProxy.h"
#include "ridavuv/StockKey.h"
#include "win/Clock.h"

#include <array>

namespace {

constexpr int kIdWidth = 8;
constexpr int kMonthWidth = 18;
constexpr int kStrikeWidth = 16;
constexpr int kSearchMonths = 13;  // the current month and the twelve after it
constexpr int kMinOptionCode = 6;  // root (3), a strike digit, month letter, year digit

struct RootPair {
    const char* local;  // the program's root
    const char* remote; // the service's root
};
// Futures roots that the service names otherwise (the mini index's weeklies
// are handled apart: they carry their week in the month).
constexpr std::array<RootPair, 5> kFuturesRoots{{
    {"TXF", "TX"}, {"EXF", "TE"}, {"FXF", "TF"}, {"MXF", "MTX"}, {"TGF", "TG"},
}};
constexpr std::array<const char*, 4> kWeeks{"1", "2", "4", "5"};  // week 3 is the monthly contract
// Option products whose strikes the service sends in index points as they are.
constexpr std::array<const char*, 4> kIndexOptions{"TXO", "TFO", "XIO", "TGO"};

CString Position(int nPos)
{
    CString text;
    text.Format("%03d", nPos);
    return text;
}

// Month 1-12 of a year-month text ("202403..."); 0 when it has none.
int MonthOf(const CString& ym)
{
    if (ym.GetLength() < 6) return 0;
    const char a = ym[4], b = ym[5];
    if (a < '0' || a > '9' || b < '0' || b > '9') return 0;
    const int m = (a - '0') * 10 + (b - '0');
    return m >= 1 && m <= 12 ? m : 0;
}

// The month letter: "A" to "L" for futures and calls, "M" to "X" for puts.
char MonthLetter(int month, bool put) { return static_cast<char>((put ? 76 : 64) + month); }

bool HasWeek(const CString& root, const char* prefix)
{
    if (root.GetLength() != 3 || root.Left(2) != prefix) return false;
    for (const char* w : kWeeks)
        if (root[2] == w[0]) return true;
    return false;
}

bool IsIndexOption(const CString& id)
{
    for (const char* p : kIndexOptions)
        if (id == p) return true;
    return false;
}

CString ChildText(const IXMLDOMNodePtr& product, const char* name, bool& present)
{
    IXMLDOMNodePtr node = product->selectSingleNode(name);
    present = static_cast<bool>(node);
    return node ? node->text() : CString();
}

CString Attr(CStockKey* key, int kind, const char* name)
{
    CString value;
    if (!key || !key->GetExtAttrField(kind, name, value)) value.Empty();
    return value;
}

// Year and month of a contract: fields V1 and V2 of an attribute kind joined.
// A month given in one digit is written in two, so that the text is the
// six-character year-month text the service reads.
CString YearMonth(CStockKey* key, int kind)
{
    CString month = Attr(key, kind, "V2");
    if (month.GetLength() == 1 && month[0] >= '1' && month[0] <= '9') month = "0" + month;
    return Attr(key, kind, "V1") + month;
}

CString TradeID(const CString& id)
{
    char buf[21] = {};
    if (id.IsEmpty() || !QDGetTradeID(id, buf)) return {};
    buf[20] = '\0';
    return CString(buf);
}

// The local id of a service code (QDGetZKID); empty when the service does not know it.
CString ZKID(int kind, const CString& code)
{
    char buf[21] = {};
    if (code.IsEmpty() || !QDGetZKID(kind, code, buf)) return {};
    buf[20] = '\0';
    return CString(buf);
}

}  // namespace

// ---- fields -----------------------------------------------------------------------

int CSymbolListTransferDlg::PadText(const CString& strText, CString& strOut, int nWidth, char cFill, BOOL bLeft)
{
    const int length = strText.GetLength();
    if (length > nWidth) return 0;
    const CString fill(cFill, nWidth - length);
    strOut = bLeft ? strText + fill : fill + strText;
    return 1;
}

// ---- upload -----------------------------------------------------------------------

int CSymbolListTransferDlg::TransSymbolList(CString strIDs, CString& strProducts)
{
    strProducts.Empty();
    CString exch, token;
    int taken = 0;
    while (!strIDs.IsEmpty() && taken < kMaxListSymbols) {
        CutToken(',', strIDs, token);
        if (token.IsEmpty() || token[token.GetLength() - 1] == ':') continue;
        const int dot = token.ReverseFind('.');
        if (dot >= 0) exch = token.Mid(dot + 1);
        ++taken;
        CString record;
        int made = 0;
        if (exch.CompareNoCase("TW") == 0 || exch.CompareNoCase("TE") == 0)
            made = TransSymbol2Stock(taken, token, exch, record);
        else if (exch.CompareNoCase("TF") == 0)
            made = TransSymbol2Futopt(taken, token, record);
        else
            made = TransSymbol2Other(taken, token, record);
        if (!made) continue;
        if (!strProducts.IsEmpty()) strProducts += "^";
        strProducts += record;
    }
    return 1;
}

int CSymbolListTransferDlg::TransSymbol2Other(int nPos, const CString& strID, CString& strOut)
{
    CString id;
    if (!PadText(strID, id, kMonthWidth, ' ', TRUE)) {
        WriteLog("TransSymbol2Other", "Symbol error:" + strID);
        return 0;
    }
    strOut = Position(nPos) + "X" + CString(' ', kIdWidth) + "G" + id + "G" + CString('0', kStrikeWidth);
    return 1;
}

int CSymbolListTransferDlg::TransSymbol2Stock(int nPos, const CString& strID, const CString& strExch, CString& strOut)
{
    CStockKey* key = NewKey(strID);
    if (!key) return TransSymbol2Other(nPos, strID, strOut);
    CString subExch;
    if (!key->GetSubExchange(subExch)) subExch.Empty();
    ReleaseKey(key);

    CString code;
    CDealMgr* mgr = DealMgr();
    if (!mgr || !mgr->LookUpID(strID, code, 0) || code.IsEmpty()) code = TradeID(strID);
    CString id;
    if (code.IsEmpty() || !PadText(code, id, kIdWidth, ' ', TRUE)) return TransSymbol2Other(nPos, strID, strOut);
    // Over-the-counter stocks go as "T" too: the service knows one market for both.
    const char* market = strExch.CompareNoCase("TE") == 0                                      ? "E"
                         : (subExch.CompareNoCase("T") == 0 || subExch.CompareNoCase("O") == 0) ? "T"
                                                                                                 : "X";
    strOut = Position(nPos) + "S" + id + market;
    return 1;
}

int CSymbolListTransferDlg::TransSymbol2Futopt(int nPos, const CString& strID, CString& strOut)
{
    CStockKey* key = NewKey(strID);
    if (!key) return TransSymbol2Other(nPos, strID, strOut);
    const int type = key->GetSymbolType(), sub = key->GetSubType();
    const bool futures = type == 6 && (sub == 0 || sub == 1);
    const bool option = type == 9 && (sub == 6 || sub == 7);
    if (!futures && !option) {
        ReleaseKey(key);
        return TransSymbol2Other(nPos, strID, strOut);
    }
    // A spread id joins its months with "-" (near-far) or, as the exchange
    // names it, with "/" (TXFA7/B7.TF).
    if (futures && (strID.Find('-') >= 0 || strID.Find('/') >= 0)) {
        ReleaseKey(key);
        return TransSymbol2FutSpread(nPos, strID, strOut);
    }
    if (futures && (strID.Find("*1") >= 0 || strID.Find("*2") >= 0)) {
        ReleaseKey(key);
        return TransSymbol2FutSpeical(nPos, strID, strOut);
    }
    const CString tradeID = TradeID(strID);
    if (tradeID.IsEmpty()) {
        ReleaseKey(key);
        return TransSymbol2Other(nPos, strID, strOut);
    }
    // Futures codes are the root, a month letter and a year digit; an option's
    // code holds its strike between them, as long as the strike is (GTO280A7).
    if (futures ? tradeID.GetLength() != 5 : tradeID.GetLength() < kMinOptionCode) {
        ReleaseKey(key);
        WriteLog("TransSymbol2Futopt", "Symbol error:" + tradeID);
        return TransSymbol2Other(nPos, strID, strOut);
    }
    CString root = tradeID.Left(3), month, strike, callPut;
    if (futures) {
        month = YearMonth(key, 2);
        TransFuturesRoot(CString(root), CString(month), root, month, 0);
    } else {
        if (!PadText(Attr(key, 3, "V3"), strike, kStrikeWidth, '0', FALSE)) strike.Empty();
        month = YearMonth(key, 3);
        TransOptionRoot(CString(root), CString(month), root, month, 0);
        callPut = Attr(key, 3, "V4");
    }
    ReleaseKey(key);
    CString id, mth;
    if (!PadText(root, id, kIdWidth, ' ', TRUE) || !PadText(month, mth, kMonthWidth, ' ', TRUE) ||
        (option && (strike.IsEmpty() || callPut.GetLength() != 1)))
        return TransSymbol2Other(nPos, strID, strOut);
    strOut = Position(nPos) + "F" + id + (futures ? "F" : "O") + mth;
    if (option) strOut += callPut + strike;
    return 1;
}

int CSymbolListTransferDlg::TransSymbol2FutSpeical(int nPos, const CString& strID, CString& strOut)
{
    const bool near = strID.Find("*1") >= 0;
    if (!near && strID.Find("*2") < 0) return 0;
    CStockKey* key = NewKey(strID);
    if (!key) return TransSymbol2Other(nPos, strID, strOut);
    CString current;
    if (key->GetReadID(current) <= 0) current.Empty();
    ReleaseKey(key);
    CString tradeID = TradeID(current);
    // A display id given as the contract's code names the contract of the
    // symbol's own exchange.
    const int dot = strID.ReverseFind('.');
    if (tradeID.IsEmpty() && dot >= 0 && !current.IsEmpty() && current.Find('.') < 0)
        tradeID = TradeID(current + strID.Mid(dot));
    if (tradeID.IsEmpty()) return TransSymbol2Other(nPos, strID, strOut);
    if (tradeID.GetLength() != 5) {
        WriteLog("TransSymbol2Futopt", "Symbol error:" + tradeID);
        return TransSymbol2Other(nPos, strID, strOut);
    }
    CString root = tradeID.Left(3), word = near ? "NEARMM" : "AWAYMM";
    TransFuturesRoot(CString(root), CString(word), root, word, 0);
    CString id, mth;
    if (!PadText(root, id, kIdWidth, ' ', TRUE) || !PadText(word, mth, kMonthWidth, ' ', TRUE))
        return TransSymbol2Other(nPos, strID, strOut);
    strOut = Position(nPos) + "F" + id + "F" + mth;
    return 1;
}

int CSymbolListTransferDlg::TransSymbol2FutSpread(int nPos, const CString& strID, CString& strOut)
{
    const int dash = strID.FindOneOf("-/");
    const CString left = dash >= 0 ? strID.Left(dash) : strID;
    const CString tail = left.Right(2);
    CString base = left;
    if (!tail.IsEmpty()) base.Replace(tail, "");
    const int dot = strID.ReverseFind('.');
    const CString suffix = dot >= 0 ? strID.Mid(dot) : CString();
    const CString far = (dot >= 0 ? strID.Left(dot) : strID).Right(2);
    const bool weekly = tail == "W1" || tail == "W2" || tail == "W4" || tail == "W5";
    const CString firstLeg = base + (weekly ? far : tail) + suffix;

    const CString tradeID = TradeID(firstLeg);
    if (tradeID.IsEmpty()) return TransSymbol2Other(nPos, strID, strOut);
    if (tradeID.GetLength() != 5) {
        WriteLog("TransSymbol2Futopt", "Symbol error:" + tradeID);
        return TransSymbol2Other(nPos, strID, strOut);
    }
    CString root = tradeID.Left(3);

    CStockKey* spread = NewKey(strID);
    if (!spread) return TransSymbol2Other(nPos, strID, strOut);
    const CString legs[2] = {Attr(spread, 22, "V1") + suffix, Attr(spread, 22, "V2") + suffix};
    ReleaseKey(spread);
    CString months[2];
    for (int i = 0; i < 2; ++i) {
        CStockKey* leg = NewKey(legs[i]);
        if (!leg) return TransSymbol2Other(nPos, strID, strOut);
        const CString v3 = Attr(leg, 2, "V3"), v4 = Attr(leg, 2, "V4");
        months[i] = YearMonth(leg, 2);
        if (!v3.IsEmpty() && !v4.IsEmpty()) months[i] += v3 + v4;
        ReleaseKey(leg);
    }
    CString month = months[0] + "/" + months[1];
    TransFuturesRoot(CString(root), CString(month), root, month, 0);
    CString id, mth;
    if (!PadText(root, id, kIdWidth, ' ', TRUE) || !PadText(month, mth, kMonthWidth, ' ', TRUE))
        return TransSymbol2Other(nPos, strID, strOut);
    strOut = Position(nPos) + "F" + id + "F" + mth;
    return 1;
}

// ---- roots and months -------------------------------------------------------------

int CSymbolListTransferDlg::TransFuturesRoot(const CString& strID, const CString& strMonth, CString& strOutID,
                                             CString& strOutMonth, int nDirection)
{
    if (strID.IsEmpty() || strMonth.IsEmpty()) return 0;
    CString id = strID, month = strMonth;
    if (nDirection == 1) {
        if (id == "MTX") {
            if (month.GetLength() == 8) {
                id = CString("MX") + month[7];
                month = month.Left(6);
            } else {
                id = "MXF";
            }
        } else {
            for (const RootPair& p : kFuturesRoots)
                if (id == p.remote) {
                    id = p.local;
                    break;
                }
        }
    } else {
        if (HasWeek(id, "MX")) {
            month += CString("W") + id[2];
            id = "MTX";
        } else {
            for (const RootPair& p : kFuturesRoots)
                if (id == p.local) {
                    id = p.remote;
                    break;
                }
        }
    }
    strOutID = id;
    strOutMonth = month;
    return 1;
}

int CSymbolListTransferDlg::TransOptionRoot(const CString& strID, const CString& strMonth, CString& strOutID,
                                            CString& strOutMonth, int nDirection)
{
    if (strID.IsEmpty() || strMonth.IsEmpty()) return 0;
    CString id = strID, month = strMonth;
    if (nDirection == 1) {
        if (id == "TXO" && month.GetLength() == 8) {
            id = CString("TX") + month[7];
            month = month.Left(6);
        }
    } else if (HasWeek(id, "TX")) {
        month += CString("W") + id[2];
        id = "TXO";
    }
    strOutID = id;
    strOutMonth = month;
    return 1;
}

// ---- download ---------------------------------------------------------------------

void CSymbolListTransferDlg::ReadStockProduct(const IXMLDOMNodePtr& pProduct, CString& strID)
{
    strID.Empty();
    bool hasID = false, hasTrade = false;
    const CString id = ChildText(pProduct, "id", hasID), trade = ChildText(pProduct, "trade", hasTrade);
    if (!hasID || !hasTrade) return;
    CDealMgr* mgr = DealMgr();
    if (mgr && mgr->LookUpID(id, strID, 1) && !strID.IsEmpty()) return;
    strID = id;
    const int kind = (trade == "T" || trade == "O") ? 1 : trade == "E" ? 2 : 0;
    if (kind == 0) return;
    const CString found = ZKID(kind, id);
    if (!found.IsEmpty()) strID = found;
}

void CSymbolListTransferDlg::ReadFutoptProduct(const IXMLDOMNodePtr& pProduct, CString& strID)
{
    strID.Empty();
    bool hasID = false, hasTrade = false, hasMonth = false;
    const CString id = ChildText(pProduct, "id", hasID), trade = ChildText(pProduct, "trade", hasTrade),
                  month = ChildText(pProduct, "mth", hasMonth);
    if (!hasID || !hasTrade || !hasMonth) return;
    if (trade == "F") {
        CString root = id, mth = month;
        TransFuturesRoot(id, month, root, mth, 1);
        if (mth == "NEARMM" || mth == "AWAYMM") GetContinuousSymbol(root, mth, strID);
        else GetFutoptSymbol(trade, root, mth, "", "", strID);
        return;
    }
    if (trade == "O") {
        bool hasCP = false, hasPrice = false;
        const CString cp = ChildText(pProduct, "cp", hasCP);
        CString strike = ChildText(pProduct, "s_price", hasPrice);
        if (!hasCP || !hasPrice) return;
        if (strike.Find('.') >= 0) {
            strike.TrimRight('0');
            strike.TrimRight('.');
        }
        const CString given = strike;
        // Other products' strikes come in another unit: one digit more.
        if (!IsIndexOption(id)) {
            if (strike.Find('.') >= 0) strike.Remove('.');
            else strike += "0";
        }
        if (strike.GetLength() < 5) strike = CString('0', 5 - strike.GetLength()) + strike;
        CString root = id, mth = month;
        TransOptionRoot(id, month, root, mth, 1);
        if (GetFutoptSymbol(trade, root, mth, cp, strike, strID) || given == strike) return;
        // Codes whose strike stands as long as it is and in index points
        // (GTO280A7): the strike as the service gave it, when the data service
        // knows that code.
        CString plain;
        if (GetFutoptSymbol(trade, root, mth, cp, given, plain)) strID = plain;
        return;
    }
    GetFutoptSymbol(trade, id, month, "", "", strID);
}

void CSymbolListTransferDlg::ReadOtherProduct(const IXMLDOMNodePtr& pProduct, CString& strID)
{
    strID.Empty();
    bool hasID = false, hasTrade = false, hasMonth = false;
    const CString id = ChildText(pProduct, "id", hasID), trade = ChildText(pProduct, "trade", hasTrade),
                  month = ChildText(pProduct, "mth", hasMonth);
    if (!hasID || !hasTrade || !hasMonth) return;
    if (trade == "G" || trade == "1") {
        strID = month;
        return;
    }
    bool present = false;
    const CString cp = ChildText(pProduct, "cp", present), price = ChildText(pProduct, "s_price", present);
    CString line;
    line.Format("Unknow Data:%s %s %s %s %s", id.GetString(), trade.GetString(), month.GetString(), cp.GetString(),
                price.GetString());
    WriteLog("GetFutoptSymbol", line);
}

int CSymbolListTransferDlg::GetFutoptSymbol(const CString& strTrade, const CString& strID, const CString& strMonth,
                                            const CString& strCP, const CString& strStrike, CString& strOut)
{
    strOut.Empty();
    if (strMonth.GetLength() < 6) return 0;
    if (strMonth.Find('/') >= 0) return GetSpreadSymbol(strTrade, strID, strMonth, strOut);
    const int month = MonthOf(strMonth);
    if (month == 0) return 0;  // no month letter can be made
    CString candidate;
    if (strTrade == "F") {
        candidate = strID + MonthLetter(month, false) + strMonth[3];
    } else if (strTrade == "O") {
        candidate = strID + strStrike + MonthLetter(month, strCP != "C") + strMonth[3];
    } else {
        WriteLog("GetFutoptSymbol", "Type error:" + strTrade);
        return 0;
    }
    const CString found = ZKID(3, candidate);
    strOut = found.IsEmpty() ? candidate : found;
    return found.IsEmpty() ? 0 : 1;
}

int CSymbolListTransferDlg::GetSpreadSymbol(const CString&, const CString& strID, const CString& strMonth,
                                            CString& strOut)
{
    strOut.Empty();
    const int slash = strMonth.Find('/');
    if (slash < 0) return 0;
    const CString m1 = strMonth.Left(slash), m2 = strMonth.Mid(slash + 1);
    // The exchange's own code of a spread of two monthly contracts: root, the
    // near month's letter and year digit, "/", the far month's (TXFA7/B7).
    const int near = m1.GetLength() == 6 ? MonthOf(m1) : 0, far = m2.GetLength() == 6 ? MonthOf(m2) : 0;
    if (near && far) {
        const CString code = strID + MonthLetter(near, false) + m1[3] + "/" + MonthLetter(far, false) + m2[3];
        const CString spread = ZKID(3, code);
        if (!spread.IsEmpty()) {
            strOut = spread;
            return 1;
        }
    }
    const CString& from = m1.GetLength() == 8 ? m2 : m1;
    const int month = MonthOf(from);
    if (month == 0) return 0;
    const CString cut = from.Right(2);
    const CString found = ZKID(3, strID + MonthLetter(month, false) + from[3]);
    if (found.IsEmpty()) return 0;
    const int dot = found.ReverseFind('.');
    const CString suffix = dot >= 0 ? found.Mid(dot) : CString();
    CString part = dot >= 0 ? found.Left(dot) : found;
    part.Replace(cut, "");
    strOut = part + m1.Right(2) + "-" + m2.Right(2) + suffix;
    return 1;
}

int CSymbolListTransferDlg::FindCurrentFuturesID(const CString& strRoot, CString& strOut)
{
    strOut.Empty();
    const SYSTEMTIME now = vx::Now();
    for (int i = 0; i < kSearchMonths; ++i) {
        const int index = now.wMonth - 1 + i;
        const int month = index % 12 + 1, year = now.wYear + index / 12;
        const CString found = ZKID(3, strRoot + MonthLetter(month, false) + static_cast<char>('0' + year % 10));
        if (!found.IsEmpty()) {
            strOut = found;
            return 1;
        }
    }
    return 0;
}

int CSymbolListTransferDlg::GetContinuousSymbol(const CString& strRoot, const CString& strWord, CString& strOut)
{
    strOut.Empty();
    const bool near = strWord == "NEARMM";
    if (!near && strWord != "AWAYMM") return 0;
    CString current;
    // Without a contract of the root there is no continuous symbol to name:
    // a bare "*1.TF" would be a symbol nothing knows.
    if (!FindCurrentFuturesID(strRoot, current) || current.GetLength() <= 5) return 0;
    strOut.Format(near ? "%s*1.TF" : "%s*2.TF", current.Left(current.GetLength() - 5).GetString());
    return 1;
}
