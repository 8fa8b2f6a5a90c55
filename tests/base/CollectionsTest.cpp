#include "win/Collections.h"
#include "win/Object.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

template <class MAP>
std::vector<std::string> KeysInOrder(const MAP& map) {
    std::vector<std::string> keys;
    POSITION pos = map.GetStartPosition();
    while (pos) {
        CString key;
        typename MAP::BASE_VALUE value{};
        map.GetNextAssoc(pos, key, value);
        keys.push_back(key.str());
    }
    return keys;
}

struct Item {
    int id;
};

}  // namespace

// Bucket = (h = h*33 + byte) % 17. "3"->0, "Stock" and "Future"->1, "Option"->4,
// "0", "A" and "R"->14, "1"->15, "2"->16; a later key heads its bucket's chain.
TEST(MapOrder, StringKeysFollowTheFrameworkTable) {
    CMapStringToString map;
    for (const char* k : {"0", "1", "2", "3", "A", "R", "Stock", "Future", "Option"}) map.SetAt(k, k);
    EXPECT_EQ(map.GetHashTableSize(), 17u);
    std::vector<std::string> want{"3", "Future", "Stock", "Option", "R", "A", "0", "1", "2"};
    EXPECT_EQ(KeysInOrder(map), want);

    // Changing a value does not move its key.
    map.SetAt("A", "changed");
    EXPECT_EQ(KeysInOrder(map), want);

    // The templated form with text keys hashes the same way.
    CMap<CString, LPCSTR, int, int> typed;
    for (const char* k : {"0", "1", "2", "3", "A", "R", "Stock", "Future", "Option"}) typed[k] = 1;
    std::vector<std::string> got;
    for (POSITION p = typed.GetStartPosition(); p;) {
        CString k;
        int v = 0;
        typed.GetNextAssoc(p, k, v);
        got.push_back(k.str());
    }
    EXPECT_EQ(got, want);
}

// Big5 bytes count as the original compiler's signed char: "股票" (AA D1 B2 BC)
// lands in bucket 16 and "期貨" (B4 C1 B3 66) in 6; as unsigned bytes they would
// land in 15 and 4.
TEST(MapOrder, Big5KeysHashAsSignedBytes) {
    CMapStringToPtr map;
    for (const char* k : {"1", "2", "股票", "期貨", "Option"}) map.SetAt(k, nullptr);
    std::vector<std::string> want{"Option", "期貨", "1", "股票", "2"};
    EXPECT_EQ(KeysInOrder(map), want);
}

// A text's hash is h = h*33 + signed byte however long the text is: the keys of
// the caches (a trade type, a symbol and an order number) run past a dozen bytes.
TEST(MapOrder, TextHashIsTheBytewiseRuleAtEveryLength) {
    const std::string full = "1-2330.TW-A00001-\xAA\xD1\xB2\xBC-O00001";
    for (size_t len = 0; len <= full.size(); ++len) {
        const std::string text = full.substr(0, len);
        UINT want = 0;
        for (char c : text) want = want * 33u + static_cast<UINT>(static_cast<int>(static_cast<signed char>(c)));
        EXPECT_EQ(HashKey<LPCSTR>(text.c_str()), want) << len;
        EXPECT_EQ(HashKey<const CString&>(CString(text)), want) << len;
    }
    EXPECT_EQ(HashKey<LPCSTR>(nullptr), 0u);
}

// Bucket = (value >> 4) % 17: 1, 2 and 272 -> 0; 16 and 288 -> 1; 80 -> 5; 100 -> 6.
TEST(MapOrder, IntegerKeysFollowTheFrameworkTable) {
    std::vector<int> want{2, 272, 1, 288, 16, 80, 100};
    CMap<int, int, int, int> map;
    CMapWordToPtr words;
    for (int k : {1, 16, 272, 80, 2, 288, 100}) {
        map[k] = k * 10;
        words.SetAt(static_cast<WORD>(k), nullptr);
    }
    std::vector<int> got, gotWords;
    for (POSITION p = map.GetStartPosition(); p;) {
        int k = 0, v = 0;
        map.GetNextAssoc(p, k, v);
        EXPECT_EQ(v, k * 10);
        got.push_back(k);
    }
    for (POSITION p = words.GetStartPosition(); p;) {
        WORD k = 0;
        void* v = nullptr;
        words.GetNextAssoc(p, k, v);
        gotWords.push_back(k);
    }
    EXPECT_EQ(got, want);
    EXPECT_EQ(gotWords, want);
}

