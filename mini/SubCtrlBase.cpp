/*
 * Small option panels that show the order options of one market as buttons or a list and report
 * the user's choice to a target window. SetTradeInfo puts a record into the controls, a click or
 * list change alters them, and both paths end in ReportState. That method reads the controls back
 * into a fresh CMiniTradeInfo and passes it to Report, which sends it with the panel's template
 * id. The controls are thus the only store of the choice, and rules that limit it must be applied
 * to them before the report.
 */
#include "mini/SubCtrlBase.h"

#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "frame/TradeConfigInfo.h"
#include "mini/MiniTradeBase.h"
#include "nxproxy/NXPRecords.h"

#include <memory>

IMPLEMENT_DYNCREATE(CSubCtrlBase, CDialog)
IMPLEMENT_DYNCREATE(CNorStock, CSubCtrlBase)
IMPLEMENT_DYNCREATE(CNorFuture, CSubCtrlBase)
IMPLEMENT_DYNCREATE(CNorOption, CSubCtrlBase)
IMPLEMENT_DYNCREATE(CNorEmerge, CSubCtrlBase)
IMPLEMENT_DYNCREATE(CNorStockHK, CSubCtrlBase)

namespace {
// stock: class 721..723, session 724..726; futures and options: conditions
// 721..723, futures open or close 726..729, options 726..727; overseas: 730, 731.
constexpr UINT IDC_GROUP1 = 651, IDC_COMBO = 671;
// The numbers are reused between panels: 721 is cash here and a condition in futures and options.
// The click handlers tell the groups apart by comparing ids, so the ids of one group must stay
// together and in this order.
constexpr UINT IDC_CASH = 721, IDC_MARGIN = 722, IDC_SHORT = 723, IDC_BOARD = 724, IDC_FIXED = 725, IDC_ODD = 726;
constexpr UINT IDC_ROD = 721, IDC_IOC = 722, IDC_FOK = 723;
constexpr UINT IDC_AUTO = 726, IDC_OPEN = 727, IDC_CLOSE = 728, IDC_DAYTRADE = 729;
constexpr UINT IDC_OPT_OPEN = 726, IDC_OPT_CLOSE = 727;
constexpr UINT IDC_MARKETPRICE = 730, IDC_GTC = 731;
}  // namespace

// ---- the base ------------------------------------------------------------------------------

CSubCtrlBase::CSubCtrlBase(UINT nIDTemplate, CWnd* pParentWnd) : CDialog(nIDTemplate, pParentWnd), m_nTemplate(nIDTemplate) {}

// Empty slots, for a panel that has nothing to take from the host here.
void CSubCtrlBase::SetTradeInfo(CMiniTradeInfo*) {}
void CSubCtrlBase::SetOptionValue(int, int) {}

void CSubCtrlBase::Report(const CMiniTradeInfo& info)
{
    // Without a living target the report is dropped; the controls keep their state and the next
    // report carries it.
    if (!m_pTargetWnd || !::IsWindow(m_pTargetWnd->GetSafeHwnd())) return;
    // The copy lives only until the send returns, so the receiver must copy what it keeps. The
    // broker and market pointers in it still belong to the panel's own lists.
    auto record = std::make_unique<CMiniTradeInfo>(info);
    m_pTargetWnd->SendMessage(WM_SUBCTRL_REPORT, m_nTemplate, reinterpret_cast<LPARAM>(record.get()));
}

UINT CSubCtrlBase::CheckedOf(std::initializer_list<UINT> group) const
{
    // Gives the first checked id in the order of the list, or 0 when none is checked. Ids the
    // template does not hold are skipped.
    for (UINT id : group)
        if (GetDlgItem(static_cast<int>(id)) && IsDlgButtonChecked(static_cast<int>(id)) == BST_CHECKED) return id;
    return 0;
}

void CSubCtrlBase::CheckOne(UINT nID, std::initializer_list<UINT> group)
{
    // Checks nID and clears the rest of the group. An nID of 0 matches no button and so clears the
    // whole group, which the callers use for a value without a button.
    for (UINT id : group)
        if (GetDlgItem(static_cast<int>(id))) CheckDlgButton(static_cast<int>(id), id == nID ? BST_CHECKED : BST_UNCHECKED);
}

void CSubCtrlBase::Enable(UINT nID, BOOL bEnable)
{
    if (CWnd* w = GetDlgItem(static_cast<int>(nID))) w->EnableWindow(bEnable);
}

