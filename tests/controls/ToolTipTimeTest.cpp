// A tooltip's time: the settings' time, raised to one that can be read.
#include <gtest/gtest.h>

#include <limits>

#include "controls/ToolTipTime.h"

namespace orvane {
namespace {

TEST(ToolTipTimeTest, ATimeTooShortToReadIsRaisedAndNoneIsTheSystems) {
    const std::pair<double, int> cases[] = {
        {1000, kShortestToolTipMs},
        {1, kShortestToolTipMs},
        {3999.9, kShortestToolTipMs},
        {4000, 4000},
        {9000, 9000},
        {1e12, 600000},
        {0, -1},
        {-5, -1},
        {std::numeric_limits<double>::quiet_NaN(), -1},
    };
    for (const auto& [setting, shown] : cases) EXPECT_EQ(ToolTipShownMs(setting), shown) << setting;
}

}  // namespace
}  // namespace orvane
