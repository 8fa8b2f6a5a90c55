// The user's trade settings: order-bar and order-window preferences, one set of
// defaults per deal type (CTPSettingType), the per-market clear types and the
// safety limits (CTradeSafeSetting) that the send pipeline checks. The host's
// settings pages and the library's order windows read and write them; they are
// kept in "TradeSetting.xml" (LoadSaveData, GetSaveData, Load, Save).
#pragma once

#include "msxml/XmlDom.h"
#include "win/Collections.h"
#include "win/String.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One deal type's order-window defaults; copied by value.
class CTPSettingType
{
public:
    CTPSettingType() = default;
    CTPSettingType(int32_t deal, int32_t barPriceType, int32_t rtbsType, int32_t showBarRTPrice)
        : m_eDealType(deal), m_nBarPriceType(barPriceType), m_nRTBSType(rtbsType), m_nShowBarRTPrice(showBarRTPrice)
    {
    }
    CTPSettingType(const CTPSettingType&) = default;
    CTPSettingType& operator=(const CTPSettingType&) = default;

    int32_t GetDealType() const { return m_eDealType; }
    int32_t GetBarPriceType() const { return m_nBarPriceType; }
    void SetBarPriceType(int32_t v) { m_nBarPriceType = v; }
    int32_t GetRTBSType() const { return m_nRTBSType; }
    void SetRTBSType(int32_t v) { m_nRTBSType = v; }
    int32_t GetShowBarRTPrice() const { return m_nShowBarRTPrice; }
    void SetShowBarRTPrice(int32_t v) { m_nShowBarRTPrice = v; }
    int32_t GetDefPieces() const { return m_nDefPieces; }
    void SetDefPieces(int32_t v) { m_nDefPieces = v; }
    int32_t GetDefShares() const { return m_nDefShares; }
    void SetDefShares(int32_t v) { m_nDefShares = v; }
    int32_t GetDefBuySell() const { return m_eDefBuySell; }
    void SetDefBuySell(int32_t v) { m_eDefBuySell = v; }
    int32_t GetSaveOT16() const { return m_nSaveOT16; }
    void SetSaveOT16(int32_t v) { m_nSaveOT16 = v; }

    // The deal type's "Item" element of the settings file (no line break).
    CString SaveFmt() const;

private:
    friend class CTradePriceSetting;
    int32_t m_eDealType = 99;  // NX_DEAL; 99 none
    int32_t m_nBarPriceType = 0;
    int32_t m_nRTBSType = 0;
    int32_t m_nShowBarRTPrice = 0;
    int32_t m_nDefPieces = 1;
    int32_t m_nDefShares = 1;
    int32_t m_eDefBuySell = 'N';  // NX_BS: 'B', 'S' or 'N'
    int32_t m_nSaveOT16 = 0;
};

// The user's safety limits. Each product list keeps the order and repeats the
// user gave; its set answers membership. A list and its set change together.
class CTradeSafeSetting
{
public:
    CTradeSafeSetting() = default;
    CTradeSafeSetting(const CTradeSafeSetting&) = delete;
    virtual ~CTradeSafeSetting() = default;
    CTradeSafeSetting& operator=(const CTradeSafeSetting& src);

    DWORD GetSTOCKSetting() const { return m_dwSTOCKSetting; }
    void SetSTOCKSetting(DWORD v) { m_dwSTOCKSetting = v; }
    DWORD GetTFXSetting() const { return m_dwTFXSetting; }
    void SetTFXSetting(DWORD v) { m_dwTFXSetting = v; }
    DWORD GetHKSetting() const { return m_dwHKSetting; }
    void SetHKSetting(DWORD v) { m_dwHKSetting = v; }
    int32_t GetSTOCKOrder() const { return m_nSTOCKOrder; }
    void SetSTOCKOrder(int32_t v) { m_nSTOCKOrder = v; }
    int32_t GetSTOCKVol() const { return m_nSTOCKVol; }
    void SetSTOCKVOL(int32_t v) { m_nSTOCKVol = v; }
    int32_t GetTFXVol() const { return m_nTFXVol; }
    void SetTFXVOL(int32_t v) { m_nTFXVol = v; }
    int32_t GetSTOCKMoney() const { return m_nSTOCKMoney; }
    void SetSTOCKMoney(int32_t v) { m_nSTOCKMoney = v; }
    int32_t GetHKSettleCurType() const { return m_nHKSettleCurType; }
    void SetHKSettleCurType(int32_t v) { m_nHKSettleCurType = v; }
    int32_t GetSTOCKQuota1() const { return m_nSTOCKQuota1; }
    void SetSTOCKQuota1(int32_t v) { m_nSTOCKQuota1 = v; }
    int32_t GetSTOCKQuota2() const { return m_nSTOCKQuota2; }
    void SetSTOCKQuota2(int32_t v) { m_nSTOCKQuota2 = v; }
    double GetOrderBuyPercent() const { return m_dOrderBuyPercent; }
    void SetOrderBuyPercent(double v) { m_dOrderBuyPercent = v; }
    double GetOrderSellPercent() const { return m_dOrderSellPercent; }
    void SetOrderSellPercent(double v) { m_dOrderSellPercent = v; }
    int32_t GetSTOCKDetailSet() const { return m_nSTOCKDetailSet; }
    void SetSTOCKDetailSet(int32_t v) { m_nSTOCKDetailSet = v; }
    int32_t GetTFXDetailSet() const { return m_nTFXDetailSet; }
    void SetTFXDetailSet(int32_t v) { m_nTFXDetailSet = v; }

