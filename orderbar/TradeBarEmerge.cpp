/*
 * Runs the order form for emerging-board stocks, from the typed code to a filled COrder. The typed
 * text is resolved to a full id and opened as the stock key in m_pStockKey[0], which the broker
 * list, info grid, follow price and spin steps then read. Code that sets the symbol only writes
 * the edit; the edit's change notice leads to LoadSymbol, which swaps the key and resets volume
 * and price, so values meant to survive must be written afterwards. The unit combo decides the
 * volume picker, the spin limit and the order's eETT. MakeOrder reads the controls again when an
 * order is built.
 */
#include "orderbar/TradeBarEmerge.h"

#include "orderbar/TradeBar.h"

#include "common/TradeSymbolUtil.h"
#include "common/TradeUnitConverter.h"
#include "common/TradeUtility.h"
#include "common/VxtPricePicker2.h"
#include "common/VxtVolPicker.h"
#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "frame/TradeColor.h"
#include "frame/TradeConfigInfo.h"
#include "frame/TradePriceSetting.h"
#include "markets/EmergeRules.h"
#include "markets/QuoteFollow.h"
#include "nxproxy/NXPRecords.h"
#include "order/Order.h"
#include "order/OrderUtil.h"
#include "order/StockMgr2.h"
#include "ridavuv/StockKey.h"
#include "symbols/SymbolDlgSearch.h"
#include "vxcommon/vxCommon.h"
#include "vxsproxy/VXSProxy.h"
#include "vxutil/VxLogMgr.h"
#include "xtp/XTPPropExchange.h"

#include <cmath>
#include <cstring>

IMPLEMENT_DYNCREATE(CTradeBarEmerge, CTradeBarCtxBase)

namespace {

constexpr const char* kLogClass = "CTradeBarEmerge";
constexpr int kSymbolType = 12;         // the emerging board's symbol type

// A control member has no handle until it is bound to a dialog item, and most MFC window calls
// assert without one, so handlers test this first.
bool HasWindow(const CWnd& w) { return w.GetSafeHwnd() != nullptr; }

}  // namespace

BEGIN_MESSAGE_MAP(CTradeBarEmerge, CTradeBarCtxBase)
    ON_EN_CHANGE(IDC_TB_SYMBOL, OnChangeSymbol)
    ON_EN_KILLFOCUS(IDC_TB_SYMBOL, OnKillFocusSymbol)
    ON_CBN_SELCHANGE(CTradeBarEmerge::IDC_UNIT, OnSelchangeUnit)
    ON_BN_CLICKED(IDC_TB_ORDERBOX, OnBtnOrderBox)
    ON_BN_CLICKED(CTradeBarEmerge::IDC_FITPRICE, OnBtnFitPrice)
    ON_MESSAGE(WM_USER + 100, OnQuoteNotify)
    ON_MESSAGE(WM_VXT_SELECT_NOTIFY, OnSelectNotify)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CTradeBarEmerge::CTradeBarEmerge() = default;
CTradeBarEmerge::~CTradeBarEmerge() = default;

void CTradeBarEmerge::DoDataExchange(CDataExchange* pDX)
{
    CTradeBarCtxBase::DoDataExchange(pDX);
    BindControls(pDX, {{IDC_FITPRICE, &m_btnFitPrice}, {IDC_UNIT, &m_cbUnit}, {IDC_NAME, &m_lblName},
                       {IDC_TB_SYMBOL, &m_editSymbol}, {IDC_FOLLOW, &m_chkFollow}, {IDC_INFO, &m_gridInfo}});
}

void CTradeBarEmerge::WriteLog(LPCSTR tag, const CString& text)
{
    if (CVxLogMgr* log = LogMgr()) log->WriteLog(kLogClass, tag, text);
}

// A non-zero nMsg picks a string resource and strText is ignored; pass 0 to show a ready-made
// text, as the volume checks do. MakeOrder returns this result directly to its caller.
int CTradeBarEmerge::Fail(LPCSTR tag, UINT nMsg, const CString& strText, UINT nFocus)
{
    return RefuseOrder(kLogClass, tag, nMsg ? LoadResString(nMsg) : strText, nFocus);
}

// Reads the edit at the moment of the call, so the id can already differ from the one
// m_pStockKey[0] was opened with. Without an edit window the empty text is resolved.
CString CTradeBarEmerge::ResolveTyped(int) const
{
    CString text;
    if (HasWindow(m_editSymbol)) m_editSymbol.GetWindowText(text);
    return markets::EmergeFullID(text, 0);
}

