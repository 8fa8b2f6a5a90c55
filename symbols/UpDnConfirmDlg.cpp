// CUpDnConfirmDlg: the list blocks and the texts of each mode.
#include "symbols/UpDnConfirmDlg.h"

#include "common/TradeSymbolUtil.h"
#include "frame/LibEntry.h"
#include "order/StockMgr2.h"
#include "ridavuv/StockKey.h"
#include "win/Big5.h"

#include <algorithm>
#include <memory>

namespace {

enum : UINT {
    IDS_PRODUCT_GROUP = 49545,  // "商品組合:"
    IDS_NO_SYMBOLS = 49546,     // "無設定自選股商品"
    // Used as a format string with one int argument, so a changed text must keep exactly one %d.
    IDS_SYMBOL_COUNT = 49547,   // "共%d檔商品"
};

// Caption, group box 651 and reminder 653 of each mode.
struct ModeTexts {
    UINT caption, group, reminder;
};
// Indexed directly by TransferMode, so the rows must stay in the order of MODE_UPLOAD (0),
// MODE_DOWNLOAD (1) and MODE_RESTORE (2).
constexpr ModeTexts kModeTexts[] = {
    {49536, 49539, 49542},  // upload
    {49537, 49540, 49543},  // download
    {49538, 49541, 49544},  // restore
};

// The token without its exchange suffix (".TW" or ".TE"), when it ends in one.
CString WithoutSuffix(const CString& strToken, const char* suffix)
{
    CString s = strToken;
    // Replace removes the suffix wherever it occurs: "2330.TW" becomes "2330". The caller tests
    // only the last two letters, so a token ending in "TW" without the dot comes back whole.
    s.Replace(suffix, "");
    return s;
}

}  // namespace

IMPLEMENT_DYNAMIC(CUpDnConfirmDlg, CXTResizeDialog)

CUpDnConfirmDlg::CUpDnConfirmDlg(CWnd* pParent, int, int) : CXTResizeDialog(IDD, pParent) {}

CUpDnConfirmDlg::~CUpDnConfirmDlg() = default;

BOOL CUpDnConfirmDlg::AddListIDs(const CString& strKey, const CString& strIDs)
{
    if (strKey.IsEmpty()) return FALSE;
    CString known;
    // The look-up must come before SetAt, or each key would seem known and never reach m_arrKeys.
    // Adding a key again replaces its ids but keeps its place, so no list gets two blocks.
    if (!m_mapIDs.Lookup(strKey, known)) m_arrKeys.Add(strKey);
    m_mapIDs.SetAt(strKey, strIDs);
    return TRUE;
}

BOOL CUpDnConfirmDlg::SetListName(const CString& strKey, const CString& strName)
{
    if (strKey.IsEmpty()) return FALSE;
    // A name alone produces no block, since the order comes from AddListIDs; the two may be called
    // in either order.
    m_mapNames.SetAt(strKey, strName);
    return TRUE;
}

void CUpDnConfirmDlg::FormatSymbolTexts(const CString& strIDs, CStringArray& arrTexts, int nMaxLookUp)
{
    CString text = strIDs, token;
    CStockMgr2* stocks = StockMgr();
    int taken = 0;
    while (CutToken(',', text, token)) {
        // Empty tokens and those ending in a colon are dropped before counting, so they use up
        // none of the look-ups.
        if (token.IsEmpty() || token.Right(1) == ":") continue;
        CString shown = token;
        // A failed look-up still counts towards nMaxLookUp, and its token is shown unchanged.
        if (taken++ < nMaxLookUp && stocks) {
            CStockKey* raw = nullptr;
            if (stocks->GetNewStockKey(token, &raw, 0, false) && raw) {
                // The key from the stock manager is owned here and freed at the end of this block.
                std::unique_ptr<CStockKey> key(raw);
                CString name;
                key->GetName(name);
                const CString tail = token.Right(2);
                // Taiwan tokens show code and name together; for other markets the name replaces
                // the token.
                if (tail == "TW")
                    shown = WithoutSuffix(token, ".TW") + name;
                else if (tail == "TE")
                    shown = WithoutSuffix(token, ".TE") + name;
                else
                    shown = name;
            }
        }
        arrTexts.Add(shown);
    }
}

