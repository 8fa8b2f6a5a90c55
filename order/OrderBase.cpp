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
    long offset = 0;
    if (!vx::LocalOffset(static_cast<time_t>(t), offset)) return s;
    return FromTime(t, offset);
}

COrderTimeStamp COrderTimeStamp::FromTime(int64_t t, long offset)
{
    COrderTimeStamp s;
    s.tTime = t;
    // The local calendar time counted as FILETIME (100 ns since 1601), no UTC shift.
    int64_t local = t + offset;
    uint64_t ft = static_cast<uint64_t>(local + 11644473600LL) * 10000000ULL;
    s.ftLocal.dwLowDateTime = static_cast<DWORD>(ft & 0xFFFFFFFFu);
    s.ftLocal.dwHighDateTime = static_cast<DWORD>(ft >> 32);
    return s;
}

namespace {

// The defaults of everything but the texts (the stamps and holding values are
// the constructor's).
void SetValueDefaults(COrderBase& o) noexcept
{
    o.eType = NX_DEAL_NONE;
    o.eTT = NX_TT_NONE;
    o.eBS = NX_BS_NONE;
    o.eOT = NX_OT_CASH;
    o.ePT = NX_PT_LIMIT;
    o.eUserPT = NX_PT_LIMIT;
    o.eOffset = NX_OFFSET_NONE;
    o.OffsetTrade = NX_OFFSET_NONE;
    o.eCond = NX_COND_NONE;
    o.eUserCond = NX_COND_NONE;
    o.ePayType = NX_PAYTYPE_0;
    o.eETT = NX_ETT_NONE;
    o.Session = 999;
    o.Kind = NX_KIND_NONE;
    o.dwOFT = 16;
    o.DealTime = o.AuxDateTime = o.OrderDateTime = o.ConfirmDateTime = -1;
    o.fPrice = o.UserPrice = o.fPriceRT = o.fMatchAvgPrice = 0.0;
    o.fLoanCash = o.fLoanGuarentee = o.fLoanSecure = 0.0;
    o.nDP = o.nAvgDP = o.OddDP = o.OrderDP = o.DispDP = 0;
    o.nVol = o.nVolMatch = o.nVolCancel = o.nVolUserCancel = o.nVolQcurrent = 0;
    o.dVol = o.dVolMatch = o.dVolCancel = o.dVolUserCancel = o.dVolQcurrent = 0.0;
    o.nActionFlag = 0;
    o.nOrderStatus = 1;
    o.eMark = 0;
    o.fFutExtra = 0.0;
    o.nSupportGTC = 0;
    o.SettleCurrency = 0;
    o.ShowConfirm = -1;
}

// The code every request carries. One byte fits inside the text, so setting it
// cannot fail; saying so spares the constructor a clean-up step for each of the
// forty texts made before it.
void SetDefaultCID(CString& cid) noexcept { cid = "5"; }

}  // namespace

// The texts are made empty; only the one with a default is set. An answer
// of thousands of rows makes an order per row.
COrderBase::COrderBase()
{
    SetDefaultCID(CID);
    SetValueDefaults(*this);
    // The stamps are "no time" by their own initialisers.
    for (auto& h : nHolding) h = 0;
}

COrderBase::~COrderBase() = default;

void COrderBase::SetDefaults()
{
    SetValueDefaults(*this);
    OrderDateTimeMillisecond.Empty();
    ConfirmDateTimeMillisecond.Empty();
    for (CString* s : {&strFutExtra, &strTSID, &strAccCreator, &strAccDeal, &strAccUI, &strAccKey,
                       &strAccSSID, &strEmergeBroker, &strEmergeBrokerName, &strProdID, &strProdName,
                       &strProdLongName, &strProdID2, &strProdName2, &strProdLongName2, &strOID,
                       &strOID2, &ROID, &strOMID, &strOMID2, &strODID, &strOrderNo, &OrderNo2,
                       &strStatusDesc, &strActionDesc, &strActionCmd, &strOrderSource, &strOrderKey,
                       &strCurrencyID, &strCurrencyName, &strMarketName, &m_strExchCode})
        s->Empty();
    CID = "5";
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
