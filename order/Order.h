// COrder: the order record of the whole library. Every order window fills one,
// the checks validate it, the request builders convert it and the imports read
// results back into it. It adds to COrderBase the library's own values: value
// slots, result-data slots, sub-orders, group id, the request's free text and
// named extended attributes.
//
// Copy, assignment and Swap carry everything, strReqExtra and the extended
// attributes included: the send road builds requests from copies (splits,
// group expansion, re-sends), and those need the request text and leg data.
#pragma once

#include "order/OrderBase.h"
#include "order/OrderUtil.h"
#include "msxml/XmlDom.h"
#include "nxproxy/NXPOrderRecords.h"
#include "nxproxy/NXPResultRecords.h"

#include <boost/variant.hpp>

#include <map>
#include <vector>

class CStockKey;

// A general value slot: a truth value (the default), a character, three integer
// kinds, a single- or double-precision number or a text.
using COrderValue = boost::variant<bool, char, int, unsigned int, long, float, double, CString>;

// The per-record values of result rows: 84 32-bit slots; a double occupies two
// consecutive slots. Two-leg orders keep the legs' sides in slots 0 and 5.
union COrderResultData {
    int32_t nSlot[84];
    struct {
        int32_t eBS1;
        int32_t nPad[4];
        int32_t eBS2;
    } dsOptM;
};
static_assert(sizeof(COrderResultData) == 84 * 4);

class COrder : public COrderBase, public COrderUtil
{
public:
    enum { RESULT_SLOTS = 84, VALUE_SLOTS = 4 };

    COrder();
    COrder(const COrder& other) = default;
    COrder(COrder&& other) noexcept = default;
    explicit COrder(const COrderBase& base);
    COrder& operator=(const COrder& other) = default;
    COrder& operator=(COrder&& other) noexcept = default;
    ~COrder() override;

    // Orders are made and dropped a cache at a time: see OrderRooms.h.
    static void* operator new(size_t size);
    static void operator delete(void* p, size_t size) noexcept;

    void Swap(COrder& other);
    // COrderBase::Clear, then the result part; value slots, strReqExtra and the
    // extended attributes stay.
    void Clear();

    void DoPropExchange(CXTPPropExchange* px) override;

    // Result-data slot access; out-of-range slots read 0 and ignore writes.
    int32_t GetSlot(int i) const { return (i >= 0 && i < RESULT_SLOTS) ? varData.nSlot[i] : 0; }
    void SetSlot(int i, int32_t v) { if (i >= 0 && i < RESULT_SLOTS) varData.nSlot[i] = v; }
    double GetSlotDouble(int i) const;
    void SetSlotDouble(int i, double v);

    // The attribute form: one "<COrder ...></COrder>" line whose attributes
    // carry the fields. ReadXML of a text that is not one COrder element
    // changes nothing.
    CString GetXML() const;
    void ReadXML(CString text);
    // Makes the DOM document and loads text into it; 0 only when no document
    // can be made (a text that does not parse gives an empty document).
    static int ParseXMLFile(const CString& text, IXMLDOMDocument2Ptr& doc);

    // Quantity units of this order (see OrderUtil.h).
    int GetVolUnitType() const { return COrderUtil::GetVolUnitType(eType, eTT, eETT); }
    int GetVolUnitType2() const { return COrderUtil::GetVolUnitType2(eType, eTT, strProdID, eETT); }
    int GetVolUnit() const { return COrderUtil::GetVolUnit(eType, eTT, strProdID, eETT); }
    bool IsVolUnitKnown() const { return COrderUtil::IsVolUnitKnown(eType, eTT, strProdID, eETT); }
    CString GetVolUnitTypeString(int n) const { return COrderUtil::GetVolUnitTypeString(eType, eTT, strProdID, n, eETT); }

    // Checks (OrderCheck.cpp). Keys may be null: missing instrument data passes.
    ORDER_CHECK_ERROR IsValid(CStockKey* key, CStockKey* key2, AUTH_OPTION action);
    ORDER_CHECK_ERROR IsValidOrder(CStockKey* key, CStockKey* key2);
    ORDER_CHECK_ERROR IsValidModifyOrderPrice(CStockKey* key, CStockKey* key2);
    ORDER_CHECK_ERROR IsValidModifyOrder(CStockKey* key, CStockKey* key2);
    ORDER_CHECK_ERROR IsValidCancelOrder(CStockKey* key, CStockKey* key2);
    int IsValidSymbol() const { return COrderUtil::IsValidSymbol(strProdID); }
    int CheckVolValid(CStockKey* key);
    int GetMaxVol(CStockKey* key) const;
    ORDER_CHECK_ERROR IsValidPriceFutMulti(CStockKey* key, double price);
    ORDER_CHECK_ERROR IsValidPriceSpread(CStockKey* key, CStockKey* key2);
    ORDER_CHECK_ERROR IsValidPriceFutOpt(CStockKey* key, CStockKey* key2);
    // The quantity of an overseas order (the first step of its check): a fixed
    // amount within its decimals, whole shares in the symbol's lots (a sale on
    // an exchange of any size excepted). The forms ask it before they hand an
    // order on, so that no road sends what the confirmation would refuse.
    ORDER_CHECK_ERROR IsValidVolStockHK(CStockKey* key);

