/*
 * Adds the futures choices to the shared compact form: three price kinds, the condition and offset
 * lists, and a margin cell. m_info is the state they share: the kind buttons, the lists, a typed
 * price and the sub-panel write to it, and RefreshOptions fits the lists to it and then reads back
 * what they show. Quotes update the key and, while the price follows them, the price field.
 * ReadLots and KeepTypedLots carry the typed quantity into an order, and EndFill puts a quantity
 * and a side into the form.
 */
#include "mini/MiniHVRFutForm.h"

#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "frame/TradeConfigInfo.h"
#include "frame/TradePriceSetting.h"
#include "markets/FuturesOrderRules.h"
#include "markets/QuoteFollow.h"
#include "mini/SubCtrlBase.h"
#include "order/Order.h"
#include "order/OrderUtil.h"
#include "ridavuv/StockKey.h"
#include "rivu/VxtButtonTheme.h"

IMPLEMENT_DYNAMIC(CMiniHVRFutForm, CMiniHVRForm)

BEGIN_MESSAGE_MAP(CMiniHVRFutForm, CMiniHVRForm)
    ON_CBN_SELCHANGE(CMiniHVRFutForm::IDC_COND, OnSelchangeOptions)
    ON_CBN_SELCHANGE(CMiniHVRFutForm::IDC_OFFSET, OnSelchangeOptions)
    ON_BN_CLICKED(CMiniHVRFutForm::IDC_KIND_LIMIT, OnBtnLimit)
    ON_BN_CLICKED(CMiniHVRFutForm::IDC_KIND_MARKET, OnBtnMarket)
    ON_BN_CLICKED(CMiniHVRFutForm::IDC_KIND_RANGE, OnBtnRangeMarket)
    ON_MESSAGE(WM_USER + 100, OnQuoteNotify)
    ON_MESSAGE(WM_VXT_SELECT_NOTIFY, OnSelectNotify)
    ON_MESSAGE(WM_SUBCTRL_REPORT, OnSubPanelNotify)
END_MESSAGE_MAP()

namespace {

bool HasWindow(const CWnd& w) { return ::IsWindow(w.GetSafeHwnd()) != 0; }

// The kind buttons by place: limit, market, range market.
constexpr int kKinds[3] = {NX_PT_LIMIT, NX_PT_MARKET, NX_PT_RANGE_MARKET};
// Index i means the same kind here, in kKinds and in m_btnKind, so a change of order in one must
// be made in all three.
constexpr UINT kKindIds[3] = {CMiniHVRFutForm::IDC_KIND_LIMIT, CMiniHVRFutForm::IDC_KIND_MARKET,
                              CMiniHVRFutForm::IDC_KIND_RANGE};

}  // namespace

// Valid options stand in m_info before any control exists, so code that runs before the lists are
// filled finds a usable kind, condition and offset.
CMiniHVRFutForm::CMiniHVRFutForm(UINT nIDTemplate, CWnd* pParentWnd) : CMiniHVRForm(nIDTemplate, pParentWnd)
{
    m_info.m_nPriceType = NX_PT_LIMIT;
    m_info.m_nCond = NX_COND_ROD;
    m_info.m_nOffset = NX_OFFSET_AUTO;
}

CMiniHVRFutForm::~CMiniHVRFutForm() = default;

void CMiniHVRFutForm::DoDataExchange(CDataExchange* pDX)
{
    CMiniHVRForm::DoDataExchange(pDX);
    auto bind = [&](UINT id, CWnd& ctrl) {
        if (GetDlgItem(static_cast<int>(id)) && !ctrl.GetSafeHwnd()) DDX_Control(pDX, static_cast<int>(id), ctrl);
    };
    for (int i = 0; i < 3; ++i) bind(kKindIds[i], m_btnKind[i]);
    bind(IDC_COND, m_cbCond);
    bind(IDC_OFFSET, m_cbOffset);
    bind(IDC_MARGIN, m_gridMargin);
}

// ---- set-up ------------------------------------------------------------------------

BOOL CMiniHVRFutForm::OnInitDialog()
{
    // The base step comes first because the controls are bound through the dialog's data exchange,
    // and the steps below pass over whatever has no window.
    CMiniTradeBase::OnInitDialog();
    InitBtnBuySell();
    InitLabels();
    ResetInput(1);
    // Follows ResetInput because the button's theme is chosen from the side that the reset leaves
    // behind.
    InitSendButton();
    if (HasWindow(m_btnKind[2])) {
        auto* theme = new CVxtButtonTheme(1);
        theme->SetTextSPBorder(TRUE);
        m_btnKind[2].SetTheme(theme);
    }
    InitFonts(0);
    InitQuoteBtn();
    InitOptionLists();
    InitVolSelect(PriceTradeType());
    InitPriceSelect(this, PriceTradeType());
    LayoutForBroker();
    InitMarginGrid();
    if (HasWindow(m_ctrlSelQ)) m_ctrlSelQ.SetNotifyWindow(GetSafeHwnd());
    if (HasWindow(m_chkFollow)) m_chkFollow.ShowWindow(SW_HIDE);
    InitSim();
    return FALSE;  // the framework sets no focus
}

