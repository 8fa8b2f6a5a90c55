/*
 * Resolves typed symbols to ids the data service trades, and offers the text, focus and account
 * helpers used around that. Symbol resolution goes from the cheapest guess to the widest: the text
 * as typed, then with the exchange added, then a name look-up, and a result counts only if its
 * symbol type is the wanted one. Failures give an empty text or 0 instead of an error. The text
 * helpers take their strings by value, except the token cutter, which consumes the caller's text.
 */
#include "common/TradeSymbolUtil.h"

#include "frame/DealMgr.h"
#include "frame/DealRecords.h"
#include "frame/LibEntry.h"
#include "msxml/XmlText.h"
#include "nxproxy/NXProxy.h"
#include "order/Order.h"
#include "order/StockMgr2.h"
#include "qdproxy/QDProxy.h"
#include "win/ControlDefs.h"
#include "win/WinApi.h"
#include "win/Wnd.h"

#include <cctype>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

namespace {

// The fields are fixed arrays that may be filled to the last byte without a terminator, so the
// length is capped at the array size.
template <size_t N>
CString Bounded(const char (&f)[N])
{
    return CString(f, static_cast<int>(strnlen(f, N)));
}

// The id is one the data service trades, of the wanted symbol type.
bool IsTradedOfType(const CString& id, SymbolType eType)
{
    // Zeroed first, so a call that reports success but writes nothing still reads as not traded.
    char trade[20] = {};
    if (!QDGetTradeID(id, trade) || !trade[0]) return false;
    SymbolInfo info{};
    return QDGetSymbolInfo(id, &info) && info.wSymbolType == eType;
}

}  // namespace

CString GetTradeSymbolName(CStockMgr2* pMgr, const char* lpszSymbol, SymbolType eType)
{
    // Only a symbol that already carries an exchange part can be resolved here; one without a dot
    // gives an empty text.
    if (!pMgr || !lpszSymbol || !std::strchr(lpszSymbol, '.')) return CString();
    CSymbolTableMgr* table = pMgr->GetSymbolTableMgr();
    if (!table) return CString();
    CString s(lpszSymbol);
    s.MakeUpper();
    SymbolInfo info{};
    // The service's direct answer is preferred. When it is missing or of another type, the symbol
    // table proposes a candidate, which must pass the same type test.
    if (QDGetTradeSymbolInfo2(s, &info) && info.wSymbolType == eType) return Bounded(info.szText3);
    CString candidate;
    if (table->LookUpSymbolGetString(2, s, "", candidate) && !candidate.IsEmpty() && IsTradedOfType(candidate, eType))
        return candidate;
    return CString();
}

CString GetSymbolFullID(CStockMgr2* pMgr, const char* lpszSymbol, const char* lpszExch, SymbolType eType)
{
    if (!pMgr || !lpszSymbol) return CString();
    CString s(lpszSymbol);
    s.MakeUpper();
    CString exch(lpszExch ? lpszExch : "");
    // The look-up only confirms the symbol; what is returned is the upper-cased input, not the
    // trade name found.
    if (s.Find('.') >= 0 && !GetTradeSymbolName(pMgr, s, eType).IsEmpty()) return s;
    // A dotted symbol that failed above is tried again with the exchange added, so "A.B" with "US"
    // becomes "A.B.US".
    CString t = s + "." + exch;
    if (!GetTradeSymbolName(pMgr, t, eType).IsEmpty()) return t;
    CSymbolTableMgr* table = pMgr->GetSymbolTableMgr();
    CString id;
    if (!table || !table->LookUpNameGetSymbolID(s, id) || id.IsEmpty()) return CString();
    int dot = id.Find('.');
    // A name can belong to a symbol on another exchange, so the part after the first dot must
    // equal the requested one, ignoring case. An id without a dot skips this test.
    if (dot >= 0 && id.Mid(dot + 1).CompareNoCase(exch) != 0) return CString();
    return IsTradedOfType(id, eType) ? id : CString();
}

CString TransStockID(CString strID)
{
    // Padded by hand: the C library pads "%04s" with blanks.
    int dot = strID.Find('.');
    CString head = dot < 0 ? strID : strID.Left(dot);
    CString rest = dot < 0 ? CString() : strID.Mid(dot);
    // Longer heads stay as they are, and an empty id becomes "0000".
    if (head.GetLength() < 4) head = CString('0', 4 - head.GetLength()) + head;
    return head + rest;
}

int ComparePriceString(CString a, CString b)
{
    if (a.IsEmpty() || b.IsEmpty()) return 0;
    for (CString* s : {&a, &b}) {
        // Without a point the zeros are significant: trimming would turn "100" into "1". With one,
        // "12.50" becomes "12.5" and "12.00" becomes "12". The comparison is textual, so "012" and
        // "12" differ.
        if (s->Find('.') < 0) continue;
        s->TrimRight('0');
        if (!s->IsEmpty() && (*s)[s->GetLength() - 1] == '.') *s = s->Left(s->GetLength() - 1);
    }
    return a == b ? 1 : 0;
}

int SetCtrlFocus(CWnd* pDlg, int nID)
{
    if (!pDlg) return 0;
    CWnd* ctrl = pDlg->GetDlgItem(nID);
    if (!ctrl || !ctrl->GetSafeHwnd()) return 0;
    ctrl->SetFocus();
    char cls[64] = {};
    GetClassNameA(ctrl->GetSafeHwnd(), cls, sizeof cls);
    // Selecting everything lets the next keystroke replace the old value. It is limited to edit
    // controls because other classes do not understand these messages.
    if (strcasecmp(cls, WC_EDIT) == 0) {
        ::SendMessageA(ctrl->GetSafeHwnd(), EM_SETSEL, 0, -1);
        ::SendMessageA(ctrl->GetSafeHwnd(), EM_SCROLLCARET, 0, 0);
    }
    return 1;
}

