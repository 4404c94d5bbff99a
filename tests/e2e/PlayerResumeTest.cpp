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

namespace {

using nlohmann::json;
using orvane::test::HaveCommand;
using orvane::test::Quote;
using orvane::test::ReadFile;
using orvane::test::Shell;
using orvane::test::WriteFile;
namespace fs = std::filesystem;

class PlayerResumeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!HaveCommand("xvfb-run")) {
            if (std::getenv("CI")) FAIL() << "needs xvfb-run";
            GTEST_SKIP() << "needs xvfb-run: apt-get install xvfb xauth";
        }
        dir_ = fs::path(ORVANE_BINARY_DIR) / "e2e-resume";
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "home");
    }

    // One run of the player on the sample course; its dumps, in order.
    std::vector<json> Run(const std::string& script) {
        WriteFile(dir_ / "script.txt", script);
        fs::remove(dir_ / "host.jsonl");
        const fs::path home = dir_ / "home";
        const std::string command =
            "HOME=" + Quote(home) + " XDG_CONFIG_HOME=" + Quote(home / "config") +
            " XDG_DATA_HOME=" + Quote(home / "data") + " XDG_STATE_HOME=" + Quote(home / "state") +
            " XDG_CACHE_HOME=" + Quote(home / "cache") +
            " ORVANE_PLAYER_SCRIPT=" + Quote(dir_ / "script.txt") +
            " ORVANE_PLAYER_LOG=" + Quote(dir_ / "host.jsonl") +
            " timeout -k 5 120 xvfb-run -a -s '-screen 0 1680x1050x24' " + ORVANE_PLAYER +
            " --course " + Quote(fs::path(ORVANE_SOURCE_DIR) / "samples/course") + " 2>" +
            Quote(dir_ / "stderr.txt");
        EXPECT_EQ(Shell(command), 0) << ReadFile(dir_ / "stderr.txt");
        EXPECT_EQ(ReadFile(dir_ / "stderr.txt"), "");
        std::vector<json> dumps;
        std::istringstream lines(ReadFile(dir_ / "host.jsonl"));
        for (std::string line; std::getline(lines, line);) {
            if (line.empty()) continue;
            const json entry = json::parse(line);
            if (entry.contains("step")) {
                EXPECT_TRUE(entry["ok"].get<bool>()) << entry.dump();
            }
            if (entry.contains("dump")) dumps.push_back(entry["dump"]);
        }
        return dumps;
    }

    fs::path Progress() const { return dir_ / "home/state/orvane/progress/course.progress"; }

    fs::path dir_;
};

TEST_F(PlayerResumeTest, TheLastLessonReopensAtItsTurnAndEachLessonKeepsItsPlace) {
    // The first lesson: a play reaches the first turns, then the learner moves to the third.
    auto dumps =
        Run("press frmPavo btnVideoPlay\n"
            "wait highlight rtfText 30000\n"
            "advance 4000\n"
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
    EXPECT_NE(saved.find("lesson 01-greetings\nturns 5\nplace 2\nplayed 0-1\n"), std::string::npos)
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
    EXPECT_EQ(dumps[1]["lessons"][0], "Greetings\n2 of 5 turns played, 0 recorded");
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
