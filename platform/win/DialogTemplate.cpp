/*
 * Turns template texts into DialogTemplate structures and supplies the font and unit conversion
 * needed to lay them out. LoadDialogTemplate looks in the in-memory registry first, then reads a
 * .dlg file under ResourceFolder and hands it to ParseDialogTemplate, which goes line by line: the
 * keyword picks a branch, SplitFields cuts the rest into fields, and ParseText, ParseInt and
 * ParseStyle convert them. The parse helpers return false and fill an error text, to which the
 * line number is added at the end. For layout, CreateDialogFont makes the font, DialogBaseUnits
 * measures it and DialogUnitsToPixels scales with the result.
 */
#include "win/DialogTemplate.h"

#include "win/Big5.h"
#include "win/ControlDefs.h"
#include "win/Gdi.h"
#include "win/Module.h"


#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <fstream>
#include <map>
#include <sstream>

namespace vx {

namespace {

// Style names a template may use.
#define S(name) {#name, static_cast<DWORD>(name)}
const std::map<std::string, DWORD>& StyleNames() {
    // Built on the first call and shared afterwards. The S macro makes the key from the constant's
    // own spelling, so lookups are case-sensitive and a style becomes usable in templates by
    // adding one S entry here.
    static const std::map<std::string, DWORD> names = {
        S(WS_OVERLAPPED), S(WS_POPUP), S(WS_CHILD), S(WS_MINIMIZE), S(WS_VISIBLE), S(WS_DISABLED),
        S(WS_CLIPSIBLINGS), S(WS_CLIPCHILDREN), S(WS_MAXIMIZE), S(WS_CAPTION), S(WS_BORDER), S(WS_DLGFRAME),
        S(WS_VSCROLL), S(WS_HSCROLL), S(WS_SYSMENU), S(WS_THICKFRAME), S(WS_GROUP), S(WS_TABSTOP),
        S(WS_MINIMIZEBOX), S(WS_MAXIMIZEBOX), S(WS_OVERLAPPEDWINDOW),
        S(WS_EX_DLGMODALFRAME), S(WS_EX_TOPMOST), S(WS_EX_TRANSPARENT), S(WS_EX_TOOLWINDOW), S(WS_EX_WINDOWEDGE),
        S(WS_EX_CLIENTEDGE), S(WS_EX_CONTROLPARENT), S(WS_EX_STATICEDGE), S(WS_EX_APPWINDOW),
        S(DS_ABSALIGN), S(DS_SYSMODAL), S(DS_3DLOOK), S(DS_FIXEDSYS), S(DS_NOFAILCREATE), S(DS_LOCALEDIT),
        S(DS_SETFONT), S(DS_MODALFRAME), S(DS_NOIDLEMSG), S(DS_SETFOREGROUND), S(DS_CONTROL), S(DS_CENTER),
        S(DS_CENTERMOUSE), S(DS_CONTEXTHELP), S(DS_SHELLFONT),
        S(ES_LEFT), S(ES_CENTER), S(ES_RIGHT), S(ES_MULTILINE), S(ES_UPPERCASE), S(ES_LOWERCASE), S(ES_PASSWORD),
        S(ES_AUTOVSCROLL), S(ES_AUTOHSCROLL), S(ES_NOHIDESEL), S(ES_OEMCONVERT), S(ES_READONLY), S(ES_WANTRETURN),
        S(ES_NUMBER),
        S(BS_PUSHBUTTON), S(BS_DEFPUSHBUTTON), S(BS_CHECKBOX), S(BS_AUTOCHECKBOX), S(BS_RADIOBUTTON), S(BS_3STATE),
        S(BS_AUTO3STATE), S(BS_GROUPBOX), S(BS_USERBUTTON), S(BS_AUTORADIOBUTTON), S(BS_PUSHBOX), S(BS_OWNERDRAW),
        S(BS_LEFTTEXT), S(BS_TEXT), S(BS_ICON), S(BS_BITMAP), S(BS_LEFT), S(BS_RIGHT), S(BS_CENTER), S(BS_TOP),
        S(BS_BOTTOM), S(BS_VCENTER), S(BS_PUSHLIKE), S(BS_MULTILINE), S(BS_NOTIFY), S(BS_FLAT),
        S(SS_LEFT), S(SS_CENTER), S(SS_RIGHT), S(SS_ICON), S(SS_BLACKRECT), S(SS_GRAYRECT), S(SS_WHITERECT),
        S(SS_BLACKFRAME), S(SS_GRAYFRAME), S(SS_WHITEFRAME), S(SS_SIMPLE), S(SS_LEFTNOWORDWRAP), S(SS_OWNERDRAW),
        S(SS_BITMAP), S(SS_ETCHEDHORZ), S(SS_ETCHEDVERT), S(SS_ETCHEDFRAME), S(SS_NOPREFIX), S(SS_NOTIFY),
        S(SS_CENTERIMAGE), S(SS_RIGHTJUST), S(SS_REALSIZEIMAGE), S(SS_SUNKEN), S(SS_ENDELLIPSIS),
        S(SS_PATHELLIPSIS), S(SS_WORDELLIPSIS),
        S(CBS_SIMPLE), S(CBS_DROPDOWN), S(CBS_DROPDOWNLIST), S(CBS_OWNERDRAWFIXED), S(CBS_OWNERDRAWVARIABLE),
        S(CBS_AUTOHSCROLL), S(CBS_OEMCONVERT), S(CBS_SORT), S(CBS_HASSTRINGS), S(CBS_NOINTEGRALHEIGHT),
        S(CBS_DISABLENOSCROLL), S(CBS_UPPERCASE), S(CBS_LOWERCASE),
        S(LBS_NOTIFY), S(LBS_SORT), S(LBS_NOREDRAW), S(LBS_MULTIPLESEL), S(LBS_OWNERDRAWFIXED),
        S(LBS_OWNERDRAWVARIABLE), S(LBS_HASSTRINGS), S(LBS_USETABSTOPS), S(LBS_NOINTEGRALHEIGHT),
        S(LBS_MULTICOLUMN), S(LBS_WANTKEYBOARDINPUT), S(LBS_EXTENDEDSEL), S(LBS_DISABLENOSCROLL), S(LBS_NODATA),
        S(LBS_NOSEL), S(LBS_STANDARD),
        S(UDS_WRAP), S(UDS_SETBUDDYINT), S(UDS_ALIGNRIGHT), S(UDS_ALIGNLEFT), S(UDS_AUTOBUDDY), S(UDS_ARROWKEYS),
        S(UDS_HORZ), S(UDS_NOTHOUSANDS), S(UDS_HOTTRACK),
        S(HDS_HORZ), S(HDS_BUTTONS), S(HDS_HOTTRACK), S(HDS_HIDDEN), S(HDS_DRAGDROP), S(HDS_FULLDRAG),
        S(HDS_FILTERBAR), S(HDS_FLAT),
        S(LVS_ICON), S(LVS_REPORT), S(LVS_SMALLICON), S(LVS_LIST), S(LVS_SINGLESEL), S(LVS_SHOWSELALWAYS),
        S(LVS_SORTASCENDING), S(LVS_SORTDESCENDING), S(LVS_SHAREIMAGELISTS), S(LVS_NOLABELWRAP),
        S(LVS_AUTOARRANGE), S(LVS_EDITLABELS), S(LVS_OWNERDRAWFIXED), S(LVS_ALIGNLEFT), S(LVS_OWNERDATA),
        S(LVS_NOSCROLL), S(LVS_NOCOLUMNHEADER), S(LVS_NOSORTHEADER),
        S(TCS_SCROLLOPPOSITE), S(TCS_BOTTOM), S(TCS_MULTISELECT), S(TCS_FLATBUTTONS), S(TCS_HOTTRACK),
        S(TCS_VERTICAL), S(TCS_TABS), S(TCS_BUTTONS), S(TCS_SINGLELINE), S(TCS_MULTILINE), S(TCS_FIXEDWIDTH),
        S(TCS_RAGGEDRIGHT), S(TCS_FOCUSONBUTTONDOWN), S(TCS_OWNERDRAWFIXED), S(TCS_TOOLTIPS), S(TCS_FOCUSNEVER),
        S(PBS_SMOOTH), S(PBS_VERTICAL),
    };
    return names;
}
#undef S

// Class names as the standard classes spell them (templates may use any case).
CString CanonicalClass(const std::string& cls) {
    // A match returns the spelling of this table, so "EDIT" and "edit" both become the WC_EDIT
    // text. A class that is not listed passes through with its case unchanged.
    static const char* known[] = {WC_EDIT,       WC_BUTTON, WC_STATIC,      WC_COMBOBOX,    WC_LISTBOX,
                                  UPDOWN_CLASS, WC_HEADER, WC_LISTVIEW,    WC_TABCONTROL, PROGRESS_CLASS};
    for (const char* k : known)
        if (strcasecmp(k, cls.c_str()) == 0) return CString(k);
    return CString(cls);
}

std::string Trim(std::string_view s) {
    // The casts to unsigned char matter: isspace is undefined for negative values, and UTF-8 bytes
    // above 0x7F are negative where char is signed. For text that is all blanks b reaches e, and
    // the result is empty.
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return std::string(s.substr(b, e - b));
}

// Splits at commas outside quotes; fields are trimmed, quotes kept.
std::vector<std::string> SplitFields(std::string_view s) {
    std::vector<std::string> out;
    std::string cur;
    bool quoted = false;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        // An escaped character is copied together with its backslash, so \" does not end the
        // quoted part. The backslash stays in the field because ParseText does the unescaping:
        // "a\",b", 5 gives the two fields "a\",b" and 5.
        if (quoted && c == '\\' && i + 1 < s.size()) {
            cur += c;
            cur += s[++i];
            continue;
        }
        if (c == '"') quoted = !quoted;
        if (c == ',' && !quoted) {
            out.push_back(Trim(cur));
            cur.clear();
            continue;
        }
        cur += c;
    }
    // The last field has no comma after it, so it is added here. Blank input would leave one empty
    // field; dropping it lets the field count in the parser see zero. A trailing comma still
    // counts: "a," gives two fields, the second one empty.
    out.push_back(Trim(cur));
    if (out.size() == 1 && out[0].empty()) out.clear();
    return out;
}

bool ParseText(const std::string& f, CString& out, std::string& err) {
    // The size test comes first because a lone quote is both front and back of the field and would
    // otherwise pass as a complete text.
    if (f.size() < 2 || f.front() != '"' || f.back() != '"') {
        err = "text must be in double quotes: " + f;
        return false;
    }
    std::string s;
    for (size_t i = 1; i + 1 < f.size(); ++i) {
        char c = f[i];
        // The bound i + 2 keeps the escaped character inside the closing quote. Besides \n and \t,
        // an escape stands for the character itself, which covers \" and \\.
        if (c == '\\' && i + 2 < f.size()) {
            char n = f[++i];
            s += n == 'n' ? '\n' : n == 't' ? '\t' : n;
        } else {
            s += c;
        }
    }
    // Conversion must come after unescaping. In UTF-8 a backslash byte is always a real backslash,
    // while in Big5 the second byte of a character can have the same value and would be taken for
    // an escape.
    out = CString(big5::FromUtf8(s));
    return true;
}

bool ParseInt(const std::string& f, int& out, std::string& err) {
    char* end = nullptr;
    // strtoll sets errno only on failure, so an old value has to be cleared before the call.
    errno = 0;
    long long v = std::strtoll(f.c_str(), &end, 0);
    // The empty test is needed because strtoll stops at once on an empty text, leaving *end zero
    // and a value of 0. The upper limit is UINT32_MAX rather than INT32_MAX so that style bits up
    // to the highest can be written in hex. Base 0 also means that a leading 0 reads as octal: 010
    // is 8.
    if (f.empty() || *end || errno || v < INT32_MIN || v > static_cast<long long>(UINT32_MAX)) {
        err = "not a number: " + f;
        return false;
    }
    // Values above INT32_MAX wrap to negative: 0x80000000 is stored as -2147483648. ParseStyle
    // casts back to DWORD and gets the same bits again.
    out = static_cast<int>(static_cast<int64_t>(v));
    return true;
}

bool ParseStyle(const std::string& f, DWORD& out, std::string& err) {
    out = 0;
    std::stringstream ss(f);
    std::string part;
    // An empty field runs no round of this loop and yields style 0 with success. A gap between two
    // bars, as in "A||B", is an error.
    while (std::getline(ss, part, '|')) {
        part = Trim(part);
        if (part.empty()) {
            err = "empty style term in: " + f;
            return false;
        }
        // Numbers and names may be mixed in one field: "WS_POPUP | 0x4" ORs both. A leading digit
        // or minus sign decides which way a term is read.
        if (std::isdigit(static_cast<unsigned char>(part[0])) || part[0] == '-') {
            int v = 0;
            if (!ParseInt(part, v, err)) return false;
            out |= static_cast<DWORD>(v);
            continue;
        }
        auto it = StyleNames().find(part);
        if (it == StyleNames().end()) {
            err = "unknown style name: " + part;
            return false;
        }
        out |= it->second;
    }
    return true;
}

struct Registered {
    std::map<std::string, DialogTemplate> byName;
};
Registered& Reg() {
    // A local static exists from the first use on, so templates can be registered even from the
    // constructors of other static objects.
    static Registered r;
    return r;
}

}  // namespace

