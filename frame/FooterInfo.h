// Footer items of a trade service (the markup shown below the trade windows,
// read from the service's "Remark" configuration section) and the map that
// owns them, one per trade-service record.
#pragma once

#include "win/Collections.h"
#include "win/String.h"

class CFooterInfo
{
public:
    CFooterInfo(DWORD id, DWORD height, const CString& text, double version, const CString& forceUpdate)
        : m_dwFooterID(id), m_dwHeight(height), m_strText(text), m_dVersion(version), m_strForceUpdate(forceUpdate)
    {
    }

    DWORD m_dwFooterID;
    DWORD m_dwHeight;
    CString m_strText;
    double m_dVersion;
    CString m_strForceUpdate;
};

// Keyed by footer id; owns its items.
class CFooterMap : public CTypedPtrMap<CMapPtrToPtr, void*, CFooterInfo*>
{
public:
    virtual ~CFooterMap() { Clear(); }
    void Clear()
    {
        POSITION pos = GetStartPosition();
        while (pos) {
            void* key = nullptr;
            CFooterInfo* info = nullptr;
            GetNextAssoc(pos, key, info);
            delete info;
        }
        RemoveAll();
    }
};
