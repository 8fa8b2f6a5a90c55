// The framework's hash maps: CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>, the named
// maps (CMapStringToString, CMapStringToPtr, CMapStringToOb, CMapWordToPtr,
// CMapWordToOb, CMapPtrToPtr, CMapPtrToWord) and CTypedPtrMap<BASE, KEY, VALUE>.
//
// Iteration order is the framework's, because the module writes files and
// builds lists in map order:
//   - a table of GetHashTableSize() buckets (17 unless InitHashTable said
//     otherwise), allocated on the first insertion;
//   - the bucket of a key is HashKey(key) % size;
//   - a new association goes to the head of its bucket's chain; changing the
//     value of an existing key does not move it;
//   - GetStartPosition/GetNextAssoc visit buckets 0 .. size-1, each chain from
//     its head.
// HashKey of a text (CString or const char*): h = h * 33 + c over its bytes up
// to the first zero, unsigned 32-bit arithmetic from h = 0, where c is the byte
// as the Windows compiler's signed char (a Big5 byte 0xA4 adds 0xFFFFFFA4).
// HashKey of an integer, enum or pointer: its value as an unsigned 32-bit
// number (pointers: the address shifted first), shifted right by 4.
// Other key types specialise HashKey<ARG_KEY> as on the framework.
//
// GetNextAssoc works out the next position before it returns, so removing the
// entry just returned (RemoveKey of the key it gave) is safe; removing any other
// entry or adding one while walking is not.
#pragma once

#include "win/Position.h"
#include "win/String.h"
#include "win/WinTypes.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

class CObject;

#ifndef AFXAPI
#define AFXAPI
#endif

template <class ARG_KEY>
inline UINT HashKey(ARG_KEY key) {
    using K = std::remove_cv_t<std::remove_reference_t<ARG_KEY>>;
    if constexpr (std::is_same_v<K, CString> || std::is_convertible_v<K, const char*>) {
        const char* s = static_cast<const char*>(key);
        if (!s) return 0;
        auto c = [s](size_t i) { return static_cast<UINT>(static_cast<int>(static_cast<signed char>(s[i]))); };
        // Four bytes a step, the same value as one at a time (33^4 = 1185921):
        // cache keys run to a dozen bytes and more.
        const size_t n = std::strlen(s);
        UINT h = 0;
        size_t i = 0;
        for (; i + 4 <= n; i += 4) h = h * 1185921u + c(i) * 35937u + c(i + 1) * 1089u + c(i + 2) * 33u + c(i + 3);
        for (; i < n; ++i) h = h * 33u + c(i);
        return h;
    } else if constexpr (std::is_pointer_v<K>) {
        return static_cast<UINT>(reinterpret_cast<uintptr_t>(key) >> 4);
    } else if constexpr (std::is_enum_v<K>) {
        return static_cast<UINT>(static_cast<std::underlying_type_t<K>>(key)) >> 4;
    } else {
        static_assert(std::is_integral_v<K>, "specialise HashKey for this key type");
        if constexpr (sizeof(K) > 4) {
            return static_cast<UINT>(static_cast<uint64_t>(key) >> 4);
        } else {
            return static_cast<UINT>(key) >> 4;
        }
    }
}

