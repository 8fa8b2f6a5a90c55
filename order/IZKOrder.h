// IZKOrder: the order as the host sees it. A pure interface whose sixty
// operations, in this slot order, are the first virtual operations of
// COrderBase (OrderBase.h); the host reads and fills orders through it and
// releases the heap orders it was handed with Release.
#pragma once

#include "nxproxy/NXTypes.h"
#include "win/String.h"

class IZKOrder
{
public:
    virtual void Release() = 0;
    virtual int GetOrderType() = 0;
    virtual int CopyOrder(IZKOrder* target) = 0;
    virtual CString GetTSID() = 0;
    virtual NX_DEAL GetDealType() = 0;
    virtual NX_BS GetBS() = 0;
    virtual int GetVol() = 0;
    virtual int GetMatchVol() = 0;
    virtual int GetCancelVol() = 0;
    virtual double GetPrice() = 0;
    virtual double GetUserPrice() = 0;
    virtual double GetRTPrice() = 0;
    virtual double GetMatchAvgPrice() = 0;
    virtual NX_TT GetTT() = 0;
    virtual NX_OT GetOT() = 0;
    virtual NX_PT GetPT() = 0;
    virtual NX_COND GetCond() = 0;
    virtual NX_OFFSET GetOffset() = 0;
    virtual NX_OFFSET GetOffsetTrade() = 0;
    virtual int GetAvgDP() = 0;
    virtual CString GetProdID() = 0;
    virtual CString GetProdID2() = 0;
    virtual CString GetProdName() = 0;
    virtual CString GetAccDeal() = 0;
    virtual CString GetAccUI() = 0;
    virtual CString GetAccKey() = 0;
    virtual CString GetAccSSID() = 0;
    virtual CString GetOrderNo() = 0;
    virtual CString GetOID() = 0;
    virtual CString GetROID() = 0;
    virtual CString GetOMID() = 0;
    virtual int64_t GetDealTime() = 0;
    virtual int GetHoldingData(int i) = 0;
    virtual CString GetCID() = 0;
    virtual void SetTSID(const char* s) = 0;
    virtual void SetDealType(NX_DEAL v) = 0;
    virtual void SetBS(NX_BS v) = 0;
    virtual void SetVol(int v) = 0;
    virtual void SetPrice(double v) = 0;
    virtual void SetUserPrice(double v) = 0;
    virtual void SetRTPrice(double v) = 0;
    virtual void SetTT(NX_TT v) = 0;
    virtual void SetOT(NX_OT v) = 0;
    virtual void SetPT(NX_PT v) = 0;
    virtual void SetCond(NX_COND v) = 0;
    virtual void SetOffset(NX_OFFSET v) = 0;
    virtual void SetOffsetTrade(NX_OFFSET v) = 0;
    virtual void SetProdID(const char* s) = 0;
    virtual void SetProdID2(const char* s) = 0;
    virtual void SetProdName(const char* s) = 0;
    virtual void SetAccDeal(const char* s) = 0;
    virtual void SetAccUI(const char* s) = 0;
    virtual void SetAccKey(const char* s) = 0;
    virtual void SetAccSSID(const char* s) = 0;
    virtual void SetCID(const char* s) = 0;
    virtual DWORD GetActionFlag() = 0;
    virtual int GetOrderStatus() = 0;
    virtual DWORD GetOrderFormType() = 0;
    virtual void SetOrderFormType(DWORD v) = 0;
    virtual void SetActionFlag(DWORD v) = 0;

protected:
    ~IZKOrder() = default;  // orders reached through the interface end with Release
};
