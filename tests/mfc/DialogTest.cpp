// Dialogs from templates: modal runs with a scripted user, nesting, data
// exchange and the dialog-unit conversion.
#include "MfcTestSupport.h"

#include "win/Gdi.h"
#include "win/ModalHook.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

namespace fs = std::filesystem;

namespace {

// These numbers are repeated in the DIALOG and CONTROL lines of the templates and in the names of
// the files SetUp writes, so a change has to be made in all of them.
constexpr UINT IDD_ORDER = 50160;
constexpr UINT IDD_CONFIRM = 50161;
constexpr int IDC_QTY = 1001;
constexpr int IDC_ASK = 1002;

// The templates live in files, as the module's do.
const char* kOrderTemplate = reinterpret_cast<const char*>(u8R"(# order entry
DIALOG 50160
CAPTION "委託"
STYLE DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU
FONT 10, "新細明體"
SIZE 0, 0, 200, 100
CONTROL "Static", -1, "數量", 7, 7, 30, 10, WS_VISIBLE | SS_LEFT
CONTROL "Edit", 1001, "", 40, 6, 60, 12, WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE
CONTROL "Button", 1002, "確認...", 110, 6, 50, 14, WS_VISIBLE | WS_TABSTOP
CONTROL "Button", 1, "確定", 40, 80, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON
CONTROL "Button", 2, "取消", 100, 80, 50, 14, WS_VISIBLE | WS_TABSTOP
)");
// The u8 prefix fixes the text as UTF-8 bytes; the cast is needed where such literals are made of
// char8_t.
const char* kConfirmTemplate = reinterpret_cast<const char*>(u8R"(DIALOG 50161
CAPTION "確認"
STYLE DS_SETFONT | WS_POPUP | WS_CAPTION
FONT 10, "新細明體"
SIZE 0, 0, 120, 50
CONTROL "Button", 1, "是", 10, 30, 40, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON
CONTROL "Button", 2, "否", 60, 30, 40, 14, WS_VISIBLE | WS_TABSTOP
)");

// The dialog most tests run. Its quantity travels between m_qty and edit 1001 through
// DoDataExchange, and its button 1002 opens a second modal dialog from inside the first.
class COrderDlg : public CDialog {
public:
    explicit COrderDlg(CWnd* parent = nullptr) : CDialog(IDD_ORDER, parent) {}
    CString m_qty = "1";
    CEdit m_edit;
    INT_PTR m_nestedResult = 0;
    bool m_ownerDisabledInside = false;
    BOOL m_initialFocusOnQty = FALSE;

protected:
    // Runs in both directions: when the dialog opens it writes m_qty to the edit, and on OK it
    // reads the edit back. Cancel does not read, so m_qty then keeps its value.
    void DoDataExchange(CDataExchange* pDX) override {
        // Attaches m_edit to the window on the first pass; later passes find it attached and leave
        // it.
        DDX_Control(pDX, IDC_QTY, m_edit);
        DDX_Text(pDX, IDC_QTY, m_qty);
    }
    BOOL OnInitDialog() override {
        // The base call makes the first data exchange; without it the edit would not show m_qty
        // and m_edit would stay unattached.
        CDialog::OnInitDialog();
        // TRUE leaves the focus to the dialog manager, which gives it to the first tab stop, the
        // quantity edit.
        return TRUE;
    }
    afx_msg void OnAsk() {
        CDialog inner(IDD_CONFIRM, this);
        // DoModal returns when the inner dialog ends, so the click that led here is not finished
        // until then.
        m_nestedResult = inner.DoModal();
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(COrderDlg, CDialog)
    ON_BN_CLICKED(IDC_ASK, OnAsk)
END_MESSAGE_MAP()

class DialogTest : public MfcTest {
protected:
    void SetUp() override {
        MfcTest::SetUp();
        // The process id in the name keeps test processes that run at the same time out of each
        // other's files.
        m_dir = fs::temp_directory_path() / ("vx-mfc-" + std::to_string(::getpid()));
        fs::create_directories(m_dir / "dialogs");
        // The stream is a temporary, closed at the end of its statement, so the file is complete
        // before a dialog reads it.
        std::ofstream(m_dir / "dialogs" / "50160.dlg") << kOrderTemplate;
        std::ofstream(m_dir / "dialogs" / "50161.dlg") << kConfirmTemplate;
        ::setenv("VX_RESOURCE_DIR", m_dir.c_str(), 1);
        ASSERT_TRUE(m_main.CreateTop());
        // The application gets a main window for the length of the test. m_main is a member of the
        // fixture, so TearDown must clear the pointer before the window object goes.
        AfxGetApp()->m_pMainWnd = &m_main;
    }
    void TearDown() override {
        AfxGetApp()->m_pMainWnd = nullptr;
        ::unsetenv("VX_RESOURCE_DIR");
        fs::remove_all(m_dir);
        // The base is torn down last, the reverse of SetUp.
        MfcTest::TearDown();
    }
    // The scripted user: called once per modal run, with the dialog's window.
    static void Script(std::function<void(HWND)> f) { vx::SetModalHook(std::move(f)); }

    fs::path m_dir;
    RecordingWnd m_main;
};

TEST_F(DialogTest, ModalRunEndsWithTheButtonTheScriptPresses) {
    COrderDlg dlg(&m_main);
    bool mainDisabled = false;
    std::string caption;
    // The script runs inside DoModal, while the locals it captures by reference are alive. What
    // holds just during the run, such as the disabled owner, has to be noted here, as it is over
    // when DoModal returns.
    Script([&](HWND h) {
        EXPECT_EQ(vx::DialogTemplateId(h), IDD_ORDER);
        mainDisabled = !::IsWindowEnabled(m_main.m_hWnd);
        caption = vx::GetWindowTextUtf8(h);
        // The first tab stop has the focus and its text selected.
        EXPECT_EQ(::GetFocus(), ::GetDlgItem(h, IDC_QTY));
        ::SetWindowTextA(::GetDlgItem(h, IDC_QTY), "25");
        ::SendMessageA(::GetDlgItem(h, IDOK), BM_CLICK, 0, 0);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_qty, "25");  // DDX read the edit on OK
    EXPECT_TRUE(mainDisabled);
    EXPECT_EQ(caption, reinterpret_cast<const char*>(u8"委託"));
    EXPECT_TRUE(::IsWindowEnabled(m_main.m_hWnd));
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    EXPECT_EQ(dlg.m_edit.m_hWnd, nullptr);  // the bound control went with the dialog
}

TEST_F(DialogTest, CancelCloseAndEnterFollowTheDialogManager) {
    // Ways to leave a dialog and what DoModal returns for each. The value given to EndDialog comes
    // back as it is, 8 here, and need not be the id of a button.
    struct Case {
        const char* what;
        std::function<void(HWND)> act;
        INT_PTR result;
    } cases[] = {
        {"cancel button", [](HWND h) { ::SendMessageA(::GetDlgItem(h, IDCANCEL), BM_CLICK, 0, 0); }, IDCANCEL},
        {"close box", [](HWND h) { ::SendMessageA(h, WM_CLOSE, 0, 0); }, IDCANCEL},
        {"Enter in the edit", [](HWND h) {
             // The key goes through AfxPreTranslateMessage as the message loop would pass it.
             // There Enter becomes a press of the default button; sent straight to the edit it
             // would never reach the dialog's key handling.
             MSG m{::GetDlgItem(h, IDC_QTY), WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
             EXPECT_TRUE(AfxPreTranslateMessage(&m));
         }, IDOK},
        {"Escape", [](HWND h) {
             MSG m{::GetDlgItem(h, IDC_QTY), WM_KEYDOWN, VK_ESCAPE, 0, 0, {0, 0}};
             EXPECT_TRUE(AfxPreTranslateMessage(&m));
         }, IDCANCEL},
        {"EndDialog from outside", [](HWND h) { ::EndDialog(h, 8); }, 8},
    };
    for (const Case& c : cases) {
        // A new dialog and a new script for each way out, so no case starts from the state the
        // last one left.
        COrderDlg dlg(&m_main);
        Script(c.act);
        EXPECT_EQ(dlg.DoModal(), c.result) << c.what;
        EXPECT_TRUE(::IsWindowEnabled(m_main.m_hWnd)) << c.what;
    }
}

TEST_F(DialogTest, NestedModalRunDisablesTheOuterDialogAndReturnsInOrder) {
    COrderDlg outer(&m_main);
    std::vector<std::string> seen;
    bool outerDisabledDuringInner = false;
    HWND outerHwnd = nullptr;
    // One script serves both runs and tells them apart by template id. It is entered again while
    // its first call waits in the click on 1002, which is why "inner" is recorded between the two
    // outer entries.
    Script([&](HWND h) {
        if (vx::DialogTemplateId(h) == IDD_ORDER) {
            seen.push_back("outer");
            outerHwnd = h;
            ::SendMessageA(::GetDlgItem(h, IDC_ASK), BM_CLICK, 0, 0);  // runs the inner dialog
            seen.push_back("outer after inner");
            ::SendMessageA(::GetDlgItem(h, IDOK), BM_CLICK, 0, 0);
        } else {
            seen.push_back("inner");
            // outerHwnd was stored by the outer call, which always comes first.
            outerDisabledDuringInner = !::IsWindowEnabled(outerHwnd);
            ::SendMessageA(::GetDlgItem(h, IDCANCEL), BM_CLICK, 0, 0);
        }
    });
    EXPECT_EQ(outer.DoModal(), IDOK);
    EXPECT_EQ(outer.m_nestedResult, IDCANCEL);
    EXPECT_EQ(seen, (std::vector<std::string>{"outer", "inner", "outer after inner"}));
    EXPECT_TRUE(outerDisabledDuringInner);
    EXPECT_TRUE(::IsWindowEnabled(m_main.m_hWnd));
}

TEST_F(DialogTest, ControlsArePlacedInPixelsFromTheFontsBaseUnits) {
    COrderDlg dlg(&m_main);
    ASSERT_TRUE(dlg.Create(IDD_ORDER, &m_main));
    // The base units of 新細明體 10 pt, as the drawing layer measures the font.
    LOGFONTA lf{};
    // A negative height asks for the character height without internal leading. At 96 dpi, 10
    // points are 13.33 pixels, rounded to -13.
    lf.lfHeight = -MulDiv(10, vx::GetScreenDpi(), 72);
    lf.lfWeight = FW_NORMAL;
    ::strcpy(lf.lfFaceName, "新細明體");
    SIZE base = vx::GetDialogBaseUnits(lf);
    ASSERT_GT(base.cx, 0);

    // Edit 1001 at (40, 6) size (60, 12) in dialog units.
    CWnd* edit = dlg.GetDlgItem(IDC_QTY);
    ASSERT_NE(edit, nullptr);
    CRect r;
    edit->GetWindowRect(&r);
    dlg.ScreenToClient(&r);
    EXPECT_EQ(r.left, MulDiv(40, base.cx, 4));
    EXPECT_EQ(r.top, MulDiv(6, base.cy, 8));
    // The edges are converted and then subtracted; converting the size itself can differ by a
    // pixel. With a base height of 13, edges 6 and 18 give 10 and 29, a height of 19, while 12
    // units alone round to 20.
    EXPECT_EQ(r.Width(), MulDiv(100, base.cx, 4) - MulDiv(40, base.cx, 4));
    EXPECT_EQ(r.Height(), MulDiv(18, base.cy, 8) - MulDiv(6, base.cy, 8));
    CRect mapped(40, 6, 100, 18);
    dlg.MapDialogRect(&mapped);
    // MapDialogRect must round as the placement of the controls does, or code that lays out by it
    // would be a pixel off.
    EXPECT_EQ(mapped, r);
    // The client area is the template's size.
    CRect client;
    dlg.GetClientRect(&client);
    EXPECT_EQ(client.Width(), MulDiv(200, base.cx, 4));
    EXPECT_EQ(client.Height(), MulDiv(100, base.cy, 8));
    // The dialog's font went to every control; the default button is known.
    EXPECT_NE(edit->SendMessage(WM_GETFONT), 0);
    EXPECT_EQ(edit->SendMessage(WM_GETFONT), dlg.SendMessage(WM_GETFONT));
    // The answer packs the id in the low word and DC_HASDEFID in the high word, the latter saying
    // that there is a default button.
    EXPECT_EQ(dlg.GetDefID(), static_cast<DWORD>(MAKELONG(IDOK, DC_HASDEFID)));
    // A modeless dialog has no run that ends it, so the test destroys the window itself while its
    // object still exists.
    dlg.DestroyWindow();
}

TEST_F(DialogTest, TemplatesParseTheirFieldsAndReportErrors) {
    vx::DialogTemplate t;
    std::string err;
    ASSERT_TRUE(vx::ParseDialogTemplate(kOrderTemplate, t, &err)) << err;
    EXPECT_EQ(t.Id(), IDD_ORDER);
    EXPECT_EQ(t.pointSize, 10);
    EXPECT_EQ(t.fontFace, "新細明體");
    ASSERT_EQ(t.items.size(), 5u);
    EXPECT_EQ(t.items[1].className, "Edit");
    EXPECT_EQ(t.items[1].exStyle, static_cast<DWORD>(WS_EX_CLIENTEDGE));
    // The template does not write WS_CHILD; the parser adds it to each control's style.
    EXPECT_EQ(t.items[1].style, static_cast<DWORD>(WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL));
    EXPECT_EQ(t.items[0].id, -1);

    struct Bad {
        const char* text;
        const char* why;
    } bad[] = {
        {"DIALOG 1\nSTYLE WS_NOPE\n", "unknown style name"},
        {"DIALOG 1\nCONTROL \"Edit\", 1, \"\", 1, 2, 3\n", "CONTROL needs 8 fields"},
        {"CAPTION \"x\"\n", "no DIALOG line"},
        {"DIALOG 1\nSIZE 0, 0, x, 10\n", "not a number"},
        {"DIALOG 1\nCAPTION x\n", "double quotes"},
    };
    // Each text has one mistake, and the message needs to contain the given words, not equal them.
    // The second, for example, gives six fields where CONTROL wants eight.
    for (const Bad& b : bad) {
        EXPECT_FALSE(vx::ParseDialogTemplate(b.text, t, &err)) << b.text;
        EXPECT_NE(err.find(b.why), std::string::npos) << err;
    }
    // A missing template: DoModal fails with -1 and leaves the owner enabled.
    CDialog missing(49999, &m_main);
    EXPECT_EQ(missing.DoModal(), -1);
    EXPECT_TRUE(::IsWindowEnabled(m_main.m_hWnd));
}

TEST_F(DialogTest, InCodeTemplateRunsModeless) {
    vx::DialogTemplate t;
    ASSERT_TRUE(vx::ParseDialogTemplate("DIALOG panel\nSTYLE WS_CHILD | WS_VISIBLE | DS_CONTROL\nSIZE 0, 0, 50, 20\n"
                                        "CONTROL \"ComboBox\", 670, \"\", 0, 0, 50, 60, WS_VISIBLE | CBS_DROPDOWNLIST\n",
                                        t));
    // Registered under its name, the template is found by Create without a file in the resource
    // directory.
    vx::RegisterDialogTemplate(t);
    CDialog panel;
    ASSERT_TRUE(panel.Create("panel", &m_main));
    EXPECT_TRUE(panel.GetStyle() & WS_CHILD);
    EXPECT_EQ(panel.GetParent(), &m_main);
    EXPECT_TRUE(panel.IsWindowVisible());
    CComboBox* combo = static_cast<CComboBox*>(panel.GetDlgItem(670));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->AddString("x"), 0);
    // The window is still open here: the template serves to create it and is not needed
    // afterwards. Removing it also keeps the name from leaking into other tests.
    vx::UnregisterDialogTemplate("panel");
    panel.DestroyWindow();
    EXPECT_EQ(panel.m_hWnd, nullptr);
}

// Runs on the same template as COrderDlg but binds the edit to an int with a range, so that OK can
// be refused.
class CQtyDlg : public CDialog {
public:
    explicit CQtyDlg(CWnd* parent) : CDialog(IDD_ORDER, parent) {}
    int m_qty = 5;
    double m_price = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, IDC_QTY, m_qty);
        // The range check follows the exchange of its own field directly, since a failure sends
        // the focus back to the control exchanged last. It then aborts the exchange, and OK does
        // not close the dialog.
        DDV_MinMaxInt(pDX, m_qty, 1, 499);
    }
};

TEST_F(DialogTest, OkWithAnUnreadableNumberKeepsTheDialogOpen) {
    CQtyDlg dlg(&m_main);
    std::vector<std::string> steps;
    Script([&](HWND h) {
        HWND edit = ::GetDlgItem(h, IDC_QTY);
        steps.push_back(vx::GetWindowTextString(edit));  // DDX wrote the member on init
        // "x1" fails to convert, "500" converts but is above 499, and "12" passes both checks.
        for (const char* typed : {"x1", "500", "12"}) {
            ::SetWindowTextA(edit, typed);
            ::SendMessageA(::GetDlgItem(h, IDOK), BM_CLICK, 0, 0);
            // An accepted OK takes the window off the screen while the script is still running.
            // Leaving the loop here keeps "12" out of the refused steps.
            if (!::IsWindowVisible(h)) break;
            steps.push_back(std::string("refused ") + typed);
            EXPECT_EQ(::GetFocus(), edit);  // back on the field to correct
        }
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_qty, 12);
    EXPECT_EQ(steps, (std::vector<std::string>{"5", "refused x1", "refused 500"}));
}

// Every template the module ships parses.
TEST(DialogTemplates, EveryShippedTemplateParses) {
    // Needs no windows and no fixture: the files are read from the source tree and just parsed.
    fs::path dir = fs::path(VX_MFC_SOURCE_DIR) / "resources" / "dialogs";
    if (!fs::exists(dir)) GTEST_SKIP() << "no templates";
    for (const auto& e : fs::directory_iterator(dir)) {
        if (e.path().extension() != ".dlg") continue;
        std::ifstream in(e.path(), std::ios::binary);
        // The extra parentheses keep this from being read as the declaration of a function.
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        vx::DialogTemplate t;
        std::string err;
        EXPECT_TRUE(vx::ParseDialogTemplate(text, t, &err)) << e.path() << ": " << err;
        // A template is looked up by its file name, so 50160.dlg has to open with DIALOG 50160.
        EXPECT_EQ(t.name.str(), e.path().stem().string()) << e.path() << ": the DIALOG line names another template";
    }
}

}  // namespace
