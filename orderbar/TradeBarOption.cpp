/*
 * Runs the options order form: four chained lists narrow from product to month, strike and call or
 * put, and the record chosen in the last one decides which stock key is open. Each filler selects
 * an entry and calls the next filler, so a refill at any level runs down to ApplyOption, which
 * opens the key and refreshes quantity, price and estimate. The product and month entries point
 * into the shared tree CStockMgr2::arrOption, which can be rebuilt, so they are checked against
 * the tree before use, while the call/put records are kept alive in m_held. Side, price kind,
 * condition and offset live in the base and the controls, and MakeOrder reads them from there when
 * an order is built.
 */
#include "orderbar/TradeBarOption.h"

#include "orderbar/TradeBar.h"

#include "common/SpinTable.h"
#include "common/TradeSymbolUtil.h"
#include "common/TradeUtility.h"
#include "common/VxtPricePicker2.h"
#include "common/VxtVolPicker.h"
#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "frame/TradePriceSetting.h"
#include "markets/OptionOrderRules.h"
#include "markets/SelectEdit.h"
#include "order/FutOptSymbol.h"
#include "order/Order.h"
#include "order/OrderUtil.h"
#include "order/StockMgr2.h"
#include "ridavuv/StockKey.h"
#include "symbols/SymbolDlgSearch.h"
#include "vxcommon/vxCommon.h"
#include "vxsproxy/VXSProxy.h"
#include "vxutil/VxLogMgr.h"
#include "xtp/XTPPropExchange.h"

#include <cstring>

IMPLEMENT_DYNCREATE(CTradeBarOption, CTradeBarCtxBase)

namespace {

constexpr const char* kLogClass = "CTradeBarOption";

// GetSafeHwnd gives null for a control that is not attached to a window, so callers can skip it
// instead of working on a missing window.
bool HasWindow(const CWnd& w) { return w.GetSafeHwnd() != nullptr; }

// The length is bounded by the array size, so a field filled to its last byte without a terminator
// is read no further than its end.
template <size_t N>
CString FieldText(const char (&f)[N])
{
    return CString(f, static_cast<int>(strnlen(f, N)));
}

// A null record gives an empty id, so the result of GetSelectedOption can be passed in without a
// test.
CString SymbolId(const CSymbolInfoFutOpt* rec) { return rec ? FieldText(rec->szSymbolID) : CString(); }

CString KeyId(const CStockKey* key) { return CTradeBarCtxBase::StockKeyId(key); }

// The texts "CALL" and "PUT", loaded once for the run.
const CString& CallText()
{
    static const CString text = LoadResString(49188);
    return text;
}

const CString& PutText()
{
    static const CString text = LoadResString(49189);
    return text;
}

// Null when the deal manager, its settings or the option entry is missing; callers take that as
// the real-time price setting being off.
CTPSettingType* OptionSetting()
{
    CDealMgr* mgr = DealMgr();
    CTradePriceSetting* settings = mgr ? mgr->GetTradeSetting() : nullptr;
    return settings ? settings->GetTPSettingType(NX_DEAL_OPTION) : nullptr;
}

}  // namespace

BEGIN_MESSAGE_MAP(CTradeBarOption, CTradeBarCtxBase)
    ON_CBN_SELCHANGE(CTradeBarOption::IDC_PRODUCT, OnProductChange)
    ON_CBN_SELCHANGE(CTradeBarOption::IDC_MONTH, OnMonthChange)
    ON_CBN_SELCHANGE(CTradeBarOption::IDC_STRIKE, OnStrikeChange)
    ON_CBN_SELCHANGE(CTradeBarOption::IDC_CALLPUT, OnCallPutChange)
    ON_CBN_SELCHANGE(CTradeBarOption::IDC_COND, OnCondChange)
    ON_CBN_SELCHANGE(CTradeBarOption::IDC_OFFSET, OnOffsetChange)
    ON_BN_CLICKED(IDC_TB_BUY, OnBtnOptionBuy)
    ON_BN_CLICKED(IDC_TB_SELL, OnBtnOptionSell)
    ON_BN_CLICKED(CTradeBarOption::IDC_SINGLE, OnBtnSingle)
    ON_BN_CLICKED(CTradeBarOption::IDC_COMBO, OnBtnCombo)
    ON_COMMAND(CTradeBarOption::IDC_TO_COMBO, OnSwitchToCombo)
    ON_BN_CLICKED(CTradeBarOption::IDC_KIND_LIMIT, OnBtnLimit)
    ON_BN_CLICKED(CTradeBarOption::IDC_KIND_MARKET, OnBtnMarketKind)
    ON_BN_CLICKED(CTradeBarOption::IDC_KIND_RANGE, OnBtnRangeMarket)
    ON_BN_CLICKED(CTradeBarOption::IDC_MARKET_SEND, OnBtnMarketSend)
    ON_BN_CLICKED(IDC_TB_ORDERBOX, OnBtnBucket)
    ON_MESSAGE(WM_TRADEBAR_CMD, OnTradeCtxCommand)
    ON_MESSAGE(WM_VXT_SELECT_NOTIFY, OnSelectNotify)
    ON_MESSAGE(WM_USER + 100, OnQuoteNotify)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CTradeBarOption::CTradeBarOption() = default;

CTradeBarOption::~CTradeBarOption()
{
    // OnDestroy has normally freed this and set it to null, which makes a second delete harmless;
    // this one covers an object whose window was never created.
    delete m_pUnderlying;
    m_pUnderlying = nullptr;
}

void CTradeBarOption::DoDataExchange(CDataExchange* pDX)
{
    CTradeBarCtxBase::DoDataExchange(pDX);
    // A button's index in m_btnKind is also its price kind: GetPriceKind returns the index and
    // SetPriceKind compares against it, so this order must match the KIND_ values.
    BindControls(pDX, {{IDC_PRODUCT, &m_cbProduct}, {IDC_MONTH, &m_cbMonth}, {IDC_STRIKE, &m_cbStrike},
                       {IDC_CALLPUT, &m_cbCallPut}, {IDC_COND, &m_cbCond}, {IDC_OFFSET, &m_cbOffset},
                       {IDC_KIND_LIMIT, &m_btnKind[0]}, {IDC_KIND_MARKET, &m_btnKind[1]},
                       {IDC_KIND_RANGE, &m_btnKind[2]}, {IDC_SINGLE, &m_btnSingle}, {IDC_COMBO, &m_btnCombo},
                       {IDC_ESTIMATE, &m_gridEstimate}, {IDC_MARKET_SEND, &m_btnMarketSend},
                       {IDC_FOLLOW, &m_chkFollow}});
}