int CTradeBarEmerge::GetUnitData() const
{
    if (!HasWindow(m_cbUnit)) return 0;
    const int sel = m_cbUnit.GetCurSel();
    return sel >= 0 ? static_cast<int>(m_cbUnit.GetItemData(sel)) : 0;
}

void CTradeBarEmerge::ClearPrice() { ClearPriceField(); }

// ---- set-up ---------------------------------------------------------------------

BOOL CTradeBarEmerge::OnInitDialog()
{
    CTradeBarCtxBase::OnInitDialog();
    // Bit 0x02 is clear in this value, so the NewVolPicker calls below choose between layouts 7
    // and 8. It has to be set before ApplyUnit, which builds the first picker.
    m_nFlags = 1;
    if (HasWindow(m_cbUnit)) {
        m_cbUnit.ResetContent();
        // The data is attached through the index AddString returns, so it stays with its text
        // wherever the combo places the entry. GetUnitData reports this 0 or 1, and MakeOrder
        // turns it into eETT.
        m_cbUnit.SetItemData(m_cbUnit.AddString(LoadResString(48900)), 0);
        m_cbUnit.SetItemData(m_cbUnit.AddString(LoadResString(48901)), 1);
        m_cbUnit.SetCurSel(0);
    }
    // An empty id looks up no converter, so the form starts with the unit combo enabled.
    ApplyUnit(GetUnitData(), CString(), 1);
    if (HasWindow(m_ctrlVol)) {
        NewVolPicker();
        m_ctrlVol.SetSpinTableProvider(this);
        m_ctrlVol.SetSpinRange(-32767, 32767, 1);
        ApplyDefaultVolume(0, 1, 0);
    }
    SetupPriceField(7, 1);
    OpenForm(0, 1);
    if (HasWindow(m_lblName)) {
        m_lblName.m_clrText = GetColor(19);
        m_lblName.m_nHeight = 16;
        m_lblName.RebuildFont(TRUE);
    }
    for (int i = 0; i < 6; ++i) {
        if (s_marketIDs[i] != 525 || !HasWindow(m_btnMarket[i])) continue;
        m_btnMarket[i].SetChecked(TRUE);
        m_btnMarket[i].SetFocus();
    }
    SetupInfoGrid();
    // Registered by window handle; OnDestroy removes the same handle, so the two calls must stay
    // paired.
    if (CStockMgr2* stocks = StockMgr()) stocks->AddNotifyWnd(GetSafeHwnd(), 1);
    // Bar mode 5 turns the order box on, and this must happen before the button is brought into
    // line with the state.
    if (m_nBarMode == 5) m_bOrderBox = 1;
    UpdateBucketButton(m_bOrderBox);
    if (HasWindow(m_chkFollow)) m_chkFollow.ShowWindow(SW_HIDE);
    // The recommending brokers of the product are the trader's to choose and
    // the order reads the choice, so their label and list are shown; hidden,
    // every order went to the whole market while the product listed brokers.
    for (UINT id : {UINT(IDC_BROKER_LABEL), UINT(IDC_BROKER)})
        if (CWnd* w = GetDlgItem(id)) w->ShowWindow(SW_SHOW);
    ClearGrid(m_gridInfo);
    // FALSE stops the dialog manager from assigning the default focus, which would take it away
    // from the market button focused above.
    return FALSE;
}

void CTradeBarEmerge::SetupInfoGrid()
{
    if (!HasWindow(m_gridInfo)) return;
    m_gridInfo.SetLineType(1);
    m_gridInfo.SetGridColor(0xB1B3B6, 0xFFFFFF);
    m_gridInfo.SetFontHeight(12);
    const UINT left = DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER, centred = left | DT_CENTER;
    // Takes columns before rows, the reverse of SetGridSize, so set(3, 1, ...) means three columns
    // in one row. The grid is sized first, then widths and formats are assigned by position from
    // index 0.
    auto set = [&](int cols, int rows, std::initializer_list<int> widths, std::initializer_list<UINT> formats) {
        m_gridInfo.SetGridSize(rows, cols);
        int i = 0;
        for (int w : widths) m_gridInfo.SetColWidth(i++, w);
        i = 0;
        for (UINT f : formats) m_gridInfo.SetTextFormat(i++, f);
    };
    switch (m_nBrokerType) {
    case 5: set(3, 1, {63, 63, 0}, {left, left, left}); break;
    case 7: set(3, 1, {0, 0, 0}, {centred, centred, centred}); break;
    case 8: set(1, 1, {0}, {left}); break;
    case 10: set(2, 2, {0, 0}, {left, left}); break;
    case 13: set(1, 2, {CTradeUtility::ScaleByDPI(135)}, {left, left}); break;
    default: set(3, 1, {0, 0, 0}, {centred, centred, centred}); break;
    }
}

