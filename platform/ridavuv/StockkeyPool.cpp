// The stock-key pool.
#include "ridavuv/StockkeyPool.h"

BOOL CStockkeyPoolMgr::Init(const char* appId) {
    m_appId = appId ? appId : "";
    return TRUE;
}

int CStockkeyPoolMgr::AddPoolStockKey(const char* id, bool quote, bool, bool, bool) {
    if (!id || !*id) return 0;
    auto it = m_keys.find(id);
    if (it == m_keys.end()) {
        auto key = std::make_unique<CStockKey>();
        // Setup runs before the key enters the map, so an unknown symbol leaves no entry behind.
        if (!key->Setup(id, 0, nullptr, m_appId.c_str(), 1, quote)) return 0;
        // The entry starts at zero uses because the increment below counts the first user as well
        // as later ones.
        it = m_keys.emplace(id, Entry{std::move(key), 0, false}).first;
    }
    ++it->second.refs;
    return 1;
}

CStockKey* CStockkeyPoolMgr::GetPoolStockKey(const char* id) const {
    if (!id) return nullptr;
    auto it = m_keys.find(id);
    return it == m_keys.end() ? nullptr : it->second.key.get();
}

int CStockkeyPoolMgr::DelPoolStockKey(CStockKey* key) {
    if (!key) return 0;
    auto it = m_keys.find(key->GetID().str());
    // The address is compared too, so a key of the same symbol from elsewhere, such as a
    // thread-use key, cannot release a pool use.
    if (it == m_keys.end() || it->second.key.get() != key) return 0;
    // The count stops at zero and the key stays in the map, so a later Add finds it again without
    // a new Setup.
    if (it->second.refs > 0) --it->second.refs;
    return 1;
}

int CStockkeyPoolMgr::DelPoolStockKey(const char* id) {
    if (!id) return 0;
    auto it = m_keys.find(id);
    if (it == m_keys.end()) return 0;
    if (it->second.refs > 0) --it->second.refs;
    return 1;
}

int CStockkeyPoolMgr::RenewPoolStockKey(const char* id) {
    CStockKey* k = GetPoolStockKey(id);
    // Setup overwrites the data inside the existing key, so pointers already handed out stay valid
    // and the use count does not change.
    return k && k->Setup(id, 0, nullptr, m_appId.c_str(), 1, true) ? 1 : 0;
}

void CStockkeyPoolMgr::ReclaimPoolStockKey() {
    for (auto it = m_keys.begin(); it != m_keys.end();) {
        if (it->second.refs <= 0 && !it->second.keep) {
            // Erasing destroys the key and returns the next position, which is why the loop
            // advances only in the other branch.
            it = m_keys.erase(it);
        } else {
            ++it;
        }
    }
}

void CStockkeyPoolMgr::ClearPoolStockKey() {
    // Use counts and keep marks are ignored here: plain pool pointers end, while holders of
    // thread-use keys keep theirs through the shared pointer.
    m_keys.clear();
    m_threadKeys.clear();
}

bool CStockkeyPoolMgr::SetStockkeyKeep(const char* id, bool keep) {
    if (!id) return false;
    auto it = m_keys.find(id);
    if (it == m_keys.end()) return false;
    it->second.keep = keep;
    return true;
}

// Thread-use keys live in their own map with their own counts, so one symbol may have both a pool
// key and a separate thread-use key. An unknown symbol gives an empty pointer.
boost::shared_ptr<CStockKey> CStockkeyPoolMgr::AddThreadUseStockkey(const std::string& id) {
    auto it = m_threadKeys.find(id);
    if (it == m_threadKeys.end()) {
        boost::shared_ptr<CStockKey> key(new CStockKey);
        if (!key->Setup(id.c_str(), 0, nullptr, m_appId.c_str(), 1, true)) return {};
        it = m_threadKeys.emplace(id, ThreadEntry{key, 0}).first;
    }
    ++it->second.refs;
    return it->second.key;
}

bool CStockkeyPoolMgr::RemoveThreadUseStockkey(const std::string& id) {
    auto it = m_threadKeys.find(id);
    if (it == m_threadKeys.end()) return false;
    if (--it->second.refs <= 0) m_threadKeys.erase(it);  // holders keep their shared copy
    return true;
}

long CStockkeyPoolMgr::StockKeyRefCount(const CStockKey* key) const {
    if (!key) return 0;
    auto it = m_keys.find(key->GetID().str());
    return it == m_keys.end() || it->second.key.get() != key ? 0 : it->second.refs;
}

BOOL CStockkeyPoolMgr::DoQDSDataNotify(int code, const void*) {
    if (code == 1) {
        // A symbol that the service no longer knows keeps its old data, since Setup then changes
        // nothing.
        for (auto& [id, e] : m_keys) e.key->Setup(id.c_str(), 0, nullptr, m_appId.c_str(), 1, true);
        return TRUE;
    }
    if (code == 2) {
        for (auto& [id, e] : m_keys) e.key->UpdateQuote();
        return TRUE;
    }
    // Other codes are left to the keys; CStockKey::OnQDSDataNotify takes 3 to 6.
    return FALSE;
}
