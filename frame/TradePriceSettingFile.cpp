// "TradeSetting.xml": the trade settings' part of the file, read from a parsed
// document and written as text in its fixed byte format.
//
// Every number the program writes is a 32-bit value and is read back as one,
// so whatever is saved loads again. A value that does not convert leaves its
// field as it was and is logged; nothing throws. Texts are written with the
// characters XML reserves escaped, so a deny list or a hint holding '&', '<'
// or '\'' cannot break the file (and with it every other setting).
#include "frame/TradePriceSetting.h"

#include "msxml/XmlText.h"

#include "common/BrokenFileCopy.h"
#include "common/XmlLoad.h"
#include "frame/SettingsLog.h"
#include "msxml/XmlFile.h"
#include "win/Path.h"

#include <cstdlib>

namespace {

// Turns the trade settings into XML text and back. Saving builds a run of sibling elements, wraps
// them in a Result root and hands the text to WriteSettingFile, which sets an unloadable old file
// aside before it writes. Loading parses the file and lays its values over the current ones, so an
// absent element or attribute changes nothing. The deal-type records and the safety settings must
// exist before a load, since the reader fills them but does not create them. The broker fix-up
// runs last and has the final word over the file.
const char kWhere[] = "CTradePriceSetting";

// Reads one attribute into a field when it is present; a value that does not
// convert keeps the field and is logged.
bool ReadInt(const IXMLDOMElementPtr& e, const char* name, int32_t& field)
{
    vx::xml::XmlValue v = e->getAttribute(name);
    if (!v.IsPresent()) return false;
    // Converts into a local first, so a failed conversion cannot touch the field and the message
    // can still print the value kept.
    int32_t x = 0;
    if (!v.ToInt32(x)) {
        CString msg;
        msg.Format("%s %s='%s' is not a number; kept %d", e->nodeName().GetString(), name, v.Text().GetString(), field);
        LogSettingsProblem(kWhere, "LoadSaveData", msg);
        return false;
    }
    field = x;
    return true;
}

// A decimal applied only when its text is not empty.
bool ReadDecimal(const IXMLDOMElementPtr& e, const char* name, double& field)
{
    vx::xml::XmlValue v = e->getAttribute(name);
    if (!v.IsPresent() || v.Text().IsEmpty()) return false;
    // An absent or empty attribute has already returned without a log entry; only text that fails
    // to convert is reported.
    double d = 0;
    if (!v.ToDouble(d)) {
        CString msg;
        msg.Format("%s %s='%s' is not a number; kept", e->nodeName().GetString(), name, v.Text().GetString());
        LogSettingsProblem(kWhere, "LoadSaveData", msg);
        return false;
    }
    field = d;
    return true;
}

// For values reached through a getter and a setter. current is a copy that serves as the field:
// with Vol='abc' and a current 5, the log says "kept 5" and the setter is not called.
template <class Setter>
void ReadIntInto(const IXMLDOMElementPtr& e, const char* name, int32_t current, Setter set)
{
    if (ReadInt(e, name, current)) set(current);
}

}  // namespace

CString EscapeSettingText(const CString& text) { return CString(vx::xml::EscapeText(text.view())); }

void LogUnreadableSettingFile(LPCSTR where, LPCSTR tag, const CString& strPath)
{
    const std::string path = vx::xml::NativePath(strPath);
    // A missing file is normal, as on a first start, so it is not logged.
    if (!vx::path::Exists(path)) return;
    const CString file(path.c_str());
    LogSettingsProblem(where, tag,
                       vx::path::IsDirectory(path)
                           ? file + " is a folder, not a settings file: the defaults stand, and no save replaces it"
                           : file + " cannot be read: the defaults stand; the next save keeps it as " + file + ".bad");
}

int WriteSettingFile(LPCSTR where, LPCSTR tag, const CString& strPath, const CString& strText)
{
    // A file that does not load gave the defaults, which this save is about to
    // write over it: what the user had is kept beside it first.
    const std::string path = vx::xml::NativePath(strPath);
    // The document is parsed only to learn whether the old file loads; its content is not used.
    IXMLDOMDocument2Ptr doc;
    // The existence test comes first, so a missing file goes straight to the write.
    if (vx::path::Exists(path) && !LoadXmlFile(strPath, doc)) {
        const BrokenFileCopy copy = KeepBrokenCopy(path);
        LogSettingsProblem(where, tag, copy.strMessage);
        // Stops before the write: the broken file is then the only copy of what the user had.
        if (!copy.bKept) return 0;
    }
    if (vx::xml::WriteFileAtomically(strPath, strText.view())) return 1;
    LogSettingsProblem(where, tag, CString("cannot write ") + strPath);
    return 0;
}

