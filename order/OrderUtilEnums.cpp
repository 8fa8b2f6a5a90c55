// COrderUtil: the mappings between the shared NX_ enums and the proxy's NXP_
// record codes. Each mapping is a table of pairs and the value for anything else.
#include "order/OrderUtil.h"

#include <initializer_list>
#include <utility>

namespace {

using Pairs = std::initializer_list<std::pair<int32_t, int32_t>>;

// Scans the pairs in order and returns the right-hand value of the first whose left-hand value
// equals v. Every pair reads {from, to}, so the two directions of one mapping need separate tables
// that must be changed together.
int32_t Map(int32_t v, Pairs table, int32_t other)
{
    for (const auto& [from, to] : table)
        if (from == v) return to;
    return other;
}

bool In(int32_t v, std::initializer_list<int32_t> set)
{
    for (int32_t x : set)
        if (x == v) return true;
    return false;
}

}  // namespace

// The fallback equals the code for 'B', so a side other than 'S' comes out as 1; TransformBS is
// the variant that can refuse.
NXP_BSType COrderUtil::Transform(NX_BS v) { return NXP_BSType(Map(v, {{'B', 1}, {'S', 2}}, 1)); }
NX_BS COrderUtil::Transform(NXP_BSType v)
{
    // Several codes fold into one side, so the way back is not exact: 3 reads as 'B', which goes
    // out again as 1.
    return NX_BS(Map(v, {{1, 'B'}, {3, 'B'}, {5, 'B'}, {2, 'S'}, {4, 'S'}, {6, 'S'}}, 'N'));
}
BOOL COrderUtil::TransformBS(NX_BS v, NXP_BSType& out)
{
    // This test has to come before Transform, whose fallback would hide an unknown side. On FALSE,
    // out is left as it was.
    if (v != NX_BS_BUY && v != NX_BS_SELL) return FALSE;
    out = Transform(v);
    return TRUE;
}
NXP_FCondType COrderUtil::Transform(NX_COND v) { return NXP_FCondType(Map(v, {{'R', 0}, {'F', 1}, {'I', 2}}, 99)); }
NX_COND COrderUtil::Transform(NXP_FCondType v) { return NX_COND(Map(v, {{0, 'R'}, {1, 'F'}, {2, 'I'}}, ' ')); }
NXP_EMGType COrderUtil::Transform(NX_ETT v) { return NXP_EMGType(Map(v, {{0, 1}, {1, 2}}, 3)); }
NX_ETT COrderUtil::Transform(NXP_EMGType v) { return NX_ETT(Map(v, {{1, 0}, {2, 1}}, -1)); }
NXP_FOffsetType COrderUtil::Transform(NX_OFFSET v) { return NXP_FOffsetType(Map(v, {{0, 0}, {1, 1}, {2, 2}, {3, 4}}, 99)); }
// Code 4 reads as 3, while an unlisted code such as 3 reads as 4, which the opposite mapping sends
// as 99.
NX_OFFSET COrderUtil::Transform(NXP_FOffsetType v) { return NX_OFFSET(Map(v, {{0, 0}, {1, 1}, {2, 2}, {4, 3}}, 4)); }
NXP_KIND COrderUtil::Transform(NX_KIND v) { return NXP_KIND(Map(v, {{0, 0}, {1, 1}}, -1)); }
NX_KIND COrderUtil::ConvertNXP_KIND(NXP_KIND v) { return NX_KIND(Map(v, {{0, 0}, {1, 1}}, -1)); }
NXP_OTType COrderUtil::Transform(NX_OT v) { return NXP_OTType(v >= 0 && v <= 6 ? int32_t(v) : 17); }
NX_OT COrderUtil::Transform(NXP_OTType v) { return NX_OT(v >= 1 && v <= 6 ? int32_t(v) : 0); }

// Further order types that both directions pass through unchanged.
static bool IsPassOT(int32_t v) { return In(v, {3, 4, 7, 8, 9, 10, 11, 12, 13, 15, 16}); }