int CutToken(char cDelimiter, CString& strText, CString& strToken)
{
    // Made for a loop that runs until 0 comes back. "a,,b" yields "a", an empty token and "b";
    // "a," yields only "a", since the rest is then empty. strToken keeps its old value when 0 is
    // returned.
    if (strText.IsEmpty()) return 0;
    int at = strText.Find(cDelimiter);
    if (at < 0) {
        strToken = strText;
        strText.Empty();
    } else {
        strToken = strText.Left(at);
        strText = strText.Mid(at + 1);
    }
    return 1;
}

CString EscapeXmlText(CString s) { return CString(vx::xml::EscapeText(s.view())); }

CString UnescapeXmlText(CString s)
{
    static const struct {
        const char* entity;
        char c;
    } entities[] = {{"&amp;", '&'},   {"&gt;", '>'},   {"&lt;", '<'},    {"&quot;", '"'},
                    {"&apos;", '\''}, {"&#9;", '\t'}, {"&#10;", '\n'}, {"&#13;", '\r'}};
    // One pass, left to right: a decoded '&' never starts another entity.
    std::string out;
    const std::string& in = s.str();
    out.reserve(in.size());
    for (size_t i = 0; i < in.size();) {
        bool done = false;
        if (in[i] == '&') {
            for (const auto& e : entities) {
                size_t n = std::strlen(e.entity);
                if (in.compare(i, n, e.entity) == 0) {
                    out += e.c;
                    i += n;
                    done = true;
                    break;
                }
            }
            // A byte XML cannot carry, as its byte character "&#x10FE" hh ";".
            static const char kByte[] = "&#x10FE";
            const size_t n = sizeof kByte - 1;
            // The length test comes before the characters are indexed, and both must be hex digits
            // before they are converted, so the conversion cannot throw. "&#x10FE80;" gives the
            // single byte 0x80 and moves ten characters on.
            if (!done && in.compare(i, n, kByte) == 0 && i + n + 2 < in.size() && in[i + n + 2] == ';' &&
                std::isxdigit(static_cast<unsigned char>(in[i + n])) &&
                std::isxdigit(static_cast<unsigned char>(in[i + n + 1]))) {
                out += static_cast<char>(std::stoi(in.substr(i + n, 2), nullptr, 16));
                i += n + 3;
                done = true;
            }
        }
        // Ordinary characters, and an '&' that starts no known entity, are copied unchanged.
        if (!done) out += in[i++];
    }
    return CString(out);
}

CString FormatValue(double dValue, int nDecimals, int bTrim)
{
    CString out;
    // -1 asks for the general format with up to six significant digits, and bTrim has no effect.
    // Other negative values count as no decimals.
    if (nDecimals == -1) {
        out.Format("%g", dValue);
        return out;
    }
    CString fmt;
    fmt.Format("%%.%df", nDecimals < 0 ? 0 : nDecimals);
    out.Format(fmt, dValue);
    // Formatting writes the locale's decimal point, so trimming has to look for that same
    // character. "2.50" becomes "2.5" and "3.00" becomes "3", while a text without a point, such
    // as "100", keeps its zeros.
    const char* point = std::localeconv()->decimal_point;
    char dp = (point && *point) ? *point : '.';
    if (bTrim && out.Find(dp) >= 0) {
        out.TrimRight('0');
        out.TrimRight(dp);
    }
    return out;
}

bool IsNumberString(const char* lpsz)
{
    if (!lpsz) return false;
    char* end = nullptr;
    std::strtod(lpsz, &end);
    // The parser must reach the end of the text, so "12a" fails. An empty text passes.
    return *end == '\0';
}

int IsAccount98(const AccInfo* pAcc)
{
    if (!pAcc) return 0;
    CString id = Bounded(pAcc->szAccID);
    int dash = id.Find('-');
    // Reads the two characters after the first dash, or the first two when there is no dash:
    // "A-981" matches, "A-198" does not.
    return id.Mid(dash < 0 ? 0 : dash + 1, 2) == "98" ? 1 : 0;
}

int FillTSAccountInfo(ITSObject* pObject, COrder* pOrder)
{
    CComPtr<ITSObject> object;
    // Attach takes the reference over without adding one. It stands before the null tests so that
    // the early returns release the object too.
    object.Attach(pObject);  // released on return
    if (!pObject || !pOrder) return 0;
    // An id already present is never overwritten; 1 means that this call filled it in.
    if (!pOrder->GetAccSSID().IsEmpty()) return 0;
    const CString accDeal = pOrder->GetAccDeal();
    int count = pObject->GetAccountCount();
    for (int i = 0; i < count; ++i) {
        AccInfo acc{};
        if (!pObject->GetAccount(i, &acc)) continue;
        if (Bounded(acc.szAccID) != accDeal) continue;
        pOrder->SetAccSSID(Bounded(acc.szSSID));
        return 1;
    }
    return 0;
}

CString GetAccDisplayName(CString strKind)
{
    CDealMgr* mgr = DealMgr();
    IAccountMgr* accMgr = mgr ? mgr->GetAccMgrIF() : nullptr;
    CString out;
    // Without an account manager the name stays empty.
    if (!accMgr) return out;
    accMgr->GetAccount(out, strKind);
    return out;
}
