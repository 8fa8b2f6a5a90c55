/*
 * Runs the order form for a spread between two months of one futures product. FillMonthList serves
 * both month lists, and a change of month goes through three steps in fixed order: align the other
 * month, update the spread key, pass the new symbol on. The near contract has to stand before the
 * far one in the product's contract order, and the align functions restore this by moving the list
 * the user did not touch. UpdateSpreadKey then opens one key for the pair and stores the leg ids
 * that the margin and MakeOrder use. The leg sides derive from m_eSpreadBS, which keeps its last
 * buy or sell even when m_eBS is unset.
 */
#include "orderbar/TradeBarFuturesM.h"

#include "orderbar/TradeBar.h"

#include "common/SpinTable.h"
#include "common/TradeSymbolUtil.h"
#include "common/TradeUtility.h"
#include "common/VxtPricePicker2.h"
#include "common/VxtVolPicker.h"
#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "frame/TradePriceSetting.h"
#include "markets/FuturesOrderRules.h"
#include "markets/FuturesTreeLists.h"
#include "markets/SelectEdit.h"
#include "markets/SpreadRules.h"
#include "order/FutOptSymbol.h"
#include "order/Order.h"
#include "order/OrderUtil.h"
#include "order/StockMgr2.h"
#include "ridavuv/StockKey.h"
#include "symbols/SymbolDlgSearch.h"
#include "vxcommon/vxCommon.h"
#include "vxutil/VxLogMgr.h"
#include "xtp/XTPPropExchange.h"

#include <cstring>

IMPLEMENT_DYNCREATE(CTradeBarFuturesM, CTradeBarCtxBase)

namespace {

// Spelled without the s that the class name has before its M; a log search has to use this form.
constexpr const char* kLogClass = "CTradeBarFutureM";

// Pairs the condition stored as item data with the string resource shown for it.
struct CondEntry {
    NX_COND value;
    UINT text;
};
// The order counts: FillCondList selects the first entry and the resets return to it, so ROD,
// which belongs to the limit kind, has to stay in front.
constexpr CondEntry kConds[3] = {{NX_COND_ROD, 49029}, {NX_COND_IOC, 49033}, {NX_COND_FOK, 49032}};

bool HasWindow(const CWnd& w) { return w.GetSafeHwnd() != nullptr; }

// UpdateSpreadKey passes in a null record when no month is selected and expects an empty id back.
CString SymbolId(const CSymbolInfoFutOpt* rec) { return markets::ContractId(rec); }
// FillMonthList may pass a null record here as well, when the selected item carries no usable
// pointer.
CString MonthText(const CSymbolInfoFutOpt* rec) { return markets::ContractText(rec); }

CString KeyId(const CStockKey* key) { return CTradeBarCtxBase::StockKeyId(key); }

void Log64(LPCSTR where, LPCSTR tag, LPCSTR text)
{
    if (CVxLogMgr* log = LogMgr()) log->WriteLog(64, where, tag, text);
}

// The order of this vector defines near and far. The list ranges in FillMonthList and the
// comparisons through ContractIndex both rest on it.
std::vector<CSymbolInfoFutOpt*> Contracts(const CStrikeMonth* product) { return markets::SingleContracts(product); }

// The context's spread side is always a buy or a sell.
NX_BS NearSide(NX_BS spread) { return markets::SpreadLegSide(0, spread); }
// Leg 0 is the near month and leg 1 the far one, in the month lists as well as in the order.
NX_BS FarSide(NX_BS spread) { return markets::SpreadLegSide(1, spread); }

}  // namespace

// Buy and sell have handlers of their own here, because the sides of both legs have to follow the
// button.
BEGIN_MESSAGE_MAP(CTradeBarFuturesM, CTradeBarCtxBase)
    ON_CBN_SELCHANGE(CTradeBarFuturesM::IDC_PRODUCT, OnProductChange)
    ON_CBN_SELCHANGE(CTradeBarFuturesM::IDC_MONTH, OnMonthChange)
    ON_CBN_SELCHANGE(CTradeBarFuturesM::IDC_MONTH2, OnMonth2Change)
    ON_CBN_SELCHANGE(CTradeBarFuturesM::IDC_COND, OnCondChange)
    ON_CBN_SELCHANGE(CTradeBarFuturesM::IDC_OFFSET, OnOffsetChange)
    ON_BN_CLICKED(IDC_TB_BUY, OnBtnSpreadBuy)
    ON_BN_CLICKED(IDC_TB_SELL, OnBtnSpreadSell)
    ON_BN_CLICKED(CTradeBarFuturesM::IDC_SINGLE, OnBtnSingle)
    ON_BN_CLICKED(CTradeBarFuturesM::IDC_COMBO, OnBtnCombo)
    ON_BN_CLICKED(CTradeBarFuturesM::IDC_KIND_LIMIT, OnBtnLimit)
    ON_BN_CLICKED(CTradeBarFuturesM::IDC_KIND_MARKET, OnBtnMarketKind)
    ON_BN_CLICKED(CTradeBarFuturesM::IDC_KIND_RANGE, OnBtnRangeMarket)
    ON_BN_CLICKED(CTradeBarFuturesM::IDC_MARKET_SEND, OnBtnMarketSend)
    ON_BN_CLICKED(IDC_TB_ORDERBOX, OnBtnBucket)
    ON_MESSAGE(WM_TRADEBAR_CMD, OnTradeCtxCommand)
    ON_MESSAGE(WM_VXT_SELECT_NOTIFY, OnSelectNotify)
    ON_MESSAGE(WM_USER + 100, OnQuoteNotify)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CTradeBarFuturesM::CTradeBarFuturesM() = default;
