/*
 * Supplies the steps that compact order windows share: dressing the send button, edit fields and
 * estimate grid, filling account and volume into a COrder, and painting the form. The order checks
 * answer 1 to go on and 0 to stop, and their refusals run through Refuse, which logs, shows the
 * message, moves the focus and returns that 0. Fonts are kept in CFont objects passed in by the
 * caller, which must outlive the controls using them.
 */
#include "mini/MiniFormParts.h"

#include "mini/MiniTradeBase.h"

#include "common/SendButtonTheme.h"
#include "frame/DealMgr.h"
#include "frame/DealRecords.h"
#include "frame/LibEntry.h"
#include "markets/SelectEdit.h"
#include "nxproxy/NXPRecords.h"
#include "order/Order.h"
#include "order/OrderUtil.h"
#include "rivu/RegularGrid.h"
#include "vxutil/VxLogMgr.h"
#include "win/DC.h"
#include "xtp/XtpButton.h"

#include <algorithm>
#include <cstring>

namespace miniform {

namespace {

bool HasWindow(const CWnd& w) { return ::IsWindow(w.GetSafeHwnd()) != 0; }

template <size_t N>
CString FieldText(const char (&f)[N])
{
    return CString(f, static_cast<int>(strnlen(f, N)));
}

struct SideColors {
    COLORREF text, face, shadow, hilite;
};

}  // namespace

// Answers 0 both when the parameters cannot be read and when the broker type itself is 0, so a
// caller cannot tell the two apart.
int BrokerType()
{
    DealMgrParam p{};
    CDealMgr* mgr = DealMgr();
    return (mgr && mgr->GetParam(&p)) ? p.nBrokerType : 0;
}

void ApplySendButtonSide(CXTButton& button, NX_BS eBS)
{
    // COLORREF values read blue, green, red from the high byte down: the buy face 0x3E00E6 is red
    // E6, green 00, blue 3E.
    static const SideColors kNone{0x575759, 0xE6E6E6, 0x525252, 0xB6B6B6};
    static const SideColors kBuy{0xFFFFFF, 0x3E00E6, 0x14004B, 0x7762AF};
    static const SideColors kSell{0xFFFFFF, 0xE9A000, 0x5E2B00, 0xC38E62};
    if (!HasWindow(button)) return;
    // A side other than 'B' or 'S' takes the neutral grey set, so the button shows no direction
    // until one is chosen.
    const SideColors& c = eBS == 'B' ? kBuy : eBS == 'S' ? kSell : kNone;
    auto* theme = new CSendButtonTheme;
    theme->m_crText.SetCustomValue(c.text);
    theme->m_crBack.SetCustomValue(c.face);
    theme->SetColor3DShadow(c.shadow);
    theme->SetColor3DHilite(c.hilite);
    button.SetTheme(theme);
}

void InitSendButton(CXTButton& button, NX_BS eBS, CWnd* pDialog, CFont& keep)
{
    if (!HasWindow(button)) return;
    button.SetXButtonStyle(0x11, FALSE);
    button.ModifyStyle(0, 0x300);
    ApplySendButtonSide(button, eBS);
    LOGFONT lf{};
    // The button's own font is the model, so only the weight changes; the dialog's font serves
    // when the button has none.
    if (CFont* f = button.GetFont()) f->GetLogFont(&lf);
    else if (CFont* f2 = pDialog ? pDialog->GetFont() : nullptr) f2->GetLogFont(&lf);
    lf.lfWeight = 700;
    CFont bold;
    bold.CreateFontIndirect(&lf);
    // The new font is given before the old one goes, so the button never holds a deleted font.
    button.SetFont(&bold);
    keep.DeleteObject();
    // Detach hands the GDI handle over to keep; otherwise the local CFont would delete it on
    // return while the button still uses it.
    keep.Attach(bold.Detach());
}

void InitEditFonts(CWnd* pDialog, CSelectEdit& fields, CFont& keep)
{
    LOGFONT lf{};
    if (CFont* f = pDialog ? pDialog->GetFont() : nullptr) f->GetLogFont(&lf);
    // A negative height asks for a character height of 16 units, not a cell height that includes
    // internal leading.
    lf.lfHeight = -16;
    CFont made;
    made.CreateFontIndirect(&lf);
    // Both edits share one font, so keep has to stay alive until neither uses it.
    for (CVxtSelectCtrl* field : {&fields.m_ctrlSelQ, &fields.m_ctrlSelP})
        if (HasWindow(*field) && field->GetEdit()->GetSafeHwnd()) field->GetEdit()->SetFont(&made);
    keep.DeleteObject();
    keep.Attach(made.Detach());
}

void WidenSendButton(CWnd* pDialog, CXTButton& send)
{
    CWnd* clear = pDialog ? pDialog->GetDlgItem(IDC_MINI_CLEAR) : nullptr;
    // Broker type 7 keeps the button's width from the template.
    if (BrokerType() == 7 || !HasWindow(send) || !clear) return;
    CRect rcSend, rcClear;
    send.GetWindowRect(&rcSend);
    // GetWindowRect gives screen coordinates, but MoveWindow places a child in its parent's client
    // coordinates.
    pDialog->ScreenToClient(&rcSend);
    clear->GetWindowRect(&rcClear);
    pDialog->ScreenToClient(&rcClear);
    // Leaves 3 pixels before the clear button: with send at 10 and clear at 120 the width is 107,
    // ending at 117. A clear button further left gives width 0 instead of a negative one.
    send.MoveWindow(rcSend.left, rcSend.top, std::max(0, static_cast<int>(rcClear.left - 3 - rcSend.left)), rcSend.Height());
}

void InitEstimateGrid(CWnd* pDialog, CRegularGrid& grid)
{
    if (!HasWindow(grid)) return;
    LOGFONT lf{};
    if (CFont* f = pDialog ? pDialog->GetFont() : nullptr) f->GetLogFont(&lf);
    grid.SetGridSize(1, 1);
    grid.SetLineType(1);
    grid.SetGridColor(0xB1B3B6, 0xFFFFFF);
    // LOGFONT heights may be negative, so the sign is dropped: -12 becomes 12.
    grid.SetFontHeight(lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight);
    grid.SetTextFormat(0, 2086);
}

void EmptyField(CVxtSelectCtrl& field)
{
    if (!HasWindow(field)) return;
    field.SetValue(0);
    // Set after the value, so that the blank is the last thing written to the field.
    field.SetValueText("");
}

// Answers 1 when the price type is one of the two market types and the field has been filled; on 0
// the field is untouched and the caller shows the price itself.
int ShowMarketPrice(CVxtSelectCtrl& field, NX_PT ePT, double fPrice)
{
    if (ePT != NX_PT_MARKET && ePT != NX_PT_RANGE_MARKET) return 0;
    field.SetValue(fPrice);
    field.SetValueText(LoadResString(ePT == NX_PT_MARKET ? 49017 : 49023));
    return 1;
}

// The constant 0 lets a check return this call directly as its own failure. A null tag skips the
// log, and a null pFocus leaves the focus where it is.
int Refuse(CMiniTradeBase* pWnd, LPCSTR where, LPCSTR tag, UINT nMsg, const CString& strText, CWnd* pFocus)
{
    // A nonzero resource number wins over strText, so callers with a ready text pass 0.
    const CString text = nMsg ? LoadResString(nMsg) : strText;
    if (tag)
        if (CVxLogMgr* log = LogMgr()) log->WriteLog(where, tag, text);
    if (pWnd) pWnd->BarErrMsg(text);
    if (pFocus && HasWindow(*pFocus)) pFocus->SetFocus();
    return 0;
}

int FillOrderAccount(CMiniTradeBase* pWnd, LPCSTR where, CComboBox& accounts, COrder* pOrder)
{
    // The service id is written before the account checks, so a refused order may already carry
    // it.
    if (CDealMgr* mgr = DealMgr()) pOrder->strTSID = mgr->GetActServiceTSID();
    // An empty list gets no focus, since there is nothing in it to choose; the later refusals lead
    // the user back to the list.
    if (!HasWindow(accounts) || accounts.GetCount() == 0)
        return Refuse(pWnd, where, "CHECK_ACC", 49131, CString(), nullptr);
    const int sel = accounts.GetCurSel();
    if (sel < 0) return Refuse(pWnd, where, "CHECK_ACCSEL", 49132, CString(), &accounts);
    auto* acc = static_cast<AccInfo*>(accounts.GetItemDataPtr(sel));
    if (!acc) return Refuse(pWnd, where, "CHECK_ACCINFO", 49133, CString(), &accounts);
    pOrder->strAccSSID = FieldText(acc->szSSID);
    pOrder->strAccDeal = FieldText(acc->szAccID);
    pOrder->strAccUI = acc->GetAccUI();
    pOrder->strAccKey = FieldText(acc->szAccKey);
    return 1;
}

int FillOrderVolume(CMiniTradeBase* pWnd, LPCSTR where, CVxtSelectCtrl& qty, COrder* pOrder, CStockKey* pKey,
                    NX_TT eTT)
{
    // The largest 32-bit integer. The comparisons below exclude it, so 2147483646 is the highest
    // value that reaches nVol.
    constexpr double kMaxVol = 2147483647.0;
    const CString typed = markets::QuantityRefusal(qty, 0);
    if (!typed.IsEmpty()) return Refuse(pWnd, where, "CHECK_VOL", 0, typed, &qty);
    // The lots the rule read from the text, not the field's own value.
    double value = 0;
    markets::ReadTypedAmount(qty, 0, &value);
    // Only a value an order can carry is cut to Vol: a larger one is refused by the maximum below.
    pOrder->nVol = value > 0.0 && value < kMaxVol ? static_cast<int32_t>(value) : 0;
    // The first matching case gives the message. Among values that pass QuantityRefusal, 2.5 is a
    // fraction (-12), 0 asks for a quantity (49135), and 3000000000, held at nVol 0, is reported
    // as too large (-11). The middle case tests the upper bound so that such a large value is not
    // mistaken for a missing one.
    CString msg;
    if (static_cast<double>(static_cast<long long>(value)) != value)
        msg = COrderUtil::OrderCheckErrorString(static_cast<ORDER_CHECK_ERROR>(-12), "", NX_TT_NONE);
    else if (value < kMaxVol && pOrder->nVol <= 0)
        msg = LoadResString(49135);
    else if (value >= kMaxVol || !pOrder->CheckVolValid(pKey))
        msg = COrderUtil::OrderCheckErrorString(static_cast<ORDER_CHECK_ERROR>(-11), pOrder->strProdID, eTT);
    if (msg.IsEmpty()) return 1;
    return Refuse(pWnd, where, "CHECK_VOL", 0, msg, &qty);
}

int CheckTypedPrice(CMiniTradeBase* pWnd, LPCSTR where, CVxtSelectCtrl& price, NX_DEAL eDeal)
{
    const CString refusal = markets::PriceRefusal(price, eDeal);
    // An empty refusal text means the price passed; otherwise the text is shown as it came and the
    // focus goes to the price field.
    return refusal.IsEmpty() ? 1 : Refuse(pWnd, where, "CHECK_PRICE", 0, refusal, &price);
}

// The quiet counterpart of FillOrderAccount: without a selected account it shows no message and
// leaves the account fields alone, and it does not write strAccSSID.
void FillNoticeAccount(CComboBox& accounts, COrder* pOrder)
{
    if (CDealMgr* mgr = DealMgr()) pOrder->strTSID = mgr->GetActServiceTSID();
    const int sel = HasWindow(accounts) ? accounts.GetCurSel() : -1;
    auto* acc = sel >= 0 ? static_cast<AccInfo*>(accounts.GetItemDataPtr(sel)) : nullptr;
    if (!acc) return;
    pOrder->strAccDeal = FieldText(acc->szAccID);
    pOrder->strAccUI = acc->GetAccUI();
    pOrder->strAccKey = FieldText(acc->szAccKey);
}

void PaintForm(CMiniTradeBase* pWnd)
{
    // CPaintDC calls BeginPaint, which validates the update region, so this belongs only in a
    // WM_PAINT handler.
    CPaintDC paint(pWnd);
    CRect client;
    pWnd->GetClientRect(&client);
    // Declared after paint and therefore destroyed first: the buffered picture is copied to the
    // screen while the paint DC is still open.
    CMemDC dc(paint, client);
    pWnd->FillFormColor(&dc, client);
}

}  // namespace miniform
