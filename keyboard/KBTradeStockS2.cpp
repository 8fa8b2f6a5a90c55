/*
 * Turns seven typed fields into a stock order and sends it, and fills the same fields back from an
 * existing order. Side, order type, session and time condition are not stored: they are looked up
 * from the typed codes when needed, through tables that change with the account, the borrow-sell
 * setting and simulated trading. A field change arrives at OnFieldChanged, which resets the fields
 * and grid cells that depended on the old value and asks for new quotas. The sequence numbers mark
 * which reply is still wanted, with -1 for none. OnOrder goes through UI2Order to the deal
 * manager, then ClearAfterSend.
 */
#include "keyboard/KBTradeStockS2.h"

#include "keyboard/KBKeys.h"
#include "keyboard/KBStockForm.h"

#include "common/SpinTable.h"
#include "common/TradeSymbolUtil.h"
#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "frame/TradeConfigInfo.h"
#include "frame/TradePriceSetting.h"
#include "markets/FormDefaults.h"
#include "markets/OrderInputCheck.h"
#include "markets/StockInfo.h"
#include "markets/StockOrderFill.h"
#include "order/Order.h"
#include "order/OrderUtil.h"
#include "order/StockMgr2.h"
#include "qdproxy/QDProxy.h"
#include "requests/TradeCenter.h"
#include "rivu/RegularGrid.h"
#include "ridavuv/StockKey.h"
#include "vxutil/VxLogMgr.h"
#include "win/DC.h"
#include "xtp/XtpManagers.h"

#include <cstring>

namespace {

// String resource ids: the named prices, two error messages and the hints that HintText chooses
// between.
enum : UINT {
    IDS_NEED_COND = 49138,       // "請選擇交易類別"
    IDS_BS_WRONG = 50175,        // "買賣別錯誤"
    IDS_LIMIT_UP = 49020,        // "漲停價"
    IDS_LIMIT_DOWN = 49021,      // "跌停價"
    IDS_REFERENCE = 49022,       // "平盤價"
    IDS_MARKET = 49017,          // "市價"
    IDS_HINT_PRICE = 51305,
    IDS_HINT_PRICE_SIM = 51306,
    IDS_HINT_KIND_DT_BORROW = 51307,
    IDS_HINT_KIND_BORROW = 51308,
    IDS_HINT_KIND = 51309,
    IDS_HINT_COND = 51310,
    IDS_HINT_COND_SIM = 51311,
    IDS_HINT_SESSION = 51312,
};

const char kLogClass[] = "CKBTradeStockS2";

// One typed session code with the trade type it stands for and the string id of its caption.
struct SessionRow {
    const char* code;
    NX_TT tt;
    UINT name;
};
// The row order is also the cycle of the Insert key in OnSessionKey, so moving a row changes what
// the trader steps through.
constexpr SessionRow kSessions[] = {
    {"1", NX_TT(0), 48903},   // "整股"
    {"2", NX_TT(2), 48902},   // "定盤"
    {"3", NX_TT(11), 48911},  // "盤中零股"
    {"4", NX_TT(1), 48912},   // "盤後零股"
};

// Returns a pointer into kSessions, never to a copy; OnSessionKey subtracts the table's start from
// it to get the row's index. An unknown or empty code gives null, which most callers read as the
// board-lot session.
const SessionRow* SessionOf(const CString& strCode)
{
    for (const SessionRow& r : kSessions)
        if (strCode == r.code) return &r;
    return nullptr;
}

// The two odd-lot sessions, during and after trading, read their quotes from other fields than
// board lots do, so the price code asks this before choosing a field number.
bool IsOddLot(NX_TT tt) { return tt == NX_TT(1) || tt == NX_TT(11); }

// The trade kinds and the tables they belong to: day-trade accounts, the
// normal table, and the one with the securities-borrowing sales.
enum : int { TK_DAYTRADE = 1, TK_NORMAL = 2, TK_BORROW = 4, TK_ALL = 7 };
// One trade kind: the typed code fixes side and order type together. The tables member is a bit
// mask of the TK_ values, so a row can belong to several tables.
struct KindRow {
    const char* code;
    UINT name;
    NX_BS bs;
    NX_OT ot;
    int tables;
};
// With these masks the normal table holds 1 to 6 and 22, the day-trade table adds 7 and 8, and the
// borrowing table adds 9 and 0 instead.
constexpr KindRow kKinds[] = {
    {"1", 50287, NX_BS_BUY, NX_OT(0), TK_ALL},         {"2", 50290, NX_BS_SELL, NX_OT(0), TK_ALL},
    {"3", 50288, NX_BS_BUY, NX_OT(5), TK_ALL},         {"4", 50291, NX_BS_SELL, NX_OT(5), TK_ALL},
    {"5", 50289, NX_BS_BUY, NX_OT(6), TK_ALL},         {"6", 50292, NX_BS_SELL, NX_OT(6), TK_ALL},
    {"7", 51300, NX_BS_BUY, NX_OT(7), TK_DAYTRADE},    {"8", 51301, NX_BS_SELL, NX_OT(8), TK_DAYTRADE},
    {"22", 51302, NX_BS_SELL, NX_OT(16), TK_ALL},      {"9", 51303, NX_BS_SELL, NX_OT(17), TK_BORROW},
    {"0", 51304, NX_BS_SELL, NX_OT(18), TK_BORROW},
};

// A typed time-condition code, the string id of its text and the value written into the order.
struct CondRow {
    const char* code;
    UINT text;
    NX_COND cond;
};
// Code 1 must stay ROD: SetupConditionField offers it alone outside simulated board-lot trading,
// and other methods set the text "1" directly.
constexpr CondRow kConds[] = {{"1", 49029, NX_COND_ROD}, {"2", 49033, NX_COND_IOC}, {"3", 49032, NX_COND_FOK}};

// The price list: limit-up, limit-down, reference, then two rows of the side.
struct PriceRow {
    // String id of the price's name.
    UINT name;
    // The kind handed to the price field: 0 is a plain number, 1 limit-up, 2 limit-down and 3
    // reference. The market price, kind 4, has no row and is added by hand.
    int kind;
    // Quote field numbers of the same price for board lots and for odd lots.
    int field, oddField;
};
// The order counts: simulated trading starts its loops at index 2, which keeps the reference price
// and drops both limits.
constexpr PriceRow kLimitRows[] = {{IDS_LIMIT_UP, 1, 10, 853}, {IDS_LIMIT_DOWN, 2, 11, 854}, {IDS_REFERENCE, 3, 6, 850}};
// Listed when buying; the ask rows below are listed when selling. InitFields lists both because no
// side is typed yet.
constexpr PriceRow kBidRows[] = {{49053, 0, 17, 827}, {49054, 0, 18, 828}};
constexpr PriceRow kAskRows[] = {{49048, 0, 27, 837}, {49049, 0, 28, 838}};


}  // namespace

