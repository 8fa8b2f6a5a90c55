/*
 * Runs the stock order dialog from creation to hand-over of the finished order. A change of the
 * symbol text drives OnSymbolChange, which replaces the owned stock key, tells the host, empties
 * the entry fields and asks for the grid's data anew. Buttons, host calls and incoming orders go
 * through the same setters, SetTT, SetOT, SetPT and SetBuySell; the first two run the dependent
 * updates themselves, the other two leave them to the caller. Broker replies come back later as
 * messages and are matched by the sequence number of the latest request. Sending validates into a
 * fresh COrder, passes its ownership on and then resets the form.
 */
#include "mini/MiniHVRTradeStock.h"
#include "mini/MiniFormParts.h"

#include "common/QueryResultParser.h"
#include "common/SendButtonTheme.h"
#include "common/SpinTable.h"
#include "common/StockWarning.h"
#include "common/TradeSymbolUtil.h"
#include "common/TradeUtility.h"
#include "frame/DealMgr.h"
#include "frame/DealRecords.h"
#include "frame/LibEntry.h"
#include "frame/TradeColor.h"
#include "frame/TradeConfigInfo.h"
#include "frame/TradePriceSetting.h"
#include "markets/FormDefaults.h"
#include "markets/OrderInputCheck.h"
#include "markets/QuoteFollow.h"
#include "markets/StockInfo.h"
#include "nxproxy/NXPRecords.h"
#include "order/Order.h"
#include "order/OrderUtil.h"
#include "order/StockMgr2.h"
#include "rivu/VxtButtonTheme.h"
#include "ridavuv/StockKey.h"
#include "vxutil/VxLogMgr.h"
#include "win/DC.h"
#include "win/WinApp.h"

#include <cstring>
#include <memory>

IMPLEMENT_DYNCREATE(CMiniHVRTradeStockBoard, CMiniTradeBase)

namespace {

// Tells whether a control really exists. DoDataExchange attaches just the controls the template
// holds, and several methods can run before or after the window's life, so the code asks this
// before it touches a control.
bool HasWindow(const CWnd& w) { return ::IsWindow(w.GetSafeHwnd()) != FALSE; }

// Reads a fixed-size character field of a record. The length is capped at the field's size, so a
// field filled to its last byte without a terminator is not read past its end.
CString Text(const char* s, size_t n) { return CString(s, static_cast<int>(strnlen(s, n))); }

using miniform::BrokerType;

// Null while there is no deal manager; callers then do without the settings.
CTradePriceSetting* Settings()
{
    CDealMgr* mgr = DealMgr();
    return mgr ? mgr->GetTradeSetting() : nullptr;
}

CTPSettingType* StockSetting()
{
    CTradePriceSetting* s = Settings();
    return s ? s->GetTPSettingType(NX_DEAL_STOCK) : nullptr;
}

// Without a deal manager the record comes back as its constructor left it, so callers need no null
// check.
TradeDefaultSetting StoredDefaults()
{
    TradeDefaultSetting rec;
    if (CDealMgr* mgr = DealMgr()) mgr->GetTradeDefault(rec);
    return rec;
}

// Cuts from the last dot on, so "2330.TW" gives "2330"; an id without a dot comes back unchanged.
CString CutLastDot(CString id)
{
    const int dot = id.ReverseFind('.');
    return dot >= 0 ? id.Left(dot) : id;
}

// The one-click price kinds in the order of their price types 0 to 4.
constexpr UINT kPriceKinds[] = {IDC_MS_PK_NOW, IDC_MS_PK_LIMITUP, IDC_MS_PK_LIMITDOWN, IDC_MS_PK_REF, IDC_MS_PK_MARKET};

// Button text colours (trade colour entries) of the buttons the window dresses.
struct ButtonColor {
    UINT id;
    ColorIndexVxt color;
};
constexpr ButtonColor kButtonColors[] = {
    {IDC_MS_SEARCH, 13}, {IDC_MS_PK_NOW, 13}, {IDC_MS_PK_LIMITUP, 0}, {IDC_MS_PK_LIMITDOWN, 1}, {IDC_MS_PK_REF, 20},
    {IDC_MS_PK_MARKET, 24}, {IDC_MS_CASH, 13}, {IDC_MS_MARGIN, 13}, {IDC_MS_SHORT, 13},
};

// The send button's colours by side: text, face, 3D shadow, 3D highlight.
struct SendColors {
    char side;
    COLORREF text, face, shadow, hilite;
};
// ApplySendColors takes the entry at index 2 for a side it does not find, so the neutral colours
// must stay third.
constexpr SendColors kSendColors[] = {
    {'B', RGB(255, 255, 255), RGB(230, 0, 62), RGB(75, 0, 20), RGB(175, 98, 119)},
    {'S', RGB(255, 255, 255), RGB(0, 160, 233), RGB(0, 43, 94), RGB(98, 142, 195)},
    {'N', RGB(89, 87, 87), RGB(230, 230, 230), RGB(82, 82, 82), RGB(182, 182, 182)},
};

// The information grid by broker type: rows, columns, column widths, text
// formats. A cell is numbered (row, column); the layouts' second number is the
// last column.
struct GridLayout {
    int broker;
    int rows, cols;
    int widths[3];
    // Counts how many entries of widths are handed to the grid; entries beyond it are filler.
    // Broker 10, for instance, passes two of the three.
    int nWidths;
    int nFormats;
};
// The last entry is the fallback for a broker type not listed. InitInfoGrid picks it by its
// position and not by its -1, so new layouts go in front of it.
constexpr GridLayout kGridLayouts[] = {
    {5, 3, 2, {63, 63, 0}, 3, 0}, {7, 3, 2, {0, 0, 0}, 3, 0}, {8, 1, 2, {0}, 1, 0},
    {10, 2, 3, {0, 0}, 2, 1},     {13, 2, 4, {0, 0}, 2, 3},   {-1, 3, 2, {0, 0, 0}, 3, 0},
};
constexpr UINT kSingleLineFormat = 2084;  // single line, vertically centred, no prefix

}  // namespace

// The range entries rely on the numbering of the control ids: 742 to 744 and 746 to 747 are price
// kinds, 748 to 750 credit types, 752 to 754 sessions. The price kinds need two ranges because 745
// is not one of them. An id renumbered into or out of a range changes which handler gets its
// click.
BEGIN_MESSAGE_MAP(CMiniHVRTradeStockBoard, CMiniTradeBase)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_CTLCOLOR()
    ON_EN_CHANGE(IDC_MINI_SYMBOL, OnSymbolChange)
    ON_CBN_SELCHANGE(IDC_MINI_ACCOUNT, OnAccountSelChange)
    ON_BN_CLICKED(IDC_MS_SEARCH, OnSearch)
    ON_BN_CLICKED(IDC_MINI_SEND, OnSend)
    ON_COMMAND_RANGE(IDC_MS_PK_LIMITUP, IDC_MS_PK_NOW, OnPriceKind)
    ON_COMMAND_RANGE(IDC_MS_PK_REF, IDC_MS_PK_MARKET, OnPriceKind)
    ON_BN_CLICKED(IDC_MINI_BUY, OnBuy)
    ON_BN_CLICKED(IDC_MINI_SELL, OnSell)
    ON_COMMAND_RANGE(IDC_MS_CASH, IDC_MS_SHORT, OnCredit)
    ON_COMMAND_RANGE(IDC_MS_BOARDLOT, IDC_MS_FIXED, OnSession)
    ON_BN_CLICKED(IDC_MINI_CLEAR, OnClear)
    ON_BN_CLICKED(IDC_MS_DAYTRADE, QueryDayTrade)
    ON_BN_CLICKED(IDC_MS_CALENDAR, OnCalendar)
    ON_BN_CLICKED(IDC_MS_QUOTA, OnQuotaAmount)
    ON_MESSAGE(WM_USER + 100, OnDataNotify)
    ON_MESSAGE(WM_USER + 308, OnSelectNotify)
    ON_MESSAGE(WM_USER + 310, OnTradeResult)
END_MESSAGE_MAP()

CMiniHVRTradeStockBoard::CMiniHVRTradeStockBoard() : CMiniHVRTradeStockBoard(50637, nullptr) {}

CMiniHVRTradeStockBoard::CMiniHVRTradeStockBoard(UINT nIDTemplate, CWnd* pParent)
    : CMiniTradeBase(nIDTemplate, pParent)
{
    m_eDlgType = 0;
}

CMiniHVRTradeStockBoard::~CMiniHVRTradeStockBoard()
{
    // The window goes first, so that OnDestroy can still cancel the pending queries with the
    // members intact, and so that the fonts are deleted when no control uses them any longer.
    if (GetSafeHwnd()) DestroyWindow();
    delete m_pStockKey;
    m_pStockKey = nullptr;
    m_font.DeleteObject();
    m_fontSend.DeleteObject();
}

// ---- helpers ----------------------------------------------------------------------

bool CMiniHVRTradeStockBoard::Checked(const CXTButton& b) const { return HasWindow(b) && b.GetChecked(); }

// Null when there is no account list, when nothing is selected, or when the selected item carries
// no account. The pointer is the one stored with the list item; callers must not delete it.
AccInfo* CMiniHVRTradeStockBoard::SelectedAccount()
{
    if (!HasWindow(m_cbAccount)) return nullptr;
    const int sel = m_cbAccount.GetCurSel();
    return sel >= 0 ? static_cast<AccInfo*>(m_cbAccount.GetItemDataPtr(sel)) : nullptr;
}

// Checks one price kind and unchecks the other four, which keeps them exclusive. An id that is
// none of the five, such as the 0 from SetPT, leaves all unchecked, and GetPT then reads type 0.
// FromHandlePermanent gives null for a button that is missing or not attached, so such a button is
// passed over.
void CMiniHVRTradeStockBoard::CheckPriceKind(UINT nID)
{
    for (UINT id : kPriceKinds)
        if (auto* b = static_cast<CXTButton*>(CWnd::FromHandlePermanent(::GetDlgItem(GetSafeHwnd(), static_cast<int>(id)))))
            b->SetChecked(id == nID);
}

