// The line grammar and the text helpers of the lesson load, as tables of cases.
#include <gtest/gtest.h>

#include "lesson/ScriptParser.h"

namespace orvane {
namespace {

// Tables of inputs and expected results pin the helpers that take a script line apart and prepare
// its value. SplitScriptLine yields the tag and the value; the other helpers work on plain text:
// culture tips, comma lists, colour markers and positions. They are called directly, without a
// module state or host, so a failure here points at the helper itself.
struct LineCase {
    const char* line;
    bool read;  // false: the line is ignored
    const char* tag;
    const char* value;
    // The value is empty both for "VIDEO " and for "TEXT  ", so only this flag tells a missing
    // value from a blank one.
    bool missing;
};

TEST(ScriptLineTest, SplitsAtTheFirstSpace) {
    const LineCase cases[] = {
        {"VIDEO scene01", true, "VIDEO", "scene01", false},
        {"text Hello", true, "TEXT", "Hello", false},
        {" TEXT Hello", false, "", "", false},  // leading space: empty tag
        {"VIDEO", false, "", "", false},        // no space at all
        {"VIDEO ", true, "VIDEO", "", true},    // the space is the last character
        {"TEXT  ", true, "TEXT", "", false},    // only spaces: empty, not missing
        {"TEXT   Good  day  ", true, "TEXT", "Good  day", false},
        {"TEXT \tTab\t", true, "TEXT", "\tTab\t", false},  // only spaces are trimmed
        {"AvStart 1.5", true, "AVSTART", "1.5", false},
        {"Tag\tTEXT x", true, "TAG\tTEXT", "x", false},
        {"VIDEO a b", true, "VIDEO", "a b", false},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.line);
        auto line = SplitScriptLine(c.line);
        // A mismatch stops the test here, before the code below could read through an empty
        // optional.
        ASSERT_EQ(line.has_value(), c.read);
        if (!line) continue;
        EXPECT_EQ(line->tagText, c.tag);
        EXPECT_EQ(line->value, c.value);
        EXPECT_EQ(line->missing, c.missing);
    }
}

TEST(ScriptLineTest, KnowsTheTagsAndNothingElse) {
    // The result is used without a check because each of these lines has a tag followed by a
    // space. Unknown tags still split and come back as Other, even "#".
    EXPECT_EQ(SplitScriptLine("resupdate x")->tag, ScriptTag::ResUpdate);
    EXPECT_EQ(SplitScriptLine("SlowAudio a.wav")->tag, ScriptTag::SlowAudio);
    EXPECT_EQ(SplitScriptLine("ACTORS Anna")->tag, ScriptTag::Other);
    EXPECT_EQ(SplitScriptLine("# comment")->tag, ScriptTag::Other);
}

// The marker becomes a space, the tip character and the trimmed tip. With "#", "x[CT]" turns into
// "x #"; a space already standing before the marker stays, which gives the two spaces after "See
// you."
TEST(CultureTipTest, ExpandsTheFirstMarker) {
    struct Case {
        const char* text;
        const char* tip;
        const char* expected;
    } cases[] = {
        {"See you. [CT A wave is polite.]", "§", "See you.  §A wave is polite."},
        {"Fine, thanks. [CT Small talk comes first.]", "§",
         "Fine, thanks.  §Small talk comes first."},
        {"[CT Bow.]", "§", " §Bow."},
        {"a [CT one] tail [CT two]", "*", "a  *one"},  // the rest is not kept
        {"no end [CT here", "§", "no end [CT here"},   // no "]" after the marker
        {"] before [CT x", "§", "] before [CT x"},
        {"lower [ct x]", "§", "lower [ct x]"},  // case-sensitive
        {"a [CT x]", "", "a [CT x]"},           // no tip character
        {"", "§", ""},
        {"x[CT]", "#", "x #"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // ExpandCultureTip changes its argument in place, so each case needs its own string.
        std::string text = c.text;
        ExpandCultureTip(text, c.tip);
        EXPECT_EQ(text, c.expected);
    }
}

// An empty item is kept while more text follows, so later items hold their position: "a,,b" gives
// three.
TEST(SplitListTest, SplitsAtCommas) {
    struct Case {
        const char* value;
        std::vector<std::string> items;
    } cases[] = {
        {"", {}},
        {"Help", {"Help"}},
        {"Culture Tips,tip02.htm", {"Culture Tips", "tip02.htm"}},
        {" Help , a.htm ", {"Help", "a.htm"}},
        {"Help,a.htm,b", {"Help", "a.htm", "b"}},
        {",x", {"", "x"}},
        {"a,,b", {"a", "", "b"}},
        {"a,", {"a"}},  // an empty remainder is no item
        {"   ", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(SplitList(c.value), c.items);
    }
}

TEST(ColourTextTest, MarkersComeFromColourSettings) {
    // With only two numbers the last one also fills the third: 10 and 20 give 10, 20, 20.
    EXPECT_EQ(ParseColourText("RGB(10,20)"), (RgbBytes{10, 20, 20}));
    EXPECT_EQ(ParseColourText("rgb(1,2,3)"), std::nullopt);
    EXPECT_EQ(ColourMarker({0, 128, 255}), "\\cf(0,128,255)");
}

TEST(StripColourMarkersTest, LeavesTheLineBetweenTheMarkers) {
    // Only the marker's own parentheses go; those around "you" belong to the text.
    EXPECT_EQ(StripColourMarkers("\\cf(0,0,255)Hello (you)\\cf0"), "Hello (you)");
    EXPECT_EQ(StripColourMarkers("  \\cf(1,2,3)  spaced  \\cf0 "), "spaced");
    EXPECT_EQ(StripColourMarkers("\\cf(255,0,0)§Bow.\\cf0"), "§Bow.");
}

TEST(FormatPositionTest, WritesShortDecimalText) {
    EXPECT_EQ(FormatPosition(1.5), "1.5");
    EXPECT_EQ(FormatPosition(9), "9");
    EXPECT_EQ(FormatPosition(0), "0");
    // Large whole values must not switch to exponent form such as 1e+05.
    EXPECT_EQ(FormatPosition(100000), "100000");
    EXPECT_EQ(FormatPosition(0.1), "0.1");
    EXPECT_EQ(FormatPosition(-2.25), "-2.25");
}

}  // namespace
}  // namespace orvane
