#include "win/String.h"

#include <gtest/gtest.h>

#include "support/SharedBig5Pairs.h"

#include <cstring>
#include <string>
#include <utility>

TEST(Format, ZeroPadsStringsAsTheOriginalPlatform) {
    EXPECT_EQ(vx::Format("%04s", "5"), "0005");
    EXPECT_EQ(vx::Format("%-4s|", "5"), "5   |");
    EXPECT_EQ(vx::Format("%6s", "ab"), "    ab");
}

TEST(Format, IntegerLengthsFollowTheWindowsDataModel) {
    LONG l = -5;
    DWORD dw = 0xFFFFFFFFu;
    long long big = 1234567890123LL;
    EXPECT_EQ(vx::Format("%ld %lu", l, dw), "-5 4294967295");
    EXPECT_EQ(vx::Format("%I64d %lld", big, big), "1234567890123 1234567890123");
    EXPECT_EQ(vx::Format("%hd", 70000), "4464");
    EXPECT_EQ(vx::Format("%.2lf|%5.1f|%%|%c", 1.005, 2.25, 'x'), "1.00|  2.2|%|x");
    EXPECT_EQ(vx::Format("%*d|%-*d|", 4, 7, 3, 8), "   7|8  |");
}

TEST(CString, SearchesStepOverDoubleByteCharacters) {
    // "許" is B3 5C in Big5: its trail byte is a backslash.
    CString path("C:\\許功蓋\\file.txt");
    EXPECT_EQ(path.ReverseFind('\\'), 9);
    CString name("許");
    EXPECT_EQ(name.Find('\\'), -1);
    CString s("功\\");
    EXPECT_EQ(s.Find('\\'), 2);
    CString t("蓋");
    t.TrimRight('\\');
    EXPECT_EQ(t.GetLength(), 2);
}

TEST(CString, ExtractionClampsAndTrims) {
    CString s("  abc def  ");
    s.Trim();
    EXPECT_EQ(s, "abc def");
    EXPECT_EQ(s.Left(100), "abc def");
    EXPECT_EQ(s.Mid(4), "def");
    EXPECT_EQ(s.Mid(10), "");
    EXPECT_EQ(s.Right(3), "def");
    EXPECT_EQ(s.Mid(-1, 3), "abc");
    CString u("aBc");
    EXPECT_EQ(u.CompareNoCase("ABC"), 0);
    EXPECT_EQ(CString("a;b;;c").Replace(";", ","), 3);
    int pos = 0;
    CString list("x,y,,z");
    EXPECT_EQ(list.Tokenize(",", pos), "x");
    EXPECT_EQ(list.Tokenize(",", pos), "y");
    EXPECT_EQ(list.Tokenize(",", pos), "z");
    EXPECT_EQ(list.Tokenize(",", pos), "");
    EXPECT_EQ(pos, -1);
}

TEST(CString, BufferAccessAndFormat) {
    CString s;
    char* p = s.GetBuffer(10);
    std::strcpy(p, "hello");
    s.ReleaseBuffer();
    EXPECT_EQ(s.GetLength(), 5);
    s.Format("%s-%04d", "id", 42);
    EXPECT_EQ(s, "id-0042");
    s.AppendFormat("/%X", 255);
    EXPECT_EQ(s, "id-0042/FF");
    CString field;
    EXPECT_TRUE(AfxExtractSubString(field, "a\nbb\nccc", 1));
    EXPECT_EQ(field, "bb");
    EXPECT_FALSE(AfxExtractSubString(field, "a\nbb", 3));
    // A '\0' separator never steps past the end of the text.
    const std::string heap = "abc";
    EXPECT_TRUE(AfxExtractSubString(field, heap.c_str(), 0, '\0'));
    EXPECT_EQ(field, "abc");
    EXPECT_FALSE(AfxExtractSubString(field, heap.c_str(), 1, '\0'));
}

TEST(Big5, ALeadByteTakesOnlyATrailByte) {
    // A4 27: a lead byte before a quote is a stray byte, and the quote is seen.
    const std::string stray = "a\xA4'b";
    EXPECT_EQ(vx::big5::CharLen(stray, 1), 1u);
    EXPECT_EQ(vx::big5::Find(stray, '\''), 2u);
    EXPECT_EQ(vx::big5::CharLen("\xA4\xA4", 0), 2u);   // 中
    EXPECT_EQ(vx::big5::CharLen("\xB3\x5C", 0), 2u);   // 許, trail in 0x40..0x7E
    EXPECT_EQ(vx::big5::CharLen("\xA4\xA0", 0), 1u);   // 0xA0 is no trail
    EXPECT_EQ(vx::big5::CharLen("\xA4", 0), 1u);        // no byte after it
    EXPECT_TRUE(vx::big5::IsMappedPair(0xA4, 0xA4));
    EXPECT_FALSE(vx::big5::IsMappedPair(0xA4, 0x27));
    EXPECT_FALSE(vx::big5::IsMappedPair(0x80, 0x40));
}