void CMiniHVRTradeStockBoard::FocusSelect(CVxtSelectCtrl& ctrl)
{
    if (!HasWindow(ctrl)) return;
    // The select control wraps an edit field; the focus goes to that inner field when it exists,
    // so that typing can start at once.
    if (ctrl.GetEdit()->GetSafeHwnd()) ctrl.GetEdit()->SetFocus();
    else ctrl.SetFocus();
}

// A refused order: the log line (without a tag none), the message, the focus.
int CMiniHVRTradeStockBoard::Refuse(const char* tag, const CString& text, UINT nFocus)
{
    if (tag)
        if (CVxLogMgr* log = LogMgr()) log->WriteLog("CTradeBarStock", tag, text);
    BarErrMsg(text);
    // An id not listed here, such as the 0 some checks pass, leaves the focus where it is.
    switch (nFocus) {
    case IDC_MINI_ACCOUNT: if (HasWindow(m_cbAccount)) m_cbAccount.SetFocus(); break;
    case IDC_MINI_SYMBOL: SetCtrlFocus(this, IDC_MINI_SYMBOL); break;
    case IDC_MINI_QTY: FocusSelect(m_ctrlSelQ); break;
    case IDC_MINI_PRICE: FocusSelect(m_ctrlSelP); break;
    default: break;
    }
    // The fixed FALSE lets UI2Order report a problem and leave in one return statement.
    return FALSE;
}

void CMiniHVRTradeStockBoard::SetNameText(const CString& text, NX_BS eBS)
{
    if (HasWindow(m_stcName)) m_stcName.SetText(text, NameBackColor(eBS));
}

CString CMiniHVRTradeStockBoard::PermissionText() { return markets::DayTradePermissionText(m_pStockKey); }

// Decides whether UpdateSellFirst leaves the tick in a box it disables. Without any settings the
// tick stays; with settings it stays when the stock entry exists and asks for it.
bool CMiniHVRTradeStockBoard::KeepsSellFirstCheck() const
{
    CTPSettingType* t = StockSetting();
    return !Settings() || (t && t->GetSaveOT16());
}

// The quantity in the unit of the session shown: shares while the odd-lot button is checked, lots
// otherwise. Without stock settings it is 0, which ResetDefaultVol shows as an empty field.
int CMiniHVRTradeStockBoard::DefaultQuantity()
{
    CTPSettingType* t = StockSetting();
    if (!t) return 0;
    return Checked(m_btnOddLot) ? t->GetDefShares() : t->GetDefPieces();
}

// ---- set-up ----------------------------------------------------------------------

int CMiniHVRTradeStockBoard::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // Pairs with RemoveNotifyWnd in OnDestroy; a change to one needs the same change to the other.
    if (CStockMgr2* sm = StockMgr()) sm->AddNotifyWnd(GetSafeHwnd(), 1);
    return CMiniTradeBase::OnCreate(lpCreateStruct);
}

void CMiniHVRTradeStockBoard::OnDestroy()
{
    // The stock manager and the pending queries are told to let go while the window handle is
    // still valid, before the base class finishes the teardown.
    if (CStockMgr2* sm = StockMgr()) sm->RemoveNotifyWnd(GetSafeHwnd());
    markets::CancelGenQuery(&m_nQuotaSeq);
    markets::CancelGenQuery(&m_nQuerySeq);
    DestroySelectCtrls();
    CMiniTradeBase::OnDestroy();
}

void CMiniHVRTradeStockBoard::DoDataExchange(CDataExchange* pDX)
{
    CMiniTradeBase::DoDataExchange(pDX);
    // Attaches a control when the template has it and it is not attached yet. The first test lets
    // templates differ in their controls, since DDX_Control on a missing id fails; the second
    // makes a repeated data exchange harmless. A control skipped here keeps a null handle, which
    // HasWindow reports later.
    auto bind = [&](UINT id, CWnd& ctrl) {
        if (GetDlgItem(static_cast<int>(id)) && !ctrl.GetSafeHwnd()) DDX_Control(pDX, static_cast<int>(id), ctrl);
    };
    bind(IDC_MINI_ACCOUNT, m_cbAccount);
    bind(IDC_MS_COND, m_cbCond);
    bind(IDC_MS_NAME, m_stcName);
    bind(IDC_MS_UNIT, m_stcUnit);
    bind(IDC_MINI_SYMBOL, m_editSymbol);
    bind(IDC_MS_PRICELABEL, m_stcPrice);
    bind(IDC_MS_SEARCH, m_btnSearch);
    bind(IDC_MINI_SEND, m_btnSend);
    bind(IDC_MINI_BUY, m_btnBuy);
    bind(IDC_MINI_SELL, m_btnSell);
    bind(IDC_MS_PK_NOW, m_btnPriceNow);
    bind(IDC_MS_PK_LIMITUP, m_btnLimitUp);
    bind(IDC_MS_PK_LIMITDOWN, m_btnLimitDown);
    bind(IDC_MINI_QUOTE, m_btnQuote);
    bind(IDC_MS_PK_REF, m_btnRefPrice);
    bind(IDC_MINI_CLEAR, m_btnClear);
    bind(IDC_MS_CASH, m_btnCash);
    bind(IDC_MS_MARGIN, m_btnMargin);
    bind(IDC_MS_SHORT, m_btnShort);
    bind(IDC_MS_BOARDLOT, m_btnBoardLot);
    bind(IDC_MS_ODDLOT, m_btnOddLot);
    bind(IDC_MS_FIXED, m_btnFixed);
    bind(IDC_MS_PK_MARKET, m_btnMarket);
    bind(IDC_MS_INFO, m_gridInfo);
    bind(IDC_MS_SELLFIRST, m_chkSellFirst);
    bind(IDC_MS_FOLLOW, m_chkFollowPrice);
    bind(IDC_MS_DAYTRADE, m_btnDayTradeShort);
    bind(IDC_MS_DAYTRADEQTY, m_editDayTradeShort);
    bind(IDC_MS_CALENDAR, m_btnCalendar);
    bind(IDC_MS_QUOTA, m_btnQuota);
    bind(IDC_MINI_QTY, m_ctrlSelQ);
    bind(IDC_MINI_PRICE, m_ctrlSelP);
}

BOOL CMiniHVRTradeStockBoard::OnInitDialog()
{
    CMiniTradeBase::OnInitDialog();
    InitBtnBuySell();
    for (const ButtonColor& bc : kButtonColors) {
        auto* b = static_cast<CXTButton*>(CWnd::FromHandlePermanent(::GetDlgItem(GetSafeHwnd(), static_cast<int>(bc.id))));
        if (!b) continue;
        b->SetXButtonStyle(0x1010, FALSE);
        auto* theme = new CVxtButtonTheme(1);
        theme->m_crText.SetCustomValue(GetColor(bc.color));
        b->SetTheme(theme);
    }
    if (BrokerType() == 11 && HasWindow(m_btnPriceNow)) m_btnPriceNow.SetWindowText(LoadResString(50203));
    // The reset comes first so that a side and a session are set before the steps below read them,
    // such as the send button's colours.
    ResetInput(1);
    InitSendButton();
    InitQuoteBtn();
    InitFonts();
    // DefaultSession is virtual, so a derived window gets its quantity and price spins prepared
    // for its own session.
    InitVolSelect(DefaultSession());
    InitPriceSelect(this, DefaultSession());
    InitLayout();
    FillCondList();
    InitInfoGrid();
    SetNameText("", GetBuySell());
    if (HasWindow(m_editSymbol)) m_editSymbol.SetWindowText("");
    m_ctrlSelQ.SetNotifyWindow(GetSafeHwnd());
    // The box is hidden but still in use: SetStockKey ticks it from the settings, and OnDataNotify
    // lets quotes move the price while it is ticked. Removing the control would end the following
    // of quotes.
    if (HasWindow(m_chkFollowPrice)) m_chkFollowPrice.ShowWindow(SW_HIDE);
    if (HasWindow(m_btnDayTradeShort)) m_btnDayTradeShort.SetXButtonStyle(0x1010, FALSE);
    if (HasWindow(m_btnCalendar)) m_btnCalendar.SetXButtonStyle(0x1010, FALSE);
    InitSim();
    OnOpened();
    return TRUE;
}

void CMiniHVRTradeStockBoard::InitSendButton()
{
    if (!HasWindow(m_btnSend)) return;
    m_btnSend.SetXButtonStyle(0x11, FALSE);
    m_btnSend.ModifyStyle(0, BS_CENTER);
    ApplySendColors(GetBuySell());
    // The button's present font is copied and just its weight changed, so face and size stay those
    // of the dialog.
    LOGFONT lf{};
    if (CFont* font = m_btnSend.GetFont()) font->GetLogFont(&lf);
    lf.lfWeight = 700;
    // The bold font is given before the old one goes, so the button never holds a deleted font.
    CFont made;
    made.CreateFontIndirect(&lf);
    m_btnSend.SetFont(&made);
    m_fontSend.DeleteObject();
    // Detach hands the font handle over to the member; otherwise the local object would delete it
    // on return while the button still draws with it.
    m_fontSend.Attach(made.Detach());
}

void CMiniHVRTradeStockBoard::ApplySendColors(NX_BS eBS)
{
    if (!HasWindow(m_btnSend)) return;
    // Starts from the neutral entry, so a side that is neither 'B' nor 'S' ends up with the
    // neutral colours.
    const SendColors* c = &kSendColors[2];
    for (const SendColors& s : kSendColors)
        if (s.side == static_cast<char>(eBS)) c = &s;
    auto* theme = new CSendButtonTheme;
    theme->m_crText.SetCustomValue(c->text);
    theme->m_crBack.SetCustomValue(c->face);
    theme->SetColor3DShadow(c->shadow);
    theme->SetColor3DHilite(c->hilite);
    m_btnSend.SetTheme(theme);
}

