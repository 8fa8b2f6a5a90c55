// "TradeSetting.xml": the byte format, old files, broken files, escaping, the
// atomic write and the main accounts.
#include "SettingsEnv.h"

#include "frame/MainAcctMgr.h"
#include "frame/SettingsLog.h"
#include "frame/TradePriceSetting.h"
#include "vxutil/VxLogMgr.h"
#include "win/AtomicFile.h"

#include <filesystem>

#include "support/SharedBig5Pairs.h"

#include <ctime>
#include <functional>
#include <sys/stat.h>
#include <utime.h>

using namespace settingstest;

namespace {

// A file's inode: a file replaced whole (temporary file and rename) gets a new one.
ino_t Inode(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

class TradeSettingFile : public SettingsEnv
{
protected:
    CTradePriceSetting& S() { return *mgr->GetTradeSetting(); }
    CTradeSafeSetting& Safe() { return *S().GetSafeSetting(); }

    // The settings that the golden file holds.
    void FillGoldenValues()
    {
        mgr->LoadSetting(Folder().c_str());  // no file yet: Init defaults
        S().SetBTWhere(1);
        S().SetStockBarType(3);
        S().SetPriceToOrder(0);
        S().SetSplit(1);
        S().SetSplitVol(40000);
        S().SetLoginCACheck(2);
        S().SetMyHoldingType(1);
        S().SetUseMarket(1);
        S().SetViewSyncAccTrade(1);
        S().SetViewSyncAccView(0);
        S().SetSplitOdd(1);
        S().SetSplitOddVol(25);
        S().SetShowTT11Hint("零股&<x'");
        S().SetShowBorrowSell(1);
        S().SetRTQuantity(1);
        Safe().SetSTOCKSetting(3072);
        Safe().SetSTOCKVOL(50);
        Safe().SetSTOCKMoney(100000);
        Safe().SetSTOCKDetailSet(3);
        Safe().SetSTOCKOrder(2);
        Safe().SetOrderBuyPercent(2.5);
        Safe().SetOrderSellPercent(3);
        Safe().SetStringNoProd("2330,A&B");
        Safe().SetSTOCKQuota1(70000);
        Safe().SetSTOCKQuota2(-1);
        Safe().SetTFXSetting(1);
        Safe().SetTFXVOL(10);
        Safe().SetTFXDetailSet(4);
        Safe().SetHKSetting(1);
        Safe().SetHKSettleCurType(2);
        S().GetTPSettingType(0)->SetDefBuySell('B');
        S().GetTPSettingType(2)->SetDefPieces(5);
        S().SetSTOCKClearType(771);
        S().SetSettlement(1);
        mgr->GetMainAccMgr()->SetAcctID(1, "9801234");
        mgr->GetMainAccMgr()->SetAcctID(2, "F'01");
    }
};

TEST_F(TradeSettingFile, SaveSettingWritesTheGoldenBytesAndReadsThemBack)
{
    FillGoldenValues();
    ASSERT_EQ(mgr->SaveSetting(), 1);
    EXPECT_EQ(ReadFile("TradeSetting.xml"), DataFile("TradeSetting.golden.xml"));

    // Everything written, 32-bit values and escaped texts included, loads back.
    CDealMgr::strAccLastTradeID.Empty();
    CDealMgr::strAccLastTradeIDFutOpt = "kept";
    ASSERT_EQ(mgr->LoadSetting(Folder().c_str()), 1);
    EXPECT_EQ(S().GetSplitVol(), 40000);
    EXPECT_EQ(S().GetShowTT11Hint(), CString("零股&<x'"));
    EXPECT_EQ(Safe().GetSTOCKMoney(), 100000);
    EXPECT_EQ(Safe().GetSTOCKQuota1(), 70000);
    EXPECT_EQ(Safe().GetSTOCKQuota2(), -1);
    EXPECT_EQ(Safe().GetStringNoProd(), CString("2330,A&B"));
    EXPECT_EQ(Safe().ISNoUseProd("A&B"), 1);
    EXPECT_DOUBLE_EQ(Safe().GetOrderBuyPercent(), 2.5);
    EXPECT_EQ(S().GetTPSettingType(0)->GetDefBuySell(), 'B');
    EXPECT_EQ(S().GetTPSettingType(2)->GetDefPieces(), 5);
    EXPECT_EQ(S().GetSTOCKClearType(), 771);
    EXPECT_EQ(mgr->GetMainAccMgr()->GetAcctID(2), CString("F'01"));
    // The main accounts seed only the empty remembered ids.
    EXPECT_EQ(CDealMgr::strAccLastTradeID, CString("9801234"));
    EXPECT_EQ(CDealMgr::strAccLastTradeIDFutOpt, CString("kept"));

    // A second save gives the same bytes but now lists type 3 (asked for by the load).
    ASSERT_EQ(mgr->SaveSetting(), 1);
    EXPECT_NE(ReadFile("TradeSetting.xml").find("<Item Type ='3' ID=''/>"), std::string::npos);
}

// Each text the file keeps, holding any byte value, loads back whole: the file
// must never become one the next start refuses (and so lose every setting),
// nor drop a byte of what it was given.
TEST_F(TradeSettingFile, EveryByteValueInEveryTextFieldReadsBack)
{
    mgr->LoadSetting(Folder().c_str());
    const std::string head = "中a", tail = "'&<\"z";
    for (unsigned b = 1; b <= 0xFF; ++b) {
        const CString text(head + static_cast<char>(b) + tail);
        S().SetShowTT11Hint(text);
        Safe().SetStringNoProd(text);
        Safe().SetStringUseProd(text);
        mgr->GetMainAccMgr()->SetAcctID(1, text);
        S().SetSplitVol(static_cast<int32_t>(b));
        ASSERT_EQ(mgr->SaveSetting(), 1) << "byte " << b;

        S().SetShowTT11Hint("");
        Safe().SetStringNoProd("");
        Safe().SetStringUseProd("");
        mgr->GetMainAccMgr()->SetAcctID(1, "");
        S().SetSplitVol(0);
        ASSERT_EQ(mgr->LoadSetting(Folder().c_str()), 1) << "byte " << b;
        const std::string& want = text.str();  // every byte, those XML cannot carry too
        EXPECT_EQ(S().GetShowTT11Hint().str(), want) << "byte " << b;
        EXPECT_EQ(Safe().GetStringNoProd().str(), want) << "byte " << b;
        EXPECT_EQ(Safe().GetStringUseProd().str(), want) << "byte " << b;
        EXPECT_EQ(mgr->GetMainAccMgr()->GetAcctID(1).str(), want) << "byte " << b;
        ASSERT_EQ(S().GetSplitVol(), static_cast<int32_t>(b));  // the rest of the file came back too
    }
}

// A hint holding a code whose character another code shares ("F9 FD", whose
// character converts back to "A2 A3") reads back as the code typed; a file
// written before, with the pair as it stands, reads as it always did.
TEST_F(TradeSettingFile, AHintOfACodeThatSharesItsCharacterReadsBackAsTyped)
{
    mgr->LoadSetting(Folder().c_str());
    for (const vxtest::SharedPair& p : vxtest::SharedCharacterPairs()) {
        const std::string hint = "\xA4\xA4" + p.bytes + "x";
        S().SetShowTT11Hint(CString(hint.c_str()));
        ASSERT_EQ(mgr->SaveSetting(), 1);
        S().SetShowTT11Hint("");
        ASSERT_EQ(mgr->LoadSetting(Folder().c_str()), 1);
        EXPECT_EQ(S().GetShowTT11Hint().str(), hint) << testing::PrintToString(p.bytes);

        WriteFile("TradeSetting.xml", "<?xml version='1.0' encoding='big5' ?>\n<Result>\n<TradePriceSetting "
                                      "SplitVol='7' ShowTT11Hint='" + hint + "' />\n</Result>");
        ASSERT_EQ(mgr->LoadSetting(Folder().c_str()), 1);
        EXPECT_EQ(S().GetShowTT11Hint().str(), "\xA4\xA4" + p.other + "x") << testing::PrintToString(p.bytes);
        EXPECT_EQ(S().GetSplitVol(), 7);
    }
}

// A save killed half-way leaves its temporary file; the next load or save
// clears such left-overs (only the module's own, and none being written now).
TEST_F(TradeSettingFile, LeftOverTemporariesGoOnTheNextLoadOrSave)
{
    namespace fs = std::filesystem;
    const fs::path folder(Folder());
    auto make = [&](const char* name, bool old) {
        WriteFile(name, "half");
        if (old) {
            const utimbuf fiveMinutesAgo{std::time(nullptr) - 300, std::time(nullptr) - 300};
            ::utime((folder / name).c_str(), &fiveMinutesAgo);
        }
    };
    make("TradeSetting.xml.tmpAb12Cd", true);
    make("TradeSetting.xml.tmpXy34Zw", false);  // as if a save were running now
    make("TradeSetting.xml.tmp", true);         // not a name the module gives
    make("Other.xml.tmpAb12Cd", true);
    mgr->LoadSetting(Folder().c_str());
    EXPECT_FALSE(fs::exists(folder / "TradeSetting.xml.tmpAb12Cd"));
    EXPECT_TRUE(fs::exists(folder / "TradeSetting.xml.tmpXy34Zw"));
    EXPECT_TRUE(fs::exists(folder / "TradeSetting.xml.tmp"));
    EXPECT_TRUE(fs::exists(folder / "Other.xml.tmpAb12Cd"));

    make("TradeSetting.xml.tmpQq99Rr", true);
    ASSERT_EQ(mgr->SaveSetting(), 1);
    EXPECT_FALSE(fs::exists(folder / "TradeSetting.xml.tmpQq99Rr"));
    EXPECT_TRUE(fs::exists(folder / "TradeSetting.xml"));
}

TEST_F(TradeSettingFile, HostSaveLeavesOutMainAccountsButInternalSavesKeepThem)
{
    FillGoldenValues();
    ASSERT_EQ(S().Save(Folder().c_str()), 1);
    std::string hostSave = ReadFile("TradeSetting.xml");
    EXPECT_EQ(hostSave.find("<MainAccount>"), std::string::npos);
    EXPECT_EQ(hostSave.substr(hostSave.size() - 9), "</Result>");
    ASSERT_EQ(mgr->SaveTradeSetting(), 1);  // the odd-lot hint's and the price-to-order switch's save
    EXPECT_EQ(ReadFile("TradeSetting.xml"), DataFile("TradeSetting.golden.xml"));
}

TEST_F(TradeSettingFile, OldFilesReadAsTheyAlwaysDid)
{
    WriteFile("TradeSetting.xml", DataFile("TradeSetting.old.xml"));
    CDealMgr::strAccLastTradeIDHK.Empty();
    ASSERT_EQ(mgr->LoadSetting(Folder().c_str()), 1);
    EXPECT_EQ(S().GetBTWhere(), 1);
    EXPECT_EQ(S().GetStockBarType(), 1);
    EXPECT_EQ(S().GetSplitVol(), 300);
    EXPECT_EQ(S().GetShowTT11Hint(), CString("已提示"));
    // One OrderPercent gives both percentages and the second switch.
    EXPECT_DOUBLE_EQ(Safe().GetOrderBuyPercent(), 3.0);
    EXPECT_DOUBLE_EQ(Safe().GetOrderSellPercent(), 3.0);
    EXPECT_EQ(Safe().GetSTOCKSetting(), 3072u);
    EXPECT_EQ(Safe().GetStringNoProd(), CString("2330,2317"));
    // Deal 9 has no entry, an Item without Deal is skipped, Deal 2 changes only DefPieces.
    EXPECT_EQ(S().GetTPSettingType(2)->GetDefPieces(), 5);
    EXPECT_EQ(S().GetTPSettingType(2)->GetDefShares(), 1);
    for (int d : {0, 1, 3, 4, 5, 6}) EXPECT_EQ(S().GetTPSettingType(d)->GetDefPieces(), 1) << d;
    EXPECT_EQ(S().GetHKClearType(), 4);
    EXPECT_EQ(S().GetSettlement(), 0);  // no LoginSettlement element
    // Two MainAccount elements: the later Item wins, the others stay.
    EXPECT_EQ(mgr->GetMainAccMgr()->GetAcctID(1), CString("S2"));
    EXPECT_EQ(mgr->GetMainAccMgr()->GetAcctID(3), CString("H1"));
    EXPECT_EQ(CDealMgr::strAccLastTradeIDHK, CString("H1"));
}

TEST_F(TradeSettingFile, BrokenFilesLoadDefaultsAndStayAsTheyWere)
{
    struct Case {
        const char* what;
        std::string bytes;
        int result;
    };
    std::string golden = DataFile("TradeSetting.golden.xml");
    const Case cases[] = {
        {"empty file", "", 0},
        {"truncated", golden.substr(0, golden.size() / 2), 0},
        {"not XML", "this is not xml", 0},
        {"binary", std::string("\0\xff\xfe\x01", 4), 0},
        {"wrong root", "<Other><TradePriceSetting BTWhere='1'/></Other>", 1},
        {"empty Result", "<?xml version='1.0' encoding='big5' ?>\n<Result></Result>", 1},
        {"values out of range or not numbers",
         "<Result><TradePriceSetting BTWhere='99999999999' StockBarType='abc' SplitVol='1e3x' PriceToOrder=''/>"
         "<TradeSafeStockSetting Money='12x' OrderBuyPercent='x' OrderPercent=''/>"
         "<DealType><Item Deal='x' DefPieces='9'/><Item Deal='0' DefPieces='4000000000'/></DealType></Result>",
         1},
        {"an external entity", "<!DOCTYPE r [<!ENTITY e SYSTEM '/etc/passwd'>]><Result><TradePriceSetting ShowTT11Hint='&e;'/></Result>", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile("TradeSetting.xml", c.bytes);
        S().SetBTWhere(5);  // Init resets it, whatever the file says
        EXPECT_EQ(mgr->LoadSetting(Folder().c_str()), c.result);
        EXPECT_EQ(S().GetBTWhere(), 0);
        EXPECT_EQ(S().GetStockBarType(), 2);
        EXPECT_EQ(S().GetPriceToOrder(), 1);
        EXPECT_EQ(S().GetSplitVol(), 0);
        EXPECT_EQ(S().GetTPSettingType(0)->GetDefPieces(), 1);
        EXPECT_EQ(Safe().GetSTOCKMoney(), 0);
        EXPECT_EQ(S().GetShowTT11Hint(), CString());
        EXPECT_EQ(ReadFile("TradeSetting.xml"), c.bytes);  // loading never writes
    }
    // What did not convert was logged.
    bool logged = false;
    for (const std::string& line : SettingsLogMgr().RecentLines()) logged |= line.find("StockBarType='abc'") != std::string::npos;
    EXPECT_TRUE(logged);
    std::filesystem::remove(Folder() + "/TradeSetting.xml");
    EXPECT_EQ(mgr->LoadSetting(Folder().c_str()), 0);  // a missing file
}

// A file that does not load gives the defaults; the first save that writes
// them over it keeps its bytes as TradeSetting.xml.bad, the host's save and
// the deal manager's alike.
TEST_F(TradeSettingFile, ABrokenFileIsKeptBeforeASaveWritesTheDefaultsOverIt)
{
    namespace fs = std::filesystem;
    const std::string bad = Folder() + "/TradeSetting.xml.bad";
    // What each save writes for the defaults, from a folder without a file.
    ASSERT_EQ(mgr->LoadSetting(Folder().c_str()), 0);
    ASSERT_EQ(mgr->SaveSetting(), 1);
    const std::string defaults = ReadFile("TradeSetting.xml");
    ASSERT_EQ(S().Save(Folder().c_str()), 1);
    const std::string hostDefaults = ReadFile("TradeSetting.xml");
    EXPECT_FALSE(fs::exists(bad));  // a file that loads is not copied

    const std::string golden = DataFile("TradeSetting.golden.xml");
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty file", ""},
        {"truncated", golden.substr(0, golden.size() / 2)},
        {"garbage", "this is not xml"},
        {"binary", std::string("\0\xff\xfe\x01", 4)},
    };
    struct Save {
        const char* what;
        std::function<int()> save;
        const std::string& writes;
    };
    const Save saves[] = {
        {"SaveSetting", [this] { return mgr->SaveSetting(); }, defaults},
        {"CTradePriceSetting::Save", [this] { return S().Save(Folder().c_str()); }, hostDefaults},
    };
    for (const Save& save : saves) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(save.what) + ", " + c.what);
            fs::remove(bad);
            WriteFile("TradeSetting.xml", c.bytes);
            SettingsLogMgr().ClearRecentLines();
            EXPECT_EQ(mgr->LoadSetting(Folder().c_str()), 0);
            EXPECT_FALSE(fs::exists(bad));  // loading writes nothing
            ASSERT_EQ(save.save(), 1);
            EXPECT_EQ(ReadFile("TradeSetting.xml.bad"), c.bytes);
            EXPECT_EQ(ReadFile("TradeSetting.xml"), save.writes);
            std::string log;
            for (const std::string& line : SettingsLogMgr().RecentLines()) log += line + "\n";
            EXPECT_NE(log.find("kept in " + bad), std::string::npos) << log;
            // The next save finds a file that loads: the copy stays as it is.
            const ino_t kept = Inode(bad);
            ASSERT_EQ(save.save(), 1);
            EXPECT_EQ(Inode(bad), kept);
            EXPECT_EQ(ReadFile("TradeSetting.xml.bad"), c.bytes);
        }
    }
}

