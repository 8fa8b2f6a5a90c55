#include "orderbar/TradeBarFutures.h"

#include "orderbar/TradeBar.h"

#include "common/SpinTable.h"
#include "common/TradeSymbolUtil.h"
#include "common/TradeUtility.h"
#include "common/VxtPricePicker2.h"
#include "common/VxtVolPicker.h"
#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "frame/TradePriceSetting.h"
#include "frame/TradeService.h"
#include "markets/FuturesOrderRules.h"
#include "markets/FuturesTreeLists.h"
#include "nxproxy/NXPRecords.h"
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

#include <cmath>
#include <cstring>

IMPLEMENT_DYNCREATE(CTradeBarFutures, CTradeBarCtxBase)

namespace {

// The status line: several orders in bar mode 1, quick orders otherwise.
CString StatusText(int nBarMode)
{
    CString status;
    status.Format("%s - %s", LoadResString(nBarMode == 1 ? 49070 : 49069).GetString(), LoadResString(49035).GetString());
    return status;
}

constexpr const char* kLogClass = "CTradeBarFuture";

bool HasWindow(const CWnd& w) { return w.GetSafeHwnd() != nullptr; }

CString SymbolId(const CSymbolInfoFutOpt* rec) { return markets::ContractId(rec); }
CString MonthText(const CSymbolInfoFutOpt* rec) { return markets::ContractText(rec); }

CString KeyId(const CStockKey* key)
{
    CString id;
    if (key) key->GetID(id, 0);
    return id;
}

int ConnectedState()
{
    CDealMgr* mgr = DealMgr();
    const int state = mgr ? static_cast<int>(mgr->TradeConnState()) : 0;
    return state == 2 || state == 3;
}

}  // namespace

BEGIN_MESSAGE_MAP(CTradeBarFutures, CTradeBarCtxBase)
    ON_CBN_SELCHANGE(CTradeBarFutures::IDC_PRODUCT, OnSelchangeProduct)
    ON_CBN_SELCHANGE(CTradeBarFutures::IDC_MONTH, OnSelchangeMonth)
    ON_CBN_SELCHANGE(CTradeBarFutures::IDC_COND, OnSelchangeCond)
    ON_CBN_SELCHANGE(CTradeBarFutures::IDC_OFFSET, OnSelchangeOffset)
    ON_BN_CLICKED(CTradeBarFutures::IDC_SINGLE, OnBtnSingle)
    ON_BN_CLICKED(CTradeBarFutures::IDC_MULTI, OnBtnMulti)
    ON_BN_CLICKED(CTradeBarFutures::IDC_DAYTRADE, OnBtnDayTrade)
    ON_BN_CLICKED(CTradeBarFutures::IDC_KIND_LIMIT, OnBtnLimit)
    ON_BN_CLICKED(CTradeBarFutures::IDC_KIND_MARKET, OnBtnMarketKind)
    ON_BN_CLICKED(CTradeBarFutures::IDC_KIND_RANGE, OnBtnRange)
    ON_BN_CLICKED(CTradeBarFutures::IDC_MARKET_SEND, OnBtnMarketSend)
    ON_BN_CLICKED(IDC_TB_ORDERBOX, OnBtnOrderBox)
    ON_MESSAGE(WM_TRADEBAR_CMD, OnTradeBarCmd)
    ON_MESSAGE(WM_VXT_SELECT_NOTIFY, OnSelectNotify)
    ON_MESSAGE(WM_USER + 100, OnQuoteNotify)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CTradeBarFutures::CTradeBarFutures() = default;
CTradeBarFutures::~CTradeBarFutures() = default;

void CTradeBarFutures::DoDataExchange(CDataExchange* pDX)
{
    CTradeBarCtxBase::DoDataExchange(pDX);
    auto bind = [&](UINT id, CWnd& ctrl) { BindIfPresent(pDX, id, ctrl); };
    bind(IDC_PRODUCT, m_cbProduct);
    bind(IDC_MONTH, m_cbMonth);
    bind(IDC_COND, m_cbCond);
    bind(IDC_OFFSET, m_cbOffset);
    bind(IDC_KIND_LIMIT, m_btnKind[0]);
    bind(IDC_KIND_MARKET, m_btnKind[1]);
    bind(IDC_KIND_RANGE, m_btnKind[2]);
    bind(IDC_SINGLE, m_btnSingle);
    bind(IDC_MULTI, m_btnMulti);
    bind(IDC_DAYTRADE, m_chkDayTrade);
    bind(IDC_MARGIN, m_gridMargin);
    bind(IDC_MARKET_SEND, m_btnMarketSend);
    bind(IDC_FOLLOW, m_chkFollow);
}

void CTradeBarFutures::WriteLog(LPCSTR tag, const CString& text)
{
    if (CVxLogMgr* log = LogMgr()) log->WriteLog(kLogClass, tag, text);
}

int CTradeBarFutures::Fail(LPCSTR tag, UINT nMsg, const CString& strText, UINT nFocus)
{
    return RefuseOrder(kLogClass, tag, nMsg ? LoadResString(nMsg) : strText, nFocus);
}

TradeBarSetting CTradeBarFutures::ReadBarSetting(int* pRead) const
{
    return markets::FutBarSetting(NX_DEAL_FUTURE, 15, pRead);
}

// ---- set-up ---------------------------------------------------------------------