void CMiniHVRTradeStockBoard::InitFonts()
{
    LOGFONT lf{};
    if (CFont* font = GetFont()) font->GetLogFont(&lf);
    // A negative lfHeight is a character height and a positive one a cell height; both are taken
    // as a plain size in pixels, and 12 stands in when the font gives none. A font of -13 gives
    // 13.
    const int dialog = lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight > 0 ? lf.lfHeight : 12;
    // The entry fields' large font, 16 pixels high where the price field
    // holds a price of four digits and two decimals in it, else the largest
    // size down to the dialog's own that does: at 16 pixels "1065.00" ran
    // under the field's spin button.
    CRect room;
    if (HasWindow(m_ctrlSelP) && m_ctrlSelP.GetEdit()->GetSafeHwnd()) m_ctrlSelP.GetEdit()->GetClientRect(&room);
    int height = 16;
    CClientDC dc(this);
    // Tries sizes downward until the sample text fits with 4 pixels to spare. With a dialog size
    // of 13 it measures 16, 15 and 14, and takes 13 unmeasured when none fits; in a field 50
    // pixels wide the text may take 46. Without a price field the width is 0, the loop is skipped
    // and the size stays 16.
    for (; height > dialog && room.Width() > 0; --height) {
        lf.lfHeight = -height;
        CFont trial;
        trial.CreateFontIndirect(&lf);
        CFont* old = dc.SelectObject(&trial);
        const int need = dc.GetTextExtent(CString("8888.88")).cx;
        // The former font goes back into the device context before the trial font leaves its
        // scope, because a font must not be deleted while it is selected.
        dc.SelectObject(old);
        if (need <= room.Width() - 4) break;
    }
    lf.lfHeight = -height;
    CFont made;
    made.CreateFontIndirect(&lf);
    for (CWnd* w : {static_cast<CWnd*>(m_ctrlSelQ.GetEdit()), static_cast<CWnd*>(m_ctrlSelP.GetEdit()),
                    static_cast<CWnd*>(&m_editSymbol)})
        if (HasWindow(*w)) w->SetFont(&made, TRUE);
    // The fields already use the new font here, so the old one can go; its handle is then kept by
    // the member for as long as the fields need it.
    m_font.DeleteObject();
    m_font.Attach(made.Detach());
}

void CMiniHVRTradeStockBoard::InitLayout()
{
    miniform::WidenSendButton(this, m_btnSend);
    CDealMgr* mgr = DealMgr();
    if (mgr && !mgr->IsTradeSimType(0)) InitSim();
}

void CMiniHVRTradeStockBoard::FillCondList() { markets::FillCondList(&m_cbCond, markets::StockCondMask()); }

// ---- session, credit type, price kind ------------------------------------------------

// The session buttons in the order they are read; the first one's session when none is checked.
NX_TT CMiniHVRTradeStockBoard::GetTT()
{
    // SessionOfButton is virtual because the same button stands for different sessions: the first
    // is 0 in the board-lot window and 11 in the odd-lot one. Code that needs the session should
    // ask here and not test the buttons.
    for (CXTButton* b : {&m_btnBoardLot, &m_btnOddLot, &m_btnFixed})
        if (Checked(*b)) return SessionOfButton(static_cast<UINT>(b->GetDlgCtrlID()));
    return SessionOfButton(IDC_MS_BOARDLOT);
}

void CMiniHVRTradeStockBoard::SetTT(NX_TT eTT)
{
    // The window may replace the requested session by one it accepts, so this must come before the
    // comparison and the buttons. Callers that need the result read GetTT afterwards.
    eTT = AcceptedSession(eTT);
    // Compared while the buttons still show the former session. A call with the current one, as in
    // SetTT(GetTT()), therefore leaves the quantity spin and the price alone and just reruns the
    // dependent updates.
    if (eTT != GetTT()) {
        InitVolSelect(eTT);
        SetPriceByKind(eTT, GetPT(), GetBuySell(), NX_BS('N'));
    }
    // A session the window does not show leaves the buttons as they are. For a shown one, the
    // button that stands for it is checked and the others unchecked; should no button match, all
    // end unchecked and GetTT falls back to the first button's session.
    if (IsShownSession(eTT)) {
        RecordSession(eTT);
        for (CXTButton* b : {&m_btnBoardLot, &m_btnOddLot, &m_btnFixed})
            if (HasWindow(*b)) b->SetChecked(SessionOfButton(static_cast<UINT>(b->GetDlgCtrlID())) == eTT);
    }
    // Reads the session back from the buttons, so it has to follow their change.
    UpdateSessionControls();
    Refresh();
}

NX_OT CMiniHVRTradeStockBoard::GetOT(NX_TT eTT)
{
    // Sell-first has no button of its own: it is cash, the sell side and a ticked box together.
    // The box must also be enabled, since UpdateSellFirst can leave a tick in a disabled one. A
    // caller passing session 999 gets plain cash in that case. With no credit button checked the
    // answer is cash.
    if (Checked(m_btnCash)) {
        if (GetBuySell() == NX_BS('S') && HasWindow(m_chkSellFirst) && m_chkSellFirst.GetCheck() == BST_CHECKED &&
            m_chkSellFirst.IsWindowEnabled() && eTT != 999)
            return NX_OT_SELLFIRST;
        return NX_OT_CASH;
    }
    if (Checked(m_btnMargin)) return NX_OT_MARGIN;
    if (Checked(m_btnShort)) return NX_OT_SHORT;
    return NX_OT_CASH;
}

void CMiniHVRTradeStockBoard::SetOT(NX_OT eOT)
{
    // Just these three types have a button; another value leaves the checked button as it stands
    // and still runs the updates below.
    if (eOT == NX_OT_CASH || eOT == NX_OT_MARGIN || eOT == NX_OT_SHORT) {
        if (HasWindow(m_btnCash)) m_btnCash.SetChecked(eOT == NX_OT_CASH);
        if (HasWindow(m_btnMargin)) m_btnMargin.SetChecked(eOT == NX_OT_MARGIN);
        if (HasWindow(m_btnShort)) m_btnShort.SetChecked(eOT == NX_OT_SHORT);
    }
    // Both are enabled first and UpdateSessionControls then disables them again for an odd-lot
    // session. In the reverse order an odd-lot session would end with margin and short sale open
    // to the user.
    if (HasWindow(m_btnMargin)) m_btnMargin.EnableWindow(TRUE);
    if (HasWindow(m_btnShort)) m_btnShort.EnableWindow(TRUE);
    UpdateSessionControls();
    Refresh();
}

NX_PT CMiniHVRTradeStockBoard::GetPT()
{
    // The index in kPriceKinds is the price type itself. Type 0 is the starting value, so the loop
    // can begin at 1, and a form with no button checked reads as 0.
    int pt = 0;
    for (int i = 1; i < 5; ++i) {
        auto* b = static_cast<CXTButton*>(CWnd::FromHandlePermanent(::GetDlgItem(GetSafeHwnd(), static_cast<int>(kPriceKinds[i]))));
        if (b && Checked(*b)) pt = i;
    }
    return static_cast<NX_PT>(pt);
}

void CMiniHVRTradeStockBoard::SetPT(NX_PT ePT)
{
    const int pt = static_cast<int>(ePT);
    // A type outside 0 to 4 has no button, so none is checked.
    CheckPriceKind(pt >= 0 && pt <= 4 ? kPriceKinds[pt] : 0);
}

void CMiniHVRTradeStockBoard::UpdateSessionControls(AccInfo*)
{
    // Derives everything below from the checked session button, so a caller changes the button
    // first. It is run again after any change of session or credit type and must give the same
    // result when repeated.
    const int t = GetTT();
    const bool odd = IsOddSession(t);
    // Odd lots are traded in cash, so the credit choice is put back to cash before its buttons are
    // locked; otherwise a locked margin button could stay checked and go into the order.
    if (odd) {
        if (HasWindow(m_btnCash)) m_btnCash.SetChecked(TRUE);
        if (HasWindow(m_btnMargin)) m_btnMargin.SetChecked(FALSE);
        if (HasWindow(m_btnShort)) m_btnShort.SetChecked(FALSE);
    }
    for (CXTButton* b : {&m_btnCash, &m_btnMargin, &m_btnShort})
        if (HasWindow(*b)) b->EnableWindow(!odd);
    if (HasWindow(m_ctrlSelP)) m_ctrlSelP.EnableSelector(t != 2);
    for (CXTButton* b : {&m_btnPriceNow, &m_btnLimitUp, &m_btnLimitDown, &m_btnRefPrice})
        if (HasWindow(*b)) b->EnableWindow(t != 2);
    if (HasWindow(m_btnMarket)) m_btnMarket.EnableWindow(!odd && t != 2);
    if (HasWindow(m_cbCond)) {
        // These sessions allow one time condition: the list goes to its first entry and is locked
        // there.
        if (odd || t == 2) {
            if (m_cbCond.GetCount() > 0) m_cbCond.SetCurSel(0);
            m_cbCond.EnableWindow(FALSE);
        } else {
            m_cbCond.EnableWindow(TRUE);
        }
    }
    // Session 2 takes no price choice, so the kind returns to type 0. In an odd-lot session just a
    // market choice has to go, and the price field is emptied with it so that the user enters a
    // limit price; other kinds and their price stay.
    if (t == 2) {
        CheckPriceKind(IDC_MS_PK_NOW);
    } else if (odd && GetPT() == NX_PT_MARKET) {
        CheckPriceKind(IDC_MS_PK_NOW);
        if (HasWindow(m_ctrlSelP)) {
            m_ctrlSelP.SetValue(0);
            m_ctrlSelP.SetValueText("");
        }
    }
    UpdateUnitLabel(static_cast<NX_TT>(t));
}

