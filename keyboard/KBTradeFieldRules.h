// What the keyboard panels of the futures and options markets do alike with
// their fields: the account list (held by account ids, looked up in the
// trade service when an order is made, so that a refilled service never
// leaves the list pointing at freed records), the price items of a side, the
// condition codes of a price, the side colours, and the move between fields.
#pragma once

#include "keyboard/KBTradeCtrlCombo.h"
#include "keyboard/KBTradeCtrlText.h"

#include "nxproxy/NXTypes.h"
#include "win/Map.h"

#include <functional>
#include <vector>

class COrder;
struct AccInfo;

// The accounts of one trade service listed in a keyboard combo field: item i
// stands for m_vecAccounts[i].
class CKBAccountList {
public:
    // Empties the field's items; with bFill the service's accounts whose type
    // fits (accepts) are added in the service's order, and item 0 is chosen
    // (notifying) when nothing is chosen. The field is repainted.
    void Fill(CKBTradeCtrlCombo* pField, const CString& strTSID, int bFill, const std::function<bool(int)>& accepts);
    // The record of the chosen item in the trade service as it stands; null
    // when nothing is chosen or the service no longer has that account.
    AccInfo* Chosen(const CKBTradeCtrlCombo* pField) const;
    // The record of the listed account of that id (case ignored), as Chosen
    // finds it; null when the list holds no such account.
    AccInfo* RecordOf(const CString& strAccID) const;
    // Chooses the first item of that account id (case ignored); FALSE when none.
    BOOL Select(CKBTradeCtrlCombo* pField, const CString& strAccID) const;
    // Whether a panel may take an order naming that account: one that names
    // none, or one the list holds. An order for an account the panel does not
    // list is not put into the panel at all.
    BOOL TakesOrderAccount(const CString& strAccID) const;

private:
    struct Entry {
        CString strTSID;
        CString strAccID;
        int nType = 0;
    };
    static AccInfo* Record(const Entry& e);
    std::vector<Entry> m_vecAccounts;
};

// A field of a typed price or quantity takes every printable key, and every
// double-byte character (a full-width digit from an input method) whole:
// what was typed is what the shared reading of the text
// (markets/OrderInputCheck) checks, where a field that dropped the "." of
// "2.5", the "-" of "-3" or the "０" of "1０" would have changed the number
// before any check read it.
void KBAcceptNumberText(CKBTradeCtrlText* pField);

// Whether a panel of the deal takes an order handed to it: of its market, for
// a symbol the system knows and an account its list holds (or none). An order
// it does not take is not put into the panel at all (markets/OrderIntake.h).
// A panel that finds the symbol in its own lists (and tells the user when it
// cannot) leaves the symbol out of this test with bSymbol false.
BOOL KBTakesOrder(const COrder& order, NX_DEAL eDeal, const CKBAccountList& accounts, bool bSymbol = true);
// The same for a stock panel, which besides takes no margin or short order
// for an account without credit trading (the order's, or the chosen one).
BOOL KBTakesStockOrder(const COrder& order, const CKBAccountList& accounts, const CKBTradeCtrlCombo* pAccount);

// The eight price items of a futures or options price field by the side
// typed ("B": the named prices and the bids, "S": the named prices and the
// asks, anything else: none); the caption back to "價格" and an empty plain
// price.
void KBFillPriceItems(CKBTradeCtrlPrice* pPrice, const CString& strSide);
// The groups of the price items: the market price, the named limit and
// reference prices, the two best bids (a buy) or asks (a sell).
enum KBPriceGroup : int { KB_PRICE_MARKET = 1, KB_PRICE_LIMITS = 2, KB_PRICE_QUOTES = 4, KB_PRICE_ALL = 7 };
// The same with the items of those groups that a buy (bBuy) and a sell
// (bSell) list: both before a side is typed.
void KBFillPriceItems(CKBTradeCtrlPrice* pPrice, bool bBuy, bool bSell, int nGroups = KB_PRICE_ALL);
// Only adds those items, in their order, to what the field lists.
void KBAddPriceItems(CKBTradeCtrlPrice* pPrice, bool bBuy, bool bSell, int nGroups);
// The condition field's codes for a market price ("1" IOC, "2" FOK) or any
// other ("1" ROD, "2" IOC, "3" FOK): accepted characters, shown texts and
// values rebuilt, the value emptied (notifying).
void KBSetCondCodes(CKBTradeCtrlText* pCond, CMapStringToString& mapCode, CMap<CString, LPCSTR, NX_COND, NX_COND>& mapCond,
                    bool bMarketPrice);
// Whether a price counts as the market price: its text is "市價" (and, for the
// field as it stands, its kind is 4).
bool KBIsMarketPrice(const CString& strText);
bool KBIsMarketPrice(const CKBTradeCtrlPrice* pPrice);
// The value colour of a side ('B' buy colour, 'S' sell colour, else the info text colour).
COLORREF KBSideColor(char cSide);
// The field a move from nID reaches in the tab order (backward or forward,
// wrapping at the ends or stopping there); the first field for an id not listed.
UINT KBMoveTarget(const CUIntArray& arrIDs, UINT nID, bool bBackward, bool bWrap);
// Makes the move a field key asks for (backwards, wrapping): Enter forwards,
// wrapping at the end; Right forwards and Left backwards, stopping at the
// ends. FALSE, and no move, for any other key.
BOOL KBMoveByKey(UINT nVK, const std::function<void(BOOL, BOOL)>& move);
// A tip text in the info text colour with a transparent background, one
// pixel in from the left of the box, in the panels' font of that height and
// weight, with those DrawText flags.
void DrawKBTipText(CDC* pDC, const CRect& rcBox, const CString& strText, LONG nHeight, LONG nWeight, UINT nFormat);
