// Modal runs through the deal manager and the order reports it passes on to
// the dialog that is running.
#include "DealTestEnv.h"

#include "frame/DealMgr.h"
#include "order/Order.h"
#include "vxcommon/UiScript.h"
#include "win/Dialog.h"

using namespace dealtest;

namespace {

struct ModalDealMgr : CDealMgr {
    using CDealMgr::DoModalDlg;
};

// A dialog that keeps the symbol of every order report it is handed.
class ReportDlg : public CDialog
{
public:
    ReportDlg()
    {
        vx::DialogTemplate t;
        t.name = "DealReportTest";
        t.style = WS_POPUP | WS_CAPTION;
        t.cx = 80;
        t.cy = 40;
        InitModalIndirect(t);
    }
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        if (msg == WM_USER + 311 && static_cast<int>(wParam) == -25) {
            auto* order = reinterpret_cast<COrder*>(lParam);
            got.push_back(order->strProdID.GetString());
            delete order;  // the receiver owns the copy
            return 1;
        }
        return CDialog::WindowProc(msg, wParam, lParam);
    }
    std::vector<std::string> got;
};

class DealModalTest : public DealEnv
{
protected:
    void Report(const char* symbol)
    {
        COrder order;
        order.strProdID = symbol;
        mgr.ActReportNotify(&order);
        order.strProdID = "changed";  // the dialog's copy is its own
    }
    ModalDealMgr mgr;
};

TEST_F(DealModalTest, ReportsReachTheRunningDialogAndTheOuterOneAfterAnInnerRun)
{
    ReportDlg outer, inner;
    vx::UiScript ui;
    INT_PTR innerResult = 0;
    ui.OnDialog([&](HWND hwnd) {
        EXPECT_EQ(mgr.GetRunningModalDlg(), &outer);
        Report("A");
        innerResult = mgr.DoModalDlg(&inner);
        EXPECT_EQ(mgr.GetRunningModalDlg(), &outer);
        Report("C");
        vx::PumpMessages();
        ::EndDialog(hwnd, IDOK);
    });
    ui.OnDialog([&](HWND hwnd) {
        EXPECT_EQ(mgr.GetRunningModalDlg(), &inner);
        Report("B");
        vx::PumpMessages();
        ::EndDialog(hwnd, 7);
    });
    EXPECT_EQ(mgr.DoModalDlg(&outer), IDOK);
    EXPECT_EQ(innerResult, 7);
    EXPECT_EQ(mgr.GetRunningModalDlg(), nullptr);
    EXPECT_EQ(outer.got, (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(inner.got, (std::vector<std::string>{"B"}));

    // Nothing running: the report is dropped, nothing is posted.
    Report("D");
    EXPECT_EQ(vx::PumpMessages(), 0);
    EXPECT_EQ(mgr.DoModalDlg(nullptr), IDCANCEL);
}

}  // namespace