TEST(MapOrder, InitHashTableSetsTheBucketCount) {
    CMapStringToString map;
    map.InitHashTable(7);
    for (const char* k : {"A", "B", "H"}) map.SetAt(k, k);  // 65%7=2, 66%7=3, 72%7=2
    EXPECT_EQ(map.GetHashTableSize(), 7u);
    EXPECT_EQ(KeysInOrder(map), (std::vector<std::string>{"H", "A", "B"}));
    // Resizing a filled map keeps every entry.
    map.InitHashTable(17);
    EXPECT_EQ(map.GetCount(), 3);
    CString v;
    EXPECT_TRUE(map.Lookup("H", v));
    EXPECT_EQ(v, "H");
}

TEST(Map, LookupRemoveAndRemoveAll) {
    CMapStringToString map;
    CString v;
    EXPECT_FALSE(map.Lookup("x", v));
    EXPECT_FALSE(map.RemoveKey("x"));
    EXPECT_EQ(map.GetStartPosition(), nullptr);
    map["x"] = "1";
    map.SetAt("y", "2");
    EXPECT_TRUE(map.Lookup("x", v));
    EXPECT_EQ(v, "1");
    ASSERT_NE(map.PLookup("y"), nullptr);
    EXPECT_EQ(map.PLookup("y")->value, "2");
    EXPECT_TRUE(map.RemoveKey("x"));
    EXPECT_FALSE(map.Lookup("x", v));
    EXPECT_EQ(map.GetCount(), 1);
    map.RemoveAll();
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(map.GetHashTableSize(), 17u);
}

// Take files a key it may move away: the entry must keep the text, hash where
// a look-up finds it, and an existing entry is returned rather than doubled.
TEST(Map, TakeKeepsTheKeyItTakesAndFindsExistingEntries) {
    CMapStringToPtr map;
    int a = 0, b = 0;
    const CString longKey = "1-2330.TW-A00001-and-then-some";  // past any short-text buffer
    map.Take(CString(longKey)) = &a;
    map.Take(CString("short")) = &b;
    void* v = nullptr;
    ASSERT_TRUE(map.Lookup(longKey, v));
    EXPECT_EQ(v, &a);
    ASSERT_TRUE(map.Lookup("short", v));
    EXPECT_EQ(v, &b);
    void*& again = map.Take(CString(longKey));
    EXPECT_EQ(again, &a);
    again = &b;
    EXPECT_EQ(map.GetCount(), 2);
    ASSERT_TRUE(map.Lookup(longKey, v));
    EXPECT_EQ(v, &b);
    POSITION pos = map.GetStartPosition();
    int seen = 0;
    while (pos) {
        CString key;
        map.GetNextAssoc(pos, key, v);
        EXPECT_TRUE(key == longKey || key == "short") << key.GetString();
        ++seen;
    }
    EXPECT_EQ(seen, 2);
}

