// The trade settings model: defaults, Init and its broker fix-ups, deep copies
// and the safety settings' product lists.
#include "frame/TradePriceSetting.h"

#include "frame/DealMgr.h"
#include "frame/LibEntry.h"

#include <algorithm>
#include <new>
#include <string_view>

// Keeps the trade settings in memory: the product lists of the safety limits, one defaults record
// per deal type, and the preferences around them. A list stores its codes as offsets into one text
// plus a sorted copy of those offsets, so both ways of filling it finish with Sort before Contains
// may search. Init builds the owned records, Clear deletes them, and assignment clears and then
// clones them. The broker fix-ups change the records in place, so they run after the records
// exist.
void CTradeSafeSetting::CProdList::Assign(const CStringArray& list)
{
    m_text.clear();
    m_codes.clear();
    m_codes.reserve(static_cast<size_t>(list.GetSize()));
    size_t total = 0;
    for (INT_PTR i = 0; i < list.GetSize(); ++i) total += list[i].view().size();
    m_text.reserve(total);
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        const std::string_view code = list[i].view();
        m_codes.emplace_back(static_cast<uint32_t>(m_text.size()), static_cast<uint32_t>(code.size()));
        m_text += code;
    }
    Sort();
}

void CTradeSafeSetting::CProdList::AssignText(std::string_view all)
{
    // The commas stay in the stored text and are stepped over by the offsets. For "A,,B" the codes
    // are (0,1) and (3,1), and the empty stretch at 2 adds none.
    m_text.assign(all);
    m_codes.clear();
    // The codes are read where they stand (no copy of the rest per code).
    for (size_t at = 0; at < all.size();) {
        // find gives npos after the last comma; min turns that into the text's end, so the last
        // code needs no comma after it.
        const size_t comma = std::min(all.find(',', at), all.size());
        if (comma > at) m_codes.emplace_back(static_cast<uint32_t>(at), static_cast<uint32_t>(comma - at));
        at = comma + 1;
    }
    Sort();
}

void CTradeSafeSetting::CProdList::Sort()
{
    // Only the copy is sorted, because GetList and Join must give the codes back in the order they
    // came.
    m_sorted = m_codes;
    auto less = [this](const Code& a, const Code& b) { return At(a) < At(b); };
    // Lists are mostly kept in order already.
    if (!std::is_sorted(m_sorted.begin(), m_sorted.end(), less)) std::sort(m_sorted.begin(), m_sorted.end(), less);
}

void CTradeSafeSetting::CProdList::GetList(CStringArray& out) const
{
    out.RemoveAll();
    // The size is set first so that each code can be stored by index; repeats and empty entries
    // come back too.
    out.SetSize(static_cast<INT_PTR>(m_codes.size()));
    for (size_t i = 0; i < m_codes.size(); ++i) out[static_cast<INT_PTR>(i)] = CString(At(m_codes[i]));
}

CString CTradeSafeSetting::CProdList::Join() const
{
    std::string out;
    // An upper bound: all the code bytes plus one comma per code.
    out.reserve(m_text.size() + m_codes.size());
    for (const Code& c : m_codes) {
        if (c.second == 0) continue;
        if (!out.empty()) out += ',';
        out += At(c);
    }
    return CString(std::move(out));
}

bool CTradeSafeSetting::CProdList::Contains(std::string_view id) const
{
    // A binary search, correct only while m_sorted is ordered by the same byte comparison that
    // Sort uses. The match is exact and case-sensitive.
    auto it = std::lower_bound(m_sorted.begin(), m_sorted.end(), id,
                               [this](const Code& c, std::string_view k) { return At(c) < k; });
    // lower_bound gives the first code not less than id, which may be a different one: looking for
    // "B" in "A", "C" stops at "C".
    return it != m_sorted.end() && At(*it) == id;
}

// ---- CTradeSafeSetting

CTradeSafeSetting& CTradeSafeSetting::operator=(const CTradeSafeSetting& src)
{
    if (this == &src) return *this;
    m_dwSTOCKSetting = src.m_dwSTOCKSetting;
    m_dwTFXSetting = src.m_dwTFXSetting;
    m_dwHKSetting = src.m_dwHKSetting;
    m_nSTOCKOrder = src.m_nSTOCKOrder;
    m_nSTOCKVol = src.m_nSTOCKVol;
    m_nTFXVol = src.m_nTFXVol;
    m_nSTOCKMoney = src.m_nSTOCKMoney;
    m_nHKSettleCurType = src.m_nHKSettleCurType;
    m_nSTOCKQuota1 = src.m_nSTOCKQuota1;
    m_nSTOCKQuota2 = src.m_nSTOCKQuota2;
    m_dOrderBuyPercent = src.m_dOrderBuyPercent;
    m_dOrderSellPercent = src.m_dOrderSellPercent;
    m_nSTOCKDetailSet = src.m_nSTOCKDetailSet;
    m_nTFXDetailSet = src.m_nTFXDetailSet;
    // A plain copy of the list is enough, because its codes are offsets and not pointers: they fit
    // the copied text as well.
    m_noProd = src.m_noProd;
    m_useProd = src.m_useProd;
    return *this;
}

int CTradeSafeSetting::ISNoUseProd(CString id) const
{
    return m_noProd.Contains(id.view()) ? 1 : 0;
}

int CTradeSafeSetting::ISUseProd(CString id) const
{
    return m_useProd.Contains(id.view()) ? 1 : 0;
}

// ---- CTradePriceSetting

CTradePriceSetting::~CTradePriceSetting() { Clear(); }

