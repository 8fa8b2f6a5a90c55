// Parts of the compact option and strategy windows' forms that both build the
// same way: the send button with its colours by side and its bold font, the
// larger font of the quantity and price edits, the send button widened to the
// clear button, the one-cell estimate grid, the account fields of an order
// with their checks, a refusal shown and logged, and the form painted in the
// colour of its side.
#pragma once

#include "nxproxy/NXTypes.h"
#include "win/String.h"
#include "win/WinTypes.h"

class CComboBox;
class CFont;
class CMiniTradeBase;
class COrder;
class CRegularGrid;
class CSelectEdit;
class CStockKey;
class CVxtSelectCtrl;
class CWnd;
class CXTButton;

namespace miniform {

// The toolkit style, centred text, the colours of the side and a bold copy of
// its font, which keep holds for as long as the button lives.
void InitSendButton(CXTButton& button, NX_BS eBS, CWnd* pDialog, CFont& keep);
// The send button's colours of a side (none, buy, sell).
void ApplySendButtonSide(CXTButton& button, NX_BS eBS);
// A copy of the dialog's font 16 pixels high on the edits of the two fields.
void InitEditFonts(CWnd* pDialog, CSelectEdit& fields, CFont& keep);
// Except for broker type 7, the send button ends 3 pixels left of the clear button.
void WidenSendButton(CWnd* pDialog, CXTButton& send);
// One cell, lines around it, the form's colours, right-aligned text.
void InitEstimateGrid(CWnd* pDialog, CRegularGrid& grid);
void EmptyField(CVxtSelectCtrl& field);
// A market or range-market kind shows its word over the price kept beneath it;
// 1 when ePT is one of them (the field then holds fPrice), 0 for any other kind.
int ShowMarketPrice(CVxtSelectCtrl& field, NX_PT ePT, double fPrice);
// The typed limit price of the field read by the shared rule for the deal:
// refused (CHECK_PRICE, focus on the field) when its text is no sound price.
int CheckTypedPrice(CMiniTradeBase* pWnd, LPCSTR where, CVxtSelectCtrl& price, NX_DEAL eDeal);
// The refusal of an order build: one log line when tagged, the window's error
// box, the focus where asked. Always 0.
int Refuse(CMiniTradeBase* pWnd, LPCSTR where, LPCSTR tag, UINT nMsg, const CString& strText, CWnd* pFocus);
// The trade service and the selected account into the order, with the checks
// of a list without accounts, without a selection and without a record.
int FillOrderAccount(CMiniTradeBase* pWnd, LPCSTR where, CComboBox& accounts, COrder* pOrder);
// Vol from the quantity field and its checks, first rule first: the typed
// text read by the shared rule, a whole number, above 0, within the product's
// maximum (CHECK_VOL, focus on the field).
int FillOrderVolume(CMiniTradeBase* pWnd, LPCSTR where, CVxtSelectCtrl& qty, COrder* pOrder, CStockKey* pKey,
                    NX_TT eTT);
// The account of the product-change notice, when one with a record is selected (not its SSID).
void FillNoticeAccount(CComboBox& accounts, COrder* pOrder);
// WM_PAINT of a form: its side's colour through a buffered DC.
void PaintForm(CMiniTradeBase* pWnd);
// The broker type of the deal manager's parameters.
int BrokerType();

}  // namespace miniform