// Entries are made a block at a time and a removed one's room is reused: what
// is filed after removals, across several blocks and with keys past the
// short-text buffer, must read back whole, and removed keys must stay gone.
TEST(Map, RoomsOfRemovedEntriesAreReusedWithoutLosingOthers) {
    CMapStringToPtr map(3);
    std::vector<int> values(40);
    auto key = [](int i) { return CString(("order-key-past-the-buffer-" + std::to_string(i)).c_str()); };
    for (int i = 0; i < 20; ++i) map[key(i)] = &values[static_cast<size_t>(i)];
    for (int i = 0; i < 20; i += 2) EXPECT_TRUE(map.RemoveKey(key(i)));
    for (int i = 20; i < 40; ++i) map.Take(key(i)) = &values[static_cast<size_t>(i)];
    EXPECT_EQ(map.GetCount(), 30);
    for (int i = 0; i < 40; ++i) {
        void* v = nullptr;
        const bool kept = i >= 20 || i % 2 == 1;
        ASSERT_EQ(map.Lookup(key(i), v) == TRUE, kept) << i;
        if (kept) {
            EXPECT_EQ(v, &values[static_cast<size_t>(i)]) << i;
        }
    }
    // Emptied by removals, then filled again.
    for (int i = 0; i < 40; ++i) map.RemoveKey(key(i));
    EXPECT_TRUE(map.IsEmpty());
    map[key(7)] = &values[7];
    void* v = nullptr;
    ASSERT_TRUE(map.Lookup(key(7), v));
    EXPECT_EQ(v, &values[7]);
    EXPECT_EQ(map.GetCount(), 1);
}

TEST(Map, RemovingTheCurrentEntryWhileWalkingIsSafe) {
    CMap<int, int, int, int> map;
    for (int k = 0; k < 200; ++k) map[k * 7] = k;
    int visited = 0;
    for (POSITION p = map.GetStartPosition(); p;) {
        int k = 0, v = 0;
        map.GetNextAssoc(p, k, v);
        ++visited;
        if (v % 2 == 0) {
            EXPECT_TRUE(map.RemoveKey(k));
        }
    }
    EXPECT_EQ(visited, 200);
    EXPECT_EQ(map.GetCount(), 100);
    for (POSITION p = map.GetStartPosition(); p;) {
        int k = 0, v = 0;
        map.GetNextAssoc(p, k, v);
        EXPECT_EQ(v % 2, 1);
        map.RemoveKey(k);
    }
    EXPECT_TRUE(map.IsEmpty());
}

TEST(Array, GrowInsertAndRemoveEdges) {
    CUIntArray a;
    a.SetSize(3);
    EXPECT_EQ(a.GetSize(), 3);
    EXPECT_EQ(a[2], 0u);  // new elements are zero
    EXPECT_EQ(a.GetUpperBound(), 2);

    a.SetAtGrow(5, 7);  // grows to 6, the gap zero
    EXPECT_EQ(a.GetSize(), 6);
    EXPECT_EQ(a[4], 0u);
    EXPECT_EQ(a[5], 7u);

    a.InsertAt(8, 9, 2);  // past the end: grows first, the copies land at 8
    EXPECT_EQ(a.GetSize(), 10);
    EXPECT_EQ(a[7], 0u);
    EXPECT_EQ(a[8], 9u);
    EXPECT_EQ(a[9], 9u);

    a.InsertAt(0, 1);
    EXPECT_EQ(a[0], 1u);
    EXPECT_EQ(a.GetSize(), 11);

    a.RemoveAt(1, 10);  // removes to the end
    EXPECT_EQ(a.GetSize(), 1);
    a.RemoveAt(0, 0);  // nothing
    EXPECT_EQ(a.GetSize(), 1);

    EXPECT_THROW(a.RemoveAt(0, 2), std::out_of_range);
    EXPECT_THROW(a.GetAt(1), std::out_of_range);
    EXPECT_THROW(a[-1], std::out_of_range);
    EXPECT_THROW(a.InsertAt(-1, 0u), std::out_of_range);
    a.RemoveAll();
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(a.GetData(), nullptr);
}

TEST(Array, SelfReferencesAndAppend) {
    CStringArray a;
    a.Add("one");
    for (int i = 0; i < 40; ++i) a.Add(a[0]);  // an element of the array itself
    EXPECT_EQ(a.GetSize(), 41);
    EXPECT_EQ(a[40], "one");
    CStringArray b;
    b.Add("x");
    EXPECT_EQ(b.Append(b), 1);
    EXPECT_EQ(b.GetSize(), 2);
    b.InsertAt(1, &a);
    EXPECT_EQ(b.GetSize(), 43);
    EXPECT_EQ(b[0], "x");
    EXPECT_EQ(b[1], "one");
    EXPECT_EQ(b[42], "x");
    a.Copy(b);
    EXPECT_EQ(a.GetSize(), 43);
}

