/*
 * Feeds RTF strings to ReadRtf and checks the document it returns: its text, its paragraph starts
 * and the formatting of the run at a chosen character index. Besides regular samples there are
 * damaged input, out-of-range values, nesting beyond the cap and random input, for which the
 * reader still has to return a well-formed document. The last test covers the UTF-8 conversions
 * alone.
 */
#include "richtext/RtfReader.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "RtfTestUtil.h"

namespace orvane {
namespace {

using rtftest::ExpectWellFormed;
using rtftest::Plain;
using rtftest::RunAt;

TEST(RtfReader, ReadsFontsSizesColoursAndParagraphs) {
    const std::string rtf =
        "{\\rtf1\\ansi\\deff1{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
        "{\\f1\\froman{\\*\\panose 02020603050405020304}Times New Roman;}}"
        "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
        "{\\stylesheet{\\s1 Heading;}}"
        "\\pard\\plain {\\f0\\fs20\\b Ann:}\\par\n"
        "{\\fs28 plain \\cf2 blue\\cf0  \\i it\\i0  \\ul u\\ulnone }\\par\n"
        "last}";
    RtfDocument doc = ReadRtf(rtf);
    ExpectWellFormed(doc);
    EXPECT_EQ(Plain(doc), "Ann:\nplain blue it u\nlast");
    // Each later start is the index just after a line break: the breaks are at 4 and 20, so
    // paragraphs begin at 5 and 21. RunAt below takes indexes into the same text.
    EXPECT_EQ(doc.paragraphStarts, (std::vector<std::int32_t>{0, 5, 21}));

    const RtfRun& ann = RunAt(doc, 0);
    EXPECT_EQ(ann.font, "Arial");
    EXPECT_EQ(ann.halfPoints, 20);
    EXPECT_TRUE(ann.bold);
    EXPECT_FALSE(ann.hasColour);
    EXPECT_EQ(ann.length, 4);  // the paragraph end is outside the group

    const RtfRun& plain = RunAt(doc, 5);
    EXPECT_EQ(plain.font, "Times New Roman");  // \deff1
    EXPECT_EQ(plain.halfPoints, 28);
    EXPECT_FALSE(plain.bold);
    const RtfRun& blue = RunAt(doc, 11);
    EXPECT_TRUE(blue.hasColour);
    // Red sits in the lowest byte and blue in the third, so pure blue is 255 * 65536 and pure red
    // would be plain 255.
    EXPECT_EQ(blue.colour, 255u * 65536u);
    EXPECT_EQ(blue.length, 4);
    EXPECT_TRUE(RunAt(doc, 16).italic);
    EXPECT_TRUE(RunAt(doc, 19).underline);
    EXPECT_EQ(RunAt(doc, 21).halfPoints, 24);  // outside the group again
}

TEST(RtfReader, CharactersTable) {
    const std::vector<std::pair<std::string, std::u32string>> cases = {
        {"caf\\'e9 \\'80", U"café €"},           // \'hh in cp1252
        {"caf\xE9", U"café"},                    // raw 8-bit text is cp1252 too
        {"\\u252?\\u-4064?", U"ü\uF020"},        // signed 16-bit
        {"\\u252\\'fcx", U"üx"},                 // \'hh fallback skipped
        {"{\\uc2\\u26085\\'93\\'fa}x", U"日x"},  // two fallback bytes
        {"\\uc0\\u26085 x", U"日x"},             // none
        {"\\u-10179?\\u-8704?", U"😀"},           // surrogate pair
        {"\\u-10179?x", U"\uFFFDx"},             // lone high surrogate
        {"\\u-8704?", U"\uFFFD"},                // lone low surrogate
        {"\\u128512?", U"😀"},                    // unsigned code point, as some writers do
        {"a\\tab b\\line c", U"a\tb\u2028c"},
        {"\\\\\\{\\}\\~\\-\\_", U"\\{}\u00A0\u2011"},
        {"\\emdash\\lquote x\\rquote", U"\u2014\u2018x\u2019"},
        {"a\\\nb", U"a\nb"},  // \<newline> is \par
        {"{\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt shown}}", U"shown"},
        {"a\\bin3 {}\\b", U"ab"},
    };
    for (const auto& [body, text] : cases) {
        SCOPED_TRACE(body);
        // The space after \ansi ends that word; without it a body that starts with letters would
        // run into its name.
        RtfDocument doc = ReadRtf("{\\rtf1\\ansi " + body + "}");
        ExpectWellFormed(doc);
        EXPECT_EQ(doc.text, text);
    }
}

TEST(RtfReader, MalformedInputTable) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"plain text, no RTF", "plain text, no RTF"},
        {"{\\rtf1 never closed", "never closed"},
        {"}}}{\\rtf1 a}}}b", "ab"},
        {"{\\rtf1 a\\'4", "a"},
        {"{\\rtf1 a\\'", "a"},
        {"{\\rtf1 a\\", "a"},
        {"{\\rtf1 a\\u", "a"},
        {"{\\rtf1 \\u99999999999 x}", "\xEF\xBF\xBD"},  // out of range: U+FFFD, fallback skipped
        {"{\\rtf1 \\fs99999999999999 a\\fs-5 b}", "ab"},
        {"{\\rtf1 \\uc99999999 \\u65 abc}d", "Ad"},  // the skip ends with the group
        {"{\\rtf1 \\uc-3 \\u65 bc}", "Abc"},
        {"{\\rtf1{\\*\\unknown secret {nested}}visible}", "visible"},
        {"{\\rtf1{\\info{\\title T}{\\author A}}body}", "body"},
        {"{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Unclosed", ""},
        {"{\\rtf1{\\colortbl;\\red999\\green-4;}\\cf1 x\\cf7 y\\cf-1 z}", "xyz"},
        {"{\\rtf1 \\cf x}", "x"},
        {"{\\rtf1 \\bin999999999999 abc}", ""},
    };
    for (const auto& [rtf, text] : cases) {
        SCOPED_TRACE(rtf);
        RtfDocument doc = ReadRtf(rtf);
        ExpectWellFormed(doc);
        EXPECT_EQ(Plain(doc), text);
    }
}