BOOL CSubCtrlBase::IsEnabled(UINT nID) const
{
    CWnd* w = GetDlgItem(static_cast<int>(nID));
    // A control the template does not hold counts as disabled, so a search for the first enabled
    // button passes over it.
    return w && w->IsWindowEnabled();
}

// ---- conditions and the price-type rule ----------------------------------------------------------

int CNorCondPanel::GetCond() const
{
    switch (CheckedOf({IDC_ROD, IDC_IOC, IDC_FOK})) {
    case IDC_ROD: return 'R';
    case IDC_IOC: return 'I';
    case IDC_FOK: return 'F';
    default: return ' ';
    }
}

void CNorCondPanel::CheckCond(int nCond)
{
    // A condition other than the three letters leaves the group with nothing checked, and GetCond
    // then answers with a blank.
    const UINT id = nCond == 'R' ? IDC_ROD : nCond == 'I' ? IDC_IOC : nCond == 'F' ? IDC_FOK : 0;
    CheckOne(id, {IDC_ROD, IDC_IOC, IDC_FOK});
}

void CNorCondPanel::ApplyPriceType(int nPriceType)
{
    // Adjusts the conditions to the price type and sends nothing itself; the callers report
    // afterwards. A market order (4) loses 'R': if it was checked, 'I' takes its place, while 'I'
    // or 'F' stays.
    if (nPriceType == 4) {
        // A market order cannot rest on the book.
        if (CheckedOf({IDC_ROD}) == IDC_ROD) CheckCond('I');
        Enable(IDC_ROD, FALSE);
        return;
    }
    Enable(IDC_ROD, TRUE);
    // The settings are looked up by the market of the compact window that receives the reports.
    // For another kind of target the condition stays as it is.
    auto* mini = dynamic_cast<CMiniTradeBase*>(m_pTargetWnd);
    CDealMgr* mgr = DealMgr();
    if (!mini || !mgr) return;
    TradeBarSetting rec;
    if (!mgr->GetTradeBarSetting(mgr->GetActServiceTSID(), mini->GetDealType(), rec)) return;
    const int cond = GetCond();
    // Leaving the market price can bring the condition back: with 'I' checked and IOCAct set it
    // becomes 'R', and without the flag 'I' stays.
    if ((cond == 'I' && rec.IOCAct) || (cond == 'F' && rec.FOKAct)) CheckCond('R');
}

// ---- listed stocks --------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CNorStock, CSubCtrlBase)
    ON_COMMAND_RANGE(721, 726, OnClick)
END_MESSAGE_MAP()

BOOL CNorStock::OnInitDialog()
{
    CSubCtrlBase::OnInitDialog();
    // One button of each group is checked before the first report, so it says board lot (0) and
    // cash (0).
    CheckOne(IDC_BOARD, {IDC_BOARD, IDC_FIXED, IDC_ODD});
    CheckOne(IDC_CASH, {IDC_CASH, IDC_MARGIN, IDC_SHORT});
    ReportState();
    return TRUE;
}

void CNorStock::OnClick(UINT nID)
{
    // The session buttons have the higher ids, 724 to 726; what lies below belongs to the class
    // group.
    if (nID >= IDC_BOARD) CheckOne(nID, {IDC_BOARD, IDC_FIXED, IDC_ODD});
    else CheckOne(nID, {IDC_CASH, IDC_MARGIN, IDC_SHORT});
    ReportState();
}

void CNorStock::SetTradeInfo(CMiniTradeInfo* pInfo)
{
    if (pInfo) {
        // A trade type without a button, such as the default 999, leaves the session as it was.
        // The class below is treated the same way.
        const UINT session = pInfo->m_nTradeType == 0 ? IDC_BOARD : pInfo->m_nTradeType == 1 ? IDC_ODD
                             : pInfo->m_nTradeType == 2 ? IDC_FIXED : 0;
        if (session) CheckOne(session, {IDC_BOARD, IDC_FIXED, IDC_ODD});
        const UINT cls = pInfo->m_nTradeClass == 0 ? IDC_CASH : pInfo->m_nTradeClass == 5 ? IDC_MARGIN
                         : pInfo->m_nTradeClass == 6 ? IDC_SHORT : 0;
        if (cls) CheckOne(cls, {IDC_CASH, IDC_MARGIN, IDC_SHORT});
        // Without an account record margin and short sale stay on offer; with one, its credit type
        // decides.
        m_bCredit = !pInfo->m_pAccount || pInfo->m_pAccount->nCreditType != 0;
    }
    ReportState();
}