IMPLEMENT_DYNCREATE(CKBTradeStockS2, CKBTradeBaseS2)

BEGIN_MESSAGE_MAP(CKBTradeStockS2, CKBTradeBaseS2)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_MESSAGE(QDS_NOTIFY_MSG, CKBTradeStockS2::OnQuoteNotify)
ON_MESSAGE(WM_TC_RESULT, CKBTradeStockS2::OnQueryResult)
ON_MESSAGE(WM_KB_TRADE_CMD, CKBTradeStockS2::OnTradeCommand)
END_MESSAGE_MAP()

CKBTradeStockS2::CKBTradeStockS2() = default;
CKBTradeStockS2::~CKBTradeStockS2() = default;

// Without a deal manager the answer is FALSE, so the panel then works by the rules of normal
// trading.
BOOL CKBTradeStockS2::IsSimTrading()
{
    CDealMgr* mgr = DealMgr();
    return mgr && !mgr->IsTradeSimType(0);
}

// InitFields reports failure as 0 while window creation reports it as -1, hence the two different
// tests. The window is registered for the deal manager's notices only once fields and grid exist.
int CKBTradeStockS2::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CKBTradeBaseS2::OnCreate(lpcs) == -1) return -1;
    if (!InitFields()) return -1;
    if (!CreateInfoGrid()) return -1;
    if (CDealMgr* mgr = DealMgr()) mgr->AddNotifyWnd(GetSafeHwnd());
    return 0;
}

void CKBTradeStockS2::OnDestroy()
{
    // Pending queries are cancelled first, while the window that would receive their replies still
    // exists.
    for (int* seq : {&m_nQuotaSeq, &m_nDayTradeSeq, &m_nQuantitySeq}) markets::CancelGenQuery(seq);
    DestroyFields();
    // The field pointers are cleared once the fields are destroyed, because the null tests
    // throughout this class are what keeps a late call from using a dead field.
    m_pCtrlSession = m_pCtrlCond = m_pCtrlVolume = nullptr;
    m_pCtrlTradeKind = nullptr;
    m_pCtrlAccount = nullptr;
    m_pCtrlStock = nullptr;
    m_pCtrlPrice = nullptr;
    // The grid's window has to go before the object that wraps it is released by the reset.
    if (m_pGrid && m_pGrid->GetSafeHwnd()) m_pGrid->DestroyWindow();
    m_pGrid.reset();
    if (CDealMgr* mgr = DealMgr()) mgr->RemoveNotifyWnd(GetSafeHwnd());
    CKBTradeBaseS2::OnDestroy();
}

int CKBTradeStockS2::CreateFields()
{
    DestroyFields();
    // This list is what ColorKBFieldsBySide walks when the side changes. Its order, account and
    // stock first, differs from the creation order below.
    for (UINT id : {IDC_ACCOUNT, IDC_STOCK, IDC_SESSION, IDC_TRADEKIND, IDC_COND, IDC_VOLUME, IDC_PRICE}) m_arrFieldID.Add(id);
    return CreateKBFields(this, {{m_pCtrlSession, IDC_SESSION},
                                 {m_pCtrlTradeKind, IDC_TRADEKIND},
                                 {m_pCtrlCond, IDC_COND},
                                 {m_pCtrlAccount, IDC_ACCOUNT},
                                 {m_pCtrlStock, IDC_STOCK},
                                 {m_pCtrlVolume, IDC_VOLUME},
                                 {m_pCtrlPrice, IDC_PRICE}});
}

