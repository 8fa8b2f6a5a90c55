// Configuration sections that list what a service trades (markets, exchanges,
// currencies, quote sources, cloud symbol lists, rates, offset choices) and its
// act reports, actions and security settings.
#include "frame/DealMgrConfig.h"

#include "frame/SettingsLog.h"

using vx::config::ForEachItem;
using vx::config::OpenSection;

namespace {
// Currencies and exchanges are the same two-text record.
template <class Info>
int ReadIdDisplayList(CDealMgr& mgr, const CString& strTSID, LPCTSTR section, CTypedPtrArray<CPtrArray, Info*>& arr)
{
    // A section that is absent or does not parse gives 0 and leaves arr as it was, so the result
    // looks the same as that of a section without a usable item.
    CXTPPropExchangeXMLNode px(TRUE, nullptr, section);
    if (!OpenSection(mgr, strTSID, section, px)) return 0;
    int count = 0;
    ForEachItem(&px, "Item", true, [&](CXTPPropExchange* item) {
        CString id, display;
        PX_String(item, "ID", id, "");
        PX_String(item, "Display", display, "");
        // Both texts are required. A skipped item is not counted, so the result is the number of
        // records this call appended, not the size of arr.
        if (id.IsEmpty() || display.IsEmpty()) return;
        // The array holds plain pointers and does not free them, so the records pass to whoever
        // owns arr. Nothing is cleared first: a second call on the same array appends the list
        // again.
        arr.Add(new Info(id, display));
        ++count;
    });
    return count;
}

// Ties the name of a child section to the key under which that group's map is stored in the
// caller's pMap.
struct Group {
    LPCTSTR name;
    WORD number;
};
}  // namespace

int CDealMgr::GetSupportCurrency(const CString& strTSID, CTypedPtrArray<CPtrArray, CCurrencyInfo*>& arr)
{
    return ReadIdDisplayList(*this, strTSID, "Currency", arr);
}

int CDealMgr::GetSupportExchange(const CString& strTSID, CTypedPtrArray<CPtrArray, CExchangeInfo*>& arr)
{
    return ReadIdDisplayList(*this, strTSID, "Exchange", arr);
}

int CDealMgr::GetSupportMarket(const CString& strTSID, CTypedPtrArray<CPtrArray, CMarketInfo*>& arr)
{
    CXTPPropExchangeXMLNode px(TRUE, nullptr, "Market");
    if (!OpenSection(*this, strTSID, "Market", px)) return 0;
    int count = 0;
    ForEachItem(&px, "Item", true, [&](CXTPPropExchange* item) {
        CString id, code, display, tradeExch, currency;
        DWORD group = 0, deal = 4, dp = 3, dispDp = 0, avgDp = 0, oddDp = 0;
        int marketPrice = 0, gtc = 0, footer = 0, addAll = 0, symbolCol = 2, tt = 10;
        PX_String(item, "ID", id, "");
        PX_String(item, "Code", code, "");
        PX_String(item, "Display", display, "");
        PX_DWord(item, "SymbolGroup", group, 0);
        PX_DWord(item, "DealType", deal, 4);
        PX_DWord(item, "DP", dp, 3);
        // Each of these defaults is the value just read, so DP, DispDP and AvgDp must be read in
        // this order. With DP=2 alone all three become 2; with DP=2 and DispDP=1 the average takes
        // 1; with none given all are 3. OddDP does not inherit and falls back to 0.
        PX_DWord(item, "DispDP", dispDp, dp);
        PX_DWord(item, "AvgDp", avgDp, dispDp);
        PX_Int(item, "MarketPrice", marketPrice, 0);
        PX_DWord(item, "OddDP", oddDp, 0);
        PX_Int(item, "GTC", gtc, 0);
        PX_Int(item, "FooterIndex", footer, 0);
        PX_Int(item, "AddAllGroup", addAll, 0);
        PX_Int(item, "SymbolCol", symbolCol, 2);
        PX_Int(item, "TT", tt, 10);
        PX_String(item, "TradeExch", tradeExch, "");
        PX_String(item, "Currency", currency, "");
        // Only these three texts are required; TradeExch and Currency may stay empty. The test
        // comes before the allocation, so a rejected item leaves nothing to free.
        if (id.IsEmpty() || code.IsEmpty() || display.IsEmpty()) return;
        auto* m = new CMarketInfo(id, code, display, static_cast<int32_t>(group), static_cast<int32_t>(deal),
                                  static_cast<int32_t>(dp));
        m->m_nDispDP = static_cast<int32_t>(dispDp);
        m->m_nAvgDp = static_cast<int32_t>(avgDp);
        m->m_nOddDP = static_cast<int32_t>(oddDp);
        m->m_nMarketPrice = marketPrice;
        m->m_nGTC = gtc;
        m->m_nFooterIndex = footer;
        m->m_nAddAllGroup = addAll;
        m->m_nSymbolCol = symbolCol;
        m->m_nTT = tt;
        m->m_strCurrency = currency;
        m->m_strTradeExch = tradeExch;
        arr.Add(m);
        ++count;
    });
    return count;
}