void CMiniHVRFutForm::InitOptionLists()
{
    if (BrokerType() == 11 && HasWindow(m_btnKind[0])) m_btnKind[0].SetWindowText(LoadResString(49013));
    // Both lists are filled before ReadOptions, which takes their selections into m_info; read
    // earlier, they would only give the fallback values.
    FillOffsetList();
    FillCondList();
    ReadOptions();
}

void CMiniHVRFutForm::InitMarginGrid()
{
    if (!HasWindow(m_gridMargin)) return;
    LOGFONT lf{};
    if (CFont* f = GetFont()) f->GetLogFont(&lf);
    const int extra = MarginFontExtra();
    // A font height may be negative, so the extra is applied away from zero and the sign is
    // dropped for the grid. With an extra of 2, a height of -12 becomes -14 and one of 12 becomes
    // 14; both give 14.
    const int height = lf.lfHeight < 0 ? lf.lfHeight - extra : lf.lfHeight + extra;
    m_gridMargin.SetGridSize(1, 1);
    m_gridMargin.SetLineType(1);
    m_gridMargin.SetGridColor(0xB1B3B6, 0xFFFFFF);
    m_gridMargin.SetFontHeight(height < 0 ? -height : height);
    m_gridMargin.SetTextFormat(0, 2086);
}

// ---- price kinds -------------------------------------------------------------------

int CMiniHVRFutForm::GetCheckedKind() const
{
    // Gives -1 when no button is checked, which callers treat as a case of its own and not as the
    // limit kind.
    for (int i = 0; i < 3; ++i)
        if (HasWindow(m_btnKind[i]) && m_btnKind[i].GetChecked()) return kKinds[i];
    return -1;
}

// A value outside the three kinds unchecks every button but leaves m_nPriceType as it was, so
// GetCheckedKind can say -1 while m_info still names the last kind. The condition is then fitted
// to the kind kept in m_info, not to nPT.
void CMiniHVRFutForm::SetPriceKind(int nPT)
{
    for (int i = 0; i < 3; ++i)
        if (HasWindow(m_btnKind[i])) m_btnKind[i].SetChecked(kKinds[i] == nPT);
    if (nPT == NX_PT_LIMIT || nPT == NX_PT_MARKET || nPT == NX_PT_RANGE_MARKET) m_info.m_nPriceType = nPT;
    m_info.m_nCond = markets::CondOfPriceType(static_cast<NX_PT>(m_info.m_nPriceType), static_cast<NX_COND>(m_info.m_nCond));
}

// Reads the kind from m_info and not from the buttons, so the kind has to be stored before this is
// called.
void CMiniHVRFutForm::SetPriceByCurrentKind()
{
    SetPriceByKind(PriceTradeType(), static_cast<NX_PT>(m_info.m_nPriceType), GetBuySell(), static_cast<NX_BS>('N'));
}

// The kind is settled first, since the price, the lists and the margin that follow are worked out
// from it. The two market handlers keep the same order.
void CMiniHVRFutForm::OnBtnLimit()
{
    m_info.m_nPriceType = NX_PT_LIMIT;
    SetPriceKind(NX_PT_LIMIT);
    SetPriceByCurrentKind();
    RefreshOptions();
    UpdateMargin();
}

void CMiniHVRFutForm::OnBtnMarket()
{
    m_info.m_nPriceType = NX_PT_MARKET;
    SetPriceKind(NX_PT_MARKET);
    SetPriceByCurrentKind();
    RefreshOptions();
    UpdateMargin();
}

void CMiniHVRFutForm::OnBtnRangeMarket()
{
    m_info.m_nPriceType = NX_PT_RANGE_MARKET;
    SetPriceKind(NX_PT_RANGE_MARKET);
    SetPriceByCurrentKind();
    RefreshOptions();
    UpdateMargin();
}

// ---- the option lists ----------------------------------------------------------------

