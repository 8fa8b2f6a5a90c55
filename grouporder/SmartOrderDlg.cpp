#include "grouporder/SmartOrderDlg.h"

#include "frame/LibEntry.h"
#include "order/Order.h"
#include "order/OrderUtil.h"
#include "order/StockMgr2.h"
#include "ridavuv/StockKey.h"

#include <cmath>
#include <cstring>
#include <utility>

namespace {

CSmartAuthConfirmDlg::Sender& TheSender()
{
    static CSmartAuthConfirmDlg::Sender sender;
    return sender;
}

// A small dialog made in code: its lines as statics, OK and Cancel.
vx::DialogTemplate LinesTemplate(const CString& caption, const std::vector<CString>& lines)
{
    vx::DialogTemplate t;
    t.caption = caption;
    t.style = DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    t.fontFace = "\xb7\x73\xb2\xd3\xa9\xfa\xc5\xe9";  // 新細明體
    t.pointSize = 9;
    const int rows = static_cast<int>(lines.size());
    t.cx = 220;
    t.cy = 14 + rows * 12 + 24;
    for (int i = 0; i < rows; ++i) {
        vx::DialogItemTemplate item;
        item.className = "Static";
        item.id = 0xFFFF;
        item.text = lines[i];
        item.x = 7;
        item.y = 7 + i * 12;
        item.cx = 206;
        item.cy = 10;
        item.style = WS_CHILD | WS_VISIBLE | SS_LEFT;
        t.items.push_back(item);
    }
    const int y = t.cy - 21;
    vx::DialogItemTemplate ok;
    ok.className = "Button";
    ok.id = IDOK;
    ok.text = "OK";
    ok.x = 110;
    ok.y = y;
    ok.cx = 50;
    ok.cy = 14;
    ok.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
    t.items.push_back(ok);
    vx::DialogItemTemplate cancel = ok;
    cancel.id = IDCANCEL;
    cancel.text = "Cancel";
    cancel.x = 163;
    cancel.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
    t.items.push_back(cancel);
    return t;
}

CString SideText(NX_BS bs) { return bs == NX_BS('B') ? "B" : bs == NX_BS('S') ? "S" : "N"; }

}  // namespace

void DeleteSmartRows(CSmartRainbowRows& rows)
{
    for (INT_PTR i = 0; i < rows.GetSize(); ++i) delete rows[i];
    rows.RemoveAll();
}

int CheckSmartOrderData(COrder* pOrder)
{
    if (!pOrder || !COrderUtil::IsValidSymbol(pOrder->strProdID)) return 0;
    CStockMgr2* stocks = StockMgr();
    CStockKey* key = nullptr;
    if (!stocks || !stocks->GetNewStockKey(pOrder->strProdID, &key, 1, false) || !key) return 1;
    const long base = CStockMgr2::GetDecimalBase(key, 0);
    const long scaled = std::lround(pOrder->fPrice * static_cast<double>(base ? base : 1));
    const int onTick = CStockMgr2::FindNearestPrice(scaled, key) == scaled;
    delete key;
    return onTick;
}

void CSmartOrderPage::Confirm(const COrder& order)
{
    m_arrCond.RemoveAll();
    CString line;
    line.Format("%s %s %d @ %g", order.strProdID.GetString(), SideText(order.eBS).GetString(), order.nVol,
                order.fPrice);
    m_arrCond.Add(line);
    if (m_pRows) m_pRows->Add(new CString(line));
}

CSmartOrderDlg::CSmartOrderDlg(const CString& strCaption, CWnd* pParent, int)
    : CDialog(), m_strCaption(strCaption)
{
    m_pParentWnd = pParent;
}

int CSmartOrderDlg::SetOrder(COrder* pOrder)
{
    m_pOrder = pOrder;
    if (!pOrder) return 0;
    m_strLine[0] = pOrder->strAccUI.IsEmpty() ? pOrder->strAccDeal : pOrder->strAccUI;
    m_strLine[1] = pOrder->strProdName.IsEmpty() ? pOrder->strProdID : pOrder->strProdID + " " + pOrder->strProdName;
    m_strLine[2].Format("%s %d", SideText(pOrder->eBS).GetString(), pOrder->nVol);
    m_strLine[3].Format("%g", pOrder->fPrice);
    return 1;
}

INT_PTR CSmartOrderDlg::DoModal()
{
    InitModalIndirect(LinesTemplate(m_strCaption, {m_strLine[0], m_strLine[1], m_strLine[2], m_strLine[3]}),
                      m_pParentWnd);
    return CDialog::DoModal();
}

void CSmartOrderDlg::OnOK()
{
    m_nConfirmedPage = m_nActivePage;
    CSmartOrderPage* pages[3] = {&m_tabTouchPrice, &m_tabTouchVolume, &m_tabTimeSliced};
    if (m_pOrder && m_nConfirmedPage >= 0 && m_nConfirmedPage < 3) pages[m_nConfirmedPage]->Confirm(*m_pOrder);
    CDialog::OnOK();
}

CSmartAuthConfirmDlg::CSmartAuthConfirmDlg(CWnd* pParent) : CDialog() { m_pParentWnd = pParent; }

void CSmartAuthConfirmDlg::SetIOrderInfo(const NXP_IORDER_INFO& rec)
{
    m_IOrderInfo = rec;
    m_nRecordKind = 1;
}

void CSmartAuthConfirmDlg::SetTFXIOrderInfo(const NXP_TFX_IORDER_INFO& rec)
{
    m_TFXIOrderInfo = rec;
    m_nRecordKind = 2;
}

void CSmartAuthConfirmDlg::SetSender(Sender sender) { TheSender() = std::move(sender); }

INT_PTR CSmartAuthConfirmDlg::DoModal()
{
    std::vector<CString> lines(m_strHead, m_strHead + 4);
    for (INT_PTR i = 0; i < m_arrCond.GetSize(); ++i) lines.push_back(m_arrCond[i]);
    InitModalIndirect(LinesTemplate(LoadResString(50020), lines), m_pParentWnd);
    return CDialog::DoModal();
}

void CSmartAuthConfirmDlg::OnOK()
{
    const Sender& send = TheSender();
    EndDialog(send && send(*this) ? IDOK : IDABORT);
}