CTradeBarFuturesM::~CTradeBarFuturesM() = default;

void CTradeBarFuturesM::DoDataExchange(CDataExchange* pDX)
{
    CTradeBarCtxBase::DoDataExchange(pDX);
    // The slots of m_btnKind match the PriceKind values, and GetPriceKind relies on that order.
    BindControls(pDX, {{IDC_PRODUCT, &m_cbProduct}, {IDC_MONTH, &m_cbMonth}, {IDC_MONTH2, &m_cbMonth2},
                       {IDC_COND, &m_cbCond}, {IDC_OFFSET, &m_cbOffset}, {IDC_KIND_LIMIT, &m_btnKind[0]},
                       {IDC_KIND_MARKET, &m_btnKind[1]}, {IDC_KIND_RANGE, &m_btnKind[2]}, {IDC_SINGLE, &m_btnSingle},
                       {IDC_COMBO, &m_btnCombo}, {IDC_MARGIN, &m_gridMargin}, {IDC_MARKET_SEND, &m_btnMarketSend},
                       {IDC_FOLLOW, &m_chkFollow}});
}

// strText is used only when nMsg is 0, as for the CHECK_PROD refusal, whose text comes from
// COrderUtil.
int CTradeBarFuturesM::Fail(LPCSTR tag, UINT nMsg, const CString& strText, UINT nFocus)
{
    return RefuseOrder(kLogClass, tag, nMsg ? LoadResString(nMsg) : strText, nFocus);
}

// ---- set-up and tear-down -------------------------------------------------------------

BOOL CTradeBarFuturesM::OnInitDialog()
{
    CTradeBarCtxBase::OnInitDialog();
    m_bQuoteSync = 0;
    OpenForm(1, 1);

    CheckMarketButton(521);
    StyleToggleButtons({&m_btnSingle, &m_btnCombo}, 1);
    if (HasWindow(m_btnCombo)) m_btnCombo.SetChecked(TRUE);
    StyleToggleButtons({&m_btnKind[0], &m_btnKind[1], &m_btnKind[2]}, 0, &m_btnKind[2]);
    if (HasWindow(m_btnKind[0])) m_btnKind[0].SetChecked(TRUE);

    SetStatusText(BarModeStatus(49035));

    FillCondList();
    InitMarginGrid();
    FillOffsetList();

    SetupVolumeField(2);
    SetupPriceField(2, 0);
    // A spread may be priced at zero.
    if (HasWindow(m_ctrlPrice)) m_ctrlPrice.SetCanZero(1);
    ShowMarketSendButton(m_btnMarketSend);

    // The spread side is settled before InitProduct, whose key update may already price the spread
    // by that side. ShowLegSides afterwards puts it on the lists.
    ApplyDefaultBS(1, 1);
    InitProduct();
    ShowLegSides();

    // OnDestroy takes this handle back out, so no notice goes to a destroyed window.
    if (CStockMgr2* stocks = StockMgr()) stocks->AddNotifyWnd(GetSafeHwnd(), 1);
    FocusMarketButton(521);

    // Set before UpdateBucketButton, since the argument of that call is ignored.
    if (m_nBarMode == 5) m_bOrderBox = 1;
    UpdateBucketButton(m_bOrderBox);
    m_bQuoteSync = 1;
    if (HasWindow(m_chkFollow)) m_chkFollow.ShowWindow(SW_HIDE);
    // FALSE keeps the focus where FocusMarketButton put it.
    return FALSE;
}

void CTradeBarFuturesM::OnDestroy()
{
    if (CStockMgr2* stocks = StockMgr()) stocks->RemoveNotifyWnd(GetSafeHwnd());
    // The casts give the braced list one element type, as the month lists are of a derived class.
    // The lists are emptied before m_held releases the records they point at.
    for (CComboBox* list : {&m_cbProduct, static_cast<CComboBox*>(&m_cbMonth), static_cast<CComboBox*>(&m_cbMonth2)})
        if (HasWindow(*list)) list->ResetContent();
    m_held.clear();
    m_strLeg1.Empty();
    CTradeBarCtxBase::OnDestroy();
}

// The choice is fixed and does not come from the bar's settings, unlike the list of
// CTradeBarFutures.
void CTradeBarFuturesM::FillCondList()
{
    if (!HasWindow(m_cbCond)) return;
    m_cbCond.ResetContent();
    for (const CondEntry& e : kConds) {
        const int item = m_cbCond.AddString(LoadResString(e.text));
        m_cbCond.SetItemData(item, static_cast<DWORD_PTR>(e.value));
    }
    m_cbCond.SetCurSel(0);
}

void CTradeBarFuturesM::FillOffsetList()
{
    if (!HasWindow(m_cbOffset)) return;
    // Automatic, open and close: a spread has no day-trade entry.
    markets::FillOffsetList(&m_cbOffset, markets::FutBarSetting(NX_DEAL_FUTURE_M, 7, nullptr).Offset, 3, -1);
}

void CTradeBarFuturesM::InitMarginGrid() { SetupEstimateGrid(m_gridMargin, 2086); }

void CTradeBarFuturesM::ClearPrice() { ClearPriceField(); }

// ---- products, months, the spread key ----------------------------------------------------

CStrikeMonth* CTradeBarFuturesM::GetSelectedProduct() const
{
    if (!HasWindow(m_cbProduct)) return nullptr;
    const int sel = m_cbProduct.GetCurSel();
    // The item data points into the tree, so LiveProduct has to confirm it against the generation
    // the list was filled from; null is possible with an entry selected.
    return sel >= 0 ? markets::LiveProduct(m_cbProduct.GetItemDataPtr(sel), m_nTreeGeneration) : nullptr;
}

