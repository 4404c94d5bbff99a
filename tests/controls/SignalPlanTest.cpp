#include "controls/SignalPlan.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane {
namespace {

// The signals (numbers from 1) a play raises, in the order of the table.
std::vector<std::int32_t> Play(const SignalPlan& plan, double startMs, double endMs) {
    const auto table = plan.ByPosition();
    const auto [first, last] = SignalPlan::PlayWindow(*table, startMs, endMs);
    std::vector<std::int32_t> out;
    for (std::size_t i = first; i < last; ++i) {
        EXPECT_TRUE(SignalPlan::InPlay((*table)[i].first, startMs, endMs));
        out.push_back(std::int32_t((*table)[i].second + 1));
    }
    return out;
}

TEST(SignalPlan, TheListIsNumberedInItsOrderAndKeptInMilliseconds) {
    const struct {
        const char* list;
        double msPerUnit;
        std::vector<double> positions;  // NaN for an item never raised
    } cases[] = {
        {"", 1000, {}},
        {"0.5,1,2.5", 1000, {500, 1000, 2500}},
        {"500, 1000 ,2500", 1, {500, 1000, 2500}},
        {"1,", 1000, {1000}},  // nothing after a last comma
        {",1,,x,1e400,-2,2.", 1000, {NAN, 1000, NAN, NAN, NAN, -2000, 2000}},
        {"1,5", 1000, {1000, 5000}},  // a comma is never a decimal separator
        {"inf,nan,0x10,1 2", 1, {NAN, NAN, NAN, NAN}},
    };
    for (const auto& c : cases) {
        SignalPlan plan;
        plan.Set(c.list, c.msPerUnit);
        const std::vector<double> got = plan.Positions();
        ASSERT_EQ(got.size(), c.positions.size()) << c.list;
        EXPECT_EQ(plan.Count(), c.positions.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            if (std::isnan(c.positions[i])) {
                EXPECT_TRUE(std::isnan(got[i])) << c.list << " item " << i;
            } else {
                EXPECT_DOUBLE_EQ(got[i], c.positions[i]) << c.list << " item " << i;
            }
        }
    }
}

TEST(SignalPlan, APlayTakesItsRangeWithTheMarginAndASeekWhatLiesAtItsTarget) {
    SignalPlan plan;
    plan.Set("3000,1000,1000.4,x,2000,1000,999.4,4000.5", 1);
    using V = std::vector<std::int32_t>;
    // Position order, list order among equal positions; the start and the end count, 0.5 ms
    // either side too; the item that is not a number never comes.
    EXPECT_EQ(Play(plan, 1000, 3000), (V{2, 6, 3, 5, 1}));
    EXPECT_EQ(Play(plan, 0, 10000), (V{7, 2, 6, 3, 5, 1, 8}));
    EXPECT_EQ(Play(plan, 999.95, 999.95), (V{2, 6, 3}));
    EXPECT_EQ(Play(plan, 3000.6, 4000), (V{8}));
    EXPECT_EQ(Play(plan, 5000, 6000), V{});

    EXPECT_EQ(plan.AtSeek(1000, 5000), (V{2, 6, 3}));
    EXPECT_EQ(plan.AtSeek(2000.5, 5000), (V{5}));
    EXPECT_EQ(plan.AtSeek(2000.6, 5000), V{});
    // Nothing at the clip's end, nor within the margin before it.
    EXPECT_EQ(plan.AtSeek(4000.5, 4000.5), V{});
    EXPECT_EQ(plan.AtSeek(4000.5, 4000.9), V{});
    EXPECT_EQ(plan.AtSeek(4000.5, 4001.1), (V{8}));
}

TEST(SignalPlan, APlayKeepsTheTableItBeganWith) {
    SignalPlan plan;
    plan.Set("1,2", 1000);
    const auto table = plan.ByPosition();
    plan.Set("5", 1000);
    EXPECT_EQ(table->size(), 2u);
    EXPECT_EQ(plan.ByPosition()->size(), 1u);
}

}  // namespace
}  // namespace orvane
