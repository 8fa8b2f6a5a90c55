// The conditional-order sheet a market context opens (command 788): three
// pages, touch price, touch volume and time-sliced quantity. Each page shows
// the order in three coloured head lines, an execution window, its condition
// fields and the trade service's notice; on OK the shown page checks its
// inputs, adds the condition rows to the array the order bar gave it and fills
// the proxy's request record, which the confirmation (SmartAuthConfirmDlg.h)
// signs and sends.
#pragma once

#include "common/ColorCtrl.h"
#include "common/RainbowTextCtrl.h"
#include "grouporder/SmartAuthConfirmDlg.h"
#include "nxproxy/NXProxy.h"
#include "rivu/HtmlMessageWnd.h"
#include "rivu/NumEdit.h"
#include "win/PropertySheet.h"

#include <functional>

class COrder;
class CSmartOrderDlg;

// ---- helpers of the pages -------------------------------------------------------

// A number from a combo box that lists 0, 1, 2 ...: the selected item's index
// (normal mode, with a selection), else the typed text. -1 with nError 1
// (empty), 2 (not a digit) or 3 (more than two characters).
int ReadComboNumber(CComboBox* pBox, int& nError, BOOL bStrict);
// Every box's number in order; 0 at the first that fails, its index in nIndex.
int ReadComboNumbers(CUIntArray& arrValues, CPtrArray& arrBoxes, int& nError, int& nIndex, BOOL bStrict);
// 1 when hour < 24 and minute < 61; else 0 with nPart 0 (hour) or 1 (minute).
int IsValidHourMinute(int nHour, int nMinute, int& nPart);
// A price as the shared rule reads one, of the order's market (a stock's
// without an order), with no more decimals than the market has (2 for
// stocks and the emerging board, 3 for the others, 0 without an order).
int IsValidPriceText(CString strText, COrder* pOrder);

// Condition rows: a CPtrArray of rows, each a CPtrArray of RainbowTextSeg.
// A segment is added only when its text is not empty.
RainbowTextSeg* AddRainbowSeg(CPtrArray* pRow, const CString& strText, COLORREF clrText, int nValue, int nGap,
                              UINT nFormat);
int AddRainbowRow(CPtrArray* pRows, CPtrArray* pRow);
// Deletes every segment and row and empties the array (the array stays).
void ClearRainbowRows(CPtrArray* pRows);

// The order's texts on the pages and the confirmation.
CString GetSymbolText(COrder* pOrder);
CString GetOrderDesc(COrder* pOrder);
CString GetVolUnitText(COrder* pOrder);
CString GetVolText(COrder* pOrder);
// The trading date the order goes to (its date-time as GetOrderTDate set it)
// as year, month and day; FALSE when the order has none.
BOOL GetOrderDate(COrder* pOrder, int& nYear, int& nMonth, int& nDay);
// A date as the conditional order shows it (string 50181): "2027/03/17".
CString FormatOrderDate(int nYear, int nMonth, int nDay);
// The notice of an accepted conditional order reserved for a later session
// (string 50180): it names the day the order goes to, which before the open
// is today; "the next trading day" stands when the order has no date.
CString GetReservedOrderNotice(COrder* pOrder);

// 1 when the order's symbols have a trade id and its price has no more
// decimals than they allow; else 0 with the order's check message set.
int CheckSmartOrderData(COrder* pOrder);

// The order bar's names for the row array.
using CSmartRainbowRows = CPtrArray;
inline void DeleteSmartRows(CSmartRainbowRows& rows) { ClearRainbowRows(&rows); }

// An etched line (shadow over highlight) through the middle of control nID of
// the owner, from its left edge to 7 pixels short of the owner's right side.
void PaintEtchedSeparator(CWnd* pOwner, CDC& dc, int nID);

// ---- the pages ------------------------------------------------------------------

// What the three pages share: the order, the dates and the execution window,
// the head texts, the records and the row array.
class CSmartOrderPage : public CPropertyPage {
    DECLARE_DYNAMIC(CSmartOrderPage)
public:
    CSmartOrderPage(UINT nIDTemplate, int nKind);
    ~CSmartOrderPage() override;

    void SetOrder(COrder* pOrder) { m_pOrder = pOrder; }
    void SetRainbowRows(CPtrArray* pRows) {
        if (pRows) m_pRows = pRows;
    }
    CPtrArray* GetRainbowRows() const { return m_pRows; }
    // The condition lines of the confirmation: the execution window (not for
    // trade types 1 and 2, which have none) and the condition texts.
    virtual void GetCondTexts(CStringArray& arr);
    int GetKind() const { return m_nKind; }

