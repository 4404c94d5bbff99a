// Paths of a learner through the real player that cross the lesson's edges: the keyboard going
// from the lesson to the player's own controls and back, and the navigation bar at the first
// and the last lesson of the course.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ProcessTest.h"
#include "SamplePlayerTest.h"

namespace {

using nlohmann::json;
using orvane::test::ReadFile;

class PlayerPathsTest : public orvane::test::SamplePlayerTest {
  protected:
    PlayerPathsTest() : SamplePlayerTest("e2e-paths") {}
};

TEST_F(PlayerPathsTest, TabGoesOnFromTheLessonToTheSoundAndTheLessonListAndBack) {
    std::string script = "wait visible frmPavo\nadvance 300\n";
    for (int i = 0; i < 64; ++i) script += "key Tab\ndump\n";
    const auto dumps = Run(script);
    ASSERT_EQ(dumps.size(), 64u) << ReadFile(dir_ / "host.jsonl");
    std::vector<std::string> focus;
    for (const json& d : dumps) focus.push_back(d["focus"]);
    std::string all;
    for (const std::string& f : focus) all += f + " ";

    // The lesson's stops first, then the player's (the volume, the lesson list), then the
    // lesson again from its first stop.
    const auto at = [&](const std::string& name, std::size_t from = 0) {
        return std::size_t(std::find(focus.begin() + long(from), focus.end(), name) -
                           focus.begin());
    };
    ASSERT_EQ(focus[0], "frmPavo") << all;
    const std::size_t mic = at("mic"), volume = at("volume"), list = at("lessonList");
    ASSERT_LT(list, focus.size() - 2) << all;
    EXPECT_LT(mic, volume) << all;
    EXPECT_LT(volume, list) << all;
    EXPECT_EQ(focus[list + 1], "frmPavo") << "back into the lesson: " << all;
    EXPECT_EQ(at("mic", list + 1) - (list + 1), mic) << "the same round again: " << all;
}

TEST_F(PlayerPathsTest, InSeeAllTabReachesOnlyWhatIsInSight) {
    // The See-All bar lies over the main buttons, the transcript, the slider and the recorder.
    std::string script = "wait visible frmPavo\nadvance 300\nkey A\nwait visible frmPavoSeeAll\n";
    for (int i = 0; i < 22; ++i) script += "key Tab\ndump\n";
    const auto dumps = Run(script);
    ASSERT_EQ(dumps.size(), 22u) << ReadFile(dir_ / "host.jsonl");
    std::string all;
    for (const json& d : dumps) all += d["focus"].get<std::string>() + " ";
    EXPECT_EQ(dumps[0]["focus"], "frmPavoSeeAll") << all;
    for (const char* hidden : {"frmPavo ", "rtfText ", "sldVideoSlider", "recordMode", "mic"})
        EXPECT_EQ(all.find(hidden), std::string::npos) << hidden << " in " << all;
    EXPECT_NE(all.find("rtfTextBox(0) rtfTextBox(1)"), std::string::npos) << all;
    EXPECT_NE(all.find("lessonList"), std::string::npos) << all;
}

TEST_F(PlayerPathsTest, SeeAllTakesTheFocusFromWhatItCoversAndGivesItBack) {
    // The transcript has the focus when See All opens over it: Down and Enter must not go on
    // playing the hidden transcript's sentences, and closing See All gives the transcript back.
    // On the sample's first lesson the 22nd Tab stop is the transcript (after the bars' buttons).
    std::string script = "wait visible frmPavo\nadvance 300\n";
    for (int i = 0; i < 22; ++i) script += "key Tab\n";
    const auto dumps =
        Run(script +
            "dump\nkey A\nwait visible frmPavoSeeAll\nadvance 300\ndump\nkey Down\nkey Return\n"
            "advance 800\ndump\nkey A\nwait visible frmPavo\nadvance 300\ndump\n");
    ASSERT_EQ(dumps.size(), 4u) << ReadFile(dir_ / "host.jsonl");
    ASSERT_EQ(dumps[0]["focus"], "rtfText") << dumps[0].dump();
    EXPECT_EQ(dumps[1]["focus"], "frmPavoSeeAll");
    EXPECT_EQ(dumps[2]["focus"], "frmPavoSeeAll");
    EXPECT_EQ(dumps[2]["highlightTexts"], dumps[1]["highlightTexts"]) << dumps[2].dump();
    EXPECT_EQ(dumps[3]["focus"], "rtfText") << dumps[3].dump();
}

TEST_F(PlayerPathsTest, ShiftTabFromTheLessonsFirstStopReachesTheLessonList) {
    const auto dumps =
        Run("wait visible frmPavo\nadvance 300\nkey Tab\ndump\nkey Shift+Tab\ndump\n");
    ASSERT_EQ(dumps.size(), 2u) << ReadFile(dir_ / "host.jsonl");
    ASSERT_EQ(dumps[0]["focus"], "frmPavo");
    EXPECT_EQ(dumps[1]["focus"], "lessonList");
}

TEST_F(PlayerPathsTest, ClosingSeeAllGivesTheFocusBackToTheMainBarItWasOpenedFrom) {
    // See All opened from the main bar (by a click, which gives the bar the focus, or by A)
    // covers the bar but its last row: the focus moves to See All. Or See All is opened by A
    // before anything had the focus, and the learner Tabs into it. Closing it must not leave
    // the focus on the hidden See-All bar.
    struct Case {
        const char* open;
        const char* focusShown;  // the focus once See All is shown
    };
    const Case cases[] = {{"press frmPavo btnSeeAll", "frmPavoSeeAll"},
                          {"key Tab\nkey A", "frmPavoSeeAll"},
                          {"key A", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.open);
        const auto dumps =
            Run(std::string("wait visible frmPavo\nadvance 300\n") + c.open +
                "\nwait visible frmPavoSeeAll\nadvance 300\ndump\nkey Tab\ndump\nkey A\n"
                "wait hidden frmPavoSeeAll\nadvance 300\ndump\nkey Tab\ndump\n");
        ASSERT_EQ(dumps.size(), 4u) << ReadFile(dir_ / "host.jsonl");
        EXPECT_EQ(dumps[0]["focus"], c.focusShown);
        ASSERT_EQ(dumps[1]["focus"], "frmPavoSeeAll");
        EXPECT_EQ(dumps[2]["focus"], "frmPavo");
        EXPECT_EQ(dumps[3]["focus"], "frmPavo") << "Tab goes on along the main bar";
    }
}

TEST_F(PlayerPathsTest, NoLessonBeyondTheFirstOrTheLastKeepsTheLearnersTurn) {
    // The sample's last lesson has no next one, its first no previous one.
    struct Case {
        const char* lesson;
        int turn;  // where turn + 1 Right keys from the start take the learner
        const char* button;
    };
    for (const Case& c :
         {Case{"02-introductions", 1, "btnNextLesson"}, Case{"01-greetings", 0, "btnPrevLesson"}}) {
        SCOPED_TRACE(c.button);
        arguments_ = std::string(" --lesson ") + c.lesson;
        std::string keys;
        for (int i = 0; i <= c.turn; ++i) keys += "key Right\n";
        const auto dumps = Run("wait visible frmPavo\nadvance 300\n" + keys +
                               "advance 300\ndump\npress frmPavoNavigation " + c.button +
                               "\nadvance 1500\nwait visible frmPavo\nadvance 300\ndump\n");
        ASSERT_EQ(dumps.size(), 2u) << ReadFile(dir_ / "host.jsonl");
        ASSERT_EQ(dumps[0]["currentTurn"], c.turn) << dumps[0].dump();
        for (const char* key : {"currentTurn", "slider", "highlightTexts", "windowTitle"})
            EXPECT_EQ(dumps[1][key], dumps[0][key]) << key;
        EXPECT_TRUE(dumps[1]["enabled"].get<bool>());
    }
}

}  // namespace