const CSymbolInfoFutOpt* CTradeBarFuturesM::GetSelectedContract(const CFutureSelectCombox& list) const
{
    if (!HasWindow(list)) return nullptr;
    const int sel = list.GetCurSel();
    if (sel < 0) return nullptr;
    void* data = list.GetItemDataPtr(sel);
    // GetItemDataPtr reports failure as CB_ERR, that is -1 as a pointer. It is not null, so
    // without this test it would be used as a record.
    if (data == reinterpret_cast<void*>(static_cast<intptr_t>(CB_ERR))) return nullptr;
    return static_cast<const CSymbolInfoFutOpt*>(data);
}

// Compares ids and not pointers, since a record held by the lists may belong to an older tree than
// the live product. The answer is -1 for null or for a contract the product does not have.
int CTradeBarFuturesM::ContractIndex(const CStrikeMonth* product, const CSymbolInfoFutOpt* rec) const
{
    if (!product || !rec) return -1;
    const CString id = SymbolId(rec);
    const auto contracts = Contracts(product);
    for (size_t i = 0; i < contracts.size(); ++i)
        if (SymbolId(contracts[i]) == id) return static_cast<int>(i);
    return -1;
}

int CTradeBarFuturesM::InitProduct()
{
    if (!HasWindow(m_cbProduct)) return 0;
    // Saved before the refill so that the same product can be selected again by its text.
    const CString shown = SelectedEntryText(m_cbProduct);
    const int found = markets::FillProductList(&m_cbProduct, 1, shown, &m_nTreeGeneration);
    if (m_cbProduct.GetCount() <= 0) {
        Log64("CTradeBarFutureM::InitProduct", "m_cbProduct.GetCount()", " <= 0");
        return 0;
    }
    // The shown product is kept when it is still listed; the clear type plays no part in this
    // choice.
    m_cbProduct.SetCurSel(found >= 0 ? found : 0);
    // The near list comes first, and the far one is tried only if that worked. Empty ids mean
    // "keep the shown month", so 1 stands for two filled lists.
    if (!InitMonth("")) return 0;
    return InitMonth2("") ? 1 : 0;
}

int CTradeBarFuturesM::FillMonthList(CFutureSelectCombox& list, int bFar, CString strID)
{
    const char* where = bFar ? "CTradeBarFutureM::InitMonth2" : "CTradeBarFutureM::InitMonth";
    if (!HasWindow(list)) return 0;
    CString shown;
    // Taken before ResetContent, after which there is no selection to read.
    if (list.GetCurSel() >= 0) shown = MonthText(GetSelectedContract(list));
    list.ResetContent();
    // The next key update always makes a new key.
    m_strLeg1.Empty();
    if (!HasWindow(m_cbProduct) || m_cbProduct.GetCurSel() < 0) {
        Log64(where, "m_cbProduct.GetCurSel()", " < 0");
        return 0;
    }
    if (!m_cbProduct.GetItemDataPtr(m_cbProduct.GetCurSel())) {
        Log64(where, "pStrikeMonth", "NULL");
        return 0;
    }
    CStrikeMonth* product = GetSelectedProduct();
    if (!product) {
        Log64(where, "AfxIsValidAddress()", "FALSE");
        return 0;
    }
    const auto contracts = Contracts(product);
    const int n = static_cast<int>(contracts.size());
    int found = -1;
    // With four contracts the near list gets 0, 1, 2 and the far list 1, 2, 3: the last can have
    // no later partner and the first no earlier one. Equal positions in the two lists are
    // therefore neighbouring contracts, which the align functions use. A product with a single
    // contract fills neither list, and the function returns 0.
    for (int i = bFar ? 1 : 0; i < (bFar ? n : n - 1); ++i) {
        CSymbolInfoFutOpt* rec = contracts[static_cast<size_t>(i)];
        // The item stores a raw pointer, so the record is held first and kept alive by m_held,
        // which serves both lists.
        m_held.push_back(rec->Hold());
        const int item = list.AddString(MonthText(rec));
        list.SetItemDataPtr(item, const_cast<CSymbolInfoFutOpt*>(m_held.back().get()));
        // A given id decides alone: if it is not found, the first entry is selected, even when the
        // formerly shown month is still there.
        if (!strID.IsEmpty() ? SymbolId(rec).CompareNoCase(strID) == 0 : (!shown.IsEmpty() && MonthText(rec) == shown))
            found = item;
    }
    if (list.GetCount() <= 0) {
        Log64(where, bFar ? "m_cbMonth2.GetCount()" : "m_cbMonth.GetCount()", "<= 0");
        return 0;
    }
    list.SetCurSel(found >= 0 ? found : 0);
    // The list just filled leads, and the other one gives way if the order of the legs is broken.
    if (bFar) AlignNearMonth();
    else AlignFarMonth();
    // After the near list alone was refilled, the far list may still show months of the former
    // product. The pair made here is then only passing, and the InitMonth2 call that has to follow
    // InitMonth settles it.
    UpdateSpreadKey();
    GetCurrentSymbol();
    return 1;
}

int CTradeBarFuturesM::InitMonth(CString strID)
{
    // The records of both lists stay held until both lists were refilled.
    if (!HasWindow(m_cbMonth2) || m_cbMonth2.GetCount() == 0) m_held.clear();
    return FillMonthList(m_cbMonth, 0, strID);
}