// Returns 1 on success and 0 on failure. CreateFields must succeed first, since the lines after it
// use the field pointers without testing them.
int CKBTradeStockS2::InitFields()
{
    if (CreateFields() == -1) return 0;
    CDealMgr* mgr = DealMgr();
    const CTradePriceSetting* settings = mgr ? mgr->GetTradeSetting() : nullptr;
    // The setting is read before SetupTradeKindField runs, because the choice of the trade-kind
    // table depends on it.
    m_nBorrowSell = settings ? settings->GetShowBorrowSell() : 0;
    const KBKeyList moves{VK_LEFT, VK_RIGHT, VK_RETURN, VK_DIVIDE};

    m_pCtrlSession->ClearAcceptChars();
    m_pCtrlSession->SetAcceptRange('1', '4', TRUE);
    m_pCtrlSession->SetMaxLength(1);
    m_mapSessionCode.RemoveAll();
    // The session map only says which codes are valid, so the code serves as its own text; the
    // readable name goes into the caption through GetSessionName.
    for (const SessionRow& r : kSessions) m_mapSessionCode.SetAt(r.code, r.code);
    SetupKBField(m_pCtrlSession, this, KBKeyList{VK_INSERT, VK_BACK, VK_DELETE, VK_LEFT, VK_RIGHT, VK_RETURN},
                 &m_mapSessionCode, IDC_SESSION, "1");

    SetupTradeKindField();
    SetupConditionField();

    SetupKBField(m_pCtrlAccount, this, moves, nullptr, IDC_ACCOUNT, nullptr);
    m_pCtrlAccount->SetCurSel(0);

    SetupKBStockFields(this, m_pCtrlStock, IDC_STOCK, m_pCtrlVolume, IDC_VOLUME, m_pCtrlPrice, IDC_PRICE, moves,
                       KBKeyList{VK_LEFT, VK_RIGHT, VK_RETURN, VK_UP, VK_DOWN, VK_DIVIDE});
    m_pCtrlPrice->ShowDropButton(FALSE);
    m_pCtrlPrice->SetDropEnable(FALSE);
    const bool sim = IsSimTrading();
    // Simulated trading offers the market price in place of the two limits.
    if (sim) m_pCtrlPrice->AddPriceItem(LoadResString(IDS_MARKET), 4, 10);
    for (size_t i = sim ? 2 : 0; i < 3; ++i)
        m_pCtrlPrice->AddPriceItem(LoadResString(kLimitRows[i].name), kLimitRows[i].kind, kLimitRows[i].field);
    for (const PriceRow& r : kBidRows) m_pCtrlPrice->AddPriceItem(LoadResString(r.name), r.kind, r.field);
    for (const PriceRow& r : kAskRows) m_pCtrlPrice->AddPriceItem(LoadResString(r.name), r.kind, r.field);
    return 1;
}

// Chooses the trade-kind table and reloads the field with it, starting from an empty text. A
// day-trade account decides before the borrow-sell setting does. It has to run again whenever the
// account or the setting changes, as EnableDeal, OnAccountChanged and OnTradeCommand do.
void CKBTradeStockS2::SetupTradeKindField()
{
    if (!m_pCtrlTradeKind) return;
    int table = TK_BORROW;
    // The count is tested first because the account list is still empty when InitFields calls
    // this; EnableDeal fills it later.
    if (m_pCtrlAccount && m_pCtrlAccount->GetCount() > 0 && IsAccount98Selected())
        table = TK_DAYTRADE;
    else if (!ShowBorrowSell())
        table = TK_NORMAL;
    m_pCtrlTradeKind->ClearAcceptChars();
    m_pCtrlTradeKind->SetAcceptRange('1', '6', TRUE);
    if (table == TK_BORROW) m_pCtrlTradeKind->SetAcceptChars(KBKeyList{'0', '9'}, TRUE);
    // Two characters are needed for code 22.
    m_pCtrlTradeKind->SetMaxLength(2);
    m_mapTradeKindCode.RemoveAll();
    // KindOf accepts just the codes put in this map, so leaving a row out here also makes its code
    // invalid for the order.
    for (const KindRow& r : kKinds)
        if (r.tables & table) m_mapTradeKindCode.SetAt(r.code, LoadResString(r.name));
    SetupKBField(m_pCtrlTradeKind, this, KBKeyList{VK_LEFT, VK_RIGHT, VK_RETURN, VK_DIVIDE}, &m_mapTradeKindCode,
                 IDC_TRADEKIND, "");
}

// Rebuilds the list of allowed conditions from the session field's present text and leaves the
// condition empty. A caller that wants a default, such as RefreshCondition, must set it
// afterwards.
void CKBTradeStockS2::SetupConditionField()
{
    if (!m_pCtrlCond) return;
    // In normal trading only ROD; simulated trading also takes IOC and FOK in
    // the board-lot session.
    const bool all = IsSimTrading() && GetTradeType() == NX_TT(0);
    m_pCtrlCond->ClearAcceptChars();
    m_pCtrlCond->SetAcceptRange('1', all ? '3' : '1', TRUE);
    m_mapCondCode.RemoveAll();
    for (const CondRow& r : kConds)
        if (all || std::strcmp(r.code, "1") == 0) m_mapCondCode.SetAt(r.code, LoadResString(r.text));
    SetupKBField(m_pCtrlCond, this, KBKeyList{VK_LEFT, VK_RIGHT, VK_RETURN}, &m_mapCondCode, IDC_COND, "");
}

// ---- look-ups ----

BOOL CKBTradeStockS2::IsSupportAccType(int nAccType) const { return nAccType == 0 || nAccType == 1 || nAccType == 4; }

// The field id doubles as the string id of the general caption, used when the code is unknown.
CString CKBTradeStockS2::GetSessionName(const CString& strCode)
{
    const SessionRow* r = SessionOf(strCode);
    return LoadResString(r ? r->name : IDC_SESSION);
}

// A missing field or an unknown code counts as the board-lot session, trade type 0.
NX_TT CKBTradeStockS2::GetTradeType() const
{
    const SessionRow* r = m_pCtrlSession ? SessionOf(m_pCtrlSession->GetText()) : nullptr;
    return r ? r->tt : NX_TT(0);
}