int CDealMgr::GetSourceList(const CString& strTSID, CMapWordToPtr* pMap)
{
    if (!pMap) return 0;
    CXTPPropExchangeXMLNode px(TRUE, nullptr, "Source");
    if (!OpenSection(*this, strTSID, "Source", px)) return 0;
    int total = 0;
    for (const Group& g : {Group{"Stock", 1}, Group{"Future", 2}}) {
        if (!px.IsSectionExists(g.name)) continue;
        // The inner map is stored even if the group turns out to have no rules, so a result of 0
        // can still come with new, empty maps in pMap.
        auto* inner = new CMapStringToPtr(10);
        CXTPPropExchangeSection sec(px.GetSection(g.name));
        // Numbering restarts in each group and advances only for rules that are kept, so a dropped
        // duplicate leaves no gap: three rules with the second a duplicate get 0 and 1.
        int order = 0;
        ForEachItem(&sec, "Rule", false, [&](CXTPPropExchange* rule) {
            CString tradeID, tradeName, cid;
            PX_String(rule, "TradeID", tradeID, "");
            PX_String(rule, "TradeName", tradeName, "");
            PX_String(rule, "CID", cid, "");
            // Rules are filed by CID, or by TradeID when CID is empty, and both share one key
            // space. After a rule with TradeID A and no CID, a rule with CID A is dropped as a
            // duplicate.
            CString key = cid.IsEmpty() ? tradeID : cid;
            void* found = nullptr;
            if (inner->Lookup(key, found)) return;  // the first rule of a key wins
            auto* info = new CSourceInfo(tradeID, tradeName, cid);
            info->m_nOrder = order++;
            inner->SetAt(key, info);
            ++total;
        });
        // A group read twice into the same map replaces its earlier inner map
        // (and the rules it held, which the caller could no longer reach).
        void* old = nullptr;
        // The casts rely on pMap holding under 1 and 2 nothing but maps built by this method. The
        // rules are deleted one by one before their map, since a map of void pointers does not
        // delete its values.
        if (pMap->Lookup(g.number, old) && old) {
            auto* oldMap = static_cast<CMapStringToPtr*>(old);
            POSITION pos = oldMap->GetStartPosition();
            while (pos) {
                CString k;
                void* v = nullptr;
                oldMap->GetNextAssoc(pos, k, v);
                delete static_cast<CSourceInfo*>(v);
            }
            delete oldMap;
        }
        pMap->SetAt(g.number, inner);
    }
    return total;
}