int CTradeBarFuturesM::InitMonth2(CString strID) { return FillMonthList(m_cbMonth2, 1, strID); }

int CTradeBarFuturesM::AlignFarMonth()
{
    CStrikeMonth* product = GetSelectedProduct();
    const int nearSel = HasWindow(m_cbMonth) ? m_cbMonth.GetCurSel() : -1;
    const int farSel = HasWindow(m_cbMonth2) ? m_cbMonth2.GetCurSel() : -1;
    if (!product || nearSel < 0 || farSel < 0) return 0;
    // Only a far month strictly later than the near one is left alone; the same month, or one
    // unknown to the product (-1), is moved.
    if (ContractIndex(product, GetSelectedContract(m_cbMonth2)) > ContractIndex(product, GetSelectedContract(m_cbMonth)))
        return 0;
    // The far list starts one contract later, so the same position is the next month: near
    // position 2 is contract 2, far position 2 is contract 3. SetCurSel sends no notice, so the
    // callers update the key themselves.
    m_cbMonth2.SetCurSel(nearSel);
    return 1;
}

int CTradeBarFuturesM::AlignNearMonth()
{
    CStrikeMonth* product = GetSelectedProduct();
    const int nearSel = HasWindow(m_cbMonth) ? m_cbMonth.GetCurSel() : -1;
    const int farSel = HasWindow(m_cbMonth2) ? m_cbMonth2.GetCurSel() : -1;
    if (!product || nearSel < 0 || farSel < 0) return 0;
    if (ContractIndex(product, GetSelectedContract(m_cbMonth)) < ContractIndex(product, GetSelectedContract(m_cbMonth2)))
        return 0;
    // The mirror case: far position 1 is contract 2, and near position 1 is contract 1, the month
    // just before it.
    m_cbMonth.SetCurSel(farSel);
    return 1;
}

int CTradeBarFuturesM::CreateSpreadKey(const CString& strID1, const CString& strID2, CStockKey** ppKey)
{
    // The output is written in both outcomes, null when the pair has no key. The caller owns the
    // key; UpdateSpreadKey puts it in the slot that it deletes from.
    if (!ppKey) return 0;
    *ppKey = markets::CreateSpreadKey(strID1, strID2, m_nBarMode != 3);
    return *ppKey ? 1 : 0;
}

int CTradeBarFuturesM::UpdateSpreadKey()
{
    // These three resets come before the test for an unchanged pair, so they happen on each call,
    // even when the key stays. Code that fills price or volume has to do so after the last key
    // update.
    ClearPrice();
    SetPriceKind(KIND_LIMIT);
    ApplyDefaultVolume(0, 1, 0);
    const CString id1 = SymbolId(GetSelectedContract(m_cbMonth));
    const CString id2 = SymbolId(GetSelectedContract(m_cbMonth2));
    if (id1.IsEmpty() || id2.IsEmpty()) return 0;
    // The same pair keeps its key. FillMonthList empties m_strLeg1 to get past this test.
    if (id1 == m_strLeg1 && id2 == m_strLeg2) return 0;
    m_strLeg1 = id1;
    m_strLeg2 = id2;
    CStockKey* key = nullptr;
    // The result is not tested, because key stays null when there is no such spread.
    CreateSpreadKey(id1, id2, &key);
    // A pair of months without a spread key leaves no key at all: quotes, the
    // fit price, the margin and the quantity bound of another spread would
    // otherwise stand beside the new legs.
    delete m_pStockKey[0];
    m_pStockKey[0] = key;
    // Runs once the key is in its slot, from which the limit handler reads it. The kind was set to
    // limit above, so following fills in the new spread's fit price.
    if (key && HasWindow(m_chkFollow) && m_chkFollow.GetCheck() == BST_CHECKED) ApplyPriceKind(GetPriceKind());
    SendToBar(TBC_QUOTE_REFRESH, 0);
    UpdateCalcGrid();
    return key ? 1 : 0;
}

void CTradeBarFuturesM::OnProductChange()
{
    // Both lists are refilled, near before far. A shown month stays selected when its text also
    // occurs in the new product.
    InitMonth("");
    InitMonth2("");
}

void CTradeBarFuturesM::OnMonthChange()
{
    // The near month was the user's choice, so the far one moves. Alignment precedes the key
    // update, or a key would be asked for with the legs in the wrong order.
    AlignFarMonth();
    UpdateSpreadKey();
    GetCurrentSymbol();
}

void CTradeBarFuturesM::OnMonth2Change()
{
    // Here the far month was chosen, so the near one gives way.
    AlignNearMonth();
    UpdateSpreadKey();
    GetCurrentSymbol();
}

int CTradeBarFuturesM::GetCurrentSymbol()
{
    const CString id = KeyId(m_pStockKey[0]);
    // Without a key nothing is passed on and the answer is 0.
    if (id.IsEmpty()) return 0;
    PriceToOrder(nullptr, NX_DEAL_FUTURE_M, id, "");
    return 1;
}

