// The learner's place and progress across runs of the real player: it reopens the lesson open
// last at the turn left, each lesson keeps its own place, the lesson list shows what was
// played, and a broken progress file is set aside with a message.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "ProcessTest.h"
#include "SamplePlayerTest.h"

namespace {

using nlohmann::json;
using orvane::test::ReadFile;
using orvane::test::WriteFile;
namespace fs = std::filesystem;

class PlayerResumeTest : public orvane::test::SamplePlayerTest {
  protected:
    PlayerResumeTest() : SamplePlayerTest("e2e-resume") { quietStderr_ = true; }

    fs::path Progress() const { return dir_ / "home/state/orvane/progress/course.progress"; }
};

TEST_F(PlayerResumeTest, TheLastLessonReopensAtItsTurnAndEachLessonKeepsItsPlace) {
    // The first lesson: a play goes through the first turn into the second (the clip runs in
    // real time: the pause waits for the second turn) and is stopped there, so only the first
    // was heard to its end; then the learner moves to the third.
    auto dumps =
        Run("press frmPavo btnVideoPlay\n"
            "wait highlight rtfText 30000\n"
            "wait dump currentTurn 1 30000\n"
            "key Space\n"
            "advance 400\n"
            "slider 3\n"
            "advance 800\n"
            "dump\n"
            "lesson 1\n"  // the second lesson, at its second turn
            "advance 1500\n"
            "slider 2\n"
            "advance 800\n"
            "dump\n");
    ASSERT_EQ(dumps.size(), 2u) << ReadFile(dir_ / "host.jsonl");
    const json third = dumps[0];
    EXPECT_EQ(third["slider"], 3);
    EXPECT_EQ(third["currentTurn"], 2);
    ASSERT_EQ(third["highlights"].size(), 1u);
    EXPECT_EQ(dumps[1]["currentTurn"], 1);

    // The learner's own, as every folder of theirs.
    EXPECT_EQ(fs::status(Progress().parent_path()).permissions() & fs::perms::all,
              fs::perms::owner_all);
    const std::string saved = ReadFile(Progress());
    EXPECT_NE(saved.find("last 02-introductions\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("lesson 01-greetings\nturns 5\nplace 2\nplayed 0\n"), std::string::npos)
        << saved;

    // The next run opens the second lesson at its turn; the first lesson, reopened, is at its
    // own, highlighted as the learner left it, and the list tells what was played.
    dumps =
        Run("advance 1500\n"
            "dump\n"
            "lesson 0\n"
            "advance 1500\n"
            "dump\n");
    ASSERT_EQ(dumps.size(), 2u) << ReadFile(dir_ / "host.jsonl");
    EXPECT_EQ(dumps[0]["windowTitle"].get<std::string>().rfind("Introductions", 0), 0u)
        << dumps[0]["windowTitle"];
    EXPECT_EQ(dumps[0]["slider"], 2);
    EXPECT_EQ(dumps[0]["currentTurn"], 1);
    EXPECT_EQ(dumps[1]["slider"], 3);
    EXPECT_EQ(dumps[1]["currentTurn"], 2);
    EXPECT_EQ(dumps[1]["highlights"], third["highlights"]);
    EXPECT_EQ(dumps[1]["lessons"][0], "Greetings\n1 of 5 turns played, 0 recorded");
    EXPECT_TRUE(dumps[1]["reports"].empty()) << dumps[1]["reports"];
}

TEST_F(PlayerResumeTest, ABrokenOrForeignProgressFileIsSetAsideWithAMessage) {
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"broken", "orvane-progress 1\nlesson 01-greetings\nplace many\n"},
        {"foreign", "orvane-progress 1\ncourse another\nlast 02-introductions\n"},
        {"not ours", std::string("\x89PNG\r\n\x1a\n\0\0", 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::create_directories(Progress().parent_path());
        WriteFile(Progress(), c.text);
        const auto dumps = Run("dump\n");
        ASSERT_EQ(dumps.size(), 1u) << ReadFile(dir_ / "host.jsonl");
        EXPECT_EQ(dumps[0]["slider"], 0);  // the first lesson, from the start
        EXPECT_EQ(dumps[0]["windowTitle"].get<std::string>().rfind("Greetings", 0), 0u);
        ASSERT_EQ(dumps[0]["reports"].size(), 1u) << dumps[0]["reports"];
        EXPECT_NE(dumps[0]["reports"][0].get<std::string>().find("course.progress.broken"),
                  std::string::npos);
        EXPECT_EQ(ReadFile(Progress().string() + ".broken"), c.text) << "nothing is lost";
        EXPECT_EQ(ReadFile(Progress()).rfind("orvane-progress 1\ncourse course\n", 0), 0u);
    }
}

}  // namespace
