/*
 * Seeds the service with the account, markets and currency names the overseas order tests expect.
 */
#include "HkTestEnv.h"

namespace hktest {

void HkEnv::SetUpService()
{
    svc->AddAccount(3, "A3", "A3-overseas");
    // TW, with DealType 1, is there to be left out: the overseas market combo lists just HK and
    // US, both DealType 4.
    SetSection("Market", "<Market><Item ID='HK' Code='HK' Display='港股' DealType='4' DP='3' TradeExch='HK' Currency='HKD'"
                         " TT='100'/><Item ID='US' Code='US' Display='美股' DealType='4' DP='2' TradeExch='US'"
                         " Currency='USD' TT='102' MarketPrice='1' OddDP='4'/><Item ID='TW' Display='台股' DealType='1'/></Market>");
    SetSection("Currency", "<Currency><Item ID='HKD' Display='港幣'/><Item ID='USD' Display='美元'/></Currency>");
}

}  // namespace hktest