int CDealMgr::GetCloudeSymbolList(const CString& strTSID, CMapWordToPtr* pMap, bool bDirection)
{
    if (!pMap) return 0;
    CXTPPropExchangeXMLNode px(TRUE, nullptr, "CloudeSymbol");
    if (!OpenSection(*this, strTSID, "CloudeSymbol", px)) return 0;
    int count = 0;
    for (const Group& g : {Group{"Stock", 1}, Group{"Future", 2}, Group{"HK", 3}}) {
        if (!px.IsSectionExists(g.name)) continue;
        auto* inner = new CMapStringToString(10);
        CXTPPropExchangeSection sec(px.GetSection(g.name));
        ForEachItem(&sec, "Item", true, [&](CXTPPropExchange* item) {
            CString broker, zk;
            PX_String(item, "BrokerID", broker, "");
            PX_String(item, "ZKID", zk, "");
            // bDirection picks which id is the key: true finds the BrokerID from a ZKID, false the
            // ZKID from a BrokerID. A repeated key keeps the later item, yet both are counted, so
            // the result is items read and not entries stored.
            if (bDirection) inner->SetAt(zk, broker);
            else inner->SetAt(broker, zk);
            ++count;
        });
        // A group without items is not stored, and whatever pMap already held under that number
        // stays in place. GetSourceList differs here, as it stores an empty map.
        if (inner->IsEmpty()) {
            delete inner;
            continue;
        }
        void* old = nullptr;
        // Deleting the old map is enough, because its values are strings held by the map itself
        // and not pointers to records.
        if (pMap->Lookup(g.number, old)) delete static_cast<CMapStringToString*>(old);
        pMap->SetAt(g.number, inner);
    }
    return count;
}

int CDealMgr::GetRate(const CString& strTSID, const CString& strSection, CString& strText)
{
    // The section text is handed on unparsed, so a result of 1 says only that there is text, not
    // that it is well formed. On 0 strText keeps what the caller had in it.
    CString text = GetConfigExtraXml(strTSID, strSection);
    if (text.IsEmpty()) return 0;
    strText = text;
    return 1;
}

void CDealMgr::GetOffSetAry(NX_DEAL eDeal, CArray<NX_OFFSET, NX_OFFSET>& arrOffset, CStringArray& arrText)
{
    struct Row {
        NX_OFFSET offset;
        UINT textId;
        int bit;
    };
    // The row order is the order in which the choices are added, so auto comes first although its
    // bit is 4.
    static const Row kRows[] = {
        {NX_OFFSET_AUTO, 49196, 4}, {NX_OFFSET_OPEN, 49026, 1}, {NX_OFFSET_CLOSE, 49027, 2}, {NX_OFFSET_DAYTRADE, 49028, 8}};
    TradeBarSetting setting;
    // All four bits are preset, so a successful read that leaves Offset alone offers every choice.
    // If the read fails the mask is 7, which offers auto, open and close but not day trade.
    setting.Offset = 15;
    int mask = GetTradeBarSetting(GetActServiceTSID(), eDeal, setting) ? setting.Offset : 7;
    for (const Row& r : kRows) {
        // A mask of 5 passes the rows with bits 4 and 1, giving auto and open. Offset and text are
        // added in pairs, so arrays that start out empty keep matching indexes.
        if (!(mask & r.bit)) continue;
        arrOffset.Add(r.offset);
        CString text;
        text.LoadString(r.textId);
        arrText.Add(text);
    }
}

// ---- act reports, actions and security settings

int CDealMgr::DoGetActReportInfo(CXTPPropExchange* pPX, CActReportList& list)
{
    if (!pPX) return 0;
    int count = 0;
    ForEachItem(pPX, "Item", true, [&](CXTPPropExchange* item) {
        DWORD id = 0xFFFFFFFF, visible = 1, oft = 0;
        CString display, cmd;
        PX_DWord(item, "ID", id, 0xFFFFFFFF);
        PX_DWord(item, "Visible", visible, 1);
        PX_DWord(item, "OFT", oft, 0);
        PX_String(item, "Display", display, "");
        PX_String(item, "Cmd", cmd, "");
        // 0xFFFFFFFF marks an ID that was not given, so 0 is a valid ID, whereas OFT must be
        // nonzero. An item with Visible 0 is still added and carries the flag along.
        if (id == 0xFFFFFFFF || oft == 0 || display.IsEmpty() || cmd.IsEmpty()) return;
        list.Add(new CActReportInfo(static_cast<int32_t>(id), static_cast<int32_t>(oft), static_cast<int32_t>(visible),
                                    display, cmd));
        ++count;
    });
    return count;
}

