// The clip and the transcript that follows it: plays from the Play button, the signals of each
// turn, the end of the clip, Back and Forward, and what happens inside the 250 ms pause.
#include "ViewFixture.h"
#include "ViewStateAccess.h"

namespace orvane::viewtest {
namespace {

using Ranges = std::vector<SimRichText::Range>;
using States = std::vector<int>;

std::int64_t Ms(double seconds) {
    return std::int64_t(seconds * 1000 + 0.5);
}

TEST_F(ViewTest, PlayButtonPlaysTheExampleLessonToTheEndOfTheClip) {
    Open();
    EXPECT_EQ(Transport(), (States{0, 1, 1, 0})) << "Play, Stop, Back, Forward after the start";
    EXPECT_EQ(Slider().Max(), 3);

    Press("btnVideoPlay");
    EXPECT_EQ(View().Playback().VideoState, VideoPlaying);
    EXPECT_EQ(Transport(), (States{1, 0, 1, 0}));

    // After each turn's signal: the slider on the turn, the turn alone highlighted and its
    // actor line on top; Back and Forward follow the slider (N = 2).
    const States backForward[] = {{1, 0}, {0, 1}};
    for (std::size_t k = 0; k < 2; ++k) {
        SCOPED_TRACE("turn " + std::to_string(k));
        AdvanceTo(Ms(Turns()[k].AVStart));
        EXPECT_EQ(Slider().Value(), int(k) + 1);
        EXPECT_EQ(View().Playback().CurrentTurn, int(k));
        EXPECT_EQ(Highlights(), (Ranges{TurnRange(k)}));
        EXPECT_EQ(Text().FirstVisibleLine(), Turns()[k].ActorLine);
        EXPECT_EQ(Turns()[k].ActorLine, Turns()[k].LineStart - 1);
        EXPECT_EQ(Transport(), (States{1, 0, backForward[k][0], backForward[k][1]}));
    }

    // The end of the clip (signal N+1 at 9 s) stops the view after the pause.
    AdvanceTo(9000 + 250);
    EXPECT_EQ(View().Playback().VideoState, VideoStopped);
    EXPECT_EQ(View().Playback().CurrentTurn, -1);
    EXPECT_FALSE(Video().Playing());
    EXPECT_TRUE(Highlights().empty());
    EXPECT_EQ(Slider().Value(), 3);
    EXPECT_EQ(Transport(), (States{0, 1, 0, 1}));
}

TEST_F(ViewTest, PlayWithNoCurrentTurnRewindsTheSliderWithoutAChange) {
    Open();
    Slider().LearnerSet(3);  // the end of the clip: a seek there names no turn
    ASSERT_EQ(View().Playback().CurrentTurn, -1);
    std::size_t seeks = Count("movQelMovie", "Seek");

    Press("btnVideoPlay");
    EXPECT_EQ(Slider().Value(), 0);
    EXPECT_EQ(Count("movQelMovie", "Seek"), seeks) << "the view's own write is not a change";
    auto plays = host.log().Calls("movQelMovie", "PlayRange");
    ASSERT_FALSE(plays.empty());
    EXPECT_EQ(plays.back().args, (std::vector<std::string>{"0", "9", "false"}));
    EXPECT_EQ(Transport(), (States{1, 0, 1, 0}));
}

TEST_F(ViewTest, PlayAfterAPlayWasStoppedStartsAtTheCurrentTurn) {
    Open();
    Press("btnVideoPlay");
    AdvanceTo(Ms(Turns()[1].AVStart) + 100);
    Press("btnVideoStop");
    ASSERT_EQ(View().Playback().CurrentTurn, 1);
    Press("btnVideoPlay");
    EXPECT_EQ(host.log().Calls("movQelMovie", "PlayRange").back().args,
              (std::vector<std::string>{"5.2", "9", "false"}));
}

TEST_F(ViewTest, PlayAfterALinkClickStartsAtTheTurnNotTheSentence) {
    Open();
    Text().ClickLink(1);  // the second sentence of turn 0, at 3.5 s
    Clock().PumpEvents();
    ASSERT_EQ(View().Playback().CurrentTurn, 0);
    EXPECT_EQ(Slider().Value(), 1);
    AdvanceTo(6000);  // the sentence has ended
    Press("btnVideoPlay");
    EXPECT_EQ(host.log().Calls("movQelMovie", "PlayRange").back().args,
              (std::vector<std::string>{"1.5", "9", "false"}));
    EXPECT_EQ(View().Playback().VideoState, VideoPlaying);
}

TEST_F(ViewTest, APlaysFirstTurnIsHighlightedOnceWhateverWasSelectedBefore) {
    // A slider move (and a resume, which moves the slider) selects the very turn Play then
    // starts at; a link click selects a sentence of the turn. The selection ends at the play's
    // first signal, and only the turn being spoken stays highlighted.
    Open();
    Slider().LearnerSet(2);
    Clock().Advance(300);
    Press("btnVideoPlay");
    Clock().Advance(100);
    ASSERT_EQ(View().Playback().CurrentTurn, 1);
    EXPECT_EQ(Highlights(), (Ranges{TurnRange(1)})) << "after a slider move";

    Press("btnVideoStop");
    Text().ClickLink(1);    // the second sentence of turn 0
    Clock().Advance(3000);  // its end
    ASSERT_FALSE(View().Playback().SentencePlaying);
    Press("btnVideoPlay");
    Clock().Advance(100);
    ASSERT_EQ(View().Playback().VideoState, VideoPlaying);
    ASSERT_EQ(View().Playback().CurrentTurn, 0);
    EXPECT_EQ(Highlights(), (Ranges{TurnRange(0)})) << "after a link click";
}

TEST_F(ViewTest, StopWhileNothingPlaysStillPausesAndResetsTheButtons) {
    Open();
    Text().Hilight(0, 4);
    Bar().SetButtonState("btnVideoStop", 0, true);
    std::int64_t before = Clock().Now();
    Press("btnVideoStop");
    EXPECT_EQ(Clock().Now(), before + 250);
    EXPECT_TRUE(Highlights().empty());
    EXPECT_EQ(State("btnVideoPlay"), 0);
    EXPECT_EQ(State("btnVideoStop"), 1);
}

TEST_F(ViewTest, AFailedPlayChangesNothing) {
    Open();
    Video().FailNextPlays(1);
    Press("btnVideoPlay");
    EXPECT_EQ(View().Playback().VideoState, VideoStopped);
    EXPECT_EQ(Transport(), (States{0, 1, 1, 0}));
}

TEST_F(ViewTest, BackAndForwardStayWithinTheTurnsAndStillCheckForRecording) {
    Open();
    struct Case {
        int from;
        const char* button;
        int to;
    };
    // N = 2 turns: values 1 and 2; 0 is the start, 3 the end of the clip.
    const Case cases[] = {{0, "btnVideoFwd", 1}, {1, "btnVideoFwd", 2}, {2, "btnVideoFwd", 2},
                          {2, "btnVideoRew", 1}, {1, "btnVideoRew", 1}, {0, "btnVideoRew", 0},
                          {3, "btnVideoRew", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " from " + std::to_string(c.from));
        Slider().LearnerSet(c.from);
        ASSERT_EQ(Slider().Value(), c.from);
        Panel().SetRecordModeOn(true);
        Panel().SetMicOn(true);
        std::size_t seeks = Count("movQelMovie", "Seek");
        std::size_t records = Count("SR", "Record");
        Handle(c.button);
        EXPECT_EQ(Slider().Value(), c.to);
        EXPECT_EQ(Count("movQelMovie", "Seek"), seeks + (c.to != c.from ? 1 : 0));
        EXPECT_EQ(Count("SR", "Record"), records + 1) << "the auto-record check runs every time";
        if (c.to != c.from && c.to >= 1 && c.to <= 2) {
            EXPECT_DOUBLE_EQ(Video().Position(), Turns()[std::size_t(c.to - 1)].AVStart);
        }
        Panel().SetRecordModeOn(false);
        Panel().SetMicOn(false);
        (void)View().StopVideo();  // ends the recording the check started
    }
}

TEST_F(ViewTest, StepButtonsFollowTheSliderWithASingleTurn) {
    host.manager->SetScript({"VIDEO scene01", "ACTOR Anna", "TEXT Hello.", "AVSTART 1", "AVEND 2"});
    ASSERT_TRUE(host.Init());
    host.Startup();
    ASSERT_EQ(Turns().size(), 1u);
    Bar().SetButtonState("btnVideoFwd", 1, true);
    Bar().SetButtonState("btnVideoRew", 0, true);
    Slider().LearnerSet(1);
    // Value 1 is also N: the first row wins, Forward stays enabled.
    EXPECT_EQ(State("btnVideoRew"), 1);
    EXPECT_EQ(State("btnVideoFwd"), 0);
}

TEST_F(ViewTest, ASignalWhileNotPlayingScrollsOnlyATurnOutOfSight) {
    Open();
    const SpeakerRecord& first = Turns()[0];
    const SpeakerRecord& second = Turns()[1];
    // The course shows two lines: 0 Anna, 1 and 2 her sentences, 3 Ben, 4 his sentence.
    ASSERT_EQ(Text().FirstVisibleLine(), 0);
    ASSERT_EQ(first.LineEnd, Text().LastVisibleLine() + 1);
    ASSERT_EQ(second.ActorLine, 3);

    View().movQelMovie_SignalEvent(2);  // below: its actor line goes on top
    EXPECT_EQ(Text().FirstVisibleLine(), second.ActorLine);
    EXPECT_EQ(Highlights(), (Ranges{TurnRange(1)}));
    EXPECT_EQ(Slider().Value(), 0) << "the slider moves with signals only while playing";

    std::size_t scrolls = Count("rtfText", "LineScroll");
    View().movQelMovie_SignalEvent(2);  // now wholly in sight, actor included: no scroll
    EXPECT_EQ(Count("rtfText", "LineScroll"), scrolls);

    View().movQelMovie_SignalEvent(1);  // above: its actor line goes on top
    EXPECT_EQ(Text().FirstVisibleLine(), first.ActorLine);
    EXPECT_EQ(Highlights(), (Ranges{TurnRange(0)}));
    // Taller than the view: it stays shown from its actor line.
    View().movQelMovie_SignalEvent(1);
    EXPECT_EQ(Text().FirstVisibleLine(), first.ActorLine);
}

TEST_F(ViewTest, StraySignalNumbersNeverReadOutsideTheTurns) {
    Open();
    Press("btnVideoPlay");
    AdvanceTo(Ms(Turns()[0].AVStart));
    View().movQelMovie_SignalEvent(0);
    View().movQelMovie_SignalEvent(-3);
    EXPECT_EQ(View().Playback().CurrentTurn, 0) << "numbers below 1 name nothing";
    EXPECT_EQ(Slider().Value(), 1);
    EXPECT_EQ(View().Playback().VideoState, VideoPlaying);

    View().movQelMovie_SignalEvent(7);  // past N+1: the end of the clip
    EXPECT_EQ(View().Playback().VideoState, VideoStopped);
    EXPECT_EQ(View().Playback().CurrentTurn, -1);
    EXPECT_FALSE(View().Playback().SignalBusy);
}

TEST_F(ViewTest, APlayPressedDuringTheSliderChangesPauseWins) {
    Open();
    std::size_t seeks = Count("movQelMovie", "Seek");
    Clock().Schedule(Clock().Now() + 100, [this] { Bar().Press("btnVideoPlay"); });
    Slider().LearnerSet(2);
    // The change handler saw the play at its check and left the clip alone.
    EXPECT_EQ(View().Playback().VideoState, VideoPlaying);
    EXPECT_TRUE(Video().Playing());
    EXPECT_EQ(Count("movQelMovie", "Seek"), seeks);
    EXPECT_EQ(Transport()[0], 1);
    EXPECT_EQ(Transport()[1], 0);
    AdvanceTo(Ms(Turns()[0].AVStart) + 200);
    EXPECT_EQ(Slider().Value(), 1) << "the play from the start reached turn 0";
}

TEST_F(ViewTest, TwoPausesPendingAtOnceEndAtTheSameTick) {
    Open();
    Bar().SetButtonState("btnVideoStop", 0, true);
    std::int64_t start = Clock().Now();
    Clock().Schedule(start + 100, [this] { Bar().Press("btnVideoStop"); });
    Press("btnVideoStop");
    auto stops = host.log().Calls("frmPavo", "SetButtonState");
    std::vector<std::int64_t> ends;
    for (const SimCall& c : stops)
        if (c.args.size() >= 2 && c.args[0] == "btnVideoStop" && c.t > start) ends.push_back(c.t);
    // The inner pause re-armed the one delay timer: both stops finish at its tick.
    EXPECT_EQ(ends, (std::vector<std::int64_t>{start + 350, start + 350}));
    EXPECT_EQ(Clock().Now(), start + 350);
}

TEST_F(ViewTest, TheEndOfASentenceEnablesPlayAndChecksForRecording) {
    Open();
    Bar().SetButtonState("btnVideoPlay", 1, true);
    Bar().SetButtonState("btnVideoStop", 0, true);
    ViewStateAccess::Playback(View()).SentencePlaying = true;
    Panel().SetRecordModeOn(true);
    Panel().SetMicOn(true);
    View().movQelMovie_Notify();
    EXPECT_FALSE(View().Playback().SentencePlaying);
    EXPECT_EQ(State("btnVideoPlay"), 0);
    EXPECT_EQ(State("btnVideoStop"), 1);
    EXPECT_EQ(Count("SR", "Record"), 1u);
    EXPECT_EQ(View().Playback().VideoState, VideoStopped);
}

}  // namespace
}  // namespace orvane::viewtest
