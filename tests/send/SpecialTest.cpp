// The smaller sends: the sell-first re-send, conditional and special sends,
// group expansion, cancel sequence numbers and the symbol questions.
#include "SendTestEnv.h"

#include "nxproxy/NXProxy.h"
#include "vxcommon/UiScript.h"
#include "win/MessageLoop.h"

using namespace sendtest;

namespace {

// Checks the re-send function ResendOrdersAsOT16 and several sends and lookups of the deal
// manager, reading the recorded roads to see which way a send went and with how many orders.
// Refusal() gets its refused result by really sending a new order to the simulator, and puts the
// default answer back so that later sends are not refused too. User decisions come from a dialog
// hook or a UiScript, and account flags are changed directly in svc.
class SpecialTest : public SendEnv
{
protected:
    // The answer of a new order that the broker refused with this number and message.
    CComPtr<ITSResult> Refusal(const char* no, const char* msg)
    {
        vx::nxsim::Answer a;
        a.errorCode = -1;
        a.errorNo = no;
        a.errorMsg = msg;
        vx::nxsim::Sim().SetAnswer("NewOrder", a);
        CComPtr<ITSObject> obj = deal->GetTSObject("T1");
        // The record stays zeroed, since the scripted answer and not the order decides the result.
        NXP_NEWORDER_INFO rec{};
        CComPtr<ITSRequest> req;
        EXPECT_TRUE(NXPRequest_NewOrder(obj, &req, &rec));
        NXP_NOTIFYPARAM notify{host, NXP_WM_NOTIFY, 1};
        EXPECT_GE(req->Send(&notify), 0);
        // The answer is announced by a message to host, so the queue is emptied before the result
        // is fetched.
        vx::PumpMessages();
        CComPtr<ITSResult> res;
        EXPECT_TRUE(req->GetResult(&res));
        vx::nxsim::Sim().SetAnswer("NewOrder", vx::nxsim::Answer{});
        return res;
    }
};

TEST_F(SpecialTest, ARefusedCashSellOfASellFirstAccountGoesAgainOnceAsSellFirst)
{
    svc->accounts[0].nSellFirst = 1;
    COrder* sell = Stock("2330.TW", 1000, 1060, NX_BS_SELL);
    COrder* sell2 = Stock("2317.TW", 1000, 215, NX_BS_SELL);
    COrder* buy = Stock("2330.TW", 1000, 1060, NX_BS_BUY);
    // The buy gets the same value as the sells, so it is left out because of its side and not
    // because of a missing flag.
    sell->dwOFT = sell2->dwOFT = buy->dwOFT = 0x80;
    OrderList list{sell, buy, sell2};
    int asked = 0;
    INT_PTR askedFor = 0;
    vx::send::Dialogs().ot16 = [&](CWnd*, const CString&, CDealMgr::COrderList* orders, int mode) {
        ++asked;
        // A null list is recorded as -1, which keeps it apart from an empty one.
        askedFor = orders ? orders->GetSize() : -1;
        EXPECT_EQ(mode, 0);
        return IDOK;
    };
    auto res = Refusal("-8000", "庫存不足[501897]");
    EXPECT_EQ(ResendOrdersAsOT16(hostWnd, list, res, 0), 1);
    ASSERT_EQ(roads.size(), 1u);  // one re-send of the two sells, never of the buy
    EXPECT_EQ(roads[0].road, "direct");
    EXPECT_EQ(roads[0].count, 2);
    // The order type is changed on the caller's own order objects, not on copies.
    EXPECT_EQ(sell->eOT, NX_OT_SELLFIRST);
    EXPECT_EQ(buy->eOT, NX_OT_CASH);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(askedFor, 2);
}

TEST_F(SpecialTest, NothingGoesAgainWithoutTheMarkerTheFlagOrTheUsersConsent)
{
    COrder* sell = Stock("2330.TW", 1000, 1060, NX_BS_SELL);
    sell->dwOFT = 0x80;
    OrderList list{sell};
    vx::UiScript ui;
    // A result of 1 also means that there was nothing to offer, while 0 means that the user
    // declined or there was no result. The result alone therefore does not prove a re-send, which
    // is why roads is checked too.
    EXPECT_EQ(ResendOrdersAsOT16(hostWnd, list, Refusal("-8000", "庫存不足[501897]"), 0), 1);  // no sell-first flag
    svc->accounts[0].nSellFirst = 1;
    // With the flag now set, this call lacks the marker in the message and the next one has
    // another error number; either is enough to stop the re-send.
    EXPECT_EQ(ResendOrdersAsOT16(hostWnd, list, Refusal("-8000", "庫存不足"), 0), 1);
    EXPECT_EQ(ResendOrdersAsOT16(hostWnd, list, Refusal("-8001", "[501897]"), 0), 1);
    // Checked at this point because the next call meets the conditions and does ask. No dialog
    // handler is installed, so that question ends as a refusal.
    EXPECT_TRUE(ui.Dialogs().empty());
    EXPECT_EQ(ResendOrdersAsOT16(hostWnd, list, Refusal("-8000", "[501897]"), 0), 0);  // the user said no
    EXPECT_EQ(ResendOrdersAsOT16(hostWnd, list, CComPtr<ITSResult>(), 0), 0);
    EXPECT_TRUE(roads.empty());
    EXPECT_EQ(sell->eOT, NX_OT_CASH);
}

TEST_F(SpecialTest, ConditionalOrdersTakeTheirOwnConfirmedRoad)
{
    vx::UiScript ui;
    EXPECT_EQ(deal->SendWisdomOrder(hostWnd, Stock()), 0);  // nothing is sent there
    ui.OnDialog([](HWND dlg) { vx::PressButton(dlg, IDOK); });
    COrder* o = Stock();
    o->strOID = "IO-7";
    OrderList list{o};
    int outcome = -1;
    EXPECT_EQ(deal->SendWisdomOrder2(list, AUTH_CANCEL, &outcome, hostWnd), 1);
    ASSERT_EQ(roads.size(), 1u);
    EXPECT_EQ(roads[0].road, "wait");
    EXPECT_EQ(roads[0].sendFlag, 1);
    // A single conditional cancel still goes out as a multi-order request.
    EXPECT_EQ(vx::nxsim::Sim().Requests().back().kind, "IMultiCancelOrder");
    OrderList empty{};
    EXPECT_EQ(deal->SendWisdomOrder2(empty, AUTH_CANCEL, &outcome, hostWnd), 0);
    // The empty list overwrites the outcome of the send before, so the caller never reads a stale
    // value after a 0.
    EXPECT_EQ(outcome, CDealMgr::SEND_NOT_SENT);
    EXPECT_EQ(deal->SendSpecialOrder(list, AUTH_NEW, nullptr, hostWnd, hostWnd), 1);
    EXPECT_EQ(roads.back().road, "special");
}

TEST_F(SpecialTest, GroupExpansionCopiesPlainOrdersAndRefusesOddLotGroups)
{
    vx::UiScript ui;
    COrder* o = Stock();
    OrderList out{};
    EXPECT_EQ(deal->Group2Orders(&out, o, hostWnd), 1);
    ASSERT_EQ(out.GetSize(), 1);
    EXPECT_NE(out.GetAt(0), o);  // a copy the caller deletes, as its own order
    EXPECT_EQ(out.GetAt(0)->strProdID, o->strProdID);
    // Deleted first, because RemoveAll only empties the pointer array and the copy would be lost.
    delete out.GetAt(0);
    out.RemoveAll();
    COrder* odd = Stock("2330.TW", 10);
    // The odd-lot type and the group account key are set together, the combination that the
    // message refuses.
    odd->eTT = NX_TT_ODD_INTRADAY;
    odd->strAccKey = "GRPACC_1";
    EXPECT_EQ(deal->Group2Orders(&out, odd, hostWnd), 0);
    EXPECT_EQ(ui.BoxTexts(), (std::vector<std::string>{U8(u8"群組下單不支援零股盤下單!!")}));
    EXPECT_EQ(deal->Group2Orders(nullptr, o, hostWnd), 0);
    // Neither refusal leaves a copy behind that somebody would have to delete.
    EXPECT_EQ(out.GetSize(), 0);
}

TEST_F(SpecialTest, CancelSequenceNumbersAreFoundWhateverTheirCase)
{
    deal->SetCancelSeqNo("ab12");
    EXPECT_EQ(deal->IsCancelSeqNo("ab12"), 1);
    EXPECT_EQ(deal->IsCancelSeqNo("AB12"), 1);
    // Ignoring case must not loosen the match otherwise: a different last digit is still a
    // different number.
    EXPECT_EQ(deal->IsCancelSeqNo("ab13"), 0);
    deal->RemoveAllCancelSeqNo();
    EXPECT_EQ(deal->IsCancelSeqNo("AB12"), 0);
}

TEST_F(SpecialTest, SymbolQuestions)
{
    // The data command, in any case of its name; broken or other commands get nothing.
    EXPECT_EQ(deal->GetData(R"({"CMD":"getoddcanhedge","StockID":"2330","TradeID":"A1"})"), "0");
    // An unknown trade id is still answered with 0. The empty string is kept for input that is not
    // handled as a command.
    EXPECT_EQ(deal->GetData(R"({"CMD":"GetOddCanHedge","StockID":"2330","TradeID":"none"})"), "0");
    EXPECT_EQ(deal->GetData(R"({"CMD":"Other"})"), "");
    EXPECT_EQ(deal->GetData("{not json"), "");
    EXPECT_EQ(deal->GetData(nullptr), "");
    // This is valid JSON, but an array and not an object with a CMD member.
    EXPECT_EQ(deal->GetData(R"(["CMD"])"), "");
    // Supported symbol types by the service's bits (0xAF here).
    EXPECT_EQ(deal->IsSupportedTradeSymbolType("T1", 12), 1);
    EXPECT_EQ(deal->IsSupportedTradeSymbolType("T1", 16), 0);
    // Type numbers are not bit positions or masks: bits 1 and 2 of 0xAF are both set, yet type 2
    // is unsupported.
    EXPECT_EQ(deal->IsSupportedTradeSymbolType("T1", 2), 0);
    svc->supportBits = 0x0E;
    EXPECT_EQ(deal->IsSupportedTradeSymbolType("T1", 12), 0);
    EXPECT_EQ(deal->IsSupportedTradeSymbolType("T1", 6), 1);
    // A listed stock is neither of the two boards.
    EXPECT_EQ(deal->IsTibPsbProd("2330.TW"), 0);
    // An id without a mapping comes back unchanged and not as an empty string.
    EXPECT_EQ(deal->GetTfxNID("NOSUCH"), "NOSUCH");
}

}  // namespace
