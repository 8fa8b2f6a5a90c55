// One golden record per result layout: a record written at the proxy's
// offsets, imported, and every field the import fills checked, together with
// the form-type flag, the status and action-flag rules and the time stamps.
// Each layout is a row of (offset, value) puts and (field, value) wants.
#include "RecordsEnv.h"

#include "qdproxy/QDSim.h"

#include <functional>
#include <sstream>
#include <variant>

using namespace recordstest;

namespace {

// Dates are plain yyyymmdd integers, so the same constant goes into a record's four-byte field and
// into At for the expected value.
constexpr int kDate = 20261228;
// Expected times go through COrderUtil::ConvertTime, so a row only states which date field pairs
// with which time field. Times are hhmmss integers without a leading zero: 93001 is 09:30:01, and
// 0 gives the start of the day.
int64_t At(int date, int time) { return COrderUtil::ConvertTime(date, time); }

// A value written into a record.
struct Put {
    // Selects the member that holds the value. U8 keeps its value in i, as I32 does, and differs
    // only in the width written.
    enum Kind { I32, F64, TXT, U8, STAMP } kind;
    size_t off;
    int32_t i = 0;
    double d = 0;
    std::string s;
    NXP_TIMESTAMP ts{};
    Put(size_t o, int32_t v) : kind(I32), off(o), i(v) {}
    // The literal's type picks the constructor and so the bytes written: 2.0 puts eight bytes, 2
    // puts four. Dropping the ".0" from a row would leave the upper half of a double field at zero
    // and change its value.
    Put(size_t o, double v) : kind(F64), off(o), d(v) {}
    Put(size_t o, const char* v) : kind(TXT), off(o), s(v) {}
    Put(size_t o, const NXP_TIMESTAMP& v) : kind(STAMP), off(o), ts(v) {}
    // A uint8_t passed to the constructors would be promoted to the int32_t one and write four
    // bytes, running over the three that follow. Setting the kind afterwards keeps the write to
    // one byte.
    static Put Byte(size_t o, uint8_t v)
    {
        Put p(o, int32_t(v));
        p.kind = U8;
        return p;
    }
    // Must agree with the source Build picks for each kind. Text is counted without a terminator;
    // the terminator comes from the zero fill in Build, so text that fills its field exactly has
    // none unless the next byte happens to be zero.
    size_t Size() const
    {
        switch (kind) {
        case I32: return 4;
        case F64: return 8;
        case TXT: return s.size();
        case U8: return 1;
        case STAMP: return sizeof ts;
        }
        return 0;
    }
};

// What an import left in the order, in one comparable form.
using Got = std::variant<int64_t, double, std::string>;

// Reduces both sides of a check to one of three types. The text test comes first, so literals,
// char arrays and CString all become std::string; float and double become double; everything else,
// enums and chars included, becomes int64_t. A side stored as the char 'B' is thus compared as the
// number 66.
template <class T>
Got G(const T& v)
{
    if constexpr (std::is_convertible_v<const T&, const char*>) return std::string(static_cast<const char*>(v));
    else if constexpr (std::is_floating_point_v<T>) return static_cast<double>(v);
    else return static_cast<int64_t>(v);
}

// Used for failure messages only. Enums and chars have already become integers in G, so they print
// as numbers.
std::string Show(const Got& g)
{
    std::ostringstream out;
    std::visit([&](const auto& v) { out << v; }, g);
    return out.str();
}

// One expected field: the text of the expression for the message, a getter run on the imported
// order, and the value it must give.
struct Want {
    const char* what;
    // A std::function and not a plain pointer, because the loops in the tests store getters that
    // capture a slot index.
    std::function<Got(const COrder&)> get;
    Got want;
};
// The order must be called o inside expr, and the lambda captures nothing, so expr cannot use a
// local such as a loop index. Both sides must reduce to the same alternative of Got, as variants
// holding different types are unequal: a double field wants 7.0, since 7 would fail even when the
// field holds 7.0.
#define W(expr, value) Want{#expr, [](const COrder& o) { return G(expr); }, G(value)}

using Import = int (*)(COrder&, const std::vector<unsigned char>&);
// Expands to two initialisers, the size and import members of Golden, so the two stay adjacent and
// in this order. The bytes are copied into a real R because the vector holds no R object to refer
// to. The copy reads sizeof(R) bytes, so the vector must be at least that long; Check makes each
// of its buffers g.size bytes.
#define IMPORT(member, R)                                                          \
    sizeof(R), [](COrder& o, const std::vector<unsigned char>& b) {                \
        R r;                                                                       \
        std::memcpy(&r, b.data(), sizeof r);                                       \
        return o.member(r);                                                        \
    }

// An aggregate filled by position: name, then IMPORT for size and import, then puts, wants and,
// where needed, pre and statusAt. Moving a member breaks each row.
struct Golden {
    const char* name;
    size_t size;
    Import import;
    std::vector<Put> puts;
    std::vector<Want> wants;
    void (*pre)(COrder&) = nullptr;  // the order before the import
    // A byte offset of a four-byte field. Since 0 is a valid offset, a negative value is what
    // turns the check off.
    long statusAt = -1;               // a success flag: 0 there gives status -7
};

// Starts from zeros, so a field without a put reads as 0 or as empty text. Puts are applied in
// order, and a later one overwrites an earlier one where they overlap.
std::vector<unsigned char> Build(const Golden& g)
{
    std::vector<unsigned char> b(g.size, 0);
    for (const Put& p : g.puts) {
        EXPECT_LE(p.off + p.Size(), g.size) << g.name << " put at " << p.off;
        // EXPECT_LE records the failure but does not stop the function, so the put has to be
        // skipped here to keep the copy below inside the buffer.
        if (p.off + p.Size() > g.size) continue;
        // U8 leaves src null, which is harmless because the byte branch below does not use it.
        const void* src = p.kind == Put::I32 ? static_cast<const void*>(&p.i)
                          : p.kind == Put::F64 ? static_cast<const void*>(&p.d)
                          : p.kind == Put::TXT ? static_cast<const void*>(p.s.data())
                          : p.kind == Put::STAMP ? static_cast<const void*>(&p.ts)
                                                 : nullptr;
        // Narrowing the integer gives its low byte whatever the byte order, which copying the
        // first byte of i would not.
        if (p.kind == Put::U8) b[p.off] = static_cast<uint8_t>(p.i);
        else std::memcpy(b.data() + p.off, src, p.Size());
    }
    return b;
}

// Imports three records into three fresh orders: the golden one, a copy with the success flag
// cleared, and one filled with 'A'. A new order each time keeps values of one import from passing
// as results of the next.
void Check(const Golden& g)
{
    SCOPED_TRACE(g.name);
    const auto bytes = Build(g);
    COrder o;
    // Has to run before the import, because some imports depend on what the order already holds,
    // such as eType in the overseas layouts.
    if (g.pre) g.pre(o);
    EXPECT_EQ(g.import(o, bytes), 1);
    // The expectations do not stop the loop, so one run lists each field of the row that differs.
    for (const Want& w : g.wants) {
        Got got = w.get(o);
        EXPECT_TRUE(got == w.want) << w.what << ": got " << Show(got) << ", want " << Show(w.want);
    }
    // Only the four flag bytes change, so a different status can come from nothing else. In the
    // first order history row offset 168 holds 1 and the status is 1; with those bytes at 0 the
    // status must be -7. The return value of this import is not checked.
    if (g.statusAt >= 0) {
        auto failed = bytes;
        std::memset(failed.data() + g.statusAt, 0, 4);
        COrder f;
        if (g.pre) g.pre(f);
        g.import(f, failed);
        EXPECT_EQ(f.nOrderStatus, -7) << "success flag at " << g.statusAt;
    }
    // No field is read past its end: a record without a single terminator
    // gives texts no longer than their fields and nothing beyond the record.
    std::vector<unsigned char> full(g.size, 'A');
    COrder a;
    if (g.pre) g.pre(a);
    g.import(a, full);
    // Below size + 4 means at most size + 3: a text as long as the whole record plus the three
    // characters of ".TW".
    for (const CString* t : {&a.strProdID, &a.strProdName, &a.strOrderNo, &a.strAccDeal, &a.strStatusDesc,
                             &a.strActionDesc, &a.strOrderSource, &a.strCurrencyID})
        EXPECT_LT(t->GetLength(), static_cast<int>(g.size) + 4);  // ".TW" a symbol may gain
}

NXP_TIMESTAMP Stamp(int64_t t, int ms)
{
    NXP_TIMESTAMP s{};
    s.tTime = t;
    s.nMillisecond = ms;
    s.ftLocal.dwLowDateTime = 0x5A5A5A5A;  // only a copied block has it
    return s;
}

// Used as pre by the overseas rows, where the order must already be an overseas one when the
// import runs.
void Overseas(COrder& o) { o.eType = NX_DEAL_HK; }
// Copies eight bytes out of the slot area, starting at slot 0, where the money transfer import
// leaves its date. A copy avoids reading the slots through a pointer of another type.
int64_t SlotTime(const COrder& o)
{
    int64_t t;
    std::memcpy(&t, &o.varData.nSlot[0], sizeof t);
    return t;
}
// The entry must hold a double: boost::get on a reference throws for another type, so a number
// stored as an integer fails the test even if its value is right.
double Value(const COrder& o, int k) { return boost::get<double>(o.varValue[k]); }
// The name expected for code 2330 where the record carries none, so it can only come from the
// symbol data.
const char* const kTSMC = "台積電";

// Covers the order history layouts, which hold two dates: the one at offset 0 gives DealTime at
// the start of the day, and a later date and time pair gives OrderDateTime. In the first row 160
// and 164 combine to At(kDate, 93001).
TEST(GoldenRecords, OrderHistory)
{
    // Every row but the one without an order time ends with the offset of its success flag. That
    // row puts no date at 160 and no flag at 168, and so wants an OrderDateTime of 0 and status -7
    // straight from the main import.
    const Golden rows[] = {
        {"stock order history", IMPORT(ImportHistQueResData, NXP_QUERYHISORDER_REC),
         {{0, kDate}, {4, 0}, {8, "2330"}, {28, 1}, {32, 1}, {36, 4}, {40, 1060.5}, {48, 3000}, {64, "H0001"},
          {96, 1000}, {112, 500}, {128, "WEB"}, {160, kDate}, {164, 93001}, {168, 1}, {172, "desc"}, {428, "cmd"},
          {444, "TSE"}, {456, 1061.25}, {464, "st"}},
         {W(o.dwOFT, 256), W(o.DealTime, At(kDate, 0)), W(o.eType, NX_DEAL_STOCK), W(o.eTT, NX_TT_STOCK),
          W(o.strProdID, "2330.TW"), W(o.strProdName, kTSMC), W(o.eBS, NX_BS_BUY), W(o.eOT, NX_OT_MARGIN),
          W(o.ePT, NX_PT_MARKET), W(o.fPrice, 1060.5), W(o.nVol, 3000), W(o.strOrderNo, "H0001"),
          W(o.nVolMatch, 1000), W(o.nVolCancel, 500), W(o.strOrderSource, "WEB"),
          W(o.OrderDateTime, At(kDate, 93001)), W(o.nOrderStatus, 1), W(o.strActionDesc, "desc"),
          W(o.strActionCmd, "cmd"), W(o.m_strExchCode, "TSE"), W(o.fMatchAvgPrice, 1061.25),
          W(o.strStatusDesc, "st")},
         nullptr, 168},
        {"stock order history without an order time", IMPORT(ImportHistQueResData, NXP_QUERYHISORDER_REC),
         {{0, kDate}, {8, "2330"}},
         {W(o.OrderDateTime, 0), W(o.nOrderStatus, -7)}},
        // The overseas form: its own offsets for the order source and the
        // status; what lies at the stock form's offsets is not read.
        {"overseas order history", IMPORT(ImportHKHistQueResData, NXP_QUERYHISORDER_REC_HK),
         {{0, kDate}, {4, 2}, {8, "AAPL.US"}, {28, 2}, {32, 0}, {36, 0}, {40, 232.06}, {56, 0.5}, {64, "HH1"},
          {104, 0.25}, {120, 0.125}, {128, "STOCKSRC"}, {160, kDate}, {164, 220000}, {168, 1}, {172, "desc"},
          {428, "cmd"}, {444, "US"}, {464, "STOCKST"}, {728, "HOID"}, {764, "APP"}, {796, "USD"}, {805, "st"},
          {1064, 1}},
         {W(o.dwOFT, 256), W(o.DealTime, At(kDate, 0)), W(o.eType, NX_DEAL_HK), W(o.eTT, kUSTT),
          W(o.strProdID, "AAPL.US"), W(o.eBS, NX_BS_SELL), W(o.eOT, NX_OT_CASH), W(o.ePT, NX_PT_LIMIT),
          W(o.fPrice, 232.06), W(o.dVol, 0.5), W(o.strOrderNo, "HH1"), W(o.dVolMatch, 0.25),
          W(o.dVolCancel, 0.125), W(o.strOrderSource, "APP"), W(o.OrderDateTime, At(kDate, 220000)),
          W(o.nOrderStatus, 1), W(o.strActionDesc, "desc"), W(o.strActionCmd, "cmd"), W(o.m_strExchCode, "US"),
          W(o.strOID, "HOID"), W(o.strCurrencyID, "USD"), W(o.strStatusDesc, "st"), W(o.Kind, NX_KIND_ODD)},
         Overseas, 168},
        {"futures order history", IMPORT(ImportFutOptHisOrderData, NXP_TFX_QUERYHISORDER_REC),
         {{0, kDate}, {36, 5}, {40, "ZZZ"}, {60, "NM"}, {112, 2}, {116, 4}, {120, 23000.5}, {128, 3}, {132, 1},
          {136, 2}, {140, "ZZ2"}, {160, "NM2"}, {212, 1}, {216, "F0001"}, {248, 1}, {252, 2}, {256, "SRC"},
          {288, kDate}, {292, 84500}, {296, 1}, {300, "st"}, {560, 23001.0}, {568, "cmd"}, {584, "desc"}},
         {W(o.dwOFT, 256), W(o.DealTime, At(kDate, 0)), W(o.eType, NX_DEAL_FUTURE), W(o.eTT, NX_TT_FUTURE),
          W(o.strProdID, "ZZZ"), W(o.strProdName, "NM"), W(o.eBS, NX_BS_SELL), W(o.ePT, NX_PT_MARKET),
          W(o.fPrice, 23000.5), W(o.nVol, 3), W(o.eOffset, NX_OFFSET_CLOSE), W(o.eCond, NX_COND_IOC),
          W(o.strProdID2, "ZZ2"), W(o.strProdName2, "NM2"), W(o.varData.dsOptM.eBS2, 'B'),
          W(o.strOrderNo, "F0001"), W(o.nVolMatch, 1), W(o.nVolCancel, 2), W(o.strOrderSource, "SRC"),
          W(o.OrderDateTime, At(kDate, 84500)), W(o.nOrderStatus, 1), W(o.strStatusDesc, "st"),
          W(o.fMatchAvgPrice, 23001.0), W(o.strActionCmd, "cmd"), W(o.strActionDesc, "desc"), W(o.nDP, 4)},
         nullptr, 296},
        {"futures order history, second form", IMPORT(ImportDRQTFXHisOrderResData, NXP_TFX_QUERYHISORDER2_REC),
         {{0, kDate}, {4, "OID"}, {36, "ONO"}, {68, 10}, {72, "ZZZ"}, {92, "NM"}, {141, "LONG"}, {192, 1},
          {196, "ZZ2"}, {216, "NM2"}, {265, "LONG2"}, {316, 2}, {320, 24}, {328, 12.5}, {336, kDate},
          {340, 91500}, {344, 4}, {348, 0}, {352, 3}, {356, 2}, {360, 1}, {368, 12.25}, {384, "cmd"},
          {400, "desc"}, {656, 1}, {660, "st"}, {916, "SRC"}, {956, "C"}, {960, "TWD"}},
         {W(o.dwOFT, 256), W(o.DealTime, At(kDate, 0)), W(o.strOID, "OID"), W(o.strOrderNo, "ONO"),
          W(o.eType, NX_DEAL_FUTURE_M), W(o.eTT, NX_TT_FUTURE_M), W(o.strProdID, "ZZZ"), W(o.strProdName, "NM"),
          W(o.strProdLongName, "LONG"), W(o.eBS, NX_BS_BUY), W(o.strProdID2, "ZZ2"), W(o.strProdName2, "NM2"),
          W(o.strProdLongName2, "LONG2"), W(o.varData.dsOptM.eBS2, 'S'), W(o.ePT, NX_PT_RANGE_MARKET),
          W(o.fPrice, 12.5), W(o.OrderDateTime, At(kDate, 91500)), W(o.eOffset, NX_OFFSET_DAYTRADE),
          W(o.eCond, NX_COND_ROD), W(o.nVol, 3), W(o.nVolMatch, 2), W(o.nVolCancel, 1),
          W(o.fMatchAvgPrice, 12.25), W(o.strActionCmd, "cmd"), W(o.strActionDesc, "desc"),
          W(o.nOrderStatus, 1), W(o.strStatusDesc, "st"), W(o.strOrderSource, "SRC"), W(o.CID, "C"),
          W(o.strCurrencyID, "TWD"), W(o.nDP, 4)},
         nullptr, 656},
    };
    for (const Golden& g : rows) Check(g);
}

// Several imports read the same bytes here, so rows are built as variables and then copied or
// extended, and differences in the wants show what each import treats differently.
TEST(GoldenRecords, FillHistory)
{
    // Shared by hist, drq and none. The figures agree with each other: 1055.0 times 2000 is the
    // 2110000.0 at offset 64.
    const std::vector<Put> stock = {{0, kDate}, {4, 0}, {8, "2330"}, {28, 2}, {32, 2}, {40, 1055.0}, {48, 2000},
                                    {64, 2110000.0}, {72, 100203}, {76, "TSE"}, {92, "SRC"}, {124, "C9"},
                                    {160, "OMID"}, {192, "OID"}, {224, "ONO"}};
    // The fill time 100203 at offset 72 reaches OrderDateTime only; DealTime stays at the start of
    // the day.
    const std::vector<Want> common = {
        W(o.dwOFT, 256), W(o.DealTime, At(kDate, 0)), W(o.OrderDateTime, At(kDate, 100203)),
        W(o.eType, NX_DEAL_STOCK), W(o.eTT, NX_TT_STOCK), W(o.strProdID, "2330.TW"), W(o.strProdName, kTSMC),
        W(o.eBS, NX_BS_SELL), W(o.eOT, NX_OT_SHORT), W(o.fPrice, 1055.0), W(o.nVolMatch, 2000),
        W(o.GetSlotDouble(0), 2110000.0)};
    // Its extra wants name fields that the record does fill, such as "TSE" at 76 and "ONO" at 224,
    // and still expect them empty. CID is compared with that of a new order, so no default is
    // assumed.
    Golden hist{"stock fill history", IMPORT(ImportHistMatchResData, NXP_QUERYHISMATCH_REC), stock, common};
    // The plain form reads none of the ids.
    hist.wants.insert(hist.wants.end(), {W(o.strOrderNo, ""), W(o.strOID, ""), W(o.m_strExchCode, ""), W(o.CID, COrder().CID)});
    // Same struct and offsets as hist; only the import differs. This one also takes the exchange,
    // source and ids, and sets nDP to 2.
    Golden drq{"stock fill history (broker type 7)", IMPORT(ImportDRQHisMatchResData, NXP_QUERYHISMATCH_REC),
               stock, common};
    drq.wants.insert(drq.wants.end(),
                     {W(o.m_strExchCode, "TSE"), W(o.strOrderSource, "SRC"), W(o.CID, "C9"), W(o.strOMID, "OMID"),
                      W(o.strOID, "OID"), W(o.strOrderNo, "ONO"), W(o.nDP, 2)});
    // The import still returns 1 and leaves dwOFT at 16, but takes nothing from the record: the
    // symbol stays empty and the matched volume 0 although both are in the bytes.
    Golden none{"futures fill history of the stock layout", IMPORT(ImportDRQTFXHisMatchResData, NXP_QUERYHISMATCH_REC),
                stock, {W(o.dwOFT, 16), W(o.strProdID, ""), W(o.nVolMatch, 0)}};

    const NXP_TIMESTAMP fill = Stamp(At(kDate, 131500), 250);
    // From the amount on, offsets differ from the first form: the amount is at 56 instead of 64
    // and the fill time at 64 instead of 72.
    const std::vector<Put> second = {{0, kDate}, {4, 0}, {8, "2330"}, {28, 1}, {32, 0}, {40, 215.5}, {48, 1000},
                                     {56, 215500.0}, {64, 131500}, {68, "TSE"}, {84, "SRC"}, {116, "C"},
                                     {120, "ACC"}, {152, "OMID"}, {184, "OID"}, {216, "ONO"}};
    // Here DealTime carries the fill time as well, At(kDate, 131500), where the first form leaves
    // it at the start of the day.
    Golden two{"stock fill history, second form", IMPORT(ImportStockHisMatch2Data, NXP_QUERYHISMATCH2_REC), second,
               {W(o.dwOFT, 256), W(o.DealTime, At(kDate, 131500)), W(o.OrderDateTime, At(kDate, 131500)),
                W(o.eType, NX_DEAL_STOCK), W(o.eTT, NX_TT_STOCK), W(o.strProdID, "2330.TW"), W(o.eBS, NX_BS_BUY),
                W(o.eOT, NX_OT_CASH), W(o.fPrice, 215.5), W(o.nVolMatch, 1000), W(o.GetSlotDouble(0), 215500.0),
                W(o.m_strExchCode, "TSE"), W(o.strOrderSource, "SRC"), W(o.CID, "C"), W(o.strAccDeal, "ACC"),
                W(o.strOMID, "OMID"), W(o.strOID, "OID"), W(o.strOrderNo, "ONO"), W(o.nDP, 2),
                // No stamp in the record: one built from the fill time.
                W(o.TimeStamp[2].tTime, At(kDate, 131500)), W(o.TimeStamp[2].nMillisecond, 0)}};
    Golden twoStamp = two;
    twoStamp.name = "stock fill history, second form, with its stamp";
    twoStamp.puts.push_back({256, fill});
    // Replaces the copied wants instead of adding to them, because the copy still expects 0
    // milliseconds and this record holds 250.
    twoStamp.wants = {W(o.TimeStamp[2].nMillisecond, 250), W(o.TimeStamp[2].ftLocal.dwLowDateTime, 0x5A5A5A5Au)};

    // Two times are read: 93000 at offset 72 goes to OrderDateTime and 93500 at 88 to DealTime.
    // The matched quantity lands in dVolMatch, a double, and not in nVolMatch as for stocks.
    Golden hk{"overseas fill history", IMPORT(ImportHKHistMatchResData, NXP_QUERYHISMATCH_REC_HK),
              {{0, kDate}, {4, 0}, {8, "0700"}, {28, 2}, {32, 0}, {40, 514.5}, {56, 100.0}, {64, 51450.0},
               {72, 93000}, {76, "HKEX"}, {88, 93500}, {224, "HNO"}, {260, "HKD"}, {269, "APP"}, {304, 4}, {308, 1}},
              {W(o.dwOFT, 256), W(o.DealTime, At(kDate, 93500)), W(o.OrderDateTime, At(kDate, 93000)),
               W(o.eType, NX_DEAL_HK), W(o.eTT, NX_TT_HK), W(o.strProdID, "0700.HK"), W(o.eBS, NX_BS_SELL),
               W(o.eOT, NX_OT_CASH), W(o.fPrice, 514.5), W(o.dVolMatch, 100.0), W(o.GetSlotDouble(0), 51450.0),
               W(o.m_strExchCode, "HKEX"), W(o.strOrderNo, "HNO"), W(o.strCurrencyID, "HKD"),
               W(o.strOrderSource, "APP"), W(o.ePT, NX_PT_MARKET), W(o.Kind, NX_KIND_ODD)},
              Overseas};
    // Same record type and import as hk, but the order comes in as a stock order, and 2 at offset
    // 4 then gives NX_TT_FIXED. This pins that the trading type depends on the eType set before
    // the import.
    Golden hkStock{"overseas fill history of a stock order", hk.size, hk.import, {{4, 2}}, {W(o.eTT, NX_TT_FIXED)},
                   [](COrder& o) { o.eType = NX_DEAL_STOCK; }};

    // The strEmergeBroker want has to stay last, because qomr below overwrites wants.back(). Slot
    // numbers count single slots while a double takes two, so the 1.5 at slot 6 is followed by the
    // integer 8 at slot 8.
    Golden fut{"futures fill history", IMPORT(ImportFutOptHisMatchData, NXP_TFX_QUERYHISMATCH_REC),
               {{0, kDate}, {4, 6}, {8, "ZZZ"}, {28, "NM"}, {77, "LONG"}, {128, 1}, {136, 85.5}, {144, 3},
                {148, "ZZ2"}, {168, "NM2"}, {217, "LONG2"}, {268, 2}, {272, 1.5}, {280, 8}, {284, 2}, {288, 7.0},
                {296, 9.0}, {304, 104500}, {308, "FNO"}, {340, "TWD"}, {349, "FOID"}, {413, "C1"}, {420, 2}},
               {W(o.dwOFT, 256), W(o.DealTime, At(kDate, 0)), W(o.OrderDateTime, At(kDate, 104500)),
                W(o.eType, NX_DEAL_OPTION), W(o.eTT, NX_TT_OPTION), W(o.strProdID, "ZZZ"), W(o.strProdName, "NM"),
                W(o.strProdLongName, "LONG"), W(o.eBS, NX_BS_BUY), W(o.fPrice, 85.5), W(o.nVol, 3),
                W(o.strProdID2, "ZZ2"), W(o.strProdName2, "NM2"), W(o.strProdLongName2, "LONG2"),
                W(o.varData.dsOptM.eBS2, 'S'), W(o.GetSlotDouble(6), 1.5), W(o.GetSlot(8), 8), W(o.nVolMatch, 2),
                W(Value(o, 0), 7.0), W(Value(o, 1), 9.0), W(o.strOrderNo, "FNO"), W(o.strCurrencyID, "TWD"),
                W(o.strOID, "FOID"), W(o.CID, "C1"), W(o.eOffset, NX_OFFSET_AUTO), W(o.nDP, 4),
                W(o.strEmergeBroker, "")}};
    Golden qomr = fut;
    qomr.name = "futures fill history (broker type 8)";
    // Written out because IMPORT would also supply a size, and only the import is replaced here;
    // the size copied from fut still fits, as the record type is the same.
    qomr.import = [](COrder& o, const std::vector<unsigned char>& b) {
        NXP_TFX_QUERYHISMATCH_REC r;
        std::memcpy(&r, b.data(), sizeof r);
        return o.ImportQOMRFutOptHisMatchData(r);
    };
    // Takes the place of the empty value fut expects. For this broker type the date and time also
    // arrive as text: 20261228 from offset 0 and 104500 from offset 304.
    qomr.wants.back() = W(o.strEmergeBroker, "20261228");
    qomr.wants.push_back(W(o.strEmergeBrokerName, "104500"));

    for (const Golden* g : {&hist, &drq, &none, &two, &twoStamp, &hk, &hkStock, &fut, &qomr}) Check(*g);
}

// Besides plain field checks, these rows pin values that reach two places or need a lookup: the
// 2.5 at offset 64 of a closed position is wanted at slots 2 and 18, and "TXFB7" in a cover call
// becomes "TXFB7.TF" with its name, while the unknown "QQ" stays as it is and gets none.
TEST(GoldenRecords, FuturesPositionsMarginAndCoverCalls)
{
    std::vector<Put> right = {{0, 7}, {4, "TWD"}, {96, 99.5}};
    std::vector<Want> rightWants = {W(o.nVol, 7), W(o.strCurrencyID, "TWD"), W(o.fPrice, 99.5)};
    // Ten doubles from offset 16: k = 0 puts 1.5 at 16 and k = 9 puts 15.0 at 88, ending just
    // before the 99.5 at 96. The size_t cast is needed because a variable int would be a narrowing
    // conversion inside the braces.
    for (int k = 0; k < 10; ++k) right.push_back({16 + 8 * size_t(k), 1.5 * (k + 1)});
    // Not const, because the loop below adds wants to rows[1]; the equity history must therefore
    // stay the second row.
    Golden rows[] = {
        {"closed positions", IMPORT(ImportFutOptHisOpenData, NXP_TFX_QUERYCLOSEDOI_REC),
         {{4, kDate}, {8, 133000}, {12, "TXFA7.TF"}, {32, 2}, {36, 4}, {40, 1.25}, {48, "TWD"}, {64, 2.5},
          {72, 3.5}, {80, 4.5}, {88, 5.5}, {96, 6.5}, {104, "NM"}, {153, "ONO"}, {185, "ODID"}},
         {W(o.dwOFT, 16), W(o.DealTime, At(kDate, 133000)), W(o.strProdID, "TXFA7.TF"), W(o.eBS, NX_BS_SELL),
          W(o.nVolMatch, 4), W(o.GetSlotDouble(0), 1.25), W(o.strCurrencyID, "TWD"), W(o.GetSlotDouble(2), 2.5),
          W(o.GetSlotDouble(18), 2.5), W(o.GetSlotDouble(4), 3.5), W(o.GetSlotDouble(6), 4.5),
          W(o.GetSlotDouble(8), 5.5), W(o.GetSlotDouble(10), 6.5), W(o.strProdName, "NM"),
          W(o.strOrderNo, "ONO"), W(o.strODID, "ODID")}},
        {"equity history", IMPORT(ImportFutOptHisRightData, NXP_TFX_HisPrivilege_REC), right, rightWants},
        {"margin calls", IMPORT(ImportFutOptMarginCallData, NXP_TFX_MARGINPRESS_REC),
         {{32, kDate}, {40, 1.0}, {48, 2.0}, {56, 3.0}, {64, 20261230}, {72, 4.0}, {80, 5.0}, {88, 6.0},
          {96, "TWD"}, {112, 7.0}},
         {W(o.dwOFT, 16), W(o.DealTime, At(kDate, 0)), W(o.GetSlotDouble(2), 1.0), W(o.GetSlotDouble(6), 2.0),
          W(o.GetSlotDouble(14), 3.0), W(o.AuxDateTime, At(20261230, 0)), W(o.GetSlotDouble(18), 4.0),
          W(o.GetSlotDouble(8), 5.0), W(o.GetSlotDouble(10), 6.0), W(o.strCurrencyID, "TWD"), W(o.fPrice, 7.0)}},
        // The second code is a watch-list code: its member id names the leg.
        {"cover call", IMPORT(ImportFutOptCoverCall, NXP_TFX_COVERCALL_REC),
         {{0, "TXFA7.TF"}, {20, "NM"}, {72, 3}, {76, "TXFB7"}, {96, 2}, {104, 11.5}},
         {W(o.strProdID, "TXFA7.TF"), W(o.strProdName, "NM"), W(o.nVol, 3), W(o.strProdID2, "TXFB7.TF"),
          W(o.strProdName2, vx::qds::Find("TXFB7.TF")->name.c_str()), W(o.nVolQcurrent, 2),
          W(o.fPrice, 11.5)}},
        {"cover call of an unknown code", IMPORT(ImportFutOptCoverCall, NXP_TFX_COVERCALL_REC),
         {{76, "QQ"}},
         {W(o.strProdID2, "QQ"), W(o.strProdName2, "")}},
    };
    for (int k = 0; k < 10; ++k) {
        // The getter starts empty and must be set before Check runs, as calling an empty
        // std::function throws.
        Want w{"equity slot", nullptr, G(1.5 * (k + 1))};
        // Double k sits at slot 2k, so k = 3 expects 6.0 at slot 6. The index is captured by value
        // because the getter runs after this loop has ended.
        w.get = [k](const COrder& o) { return G(o.GetSlotDouble(2 * k)); };
        rows[1].wants.push_back(w);
    }
    for (const Golden& g : rows) Check(g);
}

// Similar layouts are treated differently here, so a change to one import should not be carried
// over to its neighbour without checking these rows.
TEST(GoldenRecords, WithdrawalsDepositsAndBanks)
{
    // Starts the flag at a value neither expected result uses, so a wanted 0 proves that the
    // import wrote it and did not merely leave it alone.
    void (*flagged)(COrder&) = [](COrder& o) { o.nActionFlag = 9; };
    // The 7 at offset 588 is wanted as an action flag of 1: a nonzero number is reduced to a flag.
    // The futures withdrawal application below keeps its 5 unchanged.
    const std::vector<Put> hk = {{0, "HACC"}, {256, "HOID"}, {292, kDate}, {296, 101500}, {300, "HKD"},
                                 {312, 800.5}, {324, 2}, {332, "st"}, {588, 7}, {592, "SRC"}};
    const std::vector<Want> hkWants = {
        W(o.dwOFT, 256), W(o.strAccDeal, "HACC"), W(o.strOID, "HOID"), W(o.DealTime, At(kDate, 101500)),
        W(o.OrderDateTime, At(kDate, 101500)), W(o.strCurrencyID, "HKD"), W(o.fPrice, 800.5),
        W(o.nOrderStatus, 2), W(o.strStatusDesc, "st"), W(o.nActionFlag, 1)};
    Golden apply{"overseas withdrawal application", IMPORT(ImportHistWithdrawApplyResData, NXP_HKQueryWithdrawInfo),
                 hk, hkWants};
    apply.wants.push_back(W(o.strOrderSource, "SRC"));
    // Reads the same bytes as apply but leaves the order source empty, although "SRC" is at offset
    // 592.
    Golden que{"overseas withdrawal history", IMPORT(ImportHistWithdrawQueResData, NXP_HKQueryWithdrawInfo), hk,
               hkWants};
    que.wants.push_back(W(o.strOrderSource, ""));
    // With 0 at offset 588 the flag must go from the preset 9 to 0.
    Golden cleared{"overseas withdrawal without action", que.size, que.import, {{588, 0}}, {W(o.nActionFlag, 0)},
                   flagged};

    // In the withdrawal application the amount goes into an integer and is cut, not rounded:
    // 1500.9 gives 1500. The history layout uses the same offsets otherwise: 76 is a status in the
    // application and a quantity here, and the amount at 80 stays a double. The unread row wants
    // empty fields from a filled record.
    const Golden rows[] = {
        {"futures withdrawal amount", IMPORT(ImportFutOptPayApplyAmountData, NXP_TFX_WITHDRAWAMOUNT_REC),
         {{0, "ACC"}, {32, 1000.5}, {40, "TWD"}},
         {W(o.dwOFT, 16), W(o.strAccDeal, "ACC"), W(o.fPrice, 1000.5), W(o.strCurrencyID, "TWD")}},
        {"futures withdrawal amount, unread", IMPORT(ImportFutOptPanApply, NXP_TFX_WITHDRAWAMOUNT_REC),
         {{0, "ACC"}, {32, 1000.5}, {40, "TWD"}},
         {W(o.strAccDeal, ""), W(o.fPrice, 0.0), W(o.strCurrencyID, "")}},
        {"futures withdrawal to the bank", IMPORT(ImportDRQFutOptPayApplyAmountData, NXP_TFX_WITHDRAWBANKACCOUNT_REC),
         {{53, "USD"}, {318, "ACC2"}, {352, 2000.25}},
         {W(o.strCurrencyID, "USD"), W(o.strAccDeal, "ACC2"), W(o.fPrice, 2000.25)}},
        {"futures deposit from the bank", IMPORT(ImportDRQFutOptOnLineIncomeData, NXP_TFX_PAYBANKACCOUNT_REC),
         {{0, "808"}, {21, "ONO"}, {53, "TWD"}, {62, "Bank"}, {320, 3000.75}},
         {W(o.strProdID, "808"), W(o.strOrderNo, "ONO"), W(o.strCurrencyID, "TWD"), W(o.strProdName, "Bank"),
          W(o.fPrice, 3000.75)}},
        {"futures withdrawal application", IMPORT(ImportFutOptPayApplyQueryData, NXP_TFX_QueryWithdrawInfo),
         {{0, "CR"}, {32, 20261230}, {36, kDate}, {40, 90000}, {44, "WOID"}, {76, 3}, {80, 1500.9}, {88, "TWD"},
          {97, "SYM"}, {118, "NM"}, {150, "EX"}, {183, "SRC"}, {248, 1}, {252, 5}, {256, "C"}},
         {W(o.strAccCreator, "CR"), W(o.AuxDateTime, At(20261230, 0)), W(o.OrderDateTime, At(kDate, 90000)),
          W(o.strOID, "WOID"), W(o.nOrderStatus, 3), W(o.nVol, 1500), W(o.strCurrencyID, "TWD"),
          W(o.strProdID, "SYM"), W(o.strProdName, "NM"), W(o.m_strExchCode, "EX"), W(o.strOrderSource, "SRC"),
          W(o.nSupportGTC, 1), W(o.nActionFlag, 5), W(o.CID, "C")}},
        {"futures withdrawal history", IMPORT(ImportFutOptQueryWithdrawData, NXP_TFX_QueryHisWithdraw_REC),
         {{32, 20261229}, {36, kDate}, {40, 90000}, {44, "WOID"}, {76, 4}, {80, 5.5}, {88, "TWD"}, {97, "SYM"},
          {118, "NM2"}, {374, "NM"}, {406, "st"}, {512, "C"}, {516, "SRC"}},
         {W(o.DealTime, At(20261229, 0)), W(o.OrderDateTime, At(kDate, 90000)), W(o.strOID, "WOID"),
          W(o.nVol, 4), W(o.fPrice, 5.5), W(o.strCurrencyID, "TWD"), W(o.strProdID, "SYM"),
          W(o.strProdName2, "NM2"), W(o.strProdName, "NM"), W(o.strStatusDesc, "st"), W(o.CID, "C"),
          W(o.strOrderSource, "SRC")}},
        {"bank balance", IMPORT(ImportStockBankAcct, NXP_BankBalance_REC),
         {{0, "T1"}, {32, 5}, {40, 6}, {48, 7.5}, {56, 8.5}, {64, "CR"}, {320, 9.5}, {328, "ACC"}},
         {W(o.dwOFT, 16), W(o.strTSID, "T1"), W(o.nVol, 5), W(o.nVolMatch, 6), W(o.fPrice, 7.5),
          W(o.fPriceRT, 8.5), W(o.strAccCreator, "CR"), W(o.fMatchAvgPrice, 9.5), W(o.strAccDeal, "ACC")}},
    };
    for (const Golden& g : rows) Check(g);
    for (const Golden* g : {&apply, &que, &cleared}) Check(*g);
}

TEST(GoldenRecords, SubscriptionsAndTransfers)
{
    // Offsets 1224 and 1225 are neighbouring one-byte fields, hence Put::Byte.
    std::vector<Put> purchase = {{0, "6741"}, {20, "NM"}, {69, "BRK"}, {328, 25.5}, {336, 26.5}, {344, 3000},
                                 {348, 1000}, {352, 2000}, {356, kDate}, {360, "POID"}, {420, "SRC"},
                                 {676, "st"}, {932, "desc"}, {1188, "9A00"}, {1220, 11}, Put::Byte(1224, 1),
                                 Put::Byte(1225, 1)};
    std::vector<Put> money = {{0, kDate}};
    for (int k = 0; k < 7; ++k) {
        // Seven integers in each record: the subscription holds 20 to 26 at offsets 392 to 416,
        // the transfer 30 to 36 at 4 to 28. The different ranges keep a value of one layout from
        // passing for the other.
        purchase.push_back({392 + 4 * size_t(k), 20 + k});
        money.push_back({4 + 4 * size_t(k), 30 + k});
    }
    Golden pq{"subscription", IMPORT(ImportStockPurchaseQueryData, NXP_PURCHASEQUERY_REC), purchase,
              {W(o.dwOFT, 512), W(o.eType, NX_DEAL_STOCK), W(o.strProdID, "6741"), W(o.strProdName, "NM"),
               W(o.strEmergeBrokerName, "BRK"), W(o.fPrice, 25.5), W(o.fPriceRT, 26.5), W(o.nVol, 3000),
               W(o.nVolMatch, 1000), W(o.nVolCancel, 2000), W(o.DealTime, At(kDate, 0)), W(o.strOID, "POID"),
               W(o.strOrderSource, "SRC"), W(o.strStatusDesc, "st"), W(o.strActionDesc, "desc"),
               W(o.strEmergeBroker, "9A00"), W(o.GetSlot(1), 11), W(o.nActionFlag, 1), W(o.nOrderStatus, 1)}};
    // The date becomes an eight-byte time at the start of the slots, so the seven numbers checked
    // below begin at slot 2.
    Golden tm{"money transfer", IMPORT(ImportStockPurBussinessTran, NXP_TRANSMONEY_REC), money,
              {W(SlotTime(o), At(kDate, 0)), W(o.dwOFT, 16)}};
    for (int k = 0; k < 7; ++k) {
        Want a{"subscription slot", nullptr, G(20 + k)}, b{"transfer slot", nullptr, G(30 + k)};
        // One getter serves both layouts, as each stores number k at slot 2 + k: for k = 0, slot 2
        // must hold 20 in the subscription and 30 in the transfer.
        a.get = b.get = [k](const COrder& o) { return G(o.GetSlot(2 + k)); };
        pq.wants.push_back(a);
        tm.wants.push_back(b);
    }
    // The import returns 1 but takes nothing, so the symbol and name put into the record must not
    // show up in the order.
    Golden list{"subscription list, unread", IMPORT(ImportStockPurchaseListData, NXP_PURCHASELIST_REC),
                {{0, "6741"}, {20, "NM"}}, {W(o.strProdID, ""), W(o.strProdName, "")}};
    for (const Golden* g : {&pq, &tm, &list}) Check(*g);
}

// Slots do not follow the order of the record: of the realised gains, 1.0 at offset 184 goes to
// slot 2 and 2.0 at 192 to slot 0. The side codes differ too, with 4 for a sale and 3 for a
// purchase, where the order and fill rows use 2 and 1.
TEST(GoldenRecords, GainsAndUngains)
{
    const std::vector<Put> ungains = {{0, kDate}, {4, "2330"}, {24, "NM"}, {76, 9}, {80, 1}, {84, 3}, {92, 1000},
                                      {104, 10.5}, {112, 1.0}, {160, 2.0}, {208, 3.0}, {216, 4.0}, {232, 5.0},
                                      {240, 6.0}, {248, 7.0}, {256, 8.0}, {272, 11.5}};
    // Builds the records for the broker-type-10 rows, which differ only in code and name. An empty
    // name writes no bytes, so its field stays zero and the import has to look the name up.
    auto named = [](const char* code, const char* name) {
        return std::vector<Put>{{4, code}, {24, name}, {80, 1}, {92, 1000}, {104, 10.5}, {272, 11.5}};
    };
    // The lookup also changes the code: "2330" with a name stays "2330", without one it becomes
    // "2330.TW", and "6741" becomes "6741.TE". The detail row cuts its quantity of 1500.7 to 1500.
    const Golden rows[] = {
        {"realised gains", IMPORT(ImportStockRealizedGLData, NXP_GAINS_REC),
         {{0, kDate}, {4, "ACC"}, {36, "2330"}, {56, "NM"}, {105, "ONO"}, {140, 0}, {144, 2}, {148, 4},
          {152, 1000}, {160, 1060.0}, {184, 1.0}, {192, 2.0}, {200, 3.0}},
         {W(o.DealTime, At(kDate, 0)), W(o.strAccDeal, "ACC"), W(o.strProdID, "2330"), W(o.strProdName, "NM"),
          W(o.strOrderNo, "ONO"), W(o.eType, NX_DEAL_STOCK), W(o.eTT, NX_TT_STOCK), W(o.eOT, NX_OT_SHORT),
          W(o.eBS, NX_BS_SELL), W(o.nVol, 1000), W(o.fPrice, 1060.0), W(o.GetSlotDouble(2), 1.0),
          W(o.GetSlotDouble(0), 2.0), W(o.GetSlotDouble(4), 3.0), W(o.nDP, 2), W(o.dwOFT, 16)}},
        {"unrealised gains", IMPORT(ImportStockUnrealizedGLData, NXP_UNGAINS_REC), ungains,
         {W(o.DealTime, At(kDate, 0)), W(o.strProdID, "2330"), W(o.strProdName, "NM"), W(o.eType, NX_DEAL_EMERGE),
          W(o.eTT, NX_TT_EMERGE), W(o.eOT, NX_OT_MARGIN), W(o.eBS, NX_BS_BUY), W(o.nVol, 1000),
          W(o.fMatchAvgPrice, 10.5), W(o.GetSlotDouble(0), 1.0), W(o.GetSlotDouble(2), 2.0),
          W(o.GetSlotDouble(18), 3.0), W(o.GetSlotDouble(8), 4.0), W(o.GetSlotDouble(10), 5.0),
          W(o.GetSlotDouble(12), 6.0), W(o.GetSlotDouble(16), 7.0), W(o.GetSlotDouble(4), 8.0),
          W(o.fPriceRT, 11.5), W(o.nDP, 2)}},
        // The broker-type-10 form reads only the symbol, name, order type,
        // quantity and two prices; a missing name comes from the symbol data.
        {"unrealised gains (broker type 10)", IMPORT(ImportPEVStockUnGAINData, NXP_UNGAINS_REC), named("2330", "NM"),
         {W(o.strProdID, "2330"), W(o.strProdName, "NM"), W(o.eOT, NX_OT_MARGIN), W(o.nVol, 1000),
          W(o.GetSlotDouble(0), 10.5), W(o.GetSlotDouble(2), 11.5), W(o.nDP, 2), W(o.DealTime, -1),
          W(o.fMatchAvgPrice, 0.0), W(o.eType, NX_DEAL_NONE)}},
        {"unrealised gains (broker type 10) without a name", IMPORT(ImportPEVStockUnGAINData, NXP_UNGAINS_REC),
         named("2330", ""), {W(o.strProdID, "2330.TW"), W(o.strProdName, kTSMC)}},
        {"unrealised gains (broker type 10) of an emerging stock", IMPORT(ImportPEVStockUnGAINData, NXP_UNGAINS_REC),
         named("6741", ""), {W(o.strProdID, "6741.TE"), W(o.strProdName, vx::qds::Find("6741.TE")->name.c_str())}},
        {"unrealised gain detail", IMPORT(ImportStockUnrealizedDetailData, NXP_UNGAINS_DETAIL_REC),
         {{0, kDate}, {24, 1500.7}, {32, 10.5}, {40, 1.0}, {48, 2.0}, {56, 3.0}},
         {W(o.DealTime, At(kDate, 0)), W(o.nVol, 1500), W(o.fPrice, 10.5), W(o.GetSlotDouble(0), 1.0),
          W(o.GetSlotDouble(4), 2.0), W(o.GetSlotDouble(6), 3.0)}},
    };
    for (const Golden& g : rows) Check(g);
}

TEST(GoldenRecords, BookRows)
{
    std::vector<Put> book = {{0, kDate}, {36, "2330"}, {108, 0}, {112, 1}, {116, 1}, {120, 1000}, {128, 1060.5}};
    // Ten integers, 1 at offset 136 up to 10 at 172, each distinct so that a swapped pair shows
    // up.
    for (int k = 0; k < 10; ++k) book.push_back({136 + 4 * size_t(k), k + 1});
    // The first and third integers are stored as doubles and take two slots each, so the slots do
    // not run in step with the record: 1 is read as 1.0 at slot 0, 2 at slot 2, 3 as 3.0 at slot 4
    // and 4 at slot 6.
    Golden stock{"stock book", IMPORT(ImportBookStockResData, NXP_QUERYTRANS_RECORD), book,
                 {W(o.dwOFT, 256), W(o.DealTime, At(kDate, 0)), W(o.eType, NX_DEAL_STOCK), W(o.eTT, NX_TT_STOCK),
                  W(o.strProdID, "2330.TW"), W(o.eBS, NX_BS_BUY), W(o.eOT, NX_OT_MARGIN), W(o.nVolMatch, 1000),
                  W(o.fPrice, 1060.5), W(o.GetSlotDouble(0), 1.0), W(o.GetSlot(2), 2), W(o.GetSlotDouble(4), 3.0),
                  W(o.GetSlot(6), 4), W(o.GetSlot(7), 5), W(o.GetSlot(8), 6), W(o.GetSlot(9), 7),
                  W(o.GetSlot(10), 8), W(o.GetSlot(11), 9), W(o.GetSlot(12), 10)}};

    // Fills the slots with -1 before the import, so the zeros hkBook wants at slots 2, 6, 9 and 12
    // must have been written by it. It also sets the overseas type, as Overseas does for other
    // rows.
    void (*junk)(COrder&) = [](COrder& o) {
        o.eType = NX_DEAL_HK;
        for (int k = 0; k < 20; ++k) o.SetSlot(k, -1);
    };
    std::vector<Put> hk = {{0, "HACC"}, {72, kDate}, {76, 20261230}, {80, "9999"}, {100, "NM"}, {152, 1},
                           {156, 200}, {160, 1.5}, {168, 514.5}, {176, "HKD"}, {192, 2.5}, {200, 3.5}, {208, 4.5},
                           {264, "SRC"}};
    // Six doubles, 10.0 at offset 216 up to 15.0 at 256, ending where the source text starts at
    // 264.
    for (int k = 0; k < 6; ++k) hk.push_back({216 + 8 * size_t(k), 10.0 + k});
    // A symbol the data service does not know is named "name(code)".
    Golden hkBook{"overseas book", IMPORT(ImportHKBookStockResData, NXP_QUERYTRANS_RECORD_HK), hk,
                  {W(o.dwOFT, 256), W(o.strAccDeal, "HACC"), W(o.DealTime, At(kDate, 0)),
                   W(o.AuxDateTime, At(20261230, 0)), W(o.eTT, NX_TT_HK), W(o.eBS, NX_BS_BUY), W(o.fPrice, 514.5),
                   W(o.nVolMatch, 200), W(o.strProdID, "9999.HK"), W(o.strProdName, "NM(9999)"),
                   W(o.strCurrencyID, "HKD"), W(o.GetSlotDouble(0), 2.5), W(o.GetSlot(2), 0),
                   W(o.GetSlotDouble(4), 1.5), W(o.GetSlot(6), 0), W(o.GetSlot(9), 0), W(o.GetSlot(12), 0),
                   W(o.GetSlotDouble(14), 3.5), W(o.GetSlotDouble(16), 4.5), W(o.strOrderSource, "")},
                  junk};
    // The same bytes as hkBook placed differently: the price 514.5 goes to slot 0 instead of
    // fPrice, and 1.5 to slot 18 instead of slot 4. The source is read here, while the account
    // stays empty and DealTime is -1.
    Golden zov{"overseas book of one back office", IMPORT(ImportZOVBookStockResData, NXP_QUERYTRANS_RECORD_HK), hk,
               {W(o.dwOFT, 256), W(o.eTT, NX_TT_HK), W(o.strProdID, "9999.HK"), W(o.eBS, NX_BS_BUY),
                W(o.nVolMatch, 200), W(o.GetSlotDouble(0), 514.5), W(o.GetSlotDouble(18), 1.5),
                W(o.GetSlotDouble(2), 2.5), W(o.GetSlotDouble(16), 4.5), W(o.strCurrencyID, "HKD"),
                W(o.AuxDateTime, At(20261230, 0)), W(o.strOrderSource, "SRC"), W(o.strAccDeal, ""),
                W(o.DealTime, -1)},
               junk};
    for (int k = 0; k < 6; ++k) {
        Want w{"back-office slot", nullptr, G(10.0 + k)};
        // The six values fill slots 4 to 15, two each: k = 0 expects 10.0 at slot 4 and k = 5
        // expects 15.0 at slot 14, just before the 4.5 at slot 16.
        w.get = [k](const COrder& o) { return G(o.GetSlotDouble(4 + 2 * k)); };
        zov.wants.push_back(w);
    }
    for (const Golden* g : {&stock, &hkBook, &zov}) Check(*g);
}

}  // namespace
