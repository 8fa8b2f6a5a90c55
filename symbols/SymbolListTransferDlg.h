// CSymbolListTransferDlg: the small busy dialog that moves the user's six
// system watch lists ("ZKSYSLIST1" to "ZKSYSLIST6") to or from the broker's
// watch-list service, and the protocol it speaks.
//
// The settings dialog builds it, gives it the account, the direction and (for
// an upload) the lists, and runs it modally. From its first timer tick it reads
// the service's address, then posts the form requests to
// "quote_product_service.jsp" and waits for the XML replies on the user-interface
// thread: one request for a download, one per list for an upload. It ends with 1
// when the transfer succeeded; after a failure it shows why, turns its button
// into a close button and ends with 6 when closed.
//
// The lists hold the program's symbol ids; the service knows products by its
// own codes. The Trans* members make the fixed-width product records sent for
// an upload, the Read*/Get* members the local ids of a downloaded group.
//
// The window side lives in SymbolListTransferDlg.cpp, the protocol in
// SymbolListTransferProto.cpp and the product codes in SymbolListTransferCode.cpp.
#pragma once

#include "common/ColorCtrl.h"
#include "msxml/XmlDom.h"
#include "win/Controls.h"
#include "win/Dialog.h"
#include "win/Map.h"
#include "win/String.h"
#include "win/WinTypes.h"

#include <cstdint>

struct AccInfo;
class CHttpFile;
class CMemFile;
class CProgressCtrlEx;
class CStockKey;

class CSymbolListTransferDlg : public CDialog {
    DECLARE_DYNAMIC(CSymbolListTransferDlg)
public:
    enum {
        IDD = 50648,
        IDC_BUSY = 50945,
        IDC_STATUS = 50931,
        kMaxListSymbols = 50,  // symbols sent per list
        kMaxNameBytes = 20,    // Big5 bytes of a list name sent or shown
        kListCount = 6,
    };
    // Results of the dialog besides IDOK and IDCANCEL.
    enum { IDFAILED = 6 };

    explicit CSymbolListTransferDlg(CWnd* pParent = nullptr);
    ~CSymbolListTransferDlg() override;

    // ---- what the settings dialog sets and reads back ----------------------------
    // Keeps the record (not owned) and its account id with every "-" removed,
    // which the requests send as EACCOUNT. Null clears both.
    void SetAccount(AccInfo* pAccInfo);
    void SetUpload(int bUpload) { m_bUpload = bUpload; }
    // 0 for an empty key.
    BOOL SetListIDs(const CString& strKey, const CString& strIDs);
    BOOL SetListName(const CString& strKey, const CString& strName);
    // Non-zero when the key is not empty and found.
    BOOL GetListIDs(const CString& strKey, CString& strIDs) const;
    BOOL GetListName(const CString& strKey, CString& strName) const;

    // The key of list n ("ZKSYSLIST%d").
    static CString ListKey(int n);

    // The deployment's address of the service, used until the trade service's
    // "ListUpDnUrl" message names another one; empty by default, which makes
    // every transfer fail with a clear error. bSecure sends the requests over
    // HTTPS (certificates checked).
    static void SetConfiguredHost(const CString& strHost, uint16_t nPort = 8080, BOOL bSecure = FALSE);
    static CString GetConfiguredHost();
    static uint16_t GetConfiguredPort();
    static BOOL IsConfiguredSecure();

    // ---- state, for the settings dialog and the tests ----------------------------
    const CString& GetErrorText() const { return m_strError; }
    const CString& GetAccountText() const { return m_strAccount; }
    const CString& GetStatusText() const { return m_strStatus; }
    const CString& GetHost() const { return m_strHost; }
    uint16_t GetPort() const { return m_nPort; }
    int IsFailed() const { return m_bFailed; }
    CMapStringToString& GetListIDsMap() { return m_mapListIDs; }
    CMapStringToString& GetListNamesMap() { return m_mapListName; }