// The map is asked before the table, so a code counts only while its table is loaded. For example,
// 9 is in kKinds but gives null when the normal table is in use.
static const KindRow* KindOf(const CMapStringToString& map, const CString& strCode)
{
    CString shown;
    if (!map.Lookup(strCode, shown)) return nullptr;
    for (const KindRow& r : kKinds)
        if (strCode == r.code) return &r;
    return nullptr;
}

NX_BS CKBTradeStockS2::GetUiBS()
{
    const KindRow* r = m_pCtrlTradeKind ? KindOf(m_mapTradeKindCode, m_pCtrlTradeKind->GetText()) : nullptr;
    return r ? r->bs : NX_BS_NONE;
}

// An invalid code gives 0, the same value as codes 1 and 2. Only GetUiBS, which then gives
// NX_BS_NONE, tells the two cases apart.
NX_OT CKBTradeStockS2::GetOrderType() const
{
    const KindRow* r = m_pCtrlTradeKind ? KindOf(m_mapTradeKindCode, m_pCtrlTradeKind->GetText()) : nullptr;
    return r ? r->ot : NX_OT(0);
}

// Looks in the loaded map first, so code 2 gives NX_COND_NONE when only ROD is offered. UI2Order
// treats that value as a missing condition in simulated trading.
NX_COND CKBTradeStockS2::GetCondition() const
{
    if (!m_pCtrlCond) return NX_COND_NONE;
    CString shown;
    const CString code = m_pCtrlCond->GetText();
    if (!m_mapCondCode.Lookup(code, shown)) return NX_COND_NONE;
    for (const CondRow& r : kConds)
        if (code == r.code) return r.cond;
    return NX_COND_NONE;
}

int CKBTradeStockS2::IsAccount98Selected() const
{
    const AccInfo* acc = SelectedAccount();
    return acc ? IsAccount98(acc) : 0;
}

// ---- layout and drawing ----

void CKBTradeStockS2::LayoutFields()
{
    static const int kWidths[7] = {160, 160, 80, 80, 80, 80, 80};
    int x = 4;
    for (int i = 0; i < 7; ++i) {
        m_rcCells[i] = CRect(x, 4, x + kWidths[i], 54);
        // Neighbouring cells share one pixel column so that their borders do not double: the first
        // cell spans 4 to 164, the second starts at 163, and the seventh ends at 718.
        x = m_rcCells[i].right - 1;
    }
    MoveFieldsTo(m_rcCells, 7);
    // The tip box is 40 pixels high when borrow-sell hints are shown and 25 otherwise. The grid
    // follows its bottom edge, at 97 or 82, so a change of the setting needs a new layout.
    m_rcTip = CRect(4, 53, 717, ShowBorrowSell() ? 93 : 78);
    if (m_pGrid && m_pGrid->GetSafeHwnd()) m_pGrid->MoveWindow(4, m_rcTip.bottom + 4, 995, 25, TRUE);
}

// Follows the active field. The account, stock and quantity fields have no hint and give an empty
// text.
CString CKBTradeStockS2::HintText() const
{
    const bool sim = IsSimTrading();
    const bool borrow = ShowBorrowSell() != 0;
    if (m_pCtrlPrice && m_pCtrlPrice->IsActive()) return LoadResString(sim ? IDS_HINT_PRICE_SIM : IDS_HINT_PRICE);
    if (m_pCtrlTradeKind && m_pCtrlTradeKind->IsActive()) {
        if (!borrow) return LoadResString(IDS_HINT_KIND);
        return LoadResString(IsAccount98Selected() ? IDS_HINT_KIND_DT_BORROW : IDS_HINT_KIND_BORROW);
    }
    if (m_pCtrlCond && m_pCtrlCond->IsActive())
        return LoadResString(sim && GetTradeType() == NX_TT(0) ? IDS_HINT_COND_SIM : IDS_HINT_COND);
    if (m_pCtrlSession && m_pCtrlSession->IsActive()) return LoadResString(IDS_HINT_SESSION);
    return CString();
}

void CKBTradeStockS2::OnDraw(CDC* pDC)
{
    if (!pDC) return;
    FillPanelBackground(pDC);
    DrawKBHint(pDC, m_rcTip, HintText(), ShowBorrowSell() != 0);  // the borrow-sell hints take two lines
}

// ---- focus and keys ----

void CKBTradeStockS2::FocusFirstField()
{
    if (m_pCtrlStock) m_pCtrlStock->SetActive(TRUE);
}

int CKBTradeStockS2::FocusField(UINT nID) { return ActivateField(nID); }

int CKBTradeStockS2::MoveFocus(UINT nID, BOOL bBackward, BOOL bWrap) { return ActivateNextField(nID, bBackward, bWrap); }

// The hint depends on which field is active, so the tip box alone has to be redrawn.
void CKBTradeStockS2::OnFieldFocus(UINT, BOOL) { InvalidateRect(&m_rcTip, TRUE); }

// The moves common to the fields come first, then the keys of the session and price fields. Return
// wraps from the last field to the first; the arrows and the divide key do not. In the price field
// Return and Right are kept back from moving, because OnPriceKey uses them to pick a price.
BOOL CKBTradeStockS2::OnFieldKey(UINT nID, UINT nVK)
{
    const bool price = nID == IDC_PRICE;
    if (nVK == VK_RETURN && !price) return MoveFocus(nID, FALSE, TRUE), TRUE;
    if (nVK == VK_LEFT || nVK == VK_DIVIDE) return MoveFocus(nID, TRUE, FALSE), TRUE;
    if (nVK == VK_RIGHT && !price) return MoveFocus(nID, FALSE, FALSE), TRUE;
    if (nID == IDC_SESSION) return OnSessionKey(nVK);
    if (price) return OnPriceKey(nVK);
    return FALSE;
}

