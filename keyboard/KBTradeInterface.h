// CKBTradeInterface: what a keyboard panel answers to its field controls. Every
// panel implements it beside its window base and hands itself to its fields as
// their owner.
#pragma once

#include "win/String.h"

class CKBTradeInterface {
public:
    virtual ~CKBTradeInterface() = default;
    // The value of a field was replaced.
    virtual void OnFieldChanged(UINT nID, CString strOld, CString strNew) = 0;
    // The second part of a two-part field was chosen from its list.
    virtual BOOL OnSubFieldChanged(UINT nID, CString strOld, CString strNew) = 0;
    // A key the field forwards (Enter, arrows, as the panel set up) was pressed in it.
    virtual BOOL OnFieldKey(UINT nID, UINT nVK) = 0;
    // The display text of a quote field of the panel's instrument ("--" when none).
    virtual BOOL GetQuoteText(int nField, CString& strText) = 0;
    // A field became active (1) or lost the focus (0).
    virtual void OnFieldFocus(UINT nID, BOOL bActive) = 0;
};