void CTradeBarEmerge::CreateFonts()
{
    // For other broker types the base version is not called either, so the symbol edit keeps the
    // font it has.
    if (m_nBrokerType != 5 && m_nBrokerType != 11 && m_nBrokerType != 13) return;
    CTradeBarCtxBase::CreateFonts();
    // Must follow the base call, so that m_fontEdit is handed to the edit only after the fonts
    // have been set up.
    if (CWnd* edit = GetDlgItem(IDC_TB_SYMBOL)) edit->SetFont(&m_fontEdit);
}

// WM_DESTROY reaches a parent before its child windows are destroyed, so the broker combo can
// still give back the pointers it holds. Freeing them later would find no combo to read.
void CTradeBarEmerge::OnDestroy()
{
    if (CStockMgr2* stocks = StockMgr()) stocks->RemoveNotifyWnd(GetSafeHwnd());
    ClearBrokers();
    CTradeBarCtxBase::OnDestroy();
}

// ---- symbol --------------------------------------------------------------------

void CTradeBarEmerge::OnChangeSymbol() { LoadSymbol(); }

// Runs on each change of the symbol edit and again on Enter in it. An unchanged symbol keeps its
// key and broker list, but volume and price are still reset.
void CTradeBarEmerge::LoadSymbol()
{
    const CString id = ResolveTyped(kSymbolType);
    // A reference to the member itself, so assigning key also updates what RefillBrokers and
    // RefreshInfoGrid read.
    CStockKey*& key = m_pStockKey[0];
    if (!id.IsEmpty()) {
        if (!(key && key->IsMyID(id))) {
            delete key;
            // Nulled at once, so that nothing called before the new key is assigned can reach the
            // deleted one.
            key = nullptr;
            if (HasWindow(m_lblName)) m_lblName.RefreshText(markets::EmergeSymbolName(id));
            key = OpenStockKey(id);
            // Comes after the new key is stored, because the list is built from m_pStockKey[0].
            RefillBrokers();
        }
    } else {
        if (HasWindow(m_lblName)) {
            CString shown;
            m_lblName.GetWindowText(shown);
            // The name is rewritten only if one is showing, which spares a refresh for each
            // keystroke of an incomplete code.
            if (!shown.IsEmpty()) m_lblName.RefreshText("");
        }
        // Brokers are reloaded only when a key was really dropped; with no earlier key there is no
        // symbol whose list must go.
        if (key) {
            delete key;
            key = nullptr;
            RefillBrokers();
        }
    }
    ApplyDefaultVolume(0, 1, 0);
    ClearPrice();
    RefreshInfoGrid();
    FollowSettingCheck(m_chkFollow, NX_DEAL_EMERGE);
    if (HasWindow(m_chkFollow) && m_chkFollow.GetCheck() == BST_CHECKED) {
        // The quote is brought up to date first, because the follow price is computed from the
        // key.
        if (key) key->UpdateQuote();
        ApplyFollowPrice();
    }
    // Also runs for an empty id, which unlocks a unit combo that the previous symbol's converter
    // had disabled.
    ApplyUnit(GetUnitData(), id, 1);
    if (key) PriceToOrder(&m_editSymbol, NX_DEAL_EMERGE, id, "");
}

// Frees the broker copies before CB_RESETCONTENT, which would drop the only pointers to them. The
// entry with data 0 is harmless here, since deleting a null pointer does nothing. If the combo
// reports an error, the count is -1 and the loop does not run.
void CTradeBarEmerge::ClearBrokers()
{
    CWnd* combo = GetDlgItem(IDC_BROKER);
    if (!combo) return;
    const int n = static_cast<int>(combo->SendMessage(CB_GETCOUNT));
    for (int i = 0; i < n; ++i)
        delete reinterpret_cast<CBrokerInfoData*>(combo->SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(i)));
    combo->SendMessage(CB_RESETCONTENT);
}