CString CUpDnConfirmDlg::FormatListText(int nPos, const CString& strName, const CStringArray& arrTexts, int nMaxShown)
{
    // The total is capped too: 60 texts with nMaxShown 5 give five texts joined by "/" and a count
    // of 50.
    const int count = static_cast<int>(std::min<INT_PTR>(arrTexts.GetSize(), kMaxListSymbols));
    // A negative nMaxShown counts as 0.
    const int shownCount = std::max(0, std::min(count, nMaxShown));
    CString shown;
    for (int i = 0; i < shownCount; ++i) {
        if (i) shown += "/";
        shown += arrTexts[i];
    }
    // Cut at a character boundary: half a double-byte character would show as
    // a broken glyph.
    CString name = strName.Left(static_cast<int>(vx::big5::SafePrefixLen(strName.view(), kMaxNameBytes)));
    CString block;
    if (shownCount == 0) {
        block.Format("%d.%s%s\r\n%s\r\n", nPos, LoadResString(IDS_PRODUCT_GROUP).GetString(), name.GetString(),
                     LoadResString(IDS_NO_SYMBOLS).GetString());
    } else {
        CString total;
        total.Format(LoadResString(IDS_SYMBOL_COUNT), count);
        block.Format("%d.%s%s\r\n%s\r\n.......%s", nPos, LoadResString(IDS_PRODUCT_GROUP).GetString(),
                     name.GetString(), shown.GetString(), total.GetString());
    }
    return block;
}

CString CUpDnConfirmDlg::BuildListsText() const
{
    CString text;
    for (INT_PTR i = 0; i < m_arrKeys.GetSize(); ++i) {
        const CString& key = m_arrKeys[i];
        CString ids, name;
        if (key.IsEmpty() || !m_mapIDs.Lookup(key, ids)) continue;
        CStringArray texts;
        // The same limit serves look-up and display, so no names are fetched for symbols that will
        // not be shown.
        FormatSymbolTexts(ids, texts, m_nMaxShown);
        // A list without a stored name leaves name empty, and its block is still written.
        m_mapNames.Lookup(key, name);
        if (!text.IsEmpty()) text += "\r\n";
        // The number is the key's place in m_arrKeys plus one, so a skipped key would leave a gap
        // in the numbering.
        text += FormatListText(static_cast<int>(i + 1), name, texts, m_nMaxShown);
    }
    return text;
}

BOOL CUpDnConfirmDlg::OnInitDialog()
{
    CXTResizeDialog::OnInitDialog();
    // The list blocks take what the window grows; the reminder and the buttons
    // stay under them.
    SetResize(IDC_GROUP, SZ_TOP_LEFT, SZ_BOTTOM_RIGHT);
    // Follows the base class call, which has to set up the dialog first.
    SetResize(IDC_LISTS, SZ_TOP_LEFT, SZ_BOTTOM_RIGHT);
    SetResize(IDC_REMINDER, SZ_BOTTOM_LEFT, SZ_BOTTOM_RIGHT);
    // Both corners get the same factors, so the button moves without changing size: a window 100
    // wider and 40 taller shifts it 50 right and 40 down.
    SetResize(IDOK, XT_RESIZE(0.5, 1), XT_RESIZE(0.5, 1));
    SetResize(IDCANCEL, XT_RESIZE(0.5, 1), XT_RESIZE(0.5, 1));
    const CString text = BuildListsText();
    // SetMode casts any int, so this range test protects the table index. Outside it the caption,
    // group and reminder keep their template texts, while the lists are still filled in.
    if (m_nMode >= MODE_UPLOAD && m_nMode <= MODE_RESTORE) {
        const ModeTexts& t = kModeTexts[m_nMode];
        SetWindowText(LoadResString(t.caption));
        SetDlgItemText(IDC_GROUP, LoadResString(t.group));
        SetDlgItemText(IDC_REMINDER, LoadResString(t.reminder));
    }
    SetDlgItemText(IDC_LISTS, text);
    return TRUE;
}