UINT DialogTemplate::Id() const {
    // One character outside 0 to 9 makes the whole name count as text: "50160" gives 50160, while
    // "50160a" and "-5" give 0.
    const char* s = name;
    if (!*s) return 0;
    for (const char* p = s; *p; ++p)
        if (*p < '0' || *p > '9') return 0;
    return static_cast<UINT>(std::strtoul(s, nullptr, 10));
}

bool ParseDialogTemplate(std::string_view text, DialogTemplate& out, std::string* error) {
    // Starts from defaults, so nothing of an earlier template survives. After a failure, out holds
    // whatever was parsed before the bad line and should not be used.
    out = DialogTemplate();
    std::string err;
    int lineNo = 0;
    bool sawDialog = false;
    size_t pos = 0;
    // The <= together with text.size() + 1 as the end mark handles a last line without a newline.
    // A text that ends in a newline gets one more, empty round, which is skipped.
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        std::string_view raw = text.substr(pos, nl == std::string_view::npos ? text.size() - pos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++lineNo;
        // The UTF-8 byte order mark is not white space, so Trim would leave it stuck to the first
        // keyword and make it unknown.
        if (lineNo == 1 && raw.size() >= 3 && raw.substr(0, 3) == "\xEF\xBB\xBF") raw.remove_prefix(3);
        // Trim also removes the carriage return of CRLF files. A # starts a comment only as the
        // first character of the trimmed line.
        std::string line = Trim(raw);
        if (line.empty() || line[0] == '#') continue;
        size_t sp = line.find_first_of(" \t");
        std::string key = line.substr(0, sp);
        std::vector<std::string> f = SplitFields(sp == std::string::npos ? "" : line.substr(sp + 1));
        bool ok = true;
        // Must run before any f[n] is read; the && chains below rely on it to stop before indexing
        // past the fields present.
        auto need = [&](size_t n) {
            if (f.size() >= n) return true;
            err = key + " needs " + std::to_string(n) + " fields";
            return false;
        };
        if (key == "DIALOG") {
            ok = need(1) && !f[0].empty();
            if (ok && f[0].front() == '"')
                ok = ParseText(f[0], out.name, err);
            else if (ok)
                out.name = CString(f[0]);
            // need and ParseText leave their own message; only an empty first field arrives here
            // without one.
            if (!ok && err.empty()) err = "DIALOG needs an id or a name";
            sawDialog = true;
        } else if (key == "CAPTION") {
            ok = need(1) && ParseText(f[0], out.caption, err);
        } else if (key == "STYLE") {
            ok = need(1) && ParseStyle(f[0], out.style, err);
        } else if (key == "EXSTYLE") {
            ok = need(1) && ParseStyle(f[0], out.exStyle, err);
        } else if (key == "FONT") {
            ok = need(2) && ParseInt(f[0], out.pointSize, err) && ParseText(f[1], out.fontFace, err);
            // Weight and italic are optional. Without them the weight keeps the structure's
            // default of 400 and italic stays off.
            if (ok && f.size() > 2) ok = ParseInt(f[2], out.weight, err);
            int italic = 0;
            if (ok && f.size() > 3) ok = ParseInt(f[3], italic, err);
            out.italic = italic ? TRUE : FALSE;
        } else if (key == "SIZE") {
            ok = need(4) && ParseInt(f[0], out.x, err) && ParseInt(f[1], out.y, err) && ParseInt(f[2], out.cx, err) &&
                 ParseInt(f[3], out.cy, err);
        } else if (key == "CONTROL") {
            DialogItemTemplate it;
            ok = need(8);
            if (ok) {
                std::string cls = f[0];
                // Quotes around the class are optional: "Edit" and Edit name the same class.
                if (cls.size() >= 2 && cls.front() == '"') cls = cls.substr(1, cls.size() - 2);
                it.className = CanonicalClass(cls);
                // The chain stops at the first bad field, so err describes that one. An item is
                // added only when all its fields are good.
                ok = ParseInt(f[1], it.id, err) && ParseText(f[2], it.text, err) && ParseInt(f[3], it.x, err) &&
                     ParseInt(f[4], it.y, err) && ParseInt(f[5], it.cx, err) && ParseInt(f[6], it.cy, err) &&
                     ParseStyle(f[7], it.style, err);
                if (ok && f.size() > 8) ok = ParseStyle(f[8], it.exStyle, err);
                it.style |= WS_CHILD;
                if (ok) out.items.push_back(it);
            }
        } else {
            ok = false;
            err = "unknown keyword: " + key;
        }
        if (!ok) {
            if (error) *error = "line " + std::to_string(lineNo) + ": " + err;
            return false;
        }
    }
    if (!sawDialog) {
        if (error) *error = "no DIALOG line";
        return false;
    }
    // A FONT line is enough by itself; the STYLE line need not name DS_SETFONT. Doing this after
    // the loop makes it independent of the order of the two lines.
    if (!out.fontFace.IsEmpty()) out.style |= DS_SETFONT;
    return true;
}