void CTradeBarEmerge::RefillBrokers()
{
    ClearBrokers();
    CWnd* combo = GetDlgItem(IDC_BROKER);
    CStockKey* key = m_pStockKey[0];
    if (combo && key) {
        key->UpdateQuote();
        if (CStockKey::GetInfoData(1)) {
            const int first = static_cast<int>(combo->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(LoadResString(49025).GetString())));
            // Data 0 marks the entry that names no broker; MakeOrder turns it into empty broker
            // fields.
            combo->SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(first), 0);
            for (const auto& shared : markets::EmergeBrokers(key)) {
                // The list owns a copy of each broker (deleted by ClearBrokers).
                auto* broker = new CBrokerInfoData(*shared);
                CString text;
                text.Format("%s %s", broker->m_strID.GetString(), broker->GetDisplay().GetString());
                const int item = static_cast<int>(combo->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetString())));
                // CB_ADDSTRING reports failure with a negative value. The copy then has no list
                // entry to own it, so it is deleted here.
                if (item < 0) {
                    delete broker;
                    continue;
                }
                combo->SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(broker));
            }
        }
    }
    // Selecting an entry matters to MakeOrder, which leaves the order's broker fields untouched
    // when the selection is -1.
    if (combo && combo->SendMessage(CB_GETCOUNT) > 0) combo->SendMessage(CB_SETCURSEL, 0);
    SendToBar(TBC_QUOTE_REFRESH, 0);
}

void CTradeBarEmerge::NewVolPicker()
{
    if (!HasWindow(m_ctrlVol)) return;
    // Bit 0x02 wins over the unit; otherwise odd lots (data 1) get layout 7 and board lots (data
    // 0) layout 8. The unit is read from the combo, so a caller changing it must do so before this
    // call.
    const int layout = (m_nFlags & 0x02) ? 9 : GetUnitData() ? 7 : 8;
    m_ctrlVol.SetPicker(new CVxtVolPicker(&m_ctrlVol, layout, 1), 1);
    m_ctrlVol.SetSpinTableProvider(this);
}

// A symbol with a unit converter is held at entry 0 and the combo is disabled; without one the
// user may choose. Pass bApplyDefault as 0 to keep a volume already in the field, as
// OnQuotePickSymbol does.
void CTradeBarEmerge::ApplyUnit(int nUnitData, const CString& strID, int bApplyDefault)
{
    CWnd* label = GetDlgItem(IDC_VOL_LABEL);
    if (label) label->SetWindowText(LoadResString(nUnitData == 1 ? 49166 : 49165));
    CDealMgr* mgr = DealMgr();
    CTradeUnitConverter* conv = (!strID.IsEmpty() && mgr) ? mgr->GetTradeUnitConverter(strID) : nullptr;
    if (HasWindow(m_cbUnit)) {
        if (conv) {
            // Setting the selection from code sends no CBN_SELCHANGE, so this does not re-enter
            // OnSelchangeUnit.
            m_cbUnit.SetCurSel(0);
            m_cbUnit.EnableWindow(FALSE);
            if (label && !conv->GetTBarBigUnit().IsEmpty()) label->SetWindowText(conv->GetTBarBigUnit());
        } else {
            m_cbUnit.EnableWindow(TRUE);
        }
    }
    // Follows the combo update because NewVolPicker reads the combo, not nUnitData.
    NewVolPicker();
    if (bApplyDefault && HasWindow(m_ctrlVol)) {
        m_ctrlVol.SetSpinRange(-32767, 32767, 1);
        ApplyDefaultVolume(0, 1, 0);
    }
    if (label) {
        CRect rc;
        label->GetWindowRect(&rc);
        // GetWindowRect gives screen coordinates while InvalidateRect expects client ones.
        ScreenToClient(&rc);
        InvalidateRect(&rc);
    }
}

void CTradeBarEmerge::OnSelchangeUnit()
{
    // Resolved as every other look-up of this context (the emerging board's
    // symbol type), so that a symbol's converter is found here too.
    const CString id = ResolveTyped(kSymbolType);
    CDealMgr* mgr = DealMgr();
    // Odd lots are refused for a symbol with a converter: the selection goes back to entry 0 and
    // nothing else on the form is touched.
    if (!id.IsEmpty() && mgr && mgr->GetTradeUnitConverter(id) && GetUnitData() == 1) {
        m_cbUnit.SetCurSel(0);
        return;
    }
    ApplyUnit(GetUnitData(), id, 1);
    RefreshInfoGrid();
}

