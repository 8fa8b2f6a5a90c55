// COrderBase: the shared fields of an order record (deal and trade type, side,
// prices, quantities, accounts, symbols, ids, times) with their defaults, and
// the host's interface IZKOrder over them. COrder (Order.h) adds what only the
// library uses. Orders travel by value; Swap and Clear serve COrder's copy,
// assignment and reuse rules.
#pragma once

#include "order/IZKOrder.h"
#include "win/WinTypes.h"

class CXTPPropExchange;

// A time value in its stamped form: the value (seconds since 1970 UTC, -1 none),
// its milliseconds and the same moment as a FILETIME of the local calendar time.
// The layout is the proxy's 24-byte block, which imports may copy whole.
struct COrderTimeStamp {
    int64_t tTime = -1;
    int32_t nMillisecond = 0;
    int32_t nPad = 0;
    FILETIME ftLocal = {0, 0};

    bool IsEmpty() const { return tTime <= 0; }
    // Milliseconds 0 and the local calendar form of t (a zero FILETIME when t
    // has none, as for -1).
    static COrderTimeStamp FromTime(int64_t t);
    // The same for a t of the calendar (0 or more) whose offset from UTC is known.
    static COrderTimeStamp FromTime(int64_t t, long offset);
};
static_assert(sizeof(COrderTimeStamp) == 24);

class COrderBase : public IZKOrder
{
public:
    enum { HOLDING_COUNT = 28, STAMP_COUNT = 4 };

    COrderBase();
    COrderBase(const COrderBase&) = default;
    COrderBase(COrderBase&&) noexcept = default;
    COrderBase& operator=(const COrderBase& other) = default;
    COrderBase& operator=(COrderBase&& other) noexcept = default;
    virtual ~COrderBase();

    void Swap(COrderBase& other);
    // Every default back, except the time stamps and the holding values.
    void Clear();

    // IZKOrder
    void Release() override;
    int GetOrderType() override { return 0; }
    int CopyOrder(IZKOrder* target) override;
    CString GetTSID() override { return strTSID; }
    NX_DEAL GetDealType() override { return eType; }
    NX_BS GetBS() override { return eBS; }
    int GetVol() override { return nVol; }
    int GetMatchVol() override { return nVolMatch; }
    int GetCancelVol() override { return nVolCancel; }
    double GetPrice() override { return fPrice; }
    double GetUserPrice() override { return UserPrice; }
    double GetRTPrice() override { return fPriceRT; }
    double GetMatchAvgPrice() override { return fMatchAvgPrice; }
    NX_TT GetTT() override { return eTT; }
    NX_OT GetOT() override { return eOT; }
    NX_PT GetPT() override { return ePT; }
    NX_COND GetCond() override { return eCond; }
    NX_OFFSET GetOffset() override { return eOffset; }
    NX_OFFSET GetOffsetTrade() override { return OffsetTrade; }
    int GetAvgDP() override { return nAvgDP; }
    CString GetProdID() override { return strProdID; }
    CString GetProdID2() override { return strProdID2; }
    CString GetProdName() override { return strProdName; }
    CString GetAccDeal() override { return strAccDeal; }
    CString GetAccUI() override { return strAccUI; }
    CString GetAccKey() override { return strAccKey; }
    CString GetAccSSID() override { return strAccSSID; }
    CString GetOrderNo() override { return strOrderNo; }
    CString GetOID() override { return strOID; }
    CString GetROID() override { return ROID; }
    CString GetOMID() override { return strOMID; }
    int64_t GetDealTime() override { return DealTime; }
    int GetHoldingData(int i) override { return (i >= 0 && i < HOLDING_COUNT) ? nHolding[i] : 0; }
    CString GetCID() override { return CID; }
    void SetTSID(const char* s) override { strTSID = s; }
    void SetDealType(NX_DEAL v) override { eType = v; }
    void SetBS(NX_BS v) override { eBS = v; }
    void SetVol(int v) override { nVol = v; }
    void SetPrice(double v) override { fPrice = v; }
    void SetUserPrice(double v) override { UserPrice = v; }
    void SetRTPrice(double v) override { fPriceRT = v; }
    void SetTT(NX_TT v) override { eTT = v; }
    void SetOT(NX_OT v) override { eOT = v; }
    void SetPT(NX_PT v) override { ePT = v; }
    void SetCond(NX_COND v) override { eCond = v; }
    void SetOffset(NX_OFFSET v) override { eOffset = v; }
    void SetOffsetTrade(NX_OFFSET v) override { OffsetTrade = v; }
    void SetProdID(const char* s) override { strProdID = s; }
    void SetProdID2(const char* s) override { strProdID2 = s; }
    void SetProdName(const char* s) override { strProdName = s; }
    void SetAccDeal(const char* s) override { strAccDeal = s; }
    void SetAccUI(const char* s) override { strAccUI = s; }
    void SetAccKey(const char* s) override { strAccKey = s; }
    void SetAccSSID(const char* s) override { strAccSSID = s; }
    void SetCID(const char* s) override { CID = s; }
    DWORD GetActionFlag() override { return nActionFlag; }
    int GetOrderStatus() override { return nOrderStatus; }
    DWORD GetOrderFormType() override { return dwOFT; }
    void SetOrderFormType(DWORD v) override { dwOFT = v; }
    void SetActionFlag(DWORD v) override { nActionFlag = v; }

