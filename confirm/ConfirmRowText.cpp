// The texts of a confirmation row: account, product, date, timing, quantity,
// price and the message lines of an order, for both list views.
#include "confirm/ConfirmGrid.h"

#include "common/TradeUnitConverter.h"
#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "frame/TradeColor.h"
#include "frame/TradeConfigInfo.h"
#include "markets/OverseasRules.h"
#include "order/Order.h"
#include "order/StockMgr2.h"
#include "ridavuv/StockKey.h"
#include "win/Time.h"
#include "zarazeve/ZARazeve.h"

#include <clocale>
#include <cstring>

namespace {

// Every text here is made from the order handed in and from string resources, without any view
// state, so both list views and the dialogs can share it. The text functions answer a null order
// with an empty string. GetPriceCellText sends NX_DEAL_HK orders to GetOverseasPriceText and the
// others to GetPriceText. BuildMessageLines keeps one working line that later steps may overwrite,
// pushes it, and then appends notes that depend on broker, order type and market.
constexpr COLORREF kRed = 0x0000FF;
constexpr UINT kVCenter = 4;  // DT_VCENTER

CString Str(UINT id) { return LoadResString(id); }

// Bits of dwOFT are tested by value here and below; BuildMessageLines also reads 0x80 (failed) and
// 0x2000 (error colour only).
bool IsPreOrder(const COrder* o) { return (o->dwOFT & 0x02) != 0; }
bool IsSubscription(const COrder* o) { return (o->dwOFT & 0x200) != 0; }
bool IsFutOpt(NX_DEAL d) { return d == NX_DEAL_FUTURE || d == NX_DEAL_OPTION || d == NX_DEAL_OPTION_M || d == NX_DEAL_FUTURE_M; }

DealMgrParam Param()
{
    DealMgrParam p;
    // Without a deal manager the caller gets the default-built record, so BuildMessageLines can
    // still run.
    if (CDealMgr* dm = DealMgr()) dm->GetParam(&p);
    return p;
}

// The price words of a price type.
CString PriceWord(int pt)
{
    // Price type 0 has no case of its own and takes the default word 49013, like any unlisted
    // type.
    switch (pt) {
    case 1: return Str(49014);
    case 2: return Str(49015);
    case 3: return Str(49016);
    case 4: return Str(49017);
    case 5: return Str(49411);
    case 24: return Str(49023);
    default: return Str(49013);
    }
}

// "%f" and the like, then trailing zeros and a trailing decimal point cut when
// the text holds the locale's decimal point.
CString TrimNumber(CString text)
{
    // The CRT formats numbers with the locale's decimal point, so the same locale is asked for it
    // here instead of assuming a dot.
    const lconv* lc = std::localeconv();
    const char* point = (lc && lc->decimal_point && *lc->decimal_point) ? lc->decimal_point : ".";
    // Without this return a whole number would lose its own zeros: "100" would become "1".
    if (text.Find(point) < 0) return text;
    text.TrimRight('0');
    int n = text.GetLength(), pl = static_cast<int>(std::strlen(point));
    // After the zeros a bare point may be left: "12.000000" becomes "12." and then "12", while
    // "12.500000" stops at "12.5".
    if (n >= pl && text.Right(pl) == point) text = text.Left(n - pl);
    return text;
}

CString FormatDecimals(double v, int dp)
{
    CString fmt, out;
    // The first Format builds the format for the second: dp = 2 turns "%%.%df" into "%.2f".
    fmt.Format("%%.%df", dp);
    out.Format(fmt, v);
    return out;
}

CString PriceUnit(NX_DEAL d)
{
    if (d == NX_DEAL_STOCK || d == NX_DEAL_HK || d == NX_DEAL_EMERGE) return Str(49164);
    if (IsFutOpt(d)) return Str(49472);
    return CString();
}

CString CondWord(int cond)
{
    switch (cond) {
    case 'F': return Str(49032);
    case 'I': return Str(49033);
    case 'R': return Str(49029);
    default: return CString();
    }
}

int Unit(COrder* o)
{
    // The result is used as a divisor throughout, so a zero or negative unit counts as 1.
    int u = o->GetVolUnit();
    return u > 0 ? u : 1;
}

CMsgInfo Line(const CString& text, COLORREF color, int height = -15, UINT format = kVCenter, int weight = 400, int fold = 0)
{
    CMsgInfo m;
    m.Add(text, height, format, color, weight, -1, nullptr, fold);
    return m;
}

}  // namespace