int CTradeBarFuturesM::SelectComboItem(CString strID1, CString strID2)
{
    if (!HasWindow(m_cbProduct)) return 0;
    // The item pointers are read directly below, so a list older than the tree is refilled first.
    if (CStockMgr2::arrFutures.GetGeneration() != m_nTreeGeneration) InitProduct();
    int product1 = -1;
    bool found2 = false;
    for (int p = 0; p < m_cbProduct.GetCount() && !found2; ++p) {
        auto* product = static_cast<CStrikeMonth*>(m_cbProduct.GetItemDataPtr(p));
        if (!product) continue;
        for (const CSymbolInfoFutOpt* rec : Contracts(product)) {
            const CString id = SymbolId(rec);
            if (id.CompareNoCase(strID1) == 0) product1 = p;
            if (id.CompareNoCase(strID2) == 0) {
                // Both legs have to be in one product with leg 1 first. For contracts A, B the
                // pair A, B is accepted; for B, A the loop meets A as leg 2 while product1 is
                // still -1 and gives up.
                if (product1 != p) return 0;
                found2 = true;
                break;
            }
        }
    }
    // Legs of which the second is in no product are no spread either.
    if (!found2) return 0;
    m_cbProduct.SetCurSel(product1 >= 0 ? product1 : 0);
    // Goes through UpdateSpreadKey several times, each of which resets price, kind and volume;
    // callers fill those fields after this function.
    InitMonth(strID1);
    InitMonth2(strID2);
    // With leg 2 later than leg 1, neither alignment moves a selection, and the later key updates
    // find the same pair and keep the key.
    AlignFarMonth();
    UpdateSpreadKey();
    GetCurrentSymbol();
    AlignNearMonth();
    UpdateSpreadKey();
    GetCurrentSymbol();
    return 1;
}

void CTradeBarFuturesM::SetSpreadSide(NX_BS eBS)
{
    // Other values, such as the unset side 'N', are ignored and the last side stays, so each leg
    // still has a side to show.
    if (eBS == NX_BS('B') || eBS == NX_BS('S')) m_eSpreadBS = eBS;
    ShowLegSides();
}

// Changes the display of the lists only; MakeOrder derives the leg sides from m_eSpreadBS again.
void CTradeBarFuturesM::ShowLegSides()
{
    if (HasWindow(m_cbMonth)) m_cbMonth.SetBuySell(NearSide(m_eSpreadBS));
    if (HasWindow(m_cbMonth2)) m_cbMonth2.SetBuySell(FarSide(m_eSpreadBS));
}

// ---- picks and the form fill -----------------------------------------------------------

int CTradeBarFuturesM::OnQuotePickPrice(COrder* pOrder, int, int)
{
    if (!pOrder) return 0;
    m_bQuoteSync = 0;
    // Takes over the legs and nothing else; the order's price is not put in the field here.
    const int found = SelectComboItem(pOrder->strProdID, pOrder->strProdID2);
    m_bQuoteSync = 1;
    if (!found) return 0;
    UpdateCalcGrid();
    return 1;
}

int CTradeBarFuturesM::OnQuotePickVolume(COrder*, int, int) { return 1; }

int CTradeBarFuturesM::OnQuotePickSymbol(COrder* pOrder, int, int nFlags)
{
    if (!pOrder) return 0;
    if (!pOrder->strAccDeal.IsEmpty()) SetAccount(pOrder->strAccDeal);
    // A saved form without legs names no product: nothing to choose, nothing to report.
    if (pOrder->strProdID.IsEmpty() && pOrder->strProdID2.IsEmpty()) return 0;
    m_bQuoteSync = 0;
    // Comes before the other fields, because selecting the legs resets kind, price and volume.
    if (!SelectComboItem(pOrder->strProdID, pOrder->strProdID2)) {
        MsgBoxStr(LoadResString(50060), this, 0);
        m_bQuoteSync = 1;
        return 0;
    }
    m_bQuoteSync = 1;
    ShowSide(pOrder->eBS);
    // ShowSide deals with the side of the order, this call with the two legs; an unset side leaves
    // the legs as they were.
    SetSpreadSide(pOrder->eBS);
    SetPriceKind(KIND_LIMIT);
    // If the order's offset has no entry, the selection is not changed.
    for (int i = 0; HasWindow(m_cbOffset) && i < m_cbOffset.GetCount(); ++i)
        if (static_cast<NX_OFFSET>(m_cbOffset.GetItemData(i)) == pOrder->eOffset) m_cbOffset.SetCurSel(i);
    // The fit price is written into the caller's order, so pOrder changes along with the field. It
    // is taken for the side of the second leg.
    if (PickTakesFitPrice(nFlags, m_pStockKey[0]))
        pOrder->fPrice = COrderUtil::GetFitPriceFutureM(m_pStockKey[0], NX_BS(pOrder->varData.dsOptM.eBS2));
    if (HasWindow(m_ctrlPrice)) m_ctrlPrice.SetValue(pOrder->fPrice);
    PickVolumeField(pOrder->nVol);
    UpdateCalcGrid();
    return 1;
}

void CTradeBarFuturesM::PickSymbol()
{
    CSymbolDlgSearch dlg(NX_DEAL_FUTURE_M, this);
    if (vxDoModal(&dlg, this, 1, 0) != IDOK) return;
    CSymbolInfoFutOpt* leg1 = nullptr;
    CSymbolInfoFutOpt* leg2 = nullptr;
    int value1 = -1, value2 = -1;
    dlg.GetResultOption1(leg1, value1);
    dlg.GetResultOption2(leg2, value2);
    // A spread needs both contracts; with one missing the form is left untouched.
    if (!leg1 || !leg2) return;
    // Leg 2 is the later contract: buying it buys the spread.
    m_eSpreadBS = value2 == 1 ? NX_BS('B') : NX_BS('S');
    // Follows the setting of m_eSpreadBS, because the key update may price the spread by that side
    // when following is on.
    SelectComboItem(leg1->GetID(), leg2->GetID());
    ShowSide(m_eSpreadBS);
    ShowLegSides();
    ApplyDefaultVolume(0, 1, 0);
    ClearPrice();
}