// A non-zero nMsg is loaded from the resources and wins over strText. MakeOrder returns this
// result directly as its own refusal.
int CTradeBarOption::Fail(LPCSTR tag, UINT nMsg, const CString& strText, UINT nFocus)
{
    return RefuseOrder(kLogClass, tag, nMsg ? LoadResString(nMsg) : strText, nFocus);
}

// ---- set-up and tear-down ----------------------------------------------------------------

BOOL CTradeBarOption::OnInitDialog()
{
    CTradeBarCtxBase::OnInitDialog();
    m_bQuoteSync = 0;
    CTradeBar* bar = GetTradeBar();
    OpenForm(1, 1);

    CheckMarketButton(522);
    InitModeButtons();
    StyleToggleButtons({&m_btnKind[0], &m_btnKind[1], &m_btnKind[2]}, 0, &m_btnKind[2]);
    if (HasWindow(m_btnKind[0])) m_btnKind[0].SetChecked(TRUE);

    if (bar) SetStatusText(BarModeStatus(49036));
    // The offset and condition lists are filled before the product list, because choosing a
    // product runs the estimate and the price refresh, and both read these two lists.
    FillOffsetList();
    FillCondList();
    InitEstimateGrid();
    SetupVolumeField(4);
    SetupPriceField(4, 0);
    ShowMarketSendButton(m_btnMarketSend);

    // The fill selects a first option through the whole chain; OnProductChange then moves the
    // strike to the one nearest the spot price and sets the default quantity and price.
    FillProductList();
    OnProductChange();
    if (CStockMgr2* stocks = StockMgr()) stocks->AddNotifyWnd(GetSafeHwnd(), 1);
    FocusMarketButton(522);
    UpdateEstimateLabel();

    // The order-box state has to be set before the button is synchronised, or the button would
    // show the old state in bar mode 5.
    if (m_nBarMode == 5) m_bOrderBox = 1;
    UpdateBucketButton(m_bOrderBox);
    m_bQuoteSync = 1;
    if (HasWindow(m_chkFollow)) m_chkFollow.ShowWindow(SW_HIDE);
    // FALSE tells the dialog manager that the focus has already been placed, here on the market
    // button, so it does not move it to the first control.
    return FALSE;
}

void CTradeBarOption::OnDestroy()
{
    // The window is taken off the notify list while its handle is still valid, before the lists
    // and the held records are dropped.
    if (CStockMgr2* stocks = StockMgr()) stocks->RemoveNotifyWnd(GetSafeHwnd());
    EmptyLists(0);
    delete m_pUnderlying;
    m_pUnderlying = nullptr;
    CTradeBarCtxBase::OnDestroy();
}

void CTradeBarOption::InitModeButtons()
{
    StyleToggleButtons({&m_btnSingle, &m_btnCombo}, 1);
    if (HasWindow(m_btnSingle)) m_btnSingle.SetChecked(TRUE);
}

// The bar offers every condition, whatever the service's mask.
void CTradeBarOption::FillCondList() { markets::FillOrderList(m_cbCond, markets::CondItems(7, true), NX_COND_ROD); }

void CTradeBarOption::FillOffsetList()
{
    markets::FillOrderList(m_cbOffset, markets::OffsetItems(markets::OffsetMaskOfDeal(NX_DEAL_OPTION)),
                           NX_OFFSET_AUTO);
}

void CTradeBarOption::InitEstimateGrid() { SetupEstimateGrid(m_gridEstimate, 2086); }

void CTradeBarOption::ClearPrice() { ClearPriceField(); }

// ---- the four lists -------------------------------------------------------------------------

void CTradeBarOption::EmptyLists(int nFrom)
{
    // nFrom is the level in the chain: 0 product, 1 month, 2 strike, 3 call/put. EmptyLists(2),
    // for example, clears strike and call/put and leaves product and month alone.
    CComboBox* lists[4] = {&m_cbProduct, &m_cbMonth, &m_cbStrike, &m_cbCallPut};
    for (int i = nFrom; i < 4; ++i)
        if (HasWindow(*lists[i])) lists[i]->ResetContent();
    // The call/put entries point into these records, so they are released after that list has been
    // emptied.
    if (nFrom <= 3) m_held.clear();
}

// The stored pointer is only compared, not read, until it has been found in the tree. The
// generation test comes on top of that because a new entry can sit at the address of a freed one.
CStrikeMonth* CTradeBarOption::GetSelectedProduct() const
{
    if (!HasWindow(m_cbProduct) || m_cbProduct.GetCurSel() < 0) return nullptr;
    auto* p = static_cast<CStrikeMonth*>(m_cbProduct.GetItemDataPtr(m_cbProduct.GetCurSel()));
    // Only an entry of the tree as it stands: a rebuilt tree has freed the old ones.
    const CFutOptSymbolArray& tree = CStockMgr2::arrOption;
    if (!p || tree.GetGeneration() != m_nTreeGeneration) return nullptr;
    for (INT_PTR i = 0; i < tree.GetSize(); ++i)
        if (tree[i] == p) return p;
    return nullptr;
}

// A month counts only if it is still in the list of the selected product, so a stale product also
// makes the month null.
COptSymbolList* CTradeBarOption::GetSelectedMonth() const
{
    CStrikeMonth* product = GetSelectedProduct();
    if (!product || !HasWindow(m_cbMonth) || m_cbMonth.GetCurSel() < 0) return nullptr;
    auto* month = static_cast<COptSymbolList*>(m_cbMonth.GetItemDataPtr(m_cbMonth.GetCurSel()));
    for (POSITION pos = product->m_lstMonth.GetHeadPosition(); pos;)
        if (product->m_lstMonth.GetNext(pos) == month) return month;
    return nullptr;
}