std::string ResourceFolder() {
    // A variable that is set but empty counts as unset. If the library's folder can't be found
    // either, the result is a path relative to the working directory.
    if (const char* env = std::getenv("VX_RESOURCE_DIR"); env && *env) return env;
    const std::string dir = vx::FolderOfAddress(reinterpret_cast<const void*>(&ResourceFolder));
    return dir.empty() ? std::string("resources") : dir + "/resources";
}

// Stores a copy and replaces an earlier template of the same name. An id is registered as its
// decimal text, the same key that LoadDialogTemplate builds.
void RegisterDialogTemplate(const DialogTemplate& t) { Reg().byName[t.name.str()] = t; }
void UnregisterDialogTemplate(LPCSTR name) { Reg().byName.erase(name ? name : ""); }

bool LoadDialogTemplate(LPCSTR nameOrId, DialogTemplate& out) {
    // An id and its decimal text lead to the same template: MAKEINTRESOURCE(50160) and "50160"
    // both look up "50160".
    std::string name = IS_INTRESOURCE(nameOrId) ? std::to_string(reinterpret_cast<ULONG_PTR>(nameOrId))
                                                : std::string(nameOrId ? nameOrId : "");
    if (name.empty()) return false;
    auto it = Reg().byName.find(name);
    if (it != Reg().byName.end()) {
        out = it->second;
        return true;
    }
    // From here on the name becomes part of a file path, so names that could lead out of the
    // dialogs folder are refused. Registered templates were looked up before and may have such
    // names.
    if (name.find('/') != std::string::npos || name.find("..") != std::string::npos) return false;
    std::string path = ResourceFolder() + "/dialogs/" + name + ".dlg";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "dialog template %s: cannot open %s\n", name.c_str(), path.c_str());
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    std::string err;
    if (!ParseDialogTemplate(ss.str(), out, &err)) {
        std::fprintf(stderr, "dialog template %s: %s\n", path.c_str(), err.c_str());
        return false;
    }
    // Reached when the file says DIALOG "": the template then takes the name it was asked for.
    if (out.name.IsEmpty()) out.name = name.c_str();
    return true;
}