// ---- sides ----------------------------------------------------------------------------

void CTradeBarFuturesM::OnBtnSpreadBuy()
{
    // The base handler runs first for the order's own side, then the legs follow. OnBtnSpreadSell
    // does the same for a sale.
    OnBtnBuy();
    SetSpreadSide(NX_BS('B'));
}

void CTradeBarFuturesM::OnBtnSpreadSell()
{
    OnBtnSell();
    SetSpreadSide(NX_BS('S'));
}

// Wraps the base so that a default side reaches the legs as well. If m_eBS comes out unset,
// SetSpreadSide keeps the former leg sides.
void CTradeBarFuturesM::ApplyDefaultBS(int nReason, int bOnlyIfUnset)
{
    CTradeBarCtxBase::ApplyDefaultBS(nReason, bOnlyIfUnset);
    SetSpreadSide(m_eBS);
}

// ---- price kinds and conditions ----------------------------------------------------------

int CTradeBarFuturesM::GetPriceKind() const
{
    for (int i = 0; i < 3; ++i)
        if (HasWindow(m_btnKind[i]) && m_btnKind[i].GetChecked()) return i;
    return KIND_LIMIT;
}

// NX_COND_NONE stands for "nothing selected", which MakeOrder refuses for a checked order.
NX_COND CTradeBarFuturesM::GetCond() const
{
    if (!HasWindow(m_cbCond)) return NX_COND_NONE;
    const int sel = m_cbCond.GetCurSel();
    return sel >= 0 ? static_cast<NX_COND>(m_cbCond.GetItemData(sel)) : NX_COND_NONE;
}

// Answers 0 and keeps the selection when the list has no such condition.
int CTradeBarFuturesM::SelectCond(NX_COND eCond)
{
    if (!HasWindow(m_cbCond)) return 0;
    for (int i = 0; i < m_cbCond.GetCount(); ++i) {
        if (static_cast<NX_COND>(m_cbCond.GetItemData(i)) != eCond) continue;
        m_cbCond.SetCurSel(i);
        return 1;
    }
    return 0;
}

// Gives -1 when nothing is selected; MakeOrder takes values below zero as a missing offset.
int CTradeBarFuturesM::GetOffset() const
{
    if (!HasWindow(m_cbOffset) || m_cbOffset.GetCurSel() < 0) return -1;
    return static_cast<int>(m_cbOffset.GetItemData(m_cbOffset.GetCurSel()));
}

// Limit forces ROD. Market and range replace only ROD, by IOC, so a chosen FOK survives the
// switch. The price field is not touched.
void CTradeBarFuturesM::SetPriceKind(int nKind)
{
    for (int i = 0; i < 3; ++i)
        if (HasWindow(m_btnKind[i])) m_btnKind[i].SetChecked(i == nKind);
    if (nKind == KIND_LIMIT) SelectCond(NX_COND_ROD);
    else if (GetCond() == NX_COND_ROD) SelectCond(NX_COND_IOC);
}

// Values other than limit and market are taken as range.
void CTradeBarFuturesM::ApplyPriceKind(int nKind)
{
    if (nKind == KIND_LIMIT) OnBtnLimit();
    else if (nKind == KIND_MARKET) OnBtnMarketKind();
    else OnBtnRangeMarket();
}

void CTradeBarFuturesM::OnBtnLimit()
{
    CStockKey* key = m_pStockKey[0];
    const double fit = key ? GetFitPrice(key, m_eSpreadBS) : 0.0;
    // -2147483648.0 is treated as "no price". Zero and negative numbers cannot serve as that mark,
    // since a spread may really trade there. Without a usable price the field is emptied, which
    // also removes a market text.
    if (key && TradeConnected() && fit != -2147483648.0 && HasWindow(m_ctrlPrice)) m_ctrlPrice.SetValue(fit);
    else ClearPrice();
    SetPriceKind(KIND_LIMIT);
    UpdateCalcGrid();
}

void CTradeBarFuturesM::OnBtnMarketKind() { TakeMarketKind(KIND_MARKET); }
void CTradeBarFuturesM::OnBtnRangeMarket() { TakeMarketKind(KIND_RANGE); }

// Market and range differ only in the text shown and the button checked.
void CTradeBarFuturesM::TakeMarketKind(int nKind)
{
    // The spread is priced by its own side.
    ShowMarketPriceText(nKind == KIND_MARKET ? 49017 : 49023, m_eSpreadBS);
    if (GetCond() == NX_COND_ROD) SelectCond(NX_COND_IOC);
    SetPriceKind(nKind);
    UpdateCalcGrid();
}

void CTradeBarFuturesM::OnBtnMarketSend()
{
    // Has to precede OnBtnOrder, because the order takes its price type from the kind buttons.
    OnBtnMarketKind();
    OnBtnOrder();
}

void CTradeBarFuturesM::OnCondChange()
{
    // ROD does not go with a market kind, so choosing it switches the form to limit and fills in a
    // fit price if there is one.
    if (GetCond() == NX_COND_ROD && GetPriceKind() != KIND_LIMIT) OnBtnLimit();
}

void CTradeBarFuturesM::OnOffsetChange() { UpdateCalcGrid(); }

void CTradeBarFuturesM::OnBtnBucket() { OrderBoxClicked(); }

void CTradeBarFuturesM::OnBtnSingle() { OnBtnMarket(521); }

void CTradeBarFuturesM::OnBtnCombo()
{
    OpenSpreadMarket();
}