// Ten mapped pairs share their character with another code and so do not
// convert back to themselves; every other mapped pair does.
TEST(Big5, OnlyTheSharedCharacterPairsConvertBackToAnotherCode) {
    std::vector<std::string> lossy;
    for (unsigned l = 0x81; l <= 0xFE; ++l)
        for (unsigned t = 0x40; t <= 0xFE; ++t) {
            const auto lead = static_cast<unsigned char>(l), trail = static_cast<unsigned char>(t);
            if (vx::big5::IsRoundTripPair(lead, trail)) {
                EXPECT_TRUE(vx::big5::IsMappedPair(lead, trail));
            }
            if (vx::big5::IsMappedPair(lead, trail) && !vx::big5::IsRoundTripPair(lead, trail))
                lossy.push_back(std::string{static_cast<char>(l), static_cast<char>(t)});
        }
    std::vector<std::string> shared;
    for (const vxtest::SharedPair& p : vxtest::SharedCharacterPairs()) {
        shared.push_back(p.bytes);
        // Each converts to the character of its partner, which converts back to the partner.
        EXPECT_EQ(vx::big5::FromUtf8(vx::big5::ToUtf8(p.bytes)), p.other);
        EXPECT_TRUE(vx::big5::IsRoundTripPair(static_cast<unsigned char>(p.other[0]), static_cast<unsigned char>(p.other[1])));
    }
    EXPECT_EQ(lossy, shared);
    EXPECT_FALSE(vx::big5::IsRoundTripPair(0xA3, 0xC0));  // unmapped
}

TEST(Big5, ComparesWithoutCaseAsTheLoweredTextsCompare) {
    // Each pair compares as strcmp of the two texts lowered (letters only,
    // never the trail byte of a double-byte character), its sign only.
    const std::string nul("ab\0c", 4);
    struct Case {
        std::string a, b;
        int want;
    } cases[] = {
        {"TS1", "ts1", 0},
        {"abc", "abd", -1},
        {"abd", "ABC", 1},
        {"ab", "abc", -1},
        {"", "", 0},
        {"", "a", -1},
        {"\xA4\x41", "\xA4\x61", -1},  // trail bytes 'A' and 'a' stay as they are
        {"\xA4'A", "\xA4'a", 0},         // a stray lead byte: the letter after it is lowered
        {"\xB3\x5CZ", "\xB3\x5Cz", 0},   // a letter after a whole character is lowered
        {"Z", "\xA4\xA4", -1},            // bytes compare unsigned
        {nul, "AB", 0},                    // the texts end at a zero byte, as in strcmp
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vx::big5::CompareNoCase(c.a, c.b), c.want) << c.a << " | " << c.b;
        EXPECT_EQ(vx::big5::CompareNoCase(c.b, c.a), -c.want) << c.b << " | " << c.a;
    }
}

TEST(Big5, ConvertsBothWays) {
    std::string big5 = "新細明體";  // stored as CP950 by the compiler
    EXPECT_EQ(big5.size(), 8u);
    EXPECT_EQ(vx::big5::ToUtf8(big5), std::string(reinterpret_cast<const char*>(u8"新細明體")));
    EXPECT_EQ(vx::big5::FromUtf8(reinterpret_cast<const char*>(u8"許功蓋")), "許功蓋");
    EXPECT_EQ(vx::big5::FromUtf16(vx::big5::ToUtf16("張股abc")), "張股abc");
    EXPECT_EQ(vx::big5::SafePrefixLen("ab許", 3), 2u);
}

// Texts on both sides of the 19 bytes a CString holds inside itself.
TEST(CString, TextsAroundTheInlineLengthKeepEveryByte) {
    for (size_t len : {0u, 1u, 15u, 16u, 18u, 19u, 20u, 21u, 23u, 24u, 47u, 48u, 100u}) {
        std::string want;
        for (size_t i = 0; i < len; ++i) want += static_cast<char>(i % 7 == 3 ? '\0' : i % 5 == 1 ? '\xA4' : 'a' + i % 26);
        CString s(want.data(), static_cast<int>(want.size()));
        ASSERT_EQ(s.str(), want) << len;
        ASSERT_EQ(s.GetString()[len], '\0') << len;

        CString copy = s;
        CString moved = std::move(copy);
        EXPECT_EQ(moved.str(), want) << len;
        EXPECT_TRUE(copy.IsEmpty()) << len;  // NOLINT(bugprone-use-after-move): a moved text is left empty
        copy = moved;
        EXPECT_EQ(copy.str(), want) << len;

        // Built a byte at a time, as the readers do, across the inline limit.
        CString grown;
        for (char c : want) grown.AppendChar(c);
        EXPECT_EQ(grown.str(), want) << len;

        CString twice = s;
        twice += twice;
        EXPECT_EQ(twice.str(), want + want) << len;

        CString cut = s;
        cut.Delete(0, static_cast<int>(len / 2));
        EXPECT_EQ(cut.str(), want.substr(len / 2)) << len;
        EXPECT_EQ(std::hash<CString>()(s), std::hash<std::string>()(want)) << len;
    }
}

// A text given its own bytes: the source stays whole until it is copied.
TEST(CString, OwnBytesAssignedAndInsertedReadWhole) {
    for (const char* text : {"0-2330.TW-A00001", "0-2330.TW-A00001-0001-000123", "abc"}) {
        const std::string t(text);
        CString s(text);
        s = s.GetString() + 1;  // a tail of itself
        EXPECT_EQ(s.str(), t.substr(1)) << text;

        CString ins(text);
        ins.Insert(1, ins.GetString());  // itself, into itself
        EXPECT_EQ(ins.str(), t.substr(0, 1) + t + t.substr(1)) << text;

        CString buf(text);
        char* p = buf.GetBuffer(40);
        std::memcpy(p, "0123456789012345678901234567890123456789", 40);
        p[40] = '\0';
        buf.ReleaseBuffer();
        EXPECT_EQ(buf.GetLength(), 40) << text;
        buf.GetBufferSetLength(5);
        EXPECT_EQ(buf.str(), "01234") << text;
    }
}
