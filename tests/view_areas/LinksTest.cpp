// Transcript links: pointing, leaving and clicking the sentences of rtfText.
#include "AreaFixture.h"

namespace orvane::view_areas {
namespace {

using LinksTest = ViewAreaTest;

// A click during play does three things in order: it stops the clip, waits out the stop's pause,
// then plays the one sentence.
TEST_F(LinksTest, ClickDuringPlayStopsAfterThePauseAndPlaysThatSentenceAlone) {
    Open();
    PlayUntilTurn(1);
    const SpeakerRecord turn1 = Module().SpeakerTable[1];
    ASSERT_TRUE(Highlighted(text(), turn1.HilightStart, turn1.HilightEnd));

    // The range of the link is kept to check the highlight, which moves from the playing turn to
    // the clicked sentence.
    const auto link = TranscriptLink(0);  // first sentence of turn 0
    const std::int64_t t0 = platform().Now();
    const std::size_t mark = log().Size();
    // The pause runs inside this call: the virtual clock moves on before it returns, so both the
    // stop and the later play are already in the log below.
    ASSERT_TRUE(text().ClickLink(0));

    auto stops = Since(mark, "movQelMovie", "Stop");
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].t, t0);
    auto plays = Since(mark, "movQelMovie", "PlayRange");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_GE(plays[0].t, t0 + 250) << "the sentence plays only after the stop's pause";
    // Start and end in seconds: sentence 0 lasts from 1 to 1.7, that is 700 ms.
    EXPECT_EQ(plays[0].args, (std::vector<std::string>{"1", "1.7", "true"}));
    EXPECT_EQ(movie().PlayMode(), 2);

    EXPECT_FALSE(Highlighted(text(), turn1.HilightStart, turn1.HilightEnd));
    EXPECT_TRUE(Highlighted(text(), link.start, link.end));
    // A sentence played alone is tracked by SentencePlaying; VideoState stays at stopped
    // meanwhile.
    EXPECT_EQ(view().Playback().VideoState, VideoStopped);
    EXPECT_TRUE(view().Playback().SentencePlaying);
    EXPECT_FALSE(view().Links().LinkBusy);
    EXPECT_EQ(view().Playback().CurrentTurn, 0);
    // The slider counts turns from 1, so turn 0 stands at 1.
    EXPECT_EQ(host.controls.Slider()->Value(), 1);
    // Button state 1 is disabled and 0 enabled: while the sentence sounds, Play is off and Stop is
    // on.
    EXPECT_EQ(State("frmPavo", "btnVideoPlay"), 1);
    EXPECT_EQ(State("frmPavo", "btnVideoStop"), 0);
    EXPECT_EQ(view().Links().SelectedLinkStart, link.start);

    // The sentence's end comes back through Notify.
    platform().Advance(1000);
    // The 1000 ms just passed cover the sentence's 700 ms, so its end has been reported and the
    // two buttons have changed places.
    EXPECT_FALSE(view().Playback().SentencePlaying);
    EXPECT_EQ(State("frmPavo", "btnVideoPlay"), 0);
    EXPECT_EQ(State("frmPavo", "btnVideoStop"), 1);
}

TEST_F(LinksTest, SecondSentenceOfATurnMakesTheTurnCurrentAndPlayStartsAtTheTurn) {
    Open();
    // The test needs a sentence that isn't the first of its turn; otherwise the sentence's start
    // and the turn's start would be the same.
    ASSERT_EQ(Module().SentenceTable[1].TurnIndex, 0);
    ASSERT_TRUE(text().ClickLink(1));
    EXPECT_EQ(view().Playback().CurrentTurn, 0);
    EXPECT_EQ(host.controls.Slider()->Value(), 1);
    // Sentence 1 lasts from 2.49 to 3.43 s, so 2000 ms see it finished and Play enabled again
    // before the press.
    platform().Advance(2000);

    const std::size_t mark = log().Size();
    ASSERT_TRUE(bar("frmPavo").Press("btnVideoPlay"));
    auto plays = Since(mark, "movQelMovie", "PlayRange");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].args[0], "1") << "from the turn's start, not the clicked sentence's";
}

