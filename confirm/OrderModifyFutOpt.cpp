/*
 * A futures or options order is changed either in quantity or in price, kind and condition, as the
 * static m_nModifyType selects. OnInitDialog fills the summary, prepares the password controls and
 * then the inputs. OnOK settles the password before it looks at the change itself;
 * CheckVolDataValid and CheckPriceDataValid put their result in m_pending, and OnOK copies that to
 * the order only after the checks succeed. The price-kind handlers keep the chosen kind and the
 * condition compatible while the user edits.
 */
#include "confirm/OrderModifyFutOpt.h"

#include "common/SpinTable.h"
#include "common/StockWarning.h"
#include "common/TradeSymbolUtil.h"
#include "confirm/AuthConfirm.h"
#include "confirm/OrderModifyShared.h"
#include "frame/DealMgr.h"
#include "frame/DealRecords.h"
#include "frame/LibEntry.h"
#include "order/OrderUtil.h"
#include "order/StockMgr2.h"
#include "ridavuv/StockKey.h"
#include "rivu/VxtButtonTheme.h"
#include "vxcommon/vxCommon.h"
#include "vxutil/VxLogMgr.h"
#include "win/MessageMap.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {
using S = COrderModifyShared;
CString Str(UINT id) { return LoadResString(id); }

void Log(const char* tag, const char* text)
{
    if (CVxLogMgr* log = LogMgr()) log->WriteLog("CAuthConfirm", tag, text);
}

void Wipe(CString& text) { CAuthConfirm::WipeText(text); }

}  // namespace

// Static, so the last choice carries over to the next dialog opened: 1 changes the quantity, 0 the
// price.
int COrderModifyFutOpt::m_nModifyType = 0;

BEGIN_MESSAGE_MAP(COrderModifyFutOpt, COrderModifyTwBase)
    ON_BN_CLICKED(731, OnCheckAutoPassword)
    ON_COMMAND_RANGE(745, 747, OnRadioPriceType)
    ON_COMMAND_RANGE(50928, 50929, OnRadioModifyType)
    ON_MESSAGE(WM_USER + 100, OnQDSDataNotify)
END_MESSAGE_MAP()

COrderModifyFutOpt::COrderModifyFutOpt(COrder* pOrder, CWnd* pParent)
    : COrderModifyTwBase(IDD, pOrder, pParent, S::KIND_FUTOPT, NX_DEAL_FUTURE, m_nModifyType,
                         {IDC_MODE_VOL, IDC_MODE_PRICE, IDC_DATE, IDC_TIME, IDC_ORDERNO, IDC_CANCEL_VOL, IDC_PT_PRICE})
{
}

// The three password members go through WipeText before their strings are released.
COrderModifyFutOpt::~COrderModifyFutOpt()
{
    Wipe(m_strPwd);
    Wipe(m_strPwdRemember);
    Wipe(m_strPwdStored);
}

void COrderModifyFutOpt::DoDataExchange(CDataExchange* pDX)
{
    COrderModifyTwBase::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_NEW_PRICE_LABEL, m_stcNewPriceLabel);
    DDX_Control(pDX, IDC_CANCEL_LABEL, m_stcCancelLabel);
    DDX_Control(pDX, IDC_COND_LABEL, m_stcCondLabel);
    // The three radio ids must stay consecutive. Index 0 is the limit price, 1 market and 2 range
    // market, and the other methods rely on that order.
    for (int i = 0; i < 3; ++i) DDX_Control(pDX, IDC_PT_PRICE + i, m_btnPT[i]);
}

// Tests for exactly 2, not for the bit: a dwOFT of 3 is a pre-order to InitInfo's 0x02 test but
// not here.
bool COrderModifyFutOpt::IsPreOrderOnly() const { return m_pOrder && m_pOrder->dwOFT == 2; }