// One copy per broken file: a copy of the same bytes is not made again, one of
// another broken file is replaced with the log saying so, and a file that
// cannot be copied is not written over.
TEST_F(TradeSettingFile, AnEarlierCopyIsReplacedOnlyWithTheLogSayingSo)
{
    namespace fs = std::filesystem;
    const std::string file = Folder() + "/TradeSetting.xml", bad = file + ".bad";
    auto log = [] {
        std::string text;
        for (const std::string& line : SettingsLogMgr().RecentLines()) text += line + "\n";
        SettingsLogMgr().ClearRecentLines();
        return text;
    };
    WriteFile("TradeSetting.xml", "<Result><Trade");
    mgr->LoadSetting(Folder().c_str());
    // The copy is made, then the write of the new file fails: the broken file stays.
    vx::SetAtomicWriteHookForTest([&file](std::string_view, const std::string& temp) {
        return temp.rfind(file + ".tmp", 0) != 0;
    });
    EXPECT_EQ(mgr->SaveSetting(), 0);
    vx::SetAtomicWriteHookForTest({});
    EXPECT_EQ(ReadFile("TradeSetting.xml"), "<Result><Trade");
    EXPECT_EQ(ReadFile("TradeSetting.xml.bad"), "<Result><Trade");
    log();
    // The retry finds the same bytes kept and leaves the copy.
    const ino_t kept = Inode(bad);
    ASSERT_EQ(mgr->SaveSetting(), 1);
    EXPECT_EQ(Inode(bad), kept);
    EXPECT_NE(log().find("already kept in " + bad), std::string::npos);

    // Another broken file later replaces that copy, and the log says so.
    WriteFile("TradeSetting.xml", "garbage");
    mgr->LoadSetting(Folder().c_str());
    ASSERT_EQ(mgr->SaveSetting(), 1);
    EXPECT_EQ(ReadFile("TradeSetting.xml.bad"), "garbage");
    EXPECT_NE(log().find("in place of the earlier copy"), std::string::npos);

    // Where the copy cannot be written, the broken file is not written over.
    fs::remove(bad);
    fs::create_directory(bad);
    WriteFile("TradeSetting.xml", "still garbage");
    mgr->LoadSetting(Folder().c_str());
    EXPECT_EQ(mgr->SaveSetting(), 0);
    EXPECT_EQ(S().Save(Folder().c_str()), 0);
    EXPECT_EQ(ReadFile("TradeSetting.xml"), "still garbage");
    EXPECT_NE(log().find("it is not written over"), std::string::npos);
    fs::remove(bad);
    fs::remove(file);  // for the save at Term
}

