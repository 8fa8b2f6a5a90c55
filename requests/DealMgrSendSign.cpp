// CDealMgr: certificate signing of a prepared request and the certificate
// status check. Which signature a request gets depends on the broker, the
// first order's deal type and the action (the table in RequestSign); the
// signing itself is the proxy's: the service names a built-in plug-in and the
// request signs itself with it. A refused signature is tried again a bounded
// number of times, never in an endless loop of messages.
#include "frame/DealMgr.h"

#include "frame/LibEntry.h"
#include "nxproxy/CAPlugin.h"
#include "order/Order.h"

#include <cstdio>

namespace {

bool IsFutOpt(NX_DEAL d)
{
    return d == NX_DEAL_FUTURE || d == NX_DEAL_OPTION || d == NX_DEAL_OPTION_M || d == NX_DEAL_FUTURE_M;
}

// Type 2 is the fallback: it covers the futures and options types and also any deal type not named
// here.
VxsAccType AccTypeOf(NX_DEAL d)
{
    if (d == NX_DEAL_STOCK || d == NX_DEAL_EMERGE) return 1;
    if (d == NX_DEAL_HK) return 3;
    return 2;
}

}  // namespace

// The first order speaks for the whole list: its strTSID and deal type choose the object and the
// account type. An empty list or a null first order returns 0 before anything is signed. A group
// number of -1 asks RequestDoSign to sign the request as a whole.
int CDealMgr::RequestSign(COrderList& arrOrders, AUTH_OPTION eAction, LPCSTR lpszCAUserID, ITSRequest* pRequest,
                          CWnd* pParent)
{
    if (arrOrders.GetSize() == 0 || !arrOrders.GetAt(0)) return 0;
    COrder* first = arrOrders.GetAt(0);
    const CString tsid = first->strTSID;
    const VxsAccType type = AccTypeOf(first->eType);
    const bool multiAction = eAction == AUTH_MULTI_NEW || eAction == AUTH_MULTI_CANCEL;
    switch (m_Param.nBrokerType) {
    case 8:
        if (IsFutOpt(first->eType)) {
            // For this broker the list size counts as well as the action: two or more orders are
            // signed group by group whatever the action, and a multi-account cancel is so signed
            // even with one order.
            if (eAction == AUTH_MULTI_CANCEL || arrOrders.GetSize() > 1)
                return RequestDoSignMulti(tsid, pRequest, pParent, NXP_CADATA_TFX);
            return RequestDoSign(tsid, lpszCAUserID, pRequest, type, pParent, -1, NXP_CADATA_TFX);
        }
        return RequestDoSign(tsid, lpszCAUserID, pRequest, type, pParent, -1, NXP_CADATA_ORDER);
    case 5:
    case 10:
        if (multiAction) return RequestDoSignMulti(tsid, pRequest, pParent, NXP_CADATA_ORDER);
        return RequestDoSign(tsid, lpszCAUserID, pRequest, type, pParent, -1, NXP_CADATA_ORDER);
    case 13:
        if (multiAction) return RequestDoSignMulti(tsid, pRequest, pParent, NXP_CADATA_GROUPED);
        return RequestDoSign(tsid, lpszCAUserID, pRequest, type, pParent, -1, NXP_CADATA_GROUPED);
    default: return RequestDoSign(tsid, lpszCAUserID, pRequest, type, pParent, -1, NXP_CADATA_ORDER);
    }
}

// Signs one group after another, each with the certificate user and account type of its own
// account record. The first group that fails ends the loop with 0, and the groups after it are not
// tried. A request that reports no groups returns 1.
int CDealMgr::RequestDoSignMulti(const CString& strTSID, ITSRequest* pRequest, CWnd* pParent,
                                 NXP_CADataType eDataType)
{
    if (!pRequest) return 0;
    const int groups = pRequest->GetGroupCount();
    for (int i = 0; i < groups; ++i) {
        NXP_ACCOUNT_INFO acc{};
        // Here 0 means success, the reverse of GetCAInfo and NXPGetCAObject below, where 0 is the
        // failure.
        if (pRequest->GetGroupAccount(i, &acc) != 0) return 0;
        // Signing uses only the user and the account type from this record, so the password in the
        // local copy is cleared before RequestDoSign can open a message box.
        std::memset(acc.szPassword, 0, sizeof acc.szPassword);
        CString uid = NXPGetText(acc.szCAUserID);
        if (!RequestDoSign(strTSID, uid, pRequest, acc.nAccType, pParent, i, eDataType)) return 0;
    }
    return 1;
}

