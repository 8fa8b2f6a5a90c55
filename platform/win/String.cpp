/*
 * Cuts, searches, edits and formats a text kept as Big5 bytes in m_s, a vx::SmallText. Lengths and
 * positions count bytes, while replacing and trimming at the right step by whole characters
 * through vx::big5, because the second byte of a double-byte character can equal an ASCII one such
 * as a backslash. Edits that rebuild the text do so in a std::string and assign it at the end. A
 * caller that writes through GetBuffer calls ReleaseBuffer afterwards to settle the length.
 */
#include "win/String.h"

#include <algorithm>
#include <cstring>

namespace {
// strchr also finds the terminator of set, so without the first test a zero byte in the text would
// count as a member.
bool InSet(char c, const char* set) { return c != '\0' && set && std::strchr(set, c) != nullptr; }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
}  // namespace

char* CString::GetBuffer(int minLength) {
    size_t want = static_cast<size_t>(std::max(minLength, 0));
    // The length itself grows, filled with zeros, and stays so until ReleaseBuffer cuts it: "ab"
    // with a minLength of 10 holds 10 bytes, and ReleaseBuffer(-1) finds the first zero and brings
    // it back to 2.
    if (m_s.size() < want) m_s.resize(want, '\0');
    // Room for the terminator callers write at [minLength].
    m_s.reserve(m_s.size() + 1);
    return m_s.data();
}

char* CString::GetBufferSetLength(int length) {
    m_s.resize(static_cast<size_t>(std::max(length, 0)), '\0');
    return m_s.data();
}

void CString::ReleaseBuffer(int newLength) {
    if (newLength < 0) {
        m_s.resize(strnlen(m_s.c_str(), m_s.size()));
    } else {
        m_s.resize(std::min(static_cast<size_t>(newLength), m_s.size()));
    }
}

