// CDealMgr: the accounts of each trade service in the host's order, sales ids,
// the fixed and quote id maps, the last traded accounts, trading dates and the
// active service's markets.
#include "frame/DealMgr.h"
#include "requests/OrderRequestBuilder.h"
#include "frame/TradeConfigInfo.h"

#include "msxml/XmlDom.h"
#include "nxproxy/NXSimUtil.h"
#include "qdproxy/QDProxy.h"
#include "vxsproxy/VXSProxy.h"
#include "win/Clock.h"

#include <cstring>
#include <ctime>
#include <vector>

namespace {
// Turns a fixed-width account field into a CString. Pass the size of the whole array as the width,
// as the callers here do with sizeof. The CString copies the characters, so nothing points into
// the record afterwards.
CString FieldString(const char* field, size_t width)
{
    return CString(vx::nxsim::FieldText(field, width).c_str());
}
}  // namespace

// Rebuilds the account list of one service, or just empties it when bClearOnly is set. An unknown
// service returns 0 before anything is cleared, so its old state stays. Accounts named by the
// account manager come first, in its order, and the rest follow as the service gave them: with A,
// B, C collected and the order c, a, the list becomes C, A, B.
int CDealMgr::UpdateAccount(const CString& strTSID, int bClearOnly)
{
    CComPtr<ITSObject> obj = GetTSObject(strTSID);
    if (!obj) return 0;
    CTradeServiceDat* rec = GetTradeService(TSID2Index(strTSID));
    if (!rec) return 0;

    rec->ClearAccount();
    if (bClearOnly) {
        // The last traded accounts are forgotten on a pure clear but kept on a refresh, which goes
        // on past this branch.
        ClearGrobalLastTradeID();
        return 1;
    }

    std::vector<AccInfo> collected;
    int count = obj->GetAccountCount();
    for (int i = 0; i < count; ++i) {
        AccInfo acc;
        acc.Clear();
        if (obj->GetAccount(i, &acc)) collected.push_back(acc);
    }

    auto take = [&](size_t i) {
        const AccInfo& acc = collected[i];
        rec->m_accounts.Add(new AccInfo(acc));
        // The sales ids sit in one map for the whole manager, keyed by account id alone, so the
        // same id under two services shares one entry and the later update wins.
        m_mapSalesID[FieldString(acc.szAccID, sizeof acc.szAccID)] = FieldString(acc.szSalesID, sizeof acc.szSalesID);
        // The erase has to come last: acc refers into collected and no longer names this account
        // once the element is gone.
        collected.erase(collected.begin() + static_cast<std::ptrdiff_t>(i));
    };

    if (m_pAccMgr) {
        CStringArray order;
        m_pAccMgr->GetAccountList(order);
        for (INT_PTR k = 0; k < order.GetSize(); ++k) {
            for (size_t i = 0; i < collected.size(); ++i) {
                if (order[k].CompareNoCase(FieldString(collected[i].szAccID, sizeof collected[i].szAccID)) == 0) {
                    take(i);
                    // Taking an account shifts the later indexes, so the scan stops here and
                    // starts again from 0 for the next id.
                    break;
                }
            }
        }
    }
    while (!collected.empty()) take(0);
    return 1;
}

// Adds the rows to both maps without clearing them first; call ClearIDMapping for a fresh start. A
// repeated id keeps its last partner: rows pairing ZKID 7 with FixID A and then B leave A and B
// both leading to 7, while 7 leads back to B. The result is 1 once there is a row, even if each
// one lacks an attribute and is skipped.
int CDealMgr::SetIDMapping(const CString& strXml)
{
    auto doc = vx::xml::XmlDocument::Create();
    if (!doc.loadXML(strXml)) return 0;
    auto rows = doc.selectNodes("/Info/Data/Row");
    if (rows.length() == 0) return 0;
    for (const auto& row : rows) {
        auto zk = row.getAttribute("ZKID");
        auto fix = row.getAttribute("FixID");
        if (!zk.IsPresent() || !fix.IsPresent()) continue;
        m_mapFixToQuote[fix.Text()] = zk.Text();
        m_mapQuoteToFix[zk.Text()] = fix.Text();
    }
    return 1;
}