// An index outside the list gives null, which lets FillCallPutList ask for the record after the
// last one without a test of its own.
CSymbolInfoFutOpt* CTradeBarOption::RecordAt(const COptSymbolList* list, int nIndex) const
{
    if (!list || nIndex < 0 || nIndex >= list->GetCount()) return nullptr;
    POSITION pos = list->FindIndex(nIndex);
    return pos ? list->GetAt(pos) : nullptr;
}

const CSymbolInfoFutOpt* CTradeBarOption::GetSelectedOption() const
{
    if (!HasWindow(m_cbCallPut) || m_cbCallPut.GetCurSel() < 0) return nullptr;
    void* data = m_cbCallPut.GetItemDataPtr(m_cbCallPut.GetCurSel());
    // A failed read of the item data comes back as CB_ERR cast to a pointer, which is not null and
    // would otherwise pass for a record.
    if (data == reinterpret_cast<void*>(static_cast<intptr_t>(CB_ERR))) return nullptr;
    return static_cast<const CSymbolInfoFutOpt*>(data);
}

int CTradeBarOption::FillProductList()
{
    if (!HasWindow(m_cbProduct)) return 0;
    // The old choice is remembered by its text, since after a tree rebuild the pointers behind the
    // entries are different ones.
    const CString shown = SelectedEntryText(m_cbProduct);
    m_cbProduct.ResetContent();
    const CFutOptSymbolArray& tree = CStockMgr2::arrOption;
    // Must be noted before the chain runs: GetSelectedProduct refuses entries whose generation
    // differs from this one, and the month list would stay empty.
    m_nTreeGeneration = tree.GetGeneration();
    int found = -1;
    for (INT_PTR i = 0; i < tree.GetSize(); ++i) {
        CStrikeMonth* p = tree[i];
        if (!p) continue;
        const CString name = FieldText(p->szText);
        const int item = m_cbProduct.AddString(name);
        m_cbProduct.SetItemDataPtr(item, p);
        if (found < 0 && !shown.IsEmpty() && name == shown) found = item;
    }
    return ChainList(m_cbProduct, found, 1, &CTradeBarOption::FillMonthList, 1);
}

// With bKeep set, the month with the same text as before is selected again, otherwise the first
// one. The result is 1 only if the chain below got as far as a call/put entry.
int CTradeBarOption::FillMonthList(int bKeep)
{
    if (!HasWindow(m_cbMonth)) return 0;
    const CString shown = SelectedEntryText(m_cbMonth);
    m_cbMonth.ResetContent();
    CStrikeMonth* product = GetSelectedProduct();
    if (!product) return 0;
    int found = -1;
    for (POSITION pos = product->m_lstMonth.GetHeadPosition(); pos;) {
        COptSymbolList* month = product->m_lstMonth.GetNext(pos);
        const CSymbolInfoFutOpt* first = month ? month->First() : nullptr;
        // The caption comes from the month's first record, so a month without records cannot be
        // listed.
        if (!first) continue;
        CString text;
        // Year 2025 and month 3 give "2025/03"; the fixed width of the month keeps the texts
        // comparable when the old choice is looked up.
        text.Format("%4d/%02d", first->m_nYear, first->m_nMonth);
        const int item = m_cbMonth.AddString(text);
        m_cbMonth.SetItemDataPtr(item, month);
        if (bKeep && found < 0 && text == shown) found = item;
    }
    return ChainList(m_cbMonth, found, 2, &CTradeBarOption::FillStrikeList, bKeep);
}

int CTradeBarOption::FillStrikeList(int bKeep)
{
    if (!HasWindow(m_cbStrike)) return 0;
    const CString shown = SelectedEntryText(m_cbStrike);
    m_cbStrike.ResetContent();
    COptSymbolList* month = GetSelectedMonth();
    if (!month) return 0;
    // The index counts every position of the month's list, skipped ones too, because it is stored
    // as item data and later handed to RecordAt.
    int index = 0;
    for (POSITION pos = month->GetHeadPosition(); pos; ++index) {
        const CSymbolInfoFutOpt* rec = month->GetNext(pos);
        // A strike is listed once, under the index of its first record. With strikes 18000, 18000,
        // 18100, 18100 the list gets two entries with the data 0 and 2.
        if (!rec || m_cbStrike.FindStringExact(-1, rec->m_strStrike) >= 0) continue;
        const int item = m_cbStrike.AddString(rec->m_strStrike);
        m_cbStrike.SetItemData(item, static_cast<DWORD_PTR>(index));
    }
    const int found = bKeep && m_cbStrike.GetCount() > 0 ? m_cbStrike.FindStringExact(-1, shown) : -1;
    return ChainList(m_cbStrike, found, 3, &CTradeBarOption::FillCallPutList, bKeep);
}

// Selects nFound, or the first entry if it is negative, and fills the next list. A failure climbs
// back up: if a month has no strikes, the strike level empties list 3, the month level 2 and 3,
// and the product level 1 to 3, so a fill started at the product leaves just the product list
// filled.
int CTradeBarOption::ChainList(CComboBox& list, int nFound, int nLevel, int (CTradeBarOption::*pFillNext)(int), int bKeep)
{
    if (list.GetCount() > 0) {
        // SetCurSel sends no CBN_SELCHANGE, so the next list has to be filled by the explicit call
        // below.
        list.SetCurSel(nFound >= 0 ? nFound : 0);
        if ((this->*pFillNext)(bKeep)) return 1;
    }
    EmptyLists(nLevel);
    return 0;
}

