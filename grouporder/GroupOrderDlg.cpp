/*
 * Runs the dialog in which a user builds groups of accounts for group orders, working directly on
 * the groups held by the store. Picking a group fills a grid with its members and a list with the
 * accounts that can still join it. Lots and the allocation method live only in the controls until
 * CommitGroupEdits writes them to the group named in the IDC_SHOWN_NAME field. Handlers that
 * switch, add or rename a group therefore commit before ShowGroup rebuilds the grid. ShowGroup in
 * turn expects the list selection to be set already, because the list of accounts on offer is
 * built from that selection.
 */
#include "grouporder/GroupOrderDlg.h"

#include "confirm/AnnounceDlg.h"
#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "frame/TradeService.h"
#include "grouporder/GroupOrderStore.h"
#include "markets/OrderInputCheck.h"
#include "vxcommon/vxCommon.h"
#include "win/Big5.h"
#include "win/DC.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// N is deduced from the array's type, so the read stops at the field's end even without a
// terminator: four letters in a char[4] give a text of four.
template <size_t N>
CString FieldText(const char (&field)[N])
{
    return CString(std::string(field, strnlen(field, N)).c_str());
}

enum : int {
    IDC_NEW_NAME = 711,
    IDC_SHOWN_NAME = 713,
    IDC_ADD_GROUP = 741,
    IDC_RENAME = 742,
    IDC_DELETE = 743,
    IDC_ADD_ACC = 744,
    IDC_REMOVE_ACC = 745,
    IDC_HELP_BTN = 746,
    IDC_ALLOC = 671,
    IDC_ACC_KIND = 672,
    IDC_REPORT_PLACE = 651,
    IDC_GROUP_LIST = 50620,
    IDC_ACC_LIST = 50621,
};

// These are column indexes and also item positions within a record. FillReport adds its items in
// this order, and CommitGroupEdits and OnRemoveAccount fetch them by these values.
enum { COL_ACCOUNT = 0, COL_VOL = 1, COL_EQUAL = 2 };

// OnAddGroup refuses once the list holds this many, so the tenth group is accepted and the
// eleventh is not.
constexpr int kMaxGroups = 10;
// Inclusive limit for one member's lots: 499 is accepted, 500 is refused.
constexpr int kMaxMemberVol = 499;

// The text of list entry i.
CString ListText(const CListBox& list, int i)
{
    // GetCurSel gives -1 when nothing is selected; that and any other index outside the list come
    // back as an empty text, so callers may pass the selection unchecked.
    CString s;
    if (i >= 0 && i < list.GetCount()) list.GetText(i, s);
    return s;
}

}  // namespace

// Steps through the name by whole Big5 characters and tests only the single-byte ones. The second
// byte of a two-byte character may have the value of an ASCII sign: in A5 5C the 5C is a backslash
// by value, and a plain byte search would refuse that name.
bool HasGroupNameSpecialChar(const CString& strName)
{
    std::string_view s = strName.view();
    for (size_t i = 0; i < s.size();) {
        size_t len = vx::big5::CharLen(s, i);
        // strchr also matches the terminator of the string it searches, so without the zero test a
        // zero byte in the name would count as a special character.
        if (len == 1 && s[i] != '\0' && std::strchr(kGroupNameSpecialChars, s[i])) return true;
        i += len;
    }
    return false;
}

// ---- CNumCtrl -------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CNumCtrl, CXTPReportRecordItemNumber)

CNumCtrl::CNumCtrl(double dValue) : CXTPReportRecordItemNumber(dValue, "%.0f") {}

// SetValue at the end is the only place the cell changes. Each refusal returns before it, so the
// cell keeps its former number after the message.
void CNumCtrl::OnEditChanged(XTP_REPORTRECORDITEM_ARGS*, LPCSTR szText)
{
    // A member's lots are read as every order form reads a quantity: "12abc",
    // "2.5" or "1e2" is no count of lots, and never becomes its leading number.
    double v = 0;
    const markets::InputCheck c = markets::ReadQuantity(CString(szText ? szText : ""), 0, &v);
    // Zero lots get the same answer as an empty cell: a member must trade at least something.
    if (c == markets::INPUT_EMPTY || (c == markets::INPUT_OK && v == 0)) {
        MsgBoxStr(LoadResString(50124), nullptr, MB_OK);
        return;
    }
    // A negative quantity counts as too large, as the cell has always said.
    if (c == markets::INPUT_NEGATIVE || c == markets::INPUT_TOO_LARGE || (c == markets::INPUT_OK && v > kMaxMemberVol)) {
        MsgBoxStr(LoadResString(50144), nullptr, MB_OK);
        return;
    }
    // Results other than empty, negative, too large and OK end up here and take the text that
    // belongs to the result.
    if (c != markets::INPUT_OK) {
        MsgBoxStr(markets::QuantityCheckText(c), nullptr, MB_OK);
        return;
    }
    SetValue(v);
}

