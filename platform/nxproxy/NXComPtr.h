// CComPtr: the counted pointer that holds the proxy's reference-counted objects
// (service, configuration, parameter, request and result objects). Every holder
// releases its reference on every path by letting the pointer go.
#pragma once

#include <memory>
#include <utility>

template <class T>
class CComPtr
{
public:
    CComPtr() = default;
    CComPtr(T* p) : p_(p) { if (p_) p_->AddRef(); }  // NOLINT: implicit, as COM smart pointers are
    CComPtr(const CComPtr& o) : CComPtr(o.p_) {}
    CComPtr(CComPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    ~CComPtr() { Release(); }

    CComPtr& operator=(T* p) { if (p) p->AddRef(); Release(); p_ = p; return *this; }
    CComPtr& operator=(const CComPtr& o) { return *this = o.p_; }
    CComPtr& operator=(CComPtr&& o) noexcept { if (this != std::addressof(o)) { Release(); p_ = std::exchange(o.p_, nullptr); } return *this; }

    void Release() { if (T* p = std::exchange(p_, nullptr)) p->Release(); }
    // Takes over a reference the caller already owns (an out parameter's).
    void Attach(T* p) { Release(); p_ = p; }
    T* Detach() { return std::exchange(p_, nullptr); }

    // The address of the raw pointer, for an out parameter; must be empty.
    T** operator&() { Release(); return &p_; }
    T* operator->() const { return p_; }
    operator T*() const { return p_; }
    T* get() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }

private:
    T* p_ = nullptr;
};
