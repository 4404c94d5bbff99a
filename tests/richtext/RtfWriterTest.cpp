#include "richtext/RtfWriter.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "RtfTestUtil.h"
#include "richtext/RtfReader.h"

namespace orvane {
namespace {

using rtftest::ExpectWellFormed;
using rtftest::Plain;
using rtftest::RunAt;

TextStyle Style() {
    TextStyle s;
    s.ActorFontName = "Arial";
    s.ActorFontSize = 10;
    s.TextFontName = "Times New Roman";
    s.TextFontSize = 12;
    s.SeperatorFontName = "Courier New";
    s.SeperatorFontSize = 9;
    s.SeperatorChar = ":";
    return s;
}

// Index of the first character of `needle` in the document, searching from `from`.
std::size_t Find(const RtfDocument& doc, const std::string& needle, std::size_t from = 0) {
    return doc.text.find(Utf8ToU32(needle), from);
}

TEST(RtfWriter, RoundTripGivesActorsAndLinesInOrderWithTheirLook) {
    TextStyle style = Style();
    style.SeperatorChar = "\\cf(0,128,0):\\cf0";
    const std::vector<TurnText> turns = {
        {"\\cf(255,0,0)Ann", {"\\cf(0,0,255)Hello (you)\\cf0", "Fine."}},
        {"Bob", {"Yes.", "Yes."}},
    };
    std::string rtf = WriteRtf(turns, style, true);
    ASSERT_TRUE(rtf.starts_with("{\\rtf1\\ansi\\ansicpg1252\\deff0"));
    RtfDocument doc = ReadRtf(rtf);
    ExpectWellFormed(doc);
    EXPECT_EQ(Plain(doc), "Ann:\nHello (you)\nFine.\nBob:\nYes.\nYes.");
    EXPECT_EQ(doc.paragraphStarts, (std::vector<std::int32_t>{0, 5, 17, 23, 28, 33}));

    const RtfRun& ann = RunAt(doc, 0);
    EXPECT_EQ(ann.font, "Arial");
    EXPECT_EQ(ann.halfPoints, 20);
    EXPECT_TRUE(ann.bold);
    EXPECT_TRUE(ann.hasColour);
    EXPECT_EQ(ann.colour, 255u);  // the prefix marker colours the whole actor
    EXPECT_EQ(ann.length, 3);

    const RtfRun& sep = RunAt(doc, 3);
    EXPECT_EQ(sep.font, "Courier New");
    EXPECT_EQ(sep.halfPoints, 18);
    EXPECT_FALSE(sep.bold);
    EXPECT_EQ(sep.colour, 128u * 256u);

    const RtfRun& hello = RunAt(doc, 5);
    EXPECT_EQ(hello.font, "Times New Roman");
    EXPECT_EQ(hello.halfPoints, 24);
    EXPECT_EQ(hello.colour, 255u * 65536u);
    EXPECT_EQ(hello.length, 11);
    EXPECT_FALSE(RunAt(doc, 17).hasColour);  // "Fine." has no marker

    const RtfRun& bob = RunAt(doc, 23);
    EXPECT_TRUE(bob.bold);
    EXPECT_FALSE(bob.hasColour);  // the actor's colour ended with its turn

    // What the transcript's locating relies on: each line, markers removed, is found after
    // the end of the previous one, equal lines included.
    std::size_t from = 0;
    for (const TurnText& turn : turns) {
        for (const std::string& line : turn.Lines) {
            std::size_t at = Find(doc, RemoveColourMarkers(line), from);
            ASSERT_NE(at, std::u32string::npos) << line;
            from = at + Utf8ToU32(RemoveColourMarkers(line)).size();
        }
    }
}

TEST(RtfWriter, HeaderTablesAreDeduplicated) {
    TextStyle style = Style();
    style.TextFontName = "Arial";
    style.SeperatorChar = "\\cf(1,2,3)-\\cf0";
    std::string rtf =
        WriteRtf({{"\\cf(1,2,3)A", {"\\cf(4,5,6)x\\cf0", "\\cf(1,2,3)y\\cf0"}}}, style, true);
    EXPECT_NE(rtf.find("{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}{\\f1\\fnil\\fcharset0 Courier "
                       "New;}}"),
              std::string::npos)
        << rtf;
    EXPECT_NE(rtf.find("{\\colortbl;\\red1\\green2\\blue3;\\red4\\green5\\blue6;}"),
              std::string::npos)
        << rtf;
}

// A long text whose colours first come late: one in the first turn, one in turn `late` (before
// or after the turns the writer looks at before writing), one in the last turn or none. The
// colour table lists them in the order they come and each run reads back in its own colour.
TEST(RtfWriter, ALongTextsColoursFirstMetLateAreInItsTable) {
    const struct {
        std::size_t late;
        bool last;
    } cases[] = {{1, false}, {63, false}, {63, true}, {64, false}, {900, true}};
    for (const auto& c : cases) {
        std::vector<TurnText> turns(2000, {"\\cf(0,0,200)Ann", {"where is the station, please?"}});
        turns[c.late].Lines[0] = "\\cf(1,2,3)late\\cf0";
        if (c.last) turns.back().Lines[0] = "\\cf(4,5,6)last\\cf0";
        const std::string rtf = WriteRtf(turns, Style(), false);
        ASSERT_GT(rtf.size(), 64u << 10);
        const std::string table =
            std::string("{\\colortbl;\\red0\\green0\\blue200;\\red1\\green2\\blue3;") +
            (c.last ? "\\red4\\green5\\blue6;" : "") + "}";
        EXPECT_NE(rtf.find(table), std::string::npos) << c.late;
        const RtfDocument doc = ReadRtf(rtf);
        ExpectWellFormed(doc);
        EXPECT_EQ(RunAt(doc, 0).colour, 200u * 65536u);
        EXPECT_EQ(RunAt(doc, Find(doc, "late")).colour, 1u + 2u * 256u + 3u * 65536u);
        if (c.last) {
            EXPECT_EQ(RunAt(doc, Find(doc, "last")).colour, 4u + 5u * 256u + 6u * 65536u);
        }
    }
}

TEST(RtfWriter, NonAsciiIsWrittenAsUnicodeEscapesAndReadsBack) {
    const std::vector<std::string> texts = {
        "Grüße",         "§ 12",        "日本",     "emoji 😀!",   "€ – “quoted”",
        "tab\there",     "two\nparts",  "a\\b {c}", "\\cf(1,2)x", "\\cf(300,0,0)x",
        "\\cf(1, 2,3)x", "\\cf(1,2,3x", "\\cf",     "\x01\x7F",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        std::string rtf = WriteRtf({{"Ann", {text}}}, Style(), false);
        for (char c : rtf) ASSERT_TRUE(static_cast<unsigned char>(c) < 0x80) << rtf;
        RtfDocument doc = ReadRtf(rtf);
        ExpectWellFormed(doc);
        EXPECT_EQ(Plain(doc), "Ann\n" + text);
    }
    // The cp1252 byte stands after \uN where cp1252 has one, "?" where it has none.
    std::string rtf = WriteRtf({{"", {"é€日😀"}}}, Style(), false);
    EXPECT_NE(rtf.find("\\u233\\'e9\\u8364\\'80\\u26085?\\u-10179?\\u-8704?"), std::string::npos)
        << rtf;
}

TEST(RtfWriter, InvalidUtf8IsReadAsCp1252) {
    RtfDocument doc = ReadRtf(WriteRtf({{"Ren\xE9", {"caf\xE9 \x80 ok\xC3"}}}, Style(), false));
    EXPECT_EQ(Plain(doc), "René\ncafé € okÃ");
}

TEST(RtfWriter, SeparatorOnlyWhenSwitchedOn) {
    TextStyle style = Style();
    style.SeperatorChar = " - ";
    const std::vector<TurnText> turns = {{"Ann", {"Hi."}}};
    EXPECT_EQ(Plain(ReadRtf(WriteRtf(turns, style, true))), "Ann - \nHi.");
    EXPECT_EQ(Plain(ReadRtf(WriteRtf(turns, style, false))), "Ann\nHi.");

    // The builder interface: any non-zero flag is on; nothing passed in is changed.
    RtfWriter writer;
    TextStyle kept = style;
    for (std::int16_t flag : {std::int16_t(-1), std::int16_t(1), std::int16_t(0)}) {
        std::int16_t use = flag;
        std::string rtf = writer.CreateRTFText(7, 1, 2, turns, style, use);
        EXPECT_EQ(Plain(ReadRtf(rtf)), flag ? "Ann - \nHi." : "Ann\nHi.");
        EXPECT_EQ(use, flag);
        EXPECT_EQ(style.SeperatorChar, kept.SeperatorChar);
    }
}

TEST(RtfWriter, EmptyListsLinesActorsAndFonts) {
    RtfDocument none = ReadRtf(WriteRtf({}, Style(), true));
    EXPECT_EQ(Plain(none), "");
    EXPECT_EQ(none.paragraphStarts, (std::vector<std::int32_t>{0}));

    RtfDocument empty = ReadRtf(WriteRtf({{"", {"", "x", ""}}, {"B", {}}}, Style(), false));
    ExpectWellFormed(empty);
    EXPECT_EQ(Plain(empty), "\n\nx\n\nB");

    TextStyle unnamed;  // no font names, no sizes
    RtfDocument doc = ReadRtf(WriteRtf({{"A", {"x"}}}, unnamed, false));
    EXPECT_EQ(Plain(doc), "A\nx");
    EXPECT_EQ(RunAt(doc, 2).font, "");
    EXPECT_EQ(RunAt(doc, 2).halfPoints, 24);
}

// Lines are written outside groups, in the text's font: a colour a line leaves open must end
// with it, and an empty line has the height of the text's font, not of the default one.
TEST(RtfWriter, ALinesColourAndLookEndWithIt) {
    const std::vector<TurnText> turns = {{"Ann", {"\\cf(0,0,255)open", "plain", ""}}, {"B", {"x"}}};
    for (const std::vector<TurnText>& list : {turns, std::vector<TurnText>(300, turns[0])}) {
        const RtfDocument doc = ReadRtf(WriteRtf(list, Style(), false));
        ExpectWellFormed(doc);
        EXPECT_EQ(RunAt(doc, Find(doc, "open")).colour, 255u * 65536u);
        const RtfRun& plain = RunAt(doc, Find(doc, "plain"));
        EXPECT_FALSE(plain.hasColour);
        EXPECT_EQ(plain.font, "Times New Roman");
        EXPECT_FALSE(plain.bold);
        const RtfRun& emptyLine = RunAt(doc, Find(doc, "plain") + 6);  // the empty line's mark
        EXPECT_EQ(emptyLine.font, "Times New Roman");
        EXPECT_EQ(emptyLine.halfPoints, 24);
        EXPECT_FALSE(emptyLine.hasColour);
        const RtfRun& next = RunAt(doc, Find(doc, list[1].Actor, Find(doc, "plain")));
        EXPECT_TRUE(next.bold);
        EXPECT_FALSE(next.hasColour);
    }
}

// Lines made of pieces that meet in awkward ways (a backslash before a marker, half markers,
// braces, multi-byte characters next to escapes): the reader always gets back each text with
// its markers removed, and the output stays 7-bit.
TEST(RtfWriter, RandomTextsReadBackExactly) {
    const std::vector<std::string> pieces = {
        "\\cf(1,2,3)", "\\cf0", "\\cf(", "\\", "cf0", "1,2,3)", "{",  "}", " ",   "a",     "Z",
        "9",           "?",     ";",     "\t", "ü",   "€",      "日", "😀", "\\u", "\\'e9", "\\par",
    };
    std::mt19937 rng(777);
    auto text = [&] {
        std::string t;
        int n = int(rng() % 12);
        for (int k = 0; k < n; ++k) t += pieces[rng() % pieces.size()];
        return t;
    };
    for (int round = 0; round < 300; ++round) {
        TextStyle style = Style();
        style.SeperatorChar = text();
        std::vector<TurnText> turns(rng() % 4);
        std::string expected;
        for (TurnText& turn : turns) {
            turn.Actor = text();
            turn.Lines.resize(rng() % 3);
            if (!expected.empty()) expected += "\n";
            expected += RemoveColourMarkers(turn.Actor) + RemoveColourMarkers(style.SeperatorChar);
            for (std::string& line : turn.Lines) {
                line = text();
                expected += "\n" + RemoveColourMarkers(line);
            }
        }
        std::string rtf = WriteRtf(turns, style, true);
        SCOPED_TRACE(rtf);
        for (char c : rtf) ASSERT_TRUE(static_cast<unsigned char>(c) < 0x80);
        RtfDocument doc = ReadRtf(rtf);
        ExpectWellFormed(doc);
        ASSERT_EQ(Plain(doc), expected);
    }
}

// Two boxes' texts made together are those made one by one, byte for byte: fonts and sizes
// alike or not, the separator shown in both, in one or in none, alike or not, colours first met
// late in a long text, and texts short and long.
TEST(RtfWriter, APairIsBothTextsMadeOneByOne) {
    const std::vector<std::string> pieces = {"\\cf(1,2,3)",   "\\cf0", "\\cf(9,9,9)", "{", "\\",
                                             "a b",           "ü",     "日",          "😀", "\t",
                                             "Line 7: where?"};
    std::mt19937 rng(4242);
    auto text = [&] {
        std::string t;
        for (int k = int(rng() % 6); k > 0; --k) t += pieces[rng() % pieces.size()];
        return t;
    };
    TextStyle other = Style();
    other.ActorFontName = "Times New Roman";
    other.ActorFontSize = 11;
    other.SeperatorFontName = "";
    other.SeperatorFontSize = 0;
    const struct {
        TextStyle second;
        std::array<bool, 2> use;
        std::string secondSeparator;
    } cases[] = {
        {Style(), {true, true}, ":"},
        {other, {true, true}, ":"},
        {other, {false, false}, ":"},
        {other, {true, false}, ":"},
        {other, {false, true}, ":"},
        {other, {true, true}, " - "},
        {other, {true, true}, "\\cf(9,9,9):\\cf0"},
    };
    for (std::size_t turnCount :
         {std::size_t(0), std::size_t(1), std::size_t(5), std::size_t(3000)}) {
        std::vector<TurnText> turns(turnCount);
        for (TurnText& turn : turns) {
            turn.Actor = text();
            turn.Lines.resize(rng() % 4);
            for (std::string& line : turn.Lines) line = text();
        }
        if (turnCount > 100) turns[turnCount - 2].Lines.push_back("\\cf(7,7,7)late\\cf0");
        for (const auto& c : cases) {
            std::array<TextStyle, 2> styles = {Style(), c.second};
            styles[1].SeperatorChar = c.secondSeparator;
            const std::array<std::string, 2> pair = WriteRtfPair(turns, styles, c.use);
            for (std::size_t b = 0; b < 2; ++b) {
                ASSERT_EQ(pair[b], WriteRtf(turns, styles[b], c.use[b]))
                    << turnCount << " turns, box " << b << ", separator \"" << c.secondSeparator
                    << "\" " << c.use[0] << c.use[1];
            }
        }
    }
}

TEST(RtfWriter, ColourMarkerMatching) {
    struct Case {
        std::string text;
        std::size_t length;
        bool isStart;
        Colour colour;
    };
    const std::vector<Case> cases = {
        {"\\cf(0,0,255)x", 12, true, 255u * 65536u},
        {"\\cf(255,255,255)", 16, true, 0xFFFFFFu},
        {"\\cf(007,0,0)", 12, true, 7u},
        {"\\cf0x", 4, false, 0},
        {"\\cf(256,0,0)", 0, false, 0},
        {"\\cf(1,2)", 0, false, 0},
        {"\\cf(1,2,3", 0, false, 0},
        {"\\cf( 1,2,3)", 0, false, 0},
        {"\\cf(1,2,-3)", 0, false, 0},
        {"\\cf(1234,2,3)", 0, false, 0},
        {"\\cf1", 0, false, 0},
        {"cf0", 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        bool isStart = false;
        Colour colour = 0;
        EXPECT_EQ(MatchColourMarker(c.text, 0, isStart, colour), c.length);
        if (c.length > 0) {
            EXPECT_EQ(isStart, c.isStart);
            if (c.isStart) {
                EXPECT_EQ(colour, c.colour);
            }
        }
    }
    EXPECT_EQ(RemoveColourMarkers("\\cf(0,0,255)Hello (you)\\cf0"), "Hello (you)");
    EXPECT_EQ(RemoveColourMarkers("a\\cf(1,2)b\\cf0\\cf0c"), "a\\cf(1,2)bc");
}

}  // namespace
}  // namespace orvane