BOOL CTradeBarFutures::OnInitDialog()
{
    CTradeBarCtxBase::OnInitDialog();
    m_bAutoOffset = 0;
    m_bPriceToOrder = 0;
    RelayOut();
    EnableDeal(0, nullptr);
    OnOrderSent(1);

    for (int i = 0; i < 6; ++i) m_btnMarket[i].SetChecked(s_marketIDs[i] == 521);
    for (CXTButton* b : {&m_btnSingle, &m_btnMulti}) {
        if (!HasWindow(*b)) continue;
        b->SetXButtonStyle(0x1010);
        b->SetTheme(new CXTButtonTheme);
        b->ModifyStyle(0, BS_CENTER);
    }
    if (HasWindow(m_btnSingle)) m_btnSingle.SetChecked(TRUE);
    for (CXTButton& b : m_btnKind) {
        if (!HasWindow(b)) continue;
        b.SetXButtonStyle(0x1010);
        b.SetTheme(new CXTButtonTheme);
    }
    SelectPriceKind(KIND_LIMIT);

    SetStatusText(StatusText(m_nBarMode));

    FillCondList();
    if (HasWindow(m_gridMargin)) {
        m_gridMargin.SetGridSize(1, 1);
        m_gridMargin.SetLineType(1);
        m_gridMargin.SetGridColor(0xB1B3B6, 0xFFFFFF);
        LOGFONT lf{};
        if (CFont* f = GetFont()) f->GetLogFont(&lf);
        m_gridMargin.SetFontHeight(lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight);
        m_gridMargin.SetTextFormat(0, DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
    }
    if (!m_bAutoOffset) FillOffsetList();

    const bool noMarketSend = m_nBrokerType == 5 || m_nBrokerType == 7 || m_nBrokerType == 10 ||
                              m_nBrokerType == 11 || m_nBrokerType == 13;
    if (HasWindow(m_btnMarketSend)) {
        m_btnMarketSend.ShowWindow(noMarketSend ? SW_HIDE : SW_SHOW);
        m_btnMarketSend.EnableWindow(!noMarketSend);
    }

    if (HasWindow(m_ctrlVol)) {
        m_ctrlVol.SetPicker(new CVxtVolPicker(&m_ctrlVol, 2, 1), 1);
        m_ctrlVol.SetNotifyWindow(GetSafeHwnd());
        m_ctrlVol.SetSpinTableProvider(this);
        m_ctrlVol.SetSpinRange(-32767, 32767, 1);
        ApplyDefaultVolume(0, 1, 0);
        if (m_ctrlVol.GetEdit()->GetSafeHwnd()) m_ctrlVol.GetEdit()->ModifyStyle(0, ES_NUMBER);
    }
    if (HasWindow(m_ctrlPrice)) {
        m_ctrlPrice.SetPickerDropDir(1);
        m_ctrlPrice.SetNotifyWindow(GetSafeHwnd());
        auto* picker = new CVxtPricePicker2(&m_ctrlPrice, 2);
        picker->SetProvider(this);
        m_ctrlPrice.SetPicker(picker, 1);
        m_ctrlPrice.SetSpinTableProvider(this);
        m_ctrlPrice.SetLimitText(9);
        m_ctrlPrice.SetSpinRange(-32767, 32767, 1);
        ClearPrice();
    }

    InitProduct();
    if (CStockMgr2* stocks = StockMgr()) stocks->AddNotifyWnd(GetSafeHwnd(), 1);
    for (int i = 0; i < 6; ++i)
        if (s_marketIDs[i] == 521 && HasWindow(m_btnMarket[i])) m_btnMarket[i].SetFocus();

    if (m_nBarMode == 5) m_bOrderBox = 1;
    UpdateBucketButton(m_bOrderBox);
    m_bPriceToOrder = 1;
    if (HasWindow(m_chkFollow)) m_chkFollow.ShowWindow(SW_HIDE);
    return FALSE;
}

void CTradeBarFutures::OnDestroy()
{
    if (CStockMgr2* stocks = StockMgr()) stocks->RemoveNotifyWnd(GetSafeHwnd());
    if (HasWindow(m_cbProduct)) m_cbProduct.ResetContent();
    if (HasWindow(m_cbMonth)) m_cbMonth.ResetContent();
    m_months.clear();
    CTradeBarCtxBase::OnDestroy();
}

void CTradeBarFutures::FillCondList()
{
    if (!HasWindow(m_cbCond)) return;
    const bool limit = GetPriceKind() == KIND_LIMIT;
    NX_COND def = GetCond();
    if (def == NX_COND_NONE) def = NX_COND_ROD;
    int read = 0;
    const TradeBarSetting s = ReadBarSetting(&read);
    markets::FillCondList(&m_cbCond, s.Cond, limit, markets::NextCond(def, limit ? 0 : 1, s, read));
}

void CTradeBarFutures::FillOffsetList()
{
    if (!HasWindow(m_cbOffset)) return;
    // The default offset: automatic, or the safety settings' day trade.
    const int preferred = markets::PreferredFutOffset();
    m_nDefaultOffset = preferred < 0 ? NX_OFFSET_AUTO : preferred;
    markets::FillOffsetList(&m_cbOffset, ReadBarSetting(nullptr).Offset, 4, m_nDefaultOffset);
}

void CTradeBarFutures::SelectDefaultOffset()
{
    if (!HasWindow(m_cbOffset) || m_cbOffset.GetCount() == 0) return;
    if (!markets::SelectItemWithData(&m_cbOffset, static_cast<DWORD_PTR>(m_nDefaultOffset))) m_cbOffset.SetCurSel(0);
}

// ---- product and month lists ----------------------------------------------------------

int CTradeBarFutures::InitProduct()
{
    if (!HasWindow(m_cbProduct)) return 0;
    CString shown;
    const int old = m_cbProduct.GetCurSel();
    if (old >= 0) m_cbProduct.GetLBText(old, shown);
    int candidate = markets::FillProductList(&m_cbProduct, 0, shown, &m_nTreeGeneration);
    if (candidate < 0) candidate = 0;
    m_bProductsValid = 1;
    if (m_cbProduct.GetCount() <= 0) {
        if (CVxLogMgr* log = LogMgr()) log->WriteLog(64, "CTradeBarFuture::InitProduct", "m_cbProduct.GetCount()", " <= 0");
        m_cbMonth.ResetContent();
        m_months.clear();
        return 0;
    }
    CDealMgr* mgr = DealMgr();
    CTradePriceSetting* settings = mgr ? mgr->GetTradeSetting() : nullptr;
    if (settings && (settings->GetTFXClearType() & (0x01 | 0x80))) candidate = 0;
    m_cbProduct.SetCurSel(candidate);
    return InitMonth(0) ? 1 : 0;
}

CStrikeMonth* CTradeBarFutures::GetSelectedProduct() const
{
    if (!HasWindow(m_cbProduct) || !m_bProductsValid) return nullptr;
    const int sel = m_cbProduct.GetCurSel();
    return sel >= 0 ? markets::LiveProduct(m_cbProduct.GetItemDataPtr(sel), m_nTreeGeneration) : nullptr;
}

int CTradeBarFutures::InitMonth(int bFirst)
{
    if (!HasWindow(m_cbMonth)) return 0;
    CString shown;
    const int old = m_cbMonth.GetCurSel();
    if (old >= 0) m_cbMonth.GetLBText(old, shown);
    m_cbMonth.ResetContent();
    m_months.clear();
    CVxLogMgr* log = LogMgr();
    if (!HasWindow(m_cbProduct) || m_cbProduct.GetCurSel() < 0) {
        if (log) log->WriteLog(64, "CTradeBarFuture::InitMonth", "m_cbProduct.GetCurSel()", " < 0");
        return 0;
    }
    if (!m_cbProduct.GetItemDataPtr(m_cbProduct.GetCurSel())) {
        if (log) log->WriteLog(64, "CTradeBarFuture::InitMonth", "pStrikeMonth", "NULL");
        return 0;
    }
    CStrikeMonth* product = GetSelectedProduct();
    if (!product) {
        if (log) log->WriteLog(64, "CTradeBarFuture::InitMonth", "AfxIsValidAddress()", "FALSE");
        return 0;
    }
    int candidate = -1;
    for (INT_PTR i = 0; i < product->m_arrSymbol.GetSize(); ++i) {
        CSymbolInfoFutOpt* rec = product->m_arrSymbol[i];
        if (!rec) continue;
        const CString text = MonthText(rec);
        const int item = m_cbMonth.AddString(text);
        m_months.push_back(rec->Hold());
        m_cbMonth.SetItemDataPtr(item, const_cast<CSymbolInfoFutOpt*>(m_months.back().get()));
        if (!bFirst && candidate < 0 && !shown.IsEmpty() && text == shown) candidate = item;
    }
    if (m_cbMonth.GetCount() <= 0) {
        if (log) log->WriteLog(64, "CTradeBarFuture::InitMonth", "m_cbMonth.GetCount()", "<= 0");
        return 0;
    }
    m_cbMonth.SetCurSel(candidate >= 0 && !bFirst ? candidate : 0);
    OnSelchangeMonth();
    return 1;
}

const CSymbolInfoFutOpt* CTradeBarFutures::GetSelectedMonth() const
{
    if (!HasWindow(m_cbMonth)) return nullptr;
    const int sel = m_cbMonth.GetCurSel();
    return sel >= 0 ? static_cast<const CSymbolInfoFutOpt*>(m_cbMonth.GetItemDataPtr(sel)) : nullptr;
}

void CTradeBarFutures::OnSelchangeMonth()
{
    const CSymbolInfoFutOpt* rec = GetSelectedMonth();
    if (!rec) return;
    const CString id = SymbolId(rec);
    CStockKey*& key = m_pStockKey[0];
    if (key && key->IsMyID(id)) return;
    delete key;
    key = nullptr;
    if (CStockMgr2* stocks = StockMgr()) {
        if (stocks->GetNewStockKey(id, &key, 1, m_nBarMode != 3) && key) {
            key->UpdateDBData(2, "");
            key->UpdateQuote();
        } else {
            key = nullptr;
        }
    }
    SendToBar(TBC_QUOTE_REFRESH, 0);
    ApplyDefaultVolume(0, 1, 0);
    ClearPrice();
    UpdateCalcGrid();
    const CString keyId = KeyId(key);
    if (!keyId.IsEmpty() && m_bPriceToOrder) PriceToOrder(&m_cbProduct, NX_DEAL_FUTURE, keyId, "");
    CDealMgr* mgr = DealMgr();
    CTradePriceSetting* settings = mgr ? mgr->GetTradeSetting() : nullptr;
    if (settings && HasWindow(m_chkFollow))
        if (CTPSettingType* t = settings->GetTPSettingType(NX_DEAL_FUTURE))
            m_chkFollow.SetCheck(t->GetShowBarRTPrice() ? BST_CHECKED : BST_UNCHECKED);
    if (HasWindow(m_chkFollow) && m_chkFollow.GetCheck() == BST_CHECKED) {
        if (key) key->UpdateQuote();
        ApplyCurrentPriceKind();
    }
}

void CTradeBarFutures::OnSelchangeProduct()
{
    InitMonth(1);
    ApplyDefaultVolume(0, 1, 0);
    ClearPrice();
    SelectPriceKind(KIND_LIMIT);
}

// ---- price kinds and conditions ---------------------------------------------------

int CTradeBarFutures::GetPriceKind() const
{
    for (int i = 0; i < 3; ++i)
        if (HasWindow(m_btnKind[i]) && m_btnKind[i].GetChecked()) return i;
    return KIND_LIMIT;
}

NX_COND CTradeBarFutures::GetCond() const
{
    if (!HasWindow(m_cbCond)) return NX_COND_NONE;
    const int sel = m_cbCond.GetCurSel();
    return sel >= 0 && sel < m_cbCond.GetCount() ? static_cast<NX_COND>(m_cbCond.GetItemData(sel)) : NX_COND_NONE;
}

void CTradeBarFutures::SelectCond(NX_COND eCond)
{
    if (!HasWindow(m_cbCond)) return;
    for (int i = 0; i < m_cbCond.GetCount(); ++i) {
        if (static_cast<NX_COND>(m_cbCond.GetItemData(i)) != eCond) continue;
        m_cbCond.SetCurSel(i);
        return;
    }
}

void CTradeBarFutures::SelectPriceKind(int nKind)
{
    for (int i = 0; i < 3; ++i)
        if (HasWindow(m_btnKind[i])) m_btnKind[i].SetChecked(i == nKind);
    // A market price never stays with ROD.
    NX_COND target = GetCond();
    if (nKind == KIND_LIMIT) target = NX_COND_ROD;
    else if (target == NX_COND_ROD) target = NX_COND_IOC;
    SelectCond(target);
}

void CTradeBarFutures::ClearPrice()
{
    if (!HasWindow(m_ctrlPrice)) return;
    m_ctrlPrice.SetValue(0);
    m_ctrlPrice.SetValueText("");
}

void CTradeBarFutures::OnBtnLimit()
{
    CStockKey* key = m_pStockKey[0];
    if (ConnectedState() && key && HasWindow(m_ctrlPrice))
        m_ctrlPrice.SetValue(COrderUtil::GetFitPrice2(key, m_eBS, NX_DEAL_FUTURE));
    else
        ClearPrice();
    SelectPriceKind(KIND_LIMIT);
    UpdateCalcGrid();
}

void CTradeBarFutures::OnBtnMarketKind()
{
    if (CStockKey* key = m_pStockKey[0]; key && HasWindow(m_ctrlPrice)) m_ctrlPrice.SetValue(GetFitPrice(key, m_eBS));
    if (HasWindow(m_ctrlPrice)) m_ctrlPrice.SetValueText(LoadResString(49017));
    if (GetCond() == NX_COND_ROD && HasWindow(m_cbCond)) {
        m_cbCond.SetCurSel(-1);
        SelectCond(NX_COND_IOC);
    }
    SelectPriceKind(KIND_MARKET);
    UpdateCalcGrid();
}

void CTradeBarFutures::OnBtnRange()
{
    if (HasWindow(m_ctrlPrice)) m_ctrlPrice.SetValueText(LoadResString(49023));
    if (GetCond() == NX_COND_ROD && HasWindow(m_cbCond)) {
        m_cbCond.SetCurSel(-1);
        SelectCond(NX_COND_IOC);
    }
    SelectPriceKind(KIND_RANGE);
    UpdateCalcGrid();
}

void CTradeBarFutures::ApplyCurrentPriceKind()
{
    switch (GetPriceKind()) {
    case KIND_MARKET: OnBtnMarketKind(); break;
    case KIND_RANGE: OnBtnRange(); break;
    default: OnBtnLimit(); break;
    }
}

void CTradeBarFutures::OnSelchangeCond()
{
    if (GetCond() == NX_COND_ROD && GetPriceKind() != KIND_LIMIT) OnBtnLimit();
}

void CTradeBarFutures::OnSelchangeOffset() { UpdateCalcGrid(); }
void CTradeBarFutures::OnBtnDayTrade() { UpdateCalcGrid(); }
void CTradeBarFutures::OnBtnSingle() { OnBtnMarket(521); }
void CTradeBarFutures::OnBtnMulti()
{
    // The spread market has no market button of its own in the base.
    CTradeBar* bar = GetTradeBar();
    if (!bar) return;
    CTradeBarCtxBase* before = bar->GetActiveTradeDlg();
    bar->SendMessage(WM_COMMAND, MAKEWPARAM(526, BN_CLICKED), 0);
    CTradeBarCtxBase* after = bar->GetActiveTradeDlg();
    if (after && after != before) after->GetCurrentSymbol();
}

void CTradeBarFutures::OnBtnMarketSend()
{
    OnBtnMarketKind();
    OnBtnOrder();
}

void CTradeBarFutures::OnBtnOrderBox()
{
    m_bOrderBox = HasWindow(m_btnOrderBox) && m_btnOrderBox.GetCheck() == BST_CHECKED;
    RefreshLabels();
    if (HasWindow(m_btnOrderBox) && !m_btnOrderBox.IsPlain()) SendOrderToBar(TBC_ORDER_BOX);
}

// ---- margin --------------------------------------------------------------------------

void CTradeBarFutures::UpdateCalcGrid()
{
    if (!HasWindow(m_gridMargin)) return;
    const int offset = markets::SelectedItemData(&m_cbOffset, NX_OFFSET_NONE);
    const bool dayTrade = (HasWindow(m_chkDayTrade) && m_chkDayTrade.GetCheck() == BST_CHECKED) || offset == NX_OFFSET_DAYTRADE;
    const double vol = HasWindow(m_ctrlVol) ? m_ctrlVol.GetValue() : 0.0;
    const CString text = markets::MarginText(markets::FuturesMargin(m_pStockKey[0], dayTrade, vol));
    if (offset == NX_OFFSET_CLOSE) m_gridMargin.ClearAll();
    else m_gridMargin.SetGridString(text, 0, 0);
    m_gridMargin.RedrawGrid();
}

// ---- resets ----------------------------------------------------------------------

void CTradeBarFutures::OnOrderSent(int nCode)
{
    if (nCode == 2) ResetInput();
    else FillQuoteGrid(nCode);
    UpdateCalcGrid();
}

void CTradeBarFutures::FillQuoteGrid(int nReason)
{
    InitProduct();
    if (GetPriceKind() != KIND_LIMIT) SelectPriceKind(KIND_LIMIT);
    SelectDefaultOffset();
    if (HasWindow(m_chkDayTrade)) m_chkDayTrade.SetCheck(BST_UNCHECKED);
    ClearPrice();
    ApplyDefaultVolume(nReason, 1, 0);
    if (HasWindow(m_cbCond) && m_cbCond.GetCount() > 0) m_cbCond.SetCurSel(0);
    if (HasWindow(m_gridMargin)) {
        m_gridMargin.ClearAll();
        m_gridMargin.RedrawGrid();
    }
    if (nReason == 3) CTradeBarCtxBase::OnOrderSent(3);
    else if (nReason == 1 || nReason == 4) ApplyDefaultBS(nReason, 0);
}

void CTradeBarFutures::ResetInput()
{
    CDealMgr* mgr = DealMgr();
    CTradePriceSetting* settings = mgr ? mgr->GetTradeSetting() : nullptr;
    const int clear = settings ? settings->GetTFXClearType() : 0;
    if (clear & (0x01 | 0x80)) InitProduct();
    ApplyDefaultBS(2, 0);
    if (clear & (0x01 | 0x40)) SelectPriceKind(KIND_LIMIT);
    if ((clear & (0x01 | 0x10)) && HasWindow(m_cbCond) && m_cbCond.GetCount() > 0) m_cbCond.SetCurSel(0);
    if (clear & (0x01 | 0x20)) {
        SelectDefaultOffset();
        if (HasWindow(m_chkDayTrade)) m_chkDayTrade.SetCheck(BST_UNCHECKED);
    }
    if (clear & (0x01 | 0x200)) {
        SelectPriceKind(KIND_LIMIT);
        ClearPrice();
    }
    ApplyDefaultVolume(2, 0, 0);
    UpdateCalcGrid();
    if (HasWindow(m_gridMargin)) m_gridMargin.RedrawGrid();
}

int CTradeBarFutures::ApplyDefaultSetting(int bAutoOffset)
{
    m_bAutoOffset = bAutoOffset;
    return 1;
}

// ---- symbols and picks ------------------------------------------------------------

int CTradeBarFutures::SymbolChange(CString strSymbol)
{
    int found = 0;
    const CFutOptSymbolArray& tree = CStockMgr2::arrFutures;
    if (!HasWindow(m_cbProduct) || strSymbol.IsEmpty()) return 0;
    // The product list is the tree's as it stands.
    if (!m_bProductsValid || tree.GetGeneration() != m_nTreeGeneration) InitProduct();
    for (int p = 0; p < m_cbProduct.GetCount(); ++p) {
        auto* product = static_cast<CStrikeMonth*>(m_cbProduct.GetItemDataPtr(p));
        if (!product) continue;
        int month = -1;
        for (INT_PTR i = 0; i < product->m_arrSymbol.GetSize(); ++i) {
            const CSymbolInfoFutOpt* rec = product->m_arrSymbol[i];
            if (rec && SymbolId(rec).CompareNoCase(strSymbol) == 0) {
                month = static_cast<int>(i);
                break;
            }
        }
        if (month < 0) continue;
        m_cbProduct.SetCurSel(p);
        InitMonth(1);
        ApplyDefaultVolume(0, 1, 0);
        ClearPrice();
        SelectPriceKind(KIND_LIMIT);
        for (int m = 0; m < m_cbMonth.GetCount(); ++m) {
            if (SymbolId(static_cast<const CSymbolInfoFutOpt*>(m_cbMonth.GetItemDataPtr(m))).CompareNoCase(strSymbol) != 0)
                continue;
            m_cbMonth.SetCurSel(m);
            OnSelchangeMonth();
            break;
        }
        found = 1;
    }
    return found;
}

int CTradeBarFutures::GetCurrentSymbol()
{
    const CString id = KeyId(m_pStockKey[0]);
    if (id.IsEmpty()) return 0;
    PriceToOrder(&m_cbProduct, NX_DEAL_FUTURE, id, "");
    return 1;
}

int CTradeBarFutures::OnQuotePickSymbol(COrder* pOrder, int, int nFlags)
{
    if (!pOrder) return 0;
    if (!pOrder->strAccDeal.IsEmpty()) SetAccount(pOrder->strAccDeal);
    if (!SymbolChangeNoSync(pOrder->strProdID)) {
        ShowMessageID(50060);
        return 0;
    }
    ShowSide(pOrder->eBS);
    if (!m_bAutoOffset) {
        for (int i = 0; HasWindow(m_cbOffset) && i < m_cbOffset.GetCount(); ++i)
            if (static_cast<NX_OFFSET>(m_cbOffset.GetItemData(i)) == pOrder->eOffset) m_cbOffset.SetCurSel(i);
    } else if (HasWindow(m_chkDayTrade)) {
        m_chkDayTrade.SetCheck(pOrder->eOffset == NX_OFFSET_DAYTRADE ? BST_CHECKED : BST_UNCHECKED);
    }
    if (pOrder->ePT == NX_PT_RANGE_MARKET) {
        SelectPriceKind(KIND_RANGE);
        if (HasWindow(m_ctrlPrice)) {
            m_ctrlPrice.SetValue(pOrder->fPrice);
            m_ctrlPrice.SetValueText(LoadResString(49023));
        }
    } else if (pOrder->ePT == NX_PT_MARKET) {
        SelectPriceKind(KIND_MARKET);
        if (HasWindow(m_ctrlPrice)) {
            m_ctrlPrice.SetValue(pOrder->fPrice);
            m_ctrlPrice.SetValueText(LoadResString(49017));
        }
    } else {
        SelectPriceKind(KIND_LIMIT);
        if (PickTakesFitPrice(nFlags, m_pStockKey[0])) pOrder->fPrice = GetFitPrice(m_pStockKey[0], m_eBS);
        if (HasWindow(m_ctrlPrice)) {
            m_ctrlPrice.SetValue(pOrder->fPrice);
            if (pOrder->fPrice == 0.0) m_ctrlPrice.SetValueText("");
        }
    }
    if (HasWindow(m_ctrlVol)) {
        m_ctrlVol.SetValue(pOrder->nVol);
        if (pOrder->nVol == 0) ApplyDefaultVolume(0, 1, 0);
        m_ctrlVol.SetFocus();
    }
    UpdateCalcGrid();
    return 1;
}

int CTradeBarFutures::OnQuotePickPrice(COrder* pOrder, int, int)
{
    if (!pOrder) return 0;
    CStockKey* key = m_pStockKey[0];
    if (!key || !key->IsMyID(pOrder->strProdID)) {
        if (!SymbolChangeNoSync(pOrder->strProdID)) return 0;
        UpdateCalcGrid();
    }
    return 1;
}

int CTradeBarFutures::OnQuotePickVolume(COrder* pOrder, int, int)
{
    if (!pOrder) return 0;
    CStockKey* key = m_pStockKey[0];
    if (key && !key->IsMyID(pOrder->strProdID) && !SymbolChangeNoSync(pOrder->strProdID)) return 0;
    ShowSide(pOrder->eBS);
    UpdateCalcGrid();
    return 1;
}

void CTradeBarFutures::PickSymbol()
{
    CSymbolDlgSearch dlg(NX_DEAL_FUTURE, this);
    dlg.ResetHoldingNode();
    CDealMgr* mgr = DealMgr();
    const CString tsid = mgr ? mgr->GetActServiceTSID() : CString();
    for (int i = 0; HasWindow(m_cbAccount) && i < m_cbAccount.GetCount(); ++i) {
        auto* acc = static_cast<AccInfo*>(m_cbAccount.GetItemDataPtr(i));
        if (!acc) continue;
        char* held = nullptr;
        CString symbols;
        const CString accId(acc->szAccID, static_cast<int>(strnlen(acc->szAccID, sizeof acc->szAccID)));
        if (VXSGetTSAccountHolding(tsid, accId, acc->nType, &held) && held) symbols = held;
        delete[] held;
        symbols.Trim();
        dlg.AddHoldingNode(CPrivateNode(acc->GetAccUI(), symbols));
    }
    dlg.ResetPrivateNode();
    CStockMgr2* stocks = StockMgr();
    if (CZARazeveListMgr* lists = stocks ? stocks->GetZARazeveListMgr() : nullptr) {
        for (int i = 0; i < lists->GetZARazeveListCount(1); ++i) {
            ZAListInfo info{};
            if (!lists->GetZARazeveListInfo(i, &info, 1)) continue;
            CString ids;
            lists->GetSymbolListIDs(1, info.nListID, ids, nullptr);
            dlg.AddPrivateNode(CPrivateNode(CString(info.szName, static_cast<int>(strnlen(info.szName, sizeof info.szName))), ids));
        }
    }
    if (vxDoModal(&dlg, this, 1, 0) != IDOK) return;
    CString symbol, name;
    dlg.GetResult(symbol, name);
    if (symbol.IsEmpty()) return;
    SymbolChange(symbol);
    ApplyDefaultVolume(0, 1, 0);
    ClearPrice();
    SelectPriceKind(KIND_LIMIT);
}

// ---- accounts, bar mode, order box ------------------------------------------------

int CTradeBarFutures::AccAdd(AccInfo* pAcc, int bApplyShared)
{
    if (!HasWindow(m_cbAccount) || !pAcc) return 0;
    if (pAcc->nType == 0 || pAcc->nType == 2) {
        const int item = m_cbAccount.AddString(pAcc->GetAccUI());
        m_cbAccount.SetItemDataPtr(item, pAcc);
    }
    if (bApplyShared) {
        if (!CDealMgr::strAccLastTradeIDFutOpt.IsEmpty()) SetAccount(CDealMgr::strAccLastTradeIDFutOpt);
        if (m_cbAccount.GetCount() > 0 && m_cbAccount.GetCurSel() < 0) m_cbAccount.SetCurSel(0);
    }
    return 1;
}

void CTradeBarFutures::EnableDeal(int bEnable, void* pOrder)
{
    const bool accounts = HasWindow(m_cbAccount) && m_cbAccount.GetCount() > 0;
    if (bEnable && !accounts) bEnable = 0;
    if (HasWindow(m_btnMarketSend)) m_btnMarketSend.EnableWindow(bEnable && accounts && m_nBarMode != 4);
    CTradeBarCtxBase::EnableDeal(bEnable, pOrder);
}

int CTradeBarFutures::SetBarMode(int nMode)
{
    CTradeBarCtxBase::SetBarMode(nMode);
    // The bar sets its mode after the form is made: the status line follows.
    if (GetSafeHwnd()) SetStatusText(StatusText(nMode));
    RelayoutForBarMode();
    FillAccountList();
    return 1;
}

int CTradeBarFutures::UpdateBucketButton(int)
{
    return SyncOrderBoxButton();
}

void CTradeBarFutures::DoPropExchange(CXTPPropExchange* pPX)
{
    ExchangeInSection(pPX, "TradeFutures");
}

// ---- messages ----------------------------------------------------------------------

LRESULT CTradeBarFutures::OnTradeBarCmd(WPARAM wParam, LPARAM lParam)
{
    const int code = static_cast<int>(static_cast<INT_PTR>(wParam));
    // The bar's word that the futures tree was rebuilt: the lists follow it.
    if (code == TBC_PRODUCTS_REBUILT) return lParam == 10 ? InitProduct() : 1;
    if (code == TBC_NO_ACCOUNTS) ReportNoAccounts();
    return 1;
}

LRESULT CTradeBarFutures::OnSelectNotify(WPARAM wParam, LPARAM lParam)
{
    const HWND from = reinterpret_cast<HWND>(lParam);
    const bool price = from && from == m_ctrlPrice.GetSafeHwnd();
    if (wParam == 1) {
        if (price) SelectPriceKind(KIND_LIMIT);
        UpdateCalcGrid();
    } else if (wParam == 256 && price && HasWindow(m_chkFollow) && m_chkFollow.IsWindowVisible()) {
        m_chkFollow.SetCheck(BST_UNCHECKED);
    }
    return 1;
}

LRESULT CTradeBarFutures::OnQuoteNotify(WPARAM wParam, LPARAM lParam)
{
    const int code = static_cast<int>(wParam);
    if (code < 3 || code > 6 || !lParam || !m_pStockKey[0]) return 1;
    const CString id = SymbolId(GetSelectedMonth());
    // The body starts with the symbol id: compared within the id's own length
    // and its end, never beyond.
    const char* body = reinterpret_cast<const char*>(lParam);
    const size_t n = static_cast<size_t>(id.GetLength());
    if (id.IsEmpty() || std::strncmp(body, id, n) != 0 || body[n] != '\0') return 1;
    if (!HasWindow(m_chkFollow) || m_chkFollow.GetCheck() != BST_CHECKED) return 1;
    m_pStockKey[0]->OnQDSDataNotify(code, body);
    ApplyCurrentPriceKind();
    return 1;
}

BOOL CTradeBarFutures::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
        HWND focus = ::GetFocus();
        if (HasWindow(m_ctrlPrice) && (focus == m_ctrlPrice.GetSafeHwnd() || m_ctrlPrice.IsFocuseOnEdit(focus))) {
            PostMessage(WM_COMMAND, MAKEWPARAM(IDC_TB_ORDER, BN_CLICKED), 0);
            return TRUE;
        }
        if (HasWindow(m_ctrlVol) && (focus == m_ctrlVol.GetSafeHwnd() || m_ctrlVol.IsFocuseOnEdit(focus)) &&
            HasWindow(m_ctrlPrice) && m_ctrlPrice.IsWindowEnabled()) {
            FocusField(IDC_TB_PRICE);
            if (CWnd* edit = m_ctrlPrice.GetEdit(); edit && edit->GetSafeHwnd()) edit->SetFocus();
            return TRUE;
        }
    }
    return CTradeBarCtxBase::PreTranslateMessage(pMsg);
}

