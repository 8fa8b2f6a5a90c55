// CTradeUtility's symbol-search launchers and the host's CallSymbolDlgSearch:
// the search dialog with the accounts' holdings and the watch lists, run
// modally for a stock, emerging, futures, overseas or option symbol. Defined
// beside the dialog they open.
#include "common/TradeUtility.h"

#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "nxproxy/NXObj.h"
#include "order/StockMgr2.h"
#include "qdproxy/QDProxy.h"
#include "symbols/SymbolDlgSearch.h"
#include "symbols/SymbolDlgStock2.h"
#include "vxcommon/vxCommon.h"
#include "vxsproxy/VXSProxy.h"
#include "win/Wnd.h"

#include <cstring>
#include <memory>

namespace {

// What differs between the launchers.
struct LauncherKind {
    // Goes to the dialog's constructor; NX_DEAL_HK also makes RunForSymbol set up the market page.
    NX_DEAL deal;
    // Hands the deal manager's trade filter to the dialog; off for futures and options.
    bool tradeFilter;
    // Marks system watch lists by appending string 49024 to their names; on for stock and emerging
    // only.
    bool systemSuffix;
};

// Steps 1 to 4 of every launcher: the dialog with its holdings and watch lists.
std::unique_ptr<CSymbolDlgSearch> MakeDialog(const LauncherKind& kind, CWnd* pParent, CAccInfoArray& arrAcc)
{
    // The caller owns the dialog and must keep it until the result has been read.
    auto dlg = std::make_unique<CSymbolDlgSearch>(kind.deal, pParent);
    CDealMgr* mgr = DealMgr();
    if (kind.tradeFilter && mgr) dlg->SetTradeFilter(mgr->GetTradeFilter());

    dlg->ResetHoldingNode();
    // Without a deal manager the service id is empty and no filter is set, but the dialog is still
    // built.
    CString tsid = mgr ? mgr->GetActServiceTSID() : CString();
    for (INT_PTR i = 0; i < arrAcc.GetSize(); ++i) {
        AccInfo* acc = arrAcc[i];
        if (!acc) continue;
        char* held = nullptr;
        CString symbols;
        // The id is a fixed-size field that may be filled to its last byte, so strnlen bounds the
        // read where a plain string conversion would look for a terminator. The list name and
        // exchange code below are read the same way.
        CString accId(acc->szAccID, static_cast<int>(strnlen(acc->szAccID, sizeof acc->szAccID)));
        if (VXSGetTSAccountHolding(tsid, accId, acc->nType, &held) && held) symbols = held;
        // The buffer belongs to this loop and is released whether or not the query succeeded;
        // delete[] accepts null, so an account without holdings needs no branch.
        delete[] held;
        symbols.Trim();
        // Added even when symbols is empty, so each non-null account gets its node.
        dlg->AddHoldingNode(CPrivateNode(acc->GetAccUI(), symbols));
    }

    dlg->ResetPrivateNode();
    CStockMgr2* stocks = StockMgr();
    CZARazeveListMgr* lists = stocks ? stocks->GetZARazeveListMgr() : nullptr;
    if (lists) {
        // Two keys are in play here: i is the position used to fetch the list's info, and nListID
        // from that info is what the calls for the system test and the symbols expect.
        for (int i = 0; i < lists->GetZARazeveListCount(1); ++i) {
            ZAListInfo info{};
            // A list whose info cannot be read is left out; the others keep their order.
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

int RunForSymbol(const LauncherKind& kind, CWnd* pParent, CAccInfoArray& arrAcc, CString& strSymbol,
                 CString& strName, CMarketInfo* pMarket = nullptr)
{
    // Shared by the launchers that return a symbol and a name; pMarket matters only for
    // NX_DEAL_HK.
    auto dlg = MakeDialog(kind, pParent, arrAcc);
    if (kind.deal == NX_DEAL_HK) {
        dlg->InitSymbolDlgTemplate();
        // The template is initialised before the page is asked for. dynamic_cast turns a null or a
        // page of another class into null, and the market settings are then skipped while the
        // dialog still runs.
        auto* page = dynamic_cast<CSymbolDlgHK*>(dlg->GetSearchBar(NX_DEAL_HK));
        if (page && pMarket) {
            // Only the value 1 switches this on; any other number becomes 0.
            page->m_bAllGroup = pMarket->m_nAddAllGroup == 1 ? 1 : 0;
            QDS_EXCH* exch = nullptr;
            int count = 0;
            if (QDGetExch(&exch, &count, 1) && exch) {
                for (int i = 0; i < count; ++i) {
                    CString code(exch[i].szCode, static_cast<int>(strnlen(exch[i].szCode, sizeof exch[i].szCode)));
                    // Translates the market's text code into the exchange number, ignoring case.
                    // When nothing matches, m_nExch keeps the value the page already had; when
                    // several entries match, the last one wins.
                    if (code.CompareNoCase(pMarket->m_strID) == 0) page->m_nExch = exch[i].wExch;
                }
            }
            // Outside the success test, so an array handed over by a failed call is released too.
            delete[] exch;
            page->m_nValue16 = 16;
            page->m_nSymbolGroup = pMarket->m_nSymbolGroup;
            page->m_nSymbolCol = pMarket->m_nSymbolCol;
        }
    }
    int result = static_cast<int>(vxDoModal(dlg.get(), nullptr, 1, 0));
    // On any other result strSymbol and strName keep the caller's values.
    if (result == IDOK) dlg->GetResult(strSymbol, strName);
    return result;
}

}  // namespace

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
    // Options bypass RunForSymbol because their result is a whole record and a value, not two
    // texts.
    auto dlg = MakeDialog({NX_DEAL_OPTION, false, false}, pParent, arrAcc);
    int result = static_cast<int>(vxDoModal(dlg.get(), nullptr, 1, 0));
    if (result == IDOK) {
        CSymbolInfoFutOpt* chosen = nullptr;
        dlg->GetResultOption1(chosen, nValue);
        // Copied by value while the dialog is still alive, so info does not depend on it
        // afterwards. If no option was chosen, info stays unchanged.
        if (chosen) info = *chosen;
    }
    return result;
}

int CallSymbolDlgSearch(CWnd* pParent, NX_DEAL eDeal, CAccInfoArray& arrAcc, CString& strSymbol, CString& strName)
{
    if (eDeal == NX_DEAL_FUTURE) return CTradeUtility::SymbolDlgSearchFuture(pParent, arrAcc, strSymbol, strName);
    // Only futures and options are served here; for another deal no dialog opens and both texts
    // stay as they were.
    if (eDeal != NX_DEAL_OPTION) return 0;
    CSymbolInfoFutOpt info;
    int value = 0;
    int result = CTradeUtility::SymbolDlgSearchOption(pParent, arrAcc, info, value);
    strSymbol = CString(info.szSymbolID, static_cast<int>(strnlen(info.szSymbolID, sizeof info.szSymbolID)));
    strName = CString(info.szText3, static_cast<int>(strnlen(info.szText3, sizeof info.szText3)));
    return result;
}
