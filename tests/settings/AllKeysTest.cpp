// A settings file naming every key, loaded through IToolTalk_Init: where every value went.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "SettingsHost.h"
#include "settings/SettingsKeys.h"

namespace orvane {
namespace {

// Packs red into the lowest byte, green into the next and blue into the third, so Rgb3(0, 0, 255)
// is 255 * 65536 = 16711680 and Rgb3(1, 2, 3) is 1 + 512 + 196608 = 197121. The channels are not
// range-checked: a value above 255 would carry into the next one.
constexpr Colour Rgb3(int r, int g, int b) {
    return Colour(r + 256 * g + 65536 * b);
}

// Binary mode hands the file's bytes over with their line ends as they are. A file that cannot be
// opened gives an empty string and no error, so a caller has to check that something was loaded.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The size test must come first: with a shorter text the unsigned subtraction would wrap to a huge
// position and compare() would throw std::out_of_range.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// GoogleTest builds a new fixture for each test, so each one loads the file and runs Init on a
// host of its own. The tests then only look at the result, either on the simulated controls or in
// the values kept by Module().
class AllKeys : public ::testing::Test {
  protected:
    // The text has to be loaded before Init, since Init is what carries the settings to the
    // controls and the module values. A failed ASSERT here also keeps the test body from running.
    void SetUp() override {
        host.manager->LoadSettingsText(ReadFile(SettingsData() + "all-keys.ini"));
        // Catches a data file that is missing or cut short: ReadFile would return little or
        // nothing, and the tests would then fail one by one with misleading differences.
        ASSERT_GT(host.manager->Settings().Count(), 250);
        ASSERT_TRUE(host.Init());
    }
    SettingsHost host;
};

// The file also holds values that cannot be used, such as the "blue" given as a colour for the
// second See-All box. They are dropped without a report, so the list stays empty even for this
// file.
TEST_F(AllKeys, NothingIsReported) {
    EXPECT_TRUE(host.manager->Reports().empty());
}

TEST_F(AllKeys, DrillDefaults) {
    const DrillDefaults& d = Module().CourseDrill;
    EXPECT_EQ(d.mode, DrillChoice::Loop);
    EXPECT_EQ(d.factor, 2.25);
    EXPECT_EQ(d.loopPlays, 4);
    EXPECT_EQ(d.gapMs, 750);
    EXPECT_EQ(d.speed, 0.85);
    // The field is an optional, and an empty optional does not equal false. The check therefore
    // passes only when the key was read and gave false, not when it was never set.
    EXPECT_EQ(d.primed, false);
}

TEST_F(AllKeys, ViewSizeWallpapersAndColour) {
    SimViewWindow& window = host.Window();
    // The window measures in twips, at 15 to a pixel across and 12 down: 100 * 15 = 1500 and 80 *
    // 12 = 960. Because the two factors differ, a mix-up of the axes shows in the results.
    EXPECT_EQ(window.Width(), 1500);  // 100 pixels
    EXPECT_EQ(window.Height(), 960);  // 80 pixels
    EXPECT_EQ(window.BackColor(), 16711680);
    ModuleState& m = Module();
    // The view ends with the See-All wallpaper; the kept wallpaper is the main one.
    ASSERT_TRUE(window.Picture());
    ASSERT_TRUE(m.WallpaperPicture);
    // The same pixel is read from both pictures to tell them apart: bits 16 to 23 hold 245 in the
    // See-All wallpaper and 10 in the main one.
    EXPECT_EQ((window.Picture()->Pixel(10, 20) >> 16) & 0xFF, 245u);
    EXPECT_EQ((m.WallpaperPicture->Pixel(10, 20) >> 16) & 0xFF, 10u);
    EXPECT_EQ((m.WallpaperPicture->Pixel(10, 20) >> 8) & 0xFF, 20u);

    // The bar's place and size are in pixels, 100 by 80, although the window it fills reports 1500
    // by 960 for the same area.
    SimButtonBar& pavo = host.Bar("frmPavo");
    EXPECT_EQ(pavo.BitmapPath(), SettingsData() + "bitmaps");
    EXPECT_EQ(pavo.Top(), 0);
    EXPECT_EQ(pavo.Left(), 0);
    EXPECT_EQ(pavo.Width(), 100);
    EXPECT_EQ(pavo.Height(), 80);
    EXPECT_EQ(pavo.BackgroundFile(), "wallpaper.png");

    EXPECT_EQ(m.ButtonCursorFile, "button.bmp");
    ASSERT_TRUE(m.ButtonCursorPicture);
    EXPECT_EQ(m.ButtonCursorPicture->Width(), 4);
}

TEST_F(AllKeys, VideoTranscriptAndTheirKeptValues) {
    SimVideo& video = host.Video();
    // Places on the view are converted from pixels by axis: top 2 * 12 = 24, left 3 * 15 = 45,
    // width 48 * 15 = 720, height 36 * 12 = 432.
    EXPECT_EQ(video.Top(), 24);
    EXPECT_EQ(video.Left(), 45);
    EXPECT_EQ(video.Width(), 720);
    EXPECT_EQ(video.Height(), 432);
    EXPECT_EQ(video.TimeFormat(), 1);

    SimRichText& text = host.Text();
    EXPECT_EQ(text.Top(), 48);
    // 55 pixels * 15. Together with top 4 * 12, width 40 * 15 and height 60 * 12 this is the same
    // rectangle, in pixels, that the background piece below is cut from.
    EXPECT_EQ(text.Left(), 825);
    EXPECT_EQ(text.Width(), 600);
    EXPECT_EQ(text.Height(), 720);
    EXPECT_TRUE(text.Visible());
    EXPECT_EQ(text.RolloverColor(), Rgb3(0, 0, 255));
    EXPECT_EQ(text.TextPropertyA(), 0);
    EXPECT_EQ(text.TextPropertyB(), 0);
    EXPECT_EQ(text.TextPropertyC(), 0);
    // Counts the recorded calls: the property is set twice during Init, and the checks above see
    // only the value left by the last call.
    EXPECT_EQ(host.Args("rtfText", "SetTextPropertyA").size(), 2u);
    // The piece of the main wallpaper under the transcript: (55, 4), 40 by 60 pixels.
    EXPECT_TRUE(IsPieceOf(text.BackgroundPicture(), Module().WallpaperPicture, 55, 4, 40, 60));

    ModuleState& m = Module();
    EXPECT_EQ(m.TranscriptStyle.ActorFontName, "Arial");
    EXPECT_EQ(m.TranscriptStyle.ActorFontSize, 12);
    EXPECT_EQ(m.TranscriptStyle.TextFontName, "Times New Roman");
    EXPECT_EQ(m.TranscriptStyle.TextFontSize, 12);  // 11.5, halves to even
    EXPECT_EQ(m.TranscriptStyle.SeperatorFontName, "Courier New");
    EXPECT_EQ(m.TranscriptStyle.SeperatorFontSize, 9);
    EXPECT_EQ(m.TranscriptStyle.SeperatorChar, "\\cf(255,0,0)|\\cf0");
    // The flag is a number, with -1 for on and 0 for off; the writer takes any non-zero value as
    // on.
    EXPECT_EQ(m.UseSeperator, -1);
    // The cursor is kept as a handle whose value says nothing by itself, so the platform is asked
    // which file it came from. Only the end of the path is compared, as the folder depends on
    // where the tests run.
    EXPECT_TRUE(EndsWith(host.platform().CursorFile(m.TranscriptLinkCursor), "support/hand.bmp"));
    // The two font colours are kept as the setting's text, unlike the rollover colour, which is
    // turned into a number.
    EXPECT_EQ(m.TextFontColor, "RGB(0,128,0)");
    EXPECT_EQ(m.ActorFontColor, "RGB(128,0,0)");
    EXPECT_EQ(m.CultureTipChar, "*");
    EXPECT_EQ(m.HelpFile, "help.htm");
    EXPECT_EQ(m.CultureTipFile, "culture.htm");
    EXPECT_EQ(m.LearningStrategyFile, "strategy.htm");
}

TEST_F(AllKeys, MainButtons) {
    SimButtonBar& pavo = host.Bar("frmPavo");
    struct Expected {
        const char* name;
        const char* description;
        std::int16_t state;
        const char* toolTip;
    };
    // Listed in the order the bar holds them, because the loop below compares by position as well
    // as by name. A button added to the data file has to be entered here at its place.
    const Expected buttons[] = {
        {"btnTextOn", "101,texton.bmp,1,40", 0, "Show the text"},
        {"btnTextOff", "102,textoff.bmp,2,41", 3, "Hide the text"},
        {"btnVideoStop", "103,stop.bmp,3,42", 1, "Stop"},
        {"btnVideoPlay", "104,play.bmp,4,43", 0, "Play"},
        {"btnVideoFwd", "105,fwd.bmp,5,44", 1, "Forward"},
        {"btnVideoRew", "106,rew.bmp,6,45", 1, "Back"},
        {"btnNormAudio", "107,norm.bmp,7,46", 0, "Normal speed"},
        {"btnSlowAudio", "108,slow.bmp,8,47", 0, "Slow"},
        {"btnSeeAll", "110,seeall-btn.bmp,9,48", 0, "See all"},
    };
    // Has to be an ASSERT: the loop indexes the bar's buttons by the table's size and would read
    // past the end of a shorter list.
    ASSERT_EQ(pavo.Buttons().size(), std::size(buttons));
    for (std::size_t i = 0; i < std::size(buttons); ++i) {
        SCOPED_TRACE(buttons[i].name);
        EXPECT_EQ(pavo.Buttons()[i].name, buttons[i].name);
        EXPECT_EQ(pavo.Description(buttons[i].name), buttons[i].description);
        EXPECT_EQ(pavo.GetButtonState(buttons[i].name), buttons[i].state);
        EXPECT_EQ(pavo.ToolTip(buttons[i].name), buttons[i].toolTip);
        EXPECT_TRUE(Module().DefinedButtons->Contains(buttons[i].name));
    }
    EXPECT_EQ(pavo.SetupName(), "Orvane");
    EXPECT_TRUE(pavo.SetupCompleted());
    EXPECT_FALSE(pavo.InSetup());
    // Nine buttons of this bar and six of the See-All bar share one collection. The See-All names
    // carry their bar's name as a prefix, so btnSlowAudio and btnNormAudio can exist on both bars
    // without clashing.
    EXPECT_EQ(Module().DefinedButtons->Count(), 15);
    // The hidden button's enabled key is not applied.
    EXPECT_EQ(host.Args("frmPavo", "SetButtonState").size(), 17u);
}

TEST_F(AllKeys, SliderAndPanel) {
    SimSlider& slider = host.Slider();
    EXPECT_TRUE(slider.Visible());
    // Converted like the other places on the view: 39 * 12 = 468 down and 3 * 15 = 45 across; the
    // width is 47 * 15 = 705 and the height 5 * 12 = 60.
    EXPECT_EQ(slider.Top(), 468);
    EXPECT_EQ(slider.Left(), 45);
    EXPECT_EQ(slider.Width(), 705);
    EXPECT_EQ(slider.Height(), 60);
    EXPECT_FALSE(slider.Enabled());
    EXPECT_EQ(slider.BorderStyle(), 1);
    EXPECT_EQ(slider.ForeColor(), Rgb3(10, 20, 30));
    EXPECT_EQ(slider.BackColor(), Rgb3(40, 50, 60));

    SimRecorderPanel& panel = host.Panel();
    // 50 pixels * 12, with left 6 * 15 = 90, height 12 * 12 = 144 and width 44 * 15 = 660.
    EXPECT_EQ(panel.Top(), 600);
    EXPECT_EQ(panel.Left(), 90);
    EXPECT_EQ(panel.Height(), 144);
    EXPECT_EQ(panel.Width(), 660);
    EXPECT_EQ(panel.MousePointer(), 99);
    ASSERT_TRUE(panel.MouseIcon());
    EXPECT_EQ(panel.MouseIcon()->Width(), 2);
    EXPECT_EQ(panel.MicSwitchToolTip(), "Microphone");
    EXPECT_EQ(panel.RecordModeButtonToolTip(), "Record mode");
    EXPECT_EQ(panel.PlayButtonToolTip(), "Play my voice");
}

TEST_F(AllKeys, TooltipsOfTheFourBarsAndThePanel) {
    // One set of tooltip keys serves all four bars, so the same values are expected on each;
    // SCOPED_TRACE names the bar when one of them differs.
    for (const char* name : {"frmPavo", "frmPavoSeeAll", "frmPavoToolbar", "frmPavoNavigation"}) {
        SCOPED_TRACE(name);
        const SimButtonBar::Look& look = host.Bar(name).Looks();
        EXPECT_TRUE(look.showToolTips);
        EXPECT_EQ(look.toolTipFore, Rgb3(1, 2, 3));
        EXPECT_EQ(look.toolTipBack, Rgb3(250, 250, 200));
        EXPECT_EQ(look.toolTipShadow, Rgb3(60, 60, 60));
        // The bars keep the fractions of the time and the font size, while the recorder panel
        // below gets whole numbers.
        EXPECT_FLOAT_EQ(look.toolTipTime, 1500.6f);
        EXPECT_FLOAT_EQ(look.toolTipFontSize, 8.5f);
        EXPECT_TRUE(look.toolTipBold);
    }
    EXPECT_TRUE(host.Panel().ShowToolTips());
    // Arguments are recorded as text, so the colour is compared in its decimal form, "197121".
    EXPECT_EQ(host.LastArgs("Sr_Interface", "SetToolTipForeColor"),
              std::vector<std::string>{std::to_string(Rgb3(1, 2, 3))});
    // The panel takes whole numbers: 1500.6 is rounded up to 1501, not cut off, and the font size
    // 8.5 goes to the even neighbour 8.
    EXPECT_EQ(host.LastArgs("Sr_Interface", "SetToolTipTime"), std::vector<std::string>{"1501"});
    EXPECT_EQ(host.LastArgs("Sr_Interface", "SetToolTipFontSize"), std::vector<std::string>{"8"});
    EXPECT_EQ(host.LastArgs("Sr_Interface", "SetToolTipFontBold"),
              std::vector<std::string>{"true"});
}

TEST_F(AllKeys, LabelsOfTheMainBar) {
    const auto& labels = host.Bar("frmPavo").FreeLabels();
    // Stops the test before labels[0] and labels[1] are read from a list that is too short.
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].caption, "Lesson one");
    EXPECT_EQ(labels[0].left, 4);
    EXPECT_EQ(labels[0].top, 70);
    EXPECT_EQ(labels[0].fontName, 1);
    // The two labels have opposite bold, italic and underline settings, so a flag read from the
    // wrong label or the wrong key cannot go unnoticed.
    EXPECT_TRUE(labels[0].bold);
    EXPECT_FALSE(labels[0].italic);
    EXPECT_TRUE(labels[0].underline);
    EXPECT_EQ(labels[0].size, 14);
    EXPECT_EQ(labels[0].colour, Rgb3(255, 0, 0));
    EXPECT_EQ(labels[0].mode, 1);
    EXPECT_EQ(labels[1].caption, "Unit 3");
    EXPECT_EQ(labels[1].left, 60);
    EXPECT_EQ(labels[1].top, 72);
    EXPECT_EQ(labels[1].fontName, 3);
    EXPECT_FALSE(labels[1].bold);
    EXPECT_TRUE(labels[1].italic);
    EXPECT_FALSE(labels[1].underline);
    EXPECT_EQ(labels[1].size, 9);
    EXPECT_EQ(labels[1].colour, Rgb3(0, 0, 128));
}

