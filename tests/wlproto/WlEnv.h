// Shared set-up of the watch-list transfer tests: the module attached as the
// host loads it, the stock manager on the simulated data service, the deal
// manager on the simulated broker with one active service "T1" and a stock
// account "980-1234", the manual clock (28 December 2026), and the simulated
// watch-list service, which T1's "ListUpDnUrl" message points at.
#pragma once

#include "frame/DealMgr.h"
#include "nxproxy/NXSim.h"
#include "order/StockMgr2.h"
#include "symbols/SymbolListTransferDlg.h"
#include "win/Clock.h"
#include "win/WinApi.h"
#include "wlsim/WatchListSim.h"
#include "zarazeve/ZARazeve.h"

#include "support/LiveServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace wltest {

// Source literals are Big5 at run time; UTF-8 expectations are written u8"".
inline std::string U8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

// The transfer members are the dialog's own; the tests reach them through it.
class TransferDlg : public CSymbolListTransferDlg {
public:
    using CSymbolListTransferDlg::SetStatusText;
};

class WlEnv : public vxtest::LiveServices
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Points T1's "ListUpDnUrl" message at a Url (built before first use).
    void SetListUrl(const std::string& url);
    // A dialog with the test's account, after LoadListUpDnUrl.
    std::unique_ptr<TransferDlg> NewDialog();
    // Log lines written so far that hold the text.
    int LogCount(const std::string& text) const;

    AccInfo* account = nullptr;
    std::unique_ptr<vx::wlsim::WatchListService> service;
};

}  // namespace wltest
