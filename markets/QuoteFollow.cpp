/*
 * Judges window-message parameters for a form whose price follows quotes: one test only compares,
 * the other may also uncheck the follow box.
 */
#include "markets/QuoteFollow.h"

#include "win/WinApi.h"

#include <cstring>

namespace markets {

bool IsQuoteNoticeOf(WPARAM wParam, LPARAM lParam, const CString& strID)
{
    const auto code = static_cast<int>(wParam);
    if (code < 3 || code > 6 || !lParam || strID.IsEmpty()) return false;
    // Compared within the id's own length and its end, never beyond.
    const char* body = reinterpret_cast<const char*>(lParam);
    const auto n = static_cast<size_t>(strID.GetLength());
    // The null test runs only after n characters matched; for id "2330" a body starting "23301"
    // fails on its fifth character.
    return std::strncmp(body, strID.GetString(), n) == 0 && body[n] == '\0';
}

bool PriceEntered(WPARAM wParam, LPARAM lParam, HWND hPrice, CButton& follow)
{
    const HWND from = reinterpret_cast<HWND>(lParam);
    if (!from || from != hPrice) return false;
    const bool box = ::IsWindow(follow.GetSafeHwnd()) != 0;
    if (wParam == 1) {
        if (box) follow.SetCheck(BST_UNCHECKED);
        return true;
    }
    if (wParam == 256 && box && follow.IsWindowVisible()) follow.SetCheck(BST_UNCHECKED);
    return false;
}

}  // namespace markets