NX_COND CMiniHVRFutForm::GetNextCond()
{
    const NX_COND current = static_cast<NX_COND>(markets::SelectedItemData(&m_cbCond, NX_COND_NONE));
    const int checked = GetCheckedKind();
    int read = 0;
    const TradeBarSetting rec = markets::FutBarSetting(OptionDeal(), 15, &read);
    // NextCond only distinguishes no kind (-1), limit (0) and market (1); market and range market
    // both count as 1.
    return markets::NextCond(current, checked < 0 ? -1 : checked == NX_PT_LIMIT ? 0 : 1, rec, read);
}

void CMiniHVRFutForm::FillCondList()
{
    if (!HasWindow(m_cbCond)) return;
    // Worked out before the refill, because GetNextCond starts from the selection that the refill
    // replaces.
    const NX_COND next = GetNextCond();
    const int mask = markets::FutBarSetting(OptionDeal(), 15, nullptr).Cond;
    markets::FillCondList(&m_cbCond, mask, GetCheckedKind() == NX_PT_LIMIT, next);
}

// A condition the list does not offer falls back to the first entry, and m_info is changed to
// match it. An empty list changes nothing, so m_info then keeps a condition that is not on show.
void CMiniHVRFutForm::SelectCond(int nCond)
{
    if (!HasWindow(m_cbCond)) return;
    if (markets::SelectItemWithData(&m_cbCond, static_cast<DWORD_PTR>(nCond))) return;
    if (m_cbCond.GetCount() == 0) return;
    m_cbCond.SetCurSel(0);
    m_info.m_nCond = static_cast<int>(m_cbCond.GetItemData(0));
}

// Unlike SelectCond, this has no fallback to the first entry and leaves m_info untouched.
void CMiniHVRFutForm::SelectOffset(int nOffset)
{
    if (HasWindow(m_cbOffset)) markets::SelectItemWithData(&m_cbOffset, static_cast<DWORD_PTR>(nOffset));
}

// A list without a usable selection counts as ROD or as the automatic offset. Whatever m_info held
// before is overwritten, so a value meant to last must first be selected in its list.
void CMiniHVRFutForm::ReadOptions()
{
    m_info.m_nCond = markets::SelectedItemData(&m_cbCond, NX_COND_ROD);
    m_info.m_nOffset = markets::SelectedItemData(&m_cbOffset, NX_OFFSET_AUTO);
    UpdateMargin();
}

// With no list or no checked kind there is nothing to compare, and the list passes as fitting. A
// limit kind whose mask has bit 1 set does not fit a list without ROD, and a market kind does not
// fit a list that holds it. An empty list fits a market kind.
bool CMiniHVRFutForm::CondListFitsKind() const
{
    if (!HasWindow(m_cbCond)) return true;
    const int kind = GetCheckedKind();
    if (kind < 0) return true;
    bool rod = false;
    for (int i = 0; i < m_cbCond.GetCount(); ++i) rod = rod || m_cbCond.GetItemData(i) == NX_COND_ROD;
    // The limit kind offers ROD when the service's mask does; a market kind never.
    const bool rodOffered = (markets::FutBarSetting(OptionDeal(), 15, nullptr).Cond & 1) != 0;
    return kind == NX_PT_LIMIT ? rod == rodOffered : !rod;
}

void CMiniHVRFutForm::RefreshOptions()
{
    // A list that no longer fits the price kind is rebuilt before the
    // condition is chosen in it: a market kind's list holds no ROD to pick,
    // and the limit kind's holds it again.
    if (!CondListFitsKind()) FillCondList();
    SelectCond(m_info.m_nCond);
    // Either bit is enough: a clear word of 0x12 enters through 0x10, while 0x02 does not. The
    // condition is selected before the refill because FillCondList derives the next one from the
    // current selection.
    if (ClearType() & (0x01 | 0x10)) {
        SelectCond(m_info.m_nCond);
        FillCondList();
    }
    SelectOffset(m_info.m_nOffset);
    UpdateMargin();
    // Comes last so that m_info ends up with what the lists really show, including any fallback
    // made on the way.
    ReadOptions();
}

void CMiniHVRFutForm::ShowMargin(const CString& strText)
{
    if (!HasWindow(m_gridMargin)) return;
    // A closing order shows an empty cell whatever text is passed in.
    if (m_info.m_nOffset == NX_OFFSET_CLOSE) m_gridMargin.ClearAll();
    else m_gridMargin.SetGridString(strText, 0, 0);
    m_gridMargin.RedrawGrid();
}