int CDealMgr::GetActReportInfo(const CString& strTSID, CActReportList& list)
{
    CXTPPropExchangeXMLNode px(TRUE, nullptr, "ActReport");
    if (!OpenSection(*this, strTSID, "ActReport", px)) return 0;
    return DoGetActReportInfo(&px, list);
}

int CDealMgr::GetActReportInfoList(const CString& strTSID, CMapWordToPtr* pMap)
{
    if (!pMap) return 0;
    CXTPPropExchangeXMLNode px(TRUE, nullptr, "ActReportV2List");
    if (!OpenSection(*this, strTSID, "ActReportV2List", px)) return 0;
    int count = 0;
    // Each report is a section with its own Item children, which is why DoGetActReportInfo can
    // read it just as it reads the whole ActReport section.
    ForEachItem(&px, "ActReportV2", false, [&](CXTPPropExchange* report) {
        DWORD type = 0;
        PX_DWord(report, "Type", type, 0);
        if (type == 0) return;
        auto* list = new CActReportList;
        // A report that yields no entry is dropped before the map is touched, so it cannot
        // displace an earlier list of the same type.
        if (DoGetActReportInfo(report, *list) == 0) {
            delete list;
            return;
        }
        // A later report of the same type replaces the earlier list, freed here.
        WORD key = static_cast<WORD>(type);
        void* old = nullptr;
        if (pMap->Lookup(key, old) && old) {
            auto* oldList = static_cast<CActReportList*>(old);
            // The entries are reached through the list, so they have to be deleted before it.
            for (INT_PTR i = 0; i < oldList->GetSize(); ++i) delete oldList->GetAt(i);
            delete oldList;
        }
        pMap->SetAt(key, list);
        ++count;
    });
    return count;
}

int CDealMgr::GetActionList(const CString& strTSID, CMap<int, int, CString, LPCTSTR>* pMap)
{
    if (!pMap) return 0;
    CXTPPropExchangeXMLNode px(TRUE, nullptr, "ActionList");
    if (!OpenSection(*this, strTSID, "ActionList", px)) return 0;
    int count = 0;
    // An exception ends the reading and reaches the caller, with the actions set so far left in
    // pMap.
    ForEachItem(&px, "Item", false, [&](CXTPPropExchange* item) {
        DWORD id = 0xFFFFFFFF;
        CString value;
        PX_DWord(item, "ID", id, 0xFFFFFFFF);
        PX_String(item, "Value", value, "");
        // Only the ID is required; an action with an empty Value is stored too. For a repeated ID
        // the later value replaces the earlier one, and both count.
        if (id == 0xFFFFFFFF) return;
        pMap->SetAt(static_cast<int>(id), value);
        ++count;
    });
    return count;
}

namespace {
// The trade service keeps one settings record a market family; each option is
// one of its values.
enum class SettingRecord { Stock, Future, Option, HK };

// Says where a deal type keeps one option: which settings record to fetch, and the position in
// that record's nValue.
struct DealOption {
    NX_DEAL deal;
    SettingRecord record;
    int index;
};

// Fetches the whole record anew on each call and picks one value from it. The index is not
// checked, so it must lie within nValue of the chosen record.
int SettingValue(ITSConfig& config, SettingRecord record, int index)
{
    switch (record) {
    case SettingRecord::Stock: {
        // The record starts zeroed and the getter's result is not looked at, so a getter that
        // writes nothing yields 0.
        NXP_STOCK_SETTING rec{};
        config.GetStockSetting(&rec);
        return rec.nValue[index];
    }
    case SettingRecord::Future: {
        NXP_FUTURE_SETTING rec{};
        config.GetFutureSetting(&rec);
        return rec.nValue[index];
    }
    case SettingRecord::Option: {
        NXP_OPTION_SETTING rec{};
        config.GetOptionSetting(&rec);
        return rec.nValue[index];
    }
    case SettingRecord::HK: {
        NXP_HK_SETTING rec{};
        config.GetHKSetting(&rec);
        return rec.nValue[index];
    }
    }
    return 0;
}

// The option's value for the deal type from its table; false when the table
// has no row for it.
template <size_t N>
bool ReadDealOption(ITSConfig& config, const DealOption (&table)[N], NX_DEAL eDeal, int& nOption)
{
    for (const DealOption& row : table) {
        // The first matching row decides. Without a match nOption is not written, so callers must
        // look at the result before using it.
        if (row.deal != eDeal) continue;
        nOption = SettingValue(config, row.record, row.index);
        return true;
    }
    return false;
}
}  // namespace