int CTradePriceSetting::Init()
{
    m_nBTWhere = 0;
    m_nStockBarType = 2;
    m_nUseMarket = 0;
    m_nTradeBarPaneType = 0;
    m_nPriceToOrder = 1;
    m_nSTOCKClearType = m_nTFXClearType = m_nOPTIONClearType = m_nHKClearType = 770;
    m_nSettlement = 0;
    m_strShowTT11Hint.Empty();
    // Frees the records of an earlier Init, so calling Init again does not leak them. Pointers
    // handed out before are dead from here on.
    Clear();
    for (int32_t deal = 0; deal <= 6; ++deal) {
        // Pieces, shares and the buy/sell default come from the member initialisers.
        CTPSettingType* entry = new (std::nothrow) CTPSettingType(deal, 0, 0, 0);
        if (!entry) {
            Clear();
            return 0;
        }
        m_mapTPSettingType.SetAt(deal, entry);
    }
    m_pSafeSetting = new (std::nothrow) CTradeSafeSetting();
    // Comes last because the fix-ups look up the entries made above.
    CheckVersionData();
    return 1;
}

void CTradePriceSetting::Clear()
{
    POSITION pos = m_mapTPSettingType.GetStartPosition();
    while (pos) {
        int32_t deal = 0;
        CTPSettingType* entry = nullptr;
        // Moves pos on before the record is deleted; the map still holds the dead pointer until
        // RemoveAll.
        m_mapTPSettingType.GetNextAssoc(pos, deal, entry);
        delete entry;
    }
    m_mapTPSettingType.RemoveAll();
    delete m_pSafeSetting;
    // Lets Clear run twice, as when the destructor follows an explicit call.
    m_pSafeSetting = nullptr;
}

CTPSettingType* CTradePriceSetting::GetTPSettingType(int32_t deal) const
{
    CTPSettingType* entry = nullptr;
    // Null for a deal type without an entry. The map keeps ownership, and the pointer lasts until
    // the next Clear, Init or assignment.
    return m_mapTPSettingType.Lookup(deal, entry) ? entry : nullptr;
}

CTradePriceSetting& CTradePriceSetting::operator=(const CTradePriceSetting& src)
{
    // Copying into itself would clear the table it copies from.
    if (this == &src) return *this;
    m_nBTWhere = src.m_nBTWhere;
    m_nStockBarType = src.m_nStockBarType;
    m_nUseMarket = src.m_nUseMarket;
    m_nTradeBarPaneType = src.m_nTradeBarPaneType;
    m_nSTOCKClearType = src.m_nSTOCKClearType;
    m_nTFXClearType = src.m_nTFXClearType;
    m_nOPTIONClearType = src.m_nOPTIONClearType;
    m_nHKClearType = src.m_nHKClearType;
    m_nLoginCACheck = src.m_nLoginCACheck;
    m_nMyHoldingType = src.m_nMyHoldingType;
    m_nSettlement = src.m_nSettlement;
    m_nPriceToOrder = src.m_nPriceToOrder;
    m_nRTQuantity = src.m_nRTQuantity;
    m_nShowBorrowSell = src.m_nShowBorrowSell;
    m_nSplitVol = src.m_nSplitVol;
    m_nSplit = src.m_nSplit;
    m_nSplitOddVol = src.m_nSplitOddVol;
    m_nSplitOdd = src.m_nSplitOdd;
    m_nViewSyncAccTrade = src.m_nViewSyncAccTrade;
    m_nViewSyncAccView = src.m_nViewSyncAccView;
    m_strShowTT11Hint = src.m_strShowTT11Hint;
    Clear();
    POSITION pos = src.m_mapTPSettingType.GetStartPosition();
    while (pos) {
        int32_t deal = 0;
        CTPSettingType* entry = nullptr;
        src.m_mapTPSettingType.GetNextAssoc(pos, deal, entry);
        // Each record is cloned, since both objects delete their own. A deal type the source lacks
        // is missing here too.
        if (entry) m_mapTPSettingType.SetAt(deal, new CTPSettingType(*entry));
    }
    // Made even when the source has none; the limits then stand at their defaults.
    m_pSafeSetting = new CTradeSafeSetting();
    if (src.m_pSafeSetting) *m_pSafeSetting = *src.m_pSafeSetting;
    return *this;
}

void CTradePriceSetting::CheckVersionData()
{
    DealMgrParam param;
    // Without a deal manager the default-constructed param decides.
    if (CDealMgr* mgr = DealMgr()) mgr->GetParam(&param);
    if (param.nBrokerType == BROKER_DRQ) CheckDRQData();
    else if (param.nBrokerType == BROKER_PEV) CheckPEVData();
}

void CTradePriceSetting::CheckDRQData()
{
    for (int32_t deal = 0; deal <= 6; ++deal) {
        // Overrides what the settings file said, as LoadSaveData ends with this check; the next
        // save then writes the forced value.
        if (CTPSettingType* e = GetTPSettingType(deal)) e->m_nShowBarRTPrice = 0;
    }
    m_nSTOCKClearType = m_nTFXClearType = m_nOPTIONClearType = m_nHKClearType = 770;
}

void CTradePriceSetting::CheckPEVData()
{
    // Two general preferences are forced here as well, which the DRQ fix-up leaves alone.
    m_nBTWhere = 0;
    m_nUseMarket = 0;
    for (int32_t deal = 0; deal <= 6; ++deal) {
        if (CTPSettingType* e = GetTPSettingType(deal)) {
            e->m_nBarPriceType = 0;
            e->m_nRTBSType = 0;
            e->m_nShowBarRTPrice = 0;
        }
    }
    m_nSTOCKClearType = m_nTFXClearType = m_nOPTIONClearType = m_nHKClearType = 770;
}
