// The group-order store: GroupOrder.xml on disk, the rules of reading it,
// serials and keys, validity, the order bar's pseudo accounts.
#include "GroupTestEnv.h"

#include "win/AtomicFile.h"
#include "win/Big5.h"

#include <ctime>
#include <utime.h>
#include <vector>

#include "support/SharedBig5Pairs.h"

using namespace grouptest;

namespace {

// Turns a UTF-8 literal into the Big5 bytes the store works with, so that Chinese names can stay
// readable in the source.
CString B5(const char8_t* s) { return CString(vx::big5::FromUtf8(U8(s)).c_str()); }

// Gives the names in the order the store lists them, turned back to UTF-8 so that they compare
// with U8 literals. A changed order therefore fails a test as surely as a changed name.
std::vector<std::string> Names(const CGroupOrderStore& store)
{
    CStringArray arr;
    store.GetGroupNames(arr);
    std::vector<std::string> out;
    for (INT_PTR i = 0; i < arr.GetSize(); ++i) out.push_back(vx::big5::ToUtf8(arr[i].view()));
    return out;
}

class GroupStoreTest : public GroupEnv
{
};

TEST_F(GroupStoreTest, FileRoundTripsNamesWithQuotesAmpersandsAndChinese)
{
    // The quote and the ampersand are escaped twice on disk: first as XML entities, then
    // percent-encoded. The quote becomes &quot; and then %26quot%3B. Of the Chinese characters
    // only bytes outside ASCII are encoded: the first is B8 73, and 73 is the letter s, which
    // gives %B8s.
    const CString quoted = B5(u8"A\"&B群組");
    // The serials follow the order of the MakeGroup calls, 0 to 3, while the file follows the
    // names. The group made first is therefore written last.
    MakeGroup(B5(u8"群組X"), GROUP_ALLOC_SEQUENTIAL, {{"S2-Lee", 2}});
    MakeGroup(B5(u8"甲組"), GROUP_ALLOC_EQUAL, {{"F1-Wang", 1}});
    MakeGroup("Zeta", GROUP_ALLOC_EQUAL, {{"S3-Chen", 1}});
    MakeGroup(quoted, GROUP_ALLOC_PROPORTIONAL, {{"S2-Lee", 3}, {"S3-Chen", 1}});
    ASSERT_EQ(store->Save(), 1) << store->GetLastError().GetString();

    // Big5 on disk, groups in byte order of their names, the serials they were made with.
    const std::string expected = std::string("<?xml version='1.0' encoding='big5' ?>\n<Result>\n\t<ID acc = 'U1'>\n") +
        "\t\t<Group name = 'A%26quot%3B%26amp%3BB%B8s%B2%D5' type = '1' Serial = '3'>\n"
        "\t\t\t<Account ACCT ='S2' VOL='3' AccType='1'></Account>\n"
        "\t\t\t<Account ACCT ='S3' VOL='1' AccType='1'></Account>\n"
        "\t\t</Group>\n"
        "\t\t<Group name = 'Zeta' type = '0' Serial = '2'>\n"
        "\t\t\t<Account ACCT ='S3' VOL='1' AccType='1'></Account>\n"
        "\t\t</Group>\n"
        "\t\t<Group name = '%A5%D2%B2%D5' type = '0' Serial = '1'>\n"
        "\t\t\t<Account ACCT ='F1' VOL='1' AccType='2'></Account>\n"
        "\t\t</Group>\n"
        "\t\t<Group name = '%B8s%B2%D5X' type = '2' Serial = '0'>\n"
        "\t\t\t<Account ACCT ='S2' VOL='2' AccType='1'></Account>\n"
        "\t\t</Group>\n"
        "\t</ID>\n</Result>";
    // Compared as unsigned bytes, the names begin with 41, 5A, A5 and B8, so both ASCII names come
    // before the Chinese ones.
    EXPECT_EQ(ReadFile(FileOf()), expected);

    ASSERT_EQ(store->Reload(), 1);
    EXPECT_EQ(Names(*store), (std::vector<std::string>{U8(u8"A\"&B群組"), "Zeta", U8(u8"甲組"), U8(u8"群組X")}));
    CGroupOrderGroup* g = store->FindGroup(quoted);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->GetAllocType(), GROUP_ALLOC_PROPORTIONAL);
    // The key is GRPACC_ followed by the serial. This group was made fourth and so holds serial 3,
    // which must survive the reload for the key to stay the same.
    EXPECT_STREQ(g->GetGroupKey(), "GRPACC_3");
    ASSERT_EQ(g->GetMemberCount(), 2);
    EXPECT_STREQ(g->GetMember(0)->GetAccUI(), "S2-Lee");
    EXPECT_EQ(g->GetMember(0)->GetVol(), 3);
    EXPECT_EQ(store->Save(), 1);
    EXPECT_EQ(ReadFile(FileOf()), expected);  // a second save writes the same bytes
}