// Returns 1 when the request is signed or needs no signature, otherwise 0. The way there is fixed:
// the object, its certificate settings, the plug-in, a status check if the plug-in has no data
// yet, then the signing attempts. Each early exit logs a numbered step, so the log shows where a
// send stopped.
int CDealMgr::RequestDoSign(const CString& strTSID, LPCSTR lpszUID, ITSRequest* pRequest, VxsAccType eTypeCA,
                            CWnd* pParent, int nGroup, NXP_CADataType eDataType)
{
    CWnd* owner = pParent ? pParent : this;
    auto step = [this](LPCSTR text) { DealLog("RequestDoSign", text); };
    auto caError = [&](const CString& detail) { MsgBoxByIdText(49148, detail, owner, MB_ICONHAND); };
    int result = 0;
    try {
        if (!pRequest) {
            step("0. if (pRequest == NULL)");
            return 0;
        }
        CComPtr<ITSObject> obj = GetTSObject(strTSID);
        if (!obj) {
            MsgBoxByIdText(49139, LoadDealString(49141), owner, MB_ICONHAND);
            step("1. IDS_ORDER_ERR_TS");
            return 0;
        }
        NXP_CAINFO ca{};
        if (!obj->GetCAInfo(eTypeCA, &ca, lpszUID)) {
            caError(LoadDealString(49149));
            step("2. IDS_ORDER_ERR_CAINFO");
            return 0;
        }
        // No signature required counts as success, so the caller goes on with the request unsigned
        // and no plug-in is loaded.
        if (ca.nRequired == 0) {
            step("3. if (dsCA.nRequired == 0)");
            return 1;
        }
        CString module = NXPGetText(ca.szModule);
        if (module.IsEmpty()) {
            caError(LoadDealString(49150));
            step("4. IDS_ORDER_ERR_CA1");
            return 0;
        }
        CComPtr<ICAPlugin> plugin;
        // Both the return value and the pointer are tested, because the plug-in is used directly
        // from here on.
        if (!NXPGetCAObject(module, &plugin) || !plugin) {
            caError(LoadDealString(49151));
            step("5. IDS_ORDER_ERR_CA2");
            return 0;
        }
        if (!plugin->InitData()) {
            caError(LoadDealString(49152));
            step("6. IDS_ORDER_ERR_CA3");
            return 0;
        }
        // An empty first text from the plug-in leads to the status check, which needs a
        // certificate user; when the text is there, the check is skipped.
        const char* data1 = plugin->GetData1();
        if (!data1 || !*data1) {
            if (!lpszUID || !*lpszUID) {
                // Without a certificate user there is nothing to sign with: say so.
                caError(LoadDealString(51174));
                step("8. if (lpcszUID == NULL || (_tcslen(lpcszUID) <= 0))");
                return 0;
            }
            if (!CAStatusCheck(obj, lpszUID, eTypeCA)) {
                step("9. if (!CAStatusCheck(spTSObj, lpcszUID, eTypeCA))");
                return 0;
            }
            // The settings are read again because CAStatusCheck has just stored a new status on
            // this same object.
            if (!obj->GetCAInfo(eTypeCA, &ca, lpszUID)) {
                caError(LoadDealString(49149));
                step("10. IDS_ORDER_ERR_CAINFO");
                return 0;
            }
        }
        for (int attempt = 1; attempt <= kMaxSignAttempts; ++attempt) {
            BYTE flag = 0;
            // The plug-in's two texts are fetched anew on each attempt, so the pointer read before
            // the status check is not used for signing.
            int signedOk = nGroup < 0
                               ? pRequest->SignAll(plugin, plugin->GetData1(), plugin->GetData2(), module, &flag, eDataType)
                               : pRequest->SignGroup(plugin, plugin->GetData1(), plugin->GetData2(), module, &flag,
                                                     eDataType, nGroup);
            // Zero and above is success. Clearing the stored message keeps the text of an earlier
            // failed attempt from outliving a good signature.
            if (signedOk >= 0) {
                m_strCAErrorMsg.Empty();
                return 1;
            }
            CString text = pRequest->GetErrorText();
            const long code = pRequest->GetErrorCode();
            // Stored before the code is looked at, so the reason is kept even on the exits that
            // show no message.
            m_strCAErrorMsg = text;
            // With a text "Denied" and code -3 the user sees "Denied(-3)"; with no text the
            // standard message appears without a code.
            CString shown;
            if (text.IsEmpty()) shown = LoadDealString(49153);
            else shown.Format("%s(%ld)", static_cast<LPCSTR>(text), code);
            CString line;
            // For a whole request, -2 ends at once without a message and -5 tries again without
            // one. Code -4 shows the message and then ends. Other codes show the message and use
            // up one more attempt.
            if (nGroup < 0) {
                if (code == -2) {
                    step("11. if (lErrCode == -2)");
                    return 0;
                }
                if (code != -5) {
                    caError(shown);
                    line.Format("12. if (lErrCode != -5)  Code:%ld strErrShow:%s", code, static_cast<LPCSTR>(shown));
                    step(line);
                }
                if (code == -4) {
                    step("13. if (lErrCode == -4)");
                    return 0;
                }
            } else {
                // For a single group, -1 ends without a message just like -2, and -5 has no
                // special place: it is shown and tried again.
                if (code == -2 || code == -1) {
                    line.Format("14. if (lErrCode == -2 || lErrCode == -1)  Code:%ld", code);
                    step(line);
                    return 0;
                }
                caError(shown);
                line.Format("15. Code:%ld strErrShow:%s", code, static_cast<LPCSTR>(shown));
                step(line);
                if (code == -4) {
                    step("16. if (lErrCode == -4)");
                    return 0;
                }
            }
        }
        // The attempts are used up: the send fails with the signing message.
        if (m_strCAErrorMsg.IsEmpty()) m_strCAErrorMsg = LoadDealString(49153);
        // A whole request that failed with -5 each time has shown nothing so far, so this is the
        // message that tells the user the send failed.
        caError(LoadDealString(49153));
        step("18. sign attempts used up");
        return 0;
    } catch (...) {
        step("17. catch (...)");
    }
    // Reached only after an exception, since each path through the try block returns by itself;
    // result is still 0, so an exception counts as not signed.
    return result;
}