void CDealMgr::ClearIDMapping()
{
    m_mapFixToQuote.RemoveAll();
    m_mapQuoteToFix.RemoveAll();
}

// A nonzero nDirection goes from fixed id to quote id, zero the other way. On a miss strOut keeps
// what the caller had in it.
int CDealMgr::LookUpID(const CString& strID, CString& strOut, int nDirection) const
{
    const CMapStringToString& map = nDirection ? m_mapFixToQuote : m_mapQuoteToFix;
    CString found;
    if (!map.Lookup(strID, found)) return 0;
    strOut = found;
    return 1;
}

// An account stored with an empty sales id counts as not found, and strSalesID is then left alone.
int CDealMgr::QuerySalesID(const CString& strAccID, CString& strSalesID) const
{
    if (strAccID.IsEmpty()) return 0;
    CString value;
    if (!m_mapSalesID.Lookup(strAccID, value) || value.IsEmpty()) return 0;
    strSalesID = value;
    return 1;
}

void CDealMgr::SetSalesID(CString strAccID, CString strSalesID)
{
    m_mapSalesID[strAccID] = strSalesID;
}

// Stores the whole record and its type, then lets the overload below file the id under that type.
// Calling the overload directly changes just the id string, not accInfo or nAccLastType.
void CDealMgr::SetGrobalAccLastTradeID(const AccInfo* pAcc)
{
    if (!pAcc) return;
    accInfo = *pAcc;
    nAccLastType = pAcc->nType;
    SetGrobalAccLastTradeID(pAcc->nType, FieldString(pAcc->szAccID, sizeof pAcc->szAccID));
}

void CDealMgr::SetGrobalAccLastTradeID(VxsAccType nType, const CString& strAccID)
{
    switch (nType) {
    case 2: strAccLastTradeIDFutOpt = strAccID; break;
    case 3: strAccLastTradeIDHK = strAccID; break;
    default: strAccLastTradeID = strAccID; break;
    }
}

void CDealMgr::ClearGrobalLastTradeID()
{
    strAccLastTradeID.Empty();
    strAccLastTradeIDFutOpt.Empty();
    strAccLastTradeIDHK.Empty();
    accInfo.Clear();
    // Type 1 falls in the default case of SetGrobalAccLastTradeID, so the reset type belongs with
    // strAccLastTradeID.
    nAccLastType = 1;
}

// Leaves rec untouched when nTT has no date kind, but zeroes it when the kind is known and the
// lookup fails. The caller gets a copy, which later lookups can't change.
int CDealMgr::GetTDate(int nTT, VXS_TDATE& rec, const CString& strKey)
{
    int kind = ConvertTT2TDateType(nTT);
    if (kind == -1) return 0;
    std::memset(&rec, 0, sizeof rec);
    const VXS_TDATE* day = LookTDate(kind, strKey, vx::NowTime());
    if (!day) return 0;
    rec = *day;
    return 1;
}

// Answers from a small ring of earlier results and asks VXSGetTDate when no entry matches. The
// pointer leads into the ring, so copy the record before further lookups reuse the slot, as
// GetTDate does.
const VXS_TDATE* CDealMgr::LookTDate(int nKind, const CString& strKey, std::time_t at)
{
    if (nKind == -1) return nullptr;
    const CString& tsid = ActTSIDRef();
    // The day hangs on the market and the moment alone: the orders of one
    // market dated in one second share one answer, and the next second asks
    // again, so no boundary of a session is missed. Its time value is a local
    // midnight: another time zone of the process asks again too.
    for (size_t i = 0; i < m_arrTDateLook.size(); ++i) {
        if (m_arrTDateLook[i].Is(nKind, strKey, at, tsid)) {
            m_nLastTDateLook = i;
            return &m_arrTDateLook[i].rec;
        }
    }
    // The query fills a local record, so a failure costs no slot, is not remembered, and is asked
    // again next time.
    VXS_TDATE rec{};
    if (!VXSGetTDate(tsid, nKind, &rec, strKey)) return nullptr;
    m_nLastTDateLook = m_nNextTDateLook;
    // Slots are reused in turn, the oldest first; after the last index the next one is 0.
    m_nNextTDateLook = (m_nNextTDateLook + 1) % m_arrTDateLook.size();
    TDateLook& look = m_arrTDateLook[m_nLastTDateLook];
    look.tsid = tsid;
    look.key = strKey;
    look.kind = nKind;
    look.at = at;
    look.zoneWest = ::timezone;
    look.zoneDaylight = ::daylight;
    look.zoneNames[0] = ::tzname[0];
    look.zoneNames[1] = ::tzname[1];
    look.rec = rec;
    return &look.rec;
}

