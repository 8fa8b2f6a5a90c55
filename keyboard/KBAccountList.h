// The accounts of a keyboard panel's account field. The field's items carry a
// number only, so the panel keeps here a copy of each listed account's record,
// by item: a record the trade service renews or drops while the list is shown
// never leaves an item pointing at freed memory; the list is rebuilt whenever
// the bar's trade service changes.
#pragma once

#include "nxproxy/NXPRecords.h"
#include "win/String.h"

#include <functional>
#include <memory>
#include <vector>

class CKBTradeCtrlCombo;

class CKBAccountList {
public:
    // Empties the field, then, when bFill is set and the deal manager knows
    // the service, lists its accounts of the types accepted, in the service's
    // order; the first item is chosen when none is (the field reports it).
    void Fill(CKBTradeCtrlCombo* pField, const CString& strTSID, int bFill,
              const std::function<bool(int)>& isAccepted);
    // Adds one account when its type is accepted; 1 when added.
    int Add(CKBTradeCtrlCombo* pField, const AccInfo* pAcc, const std::function<bool(int)>& isAccepted);
    // The record of an item; null for an item without one.
    const AccInfo* Record(const CKBTradeCtrlCombo* pField, int nItem) const;
    const AccInfo* Selected(const CKBTradeCtrlCombo* pField) const;
    // Chooses the first item whose account id is the id (case-insensitive); 1 when found.
    int Select(CKBTradeCtrlCombo* pField, const CString& strAccID) const;

private:
    std::vector<std::unique_ptr<AccInfo>> m_records;
};
