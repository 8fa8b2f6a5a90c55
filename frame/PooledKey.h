// A stock key of the stock manager's pool for the length of one call: taken
// when made, returned when it goes; null when the id is empty or there is no
// manager.
#pragma once

#include "frame/LibEntry.h"
#include "order/StockMgr2.h"

class PooledKey {
public:
    explicit PooledKey(const CString& id) : m_id(id)
    {
        if (m_mgr && !m_id.IsEmpty()) {
            m_mgr->AddPoolStockKey(m_id, 0);
            m_key = m_mgr->GetPoolStockKey(m_id);
        }
    }
    ~PooledKey()
    {
        if (m_mgr && !m_id.IsEmpty()) m_mgr->DelPoolStockKey(m_id);
    }
    PooledKey(const PooledKey&) = delete;
    PooledKey& operator=(const PooledKey&) = delete;
    CStockKey* get() const { return m_key; }

private:
    CStockMgr2* m_mgr = StockMgr();
    CString m_id;
    CStockKey* m_key = nullptr;
};