    // The deny list ("NoProd") and the allow list ("UseProd").
    CString GetStringNoProd() const { return m_noProd.Join(); }
    CString GetStringUseProd() const { return m_useProd.Join(); }
    void SetStringNoProd(const CString& text) { m_noProd.AssignText(text.view()); }
    void SetStringUseProd(const CString& text) { m_useProd.AssignText(text.view()); }
    void GetArNoProd(CStringArray& out) const { m_noProd.GetList(out); }
    void GetArUseProd(CStringArray& out) const { m_useProd.GetList(out); }
    void SetArNoProd(const CStringArray& in) { m_noProd.Assign(in); }
    void SetArUseProd(const CStringArray& in) { m_useProd.Assign(in); }
    int ISNoUseProd(CString id) const;
    int ISUseProd(CString id) const;

private:
    // A product list: its codes in the order given, and sorted, for the
    // look-ups of every order. A list of thousands of codes is read on every
    // load: the codes stay in one text, not a string each.
    class CProdList {
    public:
        // The entries of an array, empty ones included.
        void Assign(const CStringArray& list);
        // The codes of a comma-separated text; empty ones are left out.
        void AssignText(std::string_view text);
        void GetList(CStringArray& out) const;
        CString Join() const;  // the codes with a comma between, empty entries left out
        bool Contains(std::string_view id) const;

    private:
        using Code = std::pair<uint32_t, uint32_t>;  // offset and length in m_text
        std::string_view At(const Code& c) const { return std::string_view(m_text.data() + c.first, c.second); }
        void Sort();
        std::string m_text;
        std::vector<Code> m_codes;   // in the order given
        std::vector<Code> m_sorted;  // by code
    };

    DWORD m_dwSTOCKSetting = 0;
    DWORD m_dwTFXSetting = 0;
    DWORD m_dwHKSetting = 0;
    int32_t m_nSTOCKOrder = 0;
    int32_t m_nSTOCKVol = 0;
    int32_t m_nTFXVol = 0;
    int32_t m_nSTOCKMoney = 0;
    int32_t m_nHKSettleCurType = 0;
    int32_t m_nSTOCKQuota1 = 0;
    int32_t m_nSTOCKQuota2 = 0;
    double m_dOrderBuyPercent = 0;
    double m_dOrderSellPercent = 0;
    int32_t m_nSTOCKDetailSet = 0;
    int32_t m_nTFXDetailSet = 0;
    CProdList m_noProd;
    CProdList m_useProd;
};

class CTradePriceSetting
{
public:
    CTradePriceSetting() = default;
    CTradePriceSetting(const CTradePriceSetting&) = delete;
    virtual ~CTradePriceSetting();
    CTradePriceSetting& operator=(const CTradePriceSetting& src);  // deep copy

    // Resets the preferences, rebuilds the deal types 0 to 6 and the safety
    // settings and applies the broker fix-up; 1, or 0 when an entry cannot be made.
    int Init();
    void Clear();
    CTPSettingType* GetTPSettingType(int32_t deal) const;
    CTradeSafeSetting* GetSafeSetting() const { return m_pSafeSetting; }

    // The settings file (its MainAccount element belongs to the main accounts).
    int LoadSaveData(const IXMLDOMDocument2Ptr& doc);
    CString GetSaveData() const;
    int Load(const CString& strBaseFolder);  // <base>\User\Data\TradeSetting.xml
    int Save(const CString& strFolder);      // <folder>\TradeSetting.xml, without main accounts

