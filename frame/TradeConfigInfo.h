// The records that the deal manager fills from a trade service's configuration
// sections: markets, exchanges, currencies, quote-source rules, act-report
// columns, view settings, trade defaults and order-bar settings, and the small
// exported records that travel with them. The readers append records to the
// caller's containers; the caller owns and deletes them.
#pragma once

#include "win/Collections.h"
#include "win/String.h"

// A currency or an exchange of a trade service ("Currency", "Exchange" items).
class CCurrencyInfo
{
public:
    CCurrencyInfo() = default;
    CCurrencyInfo(const CString& id, const CString& display) : m_strID(id), m_strDisplay(display) {}
    CCurrencyInfo(const CCurrencyInfo&) = default;
    CCurrencyInfo(CCurrencyInfo&&) = default;
    CCurrencyInfo& operator=(const CCurrencyInfo&) = default;
    CCurrencyInfo& operator=(CCurrencyInfo&&) = default;

    CString m_strID;
    CString m_strDisplay;
};

class CExchangeInfo
{
public:
    CExchangeInfo() = default;
    CExchangeInfo(const CString& id, const CString& display) : m_strID(id), m_strDisplay(display) {}
    CExchangeInfo(const CExchangeInfo&) = default;
    CExchangeInfo(CExchangeInfo&&) = default;
    CExchangeInfo& operator=(const CExchangeInfo&) = default;
    CExchangeInfo& operator=(CExchangeInfo&&) = default;

    CString m_strID;
    CString m_strDisplay;
};

// One market of a trade service ("Market" items).
class CMarketInfo
{
public:
    CMarketInfo() = default;
    CMarketInfo(const CString& id, const CString& code, const CString& display, int32_t symbolGroup, int32_t dealType,
                int32_t dp)
        : m_strID(id), m_strCode(code), m_strDisplay(display), m_nSymbolGroup(symbolGroup), m_eDealType(dealType), m_nDP(dp)
    {
    }
    CMarketInfo(const CMarketInfo&) = default;
    CMarketInfo& operator=(const CMarketInfo&) = default;

    CString m_strID;
    CString m_strCode;
    CString m_strDisplay;
    CString m_strCurrency;
    CString m_strTradeExch;
    int32_t m_nSymbolGroup = 11;
    int32_t m_eDealType = 4;  // NX_DEAL
    int32_t m_nDP = 3;
    int32_t m_nDispDP = 3;
    int32_t m_nAvgDp = 3;
    int32_t m_nOddDP = 0;
    int32_t m_nMarketPrice = 1;
    int32_t m_nGTC = 0;
    int32_t m_nFooterIndex = 0;  // set by the reader
    int32_t m_nAddAllGroup = 0;
    int32_t m_nSymbolCol = 2;
    int32_t m_nTT = 0;  // set by the reader
};

// One quote-source rule of a stock or futures group ("Source" section).
class CSourceInfo
{
public:
    CSourceInfo() = default;
    CSourceInfo(const CString& tradeID, const CString& tradeName, const CString& cid)
        : m_strTradeID(tradeID), m_strTradeName(tradeName), m_strCID(cid)
    {
    }
    CSourceInfo(const CSourceInfo&) = default;
    CSourceInfo(CSourceInfo&&) = default;
    CSourceInfo& operator=(const CSourceInfo&) = default;
    CSourceInfo& operator=(CSourceInfo&&) = default;

    CString m_strTradeID;
    CString m_strTradeName;
    CString m_strCID;
    int32_t m_nOrder = 0;  // position among the rules stored for its group, from 0
};

// One column or entry of an act report.
class CActReportInfo
{
public:
    CActReportInfo() = default;
    CActReportInfo(int32_t id, int32_t oft, int32_t visible, const CString& display, const CString& cmd)
        : m_nID(id), m_nOFT(oft), m_nVisible(visible), m_strDisplay(display), m_strCmd(cmd)
    {
    }
    CActReportInfo(const CActReportInfo&) = default;
    CActReportInfo(CActReportInfo&&) = default;
    CActReportInfo& operator=(const CActReportInfo&) = default;
    CActReportInfo& operator=(CActReportInfo&&) = default;

    int32_t m_nID = 0;
    int32_t m_nOFT = 0;
    int32_t m_nVisible = 1;
    CString m_strDisplay;
    CString m_strCmd;
};
using CActReportList = CTypedPtrArray<CPtrArray, CActReportInfo*>;

// One item of the "ViewSetting" section.
struct ViewSetting {
    int32_t ID = 0;
    int32_t Range = -1;
    CString Url;
    int32_t Refresh = -1;
    CString ExtraData;
    int32_t Scope = -1;
};

// The "TradeDefault" section of the active service.
struct TradeDefaultSetting {
    int32_t BS = 'N';
    int32_t EnableGTC = 0;
    int32_t RowColorType = 0;
    int32_t ConfirmAC = 0;
    int32_t AutoOffset = 0;
    int32_t HKDirt = 0;
    int32_t IOrderType = 0;
    int32_t FirstTimePW = 0;
    int32_t SendLimit = 0;
    int32_t TradeBarClearType = 2;
    int32_t OverseaETFUnit = 1;
    int32_t ExecDelayTime = 0;
    int32_t NewsEmbed = 0;
    double CreditLoadModifyRate = 0.05;
    int32_t IntradayOddLot = 0;
};

// One item of the "TradeBarSetting" section: what a deal type's order bar offers.
struct TradeBarSetting {
    int32_t Deal = 99;
    int32_t Offset = 15;  // 1 open, 2 close, 4 auto, 8 day trade
    int32_t Cond = 7;
    int32_t FOKAct = 1;
    int32_t IOCAct = 1;
};

// A broker of the emerging board, as its order windows show it.
class CBrokerInfoData
{
public:
    CBrokerInfoData() = default;
    CBrokerInfoData(const CString& id, const CString& display, const CString& text3, const CString& text4)
        : m_strID(id), m_strDisplay(display), m_strText3(text3), m_strText4(text4)
    {
    }
    CBrokerInfoData(const CBrokerInfoData&) = default;
    CBrokerInfoData(CBrokerInfoData&&) = default;
    CBrokerInfoData& operator=(const CBrokerInfoData&) = default;
    CBrokerInfoData& operator=(CBrokerInfoData&&) = default;
    CString GetDisplay() const { return m_strDisplay; }

    CString m_strID;
    CString m_strDisplay;
    CString m_strText3;
    CString m_strText4;
};

// Exported records that nothing in the library fills.
struct TabData {
    int32_t nValue = 0;
    CString strText1;
    CString strText2;
    int32_t nValues[5] = {0, 0, 0, 0, 0};
};
struct FieldFormat {
    int32_t nValue1 = 0;
    int32_t nValue2 = 0;
    int32_t nValue3 = 0;
};

// A named symbol list of the symbol search dialog (name and symbol ids).
class CPrivateNode
{
public:
    CPrivateNode() = default;
    CPrivateNode(const CString& name, const CString& ids) : m_strName(name), m_strIDs(ids) {}
    CPrivateNode(const CPrivateNode&) = default;
    CPrivateNode(CPrivateNode&&) = default;
    CPrivateNode& operator=(const CPrivateNode&) = default;
    CPrivateNode& operator=(CPrivateNode&&) = default;

    CString m_strName;
    CString m_strIDs;
};