// The end of the chain: offers the one or two records of the selected strike and opens the chosen
// one. It returns 1 once a record was found, even if no entry ends up selected, so the lists above
// are then kept.
int CTradeBarOption::FillCallPutList(int bKeep)
{
    if (!HasWindow(m_cbCallPut)) return 0;
    // Index and text are both read before the list is reset, because either may decide the new
    // selection below.
    const int remembered = m_cbCallPut.GetCurSel();
    CString shown;
    if (remembered >= 0) m_cbCallPut.GetLBText(remembered, shown);
    // The records stay held until the new list holds its own.
    std::vector<std::shared_ptr<const CSymbolInfoFutOpt>> previous;
    previous.swap(m_held);
    m_cbCallPut.ResetContent();
    COptSymbolList* month = GetSelectedMonth();
    if (!month || !HasWindow(m_cbStrike) || m_cbStrike.GetCurSel() < 0) return 0;
    const int at = static_cast<int>(m_cbStrike.GetItemData(m_cbStrike.GetCurSel()));
    CSymbolInfoFutOpt* first = RecordAt(month, at);
    // The call and the put of a strike are expected next to each other in the month's list; the
    // strike comparison below drops this record if it belongs to another strike.
    CSymbolInfoFutOpt* second = RecordAt(month, at + 1);
    if (!first) return 0;
    auto add = [&](CSymbolInfoFutOpt* rec) {
        // The entry points to the record itself, not to the vector's slot, so the pointer stays
        // valid when m_held grows.
        m_held.push_back(rec->Hold());
        const int item = m_cbCallPut.AddString(rec->m_bCall ? CallText() : PutText());
        m_cbCallPut.SetItemDataPtr(item, const_cast<CSymbolInfoFutOpt*>(m_held.back().get()));
    };
    // For a call and put pair the call is added first whichever comes first in the list, so index
    // 0 means call and 1 means put from strike to strike.
    if (second && second->m_strStrike == first->m_strStrike) {
        add(first->m_bCall ? first : second);
        add(first->m_bCall ? second : first);
    } else {
        add(first);
    }
    // The old text wins if it is to be kept; otherwise the old index is used, which keeps a put
    // (index 1) a put on a new strike. If the new strike has a single record, index 1 is out of
    // range and nothing is selected, so a checked MakeOrder refuses instead of taking the other
    // side.
    const int byText = bKeep && !shown.IsEmpty() ? m_cbCallPut.FindStringExact(-1, shown) : -1;
    if (byText >= 0) m_cbCallPut.SetCurSel(byText);
    else if (remembered < 0) m_cbCallPut.SetCurSel(0);
    else if (remembered < m_cbCallPut.GetCount()) m_cbCallPut.SetCurSel(remembered);
    else m_cbCallPut.SetCurSel(-1);
    ApplyOption();
    return 1;
}

int CTradeBarOption::UpdateProductList() { return FillProductList(); }

// Asks the product for the strike nearest to the present price of its spot symbol within the
// selected month. If it gives no strike, or one that is not listed, the current selection stays.
void CTradeBarOption::SelectAtTheMoney()
{
    CStrikeMonth* product = GetSelectedProduct();
    COptSymbolList* month = GetSelectedMonth();
    const CSymbolInfoFutOpt* first = month ? month->First() : nullptr;
    if (!product || !first) return;
    const double price = CStockMgr2::GetPriceNow(product->m_strSpotID, nullptr);
    const CString strike = product->GetNearestStrikePriceOnMonth(price, first->m_nYear, first->m_nMonth);
    if (!strike.IsEmpty()) SelectStrike(strike);
}

void CTradeBarOption::OnProductChange()
{
    // This refill already selects the first strike and applies its option; SelectAtTheMoney then
    // moves on from there, so two keys may be opened in a row.
    FillMonthList(0);
    SelectAtTheMoney();
    UpdateCalcGrid();
    ApplyDefaultVolume(0, 1, 0);
    RefreshPrice();
}

void CTradeBarOption::OnMonthChange()
{
    FillStrikeList(0);
    SelectAtTheMoney();
    ApplyDefaultVolume(0, 1, 0);
    RefreshPrice();
}

void CTradeBarOption::OnStrikeChange()
{
    // With 0 the side is carried over by its index in the list and not by its text.
    FillCallPutList(0);
    ApplyDefaultVolume(0, 1, 0);
    RefreshPrice();
}

void CTradeBarOption::OnCallPutChange() { ApplyOption(); }

// Returns 0 and changes nothing if the exact text is not listed; otherwise it does the same work
// as a strike chosen by hand.
int CTradeBarOption::SelectStrike(CString strStrike)
{
    const int found = HasWindow(m_cbStrike) ? m_cbStrike.FindStringExact(-1, strStrike) : -1;
    if (found < 0) return 0;
    m_cbStrike.SetCurSel(found);
    FillCallPutList(0);
    ApplyDefaultVolume(0, 1, 0);
    RefreshPrice();
    return 1;
}

// Makes the selected record the open option. The order matters: key, then underlying, then
// quantity, price and estimate, since the later steps read the earlier ones.
void CTradeBarOption::ApplyOption()
{
    const CSymbolInfoFutOpt* rec = GetSelectedOption();
    if (!rec) return;
    const CString id = SymbolId(rec);
    // Choosing the same option again stops here, so the price and quantity in the fields are not
    // overwritten and no new key is opened.
    if (m_pStockKey[0] && m_pStockKey[0]->IsMyID(id)) return;
    delete m_pStockKey[0];
    m_pStockKey[0] = OpenStockKey(id);
    CStockKey* key = m_pStockKey[0];
    if (!key) return;
    // Has to come before the estimate, which is calculated with both the option's key and the
    // underlying's.
    KeyUnderlying();
    // Posted and not sent, so the bar acts on it after this method has finished with the new key.
    if (CWnd* bar = GetSafeHwnd() ? GetParent() : nullptr)
        bar->PostMessage(WM_TRADEBAR_CMD, static_cast<WPARAM>(static_cast<INT_PTR>(TBC_QUOTE_REFRESH)), 0);
    ApplyDefaultVolume(0, 1, 0);
    RefreshPrice();
    UpdateCalcGrid();
    if (HasWindow(m_chkFollow)) {
        CTPSettingType* t = OptionSetting();
        m_chkFollow.SetCheck(t && t->GetShowBarRTPrice() ? BST_CHECKED : BST_UNCHECKED);
        if (m_chkFollow.GetCheck() == BST_CHECKED) {
            // The quote is brought up to date first, because ApplyPriceKind may take the price for
            // the field from this key.
            key->UpdateQuote();
            ApplyPriceKind(GetPriceKind());
        }
    }
    GetCurrentSymbol();
}

