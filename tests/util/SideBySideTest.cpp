// A window beside another on a screen: never over it, always inside the screen.
#include <gtest/gtest.h>

#include "util/SideBySide.h"

namespace orvane {
namespace {

TEST(SideBySideTest, TheSideWindowGoesRightThenLeftThenTheMainWindowMakesRoom) {
    const Box screen{0, 0, 1680, 1050};
    struct Case {
        const char* name;
        Box main;
        SideBySide placed;
    };
    const Case cases[] = {
        {"room on the right", {0, 0, 1100, 760}, {{0, 0, 1100, 760}, {1100, 0, 520, 760}}},
        {"room on the left", {900, 100, 780, 600}, {{900, 100, 780, 600}, {380, 100, 520, 600}}},
        {"narrower on the right", {0, 0, 1300, 760}, {{0, 0, 1300, 760}, {1300, 0, 380, 760}}},
        {"no room: the main window narrower",
         {40, 20, 1600, 900},
         {{0, 20, 1160, 900}, {1160, 20, 520, 900}}},
        {"full screen", {0, 0, 1680, 1050}, {{0, 0, 1160, 1050}, {1160, 0, 520, 1050}}},
        {"a low window: the side one is higher",
         {0, 800, 1100, 200},
         {{0, 800, 1100, 200}, {1100, 650, 520, 400}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SideBySide got = PlaceBeside(c.main, screen, 520, 360, 480, 400);
        EXPECT_EQ(got, c.placed);
        EXPECT_FALSE(got.side.Overlaps(got.main));
        EXPECT_TRUE(got.side.Inside(screen));
        EXPECT_TRUE(got.main.Inside(screen));
    }
    // A small screen (1024 x 600 at a scale of 1.5): the main window keeps half of it, the side
    // window, narrower than it would be, the rest.
    const Box small{0, 0, 683, 400};
    const SideBySide shared = PlaceBeside({0, 0, 683, 400}, small, 520, 360, 272, 400);
    EXPECT_EQ(shared, (SideBySide{{0, 0, 341, 400}, {341, 0, 342, 400}}));
    // A screen too narrow for both at their least: the main window keeps its least width.
    const SideBySide tiny = PlaceBeside({0, 0, 800, 600}, {0, 0, 700, 600}, 520, 360, 480, 400);
    EXPECT_EQ(tiny.main.w, 480);
    EXPECT_TRUE(tiny.side.Inside({0, 0, 700, 600}));
}

}  // namespace
}  // namespace orvane