TEST_F(TradeSettingFile, AFailedWriteLeavesThePreviousFileReadable)
{
    FillGoldenValues();
    ASSERT_EQ(mgr->SaveSetting(), 1);
    std::string before = ReadFile("TradeSetting.xml");
    S().SetBTWhere(7);
    // The host's save at Term and the library's own saves (price-to-order
    // switch, odd-lot hint) alike.
    struct Save {
        const char* what;
        int (CDealMgr::*save)();
    };
    for (const Save& save : {Save{"SaveSetting", &CDealMgr::SaveSetting}, Save{"SaveTradeSetting", &CDealMgr::SaveTradeSetting}}) {
        for (const char* step : {"write", "rename"}) {
            SCOPED_TRACE(std::string(save.what) + " " + step);
            // "rename": the process dies after the temporary file is complete.
            vx::SetAtomicWriteHookForTest([step](std::string_view s, const std::string&) { return s != step; });
            EXPECT_EQ((mgr.get()->*save.save)(), 0);
            vx::SetAtomicWriteHookForTest({});
            EXPECT_EQ(ReadFile("TradeSetting.xml"), before);
            ASSERT_EQ(mgr->LoadSetting(Folder().c_str()), 1);
            EXPECT_EQ(S().GetBTWhere(), 1);
            S().SetBTWhere(7);
        }
    }
    // Each failure was reported in the log.
    bool logged = false;
    for (const std::string& line : SettingsLogMgr().RecentLines()) logged |= line.find("cannot write") != std::string::npos;
    EXPECT_TRUE(logged);
    // A folder that does not exist: reported, nothing written.
    mgr->SetPath((Folder() + "/missing/deeper").c_str());
    EXPECT_EQ(mgr->SaveSetting(), 0);
    EXPECT_EQ(S().Save((Folder() + "/missing").c_str()), 0);
}

