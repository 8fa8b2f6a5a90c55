// The DOM layer: Big5 in and out, XPath, node handles, checked conversions and
// the refusal of entities and DTDs.
#include "msxml/XmlDom.h"
#include "msxml/XmlFile.h"
#include "msxml/XmlText.h"
#include "win/AtomicFile.h"
#include "win/Big5.h"

#include <gtest/gtest.h>

#include <ctime>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "support/SharedBig5Pairs.h"

namespace {

std::string TempDir() {
    auto d = std::filesystem::temp_directory_path() / ("vxxml_" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d.string();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

IXMLDOMDocumentPtr Load(const char* text) {
    IXMLDOMDocumentPtr doc = IXMLDOMDocumentPtr::Create();
    doc->put_validateOnParse(FALSE);
    doc->put_async(FALSE);
    EXPECT_TRUE(doc->loadXML(text)) << text;
    return doc;
}

TEST(XmlDom, Big5TextsComeBackAsBig5WhateverTheTextDeclares) {
    // The literal is Big5 at run time: both forms read the same.
    for (const char* text : {"<Result><Acc Name='王小明' ID='98'/></Result>",
                             "<?xml version='1.0' encoding='big5' ?><Result><Acc Name='王小明' ID='98'/></Result>"}) {
        IXMLDOMDocumentPtr doc = Load(text);
        IXMLDOMElementPtr acc = doc->selectSingleNode("/Result/Acc");
        ASSERT_TRUE(acc);
        EXPECT_EQ(acc->getAttribute("Name").Text(), CString("王小明"));
        EXPECT_EQ(acc->getAttribute("ID").Text(), CString("98"));
        EXPECT_FALSE(acc->getAttribute("Missing").IsPresent());
    }
}

TEST(XmlDom, MixedBig5AndAsciiConvertAsOneText) {
    // Trail bytes in the ASCII range (0x5C), bad lead bytes, names and values
    // with and without Big5: each reads back byte for byte.
    const std::string cases[] = {
        "許功蓋",  "a許b功c", "\x81\x20z", "\xA4\x40\xA4\x40", "x\xFF\x7E" "y", "中\\文",
    };
    for (const std::string& v : cases) {
        SCOPED_TRACE(v);
        const CString expect(v.c_str());
        IXMLDOMDocumentPtr doc = Load(CString("<R 名稱='" + v + "' b='" + v + "z'><名>" + v + "</名></R>"));
        IXMLDOMElementPtr r = doc->documentElement();
        EXPECT_EQ(r->getAttribute("名稱").Text(), expect);
        EXPECT_EQ(r->getAttribute("b").Text(), expect + "z");
        EXPECT_EQ(doc->selectSingleNode("/R/名")->text(), expect);
        IXMLDOMElementPtr e = doc->createElement("項");
        ASSERT_TRUE(e->setAttribute("值", v.c_str()));
        EXPECT_EQ(e->getAttribute("值").Text(), expect);
    }
    // Attribute values made of several nodes (a character reference) read whole.
    IXMLDOMDocumentPtr doc = Load("<R a='x&#x41;y&amp;' e=''/>");
    EXPECT_EQ(doc->documentElement()->getAttribute("a").Text(), CString("xAy&"));
    EXPECT_TRUE(doc->documentElement()->getAttribute("e").IsPresent());
    EXPECT_EQ(doc->documentElement()->getAttribute("e").Text(), CString(""));
}

TEST(XmlDom, FilesAreReadInTheEncodingTheyDeclare) {
    std::string dir = TempDir();
    CString name("王小明");  // Big5 bytes
    WriteBytes(dir + "/b5.xml", "<?xml version='1.0' encoding='big5' ?>\n<Result N='" + name.str() + "'/>");
    WriteBytes(dir + "/u8.xml", std::string("<?xml version='1.0' encoding='utf-8' ?>\n<Result N='") + std::string("\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E") + "'/>");
    WriteBytes(dir + "/none.xml", std::string("<Result N='") + std::string("\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E") + "'/>");
    for (const char* f : {"/b5.xml", "/u8.xml", "/none.xml"}) {
        IXMLDOMDocumentPtr doc = IXMLDOMDocumentPtr::Create();
        ASSERT_TRUE(doc->load(CString((dir + f).c_str()))) << f;
        EXPECT_EQ(doc->documentElement()->getAttribute("N").Text(), name) << f;
    }
    IXMLDOMDocumentPtr doc = IXMLDOMDocumentPtr::Create();
    EXPECT_FALSE(doc->load(CString((dir + "/missing.xml").c_str())));
    // A Windows-style path reaches the same file.
    CString winPath((dir + "\\b5.xml").c_str());
    EXPECT_TRUE(doc->load(winPath));
}

TEST(XmlDom, XPathAbsoluteAndRelativeAndNodeMembers) {
    IXMLDOMDocumentPtr doc = Load(
        "<Result Status='0'><Data><Row a='1'/><Row a='2'>x<b>y</b></Row></Data><Detail k='v'>t</Detail></Result>");
    IXMLDOMNodePtr result = doc->selectSingleNode("/Result");
    ASSERT_TRUE(result);
    IXMLDOMNodeListPtr rows = result->selectNodes("Data/Row");
    ASSERT_EQ(rows->length(), 2);
    EXPECT_EQ(IXMLDOMElementPtr(rows->item(1))->getAttribute("a").Text(), CString("2"));
    EXPECT_FALSE(rows->item(2));
    EXPECT_EQ(rows->item(1)->text(), CString("xy"));
    EXPECT_EQ(doc->selectSingleNode("/Result/Detail")->xml(), CString("<Detail k=\"v\">t</Detail>"));
    EXPECT_EQ(result->nodeName(), CString("Result"));
    EXPECT_EQ(result->nodeType(), vx::xml::NODE_ELEMENT);
    EXPECT_EQ(result->childNodes()->length(), 2);
    EXPECT_EQ(result->firstChild()->nextSibling()->nodeName(), CString("Detail"));
    EXPECT_EQ(result->firstChild()->parentNode(), result);
    EXPECT_EQ(result->attributes()->length(), 1);
    EXPECT_TRUE(result->getAttributeNode("Status"));
    EXPECT_EQ(doc->selectNodes("/Info/Data")->length(), 0);
    EXPECT_EQ(doc->selectNodes("/Result[")->length(), 0);  // a broken expression selects nothing
    EXPECT_FALSE(IXMLDOMElementPtr(rows->item(1)->firstChild()));  // a text is no element
}

// Paths of plain names are walked without XPath: each must select what XPath
// selects (the same path with a predicate that keeps every node goes to
// XPath), across nesting, namespaces, other node kinds and a missing step.
TEST(XmlDom, PlainPathsSelectWhatXPathSelects) {
    IXMLDOMDocumentPtr doc = Load(
        "<Result><A><Item n='1'/><B><Item n='x'/></B><Item n='2'/></A><A/><A><Item n='3'/>text<!--c-->"
        "<p:Item xmlns:p='urn:p' n='ns'/><Item xmlns='urn:d' n='dflt'/></A><Item n='top'/></Result>");
    IXMLDOMNodePtr result = doc->selectSingleNode("/Result");
    ASSERT_TRUE(result);
    IXMLDOMNodePtr firstA = result->firstChild();
    struct Case {
        const IXMLDOMNodePtr* from;  // null: the document
        const char* path;
        int count;
    };
    const Case cases[] = {
        {nullptr, "/Result/A/Item", 3}, {nullptr, "/Result/Item", 1}, {nullptr, "/Result/A/B/Item", 1},
        {nullptr, "/Result", 1},        {nullptr, "Result/A", 3},     {nullptr, "/Item", 0},
        {&result, "A/Item", 3},         {&result, "/Result/A", 3},    {&result, "Item", 1},
        {&result, "Missing/Item", 0},   {&firstA, "Item", 2},
    };
    for (const Case& c : cases) {
        const std::string withPredicate = std::string(c.path) + "[true()]";
        IXMLDOMNodeListPtr plain = c.from ? (*c.from)->selectNodes(c.path) : doc->selectNodes(c.path);
        IXMLDOMNodeListPtr xpath =
            c.from ? (*c.from)->selectNodes(withPredicate.c_str()) : doc->selectNodes(withPredicate.c_str());
        ASSERT_EQ(plain->length(), c.count) << c.path;
        ASSERT_EQ(xpath->length(), c.count) << c.path;
        for (int i = 0; i < c.count; ++i) EXPECT_EQ(plain->item(i), xpath->item(i)) << c.path << " #" << i;
    }
}

TEST(XmlDom, NodesOutliveTheirDocumentAndItsReload) {
    IXMLDOMNodePtr keep;
    {
        IXMLDOMDocumentPtr doc = Load("<a><b v='1'/></a>");
        keep = doc->selectSingleNode("/a/b");
        IXMLDOMNodePtr removed = doc->documentElement()->removeChild(keep);
        EXPECT_TRUE(removed);
        EXPECT_FALSE(doc->selectSingleNode("/a/b"));
        EXPECT_TRUE(doc->loadXML("<c/>"));
    }
    EXPECT_EQ(IXMLDOMElementPtr(keep)->getAttribute("v").Text(), CString("1"));
    EXPECT_EQ(keep->xml(), CString("<b v=\"1\"/>"));
}

TEST(XmlDom, BuildsAndSavesBig5Documents) {
    IXMLDOMDocumentPtr doc = IXMLDOMDocumentPtr::Create();
    IXMLDOMElementPtr root = doc->createElement("Result");
    ASSERT_TRUE(doc->appendChild(root));
    IXMLDOMElementPtr item = doc->createElement("Item");
    item->setAttribute("Name", "群組&<'\"");
    root->appendChild(item);
    EXPECT_EQ(doc->documentElement()->xml(), CString("<Result><Item Name=\"群組&amp;&lt;'&quot;\"/></Result>"));
    std::string path = TempDir() + "/saved.xml";
    ASSERT_TRUE(doc->save(CString(path.c_str())));
    IXMLDOMDocumentPtr back = IXMLDOMDocumentPtr::Create();
    ASSERT_TRUE(back->load(CString(path.c_str())));
    EXPECT_EQ(IXMLDOMElementPtr(back->selectSingleNode("/Result/Item"))->getAttribute("Name").Text(), CString("群組&<'\""));
}

// What the layer writes it can load again: control characters that XML 1.0
// forbids are left out of values, tabs and line ends survive an attribute,
// names that are not XML names are refused, and a document that would not
// load again is not saved.
TEST(XmlDom, SavesOnlyWhatLoadsAgain) {
    IXMLDOMDocumentPtr doc = IXMLDOMDocumentPtr::Create();
    IXMLDOMElementPtr root = doc->createElement("Result");
    ASSERT_TRUE(doc->appendChild(root));
    EXPECT_FALSE(doc->createElement("a b"));
    EXPECT_FALSE(root->setAttribute("1x", "v"));
    ASSERT_TRUE(root->setAttribute("V", "a\x01" "b\tc\nd\re\x1f"));
    IXMLDOMElementPtr item = doc->createElement("Item");
    ASSERT_TRUE(item->put_text("x\x02" "y"));
    root->appendChild(item);
    std::string path = TempDir() + "/clean.xml";
    ASSERT_TRUE(doc->save(CString(path.c_str())));
    IXMLDOMDocumentPtr back = IXMLDOMDocumentPtr::Create();
    ASSERT_TRUE(back->load(CString(path.c_str())));
    EXPECT_EQ(back->documentElement()->getAttribute("V").Text(), CString("ab\tc\nd\re"));
    EXPECT_EQ(back->selectSingleNode("/Result/Item")->text(), CString("xy"));

    // A name Big5 cannot write (read from a UTF-8 document) would come out as
    // '?', which no parser takes: the save is refused and the old file stays.
    std::string utf8Path = TempDir() + "/utf8.xml";
    WriteBytes(utf8Path, "<?xml version='1.0' encoding='UTF-8'?><r\xC3\xA9/>");
    IXMLDOMDocumentPtr utf8 = IXMLDOMDocumentPtr::Create();
    ASSERT_TRUE(utf8->load(CString(utf8Path.c_str())));
    EXPECT_FALSE(utf8->save(CString(path.c_str())));
    ASSERT_TRUE(back->load(CString(path.c_str())));
    EXPECT_EQ(back->documentElement()->nodeName(), CString("Result"));
}

// Whatever Big5 text loads writes back as text that loads: a name holding a
// byte of no Big5 character (a stray byte, a lead byte before a byte that
// cannot trail it, a pair code page 950 leaves unmapped) is refused at load.
TEST(XmlDom, WhatLoadsWritesBackAsTextThatLoads) {
    std::vector<std::string> names;
    for (int b = 0x80; b <= 0xFF; ++b) {
        names.push_back(std::string("a") + static_cast<char>(b));
        names.push_back(std::string("a") + static_cast<char>(b) + "b");
        names.push_back(std::string("a") + static_cast<char>(b) + "\xA1");
    }
    names.push_back("a\xC8\x40");  // a pair in range that maps to nothing
    int refused = 0;
    for (const std::string& name : names) {
        for (const std::string& text : {"<R " + name + "='1'/>", "<" + name + "/>", "<R><" + name + ">x</" + name + "></R>"}) {
            IXMLDOMDocumentPtr doc = IXMLDOMDocumentPtr::Create();
            if (!doc->loadXML(CString(text.c_str()))) {
                ++refused;
                continue;
            }
            IXMLDOMDocumentPtr again = IXMLDOMDocumentPtr::Create();
            EXPECT_TRUE(again->loadXML(doc->xml())) << text << " wrote " << doc->xml().GetString();
        }
    }
    EXPECT_GT(refused, 0);
    IXMLDOMDocumentPtr doc = IXMLDOMDocumentPtr::Create();
    EXPECT_FALSE(doc->loadXML("<R a\xFF='1'/>"));
    // In a value the same byte is text like any other, and comes back as itself.
    ASSERT_TRUE(doc->loadXML("<R a='\xFF\xC8\x40&#x10FE01;'/>"));
    EXPECT_EQ(doc->documentElement()->getAttribute("a").Text(), CString("\xFF\xC8\x40\x01"));
    IXMLDOMDocumentPtr again = IXMLDOMDocumentPtr::Create();
    ASSERT_TRUE(again->loadXML(doc->xml()));
    EXPECT_EQ(again->documentElement()->getAttribute("a").Text(), CString("\xFF\xC8\x40\x01"));
}

// The ten codes that share their character with another code come back as
// themselves, not as that other code, whichever way the layer writes them:
// hand-made markup (EscapeText), an attribute and a text set in the DOM, a
// saved file. So does every other pair that has a character.
TEST(XmlDom, EveryMappedPairReadsBackAsItsOwnBytes) {
    std::vector<std::string> texts;
    for (const vxtest::SharedPair& p : vxtest::SharedCharacterPairs()) texts.push_back("a" + p.bytes + "b" + p.bytes);
    std::string all;  // every pair with a character, one after the other
    for (unsigned l = 0x81; l <= 0xFE; ++l)
        for (unsigned t = 0x40; t <= 0xFE; ++t)
            if (vx::big5::IsMappedPair(static_cast<unsigned char>(l), static_cast<unsigned char>(t))) {
                all += static_cast<char>(l);
                all += static_cast<char>(t);
            }
    texts.push_back(all);
    const std::string path = TempDir() + "/pairs.xml";
    for (const std::string& v : texts) {
        SCOPED_TRACE(v.size() > 8 ? "every mapped pair" : testing::PrintToString(v));
        const CString want(v.c_str());
        // Markup the module writes by hand, read by the parser.
        const std::string esc = vx::xml::EscapeText(v);
        IXMLDOMDocumentPtr hand = Load(CString(("<R a='" + esc + "'>" + esc + "</R>").c_str()));
        EXPECT_EQ(hand->documentElement()->getAttribute("a").Text().str(), v);
        EXPECT_EQ(hand->documentElement()->text().str(), v);
        // The DOM: read in place, written as text and read again, saved and loaded.
        IXMLDOMDocumentPtr doc = IXMLDOMDocumentPtr::Create();
        IXMLDOMElementPtr root = doc->createElement("R");
        ASSERT_TRUE(doc->appendChild(root));
        ASSERT_TRUE(root->setAttribute("a", v.c_str()));
        IXMLDOMElementPtr item = doc->createElement("T");
        ASSERT_TRUE(item->put_text(v.c_str()));
        root->appendChild(item);
        EXPECT_EQ(root->getAttribute("a").Text().str(), v);
        EXPECT_EQ(item->text().str(), v);
        IXMLDOMDocumentPtr again = Load(doc->xml());
        EXPECT_EQ(again->documentElement()->getAttribute("a").Text().str(), v);
        EXPECT_EQ(again->selectSingleNode("/R/T")->text().str(), v);
        ASSERT_TRUE(doc->save(CString(path.c_str())));
        IXMLDOMDocumentPtr back = IXMLDOMDocumentPtr::Create();
        ASSERT_TRUE(back->load(CString(path.c_str())));
        EXPECT_EQ(back->documentElement()->getAttribute("a").Text().str(), v);
        EXPECT_EQ(back->selectSingleNode("/R/T")->text().str(), v);
        EXPECT_EQ(want.str(), v);
    }
    // A file written before holds such a pair as it stands: it still loads,
    // and reads as it always did, as the code its character converts back to.
    for (const vxtest::SharedPair& p : vxtest::SharedCharacterPairs()) {
        WriteBytes(path, "<?xml version='1.0' encoding='big5' ?>\n<R a='" + p.bytes + "'>" + p.bytes + "</R>");
        IXMLDOMDocumentPtr old = IXMLDOMDocumentPtr::Create();
        ASSERT_TRUE(old->load(CString(path.c_str()))) << testing::PrintToString(p.bytes);
        EXPECT_EQ(old->documentElement()->getAttribute("a").Text().str(), p.other);
        EXPECT_EQ(old->documentElement()->text().str(), p.other);
    }
}

// Reading attributes through a cursor finds each as getAttribute does, in
// any order: after the last one found, wrapping to the first.
TEST(XmlDom, AttributesReadThroughACursor) {
    IXMLDOMDocumentPtr doc = Load("<r a='1' b='2' c='3'/>");
    vx::xml::XmlElement r = doc->documentElement();
    const void* cursor = nullptr;
    for (const char* name : {"a", "b", "c", "b", "a", "x", "c", "c"}) {
        vx::xml::XmlValue want = r->getAttribute(name);
        vx::xml::XmlValue got = r->getAttributeFrom(name, cursor);
        EXPECT_EQ(got.IsPresent(), want.IsPresent()) << name;
        EXPECT_EQ(got.Text(), want.Text()) << name;
    }
}

TEST(XmlDom, CheckedConversions) {
    struct Case { const char* text; bool i16; int i16v; bool i32; int i32v; bool dbl; double dv; };
    const Case cases[] = {
        {"12", true, 12, true, 12, true, 12.0},
        {" -7 ", true, -7, true, -7, true, -7.0},
        {"40000", false, 0, true, 40000, true, 40000.0},
        {"2147483648", false, 0, false, 0, true, 2147483648.0},
        {"2.5", true, 2, true, 2, true, 2.5},   // halves to even, as the component rounds
        {"3.5", true, 4, true, 4, true, 3.5},
        {"abc", false, 0, false, 0, false, 0},
        {"12abc", false, 0, false, 0, false, 0},
        {"", false, 0, false, 0, false, 0},
    };
    for (const Case& c : cases) {
        vx::xml::XmlValue v{CString(c.text)};
        int16_t a = 99;
        int32_t b = 99;
        double d = 99;
        EXPECT_EQ(v.ToInt16(a), c.i16) << c.text;
        EXPECT_EQ(v.ToInt32(b), c.i32) << c.text;
        EXPECT_EQ(v.ToDouble(d), c.dbl) << c.text;
        EXPECT_EQ(a, c.i16 ? c.i16v : 99) << c.text;
        EXPECT_EQ(b, c.i32 ? c.i32v : 99) << c.text;
        if (c.dbl) {
            EXPECT_DOUBLE_EQ(d, c.dv) << c.text;
        }
    }
    uint32_t u = 0;
    EXPECT_TRUE(vx::xml::XmlValue(CString("-1")).ToUInt32(u));
    EXPECT_EQ(u, 0xFFFFFFFFu);
    int32_t absent = 5;
    EXPECT_FALSE(vx::xml::XmlValue().ToInt32(absent));  // an absent value converts to nothing
    EXPECT_EQ(absent, 5);
}

TEST(XmlDom, RefusesEntitiesDtdsAndBrokenText) {
    IXMLDOMDocumentPtr doc = IXMLDOMDocumentPtr::Create();
    // Predefined entities and character references are decoded.
    ASSERT_TRUE(doc->loadXML("<r a='&amp;&lt;&#65;'/>"));
    EXPECT_EQ(doc->documentElement()->getAttribute("a").Text(), CString("&<A"));
    // External entities are never read; entity declarations are dropped.
    std::string dir = TempDir();
    WriteBytes(dir + "/secret.txt", "SECRET");
    std::string xxe = "<!DOCTYPE r [<!ENTITY x SYSTEM 'file://" + dir + "/secret.txt'>]><r>&x;</r>";
    if (doc->loadXML(CString(xxe.c_str()))) {
        EXPECT_EQ(doc->documentElement()->text().Find("SECRET"), -1);
    }
    // A billion laughs ends at once, with nothing expanded.
    std::string lol = "<!DOCTYPE r [<!ENTITY a 'aaaaaaaaaa'>";
    for (int i = 1; i < 10; ++i) {
        std::string e = "<!ENTITY a" + std::to_string(i) + " '";
        for (int k = 0; k < 10; ++k) e += (i == 1 ? "&a;" : "&a" + std::to_string(i - 1) + ";");
        lol += e + "'>";
    }
    lol += "]><r>&a9;</r>";
    std::time_t t0 = std::time(nullptr);
    if (doc->loadXML(CString(lol.c_str()))) {
        EXPECT_LT(doc->documentElement()->text().GetLength(), 100);
    }
    EXPECT_LT(std::time(nullptr) - t0, 5);
    for (const char* bad : {"", "not xml", "<a><b></a>", "<a>", "<?xml version='1.0'?>"}) {
        EXPECT_FALSE(doc->loadXML(bad)) << bad;
        EXPECT_FALSE(doc->documentElement());
        EXPECT_FALSE(doc->parseErrorReason().IsEmpty());
    }
}

TEST(XmlDom, SaveFailureLeavesTheOldFile) {
    std::string path = TempDir() + "/keep.xml";
    IXMLDOMDocumentPtr doc = Load("<old/>");
    ASSERT_TRUE(doc->save(CString(path.c_str())));
    vx::SetAtomicWriteHookForTest([](std::string_view step, const std::string&) { return step != "rename"; });
    EXPECT_TRUE(doc->loadXML("<new/>"));
    EXPECT_FALSE(doc->save(CString(path.c_str())));
    vx::SetAtomicWriteHookForTest({});
    IXMLDOMDocumentPtr back = IXMLDOMDocumentPtr::Create();
    ASSERT_TRUE(back->load(CString(path.c_str())));
    EXPECT_EQ(back->documentElement()->nodeName(), CString("old"));
}

}  // namespace