void CMiniHVRTradeStockBoard::UpdateUnitLabel(NX_TT eTT)
{
    if (!HasWindow(m_stcUnit)) return;
    // The label starts from the session's text. With a stock chosen, the stock's own unit replaces
    // it, except in session 1, whose quantity is in shares, or when the stock reports no unit.
    CString text = LoadResString(eTT == 1 ? 49166 : 49165);
    if (m_pStockKey) {
        CString id;
        m_pStockKey->GetID(id, 1);
        const CString unit = COrderUtil::GetVolUnitTypeString(NX_DEAL_STOCK, NX_TT_STOCK, id, 1, NX_ETT(-1));
        if (eTT != 1 && !unit.IsEmpty()) text = unit;
    }
    m_stcUnit.RefreshText(text);
}

void CMiniHVRTradeStockBoard::UpdateSellFirst()
{
    AccInfo* acc = SelectedAccount();
    if (!acc || !HasWindow(m_chkSellFirst)) return;
    const int t = GetTT();
    const NX_OT ot = GetOT(static_cast<NX_TT>(t));
    // The box is open for a cash sale in a board-lot session by an account whose nSellFirst is 1.
    // GetOT looks at the box itself, yet this is not circular: its answer may be cash or
    // sell-first, and both pass the test here.
    const bool enable = !IsOddSession(t) && t != 2 && ot != NX_OT_MARGIN && ot != NX_OT_SHORT &&
                        GetBuySell() == NX_BS('S') && acc->nSellFirst == 1;
    if (!enable && !KeepsSellFirstCheck()) m_chkSellFirst.SetCheck(BST_UNCHECKED);
    m_chkSellFirst.EnableWindow(enable);
}

void CMiniHVRTradeStockBoard::UpdateDayTradeShort()
{
    // The field belongs to sales in cash or short; a margin sale and a purchase hide it.
    const bool show = HasWindow(m_btnSell) && m_btnSell.GetCheck() && (Checked(m_btnCash) || Checked(m_btnShort));
    if (HasWindow(m_btnDayTradeShort)) m_btnDayTradeShort.ShowWindow(show ? SW_SHOW : SW_HIDE);
    if (HasWindow(m_editDayTradeShort)) m_editDayTradeShort.ShowWindow(show ? SW_SHOW : SW_HIDE);
    // Showing the field also sends the request, so each Refresh during such a sale empties the
    // quantity and asks again, and the reply to the latest request counts.
    if (show) QueryDayTrade();
}

void CMiniHVRTradeStockBoard::Refresh()
{
    UpdateSellFirst();
    UpdateDayTradeShort();
    if (!m_pStockKey) ClearInfo();
    UpdateEstimate();
}

void CMiniHVRTradeStockBoard::SideRefresh()
{
    UpdateEstimate();
    UpdateSellFirst();
    UpdateDayTradeShort();
    if (!m_pStockKey) ClearInfo();
}

NX_BS CMiniHVRTradeStockBoard::GetBuySell()
{
    if (HasWindow(m_btnBuy) && m_btnBuy.GetCheck()) return NX_BS('B');
    if (HasWindow(m_btnSell) && m_btnSell.GetCheck()) return NX_BS('S');
    return NX_BS('N');
}

void CMiniHVRTradeStockBoard::SetBuySell(NX_BS eBS)
{
    // Any side but 'B' and 'S' leaves both buttons unchecked, which GetBuySell reads as 'N'.
    // Nothing that depends on the side is updated here beyond the colours; callers follow up with
    // SideRefresh or the updates they need.
    if (HasWindow(m_btnBuy)) m_btnBuy.SetCheck(eBS == NX_BS('B'));
    if (HasWindow(m_btnSell)) m_btnSell.SetCheck(eBS == NX_BS('S'));
    ApplySendColors(eBS);
    if (HasWindow(m_stcName)) m_stcName.SetSideColor(eBS);
    ChangeColor();
}

void CMiniHVRTradeStockBoard::OnBuy()
{
    SetBuySell(NX_BS('B'));
    SideRefresh();
}

void CMiniHVRTradeStockBoard::OnSell()
{
    SetBuySell(NX_BS('S'));
    SideRefresh();
}

void CMiniHVRTradeStockBoard::OnCredit(UINT nID)
{
    SetOT(nID == IDC_MS_MARGIN ? NX_OT_MARGIN : nID == IDC_MS_SHORT ? NX_OT_SHORT : NX_OT_CASH);
    // What the grid shows depends on the credit type: QueryQuota writes the day-trade permission
    // for cash and asks the broker for quotas otherwise.
    RefreshInfo(1);
}

void CMiniHVRTradeStockBoard::OnSession(UINT nID)
{
    SetTT(SessionOfButton(nID));
    // The default is asked for with force, because a number entered for one session may mean
    // something else in the next: 2 lots would turn into 2 shares.
    ResetDefaultVol(0, 1, 0);
    Refresh();
    AfterSessionClick();
}

void CMiniHVRTradeStockBoard::OnPriceKind(UINT nID)
{
    CheckPriceKind(nID);
    if (nID == IDC_MS_PK_MARKET) m_tradeInfo.m_nPriceType = NX_PT_MARKET;
    SetPriceByKind(GetTT(), GetPT(), GetBuySell(), NX_BS('N'));
    Refresh();
}

LRESULT CMiniHVRTradeStockBoard::OnSelectNotify(WPARAM wParam, LPARAM lParam)
{
    const HWND from = reinterpret_cast<HWND>(lParam);
    // Both select controls report here, and lParam holds the window of the one that did. Entries
    // in the quantity field must not change the price kind.
    const bool price = from && from == m_ctrlSelP.GetSafeHwnd();
    // A price the trader enters stays: the quotes no longer move it.
    markets::PriceEntered(wParam, lParam, m_ctrlSelP.GetSafeHwnd(), m_chkFollowPrice);
    switch (static_cast<int>(wParam)) {
    case 1:
        // A price entered by hand is a limit price, so a market or limit-up choice made before is
        // dropped.
        if (price) CheckPriceKind(IDC_MS_PK_NOW);
        break;
    case 2:
        // The odd-lot and fixed-price sessions take limit prices only: the
        // picker's market entry is no price kind there.
        if (price && !IsOddSession(GetTT()) && GetTT() != 2) {
            CheckPriceKind(IDC_MS_PK_MARKET);
            SetPriceByKind(GetTT(), GetPT(), GetBuySell(), NX_BS('N'));
        }
        break;
    case 256:
        if (!price) break;
        // With the follow box hidden, as OnInitDialog leaves it, this notice from the price field
        // ends here without a Refresh, and so without another day-trade request.
        if (!HasWindow(m_chkFollowPrice) || !m_chkFollowPrice.IsWindowVisible()) return 1;
        break;
    default: break;
    }
    Refresh();
    return 1;
}

double CMiniHVRTradeStockBoard::GetTableValue(int nDirection, int nSteps, unsigned long userData, double value)
{
    CSelEditParam q;
    q.pStockKey = m_pStockKey;
    q.nValue1 = 0;
    // The controls pass their own address as user data; 1 stands for the quantity and 0 for the
    // price.
    q.nKind = GetSelectCtrlType(reinterpret_cast<CWnd*>(static_cast<uintptr_t>(userData))) == 1 ? 1 : 0;
    q.nBS = NX_BS('B');
    q.nTT = GetTT();
    q.nValue2 = 0;
    // Direction and count become one signed number, so five steps down, -1 times 5, are -5.
    q.nSteps = nDirection * nSteps;
    q.dCurrent = value;
    Refresh();
    return GetStockTableValue(&q);
}

LRESULT CMiniHVRTradeStockBoard::OnDataNotify(WPARAM wParam, LPARAM lParam)
{
    const int code = static_cast<int>(wParam);
    if (code >= 3 && code <= 6) {
        CString id;
        if (m_pStockKey) m_pStockKey->GetID(id, 0);
        // For these codes lParam points to the id of the stock that changed, and other stocks are
        // ignored. The test for an empty id also covers the case without a key, so m_pStockKey is
        // not null inside.
        if (lParam && !id.IsEmpty() && id == reinterpret_cast<const char*>(lParam)) {
            m_pStockKey->OnQDSDataNotify(code, reinterpret_cast<const void*>(lParam));
            if (HasWindow(m_chkFollowPrice) && m_chkFollowPrice.GetCheck() == BST_CHECKED)
                SetPriceByKind(GetTT(), GetPT(), GetBuySell(), NX_BS('N'));
        }
    } else if (code == 31 || code == 32) {
        // These two codes carry no stock to compare; they just bring the dependent controls up to
        // date.
        Refresh();
    }
    return 1;
}

LRESULT CMiniHVRTradeStockBoard::OnTradeResult(WPARAM wParam, LPARAM lParam)
{
    // OnGenAPIResult takes ownership of the result and deletes it, so lParam must not be used
    // after this call.
    if (wParam == 6) OnGenAPIResult(reinterpret_cast<CGenAPIResult*>(lParam));
    return 1;
}

BOOL CMiniHVRTradeStockBoard::PreTranslateMessage(MSG* pMsg)
{
    return PreTranslateFormKeys(pMsg, {IDC_MINI_SYMBOL, IDC_MINI_QTY, IDC_MINI_PRICE}) ||
           CMiniTradeBase::PreTranslateMessage(pMsg);
}

void CMiniHVRTradeStockBoard::OnLButtonDown(UINT nFlags, CPoint point)
{
    CWnd* child = ChildWindowFromPoint(point);
    if (child && HasWindow(m_gridInfo) && child->GetSafeHwnd() == m_gridInfo.GetSafeHwnd() &&
        m_gridInfo.IsWindowVisible())
        OnCalendar();
    CMiniTradeBase::OnLButtonDown(nFlags, point);
}

