#include "markets/AccountRecordFit.h"

#include "nxproxy/NXPOrderRecords.h"

namespace markets {

bool AccountFitsOrderRecord(const CString& strAccID, const CString& strAccKey)
{
    // Each field keeps its last byte for the terminating zero.
    constexpr int kAccount = static_cast<int>(sizeof(NXP_NEWORDER_INFO{}.szAccount)) - 1;
    constexpr int kKey = static_cast<int>(sizeof(NXP_NEWORDER_INFO{}.szAccKey)) - 1;
    return strAccID.GetLength() <= kAccount && strAccKey.GetLength() <= kKey;
}

}  // namespace markets