int CDealMgr::GetLastTDate(int nTT)
{
    VXS_TDATE rec{};
    if (!GetTDate(nTT, rec, CString())) return -1;
    // Keeps the low 32 bits of the 64-bit value: 0x100000005 would come back as 5. A failed lookup
    // gives -1.
    return static_cast<int>(static_cast<uint32_t>(rec.llLastTDate & 0xFFFFFFFF));
}

// Deal types 0, 4 and 5 have no key and return 0. For the others the result is 1 even when no
// trade id is found, and strKey then keeps its earlier value, so set it before the call. A trade
// id of ABCDE gives ABC.
int CDealMgr::GetOptKey(int nDeal, const CString& strSymbol, CString& strKey)
{
    if (nDeal == 0 || nDeal == 4 || nDeal == 5) return 0;
    char tradeId[20] = {};
    if (QDGetTradeID(strSymbol, tradeId)) {
        tradeId[sizeof tradeId - 1] = 0;
        strKey = CString(tradeId).Left(3);
    }
    return 1;
}

// The deal type is the index into the table: 4 gives 6 and 6 gives 2. Anything outside 0 to 6,
// such as -1 or 7, gives 99.
int CDealMgr::TransDealTypeToTradeType(int nDeal)
{
    static constexpr int kTradeType[] = {0, 1, 3, 4, 6, 5, 2};
    return (nDeal >= 0 && nDeal < 7) ? kTradeType[nDeal] : 99;
}

// Splits the stored value at its first comma: "Alpha,12" gives the name Alpha and the number 12.
// Without a comma the whole value is read as the number and the name is emptied. Text that doesn't
// start with digits reads as 0.
int CDealMgr::GetBrokerName(CString strKey, CString& strName, int& nNumber) const
{
    CString value;
    if (!m_mapBrokerName.Lookup(strKey, value) || value.IsEmpty()) return 0;
    int comma = value.Find(',');
    if (comma < 0) {
        strName.Empty();
        nNumber = std::atoi(value);
    } else {
        strName = value.Left(comma);
        nNumber = std::atoi(value.Mid(comma + 1));
    }
    return 1;
}

void CDealMgr::InitActServiceMarketInfo()
{
    ClearActServiceMarketInfo();
    CString tsid = GetActServiceTSID();
    if (!tsid.IsEmpty()) ReadActServiceMarkets(tsid);
}

// The array owns its CMarketInfo objects, so pointers taken from it die here, and also on
// InitActServiceMarketInfo, which clears before it reads.
void CDealMgr::ClearActServiceMarketInfo()
{
    for (INT_PTR i = 0; i < m_arrActMarket.GetSize(); ++i) delete m_arrActMarket.GetAt(i);
    m_arrActMarket.SetSize(0);
}

CTypedPtrArray<CPtrArray, CMarketInfo*>& CDealMgr::GetActServiceMarketInfo()
{
    // Loads on first use. An empty array counts as not loaded, so a service without markets is
    // read again on each call.
    if (m_arrActMarket.GetSize() == 0) InitActServiceMarketInfo();
    return m_arrActMarket;
}

// ---- the send pipeline's small members ---------------------------------------------

int CDealMgr::BuildRequestAccInfo(ITSObject* pObject, NXP_ACCOUNT_INFO& info, const CString& strAccID,
                                  const CString& strAccKey, const CString& strCode, VxsAccType nAccType)
{
    return FillRequestAccount(pObject, info, strAccID, strAccKey, strCode, nAccType);
}