void CNorStock::ReportState()
{
    // Odd lots trade in cash only.
    const bool odd = CheckedOf({IDC_ODD}) == IDC_ODD;
    // The class is set to cash before the three buttons are disabled, so the report agrees with
    // what is shown. With margin checked, a click on odd lot gives trade type 1 and class 0.
    if (odd) CheckOne(IDC_CASH, {IDC_CASH, IDC_MARGIN, IDC_SHORT});
    Enable(IDC_CASH, !odd);
    Enable(IDC_MARGIN, m_bCredit && !odd);
    Enable(IDC_SHORT, m_bCredit && !odd);

    CMiniTradeInfo info;
    switch (CheckedOf({IDC_BOARD, IDC_FIXED, IDC_ODD})) {
    case IDC_BOARD: info.m_nTradeType = 0; break;
    case IDC_FIXED: info.m_nTradeType = 2; break;
    case IDC_ODD: info.m_nTradeType = 1; break;
    default: break;
    }
    switch (CheckedOf({IDC_CASH, IDC_MARGIN, IDC_SHORT})) {
    case IDC_MARGIN: info.m_nTradeClass = 5; break;
    case IDC_SHORT: info.m_nTradeClass = 6; break;
    // Cash is also the answer when no class button is checked. For the session, nothing checked
    // leaves the record's default 999.
    default: info.m_nTradeClass = 0; break;
    }
    Report(info);
}

// ---- futures ---------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CNorFuture, CSubCtrlBase)
    ON_COMMAND_RANGE(721, 729, OnClick)
END_MESSAGE_MAP()

BOOL CNorFuture::OnInitDialog()
{
    CSubCtrlBase::OnInitDialog();
    CheckCond('R');
    ApplyPriceType(0);
    ReportState();
    CheckOne(IDC_AUTO, {IDC_AUTO, IDC_OPEN, IDC_CLOSE, IDC_DAYTRADE});
    ReportState();
    return TRUE;
}

void CNorFuture::OnClick(UINT nID)
{
    // The command range also covers 724 and 725, which belong to neither group; they change no
    // check and only cause a report.
    if (nID <= IDC_FOK) CheckOne(nID, {IDC_ROD, IDC_IOC, IDC_FOK});
    else if (nID >= IDC_AUTO) CheckOne(nID, {IDC_AUTO, IDC_OPEN, IDC_CLOSE, IDC_DAYTRADE});
    ReportState();
}

void CNorFuture::SetTradeInfo(CMiniTradeInfo* pInfo)
{
    if (pInfo) {
        CheckCond(pInfo->m_nCond);
        const UINT offset = pInfo->m_nOffset == 2 ? IDC_AUTO : pInfo->m_nOffset == 0 ? IDC_OPEN
                            : pInfo->m_nOffset == 1 ? IDC_CLOSE : pInfo->m_nOffset == 3 ? IDC_DAYTRADE : 0;
        // An offset without a button, such as 4 for not set, clears the group, and ReportState
        // then reads it as automatic (2).
        CheckOne(offset, {IDC_AUTO, IDC_OPEN, IDC_CLOSE, IDC_DAYTRADE});
        // Must follow CheckCond, since the price type may overrule the record's condition: price
        // type 4 with 'R' ends as 'I'.
        ApplyPriceType(pInfo->m_nPriceType);
    }
    ReportState();
    ReportState();
}

