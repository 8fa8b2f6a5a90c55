// The compact attribute XML reader.
#include "ridavuv/AttrXml.h"

namespace vx::ridavuv {
namespace {

// Decoding is a single pass, so text produced by a replacement is never decoded again: "&amp;lt;"
// yields "&lt;", not "<". Numeric references and unknown entities are copied unchanged.
std::string Decode(std::string_view v) {
    static const struct { const char* ent; char c; } kEnt[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    std::string o;
    for (size_t i = 0; i < v.size(); ++i) {
        bool done = false;
        if (v[i] == '&') {
            for (auto& e : kEnt) {
                std::string_view ent(e.ent);
                if (v.substr(i, ent.size()) == ent) {
                    o += e.c;
                    // Stops on the entity's last character because the loop's ++i steps past it;
                    // for "&lt;" at 0, i becomes 3, then 4.
                    i += ent.size() - 1;
                    done = true;
                    break;
                }
            }
        }
        if (!done) o += v[i];
    }
    return o;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsNameChar(char c) { return c != '=' && c != '/' && c != '>' && !IsSpace(c) && c != 0; }

}  // namespace

// Returns a flat list in document order, one map per matching start tag; nesting and text content
// are not reported.
std::vector<AttrMap> ScanElements(std::string_view xml, std::string_view element) {
    std::vector<AttrMap> out;
    size_t pos = 0;
    while ((pos = xml.find('<', pos)) != std::string_view::npos) {
        ++pos;
        if (xml.substr(pos, element.size()) != element) continue;
        size_t p = pos + element.size();
        // Searching for "item" must not match "<items"; pos is already past this '<', so the scan
        // still advances.
        if (p < xml.size() && IsNameChar(xml[p])) continue;  // a longer name
        AttrMap attrs;
        bool closed = false;
        while (p < xml.size()) {
            while (p < xml.size() && IsSpace(xml[p])) ++p;
            if (p >= xml.size()) break;
            // Only reached between attributes, so '>' or '/' inside a quoted value does not end
            // the tag.
            if (xml[p] == '>' || xml[p] == '/') {
                closed = true;
                break;
            }
            size_t n0 = p;
            while (p < xml.size() && IsNameChar(xml[p])) ++p;
            std::string name(xml.substr(n0, p - n0));
            while (p < xml.size() && IsSpace(xml[p])) ++p;
            // An attribute without a value abandons the whole element, since closed stays false.
            if (p >= xml.size() || xml[p] != '=') break;
            ++p;
            while (p < xml.size() && IsSpace(xml[p])) ++p;
            if (p >= xml.size() || (xml[p] != '"' && xml[p] != '\'')) break;
            char q = xml[p++];
            size_t v0 = p;
            // The value ends only at the same quote character that opened it, so the other kind
            // may appear inside.
            size_t v1 = xml.find(q, p);
            if (v1 == std::string_view::npos) break;
            attrs[name] = Decode(xml.substr(v0, v1 - v0));
            p = v1 + 1;
        }
        if (closed) out.push_back(std::move(attrs));
        // Resumes where parsing stopped, so a '<' within an accepted value is not taken for a new
        // tag.
        pos = p;
    }
    return out;
}

}  // namespace vx::ridavuv
