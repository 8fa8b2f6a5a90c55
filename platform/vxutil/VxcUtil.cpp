/*
 * Makes MD5 digests through OpenSSL and lists the workstation's IPv4 addresses from the system's
 * interface list. GetLocalIP first looks for the fixed answer left by SetLocalIPForTest, which
 * g_ipMutex guards, and asks the system only when none is set.
 */
#include "vxutil/VxcUtil.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <openssl/evp.h>

#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace {
std::mutex g_ipMutex;
std::optional<std::string> g_fixedIp;

void Join(std::string& out, const std::vector<std::string>& ips) {
    for (const std::string& ip : ips) {
        size_t need = ip.size() + (out.empty() ? 0 : 1);
        // The limit is the caller's 128 bytes less the zero: eight addresses of 15 characters with
        // seven spaces make 127 and just fit. The first one too long ends the list.
        if (out.size() + need > 127) break;
        if (!out.empty()) out += ' ';
        out += ip;
    }
}
}  // namespace

BOOL CVxcUtil::EncryptMD5(LPCSTR text, unsigned char out[16]) {
    if (!text || !out) return FALSE;
    unsigned int len = 0;
    unsigned char digest[EVP_MAX_MD_SIZE];
    // The digest goes to a local buffer first, so out is untouched on failure.
    if (EVP_Digest(text, std::strlen(text), digest, &len, EVP_md5(), nullptr) != 1 || len != 16) return FALSE;
    std::memcpy(out, digest, 16);
    return TRUE;
}

BOOL CVxcUtil::GetLocalIP(char out[128]) {
    if (!out) return FALSE;
    out[0] = '\0';
    std::optional<std::string> fixed;
    {
        std::lock_guard<std::mutex> lock(g_ipMutex);
        fixed = g_fixedIp;
    }
    std::string text;
    if (fixed) {
        text = fixed->substr(0, 127);
    } else {
        std::vector<std::string> outside, loopback;
        struct ifaddrs* list = nullptr;
        if (::getifaddrs(&list) != 0) return FALSE;
        for (struct ifaddrs* i = list; i; i = i->ifa_next) {
            // An interface may have no address at all, so the null test must come before the
            // family is read.
            if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET || !(i->ifa_flags & IFF_UP)) continue;
            char buf[INET_ADDRSTRLEN];
            const auto* sin = reinterpret_cast<const struct sockaddr_in*>(i->ifa_addr);
            if (!::inet_ntop(AF_INET, &sin->sin_addr, buf, sizeof buf)) continue;
            ((i->ifa_flags & IFF_LOOPBACK) ? loopback : outside).push_back(buf);
        }
        ::freeifaddrs(list);
        Join(text, outside.empty() ? loopback : outside);
    }
    // A fixed "" also ends here, with out already emptied above.
    if (text.empty()) return FALSE;
    std::memcpy(out, text.c_str(), text.size() + 1);
    return TRUE;
}

void CVxcUtil::SetLocalIPForTest(LPCSTR ip) {
    std::lock_guard<std::mutex> lock(g_ipMutex);
    if (ip) {
        g_fixedIp = ip;
    } else {
        g_fixedIp.reset();
    }
}
