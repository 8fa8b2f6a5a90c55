/*
 * Builds the display texts of an order from its numeric and character codes. Small
 * code-to-resource tables feed one look-up, and the composing methods work out the parts first,
 * then append those the mask selects in a fixed order that does not follow the bit values. Stock
 * texts and the scaled quantity share one unit helper, which keeps every division valid. Nothing
 * is cached: texts are loaded again on each call, and the deal manager is asked each time whether
 * the condition is shown.
 */
#include "common/TradeFormatUtil.h"

#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "order/Order.h"
#include "order/OrderLotSize.h"

namespace {

struct CodeText {
    int code;
    UINT id;
};

// The first matching entry wins. A missing code gives an empty text, so callers can append the
// result without testing it.
template <size_t N>
CString Lookup(const CodeText (&table)[N], int code)
{
    for (const CodeText& e : table)
        if (e.code == code) return LoadResString(e.id);
    return CString();
}

const CodeText kBS[] = {{'B', 48950}, {'S', 48951}, {'O', 48955}, {'L', 48956}};
const CodeText kShortBS[] = {{'B', 50414}, {'S', 50415}};
const CodeText kCond[] = {{'R', 49029}, {'F', 49032}, {'I', 49033}};
const CodeText kOffset[] = {{0, 49026}, {1, 49027}, {2, 49196}, {3, 49028}};
// Offset 2 has no short text, so it shows as nothing here although the long table has a word for
// it.
const CodeText kShortOffset[] = {{0, 50400}, {1, 50401}, {3, 50402}};
const CodeText kPurchase[] = {{'T', 50418}, {'O', 50419}, {'U', 50420}};

// Simulated trading shows the condition too.
bool ShowCondition()
{
    // Without a deal manager the condition is left out; with one, it is shown when
    // IsTradeSimType(0) answers false.
    CDealMgr* mgr = DealMgr();
    return mgr && !mgr->IsTradeSimType(0);
}

// The order's quantity unit; the emerging board counts in the symbol's lot.
// Never 0, so that no quantity is divided by zero.
int OrderUnit(const COrder* o)
{
    // Callers test the order for null before they come here.
    int unit = 1;
    if (o->eTT == NX_TT_EMERGE) {
        CDealMgr* mgr = DealMgr();
        // Without a deal manager the lot size comes from the order module's own function instead.
        unit = static_cast<int>(mgr ? mgr->GetLotSize(o->strProdID, nullptr) : OrderLotSize(o->strProdID, nullptr));
    } else {
        unit = o->GetVolUnit();
    }
    return unit > 0 ? unit : 1;
}

CString Session(UINT id) { return "(" + LoadResString(id) + ")"; }

}  // namespace

CString CTradeFormatUtil::FormatBSString(NX_BS eBS) { return Lookup(kBS, eBS); }
CString CTradeFormatUtil::GetCondString(NX_COND eCond) { return Lookup(kCond, eCond); }
CString CTradeFormatUtil::GetOffserString(NX_OFFSET eOffset) { return Lookup(kOffset, eOffset); }
CString CTradeFormatUtil::ConvertPurchaseType(char cMarket) { return Lookup(kPurchase, cMarket); }

CString CTradeFormatUtil::FormatOTBSString(NX_OT eOT, NX_BS eBS, int nMode, NX_COND eCond)
{
    CString text;
    if (nMode == 1) {
        // Mode 1 folds several order types into one word: 1, 3 and 5 share one text, 2, 4 and 6
        // another. A type missing here, such as 7, leaves the word out, and side and condition
        // still follow.
        static const CodeText credit[] = {{0, 48920}, {1, 48925}, {3, 48925}, {5, 48925},
                                          {2, 48926}, {4, 48926}, {6, 48926}, {15, 48935}};
        text = Lookup(credit, eOT);
    } else if (eOT >= 0 && eOT <= 16) {
        // The resource ids run in step with the order types, so type 5 loads 48925. The strings
        // must stay consecutive, and the range test above keeps other values from loading an
        // unrelated text.
        text = LoadResString(48920 + static_cast<UINT>(eOT));
    }
    text += FormatBSString(eBS);
    if (ShowCondition()) text += GetCondString(eCond);
    return text;
}

CString CTradeFormatUtil::FormatStockTypeString(const COrder* pOrder, uint32_t nMask)
{
    if (!pOrder) return CString();
    const int unit = OrderUnit(pOrder);
    CString type;
    switch (static_cast<int>(pOrder->eOT)) {
    case 0:
        if (pOrder->eTT == NX_TT_EMERGE) {
            // A cancelled quantity is judged instead of the order's when bit 32 is set. Integer
            // division finds amounts below one unit: with a unit of 1000, 500 gives 0 and selects
            // the first text, while 1500 gives 1 and selects the ordinary one.
            int vol = (pOrder->dwOFT & 32) ? pOrder->nVolCancel : pOrder->nVol;
            type = LoadResString(vol / unit == 0 ? 50416 : 48942);
        } else {
            type = LoadResString(48942);
        }
        break;
    case 5: type = LoadResString(48940); break;
    case 6: type = LoadResString(48941); break;
    case 7: case 8: case 9: type = LoadResString(50402); break;
    case 16: type = LoadResString(48943); break;
    // Order types 1 to 4 end here with no type text; the second variant below does name them.
    default: break;
    }
    CString session;
    switch (static_cast<int>(pOrder->eTT)) {
    case NX_TT_ODD: session = Session(50452); break;
    case NX_TT_FIXED: session = Session(48902); break;
    case NX_TT_EMERGE: session = Session(50417); break;
    case NX_TT_ODD_INTRADAY: session = Session(50451); break;
    default: break;
    }
    CString out;
    if (nMask & 1) out += type;
    if (nMask & 2) out += Lookup(kShortBS, pOrder->eBS);
    if (nMask & 4) out += session;
    if ((nMask & 8) && ShowCondition()) out += GetCondString(pOrder->eCond);
    return out;
}

