// The main button bar: the text and audio pairs, See All, the button cursor while the pointer
// is over a button, and ResetView.
#include <fstream>

#include "ViewFixture.h"
#include "ViewStateAccess.h"

namespace orvane::viewtest {
namespace {

using States = std::vector<int>;

// One view runs all the rows in order, so each row also shows that switching one pair leaves the
// other as the row before left it. State 1 marks the choice in force; audio mode 1 is normal and 0
// slow.
TEST_F(ViewTest, TextAndAudioButtonsSwitchTheirPairs) {
    Open();
    struct Case {
        const char* press;
        bool textVisible;
        int audioMode;
        States textOnOff, slowNorm;
    };
    const Case cases[] = {
        {"btnTextOff", false, 1, {0, 1}, {0, 1}},
        {"btnTextOn", true, 1, {1, 0}, {0, 1}},
        {"btnSlowAudio", true, 0, {1, 0}, {1, 0}},
        {"btnSlowAudio", true, 0, {1, 0}, {1, 0}},  // twice: the same
        {"btnNormAudio", true, 1, {1, 0}, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press);
        Handle(c.press);
        EXPECT_EQ(Text().Visible(), c.textVisible);
        EXPECT_EQ(View().Playback().AudioMode, c.audioMode);
        EXPECT_EQ((States{State("btnTextOn"), State("btnTextOff")}), c.textOnOff);
        EXPECT_EQ((States{State("btnSlowAudio"), State("btnNormAudio")}), c.slowNorm);
    }
}

TEST_F(ViewTest, TextOffWithoutATextOnButtonSetsOnlyItself) {
    // Removed before Open, so that the view starts without the button.
    host.manager->RemoveSetting("btnTextOn.Bmp");
    Open();
    ASSERT_FALSE(View().IsButtonDefined("btnTextOn"));
    std::size_t before = host.log().Calls("frmPavo", "SetButtonState").size();
    Press("btnTextOff");
    EXPECT_FALSE(Text().Visible());
    auto calls = host.log().Calls("frmPavo", "SetButtonState");
    // Exactly one more call than before: a write to the missing btnTextOn would make it two.
    ASSERT_EQ(calls.size(), before + 1);
    EXPECT_EQ(calls.back().args[0], "btnTextOff");
    EXPECT_EQ(State("btnTextOff"), 1);
}

TEST_F(ViewTest, UnknownButtonNamesDoNothing) {
    Open();
    // The whole log is compared, so even a call that changes no state would fail.
    std::size_t calls = host.log().All().size();
    Handle("btnVideoplay");  // names match exactly
    Handle("");
    EXPECT_EQ(host.log().All().size(), calls);
}

TEST_F(ViewTest, TheButtonCursorShowsOverEnabledButtonsOnly) {
    Open();
    ASSERT_FALSE(Module().ButtonCursorFile.empty());
    // State 1 means disabled for this button, which the second half of the test relies on.
    ASSERT_EQ(State("btnVideoStop"), 1);

    Bar().Focus("btnVideoPlay");
    EXPECT_EQ(Clock().PointerKind(), PointerCustom);
    EXPECT_EQ(Clock().PointerPicture(), Module().ButtonCursorPicture);
    Bar().Blur("btnVideoPlay");
    EXPECT_EQ(Clock().PointerKind(), PointerDefault);

    // Over a disabled button the pointer stays as it was; leaving resets it whatever the state.
    Clock().SetPointer(PointerCustom, nullptr);
    // The handler is called directly, with a custom pointer already set: a reset to the default
    // would show in the kind, and the button cursor in the picture.
    View().frmPavo_ButtonGotFocus("btnVideoStop", "2");
    EXPECT_EQ(Clock().PointerKind(), PointerCustom);
    EXPECT_EQ(Clock().PointerPicture(), nullptr);
    View().frmPavo_ButtonLostFocus("btnVideoStop", "2");
    EXPECT_EQ(Clock().PointerKind(), PointerDefault);
}

TEST_F(ViewTest, WithoutAButtonCursorFocusNeverTouchesThePointer) {
    host.manager->RemoveSetting("BUTTONCURSOR");
    Open();
    ASSERT_TRUE(Module().ButtonCursorFile.empty());
    // Counted after Open, so only the focus events below matter. Leaving a button must not reset
    // the pointer either, since the view never set it.
    std::size_t before = Count("Platform", "SetPointer");
    Bar().Focus("btnVideoPlay");
    Bar().Blur("btnVideoPlay");
    View().frmPavo_ButtonLostFocus("btnVideoStop", "2");
    EXPECT_EQ(Count("Platform", "SetPointer"), before);
}

TEST_F(ViewTest, SeeAllStopsTheClipAndShowsTheSamePageEachTime) {
    Open();
    Press("btnVideoPlay");
    AdvanceTo(2000);
    // The second pass starts with the clip stopped and the page already showing, and must end just
    // as the first did.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        Handle("btnSeeAll");
        EXPECT_EQ(View().Playback().VideoState, VideoStopped);
        EXPECT_TRUE(View().SeeAll().SeeAllActive);
        EXPECT_TRUE(Bar("frmPavoSeeAll").Visible());
        EXPECT_EQ(Bar("frmPavoSeeAll").LastZOrder(), 0);
        // CurrentPage counts from 0 and the caption from 1, so page 0 reads "Page 1 of 1".
        EXPECT_EQ(View().SeeAll().CurrentPage, 0);
        EXPECT_EQ(host.controls.Label()->Caption(), "Page 1 of 1");
    }
}

TEST_F(ViewTest, ResetViewPutsTheViewBackToItsFirstState) {
    Open();
    Press("btnVideoPlay");
    // At 5.5 s the second turn, which starts at 5.2 s, is current, so the turn, slider, highlight
    // and clip position all have something to go back from.
    AdvanceTo(5500);
    Handle("btnTextOff");
    Handle("btnSlowAudio");
    // Written straight into the state: the example lesson has a single page, so the buttons could
    // not bring the view to page 1.
    ViewStateAccess::SeeAll(View()).SeeAllAudioMode = 0;
    ViewStateAccess::SeeAll(View()).CurrentPage = 1;
    ViewStateAccess::Links(View()).SelectionShown = true;
    std::ofstream(View().Recording().TempWavFile) << "RIFF";
    // Without this check the last expectation would also pass if the file had never been created.
    ASSERT_TRUE(std::filesystem::exists(View().Recording().TempWavFile));
    (void)View().StopVideo();

    View().ResetView();
    EXPECT_EQ(View().Playback().VideoState, VideoStopped);
    // Stopping the clip keeps the current turn, so the -1 has to come from ResetView itself.
    EXPECT_EQ(View().Playback().CurrentTurn, -1);
    EXPECT_EQ(View().SeeAll().CurrentPage, 0);
    EXPECT_FALSE(View().Links().SelectionShown);
    EXPECT_TRUE(View().Playback().SliderEventsOn);
    EXPECT_EQ(Slider().Value(), 0);
    EXPECT_DOUBLE_EQ(Video().Position(), 0.0);
    EXPECT_TRUE(Text().Visible());
    EXPECT_EQ(Text().FirstVisibleLine(), 0);
    EXPECT_TRUE(Text().Highlights().empty());
    EXPECT_EQ(View().Playback().AudioMode, 1);
    EXPECT_EQ(View().SeeAll().SeeAllAudioMode, 1);
    EXPECT_EQ((States{State("btnTextOn"), State("btnTextOff")}), (States{1, 0}));
    EXPECT_EQ((States{State("btnSlowAudio"), State("btnNormAudio")}), (States{0, 1}));
    EXPECT_EQ(Bar("frmPavoSeeAll").GetButtonState("frmPavoSeeAll.btnNormAudio"), 1);
    EXPECT_EQ(Bar("frmPavoSeeAll").GetButtonState("frmPavoSeeAll.btnSlowAudio"), 0);
    // Play, Stop, Back, Forward as they are right after Open: Play and Forward can be pressed,
    // Stop and Back are disabled.
    EXPECT_EQ(Transport(), (States{0, 1, 1, 0}));
    EXPECT_FALSE(std::filesystem::exists(View().Recording().TempWavFile));
}

TEST_F(ViewTest, ResetViewLeavesAVisibleTextAndNormalAudioButtonsAlone) {
    Open();
    std::size_t before = host.log().Calls("frmPavo", "SetButtonState").size();
    View().ResetView();
    auto calls = host.log().Calls("frmPavo", "SetButtonState");
    std::vector<std::string> names;
    // The log only grows, so starting at the old count skips the calls made while opening.
    for (std::size_t i = before; i < calls.size(); ++i) names.push_back(calls[i].args[0]);
    // The list is compared in order and in full: another order of the four transport writes fails,
    // and so does a write to a text or audio button whose pair is already right.
    EXPECT_EQ(names, (std::vector<std::string>{"btnVideoFwd", "btnVideoRew", "btnVideoStop",
                                               "btnVideoPlay"}));
}

}  // namespace
}  // namespace orvane::viewtest
