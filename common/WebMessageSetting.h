// The two shared secrets of the web-message helpers: the salt of the seed hash
// and the key used when a caller gives none. They are settings (the receiving
// web service holds the same values), never logged. The helpers only obscure
// what they send: the seeds are rebuilt from the time and ids that travel with
// the message, so they are no protection for passwords.
#pragma once

#include "win/String.h"

struct WebMessageSetting {
    CString strSeedSalt = "A3E61F70-2D94-4C8B-8E5A-F1C07B3D2A96";
    CString strDefaultKey = "5D29E0C4-B813-4f67-9D1E-26A8C4F05B71";
    CString strMethod = "M1";  // the method named in the X-WQ-EncMethod header
};

const WebMessageSetting& GetWebMessageSetting();
void SetWebMessageSetting(const WebMessageSetting& setting);