void CTradeBarEmerge::RefreshInfoGrid()
{
    if (!HasWindow(m_gridInfo)) return;
    CStockKey* key = m_pStockKey[0];
    if (!key) {
        m_gridInfo.ClearAll();
        m_gridInfo.RedrawGrid();
        return;
    }
    const CString text = markets::EmergeUnitText(key);
    m_gridInfo.SetGridString(text, 0, 1);
    m_gridInfo.RedrawGrid();
}

// ---- prices and notices ----------------------------------------------------------

void CTradeBarEmerge::ApplyFollowPrice()
{
    CStockKey* key = m_pStockKey[0];
    // When the connection, key or price field is missing, the price is cleared, so a price
    // computed earlier does not stay beside a symbol it may not belong to.
    if (TradeConnected() && key && HasWindow(m_ctrlPrice))
        m_ctrlPrice.SetValue(COrderUtil::GetFitPrice2(key, m_eBS, NX_DEAL_EMERGE));
    else
        ClearPrice();
}

void CTradeBarEmerge::OnBtnFitPrice()
{
    ApplyFollowPrice();
    if (HasWindow(m_ctrlPrice)) m_ctrlPrice.Invalidate();
}

LRESULT CTradeBarEmerge::OnQuoteNotify(WPARAM wParam, LPARAM lParam)
{
    if (FollowQuoteNotice(wParam, lParam, ResolveTyped(kSymbolType), m_chkFollow)) ApplyFollowPrice();
    return 1;
}

LRESULT CTradeBarEmerge::OnSelectNotify(WPARAM wParam, LPARAM lParam)
{
    // A price the trader enters stays: the quotes no longer move it.
    markets::PriceEntered(wParam, lParam, m_ctrlPrice.GetSafeHwnd(), m_chkFollow);
    return 1;
}

void CTradeBarEmerge::OnBtnOrderBox() { OrderBoxClicked(); }

// ---- resets ----------------------------------------------------------------------

void CTradeBarEmerge::OnOrderSent(int nCode)
{
    // Code 2 resets by the user's clear settings and may keep symbol and price; other codes empty
    // the form regardless of those settings.
    if (nCode == 2) {
        ResetInput();
        return;
    }
    FillQuoteGrid(nCode);
    ClearGrid(m_gridInfo);
}

void CTradeBarEmerge::FillQuoteGrid(int nReason)
{
    if (HasWindow(m_ctrlPrice)) m_ctrlPrice.EnableSelector(1);
    SymbolChange("");
    // Placed after SymbolChange, whose change notice makes LoadSymbol apply the default for reason
    // 0; this call then applies the one for nReason.
    ApplyDefaultVolume(nReason, 1, 0);
    ClearPrice();
    ApplyClearSide(nReason);
    ClearGrid(m_gridInfo);
}

void CTradeBarEmerge::ResetInput()
{
    CDealMgr* mgr = DealMgr();
    CTradePriceSetting* settings = mgr ? mgr->GetTradeSetting() : nullptr;
    // Bit 0x01 clears both symbol and price, 0x80 the symbol and 0x200 the price. Without settings
    // the value is 0 and both stay. With 0x80 alone the price still goes, because emptying the
    // symbol runs LoadSymbol.
    const int clear = settings ? settings->GetSTOCKClearType() : 0;
    ApplyDefaultBS(2, 0);
    if (clear & (0x01 | 0x80)) SymbolChange("");
    ApplyDefaultVolume(2, 0, 0);
    if (clear & (0x01 | 0x200)) {
        if (HasWindow(m_ctrlPrice)) m_ctrlPrice.EnableSelector(1);
        ClearPrice();
    }
}

int CTradeBarEmerge::SymbolChange(CString strSymbol)
{
    // Cuts the text at its last dot, so "1234.X" is shown as "1234"; a code without a dot passes
    // unchanged.
    const int dot = strSymbol.ReverseFind('.');
    if (dot >= 0) strSymbol = strSymbol.Left(dot);
    if (HasWindow(m_editSymbol)) m_editSymbol.SetWindowText(strSymbol);
    return 1;
}

int CTradeBarEmerge::GetCurrentSymbol()
{
    if (!m_pStockKey[0]) return 0;
    PriceToOrder(&m_editSymbol, NX_DEAL_EMERGE, ResolveTyped(kSymbolType), "");
    return 1;
}

// ---- picks -------------------------------------------------------------------------

