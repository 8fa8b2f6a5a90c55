/*
 * Keeps either a page's HTML or an address and paints it as plain text. SetHtmlText and SetHtmlUrl
 * each clear what the other stored, so the two are not held together. Each paint asks
 * GetShownText, which converts the HTML through HtmlToText or returns the address unchanged. The
 * conversion walks the bytes from left to right without a stack of open tags, so badly nested
 * markup does not upset it.
 */
#include "rivu/HtmlMessageWnd.h"

#include "win/DC.h"

#include <cctype>
#include <cstdlib>
#include <string>

IMPLEMENT_DYNAMIC(CHtmlMessageWnd, CWnd)

BEGIN_MESSAGE_MAP(CHtmlMessageWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CHtmlMessageWnd::~CHtmlMessageWnd() {
    // Destroys the window while this class's members, which its paint handler reads, still exist.
    if (::IsWindow(m_hWnd)) DestroyWindow();
}

BOOL CHtmlMessageWnd::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, LPCSTR text) {
    return CWnd::Create(nullptr, text ? text : "", style, rect, parent, id);
}

void CHtmlMessageWnd::SetHtmlText(const CString& html) {
    m_strHtml = html;
    m_strUrl.Empty();
    m_strExtra.Empty();
    ++m_nLoads;
    if (::IsWindow(m_hWnd)) Invalidate();
}

void CHtmlMessageWnd::SetHtmlUrl(const CString& url, const CString& extra) {
    m_strUrl = url;
    m_strExtra = extra;
    m_strHtml.Empty();
    ++m_nLoads;
    if (::IsWindow(m_hWnd)) Invalidate();
}

namespace {
// The word must be given in lower case, as only the text is folded. A text that ends inside the
// word does not match.
bool StartsWithNoCase(const std::string& s, size_t i, const char* word) {
    for (size_t k = 0; word[k]; ++k) {
        if (i + k >= s.size() || std::tolower(static_cast<unsigned char>(s[i + k])) != word[k]) return false;
    }
    return true;
}
}  // namespace

CString CHtmlMessageWnd::HtmlToText(const CString& html) {
    const std::string& s = html.str();
    std::string out;
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        // Copies a two-byte character as a pair, so its second byte is not examined as markup. A
        // lead byte at the very end is copied alone further down.
        if (vx::big5::IsLeadByte(c) && i + 1 < s.size()) {
            out.append(s, i, 2);
            i += 2;
            continue;
        }
        if (c == '<') {
            // Script and style bodies are dropped whole: nothing in them is run.
            for (const char* skip : {"script", "style"}) {
                if (StartsWithNoCase(s, i + 1, skip)) {
                    std::string close = std::string("</") + skip;
                    size_t j = i;
                    while (j < s.size() && !StartsWithNoCase(s, j, close.c_str())) ++j;
                    // Stops on the closing tag, which is then handled as an ordinary tag and adds
                    // nothing: "<style>b{}</style>x" leaves "x".
                    i = j;
                    break;
                }
            }
            // A body that is never closed runs to the end of the page: nothing of it shows.
            if (i >= s.size()) break;
            size_t end = s.find('>', i);
            std::string tag = s.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
            std::string name;
            // The name ends at the first white space, so attributes play no part; "<br />" gives
            // "br" but "<br/>" gives "br/", hence both in the list below.
            for (char ch : tag) {
                if (std::isspace(static_cast<unsigned char>(ch)) || ch == '>') break;
                name += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            }
            // Blocks break the line where they close, but a list item where it opens.
            if (name == "br" || name == "br/" || name == "/p" || name == "/div" || name == "/tr" || name == "li" ||
                name == "/h1" || name == "/h2" || name == "/h3" || name == "/title")
                out += "\r\n";
            // A table cell after another on its row stands apart from it, as
            // the cells' borders part them: a label does not run into its value.
            if ((name == "td" || name == "th") && !out.empty() && out.back() != '\n' && out.back() != ' ')
                out += "  ";
            // A "<" with no ">" after it swallows the rest: "a < b" shows as "a ".
            i = end == std::string::npos ? s.size() : end + 1;
            continue;
        }
        if (c == '&') {
            size_t semi = s.find(';', i);
            // At most 7 characters may stand between "&" and ";", so a bare "&" does not pair with
            // a distant semicolon.
            if (semi != std::string::npos && semi - i <= 8) {
                std::string ent = s.substr(i + 1, semi - i - 1);
                std::string rep;
                if (ent == "amp") rep = "&";
                else if (ent == "lt") rep = "<";
                else if (ent == "gt") rep = ">";
                else if (ent == "quot") rep = "\"";
                else if (ent == "apos") rep = "'";
                else if (ent == "nbsp") rep = " ";
                else if (!ent.empty() && ent[0] == '#') {
                    // Skips "#" and an optional x: "&#65;" and "&#x41;" both give 65, an "A".
                    long v = std::strtol(ent.c_str() + 1 + (ent.size() > 1 && (ent[1] == 'x' || ent[1] == 'X')),
                                         nullptr, (ent.size() > 1 && (ent[1] == 'x' || ent[1] == 'X')) ? 16 : 10);
                    // Other codes leave rep empty, and the entity is then copied as written, like
                    // an unknown name.
                    if (v >= 0x20 && v < 0x7F) rep = std::string(1, static_cast<char>(v));
                }
                if (!rep.empty()) {
                    out += rep;
                    i = semi + 1;
                    continue;
                }
            }
        }
        if (c == '\r' || c == '\n' || c == '\t') {
            // A run of line breaks and tabs becomes one space, and none at the start of a line.
            if (!out.empty() && out.back() != ' ' && out.back() != '\n') out += ' ';
            ++i;
            continue;
        }
        out += static_cast<char>(c);
        ++i;
    }
    return CString(out);
}

CString CHtmlMessageWnd::GetShownText() const {
    if (!m_strHtml.IsEmpty()) return HtmlToText(m_strHtml);
    if (!m_strUrl.IsEmpty()) return m_strUrl;
    return CString();
}

BOOL CHtmlMessageWnd::OnEraseBkgnd(CDC*) { return TRUE; }

void CHtmlMessageWnd::OnPaint() {
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    CFont* old = AfxBeginPlainPaint(dc, rc);
    rc.DeflateRect(4, 4);
    if (m_strHtml.IsEmpty() && !m_strUrl.IsEmpty()) dc.SetTextColor(RGB(0, 0, 238));
    // Without DT_NOPREFIX an "&" in the text would vanish and underline the next character.
    dc.DrawText(GetShownText(), &rc, DT_WORDBREAK | DT_NOPREFIX);
    dc.SelectObject(old);
}
