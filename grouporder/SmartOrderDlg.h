// The conditional-order dialogs a market context opens (command 788): the
// condition sheet CSmartOrderDlg with its three pages (touch price, touch
// volume, time-sliced quantity) and the confirmation CSmartAuthConfirmDlg,
// which sends the conditional order itself and ends with IDOK only when it was
// accepted. The order-bar context prepares the order, runs the checks and the
// two dialogs in order and resets its form after an accepted order.
#pragma once

#include "win/Collections.h"
#include "win/Dialog.h"

#include <functional>

class COrder;

#pragma pack(push, 1)
// The proxy's conditional-order request records, filled by the confirmed page.
struct NXP_IORDER_INFO {
    char data[720];
};
struct NXP_TFX_IORDER_INFO {
    char data[712];
};
#pragma pack(pop)
static_assert(sizeof(NXP_IORDER_INFO) == 720);
static_assert(sizeof(NXP_TFX_IORDER_INFO) == 712);

// Coloured text rows of a conditional order's confirmation; the array's owner
// deletes the rows (DeleteSmartRows).
using CSmartRainbowRows = CTypedPtrArray<CPtrArray, CString*>;
void DeleteSmartRows(CSmartRainbowRows& rows);

// 0 when the order's symbol is not in the symbol data or its price is not a
// whole number of ticks, else non-zero.
int CheckSmartOrderData(COrder* pOrder);

// One condition page of the sheet.
class CSmartOrderPage {
public:
    explicit CSmartOrderPage(UINT nCaptionID) : m_nCaptionID(nCaptionID) {}
    virtual ~CSmartOrderPage() = default;
    void SetRainbowRows(CSmartRainbowRows* pRows) { m_pRows = pRows; }
    CSmartRainbowRows* GetRainbowRows() const { return m_pRows; }
    // Appends the page's condition lines.
    void GetCondTexts(CStringArray& arr) const { arr.Append(m_arrCond); }
    // The page's condition for the order, its lines and its rows.
    void Confirm(const COrder& order);

    UINT m_nCaptionID;
    CStringArray m_arrCond;

protected:
    CSmartRainbowRows* m_pRows = nullptr;
};
class CSmartOrderDlgTab_1 : public CSmartOrderPage {  // touch price
public:
    CSmartOrderDlgTab_1() : CSmartOrderPage(0) {}
};
class CSmartOrderDlg_tab2 : public CSmartOrderPage {  // time-sliced quantity
public:
    CSmartOrderDlg_tab2() : CSmartOrderPage(2) {}
};
class CSmartOrderDlgTab_3 : public CSmartOrderPage {  // touch volume
public:
    CSmartOrderDlgTab_3() : CSmartOrderPage(1) {}
};

class CSmartOrderDlg : public CDialog {
public:
    CSmartOrderDlg(const CString& strCaption, CWnd* pParent, int nReserved);
    // 0 (after its own message) when the order cannot be given a condition.
    int SetOrder(COrder* pOrder);
    INT_PTR DoModal() override;

    CSmartOrderDlgTab_1 m_tabTouchPrice;
    CSmartOrderDlgTab_3 m_tabTouchVolume;
    CSmartOrderDlg_tab2 m_tabTimeSliced;
    int m_nConfirmedPage = 0;  // 0 touch price, 1 touch volume, 2 time-sliced
    int m_nActivePage = 0;     // the page shown; OK confirms it
    CString m_strLine[4];      // the order lines of the confirmation
    NXP_IORDER_INFO m_IOrderInfo{};
    NXP_TFX_IORDER_INFO m_TFXIOrderInfo{};

protected:
    void OnOK() override;
    CString m_strCaption;
    COrder* m_pOrder = nullptr;
};

class CSmartAuthConfirmDlg : public CDialog {
public:
    explicit CSmartAuthConfirmDlg(CWnd* pParent);
    void SetHeadLine1(const CString& s) { m_strHead[0] = s; }
    void SetHeadLine2(const CString& s) { m_strHead[1] = s; }
    void SetHeadLine3(const CString& s) { m_strHead[2] = s; }
    void SetHeadLine4(const CString& s) { m_strHead[3] = s; }
    void AddCondTexts(const CStringArray& arr) { m_arrCond.Append(arr); }
    void SetOrder(COrder* pOrder) { m_pOrder = pOrder; }
    void SetIOrderInfo(const NXP_IORDER_INFO& rec);
    void SetTFXIOrderInfo(const NXP_TFX_IORDER_INFO& rec);
    void SetRainbowRows(CSmartRainbowRows* pRows) { m_pRows = pRows; }
    INT_PTR DoModal() override;

    // Sends the conditional order; non-zero when the service accepted it. A
    // session without a conditional-order service has none, and then no
    // confirmation ends as accepted.
    using Sender = std::function<int(CSmartAuthConfirmDlg&)>;
    static void SetSender(Sender sender);

    CString m_strHead[4];
    CStringArray m_arrCond;
    COrder* m_pOrder = nullptr;
    int m_nRecordKind = 0;  // 0 none, 1 stock record, 2 futures and options record
    NXP_IORDER_INFO m_IOrderInfo{};
    NXP_TFX_IORDER_INFO m_TFXIOrderInfo{};
    CSmartRainbowRows* m_pRows = nullptr;

protected:
    void OnOK() override;
};
