// The property exchange: both modes store and load alike, defaults for absent
// or broken values, sections, enumerators, copying and removal.
#include "xtp/XTPPropExchange.h"

#include <gtest/gtest.h>

namespace {

// Each initial value differs from the default that ExchangeAll passes, so a value lost on the way
// shows up as the default. The text mixes Big5 with markup characters, 70000 needs more than 16
// bits, and dw has all 32 bits set.
struct Values {
    CString s = "群組 & <x>";
    int i = -5;
    LONG l = 70000;
    DWORD dw = 0xFFFFFFFF;
    short sh = -300;
    BOOL b = TRUE;
    double d = 0.1;
    float f = 2.5f;
    CRect rc{1, 2, 3, 4};
    CSize sz{76, 24};
    CPoint pt{-1, 9};
};

// One routine serves both directions: the exchange object decides whether v is read from or
// written to. Names and defaults therefore can't drift apart between storing and loading.
void ExchangeAll(CXTPPropExchange* px, Values& v) {
    PX_String(px, "S", v.s, "");
    PX_Int(px, "I", v.i, 0);
    PX_Long(px, "L", v.l, 0);
    PX_DWord(px, "DW", v.dw, 0);
    PX_Short(px, "SH", v.sh, 0);
    PX_Bool(px, "B", v.b, FALSE);
    PX_Double(px, "D", v.d, 0);
    PX_Float(px, "F", v.f, 0);
    PX_Rect(px, "RC", v.rc, CRect());
    PX_Size(px, "SZ", v.sz, CSize());
    PX_Point(px, "PT", v.pt, CPoint());
}

void ExpectSame(const Values& a, const Values& b) {
    EXPECT_EQ(a.s, b.s);
    EXPECT_EQ(a.i, b.i);
    EXPECT_EQ(a.l, b.l);
    EXPECT_EQ(a.dw, b.dw);
    EXPECT_EQ(a.sh, b.sh);
    EXPECT_EQ(a.b, b.b);
    // Exact equality: the stored text of 0.1 must carry enough digits to parse back to the very
    // same double.
    EXPECT_EQ(a.d, b.d);
    EXPECT_EQ(a.f, b.f);
    EXPECT_TRUE(a.rc == b.rc);
    EXPECT_EQ(a.sz.cx, b.sz.cx);
    EXPECT_EQ(a.sz.cy, b.sz.cy);
    EXPECT_EQ(a.pt.x, b.pt.x);
    EXPECT_EQ(a.pt.y, b.pt.y);
}

TEST(PropExchange, StoringThenLoadingGivesTheSameValuesInBothModes) {
    for (BOOL compact : {TRUE, FALSE}) {
        // The first constructor argument picks the direction: FALSE stores, TRUE loads.
        CXTPPropExchangeXMLNode out(FALSE, nullptr, "Order");
        out.SetCompactMode(compact);
        Values v;
        ExchangeAll(&out, v);
        CString xml = out.GetXML();
        EXPECT_EQ(xml.Find("<Order"), 0) << xml.GetString();
        // Compact mode writes values as attributes, so "S=" occurs only there. Find gives -1 when
        // it is absent, and a match can't be at 0 because the text starts with "<Order".
        EXPECT_EQ(xml.Find("S=") > 0, compact != FALSE) << xml.GetString();

        CXTPPropExchangeXMLNode in(TRUE, nullptr, "Order");
        ASSERT_TRUE(in.LoadFromString(xml));
        ASSERT_TRUE(in.OnBeforeExchange());
        // The loading side has to use the mode the text was stored in, or it would look for
        // attributes where there are elements.
        in.SetCompactMode(compact);
        Values back;
        // A fresh Values already equals v through its initializers. Without this wipe the
        // comparison would pass even if nothing were loaded.
        back.s = "";
        back.i = 0, back.l = 0, back.dw = 0, back.sh = 0, back.b = FALSE, back.d = 0, back.f = 0;
        back.rc = CRect(), back.sz = CSize(), back.pt = CPoint();
        ExchangeAll(&in, back);
        ExpectSame(v, back);
    }
}

TEST(PropExchange, AbsentAndBrokenValuesTakeTheDefault) {
    CXTPPropExchangeXMLNode px(TRUE, nullptr, "Item");
    // Each attribute but DW is broken in its own way: no number, 40000 above the short maximum of
    // 32767, an exponent without digits, and three numbers where a rectangle needs four.
    ASSERT_TRUE(px.LoadFromString("<Item I='x' DW='12' SH='40000' D='1.5e' RC='1,2,3'/>"));
    ASSERT_TRUE(px.OnBeforeExchange());
    px.SetCompactMode(TRUE);
    int i = 7;
    EXPECT_FALSE(PX_Int(&px, "I", i, -1));
    EXPECT_EQ(i, -1);
    int kept = 7;
    EXPECT_FALSE(PX_Int(&px, "Missing", kept));  // without a default the value stays
    EXPECT_EQ(kept, 7);
    DWORD dw = 0;
    EXPECT_TRUE(PX_DWord(&px, "DW", dw, 0xFFFFFFFF));
    EXPECT_EQ(dw, 12u);
    short sh = 1;
    EXPECT_FALSE(PX_Short(&px, "SH", sh, 3));
    EXPECT_EQ(sh, 3);
    double d = 0;
    EXPECT_FALSE(PX_Double(&px, "D", d, 0.05));
    EXPECT_EQ(d, 0.05);
    // Starts non-zero, so a null rectangle afterwards proves that the default was written over it.
    CRect rc(9, 9, 9, 9);
    EXPECT_FALSE(PX_Rect(&px, "RC", rc, CRect()));
    EXPECT_TRUE(rc.IsRectNull());
    CString s = "old";
    EXPECT_FALSE(PX_String(&px, "Missing", s, "def"));
    EXPECT_EQ(s, CString("def"));
}

TEST(PropExchange, LoadingFailsCleanly) {
    // In turn: empty text, text without markup, a root of another name, and an element that is
    // never closed.
    for (const char* text : {"", "garbage", "<Other/>", "<Item>"}) {
        CXTPPropExchangeXMLNode px(TRUE, nullptr, "Item");
        // Either call may report the failure; OnBeforeExchange is not reached when the text itself
        // does not load.
        BOOL ok = px.LoadFromString(text) && px.OnBeforeExchange();
        EXPECT_FALSE(ok) << text;
        // Whatever failed, the node answers with defaults and empty sections.
        int v = 1;
        PX_Int(&px, "A", v, 5);
        EXPECT_EQ(v, 5);
        // Asking for a section while loading must not create it, which the next check confirms.
        CXTPPropExchangeSection sec(px.GetSection("X"));
        EXPECT_FALSE(px.IsSectionExists("X"));
        CXTPPropExchangeEnumeratorPtr e(px.GetEnumerator("Item"));
        // A null start position means a walk loop runs zero times.
        EXPECT_EQ(e->GetPosition(0, TRUE), nullptr);
        EXPECT_TRUE(px.GetXML().IsEmpty());
    }
}

TEST(PropExchange, EnumeratesSectionsAndRemovesWhileWalking) {
    CXTPPropExchangeXMLNode px(TRUE, nullptr, "Menu");
    ASSERT_TRUE(px.LoadFromString("<Menu><MenuItem type='1'/><Other/><MenuItem type='2'/><MenuItem type='4'>"
                                  "<MenuItem type='8'/></MenuItem></Menu>"));
    ASSERT_TRUE(px.OnBeforeExchange());
    CXTPPropExchangeEnumeratorPtr e(px.GetEnumerator("MenuItem"));
    POSITION pos = e->GetPosition(0, TRUE);
    std::vector<int> seen;
    while (pos) {
        // GetNext moves pos on before the section is used, so removing the current section below
        // leaves the walk with a valid position.
        CXTPPropExchangeSection sec(e->GetNext(pos));
        int type = 0;
        PX_Int(&sec, "type", type, 0);
        seen.push_back(type);
        if (type == 2) {
            EXPECT_TRUE(px.RemoveSection(&sec));
        }
    }
    // Only direct children count: type 8 sits inside another MenuItem and is not visited, and type
    // 4 is still reached after 2 was removed.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(px.GetXML(), CString("<Menu><MenuItem type=\"1\"/><Other/><MenuItem type=\"4\"><MenuItem type=\"8\"/></MenuItem></Menu>"));
    EXPECT_TRUE(px.IsSectionExists("Other"));
}

TEST(PropExchange, SectionsPutSectionAndStoringEnumerators) {
    CXTPPropExchangeXMLNode src(TRUE, nullptr, "WQConfig");
    ASSERT_TRUE(src.LoadFromString("<WQConfig><GroupDocs SupportTrade='2'><GroupDoc type='2' ID='7'><X/></GroupDoc>"
                                   "</GroupDocs></WQConfig>"));
    ASSERT_TRUE(src.OnBeforeExchange());
    src.SetCompactMode(TRUE);
    CXTPPropExchangeSection docs(src.GetSection("GroupDocs"));
    DWORD support = 0;
    PX_DWord(&docs, "SupportTrade", support, 0xFFFFFFFF);  // the child took compact mode
    EXPECT_EQ(support, 2u);

    CXTPPropExchangeXMLNode out(FALSE, nullptr, "GroupDocs");
    out.SetCompactMode(TRUE);
    CXTPPropExchangeEnumeratorPtr e(docs->GetEnumerator("GroupDoc"));
    POSITION pos = e->GetPosition(0, TRUE);
    while (pos) {
        CXTPPropExchangeSection doc(e->GetNext(pos));
        // The copy takes the whole subtree, both attributes and the nested X, as the final text
        // shows.
        EXPECT_TRUE(out.PutSection(&doc));
    }
    int initDoc = 7;
    // Stored after a child was added, yet it still lands as an attribute on the root.
    PX_Int(&out, "InitDoc", initDoc, -1);
    {
        CXTPPropExchangeSection grp(out.GetSection("Trade"));
        CString text = "交易";
        PX_String(&grp, "Text", text, "");
        CXTPPropExchangeEnumeratorPtr w(grp->GetEnumerator("PopupMenu"));
        // When storing, the first argument is the number of elements to write; the loading walks
        // pass 0.
        POSITION p = w->GetPosition(2, TRUE);
        int n = 0;
        while (p) {
            CXTPPropExchangeSection item(w->GetNext(p));
            // Writes n before it is raised: 0 in the first PopupMenu, 1 in the second, and the
            // loop ends with n at 2.
            PX_Int(&item, "n", n, -1);
            ++n;
        }
        EXPECT_EQ(n, 2);
    }
    EXPECT_EQ(out.GetXML(), CString("<GroupDocs InitDoc=\"7\"><GroupDoc type=\"2\" ID=\"7\"><X/></GroupDoc>"
                                    "<Trade Text=\"交易\"><PopupMenu n=\"0\"/><PopupMenu n=\"1\"/></Trade></GroupDocs>"));
    // The source is unchanged by the copy.
    EXPECT_TRUE(docs->IsSectionExists("GroupDoc"));
    EXPECT_NE(out.GetXML(TRUE).Find("\n"), -1);
}

TEST(PropExchange, ElementModeTextsAndFiles) {
    CXTPPropExchangeXMLNode px(TRUE, nullptr, "Item");
    ASSERT_TRUE(px.LoadFromString("<Item FooterID='1'><Footer><Url>\r\n\thttp://x</Url><Text>a<b>c</b></Text></Footer></Item>"));
    ASSERT_TRUE(px.IsSectionExists("Footer"));
    CXTPPropExchangeSection f(px.GetSection("Footer"));
    // Element mode is set on this section alone, so Url and Text are looked up as child elements.
    f->SetCompactMode(FALSE);
    CString url, text;
    PX_String(&f, "Url", url, "");
    PX_String(&f, "Text", text, "");
    EXPECT_EQ(url, CString("\n\thttp://x"));  // XML reads a CR LF as one LF
    // The text of nested elements is joined in document order: "a" plus "c" from the inner b.
    EXPECT_EQ(text, CString("ac"));
    // The node's text spans all descendants, while the FooterID attribute adds nothing.
    EXPECT_EQ(px.GetSectionNode()->text(), CString("\n\thttp://xac"));
}

}  // namespace

namespace {
TEST(PropExchange, FindsRunTimeClassesByName)
{
    // The lookup must yield the same class object that RUNTIME_CLASS names, compared by pointer;
    // an unknown or null name yields null.
    EXPECT_EQ(CXTPPropExchange::FindRuntimeClass("CObject"), RUNTIME_CLASS(CObject));
    EXPECT_EQ(CXTPPropExchange::FindRuntimeClass("NoSuchClass"), nullptr);
    EXPECT_EQ(CXTPPropExchange::FindRuntimeClass(nullptr), nullptr);
}
}  // namespace