// What the user types as a group name is written whole: names made of bytes
// XML or Big5 cannot carry (control bytes, 0x80 and 0xFF, a lead byte without
// its trail, a pair code page 950 does not map) come back byte for byte, and
// two names that differ only in such bytes stay two groups.
TEST_F(GroupStoreTest, EveryByteOfAGroupNameReadsBack)
{
    std::vector<std::string> names;
    // Starts at 1 because the names pass through c_str(), where a zero byte would end them.
    for (int b = 1; b < 0x20; ++b) names.push_back(std::string("N") + static_cast<char>(b));
    // The last two names hold characters that mean something in percent-encoding: read back
    // carelessly, N%41 would turn into NA and the plus sign into a blank.
    for (const char* odd : {"N\x7F", "N\x80", "N\xFF", "N\xA4", "N\xA4x", "N\xC8\x40", "\xFF", "N%41", "N+"})
        names.push_back(odd);
    // The bare N is what many of the other names would shrink to if their odd byte were dropped,
    // so such a loss makes two groups fall together.
    names.push_back("N");
    int serial = 0;
    for (const std::string& name : names)
        store->AddGroupAccount(CString(name.c_str()), 0, CGroupOrderData("S2-Lee", "S2", 1, 1), serial++);
    ASSERT_EQ(store->Save(), 1) << store->GetLastError().GetString();
    ASSERT_EQ(store->Reload(), 1);
    CStringArray back;
    store->GetGroupNames(back);
    // 31 control-byte names, 9 odd ones and the bare N make 41. The count is what shows merged
    // groups: they all hold the same account S2, so their member lists would look alike.
    ASSERT_EQ(back.GetSize(), static_cast<INT_PTR>(names.size()));
    for (const std::string& name : names) {
        CGroupOrderGroup* g = store->FindGroup(CString(name.c_str()));
        ASSERT_NE(g, nullptr) << testing::PrintToString(name);
        EXPECT_EQ(g->GetMemberCount(), 1) << testing::PrintToString(name);
    }
}

// Account ids of any byte come back as they were: an id made only of bytes
// XML cannot carry is not read back empty.
TEST_F(GroupStoreTest, EveryByteOfAnAccountIdReadsBack)
{
    const std::vector<std::string> ids = {"S\x01", "\xFF", "S\xA4", "S\xC8\x40", "\x80\x1F", "S2"};
    // Each id gets a group of its own with a plain ASCII name. A damaged id then shows up as a
    // wrong member of a group that is still found.
    auto name = [](size_t i) { return CString("G") + std::to_string(i).c_str(); };
    for (size_t i = 0; i < ids.size(); ++i)
        store->AddGroupAccount(name(i), 0, CGroupOrderData("odd", ids[i].c_str(), 1, 1), -1);
    ASSERT_EQ(store->Save(), 1);
    ASSERT_EQ(store->Reload(), 1);
    for (size_t i = 0; i < ids.size(); ++i) {
        CGroupOrderGroup* g = store->FindGroup(name(i));
        ASSERT_NE(g, nullptr) << i;
        // Must be a fatal check, since the next line takes member 0 and uses it at once.
        ASSERT_EQ(g->GetMemberCount(), 1) << i;
        EXPECT_EQ(g->GetMember(0)->GetAccID().str(), ids[i]) << i;
    }
}

