// The keyed collection behind the lesson's tables: numbers and other texts as keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "util/Collection.h"

namespace orvane {
namespace {

TEST(Collection, KeysThatLookAlikeAsNumbersStayDistinct) {
    Collection<std::string> c;
    // "1" and "01" are different keys though they read as the same number; a key of 19 digits
    // or more, and one with a sign or a space, are keys like any other text.
    const char* keys[] = {"1",
                          "01",
                          "001",
                          "0",
                          "",
                          "+1",
                          " 1",
                          "1 ",
                          "x1",
                          "18446744073709551617",
                          "1844674407370955161",
                          "999999999999999999"};
    for (const char* key : keys) {
        EXPECT_TRUE(c.Add(std::make_shared<std::string>(std::string("item ") + key), key));
    }
    EXPECT_FALSE(c.Add(std::make_shared<std::string>("again"), "01")) << "a key is unique";
    EXPECT_TRUE(c.Add(std::make_shared<std::string>("unkeyed")));
    for (const char* key : keys) {
        if (*key == '\0') continue;  // an empty key is no key
        ASSERT_NE(c.Find(key), nullptr) << key;
        EXPECT_EQ(*c.Find(key), std::string("item ") + key);
    }
    EXPECT_EQ(c.Find("2"), nullptr);
    EXPECT_EQ(c.Count(), 13);
    EXPECT_EQ(*c.Item(2), "item 01");
}

TEST(Collection, ALongNumberedTableFindsEveryKey) {
    Collection<int> c;
    c.Reserve(50000);
    for (int i = 0; i < 50000; ++i) ASSERT_TRUE(c.Add(std::make_shared<int>(i), std::to_string(i)));
    for (int i = 49999; i >= 0; i -= 7) ASSERT_EQ(*c.Find(std::to_string(i)), i);
    EXPECT_EQ(c.Find("50000"), nullptr);
}

// FindNumber looks first where a table filled in order keeps the key; any other place, and a
// key that is only alike ("01"), must still give the keyed answer.
TEST(Collection, FindNumberGivesTheKeyedItemWhereverItLies) {
    Collection<std::string> c;
    for (const char* key : {"0", "1", "3", "2", "01", "10"})
        c.Add(std::make_shared<std::string>(key), key);
    c.Add(std::make_shared<std::string>("unkeyed"));
    for (std::size_t n : {0u, 1u, 2u, 3u, 10u}) {
        ASSERT_NE(c.FindNumber(n), nullptr) << n;
        EXPECT_EQ(*c.FindNumber(n), std::to_string(n));
        EXPECT_EQ(c.PeekNumber(n), c.FindNumber(n).get()) << n;
    }
    for (std::size_t n : {4u, 6u, 100u}) {
        EXPECT_EQ(c.FindNumber(n), nullptr) << n << (n == 6 ? ": position 7 is unkeyed" : "");
        EXPECT_EQ(c.PeekNumber(n), nullptr) << n;
    }
}

// The keys "0", "1", ... added in order are found by position until another key or an unkeyed
// item comes; a key is unique whichever way it is kept.
TEST(Collection, NumberedKeysInOrderStayUniqueAndFoundAfterOtherKeys) {
    struct Case {
        std::vector<const char*> keys;  // nullptr: an unkeyed item
        std::vector<bool> added;
    };
    const Case cases[] = {
        {{"0", "1", "2", "1", "3"}, {true, true, true, false, true}},
        {{"0", "1", "x", "1", "2", "x", "0"}, {true, true, true, false, true, false, false}},
        {{"0", nullptr, "1", "2", "2"}, {true, true, true, true, false}},
        {{"1", "0", "2", "1"}, {true, true, true, false}},
        {{"0", "01", "1", "00"}, {true, true, true, true}},
    };
    for (const Case& test : cases) {
        Collection<int> c;
        std::vector<std::pair<std::string, int>> kept;  // key and position of what was added
        for (std::size_t i = 0; i < test.keys.size(); ++i) {
            const std::string key = test.keys[i] ? test.keys[i] : "";
            EXPECT_EQ(c.Add(std::make_shared<int>(int(i)), key), test.added[i])
                << "key " << key << " at " << i;
            if (test.added[i] && !key.empty()) kept.emplace_back(key, int(i));
        }
        for (const auto& [key, i] : kept) {
            ASSERT_NE(c.Find(key), nullptr) << key;
            EXPECT_EQ(*c.Find(key), i) << key;
            EXPECT_TRUE(c.Contains(key)) << key;
        }
        EXPECT_FALSE(c.Contains("9"));
        EXPECT_EQ(c.Find("9"), nullptr);
        c.Clear();
        EXPECT_FALSE(c.Contains("0"));
        EXPECT_TRUE(c.Add(std::make_shared<int>(7), "0"));
        EXPECT_EQ(*c.FindNumber(0), 7);
    }
}

}  // namespace
}  // namespace orvane
