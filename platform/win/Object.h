// CObject and CRuntimeClass: the framework's run-time class records.
//
// A class declared DYNAMIC knows its name, size and base class; one declared
// DYNCREATE can also be made from its record (CreateObject), and every record is
// registered at load time so that a class can be found and made by its name
// (CRuntimeClass::FromName), which is how layouts and settings name the windows
// they create. The registry is process-wide: classes of the module register in
// the same list as the platform's.
#pragma once

#include "win/WinTypes.h"

class CObject;
class CArchive;

struct CRuntimeClass {
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;                          // 0xFFFF for DYNCREATE, the schema for SERIAL
    CObject* (*m_pfnCreateObject)();          // null when the class is not creatable
    CRuntimeClass* (*m_pfnGetBaseClass)();    // null for CObject
    CRuntimeClass* m_pNextClass;              // the registry's chain

    CObject* CreateObject() const;            // null when not creatable
    BOOL IsDerivedFrom(const CRuntimeClass* base) const;
    CRuntimeClass* GetBaseClass() const { return m_pfnGetBaseClass ? m_pfnGetBaseClass() : nullptr; }

    static CRuntimeClass* FromName(LPCSTR className);   // exact, case-sensitive
    static CObject* CreateObject(LPCSTR className);     // null when unknown or not creatable
};

// Adds a record to the registry (run by the IMPLEMENT_ macros at load time).
struct AFX_CLASSINIT {
    explicit AFX_CLASSINIT(CRuntimeClass* cls);
};
void AfxRemoveRuntimeClass(CRuntimeClass* cls);  // for a module that unloads

class CObject {
public:
    static CRuntimeClass classCObject;
    static CRuntimeClass* GetThisClass();
    static CRuntimeClass* _GetBaseClass() { return nullptr; }

    virtual ~CObject() = default;
    virtual CRuntimeClass* GetRuntimeClass() const;
    virtual void Serialize(CArchive&) {}
    virtual void AssertValid() const {}
    BOOL IsKindOf(const CRuntimeClass* cls) const;
    BOOL IsSerializable() const { return GetRuntimeClass()->m_wSchema != 0xFFFF; }

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

CObject* AfxDynamicDownCast(CRuntimeClass* cls, CObject* obj);

#define RUNTIME_CLASS(class_name) (class_name::GetThisClass())
#define DYNAMIC_DOWNCAST(class_name, object) \
    (static_cast<class_name*>(AfxDynamicDownCast(RUNTIME_CLASS(class_name), (object))))
#define STATIC_DOWNCAST(class_name, object) (static_cast<class_name*>(object))

#define DECLARE_DYNAMIC(class_name)                 \
public:                                             \
    static CRuntimeClass class##class_name;         \
    static CRuntimeClass* GetThisClass();           \
    static CRuntimeClass* _GetBaseClass();          \
    virtual CRuntimeClass* GetRuntimeClass() const;

#define DECLARE_DYNCREATE(class_name) \
    DECLARE_DYNAMIC(class_name)       \
    static CObject* CreateObject();

#define DECLARE_SERIAL(class_name) DECLARE_DYNCREATE(class_name)

#define VX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, schema, pfnNew)                           \
    CRuntimeClass class_name::class##class_name = {#class_name, static_cast<int>(sizeof(class class_name)), \
                                                   (schema), (pfnNew), &class_name::_GetBaseClass, nullptr}; \
    CRuntimeClass* class_name::GetThisClass() { return &class_name::class##class_name; }                 \
    CRuntimeClass* class_name::_GetBaseClass() { return RUNTIME_CLASS(base_class_name); }                 \
    CRuntimeClass* class_name::GetRuntimeClass() const { return &class_name::class##class_name; }        \
    static AFX_CLASSINIT vx_classinit_##class_name(&class_name::class##class_name);

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
    VX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                        \
    CObject* class_name::CreateObject() { return new class_name; }              \
    VX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, &class_name::CreateObject)

#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)                  \
    CObject* class_name::CreateObject() { return new class_name; }              \
    VX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, (wSchema), &class_name::CreateObject)