    // The property form (a property exchange into an XML node).
    virtual void DoPropExchange(CXTPPropExchange* px);

    NX_DEAL eType;
    NX_TT eTT;
    NX_BS eBS;
    NX_OT eOT;
    NX_PT ePT;
    NX_PT eUserPT;            // price type that a requested price change asks for
    NX_OFFSET eOffset;
    NX_OFFSET OffsetTrade;
    NX_COND eCond;
    NX_COND eUserCond;
    NX_PAYTYPE ePayType;
    NX_ETT eETT;
    int32_t Session;
    NX_KIND Kind;
    DWORD dwOFT;              // order-form-type flags
    int64_t DealTime;
    int64_t AuxDateTime;
    int64_t OrderDateTime;
    CString OrderDateTimeMillisecond;
    int64_t ConfirmDateTime;
    CString ConfirmDateTimeMillisecond;
    COrderTimeStamp TimeStamp[STAMP_COUNT];  // DealTime, AuxDateTime, OrderDateTime, ConfirmDateTime
    double fPrice;
    double UserPrice;
    double fPriceRT;
    double fMatchAvgPrice;
    double fLoanCash;
    double fLoanGuarentee;
    double fLoanSecure;
    int32_t nDP;
    int32_t nAvgDP;
    int32_t OddDP;
    int32_t OrderDP;
    int32_t DispDP;
    int32_t nVol;
    int32_t nVolMatch;
    int32_t nVolCancel;
    int32_t nVolUserCancel;
    int32_t nVolQcurrent;
    double dVol;
    double dVolMatch;
    double dVolCancel;
    double dVolUserCancel;
    double dVolQcurrent;
    DWORD nActionFlag;
    int32_t nOrderStatus;
    int32_t eMark;
    CString strFutExtra;
    double fFutExtra;
    CString strTSID;
    CString strAccCreator;
    CString strAccDeal;
    CString strAccUI;
    CString strAccKey;
    CString strAccSSID;
    CString strEmergeBroker;
    CString strEmergeBrokerName;
    CString strProdID;
    CString strProdName;
    CString strProdLongName;
    CString strProdID2;
    CString strProdName2;
    CString strProdLongName2;
    CString strOID;
    CString strOID2;
    CString ROID;
    CString strOMID;
    CString strOMID2;
    CString strODID;
    CString strOrderNo;
    CString OrderNo2;
    CString strStatusDesc;
    CString strActionDesc;
    CString strActionCmd;
    CString strOrderSource;
    CString strOrderKey;
    CString CID;              // code sent with every request
    CString strCurrencyID;
    CString strCurrencyName;
    CString strMarketName;
    CString m_strExchCode;
    int32_t nSupportGTC;
    int32_t SettleCurrency;
    int32_t nHolding[HOLDING_COUNT];
    int32_t ShowConfirm;      // 0: a lone order is sent without the confirmation dialog

private:
    void SetDefaults();
};
