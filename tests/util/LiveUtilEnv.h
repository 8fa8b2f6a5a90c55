// The trade utilities on the library's own services: the module attached as
// the host loads it, the stock manager on the simulated data service, the deal
// manager on the simulated broker with one active service "T1" (a stock
// account "A1" and a futures account "A2"), and the manual clock.
#pragma once

#include "frame/DealMgr.h"
#include "nxproxy/NXSim.h"
#include "order/StockMgr2.h"
#include "win/Clock.h"
#include "win/WinApi.h"

#include "support/LiveServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace utiltest {

class LiveUtil : public vxtest::LiveServices
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A key of the stock manager's pool, given back at the end of the test.
    CStockKey* Key(const char* id);
    // The reference count of a symbol's pool entry (0 when it has none).
    long PoolRefs(const char* id);

private:
    std::vector<std::string> m_pooled;
};

}  // namespace utiltest
