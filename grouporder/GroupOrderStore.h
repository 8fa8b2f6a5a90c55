// CGroupOrderStore: the user's group orders (named groups of accounts with an
// allocation method). The deal manager creates it in Init when it has none and
// destroys it with itself. The group records and their reading and writing
// come with the group-order part; this is the store's shell.
#pragma once

#include "win/Collections.h"
#include "win/String.h"

class CGroupOrderStore
{
public:
    CGroupOrderStore();
    virtual ~CGroupOrderStore();
    CGroupOrderStore(const CGroupOrderStore&) = delete;
    CGroupOrderStore& operator=(const CGroupOrderStore&) = delete;

    CMapStringToPtr m_mapGroup{10};  // group name -> group record (none yet)
    CString m_strLoginID;
};