LRESULT CMiniHVRTradeStockBoard::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // OnEraseBkgnd reports the background as done without painting it, so this paint has to cover
    // the whole client area. It goes through a buffer, and FillFormColor is virtual, which lets a
    // derived window supply its own background.
    if (message != WM_PAINT) return CMiniTradeBase::WindowProc(message, wParam, lParam);
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    {
        CMemDC buffer(dc, rc);
        FillFormColor(&buffer, rc);
    }
    return 0;
}

HBRUSH CMiniHVRTradeStockBoard::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    LRESULT reflected = 0;
    // A control that colours itself gets the message first, and its brush wins; the rules below
    // serve the remaining ones.
    if (pWnd && CWnd::ReflectLastMsg(pWnd->GetSafeHwnd(), &reflected)) return reinterpret_cast<HBRUSH>(reflected);
    // Labels and check boxes stand on the form's colour.
    if ((nCtlColor == CTLCOLOR_STATIC || nCtlColor == CTLCOLOR_BTN) && pDC) {
        pDC->SetBkMode(TRANSPARENT);
        return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
    }
    return CMiniTradeBase::OnCtlColor(pDC, pWnd, nCtlColor);
}

// ---- the order ----------------------------------------------------------------------

BOOL CMiniHVRTradeStockBoard::UI2Order(COrder* pOrder)
{
    // The checks follow each other and the first that fails reports and ends the run. The order is
    // filled on the way, so after FALSE it is incomplete and must be thrown away, as OnSend does.
    if (!pOrder) return FALSE;
    CDealMgr* mgr = DealMgr();
    pOrder->eType = NX_DEAL_STOCK;
    pOrder->strTSID = mgr ? mgr->GetActServiceTSID() : CString();
    if (!HasWindow(m_cbAccount) || m_cbAccount.GetCount() <= 0) return Refuse("CHECK_ACC", LoadResString(49131), 0);
    if (m_cbAccount.GetCurSel() < 0) return Refuse("CHECK_ACCSEL", LoadResString(49132), IDC_MINI_ACCOUNT);
    AccInfo* acc = SelectedAccount();
    if (!acc) return Refuse("CHECK_ACCINFO", LoadResString(49133), IDC_MINI_ACCOUNT);
    markets::SetOrderAccount(pOrder, acc, true);

    CString symbol;
    if (HasWindow(m_editSymbol)) m_editSymbol.GetWindowText(symbol);
    symbol.Trim();
    if (symbol.IsEmpty()) return Refuse("CHECK_NAME", LoadResString(49134), IDC_MINI_SYMBOL);
    // The symbol has to be in the order before its lot size is asked for below, and so do the side
    // and the session.
    markets::SetStockOrderSymbol(pOrder, symbol);

    pOrder->eBS = GetBuySell();
    if (pOrder->eBS == NX_BS('N')) return Refuse(nullptr, LoadResString(49137), 0);
    const NX_TT tt = GetTT();
    pOrder->eTT = tt;
    pOrder->eOT = GetOT(tt);
    // Lots are counted with the symbol's own lot: a symbol without one takes no order.
    if (!pOrder->IsVolUnitKnown()) return Refuse("CHECK_NAME", LoadResString(49134), IDC_MINI_SYMBOL);
    const CString credit = markets::CreditOrderRefusal(*acc, pOrder->eOT);
    if (!credit.IsEmpty()) return Refuse("CHECK_OT", credit, IDC_MINI_ACCOUNT);
    const NX_PT pt = GetPT();
    // Both kinds carry the price in the field, so the order names them alike as a limit price; pt
    // keeps the form's own kind for the checks that follow.
    pOrder->ePT = pt == NX_PT_FLAT ? NX_PT_LIMIT : pt;
    // UpdateSessionControls already drops a market choice in these sessions; this check holds the
    // rule for the order itself, whatever path set the buttons.
    if (pt == NX_PT_MARKET && (IsOddSession(tt) || tt == 2))
        return Refuse("CHECK_PRICE", LoadResString(49136), IDC_MINI_PRICE);  // no market orders in these sessions

    const CString volText = CheckVolume(tt, pOrder->strProdID);
    if (!volText.IsEmpty()) return Refuse("CHECK_VOL", volText, IDC_MINI_QTY);
    // The lots the rule read from the text the trader sees, which CheckVolume
    // took; the shares are worked out wide: a quantity beyond any order is
    // refused, never converted.
    double quantity = 0;
    markets::ReadTypedAmount(m_ctrlSelQ, 0, &quantity);
    int shares = 0;
    // Turns the entered quantity into shares: 3 lots of a stock with 1000 shares a lot give 3000.
    // A product too large for the order's integer is reported through fits, and nVol then stays 0.
    const bool fits = markets::StockOrderShares(quantity, pOrder->GetVolUnit(), &shares);
    pOrder->nVol = fits ? shares : 0;
    if (!fits || !pOrder->CheckVolValid(nullptr))
        return Refuse("CHECK_VOL", COrderUtil::OrderCheckErrorString(ORDER_ERR_VOL_MAX, pOrder->strProdID, tt),
                      IDC_MINI_QTY);

    if ((pt == NX_PT_LIMIT || pt == NX_PT_FLAT) && tt != 2) {
        if (!HasWindow(m_ctrlSelP)) return FALSE;
        // The text as every form reads a price, and that reading alone
        // decides: "+1060" and "01060" are 1060, an empty field asks for one.
        double price = 0;
        const markets::InputCheck read = markets::ReadTypedPrice(m_ctrlSelP, NX_DEAL_STOCK, &price);
        if (read == markets::INPUT_EMPTY) return Refuse(nullptr, LoadResString(49136), IDC_MINI_PRICE);
        if (read != markets::INPUT_OK) return Refuse("CHECK_PRICE", markets::PriceCheckText(read), IDC_MINI_PRICE);
        pOrder->fPrice = price;
        // A price below zero is no price, as zero is not.
        if (pOrder->fPrice == 0.0 || markets::CheckPrice(pOrder->fPrice, NX_DEAL_STOCK) != markets::INPUT_OK)
            return Refuse("CHECK_PRICE", LoadResString(49136), IDC_MINI_PRICE);
    } else {
        // For the other price kinds the kind itself tells the price, and session 2 takes none, so
        // the number is 0 and the price field is not read.
        pOrder->fPrice = 0;
    }
    if (HasWindow(m_cbCond)) {
        const int sel = m_cbCond.GetCurSel();
        // Without a selection the order keeps the condition it was built with.
        if (sel >= 0 && sel < m_cbCond.GetCount()) pOrder->eCond = NX_COND(m_cbCond.GetItemData(sel));
    }
    return TRUE;
}

BOOL CMiniHVRTradeStockBoard::UI2PartialOrder(COrder* pOrder)
{
    // Describes the product for the host while the form may still be half filled: no message, no
    // check, and neither quantity, price nor condition is set. Just an empty symbol or a null
    // order fails. The account may be missing here, unlike in UI2Order.
    if (!pOrder) return FALSE;
    CDealMgr* mgr = DealMgr();
    pOrder->eType = NX_DEAL_STOCK;
    pOrder->strTSID = mgr ? mgr->GetActServiceTSID() : CString();
    markets::SetOrderAccount(pOrder, SelectedAccount(), false);
    CString symbol;
    if (HasWindow(m_editSymbol)) m_editSymbol.GetWindowText(symbol);
    symbol.Trim();
    if (symbol.IsEmpty()) return FALSE;
    markets::SetStockOrderSymbol(pOrder, symbol);
    pOrder->eBS = GetBuySell();
    pOrder->eTT = GetTT();
    pOrder->eOT = GetOT(pOrder->eTT);
    pOrder->ePT = GetPT();
    return TRUE;
}

void CMiniHVRTradeStockBoard::OnSend()
{
    if (!GetNotifyWnd()) return;
    auto order = std::make_unique<COrder>();
    if (!UI2Order(order.get())) return;
    // The order's ownership moves with the call. The form is reset when the call reports success;
    // otherwise the entries stay for another try. An order refused by UI2Order is deleted by its
    // unique_ptr.
    if (HandOrderToNotify(std::move(order))) ResetInput(2);
}

int CMiniHVRTradeStockBoard::NotifyProductChange()
{
    auto order = std::make_unique<COrder>();
    // With the symbol field empty no notice goes out, but the refresh below still runs.
    if (UI2PartialOrder(order.get())) NotifyProductOrder(std::move(order));
    SideRefresh();
    return 1;
}

// ---- symbol and accounts -----------------------------------------------------------------

NX_OT CMiniHVRTradeStockBoard::CreditTypeForAccount()
{
    const NX_OT checked = Checked(m_btnMargin) ? NX_OT_MARGIN : Checked(m_btnShort) ? NX_OT_SHORT : NX_OT_CASH;
    // An account without credit trading takes cash orders only: a margin or
    // short sale chosen before goes back to cash.
    const AccInfo* acc = SelectedAccount();
    return acc && !markets::CreditOrderRefusal(*acc, checked).IsEmpty() ? NX_OT_CASH : checked;
}

void CMiniHVRTradeStockBoard::EnableDeal(CString strTSID, int bFill)
{
    FillAccountList(&m_cbAccount, strTSID, bFill, 0);
    // Sets the session it already has, which leaves the price alone and reruns the rules for the
    // controls under the new account list.
    SetTT(GetTT());
    SetOT(CreditTypeForAccount());
    UpdateSellFirst();
    UpdateDayTradeShort();
    // The grid spoke of the previous service's account.
    RefreshInfo(1);
    if (HasWindow(m_btnDayTradeShort)) m_btnDayTradeShort.EnableWindow(HasWindow(m_cbAccount) && m_cbAccount.GetCount() > 0);
}

void CMiniHVRTradeStockBoard::OnAccountSelChange()
{
    SetTT(GetTT());
    SetOT(CreditTypeForAccount());
    UpdateSellFirst();
    UpdateDayTradeShort();
    // One account's quotas never feed another's estimate.
    RefreshInfo(1);
    // Comes last, when the form already fits the new account. AccountChange, the way in for a
    // change from outside, does not make this call.
    OnAccountChanged(&m_cbAccount);
}

