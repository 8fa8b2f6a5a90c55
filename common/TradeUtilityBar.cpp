// The host's order-bar set-up, the symbol-search launchers, order-list copies,
// market conversions, the server-time text, the margin forwarders and DPI scaling.
#include "common/TradeUtility.h"

#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "frame/TradeConfigInfo.h"
#include "nxproxy/NXObj.h"
#include "order/Order.h"
#include "order/StockMgr2.h"
#include "orderbar/TradeBar.h"
#include "qdproxy/QDProxy.h"
#include "ridavuv/GuaranteeCalc.h"
#include "symbols/SymbolDlgSearch.h"
#include "symbols/SymbolDlgStock2.h"
#include "vxcommon/vxCommon.h"
#include "vxsproxy/VXSProxy.h"
#include "win/Gdi.h"
#include "win/Wnd.h"
#include "xtp/XTPPropExchange.h"
#include "xtp/XtpListCtrl.h"
#include "xtp/XtpManagers.h"
#include "win/DC.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// What differs between the launchers.
struct LauncherKind {
    // Chooses the dialog's kind; NX_DEAL_HK also makes RunForSymbol prepare the extra search page.
    NX_DEAL deal;
    // Hands the deal manager's trade filter to the dialog. The stock, emerging and HK launchers
    // set it, futures and options do not.
    bool tradeFilter;
    // Marks system lists by appending resource string 49024 to their names. Only the stock and
    // emerging launchers set it.
    bool systemSuffix;
};

// Steps 1 to 4 of every launcher: the dialog with its holdings and watch lists.
std::unique_ptr<CSymbolDlgSearch> MakeDialog(const LauncherKind& kind, CWnd* pParent, CAccInfoArray& arrAcc)
{
    auto dlg = std::make_unique<CSymbolDlgSearch>(kind.deal, pParent);
    CDealMgr* mgr = DealMgr();
    if (kind.tradeFilter && mgr) dlg->SetTradeFilter(mgr->GetTradeFilter());

    dlg->ResetHoldingNode();
    CString tsid = mgr ? mgr->GetActServiceTSID() : CString();
    for (INT_PTR i = 0; i < arrAcc.GetSize(); ++i) {
        AccInfo* acc = arrAcc[i];
        if (!acc) continue;
        char* held = nullptr;
        CString symbols;
        // The strnlen bound keeps the read inside szAccID even when the text fills the array
        // without a terminating zero.
        CString accId(acc->szAccID, static_cast<int>(strnlen(acc->szAccID, sizeof acc->szAccID)));
        if (VXSGetTSAccountHolding(tsid, accId, acc->nType, &held) && held) symbols = held;
        // Runs whether or not the call succeeded, so a buffer handed out by a failing call is
        // released too; deleting null does nothing.
        delete[] held;
        symbols.Trim();
        // The account gets its node even when no holdings were obtained, in that case with an
        // empty symbol text.
        dlg->AddHoldingNode(CPrivateNode(acc->GetAccUI(), symbols));
    }

    dlg->ResetPrivateNode();
    CStockMgr2* stocks = StockMgr();
    CZARazeveListMgr* lists = stocks ? stocks->GetZARazeveListMgr() : nullptr;
    if (lists) {
        for (int i = 0; i < lists->GetZARazeveListCount(1); ++i) {
            ZAListInfo info{};
            // A list whose info can't be read is skipped, and the rest are still added.
            if (!lists->GetZARazeveListInfo(i, &info, 1)) continue;
            CString name(info.szName, static_cast<int>(strnlen(info.szName, sizeof info.szName)));
            if (kind.systemSuffix && lists->IsSystemList(info.nListID, 1)) name += LoadResString(49024);
            CString ids;
            lists->GetSymbolListIDs(1, info.nListID, ids, nullptr);
            dlg->AddPrivateNode(CPrivateNode(name, ids));
        }
    }
    return dlg;
}

