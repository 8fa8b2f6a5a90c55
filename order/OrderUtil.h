// COrderUtil: the all-static order helpers shared by the library: the mappings
// between the shared NX_ enums and the proxy's NXP_ record codes, time, number
// and symbol-id conversions, display texts, quantity units and the messages of
// the order checks. No data, no virtual members; COrder names it as a base.
#pragma once

#include "nxproxy/NXPTypes.h"
#include "nxproxy/NXTypes.h"
#include "win/String.h"

#include <climits>
#include <cstdint>
#include <string_view>
#include <vector>

class CFeeSpec;
class COrder;
class CStockKey;

class COrderUtil
{
public:
    // Quantity unit types.
    enum { VOLUNIT_LOT = 0, VOLUNIT_SHARE = 1, VOLUNIT_CONTRACT = 2, VOLUNIT_ETF = 3, VOLUNIT_EMERGE = 4 };

    // Enum mappings, NX_ <-> NXP_. Values not in a table map to its "other" value.
    static NXP_BSType Transform(NX_BS v);
    static NX_BS Transform(NXP_BSType v);
    static NXP_FCondType Transform(NX_COND v);
    static NX_COND Transform(NXP_FCondType v);
    static NXP_EMGType Transform(NX_ETT v);
    static NX_ETT Transform(NXP_EMGType v);
    static NXP_FOffsetType Transform(NX_OFFSET v);
    static NX_OFFSET Transform(NXP_FOffsetType v);
    static NXP_KIND Transform(NX_KIND v);
    static NX_KIND ConvertNXP_KIND(NXP_KIND v);
    static NXP_OTType Transform(NX_OT v);
    static NX_OT Transform(NXP_OTType v);
    static NXP_OTType ConvertOT(NX_OT v);
    static NX_OT ConvertNXP_OT(NXP_OTType v);
    static NX_OT ConvertNXP_OT_ForActRep(NXP_OTType v);
    static NXP_IOTType Transform2(NX_OT v);
    static NX_OT ConverNXP_IO_WIS(NXP_IOTType v);
    static NXP_PTType Transform(NX_PT v);
    static NX_PT Transform(NXP_PTType v);
    static NXP_PAYType Transform(NX_PAYTYPE v);
    static NX_PAYTYPE Transform(NXP_PAYType v);
    static NXP_TTType Transform(NX_TT v);
    static NX_TT Transform(NXP_TTType v);
    static NXP_OrderStatus Transform(ORDER_CHECK_ERROR v);
    static ORDER_CHECK_ERROR Transform(NXP_OrderStatus v);
    // The side of a request record: FALSE for a side that is neither buy nor
    // sell ('N' above all), which the record writers refuse rather than send
    // as a buy.
    static BOOL TransformBS(NX_BS v, NXP_BSType& out);
    static NX_DEAL Convert(NX_TT v);
    static NX_DEAL Convert(NXP_TTType v);

    // Times. A time value is seconds since 1970 UTC, made from local calendar
    // time; -1 is "no time". Parts out of range give -1, never an exception.
    static int ConvertTime(int64_t t);                       // local HHMMSS; 0 when none
    static int64_t ConvertTime(int date, int time);          // YYYYMMDD, HHMMSS
    static int64_t ConvertTime(const CString& date, const CString& time, CString& millisecond);
    // The same read straight from texts in place (a record's fields, say).
    static int64_t ConvertTime(std::string_view date, std::string_view time, CString& millisecond);
    // The same two, with the local offset from UTC of the time found, for a
    // stamp made from it without a second look at the calendar; kNoOffset
    // when the result is no moment of the calendar.
    static constexpr long kNoOffset = LONG_MIN;
    static int64_t ConvertTime(int date, int time, long& offset);
    static int64_t ConvertTime(std::string_view date, std::string_view time, CString& millisecond, long& offset);

    // Numbers.
    // atoi's reading of a text (to its end or a zero byte): a record's field or
    // an attribute, read in place; plain digits without atoi's locale machinery.
    static int ReadIntText(std::string_view text);
    static float Double2Float(double v) { return static_cast<float>(v); }
    static double Float2Double(float v) { return static_cast<double>(v); }
    static LONG Double2Long(double v);
    static CString ConvertNumber(const CString& number, int decimals);
    static void FormatKMLabel(double v, CString& out, int withDecimals);