int CDealMgr::GetConfirmOption(NX_DEAL eDeal, int& nOption)
{
    // Emerging stocks share the stock record. NX_DEAL_FUTURE_M and NX_DEAL_OPTION_M have no row
    // here, unlike in GetShowPwdOption, so asking for them ends in the log message below.
    static const DealOption kConfirm[] = {
        {NX_DEAL_STOCK, SettingRecord::Stock, 0},   {NX_DEAL_EMERGE, SettingRecord::Stock, 0},
        {NX_DEAL_FUTURE, SettingRecord::Future, 0}, {NX_DEAL_OPTION, SettingRecord::Option, 0},
        {NX_DEAL_HK, SettingRecord::HK, 0}};
    CComPtr<ITSConfig> config = GetConfigObject();
    if (!config) return 0;
    if (ReadDealOption(*config, kConfirm, eDeal, nOption)) return 1;
    CString msg;
    msg.Format("Type error! eType:%d", static_cast<int>(eDeal));
    LogSettingsProblem("CDealMgr", "GetConfirmOption", msg);
    return 0;
}

int CDealMgr::GetShowPwdOption(NX_DEAL eDeal, int& nOption)
{
    // The position depends on the record: 2 for futures, 3 for the others. A type without a row
    // gives 0 and is not logged.
    static const DealOption kShowPwd[] = {
        {NX_DEAL_STOCK, SettingRecord::Stock, 3},     {NX_DEAL_EMERGE, SettingRecord::Stock, 3},
        {NX_DEAL_FUTURE, SettingRecord::Future, 2},   {NX_DEAL_FUTURE_M, SettingRecord::Future, 2},
        {NX_DEAL_OPTION, SettingRecord::Option, 3},   {NX_DEAL_OPTION_M, SettingRecord::Option, 3},
        {NX_DEAL_HK, SettingRecord::HK, 3}};
    CComPtr<ITSConfig> config = GetConfigObject();
    if (!config) return 0;
    return ReadDealOption(*config, kShowPwd, eDeal, nOption) ? 1 : 0;
}

int CDealMgr::GetCreditType()
{
    CComPtr<ITSConfig> config = GetConfigObject();
    // Without a configuration object the answer is 1, which a caller cannot tell from a stored 1.
    if (!config) return 1;
    return SettingValue(*config, SettingRecord::Stock, 1);
}

int CDealMgr::GetPwdSetting(const CString& strTSID, int& nMin, int& nMax)
{
    CXTPPropExchangeXMLNode px(TRUE, nullptr, "PWD");
    if (!OpenSection(*this, strTSID, "PWD", px)) return 0;
    // The values sit on the section itself and not on items, so ForEachItem is not used and
    // compact mode has to be switched on here.
    px.SetCompactMode(TRUE);
    PX_Int(&px, "Min", nMin, 0);
    PX_Int(&px, "Max", nMax, 0);
    return 1;
}

int CDealMgr::GetCASetting(const CString& strTSID, int& nDays)
{
    CXTPPropExchangeXMLNode px(TRUE, nullptr, "CASetting");
    if (!OpenSection(*this, strTSID, "CASetting", px)) return 0;
    px.SetCompactMode(TRUE);
    // The default of 30 applies only when the section exists but lacks the value. Without the
    // section the method returns 0 earlier and nDays is not written.
    PX_Int(&px, "WillExpireDay", nDays, 30);
    return 1;
}