    // --- Proxy records, symbol helpers (OrderRequest.cpp, OrderImport*.cpp, OrderSymbol.cpp) ---
    // Request records: the record is zeroed first; 1 written, 0 refused (no side, or for
    // futures an offset or condition the proxy has no code for), and then it stays zeroed.
    int ExportNewOrderReqData(NXP_NEWORDER_INFO& rec);
    int ExportNewOrderReqData(NXP_TFX_NEWORDER_INFO& rec);
    int ExportChangeOrderReqData(NXP_CHANGEORDER_INFO& rec, int del);
    int ExportChangeOrderReqDataHK(NXP_CHANGEORDER_INFO& rec, int del);
    int ExportChangeTXFOrderReqData(NXP_TFX_CHANGEORDER_INFO& rec, int del);
    int ExportPreOrderReqData(NXP_CANCEL_PREORDERDEL_INFO& rec, int unused);
    void ResetNewOrderResData();
    void ResetChangeOrderResData();
    // Result records: fill the fields the record gives; 1 (0 for the futures report).
    int ImportQueryResData(const NXP_QUERYORDER_RECORD& r);
    int ImportHKQueryResData(const NXP_QUERYORDER_RECORD_HK& r);
    int ImportAuthQueryResData(const NXP_QUERYORDER_RECORD_HK& r);
    int ImportMatchResData(const NXP_QUERYMATCH_RECORD& r);
    int ImportHKMatchResData(const NXP_QUERYMATCH_RECORD_HK& r);
    int ImportMatchReportResData(const NXP_QUERYMATCH_RECORD_HK& r);
    int ImportQueryFutOptData(const NXP_TFX_QUERYORDER_RECORD& r);
    int ImportFutOptQueryMatchData(const NXP_TFX_QUERYMATCH_RECORD& r);
    int ImportFutOptQueryOIData(const NXP_TFX_QUERYOI_REC& r);
    int ImportFutOptQueryDetailData(const NXP_TFX_QUERYORDERDETAIL_RECORD& r);
    int ImportQueryDetailData(const NXP_QUERYORDERDETAIL_RECORD& r);
    int ImportNewOrderResData(const NXP_ORDER& r);
    int ImportNewOrderResData(const NXP_TFX_ORDER& r);
    int ImportChangeOrderResData(const NXP_ORDER& r);
    int ImportChangeOrderResData(const NXP_TFX_ORDER& r);
    int ImportChangeWisdomOrderResData(const NXP_IORDER& r);
    int ImportWisdomSTOCKResData(const NXP_QUERYIORDER_RECORD& r);
    int ImportWisdomFUTOPTResData(const NXP_TFX_QUERYIORDER_RECORD& r);
    int ImportStockHoldingRec(const NXP_HOLDING& r);
    int ImportHKHoldingRec(const NXP_HOLDING& r);
    int ImportHistQueResData(const NXP_QUERYHISORDER_REC& r);
    int ImportHKHistQueResData(const NXP_QUERYHISORDER_REC_HK& r);
    int ImportDRQHisOrderResData(const NXP_QUERYHISORDER2_REC& r);
    int ImportDRQTFXHisOrderResData(const NXP_TFX_QUERYHISORDER2_REC& r);
    int ImportHistMatchResData(const NXP_QUERYHISMATCH_REC& r);
    int ImportDRQHisMatchResData(const NXP_QUERYHISMATCH_REC& r);
    int ImportDRQTFXHisMatchResData(const NXP_QUERYHISMATCH_REC& r);
    int ImportStockHisMatch2Data(const NXP_QUERYHISMATCH2_REC& r);
    int ImportHKHistMatchResData(const NXP_QUERYHISMATCH_REC_HK& r);
    int ImportFutOptHisMatchData(const NXP_TFX_QUERYHISMATCH_REC& r);
    int ImportQOMRFutOptHisMatchData(const NXP_TFX_QUERYHISMATCH_REC& r);
    int ImportFutOptHisOrderData(const NXP_TFX_QUERYHISORDER_REC& r);
    int ImportFutOptHisOpenData(const NXP_TFX_QUERYCLOSEDOI_REC& r);
    int ImportFutOptHisRightData(const NXP_TFX_HisPrivilege_REC& r);
    int ImportFutOptMarginCallData(const NXP_TFX_MARGINPRESS_REC& r);
    int ImportFutOptCoverCall(const NXP_TFX_COVERCALL_REC& r);
    int ImportFutOptPanApply(const NXP_TFX_WITHDRAWAMOUNT_REC& r);
    int ImportFutOptPayApplyAmountData(const NXP_TFX_WITHDRAWAMOUNT_REC& r);
    int ImportDRQFutOptPayApplyAmountData(const NXP_TFX_WITHDRAWBANKACCOUNT_REC& r);
    int ImportDRQFutOptOnLineIncomeData(const NXP_TFX_PAYBANKACCOUNT_REC& r);
    int ImportFutOptPayApplyQueryData(const NXP_TFX_QueryWithdrawInfo& r);
    int ImportFutOptQueryWithdrawData(const NXP_TFX_QueryHisWithdraw_REC& r);
    int ImportFutOptQueryReportData(const NXP_TFX_QueryReport_REC& r);
    int ImportHistWithdrawApplyResData(const NXP_HKQueryWithdrawInfo& r);
    int ImportHistWithdrawQueResData(const NXP_HKQueryWithdrawInfo& r);
    int ImportBookStockResData(const NXP_QUERYTRANS_RECORD& r);
    int ImportHKBookStockResData(const NXP_QUERYTRANS_RECORD_HK& r);
    int ImportZOVBookStockResData(const NXP_QUERYTRANS_RECORD_HK& r);
    int ImportBookCreditResData(const NXP_QUERYCREDIT_RECORD& r);
    int ImportStockBankAcct(const NXP_BankBalance_REC& r);
    int ImportStockPurBussinessTran(const NXP_TRANSMONEY_REC& r);
    int ImportStockPurchaseQueryData(const NXP_PURCHASEQUERY_REC& r);
    int ImportStockPurchaseListData(const NXP_PURCHASELIST_REC& r);
    int ImportStockQueryQuota(const NXP_QUOTA_REC& r);
    int ImportStockRealizedGLData(const NXP_GAINS_REC& r);
    int ImportStockUnrealizedGLData(const NXP_UNGAINS_REC& r);
    int ImportPEVStockUnGAINData(const NXP_UNGAINS_REC& r);
    int ImportStockUnrealizedDetailData(const NXP_UNGAINS_DETAIL_REC& r);
    // Symbol ids, linked trades, display texts, US price rules, holding values.
    int MergeOptFutID(CString& id, char& side, NX_DEAL deal, const char* id1, char bs1, const char* id2, char bs2);
    int GetLinkTradeData();
    int DoGetLinkTradeData(const char* id, CString& conID, CString& ym, CString& cp, CString& strike);
    CString ConvertZKID(const char* id);
    using COrderUtil::FormatOTString;
    CString FormatOTString(int mode, int withSide, int withCond) const;
    using COrderUtil::FormatSymbolString;
    CString FormatSymbolString(int withID) const { return COrderUtil::FormatSymbolString(strProdID, strProdName, withID); }
    int CheckHKUSStatus();
    int CheckHKUSPriceDPERRORStatus();
    int CalcPricePT4HK(CStockKey* key, double& price, int buy);
    int CalcHoldPrice(double f, double& out);
    int CalcHKHoldPrice(double f, double& out);
    int CalcHKHoldPrice2(double f, double& out);
    int CalcHoldBorrowStockValue(double f, double& out);
    int CalcHoldBrrowMoney(double f, double& out);