// Runs the dialog modally and returns its result code. The two strings are written only on IDOK,
// so a cancelled search leaves the caller's values as they were.
int RunForSymbol(const LauncherKind& kind, CWnd* pParent, CAccInfoArray& arrAcc, CString& strSymbol,
                 CString& strName, CMarketInfo* pMarket = nullptr)
{
    auto dlg = MakeDialog(kind, pParent, arrAcc);
    if (kind.deal == NX_DEAL_HK) {
        dlg->InitSymbolDlgTemplate();
        // The cast gives null when the bar is absent or of another class; the dialog then still
        // opens, just without the market's settings.
        auto* page = dynamic_cast<CSymbolDlgHK*>(dlg->GetSearchBar(NX_DEAL_HK));
        if (page && pMarket) {
            // Only the exact value 1 switches this on; any other number becomes 0.
            page->m_bAllGroup = pMarket->m_nAddAllGroup == 1 ? 1 : 0;
            QDS_EXCH* exch = nullptr;
            int count = 0;
            if (QDGetExch(&exch, &count, 1) && exch) {
                for (int i = 0; i < count; ++i) {
                    CString code(exch[i].szCode, static_cast<int>(strnlen(exch[i].szCode, sizeof exch[i].szCode)));
                    // The comparison ignores case and the loop doesn't stop at a hit, so the last
                    // matching exchange wins. Without a match m_nExch keeps its earlier value.
                    if (code.CompareNoCase(pMarket->m_strID) == 0) page->m_nExch = exch[i].wExch;
                }
            }
            // Stands outside the success branch so that the array is freed on failure too.
            delete[] exch;
            page->m_nValue16 = 16;
            page->m_nSymbolGroup = pMarket->m_nSymbolGroup;
            page->m_nSymbolCol = pMarket->m_nSymbolCol;
        }
    }
    int result = static_cast<int>(vxDoModal(dlg.get(), nullptr, 1, 0));
    if (result == IDOK) dlg->GetResult(strSymbol, strName);
    return result;
}

}  // namespace

// Prepares the bar in a fixed sequence: market info, layout handler, supported trades, mode and
// start market come before the window is created, and the dialog context is fetched only after it.
// A 0 from the first check means that the bar was not touched.
int CTradeUtility::SetupTradeBar(const char* lpszTSID, CTradeBar* pBar, CWnd* pParent, int nBarMode, int nQuote,
                                 CString strLayoutClass, unsigned long nStartMarket)
{
    CDealMgr* mgr = DealMgr();
    if (!pBar || !mgr) return 0;
    CString tsid(lpszTSID ? lpszTSID : "");
    pBar->SetupMarketInfo(mgr, tsid);

    // The layout names its handler class: only a class of the layout-handler
    // family is ever created from that configuration text.
    if (CRuntimeClass* cls = CXTPPropExchange::FindRuntimeClass(strLayoutClass)) {
        // A class that is found but lies outside the family still leads to SetLayoutHandler, with
        // a null handler. A name that matches no class skips the call altogether.
        CTradeBarLayout* handler = nullptr;
        if (cls->IsDerivedFrom(RUNTIME_CLASS(CTradeBarLayout)))
            handler = DYNAMIC_DOWNCAST(CTradeBarLayout, cls->CreateObject());
        pBar->SetLayoutHandler(handler, tsid);
    }

    DWORD support = 0;
    // A failed query counts as no supported trades, whatever it may have left in the variable.
    if (!NXGetTSServiceType(tsid, &support)) support = 0;
    pBar->SetSupportTrade(support);

    pBar->TRADEBAR_MODE = nBarMode;
    pBar->EnableQuote(nQuote);
    pBar->EnableIndicator(0);

    TRADE_TYPE start = 0;
    // Translates the caller's start code into a TRADE_TYPE, which is numbered differently: 3 gives
    // 1 (futures), 4 gives 5 (emerging), 5 gives 6 (overseas) and 6 gives 7 (odd lots). Every
    // other code starts with stocks.
    switch (nStartMarket) {
    case 3: start = 1; break;
    case 4: start = 5; break;
    case 5: start = 6; break;
    case 6: start = 7; break;
    default: start = 0; break;
    }
    pBar->SetTrade(start);

    pBar->TradeBarCreate(pParent);
    pBar->SetOwner(pParent);

    CTradeBarCtxInterface* ctx = pBar->GetActiveTradeDlgInterface();
    // By now the bar has been created and has its owner, so this 0 doesn't mean that nothing
    // happened.
    if (!ctx) return 0;
    ctx->SetTSID(tsid);
    ctx->RestoreSwitchState(4);
    ctx->SetHostParam(mgr->GetCreditType(), 0);
    return 1;
}

int CTradeUtility::SymbolDlgSearchStock(CWnd* pParent, CAccInfoArray& arrAcc, CString& strSymbol, CString& strName)
{
    return RunForSymbol({NX_DEAL_STOCK, true, true}, pParent, arrAcc, strSymbol, strName);
}

int CTradeUtility::SymbolDlgSearchEmerge(CWnd* pParent, CAccInfoArray& arrAcc, CString& strSymbol, CString& strName)
{
    return RunForSymbol({NX_DEAL_EMERGE, true, true}, pParent, arrAcc, strSymbol, strName);
}