// ---- OrderRenameDlg -----------------------------------------------------------------------

OrderRenameDlg::OrderRenameDlg(CGroupOrderStore* pStore, CWnd* pParent) : CDialog(IDD, pParent), m_pStore(pStore) {}

void OrderRenameDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_NEW_NAME, m_edName);
}

// m_strName carries the current name in. It is put in the edit fully selected, so the first key
// typed replaces it.
BOOL OrderRenameDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches m_edName to its control; the edit cannot
    // be used before that.
    CDialog::OnInitDialog();
    if (!m_strName.IsEmpty()) {
        m_edName.SetWindowText(m_strName);
        m_edName.SetFocus();
        m_edName.SetSel(0, -1);
    }
    // FALSE keeps the focus set above; TRUE would let the dialog manager move it to its default
    // control.
    return FALSE;
}

// Tests the trimmed name and reports only the first reason against it. The name being renamed is
// still in the store, so confirming it unchanged is refused as taken. m_strName changes only on
// acceptance, and the caller reads the new name from it after IDOK.
void OrderRenameDlg::OnOK()
{
    CString name;
    m_edName.GetWindowText(name);
    name.Trim();
    UINT refusal = 0;
    if (name.IsEmpty()) refusal = 50120;
    else if (HasGroupNameSpecialChar(name)) refusal = 50140;
    else if (m_pStore && m_pStore->FindGroup(name)) refusal = 50121;
    if (refusal) {
        vxShowMessageStr(m_hWnd, LoadResString(refusal), MB_OK);
        return;
    }
    m_strName = name;
    EndDialog(IDOK);
}

void OrderRenameDlg::OnCancel() { CDialog::OnCancel(); }

// ---- CGrouporderDlg ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CGrouporderDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
    ON_BN_CLICKED(IDC_ADD_GROUP, OnAddGroup)
    ON_BN_CLICKED(IDC_RENAME, OnRenameGroup)
    ON_BN_CLICKED(IDC_DELETE, OnDeleteGroup)
    ON_BN_CLICKED(IDC_ADD_ACC, OnAddAccount)
    ON_BN_CLICKED(IDC_REMOVE_ACC, OnRemoveAccount)
    ON_BN_CLICKED(IDC_HELP_BTN, OnGroupHelp)
    ON_LBN_SELCHANGE(IDC_GROUP_LIST, OnSelchangeGroupList)
    ON_CBN_SELCHANGE(IDC_ALLOC, OnSelchangeAllocType)
    ON_CBN_SELCHANGE(IDC_ACC_KIND, OnSelchangeAccKind)
    ON_LBN_DBLCLK(IDC_ACC_LIST, OnAddAccount)
END_MESSAGE_MAP()

CGrouporderDlg::CGrouporderDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

void CGrouporderDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ALLOC, m_cbAllocType);
    DDX_Control(pDX, IDC_ACC_KIND, m_cbAccKind);
    DDX_Control(pDX, IDC_GROUP_LIST, m_lbGroup);
    DDX_Control(pDX, IDC_ACC_LIST, m_lbAccount);
}

// Returns the button pressed, which OnDeleteGroup compares with IDYES. A null owner gives a box
// without an owner window.
int CGrouporderDlg::Message(UINT nID, CWnd* pOwner, UINT nType)
{
    return vxShowMessageStr(pOwner ? pOwner->GetSafeHwnd() : nullptr, LoadResString(nID), nType);
}

// Nothing is drawn, but constructing CPaintDC validates the update region; without it Windows
// would keep sending WM_PAINT.
void CGrouporderDlg::OnPaint() { CPaintDC dc(this); }

HCURSOR CGrouporderDlg::OnQueryDragIcon() { return nullptr; }