int CMiniHVRTradeStockBoard::AccountChange(AccInfo* pAcc)
{
    if (!pAcc) return 0;
    AccInfo* before = SelectedAccount();
    const BOOL found = SelectAccountById(&m_cbAccount, Text(pAcc->szAccID, sizeof pAcc->szAccID));
    // The grid is cleared and asked for again just when the selection really moved; choosing the
    // same account once more costs no request.
    if (SelectedAccount() != before) {
        SetOT(CreditTypeForAccount());
        RefreshInfo(1);
    }
    return found;
}

BOOL CMiniHVRTradeStockBoard::SetStockKey(const CString& strID)
{
    // Keeps the present key for the same stock, so an unchanged symbol is not loaded twice.
    if (m_pStockKey && m_pStockKey->IsMyID(strID)) return TRUE;
    // The old key goes before the new one is asked for, and the pointer is nulled at once: when
    // the lookup fails the form holds no stock instead of the former one. Pointers taken from the
    // old key are invalid from here on.
    delete m_pStockKey;
    m_pStockKey = nullptr;
    CStockKey* key = nullptr;
    CStockMgr2* sm = StockMgr();
    if (!sm || !sm->GetNewStockKey(strID, &key, 1, true) || !key) return FALSE;
    m_pStockKey = key;
    key->UpdateDBData(2, "");
    key->GetField(230);
    key->UpdateQuote();
    // A new stock starts with the follow setting from the configuration, which undoes a stop
    // caused by a price typed for the former stock.
    if (CTPSettingType* t = StockSetting(); Settings() && t && HasWindow(m_chkFollowPrice))
        m_chkFollowPrice.SetCheck(t->GetShowBarRTPrice() ? BST_CHECKED : BST_UNCHECKED);
    if (HasWindow(m_chkFollowPrice) && m_chkFollowPrice.GetCheck() == BST_CHECKED)
        SetPriceByKind(GetTT(), GetPT(), GetBuySell(), NX_BS('N'));
    return TRUE;
}

void CMiniHVRTradeStockBoard::OnSymbolChange()
{
    // The stock warning may clear the form, which empties the symbol and runs
    // this again inside: the inner run leaves the form as it must be, and the
    // outer one stops there.
    ++m_nSymbolDepth;
    const int depth = m_nSymbolDepth;
    // The destructor lowers the count on whichever return the function takes, so the nesting count
    // stays right with the early exit below.
    struct Leave {
        int& d;
        ~Leave() { --d; }
    } leave{m_nSymbolDepth};

    CString text;
    if (HasWindow(m_editSymbol)) m_editSymbol.GetWindowText(text);
    text.Trim();
    // Fewer than four characters are not looked up, so typing "233" counts as no symbol and drops
    // the stock shown before.
    const CString id = text.GetLength() >= 4 ? GetSymbolFullID(StockMgr(), text, "TW", 1) : CString();
    if (id.IsEmpty()) {
        if (HasWindow(m_stcName) && !m_stcName.GetText().IsEmpty()) SetNameText("", GetBuySell());
        delete m_pStockKey;
        m_pStockKey = nullptr;
    } else {
        if (SetStockKey(id)) SetNameText(GetTradeSymbolName(StockMgr(), id, 1), GetBuySell());
        if (m_pStockKey) {
            AccInfo* acc = SelectedAccount();
            CString field1;
            m_pStockKey->GetFieldString(1, field1);
            const CString quota = acc ? Text(acc->szAccText, sizeof acc->szAccText) : CString();
            bool cleared = false;
            // An answer of -1 means the user did not go on with this stock. The reset empties the
            // symbol field, which deletes the key in the nested run, so nothing after this may
            // work with the old id.
            if (CheckStockWarning(this, m_pStockKey, field1, quota) == -1) {
                ResetInput(1);
                cleared = true;
            }
            if (cleared || m_nSymbolDepth != depth) return;
        }
    }
    if (BadgeFollowsSymbol()) InitSim();
    NotifyProductChange();
    ClearEntry();
    // Must follow ClearEntry, which has just emptied the price; set earlier, the price from the
    // quote would be lost.
    if (m_pStockKey && StockSetting() && StockSetting()->GetShowBarRTPrice()) {
        m_pStockKey->UpdateQuote();
        SetPriceByKind(GetTT(), GetPT(), GetBuySell(), NX_BS('N'));
    }
    UpdateUnitLabel(GetTT());
    RefreshInfo(1);
    UpdateEstimate();
    // ClearEntry also emptied the quantity, so the default is asked for with force at the end.
    ResetDefaultVol(0, 1, 0);
    if (m_pStockKey) SyncQuoteID(&m_editSymbol, NX_DEAL_STOCK, id, "");
}

void CMiniHVRTradeStockBoard::ClearEntry()
{
    for (CVxtSelectCtrl* c : {&m_ctrlSelQ, &m_ctrlSelP})
        if (HasWindow(*c)) {
            c->SetValue(0);
            // The text is emptied after the value is set, so the field ends blank and not with a 0
            // in it.
            c->SetValueText("");
        }
    ResetDefaultVol(2, 0, 0);
    CheckPriceKind(IDC_MS_PK_NOW);
}

void CMiniHVRTradeStockBoard::OnSearch()
{
    CAccInfoArray accounts;
    if (HasWindow(m_cbAccount))
        for (int i = 0; i < m_cbAccount.GetCount(); ++i)
            if (auto* acc = static_cast<AccInfo*>(m_cbAccount.GetItemDataPtr(i))) accounts.Add(acc);
    CString id, name;
    if (CTradeUtility::SymbolDlgSearchStock(this, accounts, id, name) == 1) {
        SetNameText(name, GetBuySell());
        // Writing the field runs OnSymbolChange, which completes the id with the market itself;
        // hence "2330.TW" goes in as "2330".
        if (HasWindow(m_editSymbol)) m_editSymbol.SetWindowText(CutLastDot(id));
        ClearEntry();
    }
    UpdateSellFirst();
    UpdateDayTradeShort();
    if (!m_pStockKey) ClearInfo();
    UpdateEstimate();
    ResetDefaultVol(0, 1, 0);
}

void CMiniHVRTradeStockBoard::OnCalendar()
{
    if (!HasWindow(m_editSymbol)) return;
    CString symbol;
    m_editSymbol.GetWindowText(symbol);
    // The calendar wants the id with its market, so "2330" becomes "2330.TW"; an empty field stays
    // empty and names no stock.
    if (!symbol.IsEmpty()) symbol += ".TW";
    CWinThread* thread = AfxGetThread();
    if (CDealMgr* mgr = DealMgr()) mgr->DoCalendarDlg(thread ? thread->GetMainWnd() : nullptr, symbol);
}

void CMiniHVRTradeStockBoard::OnQuotaAmount()
{
    if (!HasWindow(m_cbAccount) || m_cbAccount.GetCount() <= 0) return;
    AccInfo* acc = SelectedAccount();
    if (CDealMgr* mgr = DealMgr(); mgr && acc) mgr->DoQueryAmountDlg(this, acc);
}

int CMiniHVRTradeStockBoard::SyncMyID()
{
    if (!m_pStockKey) return 0;
    CString text;
    if (HasWindow(m_editSymbol)) m_editSymbol.GetWindowText(text);
    text.Trim();
    const CString id = text.IsEmpty() ? CString() : GetSymbolFullID(StockMgr(), text, "TW", 1);
    SyncQuoteID(&m_editSymbol, NX_DEAL_STOCK, id, "");
    return 1;
}

// ---- resets ----------------------------------------------------------------------------

void CMiniHVRTradeStockBoard::ResetInput(int nMode)
{
    // Mode 2 keeps what the user's settings say should survive a sent order; any other mode
    // empties the whole form.
    if (nMode == 2) ResetAfterOrder();
    else ResetForm(nMode);
    if (HasWindow(m_ctrlSelP)) m_ctrlSelP.EnableSelector(GetTT() != 2);
    UpdateSellFirst();
    UpdateDayTradeShort();
}

void CMiniHVRTradeStockBoard::ResetForm(int nMode)
{
    if (nMode == 1 || nMode == 4) {
        const TradeDefaultSetting rec = StoredDefaults();
        // Bit 0x4 of the stored clear type asks for no side at all; without it the stored default
        // side is taken.
        SetBuySell((rec.TradeBarClearType & 0x4) ? NX_BS('N') : NX_BS(rec.BS));
        ResetDefaultBS(nMode, 0);
    }
    SetTT(DefaultSession());
    SetOT(NX_OT_CASH);
    if (HasWindow(m_cbCond) && m_cbCond.GetCount() > 0) m_cbCond.SetCurSel(0);
    m_tradeInfo.m_nCond = 'R';
    // Runs OnSymbolChange, which drops the stock key and sets a default quantity. The fields and
    // the grid are therefore emptied after it, and the default quantity is written last.
    if (HasWindow(m_editSymbol)) m_editSymbol.SetWindowText("");
    for (CVxtSelectCtrl* c : {&m_ctrlSelQ, &m_ctrlSelP})
        if (HasWindow(*c)) {
            c->SetValue(0);
            c->SetValueText("");
        }
    CStringArray none;
    m_gridInfo.SetGridStringArray(none);
    ResetDefaultVol(nMode, 1, 0);
}