char CConfirmGrid::GetShowSide(COrder* o)
{
    if (!o) return 0;
    // Two-leg orders take eBS2 from varData.dsOptM; eBS is read only for the other deal types.
    if (o->eType == NX_DEAL_OPTION_M || o->eType == NX_DEAL_FUTURE_M) return static_cast<char>(o->varData.dsOptM.eBS2);
    return static_cast<char>(o->eBS);
}

CString CConfirmGrid::GetSideWord(COrder* o)
{
    if (!o) return CString();
    // Tested before the side, so a subscription shows its own word whatever its side is.
    if (IsSubscription(o)) return Str(49295);
    char side = GetShowSide(o);
    if (side == 'B') return Str(48950);
    if (side == 'S') return Str(48951);
    return CString();
}

CString CConfirmGrid::GetAccountText(COrder* o)
{
    if (!o) return CString();
    CString text = o->strAccUI;
    // The note goes only on futures and option pre-orders that are not subscriptions; other
    // accounts are shown as stored.
    if (!IsSubscription(o) && IsPreOrder(o) && IsFutOpt(o->eType)) {
        CString note;
        note.LoadString(49461);
        text += note;
    }
    return text;
}

CString CConfirmGrid::GetProductText(COrder* o)
{
    if (!o) return CString();
    NX_DEAL d = o->eType;
    if (IsSubscription(o) || IsFutOpt(d) || d == NX_DEAL_HK) {
        // A two-leg order needs both product ids and both sides to be named, so it cannot go
        // through FormatSymbolString, which is used for the single-leg case below.
        if (o->eTT == NX_TT_OPTION_M || o->eTT == NX_TT_FUTURE_M) {
            CString id;
            char side = 0;
            o->MergeOptFutID(id, side, d, o->strProdID, static_cast<char>(o->varData.dsOptM.eBS1), o->strProdID2,
                             static_cast<char>(o->varData.dsOptM.eBS2));
            // A spread and a combination are named as every order form names
            // them: the combined id with the product's name.
            return id;
        }
        // Only single-leg futures and options pass 0; a subscription or HK order of another type
        // passes 1, as the stocks below do.
        return o->FormatSymbolString((d == NX_DEAL_FUTURE || d == NX_DEAL_OPTION) ? 0 : 1);
    }
    return o->FormatSymbolString(1);
}

CString CConfirmGrid::GetDateText(COrder* o)
{
    if (!o || o->DealTime <= 0) return CString();
    return CTime(o->DealTime).Format("%Y/%m/%d");
}

CString CConfirmGrid::GetTimingText(COrder* o)
{
    if (!o) return CString();
    return Str(IsPreOrder(o) ? 49163 : 50011);
}

CString CConfirmGrid::GetQuantityText(COrder* o, int action)
{
    if (!o) return CString();
    int q;
    // HK orders take nVolQcurrent for actions 1, 5 and 6. Otherwise this is what is left of the
    // order: 10 ordered, 2 cancelled and 3 matched give 5, but 8 for a pre-order, whose matched
    // volume is not taken off.
    if (o->eType == NX_DEAL_HK && (action == 1 || action == 5 || action == 6)) q = o->nVolQcurrent;
    else q = o->nVol - o->nVolCancel - (IsPreOrder(o) ? 0 : o->nVolMatch);

    CDealMgr* dm = DealMgr();
    if (CTradeUnitConverter* conv = dm ? dm->GetTradeUnitConverter(o->strProdID) : nullptr) {
        // The output starts as q, so a conversion that leaves it alone still prints the quantity.
        // The cast below drops any fraction of the shown unit.
        double out = q;
        dm->UnitConvert(o->strProdID, conv->GetSmallTradeUnit(), conv->GetNormalShowUnit(), q, out);
        CString num, text;
        num.Format("%d", static_cast<int>(out));
        text.Format("%s%s", COrderUtil::ConvertNumber(num, 0).GetString(), conv->GetNormalShowUnit().GetString());
        return text;
    }
    CString num;
    if (o->eType == NX_DEAL_HK) {
        CString fmt = "%lf";
        // A non-negative OddDP sets the decimals: 2 gives "%.2lf" for NX_KIND_ODD and "%.0lf" for
        // other kinds. A negative one keeps the plain "%lf" with six decimals. The value printed
        // is dVol, not q.
        if (o->OddDP >= 0) fmt.Format("%%.%dlf", o->Kind == NX_KIND_ODD ? o->OddDP : 0);
        num.Format(fmt, o->dVol / Unit(o));
        num = COrderUtil::ConvertNumber(num, -1);
    } else {
        num.Format("%d", q / Unit(o));
        num = COrderUtil::ConvertNumber(num, 0);
    }
    CString text;
    text.Format("%s%s", num.GetString(), o->GetVolUnitTypeString(0).GetString());
    return text;
}