    // ---- the transfer protocol (SymbolListTransferProto.cpp) ---------------------
    // Reads "ListUpDnUrl" of footer 10015 of the active trade service: host and
    // port from its Url "host:port"; a Url without ":" changes nothing.
    void LoadListUpDnUrl();
    // The stored account text is sent; the record is not read. On success the
    // list ids and names are filled from the reply.
    BOOL DnLoadSymbolList(AccInfo* pAccInfo);
    // One request per list, lists 1 to 6, all six always sent.
    BOOL UploadSymbolList(AccInfo* pAccInfo, CMapStringToString* pMapIDs, CMapStringToString* pMapNames);
    BOOL ParseDnloadResult(CMapStringToString* pMapIDs, CMapStringToString* pMapNames, const CString& strXml);
    BOOL ParseUploadResult(const CString& strXml);
    BOOL ReadHttpReply(CHttpFile* pFile, CMemFile* pMemFile);
    CString MemFileToString(CMemFile* pMemFile);
    static BOOL Utf8ToBig5(const CString& strIn, CString& strOut);
    static BOOL AnsiToUtf8(const CString& strIn, CString& strOut);
    // A list name cut to at most 20 Big5 bytes, never inside a double-byte character.
    static CString CutListName(const CString& strName);

    // ---- product codes (SymbolListTransferCode.cpp) ------------------------------
    // Upload: a list's symbol ids to at most 50 records joined by "^".
    int TransSymbolList(CString strIDs, CString& strProducts);
    int TransSymbol2Stock(int nPos, const CString& strID, const CString& strExch, CString& strOut);
    int TransSymbol2Futopt(int nPos, const CString& strID, CString& strOut);
    int TransSymbol2FutSpread(int nPos, const CString& strID, CString& strOut);
    int TransSymbol2FutSpeical(int nPos, const CString& strID, CString& strOut);
    int TransSymbol2Other(int nPos, const CString& strID, CString& strOut);
    // Download: a "product" element to a local symbol id (empty: nothing).
    void ReadStockProduct(const IXMLDOMNodePtr& pProduct, CString& strID);
    void ReadFutoptProduct(const IXMLDOMNodePtr& pProduct, CString& strID);
    void ReadOtherProduct(const IXMLDOMNodePtr& pProduct, CString& strID);
    int GetFutoptSymbol(const CString& strTrade, const CString& strID, const CString& strMonth,
                        const CString& strCP, const CString& strStrike, CString& strOut);
    int GetSpreadSymbol(const CString& strTrade, const CString& strID, const CString& strMonth, CString& strOut);
    int GetContinuousSymbol(const CString& strRoot, const CString& strWord, CString& strOut);
    int FindCurrentFuturesID(const CString& strRoot, CString& strOut);
    // nDirection 1 download, 0 upload; 1 when both inputs are non-empty.
    static int TransFuturesRoot(const CString& strID, const CString& strMonth, CString& strOutID,
                                CString& strOutMonth, int nDirection);
    static int TransOptionRoot(const CString& strID, const CString& strMonth, CString& strOutID,
                               CString& strOutMonth, int nDirection);
    // 0 (out untouched) when the text is longer than the width.
    static int PadText(const CString& strText, CString& strOut, int nWidth, char cFill, BOOL bLeft);

protected:
    // ---- window side (SymbolListTransferDlg.cpp) ---------------------------------
    BOOL DestroyWindow() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

    // Shows a text in the status line (kept in m_strStatus too, so that a
    // dialog without a window still reports it).
    void SetStatusText(const CString& strText);

    // One form post to the service: the request type and the parameter text
    // (encoded here as a whole). Non-zero with the reply converted to Big5 in
    // strReply; zero with the reason in strError. strTag names the caller in the log.
    BOOL PostRequest(LPCSTR lpszType, const CString& strParam, CString& strReply, CString& strError,
                     LPCSTR lpszTag);
    void WriteLog(LPCSTR lpszTag, const CString& strText) const;
    // A stock key of the symbol from the stock manager (null when none); the
    // caller releases it with ReleaseKey.
    CStockKey* NewKey(const CString& strID) const;
    static void ReleaseKey(CStockKey* pKey);

    AccInfo* m_pAccInfo = nullptr;  // not owned
    CString m_strAccount;           // the account id without "-"
    CString m_strError;             // what the dialog shows after a failed transfer
    CString m_strStatus;            // the status line's text
    int m_bUpload = 0;
    CString m_strHost = GetConfiguredHost();
    uint16_t m_nPort = GetConfiguredPort();
    BOOL m_bSecure = IsConfiguredSecure();
    CMapStringToString m_mapListIDs;
    CMapStringToString m_mapListName;

    CProgressCtrlEx* m_pProgress = nullptr;  // owned, made at start
    CColorCtrl<CFontCtrlEx<CStatic, 1, 12>> m_stStatus;
    CButton m_btnClose;
    int m_bFailed = 0;
};