TEST_F(LinksTest, ClickingTheSelectedLinkAgainKeepsItsHighlightAndPlaysItAgain) {
    Open();
    const auto link = TranscriptLink(2);
    ASSERT_TRUE(text().EnterLink(2));
    ASSERT_TRUE(text().ClickLink(2));
    // Long enough for the sentence to end; what stays is the selection with its highlight.
    platform().Advance(3000);

    const std::size_t mark = log().Size();
    ASSERT_TRUE(text().ClickLink(2));
    // Clicking the selected link must not take its highlight off and put it back: no Unhilight is
    // called at all.
    EXPECT_TRUE(Since(mark, "rtfText", "Unhilight").empty());
    EXPECT_TRUE(Highlighted(text(), link.start, link.end));
    EXPECT_EQ(Since(mark, "movQelMovie", "PlayRange").size(), 1u);

    // Another link takes the selection: the old one loses its highlight.
    const std::size_t mark2 = log().Size();
    ASSERT_TRUE(text().ClickLink(3));
    auto unhilights = Since(mark2, "rtfText", "Unhilight");
    // Exactly one range is cleared, the old selection's; the new link's own range is left alone.
    ASSERT_EQ(unhilights.size(), 1u);
    EXPECT_EQ(unhilights[0].args, (std::vector<std::string>{std::to_string(link.start),
                                                            std::to_string(link.end), "0"}));
}

// In slow mode the clip is moved to the sentence but doesn't play it. The sound is a separate
// file, played by the recorder control.
TEST_F(LinksTest, SlowModeSeeksTheClipAndPlaysTheSlowAudioThroughTheRecorder) {
    Open();
    ASSERT_TRUE(bar("frmPavo").Press("btnSlowAudio"));
    // AudioMode 0 is slow speech.
    ASSERT_EQ(view().Playback().AudioMode, 0);

    const std::size_t mark = log().Size();
    ASSERT_TRUE(text().ClickLink(1));
    EXPECT_TRUE(Since(mark, "movQelMovie", "PlayRange").empty());
    auto seeks = Since(mark, "movQelMovie", "Seek");
    ASSERT_EQ(seeks.size(), 1u);
    // The start of sentence 1, so that the picture matches the slow sound.
    EXPECT_EQ(seeks[0].args[0], "2.49");
    auto files = Since(mark, "SR", "PlayFile");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].args[0], kCourse + "audio/anna02.wav");
    EXPECT_TRUE(recorder().Playing());
    // SentencePlaying stands for a sentence played by the clip. Here the end is reported by the
    // recorder, so the flag must stay down.
    EXPECT_FALSE(view().Playback().SentencePlaying);
    EXPECT_EQ(State("frmPavo", "btnVideoPlay"), 1);
    EXPECT_EQ(State("frmPavo", "btnVideoStop"), 0);

    // Its end comes back from the recorder.
    recorder().RaisePlaybackFinished(0);
    EXPECT_EQ(State("frmPavo", "btnVideoPlay"), 0);
    EXPECT_EQ(State("frmPavo", "btnVideoStop"), 1);
}

// The path is the course's audio folder followed by the sentence's file name. With an empty name
// the folder is left, and it is still handed to the recorder.
TEST_F(LinksTest, SlowModeWithNoSlowAudioPassesTheFolderAlone) {
    Open();
    Module().SentenceTable[1].SlowAudio.clear();
    ASSERT_TRUE(bar("frmPavo").Press("btnSlowAudio"));
    const std::size_t mark = log().Size();
    ASSERT_TRUE(text().ClickLink(1));
    auto files = Since(mark, "SR", "PlayFile");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].args[0], kCourse + "audio/");
}

TEST_F(LinksTest, SlowModeWithoutAPlayableSlowFileIsHeardFromTheClipAndEnds) {
    Open();
    // Pressed once, before the loop: the second round relies on the first leaving slow mode on,
    // which the last check of each round confirms.
    ASSERT_TRUE(bar("frmPavo").Press("btnSlowAudio"));
    // The first name makes a path that is just the folder, the second a path to a file that
    // doesn't exist. Both must fall back to the clip.
    for (const char* slow : {"", "not-there.wav"}) {
        SCOPED_TRACE(std::string("slow-speech file \"") + slow + "\"");
        Module().SentenceTable[1].SlowAudio = slow;
        const std::size_t mark = log().Size();
        ASSERT_TRUE(text().ClickLink(1));
        auto plays = Since(mark, "movQelMovie", "PlayRange");
        ASSERT_EQ(plays.size(), 1u);
        // The same range as at normal speed, 0.94 s long, so the 2000 ms below outlast it.
        EXPECT_EQ(plays[0].args, (std::vector<std::string>{"2.49", "3.43", "true"}));
        EXPECT_FALSE(recorder().Playing());
        // Play is disabled while the fallback sounds. If the view went on waiting for the
        // recorder, which plays nothing, Play would not come back.
        EXPECT_EQ(State("frmPavo", "btnVideoPlay"), 1);
        // The clip's end of the sentence gives Play back; nothing waits for the recorder.
        platform().Advance(2000);
        EXPECT_FALSE(view().Playback().SentencePlaying);
        EXPECT_EQ(State("frmPavo", "btnVideoPlay"), 0);
        EXPECT_EQ(State("frmPavo", "btnVideoStop"), 1);
        EXPECT_EQ(view().Playback().AudioMode, 0) << "slow speech stays chosen";
    }
}