NXP_OTType COrderUtil::ConvertOT(NX_OT v)
{
    if (IsPassOT(v)) return NXP_OTType(int32_t(v));
    // 5 and 6 share codes with 1 and 2, and ConvertNXP_OT reads those codes as 5 and 6: a 1 sent
    // out comes back as 5.
    return NXP_OTType(Map(v, {{0, 0}, {1, 1}, {5, 1}, {2, 2}, {6, 2}}, 17));
}
NX_OT COrderUtil::ConvertNXP_OT(NXP_OTType v)
{
    if (IsPassOT(v)) return NX_OT(int32_t(v));
    return NX_OT(Map(v, {{0, 0}, {1, 5}, {2, 6}}, -1));
}
NX_OT COrderUtil::ConvertNXP_OT_ForActRep(NXP_OTType v)
{
    // 3 and 4 are not passed through here, unlike in ConvertNXP_OT: they become 5 and 6 below, and
    // 1 and 2 give -1.
    if (In(v, {7, 8, 9, 16})) return NX_OT(int32_t(v));
    return NX_OT(Map(v, {{0, 0}, {3, 5}, {4, 6}}, -1));
}
NXP_IOTType COrderUtil::Transform2(NX_OT v) { return NXP_IOTType(Map(v, {{0, 0}, {5, 1}, {6, 2}}, 3)); }
NX_OT COrderUtil::ConverNXP_IO_WIS(NXP_IOTType v) { return NX_OT(Map(v, {{0, 0}, {1, 5}, {2, 6}}, -1)); }

static bool IsPassPT(int32_t v) { return (v >= 1 && v <= 5) || v == 24; }
NXP_PTType COrderUtil::Transform(NX_PT v) { return NXP_PTType(IsPassPT(v) ? int32_t(v) : 0); }
NX_PT COrderUtil::Transform(NXP_PTType v) { return NX_PT(IsPassPT(v) ? int32_t(v) : 0); }
NXP_PAYType COrderUtil::Transform(NX_PAYTYPE v) { return NXP_PAYType(v == 1 ? 1 : 0); }
NX_PAYTYPE COrderUtil::Transform(NXP_PAYType v) { return NX_PAYTYPE(v == 1 ? 1 : 0); }

// 7 and 8 are left out because the two numberings swap them; the tables of both callers do the
// exchange.
static bool IsPassTT(int32_t v) { return (v >= 0 && v <= 6) || (v >= 9 && v <= 11); }
NXP_TTType COrderUtil::Transform(NX_TT v)
{
    if (IsPassTT(v)) return NXP_TTType(int32_t(v));
    // 100 and 199 both go out as 199, which reads back as 199.
    return NXP_TTType(Map(v, {{7, 8}, {8, 7}, {100, 199}, {199, 199}}, 99));
}
NX_TT COrderUtil::Transform(NXP_TTType v)
{
    if (IsPassTT(v)) return NX_TT(int32_t(v));
    return NX_TT(Map(v, {{7, 8}, {8, 7}, {199, 199}}, 999));
}
NXP_OrderStatus COrderUtil::Transform(ORDER_CHECK_ERROR v) { return NXP_OrderStatus(Map(v, {{-14, 2}, {1, 1}}, 0)); }
// Status 0 stands for many check results but reads back as -7 only.
ORDER_CHECK_ERROR COrderUtil::Transform(NXP_OrderStatus v) { return ORDER_CHECK_ERROR(Map(v, {{0, -7}, {2, -14}}, 1)); }

NX_DEAL COrderUtil::Convert(NX_TT v)
{
    if ((v >= 0 && v <= 4) || v == 11) return NX_DEAL_STOCK;
    return NX_DEAL(Map(v, {{5, 1}, {7, 1}, {6, 2}, {8, 3}, {9, 5}, {10, 6}, {199, 4}}, 99));
}
NX_DEAL COrderUtil::Convert(NXP_TTType v)
{
    if ((v >= 0 && v <= 4) || v == 11) return NX_DEAL_STOCK;
    // 7 and 8 are swapped against the NX_TT table, so both overloads agree: NX_TT 7 is sent as 8,
    // and either gives deal 1.
    return NX_DEAL(Map(v, {{5, 1}, {8, 1}, {6, 2}, {7, 3}, {9, 5}, {10, 6}, {199, 4}}, 99));
}
