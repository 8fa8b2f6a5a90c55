// A price change typed into the futures change dialog, sent on either road of
// the deal manager's send, with the clock moved across the January contract's
// last close (Wednesday 2027-01-20, 13:30): the broker takes the change while
// the contract trades and refuses it, leaving the order as it stood, once the
// contract has expired.
#include "ChangeTestEnv.h"

#include "confirm/OrderModifyFutOpt.h"
#include "requests/TradeCenter.h"
#include "vxsproxy/VXSUserInfo.h"
#include "win/MessageLoop.h"

#include "support/SendRoad.h"
#include "support/TestWindow.h"
#include "support/TradingDays.h"

namespace changetest {
namespace {

std::vector<COrder> g_told;  // the trade center's answers of the direct road

LRESULT OwnerProc(HWND h, UINT m, WPARAM w, LPARAM l)
{
    if (m == WM_TC_RESULT && w >= TC_RESULT_FAILED && w <= TC_RESULT_PARSED && l) {
        const auto* copies = reinterpret_cast<const COrderList*>(l);
        for (INT_PTR i = 0; i < copies->GetSize(); ++i)
            if (copies->GetAt(i)) g_told.push_back(*copies->GetAt(i));
        return 1;
    }
    return DefWindowProcA(h, m, w, l);
}

class ExpiryChangeTest : public ChangeEnv {
protected:
    void SetUp() override
    {
        ChangeEnv::SetUp();
        if (HasFatalFailure()) return;
        SignIn("login-pw");
        vx::vxs::SetUserInfo(17, "1234");
        vx::vxs::SetUserInfo(18, "0");
        owner = vxtest::CreateTestWindow("ExpiryChangeOwner", OwnerProc, 10, 10, WS_POPUP, "owner");
        g_told.clear();
    }
    void TearDown() override
    {
        COrderModifyFutOpt::m_nModifyType = 0;
        if (IsWindow(owner)) DestroyWindow(owner);
        ChangeEnv::TearDown();
    }
    // Sends the order on the road with every question answered yes; the
    // order as the road answers it.
    COrder Send(COrder o, AUTH_OPTION action)
    {
        vx::UiScript yes;
        vxtest::AnswerYes(yes);
        g_told.clear();
        int outcome = 0;
        CWnd* wnd = CWnd::FromHandle(owner);
        deal->SendOrder(&o, action, &outcome, wnd, wnd, vxtest::DirectArg());
        vx::PumpMessages();
        for (const auto& box : yes.BoxTexts()) ADD_FAILURE() << box;
        if (vxtest::HostRoad() == vxtest::Road::Direct && !g_told.empty()) return g_told.back();
        return o;
    }
    HWND owner = nullptr;
};

TEST_F(ExpiryChangeTest, AChangeOfAnExpiredContractIsRefusedOnBothRoads)
{
    struct Case {
        int h, mi;
        bool taken;
    } const cases[] = {{13, 29, true}, {13, 30, false}};
    for (vxtest::Road road : vxtest::kBothRoads) {
        vxtest::RoadScope scope(road);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.h << ":" << c.mi << " on the " << vxtest::RoadName(road));
            clock->SetLocalTime(2027, 1, 20, 10, 0, 0);
            COrder placed;
            {
                vxtest::RoadScope confirmed(vxtest::Road::Confirmed);  // placed with its number in hand
                COrder order = vxtest::DayOrder(vxtest::DayMarket::Futures);  // one lot of TXFA7 at 23000
                order.nVol = 2;
                placed = Send(order, AUTH_NEW);
            }
            ASSERT_FALSE(placed.strOrderNo.IsEmpty());
            const auto* booked = [&]() -> const vx::nxsim::BookOrder* {
                for (const auto& b : svc->book.orders)
                    if (placed.strOrderNo == b.orderNo.c_str()) return &b;
                return nullptr;
            }();
            ASSERT_NE(booked, nullptr);

            clock->SetLocalTime(2027, 1, 20, c.h, c.mi, 0);
            COrder change = placed;
            COrderModifyFutOpt::m_nModifyType = 0;
            COrderModifyFutOpt dlg(&change, nullptr);
            ASSERT_EQ(Run(dlg, [](HWND h) {
                          Type(h, 691, "23010");
                          vx::PressButton(h, IDOK);
                      }),
                      IDOK);
            ASSERT_EQ(change.UserPrice, 23010);
            const COrder answered = Send(change, AUTH_CHANGE_PRICE);
            EXPECT_EQ(booked->price, c.taken ? 23010 : 23000);
            EXPECT_EQ((answered.dwOFT & 0x80) != 0, !c.taken);
            const std::string said = Utf8(answered.strActionDesc);
            EXPECT_EQ(said.find(U8(u8"商品已到期")) != std::string::npos, !c.taken) << said;
        }
    }
}

}  // namespace
}  // namespace changetest
