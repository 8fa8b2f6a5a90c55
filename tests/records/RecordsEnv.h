// The order record's conversions under test: the module attached as the host
// loads it, the stock manager on the simulated data service, the deal manager
// on the simulated broker with one active service "T1" (its markets include
// US stocks as trade type 102), and a byte builder for records.
#pragma once

#include "order/Order.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace recordstest {

constexpr NX_TT kUSTT = NX_TT(102);

// Source literals are Big5 at run time; UTF-8 expectations are written u8"".
inline std::string U8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

// A record's expected bytes, written at the offsets the proxy fixes.
template <class R>
struct Bytes {
    unsigned char b[sizeof(R)] = {};
    Bytes& i(size_t off, int32_t v) { std::memcpy(b + off, &v, 4); return *this; }
    Bytes& d(size_t off, double v) { std::memcpy(b + off, &v, 8); return *this; }
    Bytes& s(size_t off, const char* t) { std::memcpy(b + off, t, std::strlen(t)); return *this; }
    Bytes& i64(size_t off, int64_t v) { std::memcpy(b + off, &v, 8); return *this; }
    Bytes& u8(size_t off, uint8_t v) { b[off] = v; return *this; }
    const R& rec() const { return *reinterpret_cast<const R*>(b); }
};

// The first offset where a written record differs from the expected bytes,
// or -1 when they are the same.
template <class R>
long FirstDiff(const R& got, const Bytes<R>& want)
{
    const auto* g = reinterpret_cast<const unsigned char*>(&got);
    for (size_t k = 0; k < sizeof(R); ++k)
        if (g[k] != want.b[k]) return static_cast<long>(k);
    return -1;
}

void SetBarPriceType(NX_DEAL deal, int type);
void SetTradeSimType(int type);
CStockKey* PoolKey(const char* id);

}  // namespace recordstest