template <class TYPE, class ARG_TYPE>
inline BOOL CompareElements(const TYPE* a, const ARG_TYPE* b) {
    return *a == *b;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap {
public:
    using BASE_KEY = KEY;
    using BASE_ARG_KEY = ARG_KEY;
    using BASE_VALUE = VALUE;
    using BASE_ARG_VALUE = ARG_VALUE;

    class CPair {
    public:
        const KEY key;
        VALUE value;

    protected:
        struct Taken {};
        explicit CPair(ARG_KEY k) : key(static_cast<KEY>(k)), value() {}
        CPair(Taken, KEY&& k) : key(std::move(k)), value() {}
    };

private:
    class CAssoc : public CPair {
    public:
        using typename CPair::Taken;
        CAssoc(ARG_KEY k, UINT hash) : CPair(k), hashValue(hash) {}
        CAssoc(Taken t, KEY&& k, UINT hash) : CPair(t, std::move(k)), hashValue(hash) {}
        CAssoc* next = nullptr;
        UINT hashValue;
    };

public:
    // Entries are made blockSize at a time and reused once removed; the
    // blocks go back when the map is emptied.
    explicit CMap(INT_PTR blockSize = 10) : m_blockSize(blockSize > 0 ? blockSize : 10) {}
    CMap(const CMap&) = delete;
    CMap& operator=(const CMap&) = delete;
    virtual ~CMap() { RemoveAll(); }

    INT_PTR GetCount() const { return m_count; }
    INT_PTR GetSize() const { return m_count; }
    BOOL IsEmpty() const { return m_count == 0; }

    BOOL Lookup(ARG_KEY key, VALUE& rValue) const {
        const CAssoc* a = Find(key);
        if (!a) return FALSE;
        rValue = a->value;
        return TRUE;
    }
    CPair* PLookup(ARG_KEY key) { return Find(key); }
    const CPair* PLookup(ARG_KEY key) const { return Find(key); }

    // The value of key, added (value-initialised) when absent.
    VALUE& operator[](ARG_KEY key) {
        return Entry(key, [&](UINT hash) { return NewAssoc(key, hash); });
    }
    // As operator[], but a new entry takes the key over rather than copying it
    // (a cache filled with keys made for it saves an allocation an entry).
    VALUE& Take(KEY&& key) {
        return Entry(key, [&](UINT hash) { return NewAssoc(typename CAssoc::Taken{}, std::move(key), hash); });
    }
    void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }

    BOOL RemoveKey(ARG_KEY key) {
        if (m_table.empty()) return FALSE;
        CAssoc** link = &m_table[HashKey<ARG_KEY>(key) % m_tableSize];
        for (CAssoc* a = *link; a; link = &a->next, a = a->next) {
            if (CompareElements(&a->key, &key)) {
                *link = a->next;
                FreeAssoc(a);
                if (--m_count == 0) RemoveAll();
                return TRUE;
            }
        }
        return FALSE;
    }
    // Empties the map; the table size stays.
    void RemoveAll() {
        for (CAssoc* head : m_table) {
            while (head) {
                CAssoc* next = head->next;
                head->~CAssoc();
                head = next;
            }
        }
        m_table.clear();
        m_count = 0;
        m_freeList = nullptr;
        while (m_blocks) {
            Slot* next = m_blocks->nextFree;
            delete[] m_blocks;
            m_blocks = next;
        }
    }

    POSITION GetStartPosition() const { return m_count == 0 ? nullptr : BEFORE_START_POSITION; }
    void GetNextAssoc(POSITION& pos, KEY& rKey, VALUE& rValue) const {
        const CAssoc* a = Step(pos);
        if (!a) return;
        rKey = a->key;
        rValue = a->value;
    }
    const CPair* PGetFirstAssoc() const { return First(); }
    CPair* PGetFirstAssoc() { return First(); }
    const CPair* PGetNextAssoc(const CPair* p) const { return p ? After(static_cast<const CAssoc*>(p)) : First(); }
    CPair* PGetNextAssoc(const CPair* p) { return p ? After(static_cast<const CAssoc*>(p)) : First(); }

    UINT GetHashTableSize() const { return m_tableSize; }
    // Sets the number of buckets. The framework asks for this on an empty map;
    // on a filled one the entries are moved into the new table (visited in their
    // old order, each put at the head of its new chain) rather than lost.
    void InitHashTable(UINT hashSize, BOOL allocNow = TRUE) {
        if (hashSize == 0) return;
        std::vector<CAssoc*> old;
        for (CAssoc* a = First(); a; a = After(a)) old.push_back(a);
        m_tableSize = hashSize;
        m_table.clear();
        if (allocNow || !old.empty()) m_table.assign(m_tableSize, nullptr);
        for (CAssoc* a : old) {
            CAssoc*& head = m_table[a->hashValue % m_tableSize];
            a->next = head;
            head = a;
        }
    }

private:
    CAssoc* Find(ARG_KEY key) const {
        if (m_table.empty()) return nullptr;
        const UINT hash = HashKey<ARG_KEY>(key);
        return FindInChain(m_table[hash % m_tableSize], key, hash);
    }
    // The entries keep their key's hash: a different hash settles a
    // comparison without reading the keys.
    static CAssoc* FindInChain(CAssoc* head, ARG_KEY key, UINT hash) {
        for (CAssoc* a = head; a; a = a->next) {
            if (a->hashValue == hash && CompareElements(&a->key, &key)) return a;
        }
        return nullptr;
    }
    // The value of key; when absent, make(hash) builds the entry to link in.
    // The key is hashed once, before make runs, as make may move the key away;
    // its bucket is worked out once for the search and the link.
    template <class Make>
    VALUE& Entry(ARG_KEY key, Make make) {
        const UINT hash = HashKey<ARG_KEY>(key);
        if (m_table.empty()) m_table.assign(m_tableSize, nullptr);
        CAssoc*& head = m_table[hash % m_tableSize];
        if (CAssoc* a = FindInChain(head, key, hash)) return a->value;
        CAssoc* a = make(hash);
        a->next = head;
        head = a;
        ++m_count;
        return a->value;
    }
    CAssoc* FirstFrom(size_t bucket) const {
        for (size_t b = bucket; b < m_table.size(); ++b) {
            if (m_table[b]) return m_table[b];
        }
        return nullptr;
    }
    CAssoc* First() const { return FirstFrom(0); }
    CAssoc* After(const CAssoc* a) const {
        return a->next ? a->next : FirstFrom(a->hashValue % m_tableSize + 1);
    }
    // The association at pos; pos moves on to the following one (null at the end).
    const CAssoc* Step(POSITION& pos) const {
        if (!pos) return nullptr;
        const CAssoc* a = pos == BEFORE_START_POSITION ? First() : reinterpret_cast<const CAssoc*>(pos);
        pos = a ? reinterpret_cast<POSITION>(const_cast<CAssoc*>(After(a))) : nullptr;
        return a;
    }

    // The room of one entry: its bytes while in use, the next free room while not.
    union Slot {
        Slot() {}
        Slot* nextFree;
        alignas(CAssoc) unsigned char bytes[sizeof(CAssoc)];
    };
    // A free room (a new block of them when none is left), the entry built in it.
    template <class... Args>
    CAssoc* NewAssoc(Args&&... args) {
        if (!m_freeList) {
            // Room 0 of a block links the blocks; the others become free rooms.
            Slot* block = new Slot[static_cast<size_t>(m_blockSize) + 1];
            block[0].nextFree = m_blocks;
            m_blocks = block;
            for (INT_PTR i = m_blockSize; i >= 1; --i) {
                block[i].nextFree = m_freeList;
                m_freeList = &block[i];
            }
        }
        Slot* slot = m_freeList;
        m_freeList = slot->nextFree;
        try {
            return new (slot->bytes) CAssoc(std::forward<Args>(args)...);
        } catch (...) {
            slot->nextFree = m_freeList;
            m_freeList = slot;
            throw;
        }
    }
    void FreeAssoc(CAssoc* a) {
        a->~CAssoc();
        Slot* slot = reinterpret_cast<Slot*>(a);
        slot->nextFree = m_freeList;
        m_freeList = slot;
    }

    std::vector<CAssoc*> m_table;
    INT_PTR m_blockSize;
    Slot* m_freeList = nullptr;
    Slot* m_blocks = nullptr;
    UINT m_tableSize = 17;
    INT_PTR m_count = 0;
};

