// The confirmation tests' set-up: the module attached as the host loads it, the
// stock manager on the simulated data service, the deal manager on the
// simulated broker with one active service "T1", the manual clock, and orders
// of each market made the way the order bar makes them.
#pragma once

#include "frame/DealMgr.h"
#include "nxproxy/NXSim.h"
#include "order/Order.h"
#include "order/StockMgr2.h"
#include "win/Big5.h"
#include "win/Clock.h"
#include "win/WinApi.h"
#include "zarazeve/ZARazeve.h"

#include "support/LiveServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace confirmtest {

// Big5 of a UTF-8 literal, and back.
inline std::string B5(const char8_t* s) { return vx::big5::FromUtf8(reinterpret_cast<const char*>(s)); }
inline std::string S(const char8_t* s) { return reinterpret_cast<const char*>(s); }
inline std::string U8(const CString& s) { return vx::big5::ToUtf8(s.GetString()); }

class ConfirmEnv : public vxtest::LiveServices
{
protected:
    void SetUp() override;
    void TearDown() override;

    void SetBroker(int type, int second = 0);
    static COrder Stock(const char* id = "2330.TW", char side = 'B', int lots = 2, double price = 1065);
    static COrder Future(const char* id = "TXFA7.TF", char side = 'S', int lots = 1, double price = 23000);
    static COrder OptionSpread();
    static COrder Overseas(const char* id = "0700.HK", char side = 'B');
};

}  // namespace confirmtest