int CTradeUtility::SymbolDlgSearchFuture(CWnd* pParent, CAccInfoArray& arrAcc, CString& strSymbol, CString& strName)
{
    return RunForSymbol({NX_DEAL_FUTURE, false, false}, pParent, arrAcc, strSymbol, strName);
}

int CTradeUtility::SymbolDlgSearchStockHK(CWnd* pParent, CAccInfoArray& arrAcc, CString& strSymbol, CString& strName,
                                          CMarketInfo* pMarket)
{
    return RunForSymbol({NX_DEAL_HK, true, false}, pParent, arrAcc, strSymbol, strName, pMarket);
}

int CTradeUtility::SymbolDlgSearchOption(CWnd* pParent, CAccInfoArray& arrAcc, CSymbolInfoFutOpt& info, int& nValue)
{
    // Doesn't go through RunForSymbol because the option result is a whole record and a number
    // instead of two strings. Both are left alone unless the dialog ends with IDOK.
    auto dlg = MakeDialog({NX_DEAL_OPTION, false, false}, pParent, arrAcc);
    int result = static_cast<int>(vxDoModal(dlg.get(), nullptr, 1, 0));
    if (result == IDOK) {
        CSymbolInfoFutOpt* chosen = nullptr;
        dlg->GetResultOption1(chosen, nValue);
        // The record is copied while the dialog still exists, so the caller keeps no pointer
        // obtained from it.
        if (chosen) info = *chosen;
    }
    return result;
}

int CallSymbolDlgSearch(CWnd* pParent, NX_DEAL eDeal, CAccInfoArray& arrAcc, CString& strSymbol, CString& strName)
{
    if (eDeal == NX_DEAL_FUTURE) return CTradeUtility::SymbolDlgSearchFuture(pParent, arrAcc, strSymbol, strName);
    // Deals other than futures and options stop here, before any dialog is built, and leave both
    // strings unchanged.
    if (eDeal != NX_DEAL_OPTION) return 0;
    CSymbolInfoFutOpt info;
    int value = 0;
    int result = CTradeUtility::SymbolDlgSearchOption(pParent, arrAcc, info, value);
    strSymbol = CString(info.szSymbolID, static_cast<int>(strnlen(info.szSymbolID, sizeof info.szSymbolID)));
    strName = CString(info.szText3, static_cast<int>(strnlen(info.szText3, sizeof info.szText3)));
    return result;
}

int CTradeUtility::DupOrderArray(COrderPtrArray& src, COrderPtrArray& dst)
{
    // Marks where this call's copies begin. With 3 orders already in dst, a failure deletes from
    // index 3 on and shrinks the array back to 3.
    const INT_PTR before = dst.GetSize();
    try {
        for (INT_PTR i = 0; i < src.GetSize(); ++i) {
            COrder* from = src[i];
            // Held until the array has taken it: a failed Add must not leak the copy.
            std::unique_ptr<COrder> copy(from ? new COrder(*from) : nullptr);
            // A null entry is added as null, so src[i] always corresponds to dst[before + i].
            dst.Add(copy.get());
            // The array holds the pointer now; without the release the copy would be deleted at
            // the end of this pass.
            copy.release();
        }
    } catch (...) {
        // Only this call's copies go; what the caller had stays as it was.
        for (INT_PTR i = before; i < dst.GetSize(); ++i) delete dst[i];
        dst.SetSize(before);
        return 0;
    }
    return 1;
}

bool CTradeUtility::DeleteOrderArrayCopy(COrderPtrArray& arr)
{
    // Deletes the orders themselves, so the array must own them, as one filled by DupOrderArray
    // does. Null entries are harmless to delete.
    for (INT_PTR i = 0; i < arr.GetSize(); ++i) delete arr[i];
    arr.RemoveAll();
    return true;
}

TRADE_TYPE CTradeUtility::TransTTToTradeType(NX_TT tt)
{
    // Several codes share one market: 0 and 2 are stocks, 1 and 11 odd lots. Codes 100 to 198 are
    // all overseas, so 198 gives 6 while 199 and the unlisted 3 give 99.
    switch (static_cast<int>(tt)) {
    case 0: case 2: return 0;
    case 1: case 11: return 7;
    case 5: return 1;
    case 6: return 3;
    case 8: return 4;
    case 9: return 5;
    case 10: return 2;
    default: return (tt >= 100 && tt <= 198) ? 6 : 99;
    }
}

