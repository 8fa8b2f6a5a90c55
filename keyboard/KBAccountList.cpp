/*
 * Fills a combo field with the accounts of one trade service and turns a field item back into its
 * account record. Fill empties the field and the stored copies together, then Add appends a copy
 * and an item carrying its number. Select and Selected both go through Record, which checks that
 * number.
 */
#include "keyboard/KBAccountList.h"

#include "keyboard/KBTradeCtrlCombo.h"

#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "frame/TradeService.h"
#include "nxproxy/NXPRecordText.h"

void CKBAccountList::Fill(CKBTradeCtrlCombo* pField, const CString& strTSID, int bFill,
                          const std::function<bool(int)>& isAccepted)
{
    if (!pField) return;
    pField->ResetContent();
    m_records.clear();
    CDealMgr* mgr = DealMgr();
    if (!bFill || !mgr) return;
    CTradeServiceDat* svc = mgr->GetTradeService(strTSID);
    // An unknown service leaves the list empty, as the clearing is already done.
    if (!svc) return;
    for (INT_PTR i = 0; i < svc->m_accounts.GetSize(); ++i)
        if (const AccInfo* acc = svc->m_accounts[i]) Add(pField, acc, isAccepted);
}

int CKBAccountList::Add(CKBTradeCtrlCombo* pField, const AccInfo* pAcc, const std::function<bool(int)>& isAccepted)
{
    if (!pField || !pAcc || !isAccepted(pAcc->nType)) return 0;
    m_records.push_back(std::make_unique<AccInfo>(*pAcc));
    // Taken after the push, so the number is one-based: the first account gets 1 and Record reads
    // m_records[0] for it.
    pField->AddItem(pAcc->GetAccUI(), static_cast<DWORD>(m_records.size()));
    if (pField->GetCount() > 0 && pField->GetCurSel() < 0) pField->SetCurSel(0);
    return 1;
}

const AccInfo* CKBAccountList::Record(const CKBTradeCtrlCombo* pField, int nItem) const
{
    if (!pField || nItem < 0 || nItem >= pField->GetCount()) return nullptr;
    const DWORD n = pField->GetItemData(nItem);
    return n >= 1 && n <= m_records.size() ? m_records[n - 1].get() : nullptr;
}

const AccInfo* CKBAccountList::Selected(const CKBTradeCtrlCombo* pField) const
{
    return pField ? Record(pField, pField->GetCurSel()) : nullptr;
}

int CKBAccountList::Select(CKBTradeCtrlCombo* pField, const CString& strAccID) const
{
    if (!pField || strAccID.IsEmpty()) return 0;
    for (int i = 0; i < pField->GetCount(); ++i) {
        const AccInfo* acc = Record(pField, i);
        // An item without a record is passed over and the search goes on.
        if (acc && NXPGetText(acc->szAccID).CompareNoCase(strAccID) == 0) {
            pField->SetCurSel(i);
            return 1;
        }
    }
    return 0;
}
