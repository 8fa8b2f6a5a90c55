// CDealMgr: the account's stock-type lists and the emerging-board brokers, from
// two general queries of the trade service, and broker names from the stock
// library's information data.
#include "frame/DealMgr.h"

#include "msxml/XmlDom.h"
#include "nxproxy/NXSimUtil.h"
#include "ridavuv/StockKey.h"

#include <cctype>

namespace {

// Runs a general query on the active service and parses its answer; the
// "/Info/Data" element, or a null node.
vx::xml::XmlNode RunQuery(CDealMgr& mgr, ITSObject* obj, const char* name, ITSParam* param,
                          const NXP_ACCOUNT_INFO& acc, vx::xml::XmlDocument& doc)
{
    CComPtr<ITSRequest> request;
    // Each failed step ends in a null node, so the callers need a single test. The document
    // belongs to the caller and so outlives this function together with the node taken from it.
    if (!NXPRequest_MIXQueryData(obj, &request, name, param) || !request) return {};
    if (request->SetAccount(&acc) < 0) return {};
    CComPtr<ITSResult> result;
    // Errors are asked to be shown here, so an answer with an error code has been reported by
    // HandleRequest and comes back as a failure.
    if (!mgr.HandleRequest(request, &result, 0, 1) || !result) return {};
    doc = vx::xml::XmlDocument::Create();
    if (!doc.loadXML(result->GetText())) return {};
    return doc.selectSingleNode("/Info/Data");
}

bool IsBlankText(const vx::xml::XmlNode& node)
{
    if (node.nodeType() != vx::xml::NODE_TEXT) return false;
    CString text = node.text();
    // An empty text counts as blank. The cast matters because isspace is undefined for negative
    // values, which the bytes of double-byte characters have where char is signed.
    for (int i = 0; i < text.GetLength(); ++i)
        if (!std::isspace(static_cast<unsigned char>(text[i]))) return false;
    return true;
}

}  // namespace

// Adds the lists that are not in the map yet and leaves the others alone, so a full reload needs
// ClearStockType first. Returns 1 once the answer could be read, even if it held no rows.
int CDealMgr::GetStockTypeInfo(NXP_ACCOUNT_INFO accInfo)
{
    CComPtr<ITSObject> obj = GetTSObject();
    if (!obj) return 0;
    CComPtr<ITSParam> param;
    if (!NXPCreateTSParam(&param) || !param) return 0;
    param->SetCount(0);

    vx::xml::XmlDocument doc;
    vx::xml::XmlNode data = RunQuery(*this, obj, "PortalStockTypeList", param, accInfo, doc);
    if (!data) return 0;

    // The id is declared outside the loop: a row without an ID attribute is taken under the id of
    // the row before it.
    int32_t id = 0;
    CString name;
    for (const auto& row : data.childNodes()) {
        // Only elements are rows; a row whose ID is not a 16-bit number is skipped.
        if (row.nodeType() != vx::xml::NODE_ELEMENT) continue;
        auto idValue = row.getAttribute("ID");
        if (idValue.IsPresent()) {
            int16_t v = 0;
            if (!idValue.ToInt16(v)) continue;
            id = v;
        }
        auto nameValue = row.getAttribute("Name");
        if (nameValue.IsPresent()) name = nameValue.Text();

        CStockType* existing = nullptr;
        // The first list read for an id stays; the items of a later row with the same id are not
        // looked at.
        if (m_mapStockType.Lookup(id, existing) && existing) continue;
        // The map holds plain pointers and owns the lists; ClearStockType deletes them.
        auto* list = new CStockType;
        m_mapStockType[id] = list;
        list->m_strName = name;
        for (const auto& item : row.childNodes()) {
            if (IsBlankText(item)) continue;  // layout between items, as the DOM drops it
            // Any other node, or an item lacking ID or Name, ends the items of this row only.
            // Those already read stay, and the walk goes on with the next row.
            if (item.nodeType() != vx::xml::NODE_ELEMENT) break;
            auto itemId = item.getAttribute("ID");
            auto itemName = item.getAttribute("Name");
            if (!itemId.IsPresent() || !itemName.IsPresent()) break;
            list->m_mapItems[itemId.Text()] = itemName.Text();
            name = itemName.Text();
        }
    }
    return 1;
}