// ---- spin steps ---------------------------------------------------------------------

double CTradeBarFutures::GetTableValue(int nDirection, int nSteps, unsigned long userData, double value)
{
    return TableStep(NX_DEAL_FUTURE, NX_TT_FUTURE, nDirection, nSteps, userData, value);
}

int CTradeBarFutures::GetTableIndex(double) { return 0; }

int CTradeBarFutures::GetTableDecimals(unsigned long userData)
{
    return PriceFieldDecimals(userData);
}

// ---- the order ---------------------------------------------------------------------

int CTradeBarFutures::MakeOrder(COrder* pOrder, int bCheck)
{
    if (!pOrder) return 0;
    pOrder->eType = NX_DEAL_FUTURE;
    pOrder->strTSID = m_strTSID;

    // Account.
    if (bCheck && (!HasWindow(m_cbAccount) || m_cbAccount.GetCount() == 0))
        return Fail("CHECK_ACC", 49131, CString(), 0);
    const int sel = HasWindow(m_cbAccount) ? m_cbAccount.GetCurSel() : -1;
    if (bCheck && sel < 0) return Fail("CHECK_ACCSEL", 49132, CString(), IDC_TB_ACCOUNT);
    auto* acc = sel >= 0 ? static_cast<AccInfo*>(m_cbAccount.GetItemDataPtr(sel)) : nullptr;
    if (bCheck && !acc) return Fail("CHECK_ACCINFO", 49133, CString(), IDC_TB_ACCOUNT);
    if (acc) {
        pOrder->strAccSSID = CString(acc->szSSID, static_cast<int>(strnlen(acc->szSSID, sizeof acc->szSSID)));
        pOrder->strAccDeal = CString(acc->szAccID, static_cast<int>(strnlen(acc->szAccID, sizeof acc->szAccID)));
        pOrder->strAccUI = acc->GetAccUI();
        pOrder->strAccKey = CString(acc->szAccKey, static_cast<int>(strnlen(acc->szAccKey, sizeof acc->szAccKey)));
    }

    // Contract.
    const CSymbolInfoFutOpt* month = GetSelectedMonth();
    if (bCheck && (!HasWindow(m_cbMonth) || m_cbMonth.GetCurSel() < 0))
        return Fail("CHECK_NAME", 49134, CString(), IDC_MONTH);
    if (month) {
        pOrder->strProdID = SymbolId(month);
        pOrder->strProdName = MonthText(month);
    }

    // Side.
    if (bCheck && m_eBS == NX_BS('N')) return Fail("CHECK_BS", 49137, CString(), 0);
    pOrder->eBS = m_eBS;
    pOrder->eTT = NX_TT_FUTURE;
    pOrder->eOT = static_cast<NX_OT>(0);

    // Volume, in lots.
    const double value = HasWindow(m_ctrlVol) ? m_ctrlVol.GetValue() : 0.0;
    pOrder->nVol = static_cast<int32_t>(value);
    if (bCheck) {
        if (!CheckVolumeInput(kLogClass, 0)) return 0;
        CString msg;
        if (static_cast<double>(pOrder->nVol) != value)
            msg = COrderUtil::OrderCheckErrorString(static_cast<ORDER_CHECK_ERROR>(-12), "", static_cast<NX_TT>(999));
        else if (pOrder->nVol <= 0)
            msg = LoadResString(49135);
        else if (!pOrder->CheckVolValid(m_pStockKey[0]))
            msg = COrderUtil::OrderCheckErrorString(static_cast<ORDER_CHECK_ERROR>(-11), pOrder->strProdID, NX_TT_FUTURE);
        if (!msg.IsEmpty()) return Fail("CHECK_VOL", 0, msg, IDC_TB_VOLUME);
    }

    // Offset: checked with or without the check flag, but a form saved without
    // the check is never interrupted by a message box.
    const bool dayTrade = HasWindow(m_chkDayTrade) && m_chkDayTrade.GetCheck() == BST_CHECKED;
    if (!m_bAutoOffset) {
        const int off = HasWindow(m_cbOffset) ? m_cbOffset.GetCurSel() : -1;
        if (off < 0) {
            if (!bCheck) {
                WriteLog("CHECK_OFFSET", LoadResString(49138));
                return 0;
            }
            return Fail("CHECK_OFFSET", 49138, CString(), IDC_OFFSET);
        }
        pOrder->eOffset = pOrder->OffsetTrade = static_cast<NX_OFFSET>(m_cbOffset.GetItemData(off));
        if (dayTrade) pOrder->eOffset = NX_OFFSET_DAYTRADE;
    } else {
        pOrder->OffsetTrade = NX_OFFSET_AUTO;
        pOrder->eOffset = dayTrade ? NX_OFFSET_DAYTRADE : NX_OFFSET_AUTO;
    }

    // Price, by its kind.
    if (bCheck) {
        switch (GetPriceKind()) {
        case KIND_MARKET:
            pOrder->ePT = NX_PT_MARKET;
            pOrder->fPrice = 0.0;
            break;
        case KIND_RANGE:
            pOrder->ePT = NX_PT_RANGE_MARKET;
            pOrder->fPrice = 0.0;
            break;
        default: {
            pOrder->ePT = NX_PT_LIMIT;
            if (!HasWindow(m_ctrlPrice)) return 0;
            if (!CheckPriceInput(kLogClass, NX_DEAL_FUTURE)) return 0;
            const CString text = m_ctrlPrice.GetValueText();
            CString formatted;
            formatted.Format("%f", m_ctrlPrice.GetValue());
            if (!ComparePriceString(text, formatted)) return Fail("CHECK_PRICE", 49136, CString(), IDC_TB_PRICE);
            pOrder->fPrice = m_ctrlPrice.GetValue();
            if (pOrder->fPrice == 0.0 || text.IsEmpty()) return Fail("CHECK_PRICE", 49136, CString(), IDC_TB_PRICE);
            break;
        }
        }
    }

    // Condition.
    if (HasWindow(m_cbCond)) {
        const int c = m_cbCond.GetCurSel();
        if (c >= 0 && c < m_cbCond.GetCount()) pOrder->eCond = static_cast<NX_COND>(m_cbCond.GetItemData(c));
    }
    return 1;
}
