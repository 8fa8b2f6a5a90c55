// The symbol search dialog: its pages by deal type, its groups, the page that
// a click on an entry shows and loads, OK reading and the saved selections.
#include "SymSearchEnv.h"

#include "win/MessageLoop.h"
#include "win/WinApi.h"

namespace {

class SearchDialog : public SymSearchEnv {};

TEST_F(SearchDialog, StockDialogListsLibraryGroupsThenWatchListsAndHoldings)
{
    CSymbolDlgSearch dlg(NX_DEAL_STOCK, CWnd::FromHandle(owner));
    dlg.AddPrivateNode(CPrivateNode("自選一", "2330.TW,0050.TW"));
    dlg.AddHoldingNode(CPrivateNode("A1", "2884.TW"));
    std::vector<std::string> groups, first;
    std::string title;
    NX_DEAL active = NX_DEAL_NONE;
    const INT_PTR r = Run(dlg, [&](CSymbolDlgSearch& d) {
        groups = Groups(d);
        title = Text([&] { CString t; d.GetWindowText(t); return t; }());
        active = d.GetActDeal();
        first = Buttons(*static_cast<CSymbolDlgStock2*>(d.GetSearchBar(NX_DEAL_STOCK)));
        d.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(r, IDCANCEL);
    EXPECT_EQ(title, "上市上櫃代碼查詢");
    EXPECT_EQ(groups, (std::vector<std::string>{"上市", "上櫃", "我的組合", "我的庫存"}));
    EXPECT_EQ(active, NX_DEAL_STOCK);
    // the first group opens on its first sub-group
    EXPECT_EQ(first, (std::vector<std::string>{"台積電|2330", "鴻海|2317", "友達|2409"}));
}

}  // namespace
