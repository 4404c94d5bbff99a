// The learner's progress file: turn lists by a table, a file read back as written, and files
// that are not ours or are broken refused with the line named.
#include <gtest/gtest.h>

#include "course/Progress.h"

namespace orvane {
namespace {

using Turns = std::set<std::int32_t>;

// Cases pin the text form of learner progress in both directions. Turn lists are checked alone
// first, then a whole CourseProgress goes through FormatProgress and ParseProgress and must
// compare equal, and finally damaged text must give one exact error message. The tests share no
// state, so they can run in any order.
TEST(ProgressTest, TurnListsReadAndWrite) {
    struct Case {
        const char* text;
        // An empty optional means the text is refused, while an empty set is a valid list without
        // turns, which is what blank text gives.
        std::optional<Turns> turns;
    };
    // 999999 is the highest turn accepted, a range may not run backwards, and a repeated turn
    // collapses in the set, so "1,1" gives one turn.
    const Case cases[] = {
        {"", Turns{}},
        {"  ", Turns{}},
        {"3", Turns{3}},
        {"0-2,5", Turns{0, 1, 2, 5}},
        {" 5 , 0 - 1 ", Turns{0, 1, 5}},
        {"2-2", Turns{2}},
        {"1,1", Turns{1}},
        {"999999", Turns{999999}},
        {"1000000", std::nullopt},
        {"-1", std::nullopt},
        {"3-1", std::nullopt},
        {"1,", std::nullopt},
        {",1", std::nullopt},
        {"1-", std::nullopt},
        {"1--2", std::nullopt},
        {"x", std::nullopt},
        {"1.5", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseTurnList(c.text), c.turns);
    }
    // Neighbouring turns fold into a range even when there are only two, so 7 and 8 become "7-8"
    // while 5 stands alone.
    EXPECT_EQ(FormatTurnList({0, 1, 2, 5, 7, 8}), "0-2,5,7-8");
    EXPECT_EQ(FormatTurnList({}), "");
}

TEST(ProgressTest, AFileReadsBackAsItWasWritten) {
    CourseProgress progress;
    progress.course = "sample course";
    progress.lastLesson = "02-shopping.txt";
    progress.lessons["01-greetings.txt"] = {5, 3, {0, 1, 2, 3}, {1}};
    progress.lessons["02-shopping.txt"] = {4, -1, {}, {}};
    progress.lessons["bad\nname.txt"] = {1, 0, {0}, {}};  // cannot be written: left out
    const std::string text = FormatProgress(progress);
    EXPECT_EQ(text.substr(0, text.find('\n')), "orvane-progress 1");
    EXPECT_NE(text.find("played 0-3\n"), std::string::npos) << text;

    std::string error;
    auto read = ParseProgress(text, error);
    ASSERT_TRUE(read) << error;
    // The entry with a line break in its name was not written, so it must leave the expected value
    // before the whole structs are compared.
    progress.lessons.erase("bad\nname.txt");
    EXPECT_EQ(*read, progress);

    // CR LF line ends, blank lines and keys of a later version are fine.
    read = ParseProgress(
        "orvane-progress 1\r\ncourse c\r\n\r\nlesson a.txt\r\nplace 2\r\nstars 5\r\n", error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->lessons.at("a.txt").place, 2);
}

TEST(ProgressTest, FilesThatAreNotOursOrAreBrokenAreRefusedWithTheLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    // A wrong first line gives a message without a line number; once "orvane-progress" is
    // recognised, errors name their line, counted from 1.
    const Case cases[] = {
        {"", "the file is empty"},
        {"[General]\ngeometry=1\n", "not a progress file of the course player"},
        {"\x89PNG\r\n\x1a\n", "not a progress file of the course player"},
        {"orvane-progress 2\n", "line 1: a version of the format this player cannot read"},
        {"orvane-progress 1\nplace 3\n", "line 2: \"place\" before any lesson"},
        {"orvane-progress 1\nlesson a\nplace x\n", "line 3: \"x\" is not a turn count"},
        {"orvane-progress 1\nlesson a\nturns -1\n", "line 3: \"-1\" is not a turn count"},
        {"orvane-progress 1\nlesson a\nplayed 1-\n", "line 3: \"1-\" is not a list of turns"},
        {"orvane-progress 1\nlesson \n", "line 2: a lesson without a name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(ParseProgress(c.text, error));
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
}  // namespace orvane