BOOL CKBTradeStockS2::OnSessionKey(UINT nVK)
{
    if (!m_pCtrlSession) return FALSE;
    if (nVK == VK_BACK || nVK == VK_DELETE) return TRUE;  // the session code is never erased
    if (nVK != VK_INSERT) return FALSE;
    const SessionRow* r = SessionOf(m_pCtrlSession->GetText());
    if (!r) return FALSE;
    const size_t n = sizeof kSessions / sizeof kSessions[0];
    // The remainder closes the circle: code 4 is index 3, and (3 + 1) % 4 gives index 0, code 1.
    m_pCtrlSession->SetText(kSessions[(static_cast<size_t>(r - kSessions) + 1) % n].code);
    return TRUE;
}

// Sets a price by key: Return takes a quoted number, while the others set a named price whose
// number is passed as 0 and whose kind carries the meaning. In simulated trading Up and Down both
// give the market price.
BOOL CKBTradeStockS2::OnPriceKey(UINT nVK)
{
    if (!m_pCtrlPrice) return FALSE;
    const bool sim = IsSimTrading();
    switch (nVK) {
    case VK_RETURN: {
        if (!m_key.Get()) return FALSE;
        CString last;
        // The field number depends on the session, since odd lots are quoted apart from board
        // lots.
        m_key.Get()->GetFieldString(IsOddLot(GetTradeType()) ? 228 : 48, last, 0);
        m_pCtrlPrice->SetPrice(CStockMgr2::Str2Dbl(last), last, 0);
        break;
    }
    case VK_UP:
        m_pCtrlPrice->SetPrice(0, LoadResString(sim ? IDS_MARKET : IDS_LIMIT_UP), sim ? 4 : 1);
        break;
    case VK_DOWN:
        m_pCtrlPrice->SetPrice(0, LoadResString(sim ? IDS_MARKET : IDS_LIMIT_DOWN), sim ? 4 : 2);
        break;
    case VK_RIGHT:
        m_pCtrlPrice->SetPrice(0, LoadResString(IDS_REFERENCE), 3);
        break;
    default: return FALSE;
    }
    m_pCtrlPrice->Invalidate();
    return FALSE;
}

void CKBTradeStockS2::StepPrice(int nDirection)
{
    if (!m_pCtrlPrice || !m_key.Get()) return;
    // A step starts from the price the field's text is by the rule every form
    // reads a price with. An empty field, or a named price, has none and steps
    // from the stock's own price. A text the rule refuses ("1e3", "1O60",
    // "-1060") stays as typed: the trader sees his own mistake and the send
    // refuses it with its message, where a step from some number made of it
    // would turn it unseen into a price he never typed.
    double current = 0;
    const markets::InputCheck read = m_pCtrlPrice->ReadTypedPrice(NX_DEAL_STOCK, &current);
    if (read == markets::INPUT_EMPTY) current = 0;
    else if (read != markets::INPUT_OK) return;
    CSelEditParam q;
    q.pStockKey = m_key.Get();
    q.nKind = 0;
    q.nBS = GetUiBS();
    q.nTT = GetTradeType();
    // Direction 1 is one step down, and any other value is one step up.
    q.nSteps = nDirection == 1 ? -1 : 1;
    q.dCurrent = current;
    const double next = GetTableValue(NX_DEAL_STOCK, &q);
    // A negative result means there is no price to step to, so the field keeps its text.
    if (next < 0) return;
    m_pCtrlPrice->SetPrice(next, FormatPrice(next, 3, TRUE), 0);
    m_pCtrlPrice->Invalidate();
}

// Empties the form but keeps the chosen account, and returns the session to board lots.
void CKBTradeStockS2::ClearInput()
{
    if (m_pCtrlSession) m_pCtrlSession->SetText("1");
    if (m_pCtrlTradeKind) m_pCtrlTradeKind->SetText("");
    if (m_pCtrlStock) m_pCtrlStock->SetText("");
    if (m_pCtrlVolume) m_pCtrlVolume->SetText("");
    if (m_pCtrlPrice) m_pCtrlPrice->SetText("");
    // Simulated trading leaves the condition open, which makes the trader choose one before
    // UI2Order accepts the order. Normal trading has only ROD.
    if (m_pCtrlCond) m_pCtrlCond->SetText(IsSimTrading() ? "" : "1");
}

BOOL CKBTradeStockS2::GetQuoteText(int nField, CString& strText) { return m_key.QuoteText(nField, strText, TRUE); }

// ---- field reactions ----

void CKBTradeStockS2::OnFieldChanged(UINT nID, CString strOld, CString strNew)
{
    switch (nID) {
    case IDC_ACCOUNT: OnAccountChanged(0); break;
    case IDC_TRADEKIND: OnTradeKindChanged(strOld, strNew); break;
    case IDC_SESSION: OnSessionChanged(strOld, strNew); break;
    case IDC_STOCK:
        // The order matters: OnStockChanged sets the quota sequence to -1 to drop the old stock's
        // reply, which would also drop a query made before it.
        OnStockChanged(strNew);
        QueryQuota();
        break;
    default: break;
    }
}

BOOL CKBTradeStockS2::OnSubFieldChanged(UINT, CString, CString) { return TRUE; }

