// Size, wallpapers, background colour, button cursor, tooltips and labels.
#include <gtest/gtest.h>

#include "SettingsHost.h"

namespace orvane {
namespace {

// These tests run the whole settings start-up and look at what reached the simulated controls. A
// test hands its settings text to InitWith, which loads it and runs Init; it then reads either the
// value a control now holds or the logged calls. An empty argument list from Args means that the
// setter was not called at all, which a look at the control's value alone could not tell from a
// call with the default. Every SettingsHost resets the module-level values first, so tests that
// loop over cases build a new host in each pass.
TEST(Look, WidthAndHeightInPixels) {
    SettingsHost host;
    ASSERT_TRUE(host.InitWith("WIDTH = 640\nHEIGHT = 480\n"));
    // The window is measured in twips: 640 * 15 = 9600 across and 480 * 12 = 5760 down. Swapped
    // factors would give 7680 and 7200.
    EXPECT_EQ(host.Window().Width(), 9600);
    EXPECT_EQ(host.Window().Height(), 5760);
    SimButtonBar& pavo = host.Bar("frmPavo");
    // The bar, unlike the window, takes the settings in pixels, with no factor applied.
    EXPECT_EQ(pavo.Width(), 640);
    EXPECT_EQ(pavo.Height(), 480);
    EXPECT_EQ(pavo.Left(), 0);
    EXPECT_EQ(pavo.Top(), 0);
}

TEST(Look, SizeThatIsNoNumberOrTooLargeKeepsTheView) {
    // "wide" does not parse at all. 3e38 does fit a float, but 15 times as much exceeds the float
    // limit of about 3.4e38, so it fails only at the conversion to twips.
    for (const char* value : {"wide", "3e38"}) {
        SCOPED_TRACE(value);
        SettingsHost host;
        ASSERT_TRUE(host.InitWith(std::string("WIDTH = ") + value + "\nHEIGHT = 20\n"));
        EXPECT_TRUE(host.Args("frmOrvane", "SetWidth").empty());
        EXPECT_EQ(host.Bar("frmPavo").Width(), 0);
        // The height is a step of its own and still goes through: 20 * 12 = 240.
        EXPECT_EQ(host.Window().Height(), 240);
    }
}

TEST(Look, NoPicture) {
    SettingsHost host;
    ASSERT_TRUE(host.InitWith("WIDTH = 100\n"));
    EXPECT_TRUE(host.Args("frmPavo", "SetBackgroundFile").empty());
    EXPECT_TRUE(host.Args("frmPavoSeeAll", "SetBackground").empty());
    for (const char* text : {"rtfText", "rtfTextBox(0)", "rtfTextBox(1)"})
        EXPECT_TRUE(host.Args(text, "SetBackgroundPicture").empty()) << text;
    // Without the PICTURE key nothing is loaded, and the absent key is not reported as a missing
    // file either.
    EXPECT_EQ(Module().WallpaperPicture, nullptr);
    EXPECT_TRUE(host.manager->Reports().empty());
}

TEST(Look, PictureThatIsMissingOrCannotBeLoaded) {
    {
        SettingsHost host;
        // BACKCOLOR is here as a witness: its value arrives only if the failed picture does not
        // end the run.
        ASSERT_TRUE(host.InitWith("PICTURE = gone.png\nBACKCOLOR = 255\n"));
        EXPECT_EQ(host.FileReports(),
                  std::vector<std::string>{"Unable to open " + BitmapDir() + "gone.png"});
        EXPECT_TRUE(host.Args("frmPavo", "SetBackgroundFile").empty());
        EXPECT_EQ(host.Window().BackColor(), 255);
    }
    {
        // It exists, so nothing is reported; its step fails and the later steps still run.
        SettingsHost host;
        ASSERT_TRUE(host.InitWith("PICTURE = broken.png\nBACKCOLOR = 255\n"));
        EXPECT_TRUE(host.manager->Reports().empty());
        EXPECT_EQ(Module().WallpaperPicture, nullptr);
        EXPECT_EQ(host.Text().BackgroundPicture(), nullptr);
        EXPECT_EQ(host.Window().BackColor(), 255);
    }
}

TEST(Look, AClipThatCannotBeFormedFailsAlone) {
    SettingsHost host;
    ASSERT_TRUE(
        host.InitWith("WIDTH = 100\nHEIGHT = 80\nPICTURE = wallpaper.png\n"
                      "rtfText.Left = 40000\nrtfText.Width = 10\n"
                      "frmPavoSeeAll.rtfTextBox(0).Width = 10\n"
                      "frmPavoSeeAll.rtfTextBox(0).Height = 5\n"));
    // Left = 40000 lies above 32767, the largest 16-bit coordinate, so this text box gets no piece
    // of the wallpaper.
    EXPECT_EQ(host.Text().BackgroundPicture(), nullptr);
    // The other text box sets no Left or Top, so its piece starts at (0, 0) and has the size given
    // for it, 10 by 5.
    EXPECT_TRUE(IsPieceOf(host.Text("rtfTextBox(0)").BackgroundPicture(), Module().WallpaperPicture,
                          0, 0, 10, 5));
}

TEST(Look, BackColourIsAPlainNumber) {
    // The number of calls is kept beside the colour because 0 is also the colour of a window that
    // was never set.
    struct Case {
        const char* value;
        int calls;
        std::int32_t colour;
    };
    // 2.5 is rounded to the even neighbour, 2. The RGB form, which the label and tooltip colours
    // use, does not count as a number here and leads to no call.
    const Case cases[] = {{"16711680", 1, 16711680},
                          {"RGB(0,0,255)", 0, 0},
                          {"2.5", 1, 2},
                          {"blue", 0, 0},
                          {"", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        SettingsHost host;
        ASSERT_TRUE(host.InitWith(std::string("BACKCOLOR = ") + c.value + "\n"));
        EXPECT_EQ(host.Args("frmOrvane", "SetBackColor").size(), std::size_t(c.calls));
        EXPECT_EQ(host.Window().BackColor(), c.colour);
    }
}

TEST(Look, ButtonCursor) {
    // An empty kept stands for no cursor file; reported tells whether a missing file is expected
    // among the reports.
    struct Case {
        const char* value;
        const char* kept;
        bool reported;
    };
    const Case cases[] = {{"", "", false},
                          {"button.bmp", "button.bmp", false},
                          {"none.cur", "", true},
                          // Exists but is no picture: neither the file nor a picture is kept.
                          {"broken.bmp", "", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        SettingsHost host;
        ASSERT_TRUE(host.InitWith(std::string("BUTTONCURSOR = ") + c.value + "\n"));
        EXPECT_EQ(Module().ButtonCursorFile, c.kept);
        // The file name and the picture are kept or dropped together: a picture must exist exactly
        // when the expected name is not empty.
        EXPECT_EQ(Module().ButtonCursorPicture != nullptr, *c.kept != 0);
        EXPECT_EQ(host.FileReports().size(), c.reported ? 1u : 0u);
        // Tooltips are switched on in all four cases, so a cursor that fails must not stop the
        // steps that do this.
        for (const char* bar : {"frmPavo", "frmPavoSeeAll", "frmPavoToolbar", "frmPavoNavigation"})
            EXPECT_TRUE(host.Bar(bar).Looks().showToolTips) << bar;
        EXPECT_TRUE(host.Panel().ShowToolTips());
    }
}

TEST(Look, ToolTipTimeIsANumberOnTheBarsAndRoundedOnThePanel) {
    SettingsHost host;
    ASSERT_TRUE(host.InitWith("ToolTip.Time = 1500.6\n"));
    for (const char* bar : {"frmPavo", "frmPavoSeeAll", "frmPavoToolbar", "frmPavoNavigation"})
        EXPECT_FLOAT_EQ(host.Bar(bar).Looks().toolTipTime, 1500.6f) << bar;
    // The panel takes a whole number, so 1500.6 arrives as 1501 while the bars keep the fraction.
    EXPECT_EQ(host.LastArgs("Sr_Interface", "SetToolTipTime"), std::vector<std::string>{"1501"});
}

TEST(Look, TooltipDefaultsAndTheClearedValueAfterAFailure) {
    {
        SettingsHost host;
        ASSERT_TRUE(host.InitWith(""));
        for (const char* bar : {"frmPavo", "frmPavoNavigation"}) {
            EXPECT_EQ(host.Bar(bar).Looks().toolTipTime, 1000) << bar;
            EXPECT_EQ(host.Bar(bar).Looks().toolTipFontSize, 10) << bar;
            EXPECT_FALSE(host.Bar(bar).Looks().toolTipBold) << bar;
        }
        EXPECT_EQ(host.LastArgs("Sr_Interface", "SetToolTipFontSize"),
                  std::vector<std::string>{"10"});
        // The text colour has no default: without its key the setter is not called, whereas time
        // and font size are set to 1000 and 10.
        EXPECT_TRUE(host.Args("frmPavo", "SetToolTipForeColor").empty());
    }
    {
        // The first target's step fails and clears the value: the others get the default.
        SettingsHost host;
        // Neither value converts: "soon" is no number, and the colour has a character after its
        // closing bracket.
        ASSERT_TRUE(host.InitWith("ToolTip.Time = soon\nToolTip.ForeColor = RGB(1,2)3\n"));
        EXPECT_TRUE(host.Args("frmPavo", "SetToolTipTime").empty());
        EXPECT_EQ(host.Bar("frmPavoSeeAll").Looks().toolTipTime, 1000);
        EXPECT_EQ(host.Bar("frmPavoNavigation").Looks().toolTipTime, 1000);
        EXPECT_EQ(host.LastArgs("Sr_Interface", "SetToolTipTime"),
                  std::vector<std::string>{"1000"});
        // With no default to fall back on, the cleared colour leaves the later targets without a
        // call too.
        for (const char* control : {"frmPavo", "frmPavoToolbar", "Sr_Interface"})
            EXPECT_TRUE(host.Args(control, "SetToolTipForeColor").empty()) << control;
    }
    {
        // A size that does not fit the panel's 16 bits fails there alone.
        SettingsHost host;
        // 40000 is above 32767, the 16-bit limit, but the bars hold the size in a wider type and
        // accept it.
        ASSERT_TRUE(host.InitWith("ToolTip.FontSize = 40000\n"));
        EXPECT_EQ(host.Bar("frmPavoNavigation").Looks().toolTipFontSize, 40000);
        EXPECT_TRUE(host.Args("Sr_Interface", "SetToolTipFontSize").empty());
    }
}

TEST(Look, Labels) {
    struct Case {
        const char* settings;
        std::vector<std::string> captions;
    };
    // A caption loses its first and last character whatever they are, so [A] gives A. A count that
    // is no number still yields one label, and a missing count yields none. With 2.5 the labels 0,
    // 1 and 2 appear, their indices being below 2.5, and label 3 does not.
    const Case cases[] = {
        {"Label.Count = 2\nLabel(0).Caption =\nLabel(1).Caption = \"Hi\"\n", {"Hi"}},
        {"Label.Count = many\nLabel(0).Caption = [A]\nLabel(1).Caption = [B]\n", {"A"}},
        {"Label(0).Caption = [A]\n", {}},
        {"Label.Count = 2.5\nLabel(0).Caption = [A]\nLabel(1).Caption = [B]\n"
         "Label(2).Caption = [C]\nLabel(3).Caption = [D]\n",
         {"A", "B", "C"}},
        // Too short to be quoted: that label is left out, the next one is not.
        {"Label.Count = 2\nLabel(0).Caption = x\nLabel(1).Caption = [B]\n", {"B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        SettingsHost host;
        ASSERT_TRUE(host.InitWith(c.settings));
        std::vector<std::string> captions;
        for (const auto& label : host.Bar("frmPavo").FreeLabels())
            captions.push_back(label.caption);
        EXPECT_EQ(captions, c.captions);
    }
}

TEST(Look, EveryLabelSetsItsOwnFont) {
    SettingsHost host;
    ASSERT_TRUE(host.InitWith(
        "Label.Count = 2\n"
        "Label(0).Caption = 'Red'\nLabel(0).ForeColor = RGB(255,0,0)\nLabel(0).FontBold = true\n"
        "Label(0).FontName = Arial\nLabel(0).FontSize = 20\nLabel(0).Top = 5\n"
        "Label(1).Caption = 'Plain'\nLabel(1).Top = x\n"));
    const auto& labels = host.Bar("frmPavo").FreeLabels();
    ASSERT_EQ(labels.size(), 2u);
    // Red is the lowest byte of a colour, so RGB(255,0,0) is 255.
    EXPECT_EQ(labels[0].colour, 255u);
    // The second label sets no colour, weight, font or size. It must show the defaults and not the
    // red, bold, 20-point Arial of the label before it.
    EXPECT_EQ(labels[1].colour, 0u);
    EXPECT_FALSE(labels[1].bold);
    // 13 is the number that FontNumber gives for Times New Roman.
    EXPECT_EQ(labels[1].fontName, 13);
    EXPECT_EQ(labels[1].size, 10);
    EXPECT_EQ(labels[1].top, 5);  // a failed conversion keeps the label before's place
    EXPECT_EQ(labels[1].mode, 1);
}

}  // namespace
}  // namespace orvane