// Replaces the key of the option's underlying, which this class owns. m_pUnderlying stays null if
// there is no related id or no key can be made, and the estimate is then calculated without it.
void CTradeBarOption::KeyUnderlying()
{
    delete m_pUnderlying;
    m_pUnderlying = nullptr;
    CStockMgr2* stocks = StockMgr();
    CStringArray ids;
    if (!stocks || !m_pStockKey[0] || !stocks->GetRelationIDs(m_pStockKey[0], 3, &ids) || ids.GetSize() == 0) return;
    CStockKey* key = nullptr;
    if (stocks->GetNewStockKey(ids[0], &key, 1, m_nBarMode != 3) && key) {
        key->UpdateQuote();
        m_pUnderlying = key;
    }
}

int CTradeBarOption::GetCurrentSymbol()
{
    const CString id = KeyId(m_pStockKey[0]);
    if (id.IsEmpty()) return 0;
    PriceToOrder(&m_cbStrike, NX_DEAL_OPTION, id, "");
    return 1;
}

int CTradeBarOption::SelectProduct(CString strProduct)
{
    if (!HasWindow(m_cbProduct)) return 0;
    // After a tree rebuild the entries point to freed products, so the list is refilled before it
    // is searched.
    if (CStockMgr2::arrOption.GetGeneration() != m_nTreeGeneration) FillProductList();
    const CFutOptSymbolArray& tree = CStockMgr2::arrOption;
    for (int i = 0; i < m_cbProduct.GetCount(); ++i) {
        auto* p = static_cast<CStrikeMonth*>(m_cbProduct.GetItemDataPtr(i));
        bool readable = false;
        // The entry is looked up in the tree before its name is read; one that is not found there
        // is skipped.
        for (INT_PTR t = 0; p && t < tree.GetSize() && !readable; ++t) readable = tree[t] == p;
        // Compares the product's szName without regard to case, while the list shows szText, so
        // the visible caption cannot be used as the argument.
        if (!readable || FieldText(p->szName).CompareNoCase(strProduct) != 0) continue;
        // A product that is already selected is left alone, which keeps its month, strike and
        // side; the result is still 1.
        if (m_cbProduct.GetCurSel() != i) {
            m_cbProduct.SetCurSel(i);
            OnProductChange();
        }
        return 1;
    }
    return 0;
}

// Unlike SelectProduct, this runs the change handler even if the month is already selected, so
// strike and side are chosen anew.
int CTradeBarOption::SelectMonth(int nYear, int nMonth)
{
    CStrikeMonth* product = GetSelectedProduct();
    if (!product || !HasWindow(m_cbMonth)) return 0;
    for (int i = 0; i < m_cbMonth.GetCount(); ++i) {
        auto* month = static_cast<COptSymbolList*>(m_cbMonth.GetItemDataPtr(i));
        const CSymbolInfoFutOpt* first = month ? month->First() : nullptr;
        if (!first || first->m_nYear != nYear || first->m_nMonth != nMonth) continue;
        m_cbMonth.SetCurSel(i);
        OnMonthChange();
        return 1;
    }
    return 0;
}

int CTradeBarOption::SelectCallPut(CString strID)
{
    if (!HasWindow(m_cbCallPut)) return 0;
    for (int i = 0; i < m_cbCallPut.GetCount(); ++i) {
        const auto* rec = static_cast<const CSymbolInfoFutOpt*>(m_cbCallPut.GetItemDataPtr(i));
        if (!rec || SymbolId(rec).CompareNoCase(strID) != 0) continue;
        m_cbCallPut.SetCurSel(i);
        // Does nothing more if filling the list has already opened this option.
        ApplyOption();
        return 1;
    }
    return 0;
}

int CTradeBarOption::SelectOption(const CSymbolInfoFutOpt* pRec)
{
    if (!pRec) return 0;
    // The record may be one of the lists' own: its texts are copied before
    // the lists are refilled.
    const CString product = pRec->m_strProduct, strike = pRec->m_strStrike, id = SymbolId(pRec);
    const int year = pRec->m_nYear, month = pRec->m_nMonth;
    // Each step fills the list that the next one searches, so the order is fixed. The first
    // failure ends the chain with 0 and leaves the lists as far as they got, possibly on another
    // option.
    return SelectProduct(product) && SelectMonth(year, month) && SelectStrike(strike) && SelectCallPut(id) ? 1 : 0;
}

// Selects the option of a pick with the price-to-order flag cleared.
int CTradeBarOption::SelectFound(const CSymbolInfoFutOpt* pRec)
{
    // Cleared for the whole selection, since the steps in between pass through other options
    // before the wanted one is reached.
    m_bQuoteSync = 0;
    const int found = SelectOption(pRec);
    m_bQuoteSync = 1;
    return found;
}

// ---- picks, the picker, the form fill ----------------------------------------------------

void CTradeBarOption::PickSymbol()
{
    CSymbolDlgSearch dlg(NX_DEAL_OPTION, this);
    AddSearchNodes(dlg);
    if (vxDoModal(&dlg, this, 1, 0) != IDOK) return;
    CSymbolInfoFutOpt* chosen = nullptr;
    int extra = 0;
    dlg.GetResultOption1(chosen, extra);
    if (!chosen || chosen->m_strProduct.IsEmpty()) return;
    // The texts are read across several list refills, so they are taken from a copy and not
    // through the dialog's pointer.
    const CSymbolInfoFutOpt rec(*chosen);
    SelectProduct(rec.m_strProduct) && SelectMonth(rec.m_nYear, rec.m_nMonth) && SelectStrike(rec.m_strStrike) &&
        SelectCallPut(SymbolId(&rec));
    // Runs whether or not the chain above reached the option, so quantity and price fit whatever
    // is now selected.
    ApplyDefaultVolume(0, 1, 0);
    RefreshPrice();
}