BOOL CGrouporderDlg::OnInitDialog()
{
    CDialog::OnInitDialog();

    if (m_pStore) {
        CStringArray names;
        m_pStore->GetGroupNames(names);
        for (INT_PTR i = 0; i < names.GetSize(); ++i) m_lbGroup.AddString(names[i]);
    }

    CRect rc;
    // The grid takes the place of a placeholder control. GetWindowRect answers in screen
    // coordinates, while a child window is created in its parent's client coordinates.
    if (CWnd* place = GetDlgItem(IDC_REPORT_PLACE)) {
        place->GetWindowRect(&rc);
        ScreenToClient(&rc);
    }
    m_wndReport.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP, rc, this, IDC_REPORT);
    m_wndReport.GetPaintManager()->m_strNoItems = " ";
    m_wndReport.GetPaintManager()->m_bHideSelection = TRUE;
    struct ColumnDef {
        int index;
        UINT caption;
        int width;
        BOOL editable;
        BOOL visible;
    };
    // Only the lots column can be edited. The visibility given here is just a start; ApplyColumns
    // sets it from the allocation method.
    const ColumnDef defs[] = {
        {COL_ACCOUNT, 50129, 50, FALSE, TRUE},
        {COL_VOL, 50143, 70, TRUE, FALSE},
        {COL_EQUAL, 50145, 70, FALSE, TRUE},
    };
    for (const ColumnDef& d : defs) {
        auto* col = m_wndReport.AddColumn(new CXTPReportColumn(d.index, LoadResString(d.caption), d.width, TRUE, -1,
                                                               FALSE, d.visible));
        col->SetEditable(d.editable);
        col->SetAllowDrag(FALSE);
    }
    m_wndReport.AllowEdit(TRUE);
    m_wndReport.EditOnClick(TRUE);

    // The order of these texts matters: AllocTypeShown returns the entry's index as the allocation
    // type, and ShowGroup selects an entry by that type.
    for (UINT id : {50126u, 50127u, 50128u}) m_cbAllocType.AddString(LoadResString(id));
    m_cbAllocType.SetCurSel(0);
    const struct {
        UINT text;
        int kind;
    } kinds[] = {{50147, 1}, {50148, 2}, {50158, 3}};
    // The kind travels as item data, so its number does not depend on the entry's position.
    // RefreshAccountList compares it with nType of each account.
    for (const auto& k : kinds) {
        int item = m_cbAccKind.AddString(LoadResString(k.text));
        m_cbAccKind.SetItemData(item, static_cast<DWORD_PTR>(k.kind));
    }
    m_cbAccKind.SetCurSel(0);

    RefreshAccountList();
    // The selection is set before ShowGroup because RefreshAccountList looks up the selected
    // group, not the name passed to ShowGroup.
    if (m_lbGroup.GetCount() > 0) {
        m_lbGroup.SetCurSel(0);
        ShowGroup(ListText(m_lbGroup, 0));
    }
    // With an empty group list ShowGroup has not run, so the columns still need to be matched to
    // the method here.
    ApplyColumns();
    EnableGroupButtons();
    return TRUE;
}

// The selected group can differ from the one on show: when the user clicks another entry, the
// selection has already moved while IDC_SHOWN_NAME still holds the group being left.
CString CGrouporderDlg::SelectedGroupName() const { return ListText(m_lbGroup, m_lbGroup.GetCurSel()); }

int CGrouporderDlg::AllocTypeShown() const
{
    int sel = m_cbAllocType.GetCurSel();
    return sel < 0 ? GROUP_ALLOC_UNSET : sel;
}

// Compares ids without regard to case and returns the first match, or null. The result points at
// the record in m_pAccounts, so the caller must not delete it.
AccInfo* CGrouporderDlg::FindAccountByID(const char* szAccID) const
{
    if (!m_pAccounts || !szAccID) return nullptr;
    for (INT_PTR i = 0; i < m_pAccounts->GetSize(); ++i) {
        AccInfo* acc = m_pAccounts->GetAt(i);
        if (acc && FieldText(acc->szAccID).CompareNoCase(szAccID) == 0) return acc;
    }
    return nullptr;
}

// Matches the display text exactly. If two accounts show the same text, the first one is returned.
AccInfo* CGrouporderDlg::FindAccountByUI(const CString& strAccUI) const
{
    if (!m_pAccounts) return nullptr;
    for (INT_PTR i = 0; i < m_pAccounts->GetSize(); ++i) {
        AccInfo* acc = m_pAccounts->GetAt(i);
        if (acc && acc->GetAccUI() == strAccUI) return acc;
    }
    return nullptr;
}