int CTradeBarEmerge::OnQuotePickSymbol(COrder* pOrder, int, int nFlags)
{
    if (!pOrder) return 0;
    if (!pOrder->strAccDeal.IsEmpty()) SetAccount(pOrder->strAccDeal);
    SymbolChangeNoSync(pOrder->strProdID);
    ShowSide(pOrder->eBS);
    // The fit price depends on the key and the side, so it is taken only after the symbol and side
    // calls above.
    if (PickTakesFitPrice(nFlags, m_pStockKey[0])) pOrder->fPrice = GetFitPrice(m_pStockKey[0], m_eBS);
    // The order counts shares and the field counts units. Casting before the division keeps a
    // fraction: 1500 shares with a unit of 1000 show as 1.5, not 1.
    if (HasWindow(m_ctrlVol)) m_ctrlVol.SetValue(static_cast<double>(pOrder->nVol) / pOrder->GetVolUnit());
    if (HasWindow(m_ctrlPrice)) m_ctrlPrice.SetValue(pOrder->fPrice);
    if (pOrder->nVol == 0) ApplyDefaultVolume(0, 1, 0);
    if (HasWindow(m_ctrlVol)) m_ctrlVol.SetFocus();
    // Passes 0 for the default, so the picker is rebuilt without replacing the picked volume.
    ApplyUnit(GetUnitData(), pOrder->strProdID, 0);
    return 1;
}

int CTradeBarEmerge::OnQuotePickPrice(COrder* pOrder, int, int)
{
    if (!pOrder) return 1;
    CStockKey* key = m_pStockKey[0];
    // A symbol that is already loaded is not set again, since a reload would wipe the volume and
    // price on the form.
    if (!key || !key->IsMyID(pOrder->strProdID)) SymbolChangeNoSync(pOrder->strProdID);
    return 1;
}

int CTradeBarEmerge::OnQuotePickVolume(COrder* pOrder, int, int)
{
    if (!pOrder) return 1;
    CStockKey* key = m_pStockKey[0];
    // With no key loaded the symbol is left alone and only the side is taken from the pick.
    if (key && !key->IsMyID(pOrder->strProdID)) SymbolChangeNoSync(pOrder->strProdID);
    ShowSide(pOrder->eBS);
    return 1;
}

void CTradeBarEmerge::PickSymbol()
{
    CSymbolDlgSearch dlg(NX_DEAL_EMERGE, this);
    CDealMgr* mgr = DealMgr();
    if (mgr) dlg.SetTradeFilter(mgr->GetTradeFilter());
    AddSearchNodes(dlg);
    if (vxDoModal(&dlg, this, 1, 0) != IDOK) return;
    CString symbol, name;
    dlg.GetResult(symbol, name);
    SymbolChange(symbol);
    ApplyDefaultVolume(0, 1, 0);
    FocusField(IDC_TB_SYMBOL);
    Invalidate();
}

// ---- accounts, bar mode, order box ------------------------------------------------

int CTradeBarEmerge::AccAdd(AccInfo* pAcc, int bApplyShared)
{
    return AddAccountOfKind(pAcc, bApplyShared, 1, CDealMgr::strAccLastTradeID, 0);
}

int CTradeBarEmerge::SetBarMode(int nMode) { return SetBarModeAndRelayout(nMode); }

int CTradeBarEmerge::UpdateBucketButton(int)
{
    return SyncOrderBoxButton();
}

void CTradeBarEmerge::DoPropExchange(CXTPPropExchange* pPX)
{
    ExchangeInSection(pPX, "TradeStock");
}

// ---- Enter ---------------------------------------------------------------------------

BOOL CTradeBarEmerge::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
        const HWND focus = ::GetFocus();
        auto in = [&](CWnd& w) {
            if (!HasWindow(w)) return false;
            // A select control holds an inner edit that may own the focus, so both handles count
            // as being in the field.
            if (auto* sel = dynamic_cast<CVxtSelectCtrl*>(&w)) return focus == sel->GetSafeHwnd() || sel->IsFocuseOnEdit(focus);
            return focus == w.GetSafeHwnd();
        };
        CWnd* chain[3] = {&m_editSymbol, &m_ctrlVol, &m_ctrlPrice};
        // Stays -1 when the focus is outside the three fields; the loop below then does not run
        // and Enter goes to the base class.
        int at = -1;
        for (int i = 0; i < 3; ++i)
            if (in(*chain[i])) at = i;
        if (at == 0) LoadSymbol();
        if (at == 2) {
            // Posted, not sent, so the click is handled after this key message is finished.
            // Returning TRUE consumes the key, so the dialog does not also act on it.
            PostMessage(WM_COMMAND, MAKEWPARAM(IDC_TB_ORDER, BN_CLICKED), 0);
            return TRUE;
        }
        // Starts behind the current field and skips missing or disabled ones: from the symbol (0)
        // with the volume disabled, focus goes to the price. If no later field can take it, the
        // base class gets the key.
        for (int i = at + 1; at >= 0 && i < 3; ++i) {
            if (!HasWindow(*chain[i]) || !chain[i]->IsWindowEnabled()) continue;
            FocusField(static_cast<UINT>(chain[i]->GetDlgCtrlID()));
            if (auto* sel = dynamic_cast<CVxtSelectCtrl*>(chain[i]); sel && sel->GetEdit()->GetSafeHwnd())
                sel->GetEdit()->SetFocus();
            return TRUE;
        }
    }
    return CTradeBarCtxBase::PreTranslateMessage(pMsg);
}

