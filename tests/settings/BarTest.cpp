// The navigation bar and the toolbar.
#include <gtest/gtest.h>

#include "SettingsHost.h"

namespace orvane {
namespace {

// Nav.Top goes to the bar as a plain number. An absent key and an empty value both give 0, while
// "abc" and "1e40" are refused and leave the bar where it was; 1e40 is beyond the largest float,
// about 3.4e38.
TEST(Bars, PlaceOnTheViewUnconverted) {
    struct Case {
        const char* value;  // nullptr: no key
        float top;
    };
    // The bar starts at 7 so that "left as it was" shows.
    const Case cases[] = {{nullptr, 0}, {"", 0}, {"12.5", 12.5f}, {"abc", 7}, {"1e40", 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(no key)");
        SettingsHost host;
        // The hook has to be set before InitWith, because the bar is created during it and must
        // already stand at 7 when the setting is applied.
        host.controls.SetOnCreate([](SimControl& control) {
            if (control.Name() == "frmPavoNavigation")
                dynamic_cast<SimButtonBar&>(control).SetTop(7);
        });
        ASSERT_TRUE(host.InitWith(c.value ? std::string("Nav.Top = ") + c.value : ""));
        EXPECT_EQ(host.Bar("frmPavoNavigation").Top(), c.top);
        // Expected in the refused cases too: a bad Top does not keep the bar from ending at
        // z-order 0.
        EXPECT_EQ(host.Bar("frmPavoNavigation").LastZOrder(), 0);
    }
}

TEST(Bars, ScriptsThatCannotBeLoadedLoadNothingAndTheRestRuns) {
    const char* scripts[] = {"", "none.bar", "../support/toolbar.bar"};
    for (const char* script : scripts) {
        SCOPED_TRACE(script);
        SettingsHost host;
        ASSERT_TRUE(
            host.InitWith(std::string("Toolbar.Script = ") + script + "\nToolbar.Left = 3\n"));
        SimButtonBar& bar = host.Bar("frmPavoToolbar");
        EXPECT_TRUE(bar.ScriptsLoaded().empty());
        EXPECT_TRUE(bar.Buttons().empty());
        EXPECT_EQ(host.Args("frmPavoToolbar", "SetBackground").size(), 1u);
        EXPECT_EQ(bar.LastZOrder(), 0);
        // A script that cannot be loaded is silent, unlike a missing bitmap, which is reported.
        EXPECT_TRUE(host.manager->Reports().empty());
    }
    SettingsHost host;
    host.controls.SetOnCreate([](SimControl& control) {
        if (control.Name() == "frmPavoToolbar")
            dynamic_cast<SimButtonBar&>(control).FailScripts(true);
    });
    ASSERT_TRUE(host.InitWith("Toolbar.Script = toolbar.bar\nNav.Script = nav.bar\n"));
    EXPECT_EQ(host.Bar("frmPavoToolbar").LastZOrder(), 0);
    EXPECT_EQ(host.Args("frmPavoToolbar", "SetBackground").size(), 1u);
    // The failure stays with the toolbar; the navigation bar still loads its own script.
    EXPECT_TRUE(host.Bar("frmPavoNavigation").Has("btnHome"));
}

TEST(Bars, BackgroundNumbersRoundHalvesToEven) {
    SettingsHost host;
    ASSERT_TRUE(
        host.InitWith("WIDTH = 10.5\nHEIGHT = 20\nPICTURE = wallpaper.png\n"
                      "Nav.Left = 2.5\nNav.Top = 3.5\n"));
    // Halves go to the even neighbour: 10.5 becomes 10 and 2.5 becomes 2, but 3.5 becomes 4.
    // Rounding halves up would give 11, 3 and 4.
    const SimButtonBar::Background& drawn = host.Bar("frmPavoNavigation").BackgroundDrawn();
    EXPECT_EQ(drawn.picture, host.Window().Picture());
    // Two null pictures would also compare equal above, so this shows that a picture was really
    // loaded.
    EXPECT_TRUE(drawn.picture);
    EXPECT_EQ(drawn.viewWidth, 10);
    EXPECT_EQ(drawn.viewHeight, 20);
    EXPECT_EQ(drawn.barLeft, 2);
    EXPECT_EQ(drawn.barTop, 4);
    EXPECT_EQ(drawn.mode, 1);
}

TEST(Bars, EmptyBitmapFolderSkipsTheBitmapPathOnly) {
    SettingsHost host;
    host.manager->SetBitmapFolder("");
    ASSERT_TRUE(host.InitWith("Nav.Width = 40\nNav.Script = nav.bar\n"));
    // Args holds one entry per call, so empty means SetBitmapPath was not called at all, rather
    // than called with an empty path.
    EXPECT_TRUE(host.Args("frmPavoNavigation", "SetBitmapPath").empty());
    EXPECT_EQ(host.Bar("frmPavoNavigation").Width(), 40);
    EXPECT_TRUE(host.Bar("frmPavoNavigation").Has("btnHome"));
}

}  // namespace
}  // namespace orvane