    int32_t GetBTWhere() const { return m_nBTWhere; }
    void SetBTWhere(int32_t v) { m_nBTWhere = v; }
    int32_t GetStockBarType() const { return m_nStockBarType; }
    void SetStockBarType(int32_t v) { m_nStockBarType = v; }
    int32_t GetUseMarket() const { return m_nUseMarket; }
    void SetUseMarket(int32_t v) { m_nUseMarket = v; }
    int32_t GetTradeBarPaneType() const { return 0; }  // always 0
    void SetTradeBarPaneType(int32_t) { m_nTradeBarPaneType = 0; }
    int32_t GetSTOCKClearType() const { return m_nSTOCKClearType; }
    void SetSTOCKClearType(int32_t v) { m_nSTOCKClearType = v; }
    int32_t GetTFXClearType() const { return m_nTFXClearType; }
    void SetTFXClearType(int32_t v) { m_nTFXClearType = v; }
    int32_t GetOPTIONClearType() const { return m_nOPTIONClearType; }
    void SetOPTIONClearType(int32_t v) { m_nOPTIONClearType = v; }
    int32_t GetHKClearType() const { return m_nHKClearType; }
    void SetHKClearType(int32_t v) { m_nHKClearType = v; }
    int32_t GetLoginCACheck() const { return m_nLoginCACheck; }
    void SetLoginCACheck(int32_t v) { m_nLoginCACheck = v; }
    int32_t GetMyHoldingType() const { return m_nMyHoldingType; }
    void SetMyHoldingType(int32_t v) { m_nMyHoldingType = v; }
    int32_t GetSettlement() const { return m_nSettlement; }
    void SetSettlement(int32_t v) { m_nSettlement = v; }
    int32_t GetPriceToOrder() const { return m_nPriceToOrder; }
    void SetPriceToOrder(int32_t v) { m_nPriceToOrder = v; }
    int32_t GetRTQuantity() const { return m_nRTQuantity; }
    void SetRTQuantity(int32_t v) { m_nRTQuantity = v; }
    int32_t GetShowBorrowSell() const { return m_nShowBorrowSell; }
    void SetShowBorrowSell(int32_t v) { m_nShowBorrowSell = v; }
    int32_t GetSplitVol() const { return m_nSplitVol; }
    void SetSplitVol(int32_t v) { m_nSplitVol = v; }
    int32_t GetSplit() const { return m_nSplit; }
    void SetSplit(int32_t v) { m_nSplit = v; }
    int32_t GetSplitOddVol() const { return m_nSplitOddVol; }
    void SetSplitOddVol(int32_t v) { m_nSplitOddVol = v; }
    int32_t GetSplitOdd() const { return m_nSplitOdd; }
    void SetSplitOdd(int32_t v) { m_nSplitOdd = v; }
    int32_t GetViewSyncAccTrade() const { return m_nViewSyncAccTrade; }
    void SetViewSyncAccTrade(int32_t v) { m_nViewSyncAccTrade = v; }
    int32_t GetViewSyncAccView() const { return m_nViewSyncAccView; }
    void SetViewSyncAccView(int32_t v) { m_nViewSyncAccView = v; }
    CString GetShowTT11Hint() const { return m_strShowTT11Hint; }
    void SetShowTT11Hint(CString v) { m_strShowTT11Hint = std::move(v); }

protected:
    void CheckVersionData();
    void CheckDRQData();
    void CheckPEVData();
    void CheckQOVData() {}
    void CheckHVRData() {}
    void CheckROXUData() {}

private:
    int32_t m_nBTWhere = 0;
    int32_t m_nStockBarType = 2;
    int32_t m_nUseMarket = 0;
    int32_t m_nTradeBarPaneType = 0;
    int32_t m_nSTOCKClearType = 770;
    int32_t m_nTFXClearType = 770;
    int32_t m_nOPTIONClearType = 770;
    int32_t m_nHKClearType = 770;
    int32_t m_nLoginCACheck = 0;
    int32_t m_nMyHoldingType = 0;
    int32_t m_nSettlement = 0;
    CMap<int32_t, int32_t, CTPSettingType*, CTPSettingType*> m_mapTPSettingType{10};
    CTradeSafeSetting* m_pSafeSetting = nullptr;
    int32_t m_nPriceToOrder = 1;
    int32_t m_nRTQuantity = 0;
    int32_t m_nShowBorrowSell = 0;
    int32_t m_nSplitVol = 0;
    int32_t m_nSplit = 0;
    int32_t m_nSplitOddVol = 999;
    int32_t m_nSplitOdd = 0;
    int32_t m_nViewSyncAccTrade = 0;
    int32_t m_nViewSyncAccView = 1;
    CString m_strShowTT11Hint;
};

// Attribute values written into the settings files, escaped so that the file
// loads again and gives back every byte the text holds (vx::xml::EscapeText).
CString EscapeSettingText(const CString& text);
// Writes a settings file whole (temporary file and rename); 0 when it failed,
// with the old file untouched. A file there that does not load is first kept
// as "<file>.bad" (once per broken file); when it cannot be kept, nothing is
// written. What happened is logged under where and tag.
int WriteSettingFile(LPCSTR where, LPCSTR tag, const CString& strPath, const CString& strText);
// Logs that a settings file that is there did not load (a missing one is no problem).
void LogUnreadableSettingFile(LPCSTR where, LPCSTR tag, const CString& strPath);