void CNorFuture::SetOptionValue(int nMask, int nValue)
{
    // Bit 1 of the mask sets which open/close buttons are offered, bit 2 which conditions. Bit 1
    // goes first: with a mask of 3 only the open/close buttons are handled.
    if (nMask & 1) {
        struct Item { UINT id; int bit; };
        // The order of the table counts twice: it is the order from top to bottom, and the first
        // one offered becomes the checked one.
        const Item items[] = {{IDC_AUTO, 4}, {IDC_OPEN, 1}, {IDC_CLOSE, 2}, {IDC_DAYTRADE, 8}};
        std::vector<CWnd*> shown;
        for (const Item& it : items) {
            CWnd* w = GetDlgItem(static_cast<int>(it.id));
            if (!w) continue;
            const bool on = (nValue & it.bit) != 0;
            w->ShowWindow(on ? SW_SHOW : SW_HIDE);
            w->EnableWindow(on);
            if (on) shown.push_back(w);
        }
        // The offered buttons share the group's height evenly.
        if (CWnd* group = GetDlgItem(IDC_GROUP1); group && !shown.empty()) {
            CRect rcGroup;
            group->GetWindowRect(&rcGroup);
            ScreenToClient(&rcGroup);
            // With a group 120 high and nValue 5, automatic and open are shown in slots of 60.
            // Buttons 20 high are centred in them, at 20 and 80 below the group's top. The shown
            // list is not empty here, so the division is valid.
            const int slot = rcGroup.Height() / static_cast<int>(shown.size());
            for (size_t i = 0; i < shown.size(); ++i) {
                CRect rc;
                shown[i]->GetWindowRect(&rc);
                ScreenToClient(&rc);
                const int top = rcGroup.top + static_cast<int>(i) * slot + (slot - rc.Height()) / 2;
                shown[i]->MoveWindow(rc.left, top, rc.Width(), rc.Height());
            }
        }
        // The first button offered is checked even if the earlier choice is still on offer. With
        // nValue 3 that is open, as automatic is not offered.
        for (const Item& it : items) {
            if (!IsEnabled(it.id)) continue;
            CheckOne(it.id, {IDC_AUTO, IDC_OPEN, IDC_CLOSE, IDC_DAYTRADE});
            break;
        }
    } else if (nMask & 2) {
        struct Item { UINT id; int bit; };
        const Item items[] = {{IDC_ROD, 1}, {IDC_IOC, 2}, {IDC_FOK, 4}};
        // Conditions are disabled but stay visible, unlike the open/close buttons above, which are
        // hidden.
        for (const Item& it : items) Enable(it.id, (nValue & it.bit) != 0);
        const UINT checked = CheckedOf({IDC_ROD, IDC_IOC, IDC_FOK});
        // A condition still on offer is kept. With nValue 6 and 'R' checked, 'R' is disabled and
        // 'I', the next in the table, takes over.
        if (checked && !IsEnabled(checked)) {
            for (const Item& it : items) {
                if (!IsEnabled(it.id)) continue;
                CheckOne(it.id, {IDC_ROD, IDC_IOC, IDC_FOK});
                break;
            }
        }
    }
    ReportState();
}

void CNorFuture::ReportState()
{
    CMiniTradeInfo info;
    const int cond = GetCond();
    // The receiver gets a real condition in any case: nothing checked counts as 'R'. Only the
    // condition and the open/close are filled in, so the price type 0 in this record is a default
    // and not a choice.
    info.m_nCond = cond == ' ' ? 'R' : cond;
    switch (CheckedOf({IDC_AUTO, IDC_OPEN, IDC_CLOSE, IDC_DAYTRADE})) {
    case IDC_OPEN: info.m_nOffset = 0; break;
    case IDC_CLOSE: info.m_nOffset = 1; break;
    case IDC_DAYTRADE: info.m_nOffset = 3; break;
    default: info.m_nOffset = 2; break;
    }
    Report(info);
}

// ---- options ----------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CNorOption, CSubCtrlBase)
    ON_COMMAND_RANGE(721, 727, OnClick)
END_MESSAGE_MAP()

BOOL CNorOption::OnInitDialog()
{
    CSubCtrlBase::OnInitDialog();
    CheckCond('R');
    ApplyPriceType(0);
    // Options start with open, as their group has no automatic button.
    CheckOne(IDC_OPT_OPEN, {IDC_OPT_OPEN, IDC_OPT_CLOSE});
    ReportState();
    return TRUE;
}

void CNorOption::OnClick(UINT nID)
{
    // As for futures, 724 and 725 fall into neither group and only cause a report.
    if (nID <= IDC_FOK) CheckOne(nID, {IDC_ROD, IDC_IOC, IDC_FOK});
    else if (nID >= IDC_OPT_OPEN) CheckOne(nID, {IDC_OPT_OPEN, IDC_OPT_CLOSE});
    ReportState();
}

void CNorOption::SetTradeInfo(CMiniTradeInfo* pInfo)
{
    if (pInfo) {
        CheckCond(pInfo->m_nCond);
        // Only open and close have a button here. Automatic (2), day trade (3) and not set (4)
        // clear the group, which is then reported as open.
        const UINT offset = pInfo->m_nOffset == 0 ? IDC_OPT_OPEN : pInfo->m_nOffset == 1 ? IDC_OPT_CLOSE : 0;
        CheckOne(offset, {IDC_OPT_OPEN, IDC_OPT_CLOSE});
        // Comes after the record's condition is checked, because a market price may have to
        // replace 'R'.
        ApplyPriceType(pInfo->m_nPriceType);
    }
    ReportState();
}

