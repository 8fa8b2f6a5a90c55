// The shared environment of the record tests.
#include "RecordsEnv.h"

#include "support/LiveServices.h"

#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "frame/TradePriceSetting.h"
#include "nxproxy/NXProxy.h"
#include "nxproxy/NXSim.h"
#include "order/StockMgr2.h"
#include "qdproxy/QDSim.h"
#include "win/Big5.h"
#include "win/Clock.h"
#include "win/MessageLoop.h"
#include "win/WinApi.h"
#include "win/Wnd.h"

#include <cstdlib>
#include <ctime>
#include <memory>

namespace recordstest {

namespace {

// Service T1's markets include US stocks as trade type 102.
class Environment : public vxtest::ServicesEnvironment
{
public:
    Environment() : ServicesEnvironment("RecordsTestHost") {}

protected:
    void SetUpService() override
    {
        // US must keep the number 102 here, because kUSTT in the header is that value and the
        // overseas tests build their orders with it.
        svc->sections["Market"] = vx::big5::ToUtf16(
            "<Market><Item ID='HK' Code='HKEX' Display='HK' TT='100'/>"
            "<Item ID='us' Code='US' Display='US' TT='102'/></Market>");
    }
};

// The initialiser runs before main, so the environment is registered before the tests start.
// GoogleTest owns the object and deletes it.
const auto* const g_env = ::testing::AddGlobalTestEnvironment(new Environment);

}  // namespace

void SetBarPriceType(NX_DEAL deal, int type)
{
    CTPSettingType* t = DealMgr()->GetTradeSetting()->GetTPSettingType(deal);
    // On null this returns from the helper only; the calling test carries on.
    ASSERT_NE(t, nullptr);
    t->SetBarPriceType(type);
}

void SetTradeSimType(int type) { DealMgr()->SetTradeSimType(type); }

// Adds the key only when the first lookup misses, then looks it up again. Null means that the id
// could not be added or found.
CStockKey* PoolKey(const char* id)
{
    CStockMgr2* sm = StockMgr();
    CStockKey* key = sm->GetPoolStockKey(id);
    if (!key && sm->AddPoolStockKey(id, 0)) key = sm->GetPoolStockKey(id);
    return key;
}

}  // namespace recordstest