TEST(RtfReader, ColourTableEntriesAreClampedAndAutoIsNoColour) {
    // The empty first entry is index 0, the automatic colour. In entry 1, 999 is clamped to 255
    // and -4 to 0; a component that is not given, as in entry 2, counts as 0.
    RtfDocument doc =
        ReadRtf("{\\rtf1{\\colortbl;\\red999\\green-4;\\red1;}\\cf1 x\\cf0 y\\cf2 z\\cf9 w}");
    EXPECT_EQ(Plain(doc), "xyzw");
    EXPECT_TRUE(RunAt(doc, 0).hasColour);
    EXPECT_EQ(RunAt(doc, 0).colour, 255u);
    EXPECT_FALSE(RunAt(doc, 1).hasColour);
    EXPECT_EQ(RunAt(doc, 2).colour, 1u);
    EXPECT_FALSE(RunAt(doc, 3).hasColour);  // beyond the table
}

TEST(RtfReader, DeepNestingIsCappedAndReadsOn) {
    const int depth = 200000;
    std::string rtf =
        "{\\rtf1 " + std::string(depth, '{') + "\\b x" + std::string(depth, '}') + "y}";
    RtfDocument doc = ReadRtf(rtf);
    ExpectWellFormed(doc);
    EXPECT_EQ(Plain(doc), "xy");
    // y lies outside the groups around \b, so bold must not leak to it even past the cap; whether
    // x is bold at that depth is left open.
    EXPECT_FALSE(RunAt(doc, 1).bold);

    // Just below the cap, formatting still applies and is undone by the group's end.
    std::string kept = "{\\rtf1 " + std::string(kRtfMaxDepth - 2, '{') + "\\b x" +
                       std::string(kRtfMaxDepth - 2, '}') + "y}";
    // With the outer group, kRtfMaxDepth - 1 groups are open at x.
    doc = ReadRtf(kept);
    EXPECT_EQ(Plain(doc), "xy");
    EXPECT_TRUE(RunAt(doc, 0).bold);
    EXPECT_FALSE(RunAt(doc, 1).bold);
}

TEST(RtfReader, TrailingParGivesAnEmptyLastParagraph) {
    RtfDocument doc = ReadRtf("{\\rtf1 a\\par}");
    EXPECT_EQ(Plain(doc), "a\n");
    // The second start equals the text length, 2: the paragraph after the final \par exists but
    // holds no characters.
    EXPECT_EQ(doc.paragraphStarts, (std::vector<std::int32_t>{0, 2}));
    doc = ReadRtf("{\\rtf1 }");
    EXPECT_TRUE(doc.runs.empty());
    EXPECT_EQ(doc.paragraphStarts, (std::vector<std::int32_t>{0}));
}

// Random bytes drawn from RTF's own alphabet: whatever comes, the reader returns a document
// that keeps its promises.
TEST(RtfReader, RandomInputKeepsTheDocumentWellFormed) {
    const std::vector<std::string> pieces = {
        "{",     "}",    "\\",  "\\par ", "\\u",  "-",   "1",         "9",          "\\'",
        "e",     "\\uc", "\\b", "\\fs",   "\\cf", "\\*", "\\fonttbl", "\\colortbl", ";",
        "\\red", "\\f",  "x",   " ",      "\xC3", "\n",  "\\bin",     "\\plain",    "\\~",
    };
    // The fixed seed replays the same inputs on each run, so a failure can be reproduced.
    std::mt19937 rng(12345);
    for (int round = 0; round < 2000; ++round) {
        std::string rtf;
        int n = int(rng() % 60);
        for (int k = 0; k < n; ++k) rtf += pieces[rng() % pieces.size()];
        SCOPED_TRACE(rtf);
        ExpectWellFormed(ReadRtf(rtf));
    }
}

TEST(RtfReader, Utf8Helpers) {
    // The literal is split after \x9F because e is a hex digit and would otherwise be read as part
    // of the escape.
    EXPECT_EQ(Utf8ToU32("Gr\xC3\xBC\xC3\x9F"
                        "e \xE6\x97\xA5 \xF0\x9F\x98\x80"),
              U"Grüße 日 😀");
    // Invalid bytes, overlong forms, surrogates and truncated sequences: one U+FFFD per byte.
    EXPECT_EQ(Utf8ToU32("a\xFF"
                        "b"),
              U"a\uFFFDb");
    EXPECT_EQ(Utf8ToU32("\xC0\xAF"), U"\uFFFD\uFFFD");
    EXPECT_EQ(Utf8ToU32("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD");
    EXPECT_EQ(Utf8ToU32("\xE6\x97"), U"\uFFFD\uFFFD");
    EXPECT_EQ(U32ToUtf8(U"Grüße 日 😀"),
              "Gr\xC3\xBC\xC3\x9F"
              "e \xE6\x97\xA5 \xF0\x9F\x98\x80");
    // Built from numbers because a literal cannot name a surrogate or a value above 0x10FFFF; both
    // come out as U+FFFD in UTF-8.
    EXPECT_EQ(U32ToUtf8(std::u32string(1, char32_t(0xD800))), "\xEF\xBF\xBD");
    EXPECT_EQ(U32ToUtf8(std::u32string(1, char32_t(0x110000))), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace orvane