HFONT CreateDialogFont(const DialogTemplate& t) {
    if (t.fontFace.IsEmpty() || t.pointSize <= 0) return nullptr;
    LOGFONTA lf{};
    // A negative height asks for the character height without internal leading, which is what a
    // point size means. At 96 dpi, 10 points give 960 / 72, rounded to 13, so lfHeight is -13.
    lf.lfHeight = -MulDiv(t.pointSize, GetScreenDpi(), 72);
    lf.lfWeight = t.weight;
    lf.lfItalic = t.italic ? 1 : 0;
    lf.lfCharSet = DEFAULT_CHARSET;
    // lf was zeroed and the copy stops one byte short of the array, so a long face name is cut but
    // still terminated.
    std::strncpy(lf.lfFaceName, t.fontFace, LF_FACESIZE - 1);
    return CreateFontIndirectA(&lf);
}

SIZE DialogBaseUnits(HFONT font) {
    LOGFONTA lf{};
    // Both a null font and a handle whose LOGFONT can't be read in full fall back to 8 x 16.
    if (font && GetObjectA(font, sizeof lf, &lf) == static_cast<int>(sizeof lf)) return GetDialogBaseUnits(lf);
    return SIZE{8, 16};
}

void DialogUnitsToPixels(SIZE b, RECT* r) {
    // Halves round away from zero on both sides, and the product is 64 bits wide so it can't
    // overflow. With a base width of 7, 5 units are 35 / 4 = 8.75 and give 9; -5 gives -9.
    auto mul = [](LONG v, LONG num, LONG den) {  // rounded as MulDiv
        long long p = static_cast<long long>(v) * num;
        return static_cast<LONG>(p >= 0 ? (p + den / 2) / den : -((-p + den / 2) / den));
    };
    r->left = mul(r->left, b.cx, 4);
    r->right = mul(r->right, b.cx, 4);
    r->top = mul(r->top, b.cy, 8);
    r->bottom = mul(r->bottom, b.cy, 8);
}

}  // namespace vx
