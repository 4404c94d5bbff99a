// The main view and See-All view layout: defaults, failing steps, buttons, kept values.
#include <gtest/gtest.h>

#include "SettingsHost.h"

namespace orvane {
namespace {

// With no key given, each step falls back to its default, and nothing is reported. Sizes given in
// pixels become twips at 12 a pixel down and 15 across, which explains most of the larger numbers
// here and in the tests below.
TEST(Layout, NoSettingsGivesTheDefaults) {
    SettingsHost host;
    ASSERT_TRUE(host.InitWith(""));
    EXPECT_TRUE(host.manager->Reports().empty());

    SimVideo& video = host.Video();
    EXPECT_EQ(video.Top(), 0);
    EXPECT_EQ(video.Width(), 10);  // twips, not converted
    EXPECT_EQ(video.Height(), 10);
    SimRichText& text = host.Text();
    EXPECT_EQ(text.Top(), 0);
    EXPECT_EQ(text.Left(), 0);
    EXPECT_EQ(text.Width(), 50);
    EXPECT_EQ(text.Height(), 100);
    EXPECT_FALSE(text.Visible());
    ModuleState& m = Module();
    // The transcript and the two See-All boxes have separate styles but share the same defaults,
    // so a changed default has to be changed for the three of them.
    for (const TextStyle* style : {&m.TranscriptStyle, &m.BoxStyles[0], &m.BoxStyles[1]}) {
        EXPECT_EQ(style->ActorFontName, "MS Sans Serif");
        EXPECT_EQ(style->TextFontName, "MS Sans Serif");
        EXPECT_EQ(style->SeperatorFontName, "MS Sans Serif");
        EXPECT_EQ(style->ActorFontSize, 10);
        EXPECT_EQ(style->TextFontSize, 10);
        EXPECT_EQ(style->SeperatorFontSize, 10);
        EXPECT_EQ(style->SeperatorChar, "");
    }
    EXPECT_EQ(m.UseSeperator, 0);
    EXPECT_EQ(m.TranscriptLinkCursor, 0u);
    EXPECT_EQ(m.CultureTipChar, "\xC2\xA7");
    EXPECT_EQ(m.TextFontColor, "");
    EXPECT_EQ(Module().DefinedButtons->Count(), 0);
    EXPECT_TRUE(host.Bar("frmPavo").Buttons().empty());
    // Bar setup is brought to its end even when no button was added.
    EXPECT_TRUE(host.Bar("frmPavo").SetupCompleted());

    // The slider sits just under the video, as wide as it, 20 pixels high.
    SimSlider& slider = host.Slider();
    EXPECT_TRUE(slider.Visible());
    EXPECT_TRUE(slider.Enabled());
    // Top is the video's top 0 plus its height 10, and Left and Width are the video's own.
    EXPECT_EQ(slider.Top(), 10);
    EXPECT_EQ(slider.Left(), 0);
    EXPECT_EQ(slider.Width(), 10);
    EXPECT_EQ(slider.Height(), 240);
    SimRecorderPanel& panel = host.Panel();
    // 20 pixels come to 240 twips down and 300 across, hence the different numbers for the two
    // directions.
    EXPECT_EQ(panel.Top(), 240);
    EXPECT_EQ(panel.Left(), 300);
    EXPECT_EQ(panel.Height(), 240);
    EXPECT_EQ(panel.Width(), 300);
    EXPECT_EQ(panel.MouseIcon(), nullptr);

    SimButtonBar& seeAll = host.Bar("frmPavoSeeAll");
    EXPECT_TRUE(seeAll.Visible());
    EXPECT_EQ(seeAll.Top(), 0);
    EXPECT_EQ(seeAll.Width(), 0);
    EXPECT_TRUE(seeAll.Buttons().empty());
    EXPECT_EQ(seeAll.SetupName(), "SeeAll");
    SimLabel& label = host.PageLabel();
    EXPECT_EQ(label.Top(), 0);
    EXPECT_EQ(label.Width(), 0);
    // Has to stop the test when there is no font, since the next lines go through the pointer.
    ASSERT_TRUE(label.Font());
    EXPECT_EQ(label.Font()->Name, "MS Sans Serif");
    EXPECT_EQ(label.Font()->Size, 8);
    EXPECT_TRUE(label.Visible());
    for (const char* box : {"rtfTextBox(0)", "rtfTextBox(1)"}) {
        EXPECT_FALSE(host.Text(box).Visible());
        EXPECT_EQ(host.Text(box).Width(), 50);
        EXPECT_EQ(host.Text(box).Height(), 100);
    }
}

TEST(Layout, AFailedStepKeepsItsTargetAndTheLoaderGoesOn) {
    SettingsHost host;
    // The controls get values that differ from the defaults before the settings are applied;
    // otherwise a kept value could not be told from a default one.
    host.controls.SetOnCreate([](SimControl& control) {
        if (control.Name() == "movQelMovie") dynamic_cast<SimVideo&>(control).SetTop(123);
        if (control.Name() == "rtfText") dynamic_cast<SimRichText&>(control).SetVisible(true);
    });
    ASSERT_TRUE(
        host.InitWith("movQelMovie.Top = abc\nmovQelMovie.Left = 7\n"
                      "rtfText.Visible = yes\nrtfText.Top = 2\n"
                      "rtfText.ActorFontSize = 40000\nrtfText.TextFontSize = 12\n"));
    EXPECT_EQ(host.Video().Top(), 123);
    // Left is applied although Top, the key before it, failed: 7 pixels at 15 twips are 105.
    EXPECT_EQ(host.Video().Left(), 105);
    // "yes" is not a Boolean word here, so the preset true stays; the default would have hidden
    // the text.
    EXPECT_TRUE(host.Text().Visible());
    EXPECT_EQ(host.Text().Top(), 24);
    // 40000 is above 32767, the top of a signed 16-bit integer, and is refused. The size stays 0
    // rather than becoming 10, because the default stands in for an absent key, not for a bad
    // value.
    EXPECT_EQ(Module().TranscriptStyle.ActorFontSize, 0);  // as it was
    EXPECT_EQ(Module().TranscriptStyle.TextFontSize, 12);
    // Bad values are passed over without a report, unlike files that cannot be opened.
    EXPECT_TRUE(host.manager->Reports().empty());
}

// A button exists only if its bitmap can be used. No key and an empty value mean that the button
// is not wanted and are silent; a name that cannot be opened leaves the button out too, but is
// reported.
TEST(Layout, ButtonWithoutBitmap) {
    struct Case {
        const char* bmp;  // nullptr: no key
        bool reported;
    };
    const Case cases[] = {
        {nullptr, false}, {"", false}, {"missing.bmp", true}, {"folder.bmp", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bmp ? c.bmp : "(no key)");
        SettingsHost host;
        std::string text =
            "btnTextOn.Type = 5\nbtnTextOn.ToolTip = On\nbtnTextOff.Bmp = textoff.bmp\n";
        if (c.bmp) text += std::string("btnTextOn.Bmp = ") + c.bmp + "\n";
        ASSERT_TRUE(host.InitWith(text));
        SimButtonBar& pavo = host.Bar("frmPavo");
        EXPECT_FALSE(pavo.Has("btnTextOn"));
        EXPECT_FALSE(Module().DefinedButtons->Contains("btnTextOn"));
        // A button left out does not stop the ones after it.
        EXPECT_TRUE(pavo.Has("btnTextOff"));
        // The left-out button's keys were not read: the next button has the default type.
        EXPECT_EQ(pavo.Description("btnTextOff"), "109,textoff.bmp,0,0");
        if (c.reported) {
            EXPECT_EQ(host.FileReports(),
                      std::vector<std::string>{"Unable to open " + BitmapDir() + c.bmp});
        } else {
            EXPECT_TRUE(host.manager->Reports().empty());
        }
    }
}

TEST(Layout, FileValuesThatLeaveTheirFolderAreRefusedAsMissing) {
    // Each of these names a file that exists, but outside the folder the key names.
    const std::string outside[] = {"../bitmaps/play.bmp", "sub/../../bitmaps/play.bmp",
                                   "..\\bitmaps\\play.bmp", BitmapDir() + "play.bmp"};
    for (const std::string& value : outside) {
        SCOPED_TRACE(value);
        SettingsHost host;
        // The same value goes to three keys with two base folders, so both the support folder and
        // the bitmap folder are covered.
        ASSERT_TRUE(host.InitWith("btnVideoPlay.Bmp = " + value + "\nrtfText.LinkCursor = " +
                                  value + "\nPICTURE = " + value + "\n"));
        EXPECT_FALSE(host.Bar("frmPavo").Has("btnVideoPlay"));
        EXPECT_EQ(Module().TranscriptLinkCursor, 0u);
        EXPECT_EQ(Module().WallpaperPicture, nullptr);
        // In the loaders' order: the link cursor, the button, the wallpaper.
        const std::vector<std::string> expected = {"Unable to open " + SupportDir() + value,
                                                   "Unable to open " + BitmapDir() + value,
                                                   "Unable to open " + BitmapDir() + value};
        // The report shows the folder followed by the value as written, not a resolved path, and
        // reads just like that for a missing file.
        EXPECT_EQ(host.FileReports(), expected);
        // The refusal must come before the platform is asked to load anything; a load that was
        // tried and then dropped would show in this log.
        for (const SimCall& call : host.controls.Log().Calls("Platform"))
            EXPECT_TRUE(call.op != "LoadPicture" && call.op != "LoadCursorFromFile") << call.op;
    }
    // A file in a folder below is fine.
    SettingsHost host;
    // A dot in the path is no reason to refuse by itself: "./play.bmp" stays inside the bitmap
    // folder.
    ASSERT_TRUE(host.InitWith("btnVideoPlay.Bmp = ./play.bmp\n"));
    EXPECT_TRUE(host.Bar("frmPavo").Has("btnVideoPlay"));
    EXPECT_TRUE(host.manager->Reports().empty());
}

// The buttons are read one after another into shared working values. An absent key puts the
// default there, but a value that cannot be converted leaves what the button before had, so the
// order in which buttons are read affects the result.
TEST(Layout, ButtonBlockWorkingValuesAndStates) {
    SettingsHost host;
    ASSERT_TRUE(host.InitWith(
        "btnTextOn.Bmp = texton.bmp\nbtnTextOn.Type = 120\nbtnTextOn.Top = 5\n"
        "btnTextOff.Bmp = textoff.bmp\nbtnTextOff.Type = abc\nbtnTextOff.Top = 1e12\n"
        "btnTextOff.Left = 3\n"
        "btnVideoPlay.Bmp = play.bmp\nbtnVideoPlay.Visible = false\nbtnVideoPlay.Enabled = false\n"
        "btnVideoStop.Bmp = stop.bmp\nbtnVideoStop.Enabled = 0\n"
        "btnVideoFwd.Bmp = fwd.bmp\nbtnVideoFwd.Visible = maybe\nbtnVideoFwd.Enabled = 1\n"
        "btnSeeAll.Bmp = seeall-btn.bmp\nbtnSeeAll.Left = 12\nbtnSeeAll.Top = 30\n"));
    SimButtonBar& pavo = host.Bar("frmPavo");
    // The description reads type, bitmap, left, top. Top is 5 as given, so button places are not
    // turned into twips.
    EXPECT_EQ(pavo.Description("btnTextOn"), "120,texton.bmp,0,5");
    // Failed conversions keep the values of the button before.
    EXPECT_EQ(pavo.Description("btnTextOff"), "120,textoff.bmp,3,5");
    // Hidden: added, state 3, and its enabled key is not applied.
    EXPECT_EQ(pavo.GetButtonState("btnVideoPlay"), 3);
    // Visible but disabled gives state 1.
    EXPECT_EQ(pavo.GetButtonState("btnVideoStop"), 1);
    // "maybe" keeps visible from the hidden button before it, so it is hidden too.
    EXPECT_EQ(pavo.GetButtonState("btnVideoFwd"), 3);
    // Ten calls for six buttons fit two for each of the four visible ones and one for each of the
    // two hidden ones, whose enabled key is passed over.
    EXPECT_EQ(host.Args("frmPavo", "SetButtonState").size(), 10u);
    // Type is absent here, so it is the default 109 and not the 120 kept by btnTextOff, whose type
    // was given but unreadable.
    EXPECT_EQ(pavo.Description("btnSeeAll"), "109,seeall-btn.bmp,12,30");
    // Visible and enabled are absent as well and go back to their defaults, although the button
    // before was hidden.
    EXPECT_EQ(pavo.GetButtonState("btnSeeAll"), 0);
    // Hidden buttons count as defined; only those without a bitmap do not.
    EXPECT_EQ(Module().DefinedButtons->Count(), 6);
    for (const auto& args : host.Args("frmPavo", "SetButtonState")) EXPECT_EQ(args.back(), "false");
}

TEST(Layout, SeparatorAndColourTexts) {
    struct Case {
        const char* settings;
        const char* separator;
        const char* textColour;
    };
    const Case cases[] = {
        {"rtfText.SeperatorChar = |\nrtfText.SeperatorFontColor = RGB(255,0,0)\n",
         "\\cf(255,0,0)|\\cf0", ""},
        {"rtfText.SeperatorChar = |\nrtfText.SeperatorFontColor = RGB(x,0,0)\n", "|", ""},
        {"rtfText.SeperatorFontColor = RGB(1, 2,3)\n", "\\cf(1,2,3)\\cf0", ""},
        {"rtfText.SeperatorFontColor = RGB(7)\nrtfText.TextFontColor = blue\n", "\\cf(7,7,7)\\cf0",
         ""},
        {"rtfText.TextFontColor = RGB(0,0,255)\n", "", "RGB(0,0,255)"},
        {"rtfText.TextFontColor = RGB( 0, 0, 255 ) \n", "", "RGB( 0, 0, 255 )"},
    };
    // A readable separator colour is written into the separator as codes around the character,
    // even when there is no character; "RGB(x,0,0)" is refused and leaves the bare "|". A single
    // number is used for the three parts, so RGB(7) gives (7,7,7).
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        SettingsHost host;
        ASSERT_TRUE(host.InitWith(c.settings));
        EXPECT_EQ(Module().TranscriptStyle.SeperatorChar, c.separator);
        // The text colour is stored as it was written, inner spaces included, while the separator
        // colour is rebuilt without them. A word such as "blue" is refused and leaves the field
        // empty.
        EXPECT_EQ(Module().TextFontColor, c.textColour);
    }
}

TEST(Layout, LinkCursorAndPointerPictureFiles) {
    SettingsHost host;
    ASSERT_TRUE(
        host.InitWith("rtfText.LinkCursor = none.cur\nSR_Interface.MouseIcon = none.bmp\n"
                      "frmPavoSeeAll.rtfTextBox(0).LinkCursor = box0.bmp\n"
                      "frmPavoSeeAll.rtfTextBox(1).LinkCursor =\n"));
    EXPECT_EQ(Module().TranscriptLinkCursor, 0u);
    // The cursor handles are kept per box: box 0 gets one although the transcript's file is
    // missing and box 1 has an empty value.
    EXPECT_NE(Module().BoxLinkCursor[0], 0u);
    EXPECT_EQ(Module().BoxLinkCursor[1], 0u);
    EXPECT_EQ(host.Panel().MouseIcon(), nullptr);
    // One report per key, none for an empty value.
    const std::vector<std::string> expected = {"Unable to open " + SupportDir() + "none.cur",
                                               "Unable to open " + BitmapDir() + "none.bmp"};
    EXPECT_EQ(host.FileReports(), expected);
}

TEST(Layout, ResourceFileKeptWhenTheKeyIsAbsentOnALaterInit) {
    // Declared outside the block so that it spans both hosts; the module state has to live on from
    // the first to the second for this test to mean anything.
    FreshModule fresh;
    {
        // This host is gone before the second is made, so the file name can only have survived in
        // the module state.
        SimHost first;
        first.manager->LoadSettingsText("Help = first.htm\nCultureTip = tips.htm\n");
        ASSERT_TRUE(first.Init());
    }
    SimHost second;
    // Help is absent and CultureTip is present but empty. The two differ: an absent key keeps the
    // earlier file, an empty one clears it.
    second.manager->LoadSettingsText("CultureTip =\nOther = 1\n");
    ASSERT_TRUE(second.Init());
    EXPECT_EQ(Module().HelpFile, "first.htm");
    EXPECT_EQ(Module().CultureTipFile, "");
}

TEST(Layout, SeeAllPlacesBackLabelAndBoxes) {
    SettingsHost host;
    ASSERT_TRUE(host.InitWith(
        "frmPavoSeeAll.Top = 100\nfrmPavoSeeAll.lblPageNo.Top = 100\n"
        "frmPavoSeeAll.btnBack.Bmp = back.bmp\nfrmPavoSeeAll.btnBack.Label = Back\n"
        "frmPavoSeeAll.btnBack.LabelFontName = Arial Black\n"
        "frmPavoSeeAll.rtfTextBox(1).TextFontColor = RGB(0,0,255)\n"
        "frmPavoSeeAll.rtfTextBox(0).Top = x\nfrmPavoSeeAll.rtfTextBox(1).Top = 2\n"));
    EXPECT_EQ(host.Bar("frmPavoSeeAll").Top(), 100);  // on the view: unconverted
    // 100 pixels at 12 twips are 1200, while the same 100 on the bar itself stays 100.
    EXPECT_EQ(host.PageLabel().Top(), 1200);          // inside the bar: twips
    // The label is taken as quoted text and loses its first and last character without a check
    // that they are quotes, so Back without quotes becomes "ac".
    EXPECT_EQ(host.Bar("frmPavoSeeAll").Label("frmPavoSeeAll.btnBack"), "ac");
    // A font name was given here, so the result is 0 and not the 13 that an absent key leads to in
    // the next test.
    EXPECT_EQ(host.Bar("frmPavoSeeAll").Looks().labelFontName, 0);
    EXPECT_EQ(host.Bar("frmPavoSeeAll").Looks().labelFontSize, 10);
    EXPECT_EQ(Module().BoxTextFontColor[0], "");
    EXPECT_EQ(Module().BoxTextFontColor[1], "RGB(0,0,255)");
    EXPECT_EQ(host.Text("rtfTextBox(0)").Top(), 0);
    // Box 1 is placed, 2 pixels at 12 twips, although the Top of box 0 could not be read.
    EXPECT_EQ(host.Text("rtfTextBox(1)").Top(), 24);
}

TEST(Layout, BackLabelKeysOnlyWithTheBackButton) {
    struct Case {
        const char* settings;
        std::vector<std::vector<std::string>> labelCalls;
        bool lookApplied;
    };
    // A label needs at least two characters, since one is cut from each end. With less,
    // SetButtonLabel is not called at all, rather than called with an empty text.
    const Case cases[] = {
        {"frmPavoSeeAll.btnBack.Label = \"Back\"\n", {{"frmPavoSeeAll.btnBack", "Back"}}, false},
        {"frmPavoSeeAll.btnBack.Label = B\n", {}, false},  // too short to be quoted
        {"frmPavoSeeAll.btnBack.Label =\n", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        SettingsHost host;
        ASSERT_TRUE(
            host.InitWith(std::string("frmPavoSeeAll.btnBack.Bmp = back.bmp\n") + c.settings));
        EXPECT_EQ(host.Args("frmPavoSeeAll", "SetButtonLabel"), c.labelCalls);
        // The label font is set once the button exists, whether or not it got a label.
        EXPECT_EQ(host.Args("frmPavoSeeAll", "SetLabelFontName"),
                  (std::vector<std::vector<std::string>>{{"13"}}));
    }
    // Without its bitmap the back button is not added, and a valid label is then ignored together
    // with its font. The one report is for the bitmap.
    SettingsHost host;
    ASSERT_TRUE(
        host.InitWith("frmPavoSeeAll.btnBack.Bmp = nothere.bmp\n"
                      "frmPavoSeeAll.btnBack.Label = \"Back\"\n"));
    EXPECT_TRUE(host.Args("frmPavoSeeAll", "SetButtonLabel").empty());
    EXPECT_TRUE(host.Args("frmPavoSeeAll", "SetLabelFontName").empty());
    EXPECT_EQ(host.FileReports().size(), 1u);
}

TEST(Layout, EmptyBitmapFolderSkipsOnlyTheBitmapPath) {
    SettingsHost host;
    // Must come before InitWith, which is when the folder is passed to the bars.
    host.manager->SetBitmapFolder("");
    ASSERT_TRUE(host.InitWith("rtfText.Top = 1\n"));
    EXPECT_TRUE(host.Args("frmPavo", "SetBitmapPath").empty());
    // Only the path call is left out: bar setup still begins and completes, and the text is placed
    // at 1 pixel, 12 twips.
    EXPECT_EQ(host.Args("frmPavo", "BeginBarSetup").size(), 1u);
    EXPECT_EQ(host.Text().Top(), 12);
    EXPECT_TRUE(host.Bar("frmPavo").SetupCompleted());
}

}  // namespace
}  // namespace orvane