int CTradeBarOption::OnQuotePickSymbol(COrder* pOrder, int, int nFlags)
{
    if (!pOrder) return 0;
    // The account is applied before the symbol is looked at, so it takes effect even if the order
    // names no option or an unknown one.
    if (!pOrder->strAccDeal.IsEmpty()) SetAccount(pOrder->strAccDeal);
    // A saved form without an option names no symbol: nothing to report.
    if (pOrder->strProdID.IsEmpty()) return 0;
    const CSymbolInfoFutOpt* rec = CStockMgr2::arrOption.GetFutOptSymbolInfo(pOrder->strProdID);
    if (!rec) {
        MsgBoxStr(LoadResString(50060), this, 0);
        return 0;
    }
    // Keeps the record alive while SelectFound refills the lists.
    const auto hold = rec->Hold();
    // Comes before the other fields: selecting an option resets quantity, price and price kind,
    // and would wipe out the order's own values set below.
    SelectFound(hold.get());
    ShowSide(pOrder->eBS);
    UpdateEstimateLabel();
    for (int i = 0; HasWindow(m_cbOffset) && i < m_cbOffset.GetCount(); ++i)
        if (static_cast<NX_OFFSET>(m_cbOffset.GetItemData(i)) == pOrder->eOffset) m_cbOffset.SetCurSel(i);
    // The condition goes in before the price kind, because SetPriceKind reads it and may adjust it
    // to the kind.
    SelectCondItem(pOrder->eCond);
    SetPriceKind(KindOfPriceType(pOrder->ePT));
    PickPriceField(pOrder, nFlags);
    PickVolumeField(pOrder->nVol);
    UpdateEstimateLabel();
    UpdateCalcGrid();
    return 1;
}

// Returns 0 if the option is already open, -1 if the id is not in the tree, and 1 after the record
// has been handed to SelectFound. Both callers treat a negative value as a refusal.
int CTradeBarOption::TakePickedOption(const CString& strID)
{
    if (m_pStockKey[0] && m_pStockKey[0]->IsMyID(strID)) return 0;
    const CSymbolInfoFutOpt* rec = CStockMgr2::arrOption.GetFutOptSymbolInfo(strID);
    if (!rec) return -1;
    const auto hold = rec->Hold();
    SelectFound(hold.get());
    return 1;
}

int CTradeBarOption::OnQuotePickPrice(COrder* pOrder, int, int)
{
    const int taken = pOrder ? TakePickedOption(pOrder->strProdID) : -1;
    if (taken < 0) return 0;
    // With the option already open nothing has changed, so caption and estimate are left as they
    // are.
    if (taken) {
        UpdateEstimateLabel();
        UpdateCalcGrid();
    }
    return 1;
}

int CTradeBarOption::OnQuotePickVolume(COrder* pOrder, int, int)
{
    if (!pOrder || TakePickedOption(pOrder->strProdID) < 0) return 0;
    ShowSide(pOrder->eBS);
    UpdateEstimateLabel();
    UpdateCalcGrid();
    return 1;
}

int CTradeBarOption::SymbolChange(CString)
{
    // The options context takes its symbol only through its four lists: a
    // change by text is refused, and the log says so (it is no news for the
    // user).
    if (CVxLogMgr* log = LogMgr()) log->WriteLog(kLogClass, "SymbolChange", "SymbolChange No Implement");
    return 0;
}

// ---- sides, price kinds, conditions ---------------------------------------------------------

void CTradeBarOption::OnBtnOptionBuy()
{
    OnBtnBuy();
    UpdateEstimateLabel();
}

void CTradeBarOption::OnBtnOptionSell()
{
    OnBtnSell();
    UpdateEstimateLabel();
}

// The caption depends on m_eBS, so this has to be called after each change of side. The label's
// rectangle is converted from screen to client coordinates because InvalidateRect repaints the
// dialog itself there.
void CTradeBarOption::UpdateEstimateLabel()
{
    CWnd* label = GetDlgItem(IDC_EST_LABEL);
    if (!label) return;
    label->SetWindowText(LoadResString(markets::EstimateCaptionOfSide(m_eBS)));
    CRect rc;
    label->GetWindowRect(&rc);
    ScreenToClient(&rc);
    InvalidateRect(&rc);
}

// The first checked button gives the kind; with none checked, or no buttons at all, it is limit.
int CTradeBarOption::GetPriceKind() const
{
    for (int i = 0; i < 3; ++i)
        if (HasWindow(m_btnKind[i]) && m_btnKind[i].GetChecked()) return i;
    return KIND_LIMIT;
}

// No selection gives NX_COND_NONE, which a checked MakeOrder refuses; GetOffset uses -1 in the
// same way.
NX_COND CTradeBarOption::GetCond() const
{
    return static_cast<NX_COND>(markets::SelectedOrderListValue(m_cbCond, NX_COND_NONE));
}

int CTradeBarOption::GetOffset() const { return markets::SelectedOrderListValue(m_cbOffset, -1); }

void CTradeBarOption::SelectCondItem(int nCond) { markets::SelectOrderListValue(m_cbCond, nCond); }

// Checks the button of nKind, unchecks the others and then fits the condition to the kind, so the
// two cannot be set apart by a caller.
void CTradeBarOption::SetPriceKind(int nKind)
{
    for (int i = 0; i < 3; ++i)
        if (HasWindow(m_btnKind[i])) m_btnKind[i].SetChecked(i == nKind);
    SelectCondItem(markets::CondForPriceKind(PriceTypeOfKind(nKind), GetCond()));
}

void CTradeBarOption::ApplyPriceKind(int nKind)
{
    if (nKind == KIND_LIMIT) OnBtnLimit();
    else if (nKind == KIND_MARKET) OnBtnMarketKind();
    else OnBtnRangeMarket();
}

// With the real-time price setting on, the current kind is applied again for the new option;
// otherwise the field is emptied and the kind goes back to limit.
void CTradeBarOption::RefreshPrice()
{
    CTPSettingType* t = OptionSetting();
    if (t && t->GetShowBarRTPrice()) {
        ApplyPriceKind(GetPriceKind());
        return;
    }
    ClearPrice();
    SetPriceKind(KIND_LIMIT);
}

// Puts the fitting price for the current side into the field if a key is open and the connection
// is up, and empties the field otherwise. The limit kind is set either way.
void CTradeBarOption::OnBtnLimit()
{
    CStockKey* key = m_pStockKey[0];
    if (key && TradeConnected() && HasWindow(m_ctrlPrice))
        m_ctrlPrice.SetValue(COrderUtil::GetFitPrice2(key, m_eBS, NX_DEAL_OPTION));
    else
        ClearPrice();
    SetPriceKind(KIND_LIMIT);
    UpdateCalcGrid();
}