void CMiniHVRTradeStockBoard::ResetAfterOrder()
{
    if (CTradePriceSetting* s = Settings()) {
        const int c = s->GetSTOCKClearType();
        const int t = StoredDefaults().TradeBarClearType;
        // Each setting bit clears one part: 0x2 the side, 0x4 the session, 0x8 the credit type,
        // 0x10 the condition, 0x40 the price kind, 0x80 the symbol, 0x100 the quantity, 0x200 the
        // price. Bit 0x1 is in each mask and clears them all. Bit 0x800 leaves side and quantity
        // to the stored defaults, bits 0x4 and 0x1 there. So 0x102 clears side and quantity, and
        // 0x800 with a stored 0x1 the quantity alone.
        if (c & 0x5) SetTT(DefaultSession());
        if (c & 0x41) CheckPriceKind(IDC_MS_PK_NOW);
        if (c & 0x9) SetOT(NX_OT_CASH);
        if ((c & 0x3) || ((c & 0x800) && (t & 0x4))) SetBuySell(NX_BS('N'));
        if (c & 0x11) {
            if (HasWindow(m_cbCond) && m_cbCond.GetCount() > 0) m_cbCond.SetCurSel(0);
            m_tradeInfo.m_nCond = 'R';
        }
        // Emptying the symbol also empties quantity and price, since OnSymbolChange calls
        // ClearEntry, even where their own bits are not set.
        if ((c & 0x81) && HasWindow(m_editSymbol)) m_editSymbol.SetWindowText("");
        if (((c & 0x101) || ((c & 0x800) && (t & 0x1))) && HasWindow(m_ctrlSelQ)) {
            m_ctrlSelQ.SetValue(0);
            m_ctrlSelQ.SetValueText("");
        }
        if (c & 0x201) {
            CheckPriceKind(IDC_MS_PK_NOW);
            if (HasWindow(m_ctrlSelP)) {
                m_ctrlSelP.SetValue(0);
                m_ctrlSelP.SetValueText("");
            }
        }
    }
    SideRefresh();
    ResetDefaultBS(2, 0);
    ResetDefaultVol(2, 0, 0);
}

void CMiniHVRTradeStockBoard::ResetDefaultVol(int nMode, int bForce, int bOnlyIfEmpty)
{
    CTradePriceSetting* settings = Settings();
    // Modes 1 and 4 call for the default quantity outright and mode 2 when the clear settings
    // empty the quantity. Mode 0 does not call for it, which is why its callers pass bForce.
    bool due = nMode == 1 || nMode == 4;
    if (nMode == 2 && settings)
        due = markets::ClearsVolume(settings->GetSTOCKClearType(), StoredDefaults().TradeBarClearType);
    // The field is looked at just where its being empty can decide: the default is due, not
    // forced, and wanted for an empty field alone.
    const bool empty = due && bOnlyIfEmpty && !bForce ? m_ctrlSelQGetValueTextIsEmpty() != 0 : false;
    if (!markets::WritesDefaultVolume(due, bForce != 0, bOnlyIfEmpty != 0, empty)) return;
    const int def = DefaultQuantity();
    m_ctrlSelQSetValue(def);
    // A default of 0 means there is none, so the field is left blank and the user has to enter a
    // quantity.
    if (def == 0) m_ctrlSelQSetValueText("");
}

int CMiniHVRTradeStockBoard::m_ctrlSelQGetValueTextIsEmpty()
{
    return HasWindow(m_ctrlSelQ) && m_ctrlSelQ.GetValueText().IsEmpty() ? TRUE : FALSE;
}

void CMiniHVRTradeStockBoard::m_ctrlSelQSetValue(double value)
{
    if (HasWindow(m_ctrlSelQ)) m_ctrlSelQ.SetValue(value);
}

void CMiniHVRTradeStockBoard::m_ctrlSelQSetValueText(LPCSTR text)
{
    if (HasWindow(m_ctrlSelQ)) m_ctrlSelQ.SetValueText(text);
}

// ---- filling the form from an order ----------------------------------------------------

int CMiniHVRTradeStockBoard::Order2UI_ID(COrder* pOrder, DWORD)
{
    if (!pOrder || !TakesOrder(*pOrder, &m_cbAccount)) return 0;
    // The stock is already in the form, so the entries are left untouched.
    if (m_pStockKey && m_pStockKey->IsMyID(pOrder->strProdID)) return 1;
    // Writing the symbol runs OnSymbolChange, which ends with SyncQuoteID; the flag is 0 just for
    // that time and must be set back to 1 afterwards.
    m_bSyncQuote = 0;
    SetNameText(pOrder->strProdName, pOrder->eBS);
    if (HasWindow(m_editSymbol)) m_editSymbol.SetWindowText(CutLastDot(pOrder->strProdID));
    m_bSyncQuote = 1;
    SideRefresh();
    return 1;
}

int CMiniHVRTradeStockBoard::Order2UI_default(COrder* pOrder, DWORD dwFlags)
{
    if (!pOrder || !TakesOrder(*pOrder, &m_cbAccount)) return 0;
    // A margin or short order for an account without credit trading is no order the form can hold.
    const int item = FindAccountItem(&m_cbAccount, pOrder->strAccDeal);
    const AccInfo* acc = item >= 0 ? static_cast<const AccInfo*>(m_cbAccount.GetItemDataPtr(item)) : SelectedAccount();
    if (acc && !markets::CreditOrderRefusal(*acc, pOrder->eOT).IsEmpty()) return 0;
    SelectAccountById(&m_cbAccount, pOrder->strAccDeal);
    int vol = pOrder->nVol;
    // The pointer form of boost::get gives null when the value holds another type, so an order
    // without this mark counts as no quote click.
    const int* mark = boost::get<int>(&pOrder->varValue[3]);
    const bool quoteClick = mark && *mark == 1;
    // A quote click of the form's own stock and side keeps a sound typed
    // quantity; an unsound text (or more shares than an order holds) stays
    // as typed, for the send to refuse.
    markets::TypedQuantity typed;
    // Read now, because writing the symbol below can empty the quantity field.
    if (quoteClick && m_pStockKey && m_pStockKey->IsMyID(pOrder->strProdID) && pOrder->eBS == GetBuySell())
        typed = markets::ReadTypedQuantity(m_ctrlSelQ, 0);
    // A sound entry replaces the order's quantity, converted to shares as nVol is: 3 lots of 1000
    // make 3000. If the product does not fit, the entry is treated as unsound and its text goes
    // back into the field unchanged.
    if (typed.kind == markets::TypedQuantity::SOUND) {
        int shares = 0;
        if (markets::StockOrderShares(typed.value,
                                      COrderUtil::GetVolUnit(NX_DEAL_STOCK, GetTT(), pOrder->strProdID, NX_ETT(-1)),
                                      &shares))
            vol = shares;
        else
            typed.kind = markets::TypedQuantity::UNSOUND;
    }
    const bool keepText = typed.kind == markets::TypedQuantity::UNSOUND;
    m_bSyncQuote = 0;
    SetNameText(pOrder->strProdName, pOrder->eBS);
    if (HasWindow(m_editSymbol)) m_editSymbol.SetWindowText(CutLastDot(pOrder->strProdID));
    m_bSyncQuote = 1;
    // The price kind goes in before the session, because SetTT then takes back a market choice the
    // session does not allow. Set afterwards, the choice would survive. Both follow the symbol,
    // whose change resets the price kind.
    SetPT(pOrder->ePT);
    SetTT(pOrder->eTT);
    SetOT(pOrder->eOT);
    // The session is read back from the form, which may have accepted another one than the
    // order's. The lower bound of 1 keeps the division below from dividing by zero; 3000 shares in
    // lots of 1000 show as 3.
    const int unit = std::max(1, COrderUtil::GetVolUnit(pOrder->eType, GetTT(), pOrder->strProdID, NX_ETT(-1)));
    if (keepText) markets::RetypeField(m_ctrlSelQ, typed.text);
    else m_ctrlSelQSetValue(static_cast<double>(vol / unit));
    if (HasWindow(m_ctrlSelP)) {
        if (GetTT() == 2) {
            m_ctrlSelP.EnableSelector(FALSE);
        } else {
            m_ctrlSelP.EnableSelector(TRUE);
            // The order's price is used for a limit order unless flag 0x1 is set; otherwise the
            // price follows the price kind. The order's side is passed along because the buttons
            // still show the former one.
            if (pOrder->ePT == NX_PT_LIMIT && !(dwFlags & 0x1)) m_ctrlSelP.SetValue(pOrder->fPrice);
            else SetPriceByKind(GetTT(), GetPT(), pOrder->eBS, NX_BS('N'));
        }
    }
    if (vol == 0 && !keepText) ResetDefaultVol(0, 1, 0);
    FocusSelect(m_ctrlSelQ);
    SetBuySell(pOrder->eBS);
    UpdateEstimate();
    // SetBuySell does not update what depends on the side, so this call brings the sell-first box
    // and the day-trade field in line and then asks for the grid's data.
    RefreshInfo(1);
    return 1;
}

// ---- the information grid ------------------------------------------------------------

void CMiniHVRTradeStockBoard::InitInfoGrid()
{
    if (!HasWindow(m_gridInfo)) return;
    m_gridInfo.SetLineType(1);
    m_gridInfo.SetFontHeight(12);
    m_gridInfo.SetLineColor(RGB(182, 179, 177));
    m_gridInfo.SetBkColor(RGB(255, 255, 255));
    const int broker = BrokerType();
    const GridLayout* layout = &kGridLayouts[std::size(kGridLayouts) - 1];
    for (const GridLayout& g : kGridLayouts)
        if (g.broker == broker) layout = &g;
    m_gridInfo.SetGridSize(layout->rows, layout->cols);
    CUIntArray widths, formats;
    for (int i = 0; i < layout->nWidths; ++i) widths.Add(static_cast<UINT>(layout->widths[i]));
    for (int i = 0; i < layout->nFormats; ++i) formats.Add(kSingleLineFormat);
    m_gridInfo.SetColWidth(widths);
    if (layout->nFormats) m_gridInfo.SetGridTextFormatArray(formats);
    m_gridInfo.Refresh();
}

void CMiniHVRTradeStockBoard::SetInfoCell(int nRow, int nCol, const CString& strText)
{
    m_gridInfo.SetGridString(strText, nRow, nCol);
}