// One lots column serves two methods under different captions, and the equal column replaces it
// for the equal method. Call this after each change of the combo or of the group shown.
void CGrouporderDlg::ApplyColumns()
{
    int type = AllocTypeShown();
    CXTPReportColumns* cols = m_wndReport.GetColumns();
    if (CXTPReportColumn* vol = cols->Find(COL_VOL)) {
        if (type == GROUP_ALLOC_PROPORTIONAL) vol->SetCaption(LoadResString(50143));
        else if (type == GROUP_ALLOC_SEQUENTIAL) vol->SetCaption(LoadResString(50125));
        vol->SetVisible(type == GROUP_ALLOC_PROPORTIONAL || type == GROUP_ALLOC_SEQUENTIAL);
    }
    if (CXTPReportColumn* equal = cols->Find(COL_EQUAL)) equal->SetVisible(type == GROUP_ALLOC_EQUAL);
    if (::IsWindow(m_wndReport.m_hWnd)) m_wndReport.Invalidate();
}

// Builds one row per member in member order, which CommitGroupEdits relies on to pair row r with
// member r. An unknown name or a null store leaves the grid empty.
void CGrouporderDlg::FillReport(const CString& strName)
{
    m_wndReport.ResetContent();
    CGroupOrderGroup* group = m_pStore ? m_pStore->FindGroup(strName) : nullptr;
    if (group) {
        for (INT_PTR m = 0; m < group->GetMemberCount(); ++m) {
            const CGroupOrderData* member = group->GetMember(m);
            auto* rec = new CXTPReportRecord;
            rec->AddItem(new CXTPReportRecordItemText(member->GetAccUI()))->SetEditable(FALSE);
            // The lots cell takes every key: a digits-only cell would make 25
            // lots of a typed "2.5" before the check reads it; the check refuses
            // what is no count.
            rec->AddItem(new CNumCtrl(member->GetVol()));
            rec->AddItem(new CXTPReportRecordItemText(LoadResString(50145)))->SetEditable(FALSE);
            m_wndReport.AddRecord(rec);
        }
    }
    // Rows are built from the records only by Populate; until then GetRows does not reflect the
    // members just added.
    m_wndReport.Populate();
}

// Clears the grid first, so typed values that should be kept must be committed before the call.
// For an unknown name it stops after the clearing and leaves IDC_SHOWN_NAME as it was.
void CGrouporderDlg::ShowGroup(const CString& strName)
{
    m_wndReport.ResetContent();
    m_wndReport.Populate();
    RefreshAccountList();
    CGroupOrderGroup* group = m_pStore ? m_pStore->FindGroup(strName) : nullptr;
    if (!group) return;
    SetDlgItemText(IDC_SHOWN_NAME, strName);
    int type = group->GetAllocType();
    // A group whose type is neither proportional nor sequential is shown as entry 0, and the next
    // CommitGroupEdits stores 0 as its type.
    m_cbAllocType.SetCurSel(type == GROUP_ALLOC_PROPORTIONAL || type == GROUP_ALLOC_SEQUENTIAL ? type : 0);
    // SetCurSel sends no CBN_SELCHANGE, so the handler is called by hand.
    OnSelchangeAllocType();
    FillReport(strName);
    for (INT_PTR m = 0; m < group->GetMemberCount(); ++m) {
        const CString& ui = group->GetMember(m)->GetAccUI();
        // Runs from the end because DeleteString moves later entries up; going forward would skip
        // the entry after each deletion.
        for (int i = m_lbAccount.GetCount() - 1; i >= 0; --i)
            if (ListText(m_lbAccount, i) == ui) m_lbAccount.DeleteString(static_cast<UINT>(i));
    }
    ApplyColumns();
}

// Offers the accounts of the chosen kind that are not yet members of the selected group, comparing
// ids without regard to case. Without a group or accounts the list stays empty.
void CGrouporderDlg::RefreshAccountList()
{
    m_lbAccount.ResetContent();
    int kindSel = m_cbAccKind.GetCurSel();
    int kind = kindSel >= 0 ? static_cast<int>(m_cbAccKind.GetItemData(kindSel)) : 0;
    CGroupOrderGroup* group = m_pStore ? m_pStore->FindGroup(SelectedGroupName()) : nullptr;
    if (!group || !m_pAccounts) return;
    for (INT_PTR i = 0; i < m_pAccounts->GetSize(); ++i) {
        AccInfo* acc = m_pAccounts->GetAt(i);
        if (!acc || acc->nType != kind) continue;
        CString id = FieldText(acc->szAccID);
        bool member = false;
        for (INT_PTR m = 0; m < group->GetMemberCount() && !member; ++m)
            member = group->GetMember(m)->GetAccID().CompareNoCase(id) == 0;
        if (member) continue;
        int item = m_lbAccount.AddString(acc->GetAccUI());
        // The entry stores a pointer into the account record, not a copy of the id, so it is good
        // only while that record lives. OnAddAccount reads it back.
        m_lbAccount.SetItemDataPtr(item, acc->szAccID);
    }
}

