#include "markets/ExchangeDate.h"

#include "qdproxy/QDProxy.h"
#include "vxsproxy/VXSSessions.h"
#include "win/Clock.h"

namespace markets {

int ExchangeDate()
{
    if (const int server = QDGetServerDate(); server > 0) return server;
    // Without the server's date the exchanges' own is Taipei's at the moment,
    // whatever zone the machine is set to.
    return vx::vxs::ZoneDate(vx::vxs::Zone::Taipei, vx::NowTime());
}

}  // namespace markets