CString CMiniHVRTradeStockBoard::GetInfoCell(int nRow, int nCol) const { return m_gridInfo.GetGridString(nRow, nCol); }

void CMiniHVRTradeStockBoard::RefreshInfo(int bQuery)
{
    UpdateSellFirst();
    UpdateDayTradeShort();
    if (!m_pStockKey) {
        ClearInfo();
        return;
    }
    // With 0 just the controls are brought up to date; the grid keeps its content and no quota
    // request goes out.
    if (!bQuery) return;
    // Clearing first keeps the former stock's or account's figures from standing in the grid, and
    // in the estimate, until the reply arrives.
    ClearInfo();
    CString id;
    m_pStockKey->GetID(id, 1);
    CStringArray marks;
    if (GetStockMarkMsg(id, marks)) ShowStockMarks(marks);
    QueryQuota();
}

void CMiniHVRTradeStockBoard::ClearInfo()
{
    m_strQuotaText.Empty();
    m_strInfo2.Empty();
    CStringArray none;
    m_gridInfo.SetGridStringArray(none);
    m_gridInfo.Refresh();
    // Emptying the grid removed the estimate's cell as well, so it is written again, now without
    // the quota text.
    UpdateEstimate();
}

int CMiniHVRTradeStockBoard::QueryQuota()
{
    if (!m_pStockKey) return 0;
    CString id;
    m_pStockKey->GetID(id, 1);
    // A cash order needs no credit quota: the permission text fills its cell and nothing is sent.
    if (!HasWindow(m_btnCash) || Checked(m_btnCash)) {
        SetInfoCell(2, 0, PermissionText());
        m_gridInfo.Refresh();
        return 0;
    }
    if (!HasWindow(m_cbAccount) || m_cbAccount.GetCount() <= 0) return 0;
    // A query that could not be sent leaves the earlier one answered as it was.
    const int seq = markets::SendStockGenQuery(this, "eQuota2", SelectedAccount(), id);
    if (seq < 0) return 0;
    m_nQuotaSeq = seq;
    return 1;
}

void CMiniHVRTradeStockBoard::QueryDayTrade()
{
    if (HasWindow(m_editDayTradeShort)) {
        // The field is for display and stays disabled; it is enabled just while it is emptied and
        // repainted, so the old number is gone before the request goes out.
        m_editDayTradeShort.EnableWindow(TRUE);
        m_editDayTradeShort.SetWindowText("");
        m_editDayTradeShort.UpdateWindow();
        m_editDayTradeShort.EnableWindow(FALSE);
    }
    m_strDayTradeText.Empty();
    if (!m_pStockKey || !HasWindow(m_cbAccount) || m_cbAccount.GetCount() <= 0) return;
    CString typed;
    if (HasWindow(m_editSymbol)) m_editSymbol.GetWindowText(typed);
    const int seq = markets::SendStockGenQuery(this, "eDayTrade", SelectedAccount(), markets::DayTradeQueryID(typed));
    // If the request could not be sent, the former number stays, and a reply still on its way is
    // accepted.
    if (seq >= 0) m_nQuerySeq = seq;
}

int CMiniHVRTradeStockBoard::OnGenAPIResult(CGenAPIResult* pResult)
{
    if (!pResult) return 0;
    // Takes ownership at once, so the result is deleted on each return below, matched or not.
    const std::unique_ptr<CGenAPIResult> result(pResult);
    CVxLogMgr* log = LogMgr();
    // Just the latest request's number is kept. If requests 7 and 8 went out for quotas, the reply
    // to 7 no longer matches and is dropped, so a slow reply cannot overwrite a newer one. The
    // name is checked as well before the text is parsed.
    if (result->nSeq == m_nQuotaSeq) {
        if (result->strName != "eQuota2") return 0;
        if (log) log->WriteLog(LogClass(), "ParseResult Quota", markets::ReplyLogText(result->strText));
        ParseQuotaReply(result->strText);
        return 1;
    }
    if (result->nSeq == m_nQuerySeq) {
        if (result->strName != "eDayTrade") return 0;
        if (log) log->WriteLog(LogClass(), "ParseResult OT6", markets::ReplyLogText(result->strText));
        ParseDayTradeReply(result->strText);
        return 1;
    }
    return 1;
}

void CMiniHVRTradeStockBoard::ParseQuotaReply(const CString& strReply)
{
    // The user may have gone back to cash while the request was out; the reply then has no place
    // in the grid and must not feed the estimate.
    if (Checked(m_btnCash) || (!Checked(m_btnMargin) && !Checked(m_btnShort))) return;
    // Kept as received, because UpdateEstimate hands the whole text to the cost calculation.
    m_strQuotaText = strReply;
    if (!m_pStockKey) {
        CStringArray none;
        m_gridInfo.SetGridStringArray(none);
        m_gridInfo.Refresh();
        return;
    }
    CString id;
    m_pStockKey->GetID(id, 1);
    CStringArray marks;
    if (GetStockMarkMsg(id, marks)) ShowStockMarks(marks);
    markets::StockQuotaLines lines;
    switch (markets::ReadStockQuotaReply(strReply, id, IsOddSession(GetTT()), lines)) {
    case markets::QUOTA_NO_ROW: return;
    // A reply about another stock clears the grid, and with it the text just stored, so that it
    // does not enter this stock's estimate.
    case markets::QUOTA_OTHER_STOCK: ClearInfo(); return;
    case markets::QUOTA_ROW: break;
    }
    if (lines.bNoCredit) {
        SetInfoCell(0, 0, "");
        SetInfoCell(0, 1, "");
    } else {
        ShowCreditLines(lines.strMarginRatio, lines.strShortRatio, lines.strMarginQuota, lines.strShortQuota);
    }
    // This cell held the day-trade permission, which belongs to the cash view.
    SetInfoCell(2, 0, "");
    SetInfoCell(1, 0, lines.strMarkCell);
    m_gridInfo.Refresh();
}

void CMiniHVRTradeStockBoard::ShowCreditLines(const CString& strRatio1, const CString& strRatio2,
                                              const CString& strQuota1, const CString& strQuota2)
{
    CUIntArray widths;
    m_gridInfo.GetRealColWidth(widths);
    // Both lines are laid out to the first column's width; with fewer than two columns reported
    // the width is 0. The sizes passed on are pixels measured in the grid's font, so this has to
    // run after the font height is set.
    const int col = widths.GetSize() >= 2 ? static_cast<int>(widths[0]) : 0;
    const int blank = static_cast<int>(m_gridInfo.CalcTextSize(" ").cx);
    auto line = [&](const CString& ratio, const CString& quota) {
        return markets::PadCreditLine(ratio, quota, col, blank, static_cast<int>(m_gridInfo.CalcTextSize(ratio).cx),
                                      static_cast<int>(m_gridInfo.CalcTextSize(quota).cx));
    };
    SetInfoCell(0, 0, line(strRatio1, strQuota1));
    SetInfoCell(0, 1, line(strRatio2, strQuota2));
}

void CMiniHVRTradeStockBoard::ParseDayTradeReply(const CString& strReply)
{
    if (HasWindow(m_editDayTradeShort)) {
        m_editDayTradeShort.EnableWindow(TRUE);
        m_editDayTradeShort.SetWindowText("");
        m_editDayTradeShort.UpdateWindow();
        m_editDayTradeShort.EnableWindow(FALSE);
    }
    m_strDayTradeText = strReply;
    if (!m_pStockKey) {
        CStringArray none;
        m_gridInfo.SetGridStringArray(none);
        return;
    }
    // An empty result leaves the field blank, as it was just made.
    const CString qty = markets::LastDayTradeQty(strReply);
    if (HasWindow(m_editDayTradeShort) && !qty.IsEmpty()) m_editDayTradeShort.SetWindowText(qty);
}

void CMiniHVRTradeStockBoard::ShowStockMarks(const CStringArray& arrMarks)
{
    SetInfoCell(1, 1, markets::StockMarkText(arrMarks));
    m_gridInfo.Refresh();
}

void CMiniHVRTradeStockBoard::UpdateEstimate()
{
    const NX_BS side = GetBuySell();
    const int broker = BrokerType();
    AccInfo* acc = SelectedAccount();
    const CString quota = acc ? Text(acc->szAccText, sizeof acc->szAccText) : CString();
    // Without a stock or one of the entry fields there is nothing to calculate, and the cell is
    // emptied so that no earlier amount stays.
    if (!m_pStockKey || !HasWindow(m_ctrlSelQ) || !HasWindow(m_ctrlSelP)) {
        SetInfoCell(2, 1, "");
        m_gridInfo.Refresh();
        return;
    }
    StockEst est;
    est.nOT = GetOT(GetTT());
    est.nTT = GetTT();
    const int pt = GetPT();
    est.nPriceKind = pt >= 1 && pt <= 4 ? pt : 0;
    est.pKey = m_pStockKey;
    // The texts go in as they stand in the fields, half-typed ones included; a failed calculation
    // empties the cell below.
    est.strText1 = m_ctrlSelQ.GetValueText();
    est.strPrice = m_ctrlSelP.GetValueText();
    CString amount;
    // Three broker types show no estimate for certain pairs of side and credit type; the
    // calculation is then not even started.
    const bool excluded = (broker == 5 || broker == 11 || broker == 13) && markets::IsEstimateExcludedOrder(side, NX_OT(est.nOT));
    if (excluded || !GetStockEstCost(est, amount, CString(), quota, m_strQuotaText)) {
        SetInfoCell(2, 1, "");
    } else {
        CString cell;
        // The casts are needed because Format takes its values as plain variable arguments and
        // expects character pointers for %s.
        cell.Format("%s:%s", static_cast<LPCSTR>(LoadResString(50059)),
                    static_cast<LPCSTR>(COrderUtil::ConvertNumber(amount, -1)));
        SetInfoCell(2, 1, cell);
    }
    m_gridInfo.Refresh();
}
