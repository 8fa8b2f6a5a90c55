// The compact windows and keyboard panels as the demo host shows them: the
// module attached, the deal manager on the simulated broker's own
// configuration (its services and the accounts with the trader's names, as
// the host starts it), the simulated instruments and the manual clock, and a
// host window wide enough for a keyboard bar. What a test opens it lays out
// at its template's size and checks with the form checker.
#pragma once

#include "support/FormCheck.h"
#include "support/Keys.h"
#include "support/LiveServices.h"

#include "keyboard/KBTradeBar.h"
#include "mini/MiniTradeBase.h"

#include <memory>
#include <string>
#include <vector>

namespace formstest {

class FormsEnv : public vxtest::LiveServices {
protected:
    void SetUp() override;
    void TearDown() override;

    // A compact window of the type through the library's factory, on the
    // active service, shown at its template's size.
    std::unique_ptr<CMiniTradeBase> OpenMini(TRADE_TYPE type);
    // The keyboard trade bar at the host's width with the panel of the deal shown.
    std::unique_ptr<CKBTradeBar> OpenKeyboard(NX_DEAL deal);

    HWND pane = nullptr;
};

// The faults of a window, one per line, for a test's message; empty when it
// reads well. With VX_FORMS_PNG naming a folder, the window's picture is
// written there too, to look at what was checked.
std::string FaultsOf(HWND wnd);

#define EXPECT_READS_WELL(wnd, when)                    \
    do {                                                \
        const std::string faults_ = FaultsOf(wnd);      \
        EXPECT_TRUE(faults_.empty()) << when << ": " << faults_; \
    } while (0)

}  // namespace formstest
