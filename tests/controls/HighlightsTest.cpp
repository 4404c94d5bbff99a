/*
 * Runs tables of cases through the removal of a highlight from a list of ranges and the cutting of
 * a range to a text's length. Both functions change what they are given, so each case works on
 * copies of its values.
 */
#include "controls/Highlights.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

struct Range {
    std::int32_t start = 0, end = 0;
    // Lets EXPECT_EQ compare whole lists, so the order of the ranges left counts too.
    bool operator==(const Range&) const = default;
};
using Set = std::vector<Range>;

TEST(Highlights, UnhilightRemovesExactMatchesElseClearsTheRangeFromOverlaps) {
    const struct {
        const char* what;
        Set before;
        Range removed;
        Set after;
    } cases[] = {
        {"exact, every copy", {{0, 3}, {4, 7}, {0, 3}}, {0, 3}, {{4, 7}}},
        {"exact wins over overlaps", {{0, 13}, {5, 8}}, {5, 8}, {{0, 13}}},
        {"the end of one", {{0, 13}, {27, 32}}, {5, 13}, {{0, 5}, {27, 32}}},
        {"the middle: two parts", {{0, 10}}, {3, 6}, {{0, 3}, {6, 10}}},
        {"across two", {{0, 5}, {5, 10}}, {3, 7}, {{0, 3}, {7, 10}}},
        {"covering it whole", {{2, 4}, {8, 9}}, {0, 5}, {{8, 9}}},
        {"touching only", {{0, 5}, {10, 12}}, {5, 10}, {{0, 5}, {10, 12}}},
        {"nothing there", {}, {1, 2}, {}},
        {"empty range", {{0, 10}}, {4, 4}, {{0, 10}}},
        {"empty highlight, exact", {{4, 4}, {0, 10}}, {4, 4}, {{0, 10}}},
    };
    for (const auto& c : cases) {
        Set set = c.before;
        // An equal range is looked for first: removing {5, 8} leaves {0, 13} uncut, though it
        // covers the same text.
        RemoveHighlight(set, c.removed.start, c.removed.end);
        EXPECT_EQ(set, c.after) << c.what;
    }
}

TEST(Highlights, RangesAreCutToTheText) {
    const struct {
        std::int32_t start, end, length, wantStart, wantEnd;
    } cases[] = {{2, 5, 10, 2, 5}, {-3, 5, 10, 0, 5},    {8, 20, 10, 8, 10},
                 {7, 3, 10, 7, 7}, {12, 15, 10, 10, 10}, {1, 2, 0, 0, 0}};
    for (const auto& c : cases) {
        std::int32_t s = c.start, e = c.end;
        // An end before the start is raised to it: {7, 3} becomes {7, 7}.
        ClampRange(s, e, c.length);
        EXPECT_EQ(s, c.wantStart) << c.start << "," << c.end;
        EXPECT_EQ(e, c.wantEnd) << c.start << "," << c.end;
    }
}

}  // namespace
}  // namespace orvane