void CNorOption::ReportState()
{
    CMiniTradeInfo info;
    const int cond = GetCond();
    info.m_nCond = cond == ' ' ? 'R' : cond;
    info.m_nOffset = CheckedOf({IDC_OPT_OPEN, IDC_OPT_CLOSE}) == IDC_OPT_CLOSE ? 1 : 0;
    Report(info);
}

// ---- emerging board -----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CNorEmerge, CSubCtrlBase)
    ON_CBN_SELCHANGE(IDC_COMBO, OnSelChange)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

BOOL CNorEmerge::OnInitDialog()
{
    CSubCtrlBase::OnInitDialog();
    SendDlgItemMessage(IDC_COMBO, CB_RESETCONTENT);
    // The list is still empty, so this first report carries a null broker, which stands for the
    // whole market.
    ReportState();
    return TRUE;
}

void CNorEmerge::OnSelChange() { ReportState(); }

void CNorEmerge::OnDestroy()
{
    // The entries hold plain pointers to the brokers, so they are removed before the list that
    // keeps the brokers alive is cleared.
    SendDlgItemMessage(IDC_COMBO, CB_RESETCONTENT);
    m_arrBroker.clear();
    CSubCtrlBase::OnDestroy();
}

void CNorEmerge::SetTradeInfo(CMiniTradeInfo* pInfo)
{
    SendDlgItemMessage(IDC_COMBO, CB_RESETCONTENT);
    // The copied list shares the brokers and keeps them alive as long as the entries point to
    // them. Without a record it becomes empty and only the whole-market entry is added.
    m_arrBroker = pInfo ? pInfo->m_arrBroker : std::vector<boost::shared_ptr<CBrokerInfoData>>{};
    auto add = [this](const CString& text, CBrokerInfoData* broker) {
        const LRESULT i = SendDlgItemMessage(IDC_COMBO, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetString()));
        if (i >= 0) SendDlgItemMessage(IDC_COMBO, CB_SETITEMDATA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(broker));
        return i;
    };
    // The entry for the whole market has a null pointer as its data, so it needs no special case
    // when it is read back.
    add(LoadResString(49025), nullptr);
    int chosen = 0;
    for (const auto& broker : m_arrBroker) {
        if (!broker) continue;
        CString text;
        text.Format("%s %s", broker->m_strID.GetString(), broker->m_strDisplay.GetString());
        const LRESULT i = add(text, broker.get());
        // The broker is found by its address, so m_pBroker has to point into the list of the same
        // record. Without a match the first entry is selected.
        if (pInfo && broker.get() == pInfo->m_pBroker && i >= 0) chosen = static_cast<int>(i);
    }
    SendDlgItemMessage(IDC_COMBO, CB_SETCURSEL, 0);
    SendDlgItemMessage(IDC_COMBO, CB_SETCURSEL, static_cast<WPARAM>(chosen));
    // CB_SETCURSEL sends no selection notice to the parent, so the report has to be made here.
    ReportState();
}

void CNorEmerge::ReportState()
{
    CMiniTradeInfo info;
    const LRESULT sel = SendDlgItemMessage(IDC_COMBO, CB_GETCURSEL);
    if (sel >= 0)
        info.m_pBroker = reinterpret_cast<CBrokerInfoData*>(SendDlgItemMessage(IDC_COMBO, CB_GETITEMDATA, static_cast<WPARAM>(sel)));
    Report(info);
}

// ---- overseas stocks -------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CNorStockHK, CSubCtrlBase)
    ON_CBN_SELCHANGE(IDC_COMBO, OnSelChange)
    ON_COMMAND_RANGE(730, 731, OnClick)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CNorStockHK::~CNorStockHK() { ReleaseMarkets(); }

void CNorStockHK::ReleaseMarkets()
{
    // The panel owns the markets in this list. Clearing it after the deletes makes a second call
    // harmless, as when the destructor runs after OnDestroy.
    for (CMarketInfo* m : m_arrMarket) delete m;
    m_arrMarket.clear();
}