// Asks the service for the state of the certificate and waits for the answer. Only a status other
// than 0 is stored on the object and returns 1; the other outcomes return 0, with a message unless
// spTSObj is null.
int CDealMgr::CAStatusCheck(CComPtr<ITSObject> spTSObj, LPCSTR lpszUID, int nAccType)
{
    if (!spTSObj) return 0;
    // Returns 0 so that a failing step can show its message and leave in one statement; the number
    // in the message tells which step it was.
    auto fail = [this](LPCSTR where, int step) {
        CString text;
        text.Format(LoadDealString(49332), where, step);
        MsgBoxStr(text, this, MB_OK);
        return 0;
    };
    NXP_CASTATUSCHECK rec{};
    NXPSetText(rec.szUserID, lpszUID ? lpszUID : "");
    rec.nAccType = nAccType;
    CComPtr<ITSRequest> request;
    if (!NXPRequest_CAStatusCheck(spTSObj, &request, &rec) || !request) return fail("DealMgr", 4953);
    if (request->Send(m_RequestTracker.GetNotifyParam()) < 0) return fail("DealMgr", 4964);
    int status = 0;
    if (!m_RequestTracker.Wait(request, 120, &status)) return fail("DealMgr", 4972);
    // Status 1 has a message of its own, while other values except 0 get the numbered one.
    if (status == 1) {
        MsgBoxStr(LoadDealString(49330), this, MB_OK);
        return 0;
    }
    if (status != 0) return fail("DealMgr", 4983);
    CComPtr<ITSResult> answer;
    if (!request->GetResult(&answer) || !answer) return fail("DealMgr", 4992);
    if (answer->GetErrorCode() != 0) {
        CString text;
        // If XferErrorCode has no text for the code, the service's message and number go into the
        // same resource string that fail() uses, so the arguments must stay a text followed by an
        // int.
        if (!XferErrorCode(answer->GetErrorCode(), text)) {
            text.Format(LoadDealString(49332), static_cast<LPCSTR>(answer->GetErrorMsg()),
                        std::atoi(answer->GetErrorNo()));
        }
        MsgBoxStr(text, this, MB_OK);
        return 0;
    }
    CComPtr<ITSResultCAStatus> view;
    if (!NXPResult_CAStatusCheck(answer, &view)) return fail("DealMgr", 5013);
    if (!view) return fail("DealMgr", 5019);
    const int caStatus = view->GetStatus(nAccType);
    if (caStatus == 0) {
        MsgBoxStr(LoadDealString(49335), this, MB_OK);
        return 0;
    }
    spTSObj->SetCAStatus(caStatus);
    return 1;
}

// Uses the manager's default object; if there is none, the other overload returns 0 without a
// message.
int CDealMgr::CAStatusCheck(LPCSTR lpszUID, int nAccType)
{
    return CAStatusCheck(GetTSObject(), lpszUID, nAccType);
}
