// The framework's exception objects: thrown by pointer, caught as CException*,
// asked for their message and freed with Delete, as the framework has them.
#pragma once

#include "win/WinTypes.h"

#include <string>

class CException {
public:
    CException() = default;
    explicit CException(std::string message) : m_strMessage(std::move(message)) {}
    virtual ~CException() = default;
    CException(const CException&) = delete;
    CException& operator=(const CException&) = delete;

    // Copies the message, cut to fit, NUL-terminated, into the buffer; FALSE
    // when there is no buffer or no message. The help context is always 0.
    virtual BOOL GetErrorMessage(LPSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const;
    // Frees the object (every exception here is made with new).
    void Delete() { delete this; }

protected:
    std::string m_strMessage;
};

inline BOOL CException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    if (pnHelpContext) *pnHelpContext = 0;
    if (!lpszError || nMaxError == 0) return FALSE;
    const size_t n = m_strMessage.size() < nMaxError - 1 ? m_strMessage.size() : nMaxError - 1;
    m_strMessage.copy(lpszError, n);
    lpszError[n] = '\0';
    return m_strMessage.empty() ? FALSE : TRUE;
}
