#include "msxml/XmlText.h"

#include "win/Big5.h"

namespace vx::xml {

std::string EscapeText(std::string_view s, size_t* dropped) {
    std::string out;
    out.reserve(s.size() + s.size() / 8);
    size_t lost = 0;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (big5::CharLen(s, i) == 2) {
            if (big5::IsMappedPair(c, static_cast<unsigned char>(s[i + 1])))
                out.append(s, i, 2);
            else
                lost += 2;
            i += 2;
            continue;
        }
        ++i;
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '\'': out += "&apos;"; break;
        case '"': out += "&quot;"; break;
        case '\t': out += "&#9;"; break;
        case '\n': out += "&#10;"; break;
        case '\r': out += "&#13;"; break;
        default:
            if (c < 0x20 || c >= 0x80)
                ++lost;  // a control byte, or a byte of no Big5 character
            else
                out += static_cast<char>(c);
        }
    }
    if (dropped) *dropped = lost;
    return out;
}

}  // namespace vx::xml