BOOL COrderModifyFutOpt::OnInitDialog()
{
    // Calls CDialog directly, so an override in COrderModifyTwBase would not run; the setup steps
    // follow here in the order they need.
    CDialog::OnInitDialog();
    for (CXTButton* b : {&m_btnOK, &m_btnCancel, &m_btnPT[0], &m_btnPT[1], &m_btnPT[2], &m_btnModePrice, &m_btnModeVol})
        S::ButtonLook(*b);
    // The range-market kind is framed apart from the limit and market kinds.
    if (auto* theme = dynamic_cast<CVxtButtonTheme*>(m_btnPT[2].GetTheme())) theme->SetTextSPBorder(1);
    S::SetLabelColor(m_stcNewPriceLabel, S::LabelColor());
    S::SetLabelColor(m_stcCondLabel, S::LabelColor());
    S::SetLabelColor(m_stcCancelLabel, S::LabelColor());
    if (!m_pOrder || !InitDataInfo()) {
        EndDialog(IDCANCEL);
        return TRUE;
    }

    CDealMgr* deal = DealMgr();
    // Stays 0 without a deal manager, which hides the password controls and makes OnOK use the
    // remembered password.
    int show = 0;
    if (deal) deal->GetShowPwdOption(m_pOrder->eType, show);
    m_nShowPwd = show ? 1 : 0;
    for (int id : std::initializer_list<int>{IDC_PWD_LABEL, IDC_PWD, IDC_REMEMBER}) S::ShowItem(this, id, m_nShowPwd);

    // Two copies are kept: m_strPwdStored remains the value to compare with, while
    // m_strPwdRemember is what OnOK uses when the box is ticked and may be replaced by a newly
    // typed one.
    const int remember = CAuthConfirm::ReadStoredPassword(m_strPwdStored, m_bHasStoredPwd);
    m_strPwdRemember = m_strPwdStored;
    CheckDlgButton(IDC_REMEMBER, remember ? BST_CHECKED : BST_UNCHECKED);
    AdjustAutoPwdUI(remember);

    InitInputs();
    // Comes after InitInputs so that the order's own price replaces any value set there.
    m_ctrlSelP.SetValue(m_pOrder->fPrice);
    OpenDone();
    return FALSE;
}

int COrderModifyFutOpt::InitDataInfo()
{
    CString price;
    if (!InitSummary(price)) return 0;
    COrder& o = *m_pOrder;
    // The matched part is subtracted here for pre-orders as well, unlike in the summary line that
    // InitInfo writes.
    SetDlgItemText(IDC_VOL, S::QtyText(o.nVol - o.nVolCancel - o.nVolMatch, m_nUnit, Str(49401)));
    SetDlgItemText(IDC_OLD_PRICE, price);
    SetDlgItemText(IDC_OLD_COND, S::CondWord(o.eCond));
    return 1;
}

// Builds the summary line and hands the price text back through strPrice. Types other than 1, 2, 3
// and 6 give 0 and leave the line untouched.
int COrderModifyFutOpt::InitInfo(CString& strPrice)
{
    COrder& o = *m_pOrder;
    if (o.eType != 1 && o.eType != 2 && o.eType != 3 && o.eType != 6) return 0;
    m_nUnit = o.GetVolUnit();
    if (m_nUnit <= 0) m_nUnit = 1;
    // With 10 ordered, 2 cancelled and 3 matched, a pre-order shows 8 and any other order 5.
    int remaining = (o.dwOFT & 0x02) ? o.nVol - o.nVolCancel : o.nVol - o.nVolCancel - o.nVolMatch;
    // The market words need both a zero price and the matching kind. A zero price of another kind
    // is printed as a number, which suits spreads, whose price may be zero.
    if (o.fPrice == 0 && o.ePT == 4) {
        strPrice = Str(49017);
    } else if (o.fPrice == 0 && o.ePT == 24) {
        strPrice = Str(49023);
    } else {
        CString number;
        // A negative precision would make the format fall back to six decimals, so anything below
        // 1 is passed as 0. With nDP 2, 123.5 becomes "123.50" before trimming.
        number.Format("%.*f", o.nDP > 0 ? o.nDP : 0, o.fPrice);
        strPrice = S::TrimPrice(number) + Str(49472);
    }
    CString line;
    line.Format("%s %d%s %s %s", strPrice.GetString(), remaining / m_nUnit, Str(49401).GetString(),
                S::CondWord(o.eCond).GetString(), S::OffsetWord(o.eOffset).GetString());
    S::SetLabelColor(m_stcPrice, S::LabelColor());
    m_stcPrice.RefreshText(line);
    return 1;
}