    COrderValue varValue[VALUE_SLOTS];
    COrderResultData varData;
    int32_t nResultFlag;
    int32_t ChkUI;            // kind of row the order came from
    std::vector<COrder> SubOrders;
    int32_t SubMode;
    CString GroupID;
    CString strReqExtra;      // free text that every request record carries
    std::map<CString, CString> mapExtAttr;  // named extra values (leg data and the like)

    // What a quote pick hands an order-bar context: 0 the symbol, 1 a price, 2 a volume.
    int32_t PickKind = 0;
    // What a compact window's Order2UI fills from the order: 0 the whole form,
    // 1 the symbol only, 2 the side and the symbol.
    int32_t FillMode = 0;

    // The text of the last failed check that keeps its message with the order
    // (the conditional-order check).
    CString m_strCheckMsg;

    // ---- change dialogs ----
    // The trading password a change dialog accepted (or the host put in), read
    // by the send road of a change; in neither XML form, never logged.
    CString TradePwd;

protected:
    ORDER_CHECK_ERROR IsValidStock(CStockKey* key);
    ORDER_CHECK_ERROR IsValidPrice(CStockKey* key, double price);
    ORDER_CHECK_ERROR IsValidFuture(CStockKey* key, double price, NX_PT pt);
    ORDER_CHECK_ERROR IsValidOption(CStockKey* key, double price, NX_PT pt);
    ORDER_CHECK_ERROR IsValidFutureM(CStockKey* key, CStockKey* key2, double price, NX_PT pt);
    ORDER_CHECK_ERROR IsValidOptionM(CStockKey* key, CStockKey* key2);
    ORDER_CHECK_ERROR IsValidStockHK(CStockKey* key);
    ORDER_CHECK_ERROR IsValidEmerge(CStockKey* key);

private:
    void SetOrderDefaults();
};
