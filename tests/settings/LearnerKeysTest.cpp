// The learner's shortcut keys: defaults, choices over them, keys turned off, and the clash of
// two actions on one key.
#include <gtest/gtest.h>

#include <set>

#include "settings/LearnerKeys.h"

namespace orvane {
namespace {

TEST(LearnerKeysTest, TheDefaultsAreOneKeyEachAndChoicesGoOverThem) {
    std::set<std::string> ids, keys;
    for (const LearnerKeyAction& action : LearnerKeyActions()) {
        EXPECT_TRUE(ids.insert(action.id).second) << action.id;
        EXPECT_TRUE(keys.insert(action.defaultKey).second) << action.defaultKey;
    }
    const KeyMap keysNow = EffectiveKeys({{"play", "K"}, {"seeAll", ""}, {"nothing", "Z"}});
    EXPECT_EQ(keysNow.size(), ids.size());
    EXPECT_EQ(keysNow.at("play"), "K");
    EXPECT_EQ(keysNow.at("seeAll"), "");  // off
    EXPECT_EQ(keysNow.at("back"), "Left");
    EXPECT_FALSE(keysNow.count("nothing"));
    EXPECT_EQ(ChangedKeys(keysNow), (KeyMap{{"play", "K"}, {"seeAll", ""}}));
    EXPECT_TRUE(ChangedKeys(EffectiveKeys({})).empty());
}

TEST(LearnerKeysTest, AKeyAnotherActionHasIsTakenAndOffKeysNeverClash) {
    KeyMap keys = EffectiveKeys({{"seeAll", ""}, {"loop", ""}});
    struct Case {
        const char* id;
        const char* key;
        const char* takenBy;
    };
    const Case cases[] = {
        {"play", "A", ""},                             // A is free: See All's key is off
        {"play", "l", ""},                             // so is L
        {"play", "p", "replay"},                       // letter case does not matter
        {"replay", "P", ""},                           // its own key
        {"play", "Left", "back"}, {"seeAll", "", ""},  // off
        {"loop", "", ""},         {"play", "Shift+P", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " " + c.key);
        EXPECT_EQ(KeyTakenBy(keys, c.id, c.key), c.takenBy);
    }
}

}  // namespace
}  // namespace orvane