TEST(List, PositionsInsertFindAndRemoveWhileWalking) {
    CStringList list;
    EXPECT_THROW(list.GetHead(), std::invalid_argument);
    POSITION b = list.AddTail("b");
    list.AddHead("a");
    list.InsertAfter(b, "d");
    list.InsertBefore(list.Find("d"), "c");
    list.InsertBefore(nullptr, "0");  // null: at the head
    list.InsertAfter(nullptr, "z");   // null: at the tail
    std::string all;
    for (POSITION p = list.GetHeadPosition(); p;) all += list.GetNext(p).str();
    EXPECT_EQ(all, "0abcdz");
    std::string back;
    for (POSITION p = list.GetTailPosition(); p;) back += list.GetPrev(p).str();
    EXPECT_EQ(back, "zdcba0");
    EXPECT_EQ(list.GetAt(list.FindIndex(2)), "b");
    EXPECT_EQ(list.FindIndex(6), nullptr);
    EXPECT_EQ(list.Find("b", list.Find("b")), nullptr);

    // The framework's removal while walking: keep the position, step, remove.
    for (POSITION p = list.GetHeadPosition(); p;) {
        POSITION cur = p;
        const CString& s = list.GetNext(p);
        if (s == "b" || s == "z" || s == "0") list.RemoveAt(cur);
    }
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.RemoveHead(), "a");
    EXPECT_EQ(list.RemoveTail(), "d");
    EXPECT_EQ(list.GetHead(), "c");
    EXPECT_EQ(list.GetTail(), "c");

    list.AddTail(&list);  // a list appended to itself doubles once
    list.AddHead(&list);
    EXPECT_EQ(list.GetCount(), 4);
    EXPECT_THROW(list.RemoveAt(nullptr), std::invalid_argument);
}

// Nodes come in blocks: positions stay put as blocks are added, freed nodes
// are taken again, and a list emptied and refilled keeps its order. Long texts
// (not held in place) let the sanitizers see a node destroyed twice or never.
TEST(List, NodesFromBlocksStayPutAndAreReused) {
    CStringList list(2);
    const std::string pad(40, 'x');
    std::vector<POSITION> at;
    for (int i = 0; i < 7; ++i) at.push_back(list.AddTail(CString(std::to_string(i) + pad)));
    for (int i = 0; i < 7; ++i) EXPECT_EQ(list.GetAt(at[static_cast<size_t>(i)]).str(), std::to_string(i) + pad);
    // The element copied in is the list's own: a new block must not move it.
    list.AddTail(list.GetHead());
    list.AddTail(list.GetTail());
    EXPECT_EQ(list.GetCount(), 9);
    EXPECT_EQ(list.GetTail().str(), "0" + pad);

    list.RemoveAt(at[1]);
    list.RemoveAt(at[4]);
    POSITION again = list.InsertBefore(at[5], CString("n" + pad));
    list.InsertAfter(at[0], CString("m" + pad));
    std::string all;
    for (POSITION p = list.GetHeadPosition(); p;) all += list.GetNext(p).str().substr(0, 1);
    EXPECT_EQ(all, "0m23n5600");
    EXPECT_EQ(list.GetAt(again).str(), "n" + pad);

    while (!list.IsEmpty()) list.RemoveHead();
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
    list.AddTail(CString("a" + pad));
    list.AddHead(CString("b" + pad));
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetHead().str(), "b" + pad);
    EXPECT_EQ(list.GetTail().str(), "a" + pad);
    list.RemoveAll();
    list.AddTail(CString("c" + pad));
    EXPECT_EQ(list.GetHead().str(), "c" + pad);
}