void CTradeBarOption::OnBtnMarketKind() { TakeMarketKind(KIND_MARKET); }
void CTradeBarOption::OnBtnRangeMarket() { TakeMarketKind(KIND_RANGE); }

void CTradeBarOption::TakeMarketKind(int nKind)
{
    ShowMarketPriceText(nKind == KIND_MARKET ? 49017 : 49023, m_eBS);
    // ROD goes with a limit price here, so a market kind turns it into IOC. OnCondChange keeps the
    // same rule from the other side: choosing ROD under a market kind switches back to limit.
    if (GetCond() == NX_COND_ROD) SelectCondItem(NX_COND_IOC);
    SetPriceKind(nKind);
    UpdateCalcGrid();
}

void CTradeBarOption::OnBtnMarketSend()
{
    // The kind has to be set first, because MakeOrder reads it from the buttons.
    OnBtnMarketKind();
    OnBtnOrder();
}

void CTradeBarOption::OnCondChange()
{
    if (GetCond() == NX_COND_ROD && GetPriceKind() != KIND_LIMIT) OnBtnLimit();
    UpdateCalcGrid();
}

void CTradeBarOption::OnOffsetChange() { UpdateCalcGrid(); }

void CTradeBarOption::OnBtnBucket() { OrderBoxClicked(); }

void CTradeBarOption::OnBtnSingle() { OnBtnMarket(522); }
void CTradeBarOption::OnBtnCombo() { OnBtnMarket(523); }

void CTradeBarOption::OnSwitchToCombo()
{
    // Acts as a click on the bar's button 523. It is posted, so this command has returned before
    // the bar reacts to it.
    if (CWnd* bar = GetSafeHwnd() ? GetParent() : nullptr) bar->PostMessage(WM_COMMAND, MAKEWPARAM(523, BN_CLICKED), 0);
}

// ---- the estimate --------------------------------------------------------------------------

void CTradeBarOption::UpdateCalcGrid()
{
    // Works out the estimated amount from the form as it stands and shows it in the grid. It is
    // called after changes of option, price kind, condition and offset, and it changes none of the
    // input fields.
    const int offset = GetOffset();
    const int kind = GetPriceKind();
    // Market and range market are both estimated as NX_PT_MARKET.
    const NX_PT pt = kind == KIND_LIMIT ? NX_PT_LIMIT : NX_PT_MARKET;
    if (m_pUnderlying) m_pUnderlying->UpdateQuote();
    CStockKey* key = m_pStockKey[0];
    // The quantity and limit price the send reads: no estimate for a text it refuses.
    double price = 0.0, vol = 0.0;
    bool sound = markets::EstimateQuantity(m_ctrlVol, &vol);
    // A sell is estimated at the option's present price, so the typed limit price neither enters
    // nor spoils it. Other sides use the typed price for a limit kind and the fitting price for
    // the market kinds.
    if (m_eBS == NX_BS('S')) price = key ? CStockMgr2::GetPriceNow(key, nullptr, "", 0) : 0.0;
    else if (kind == KIND_LIMIT) sound = markets::EstimatePrice(m_ctrlPrice, NX_DEAL_OPTION, &price) && sound;
    else price = COrderUtil::GetFitPrice2(key, m_eBS, NX_DEAL_OPTION);
    // -1.0 stands for no estimate: no key is open, or a text could not be used.
    const double estimate =
        key && sound ? CTradeUtility::CalcGuaranteeMoneyOption(key, m_pUnderlying, static_cast<NX_OFFSET>(offset), m_eBS, pt,
                                                      vol, price)
            : -1.0;
    const CString text = markets::EstimateText(estimate);
    ShowEstimateText(m_gridEstimate, text, offset == NX_OFFSET_CLOSE);
}

// ---- the order ----------------------------------------------------------------------------

int CTradeBarOption::MakeOrder(COrder* pOrder, int bCheck)
{
    // With bCheck set, the first missing or wrong entry refuses the order and names the field to
    // focus. Without it, missing entries are passed over and what the form holds is copied.
    if (!pOrder) return 0;
    pOrder->eType = NX_DEAL_OPTION;
    pOrder->strTSID = m_strTSID;

    if (!TakeOrderAccount(pOrder, bCheck, kLogClass)) return 0;

    const CSymbolInfoFutOpt* rec = GetSelectedOption();
    if (bCheck && !rec) return Fail("CHECK_PROD", 49134, CString(), IDC_CALLPUT);
    if (rec) {
        pOrder->strProdID = SymbolId(rec);
        pOrder->strProdName = FieldText(rec->szText3);
    }

    if (bCheck && m_eBS == NX_BS('N')) return Fail("CHECK_BS", 49137, CString(), 0);
    pOrder->eBS = m_eBS;
    pOrder->eTT = NX_TT_OPTION;
    pOrder->eOT = static_cast<NX_OT>(0);

    const NX_COND cond = GetCond();
    if (bCheck && cond == NX_COND_NONE) return Fail("CHECK_COND", 49138, CString(), IDC_COND);
    if (cond != NX_COND_NONE) pOrder->eCond = cond;
    const int offset = GetOffset();
    // Shares its message with the condition check; the log tag and the focused field tell the two
    // apart.
    if (bCheck && offset < 0) return Fail("CHECK_OFFSET", 49138, CString(), IDC_OFFSET);
    if (offset >= 0) pOrder->eOffset = pOrder->OffsetTrade = static_cast<NX_OFFSET>(offset);

    const double value = TypedQuantityValue();
    pOrder->nVol = TypedQuantityCount();
    // An unchecked call ends here, so price type and price of the order keep the values the caller
    // gave them.
    if (!bCheck) return 1;
    if (!CheckLotVolume(pOrder, value, NX_TT_OPTION, kLogClass)) return 0;

    pOrder->ePT = PriceTypeOfKind(GetPriceKind());
    // Both market kinds leave with a price of 0 and skip the limit checks, whatever text the price
    // field shows.
    if (pOrder->ePT != NX_PT_LIMIT) {
        pOrder->fPrice = 0.0;
        return 1;
    }
    if (!CheckLimitPriceText(kLogClass, NX_DEAL_OPTION)) return 0;
    pOrder->fPrice = ShownPrice(NX_DEAL_OPTION);
    // A price of 0 and an empty field are both refused, so a limit order does not leave here
    // without a price.
    if (pOrder->fPrice == 0.0 || m_ctrlPrice.GetValueText().IsEmpty())
        return Fail("CHECK_PRICE", 49136, CString(), IDC_TB_PRICE);
    return 1;
}

