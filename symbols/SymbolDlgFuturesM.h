// CSymbolDlgFuturesM: the futures-spread page of the symbol search dialog. For
// one futures product it shows a row per contract month with a buy and a sell
// cell; the user picks two legs of opposite sides, the second in a later
// contract than the first, and presses Done (button 1). The page hands back
// the two legs with their buy flags (leg 1 the earlier pick, leg 2 the last).
//
// Cells: 0 selectable, 1 picked, 2 disabled. After the first pick only the
// opposite side's cells of later contracts stay selectable (for the same year
// and month, a greater series); after the second every other cell is disabled.
#pragma once

#include "common/ColorCtrl.h"
#include "strategy/OptionLegItem.h"
#include "symbols/ColorBox.h"
#include "symbols/DlgSearchBar.h"
#include "win/Collections.h"
#include "xtp/XtpButton.h"

class CSymbolDlgFuturesM : public CDlgSearchBar {
    DECLARE_DYNCREATE(CSymbolDlgFuturesM)
public:
    enum {
        IDD = 50578,
        IDC_CAPTION = 650,
        IDC_HEAD_MONTH = 651,
        IDC_HEAD_BUY = 652,
        IDC_HEAD_SELL = 653,
        IDC_GRID_PLACE = 655,
        IDC_LEG1_BOX = 656,
        IDC_LEG2_BOX = 657,
        IDC_LEG1_TEXT = 658,
        IDC_LEG2_TEXT = 659,
        IDC_BUY_LABEL = 660,
        IDC_SELL_LABEL = 661,
        IDC_RESET = 742,
        ROWS = 12,
        TIMER_NARROW = 1,
    };

    explicit CSymbolDlgFuturesM(CWnd* pParent = nullptr);
    ~CSymbolDlgFuturesM() override;

    int LoadGroupItem(DlgGroupInfo* pGroup, int nItem, const CString& strCaption) override;
    BOOL DestroyWindow() override;

    // The picking as a click on a cell does it; nothing for -1 or a disabled cell.
    void ClickCell(int nIndex);
    // Every cell back to selectable, Done disabled, the legs emptied.
    void Reset();
    // The first cell whose rectangle holds the point, or -1.
    int HitTest(CPoint point) const;
    void LayoutCells();

    int GetCellCount() const { return static_cast<int>(m_arrCells.GetSize()); }
    OptionLegItem* GetCell(int nIndex) const;
    int GetHotCell() const { return m_nHot; }
    int GetLastPick() const { return m_nLastPick; }
    const CStringList& GetMonthLabels() const { return m_lstMonth; }
    const CString& GetProductName() const { return m_strProduct; }
    CRect GetGridRect() const { return m_rcGrid; }
    int GetRowHeight() const { return m_nRowHeight; }
    int GetMonthWidth() const { return m_nMonthWidth; }
    // The text a leg shows: product name, month and month suffix.
    CString LegText(const OptionLegItem* pCell) const;
    // The expiry order of two contracts: 1 when b is later than a (for the
    // same year and month, a greater series), else 0.
    static int IsLater(const CSymbolInfoFutOpt* a, const CSymbolInfoFutOpt* b);

    CXTButton m_btnReset;
    CXTButton m_btnDone;
    CColorBox m_boxLeg1, m_boxLeg2;
    CStatic m_stLeg1, m_stLeg2;
    CFontCtrlEx<CStatic, 1, 17> m_stCaption;
    CColorCtrl<CStatic> m_stBuy, m_stSell;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override {}

    void ClearCells();
    void RepaintCell(int nIndex);
    void RepaintGrid();
    void ShowLeg(int nLeg, const OptionLegItem* pCell);
    void HideSideLabels();
    void EnableDone(BOOL bEnable);

    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnReset();
    DECLARE_MESSAGE_MAP()

    CRect m_rcSide1{0, 0, 0, 0};
    CRect m_rcSide2{0, 0, 0, 0};
    CRect m_rcGrid{0, 0, 0, 0};
    CPtrArray m_arrCells;  // OptionLegItem*, buy then sell per month; owned
    CStringList m_lstMonth;
    CString m_strProduct;
    int m_nHot = -1;
    int m_nLastPick = -1;
    int m_nRowHeight = 0;
    int m_nMonthWidth = 0;
    CString m_strBuy, m_strSell;
};