TEST_F(AllKeys, SeeAllBarButtonsAndBackLabel) {
    SimButtonBar& bar = host.Bar("frmPavoSeeAll");
    // Init sets the bar up completely but leaves it hidden; the checks below hold for a bar that
    // is not on show.
    EXPECT_FALSE(bar.Visible());
    // On the view: pixels applied as they are.
    EXPECT_EQ(bar.Top(), 10);
    EXPECT_EQ(bar.Left(), 5);
    EXPECT_EQ(bar.Height(), 65);
    EXPECT_EQ(bar.Width(), 90);
    EXPECT_EQ(bar.BitmapPath(), SettingsData() + "bitmaps");
    EXPECT_EQ(bar.SetupName(), "SeeAll");
    EXPECT_TRUE(bar.SetupCompleted());
    struct Expected {
        const char* name;
        const char* description;
        std::int16_t state;
    };
    // These buttons are looked up by their full names, so their order on the bar is not checked,
    // only their number and what each one has.
    const Expected buttons[] = {
        {"frmPavoSeeAll.btnSlowAudio", "201,sa-slow.bmp,1,55", 0},
        {"frmPavoSeeAll.btnNormAudio", "202,sa-norm.bmp,11,55", 1},
        {"frmPavoSeeAll.btnPrint", "203,print.bmp,21,55", 3},
        {"frmPavoSeeAll.btnPageNext", "204,next.bmp,31,55", 0},
        {"frmPavoSeeAll.btnPagePrev", "205,prev.bmp,41,55", 0},
        {"frmPavoSeeAll.btnBack", "206,back.bmp,51,55", 0},
    };
    ASSERT_EQ(bar.Buttons().size(), std::size(buttons));
    for (const Expected& b : buttons) {
        SCOPED_TRACE(b.name);
        EXPECT_EQ(bar.Description(b.name), b.description);
        EXPECT_EQ(bar.GetButtonState(b.name), b.state);
        EXPECT_TRUE(Module().DefinedButtons->Contains(b.name));
    }
    EXPECT_EQ(bar.ToolTip("frmPavoSeeAll.btnBack"), "Back to the lesson");
    const SimButtonBar::Look& look = bar.Looks();
    EXPECT_EQ(look.labelAlignHorz, 1);
    EXPECT_EQ(look.labelAlignVert, 2);
    EXPECT_EQ(look.labelMarginHorz, 3);
    EXPECT_EQ(look.labelMarginVert, 4);
    EXPECT_EQ(look.labelFore, Rgb3(0, 64, 0));
    EXPECT_EQ(look.labelFontName, 1);
    // Kept with its fraction, as the tooltip font size on the bars is.
    EXPECT_FLOAT_EQ(look.labelFontSize, 7.5f);
    EXPECT_TRUE(look.labelBold);
    EXPECT_TRUE(look.labelItalic);
    EXPECT_EQ(bar.Label("frmPavoSeeAll.btnBack"), "Back");

    // The bar draws the See-All wallpaper where it lies: view 100 by 80, bar at (5, 10).
    const SimButtonBar::Background& drawn = bar.BackgroundDrawn();
    // Compared as the picture the window itself holds, so the bar has to follow the view to its
    // See-All wallpaper and not stay with the main one.
    EXPECT_EQ(drawn.picture, host.Window().Picture());
    EXPECT_EQ(drawn.viewWidth, 100);
    EXPECT_EQ(drawn.viewHeight, 80);
    // The bar's own left and top in pixels. They tell it which part of the 100 by 80 view picture
    // lies behind it.
    EXPECT_EQ(drawn.barLeft, 5);
    EXPECT_EQ(drawn.barTop, 10);
    EXPECT_EQ(drawn.mode, 1);
    // The background is handed over twice during Init; the checks above see what the last call
    // left.
    EXPECT_EQ(host.Args("frmPavoSeeAll", "SetBackground").size(), 2u);
}

