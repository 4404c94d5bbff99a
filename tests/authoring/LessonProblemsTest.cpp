// The places of the tool's reports in the course, and the aligner's doubts file.
#include <gtest/gtest.h>

#include "authoring/LessonProblems.h"

namespace orvane {
namespace {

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
    const std::vector<ScriptDoubt> read =
        ReadDoubts(WriteDoubts(doubts) + "no number\n0: zero\n-3: minus\n7 no colon\r\n12:x\r\n");
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0].line, 2);
    EXPECT_EQ(read[0].text, doubts[0].text);
    EXPECT_EQ(read[1].text, "two lines");
    EXPECT_EQ(read[2].line, 12);
    EXPECT_EQ(read[2].text, "x");
}

}  // namespace
}  // namespace orvane