TEST_F(TradeSettingFile, LoadReadsTheUserDataFolder)
{
    FillGoldenValues();
    std::filesystem::create_directories(Folder() + "/User/Data");
    ASSERT_EQ(S().Save((Folder() + "/User/Data").c_str()), 1);
    CTradePriceSetting other;
    other.Init();
    EXPECT_EQ(other.Load(Folder().c_str()), 1);
    EXPECT_EQ(other.GetSplitVol(), 40000);
    EXPECT_EQ(other.Load((Folder() + "/nowhere").c_str()), 0);
}

TEST_F(TradeSettingFile, LoadingEntersOnlyTheTypesWhoseRememberedAccountIsEmpty)
{
    WriteFile("TradeSetting.xml", "<Result><LoginSettlement Settlement='1'/></Result>");
    CDealMgr::strAccLastTradeIDFutOpt = "F000123";
    ASSERT_EQ(mgr->LoadSetting(Folder().c_str()), 1);
    ASSERT_EQ(mgr->SaveSetting(), 1);
    std::string saved = ReadFile("TradeSetting.xml");
    EXPECT_NE(saved.find("<MainAccount>\n<Item Type ='1' ID=''/>\n<Item Type ='3' ID=''/>\n\n</MainAccount>"),
              std::string::npos)
        << saved;
    EXPECT_EQ(CDealMgr::strAccLastTradeIDFutOpt, CString("F000123"));
}

TEST(MainAcctMgr, TableAndElement)
{
    CMainAcctMgr m;
    EXPECT_EQ(m.GetSaveData(), CString("<MainAccount>\n\n</MainAccount>"));
    EXPECT_EQ(m.GetAcctID(-1), CString());
    EXPECT_TRUE(m.Entries().empty());
    EXPECT_EQ(m.GetAcctID(4), CString());
    m.SetAcctID(1, "A<1");
    EXPECT_EQ(m.GetSaveData(), CString("<MainAccount>\n<Item Type ='1' ID='A&lt;1'/>\n<Item Type ='4' ID=''/>\n\n</MainAccount>"));
}

}  // namespace