double CTradeBarFuturesM::GetFitPrice(CStockKey* pKey, NX_BS eBS)
{
    return COrderUtil::GetFitPriceFutureM2(pKey, eBS, NX_DEAL_FUTURE_M);
}

// ---- margin -----------------------------------------------------------------------------

void CTradeBarFuturesM::UpdateCalcGrid()
{
    // Trims the stored ids in place; these are the texts UpdateSpreadKey compares and MakeOrder
    // sends.
    m_strLeg1.Trim();
    m_strLeg2.Trim();
    const int offset = GetOffset();
    double vol = 0;
    const bool sound = markets::EstimateQuantity(m_ctrlVol, &vol);  // none for a text the send refuses
    // Copies are passed to the margin function, so the stored legs stay as they are whatever the
    // call does with its arguments.
    CString id1 = m_strLeg1, id2 = m_strLeg2;
    // Without a key or a readable quantity the value is -1.0, which goes to MarginText in place of
    // an amount.
    const double margin = m_pStockKey[0] && sound ? CTradeUtility::CalcGuaranteeMoneyFuturesM(
                                               m_pStockKey[0], id1, id2, offset == NX_OFFSET_DAYTRADE ? 1 : 0, vol)
                                         : -1.0;
    const CString text = markets::MarginText(margin);
    ShowEstimateText(m_gridMargin, text, offset == NX_OFFSET_CLOSE);
}

// ---- the order ----------------------------------------------------------------------------

int CTradeBarFuturesM::MakeOrder(COrder* pOrder, int bCheck)
{
    if (!pOrder) return 0;
    pOrder->eType = NX_DEAL_FUTURE_M;
    pOrder->strTSID = m_strTSID;

    if (!TakeOrderAccount(pOrder, bCheck, kLogClass)) return 0;

    // The legs are written only with a key, so months that form no spread do not reach the order.
    if (m_pStockKey[0]) {
        pOrder->strProdID = m_strLeg1;
        pOrder->strProdID2 = m_strLeg2;
    }
    // Has to come before MergeOptFutID below, which gets the leg sides from the order.
    markets::SetOrderLegSides(*pOrder, NearSide(m_eSpreadBS), FarSide(m_eSpreadBS));

    if (bCheck && m_eBS == NX_BS('N')) return Fail("CHECK_BS", 49137, CString(), 0);
    // The order's own side is the user's choice and may be unset, which is why it is checked
    // although the legs always have a side.
    pOrder->eBS = m_eBS;
    pOrder->eTT = NX_TT_FUTURE_M;
    pOrder->eOT = static_cast<NX_OT>(0);
    // An order without a condition is refused rather than sent with the
    // list's error value as its condition.
    const NX_COND cond = GetCond();
    if (cond != NX_COND_NONE) pOrder->eCond = cond;
    else if (bCheck) return Fail("CHECK_COND", 49138, CString(), IDC_COND);

    char merged = 0;
    // Builds strProdName from the two leg ids and their sides. A non-zero answer refuses the order
    // only when checking.
    const int merge = pOrder->MergeOptFutID(pOrder->strProdName, merged, NX_DEAL_FUTURE_M, pOrder->strProdID,
                                            static_cast<char>(pOrder->varData.dsOptM.eBS1), pOrder->strProdID2,
                                            static_cast<char>(pOrder->varData.dsOptM.eBS2));
    if (bCheck && merge != 0)
        return Fail("CHECK_PROD", 0,
                    COrderUtil::OrderCheckErrorString(static_cast<ORDER_CHECK_ERROR>(-2), "", NX_TT_NONE),
                    IDC_TB_VOLUME);

    const double value = TypedQuantityValue();
    pOrder->nVol = TypedQuantityCount();
    if (bCheck && !CheckLotVolume(pOrder, value, NX_TT_FUTURE_M, kLogClass)) return 0;

    // Open or close, with or without the check flag.
    const int offset = GetOffset();
    if (offset < 0) return Fail("CHECK_OFFSET", 49138, CString(), IDC_OFFSET);
    pOrder->eOffset = pOrder->OffsetTrade = static_cast<NX_OFFSET>(offset);

    // An unchecked order ends here and keeps the price type and price it came with.
    if (!bCheck) return 1;
    pOrder->ePT = PriceTypeOfKind(GetPriceKind());
    if (pOrder->ePT != NX_PT_LIMIT) {
        // Under market and range the field holds a text, so no number is read from it.
        pOrder->fPrice = 0.0;
        return 1;
    }
    if (!CheckLimitPriceText(kLogClass, NX_DEAL_FUTURE_M)) return 0;
    // A spread's price may be zero or below; only an empty field is refused.
    if (m_ctrlPrice.GetValueText().IsEmpty()) return Fail("CHECK_PRICE", 49136, CString(), IDC_TB_PRICE);
    // Read only after the tests above have accepted the text.
    pOrder->fPrice = ShownPrice(NX_DEAL_FUTURE_M);
    return 1;
}

// ---- after a hand-on and the clears ------------------------------------------------------

void CTradeBarFuturesM::OnOrderSent(int nCode)
{
    if (nCode == 2) {
        // For these broker types the form stays filled in after code 2: neither the reset nor the
        // refresh below is run.
        if (m_nBrokerType == 5 || m_nBrokerType == 8 || m_nBrokerType == 11) return;
        ResetInput();
    } else {
        FillQuoteGrid(nCode);
    }
    ShowLegSides();
    UpdateCalcGrid();
}

