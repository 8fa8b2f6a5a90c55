// What the deal manager keeps of the trade services' configuration between
// calls: the trade defaults, the order-bar settings of the last TSID asked and
// the trade-unit converters. The holders own their records and free them with
// the deal manager.
#pragma once

#include "common/TradeUnitConverter.h"
#include "frame/TradeColor.h"
#include "frame/TradeConfigInfo.h"
#include "nxproxy/NXTypes.h"
#include "win/Collections.h"

// The order-bar settings read for one TSID.
class CTradeBarSettingArray : public CTypedPtrArray<CPtrArray, TradeBarSetting*>
{
public:
    ~CTradeBarSettingArray() override { Clear(); }
    void Clear()
    {
        for (INT_PTR i = 0; i < GetSize(); ++i) delete GetAt(i);
        SetSize(0);
    }
};

// Trade-unit converters by key (a symbol id, or "type_subtype").
class CTradeUnitMap : public CTypedPtrMap<CMapStringToPtr, CString, CTradeUnitConverter*>
{
public:
    using CTypedPtrMap::CTypedPtrMap;
    ~CTradeUnitMap() override { Clear(); }
    void Clear()
    {
        POSITION pos = GetStartPosition();
        while (pos) {
            CString key;
            CTradeUnitConverter* conv = nullptr;
            GetNextAssoc(pos, key, conv);
            delete conv;
        }
        RemoveAll();
    }
};
