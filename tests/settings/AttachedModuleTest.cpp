// Settings behaviour that needs the attached library: the broker fix-ups (which
// read the broker type of the deal manager that DealMgr() hands out) and the
// unit conversion's lot-size fallback (which asks the stock manager's symbol
// list on the simulated data service).
#include "SettingsEnv.h"

#include "frame/LibEntry.h"
#include "frame/TradePriceSetting.h"
#include "order/OrderUtil.h"
#include "order/StockMgr2.h"
#include "qdproxy/QDSim.h"
#include "win/WinApi.h"

#include "support/Module.h"
#include "support/TestWindow.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace settingstest;

namespace {

// Attaches the library as the host does, so that DealMgr() and StockMgr() exist.
class AttachedModule : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_module = LoadLibraryA("libvxTrade.so");
        ASSERT_NE(m_module, nullptr);
        ASSERT_NE(DealMgr(), nullptr);
        m_folder = std::filesystem::temp_directory_path() /
                   ("vxattached_" + std::to_string(::getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_folder / "User" / "Data");
    }
    void TearDown() override
    {
        if (StockMgr()) StockMgr()->Fini();
        if (m_host) DestroyWindow(m_host);
        if (m_module) FreeLibrary(m_module);
        std::filesystem::remove_all(m_folder);
    }
    void SetBrokerType(int32_t type)
    {
        DealMgrParam p;
        p.nBrokerType = type;
        DealMgr()->SetParam(&p);
    }
    // A settings object after Init, then loaded from a file with these bytes.
    void LoadFile(CTradePriceSetting& s, const std::string& body)
    {
        ASSERT_EQ(s.Init(), 1);
        std::ofstream(m_folder / "User" / "Data" / "TradeSetting.xml", std::ios::binary)
            << "<?xml version='1.0' encoding='big5' ?>\n<Result>\n" << body << "</Result>";
        ASSERT_EQ(s.Load(m_folder.string().c_str()), 1);
    }
    int StartStockMgr()
    {
        if (!vxtest::LoadInstruments()) return 0;
        m_host = vxtest::CreateTestWindow("VxAttachedTestHost", DefWindowProcA, 10, 10);
        CStockMgr2* sm = StockMgr();
        if (!sm->GetSafeHwnd() && !sm->Create(m_host, 9978)) return 0;
        return sm->Init("vxTrade", "vxs=sim", "qds=sim", 0, &m_listMgr);
    }

    HMODULE m_module = nullptr;
    HWND m_host = nullptr;
    CZARazeveListMgr m_listMgr;
    std::filesystem::path m_folder;
};

const char kFile[] =
    "<TradePriceSetting BTWhere='1' UseMarket='1' StockBarType='3' />\n"
    "<DealType>\n<Item Deal='0' TradeType='2' RTBSType='1' ShowPrice='1' DefPieces='4' />"
    "<Item Deal='1' ShowPrice='1' />\n</DealType>\n"
    "<TradeClearType STOCK='1' TFX='2' OPT='3' HK='4'/>\n";

TEST_F(AttachedModule, BrokerFixUpsOverrideTheFile)
{
    struct Case {
        int32_t broker;
        int btWhere, useMarket, barPriceType, rtbs, showPrice, clearStock, clearHK;
    };
    const Case cases[] = {
        {5, 1, 1, 2, 1, 1, 1, 4},         // no rules of its own: the file stands
        {7, 1, 1, 2, 1, 0, 770, 770},     // no real-time price, default clear types
        {10, 0, 0, 0, 0, 0, 770, 770},    // the bar's place, market, price types too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.broker);
        SetBrokerType(c.broker);
        CTradePriceSetting s;
        LoadFile(s, kFile);
        EXPECT_EQ(s.GetBTWhere(), c.btWhere);
        EXPECT_EQ(s.GetUseMarket(), c.useMarket);
        EXPECT_EQ(s.GetStockBarType(), 3);  // never fixed
        const CTPSettingType* stock = s.GetTPSettingType(0);
        EXPECT_EQ(stock->GetBarPriceType(), c.barPriceType);
        EXPECT_EQ(stock->GetRTBSType(), c.rtbs);
        EXPECT_EQ(stock->GetShowBarRTPrice(), c.showPrice);
        EXPECT_EQ(stock->GetDefPieces(), 4);  // never fixed
        EXPECT_EQ(s.GetTPSettingType(1)->GetShowBarRTPrice(), c.showPrice);
        EXPECT_EQ(s.GetSTOCKClearType(), c.clearStock);
        EXPECT_EQ(s.GetHKClearType(), c.clearHK);
        // Init applies the same fix-up to what was set by hand.
        s.SetSTOCKClearType(1);
        s.GetTPSettingType(0)->SetShowBarRTPrice(1);
        ASSERT_EQ(s.Init(), 1);
        EXPECT_EQ(s.GetSTOCKClearType(), 770);
        EXPECT_EQ(s.GetTPSettingType(0)->GetShowBarRTPrice(), 0);
    }
}