    // Symbols.
    static void ConvertSymbol(const CString& code, NX_DEAL deal, CString& id, CString& name);
    static void ConvertSymbol(std::string_view code, NX_DEAL deal, CString& id, CString& name);
    static void ConvertSymbol(const char* code, NX_DEAL deal, CString& id, CString& name)
    {
        ConvertSymbol(std::string_view(code ? code : ""), deal, id, name);
    }
    // While one lives, ConvertSymbol answers a code it has converted before
    // from what it found then: an answer brings a few symbols in thousands of
    // rows, and the symbol table does not change while its rows are read.
    // Likewise ConvertTime keeps the last two days it converted a time on,
    // where the day has one offset from UTC throughout: an answer's rows
    // mostly carry one trade date, and their times are seconds into it.
    // Scopes nest; the innermost one keeps the conversions.
    class CSymbolConversionScope
    {
    public:
        CSymbolConversionScope();
        ~CSymbolConversionScope();
        CSymbolConversionScope(const CSymbolConversionScope&) = delete;
        CSymbolConversionScope& operator=(const CSymbolConversionScope&) = delete;

    private:
        friend class COrderUtil;
        struct Kept;
        Kept* m_kept;
        CSymbolConversionScope* m_outer;
    };
    static int IsValidSymbol(const CString& id);
    static CString FormatSymbolString(const CString& id, const CString& name, int withID);
    static bool MakeFutureMProdID(const CString& near, const CString& far, CString& out);
    static bool FutureMID2TwoID(const CString& id, CString& first, CString& second);

    // Display texts.
    static CString FormatBSString(NX_BS v);
    static CString FormatTTString(NX_TT v);
    static CString FormatOTString(int mode, NX_OT v);
    static CString ConvertBroker(const CString& code, const CString& name);

    // Quantity units.
    static int GetVolUnitType(NX_DEAL deal, NX_TT tt, NX_ETT ett);
    static int GetVolUnitType2(NX_DEAL deal, NX_TT tt, const CString& id, NX_ETT ett);
    static int GetVolUnit(NX_DEAL deal, NX_TT tt, const CString& id, NX_ETT ett);
    // Whether the unit is the symbol's own: true for shares and contracts, and
    // for board lots only when the symbol's lot is known. GetVolUnit answers 1
    // for a lot it cannot find, which no quantity in lots may be counted with.
    static bool IsVolUnitKnown(NX_DEAL deal, NX_TT tt, const CString& id, NX_ETT ett);
    static CString GetVolUnitTypeString(NX_DEAL deal, NX_TT tt, const CString& id, int n, NX_ETT ett);
    static NX_BS GetTradeSetBS(NX_DEAL deal, NX_BS side);

    // --- Fit prices, fees and taxes (OrderFee.cpp) ---
    static LONG GetFitPriceLong(CStockKey* key, NX_BS bs, int& decimals);
    static LONG GetFitPriceLong2(CStockKey* key, NX_BS bs, int& decimals);
    static LONG GetFitPriceLong3(CStockKey* key, NX_BS bs, int& decimals, NX_DEAL deal);
    static LONG GetFitPriceLong4(CStockKey* key, NX_TT tt, int& decimals);
    static LONG GetFitPriceLong5(CStockKey* key, NX_TT tt, NX_BS bs, int& decimals);
    static double GetFitPrice(CStockKey* key, NX_BS bs);
    static double GetFitPrice2(CStockKey* key, NX_BS bs, NX_DEAL deal);
    static double GetFitPrice3(CStockKey* key, NX_TT tt);
    static double GetFitPrice4(CStockKey* key, NX_TT tt, NX_BS bs);
    static double GetFitPriceFutureM(CStockKey* key, NX_BS bs);
    static double GetFitPriceFutureM2(CStockKey* key, NX_BS bs, NX_DEAL deal);
    static int GetFinRonRate(CString& rate, const CString& id, NX_OT ot);
    static double CalculateMatchFee(std::vector<COrder>& fills);
    static double CalculateMatchFee(double amount, CString id, NX_DEAL deal, NX_BS bs);
    static double CalculateMatchTax(std::vector<COrder>& fills);
    static double CalculateMatchTax(double amount, CString id, NX_DEAL deal, NX_BS bs);
    static int CalculateMatchNet(std::vector<COrder>& fills, double& net);
    static int SetFeeSpec(const char* text);
    static int SetTaxSpec(const char* text);
    static CFeeSpec oFeeSpec;
    static CFeeSpec oTaxSpec;

    // Messages of the order checks.
    static CString OrderCheckErrorString(ORDER_CHECK_ERROR code, const CString& id, NX_TT tt);
    static CString OrderCheckErrorString2(ORDER_CHECK_ERROR code, const CString& id, NX_TT tt, int n);

private:
    // The moment of date and time (HHMMSS) on a day the innermost scope keeps;
    // false when there is no scope, it keeps not that day or the time is out
    // of range.
    static bool ScopedMoment(int date, int time, int64_t& t, long& offset);
    // Has the innermost scope keep the day of date, a valid YYYYMMDD, when
    // its offset from UTC holds all day.
    static void KeepScopedDay(int date);
};
