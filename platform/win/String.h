// CString: the framework's narrow string, holding Big5 bytes.
//
// Searches, cuts and case folding step over double-byte characters whole (see
// Big5.h); Format follows the Windows C library's printf rules (see Format.h).
// Indexes and lengths are in bytes, as the module's code counts them.
#pragma once

#include "win/Big5.h"
#include "win/Format.h"
#include "win/SmallText.h"
#include "win/WinTypes.h"

#include <cstdarg>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>

class CString {
public:
    CString() = default;
    CString(const char* s) : m_s(s ? std::string_view(s) : std::string_view()) {}
    CString(const char* s, int n) : m_s(s && n > 0 ? std::string_view(s, static_cast<size_t>(n)) : std::string_view()) {}
    CString(char c, int repeat = 1) : m_s(static_cast<size_t>(repeat < 0 ? 0 : repeat), c) {}
    CString(const unsigned char* s) : CString(reinterpret_cast<const char*>(s)) {}
    CString(const std::string& s) : m_s(std::string_view(s)) {}
    CString(std::string_view s) : m_s(s) {}
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    CString& operator=(const char* s) { if (s) m_s.assign(s, std::strlen(s)); else m_s.clear(); return *this; }
    CString& operator=(char c) { m_s.assign(1, c); return *this; }
    CString& operator=(const std::string& s) { m_s.assign(s.data(), s.size()); return *this; }

    // Length and access
    int GetLength() const { return static_cast<int>(m_s.size()); }
    BOOL IsEmpty() const { return m_s.empty(); }
    void Empty() { m_s.clear(); }
    char GetAt(int i) const { return m_s[static_cast<size_t>(i)]; }
    void SetAt(int i, char c) { m_s[static_cast<size_t>(i)] = c; }
    char operator[](int i) const { return GetAt(i); }
    operator const char*() const { return m_s.c_str(); }
    const char* GetString() const { return m_s.c_str(); }
    std::string str() const { return std::string(m_s.view()); }
    std::string_view view() const { return m_s.view(); }

    // Raw buffer access: GetBuffer(n) gives at least n writable bytes plus a
    // terminator; ReleaseBuffer(-1) takes the length up to the first zero byte.
    char* GetBuffer(int minLength = 0);
    char* GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);

    // Concatenation
    CString& operator+=(const CString& s) { m_s.append(s.m_s.data(), s.m_s.size()); return *this; }
    CString& operator+=(const char* s) { if (s) m_s.append(s, std::strlen(s)); return *this; }
    CString& operator+=(char c) { m_s.push_back(c); return *this; }
    void Append(const char* s) { *this += s; }
    void Append(const char* s, int n) { if (s && n > 0) m_s.append(s, static_cast<size_t>(n)); }
    void AppendChar(char c) { m_s.push_back(c); }
    // The first n bytes of a record's fixed text field (see SmallText).
    template <size_t N>
    void AssignField(const char (&field)[N], int n) { m_s.assign_field(field, n > 0 ? static_cast<size_t>(n) : 0); }
    friend CString operator+(const CString& a, const CString& b) { return Joined(a.view(), b.view()); }
    friend CString operator+(const CString& a, const char* b) { return Joined(a.view(), b ? std::string_view(b) : std::string_view()); }
    friend CString operator+(const char* a, const CString& b) { return Joined(a ? std::string_view(a) : std::string_view(), b.view()); }
    friend CString operator+(const CString& a, char b) { return Joined(a.view(), std::string_view(&b, 1)); }
    friend CString operator+(char a, const CString& b) { return Joined(std::string_view(&a, 1), b.view()); }

    // Comparison (byte order, as the framework's Compare)
    int Compare(const char* s) const;
    int CompareNoCase(const char* s) const;
    int Collate(const char* s) const { return Compare(s); }
    friend bool operator==(const CString& a, const CString& b) { return a.view() == b.view(); }
    friend bool operator==(const CString& a, const char* b) { return a.view() == (b ? std::string_view(b) : std::string_view()); }
    friend bool operator==(const char* a, const CString& b) { return b == a; }
    friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
    friend bool operator!=(const CString& a, const char* b) { return !(a == b); }
    friend bool operator!=(const char* a, const CString& b) { return !(b == a); }
    friend bool operator<(const CString& a, const CString& b) { return a.view() < b.view(); }
    friend bool operator>(const CString& a, const CString& b) { return a.view() > b.view(); }
    friend bool operator<=(const CString& a, const CString& b) { return a.view() <= b.view(); }
    friend bool operator>=(const CString& a, const CString& b) { return a.view() >= b.view(); }

    // Extraction (counts clamp to the text, as the framework's)
    CString Left(int n) const;
    CString Right(int n) const;
    CString Mid(int first) const;
    CString Mid(int first, int n) const;
    CString SpanIncluding(const char* set) const;
    CString SpanExcluding(const char* set) const;
    CString Tokenize(const char* delims, int& start) const;

    // Search (-1 when absent); a character search never matches a trail byte.
    int Find(char c, int start = 0) const;
    int Find(const char* s, int start = 0) const;
    int ReverseFind(char c) const;
    int FindOneOf(const char* set) const;

    // Changes
    int Replace(char from, char to);
    int Replace(const char* from, const char* to);
    int Remove(char c);
    int Insert(int index, char c);
    int Insert(int index, const char* s);
    int Delete(int index, int count = 1);
    CString& Trim();
    CString& Trim(char c);
    CString& Trim(const char* set);
    CString& TrimLeft();
    CString& TrimLeft(char c);
    CString& TrimLeft(const char* set);
    CString& TrimRight();
    CString& TrimRight(char c);
    CString& TrimRight(const char* set);
    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();

    // Formatting (see Format.h for the rules)
    void Format(const char* fmt, ...);
    void FormatV(const char* fmt, va_list args);
    void AppendFormat(const char* fmt, ...);

    // Loads a text from the string tables of the loaded modules (the resource
    // chain); FALSE and an empty text when no module has the id.
    BOOL LoadString(UINT id);

private:
    static CString Joined(std::string_view a, std::string_view b)
    {
        CString r;
        r.m_s.reserve(a.size() + b.size());
        r.m_s.append(a.data(), a.size());
        r.m_s.append(b.data(), b.size());
        return r;
    }

    vx::SmallText m_s;
};

using CStringA = CString;

template <>
struct std::hash<CString> {
    size_t operator()(const CString& s) const noexcept { return std::hash<std::string_view>()(s.view()); }
};

// The framework's sub-string extraction: the n-th field of text split at sep.
BOOL AfxExtractSubString(CString& out, const char* text, int n, char sep = '\n');