void CTradeBarFuturesM::ResetInput()
{
    CDealMgr* mgr = DealMgr();
    CTradePriceSetting* settings = mgr ? mgr->GetTradeSetting() : nullptr;
    // Bit 0x01 stands for all groups; 0x80, 0x40, 0x10, 0x20 and 0x200 stand for lists, kind,
    // condition, offset and price. With 0x210 the condition and the price are reset, and the kind
    // returns to limit along with the price. Side and volume get their defaults whatever the
    // value, even without settings.
    const int clear = settings ? settings->GetTFXClearType() : 0;
    if (clear & (0x01 | 0x80)) InitProduct();
    ApplyDefaultBS(2, 0);
    if (clear & (0x01 | 0x40)) SetPriceKind(KIND_LIMIT);
    if (clear & (0x01 | 0x10)) SelectFirstEntry(m_cbCond);
    // Returns to the first entry of the list, as this form keeps no default offset of its own.
    if (clear & (0x01 | 0x20)) SelectFirstEntry(m_cbOffset);
    if (clear & (0x01 | 0x200)) {
        SetPriceKind(KIND_LIMIT);
        ClearPrice();
    }
    ApplyDefaultVolume(2, 0, 0);
    UpdateCalcGrid();
    if (HasWindow(m_gridMargin)) m_gridMargin.RedrawGrid();
}

// The full clear for codes other than 2. It does not ask for the clear type: product and months
// stay if still listed, the rest goes back to defaults.
void CTradeBarFuturesM::FillQuoteGrid(int nReason)
{
    InitProduct();
    SelectFirstEntry(m_cbOffset);
    if (GetPriceKind() != KIND_LIMIT) SetPriceKind(KIND_LIMIT);
    ClearPrice();
    ApplyDefaultVolume(nReason, 0, 0);
    SelectFirstEntry(m_cbCond);
    // Follows InitProduct, whose key update writes a margin for the new pair.
    ClearGrid(m_gridMargin);
    SendToBar(TBC_QUOTE_REFRESH, 0);
    ApplyClearSide(nReason);
}

// ---- accounts, bar mode, order box, persistence ------------------------------------------

int CTradeBarFuturesM::AccAdd(AccInfo* pAcc, int bApplyShared)
{
    // The last-account id is shared with CTradeBarFutures, so an account chosen in one form is the
    // starting point of the other.
    return AddAccountOfKind(pAcc, bApplyShared, 2, CDealMgr::strAccLastTradeIDFutOpt, 0);
}

void CTradeBarFuturesM::EnableDeal(int bEnable, void* pOrder)
{
    const bool accounts = HasWindow(m_cbAccount) && m_cbAccount.GetCount() > 0;
    if (!accounts) bEnable = 0;
    if (HasWindow(m_btnMarketSend)) m_btnMarketSend.EnableWindow(bEnable && m_nBarMode != 4);
    // Enabling sets the default side only if none is chosen yet, while disabling applies it in any
    // case. Both go through the override above, so the legs follow.
    if (bEnable) ApplyDefaultBS(4, 1);
    else ApplyDefaultBS(3, 0);
    CTradeBarCtxBase::EnableDeal(bEnable, pOrder);
}

int CTradeBarFuturesM::SetBarMode(int nMode) { return SetBarModeAndRelayout(nMode); }

int CTradeBarFuturesM::UpdateBucketButton(int)
{
    // The argument is ignored; callers set m_bOrderBox beforehand.
    return SyncOrderBoxButton();
}

void CTradeBarFuturesM::DoPropExchange(CXTPPropExchange* pPX)
{
    // The section name is the same as in CTradeBarFutures.
    ExchangeInSection(pPX, "TradeFutures");
}

// ---- messages -------------------------------------------------------------------------------

LRESULT CTradeBarFuturesM::OnTradeCtxCommand(WPARAM wParam, LPARAM)
{
    // Only the missing-accounts notice is acted on. A rebuilt tree is noticed later instead,
    // through the generation test in SelectComboItem and LiveProduct.
    if (static_cast<int>(static_cast<INT_PTR>(wParam)) != TBC_NO_ACCOUNTS) return 1;
    ReportNoAccounts();
    return 1;
}

LRESULT CTradeBarFuturesM::OnSelectNotify(WPARAM wParam, LPARAM lParam)
{
    // A picked price is a number and so belongs to the limit kind.
    if (PriceFieldPicked(wParam, lParam, m_chkFollow)) SetPriceKind(KIND_LIMIT);
    if (wParam == 1) UpdateCalcGrid();
    return 1;
}

LRESULT CTradeBarFuturesM::OnQuoteNotify(WPARAM wParam, LPARAM lParam)
{
    // Notices are matched against the id of the spread key, not of a single leg; the price is then
    // renewed by the current kind.
    if (FollowQuoteNotice(wParam, lParam, KeyId(m_pStockKey[0]), m_chkFollow)) ApplyPriceKind(GetPriceKind());
    return 1;
}

BOOL CTradeBarFuturesM::PreTranslateMessage(MSG* pMsg)
{
    return EnterInOrderFields(pMsg, 1, 1) || CTradeBarCtxBase::PreTranslateMessage(pMsg);
}

// ---- spin steps ---------------------------------------------------------------------------

double CTradeBarFuturesM::GetTableValue(int nDirection, int nSteps, unsigned long userData, double value)
{
    return TableStep(NX_DEAL_FUTURE_M, NX_TT_FUTURE_M, nDirection, nSteps, userData, value);
}

int CTradeBarFuturesM::GetTableIndex(double) { return 0; }

int CTradeBarFuturesM::GetTableDecimals(unsigned long userData)
{
    return PriceFieldDecimals(userData);
}
