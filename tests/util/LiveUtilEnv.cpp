/*
 * Starts and stops the simulated services around each test and tracks the symbols a test pools.
 * Key records every successful add, so a symbol asked for twice is also released twice. TearDown
 * releases them while the stock manager still runs, so StopServices must come last.
 */
#include "LiveUtilEnv.h"

#include "frame/LibEntry.h"
#include "frame/TradePriceSetting.h"
#include "nxproxy/NXProxy.h"
#include "qdproxy/QDSim.h"
#include "win/MessageLoop.h"
#include "win/Wnd.h"

#include <cstdlib>

namespace utiltest {

void LiveUtil::SetUp()
{
    StartServices("UtilTestHost");
    // A fatal failure inside StartServices leaves only that function; without this check the next
    // line could use a deal manager that was never set.
    if (HasFatalFailure()) return;
    deal->GetTradeSetting()->Init();
}

void LiveUtil::TearDown()
{
    for (const auto& id : m_pooled) stocks->DelPoolStockKey(id.c_str());
    StopServices();
}

CStockKey* LiveUtil::Key(const char* id)
{
    if (!stocks->AddPoolStockKey(id, 0)) return nullptr;
    m_pooled.emplace_back(id);
    return stocks->GetPoolStockKey(id);
}

long LiveUtil::PoolRefs(const char* id)
{
    CStockKey* key = stocks->GetPoolStockKey(id);
    return key ? stocks->StockKeyRefCount(key) : 0;
}

}  // namespace utiltest