void CKBTradeStockS2::OnAccountChanged(int bForce)
{
    // The grid shows one account's quotas: a reply asked for the account
    // before is not this one's, so nothing pending is shown any more and the
    // grid is asked again.
    m_nQuotaSeq = m_nDayTradeSeq = m_nQuantitySeq = -1;
    m_strDayTradeReply.Empty();
    ClearInfoGrid();
    if (m_pCtrlTradeKind) {
        CString shown;
        // Code 8 exists only in the day-trade table, so finding it tells which table is loaded.
        // The field is rebuilt only when that disagrees with the account, because a rebuild loses
        // the typed kind.
        const bool dayTradeTable = m_mapTradeKindCode.Lookup("8", shown) != FALSE;
        if (bForce || dayTradeTable != (IsAccount98Selected() != 0)) SetupTradeKindField();
    }
    QueryQuota();
    // Day-trade data is asked for only when a sale is typed.
    if (GetUiBS() == NX_BS_SELL) QueryDayTrade();
}

// Resets the price list for the new side, recolours the fields and refreshes the grid cells that
// depend on the kind.
void CKBTradeStockS2::OnTradeKindChanged(CString strOld, CString strNew)
{
    if (m_pCtrlTradeKind) {
        strOld.Trim();
        strNew.Trim();
        // The trimmed codes are compared so that a change in spaces alone does not clear the typed
        // price.
        if (strOld.CompareNoCase(strNew) != 0) {
            RefreshPriceItems(strNew);
            Invalidate();
            UpdateWindow();
        }
    }
    ColorKBFieldsBySide(this, m_arrFieldID, GetUiBS());
    const int ot = GetOrderType();
    // Of the order types in kKinds this range takes 5 to 8; cash orders (0) and types 16 to 18 ask
    // for no quantity.
    if (m_key.Get() && ot >= 1 && ot <= 8) {
        CString id;
        m_key.Get()->GetID(id, 1);
        QueryQuantity(id);
    }
    if (m_pGrid) {
        // Columns 1 to 6 are blanked and then filled from the quota reply kept earlier, so a
        // change of kind needs no new quota query. Columns 7 to 10 are left alone.
        for (int col = 1; col <= 6; ++col) m_pGrid->SetGridString(CString(), 0, col);
        m_pGrid->Refresh();
        ShowQuotaResult(m_strQuotaReply);
        if (GetUiBS() == NX_BS_SELL) QueryDayTrade();
    }
}

// Rebuilds the price list for the side of codes 1 to 6; with other codes the list stays empty. It
// ends by clearing the price, so a price has to be set after the trade kind and not before it.
void CKBTradeStockS2::RefreshPriceItems(const CString& strCode)
{
    if (!m_pCtrlPrice) return;
    m_pCtrlPrice->ClearPriceItems();
    const bool buy = strCode == "1" || strCode == "3" || strCode == "5";
    const bool sell = strCode == "2" || strCode == "4" || strCode == "6";
    if (buy || sell) {
        const bool sim = IsSimTrading();
        const bool odd = IsOddLot(GetTradeType());
        auto add = [&](const PriceRow& r) { m_pCtrlPrice->AddPriceItem(LoadResString(r.name), r.kind, odd ? r.oddField : r.field); };
        // The market price has no quote field of its own here and borrows the number of the
        // limit-up row.
        if (sim)
            m_pCtrlPrice->AddPriceItem(LoadResString(IDS_MARKET), 4, odd ? kLimitRows[0].oddField : kLimitRows[0].field);
        for (size_t i = sim ? 2 : 0; i < 3; ++i) add(kLimitRows[i]);
        for (const PriceRow& r : buy ? kBidRows : kAskRows) add(r);
    }
    m_pCtrlPrice->SetCaption(LoadResString(IDC_PRICE));
    m_pCtrlPrice->SetPrice(0, CString(), 0);
}

// Adapts caption, price field and condition to the new session. Unknown codes count as board lots
// on both sides of the comparison.
void CKBTradeStockS2::OnSessionChanged(const CString& strOld, const CString& strNew)
{
    if (!m_pCtrlSession) return;
    m_pCtrlSession->SetCaption(GetSessionName(strNew));
    const SessionRow* o = SessionOf(strOld);
    const SessionRow* n = SessionOf(strNew);
    const NX_TT ttOld = o ? o->tt : NX_TT(0), ttNew = n ? n->tt : NX_TT(0);
    if (m_pCtrlPrice) {
        // Rebuilding clears the typed price, so it is done only when the quote fields differ:
        // going from code 1 to 3 rebuilds, while 3 to 4 or 1 to 2 does not.
        if (IsSimTrading() && ttOld != ttNew && IsOddLot(ttOld) != IsOddLot(ttNew) && m_pCtrlTradeKind)
            RefreshPriceItems(m_pCtrlTradeKind->GetText());
        EnableKBPriceForSession(m_pCtrlPrice, GetTradeType() == NX_TT(2));
    }
    RefreshCondition(strOld, strNew);
}

// In simulated trading the list is rebuilt only on entering or leaving the board-lot session.
// Going from 1 to 3 leaves ROD alone and sets it; going from 2 to 1 offers three conditions and
// leaves the field empty for the trader to choose.
void CKBTradeStockS2::RefreshCondition(const CString& strOld, const CString& strNew)
{
    if (!m_pCtrlCond) return;
    if (!IsSimTrading()) {
        m_pCtrlCond->SetText("1");
    } else {
        const SessionRow* o = SessionOf(strOld);
        const SessionRow* n = SessionOf(strNew);
        const bool boardOld = (o ? o->tt : NX_TT(0)) == NX_TT(0), boardNew = (n ? n->tt : NX_TT(0)) == NX_TT(0);
        if (boardOld != boardNew) SetupConditionField();
        const NX_TT tt = GetTradeType();
        if (tt == NX_TT(2) || IsOddLot(tt)) m_pCtrlCond->SetText("1");
    }
    m_pCtrlCond->Invalidate();
}

