// CDealMgr: the intraday odd-lot hint and the symbol-id questions the host and
// the order record ask the deal manager.
#include "frame/DealMgr.h"

#include "common/TradeSymbolUtil.h"
#include "confirm/AnnounceDlg.h"
#include "frame/LibEntry.h"
#include "frame/TradePriceSetting.h"
#include "order/StockMgr2.h"
#include "ridavuv/StockKey.h"
#include "vxcommon/vxCommon.h"
#include "vxutil/EncryptEngine.h"

namespace {

constexpr DWORD kTT11HintFooter = 11201;

// The hint in the announcement dialog, with its pair of buttons.
int AnnounceHint(CWnd* pParent, int nWidth, int nHeight, const CString& strHtml, const CString& strButton1,
                 const CString& strButton2)
{
    CAnnounceDlg dlg(pParent, nWidth, nHeight);
    dlg.SetButtonMode(CAnnounceDlg::MODE_PAIR);
    dlg.SetHtmlText(strHtml);
    dlg.SetButtonText(strButton1, strButton2);
    return static_cast<int>(vxDoModal(&dlg, nullptr, 1, 0));
}

}  // namespace

CDealMgr::HintDialogRunner CDealMgr::s_pfnHintDialog = &AnnounceHint;

// What is remembered is a digest of the text rather than a yes or no, so a changed hint appears
// again even for a user who had dismissed the earlier one.
void CDealMgr::ShowTT11Hint(CWnd* pParent)
{
    if (!pParent || !m_pTradeSetting) return;
    CString text = GetFooterText(kTT11HintFooter);
    if (text.IsEmpty()) text = LoadResString(51053);
    CEncryptEngine engine;
    CString digest;
    if (engine.Init() >= 0) digest = engine.HashMessage(text);
    CString stored = m_pTradeSetting->GetShowTT11Hint();
    // The user asked not to see this very text again.
    if (!stored.IsEmpty() && stored.CompareNoCase(digest) == 0) return;
    if (!m_bShowTT11Hint || !m_TradeDefault.IntradayOddLot) return;
    // Cleared before the modal dialog opens, so a call made while it is up stops at the test
    // above.
    m_bShowTT11Hint = 0;
    int cdata = text.Find("CDATA[");
    // Only the CDATA content is shown: in "<![CDATA[Hi]]>" the mark is found at 3, the content
    // starts at 9 and ends at 11, which gives "Hi". The digest was taken earlier, from the text
    // with its wrapping.
    if (cdata >= 0) {
        int start = cdata + 6;
        int end = text.Find("]]>", start);
        text = end >= 0 ? text.Mid(start, end - start) : text.Mid(start);
    }
    HintDialogRunner run = s_pfnHintDialog ? s_pfnHintDialog : &AnnounceHint;
    // Only a dialog result of 1 stores the digest and saves the settings.
    if (run(pParent, 200, 150, text, LoadResString(51057), LoadResString(51058)) != 1) return;
    m_pTradeSetting->SetShowTT11Hint(digest);
    SaveTradeSetting();
}

int CDealMgr::IsAllDayTradeSymbol(int nMode, const CString& strSymbol, CString& strRegular)
{
    if (nMode != 3 || strSymbol.IsEmpty()) return 0;
    CStaticKey key;
    CString product;
    key.GetFieldString(strSymbol, 184, product);
    if (product.IsEmpty() || CString(product.Right(1)).CompareNoCase("N") != 0) return 0;
    CString rest = strSymbol;
    rest.Replace(product, "");
    CString regular = product.Left(product.GetLength() - 1) + rest;
    CString nid;
    CStaticKey regularKey;
    // Suppose the symbol is "ABN01.TF" and its product "ABN": the regular symbol becomes
    // "AB01.TF". The answer is yes only if the id looked up for that, with ".TF" added, leads back
    // to the symbol asked about, so a final N alone is not enough.
    if (regularKey.GetNID(regular, nid) && (nid + ".TF").CompareNoCase(strSymbol) == 0) {
        strRegular = regular;
        return 1;
    }
    strRegular.Empty();
    return 0;
}

CString CDealMgr::GetSymbolFullID(CStockMgr2* pMgr, const CString& strSymbol, const CString& strExch, int32_t eType)
{
    // The leading :: picks the free function; without it the name would resolve to the members of
    // this class.
    return ::GetSymbolFullID(pMgr, strSymbol, strExch, eType);
}

CString CDealMgr::GetSymbolFullID(const CString& strSymbol, const CString& strExch, int32_t eType)
{
    return ::GetSymbolFullID(StockMgr(), strSymbol, strExch, eType);
}

CString CDealMgr::GetTradeSymbolName(const CString& strSymbol, int32_t eType)
{
    return ::GetTradeSymbolName(StockMgr(), strSymbol, eType);
}
