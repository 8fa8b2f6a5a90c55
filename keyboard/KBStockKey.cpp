/*
 * Keeps one stock key for a keyboard panel and reads quotes and passes notices through it. Set
 * decides which symbol the key stands for; QuoteText and OnDataNotice work on that key and answer
 * 0 while there is none. The colouring of the fields by side stands apart and does not use the
 * key.
 */
#include "keyboard/KBStockKey.h"

#include "keyboard/KBTradeCtrlText.h"

#include "frame/LibEntry.h"
#include "frame/TradeColor.h"
#include "order/StockMgr2.h"
#include "ridavuv/StockKey.h"
#include "win/Wnd.h"

#include <climits>
#include <cstring>

CKBStockKey::CKBStockKey() = default;
CKBStockKey::~CKBStockKey() = default;

int CKBStockKey::Set(const CString& strSymbolID)
{
    // The old key goes before the new one is asked for, so a failed lookup leaves no key rather
    // than the former symbol's.
    if (m_pKey && m_pKey->IsMyID(strSymbolID)) return 1;
    m_pKey.reset();
    CStockMgr2* mgr = StockMgr();
    CStockKey* key = nullptr;
    if (!mgr || !mgr->GetNewStockKey(strSymbolID, &key, 1, false) || !key) return 0;
    m_pKey.reset(key);
    m_pKey->UpdateDBData(2, "");
    m_pKey->UpdateQuote();
    return 1;
}

void CKBStockKey::Release() { m_pKey.reset(); }

CString CKBStockKey::NoticeID() const
{
    CString id;
    if (m_pKey) m_pKey->GetID(id, 0);
    return id;
}

BOOL CKBStockKey::QuoteText(int nField, CString& strText, BOOL bPassive) const
{
    strText = "--";
    if (!m_pKey) return FALSE;
    if (bPassive) m_pKey->PassiveUpdate();
    m_pKey->UpdateDBData(2, "");
    const LONG value = m_pKey->GetFieldString(nField, strText, 0);
    // INT_MIN counts as a failure only when the text is something other than "--".
    return value != LONG(INT_MIN) || strText.CompareNoCase("--") == 0;
}

int CKBStockKey::OnDataNotice(int nCode, const void* pBody)
{
    if (nCode < 3 || nCode > 6 || !pBody || !m_pKey) return 0;
    // A notice body begins with the symbol id in a field of 20 bytes.
    const char* body = static_cast<const char*>(pBody);
    // The length stops at 20 because an id that fills the field has no terminator.
    if (NoticeID() != CString(body, static_cast<int>(strnlen(body, 20)))) return 0;
    m_pKey->OnQDSDataNotify(nCode, pBody);
    return 1;
}

void ColorKBFieldsBySide(CWnd* pPanel, const CUIntArray& arrFieldID, NX_BS eBS)
{
    if (!pPanel) return;
    const COLORREF text = ::GetSysColor(COLOR_INFOTEXT);
    const COLORREF value = eBS == NX_BS_BUY ? GetColor(ColorIndexVxt(0)) : eBS == NX_BS_SELL ? GetColor(ColorIndexVxt(1)) : text;
    // FromHandlePermanent gives the field's own object; the cast passes over children that are not
    // text fields.
    for (INT_PTR i = 0; i < arrFieldID.GetSize(); ++i)
        if (CWnd* child = pPanel->GetDlgItem(static_cast<int>(arrFieldID[i])))
            if (auto* field = dynamic_cast<CKBTradeCtrlText*>(CWnd::FromHandlePermanent(child->GetSafeHwnd())))
                field->SetColors(text, value, TRUE);
}
