// The symbol search dialog as its launchers drive it: the deal type, trade
// filter, holdings and watch lists it offers, the overseas page's market
// fields, and the user's choice. DoModal hands the dialog to a chooser (a host
// or a test sets it), which makes the choice; without a chooser the dialog is
// cancelled.
#pragma once

#include "frame/TradeConfigInfo.h"
#include "nxproxy/NXTypes.h"
#include "order/FutOptSymbol.h"
#include "win/String.h"
#include "win/WinTypes.h"

#include <functional>
#include <memory>
#include <vector>

class CWnd;

// The overseas page's market fields (constructor defaults as the page has them).
class CSymbolDlgHK {
public:
    int m_bAllGroup = 0;
    int m_nExch = 7;
    int m_nValue16 = 16;
    int m_nSymbolGroup = 11;
    int m_nSymbolCol = 0;
};

class CSymbolDlgSearch {
public:
    CSymbolDlgSearch(NX_DEAL eDeal, CWnd* pParent);
    virtual ~CSymbolDlgSearch();

    void SetTradeFilter(int nFilter) { m_nTradeFilter = nFilter; }
    void ResetHoldingNode() { m_arrHolding.clear(); }
    void AddHoldingNode(const CPrivateNode& node) { m_arrHolding.push_back(node); }
    void ResetPrivateNode() { m_arrPrivate.clear(); }
    void AddPrivateNode(const CPrivateNode& node) { m_arrPrivate.push_back(node); }
    void InitSymbolDlgTemplate();
    // The page of a deal type 0 to 6 (only the overseas page here); null otherwise.
    void* GetSearchBar(NX_DEAL eDeal);
    CSymbolDlgHK* GetHKPage() { return m_pHK.get(); }
    void GetResult(CString& strSymbol, CString& strName) const { strSymbol = m_strSymbol; strName = m_strName; }
    void GetResultOption1(CSymbolInfoFutOpt*& pInfo, int& nValue) { pInfo = &m_option; nValue = m_nOptionValue; }

    INT_PTR DoModal();

    // Answers DoModal (IDOK after filling the result, or IDCANCEL).
    using Chooser = std::function<INT_PTR(CSymbolDlgSearch&)>;
    static void SetChooser(Chooser chooser);

    NX_DEAL m_eDeal;
    CWnd* m_pParent;
    int m_nTradeFilter = 0;
    std::vector<CPrivateNode> m_arrHolding;
    std::vector<CPrivateNode> m_arrPrivate;
    CString m_strSymbol, m_strName;
    CSymbolInfoFutOpt m_option;
    int m_nOptionValue = 0;
    // The futures-spread choice (deal type 6): the side value (1 buy) and the
    // two legs' contract ids, empty when not chosen.
    int m_nSpreadSide = 0;
    CString m_strLeg1, m_strLeg2;

private:
    std::unique_ptr<CSymbolDlgHK> m_pHK;
};