// The file's names differ from the members': TradeType is the bar price type and ShowPrice the bar
// price switch. DefBuySell is written as a character code, so 'N' appears as 78. LoadSaveData
// reads the same names, so a change here needs one there.
CString CTPSettingType::SaveFmt() const
{
    CString s;
    s.Format("<Item Deal='%d' RTBSType='%d' TradeType='%d' ShowPrice='%d' DefBuySell='%d' DefPieces='%d' DefShares='%d' "
             "SaveOT16='%d' />",
             m_eDealType, m_nRTBSType, m_nBarPriceType, m_nShowBarRTPrice, m_eDefBuySell, m_nDefPieces, m_nDefShares,
             m_nSaveOT16);
    return s;
}

CString CTradePriceSetting::GetSaveData() const
{
    CString out, line;
    // The arguments must follow the order of the attributes in the format. The escaped hint is a
    // temporary that lives until the call ends, which is long enough for its GetString pointer.
    out.Format("<TradePriceSetting BTWhere='%d' StockBarType='%d' PriceToOrder='%d' TradeBarPaneType='%d' SetSplit='%d' "
               "SplitVol='%d' LoginCACheck='%d' MyHoldingType='%d' UseMarket='%d' ViewSyncAccTrade='%d' "
               "ViewSyncAccView='%d' SetSplitOdd='%d' SplitVolOdd='%d' ShowTT11Hint='%s' ShowBorrowSell='%d' "
               "RTQuantity='%d' />\n",
               m_nBTWhere, m_nStockBarType, m_nPriceToOrder, GetTradeBarPaneType(), m_nSplit, m_nSplitVol,
               m_nLoginCACheck, m_nMyHoldingType, m_nUseMarket, m_nViewSyncAccTrade, m_nViewSyncAccView, m_nSplitOdd,
               m_nSplitOddVol, EscapeSettingText(m_strShowTT11Hint).GetString(), m_nShowBorrowSell, m_nRTQuantity);
    // Without safety settings these elements are left out, and a later load keeps the limits it
    // finds.
    if (const CTradeSafeSetting* s = m_pSafeSetting) {
        // The flags go out as signed numbers and are cast back on loading, so the top bit
        // survives: 0x80000000 is written as -2147483648. The percentages keep one decimal, so
        // 2.34 is saved as 2.3.
        line.Format("<TradeSafeStockSetting Setting='%d' Vol='%d' Money='%d' Detail='%d' Order='%d' "
                    "OrderBuyPercent='%.1f' OrderSellPercent='%.1f' />\n",
                    static_cast<int32_t>(s->GetSTOCKSetting()), s->GetSTOCKVol(), s->GetSTOCKMoney(),
                    s->GetSTOCKDetailSet(), s->GetSTOCKOrder(), s->GetOrderBuyPercent(), s->GetOrderSellPercent());
        out += line;
        // The spelling of this element name is part of the file format: LoadSaveData selects
        // exactly the same name.
        out += "<TradeSafeStockNoPord Setting='" + EscapeSettingText(s->GetStringNoProd()) + "' />\n";
        out += "<TradeSafeStockUsePord Setting='" + EscapeSettingText(s->GetStringUseProd()) + "' />\n";
        line.Format("<TradeSafeStockQuota Quota1='%d' Quota2='%d' />\n", s->GetSTOCKQuota1(), s->GetSTOCKQuota2());
        out += line;
        line.Format("<TradeSafeTFXSetting Setting='%d' Vol='%d' Detail='%d'/>\n", static_cast<int32_t>(s->GetTFXSetting()),
                    s->GetTFXVol(), s->GetTFXDetailSet());
        out += line;
        line.Format("<TradeSafeHKSetting Setting='%d' SettleCurType='%d'/>\n", static_cast<int32_t>(s->GetHKSetting()),
                    s->GetHKSettleCurType());
        out += line;
    }
    out += "<DealType>\n";
    // Items come out in the map's own order, which does not matter because the reader finds each
    // record by its Deal attribute.
    POSITION pos = m_mapTPSettingType.GetStartPosition();
    while (pos) {
        int32_t deal = 0;
        CTPSettingType* entry = nullptr;
        m_mapTPSettingType.GetNextAssoc(pos, deal, entry);
        if (entry) out += entry->SaveFmt();
    }
    out += "</DealType>\n";
    line.Format("<TradeClearType STOCK='%d' TFX='%d' OPT='%d' HK='%d'/>\n", m_nSTOCKClearType, m_nTFXClearType,
                m_nOPTIONClearType, m_nHKClearType);
    out += line;
    line.Format("<LoginSettlement Settlement='%d'/>\n", m_nSettlement);
    out += line;
    return out;
}

