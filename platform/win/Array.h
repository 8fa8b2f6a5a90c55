// The framework's arrays: CArray<TYPE, ARG_TYPE>, the named arrays (CByteArray,
// CWordArray, CUIntArray, CDWordArray, CPtrArray, CObArray, CStringArray) and
// CTypedPtrArray<BASE, TYPE>, the pointer array that casts to its element type.
//
// Indexes and sizes are INT_PTR as on the framework. New elements are
// value-initialised (zero for numbers and pointers). An index outside the array
// throws std::out_of_range, as the framework raises its invalid-argument
// exception, instead of reading or writing past the storage.
// Arrays are not copyable (use Copy/Append), as on the framework.
#pragma once

#include "win/String.h"
#include "win/WinTypes.h"

#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

class CObject;

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray {
    static_assert(!std::is_same_v<TYPE, bool>, "use BOOL: a bool array has no element storage to hand out");

public:
    using BASE_TYPE = TYPE;
    using BASE_ARG_TYPE = ARG_TYPE;

    CArray() = default;
    CArray(const CArray&) = delete;
    CArray& operator=(const CArray&) = delete;
    virtual ~CArray() = default;

    INT_PTR GetSize() const { return static_cast<INT_PTR>(m_data.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    BOOL IsEmpty() const { return m_data.empty(); }
    INT_PTR GetUpperBound() const { return GetSize() - 1; }

    // New size; grow (when not -1) sets the growth step, which only tunes
    // reallocation here.
    void SetSize(INT_PTR newSize, INT_PTR growBy = -1) {
        if (newSize < 0) throw std::out_of_range("CArray::SetSize");
        if (growBy >= 0) m_growBy = growBy;
        Reserve(newSize);
        m_data.resize(static_cast<size_t>(newSize));
    }
    void FreeExtra() { m_data.shrink_to_fit(); }
    void RemoveAll() { m_data.clear(); m_data.shrink_to_fit(); }

    const TYPE& GetAt(INT_PTR i) const { return m_data[Check(i)]; }
    TYPE& GetAt(INT_PTR i) { return m_data[Check(i)]; }
    void SetAt(INT_PTR i, ARG_TYPE e) { m_data[Check(i)] = e; }
    const TYPE& ElementAt(INT_PTR i) const { return m_data[Check(i)]; }
    TYPE& ElementAt(INT_PTR i) { return m_data[Check(i)]; }
    const TYPE& operator[](INT_PTR i) const { return m_data[Check(i)]; }
    TYPE& operator[](INT_PTR i) { return m_data[Check(i)]; }

    const TYPE* GetData() const { return m_data.empty() ? nullptr : m_data.data(); }
    TYPE* GetData() { return m_data.empty() ? nullptr : m_data.data(); }

    // Sets element i, growing the array to i + 1 elements when needed.
    void SetAtGrow(INT_PTR i, ARG_TYPE e) {
        if (i < 0) throw std::out_of_range("CArray::SetAtGrow");
        TYPE copy(e);  // e may live in this array
        if (i >= GetSize()) SetSize(i + 1);
        m_data[static_cast<size_t>(i)] = std::move(copy);
    }
    INT_PTR Add(ARG_TYPE e) {
        INT_PTR i = GetSize();
        SetAtGrow(i, e);
        return i;
    }
    // Appends the elements of src; answers the index of the first appended one.
    INT_PTR Append(const CArray& src) {
        INT_PTR old = GetSize();
        if (&src == this) {
            std::vector<TYPE> copy(m_data);
            m_data.insert(m_data.end(), copy.begin(), copy.end());
        } else {
            Reserve(old + src.GetSize());
            m_data.insert(m_data.end(), src.m_data.begin(), src.m_data.end());
        }
        return old;
    }
    void Copy(const CArray& src) {
        if (&src != this) m_data = src.m_data;
    }

    // Inserts count copies of e before index i; an index at or past the end
    // grows the array first, so the copies land at i.
    void InsertAt(INT_PTR i, ARG_TYPE e, INT_PTR count = 1) {
        if (i < 0 || count < 0) throw std::out_of_range("CArray::InsertAt");
        if (count == 0) return;
        TYPE copy(e);
        if (i >= GetSize()) SetSize(i);
        Reserve(GetSize() + count);
        m_data.insert(m_data.begin() + i, static_cast<size_t>(count), copy);
    }
    void InsertAt(INT_PTR start, const CArray* src) {
        if (start < 0 || src == nullptr) throw std::out_of_range("CArray::InsertAt");
        if (src->IsEmpty()) return;
        std::vector<TYPE> copy(src->m_data);
        if (start >= GetSize()) SetSize(start);
        m_data.insert(m_data.begin() + start, copy.begin(), copy.end());
    }
    void RemoveAt(INT_PTR i, INT_PTR count = 1) {
        if (i < 0 || count < 0 || i + count > GetSize()) throw std::out_of_range("CArray::RemoveAt");
        m_data.erase(m_data.begin() + i, m_data.begin() + i + count);
    }

private:
    size_t Check(INT_PTR i) const {
        if (i < 0 || i >= GetSize()) throw std::out_of_range("CArray index");
        return static_cast<size_t>(i);
    }
    // The framework's growth rule: by the set step, or by an eighth of the size
    // (at least 4, at most 1024).
    void Reserve(INT_PTR want) {
        if (static_cast<size_t>(want) <= m_data.capacity()) return;
        INT_PTR grow = m_growBy;
        if (grow <= 0) {
            grow = GetSize() / 8;
            grow = grow < 4 ? 4 : (grow > 1024 ? 1024 : grow);
        }
        INT_PTR next = GetSize() + grow;
        m_data.reserve(static_cast<size_t>(want > next ? want : next));
    }

    std::vector<TYPE> m_data;
    INT_PTR m_growBy = 0;
};

class CByteArray : public CArray<BYTE, BYTE> {};
class CWordArray : public CArray<WORD, WORD> {};
class CUIntArray : public CArray<UINT, UINT> {};
class CDWordArray : public CArray<DWORD, DWORD> {};
class CPtrArray : public CArray<void*, void*> {};
class CObArray : public CArray<CObject*, CObject*> {};
class CStringArray : public CArray<CString, const CString&> {};

// A pointer array (CPtrArray or CObArray) seen through its element type. The
// members that hand out a reference (ElementAt, operator[]) reinterpret the
// stored pointer, as on the framework: over CObArray they need TYPE's class to
// have CObject as its first base; the value-returning members convert properly.
template <class BASE_CLASS, class TYPE>
class CTypedPtrArray : public BASE_CLASS {
    using Base = typename BASE_CLASS::BASE_TYPE;

public:
    TYPE GetAt(INT_PTR i) const { return (TYPE)BASE_CLASS::GetAt(i); }
    TYPE& ElementAt(INT_PTR i) { return (TYPE&)BASE_CLASS::ElementAt(i); }
    void SetAt(INT_PTR i, TYPE p) { BASE_CLASS::SetAt(i, (Base)p); }
    void SetAtGrow(INT_PTR i, TYPE p) { BASE_CLASS::SetAtGrow(i, (Base)p); }
    INT_PTR Add(TYPE p) { return BASE_CLASS::Add((Base)p); }
    INT_PTR Append(const CTypedPtrArray& src) { return BASE_CLASS::Append(src); }
    void Copy(const CTypedPtrArray& src) { BASE_CLASS::Copy(src); }
    void InsertAt(INT_PTR i, TYPE p, INT_PTR count = 1) { BASE_CLASS::InsertAt(i, (Base)p, count); }
    void InsertAt(INT_PTR start, CTypedPtrArray* src) { BASE_CLASS::InsertAt(start, src); }
    TYPE operator[](INT_PTR i) const { return (TYPE)BASE_CLASS::operator[](i); }
    TYPE& operator[](INT_PTR i) { return (TYPE&)BASE_CLASS::operator[](i); }
};
