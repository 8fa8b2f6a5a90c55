// The transfer dialog: one transfer from its first timer tick, ended with 1 on
// success; after a failure the reason, a close button and the result 6.
#include "WlTestEnv.h"

#include "nxproxy/NXPRecords.h"
#include "rivu/ProgressCtrlEx.h"
#include "symbols/SymbolListTransferDlg.h"
#include "vxcommon/UiScript.h"
#include "win/Clock.h"
#include "win/WindowManager.h"

using namespace wltest;

namespace {

class Transfer : public WlEnv
{
};

// What the dialog showed once its transfer was over.
struct Seen {
    bool busy = false;  // the busy indicator ran in place of control 50945
    bool failed = false;
    std::string status, button;
    bool buttonEnabled = false;
};

TEST_F(Transfer, AFailedTransferWaitsForItsCloseButtonOrEscapeAndEndsWith6)
{
    for (int close : {IDOK, IDCANCEL}) {
        SCOPED_TRACE(close);
        vx::UiScript ui;
        Seen seen;
        ui.OnDialog([&](HWND dlg) {
            auto* busy = dynamic_cast<CProgressCtrlEx*>(CWnd::FromHandlePermanent(GetDlgItem(dlg, 50945)));
            seen.busy = busy && busy->IsRunning() && busy->GetMode() == 1 && busy->GetBusyType() == 2;
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dlg, IDOK)));  // "略過" stays off while the transfer runs
            Clock().Advance(USER_TIMER_MINIMUM);  // the transfer's tick (1 ms asked, the minimum given)
            auto* self = static_cast<CSymbolListTransferDlg*>(CWnd::FromHandlePermanent(dlg));
            seen.failed = self->IsFailed();
            seen.status = ItemText(dlg, CSymbolListTransferDlg::IDC_STATUS);
            seen.button = ItemText(dlg, IDOK);
            seen.buttonEnabled = IsWindowEnabled(GetDlgItem(dlg, IDOK));
            vx::PressButton(dlg, close);
        });
        CSymbolListTransferDlg dlg(nullptr);
        AccInfo acc;
        acc.Clear();
        std::snprintf(acc.szAccID, sizeof acc.szAccID, "9A00-1234567");
        dlg.SetAccount(&acc);
        dlg.SetUpload(0);
        EXPECT_EQ(dlg.DoModal(), CSymbolListTransferDlg::IDFAILED);
        EXPECT_TRUE(seen.busy);
        EXPECT_TRUE(seen.failed);
        EXPECT_EQ(seen.status, Utf8(dlg.GetErrorText()));
        EXPECT_EQ(seen.button, U8(u8"關閉"));
        EXPECT_TRUE(seen.buttonEnabled);
    }
}

TEST_F(Transfer, CancelBeforeTheTransferGives2)
{
    vx::UiScript ui;
    ui.OnDialog([](HWND dlg) { vx::PressButton(dlg, IDCANCEL); });
    CSymbolListTransferDlg dlg(nullptr);
    dlg.SetUpload(1);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_FALSE(dlg.IsFailed());
}

}  // namespace
