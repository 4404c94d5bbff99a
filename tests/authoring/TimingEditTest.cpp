// The author's timing edit: which lines a move rewrites, and that every other byte stays.
#include <gtest/gtest.h>

#include "authoring/TimingEdit.h"

namespace orvane {
namespace {

// One step of a case. The milliseconds are a signed distance from where the edge stands, not a
// position.
struct MoveStep {
    std::size_t sentence;
    SentenceEdge edge;
    std::int64_t ms;
};

struct RewriteCase {
    const char* name;
    std::string before;
    TimeUnit unit;
    std::vector<MoveStep> moves;
    std::string after;
};

constexpr auto S = SentenceEdge::Start;
constexpr auto E = SentenceEdge::End;

// The four times are written with different numbers of decimals, so that a rewrite which changed
// the style of a value would show.
const std::string kLesson =
    "VIDEO clip.webm\n"
    "ACTOR Anna\n"
    "TEXT Good morning!\n"
    "AVSTART 1.00\n"
    "AVEND 1.70\n"
    "ACTOR Ben\n"
    "TEXT Hello.\n"
    "AVSTART 2.5\n"
    "AVEND 3\n";

// Replaces the first occurrence only, in a copy, so kLesson itself stays as it is. The text sought
// must be there: find would otherwise return npos and replace would throw.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

class RewriteTest : public ::testing::TestWithParam<RewriteCase> {};

// Makes the moves in order and compares the whole text, so a change to any other byte fails as
// well.
TEST_P(RewriteTest, ChangesOnlyTheMovedValues) {
    const RewriteCase& c = GetParam();
    TimingEdit edit(c.before, c.unit);
    for (const MoveStep& m : c.moves) {
        std::string why;
        // Every move of a case has to be accepted, which makes their order part of the case.
        ASSERT_TRUE(edit.Move(m.sentence, m.edge, m.ms, why)) << why;
    }
    EXPECT_EQ(edit.Rewrite(), c.after);
    // What is written reads back with the same times.
    TimingEdit again(edit.Rewrite(), c.unit);
    ASSERT_EQ(again.Sentences().size(), edit.Sentences().size());
    for (std::size_t k = 0; k < edit.Sentences().size(); ++k) {
        // Compared with a tolerance, because one time comes from adding a step and the other from
        // reading decimals, and the two doubles may differ in their last bits.
        EXPECT_NEAR(again.Sentences()[k].start, edit.Sentences()[k].start, 1e-9) << k;
        EXPECT_NEAR(again.Sentences()[k].end, edit.Sentences()[k].end, 1e-9) << k;
    }
}

// A changed value keeps at least the decimals it had and gets more only if needed: 1.70 becomes
// 1.60, 2.5 becomes 2.55 and 3 becomes 3.1. Steps on one edge add up, so two of -50 make -100, and
// a move there and back leaves the bytes alone. An added line takes the break used in the file;
// after a last line without one, the break goes between the two and the text still ends without.
const RewriteCase kRewrites[] = {
    {"StartLaterKeepsDecimals",
     kLesson,
     TimeUnit::Seconds,
     {{0, S, 50}},
     Replace(kLesson, "AVSTART 1.00", "AVSTART 1.05")},
    {"BothEdgesOfTwoSentences",
     kLesson,
     TimeUnit::Seconds,
     {{0, E, -50}, {0, E, -50}, {1, S, 50}, {1, E, 100}},
     Replace(Replace(Replace(kLesson, "AVEND 1.70", "AVEND 1.60"), "AVSTART 2.5", "AVSTART 2.55"),
             "AVEND 3\n", "AVEND 3.1\n")},
    {"MovedBackIsUntouched", kLesson, TimeUnit::Seconds, {{0, S, 50}, {0, S, -50}}, kLesson},
    {"Milliseconds",
     "VIDEO c.webm\nACTOR A\nTEXT x\nAVSTART 1000\nAVEND 2000\n",
     TimeUnit::Milliseconds,
     {{0, S, -50}, {0, E, 150}},
     "VIDEO c.webm\nACTOR A\nTEXT x\nAVSTART 950\nAVEND 2150\n"},
    {"FinerValueKeepsItsDecimals",
     "ACTOR A\nAVSTART 1.2345\nAVEND 2\n",
     TimeUnit::Seconds,
     {{0, S, 50}},
     "ACTOR A\nAVSTART 1.2845\nAVEND 2\n"},
    {"CrLfCommentsAndUnknownLinesStay",
     "VIDEO c.webm\r\n# a note\r\nACTOR A\r\nTEXT x\r\nNOTE keep me\r\nAVSTART 1.00\r\nAVEND "
     "2.00\r\n",
     TimeUnit::Seconds,
     {{0, E, 50}},
     "VIDEO c.webm\r\n# a note\r\nACTOR A\r\nTEXT x\r\nNOTE keep me\r\nAVSTART 1.00\r\nAVEND "
     "2.05\r\n"},
    {"MixedAndLoneCrBreaks",
     "ACTOR A\rTEXT x\r\nAVSTART 1.00\rAVEND 2.00\n",
     TimeUnit::Seconds,
     {{0, S, 50}, {0, E, -50}},
     "ACTOR A\rTEXT x\r\nAVSTART 1.05\rAVEND 1.95\n"},
    {"Windows1252AndByteOrderMarkBytesStay",
     "\xEF\xBB\xBFVIDEO c.webm\nACTOR Zo\xC3\xAB\nTEXT Caf\xC3\xA9\nAVSTART 1.00\nAVEND 2.00\n",
     TimeUnit::Seconds,
     {{0, S, 50}},
     "\xEF\xBB\xBFVIDEO c.webm\nACTOR Zo\xC3\xAB\nTEXT Caf\xC3\xA9\nAVSTART 1.05\nAVEND 2.00\n"},
    {"Windows1252Text",
     "ACTOR Zo\xEB\nTEXT Caf\xE9 cr\xE8me\nAVSTART 1.00\nAVEND 2.00\n",
     TimeUnit::Seconds,
     {{0, E, 50}},
     "ACTOR Zo\xEB\nTEXT Caf\xE9 cr\xE8me\nAVSTART 1.00\nAVEND 2.05\n"},
    {"SpacesAroundTheValueAndLowerCaseTag",
     "ACTOR A\navstart   1.00  \nAVEND 2.00\n",
     TimeUnit::Seconds,
     {{0, S, 50}},
     "ACTOR A\navstart   1.05  \nAVEND 2.00\n"},
    {"TheLastOfTwoStartLinesIsTheOneRead",
     "ACTOR A\nAVSTART 0.5\nTEXT x\nAVSTART 1.00\nAVEND 2.00\n",
     TimeUnit::Seconds,
     {{0, S, 50}},
     "ACTOR A\nAVSTART 0.5\nTEXT x\nAVSTART 1.05\nAVEND 2.00\n"},
    {"MissingValueIsZero",
     "ACTOR A\nTEXT x\nAVSTART \nAVEND 2.00\n",
     TimeUnit::Seconds,
     {{0, S, 100}},
     "ACTOR A\nTEXT x\nAVSTART 0.1\nAVEND 2.00\n"},
    {"MissingLinesAreAddedAfterTheText",
     "ACTOR A\nTEXT x\nSLOWAUDIO a.wav\nACTOR B\nTEXT y\n",
     TimeUnit::Seconds,
     {{0, E, 500}, {0, S, 50}, {1, E, 50}},
     "ACTOR A\nTEXT x\nAVSTART 0.05\nAVEND 0.5\nSLOWAUDIO a.wav\nACTOR B\nTEXT y\nAVEND 0.05\n"},
    {"AddedToALastLineWithoutBreak",
     "ACTOR A\r\nTEXT x\r\nAVSTART 1.00",
     TimeUnit::Seconds,
     {{0, E, 1500}},
     "ACTOR A\r\nTEXT x\r\nAVSTART 1.00\r\nAVEND 1.5"},
};

// Names each case after its first field. googletest wants these names unique and without spaces or
// punctuation, which is why they are written as one word.
INSTANTIATE_TEST_SUITE_P(TimingEdit, RewriteTest, ::testing::ValuesIn(kRewrites),
                         [](const auto& p) { return std::string(p.param.name); });

// An ACTOR line opens a sentence, even with no name after it, and what stands before the first one
// belongs to none. Of two TEXT lines the first counts, unlike AVSTART, where the last does. The
// Windows-1252 bytes come out as UTF-8.
TEST(TimingEdit, ReadsSentencesAsTheLessonLoadDoes) {
    TimingEdit edit(
        "VIDEO c.webm\nTEXT before any actor\nAVSTART 9\nACTOR Zo\xEB\nTEXT Caf\xE9\n"
        "TEXT second\nAVSTART 1.5\nAVEND x\nACTOR \nAVEND 4\n",
        TimeUnit::Seconds);
    const auto& s = edit.Sentences();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].actorLine, 4);
    EXPECT_EQ(s[0].actor, "Zo\xC3\xAB");
    EXPECT_EQ(s[0].text, "Caf\xC3\xA9");
    EXPECT_EQ(s[0].textLine, 5);
    EXPECT_EQ(s[0].start, 1.5);
    EXPECT_EQ(s[0].startLine, 7);
    // "x" is not a number, which is told apart from a missing line: sentence 1 has no AVSTART, so
    // its start is 0 and its startLine 0, meaning no line.
    EXPECT_FALSE(s[0].endReadable);
    EXPECT_EQ(s[1].actor, "");
    EXPECT_EQ(s[1].start, 0);
    EXPECT_EQ(s[1].startLine, 0);
    EXPECT_EQ(s[1].end, 4);
    // -1 stands for no sentence, both before the first ACTOR and past the last line.
    EXPECT_EQ(edit.SentenceOfLine(3), -1);
    EXPECT_EQ(edit.SentenceOfLine(4), 0);
    EXPECT_EQ(edit.SentenceOfLine(8), 0);
    EXPECT_EQ(edit.SentenceOfLine(10), 1);
    EXPECT_EQ(edit.SentenceOfLine(11), -1);
}