// Finds the instrument behind the price input. An option strategy sets up the price selection
// without one; the other types pass one or more candidate ids to OpenStockKey.
int COrderModifyFutOpt::ChangeStockey()
{
    COrder& o = *m_pOrder;
    if (o.eType != 1 && o.eType != 2 && o.eType != 3 && o.eType != 6) return 0;
    if (o.eType == NX_DEAL_OPTION_M) {
        // An option strategy has two legs and no instrument of its own.
        InitPriceSelect(this, o.eTT);
        return 1;
    }
    // A spread's instrument: the id built from its two legs, or the order's own
    // id when that is already the spread's (as order reports give it).
    std::vector<CString> ids;
    if (o.eType == NX_DEAL_FUTURE_M) {
        CString spread;
        // The id built from the legs goes in first and the order's own id second, and both may be
        // present. Find gives -1 when there is no slash and 0 when it leads, so the own id counts
        // only with text before the slash.
        if (COrderUtil::MakeFutureMProdID(o.strProdID, o.strProdID2, spread)) ids.push_back(spread);
        if (o.strProdID.Find('/') > 0) ids.push_back(o.strProdID);
    } else {
        ids.push_back(o.strProdID);
    }
    return OpenStockKey(ids);
}

// The spin starts at the full remaining quantity, so accepting it unchanged cancels all that is
// left.
void COrderModifyFutOpt::InitVolSpin()
{
    COrder& o = *m_pOrder;
    int remaining = o.nVol - o.nVolCancel - o.nVolMatch;
    m_spinCancel.SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(m_editCancel.GetSafeHwnd()), 0);
    if (::IsWindow(m_spinCancel.GetSafeHwnd())) {
        m_spinCancel.SetFormat("%.0f");
        m_spinCancel.SetRangeAndDelta(0, remaining, 1);
        m_spinCancel.SetPos(remaining);
    }
    MoveSpinBtn(IDC_CANCEL_VOL, m_spinCancel);
}

// Goes through the click handlers instead of only checking a button, so the price input and the
// condition are set along with the kind.
void COrderModifyFutOpt::InitPT()
{
    if (m_pOrder->ePT == 4) OnPriceMarket();
    else if (m_pOrder->ePT == 24) OnPriceRange();
    else OnPrice();
}

// Shows one group of controls and hides the other. It reads m_nModifyType, so a caller must set
// that first, as OnRadioModifyType does.
void COrderModifyFutOpt::ChangeUILayout()
{
    bool price = m_nModifyType != 1;
    for (int id : std::initializer_list<int>{IDC_NEW_PRICE_LABEL, IDC_SEL_PRICE, IDC_PT_PRICE, IDC_COND_LABEL,
                                              IDC_MODIFY_COND})
        S::ShowItem(this, id, price);
    // An order that is only a pre-order can't be switched to a market kind, and an option strategy
    // is offered market but not range market.
    bool market = price && !IsPreOrderOnly();
    S::ShowItem(this, IDC_PT_MARKET, market);
    S::ShowItem(this, IDC_PT_RANGE, market && m_pOrder->eType != NX_DEAL_OPTION_M);
    for (int id : std::initializer_list<int>{IDC_CANCEL_LABEL, IDC_CANCEL_VOL, IDC_MODIFY_SPIN2})
        S::ShowItem(this, id, !price);
    if (price) {
        FocusPrice();
    } else {
        S::FocusField(this, IDC_CANCEL_VOL);
    }
}

