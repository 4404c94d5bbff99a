// The learner's keys on the real player: in Help > Change the keys a key is given to another
// action and one is turned off; the key turned off then does nothing, the new key works, both
// stay so in the next run, and a key two actions would share is refused.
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

class PlayerKeysTest : public orvane::test::SamplePlayerTest {
  protected:
    PlayerKeysTest() : SamplePlayerTest("e2e-keys") {}
};

TEST_F(PlayerKeysTest, AKeyTurnedOffDoesNothingAChangedKeyWorksAndBothAreKept) {
    auto dumps =
        Run("key Ctrl+K\n"
            "advance 300\n"
            "poke key-play 0.5 0.5\n"  // the play key's button listens
            "key K\n"
            "poke off-seeAll 0.5 0.5\n"
            "dump\n"  // 0: the dialog
            "poke ok 0.5 0.5\n"
            "advance 300\n"
            "key A\n"  // off: See All stays closed
            "advance 800\n"
            "dump\n"   // 1
            "key K\n"  // the new key plays
            "wait highlight rtfText 30000\n"
            "dump\n"  // 2
            "key K\n");
    ASSERT_EQ(dumps.size(), 3u) << ReadFile(dir_ / "host.jsonl");
    EXPECT_EQ(dumps[0]["modal"], "Change the keys");
    EXPECT_EQ(dumps[1]["modal"], "");
    EXPECT_EQ(dumps[1]["keys"]["play"], "K");
    EXPECT_EQ(dumps[1]["keys"]["seeAll"], "");
    EXPECT_EQ(dumps[1]["keys"]["back"], "Left");
    EXPECT_FALSE(dumps[1]["seeAllActive"].get<bool>());
    EXPECT_EQ(dumps[2]["buttons"]["frmPavo.btnVideoPlay"], 1) << "playing";
    EXPECT_EQ(dumps[2]["buttons"]["frmPavo.btnVideoStop"], 0);

    // The next run has the learner's keys; a key another action has is refused with a reason,
    // and the dialog stays open until it is cancelled.
    dumps =
        Run("advance 500\n"
            "key A\n"
            "advance 800\n"
            "dump\n"  // 0
            "key Ctrl+K\n"
            "advance 300\n"
            "poke key-play 0.5 0.5\n"
            "key Left\n"
            "poke ok 0.5 0.5\n"
            "advance 300\n"
            "dump\n"  // 1: still open
            "poke cancel 0.5 0.5\n"
            "advance 300\n"
            "dump\n"  // 2
            "key K\n"
            "wait highlight rtfText 30000\n"
            "key K\n");
    ASSERT_EQ(dumps.size(), 3u) << ReadFile(dir_ / "host.jsonl");
    EXPECT_FALSE(dumps[0]["seeAllActive"].get<bool>());
    EXPECT_EQ(dumps[0]["keys"]["play"], "K");
    EXPECT_EQ(dumps[1]["modal"], "Change the keys");
    EXPECT_EQ(dumps[2]["modal"], "");
    EXPECT_EQ(dumps[2]["keys"]["play"], "K") << "cancelled: nothing changed";
    const std::string conf = ReadFile(dir_ / "home/config/orvane/player.conf");
    EXPECT_NE(conf.find("[shortcuts]"), std::string::npos) << conf;
    EXPECT_NE(conf.find("play=K"), std::string::npos) << conf;
}

}  // namespace