int CString::Compare(const char* s) const {
    int r = std::strcmp(m_s.c_str(), s ? s : "");
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int CString::CompareNoCase(const char* s) const { return vx::big5::CompareNoCase(m_s, s ? s : ""); }

CString CString::Left(int n) const {
    if (n <= 0) return CString();
    return CString(m_s.substr(0, static_cast<size_t>(n)));
}

CString CString::Right(int n) const {
    if (n <= 0) return CString();
    // Without this limit the subtraction below would wrap for n above the length.
    size_t k = std::min(static_cast<size_t>(n), m_s.size());
    return CString(m_s.substr(m_s.size() - k));
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int n) const {
    if (first < 0) first = 0;
    if (n < 0) n = 0;
    // substr throws for a start beyond the end, so that case answers an empty text here.
    if (static_cast<size_t>(first) >= m_s.size()) return CString();
    return CString(m_s.substr(static_cast<size_t>(first), static_cast<size_t>(n)));
}

CString CString::SpanIncluding(const char* set) const {
    size_t i = 0;
    while (i < m_s.size() && InSet(m_s[i], set)) ++i;
    return CString(m_s.substr(0, i));
}

CString CString::SpanExcluding(const char* set) const {
    size_t i = 0;
    while (i < m_s.size() && !InSet(m_s[i], set)) i += vx::big5::CharLen(m_s, i);
    return CString(m_s.substr(0, std::min(i, m_s.size())));
}

// Start at 0 and pass start back unchanged until it is -1. In "a,,b" with "," the first call gives
// "a" and sets start to 2, the second skips the other comma and gives "b" with start at 4, and the
// third gives an empty text and -1. Runs of delimiters thus yield no empty pieces.
CString CString::Tokenize(const char* delims, int& start) const {
    if (start < 0) return CString();
    size_t i = static_cast<size_t>(start);
    while (i < m_s.size() && InSet(m_s[i], delims)) ++i;
    if (i >= m_s.size()) {
        start = -1;
        return CString();
    }
    size_t j = i;
    while (j < m_s.size() && !InSet(m_s[j], delims)) j += vx::big5::CharLen(m_s, j);
    j = std::min(j, m_s.size());
    start = static_cast<int>(j + (j < m_s.size() ? 1 : 0));
    return CString(m_s.substr(i, j - i));
}

int CString::Find(char c, int start) const {
    if (start < 0 || static_cast<size_t>(start) > m_s.size()) return -1;
    size_t r = vx::big5::Find(m_s, c, static_cast<size_t>(start));
    return r == std::string::npos ? -1 : static_cast<int>(r);
}

int CString::Find(const char* s, int start) const {
    if (!s || start < 0 || static_cast<size_t>(start) > m_s.size()) return -1;
    size_t r = vx::big5::Find(m_s, s, static_cast<size_t>(start));
    return r == std::string::npos ? -1 : static_cast<int>(r);
}

int CString::ReverseFind(char c) const {
    size_t r = vx::big5::ReverseFind(m_s, c);
    return r == std::string::npos ? -1 : static_cast<int>(r);
}

int CString::FindOneOf(const char* set) const {
    for (size_t i = 0; i < m_s.size(); i += vx::big5::CharLen(m_s, i)) {
        if (InSet(m_s[i], set)) return static_cast<int>(i);
    }
    return -1;
}

int CString::Replace(char from, char to) {
    int n = 0;
    for (size_t i = 0; i < m_s.size(); i += vx::big5::CharLen(m_s, i)) {
        if (m_s[i] == from) {
            m_s[i] = to;
            ++n;
        }
    }
    return n;
}

int CString::Replace(const char* from, const char* to) {
    // An empty from would match at each step without moving i, and the loop would not end.
    if (!from || !*from) return 0;
    std::string f(from), t(to ? to : "");
    std::string out;
    int n = 0;
    size_t i = 0;
    while (i < m_s.size()) {
        // Tested at the starts of characters, so a match does not begin on a trail byte. The text
        // put in is not searched again: "a" to "aa" turns "aba" into "aabaa" and answers 2.
        if (m_s.view().compare(i, f.size(), f) == 0) {
            out += t;
            i += f.size();
            ++n;
        } else {
            size_t k = vx::big5::CharLen(m_s, i);
            out.append(m_s, i, k);
            i += k;
        }
    }
    if (n) m_s = std::move(out);
    return n;
}

int CString::Remove(char c) {
    std::string out;
    int n = 0;
    for (size_t i = 0; i < m_s.size();) {
        size_t k = vx::big5::CharLen(m_s, i);
        // A double-byte character whose second byte equals c is kept whole.
        if (k == 1 && m_s[i] == c) {
            ++n;
        } else {
            out.append(m_s, i, k);
        }
        i += k;
    }
    m_s = std::move(out);
    return n;
}

int CString::Insert(int index, char c) {
    // A negative index inserts at the front, one past the end appends.
    size_t i = std::min(static_cast<size_t>(std::max(index, 0)), m_s.size());
    m_s.insert(i, &c, 1);
    return GetLength();
}

int CString::Insert(int index, const char* s) {
    size_t i = std::min(static_cast<size_t>(std::max(index, 0)), m_s.size());
    if (s) m_s.insert(i, s, std::strlen(s));
    return GetLength();
}

int CString::Delete(int index, int count) {
    if (index < 0) index = 0;
    if (count > 0 && static_cast<size_t>(index) < m_s.size()) m_s.erase(static_cast<size_t>(index), static_cast<size_t>(count));
    return GetLength();
}

CString& CString::TrimLeft() {
    size_t i = 0;
    while (i < m_s.size() && IsSpace(m_s[i])) ++i;
    m_s.erase(0, i);
    return *this;
}

CString& CString::TrimLeft(char c) {
    size_t i = 0;
    while (i < m_s.size() && m_s[i] == c) ++i;
    m_s.erase(0, i);
    return *this;
}

CString& CString::TrimLeft(const char* set) {
    size_t i = 0;
    while (i < m_s.size() && InSet(m_s[i], set)) ++i;
    m_s.erase(0, i);
    return *this;
}

// Trailing trims walk forward so a trail byte that equals a trimmed character is
// never taken for one.
namespace {
template <typename Pred>
void TrimRightIf(vx::SmallText& s, Pred pred) {
    // The end of the last character to keep. For "a b " it goes to 1, stays there over the space,
    // goes to 3 at the b, and the final space is cut.
    size_t keep = 0;
    for (size_t i = 0; i < s.size();) {
        size_t k = vx::big5::CharLen(s, i);
        if (!(k == 1 && pred(s[i]))) keep = i + k;
        i += k;
    }
    s.resize(std::min(keep, s.size()));
}
}  // namespace

CString& CString::TrimRight() {
    TrimRightIf(m_s, IsSpace);
    return *this;
}

CString& CString::TrimRight(char c) {
    TrimRightIf(m_s, [c](char x) { return x == c; });
    return *this;
}

CString& CString::TrimRight(const char* set) {
    TrimRightIf(m_s, [set](char x) { return InSet(x, set); });
    return *this;
}

// Right end first, so that TrimLeft has fewer bytes to move down.
CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(char c) { return TrimRight(c).TrimLeft(c); }
CString& CString::Trim(const char* set) { return TrimRight(set).TrimLeft(set); }

CString& CString::MakeUpper() {
    m_s = vx::big5::ToUpper(m_s);
    return *this;
}

CString& CString::MakeLower() {
    m_s = vx::big5::ToLower(m_s);
    return *this;
}

CString& CString::MakeReverse() {
    // Reverse by characters so double-byte characters stay intact.
    std::string out;
    out.reserve(m_s.size());
    for (size_t i = 0; i < m_s.size();) {
        size_t k = vx::big5::CharLen(m_s, i);
        out.insert(0, m_s, i, k);
        i += k;
    }
    m_s = std::move(out);
    return *this;
}

void CString::Format(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    // The result is complete before m_s is replaced, so an argument may point into this text.
    m_s = vx::FormatV(fmt ? fmt : "", ap);
    va_end(ap);
}

void CString::FormatV(const char* fmt, va_list args) { m_s = vx::FormatV(fmt ? fmt : "", args); }

void CString::AppendFormat(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    const std::string more = vx::FormatV(fmt ? fmt : "", ap);
    m_s.append(more.data(), more.size());
    va_end(ap);
}

// Gives piece n, counted from 0, of text split at sep. Empty pieces count, unlike in Tokenize:
// "a,b,,c" has an empty piece 2, "c" as piece 3, and FALSE for 4. out is emptied before text is
// read, so text must not be out's own buffer; on failure it stays empty.
BOOL AfxExtractSubString(CString& out, const char* text, int n, char sep) {
    out.Empty();
    if (!text || n < 0) return FALSE;
    // strchr finds the terminator itself for '\0', and stepping past it would
    // read beyond the text: a text holds no '\0' separator, so it is one piece.
    if (sep == '\0') {
        if (n > 0) return FALSE;
        out = text;
        return TRUE;
    }
    const char* p = text;
    while (n > 0) {
        p = std::strchr(p, sep);
        if (!p) return FALSE;
        ++p;
        --n;
    }
    const char* e = std::strchr(p, sep);
    out = e ? CString(p, static_cast<int>(e - p)) : CString(p);
    return TRUE;
}
