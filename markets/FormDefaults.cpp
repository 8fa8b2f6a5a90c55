/*
 * Turns the user's trade settings into answers an order form can act on. ClearTypeOfDeal picks the
 * word whose bits ClearsSide and ClearsVolume test, while the default side and pieces come from
 * the record that SettingOfDeal fetches through the deal manager. Nothing is kept between calls,
 * and a missing manager or settings object gives a neutral value, not an error.
 */
#include "markets/FormDefaults.h"

#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "frame/TradeColor.h"
#include "frame/TradePriceSetting.h"

namespace markets {

int ClearTypeOfDeal(const CTradePriceSetting* s, NX_DEAL eDeal)
{
    if (!s) return 0;
    switch (static_cast<int>(eDeal)) {
    case 0: case 5: return s->GetSTOCKClearType();
    case 1: case 6: return s->GetTFXClearType();
    case 2: case 3: return s->GetOPTIONClearType();
    case 4: return s->GetHKClearType();
    default: return 0;
    }
}

// Word 0x800 with trade bar word 0x4 gives true, with 0x3 false; word 0x2 gives true whatever the
// trade bar says.
bool ClearsSide(int nClearType, int nTradeBarClearType)
{
    return (nClearType & 0x3) || ((nClearType & 0x800) && (nTradeBarClearType & 0x4));
}

// The mask 0x101 joins 0x1 and 0x100, so a word of 0x2 clears the side but leaves the quantity
// standing.
bool ClearsVolume(int nClearType, int nTradeBarClearType)
{
    return (nClearType & 0x101) || ((nClearType & 0x800) && (nTradeBarClearType & 0x4));
}

namespace {
CTPSettingType* SettingOfDeal(NX_DEAL eDeal)
{
    CDealMgr* mgr = DealMgr();
    CTradePriceSetting* s = mgr ? mgr->GetTradeSetting() : nullptr;
    return s ? s->GetTPSettingType(eDeal) : nullptr;
}
}  // namespace

NX_BS DefaultSideOfDeal(NX_DEAL eDeal)
{
    CTPSettingType* t = SettingOfDeal(eDeal);
    return t ? static_cast<NX_BS>(t->GetDefBuySell()) : static_cast<NX_BS>('N');
}

int DefaultPiecesOfDeal(NX_DEAL eDeal)
{
    CTPSettingType* t = SettingOfDeal(eDeal);
    return t ? t->GetDefPieces() : 0;
}

// A due, unforced reset with bOnlyIfEmpty set and "3" in the field gives false, so the typed
// quantity survives.
bool WritesDefaultVolume(bool bDue, bool bForce, bool bOnlyIfEmpty, bool bTextEmpty)
{
    if (!bDue) return bForce;
    return bForce || !bOnlyIfEmpty || bTextEmpty;
}

bool AccountFitsDeal(int nAccType, NX_DEAL eDeal)
{
    switch (static_cast<int>(eDeal)) {
    case 0: case 5: return nAccType == 1;
    case 1: case 2: case 3: case 6: return nAccType == 2;
    default: return true;
    }
}

COLORREF FormColorOfSide(NX_BS eBS)
{
    return GetColor(eBS == static_cast<NX_BS>('B') ? 2 : eBS == static_cast<NX_BS>('S') ? 3 : 4);
}

CString BoardBadgeText(const CString& strSymbol)
{
    CDealMgr* mgr = DealMgr();
    if (!mgr || strSymbol.IsEmpty()) return CString();
    switch (mgr->IsTibPsbProd(strSymbol)) {
    case 1: return LoadResString(51157);
    case 2: return LoadResString(51158);
    default: return CString();
    }
}

}  // namespace markets
