// The checker's JSON writer against the JSON library: every value it writes itself must be the
// text the library's dump gives it (with invalid UTF-8 replaced), or a long result written value
// by value would not read back as the same document.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <sstream>

#include "JsonWriter.h"

namespace orvane {
namespace {

using json = nlohmann::ordered_json;

std::string Library(const json& value) {
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

template <typename Write>
std::string Written(Write&& write) {
    std::ostringstream out;
    {
        JsonWriter j(out);
        write(j);
    }
    return out.str();
}

TEST(JsonWriterTest, TextsAreTheLibrarysForEveryKindOfByte) {
    const std::string texts[] = {
        "",
        "plain words, 123",
        "quote \" and back\\slash",
        std::string("nul \0 inside", 11),
        "tab\tnew line\n\x01\x1F and \x7F",
        "caf\xC3\xA9 \xC2\xA7 \xE2\x82\xAC \xF0\x9F\x98\x80",  // two, three and four bytes
        "\xEF\xBB\xBF\xEF\xBF\xBF\xF4\x8F\xBF\xBF",            // BOM, U+FFFF, U+10FFFF
        "overlong \xC0\x80 \xC1\xBF \xE0\x80\x80 \xF0\x80\x80\x80",
        "surrogate \xED\xA0\x80, past the last \xF4\x90\x80\x80 \xF5\x80\x80\x80",
        "lone \x80 continuation, \xFF, \xFE",
        "cut short \xE2\x82",
        "\xF0\x9F\x98",
        "\xC3",
    };
    for (const std::string& text : texts) {
        EXPECT_EQ(Written([&](JsonWriter& j) { j.String(text); }), Library(json(text))) << text;
        // A plain text is what is written between the quotes, as it is.
        const std::string library = Library(json(text));
        EXPECT_EQ(JsonPlainText(text), library == "\"" + text + "\"") << text;
    }
}

TEST(JsonWriterTest, NumbersAreTheLibrarysShortestForms) {
    std::vector<double> numbers = {0.0,
                                   -0.0,
                                   1.0,
                                   -1.5,
                                   0.1,
                                   1e-5,
                                   123456789.125,
                                   1e15,
                                   1e16,
                                   1e17,
                                   12345678901234567890.0,
                                   1e300,
                                   5e-324,
                                   std::numeric_limits<double>::max(),
                                   std::numeric_limits<double>::min(),
                                   std::numeric_limits<double>::quiet_NaN(),
                                   std::numeric_limits<double>::infinity(),
                                   -std::numeric_limits<double>::infinity()};
    // And doubles of every exponent from random bits (a fixed seed: the same cases each run).
    std::mt19937_64 random(2026);
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t bits = random();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        numbers.push_back(v);
    }
    for (double v : numbers) {
        ASSERT_EQ(Written([&](JsonWriter& j) { j.Number(v); }), Library(json(v))) << v;
    }
    const std::int64_t whole[] = {0,
                                  -1,
                                  7,
                                  2147483647,
                                  -2147483648LL,
                                  std::numeric_limits<std::int64_t>::max(),
                                  std::numeric_limits<std::int64_t>::min()};
    for (std::int64_t v : whole)
        EXPECT_EQ(Written([&](JsonWriter& j) { j.Int(v); }), Library(json(v)));
}

TEST(JsonWriterTest, ObjectsAndArraysAsTheLibraryWritesThem) {
    const json expected = {{"a", json::array()},
                           {"b", {{"x", 1}, {"y", json::array({"p", "q"})}}},
                           {"c", json::object()},
                           {"d", json::array({json::object(), json::object({{"k", false}})})}};
    const std::string written = Written([](JsonWriter& j) {
        j.Open();
        j.Key("a").Array(0, [](std::size_t) {});
        j.Key("b").Open();
        j.Key("x").Int(1);
        j.Key("y").Array(2, [&](std::size_t i) { j.String(i == 0 ? "p" : "q"); });
        j.Close();
        j.Key("c").Open().Close();
        j.Key("d").Array(2, [&](std::size_t i) {
            j.Open();
            if (i == 1) j.Key("k").Bool(false);
            j.Close();
        });
        j.Close();
    });
    EXPECT_EQ(written, Library(expected));
}

// Output longer than the writer's buffer reaches the stream whole and in order.
TEST(JsonWriterTest, ALongOutputArrivesWholeAndInOrder) {
    const std::size_t n = 300000;
    json expected = json::array();
    for (std::size_t i = 0; i < n; ++i) expected.push_back("entry " + std::to_string(i));
    const std::string written = Written([&](JsonWriter& j) {
        j.Array(n, [&](std::size_t i) { j.String("entry " + std::to_string(i)); });
    });
    EXPECT_EQ(written, Library(expected));
}

}  // namespace
}  // namespace orvane
