#include "markets/ExchangeDate.h"

#include "qdproxy/QDProxy.h"
#include "win/Clock.h"

namespace markets {

int ExchangeDate()
{
    if (const int server = QDGetServerDate(); server > 0) return server;
    const SYSTEMTIME now = vx::Now();
    return now.wYear * 10000 + now.wMonth * 100 + now.wDay;
}

}  // namespace markets