// The target is the group named in IDC_SHOWN_NAME, not the selected one. When the user moves from
// group A to B, the selection is already B, but the grid still holds A's lots and they must go to
// A.
void CGrouporderDlg::CommitGroupEdits()
{
    CString shown;
    GetDlgItemText(IDC_SHOWN_NAME, shown);
    CGroupOrderGroup* group = m_pStore && !shown.IsEmpty() ? m_pStore->FindGroup(shown) : nullptr;
    if (!group) return;
    CXTPReportRows* rows = m_wndReport.GetRows();
    for (int r = 0; r < rows->GetCount(); ++r) {
        CXTPReportRecord* rec = rows->GetAt(r)->GetRecord();
        auto* text = rec ? dynamic_cast<CXTPReportRecordItemText*>(rec->GetItem(COL_ACCOUNT)) : nullptr;
        auto* vol = rec ? dynamic_cast<CXTPReportRecordItemNumber*>(rec->GetItem(COL_VOL)) : nullptr;
        if (!text || !vol) continue;
        // Rows stand in member order. Members the active service does not list
        // all show an empty text, so the row's own member is taken first: their
        // quantities never run into each other.
        if (r < group->GetMemberCount() && group->GetMember(r)->GetAccUI() == text->GetValue()) {
            group->GetMember(r)->SetVol(static_cast<int>(vol->GetValue()));
            continue;
        }
        // Reached when row r does not show the text of member r. The member is then searched by
        // text, and each one with that text receives the row's lots.
        for (INT_PTR m = 0; m < group->GetMemberCount(); ++m)
            if (group->GetMember(m)->GetAccUI() == text->GetValue())
                group->GetMember(m)->SetVol(static_cast<int>(vol->GetValue()));
    }
    group->SetAllocType(AllocTypeShown());
}

// These buttons act on an existing group, so they follow whether the list has one. Call this after
// the number of groups changes.
void CGrouporderDlg::EnableGroupButtons()
{
    BOOL any = m_lbGroup.GetCount() > 0;
    for (int id : {IDC_RENAME, IDC_DELETE, IDC_ADD_ACC, IDC_REMOVE_ACC})
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(any);
}

void CGrouporderDlg::OnAddGroup()
{
    // ShowGroup at the end empties the grid, so the lots typed for the current group are saved
    // first.
    CommitGroupEdits();
    if (m_lbGroup.GetCount() >= kMaxGroups) {
        Message(50142, this);
        return;
    }
    // An empty grid while groups exist means the group on show has no members; it must get one
    // before another group is started.
    if (m_wndReport.GetRows()->GetCount() == 0 && m_lbGroup.GetCount() > 0) {
        Message(50122, this);
        return;
    }
    CString name;
    GetDlgItemText(IDC_NEW_NAME, name);
    name.Trim();
    UINT refusal = 0;
    if (name.IsEmpty()) refusal = 50120;
    else if (HasGroupNameSpecialChar(name)) refusal = 50140;
    else if (!m_pStore || m_pStore->FindGroup(name)) refusal = 50123;
    if (refusal) {
        Message(refusal, this);
        return;
    }
    // m_pStore is not null here, since a null store was refused above. On a negative result
    // nothing on screen has changed, and the typed name stays in its field.
    if (m_pStore->SetGroup(name, GROUP_ALLOC_EQUAL, CPtrArray(), -1) < 0) return;  // no serial left
    int item = m_lbGroup.AddString(name);
    m_lbGroup.SetCurSel(item);
    SetDlgItemText(IDC_SHOWN_NAME, name);
    ShowGroup(name);
    SetDlgItemText(IDC_NEW_NAME, "");
    EnableGroupButtons();
}

