// The layout and menu descriptions, filtered by the trade-support mask.
#include "SettingsEnv.h"

#include "frame/LayoutBuilder.h"
#include "win/ResourceFiles.h"
#include "win/WinApi.h"

#include <filesystem>
#include <fstream>
#include <vector>

using namespace settingstest;

namespace {

// Both sections sit under one root, so the same text serves the layout, menu and bar-type tests.
// The type values are decimal bits matched against the mask: 1 is 0x01, 2 is 0x02, 4 is 0x04. The
// item b has no type on purpose.
const char kLayout[] =
    "<WQConfig><GroupDocs TradeBarType='3'><TradeBar H='1'/>"
    "<GroupDoc type='1' ID='11'><A/></GroupDoc><GroupDoc type='2' ID='22'/><GroupDoc type='1' ID='33'/></GroupDocs>"
    "<TradeMenu2007 Text='交易'><MenuItem type='4' N='a'><MenuItem type='1' N='a1'/></MenuItem>"
    "<MenuItem N='b'/><MenuItem type='2' N='c'/></TradeMenu2007></WQConfig>";

TEST(LayoutBuilder, KeepsTheDocumentsOfTheMask)
{
    CLayoutBuilder b;
    // Mask 0x01 shares a bit with documents 11 and 33 but not with 22, which is type 2. InitDoc is
    // the ID of the first document kept, and a kept document brings its children along. Without a
    // SupportTrade in the source, the result carries 4294967295, that is, all 32 bits.
    CString xml = b.GetLayoutXML(kLayout, 0x01);
    EXPECT_EQ(xml, CString("<GroupDocs SupportTrade=\"4294967295\" BmpBar=\"1\" ColorBase=\"1\" DisableIndicator=\"0\" "
                           "IconSize=\"76, 24\" ButtonSize=\"82, 32\" ClassBarLayoutHandler=\"CTradeBarLayout\" InitDoc=\"11\">"
                           "<TradeBar H=\"1\"/><GroupDoc type=\"1\" ID=\"11\"><A/></GroupDoc><GroupDoc type=\"1\" ID=\"33\"/>"
                           "</GroupDocs>"));
    // None of the types 1, 2 and 1 has bit 0x10, so no document is left to open first and InitDoc
    // becomes -1.
    EXPECT_NE(b.GetLayoutXML(kLayout, 0x10).Find("InitDoc=\"-1\""), -1);
    // The document's own SupportTrade replaces the caller's mask.
    CString own = b.GetLayoutXML("<WQConfig><GroupDocs SupportTrade='2'><GroupDoc type='1' ID='1'/><GroupDoc type='2' ID='2'/>"
                                 "</GroupDocs></WQConfig>",
                                 0xFF);
    // The caller's 0xFF would have let document 1 through; with the document's own mask 2, only
    // document 2 remains and becomes InitDoc.
    EXPECT_EQ(own.Find("ID=\"1\""), -1);
    EXPECT_NE(own.Find("InitDoc=\"2\""), -1);
    // Text that does not parse and a well-formed text with another root both give an empty string.
    EXPECT_EQ(b.GetLayoutXML("broken", 1), CString());
    EXPECT_EQ(b.GetLayoutXML("<Other/>", 1), CString());
}

TEST(LayoutBuilder, FiltersMenuItems)
{
    CLayoutBuilder b;
    // Mask 0x04: a1 (0x01) goes; the untyped b ends the walk, so c stays.
    EXPECT_EQ(b.GetMenuXML(kLayout, 0x04), CString("<TradeMenu2007 Text=\"交易\"><MenuItem type=\"4\" N=\"a\"/>"
                                                 "<MenuItem N=\"b\"/><MenuItem type=\"2\" N=\"c\"/></TradeMenu2007>"));
    // 0x05 is 0x04 plus 0x01, so both the item a and its nested a1 pass.
    EXPECT_NE(b.GetMenuXML(kLayout, 0x05).Find("a1"), -1);
    // Type 4 has no bit in 0x01. The closing quote in the search text keeps a1 from being taken
    // for a.
    EXPECT_EQ(b.GetMenuXML(kLayout, 0x01).Find("N=\"a\""), -1);
    // The older menu form has PopupMenu entries under Trade. The mask drops p2, yet the type 2
    // child inside the kept p1 stays, and Book passes as it is. The missing Text attributes of
    // TradeMenu and Trade are filled in with the English defaults.
    CString old = b.GetMenuXML("<WQConfig><TradeMenu><Trade><PopupMenu type='1' N='p1'><X type='2'/></PopupMenu>"
                               "<PopupMenu type='2' N='p2'/></Trade><Book Text='帳'/></TradeMenu></WQConfig>",
                               0x01);
    EXPECT_EQ(old, CString("<TradeMenu Text=\"Trade Menu\"><Trade Text=\"Trade\"><PopupMenu type=\"1\" N=\"p1\"><X type=\"2\"/>"
                           "</PopupMenu></Trade><Book Text=\"帳\"/></TradeMenu>"));
}

class AppProp : public SettingsEnv
{
};

TEST_F(AppProp, InitAppDataLoadsOncePerMaskAndName)
{
    // The simulator holds the document under "0:Cfg", while the calls below ask for plain "Cfg".
    vx::nxsim::Sim().TradeConfig()["0:Cfg"] = kLayout;
    CVxtAppProp prop(TRUE);
    // Until a document is loaded the layout type has every bit set.
    EXPECT_EQ(prop.GetLayoutType(), 0xFFFFFFFFu);
    ASSERT_EQ(prop.InitAppData(0x05, "Cfg"), 1);
    EXPECT_EQ(prop.GetLayoutType(), 0x05u);
    EXPECT_EQ(prop.GetSupportTrade(), 0xFFFFFFFFu);
    EXPECT_NE(prop.GetMenuProp()->GetXML().Find("a1"), -1);
    EXPECT_NE(prop.GetXML().Find("ID=\"11\""), -1);
    // With the source now unreadable, a rebuild could only fail. The 1 returned for the same mask
    // and name therefore comes from the document already loaded, and the 0 for mask 0x01 shows
    // that a changed mask does build again. That failed build leaves the earlier layout type of
    // 0x05 in place.
    vx::nxsim::Sim().TradeConfig()["0:Cfg"] = "broken";
    EXPECT_EQ(prop.InitAppData(0x05, "Cfg"), 1);  // already loaded: not built again
    EXPECT_EQ(prop.InitAppData(0x01, "Cfg"), 0);
    EXPECT_EQ(prop.GetLayoutType(), 0x05u);
    // The readable text must be back first, because the bar type, 3 here, comes from its
    // TradeBarType attribute.
    vx::nxsim::Sim().TradeConfig()["0:Cfg"] = kLayout;
    mgr->InitTradeBarType("Cfg");
    EXPECT_EQ(mgr->GetTradeBarType(), 3);
}

// ---- the library's FILE resources

// Whether the text holds the attribute ID="<id>".
bool HasId(const CString& xml, int id)
{
    CString attr;
    // The quotes on both sides make the match exact, so 1001 is not found inside a longer number.
    attr.Format("ID=\"%d\"", id);
    return xml.Find(attr) != -1;
}

TEST(LayoutResource, DefaultLayoutKeepsTheGroupsOfTheMask)
{
    CLayoutBuilder b;
    // A row lists only the ids it checks; an id in neither list is left open. In each row that
    // keeps something, initDoc is the first kept id.
    struct Case {
        DWORD mask;
        int initDoc;
        std::vector<int> kept, dropped;
    };
    // 0xA1 is 0x80, 0x20 and 0x01 together. Documents 1005 and 1007 go under 0x01 alone, so they
    // owe their place in the second row to the two higher bits. 0x0E is 0x08, 0x04 and 0x02, and
    // 0x40 matches no document.
    const Case cases[] = {
        {0x01, 1001, {1001}, {1002, 1003, 1004, 1005, 1006, 1007}},
        {0xA1, 1001, {1001, 1005, 1007}, {1002, 1003, 1006}},
        {0x0E, 1002, {1002, 1003, 1004}, {1001, 1006}},
        {0x40, -1, {}, {1001, 1002, 1003, 1004, 1005, 1006, 1007}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        CString xml = b.GetLayoutXML(c.mask, IDR_TRADE_LAYOUT, nullptr);
        // Position 0 means the result starts with GroupDocs itself, without the enclosing root.
        ASSERT_EQ(xml.Find("<GroupDocs "), 0);
        CString init;
        init.Format("InitDoc=\"%d\"", c.initDoc);
        EXPECT_NE(xml.Find(init), -1);
        EXPECT_NE(xml.Find("<TradeBar Text=\"下單列\""), -1);  // Big5 both sides
        for (int id : c.kept) EXPECT_TRUE(HasId(xml, id)) << id;
        for (int id : c.dropped) EXPECT_FALSE(HasId(xml, id)) << id;
    }
    // Only the low 16 bits name the resource; a missing one gives nothing.
    EXPECT_EQ(b.GetLayoutXML(0x01, IDR_TRADE_LAYOUT + 0x10000, nullptr), b.GetLayoutXML(0x01, IDR_TRADE_LAYOUT, nullptr));
    EXPECT_EQ(b.GetLayoutXML(0x01, 1, nullptr), CString());
    EXPECT_EQ(b.GetMenuXML(0x01, 1, nullptr), CString());
    // Another module has resources of its own (the test program has none).
    EXPECT_EQ(b.GetLayoutXML(0x01, IDR_TRADE_LAYOUT, GetModuleHandleA(nullptr)), CString());
}

TEST(LayoutResource, DefaultMenusInBothForms)
{
    CLayoutBuilder b;
    // Mask 0x02 keeps the futures entries, and 51003, dropped here, is kept by mask 0x10 in the
    // classic menu below.
    CString futures = b.GetMenuXML(0x02, IDR_TRADE_LAYOUT, nullptr);
    ASSERT_EQ(futures.Find("<TradeMenu2007 Text=\"交易\">"), 0);
    for (int id : {51002, 51021, 51005, 51051, 51053, 51090, 51091}) EXPECT_TRUE(HasId(futures, id)) << id;
    for (int id : {51001, 51011, 51022, 51023, 51003, 51004}) EXPECT_FALSE(HasId(futures, id)) << id;

    CString classic = b.GetMenuXML(0x10, IDR_TRADE_LAYOUT_CLASSIC, nullptr);
    ASSERT_EQ(classic.Find("<TradeMenu Text=\"交易\">"), 0);
    // Overseas popups and the settings popup (every bit) stay, with their items.
    for (int id : {51003, 51006, 51090, 51091}) EXPECT_TRUE(HasId(classic, id)) << id;
    for (int id : {51011, 51021, 51041}) EXPECT_FALSE(HasId(classic, id)) << id;
    EXPECT_NE(classic.Find("<Book Text=\"帳務\">"), -1);
}

// The FILE resources themselves: where they are found, what is refused, and
// that text files are handed out in the module's code page.
TEST(ResourceFiles, FindLoadSizeLock)
{
    HMODULE exe = GetModuleHandleA(nullptr);
    // The folder is named after the module, here the test program, and is created by the test
    // before it puts its own files in.
    std::filesystem::path folder = vx::ResourceFileFolder(exe);
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.filename(), "test_settings");
    std::filesystem::create_directories(folder);
    // The length is given because the first byte is zero and would otherwise end the string at
    // once.
    const std::string raw("\x00\xff\xb1i", 4);  // not text: byte for byte
    std::ofstream(folder / "7.bin", std::ios::binary) << raw;
    std::ofstream(folder / "8.xml", std::ios::binary) << "\xEF\xBB\xBF<a>" << "\xE5\xBC\xB5" << "</a>";  // BOM, UTF-8 張
    std::ofstream(folder / "9.xml", std::ios::binary) << "";

    auto bytes = [&](LPCSTR name) {
        HRSRC r = FindResourceA(exe, name, "file");
        if (!r) return std::string("<none>");
        HGLOBAL g = LoadResource(exe, r);
        const char* p = static_cast<const char*>(LockResource(g));
        // The size has to come from SizeofResource, as the data may hold zero bytes and has no
        // terminator to rely on.
        return std::string(p, SizeofResource(exe, r));
    };
    // Passes a number in place of a name pointer, the Windows convention for resource ids below
    // 0x10000.
    auto id = [](int n) { return reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(n)); };
    EXPECT_EQ(bytes(id(7)), raw);
    EXPECT_EQ(bytes(id(8)), std::string("<a>張</a>"));  // Big5 literal
    EXPECT_EQ(bytes(id(9)), std::string());
    EXPECT_EQ(bytes("7"), raw);  // by name
    EXPECT_EQ(bytes(id(6)), "<none>");
    // A name must be a plain file name: parent folders, subfolders, the empty name and null find
    // nothing.
    for (LPCSTR bad : {"../7", "..", "x/7", "", static_cast<LPCSTR>(nullptr)}) EXPECT_EQ(bytes(bad), "<none>") << (bad ? bad : "null");
    // Only the FILE type is served from the folder; another type name or a numeric type finds
    // nothing, even though 7.bin exists.
    EXPECT_EQ(FindResourceA(exe, id(7), "RCDATA"), nullptr);
    EXPECT_EQ(FindResourceA(exe, id(7), id(10)), nullptr);
    EXPECT_EQ(SizeofResource(exe, nullptr), 0u);
    EXPECT_EQ(LoadResource(exe, nullptr), nullptr);
    EXPECT_EQ(LockResource(nullptr), nullptr);
    // Loaded once: the bytes stay while the module lives, whatever the file does.
    HRSRC r = FindResourceA(exe, id(7), "FILE");
    // The pointer is kept so that the comparison after the files are deleted can show it is the
    // same memory, not a second copy. The handle stays usable then, but a new search fails.
    const void* first = LockResource(LoadResource(exe, r));
    std::filesystem::remove_all(folder);
    EXPECT_EQ(LockResource(LoadResource(exe, r)), first);
    EXPECT_EQ(SizeofResource(exe, r), 4u);
    EXPECT_EQ(FindResourceA(exe, id(7), "FILE"), nullptr);
}

