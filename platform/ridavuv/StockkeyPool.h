// The pool of shared stock keys: one key per symbol, counted per user. A key
// stays while anybody holds it; keys nobody uses are freed only by Reclaim (or
// Clear), so a pointer handed out stays valid until its holder releases it.
#pragma once

#include "ridavuv/StockKey.h"

#include <boost/shared_ptr.hpp>

#include <memory>
#include <string>
#include <unordered_map>

class CStockkeyPoolMgr {
public:
    CStockkeyPoolMgr() = default;
    ~CStockkeyPoolMgr() { ClearPoolStockKey(); }
    CStockkeyPoolMgr(const CStockkeyPoolMgr&) = delete;
    CStockkeyPoolMgr& operator=(const CStockkeyPoolMgr&) = delete;

    BOOL Init(const char* appId);
    // Adds one use of the symbol's key (creating it); 0 for an unknown symbol.
    int AddPoolStockKey(const char* id, bool quote, bool b2, bool b3, bool b4);
    CStockKey* GetPoolStockKey(const char* id) const;  // adds nothing
    int DelPoolStockKey(CStockKey* key);  // releases one use; 0 when not pooled
    int DelPoolStockKey(const char* id);
    int RenewPoolStockKey(const char* id);  // reloads the key's data in place
    void ReclaimPoolStockKey();  // frees unused, unpinned keys
    void ClearPoolStockKey();
    bool SetStockkeyKeep(const char* id, bool keep);
    boost::shared_ptr<CStockKey> AddThreadUseStockkey(const std::string& id);
    bool RemoveThreadUseStockkey(const std::string& id);
    long StockKeyRefCount(const CStockKey* key) const;
    // Data-service notices the pool handles: 1 (exchange change: reload every
    // key) and 2 (refresh every key's quote).
    BOOL DoQDSDataNotify(int code, const void* body);
    int GetPoolSize() const { return static_cast<int>(m_keys.size()); }

private:
    struct Entry {
        std::unique_ptr<CStockKey> key;
        long refs = 0;
        bool keep = false;
    };
    struct ThreadEntry {
        boost::shared_ptr<CStockKey> key;
        long refs = 0;
    };
    std::string m_appId;
    std::unordered_map<std::string, Entry> m_keys;
    std::unordered_map<std::string, ThreadEntry> m_threadKeys;
};