void COrderModifyFutOpt::SetCheckedPT(int nId)
{
    for (int i = 0; i < 3; ++i) m_btnPT[i].SetChecked(IDC_PT_PRICE + i == nId);
}

void COrderModifyFutOpt::OnPrice()
{
    SetCheckedPT(IDC_PT_PRICE);
    SetPriceByKind(m_pOrder->eTT, NX_PT_LIMIT, static_cast<NX_BS>('N'), static_cast<NX_BS>('N'));
    // A limit price is always put back to ROD, because CheckPriceDataValid refuses FOK and IOC
    // with it.
    if (SelectedCond() != NX_COND_ROD) CondSelect(NX_COND_ROD);
}

// Market and range-market orders never rest on the book: ROD becomes IOC.
void COrderModifyFutOpt::OnPriceMarket()
{
    SetCheckedPT(IDC_PT_MARKET);
    SetPriceByKind(m_pOrder->eTT, static_cast<NX_PT>(4), static_cast<NX_BS>('N'), static_cast<NX_BS>('N'));
    // A condition that is already FOK or IOC is left as the user chose it.
    if (SelectedCond() == NX_COND_ROD) CondSelect(NX_COND_IOC);
}

void COrderModifyFutOpt::OnPriceRange()
{
    SetCheckedPT(IDC_PT_RANGE);
    SetPriceByKind(m_pOrder->eTT, static_cast<NX_PT>(24), static_cast<NX_BS>('N'), static_cast<NX_BS>('N'));
    if (SelectedCond() == NX_COND_ROD) CondSelect(NX_COND_IOC);
}

void COrderModifyFutOpt::OnRadioPriceType(UINT nId)
{
    if (nId == IDC_PT_PRICE) OnPrice();
    else if (nId == IDC_PT_MARKET) OnPriceMarket();
    else OnPriceRange();
}

void COrderModifyFutOpt::OnRadioModifyType(UINT nId)
{
    SetCheckedType(static_cast<int>(nId));
    m_nModifyType = nId == IDC_MODE_VOL ? 1 : 0;
    ChangeUILayout();
}

LRESULT COrderModifyFutOpt::OnQDSDataNotify(WPARAM wParam, LPARAM lParam)
{
    S::RefreshOnNotice(m_pStockKey, wParam, lParam);
    return 1;
}

void COrderModifyFutOpt::WriteRemember(int nFlag) { CAuthConfirm::StoreRemember(nFlag); }

// Turning the option off is stored at once; turning it on is stored only when
// OK has found the password right.
void COrderModifyFutOpt::AdjustAutoPwdUI(int nOn) { CAuthConfirm::ShowRemembered(GetDlgItem(IDC_PWD), nOn); }

// Returns 0 with a message and leaves strPwd as it was when the field is empty. Spaces around the
// text are dropped, and the local copy is wiped once it has been handed over.
int COrderModifyFutOpt::GetPassWord(CString& strPwd)
{
    CString text;
    GetDlgItemText(IDC_PWD, text);
    text.Trim();
    if (text.IsEmpty()) {
        vxShowMessageStr(m_hWnd, Str(49162), 0, nullptr);
        return 0;
    }
    Wipe(strPwd);
    strPwd = text;
    Wipe(text);
    return 1;
}

void COrderModifyFutOpt::OnCheckAutoPassword()
{
    // Ticking the box needs a typed password; without one the tick is taken back. The typed text
    // replaces the remembered one, which OnOK then uses, but it is compared with the stored
    // password only there.
    if (IsDlgButtonChecked(IDC_REMEMBER)) {
        if (!GetPassWord(m_strPwd)) {
            CheckDlgButton(IDC_REMEMBER, BST_UNCHECKED);
            return;
        }
        Wipe(m_strPwdRemember);
        m_strPwdRemember = m_strPwd;
        AdjustAutoPwdUI(1);
    } else {
        AdjustAutoPwdUI(0);
    }
}

