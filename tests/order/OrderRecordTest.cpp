// The order record: defaults, copy, assignment, swap, Clear and the interface copy.
#include "order/Order.h"

#include <gtest/gtest.h>

namespace {

// Builds an order with values that differ from the defaults in each kind of storage: plain fields,
// strings, the last holding entry, value slots, the varData area, a sub-order and the attribute
// map. The copy, swap, Clear and interface tests start from it and compare with ExpectSameRecord,
// so a member left out of a copy shows up as a default. A new member is covered only once it is
// both set here and compared there.
COrder Filled()
{
    COrder o;
    o.eType = NX_DEAL_FUTURE;
    o.eTT = NX_TT_FUTURE;
    o.eBS = NX_BS_SELL;
    o.nVol = 3;
    o.fPrice = 17250.5;
    o.strProdID = "TXF05.TF";
    o.strTSID = "TS1";
    o.DealTime = 1700000000;
    o.TimeStamp[0] = COrderTimeStamp::FromTime(1700000000);
    o.nHolding[27] = 77;
    o.varValue[1] = true;
    o.varValue[3] = CString("grp");
    o.varData.nSlot[40] = 4040;
    o.varData.dsOptM.eBS2 = 'B';
    o.nResultFlag = 9;
    o.ChkUI = 4;
    o.SubOrders.push_back(COrder());
    o.SubOrders[0].strOID = "sub";
    o.SubMode = 4;
    o.GroupID = "G1";
    o.strReqExtra = "extra";
    o.mapExtAttr["ConID"] = "TXO";
    return o;
}

// Compares a selection of fields, not the whole record; strTSID, eTT and DealTime, for example,
// are not looked at.
void ExpectSameRecord(const COrder& a, const COrder& b)
{
    EXPECT_EQ(a.eType, b.eType);
    EXPECT_EQ(a.eBS, b.eBS);
    EXPECT_EQ(a.nVol, b.nVol);
    EXPECT_EQ(a.fPrice, b.fPrice);
    EXPECT_EQ(a.strProdID, b.strProdID);
    EXPECT_EQ(a.TimeStamp[0].tTime, b.TimeStamp[0].tTime);
    EXPECT_EQ(a.nHolding[27], b.nHolding[27]);
    EXPECT_EQ(a.varValue[3], b.varValue[3]);
    EXPECT_EQ(a.varData.nSlot[40], b.varData.nSlot[40]);
    EXPECT_EQ(a.nResultFlag, b.nResultFlag);
    EXPECT_EQ(a.ChkUI, b.ChkUI);
    // ASSERT leaves this helper only; the calling test goes on, but the fields below are then not
    // compared.
    ASSERT_EQ(a.SubOrders.size(), b.SubOrders.size());
    EXPECT_EQ(a.SubMode, b.SubMode);
    EXPECT_EQ(a.GroupID, b.GroupID);
    EXPECT_EQ(a.strReqExtra, b.strReqExtra);
    EXPECT_EQ(a.mapExtAttr, b.mapExtAttr);
}

}  // namespace

// Several fields use -1 for "not set" because 0 is a value of its own, as with the emerging-board
// type and the times. Code that tests such a field for 0 would take a new order for a filled one.
TEST(OrderRecord, NewOrderHasTheRecordDefaults)
{
    COrder o;
    EXPECT_EQ(o.eType, NX_DEAL_NONE);
    EXPECT_EQ(o.eTT, NX_TT_NONE);
    EXPECT_EQ(o.eBS, 'N');
    EXPECT_EQ(o.eCond, ' ');
    EXPECT_EQ(o.eUserCond, ' ');
    EXPECT_EQ(o.eOffset, 4);
    EXPECT_EQ(o.OffsetTrade, 4);
    EXPECT_EQ(o.eETT, -1);
    EXPECT_EQ(o.Session, 999);
    EXPECT_EQ(o.Kind, -1);
    EXPECT_EQ(o.dwOFT, 16u);
    EXPECT_EQ(o.nOrderStatus, 1);
    EXPECT_EQ(o.CID, "5");
    EXPECT_EQ(o.ShowConfirm, -1);
    EXPECT_EQ(o.ChkUI, -1);
    EXPECT_EQ(o.SubMode, -1);
    EXPECT_EQ(o.DealTime, -1);
    EXPECT_EQ(o.ConfirmDateTime, -1);
    for (const auto& s : o.TimeStamp) {
        EXPECT_EQ(s.tTime, -1);
        EXPECT_TRUE(s.IsEmpty());
    }
    for (int i = 0; i < 28; ++i) EXPECT_EQ(o.GetHoldingData(i), 0);
    for (const auto& v : o.varValue) EXPECT_EQ(v, COrderValue(false));
    for (int i = 0; i < COrder::RESULT_SLOTS; ++i) EXPECT_EQ(o.GetSlot(i), 0);
    EXPECT_EQ(o.GetOrderType(), 0);
}

// The table has 28 entries, 0 to 27. The index is checked at both ends, so -1 and 28 give 0 and do
// not read neighbouring memory.
TEST(OrderRecord, HoldingDataOutsideTheTableIsZero)
{
    COrder o;
    o.nHolding[0] = 5;
    o.nHolding[27] = 6;
    EXPECT_EQ(o.GetHoldingData(0), 5);
    EXPECT_EQ(o.GetHoldingData(27), 6);
    EXPECT_EQ(o.GetHoldingData(28), 0);
    EXPECT_EQ(o.GetHoldingData(-1), 0);
}

