// The overseas stock context on the set-up of the futures and emerging-board
// contexts' tests (tests/orderbar_ctx/CtxTestEnv.h), with an overseas account
// "A3" beside the stock and futures accounts and the service's markets Hong
// Kong ("HK", no market orders) and US ("US", market orders and four decimals
// of a fixed amount).
#pragma once

#include "CtxTestEnv.h"

namespace hktest {

using namespace ctxtest;

class HkEnv : public CtxEnv {
protected:
    void SetUpService() override;
};

}  // namespace hktest