TEST_F(AllKeys, PageLabel) {
    SimLabel& label = host.PageLabel();
    // 56 * 12 = 672 down and 62 * 15 = 930 across, with a width of 25 * 15 = 375 and a height of 6
    // * 12 = 72.
    EXPECT_EQ(label.Top(), 672);
    EXPECT_EQ(label.Left(), 930);
    EXPECT_EQ(label.Width(), 375);
    EXPECT_EQ(label.Height(), 72);
    ASSERT_TRUE(label.Font());
    EXPECT_EQ(label.Font()->Name, "Verdana");
    // The label's font takes a fractional size, whereas the transcript's text size of 11.5 is
    // rounded to a whole number.
    EXPECT_FLOAT_EQ(label.Font()->Size, 9.5f);
    EXPECT_EQ(label.ForeColor(), Rgb3(0, 0, 64));
    EXPECT_FALSE(label.Visible());
    EXPECT_EQ(label.LastZOrder(), 0);
}

TEST_F(AllKeys, SeeAllBoxes) {
    ModuleState& m = Module();
    SimRichText& box0 = host.Text("rtfTextBox(0)");
    SimRichText& box1 = host.Text("rtfTextBox(1)");
    // The boxes' places count from the See-All bar's corner, not the view's: 3 * 12 = 36 and 3 *
    // 15 = 45 stand for pixel (3, 3) on the bar.
    EXPECT_EQ(box0.Top(), 36);
    EXPECT_EQ(box0.Left(), 45);
    EXPECT_EQ(box0.Width(), 600);
    EXPECT_EQ(box0.Height(), 600);
    EXPECT_TRUE(box0.Visible());
    // 47 pixels * 15, again counted from the bar's left edge.
    EXPECT_EQ(box1.Left(), 705);
    EXPECT_TRUE(box1.Visible());
    EXPECT_EQ(box0.RolloverColor(), Rgb3(9, 8, 7));
    EXPECT_EQ(box1.RolloverColor(), Rgb3(7, 8, 9));
    EXPECT_EQ(box1.TextPropertyA(), 0);
    // Cut from the See-All wallpaper at the box's place on the view (the bar is at (5, 10)).
    EXPECT_TRUE(IsPieceOf(box0.BackgroundPicture(), host.Window().Picture(), 8, 13, 40, 50));
    // The bar's offset is added to the box's own place: 47 + 5 = 52 across and 3 + 10 = 13 down.
    // For the first box the same sum gives 3 + 5 = 8 and 13.
    EXPECT_TRUE(IsPieceOf(box1.BackgroundPicture(), host.Window().Picture(), 52, 13, 40, 50));
    EXPECT_EQ(host.Args("rtfTextBox(0)", "SetBackgroundPicture").size(), 2u);

    // The two boxes are given different values for each style field, so a value stored under the
    // wrong box index shows up.
    EXPECT_EQ(m.BoxStyles[0].ActorFontName, "Arial");
    EXPECT_EQ(m.BoxStyles[0].ActorFontSize, 13);
    EXPECT_EQ(m.BoxStyles[0].TextFontName, "Georgia");
    EXPECT_EQ(m.BoxStyles[0].TextFontSize, 12);
    EXPECT_EQ(m.BoxStyles[0].SeperatorFontName, "Symbol");
    EXPECT_EQ(m.BoxStyles[0].SeperatorFontSize, 8);
    EXPECT_EQ(m.BoxStyles[0].SeperatorChar, "\\cf(0,0,255):\\cf0");
    EXPECT_EQ(m.BoxStyles[1].ActorFontName, "Verdana");
    EXPECT_EQ(m.BoxStyles[1].ActorFontSize, 14);
    EXPECT_EQ(m.BoxStyles[1].TextFontName, "Tahoma");
    EXPECT_EQ(m.BoxStyles[1].TextFontSize, 15);
    EXPECT_EQ(m.BoxStyles[1].SeperatorFontName, "Wingdings");
    EXPECT_EQ(m.BoxStyles[1].SeperatorFontSize, 7);
    // Only the marker around the separator is lost when its colour cannot be read; the character
    // itself is kept.
    EXPECT_EQ(m.BoxStyles[1].SeperatorChar, "-");  // its colour does not parse
    EXPECT_EQ(m.BoxUseSeperator[0], -1);
    EXPECT_EQ(m.BoxUseSeperator[1], 0);
    EXPECT_TRUE(EndsWith(host.platform().CursorFile(m.BoxLinkCursor[0]), "box0.bmp"));
    EXPECT_TRUE(EndsWith(host.platform().CursorFile(m.BoxLinkCursor[1]), "box1.bmp"));
    EXPECT_EQ(m.BoxTextFontColor[0], "RGB(1,1,1)");
    EXPECT_EQ(m.BoxActorFontColor[0], "RGB(2,2,2)");
    EXPECT_EQ(m.BoxTextFontColor[1], "RGB(3,3,3)");
    EXPECT_EQ(m.BoxActorFontColor[1], "");  // "blue" is no colour
    EXPECT_EQ(m.BoxCultureTipChar[0], "#");
    EXPECT_EQ(m.BoxCultureTipChar[1], "@");
}

