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
#include "SamplePlayerTest.h"

namespace {

using nlohmann::json;
using orvane::test::ReadFile;
namespace fs = std::filesystem;

class PlayerLookTest : public orvane::test::SamplePlayerTest {
  protected:
    PlayerLookTest() : SamplePlayerTest("e2e-look") {}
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

TEST_F(PlayerLookTest, OnASmallScreenTheLessonKeepsHalfOfItBesideTheHelpPage) {
    // 1024 x 600 at a scale of 1.5: 683 x 400 logical pixels, no room beside the window. The
    // help page took its full width before and left the lesson a fifth of the screen.
    screen_ = "1024x600x24";
    environment_ = " QT_SCALE_FACTOR=1.5";
    const auto dumps = Run("press frmPavoToolbar Culture Tips\nadvance 800\ndump\n");
    ASSERT_EQ(dumps.size(), 1u) << ReadFile(dir_ / "host.jsonl");
    const json& d = dumps[0];
    ASSERT_TRUE(d.contains("help")) << d.dump();
    EXPECT_FALSE(d["help"]["coversMain"].get<bool>()) << d["help"].dump();
    const int screen = d["screenRect"][2];
    ASSERT_EQ(screen, 683);
    EXPECT_GE(2 * d["windowRect"][2].get<int>(), screen - 1) << d["windowRect"].dump();
    // And the lesson list gives up its width before the lesson does.
    EXPECT_GE(d["areaSize"][0].get<int>(), 230) << d["areaSize"].dump();
}

}  // namespace