TEST(TimingEdit, RefusesMovesThatBreakTheSentence) {
    TimingEdit edit("ACTOR A\nAVSTART 0.05\nAVEND 0.15\nACTOR B\nAVSTART x\nAVEND 3\n",
                    TimeUnit::Seconds);
    std::string why;
    EXPECT_FALSE(edit.Move(0, S, -100, why));
    EXPECT_NE(why.find("before the clip"), std::string::npos);
    EXPECT_TRUE(edit.Move(0, S, -50, why));  // to 0
    EXPECT_TRUE(edit.Move(0, S, 100, why));  // to 0.10, 50 ms before the end
    // 0.10 + 0.05 would equal the end at 0.15: the start must stay before the end, and reaching it
    // is refused as well. The next line tries the same from the other side.
    EXPECT_FALSE(edit.Move(0, S, 50, why));
    EXPECT_FALSE(edit.Move(0, E, -50, why));
    // The refused moves have left the value alone.
    EXPECT_EQ(edit.Sentences()[0].start, 0.1);
    EXPECT_FALSE(edit.Move(1, S, 50, why));
    EXPECT_NE(why.find("line 5 is not a number"), std::string::npos);
    // Only the edge that cannot be read is locked; the end of the same sentence still moves.
    EXPECT_TRUE(edit.Move(1, E, 50, why));
    // There are two sentences, so index 2 is past the last and is refused like any other bad move.
    EXPECT_FALSE(edit.Move(2, S, 50, why));
    EXPECT_EQ(edit.MovedSentences(), 2);
}