int CTradePriceSetting::LoadSaveData(const IXMLDOMDocument2Ptr& doc)
{
    // The one case that returns 0. A document with none of the expected elements still returns 1
    // and leaves the settings as they were, apart from the broker fix-up.
    if (!doc) return 0;
    if (IXMLDOMElementPtr e = doc->selectSingleNode("/Result/TradePriceSetting")) {
        ReadInt(e, "BTWhere", m_nBTWhere);
        ReadInt(e, "StockBarType", m_nStockBarType);
        ReadInt(e, "PriceToOrder", m_nPriceToOrder);
        int32_t pane = 0;
        // The attribute is accepted, but its value is dropped: the pane type stays 0, as in its
        // setter.
        if (ReadInt(e, "TradeBarPaneType", pane)) m_nTradeBarPaneType = 0;
        ReadInt(e, "SetSplit", m_nSplit);
        ReadInt(e, "SplitVol", m_nSplitVol);
        ReadInt(e, "LoginCACheck", m_nLoginCACheck);
        ReadInt(e, "MyHoldingType", m_nMyHoldingType);
        ReadInt(e, "UseMarket", m_nUseMarket);
        ReadInt(e, "ViewSyncAccTrade", m_nViewSyncAccTrade);
        ReadInt(e, "ViewSyncAccView", m_nViewSyncAccView);
        ReadInt(e, "SetSplitOdd", m_nSplitOdd);
        ReadInt(e, "SplitVolOdd", m_nSplitOddVol);
        vx::xml::XmlValue hint = e->getAttribute("ShowTT11Hint");
        // An attribute that is present but empty clears the hint; an absent one keeps it.
        if (hint.IsPresent()) m_strShowTT11Hint = hint.Text();
        ReadInt(e, "ShowBorrowSell", m_nShowBorrowSell);
        ReadInt(e, "RTQuantity", m_nRTQuantity);
    }
    if (CTradeSafeSetting* s = m_pSafeSetting) {
        if (IXMLDOMElementPtr e = doc->selectSingleNode("/Result/TradeSafeStockSetting")) {
            // Read before the older-file step below, which tests the flags just loaded.
            ReadIntInto(e, "Setting", static_cast<int32_t>(s->GetSTOCKSetting()),
                        [s](int32_t v) { s->SetSTOCKSetting(static_cast<DWORD>(v)); });
            ReadIntInto(e, "Vol", s->GetSTOCKVol(), [s](int32_t v) { s->SetSTOCKVOL(v); });
            ReadIntInto(e, "Money", s->GetSTOCKMoney(), [s](int32_t v) { s->SetSTOCKMoney(v); });
            ReadIntInto(e, "Detail", s->GetSTOCKDetailSet(), [s](int32_t v) { s->SetSTOCKDetailSet(v); });
            ReadIntInto(e, "Order", s->GetSTOCKOrder(), [s](int32_t v) { s->SetSTOCKOrder(v); });
            // Older files kept one percentage for both sides and one switch.
            if (e->getAttribute("OrderPercent").IsPresent()) {
                double both = 0;
                if (ReadDecimal(e, "OrderPercent", both)) {
                    s->SetOrderBuyPercent(both);
                    s->SetOrderSellPercent(both);
                }
                // The old switch 0x400 covered both sides, so 0x800 is set beside it: 0x400
                // becomes 0xC00. This happens even when the old percentage is empty.
                if (s->GetSTOCKSetting() & 0x400) s->SetSTOCKSetting(s->GetSTOCKSetting() | 0x800);
            }
            // The per-side values come after the shared one and win over it: OrderPercent='3' with
            // OrderBuyPercent='2' gives 2 for buying and 3 for selling.
            double d = s->GetOrderBuyPercent();
            if (ReadDecimal(e, "OrderBuyPercent", d)) s->SetOrderBuyPercent(d);
            d = s->GetOrderSellPercent();
            if (ReadDecimal(e, "OrderSellPercent", d)) s->SetOrderSellPercent(d);
        }
        // A list element without its Setting leaves the list as it was.
        if (IXMLDOMElementPtr e = doc->selectSingleNode("/Result/TradeSafeStockNoPord")) {
            vx::xml::XmlValue v = e->getAttribute("Setting");
            // An empty Setting is present and therefore empties the list.
            if (v.IsPresent()) s->SetStringNoProd(v.Text());
        }
        if (IXMLDOMElementPtr e = doc->selectSingleNode("/Result/TradeSafeStockUsePord")) {
            vx::xml::XmlValue v = e->getAttribute("Setting");
            if (v.IsPresent()) s->SetStringUseProd(v.Text());
        }
        if (IXMLDOMElementPtr e = doc->selectSingleNode("/Result/TradeSafeStockQuota")) {
            ReadIntInto(e, "Quota1", s->GetSTOCKQuota1(), [s](int32_t v) { s->SetSTOCKQuota1(v); });
            ReadIntInto(e, "Quota2", s->GetSTOCKQuota2(), [s](int32_t v) { s->SetSTOCKQuota2(v); });
        }
        if (IXMLDOMElementPtr e = doc->selectSingleNode("/Result/TradeSafeTFXSetting")) {
            ReadIntInto(e, "Setting", static_cast<int32_t>(s->GetTFXSetting()),
                        [s](int32_t v) { s->SetTFXSetting(static_cast<DWORD>(v)); });
            ReadIntInto(e, "Vol", s->GetTFXVol(), [s](int32_t v) { s->SetTFXVOL(v); });
            ReadIntInto(e, "Detail", s->GetTFXDetailSet(), [s](int32_t v) { s->SetTFXDetailSet(v); });
        }
        if (IXMLDOMElementPtr e = doc->selectSingleNode("/Result/TradeSafeHKSetting")) {
            ReadIntInto(e, "Setting", static_cast<int32_t>(s->GetHKSetting()),
                        [s](int32_t v) { s->SetHKSetting(static_cast<DWORD>(v)); });
            ReadIntInto(e, "SettleCurType", s->GetHKSettleCurType(), [s](int32_t v) { s->SetHKSettleCurType(v); });
        }
    }
    for (const IXMLDOMNodePtr& node : doc->selectNodes("/Result/DealType/Item")) {
        IXMLDOMElementPtr e(node);
        int32_t deal = 0;
        // An item without a usable Deal cannot be matched to a record and is skipped whole.
        if (!e || !ReadInt(e, "Deal", deal)) continue;
        CTPSettingType* entry = GetTPSettingType(deal);
        // Deal types without a record are ignored, not added: after Init only 0 to 6 exist, so an
        // item with Deal='99' has no effect.
        if (!entry) continue;
        // The fields are filled directly, which the friend declaration in CTPSettingType allows,
        // so a bad value keeps that field alone and the rest of the item still loads.
        ReadInt(e, "TradeType", entry->m_nBarPriceType);
        ReadInt(e, "RTBSType", entry->m_nRTBSType);
        ReadInt(e, "ShowPrice", entry->m_nShowBarRTPrice);
        ReadInt(e, "DefBuySell", entry->m_eDefBuySell);
        ReadInt(e, "DefPieces", entry->m_nDefPieces);
        ReadInt(e, "DefShares", entry->m_nDefShares);
        ReadInt(e, "SaveOT16", entry->m_nSaveOT16);
    }
    if (IXMLDOMElementPtr e = doc->selectSingleNode("/Result/TradeClearType")) {
        ReadInt(e, "STOCK", m_nSTOCKClearType);
        ReadInt(e, "TFX", m_nTFXClearType);
        ReadInt(e, "OPT", m_nOPTIONClearType);
        ReadInt(e, "HK", m_nHKClearType);
    }
    if (IXMLDOMElementPtr e = doc->selectSingleNode("/Result/LoginSettlement")) ReadInt(e, "Settlement", m_nSettlement);
    // Must stay after all the reads, or the file could bring back values that the broker fix-up
    // forces.
    CheckVersionData();
    return 1;
}

int CTradePriceSetting::Load(const CString& strBaseFolder)
{
    CString path;
    path.Format("%s\\User\\Data\\%s", strBaseFolder.GetString(), "TradeSetting.xml");
    IXMLDOMDocument2Ptr doc;
    if (!LoadXmlFile(path, doc)) {
        // Logs only when something is there at that path. The settings in memory stay as they
        // were, so a caller that wants defaults runs Init first.
        LogUnreadableSettingFile(kWhere, "Load", path);
        return 0;
    }
    return LoadSaveData(doc);
}

int CTradePriceSetting::Save(const CString& strFolder)
{
    CString path;
    // The folder is used as given, while Load adds User\Data to its base. For Load to find the
    // file, this must be the base's User\Data folder.
    path.Format("%s\\%s", strFolder.GetString(), "TradeSetting.xml");
    // GetSaveData returns siblings without a root. The Result element makes them one well-formed
    // document and matches the /Result paths that LoadSaveData selects.
    return WriteSettingFile(kWhere, "Save", path,
                            CString("<?xml version='1.0' encoding='big5' ?>\n<Result>\n") + GetSaveData() + "</Result>");
}