BOOL CNorStockHK::OnInitDialog()
{
    CSubCtrlBase::OnInitDialog();
    ReleaseMarkets();
    if (CDealMgr* mgr = DealMgr()) {
        CTypedPtrArray<CPtrArray, CMarketInfo*> all;
        mgr->GetSupportMarket(mgr->GetActServiceTSID(), all);
        for (INT_PTR i = 0; i < all.GetSize(); ++i) {
            // The objects the manager puts into the array are the caller's to free. Those of deal
            // type 4 move into the panel's own list and the others are deleted at once.
            if (all[i]->m_eDealType == 4) m_arrMarket.push_back(all[i]);
            else delete all[i];
        }
    }
    for (CMarketInfo* m : m_arrMarket) {
        const LRESULT i = SendDlgItemMessage(IDC_COMBO, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(m->m_strDisplay.GetString()));
        // The entry holds a plain pointer to a market of m_arrMarket, so the list must not be
        // released while the entries are still in use.
        if (i >= 0) SendDlgItemMessage(IDC_COMBO, CB_SETITEMDATA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(m));
    }
    SendDlgItemMessage(IDC_COMBO, CB_SETCURSEL, 0);
    // Follows the selection, as the buttons depend on the selected market. With no markets nothing
    // can be selected, and both buttons are hidden.
    ShowMarketButtons();
    ReportState();
    return TRUE;
}

void CNorStockHK::OnDestroy()
{
    // The entries go before the markets they point to.
    SendDlgItemMessage(IDC_COMBO, CB_RESETCONTENT);
    ReleaseMarkets();
    CSubCtrlBase::OnDestroy();
}

CMarketInfo* CNorStockHK::SelectedMarket() const
{
    const LRESULT sel = SendDlgItemMessage(IDC_COMBO, CB_GETCURSEL);
    return sel >= 0 ? reinterpret_cast<CMarketInfo*>(SendDlgItemMessage(IDC_COMBO, CB_GETITEMDATA, static_cast<WPARAM>(sel)))
                    : nullptr;
}

void CNorStockHK::ShowMarketButtons()
{
    const CMarketInfo* m = SelectedMarket();
    struct Item { UINT id; bool on; };
    for (const Item& it : {Item{IDC_MARKETPRICE, m && m->m_nMarketPrice != 0}, Item{IDC_GTC, m && m->m_nGTC != 0}}) {
        CWnd* w = GetDlgItem(static_cast<int>(it.id));
        if (!w) continue;
        w->ShowWindow(it.on ? SW_SHOW : SW_HIDE);
        w->EnableWindow(it.on);
        // A button that is not offered is also unchecked, so a choice made for another market
        // cannot get into the report.
        if (!it.on) CheckDlgButton(static_cast<int>(it.id), BST_UNCHECKED);
    }
}

void CNorStockHK::OnSelChange()
{
    // The buttons are fitted to the new market first; the report then reads only price kinds which
    // that market offers.
    ShowMarketButtons();
    ReportState();
}

// No check is set here: the button's own state is read by ReportState.
void CNorStockHK::OnClick(UINT) { ReportState(); }

void CNorStockHK::SetTradeInfo(CMiniTradeInfo* pInfo)
{
    if (pInfo) {
        CheckDlgButton(IDC_MARKETPRICE, pInfo->m_nPriceType == 4 ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(IDC_GTC, pInfo->m_nPriceType == 5 ? BST_CHECKED : BST_UNCHECKED);
        const LRESULT n = SendDlgItemMessage(IDC_COMBO, CB_GETCOUNT);
        for (LRESULT i = 0; i < n; ++i) {
            auto* m = reinterpret_cast<CMarketInfo*>(SendDlgItemMessage(IDC_COMBO, CB_GETITEMDATA, static_cast<WPARAM>(i)));
            // The market is found by its trade type. If none matches, the current selection stays.
            if (m && m->m_nTT == pInfo->m_nTradeType) {
                SendDlgItemMessage(IDC_COMBO, CB_SETCURSEL, static_cast<WPARAM>(i));
                break;
            }
        }
        // Runs after the checks and the market are set, and takes back a price kind the market
        // lacks: a record with price type 5 for a market whose m_nGTC is 0 is reported as 0.
        ShowMarketButtons();
    }
    ReportState();
}

void CNorStockHK::ReportState()
{
    CMiniTradeInfo info;
    // Market price comes first if both buttons are checked, and neither means limit (0). The trade
    // type is left at its default; the market goes along as a pointer, which stays the panel's.
    info.m_nPriceType = IsDlgButtonChecked(IDC_MARKETPRICE) == BST_CHECKED ? 4
                        : IsDlgButtonChecked(IDC_GTC) == BST_CHECKED      ? 5
                                                                           : 0;
    info.m_pMarket = SelectedMarket();
    Report(info);
}