CString CConfirmGrid::GetPriceText(COrder* o, double price, int pt, int action)
{
    if (!o) return CString();
    bool number;
    if (action == 0) {
        // For action 0 the price type alone decides: only type 0 on a non-fixed order shows a
        // number, and an HK order with eOT 10 shows nothing at all, not even the closing space.
        if (pt == 0 && o->eTT != NX_TT_FIXED) {
            if (o->eType == NX_DEAL_HK && o->eOT == 10) return CString();
            number = true;
        } else {
            number = false;
        }
    } else {
        // For other actions a non-zero price wins over the price type: 25.5 with type 3 prints the
        // number here but the word under action 0. A zero price prints as a number only when the
        // type is 0 and the order is not NX_TT_FIXED.
        number = price != 0 || !(o->eTT == NX_TT_FIXED || pt != 0);
    }
    CString text;
    if (!number) {
        if (pt == 0 && o->eTT == NX_TT_FIXED) text = Str(49018);
        else if (IsSubscription(o)) text = Str(49013);
        else text = PriceWord(pt);
    } else {
        // Action 8 prints fPriceRT and ignores the price argument, with 3 decimals when nDP is
        // negative. The decimals only round, since TrimNumber then cuts the zeros: 25.50 ends as
        // 25.5.
        if (action == 8) text = FormatDecimals(o->fPriceRT, o->nDP < 0 ? 3 : o->nDP);
        else if (action != 0 && o->nDP >= 0) text = FormatDecimals(price, o->nDP);
        else text.Format("%f", price);
        text = TrimNumber(text) + PriceUnit(o->eType);
    }
    return text + " ";
}

CString CConfirmGrid::GetOverseasPriceText(COrder* o, int action)
{
    if (!o) return CString();
    CString text;
    // Flat and market orders show a word in place of the price; the currency name is still added
    // after it on the last line.
    if (o->ePT == NX_PT_FLAT) text = Str(49016) + " ";
    else if (o->ePT == NX_PT_MARKET) text = Str(49017) + " ";
    else {
        // The market's decimals, as every other face shows an overseas price
        // (514.500 in Hong Kong, not 514.5).
        const int decimals = markets::OverseasOrderPriceDecimals(*o);
        text = markets::OverseasPriceText(action == 8 ? o->fPriceRT : o->fPrice, decimals);
        // The currency names the price's money; "元" stands only where no
        // currency is named, since it reads as New Taiwan dollars.
        text += (o->strCurrencyName.IsEmpty() ? Str(49164) : CString()) + " ";
    }
    return text + o->strCurrencyName;
}

CString CConfirmGrid::GetPriceCellText(COrder* o, int action)
{
    if (!o) return CString();
    if (o->eType == NX_DEAL_HK) return GetOverseasPriceText(o, action);
    return GetPriceText(o, o->fPrice, o->ePT, action);
}

CString CConfirmGrid::GetSettleCurrencyText(COrder* o)
{
    if (!o || o->eType != NX_DEAL_HK) return CString();
    CString currency;
    CStockMgr2* sm = StockMgr();
    CSymbolTableMgr* table = sm ? sm->GetSymbolTableMgr() : nullptr;
    // The symbol table is asked first; CStaticKey is the fallback when the manager, the table or
    // the entry is missing.
    if (!table || !table->LookUpSymbolGetString(81, o->strProdID, "", currency)) {
        CStaticKey key;
        key.GetFieldString(o->strProdID, 81, currency, 0);
    }
    CDealMgr* dm = DealMgr();
    // Leaving here is free of clean-up because the currency list has not been fetched yet.
    if (!dm || currency.IsEmpty()) return CString();
    CTypedPtrArray<CPtrArray, CCurrencyInfo*> list;
    dm->GetSupportCurrency(dm->GetActServiceTSID(), list);
    CString text;
    // The entries are deleted as the loop passes them, so it must run to the end and not break at
    // the match. The IsEmpty test keeps the first display name found.
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        CCurrencyInfo* c = list.GetAt(i);
        if (c && text.IsEmpty() && c->m_strID == currency) text = c->m_strDisplay;
        delete c;
    }
    return text;
}