// ---- after a hand-on and the clears ---------------------------------------------------------

void CTradeBarOption::OnOrderSent(int nCode)
{
    // Code 2 clears what the option clear settings name; other codes clear the whole form, with
    // the code deciding what happens to the side.
    if (nCode == 2) ResetInput();
    else FillQuoteGrid(nCode);
}

void CTradeBarOption::ResetInput()
{
    const markets::OptionClears clear = markets::OptionClearsAfterSend(markets::OptionClearType(), 0);
    // The refill comes first because it can open an option and write price and quantity, which the
    // steps below then set to their cleared state.
    if (clear.product) FillProductList();
    ApplyDefaultBS(2, 0);
    if (clear.priceKind) SetPriceKind(KIND_LIMIT);
    if (clear.cond) SelectFirstEntry(m_cbCond);
    if (clear.offset) SelectFirstEntry(m_cbOffset);
    if (clear.price) {
        // Clearing the price also brings back the limit kind, even if the price-kind switch is
        // off, so an emptied field does not stay under a market kind.
        SetPriceKind(KIND_LIMIT);
        ClearPrice();
    }
    ApplyDefaultVolume(2, 0, 0);
    UpdateEstimateLabel();
    UpdateCalcGrid();
    if (HasWindow(m_gridEstimate)) m_gridEstimate.RedrawGrid();
}

void CTradeBarOption::FillQuoteGrid(int nReason)
{
    FillProductList();
    if (GetPriceKind() != KIND_LIMIT) SetPriceKind(KIND_LIMIT);
    ClearPrice();
    ApplyDefaultVolume(0, 1, 0);
    SelectFirstEntry(m_cbCond);
    SelectFirstEntry(m_cbOffset);
    // Comes after the product refill, which can write a new estimate into the grid through
    // ApplyOption.
    ClearGrid(m_gridEstimate);
    ApplyClearSide(nReason);
    // The caption follows the side the clear left.
    UpdateEstimateLabel();
}

// ---- accounts, bar mode, order box, persistence -------------------------------------------

int CTradeBarOption::AccAdd(AccInfo* pAcc, int bApplyShared)
{
    return AddAccountOfKind(pAcc, bApplyShared, 2, CDealMgr::strAccLastTradeIDFutOpt, 1);
}

void CTradeBarOption::EnableDeal(int bEnable, void* pOrder)
{
    if (HasWindow(m_btnMarketSend)) {
        const bool accounts = HasWindow(m_cbAccount) && m_cbAccount.GetCount() > 0;
        // Without an account the base is told to disable as well, since bEnable is changed before
        // it is passed on. Bar mode 4 turns off just this button.
        if (!accounts) bEnable = 0;
        m_btnMarketSend.EnableWindow(bEnable && accounts && m_nBarMode != 4);
    }
    CTradeBarCtxBase::EnableDeal(bEnable, pOrder);
}

int CTradeBarOption::SetBarMode(int nMode) { return SetBarModeAndRelayout(nMode); }

// The argument is not used; the button is set from the stored state, so m_bOrderBox has to be
// changed before the call.
int CTradeBarOption::UpdateBucketButton(int)
{
    return SyncOrderBoxButton();
}

void CTradeBarOption::DoPropExchange(CXTPPropExchange* pPX)
{
    ExchangeInSection(pPX, "TradeOption");
}

// ---- messages -------------------------------------------------------------------------------

LRESULT CTradeBarOption::OnTradeCtxCommand(WPARAM wParam, LPARAM lParam)
{
    // The cast through INT_PTR matches the one used when posting, so a negative code keeps its
    // value.
    const int code = static_cast<int>(static_cast<INT_PTR>(wParam));
    // The bar hands the options-tree rebuild to the active options context.
    if (code == TBC_PRODUCTS_REBUILT) return lParam == 5 ? UpdateProductList() : 1;
    if (code != TBC_NO_ACCOUNTS) return 1;
    ReportNoAccounts();
    return 1;
}

LRESULT CTradeBarOption::OnSelectNotify(WPARAM wParam, LPARAM lParam)
{
    // A price picked into the field makes the order a limit order. The estimate below is refreshed
    // for wParam 1 even if no price was taken.
    if (PriceFieldPicked(wParam, lParam, m_chkFollow)) SetPriceKind(KIND_LIMIT);
    if (wParam == 1) UpdateCalcGrid();
    return 1;
}

LRESULT CTradeBarOption::OnQuoteNotify(WPARAM wParam, LPARAM lParam)
{
    // The id of the selected option is passed along so the notice can be matched to it; the price
    // is then applied again under the current kind, which leaves the user's choice of kind as it
    // is.
    if (FollowQuoteNotice(wParam, lParam, SymbolId(GetSelectedOption()), m_chkFollow)) ApplyPriceKind(GetPriceKind());
    return 1;
}

BOOL CTradeBarOption::PreTranslateMessage(MSG* pMsg)
{
    // The order fields get the Enter key first; the base sees the message only if they did not use
    // it.
    return EnterInOrderFields(pMsg, 1, 1) || CTradeBarCtxBase::PreTranslateMessage(pMsg);
}

// ---- spin steps ---------------------------------------------------------------------------

double CTradeBarOption::GetTableValue(int nDirection, int nSteps, unsigned long userData, double value)
{
    return TableStep(NX_DEAL_OPTION, NX_TT_OPTION, nDirection, nSteps, userData, value);
}

// The index is 0 for any value; the step itself comes from GetTableValue.
int CTradeBarOption::GetTableIndex(double) { return 0; }

int CTradeBarOption::GetTableDecimals(unsigned long userData)
{
    return PriceFieldDecimals(userData);
}
