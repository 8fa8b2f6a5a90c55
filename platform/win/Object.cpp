/*
 * Records join one linked list as static AFX_CLASSINIT objects are constructed, and lookup by name
 * walks that list. Descent is a separate walk, along the base-class function pointers. The mutex
 * covers the list alone; descent checks take no lock because they never touch the chain.
 */
#include "win/Object.h"

#include <cstring>
#include <mutex>

namespace {
// The registry: a chain of records, newest first, as the framework keeps it.
// Guarded because modules may be loaded from a thread other than the UI thread.
struct Registry {
    std::mutex lock;
    CRuntimeClass* head = nullptr;
};
// A function-local static is built at first use, so registration works whichever source file's
// static objects are constructed first.
Registry& TheRegistry() {
    static Registry r;
    return r;
}
}  // namespace

CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), 0xFFFF, nullptr, nullptr, nullptr};
static AFX_CLASSINIT vx_classinit_CObject(&CObject::classCObject);

CRuntimeClass* CObject::GetThisClass() { return &classCObject; }
CRuntimeClass* CObject::GetRuntimeClass() const { return &classCObject; }

BOOL CObject::IsKindOf(const CRuntimeClass* cls) const { return GetRuntimeClass()->IsDerivedFrom(cls); }

AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* cls) {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> g(r.lock);
    cls->m_pNextClass = r.head;
    r.head = cls;
}

void AfxRemoveRuntimeClass(CRuntimeClass* cls) {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> g(r.lock);
    // p addresses the link itself, so unlinking the head needs no special case; an unregistered
    // record changes nothing.
    for (CRuntimeClass** p = &r.head; *p; p = &(*p)->m_pNextClass) {
        if (*p == cls) {
            *p = cls->m_pNextClass;
            cls->m_pNextClass = nullptr;
            return;
        }
    }
}

CObject* CRuntimeClass::CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }

// A class counts as derived from itself, and records are compared by address, not by name.
BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
    if (!base) return FALSE;
    for (const CRuntimeClass* c = this; c; c = c->GetBaseClass())
        if (c == base) return TRUE;
    return FALSE;
}

CRuntimeClass* CRuntimeClass::FromName(LPCSTR className) {
    if (!className) return nullptr;
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> g(r.lock);
    // Newest first, so of two records with the same name the later registered one is found.
    for (CRuntimeClass* c = r.head; c; c = c->m_pNextClass)
        if (std::strcmp(c->m_lpszClassName, className) == 0) return c;
    return nullptr;
}

CObject* CRuntimeClass::CreateObject(LPCSTR className) {
    // FromName has released the lock before the creator runs, so a constructor may itself look up
    // classes.
    CRuntimeClass* c = FromName(className);
    return c ? c->CreateObject() : nullptr;
}

CObject* AfxDynamicDownCast(CRuntimeClass* cls, CObject* obj) {
    return (obj && obj->IsKindOf(cls)) ? obj : nullptr;
}