NX_DEAL CTradeUtility::TransTypeToDeal(TRADE_TYPE type)
{
    // The market number is the index, so the order of the entries is the mapping itself. Odd lots
    // (7) share the stock deal with 0, which means that a deal can't be turned back into one
    // market.
    static const NX_DEAL table[] = {NX_DEAL_STOCK,  NX_DEAL_FUTURE, NX_DEAL_FUTURE_M, NX_DEAL_OPTION,
                                    NX_DEAL_OPTION_M, NX_DEAL_EMERGE, NX_DEAL_HK,     NX_DEAL_STOCK};
    return (type >= 0 && type < 8) ? table[type] : NX_DEAL_NONE;
}

CString CTradeUtility::ParseServerTime(int nTime, long nDate)
{
    // Both numbers hold decimal digit groups that are split by integer division. For nTime 93005
    // the hour is 9, the minute 930 - 900 = 30 and the second 93005 - 93000 = 5, printed as
    // "093005" with leading zeros.
    long year = nDate / 10000, month = (nDate - year * 10000) / 100, day = nDate - (year * 100 + month) * 100;
    int hour = nTime / 10000, minute = nTime / 100 - hour * 100, second = nTime - (nTime / 100) * 100;
    CString s;
    s.Format("%.4d%.2d%.2d-%.2d%.2d%.2d", static_cast<int>(year), static_cast<int>(month), static_cast<int>(day),
             hour, minute, second);
    return s;
}

double CTradeUtility::CalcGuaranteeMoneyFutures(const CStockKey* pKey, int bFlag, double dValue)
{
    // The engine takes a non-const key, so the const in this signature is no promise that the key
    // stays unchanged. Any non-zero flag counts as true.
    return CGuaranteeCalcEngine::CalcGuaranteeMoneyFutures(const_cast<CStockKey*>(pKey), bFlag != 0, dValue);
}

double CTradeUtility::CalcGuaranteeMoneyFuturesM(const CStockKey* pKey, CString& strID1, CString& strID2, int bFlag,
                                                 double dValue)
{
    return CGuaranteeCalcEngine::CalcGuaranteeMoneyFuturesM(const_cast<CStockKey*>(pKey), strID1, strID2, bFlag != 0,
                                                            dValue);
}

double CTradeUtility::CalcGuaranteeMoneyOption(const CStockKey* pKey, const CStockKey* pKey2, NX_OFFSET eOffset,
                                               NX_BS eBS, NX_PT ePT, double d1, double d2)
{
    // The ePT value is passed on as a plain number because the engine's parameter is a double.
    return CGuaranteeCalcEngine::CalcGuaranteeMoneyOption(const_cast<CStockKey*>(pKey), const_cast<CStockKey*>(pKey2),
                                                          eOffset, eBS, static_cast<double>(ePT), d1, d2);
}

int CTradeUtility::ScaleByDPI(int nLength)
{
    HDC dc = GetDC(nullptr);
    // Falls back to 96, the unscaled density, when there is no screen DC. At 120 dpi a length of
    // 100 becomes 100 * 120 / 96 = 125.
    int dpi = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
    if (dc) ReleaseDC(nullptr, dc);
    return MulDiv(nLength, dpi > 0 ? dpi : 96, 96);
}

void CTradeUtility::AdjustListColWidth(CXTListCtrl& list)
{
    if (!list.GetSafeHwnd()) return;
    CHeaderCtrl* header = list.GetHeaderCtrl();
    if (!header) return;
    // Sets a theme when no paint manager exists yet, since the next lines take their font from it.
    if (!CXTPPaintManager::s_pInstance) CXTPPaintManager::SetTheme(xtpThemeOffice2000);
    CClientDC dc(&list);
    // Text must be measured in the font that the list is drawn with; the previous font is kept so
    // that it can go back before the DC is destroyed.
    CFont* old = dc.SelectObject(XTPPaintManager()->GetRegularFont());
    constexpr int kMargin = 12;
    const int rows = list.GetItemCount();
    for (int col = 0; col < header->GetItemCount(); ++col) {
        // One byte longer than the size given to the header control, so the zeroed last byte
        // always ends the text for strlen.
        char text[257] = {};
        HDITEM item{};
        item.mask = HDI_TEXT;
        item.pszText = text;
        item.cchTextMax = 256;
        // A column whose header can't be read or is empty keeps its present width.
        if (!header->GetItem(col, &item) || !text[0]) continue;
        int width = dc.GetTextExtent(text, static_cast<int>(std::strlen(text))).cx;
        for (int row = 0; row < rows; ++row) {
            CString cell = list.GetItemText(row, col);
            if (!cell.IsEmpty()) width = std::max(width, static_cast<int>(dc.GetTextExtent(cell).cx));
        }
        // The widest of header and cells counts: a header of 40 and a longest cell of 80 give 92.
        list.SetColumnWidth(col, width + kMargin);
    }
    dc.SelectObject(old);
}