CString CTradeFormatUtil::FormatStockTypeString2(const COrder* pOrder, uint32_t nMask)
{
    if (!pOrder) return CString();
    const int unit = OrderUnit(pOrder);
    CString kind1, kind2;
    // Kind 0 fills only the part behind mask bit 32, kind 1 fills both parts, and any other kind
    // leaves both empty.
    if (pOrder->Kind == 0) {
        kind2 = LoadResString(51170);
    } else if (pOrder->Kind == 1) {
        kind1 = kind2 = LoadResString(51171);
    }
    CString type;
    switch (static_cast<int>(pOrder->eOT)) {
    case 1: case 3: case 5: type = LoadResString(48940); break;
    case 2: case 4: case 6: type = LoadResString(48941); break;
    default:
        // This variant looks at the order quantity only, never the cancelled one, and tests order
        // type 16 only when the emerging-board case does not apply.
        if (pOrder->eTT == NX_TT_EMERGE && pOrder->nVol / unit == 0) type = LoadResString(50417);
        else type = LoadResString(pOrder->eOT == 16 ? 48943 : 48942);
        break;
    }
    CString session;
    switch (static_cast<int>(pOrder->eTT)) {
    case NX_TT_ODD: session = Session(48901); break;
    case NX_TT_FIXED: session = Session(48902); break;
    case NX_TT_EMERGE: session = Session(48909); break;
    case NX_TT_ODD_INTRADAY: session = Session(50451); break;
    default: break;
    }
    // Runs after the switch so that it replaces whatever session was chosen there.
    if (pOrder->eTT >= 100 && pOrder->eTT <= 199 && pOrder->ePT == NX_PT_5) session = Session(50399);
    CString out;
    if (nMask & 16) out += kind1;
    if (nMask & 32) out += kind2;
    if (nMask & 1) out += type;
    if (nMask & 2) out += Lookup(kShortBS, pOrder->eBS);
    if (nMask & 4) out += session;
    if ((nMask & 8) && ShowCondition()) out += GetCondString(pOrder->eCond);
    return out;
}

CString CTradeFormatUtil::FormatFutOptTypeString(const COrder* pOrder, int nBS, uint32_t nMask)
{
    if (!pOrder) return CString();
    static const CodeText longOffset[] = {{0, 49026}, {1, 49027}, {3, 49028}};
    CString lng = Lookup(longOffset, pOrder->eOffset);
    if (lng.IsEmpty()) lng = LoadResString(49196);  // any other offset reads "automatic"
    CString out;
    if (nMask & 1) out += Lookup(kShortOffset, pOrder->eOffset);
    if (nMask & 8) out += lng;
    // The side comes from the argument, not from the order, so a caller can show a side other than
    // the one stored in it.
    if (nMask & 2) out += Lookup(kShortBS, nBS);
    // The long table also holds 'O' and 'L'. Passing 0 for anything but 'B' and 'S' matches no
    // entry and keeps those words out of futures and options texts.
    if (nMask & 16) out += Lookup(kBS, nBS == 'B' || nBS == 'S' ? nBS : 0);
    // Unlike the stock texts, the condition depends on the mask alone here.
    if (nMask & 4) out += GetCondString(pOrder->eCond);
    return out;
}

int CTradeFormatUtil::FormatFutOpt2FootToOne(COrder* pOrder, CString& strID, char& cBS)
{
    // strID and cBS are left untouched in this case.
    if (!pOrder) return 105;
    // Two-leg orders keep their legs' sides in the result slots.
    return pOrder->MergeOptFutID(strID, cBS, pOrder->eType, pOrder->strProdID,
                                 static_cast<char>(pOrder->varData.dsOptM.eBS1), pOrder->strProdID2,
                                 static_cast<char>(pOrder->varData.dsOptM.eBS2));
}

// These are fixed words, not string-table texts. Several commands share one word, so it cannot be
// turned back into a command id.
CString CTradeFormatUtil::GetProcessString(int nCommand)
{
    switch (nCommand) {
    case 50404: case 50408: case 50409: case 50412: return "Cancel";
    case 50405: return "Modify";
    case 50407: case 50410: case 50411: return "Order";
    case 50413: return "Detail";
    default: return "Unknow Trade";
    }
}

// The quantity passes through unscaled and the order is not read, so a null order is fine.
int CTradeFormatUtil::GetTT1(COrder*, int nVol) { return nVol; }

int CTradeFormatUtil::GetTT3(COrder* pOrder, int nVol)
{
    if (!pOrder) return 0;
    // Whole units only, the remainder is dropped: 2500 with a unit of 1000 gives 2.
    return nVol / OrderUnit(pOrder);
}
