// COrderBase: defaults, Clear, Swap and the host's copy through the interface.
#include "order/OrderBase.h"

#include "win/Clock.h"

#include <ctime>
#include <utility>

COrderTimeStamp COrderTimeStamp::FromTime(int64_t t)
{
    COrderTimeStamp s;
    s.tTime = t;
    if (t < 0) return s;  // no calendar form: a zero FILETIME
    struct tm lt {};
    if (!vx::LocalTime(static_cast<time_t>(t), lt)) return s;
    // The local calendar time counted as FILETIME (100 ns since 1601), no UTC shift.
    int64_t local = t + lt.tm_gmtoff;
    uint64_t ft = static_cast<uint64_t>(local + 11644473600LL) * 10000000ULL;
    s.ftLocal.dwLowDateTime = static_cast<DWORD>(ft & 0xFFFFFFFFu);
    s.ftLocal.dwHighDateTime = static_cast<DWORD>(ft >> 32);
    return s;
}

COrderBase::COrderBase()
{
    SetDefaults();
    for (auto& s : TimeStamp) s = COrderTimeStamp();
    for (auto& h : nHolding) h = 0;
}

COrderBase::~COrderBase() = default;

void COrderBase::SetDefaults()
{
    eType = NX_DEAL_NONE;
    eTT = NX_TT_NONE;
    eBS = NX_BS_NONE;
    eOT = NX_OT_CASH;
    ePT = NX_PT_LIMIT;
    eUserPT = NX_PT_LIMIT;
    eOffset = NX_OFFSET_NONE;
    OffsetTrade = NX_OFFSET_NONE;
    eCond = NX_COND_NONE;
    eUserCond = NX_COND_NONE;
    ePayType = NX_PAYTYPE_0;
    eETT = NX_ETT_NONE;
    Session = 999;
    Kind = NX_KIND_NONE;
    dwOFT = 16;
    DealTime = AuxDateTime = OrderDateTime = ConfirmDateTime = -1;
    OrderDateTimeMillisecond.Empty();
    ConfirmDateTimeMillisecond.Empty();
    fPrice = UserPrice = fPriceRT = fMatchAvgPrice = 0.0;
    fLoanCash = fLoanGuarentee = fLoanSecure = 0.0;
    nDP = nAvgDP = OddDP = OrderDP = DispDP = 0;
    nVol = nVolMatch = nVolCancel = nVolUserCancel = nVolQcurrent = 0;
    dVol = dVolMatch = dVolCancel = dVolUserCancel = dVolQcurrent = 0.0;
    nActionFlag = 0;
    nOrderStatus = 1;
    eMark = 0;
    fFutExtra = 0.0;
    for (CString* s : {&strFutExtra, &strTSID, &strAccCreator, &strAccDeal, &strAccUI, &strAccKey,
                       &strAccSSID, &strEmergeBroker, &strEmergeBrokerName, &strProdID, &strProdName,
                       &strProdLongName, &strProdID2, &strProdName2, &strProdLongName2, &strOID,
                       &strOID2, &ROID, &strOMID, &strOMID2, &strODID, &strOrderNo, &OrderNo2,
                       &strStatusDesc, &strActionDesc, &strActionCmd, &strOrderSource, &strOrderKey,
                       &strCurrencyID, &strCurrencyName, &strMarketName, &m_strExchCode})
        s->Empty();
    CID = "5";
    nSupportGTC = 0;
    SettleCurrency = 0;
    ShowConfirm = -1;
}

void COrderBase::Clear()
{
    // Stamps and holding values survive a Clear.
    SetDefaults();
}

void COrderBase::Swap(COrderBase& other)
{
    COrderBase tmp(std::move(*this));
    *this = std::move(other);
    other = std::move(tmp);
}

void COrderBase::Release() { delete this; }

int COrderBase::CopyOrder(IZKOrder* target)
{
    if (!target || target->GetOrderType() != 0) return 0;
    auto* base = dynamic_cast<COrderBase*>(target);
    if (!base) return 0;  // an order type 0 that is not ours: nothing to assign to
    if (base != this) *base = *this;
    return 1;
}