// The store files groups by name, so a rename copies the group, deletes the old entry and inserts
// the copy under the new name.
void CGrouporderDlg::OnRenameGroup()
{
    int sel = m_lbGroup.GetCurSel();
    if (sel < 0 || !m_pStore) return;
    // Quantities and the method typed for the shown group go with it.
    CommitGroupEdits();
    CString oldName = ListText(m_lbGroup, sel);
    OrderRenameDlg dlg(m_pStore, this);
    dlg.m_strName = oldName;
    if (vxDoModal(&dlg, nullptr, 1, 0) != IDOK) return;
    CGroupOrderGroup* group = m_pStore->FindGroup(oldName);
    if (!group) return;
    // The copy must be made before DeleteGroup, while the original can still be read.
    auto* copy = new CGroupOrderGroup(*group);
    m_pStore->DeleteGroup(oldName);
    if (!m_pStore->InsertGroup(dlg.m_strName, copy, -1)) {
        delete copy;
        return;
    }
    m_lbGroup.DeleteString(static_cast<UINT>(sel));
    // Inserted at the index just freed, so the renamed group keeps its place in the list.
    m_lbGroup.InsertString(sel, dlg.m_strName);
    m_lbGroup.SetCurSel(sel);
    ShowGroup(dlg.m_strName);
}

// No commit is needed, as the values in the grid belong to the group being deleted. The second
// button is the default, so a stray Enter answers No.
void CGrouporderDlg::OnDeleteGroup()
{
    if (Message(50078, this, MB_YESNO | MB_DEFBUTTON2) != IDYES) return;
    int sel = m_lbGroup.GetCurSel();
    if (m_pStore) m_pStore->DeleteGroup(ListText(m_lbGroup, sel));
    if (sel >= 0) m_lbGroup.DeleteString(static_cast<UINT>(sel));
    if (m_lbGroup.GetCount() == 0) {
        RefreshAccountList();
        m_wndReport.ResetContent();
        m_wndReport.Populate();
        // With the shown name cleared, a later CommitGroupEdits has no group to write to.
        SetDlgItemText(IDC_SHOWN_NAME, "");
    } else {
        // Selects the entry above the deleted one, or the new first one: deleting index 2 selects
        // 1, deleting 0 selects 0.
        int next = sel > 0 ? sel - 1 : 0;
        m_lbGroup.SetCurSel(next);
        ShowGroup(ListText(m_lbGroup, next));
    }
    EnableGroupButtons();
}

// Serves both the button and a double click in the account list. The group changes only after all
// checks pass, and the grid is then rebuilt from it.
void CGrouporderDlg::OnAddAccount()
{
    CString groupName = SelectedGroupName();
    CGroupOrderGroup* group = m_pStore && m_lbGroup.GetCurSel() >= 0 ? m_pStore->FindGroup(groupName) : nullptr;
    if (!group) return;
    int sel = m_lbAccount.GetCurSel();
    if (sel < 0) return;
    CString text = ListText(m_lbAccount, sel);
    auto* id = static_cast<const char*>(m_lbAccount.GetItemDataPtr(sel));
    // GetItemDataPtr reports an error as -1, and an entry put back by OnRemoveAccount without a
    // known account carries null; both must be caught before the id is read.
    if (text.IsEmpty() || !id || reinterpret_cast<intptr_t>(id) == -1 || !*id) return;
    AccInfo* acc = FindAccountByID(id);
    int kind = acc ? acc->nType : 0;

    // Refuses an account that is already a member, or whose kind differs from a present member's:
    // a group holding a kind 1 account takes no kind 2 account. An empty group accepts either.
    bool refused = group->FindMember(text) != nullptr;
    for (INT_PTR m = 0; m < group->GetMemberCount() && !refused; ++m)
        refused = group->GetMember(m)->GetAccType() != kind;
    if (refused) {
        Message(50146, GetParent());
        return;
    }
    // A new member starts with 1 lot, the least that the lots cell accepts.
    group->AddMember(text, CString(id), 1, kind);

    m_lbAccount.DeleteString(static_cast<UINT>(sel));
    if (m_lbAccount.GetCount() > 0) m_lbAccount.SetCurSel(sel > 0 ? sel - 1 : 0);
    FillReport(groupName);
    ApplyColumns();
}