// ---- spin steps ---------------------------------------------------------------------

double CTradeBarEmerge::GetTableValue(int nDirection, int nSteps, unsigned long userData, double value)
{
    auto* ctrl = reinterpret_cast<CVxtSelectCtrl*>(static_cast<uintptr_t>(userData));
    // The sign carries the direction, so negative steps go down and 0 means only tidy the value.
    const int step = nDirection * nSteps;
    CStockKey* key = m_pStockKey[0];
    if (ctrl == &m_ctrlPrice) {
        // An empty price starts from the fit price, whatever the direction.
        if (value == 0.0) return key ? GetFitPrice(key, m_eBS) : 0.0;
        if (!key) return 0.0;
        const long base = CStockMgr2::GetDecimalBase(key, 0);
        // The 0.1 guards against truncation: with a base of 100, 1.15 * 100 is 114.99999999999999
        // in floating point and would be cut to 114, while the addition gives 115.
        long p = static_cast<long>(value * static_cast<double>(base) + 0.1);
        // Moves one tick per call, each from the price just reached, so a tick size that changes
        // along the way is respected. A step of 0 snaps to the nearest valid price.
        if (step > 0)
            for (int i = 0; i < step; ++i) p = key->FindUpperPrice1(p);
        else if (step < 0)
            for (int i = 0; i < -step; ++i) p = key->FindLowerPrice(p);
        else
            p = CStockMgr2::FindNearestPrice(p, key);
        return static_cast<double>(p) / static_cast<double>(base > 0 ? base : 1);
    }
    if (ctrl == &m_ctrlVol) {
        long lot = 1;
        if (key) {
            int minOnly = 0;
            CStockMgr2* stocks = StockMgr();
            if (stocks) stocks->GetProdLotSize(key, lot, minOnly, "");
            // Keeps the divisions and remainders by lot below from dividing by zero.
            if (lot <= 0) lot = 1;
        }
        if (value == 0.0) return static_cast<double>(lot);
        long v = static_cast<long>(value);
        if (step != 0) {
            // Half a lot is added so that the round-down below acts as rounding to the nearest
            // lot. With a lot of 10 and one step up, 24 becomes 39 and then 30, while 26 becomes
            // 41 and then 40.
            v += lot * step + lot / 2;
        } else if (v % lot) {
            const long rem = v % lot;
            // A tie goes down: with a lot of 10, 25 becomes 20 and 26 becomes 30.
            v = rem * 2 > lot ? v - rem + lot : v - rem;
        }
        v = (v / lot) * lot;
        const long most = GetUnitData() == 1 ? 999 : 499;
        if (v < lot) v = lot;
        // The upper limit is applied last, so it wins even over a lot larger than itself, and the
        // result need not be a multiple of the lot.
        if (v > most) v = most;
        return static_cast<double>(v);
    }
    return 0.0;
}

int CTradeBarEmerge::GetTableIndex(double) { return 0; }

int CTradeBarEmerge::GetTableDecimals(unsigned long userData)
{
    return PriceFieldDecimals(userData);
}

// ---- the order ---------------------------------------------------------------------

