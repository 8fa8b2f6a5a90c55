// CGroupOrderStore construction and destruction.
#include "grouporder/GroupOrderStore.h"

CGroupOrderStore::CGroupOrderStore() = default;

CGroupOrderStore::~CGroupOrderStore()
{
    m_mapGroup.RemoveAll();
}