// An account id holding a code whose character another code shares ("F9 FA",
// whose character converts back to "A2 7E") reads back as it was.
TEST_F(GroupStoreTest, AnAccountIdOfACodeThatSharesItsCharacterReadsBack)
{
    // Comparing characters would hide the fault looked for here, as both codes of a pair stand for
    // the same one. The test compares the raw bytes instead: an id of S and F9 FA must not come
    // back as S and A2 7E.
    const auto& pairs = vxtest::SharedCharacterPairs();
    auto name = [](size_t i) { return CString("P") + std::to_string(i).c_str(); };
    for (size_t i = 0; i < pairs.size(); ++i)
        store->AddGroupAccount(name(i), 0, CGroupOrderData("odd", ("S" + pairs[i].bytes).c_str(), 1, 1), -1);
    ASSERT_EQ(store->Save(), 1);
    ASSERT_EQ(store->Reload(), 1);
    for (size_t i = 0; i < pairs.size(); ++i) {
        CGroupOrderGroup* g = store->FindGroup(name(i));
        ASSERT_NE(g, nullptr) << i;
        ASSERT_EQ(g->GetMemberCount(), 1) << i;
        EXPECT_EQ(g->GetMember(0)->GetAccID().str(), "S" + pairs[i].bytes) << i;
    }
}

// Every load clears what interrupted saves left beside the file.
TEST_F(GroupStoreTest, LoadsRemoveWhatInterruptedSavesLeft)
{
    MakeGroup("G", 0, {{"S2-Lee", 1}});
    ASSERT_EQ(store->Save(), 1);
    // The leftover carries the full name of the data file plus .tmp and six more characters, and
    // lies in the same folder.
    const std::filesystem::path left = FileOf().string() + ".tmpAbC123";
    WriteFile(left, "<?xml");
    // Sets the leftover's age to 120 seconds by the system's time, not by the fixture's
    // ManualClock. The test says nothing about a temporary file that is newer.
    const utimbuf twoMinutesAgo{std::time(nullptr) - 120, std::time(nullptr) - 120};
    ::utime(left.c_str(), &twoMinutesAgo);
    ASSERT_EQ(store->Reload(), 1);
    EXPECT_FALSE(std::filesystem::exists(left));
    EXPECT_NE(store->FindGroup("G"), nullptr);
}