TEST(TypedPointers, ArraysListsAndMapsCastToTheirElements) {
    Item one{1}, two{2}, three{3};

    CTypedPtrArray<CPtrArray, Item*> arr;
    arr.Add(&one);
    arr.Add(&two);
    arr.InsertAt(1, &three);
    EXPECT_EQ(arr[1]->id, 3);
    arr.ElementAt(0) = &two;
    EXPECT_EQ(arr.GetAt(0)->id, 2);
    CPtrArray& base = arr;  // multi-order paths pass the base around
    EXPECT_EQ(static_cast<Item*>(base[2])->id, 2);

    CTypedPtrList<CPtrList, Item*> list;
    list.AddTail(&one);
    list.AddHead(&two);
    EXPECT_EQ(list.GetHead()->id, 2);
    EXPECT_NE(list.Find(&one), nullptr);
    POSITION p = list.GetHeadPosition();
    list.GetNext(p);
    EXPECT_EQ(list.GetNext(p)->id, 1);
    EXPECT_EQ(p, nullptr);

    CTypedPtrMap<CMapStringToPtr, CString, Item*> byName;
    byName.SetAt("one", &one);
    byName["two"] = &two;
    Item* found = nullptr;
    EXPECT_TRUE(byName.Lookup("two", found));
    EXPECT_EQ(found, &two);
    EXPECT_FALSE(byName.Lookup("three", found));
    EXPECT_EQ(found, &two);  // unchanged on a miss
    int sum = 0;
    for (POSITION q = byName.GetStartPosition(); q;) {
        CString k;
        Item* v = nullptr;
        byName.GetNextAssoc(q, k, v);
        sum += v->id;
    }
    EXPECT_EQ(sum, 3);
    EXPECT_TRUE(byName.RemoveKey("one"));

    CTypedPtrMap<CMapWordToPtr, WORD, Item*> byWord;
    byWord.SetAt(70000 & 0xFFFF, &three);  // 16-bit keys
    EXPECT_TRUE(byWord.Lookup(static_cast<WORD>(4464), found));
    EXPECT_EQ(found->id, 3);

    CTypedPtrMap<CMapPtrToPtr, Item*, Item*> byPtr;
    byPtr.SetAt(&one, &two);
    EXPECT_TRUE(byPtr.Lookup(&one, found));
    EXPECT_EQ(found, &two);
}

namespace {
class CRecord : public CObject {
public:
    explicit CRecord(int v) : value(v) {}
    int value;
};
// CObject not first: the value-returning members still adjust the pointer.
struct Tag {
    int tag = 7;
    virtual ~Tag() = default;
};
class CTagged : public Tag, public CObject {};
}  // namespace

TEST(TypedPointers, ObjectContainersCastToTheDerivedClass) {
    CRecord a(1), b(2);
    CTypedPtrArray<CObArray, CRecord*> arr;
    arr.Add(&a);
    arr.Add(&b);
    EXPECT_EQ(arr[1]->value, 2);
    arr[0] = &b;
    EXPECT_EQ(arr.GetAt(0), &b);
    CObArray& base = arr;
    EXPECT_EQ(base[1], static_cast<CObject*>(&b));

    CTypedPtrList<CObList, CRecord*> list;
    list.AddTail(&b);
    EXPECT_EQ(list.GetHead()->value, 2);
    EXPECT_EQ(list.RemoveHead(), &b);

    CTagged t;
    CTypedPtrArray<CObArray, CTagged*> tagged;
    tagged.Add(&t);
    EXPECT_EQ(tagged.GetAt(0), &t);
    using Tagged = CTypedPtrArray<CObArray, CTagged*>;
    const Tagged& view = tagged;
    EXPECT_EQ(view[0]->tag, 7);
    CTypedPtrMap<CMapStringToOb, CString, CTagged*> map;
    map.SetAt("t", &t);
    CTagged* found = nullptr;
    ASSERT_TRUE(map.Lookup("t", found));
    EXPECT_EQ(found, &t);
}