TEST_F(LinksTest, ClickScrollsOnlyAsFarAsTheTurnNeeds) {
    // A transcript four lines high, so that later turns lie below it.
    host.manager->SetSetting("rtfText.Height", "80");
    Open();
    RichTextControl& rt = text();
    const auto& turns = Module().SpeakerTable;
    ASSERT_EQ(rt.FirstVisibleLine(), 0);
    // Without a turn below the visible lines the scrolling steps would prove nothing.
    ASSERT_GT(turns.back().LineEnd, rt.LastVisibleLine());

    // A turn whose lines are all in sight: no scroll.
    std::int32_t visibleSentence = -1;
    // Looks for the first sentence whose whole turn is in sight. The result stays -1 if there is
    // none, and the assertion after the loop then ends the test.
    for (std::size_t i = 0; i < Module().SentenceTable.size(); ++i) {
        const SpeakerRecord& t = turns[std::size_t(Module().SentenceTable[i].TurnIndex)];
        if (t.LineStart >= rt.FirstVisibleLine() && t.LineEnd <= rt.LastVisibleLine()) {
            visibleSentence = std::int32_t(i);
            break;
        }
    }
    ASSERT_NE(visibleSentence, -1);
    std::size_t mark = log().Size();
    ASSERT_TRUE(text().ClickLink(visibleSentence));
    EXPECT_TRUE(Since(mark, "rtfText", "LineScroll").empty());

    // The last turn lies below: its last line comes to the bottom.
    const std::int32_t last = std::int32_t(Module().SentenceTable.size()) - 1;
    const SpeakerRecord lastTurn = turns.back();
    // Read before the click, since the scroll changes it.
    const std::int32_t before = rt.LastVisibleLine();
    mark = log().Size();
    ASSERT_TRUE(text().ClickLink(last));
    auto scrolls = Since(mark, "rtfText", "LineScroll");
    ASSERT_EQ(scrolls.size(), 1u);
    EXPECT_EQ(scrolls[0].args[0], std::to_string(lastTurn.LineEnd - before));
    EXPECT_EQ(rt.LastVisibleLine(), lastTurn.LineEnd);

    // The first turn now lies above: its actor line (who speaks) comes to the top.
    const std::int32_t top = rt.FirstVisibleLine();
    mark = log().Size();
    ASSERT_TRUE(text().ClickLink(0));
    scrolls = Since(mark, "rtfText", "LineScroll");
    ASSERT_EQ(scrolls.size(), 1u);
    EXPECT_EQ(scrolls[0].args[0], std::to_string(turns[0].ActorLine - top));
    EXPECT_EQ(rt.FirstVisibleLine(), turns[0].ActorLine);
}

// Which highlight survives the pointer's leaving depends on the playback state: stopped it is the
// selected link's, playing the current turn's, held neither.
TEST_F(LinksTest, LeavingKeepsOnlyTheRangeShownAsCurrent) {
    Open();
    const auto first = TranscriptLink(0), other = TranscriptLink(3);

    // Stopped: the selected link keeps its highlight, another loses it.
    ASSERT_TRUE(text().EnterLink(0));
    ASSERT_TRUE(text().ClickLink(0));
    // Sentence 0 lasts 700 ms, so the view is stopped again, with link 0 still selected.
    platform().Advance(1000);
    ASSERT_TRUE(text().EnterLink(3));
    ASSERT_TRUE(text().LeaveLink(3));
    EXPECT_FALSE(Highlighted(text(), other.start, other.end));
    ASSERT_TRUE(text().LeaveLink(0));
    EXPECT_TRUE(Highlighted(text(), first.start, first.end));

    // Playing: the first link of the current turn keeps its highlight.
    PlayUntilTurn(0);
    // Link 0 begins where the turn's highlight begins, and this is what makes it the current
    // turn's first link.
    ASSERT_EQ(first.start, Module().SpeakerTable[0].HilightStart);
    ASSERT_TRUE(text().EnterLink(0));
    std::size_t mark = log().Size();
    ASSERT_TRUE(text().LeaveLink(0));
    EXPECT_TRUE(Since(mark, "rtfText", "Unhilight").empty());
    ASSERT_TRUE(text().EnterLink(3));
    ASSERT_TRUE(text().LeaveLink(3));
    EXPECT_FALSE(Highlighted(text(), other.start, other.end));

    // Held: even the current turn's first link loses it.
    ASSERT_TRUE(host.controls.Slider()->ThumbDown());
    // Pressing the slider's thumb holds the clip, a third state beside playing and stopped.
    ASSERT_EQ(view().Playback().VideoState, VideoHeld);
    mark = log().Size();
    ASSERT_TRUE(text().LeaveLink(0));
    EXPECT_EQ(Since(mark, "rtfText", "Unhilight").size(), 1u);
}