void COrderModifyFutOpt::OnOK()
{
    // The field is read only when it is shown and the box is not ticked; otherwise the remembered
    // password is used.
    if (m_nShowPwd && !IsDlgButtonChecked(IDC_REMEMBER)) {
        if (!GetPassWord(m_strPwd)) {
            Log("CHECK_PWEMPTY", "Need Password");
            return;
        }
    } else {
        Wipe(m_strPwd);
        m_strPwd = m_strPwdRemember;
    }
    // Without a stored password there is nothing to compare with: the service
    // checks the password sent with the change.
    if (m_bHasStoredPwd && m_strPwd != m_strPwdStored) {
        Log("CHECK_PASSWORD", "Password Wrong");
        vxShowMessageStr(m_hWnd, Str(49203), 0, nullptr);
        Wipe(m_strPwd);
        CheckDlgButton(IDC_REMEMBER, BST_UNCHECKED);
        AdjustAutoPwdUI(0);
        return;
    }
    // Reached only after the comparison succeeded. It runs before the change is checked, so the
    // option is stored even if the new price or quantity is then refused.
    if (m_nShowPwd && IsDlgButtonChecked(IDC_REMEMBER) && m_bHasStoredPwd) WriteRemember(1);

    // Starts empty on each OK, so values from an earlier refused attempt can't reach the order.
    m_pending = PendingChange{};
    if (!CheckModeData()) return;
    COrder& o = *m_pOrder;
    Wipe(o.TradePwd);
    o.TradePwd = m_strPwd;
    // Just one group of fields is written; those of the other kind of change keep what they held.
    if (m_pending.vol) {
        o.nVolUserCancel = m_pending.volCancel;
    } else {
        o.eUserPT = m_pending.pt;
        o.UserPrice = m_pending.price;
        o.eUserCond = m_pending.cond;
    }
    EndDialog(IDOK);
}

// Returns the string id of the reason, or 0 when the price is acceptable. An unchanged price is
// tested first, so a spread at 0 changed to -5 passes, but 0 again is refused; for other types any
// price of 0 or less is refused.
UINT COrderModifyFutOpt::PriceRefusal(double dPrice) const
{
    if (dPrice == m_pOrder->fPrice) return 49497;
    // Spread prices may be zero or negative.
    if (m_pOrder->eType != NX_DEAL_FUTURE_M && dPrice <= 0) return 49499;
    return 0;
}

int COrderModifyFutOpt::CheckVolDataValid()
{
    UINT n = 0;
    if (!S::ReadCancelUnits(this, IDC_CANCEL_VOL, m_spinCancel, Str(49204), &n)) return 0;
    m_pending.vol = true;
    m_pending.volCancel = static_cast<int32_t>(int64_t(m_nUnit) * n);
    return 1;
}

// The result is built in a local and copied to m_pending at the end, so a refusal part-way leaves
// m_pending as it was. Market kinds carry a price of 0 and skip the price input.
int COrderModifyFutOpt::CheckPriceDataValid()
{
    bool market = m_btnPT[1].GetChecked(), range = m_btnPT[2].GetChecked();
    NX_COND cond = SelectedCond();
    // A kind and a condition that do not go together are explained, not refused silently.
    if ((market || range) && cond == NX_COND_ROD) {
        MsgBoxStr(Str(59193), this, 0);
        m_cbCond.SetFocus();
        return 0;
    }
    if (!market && !range && (cond == NX_COND_FOK || cond == NX_COND_IOC)) {
        MsgBoxStr(Str(59192), this, 0);
        m_cbCond.SetFocus();
        return 0;
    }
    PendingChange c;
    if (market || range) {
        c.pt = static_cast<NX_PT>(market ? 4 : 24);
        c.price = 0.0;
    } else {
        c.pt = NX_PT_LIMIT;
        if (!ReadCheckedLimitPrice(c.price, 13, true)) return 0;
    }
    c.cond = cond;
    c.vol = false;
    m_pending = c;
    return 1;
}