// The query runs only when the list is not in the map, and the map is then searched once more. An
// unknown item still returns 1 with strItemName untouched, so the caller should set it beforehand.
int CDealMgr::GetStockTypeName(int nListID, CString& strListName, const CString& strItemID,
                               CString& strItemName, NXP_ACCOUNT_INFO accInfo)
{
    CStockType* list = nullptr;
    if (!m_mapStockType.Lookup(nListID, list) || !list) {
        if (!GetStockTypeInfo(accInfo)) return 0;
        list = nullptr;
        if (!m_mapStockType.Lookup(nListID, list) || !list) return 0;
    }
    strListName = list->m_strName;
    CString item;
    if (list->m_mapItems.Lookup(strItemID, item)) strItemName = item;
    return 1;
}

void CDealMgr::ClearStockType()
{
    POSITION pos = m_mapStockType.GetStartPosition();
    while (pos) {
        int32_t id = 0;
        CStockType* list = nullptr;
        m_mapStockType.GetNextAssoc(pos, id, list);
        // Removing the map entries would not free the lists, so each is deleted first.
        if (list) {
            list->m_mapItems.RemoveAll();
            delete list;
        }
    }
    m_mapStockType.RemoveAll();
}

int CDealMgr::GetEmergeBrokerInfo(const AccInfo* pAcc)
{
    if (!pAcc) return 0;
    CComPtr<ITSObject> obj = GetTSObject();
    if (!obj) return 0;
    NXP_ACCOUNT_INFO acc{};
    // The account fields are read with their sizes as the limit, so the reading is bounded by the
    // field itself.
    BuildRequestAccInfo(obj, acc, vx::nxsim::FieldText(pAcc->szAccID, sizeof pAcc->szAccID).c_str(),
                        vx::nxsim::FieldText(pAcc->szAccKey, sizeof pAcc->szAccKey).c_str(), "5", pAcc->nType);
    CComPtr<ITSParam> param;
    if (!NXPCreateTSParam(&param) || !param) return 0;
    param->SetCount(1);
    param->SetValue(0, "");

    vx::xml::XmlDocument doc;
    vx::xml::XmlNode data = RunQuery(*this, obj, "ePromoteBroker", param, acc, doc);
    if (!data) return 0;

    // The old entries go only after the new answer has been parsed; a failed query leaves the
    // earlier brokers in place.
    m_mapEmgStockBroker.RemoveAll();
    m_mapBrokerName.RemoveAll();
    // These live across rows, so an attribute missing from a row repeats the value of the row
    // before.
    CString stockId, brokerId, brokerName, type;
    for (const auto& row : data.childNodes()) {
        if (row.nodeType() != vx::xml::NODE_ELEMENT) continue;
        auto read = [&row](const char* attr, CString& value) {
            auto v = row.getAttribute(attr);
            if (v.IsPresent()) value = v.Text();
        };
        read("StockID", stockId);
        read("BrokerID", brokerId);
        read("BrokerName", brokerName);
        read("Type", type);
        CString text;
        text.Format("%s,%s", brokerName.GetString(), type.GetString());
        CString seen;
        // The first row wins in both maps. Rows (S1, B1, Alpha, X) and (S1, B2, Beta, Y) leave S1
        // with B1, while the names become B1 "Alpha,X" and B2 "Beta,Y".
        if (!m_mapEmgStockBroker.Lookup(stockId, seen)) m_mapEmgStockBroker[stockId] = brokerId;
        if (!m_mapBrokerName.Lookup(brokerId, seen)) m_mapBrokerName[brokerId] = text;
    }
    return 1;
}

int CDealMgr::GetEMGBrokerName(const CString& strBrokerID, CString& strName)
{
    if (strBrokerID.IsEmpty()) return 0;
    // The name table is filled on first use and then reused. While it is still empty each call
    // tries again, so information data that arrives later is picked up.
    if (statBrokerID.IsEmpty()) {
        const InfoTable* table = CStockKey::GetInfoData(1);
        if (!table) return 0;
        for (const StringRow& row : *table) {
            if (row.size() < 2) continue;
            statBrokerID[row[0]] = row[1];
        }
    }
    CString name;
    // A missing or empty name returns 0 and leaves strName as it was.
    if (!statBrokerID.Lookup(strBrokerID, name) || name.IsEmpty()) return 0;
    strName = name;
    return 1;
}