// A move is judged by its direction when the edges are already crossed: from 2 to 1.95 is accepted
// though still after the end, because it narrows the gap, while a later start would widen it.
TEST(TimingEdit, ASentenceStartingAfterItsEndMayBeMended) {
    TimingEdit edit("ACTOR A\nAVSTART 2\nAVEND 1\n", TimeUnit::Seconds);
    std::string why;
    EXPECT_FALSE(edit.Move(0, S, 50, why));
    EXPECT_TRUE(edit.Move(0, S, -50, why));
    EXPECT_TRUE(edit.Move(0, E, 50, why));
}

// After Rebase the saved text is the new starting point: nothing counts as moved, and Rewrite
// gives back those same bytes.
TEST(TimingEdit, RebaseStartsFromTheSavedBytes) {
    TimingEdit edit(kLesson, TimeUnit::Seconds);
    std::string why;
    ASSERT_TRUE(edit.Move(0, S, 50, why));
    const std::string saved = edit.Rewrite();
    edit.Rebase(saved);
    EXPECT_FALSE(edit.Changed());
    EXPECT_EQ(edit.Bytes(), saved);
    EXPECT_EQ(edit.Sentences()[0].start, 1.05);
    EXPECT_EQ(edit.Rewrite(), saved);
}

}  // namespace
}  // namespace orvane