TEST_F(AllKeys, NavigationBarAndToolbar) {
    // One row for each bar: its place in pixels, the script file it loads from the support folder,
    // and a button that exists only if that script was run or read.
    struct Expected {
        const char* bar;
        float top, left, width, height;
        const char* script;
        const char* button;
    };
    const Expected bars[] = {{"frmPavoNavigation", 72, 2, 50, 8, "nav.bar", "btnHome"},
                             {"frmPavoToolbar", 1, 70, 30, 6, "toolbar.bar", "Help"}};
    for (const Expected& e : bars) {
        SCOPED_TRACE(e.bar);
        SimButtonBar& bar = host.Bar(e.bar);
        EXPECT_EQ(bar.BitmapPath(), SettingsData() + "bitmaps");
        EXPECT_EQ(bar.Top(), e.top);
        EXPECT_EQ(bar.Left(), e.left);
        EXPECT_EQ(bar.Width(), e.width);
        EXPECT_EQ(bar.Height(), e.height);
        // Comparing the whole list also shows that the script was loaded exactly once and no other
        // with it.
        EXPECT_EQ(bar.ScriptsLoaded(), std::vector<std::string>{SupportDir() + e.script});
        EXPECT_TRUE(bar.Has(e.button));
        const SimButtonBar::Background& drawn = bar.BackgroundDrawn();
        EXPECT_EQ(drawn.picture, host.Window().Picture());
        EXPECT_EQ(drawn.viewWidth, 100);
        EXPECT_EQ(drawn.viewHeight, 80);
        // The place is a float on the bar but a 16-bit integer in the recorded background, hence
        // the casts.
        EXPECT_EQ(drawn.barLeft, std::int16_t(e.left));
        EXPECT_EQ(drawn.barTop, std::int16_t(e.top));
        EXPECT_EQ(drawn.mode, 1);
        EXPECT_EQ(bar.LastZOrder(), 0);
    }
}

