// The position slider: holding and resuming a play with the thumb, dragging, and the learner's
// choice of a turn, the start or the end of the clip.
#include "ViewFixture.h"
#include "ViewStateAccess.h"

namespace orvane::viewtest {
namespace {

using Ranges = std::vector<SimRichText::Range>;

TEST_F(ViewTest, ThumbPressedAndReleasedWithoutADragResumesThePlay) {
    Open();
    Press("btnVideoPlay");
    AdvanceTo(2000);
    Slider().ThumbDown();
    EXPECT_EQ(View().Playback().VideoState, VideoHeld);
    EXPECT_FALSE(Video().Playing());
    EXPECT_DOUBLE_EQ(View().Playback().SavedPosition, 2.0);

    AdvanceTo(3000);  // held: the clip stands still
    EXPECT_DOUBLE_EQ(Video().Position(), 2.0);
    // The release starts a new PlayRange from the saved position to the end of the clip, 2 to 9 s.
    // The second spent holding is not skipped in the clip.
    Slider().ThumbUp();
    EXPECT_EQ(View().Playback().VideoState, VideoPlaying);
    EXPECT_EQ(host.log().Calls("movQelMovie", "PlayRange").back().args,
              (std::vector<std::string>{"2", "9", "false"}));
    // From 2.0 s at 3 s, turn 1 (5.2 s) comes 3.2 s later.
    AdvanceTo(6200);
    EXPECT_EQ(Slider().Value(), 2);
    EXPECT_EQ(Highlights(), (Ranges{TurnRange(1)}));
}

TEST_F(ViewTest, ADragDuringAPlayStopsItAndEachChangeSeeksAgain) {
    Open();
    Press("btnVideoPlay");
    AdvanceTo(2000);
    Slider().ThumbDown();
    // Taken after the thumb went down, so the 250 ms of the drag's stop and the 250 ms of the
    // change's own stop add up to the 500 below.
    std::int64_t before = Clock().Now();
    Slider().Drag();
    EXPECT_EQ(View().Playback().VideoState, VideoStopped);
    EXPECT_EQ(Clock().Now(), before + 250) << "the stop pauses";

    Slider().LearnerSet(2);
    EXPECT_EQ(Clock().Now(), before + 500) << "the change stops again";
    EXPECT_DOUBLE_EQ(Video().Position(), Turns()[1].AVStart);
    EXPECT_EQ(View().Links().SelectedLinkStart, Turns()[1].HilightStart);
    EXPECT_EQ(View().Links().SelectedLinkEnd, Turns()[1].HilightEnd);
    EXPECT_EQ(View().Playback().CurrentTurn, 0) << "the current turn waits for the next signal";
    Slider().ThumbUp();  // no longer held: nothing resumes
    EXPECT_EQ(View().Playback().VideoState, VideoStopped);
    EXPECT_FALSE(Video().Playing());
}

TEST_F(ViewTest, ALinkClickedDuringTheChangesPauseKeepsItsSentence) {
    Open();
    std::size_t seeks = Count("movQelMovie", "Seek");
    // The change pauses for 250 ms before it seeks, and the click at 100 ms falls into that pause.
    // When the pause ends, the change has to notice the sentence and drop its seek, or the clip
    // would jump away from under it.
    Clock().Schedule(Clock().Now() + 100, [this] { Text().ClickLink(2); });  // Ben, at 5.2 s
    Slider().LearnerSet(1);
    EXPECT_EQ(Count("movQelMovie", "Seek"), seeks) << "no seek to turn 0 under the sentence";
    EXPECT_TRUE(View().Playback().SentencePlaying);
    EXPECT_TRUE(Video().Playing());
    AdvanceTo(8000);  // the sentence ends at 7 s and is reported
    EXPECT_FALSE(View().Playback().SentencePlaying);
    EXPECT_EQ(State("btnVideoPlay"), 0);
    EXPECT_EQ(State("btnVideoStop"), 1);
}

TEST_F(ViewTest, ThumbEventsOutsideAPlayDoNothing) {
    Open();
    // Every call to the movie counts here, whatever its name, so a stray seek or play would show
    // as well as a stop.
    std::size_t calls = host.log().Calls("movQelMovie").size();
    Slider().ThumbDown();
    Slider().Drag();
    Slider().ThumbUp();
    EXPECT_EQ(View().Playback().VideoState, VideoStopped);
    EXPECT_EQ(host.log().Calls("movQelMovie").size(), calls);
}

TEST_F(ViewTest, SliderAtZeroGoesBackToTheStartWithNoTurn) {
    Open();
    Press("btnVideoPlay");
    AdvanceTo(5500);  // in turn 1, the transcript scrolled down
    ASSERT_GT(Text().FirstVisibleLine(), 0);
    Slider().LearnerSet(0);
    EXPECT_TRUE(Highlights().empty());
    EXPECT_DOUBLE_EQ(Video().Position(), 0.0);
    EXPECT_EQ(Text().FirstVisibleLine(), 0);
    EXPECT_EQ(View().Playback().CurrentTurn, -1);
    EXPECT_EQ(View().Playback().VideoState, VideoStopped);
    EXPECT_EQ(State("btnVideoRew"), 1);
    EXPECT_EQ(State("btnVideoFwd"), 0);
}

TEST_F(ViewTest, SliderAtMaxGoesToTheEndOfTheClipAndTheTranscript) {
    Open();
    Press("btnVideoPlay");
    AdvanceTo(2000);
    // The maximum lies above the last turn's value and stands for no turn. Unlike 0, which sets
    // the current turn to -1, it leaves turn 0 current.
    Slider().LearnerSet(Slider().Max());
    EXPECT_TRUE(Highlights().empty());
    EXPECT_DOUBLE_EQ(Video().Position(), 9.0);
    EXPECT_EQ(Text().LastVisibleLine(), Text().LineCount() - 1);
    EXPECT_EQ(View().Playback().CurrentTurn, 0) << "the end of the clip leaves the turn as it was";
    EXPECT_EQ(State("btnVideoFwd"), 1);
}

TEST_F(ViewTest, AValueTheViewWritesOnlyPumpsEventsOnce) {
    Open();
    std::size_t movie = host.log().Calls("movQelMovie").size();
    std::int64_t pumps = Clock().PumpCount();
    std::int64_t now = Clock().Now();
    // The same value set by the learner would stop, pause and seek. Here the clock and the movie's
    // log must stay as they were, with a single pump as the only trace.
    View().SetSliderQuietly(2);
    EXPECT_EQ(Clock().PumpCount(), pumps + 1);
    EXPECT_EQ(Clock().Now(), now);
    EXPECT_EQ(host.log().Calls("movQelMovie").size(), movie);
}

TEST_F(ViewTest, ASliderChangeEndsTheSelectionAndEnablesSignals) {
    Open();
    // Set directly in the view's state, so that the test needs no sentence played first to have a
    // selection to end.
    ViewStateAccess::Links(View()).SelectionShown = true;
    Slider().LearnerSet(1);
    EXPECT_FALSE(View().Links().SelectionShown);
    EXPECT_EQ(host.log().Calls("movQelMovie", "EnableSignals").back().args,
              (std::vector<std::string>{"true"}));
}

}  // namespace
}  // namespace orvane::viewtest