// Follows the newly typed stock and clears what belonged to the one before, the typed price and
// quantity included. Code that fills the form must therefore set the stock first.
void CKBTradeStockS2::OnStockChanged(const CString& strNew)
{
    CString id, name;
    const BOOL known = TrackKBStock(m_key, strNew, &id, &name);
    if (m_pCtrlStock) m_pCtrlStock->SetSubText(known ? name : CString());
    // What the grid showed of the stock before goes with it, and an answer
    // still on its way for that stock is no longer wanted.
    m_nDayTradeSeq = -1;
    m_nQuotaSeq = -1;
    if (m_pGrid) {
        // Column 0 holds the stock's day-trade permission; the columns after it wait for query
        // replies.
        m_pGrid->SetGridString(markets::DayTradePermissionText(m_key.Get()), 0, 0);
        for (int col = 1; col <= 10; ++col) m_pGrid->SetGridString(CString(), 0, col);
        m_pGrid->Refresh();
    }
    const int ot = GetOrderType();
    if (m_key.Get() && ot >= 1 && ot <= 8) {
        QueryQuantity(KBStockCodeOfID(id));
    }
    ClearKBPriceAndVolume(m_pCtrlPrice, m_pCtrlVolume);
    if (m_pCtrlStock) m_pCtrlStock->Invalidate();
}

LRESULT CKBTradeStockS2::OnQuoteNotify(WPARAM wParam, LPARAM lParam)
{
    // The key is given the notice first, whether or not limit prices are pending. With the two
    // tests swapped, it would miss notices whenever nothing is pending.
    if (m_key.OnDataNotice(static_cast<int>(wParam), reinterpret_cast<const void*>(lParam)) && m_bLimitPending)
        RefreshLimitPrices();
    return 1;
}

LRESULT CKBTradeStockS2::OnTradeCommand(WPARAM wParam, LPARAM lParam)
{
    if (static_cast<int>(static_cast<INT_PTR>(wParam)) != kSettingsChanged || !lParam) return 1;
    // The notice's own value counts: the host may store the settings before
    // or after it tells the panel.
    const auto* next = reinterpret_cast<const CTradePriceSetting*>(lParam);
    // An unchanged setting stops here, since the rebuild below would wipe the typed trade kind.
    if (next->GetShowBorrowSell() == m_nBorrowSell) return 1;
    m_nBorrowSell = next->GetShowBorrowSell();
    if (m_pCtrlTradeKind) SetupTradeKindField();
    LayoutFields();
    Invalidate();
    UpdateWindow();
    return 1;
}

// ---- accounts ----

void CKBTradeStockS2::EnableDeal(LPCSTR lpszTSID, int nFill, int nThird)
{
    CKBTradeBaseS2::EnableDeal(lpszTSID, nFill, nThird);
    if (!m_pCtrlAccount) return;
    m_accounts.Fill(m_pCtrlAccount, lpszTSID ? lpszTSID : "", nFill,
                    [this](int type) { return IsSupportAccType(type) != FALSE; });
    SetupTradeKindField();
}

// ---- the order ----

int CKBTradeStockS2::UI2Order(COrder* pOrder)
{
    const KBStockOrderForm form{.pPanel = this, .lpszLogClass = kLogClass,
                                .pAccount = m_pCtrlAccount, .pSelected = SelectedAccount(),
                                .pTradeType = m_pCtrlTradeKind, .pStock = m_pCtrlStock,
                                .pVolume = m_pCtrlVolume, .pPrice = m_pCtrlPrice,
                                .eBS = GetUiBS(), .eTT = GetTradeType(), .eOT = GetOrderType(),
                                .nLastNamedPrice = 4, .bUnknownAsTyped = true};
    if (!BuildKBStockOrder(form, pOrder)) return 0;
    // Simulated trading asks for the time condition; normal trading keeps the order's own.
    if (IsSimTrading()) {
        const NX_COND cond = GetCondition();
        // A refused condition names IDC_COND as the field at fault.
        if (cond == NX_COND_NONE) return RefuseKBOrder(form, LoadResString(IDS_NEED_COND), nullptr, nullptr, IDC_COND);
        pOrder->eCond = cond;
    }
    return 1;
}