// Takes the member in the focused row out of the group and puts it back among the accounts on
// offer. A row with no account text is left alone.
void CGrouporderDlg::OnRemoveAccount()
{
    CXTPReportRow* row = m_wndReport.GetFocusedRow();
    auto* item = row && row->GetRecord() ? dynamic_cast<CXTPReportRecordItemText*>(row->GetRecord()->GetItem(COL_ACCOUNT))
                                         : nullptr;
    CString text = item ? item->GetValue() : CString();
    if (text.IsEmpty()) return;
    // An account already on offer, or an entry without text, ends the call before anything is
    // changed.
    for (int i = 0; i < m_lbAccount.GetCount(); ++i) {
        CString entry = ListText(m_lbAccount, i);
        if (entry == text || entry.IsEmpty()) return;
    }
    int added = m_lbAccount.AddString(text);
    AccInfo* acc = FindAccountByUI(text);
    // An account that m_pAccounts does not list gets a null id, and OnAddAccount will then ignore
    // the entry.
    m_lbAccount.SetItemDataPtr(added, acc ? acc->szAccID : nullptr);
    // The record is reached through the focused row, so it is removed before Populate rebuilds the
    // rows. The member is removed as well, which keeps rows and members in step for
    // CommitGroupEdits.
    m_wndReport.GetRecords()->RemoveAt(m_wndReport.GetRecords()->IndexOf(row->GetRecord()));
    m_wndReport.Populate();
    if (CGroupOrderGroup* group = m_pStore ? m_pStore->FindGroup(SelectedGroupName()) : nullptr)
        group->RemoveMember(text);
}

// Uses the manager given to the dialog, or else the one from DealMgr(). A URL takes precedence
// over text; with neither, the window opens without content.
void CGrouporderDlg::OnGroupHelp()
{
    CDealMgr* mgr = m_pDealMgr ? m_pDealMgr : DealMgr();
    CString url, text;
    int height = 0, width = 0;
    if (mgr) mgr->GetHtmlTextMessage(mgr->GetActServiceTSID(), 10008, "GroupOrderMsg", url, text, height, width);
    CAnnounceDlg dlg(GetParent(), width, height);
    dlg.SetTitle(LoadResString(50141));
    dlg.SetButtonMode(CAnnounceDlg::MODE_CLOSE);
    if (!url.IsEmpty()) dlg.SetHtmlUrl(url);
    else if (!text.IsEmpty()) dlg.SetHtmlText(text);
    vxDoModal(&dlg, nullptr, 1, 0);
    SetFocus();
}

void CGrouporderDlg::OnSelchangeGroupList()
{
    // Must come first: IDC_SHOWN_NAME still names the group being left, and ShowGroup overwrites
    // both that name and the grid.
    CommitGroupEdits();
    ShowGroup(SelectedGroupName());
}

void CGrouporderDlg::OnSelchangeAllocType() { ApplyColumns(); }

void CGrouporderDlg::OnSelchangeAccKind() { RefreshAccountList(); }

// Closes only when every group in the store has a member. Otherwise the first empty group in the
// store's order is selected and shown, and the dialog stays open. The commit stands even then.
void CGrouporderDlg::OnOK()
{
    CommitGroupEdits();
    if (!m_pStore) {
        EndDialog(IDOK);
        return;
    }
    CString empty;
    bool found = false;
    for (const auto& [name, group] : m_pStore->GetGroups()) {
        if (group->GetMemberCount() == 0) {
            empty = name;
            found = true;
            break;
        }
    }
    if (!found) {
        EndDialog(IDOK);
        return;
    }
    Message(50122, this);
    int item = m_lbGroup.FindStringExact(-1, empty);
    if (item >= 0) m_lbGroup.SetCurSel(item);
    ShowGroup(empty);
}

// Closes without CommitGroupEdits, so values typed for the group on show are not written. Groups
// and members changed earlier are already in the store.
void CGrouporderDlg::OnCancel() { CDialog::OnCancel(); }

BOOL CGrouporderDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN) {
        CWnd* focus = CWnd::GetFocus();
        // Enter adds a group only while the name field has the focus; handles are compared because
        // GetFocus may return a different CWnd object for the same window.
        if (pMsg->wParam == VK_RETURN && focus && focus->GetSafeHwnd() == ::GetDlgItem(m_hWnd, IDC_NEW_NAME))
            OnAddGroup();
        else if (pMsg->wParam == VK_ESCAPE)
            OnCancel();
    }
    // The plain window's pre-translation, not the dialog's: Enter never presses OK.
    return CWnd::PreTranslateMessage(pMsg);
}
