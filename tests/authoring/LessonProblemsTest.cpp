// The places of the tool's reports in the course, and the aligner's doubts file.
#include <gtest/gtest.h>

#include "authoring/LessonProblems.h"

namespace orvane {
namespace {

// Line numbers count from 1, so entry i is line i + 1. The script has two empty TEXT tags and
// names a01.wav twice on purpose, to give equal reports more than one line to go to.
const std::vector<std::string> kScript = {
    "VIDEO first.webm",      // 1
    "ACTOR ",                // 2
    "TEXT ",                 // 3
    "SLOWAUDIO a01.wav",     // 4
    "ACTOR Ben",             // 5
    "TEXT ",                 // 6
    "SLOWAUDIO a01.wav",     // 7
    "VIDEO greetings.webm",  // 8
};

TEST(PlaceReports, EachReportGoesToTheLineItIsAbout) {
    const std::string lesson = "lessons/01.txt";
    const std::vector<ToolReport> reports = {
        {0, ""},
        {12, "ACTOR script tag found with no actor name."},
        {12, "TEXT script tag found with no text string."},
        {5, "Unable to open /c/audio/a01.wav"},
        {12, "TEXT script tag found with no text string."},
        {5, "Unable to open /c/audio/a01.wav"},
        {5, "Unable to open movie: /c/video/greetings.webm"},
        {12, "AVSTART script tag on line 42 has no speaker turn to go to: ..."},
        {5, "Unable to open /c/bitmaps/play.bmp"},
        {12, "No speaker turn was found: the lesson needs an ACTOR script tag."},
        {12, "TEXT script tag found with no text string."},
    };
    const std::vector<ProblemPlace> expected = {
        {"settings.ini", 0}, {lesson, 2}, {lesson, 3}, {lesson, 4},
        {lesson, 6},         {lesson, 7}, {lesson, 8}, {lesson, 42},
        {"settings.ini", 0}, {lesson, 0}, {lesson, 0},  // a third missing TEXT: no such line
    };
    const std::vector<ProblemPlace> places = PlaceReports(reports, kScript, lesson);
    ASSERT_EQ(places.size(), expected.size());
    for (std::size_t i = 0; i < places.size(); ++i) {
        EXPECT_EQ(places[i].file, expected[i].file) << reports[i].text;
        EXPECT_EQ(places[i].line, expected[i].line) << reports[i].text;
    }
}

TEST(Doubts, ReadBackAsWrittenAndOddLinesPassedOver) {
    const std::vector<ScriptDoubt> doubts = {{2, "sentence 1 \"Hi\": it was not found"},
                                             {10, "two\nlines"}};
    // A line break inside a doubt is written as a space, since each doubt takes one line of the
    // file. Of the five lines added by hand only "12:x" counts: its number is above zero and a
    // colon follows. The space after the colon may be missing, and the carriage return is dropped.
    const std::vector<ScriptDoubt> read =
        ReadDoubts(WriteDoubts(doubts) + "no number\n0: zero\n-3: minus\n7 no colon\r\n12:x\r\n");
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0].line, 2);
    EXPECT_EQ(read[0].text, doubts[0].text);
    EXPECT_EQ(read[1].text, "two lines");
    EXPECT_EQ(read[2].line, 12);
    EXPECT_EQ(read[2].text, "x");
}

// A save that adds a line (the first sentence had no AVEND) moves the doubts of the sentences
// after it with their ACTOR lines; a doubt of a sentence the save moved says so, once.
TEST(Doubts, FollowTheirSentencesThroughASave) {
    TimingEdit edit(
        "VIDEO v.webm\n"         // 1
        "ACTOR Ann\nTEXT Hi.\n"  // 2, 3
        "AVSTART 1\n"            // 4: no AVEND
        "ACTOR Ben\nTEXT Yo.\n"  // 5, 6
        "AVSTART 2\nAVEND 3\n",  // 7, 8
        TimeUnit::Seconds);
    const std::vector<ScriptDoubt> doubts = {
        {1, "before any sentence"}, {2, "Ann's end"}, {6, "Ben's text line"}, {5, "Ben"}};
    std::string why;
    ASSERT_TRUE(edit.Move(0, SentenceEdge::End, 1500, why)) << why;
    // A copy, taken after the move and before Rebase, because Rebase replaces the sentences with
    // those of the new text and DoubtsAfterSave needs the old line numbers too.
    const std::vector<ScriptSentence> before = edit.Sentences();
    edit.Rebase(edit.Rewrite());
    ASSERT_EQ(edit.LineCount(), 9);
    const std::vector<ScriptDoubt> saved = DoubtsAfterSave(doubts, before, edit.Sentences());
    ASSERT_EQ(saved.size(), 4u);
    EXPECT_EQ(saved[0].line, 1);
    EXPECT_EQ(saved[0].text, "before any sentence");
    EXPECT_EQ(saved[1].line, 2);
    EXPECT_EQ(saved[1].text, "Ann's end" + std::string(kSavedNote));
    EXPECT_EQ(saved[2].line, 7);
    EXPECT_EQ(saved[3].line, 6);
    EXPECT_EQ(saved[3].text, "Ben");
    for (int line : {6, 7}) EXPECT_EQ(edit.SentenceOfLine(line), 1) << line;

    // Moved and saved again: the note is not repeated.
    ASSERT_TRUE(edit.Move(0, SentenceEdge::Start, 50, why)) << why;
    const std::vector<ScriptSentence> again = edit.Sentences();
    edit.Rebase(edit.Rewrite());
    EXPECT_EQ(DoubtsAfterSave(saved, again, edit.Sentences())[1].text, saved[1].text);
}

}  // namespace
}  // namespace orvane