int CTradeBarEmerge::MakeOrder(COrder* pOrder, int bCheck)
{
    // With bCheck at 0 the order is filled from whatever the form holds and the input checks are
    // skipped, though a failure to take the account still ends it. Otherwise the first failed
    // check returns.
    if (!pOrder) return 0;
    pOrder->eType = NX_DEAL_EMERGE;
    pOrder->strTSID = m_strTSID;

    if (!TakeOrderAccount(pOrder, bCheck, kLogClass)) return 0;

    // Symbol.
    CString typed;
    if (HasWindow(m_editSymbol)) m_editSymbol.GetWindowText(typed);
    typed.Trim();
    if (bCheck && typed.IsEmpty()) return Fail("CHECK_PROD", 49134, CString(), IDC_TB_SYMBOL);
    pOrder->strProdID = markets::EmergeFullID(typed, 1);
    if (pOrder->strProdID.IsEmpty()) {
        // A code that names no emerging-board symbol is never sent.
        if (bCheck) return Fail("CHECK_PROD", 49134, CString(), IDC_TB_SYMBOL);
        // Reached only without checking; the raw text is kept so the caller still sees what was
        // typed.
        pOrder->strProdID = typed;
        pOrder->strProdName = typed;
    } else {
        pOrder->strProdName = markets::EmergeSymbolName(pOrder->strProdID);
    }

    // Side and kinds.
    if (bCheck && m_eBS == NX_BS('N')) return Fail("CHECK_BS", 49137, CString(), 0);
    pOrder->eBS = m_eBS;
    pOrder->eTT = NX_TT_EMERGE;
    pOrder->eOT = static_cast<NX_OT>(0);
    pOrder->ePT = NX_PT_LIMIT;
    pOrder->eETT = GetUnitData() == 1 ? NX_ETT_1 : NX_ETT_0;

    // Volume: the field counts units of the chosen kind.
    const int unit = pOrder->GetVolUnit();
    const double value = TypedQuantityValue();
    // Kept as a double to be compared with the whole share count below; a fraction of a share,
    // such as 1.5 with a unit of 1, makes the two differ.
    const double exact = value * unit;
    // Counted without overflow: a count no order can hold is above the maximum.
    const int inRange = markets::EmergeOrderShares(value, unit, &pOrder->nVol);
    if (!inRange) pOrder->nVol = 0;
    if (bCheck) {
        if (!CheckVolumeInput(kLogClass, 0)) return 0;
        CString msg;
        const CString limits = COrderUtil::OrderCheckErrorString(static_cast<ORDER_CHECK_ERROR>(-12), "", static_cast<NX_TT>(999));
        // The first matching case supplies the message, so order matters. With a unit of 1000, 1.5
        // gives 1500 shares, which is whole but leaves a remainder of 500 and is refused. A count
        // below one unit, such as 500, passes that remainder test because 500 / 1000 is 0, and is
        // left to CheckVolValid.
        if (!inRange)
            msg = COrderUtil::OrderCheckErrorString(static_cast<ORDER_CHECK_ERROR>(-11), pOrder->strProdID,
                                                    static_cast<NX_TT>(pOrder->eETT ? 1 : 0));
        else if (static_cast<double>(pOrder->nVol) != exact)
            msg = limits;
        else if (pOrder->nVol <= 0)
            msg = LoadResString(49135);
        else if (pOrder->nVol % unit != 0 && pOrder->nVol / unit > 0)
            msg = limits;
        else if (!pOrder->CheckVolValid(nullptr))
            msg = COrderUtil::OrderCheckErrorString(static_cast<ORDER_CHECK_ERROR>(-11), pOrder->strProdID,
                                                    static_cast<NX_TT>(pOrder->eETT ? 1 : 0));
        if (!msg.IsEmpty()) return Fail("CHECK_VOL", 0, msg, IDC_TB_VOLUME);
    }

    // Price.
    pOrder->fPrice = ShownPrice(NX_DEAL_EMERGE);
    const CString priceText = HasWindow(m_ctrlPrice) ? m_ctrlPrice.GetValueText() : CString();
    if (bCheck && !CheckPriceInput(kLogClass, NX_DEAL_EMERGE)) return 0;
    // The text is tested as well as the number, so an empty field is refused whatever value
    // ShownPrice gives.
    if (bCheck && (pOrder->fPrice == 0.0 || priceText.IsEmpty())) return Fail("CHECK_PRICE", 49136, CString(), IDC_TB_PRICE);

    // Recommending broker.
    if (CWnd* combo = GetDlgItem(IDC_BROKER)) {
        const int b = static_cast<int>(combo->SendMessage(CB_GETCURSEL));
        if (b >= 0) {
            auto* broker = reinterpret_cast<CBrokerInfoData*>(combo->SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(b)));
            // The broker object stays owned by the combo; the order takes only its id and display
            // text.
            pOrder->strEmergeBroker = broker ? broker->m_strID : CString();
            pOrder->strEmergeBrokerName = broker ? broker->GetDisplay() : CString();
        }
    }
    return 1;
}