// Sends the form for the side of the pressed key. An order refused by UI2Order returns early,
// which leaves the focus on the field at fault; after an attempt to send, the focus goes back to
// the stock field.
void CKBTradeStockS2::OnOrder(char cBS)
{
    if (!m_pTradeBar) return;
    // An empty price goes out at the limit of the side. The field shows it for
    // this order only: an order that does not go out leaves the price as the
    // trader left it, so the next key is not sent at the other side's limit.
    bool named = false;
    if (m_pCtrlPrice && m_pCtrlPrice->GetText().IsEmpty() && (cBS == 'B' || cBS == 'S')) {
        named = true;
        if (cBS == 'B') m_pCtrlPrice->SetPrice(0, LoadResString(IDS_LIMIT_UP), 1);
        if (cBS == 'S') m_pCtrlPrice->SetPrice(0, LoadResString(IDS_LIMIT_DOWN), 2);
        m_pCtrlPrice->Invalidate();
    }
    // Undoes only a price that was filled in here; one the trader typed is never touched. If a buy
    // at limit-up is refused, the field is empty again and a following sale gets limit-down.
    auto unname = [&] {
        if (!named || !m_pCtrlPrice) return;
        m_pCtrlPrice->SetPrice(0, CString(), 0);
        m_pCtrlPrice->Invalidate();
    };
    auto order = std::make_unique<COrder>();
    if (!UI2Order(order.get())) return unname();
    order->varValue[2] = 1004;
    // The key has to agree with the typed kind: kind 1 with the sell key is refused. The separate
    // test for 'N' refuses a key without a side even if the order's side compares equal to it.
    if (order->eBS != static_cast<NX_BS>(cBS) || cBS == 'N') {
        // The price is restored before the message appears, so the trader does not see a limit he
        // never typed behind it.
        unname();
        ShowErrorMsg(IDS_BS_WRONG, this);
        FocusField(IDC_TRADEKIND);
        return;
    }
    CDealMgr* mgr = DealMgr();
    if (!mgr) return unname();
    mgr->GetOrderTDate(order.get());
    CDealMgr::COrderList list;
    // The list holds a plain pointer; the order stays owned by this method and is freed when it
    // returns.
    list.Add(order.get());
    int result = 1;
    if (mgr->SendOrder(list, AUTH_NEW, &result, this, m_pTradeBar, mgr->ISNoComfirmDB(order.get())))
        ClearAfterSend();
    else
        unname();
    FocusFirstField();
}

// Clears the fields the user's settings name. Without settings nothing is cleared.
void CKBTradeStockS2::ClearAfterSend()
{
    CDealMgr* mgr = DealMgr();
    const CTradePriceSetting* settings = mgr ? mgr->GetTradeSetting() : nullptr;
    if (!settings) return;
    const int flags = markets::ClearTypeOfDeal(settings, NX_DEAL_STOCK);
    TradeDefaultSetting def;
    // If the service's defaults cannot be read, 0 makes bit 0x800 clear nothing.
    const int bar = mgr->GetTradeDefault(def) ? def.TradeBarClearType : 0;
    // Bit 0x800 leaves it to the service: its bit 0x4 clears the trade kind,
    // its bit 0x1 the quantity; the price only by the user's own bits.
    if ((flags & 0x3) || ((flags & 0x800) && (bar & 0x4))) m_pCtrlTradeKind->SetText("");
    if ((flags & 0x101) || ((flags & 0x800) && (bar & 0x1))) m_pCtrlVolume->SetText("");
    if (flags & 0x201) m_pCtrlPrice->SetText("");
}

// ---- filling from an order ----

int CKBTradeStockS2::Order2UI_default(COrder* pOrder, int, DWORD dwFlags)
{
    if (!pOrder || !KBTakesStockOrder(*pOrder, m_accounts, m_pCtrlAccount)) return 0;
    int lots = 0;
    if (!markets::OrderLots(*pOrder, &lots)) return 0;  // no unit to count lots in: the form stays as it is
    m_accounts.Select(m_pCtrlAccount, pOrder->strAccDeal);
    if (!m_pCtrlSession || !m_pCtrlTradeKind || !m_pCtrlAccount || !m_pCtrlStock || !m_pCtrlVolume || !m_pCtrlPrice)
        return 0;
    m_pCtrlStock->SetText(KBStockCodeOfID(pOrder->strProdID));

    // A trade type that has no row leaves the session as it is.
    for (const SessionRow& r : kSessions)
        if (r.tt == pOrder->eTT) {
            m_pCtrlSession->SetText(r.code);
            break;
        }

    const int own = pOrder->eOT;
    // Order types without a case below borrow the kind already typed. A buy of type 7 on a form
    // showing code 4 takes type 5 from it and becomes code 3.
    const int ot = (own == 0 || own == 5 || own == 6 || own == 16) ? own : int(GetOrderType());
    if (pOrder->eBS == NX_BS_NONE) {
        m_pCtrlTradeKind->SetText("");
    } else {
        const bool buy = pOrder->eBS == NX_BS_BUY;
        const char* code = nullptr;
        switch (ot) {
        case 0: code = buy ? "1" : "2"; break;
        case 5: code = buy ? "3" : "4"; break;
        case 6: code = buy ? "5" : "6"; break;
        case 16: code = "22"; break;
        default: break;
        }
        // If the borrowed type has no code either, such as 17 from code 9, the typed kind stays.
        if (code) m_pCtrlTradeKind->SetText(code);
    }

    // GetUiBS is read here, after the kind was set, so it gives the side now in the form.
    if (pOrder->eOT != NX_OT(2)) FillKBStockPrice(m_pCtrlPrice, pOrder, m_key.Get(), GetUiBS(), dwFlags, 4);
    // Odd lots leave the quantity for the user to type.
    FillKBStockVolume(m_pCtrlVolume, m_pCtrlPrice, lots, pOrder->nVol == 0 || IsOddLot(pOrder->eTT));
    return 1;
}

// Takes over only the stock code; the rest of the form is not set from the order.
int CKBTradeStockS2::Order2UI_ID(COrder* pOrder, int, DWORD)
{
    if (!pOrder || !m_pCtrlStock || !KBTakesOrder(*pOrder, NX_DEAL_STOCK, m_accounts)) return 0;
    m_pCtrlStock->SetText(KBStockCodeOfID(pOrder->strProdID));
    return 1;
}

int CKBTradeStockS2::Order2UI_BSID(COrder*, int, DWORD) { return 1; }