TEST_F(AttachedModule, UnitConvertFallsBackOnTheLotSize)
{
    ASSERT_EQ(StartStockMgr(), 1);
    CDealMgr* dm = DealMgr();  // no trade service: no TradeUnit section, no converter
    ASSERT_EQ(dm->GetTradeUnitConverter("2330.TW"), nullptr);
    struct Case {
        const char* id;
        const char* from;
        const char* to;
        double value;
        int result;
        double expected;
    };
    const Case cases[] = {
        {"2330.TW", "張", "股", 3, 1, 3000},
        {"2330.TW", "股數", "張數", 2000, 1, 2},
        {"2330.TW", "張", "張數", 7, 1, 7},      // same class
        {"0700.HK", "張", "股", 2, 1, 200},      // a board lot of 100
        {"2330.TW", "張", "口", 3, 0, 3},        // unclassified: unchanged
        {"NOSUCH.TW", "張", "股", 3, 0, 3},      // no lot size
        {"NOSUCH.TW", "口", "口", 5, 1, 5},      // equal units need nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " " + c.from + ">" + c.to);
        double r = -1;
        EXPECT_EQ(dm->UnitConvert(c.id, c.from, c.to, c.value, r), c.result);
        EXPECT_DOUBLE_EQ(r, c.expected);
    }
    double r = 0;
    EXPECT_EQ(dm->TradeUnitConvertBig2Small("2317.TW", 5, r), 1);  // 張 and 股 from the string table
    EXPECT_DOUBLE_EQ(r, 5000);
}

// ---- fee and tax rules: set once per process

class TaxAndFee : public SettingsEnv
{
};

TEST_F(TaxAndFee, SetOnceFromTheActiveService)
{
    // Nothing usable yet: not set, and tried again at the next call.
    EXPECT_EQ(mgr->InitTaxAndFee(), 0);
    SetSection("FeeRate", "key=FeeRate deal=0 rate=0.001425 min=20");
    SetSection("TaxRate", "rate=");
    EXPECT_EQ(mgr->InitTaxAndFee(), 0);
    SetSection("TaxRate", "key=TaxRate deal=99 id=00* rate=0.001\nkey=TaxRate deal=99 rate=0.003");
    ASSERT_EQ(mgr->InitTaxAndFee(), 1);
    EXPECT_DOUBLE_EQ(COrderUtil::CalculateMatchFee(1000000, "2330.TW", NX_DEAL_STOCK, NX_BS_BUY), 1425);
    EXPECT_DOUBLE_EQ(COrderUtil::CalculateMatchFee(1000, "2330.TW", NX_DEAL_STOCK, NX_BS_BUY), 20);
    EXPECT_DOUBLE_EQ(COrderUtil::CalculateMatchTax(1000000, "2330.TW", NX_DEAL_STOCK, NX_BS_SELL), 3000);
    EXPECT_DOUBLE_EQ(COrderUtil::CalculateMatchTax(1000000, "0050.TW", NX_DEAL_STOCK, NX_BS_SELL), 1000);
    // Kept for the process: new sections (or another deal manager) change nothing.
    SetSection("FeeRate", "key=FeeRate rate=0.5");
    EXPECT_EQ(mgr->InitTaxAndFee(), 1);
    EXPECT_DOUBLE_EQ(COrderUtil::CalculateMatchFee(1000000, "2330.TW", NX_DEAL_STOCK, NX_BS_BUY), 1425);
    CDealMgr other;
    EXPECT_EQ(other.InitTaxAndFee(), 1);
}

}  // namespace