// Requests are built from copies (splits, group expansion, re-sends), so a copy
// keeps the request text and the extended attributes (the legs).
TEST(OrderRecord, CopyAndAssignmentCarryEverything)
{
    COrder src = Filled();
    COrder copy(src);
    ExpectSameRecord(copy, src);
    EXPECT_EQ(copy.SubOrders[0].strOID, "sub");

    COrder target;
    // Old contents show that assignment replaces the map and does not merge into it: "Old" must be
    // gone afterwards.
    target.strReqExtra = "old";
    target.mapExtAttr["Old"] = "x";
    target = src;
    ExpectSameRecord(target, src);
    EXPECT_EQ(target.mapExtAttr.count("Old"), 0u);

    COrder& self = target;
    // An assignment that emptied the target before copying would lose the record here, since
    // source and target are the same object.
    target = self;  // self-assignment keeps the record
    ExpectSameRecord(target, src);
}

TEST(OrderRecord, SwapExchangesWholeRecords)
{
    COrder a = Filled(), b;
    b.strProdID = "2330.TW";
    b.strReqExtra = "b";
    a.Swap(b);
    EXPECT_EQ(a.strProdID, "2330.TW");
    EXPECT_EQ(a.strReqExtra, "b");
    EXPECT_EQ(a.varData.nSlot[40], 0);
    // Compared with a newly built record, because a no longer holds the original values.
    ExpectSameRecord(b, Filled());
}

// Clear resets only part of the record. Whoever reuses a cleared order still finds the old stamps,
// holdings, value slots, request text and attributes, and must overwrite them or start from a new
// COrder.
TEST(OrderRecord, ClearKeepsStampsHoldingsValueSlotsAndRequestText)
{
    COrder o = Filled();
    o.Clear();
    COrder fresh;
    EXPECT_EQ(o.eType, fresh.eType);
    EXPECT_EQ(o.eBS, fresh.eBS);
    EXPECT_EQ(o.nVol, 0);
    EXPECT_EQ(o.strProdID, "");
    EXPECT_EQ(o.DealTime, -1);
    EXPECT_EQ(o.CID, "5");
    EXPECT_EQ(o.varData.nSlot[40], 0);
    EXPECT_EQ(o.nResultFlag, 0);
    EXPECT_EQ(o.ChkUI, -1);
    EXPECT_TRUE(o.SubOrders.empty());
    EXPECT_EQ(o.SubMode, -1);
    EXPECT_EQ(o.GroupID, "");
    // kept
    EXPECT_EQ(o.TimeStamp[0].tTime, 1700000000);
    EXPECT_EQ(o.GetHoldingData(27), 77);
    EXPECT_EQ(o.varValue[3], COrderValue(CString("grp")));
    EXPECT_EQ(o.strReqExtra, "extra");
    EXPECT_EQ(o.mapExtAttr.at("ConID"), "TXO");
}

TEST(OrderRecord, FromBaseTakesTheBasePartOnly)
{
    COrder src = Filled();
    // The cast selects the constructor that takes a COrderBase; without it the copy constructor
    // would run and carry everything.
    COrder o(static_cast<const COrderBase&>(src));
    EXPECT_EQ(o.strProdID, "TXF05.TF");
    EXPECT_EQ(o.nHolding[27], 77);
    EXPECT_EQ(o.ChkUI, -1);
    EXPECT_EQ(o.varData.nSlot[40], 0);
    EXPECT_TRUE(o.mapExtAttr.empty());
}

TEST(OrderRecord, CopyOrderThroughTheInterface)
{
    COrder src = Filled();
    COrder target;
    // 1 differs from both the source's 4 and the default -1, so the check below tells "left alone"
    // from "copied" and from "reset".
    target.ChkUI = 1;
    IZKOrder* itf = &src;
    EXPECT_EQ(itf->CopyOrder(nullptr), 0);
    EXPECT_EQ(itf->CopyOrder(&target), 1);
    EXPECT_EQ(target.GetProdID(), "TXF05.TF");
    EXPECT_EQ(target.GetBS(), NX_BS_SELL);
    EXPECT_EQ(target.ChkUI, 1);  // the COrder part is the target's own
    // Release destroys the order, so it may be called only on one made with new; src and target
    // live on the stack.
    IZKOrder* heap = new COrder(src);
    heap->Release();
}

TEST(OrderRecord, SlotDoublesSpanTwoSlots)
{
    COrder o;
    // A double takes 8 bytes, two slots. The low half of 12.5 is all zero bits, so slot 3, with
    // the high half, is the one that shows the value.
    o.SetSlotDouble(2, 12.5);
    EXPECT_EQ(o.GetSlotDouble(2), 12.5);
    EXPECT_NE(o.GetSlot(3), 0);
    // The write is dropped as a whole, and reading the same index gives 0.0.
    o.SetSlotDouble(83, 1.0);  // would run past the area
    EXPECT_EQ(o.GetSlotDouble(83), 0.0);
}

TEST(OrderRecord, StampOfATimeValueIsItsLocalCalendarTime)
{
    // 2024-01-02 09:30:00 in Taipei (UTC+8) is 01:30 UTC.
    COrderTimeStamp s = COrderTimeStamp::FromTime(1704159000);
    // A FILETIME counts 100-nanosecond steps from 1601. Dividing by 10000000 gives seconds, and
    // 11644473600 is the number of seconds from 1601 to 1970. The result is the local time,
    // 1704159000 + 28800 = 1704187800.
    uint64_t ft = (uint64_t(s.ftLocal.dwHighDateTime) << 32) | s.ftLocal.dwLowDateTime;
    EXPECT_EQ(ft / 10000000ULL - 11644473600ULL, 1704159000ULL + 8 * 3600);
    EXPECT_TRUE(COrderTimeStamp::FromTime(-1).IsEmpty());
}
