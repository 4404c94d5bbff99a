#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "util/Search.h"

namespace orvane {
namespace {

// Every start, every answer, on tables with runs of equal values, as std::partition_point
// answers: the start changes how the answer is looked for, never the answer.
TEST(PartitionPointFrom, AnswersAsTheWholeSearchFromEveryStart) {
    const std::vector<std::vector<int>> tables = {
        {},
        {5},
        {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17},
        {0, 0, 0, 3, 3, 3, 3, 3, 7, 7, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 20, 21, 21, 21, 40},
        std::vector<int>(33, 4),
    };
    for (const std::vector<int>& table : tables) {
        for (int value = -1; value <= 42; ++value) {
            auto before = [&](std::size_t i) { return table[i] < value; };
            const std::size_t want = std::size_t(
                std::partition_point(table.begin(), table.end(), [&](int v) { return v < value; }) -
                table.begin());
            for (std::size_t hint = 0; hint <= table.size() + 3; ++hint) {
                EXPECT_EQ(PartitionPointFrom(table.size(), hint, before), want)
                    << "size " << table.size() << " value " << value << " hint " << hint;
            }
        }
    }
}

// A question next to the last answer looks at a few entries, not at the log of the table.
TEST(PartitionPointFrom, AQuestionNearTheLastAnswerProbesLittle) {
    std::vector<int> table(1 << 20);
    std::iota(table.begin(), table.end(), 0);
    std::size_t probes = 0;
    std::size_t hint = 0;
    for (int value = 500000; value < 500100; ++value) {
        hint = PartitionPointFrom(table.size(), hint, [&](std::size_t i) {
            ++probes;
            return table[i] < value;
        });
        ASSERT_EQ(hint, std::size_t(value));
    }
    EXPECT_LE(probes, 100u * 3);
}

}  // namespace
}  // namespace orvane
