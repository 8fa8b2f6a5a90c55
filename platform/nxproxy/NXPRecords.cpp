// Record helpers.
#include "nxproxy/NXPRecords.h"

#include <cstring>
#include <string>

void AccInfo::Clear()
{
    std::memset(this, 0, sizeof *this);
    nType = -1;
}

CString AccInfo::GetAccUI() const
{
    // strnlen stops at 288 bytes, so an unterminated display text never runs into szUserID.
    return CString(std::string(szDisplay, strnlen(szDisplay, sizeof szDisplay)).c_str());
}