void CMiniHVRFutForm::EndFill(int32_t nVol, NX_BS eBS, const markets::TypedQuantity& typed)
{
    // An unsound text goes back into the field as typed instead of being replaced by nVol, so the
    // trader can see and correct it.
    if (typed.kind == markets::TypedQuantity::UNSOUND) {
        markets::RetypeField(m_ctrlSelQ, typed.text);
    } else {
        if (HasWindow(m_ctrlSelQ)) m_ctrlSelQ.SetValue(nVol);
        // A quantity of 0 is not left standing: the default volume takes over.
        if (nVol == 0) ResetDefaultVol(0, 1, 0);
    }
    if (HasWindow(m_ctrlSelQ) && m_ctrlSelQ.GetEdit()->GetSafeHwnd()) m_ctrlSelQ.GetEdit()->SetFocus();
    SetBuySell(eBS);
    UpdateMargin();
}

// Applies only to a symbol-sync order for the form's own product and side; otherwise the result is
// empty and the order keeps its quantity. Only a sound text replaces nVol. The reading is returned
// in each case because EndFill needs it to decide what the field shows.
markets::TypedQuantity CMiniHVRFutForm::KeepTypedLots(COrder* pOrder, int bOwnProductAndSide)
{
    if (!IsSyncOrder(*pOrder) || !bOwnProductAndSide) return {};
    const markets::TypedQuantity typed = markets::ReadTypedQuantity(m_ctrlSelQ, 0);
    if (typed.kind == markets::TypedQuantity::SOUND) pOrder->nVol = static_cast<int32_t>(typed.value);
    return typed;
}

// Writes nVol even when the quantity is then refused, so the order may be used only after a 1. The
// product id must already be in the order, as the last message quotes it.
int CMiniHVRFutForm::ReadLots(COrder* pOrder, LPCSTR where)
{
    if (!CheckTypedVolume(where)) return 0;
    const double value = TypedVolume();
    pOrder->nVol = VolumeValue();
    CString msg;
    // A difference means that VolumeValue cut something: 2.5 became 2, or 3000000000 became 0. It
    // is tested first, so that such a large number is not reported as zero. An empty field gives 0
    // on both sides and falls to the next test.
    if (static_cast<double>(pOrder->nVol) != value)
        msg = COrderUtil::OrderCheckErrorString(static_cast<ORDER_CHECK_ERROR>(-12), "", static_cast<NX_TT>(999));
    else if (pOrder->nVol <= 0)
        msg = LoadResString(49135);
    else if (!pOrder->CheckVolValid(m_pKey))
        msg = COrderUtil::OrderCheckErrorString(static_cast<ORDER_CHECK_ERROR>(-11), pOrder->strProdID, PriceTradeType());
    return msg.IsEmpty() ? 1 : Refuse(where, "CHECK_VOL", msg, IDC_MINI_QTY);
}

// ---- notices -------------------------------------------------------------------------

void CMiniHVRFutForm::OnSelchangeOptions() { ReadOptions(); }

LRESULT CMiniHVRFutForm::OnQuoteNotify(WPARAM wParam, LPARAM lParam)
{
    if (m_pKey) {
        // The key takes in the notice before the price is set, so that a following price is worked
        // out from the new quote.
        m_pKey->OnQDSDataNotify(static_cast<int>(wParam), reinterpret_cast<const char*>(lParam));
        // Another symbol's quote says nothing of this product's price.
        if (IsFollowing() && markets::IsQuoteNoticeOf(wParam, lParam, KeyId(m_pKey))) SetPriceByCurrentKind();
    }
    return 1;
}

LRESULT CMiniHVRFutForm::OnSelectNotify(WPARAM wParam, LPARAM lParam)
{
    // A price the trader enters is a limit price, and the quotes no longer move it.
    const bool price = markets::PriceEntered(wParam, lParam, m_ctrlSelP.GetSafeHwnd(), m_chkFollow);
    if (wParam == 1) {
        // The kind turns to limit, but SetPriceByCurrentKind is not called as it is in OnBtnLimit,
        // because it would overwrite the price just entered.
        if (price) {
            m_info.m_nPriceType = NX_PT_LIMIT;
            SetPriceKind(NX_PT_LIMIT);
            RefreshOptions();
        }
        UpdateMargin();
    }
    return 1;
}

LRESULT CMiniHVRFutForm::OnSubPanelNotify(WPARAM wParam, LPARAM lParam)
{
    const auto* info = reinterpret_cast<const CMiniTradeInfo*>(lParam);
    if (!info) return 0;
    // Only this code carries a condition and an offset to take over; the sender's price kind is
    // not copied. Any other code with a record merely has the margin worked out again, and a null
    // record is answered with 0.
    if (wParam == 50091) {
        m_info.m_nCond = info->m_nCond;
        m_info.m_nOffset = info->m_nOffset;
    }
    UpdateMargin();
    return 1;
}