// Each case puts a body into the file, reloads it and compares every group as one line of text, so
// "G:1:5:S1,S2" is group G with method 1, serial 5 and two members.
TEST_F(GroupStoreTest, ReadingRulesOfTheFile)
{
    struct Case {
        const char* what;
        std::string body;  // inside <Result>
        std::vector<std::string> groups;  // "name:type:serial:member ids"
    };
    auto id = [](const char* user, const std::string& inner) {
        return std::string("<ID acc = '") + user + "'>" + inner + "</ID>";
    };
    auto grp = [](const char* name, int type, int serial, const std::string& accs) {
        return std::string("<Group name = '") + name + "' type = '" + std::to_string(type) + "' Serial = '" +
               std::to_string(serial) + "'>" + accs + "</Group>";
    };
    auto acc = [](const char* id, int vol = 1, int type = 1) {
        return std::string("<Account ACCT ='") + id + "' VOL='" + std::to_string(vol) + "' AccType='" +
               std::to_string(type) + "'></Account>";
    };
    // In the duplicate serial case A keeps 0 and B needs another. B gets 2 and not 1, although C
    // with its 1 stands later in the file: serials written in the file go before those handed out.
    // In the case before it, the method and serial of the first element win and 6 is dropped. A
    // repeated account, like the second X1, is kept once.
    const Case cases[] = {
        {"another user's groups", id("U2", grp("G", 0, 0, acc("S1"))), {}},
        {"an unknown method reads as equal", id("U1", grp("G", 7, 4, acc("S1"))), {"G:0:4:S1"}},
        {"a group without accounts is no group", id("U1", grp("G", 1, 0, "")), {}},
        {"a second element of one name adds to the first",
         id("U1", grp("G", 1, 5, acc("S1")) + grp("G", 2, 6, acc("S2"))), {"G:1:5:S1,S2"}},
        {"a duplicate serial is replaced by a free one",
         id("U1", grp("A", 0, 0, acc("S1")) + grp("B", 0, 0, acc("S2")) + grp("C", 0, 1, acc("S3"))),
         {"A:0:0:S1", "B:0:2:S2", "C:0:1:S3"}},
        {"accounts the service does not list are all kept",
         id("U1", grp("G", 0, 0, acc("X1") + acc("X2") + acc("X1"))), {"G:0:0:X1,X2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(FileOf(), "<?xml version='1.0' encoding='big5' ?><Result>" + c.body + "</Result>");
        // The result is 1 even where no group comes out of the file: it tells that the file was
        // read, not that it held something for this user.
        EXPECT_EQ(store->Reload(), 1);
        // Oddities the reader can settle, such as an unknown method or a serial used twice, do not
        // make the file count as broken.
        EXPECT_FALSE(store->IsFileBroken());
        std::vector<std::string> got;
        for (const auto& [name, g] : store->GetGroups()) {
            std::string s = std::string(name) + ":" + std::to_string(g->GetAllocType()) + ":" +
                            std::to_string(g->GetSerial()) + ":";
            for (INT_PTR i = 0; i < g->GetMemberCount(); ++i) s += (i ? "," : "") + std::string(g->GetMember(i)->GetAccID());
            got.push_back(s);
        }
        EXPECT_EQ(got, c.groups);
    }
}

TEST_F(GroupStoreTest, BrokenFileLoadsNothingAndIsKeptWhenSavedOver)
{
    // The first group of the last case is complete, yet the count expected below is 0: one bad
    // element rejects the whole file, and no part of it is loaded.
    const std::string cases[] = {
        "<?xml version='1.0' encoding='big5' ?><Result><ID acc = 'U1'><Group name = 'G'",  // cut short
        "<Result><ID acc = 'U1'><Group name = 'G' type = '0' Serial = '0'>"
        "<Account ACCT ='S1' VOL='70000' AccType='1'></Account></Group></ID></Result>",  // VOL not 16-bit
        "<Result><ID acc = 'U1'><Group name = 'G' type = '0' Serial = '0'><Account ACCT ='S1' VOL='1' "
        "AccType='1'></Account></Group><Group type = '0' Serial = '1'><Account ACCT ='S2' VOL='1' "
        "AccType='1'></Account></Group></ID></Result>",  // second group without a name
    };
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(bytes);
        WriteFile(FileOf(), bytes);
        store->Clear();
        EXPECT_EQ(store->Load(), 0);
        EXPECT_TRUE(store->IsFileBroken());
        EXPECT_EQ(store->GetGroupCount(), 0);
        // Loading only looks at a broken file. Its bytes stay in place until a save replaces them.
        EXPECT_EQ(ReadFile(FileOf()), bytes);
    }
    // Saving over the unreadable file keeps its bytes beside the new one.
    MakeGroup("New", 0, {{"S2-Lee", 1}});
    ASSERT_EQ(store->Save(), 1);
    // The last round of the loop left cases[2] on disk, so these are the bytes the save has to set
    // aside.
    EXPECT_EQ(ReadFile(FileOf().string() + ".bad"), cases[2]);
    ASSERT_EQ(store->Reload(), 1);
    EXPECT_NE(store->FindGroup("New"), nullptr);
}

TEST_F(GroupStoreTest, FailedWriteReportsAndLeavesTheOldFile)
{
    MakeGroup("G", 0, {{"S2-Lee", 1}});
    ASSERT_EQ(store->Save(), 1);
    const std::string before = ReadFile(FileOf());
    // The second group makes the new contents differ from the old. Without it a save that went
    // through would leave the same bytes and the comparison below would prove nothing.
    MakeGroup("H", 0, {{"S3-Chen", 1}});
    for (const char* step : {"write", "rename"}) {
        SCOPED_TRACE(step);
        // The hook is asked before a step of the write and fails it by returning false. Only the
        // step named in this round fails; the others go on as usual.
        vx::SetAtomicWriteHookForTest([step](std::string_view s, const std::string&) { return s != step; });
        EXPECT_EQ(store->Save(), 0);
        // The hook is not tied to this store, so it is taken out before anything else saves.
        vx::SetAtomicWriteHookForTest({});
        EXPECT_FALSE(store->GetLastError().IsEmpty());
        EXPECT_EQ(ReadFile(FileOf()), before);
    }
}

TEST_F(GroupStoreTest, UserIdsThatAreNotPlainNeverBecomePaths)
{
    MakeGroup("G", 0, {{"S2-Lee", 1}});
    // A lone lead byte at the end pairs with the separator after it.
    for (const char* bad : {"..", ".", "../U1", "a/b", "a\\b", "C:x", "a\nb", "a\x81", "\xA4"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(CGroupOrderStore::IsPlainUserID(bad));
        // SetUserID itself reports nothing. The refusal comes from Save and GetFilePath, which is
        // why both are checked.
        store->SetUserID(bad);
        EXPECT_EQ(store->Save(), 0);
        EXPECT_FALSE(store->GetLastError().IsEmpty());
        CString path;
        EXPECT_FALSE(store->GetFilePath(path));
    }
    // This is where the id ".." would have put the file, one level above User/Data; "a/b" would
    // have made the folder checked next.
    EXPECT_FALSE(std::filesystem::exists(base / "User" / "GroupOrder.xml"));
    EXPECT_FALSE(std::filesystem::exists(base / "User" / "Data" / "a"));
    std::error_code none;
    // With the error code, a User/Data folder that does not exist gives an empty loop instead of
    // an exception. The loop has to run before the save with the empty id below, which writes into
    // this very folder.
    for (const auto& entry : std::filesystem::directory_iterator(base / "User" / "Data", none))
        ADD_FAILURE() << "written in the shared folder: " << entry.path();
    // A Big5 name whose trail byte is a backslash is one plain character.
    EXPECT_TRUE(CGroupOrderStore::IsPlainUserID(B5(u8"許")));
    // An empty id keeps the file straight in User/Data.
    store->SetUserID("");
    EXPECT_EQ(store->Save(), 1);
    EXPECT_TRUE(std::filesystem::exists(base / "User" / "Data" / "GroupOrder.xml"));
}

TEST_F(GroupStoreTest, SerialsKeysAndValidity)
{
    EXPECT_EQ(store->GetFreeSerial(), 0);
    // The store accepts groups without members here, although reading a file drops them. That
    // keeps the serial checks free of accounts.
    CPtrArray none;
    for (int serial : {0, 1, 3}) store->SetGroup(CString("G") + std::to_string(serial).c_str(), 0, none, serial);
    // The lowest gap is handed out, not the number after the highest: with 0, 1 and 3 taken the
    // answer is 2.
    EXPECT_EQ(store->GetFreeSerial(), 2);
    EXPECT_STREQ(store->FindGroup("G3")->GetGroupKey(), "GRPACC_3");
    // SetGroup answers 0 for a group it made, 1 for a name that already exists and -1 when it
    // could not make one.
    EXPECT_EQ(store->SetGroup("G9", 0, none, 1), 0);  // serial taken: the free one
    EXPECT_EQ(store->FindGroup("G9")->GetSerial(), 2);
    EXPECT_EQ(store->SetGroup("G9", 2, none, -1), 1);  // existing: unchanged
    EXPECT_EQ(store->FindGroup("G9")->GetAllocType(), 0);

    store->Clear();
    // Takes every serial from 0 to kGroupSerialCount - 1, so that none is free for the next group.
    for (int i = 0; i < kGroupSerialCount; ++i) store->SetGroup(CString("N") + std::to_string(i).c_str(), 0, none, i);
    EXPECT_EQ(store->GetFreeSerial(), -1);
    EXPECT_EQ(store->SetGroup("one more", 0, none, -1), -1);  // never a second GRPACC_0
    EXPECT_EQ(store->FindGroup("one more"), nullptr);
    // InsertGroup returns 0 when it refuses a group. The object then still belongs to the caller,
    // who has to delete it.
    auto* extra = new CGroupOrderGroup;
    EXPECT_EQ(store->InsertGroup("one more", extra, -1), 0);
    delete extra;

    store->Clear();
    MakeGroup("Known", 0, {{"S2-Lee", 1}});
    // GONE is none of the accounts the fixture gives the service, so this group has no member that
    // can be matched.
    store->AddGroupAccount("Lost", 0, CGroupOrderData("", "GONE", 1, 1), -1);
    EXPECT_EQ(store->CheckGroupAccounts(), 1);
    EXPECT_EQ(Names(*store), (std::vector<std::string>{"Known"}));
    CPtrArray pairs;
    int type = -1;
    // Lost is only left out of the names: FindGroup still returns it, and its key yields no
    // accounts, just like the unknown key on the next line.
    EXPECT_EQ(store->GetGroupAccounts(store->FindGroup("Lost")->GetGroupKey(), pairs, &type), 0);
    EXPECT_EQ(store->GetGroupAccounts("GRPACC_77", pairs, &type), 0);
    EXPECT_EQ(pairs.GetSize(), 0);
}

TEST_F(GroupStoreTest, PseudoAccountsStayWhileNamesAndKeysDoNot)
{
    MakeGroup("Credit", 0, {{"S3-Chen", 1}});
    MakeGroup("Futures", 0, {{"F1-Wang", 1}});
    CPtrArray first;
    mgr->GetGroupList(&first);
    ASSERT_EQ(first.GetSize(), 2);
    auto* credit = static_cast<AccInfo*>(first[0]);
    EXPECT_STREQ(credit->szDisplay, "Credit");
    EXPECT_STREQ(credit->szAccKey, "GRPACC_0");
    // The credit type comes from the member: S3 is the one account the fixture sets up with
    // nCreditType 1. In the same way the type 2 below comes from the futures account F1.
    EXPECT_EQ(credit->nCreditType, 1);
    EXPECT_EQ(static_cast<AccInfo*>(first[1])->nType, 2);
    EXPECT_STREQ(static_cast<AccInfo*>(first[1])->szAccID, "");

    // A member change keeps the records the order bar holds, with today's figures.
    store->FindGroup("Credit")->AddMember("S2-Lee", "S2", 1, 1);
    CPtrArray second;
    mgr->GetGroupList(&second);
    ASSERT_EQ(second.GetSize(), 2);
    // Compares pointers, not contents. The record must be the same object with refreshed fields,
    // which is why credit can be read again on the next line without a new lookup.
    EXPECT_EQ(second[0], first[0]);
    EXPECT_EQ(credit->nCreditType, 0);  // S2 may not trade on credit

    store->DeleteGroup("Futures");
    CPtrArray third;
    mgr->GetGroupList(&third);
    ASSERT_EQ(third.GetSize(), 1);
    EXPECT_STREQ(static_cast<AccInfo*>(third[0])->szDisplay, "Credit");
}

TEST_F(GroupStoreTest, DealManagerLoadsAndDropsTheUsersGroups)
{
    MakeGroup("G", 1, {{"S2-Lee", 2}});
    ASSERT_EQ(store->Save(), 1);
    // Empties the store and its user id, so that the group found below can only have come from the
    // file.
    store->Clear();
    store->SetUserID("");
    EXPECT_EQ(mgr->LoadGroupAccount(1, "U1"), 1);
    EXPECT_STREQ(store->GetUserID(), "U1");
    EXPECT_NE(store->FindGroup("G"), nullptr);
    // With 0 as its first argument the call drops the groups, and that counts as success.
    EXPECT_EQ(mgr->LoadGroupAccount(0, ""), 1);
    EXPECT_EQ(store->GetGroupCount(), 0);
    EXPECT_EQ(mgr->LoadGroupAccount(1, "NOBODY"), 0);  // no file, no group
}

}  // namespace
