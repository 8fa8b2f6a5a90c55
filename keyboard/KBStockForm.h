// What both listed-stock keyboard panels do with an order the same way: the
// checks of their fields in the order the user meets them (account, trade
// type, stock, quantity, price), each refusal shown with its message, logged
// with its tag and the field at fault made active; and the filling of the
// stock code, price and quantity fields from an order.
#pragma once

#include "nxproxy/NXTypes.h"
#include "win/Array.h"
#include "win/String.h"
#include "win/WinTypes.h"

#include <functional>
#include <initializer_list>
#include <utility>

class COrder;
class CKBTradeCtrlCombo;
class CKBTradeCtrlPrice;
class CKBTradeCtrlText;
class CKBTradePanel;
class CStockKey;
class CWnd;
class CDC;
class CRect;
class CKBTradeInterface;
class CKBStockKey;
class CMapStringToString;
struct AccInfo;

// A list of keys or characters, as the field set-ups take them.
struct KBKeyList {
    CUIntArray a;
    KBKeyList(std::initializer_list<UINT> keys) {
        for (UINT k : keys) a.Add(k);
    }
    operator const CUIntArray&() const { return a; }
};

// One field a panel makes: a new control of the member's own type, put in
// the member, which goes back to null when the fields cannot all be made.
struct KBNewField {
    template <class T>
    KBNewField(T*& rMember, UINT nFieldID) : pField(rMember = new T), nID(nFieldID), forget([&rMember] { rMember = nullptr; })
    {
    }
    CKBTradeCtrlText* pField;
    UINT nID;
    std::function<void()> forget;
};

// Creates the fields as visible children of the panel, in the order given;
// when one cannot be made, those made are destroyed with the panel's field
// list, the rest deleted and every member emptied. 0 on success, -1 on failure.
int CreateKBFields(CKBTradePanel* pPanel, std::initializer_list<KBNewField> fields);
// What a typed field is given after its accepted characters: the keys it
// forwards, its code map (when it has one), the panel as owner, its caption
// by string id (none for 0) and its first text (none for null).
void SetupKBField(CKBTradeCtrlText* pField, CKBTradeInterface* pOwner, const CUIntArray& arrKeys,
                  CMapStringToString* pCodeMap, UINT nCaption, const char* lpszText);
// The stock code (letters and digits), quantity and price (every printable
// key, the price at most 8) fields: accepted characters, forwarded keys,
// owner, caption by string id and an empty value.
void SetupKBStockFields(CKBTradeInterface* pOwner, CKBTradeCtrlText* pStock, UINT nStockCaption,
                        CKBTradeCtrlText* pVolume, UINT nVolumeCaption, CKBTradeCtrlPrice* pPrice,
                        UINT nPriceCaption, const CUIntArray& arrMoves, const CUIntArray& arrPriceKeys);
// The hint box under the fields: its outline and the text inside, on one line
// or, with bTwoLines, wrapped from a little lower.
void DrawKBHint(CDC* pDC, const CRect& rcBox, const CString& strText, bool bTwoLines);

struct KBStockOrderForm {
    CKBTradePanel* pPanel = nullptr;
    const char* lpszLogClass = "";
    CKBTradeCtrlCombo* pAccount = nullptr;
    const AccInfo* pSelected = nullptr;  // the chosen item's account record
    CKBTradeCtrlText* pTradeType = nullptr;
    CKBTradeCtrlText* pStock = nullptr;
    CKBTradeCtrlText* pVolume = nullptr;
    CKBTradeCtrlPrice* pPrice = nullptr;
    NX_BS eBS = NX_BS_NONE;
    NX_TT eTT = NX_TT(0);
    NX_OT eOT = NX_OT(0);
    int nLastNamedPrice = 3;       // price types 1 to this go out with price 0
    bool bUnknownAsTyped = false;  // an unknown code goes out as typed, else padded
};

// Fills the order from the form and checks it; 0 after a refusal was shown.
int BuildKBStockOrder(const KBStockOrderForm& form, COrder* pOrder);
// Shows a refusal: the message box (owned by the owner, or the main window),
// the log line under the tag when there is one, and the panel's field of
// that id (when not 0) made active.
int RefuseKBOrder(const KBStockOrderForm& form, const CString& strText, const char* lpszTag, CWnd* pOwner, UINT nField);

// The stock code of a symbol id: the id up to its last '.'.
CString KBStockCodeOfID(const CString& strID);
// The price field from an order: a named price by its type (1 to
// nLastNamedPrice), else the order's price with up to three decimals, first
// replaced by the fit price of the side when flags bit 0 asks for it.
void FillKBStockPrice(CKBTradeCtrlPrice* pPrice, COrder* pOrder, CStockKey* pKey, NX_BS eBS, DWORD dwFlags,
                      int nLastNamedPrice);
// The quantity field from the lots of an order; when bLeaveEmpty the quantity
// stays empty and takes the focus, else the price field takes it.
void FillKBStockVolume(CKBTradeCtrlText* pVolume, CKBTradeCtrlText* pPrice, int nLots, bool bLeaveEmpty);
// The price field by the session: the fixed-price session trades at the
// closing price, so its price is emptied and the field shut; any other
// session opens it again. Repainted.
void EnableKBPriceForSession(CKBTradeCtrlPrice* pPrice, bool bFixedPrice);
// Empties the price and the quantity fields, each repainted.
void ClearKBPriceAndVolume(CKBTradeCtrlPrice* pPrice, CKBTradeCtrlText* pVolume);
// Follows a typed stock code with the panel's key: the key of the code's
// Taiwan symbol (the code padded as the order names it, "50" is 0050), or none. The symbol id in *pID (empty when the code names
// none) and, while a key stands for it, its name in *pName; FALSE when no key stands.
BOOL TrackKBStock(CKBStockKey& key, const CString& strTyped, CString* pID, CString* pName);
