/*
 * Gives each test freshly started services and a broker of type 0, and takes them down again so
 * that no broker type, user data or window reaches the next test. The order makers return plain
 * values that a test may alter before use. SetBroker can switch the broker in the middle of a
 * test, and the setting holds until the next call.
 */
#include "ConfirmEnv.h"

#include "frame/LibEntry.h"
#include "frame/TradePriceSetting.h"
#include "nxproxy/NXProxy.h"
#include "qdproxy/QDSim.h"
#include "vxsproxy/VXSUserInfo.h"
#include "win/MessageLoop.h"
#include "win/WindowManager.h"
#include "win/Wnd.h"

#include "support/OrderFill.h"

#include <cstdlib>

namespace confirmtest {

void ConfirmEnv::SetUp()
{
    StartServices("ConfirmTestHost", DefWindowProcA, 1024, 768, WS_POPUP | WS_VISIBLE);
    // A fatal failure inside StartServices ends only that function, and the lines below use the
    // deal manager unchecked.
    if (HasFatalFailure()) return;
    deal->GetTradeSetting()->Init();
    SetBroker(0);
    vx::vxs::ResetUserInfo();
}

void ConfirmEnv::TearDown()
{
    SetBroker(0);
    vx::vxs::ResetUserInfo();
    // Pointers are tested because TearDown also runs after a SetUp that stopped early.
    if (deal) deal->Term();
    if (stocks) stocks->Fini();
    CStockMgr2::ClearInfoData();
    NXPFini();
    vx::nxsim::Sim().Reset();
    // Windows and their pending messages go before the module is freed, as they may still need its
    // code.
    vx::DestroyAllWindows();
    vx::PumpMessages();
    vx::ClearMessageQueue();
    CWnd::DeleteTempMap();
    clock.reset();
    if (module) FreeLibrary(module);
}

void ConfirmEnv::SetBroker(int type, int second)
{
    DealMgrParam p;
    p.nBrokerType = type;
    p.nValue2 = second;
    if (DealMgr()) DealMgr()->SetParam(&p);
}

COrder ConfirmEnv::Stock(const char* id, char side, int lots, double price)
{
    // Stock volume counts shares, 1000 to a lot, so the default 2 lots become 2000; futures pass
    // their lots unchanged.
    COrder o = LimitOrder(NX_DEAL_STOCK, NX_TT_STOCK, static_cast<NX_BS>(side), id, lots * 1000, price);
    o.strProdName = B5(u8"台積電").c_str();
    o.strAccUI = "9A95-1234567";
    return o;
}

COrder ConfirmEnv::Future(const char* id, char side, int lots, double price)
{
    COrder o = LimitOrder(NX_DEAL_FUTURE, NX_TT_FUTURE, static_cast<NX_BS>(side), id, lots, price);
    o.eOffset = NX_OFFSET_OPEN;
    o.strProdName = B5(u8"臺股期貨").c_str();
    o.strAccUI = "F029000-7654321";
    return o;
}

COrder ConfirmEnv::OptionSpread()
{
    COrder o = LimitOrder(NX_DEAL_OPTION_M, NX_TT_OPTION_M, NX_BS_BUY, "TXO23000A7", 1, 35);
    o.eCond = NX_COND_IOC;
    o.eOffset = NX_OFFSET_OPEN;
    o.strProdID2 = "TXO23100A7";
    // The legs have opposite sides, so a test can tell which one a text follows.
    o.varData.dsOptM.eBS1 = 'B';
    o.varData.dsOptM.eBS2 = 'S';
    o.strAccUI = "F029000-7654321";
    return o;
}

COrder ConfirmEnv::Overseas(const char* id, char side)
{
    COrder o;
    o.eType = NX_DEAL_HK;
    o.eTT = NX_TT_HK;
    o.eBS = static_cast<NX_BS>(side);
    o.ePT = NX_PT_LIMIT;
    o.strProdID = id;
    o.strAccUI = "9A95-1234567H";
    o.nVol = 200;
    o.dVol = 200;
    o.fPrice = 380.2;
    o.strCurrencyName = "HKD";
    o.strMarketName = "HK";
    return o;
}

}  // namespace confirmtest
