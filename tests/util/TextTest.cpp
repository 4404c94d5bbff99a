/*
 * Runs fixed tables through the text conversions: code points to UTF-8 and back, Windows-1252
 * course text and marked UTF-16 author text to UTF-8, then trimming and ASCII letter case. Author
 * text without a UTF-16 mark is expected to decode as course text does, so the two decoders share
 * some rows. The tests keep no common state and can run in any order.
 */
#include <gtest/gtest.h>

#include "course/TextDecoding.h"
#include "util/Cp1252.h"
#include "util/Text.h"
#include "util/Utf8.h"

namespace orvane {
namespace {

TEST(Utf8, CodePointsAreWrittenAndNonCharactersBecomeTheReplacementCharacter) {
    // Rows sit on both sides of each change in length: 0x7F takes one byte and 0x80 two, 0x7FF two
    // and 0x800 three, 0xFFFF three and 0x10000 four. 0xFFFF is written as itself; only surrogates
    // and values above 0x10FFFF are replaced.
    const struct {
        char32_t c;
        const char* utf8;
    } cases[] = {
        {U'A', "A"},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0x20AC, "\xE2\x82\xAC"},
        {0xD7FF, "\xED\x9F\xBF"},
        {0xD800, "\xEF\xBF\xBD"},  // lone surrogates, high and low
        {0xDBFF, "\xEF\xBF\xBD"},
        {0xDC00, "\xEF\xBF\xBD"},
        {0xDFFF, "\xEF\xBF\xBD"},
        {0xE000, "\xEE\x80\x80"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
        {0x110000, "\xEF\xBF\xBD"},
        {0xFFFFFFFF, "\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        // Starts non-empty, so that overwriting instead of appending would fail.
        std::string out = "x";
        AppendUtf8(out, c.c);
        EXPECT_EQ(out, std::string("x") + c.utf8) << std::hex << std::uint32_t(c.c);
        // What is written reads back, a replacement as a replacement.
        const std::u32string back = Utf8ToU32(c.utf8);
        ASSERT_EQ(back.size(), 1u);
        EXPECT_EQ(CharToUtf8(back[0]), c.utf8);
    }
}

TEST(Utf8, CourseTextInWindows1252BecomesUtf8) {
    const struct {
        const char* bytes;
        const char* utf8;
    } cases[] = {
        {"plain", "plain"},
        {"caf\xE9", "caf\xC3\xA9"},
        {"\x80 \x9F \xA0", "\xE2\x82\xAC \xC5\xB8 \xC2\xA0"},
        {"\x81\x8D", "\xC2\x81\xC2\x8D"},  // undefined bytes: the C1 control of that value
        {"\xEF\xBB\xBFok", "ok"},          // valid UTF-8 stays, without its mark
        {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},  // an encoded surrogate is no UTF-8
    };
    for (const auto& c : cases) EXPECT_EQ(DecodeCourseText(c.bytes), c.utf8) << c.bytes;
    // The five undefined bytes decode to a character but do not come back: CharToCp1252 answers -1
    // for it.
    for (int b = 0; b < 256; ++b) {
        const char32_t c = Cp1252ToChar(static_cast<unsigned char>(b));
        const bool undefined = b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
        EXPECT_EQ(CharToCp1252(c), undefined ? -1 : b) << b;
    }
}

TEST(Text, AuthorTextReadsUtf16WithItsMark) {
    // Builds by count, since a literal read as a C string would end at the first zero byte.
    auto bytes = [](std::initializer_list<int> values) {
        std::string out;
        for (int v : values) out += char(v);
        return out;
    };
    // The pair D83D DE00 is 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
    const struct {
        std::string bytes, utf8;
    } cases[] = {
        {bytes({0xFF, 0xFE, 'c', 0, 0xE9, 0, '\r', 0, '\n', 0}), "c\xC3\xA9\r\n"},  // little-endian
        {bytes({0xFE, 0xFF, 0, 'c', 0, 0xE9}), "c\xC3\xA9"},                        // big-endian
        {bytes({0xFF, 0xFE, 0x3D, 0xD8, 0x00, 0xDE}), "\xF0\x9F\x98\x80"},  // a surrogate pair
        {bytes({0xFF, 0xFE, 0x3D, 0xD8, 'a', 0}),
         "\xEF\xBF\xBD"
         "a"},                                                // an unpaired high
        {bytes({0xFF, 0xFE, 0x00, 0xDE}), "\xEF\xBF\xBD"},    // a lone low
        {bytes({0xFF, 0xFE, 'a', 0, 'b'}), "a\xEF\xBF\xBD"},  // an odd last byte
        {bytes({0xFF, 0xFE}), ""},
        {"caf\xE9", "caf\xC3\xA9"},  // no mark: as a course's text
        {"\xEF\xBB\xBFok", "ok"},
    };
    for (const auto& c : cases) EXPECT_EQ(DecodeAuthorText(c.bytes), c.utf8) << c.bytes;
}

TEST(Text, TrimAndLetterCase) {
    EXPECT_EQ(TrimBlanks(" \t a b \t"), "a b");
    EXPECT_EQ(TrimBlanks("\r\na\n"), "\r\na\n");
    EXPECT_EQ(TrimSpace(" \r\n\ta b\r\n "), "a b");
    EXPECT_EQ(TrimSpace(" \r\n"), "");
    // '@' and '[' stand just outside A to Z, and the bytes of the accented letters must stay as
    // they are.
    EXPECT_EQ(LowerAscii("MixED \xC3\x89t\xC3\xA9 Z@["), "mixed \xC3\x89t\xC3\xA9 z@[");
    EXPECT_TRUE(EqualsNoCase(".ToolTip", ".tooltip"));
    EXPECT_FALSE(EqualsNoCase("\xC3\x89", "\xC3\xA9"));
    EXPECT_FALSE(EqualsNoCase("ab", "abc"));
}

}  // namespace
}  // namespace orvane
