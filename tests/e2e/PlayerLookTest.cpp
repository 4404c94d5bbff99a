// What the learner sees of the player's own look: a button's tooltip stays while the pointer
// rests on it, and the help page opens beside the lesson, never over it, inside the screen,
// also when the window leaves no room beside it.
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

class PlayerLookTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!HaveCommand("xvfb-run")) {
            if (std::getenv("CI")) FAIL() << "needs xvfb-run";
            GTEST_SKIP() << "needs xvfb-run: apt-get install xvfb xauth";
        }
        dir_ = fs::path(ORVANE_BINARY_DIR) / "e2e-look";
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "home");
    }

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

    fs::path dir_;
};

// The sample course leaves the tooltip time at its default, a second: too short to read.
TEST_F(PlayerLookTest, ATooltipStaysWhileThePointerRestsOnItsButton) {
    const auto dumps =
        Run("focus frmPavo btnVideoFwd\n"
            "advance 3000\n"
            "dump\n");
    ASSERT_EQ(dumps.size(), 1u) << ReadFile(dir_ / "host.jsonl");
    EXPECT_EQ(dumps[0]["toolTip"], "Forward one turn");
}

TEST_F(PlayerLookTest, HelpOpensBesideTheLessonInsideTheScreenEvenWhenTheWindowLeavesNoRoom) {
    auto inside = [](const json& r, const json& screen) {
        return r[0] >= screen[0] && r[1] >= screen[1] &&
               r[0].get<int>() + r[2].get<int>() <= screen[0].get<int>() + screen[2].get<int>() &&
               r[1].get<int>() + r[3].get<int>() <= screen[1].get<int>() + screen[3].get<int>();
    };
    const auto dumps =
        Run("press frmPavoToolbar Help\n"
            "advance 500\n"
            "dump\n"  // 0: room on the right
            "resize 1660 1000\n"
            "advance 500\n"
            "press frmPavoToolbar Help\n"
            "advance 800\n"
            "dump\n");  // 1: no room: the window makes room
    ASSERT_EQ(dumps.size(), 2u) << ReadFile(dir_ / "host.jsonl");
    for (const json& d : dumps) {
        ASSERT_TRUE(d.contains("help")) << d.dump();
        EXPECT_FALSE(d["help"]["coversMain"].get<bool>()) << d["help"].dump();
        EXPECT_TRUE(inside(d["help"]["rect"], d["screenRect"])) << d["help"].dump();
        EXPECT_TRUE(inside(d["windowRect"], d["screenRect"])) << d["windowRect"].dump();
    }
    EXPECT_LT(dumps[1]["windowRect"][2].get<int>(), 1660) << "the window made room";
}

}  // namespace
