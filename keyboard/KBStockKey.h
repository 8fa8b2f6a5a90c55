// The chosen stock of a keyboard stock panel: a key of the panel's own (not
// from the pool), kept while the code stands for the same symbol, replaced or
// released when it changes; the quote texts the price list shows; the data
// notices of the stock's own symbol; and the side colours of the fields.
// Both listed-stock panels hold one.
#pragma once

#include "nxproxy/NXTypes.h"
#include "win/Array.h"
#include "win/String.h"

#include <memory>

class CStockKey;
class CWnd;

class CKBStockKey {
public:
    CKBStockKey();
    ~CKBStockKey();
    CKBStockKey(const CKBStockKey&) = delete;
    CKBStockKey& operator=(const CKBStockKey&) = delete;

    CStockKey* Get() const { return m_pKey.get(); }
    // Keeps the key when it already stands for the id; otherwise a new key of
    // the stock manager, loaded with its data and quote. 1 when there is one.
    int Set(const CString& strSymbolID);
    void Release();
    // The key's symbol id in the form of notice bodies (empty without a key).
    CString NoticeID() const;
    // The display text of a quote field, "--" when there is none; 0 when no
    // text could be read. bPassive refreshes the quote first.
    BOOL QuoteText(int nField, CString& strText, BOOL bPassive) const;
    // A data notice 3 to 6 about the key's own symbol goes to the key; 1 when it did.
    int OnDataNotice(int nCode, const void* pBody);

private:
    std::unique_ptr<CStockKey> m_pKey;
};

// Caption colour COLOR_INFOTEXT and value colour by side (the buy and sell
// colours of the trade colours, COLOR_INFOTEXT without a side) for every text
// field of the list, repainted.
void ColorKBFieldsBySide(CWnd* pPanel, const CUIntArray& arrFieldID, NX_BS eBS);