// The module-level values the settings set, as texts, for a comparison that names what differs.
std::vector<std::string> SettingsValues(const ModuleState& m) {
    // Joins all seven fields of a style with slashes, so a difference in any one of them changes
    // the entry.
    auto style = [](const TextStyle& s) {
        return s.ActorFontName + "/" + std::to_string(s.ActorFontSize) + "/" + s.TextFontName +
               "/" + std::to_string(s.TextFontSize) + "/" + s.SeperatorFontName + "/" +
               std::to_string(s.SeperatorFontSize) + "/" + s.SeperatorChar;
    };
    // Each entry starts with the name of its value, so a failed comparison says which one differs.
    // Cursors and pictures are reduced to set or not set, because handles and pointers can differ
    // between two tools that got the same settings. For the drill defaults only the presence of
    // three values is recorded, not what they are. A new module value that comes from the settings
    // has to be added here, or the reset test below will not cover it.
    std::vector<std::string> v = {
        "HelpFile " + m.HelpFile,
        "CultureTipFile " + m.CultureTipFile,
        "LearningStrategyFile " + m.LearningStrategyFile,
        "TranscriptStyle " + style(m.TranscriptStyle),
        "UseSeperator " + std::to_string(m.UseSeperator),
        "TextFontColor " + m.TextFontColor,
        "ActorFontColor " + m.ActorFontColor,
        "CultureTipChar " + m.CultureTipChar,
        "TranscriptLinkCursor " + std::to_string(m.TranscriptLinkCursor != 0),
        "WallpaperPicture " + std::to_string(m.WallpaperPicture != nullptr),
        "ButtonCursorFile " + m.ButtonCursorFile,
        "ButtonCursorPicture " + std::to_string(m.ButtonCursorPicture != nullptr),
        "CourseDrill " + std::to_string(m.CourseDrill.mode.has_value()) +
            std::to_string(m.CourseDrill.factor.has_value()) +
            std::to_string(m.CourseDrill.primed.has_value()),
    };
    // The box number goes into the name, so that equal fields of the two boxes stay apart in the
    // output.
    for (std::size_t i = 0; i < 2; ++i) {
        const std::string b = "box " + std::to_string(i) + " ";
        v.push_back(b + "style " + style(m.BoxStyles[i]));
        v.push_back(b + "UseSeperator " + std::to_string(m.BoxUseSeperator[i]));
        v.push_back(b + "TextFontColor " + m.BoxTextFontColor[i]);
        v.push_back(b + "ActorFontColor " + m.BoxActorFontColor[i]);
        v.push_back(b + "CultureTipChar " + m.BoxCultureTipChar[i]);
        v.push_back(b + "LinkCursor " + std::to_string(m.BoxLinkCursor[i] != 0));
    }
    return v;
}