TEST_F(LinksTest, EnteringWhileStoppedClearsOldHighlightsUnlessASelectionIsShown) {
    Open();
    ASSERT_TRUE(text().EnterLink(2));
    std::size_t mark = log().Size();
    ASSERT_TRUE(text().EnterLink(3));
    // Link 2 was entered but not left, so its highlight is still there; entering link 3 clears it.
    EXPECT_EQ(Since(mark, "rtfText", "ClearHilights").size(), 1u);

    // The click makes link 3 the selection. Clearing all highlights on the next entry would wipe
    // the selection's too, so none is cleared.
    ASSERT_TRUE(text().ClickLink(3));
    mark = log().Size();
    ASSERT_TRUE(text().EnterLink(4));
    EXPECT_TRUE(Since(mark, "rtfText", "ClearHilights").empty());
}

TEST_F(LinksTest, TheLinkCursorReplacesThePointerAndLeavingPutsItBack) {
    Open();
    const CursorHandle linkCursor = Module().TranscriptLinkCursor;
    ASSERT_NE(linkCursor, 0u) << "the sample course sets rtfText.LinkCursor";
    // Whatever pointer was there before is the one that must come back, not a fixed default.
    const CursorHandle before = platform().CurrentCursor();
    ASSERT_TRUE(text().EnterLink(0));
    EXPECT_EQ(platform().CurrentCursor(), linkCursor);
    ASSERT_TRUE(text().LeaveLink(0));
    EXPECT_EQ(platform().CurrentCursor(), before);

    // With no link cursor the pointer is never touched.
    Module().TranscriptLinkCursor = 0;
    const std::size_t mark = log().Size();
    ASSERT_TRUE(text().EnterLink(0));
    ASSERT_TRUE(text().LeaveLink(0));
    EXPECT_TRUE(Since(mark, "Platform", "SetCursor").empty());
}

TEST_F(LinksTest, ASecondClickDuringThePauseIsDropped) {
    Open();
    PlayUntilTurn(1);
    // The second click arrives while the first one waits in the stop's pause.
    platform().Post([this] { text().ClickLink(4); });
    const std::size_t mark = log().Size();
    ASSERT_TRUE(text().ClickLink(0));
    // Both clicks did reach the view, so the single play below means that the second was dropped,
    // not that it never came.
    EXPECT_EQ(Since(mark, "rtfText", "Event.LinkClick").size(), 2u);
    auto plays = Since(mark, "movQelMovie", "PlayRange");
    ASSERT_EQ(plays.size(), 1u);
    // Sentence 0 starts at 1 s: the first click is the one carried out.
    EXPECT_EQ(plays[0].args[0], "1");
    EXPECT_EQ(view().Playback().CurrentTurn, 0);
    EXPECT_FALSE(view().Links().LinkBusy);
}

// The link's user id is an index into the sentences, and the sentence's TurnIndex one into the
// turns. Either may lie outside its table, at both ends, and the click must then change nothing.
TEST_F(LinksTest, ALinkNamingNoSentenceOrTurnOfTheTablesDoesNothing) {
    Open();
    struct Case {
        const char* what;
        std::int32_t userId;
        std::int32_t turnIndex;  // written into sentence 0 when userId is 0
    };
    for (const Case& c :
         {Case{"user id past the sentences", 99, 0}, Case{"negative user id", -1, 0},
          Case{"turn past the turns", 0, 42}, Case{"negative turn", 0, -3}}) {
        SCOPED_TRACE(c.what);
        // Written in each round, so the cases that test the user id run with a valid turn.
        Module().SentenceTable[0].TurnIndex = c.turnIndex;
        // Id 0 already belongs to a transcript link; 99 and -1 need one added so that there is
        // something to click.
        if (c.userId != 0) text().AddLink(0, 3, 1, c.userId);
        const std::size_t mark = log().Size();
        ASSERT_TRUE(text().ClickLink(c.userId));
        // No operation is named here, so even a Stop of the clip would count.
        EXPECT_TRUE(Since(mark, "movQelMovie").empty());
        EXPECT_TRUE(Since(mark, "SR").empty());
        EXPECT_FALSE(view().Links().LinkBusy);
        // -1 means that no turn is current, as before the click.
        EXPECT_EQ(view().Playback().CurrentTurn, -1);
    }
}

}  // namespace
}  // namespace orvane::view_areas