// ---- the simulated broker's own configuration documents

class DemoBroker : public SettingsEnv
{
protected:
    void SetUp() override
    {
        // The base class resets the simulator, so the default broker data has to be loaded after
        // it.
        SettingsEnv::SetUp();
        ASSERT_TRUE(vx::nxsim::Sim().Load("default"));
    }
};

TEST_F(DemoBroker, LayoutAndMenuFollowTheSupportMask)
{
    CVxtAppProp sec(TRUE);
    ASSERT_EQ(sec.InitAppData(0xA1, "VXSEC"), 1);  // the stock side of the securities service
    EXPECT_EQ(sec.GetLayoutType(), 0xA1u);
    EXPECT_EQ(sec.GetSupportTrade(), 0xFFFFFFFFu);
    CString layout = sec.GetXML(), menu = sec.GetMenuProp()->GetXML();
    for (int id : {1001, 1005, 1007}) EXPECT_TRUE(HasId(layout, id)) << id;
    for (int id : {1002, 1003, 1004, 1006}) EXPECT_FALSE(HasId(layout, id)) << id;
    for (int id : {51001, 51011, 51012, 51013, 51004, 51090}) EXPECT_TRUE(HasId(menu, id)) << id;
    for (int id : {51002, 51003, 51005, 51006}) EXPECT_FALSE(HasId(menu, id)) << id;

    // The futures service's document names its own markets, whatever is asked.
    CVxtAppProp fut(TRUE);
    ASSERT_EQ(fut.InitAppData(0xFF, "VXFUT"), 1);
    // 14 is 0x0E, the bits 0x02, 0x04 and 0x08. Although 0xFF was asked for, document 1001 with
    // its bit 0x01 is left out and 1002 opens first.
    EXPECT_EQ(fut.GetSupportTrade(), 14u);
    EXPECT_EQ(fut.GetLayoutType(), 14u);
    layout = fut.GetXML();
    menu = fut.GetMenuProp()->GetXML();
    EXPECT_NE(layout.Find("InitDoc=\"1002\""), -1);
    EXPECT_FALSE(HasId(layout, 1001));
    for (int id : {51002, 51021, 51022, 51090}) EXPECT_TRUE(HasId(menu, id)) << id;
    EXPECT_FALSE(HasId(menu, 51001));
    EXPECT_EQ(fut.InitAppData(0xFF, "NOSUCH"), 0);

    // Both services' documents give the order-bar type.
    for (const char* tsid : {"VXSEC", "VXFUT"}) EXPECT_EQ(mgr->InitTradeBarType(tsid), 1) << tsid;
    EXPECT_EQ(mgr->GetTradeBarType(), 0);
}

TEST_F(DemoBroker, OtherDocumentsComeUnchanged)
{
    CLayoutBuilder b;
    EXPECT_EQ(b.GetTradeBookXML("VXSEC").Find("<TradeBook>"), 0);
    EXPECT_EQ(b.GetTradeViewSetXML("VXSEC").Find("<TradeViewSet>"), 0);
    EXPECT_EQ(b.GetTradeTypeBarXML("VXSEC").Find("<TradeTypeBar>"), 0);
    EXPECT_NE(b.GetTradeBookXML("VXSEC").Find("View=\"StockOrder\""), -1);
    // A service without this document and a null service name both give an empty string.
    EXPECT_EQ(b.GetTradeBookXML("VXFUT"), CString());
    EXPECT_EQ(b.GetTradeBookXML(nullptr), CString());
}

}  // namespace