// Two tools in one process: the second course's settings give none of the keys the first
// gave, and every module-level value is the one a fresh process gets from them.
// The values a tool's settings set live as long as the process; ResetSettingsValues (what
// orvane-check does before each lesson) puts every one back as a new process has it.
TEST(AllKeysThenNone, KeptValuesStayUntilTheyAreReset) {
    // A text that is not empty but names none of the keys the tools look for, so whatever the
    // module holds afterwards comes from defaults or from an earlier tool.
    const std::string lacking = "Unrelated.Key = 1\n";
    std::vector<std::string> fresh;
    {
        // The inner scope ends this host before the next one starts. What it leaves in Module() is
        // the reference for the rest of the test, so it must start from values that no earlier
        // test has changed.
        SettingsHost alone;
        alone.manager->LoadSettingsText(lacking);
        ASSERT_TRUE(alone.Init());
        fresh = SettingsValues(Module());
    }
    {
        SettingsHost first;
        first.manager->LoadSettingsText(ReadFile(SettingsData() + "all-keys.ini"));
        ASSERT_TRUE(first.Init());
        // Without a difference here the later comparisons would prove nothing, since there would
        // be no kept values to find or to reset.
        ASSERT_NE(SettingsValues(Module()), fresh);
    }
    // Runs another tool on a plain SimHost, and so has to set the pixel scale and the two folders
    // itself. The host ends with the call; only the module values outlive it.
    auto second = [&] {
        SimHost host;  // the module's values stay as the tool before left them
        host.platform().SetTwipsPerPixel(15, 12);
        host.manager->SetBitmapFolder(BitmapDir());
        host.manager->SetSupportFolder(SupportDir());
        host.manager->LoadSettingsText(lacking);
        EXPECT_TRUE(host.Init());
    };
    second();
    // Init does not clear what the settings leave out, so the first course's values are still
    // there after the second tool has started.
    EXPECT_NE(SettingsValues(Module()), fresh);  // the help file, colours, wallpaper... kept
    ResetSettingsValues(Module());
    // Compares the reset alone with a default-constructed state, before any further Init can fill
    // in or hide a value that was missed.
    EXPECT_EQ(SettingsValues(Module()), SettingsValues(ModuleState{}));
    // The reference was taken after an Init, so the tool has to run once more before the two can
    // be compared.
    second();
    EXPECT_EQ(SettingsValues(Module()), fresh);
    // Two defaults are spelled out because the comparison above only shows that both runs agree,
    // not which values they agree on.
    EXPECT_EQ(Module().TranscriptStyle.TextFontName, "MS Sans Serif");
    // The section sign as its two UTF-8 bytes, written as escapes so that the check does not
    // depend on the source file's encoding.
    EXPECT_EQ(Module().CultureTipChar, "\xC2\xA7");
}

}  // namespace
}  // namespace orvane
