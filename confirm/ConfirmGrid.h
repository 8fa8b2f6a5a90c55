// CConfirmGrid: the confirmation list as a button grid, one item per order,
// each painted as a side badge and four rows of cells (title, product, detail,
// message). It also holds the row texts of an order that both list views and
// the dialogs use (the static Get...Text and BuildMessageLines).
#pragma once

#include "confirm/ConfirmCells.h"
#include "confirm/ConfirmView.h"
#include "nxproxy/NXTypes.h"
#include "rivu/GridButtonCtrl.h"
#include "xtp/XtpImageManager.h"

class COrder;

class CConfirmGrid : public CConfirmView<CGridButtonCtrl> {
    DECLARE_DYNAMIC(CConfirmGrid)
public:
    CConfirmGrid();
    ~CConfirmGrid() override;

    // ---- CConfirmInterFace ----------------------------------------------------
    void SetMaskColor(COLORREF clr) override;
    void SetIcons(UINT nIDBitmap, const UINT* ids, int count, CSize size, int state) override;
    void SetGridStyle(int a, int b, int c) override;
    void SetHeightRatio(int ratio) override;
    void InitGrid(int cols, int count) override;
    void EnableWarnIcon(int enable) override;
    int SetGridInfo(int row, LPCTSTR text, void* data, int flag) override;
    int MeasureOrder(COrder* order) override;
    void EnsureVisible(int row, int partialOK) override;
    void SetCurSel(int row) override;
    float GetRatio() override { return 0.0f; }
    void Term() override;

    // ---- row texts (no view needed) -------------------------------------------
    static CString GetAccountText(COrder* order);
    static CString GetProductText(COrder* order);
    static CString GetDateText(COrder* order);
    static CString GetTimingText(COrder* order);
    static CString GetQuantityText(COrder* order, int action);
    static CString GetPriceText(COrder* order, double price, int priceType, int action);
    static CString GetPriceCellText(COrder* order, int action);
    static CString GetOverseasPriceText(COrder* order, int action);
    static CString GetSettleCurrencyText(COrder* order);
    // 0 when the order carries an action description and has failed (OFT 0x80).
    static int BuildMessageLines(COrder* order, int action, int resultMode, std::vector<CMsgInfo>& lines);
    // The side an order is shown with: BS, the second leg's side for two-leg orders.
    static char GetShowSide(COrder* order);
    // "申購", "買進", "賣出" or empty.
    static CString GetSideWord(COrder* order);

    // ---- the four cell rows of an item ----------------------------------------
    void BuildTitleRow(COrder* order, int itemNo, ConfirmCellRow& row);
    void BuildProductRow(COrder* order, ConfirmCellRow& row);
    void BuildDetailRow(COrder* order, ConfirmCellRow& row);
    void BuildMessageRow(COrder* order, ConfirmCellRow& row);

    BOOL HitTestTip(int item, CPoint point, CString& text) const;
    const ConfirmTipList& GetTips() const { return m_tips; }
    const CXTPImageManager& GetImageManager() const { return m_imageManager; }
    HICON GetWarnIcon() const { return m_hWarnIcon; }
    int GetCreditType() const { return m_nCreditType; }
    int GetResultMode() const { return m_nResultMode; }
    const CString& GetLastProductText() const { return m_strLastProduct; }

    void DrawSubItem(int nItem, int nSubItem, CRect rect, CDC* pDC, void* data) override;

protected:
    int m_cxSmIcon;
    int m_cySmIcon;
    HICON m_hWarnIcon = nullptr;
    CXTPImageManager m_imageManager;
    ConfirmTipList m_tips;
    CString m_strLastProduct;

    void BuildRows(COrder* order, int itemNo, ConfirmCellRow rows[4]);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()
};