    // Head lines 1 to 4: account, symbol, order description, order date.
    CString m_strHead[4];
    CString m_strWindow;   // the execution window "09:00:00 ~ 13:30:00"
    CString m_strCond[3];  // the condition texts
    int m_nBeginDate = 0, m_nEndDate = 0;  // yyyymmdd
    int m_nBeginTime = 0, m_nEndTime = 0;  // HHMMSS
    NXP_IORDER_INFO m_IOrderInfo{};
    NXP_TFX_IORDER_INFO m_TFXIOrderInfo{};

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    CSmartOrderDlg* GetSmartSheet() const;
    BOOL IsActiveSmartPage() const;
    // Shows a check's message (owner the page) and moves the focus.
    void Message(UINT nID, int nFocusID = 0);
    BOOL OrderDateStep();
    BOOL WindowStep();
    // Clears and fills the record of the order's deal type with the common
    // fields and the condition values below.
    void FillRecords();
    void Fail();
    // The apply of a touch page: the date and window steps, the page's own
    // condition step, then the records; condKind tells the sheet which kind it is.
    BOOL ApplyTouch(int condKind, const std::function<BOOL()>& conditionStep);
    void PaintSeparator(CDC& dc, int nID);
    virtual void PaintSeparators(CDC& dc);
    virtual void OnPageDestroy() {}

    afx_msg void OnPaint();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    int m_nKind;
    COrder* m_pOrder = nullptr;
    CPtrArray* m_pRows = nullptr;
    // The condition values FillRecords writes.
    BOOL m_bUp = FALSE, m_bDn = FALSE;
    double m_fUp = 0.0, m_fDn = 0.0;
    int m_nVolume = 0;
    int m_nSliceQty = 0, m_nSliceSec = 0;

    CColorCtrl<CFontCtrlEx<CStatic, 1, 13>> m_stAccount;
    CColorCtrl<CFontCtrlEx<CStatic, 1, 16>> m_stSymbol;
    CColorCtrl<CFontCtrlEx<CStatic, 1, 16>> m_stDesc;
    CComboBox m_cbBeginHour, m_cbBeginMinute, m_cbEndHour, m_cbEndMinute;
    CHtmlMessageWnd* m_pHtml = nullptr;
};

// Touch price: the last price at least (732, 711) and/or at most (733, 712).
class CSmartOrderDlgTab_1 : public CSmartOrderPage {
    DECLARE_DYNCREATE(CSmartOrderDlgTab_1)
public:
    CSmartOrderDlgTab_1();
    BOOL OnApply() override;
    double m_fAtMost = 0.0, m_fAtLeast = 0.0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL TouchPriceStep();
    // The checked edit's price; FALSE after its message (edit emptied, focused).
    BOOL ReadPrice(CNumEdit& edit, double& fValue, CString& strText);
    CNumEdit m_edAtLeast, m_edAtMost;
};

// Touch volume: the total traded volume at least (713).
class CSmartOrderDlgTab_3 : public CSmartOrderPage {
    DECLARE_DYNCREATE(CSmartOrderDlgTab_3)
public:
    CSmartOrderDlgTab_3();
    BOOL OnApply() override;
    int m_nThreshold = 0;

protected:
    BOOL OnInitDialog() override;
    BOOL TouchVolumeStep();
};

// Time-sliced quantity: so many lots per slice (711) every interval (674
// minutes, 675 seconds).
class CSmartOrderDlg_tab2 : public CSmartOrderPage {
    DECLARE_DYNCREATE(CSmartOrderDlg_tab2)
public:
    CSmartOrderDlg_tab2();
    ~CSmartOrderDlg_tab2() override;
    BOOL OnApply() override;
    void GetCondTexts(CStringArray& arr) override;
    // The interval boxes and the quantity per slice; messages unless quiet.
    BOOL CheckSlicing(BOOL bQuiet, BOOL bStrict);
    void UpdateSlicing();

    int m_nPerSlice = 0, m_nMinutes = 0, m_nSeconds = 0, m_nInterval = 0;
    int m_nSlices = 0, m_nTotalSec = 0, m_nTotalMin = 0, m_nRemainSec = 0;

protected:
    BOOL OnInitDialog() override;
    void PaintSeparators(CDC& dc) override;
    void OnPageDestroy() override;
    int OrderLots() const;
    void ZeroSummary();
    void OnIntervalChange(BOOL bStrict);
    afx_msg void OnMinuteSel();
    afx_msg void OnSecondSel();
    afx_msg void OnMinuteEdit();
    afx_msg void OnSecondEdit();
    afx_msg void OnQtyChange();
    DECLARE_MESSAGE_MAP()

    CComboBox m_cbMinutes, m_cbSeconds;
    CRainbowTextCtrl* m_pSummary = nullptr;
    CPtrArray* m_pSummaryRows = nullptr;  // the summary control's own
    CFont m_fontNumber;
    bool m_bUpdating = false;
};

// ---- the sheet ------------------------------------------------------------------

class CSmartOrderDlg : public CPropertySheet {
    DECLARE_DYNAMIC(CSmartOrderDlg)
public:
    CSmartOrderDlg(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage);
    // 0 (after message 50065) when the order's price is not a valid price
    // text; the time-sliced page goes for after-hours odd lots and the
    // fixed-price trade.
    int SetOrder(COrder* pOrder);
    // The page of a condition kind (0 touch price, 1 touch volume, 2 time-sliced).
    CSmartOrderPage* GetKindPage(int nKind);

    CSmartOrderDlgTab_1 m_tabTouchPrice;
    CSmartOrderDlgTab_3 m_tabTouchVolume;
    CSmartOrderDlg_tab2 m_tabTimeSliced;
    int m_nCondKind = 0;  // the kind of the page that completed the order
};
