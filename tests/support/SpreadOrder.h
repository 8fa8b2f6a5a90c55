// What an order of the TXF January-February spread carries, whichever face
// made it: the spread market, the side, each leg's side and id, and the
// product's name.
#pragma once

#include "order/Order.h"

#include <gtest/gtest.h>

namespace vxtest {

inline void ExpectTxfJanFebSpread(const COrder& o, char bs, char leg1, char leg2)
{
    EXPECT_EQ(o.eType, NX_DEAL_FUTURE_M);
    EXPECT_EQ(o.eTT, NX_TT_FUTURE_M);
    EXPECT_EQ(o.eBS, NX_BS(bs));
    EXPECT_EQ(o.varData.dsOptM.eBS1, leg1);
    EXPECT_EQ(o.varData.dsOptM.eBS2, leg2);
    // The holding slots a host or a saved order reads the legs' sides from.
    EXPECT_EQ(o.nHolding[0], leg1);
    EXPECT_EQ(o.nHolding[5], leg2);
    EXPECT_EQ(o.strProdID, "TXFA7.TF");
    EXPECT_EQ(o.strProdID2, "TXFB7.TF");
    EXPECT_FALSE(o.strProdName.IsEmpty());
}

}  // namespace vxtest
