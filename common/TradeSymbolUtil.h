// Small helpers of the order windows and the send road: the data service's full
// symbol id of a typed symbol, stock-id padding, price-text comparison, edit
// focus, token cutting, XML entity encoding, number texts and two account
// look-ups.
#pragma once

#include "win/String.h"

class CStockMgr2;
class CWnd;
class COrder;
struct AccInfo;
struct ITSObject;

using SymbolType = int32_t;  // the data service's symbol type (SymbolInfo::wSymbolType)

CString GetSymbolFullID(CStockMgr2* pMgr, const char* lpszSymbol, const char* lpszExch, SymbolType eType);
CString GetTradeSymbolName(CStockMgr2* pMgr, const char* lpszSymbol, SymbolType eType);
// Zero-pads the part before the first '.' to four characters (50.TW -> 0050.TW).
CString TransStockID(CString strID);
// 1 when both are non-empty and equal once trailing decimal zeros are dropped.
int ComparePriceString(CString a, CString b);
int SetCtrlFocus(CWnd* pDlg, int nID);
int CutToken(char cDelimiter, CString& strText, CString& strToken);
// The module's one XML escaping (vx::xml::EscapeText): every byte reads back,
// those XML cannot carry as references of their byte characters.
CString EscapeXmlText(CString s);
// Reverses EscapeXmlText for every text it keeps (each entity and character
// reference decoded once, left to right).
CString UnescapeXmlText(CString s);
CString FormatValue(double dValue, int nDecimals, int bTrim);
bool IsNumberString(const char* lpsz);
int IsAccount98(const AccInfo* pAcc);
// Takes over one reference of pObject and releases it.
int FillTSAccountInfo(ITSObject* pObject, COrder* pOrder);
CString GetAccDisplayName(CString strKind);