int CConfirmGrid::BuildMessageLines(COrder* o, int action, int resultMode, std::vector<CMsgInfo>& lines)
{
    lines.clear();
    // A null order gives no lines but still answers 1. For a real order there is at least one
    // line, possibly with empty text.
    if (!o) return 1;
    int result = 1;
    DealMgrParam p = Param();
    const int broker = p.nBrokerType;
    const int u = Unit(o);
    const CString U = o->GetVolUnitTypeString(0);
    const COLORREF c24 = GetColor(24), c30 = GetColor(30);
    const bool pre = IsPreOrder(o);
    CMsgInfo L = Line("", c24);  // the working line: set by the action, replaced by a note or description
    auto set = [&](const CString& text, COLORREF color, int height = -15, int fold = 0) {
        L.Add(text, height, kVCenter, color, 400, -1, nullptr, fold);
    };

    int a = o->nVolUserCancel;
    // The amount to cancel is what the user gave, or else all that remains: 10 ordered, 2
    // cancelled and 3 matched give 5. When it is 0, actions 1 and 7 leave the line empty.
    int aDelete = a ? a : o->nVol - o->nVolCancel - o->nVolMatch;
    CString text;
    // Cancelled, matched and given amount in one text. The integer division drops part units: 2500
    // with u = 1000 prints 2.
    auto threePart = [&](int amount) {
        text.Format("%s %d%s %s %d%s %s %d%s", Str(49340).GetString(), o->nVolCancel / u, U.GetString(),
                    Str(49341).GetString(), o->nVolMatch / u, U.GetString(), Str(49180).GetString(), amount / u,
                    U.GetString());
    };
    switch (action) {
    case 1:
        if (aDelete) {
            // Pre-orders show nVolQcurrent with the amount to cancel. Broker 8 leaves out the
            // cancelled part, except for stocks, which use the three-part text.
            if (pre)
                text.Format("%s %d%s %s %d%s", Str(49500).GetString(), o->nVolQcurrent / u, U.GetString(),
                            Str(49198).GetString(), aDelete / u, U.GetString());
            else if (broker == 8 && o->eType != NX_DEAL_STOCK)
                text.Format("%s %d%s %s %d%s", Str(49341).GetString(), o->nVolMatch / u, U.GetString(),
                            Str(49180).GetString(), aDelete / u, U.GetString());
            else
                threePart(aDelete);
            set(text, c24);
        }
        break;
    case 7:
        if (aDelete) {
            text.Format("%s %d%s %s %d%s %s %d%s", Str(49500).GetString(), o->nVol / u, U.GetString(),
                        Str(49341).GetString(), o->nVolMatch / u, U.GetString(), Str(49180).GetString(), aDelete / u,
                        U.GetString());
            set(text, c24);
        }
        break;
    case 8:
        // Only eOT 10 and 12 have a text; with another value the line stays empty.
        if (o->eOT == 10) text.Format(Str(49992), o->nVolUserCancel);
        else if (o->eOT == 12) {
            CString price;
            // This price is not trimmed, unlike GetPriceText: with nDP = 2, 25.5 is written 25.50.
            if (o->nDP < 0) price.Format("%f", o->fPrice);
            else price = FormatDecimals(o->fPrice, o->nDP);
            text.Format(Str(49991), o->nVolUserCancel, price.GetString());
        }
        set(text, c24);
        break;
    case 13:
    case 14: {
        CString C = CondWord(o->eUserCond);
        CString P = GetPriceText(o, o->UserPrice, o->eUserPT, action);
        // For these price and trade types the quantity is left out and only condition and price
        // are shown. The price comes from GetPriceText, so a non-zero UserPrice prints as a number
        // even for type 4.
        if (o->eUserPT == 4 || o->eUserPT == 24 || o->eTT > 1)
            text.Format("%s %s %s", Str(49496).GetString(), C.GetString(), P.GetString());
        else
            text.Format("%d%s%s %s %s", a / u, U.GetString(), Str(49496).GetString(), C.GetString(), P.GetString());
        set(text, c24);
        break;
    }
    default:
        if (action == 6 && o->eType == NX_DEAL_HK) {
            text.Format("%s %d%s %s %d%s %s", Str(49341).GetString(), o->nVolMatch / u, U.GetString(),
                        Str(49201).GetString(), o->nVolQcurrent / u - o->nVolMatch / u - o->nVolCancel / u,
                        U.GetString(), Str(49202).GetString());
            set(text, c24);
        } else if (a) {
            // Reached only when the user gave an amount; otherwise the line stays empty until a
            // note or description fills it.
            if (pre)
                text.Format("%s %d%s %s %d%s", Str(49500).GetString(), (o->nVol - o->nVolCancel) / u, U.GetString(),
                            Str(49180).GetString(), a / u, U.GetString());
            else if (broker == 8)
                text.Format("%s %d%s %s %d%s", Str(49341).GetString(), o->nVolMatch / u, U.GetString(),
                            Str(49180).GetString(), a / u, U.GetString());
            else
                threePart(a);
            set(text, c24);
        }
        break;
    }

    // the new-order note replaces the action line
    if (action == 0) {
        if (o->eType == NX_DEAL_EMERGE) {
            CDealMgr* dm = DealMgr();
            CTradeUnitConverter* conv = dm ? dm->GetTradeUnitConverter(o->strProdID) : nullptr;
            // One big unit is converted to n small units for the note. Without a converter or a
            // group name the line keeps its text and only turns red.
            if (conv && !conv->GetSymbolGroupName().IsEmpty()) {
                double n = 0;
                conv->UnitConvert(conv->GetBigTradeUnit(), conv->GetSmallTradeUnit(), 1.0, n);
                text.Format(Str(50341), conv->GetSymbolGroupName().GetString(), conv->GetBigTradeUnit().GetString(), n,
                            conv->GetSmallTradeUnit().GetString());
                set(text, kRed);
            } else {
                set(L.m_strText, kRed);
            }
        } else if (o->eType == NX_DEAL_STOCK) {
            set(Str(51159), kRed);
        }
    }

    const bool hasDesc = !o->strActionDesc.IsEmpty();
    const bool failed = (o->dwOFT & 0x80) != 0;
    // A description overwrites whatever the action or note wrote. In result mode an order without
    // one gets a blank line, so the earlier action text does not pass for a result. A failed order
    // without a description still returns 1.
    if (hasDesc) {
        set(o->strActionDesc, (o->dwOFT & 0x2000) || failed ? c30 : c24, -15, 1);
        if (failed) result = 0;
    } else if (resultMode) {
        set(CString(), failed ? c30 : c24, -15, 1);
    }
    lines.push_back(L);

    if ((broker == 5 || broker == 11 || broker == 13) && action == 1 && aDelete)
        lines.push_back(Line(Str(50098), c24));
    // These notes in smaller type, like the market and pre-order ones below, disappear once the
    // order carries a description.
    if (o->eOT == NX_OT_SELLFIRST && !hasDesc)
        for (UINT id : {51017u, 51018u, 51019u}) lines.push_back(Line(Str(id), kRed, -12));
    if (o->ePT == NX_PT_MARKET && !hasDesc) lines.push_back(Line(Str(50314), kRed, -12));
    if (p.nValue2 && pre && !hasDesc) {
        if (o->eType == NX_DEAL_STOCK || o->eType == NX_DEAL_EMERGE) {
            lines.push_back(Line(Str(51024), kRed));
            lines.push_back(Line(Str(51025), kRed));
        } else if (IsFutOpt(o->eType)) {
            lines.push_back(Line(Str(51026), kRed));
        }
    }
    // Added even when there is a description, so an HK order has at least three lines; callers
    // that measure the message height must count them.
    if (o->eType == NX_DEAL_HK) {
        bool fixedAmount = o->Kind == NX_KIND_ODD;
        lines.push_back(Line(Str(fixedAmount ? 51061 : 51059), kRed));
        lines.push_back(Line(Str(fixedAmount ? 51062 : 51060), kRed));
    }
    return result;
}