class CMapStringToString : public CMap<CString, LPCTSTR, CString, LPCTSTR> {
public:
    using CMap::CMap;
    // The stored key text equal to key.
    BOOL LookupKey(LPCTSTR key, LPCTSTR& rKey) const {
        const CPair* p = PLookup(key);
        if (!p) return FALSE;
        rKey = p->key.GetString();
        return TRUE;
    }
};
class CMapStringToPtr : public CMap<CString, LPCTSTR, void*, void*> {
public:
    using CMap::CMap;
};
class CMapStringToOb : public CMap<CString, LPCTSTR, CObject*, CObject*> {
public:
    using CMap::CMap;
};
class CMapWordToPtr : public CMap<WORD, WORD, void*, void*> {
public:
    using CMap::CMap;
};
class CMapWordToOb : public CMap<WORD, WORD, CObject*, CObject*> {
public:
    using CMap::CMap;
};
class CMapPtrToPtr : public CMap<void*, void*, void*, void*> {
public:
    using CMap::CMap;
};
class CMapPtrToWord : public CMap<void*, void*, WORD, WORD> {
public:
    using CMap::CMap;
};

// A pointer-valued map seen through its key and value types.
template <class BASE_CLASS, class KEY, class VALUE>
class CTypedPtrMap : public BASE_CLASS {
    using BaseKey = typename BASE_CLASS::BASE_KEY;
    using BaseArgKey = typename BASE_CLASS::BASE_ARG_KEY;
    using BaseValue = typename BASE_CLASS::BASE_VALUE;

public:
    using BASE_CLASS::BASE_CLASS;

    BOOL Lookup(BaseArgKey key, VALUE& rValue) const {
        BaseValue v{};
        if (!BASE_CLASS::Lookup(key, v)) return FALSE;
        rValue = (VALUE)v;
        return TRUE;
    }
    VALUE& operator[](BaseArgKey key) { return (VALUE&)BASE_CLASS::operator[](key); }
    void SetAt(KEY key, VALUE newValue) { BASE_CLASS::SetAt((BaseArgKey)key, (BaseValue)newValue); }
    BOOL RemoveKey(KEY key) { return BASE_CLASS::RemoveKey((BaseArgKey)key); }
    void GetNextAssoc(POSITION& pos, KEY& rKey, VALUE& rValue) const {
        BaseKey k{};
        BaseValue v{};
        BASE_CLASS::GetNextAssoc(pos, k, v);
        rKey = (KEY)k;
        rValue = (VALUE)v;
    }
};
