// CSymbolDlgOptionM: the option combination page. It carries the strategy
// table (the class map from strategy string id to run-time class) and the
// two-leg classifier, which the deal manager, the order bar and the compact
// windows reach by constructing a page without a window:
//
//     CSymbolDlgOptionM page(nullptr);
//     page.BuildStrategyTable(0);
//     void* cls = nullptr;
//     page.GetStrategyClassMap()->Lookup((void*)(INT_PTR)CSymbolDlgOptionM::IdentifyStrategy(&a, &b), cls);
//
// The classifier and the expiry comparison read only their arguments.
#pragma once

#include "strategy/OptionLegItem.h"
#include "win/Map.h"
#include "win/Wnd.h"
#include "xtp/XtpImageManager.h"

#include <map>
#include <memory>

class CStrategyObj;

class CSymbolDlgOptionM : public CWnd {
public:
    explicit CSymbolDlgOptionM(CWnd* pParent = nullptr);
    ~CSymbolDlgOptionM() override;

    // Fills the class map (one entry per distinct strategy id, existing entries
    // kept); bFillPanel also lists the table in the page's panel. Returns 1.
    int BuildStrategyTable(int bFillPanel);
    CMapPtrToPtr* GetStrategyClassMap() { return &m_mapStrategyClass; }

    // The string id of the strategy the two legs form; 0 when either is null.
    static int IdentifyStrategy(OptionLegItem* leg1, OptionLegItem* leg2);
    // 1 when both legs expire together (same expiry key with the legs' week codes).
    static int IsSameExpiry(const OptionLegItem* a, const OptionLegItem* b);

    // One row of the page's strategy panel: the group or item id, its caption
    // and picture index, and whether it is a group.
    struct PanelEntry {
        UINT nID;
        int nImage;
        int bGroup;
        CString strCaption;
    };
    const CArray<PanelEntry, const PanelEntry&>& GetPanelEntries() const { return m_arrPanel; }

    // The panel item of the strategy (the item whose id is its m_nStrategyID):
    // its 96-pixel picture, which the page keeps, with its caption written to
    // pCaption; null and an empty caption when no item has that id.
    CXTPImageManagerIcon* GetStrategyItemInfo(CStrategyObj* pStrategy, CString* pCaption);

protected:
    CWnd* m_pParentWnd;
    CMapPtrToPtr m_mapStrategyClass;
    CArray<PanelEntry, const PanelEntry&> m_arrPanel;
    std::map<UINT, std::unique_ptr<CXTPImageManagerIcon>> m_icons;  // by item id
};
