// The learner's voice: recording into the temporary file, the retry loop, playback, and the
// recorder's and panel's events.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "AreaFixture.h"

namespace orvane::view_areas {
namespace {

namespace fs = std::filesystem;

class RecordingTest : public ViewAreaTest {
  protected:
    // Reduces the recorder's log to attempts and retry-flag changes, in order, with the flag's
    // value in the text, as in "RetryFlag true". Other recorder calls are left out so that they
    // can't disturb the comparison.
    std::vector<std::string> RecorderOps(std::size_t mark) {
        std::vector<std::string> ops;
        for (const SimCall& c : Since(mark, "SR")) {
            if (c.op == "Record" || c.op == "SetRetryFlag") {
                ops.push_back(c.op == "Record" ? "Record" : "RetryFlag " + c.args[0]);
            }
        }
        return ops;
    }
    // Record mode first (it turns the microphone off), then the microphone.
    void RecordModeAndMicOn() {
        // A failed ASSERT here leaves this helper but not the test that called it.
        ASSERT_TRUE(panel().SwitchRecMode(true));
        ASSERT_TRUE(panel().SwitchMic(true));
        ASSERT_TRUE(recorder().Recording());
    }
};

// As with a link click, the clip is stopped and its pause waited out inside the call, so that the
// recording begins at least 250 ms after the switch.
TEST_F(RecordingTest, MicOnDuringPlayStopsTheClipThenRecordsIntoTheTempFile) {
    Open();
    PlayUntilTurn(1);
    const std::int64_t t0 = platform().Now();
    const std::size_t mark = log().Size();
    ASSERT_TRUE(panel().SwitchMic(true));

    EXPECT_EQ(view().Playback().VideoState, VideoStopped);
    auto records = Since(mark, "SR", "Record");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_GE(records[0].t, t0 + 250);
    EXPECT_EQ(records[0].args, (std::vector<std::string>{view().Recording().TempWavFile, "0"}));
    // The panel's state is 3 while a recording waits for speech, 4 once speech is heard and 1 when
    // nothing is being recorded.
    EXPECT_EQ(panel().State(), 3);
    // The file is the temp folder's, under the name made at the first start.
    const fs::path wav(view().Recording().TempWavFile);
    // parent_path() drops the final slash that TempFolder has, so it is put back for the
    // comparison.
    EXPECT_EQ(wav.parent_path().string() + "/", Module().TempFolder);
    EXPECT_EQ(wav.extension(), ".wav");
    EXPECT_EQ(wav.stem().string().size(), 32u);
    EXPECT_TRUE(fs::is_regular_file(wav));

    recorder().RaiseSpeechStarted();
    EXPECT_EQ(panel().State(), 4);
    recorder().RaiseLevel(42.5f);
    EXPECT_FLOAT_EQ(panel().Level(), 42.5f);
}

TEST_F(RecordingTest, WithRecordModeAndMicOnRecordingStartsAtTheEndOfASentence) {
    Open();
    RecordModeAndMicOn();
    ASSERT_TRUE(text().ClickLink(0));  // ends the recording, plays 1.0 to 1.7
    EXPECT_FALSE(recorder().Recording());
    EXPECT_TRUE(view().Playback().SentencePlaying);

    // Read after the click has returned, when the pause is over and the sentence is starting. Its
    // 700 ms, from 1.0 to 1.7 s, therefore count from here.
    const std::int64_t clicked = platform().Now();
    const std::size_t mark = log().Size();
    platform().Advance(1000);
    auto notify = Since(mark, "movQelMovie", "Event.Notify");
    auto records = Since(mark, "SR", "Record");
    ASSERT_EQ(notify.size(), 1u);
    ASSERT_EQ(records.size(), 1u);
    // The recording starts at the very moment the clip reports the sentence's end, with no further
    // wait.
    EXPECT_EQ(records[0].t, notify[0].t);
    EXPECT_EQ(records[0].t, clicked + 700);
    EXPECT_EQ(records[0].args[0], view().Recording().TempWavFile);
    EXPECT_EQ(panel().State(), 3);
}

// A slow sentence that replaces a clip sentence still playing: the clip's sentence never reports
// its end, so the slow one must not leave it marked as playing, or no recording would follow.
TEST_F(RecordingTest, ASlowSentenceThatCutsAClipSentenceShortEndsInARecordingToo) {
    Open();
    RecordModeAndMicOn();
    ASSERT_TRUE(text().ClickLink(0));  // at normal speed, 1.0 to 1.7 s of the clip
    // 300 of the sentence's 700 ms: it is cut off well before its end.
    platform().Advance(300);
    ASSERT_TRUE(view().Playback().SentencePlaying);
    ASSERT_TRUE(bar("frmPavo").Press("btnSlowAudio"));
    ASSERT_TRUE(text().ClickLink(1));  // its slow sound replaces it
    // The slow click has to clear the flag itself, because the Notify that would have cleared it
    // won't come.
    EXPECT_FALSE(view().Playback().SentencePlaying);
    EXPECT_TRUE(recorder().Playing());

    platform().Advance(1000);  // past where the clip's sentence would have ended: no Notify
    const std::size_t mark = log().Size();
    recorder().RaisePlaybackFinished(0);
    // The end of the slow sound counts as the end of the sentence and starts the recording, which
    // a flag still up would have prevented.
    EXPECT_EQ(Since(mark, "SR", "Record").size(), 1u);
    EXPECT_TRUE(recorder().Recording());
    EXPECT_EQ(panel().State(), 3);
}

// Four attempts are made, then the retry flag goes up for two more, and at the end it is always
// put down. With 5 failures the sixth attempt succeeds; with 6 the view gives up.
TEST_F(RecordingTest, FailingRecordsAreRetriedSixTimesAtMostWithTheRetryFlagForTheLastTwo) {
    struct Case {
        int failures;
        std::vector<std::string> ops;
        // 3 if an attempt succeeded, 1 if the view gave up.
        std::int32_t panelState;
    };
    const std::vector<Case> cases = {
        {0, {"Record", "RetryFlag false"}, 3},
        {3, {"Record", "Record", "Record", "Record", "RetryFlag false"}, 3},
        {5,
         {"Record", "Record", "Record", "Record", "RetryFlag true", "Record", "Record",
          "RetryFlag false"},
         3},
        {6,
         {"Record", "Record", "Record", "Record", "RetryFlag true", "Record", "Record",
          "RetryFlag false"},
         1},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE("failures " + std::to_string(c.failures));
        // Ends the recording left by the round before, so each round starts with the microphone
        // off. The mark is set afterwards, which keeps this step out of the count.
        ASSERT_TRUE(panel().SwitchMic(false));
        recorder().FailNextRecords(c.failures);
        const std::size_t mark = log().Size();
        ASSERT_TRUE(panel().SwitchMic(true));
        EXPECT_EQ(RecorderOps(mark), c.ops);
        // The flag must be down after success and after giving up alike, or the next recording
        // would start with it raised.
        EXPECT_FALSE(recorder().RetryFlag());
        EXPECT_EQ(panel().State(), c.panelState);
        auto records = Since(mark, "SR", "Record");
        for (std::size_t i = 1; i < records.size(); ++i) {
            // The wait runs inside the switch, on the virtual clock: six attempts have five gaps,
            // 1250 ms in all.
            EXPECT_EQ(records[i].t - records[i - 1].t, 250) << "attempt " << i + 1;
        }
    }
}

TEST_F(RecordingTest, NoAttemptWhileALinkClickIsHandled) {
    Open();
    RecordModeAndMicOn();
    // Microphone and record mode are still on, so a finished recording would normally start the
    // next one.
    PlayUntilTurn(1);  // the play ended the recording
    ASSERT_FALSE(recorder().Recording());
    // A recording that finishes while the click waits in its pause re-arms into a busy view.
    platform().Post([this] { recorder().RaiseRecordingFinished(1); });
    const std::size_t mark = log().Size();
    ASSERT_TRUE(text().ClickLink(0));
    // The handler did run during the click's pause, so the missing Record below is a decision of
    // the view and not a missing event.
    EXPECT_EQ(Since(mark, "SR", "Event.RecordingFinished").size(), 1u);
    EXPECT_TRUE(Since(mark, "SR", "Record").empty());
    // The handler must mark the recorder idle even when it starts nothing; leaving the lesson
    // waits for this flag.
    EXPECT_TRUE(view().Recording().RecordingIdle);
}

TEST_F(RecordingTest, AFinishedRecordingOffersPlaybackAndRearmsOutsideSeeAllOnly) {
    Open();
    for (bool seeAll : {false, true}) {
        SCOPED_TRACE(seeAll ? "See-All" : "main view");
        // In the second round the microphone is still on, and switching it on again starts a
        // recording in the main view before See-All opens.
        ASSERT_TRUE(panel().SwitchMic(true));
        if (seeAll) {
            ASSERT_TRUE(bar("frmPavo").Press("btnSeeAll"));
        }
        // Taken away first, so that finding it below can be put down to the event.
        panel().SetPlayAvailable(false);
        const int resets = panel().ResetCount();
        const std::size_t mark = log().Size();
        recorder().RaiseRecordingFinished(1);
        EXPECT_TRUE(panel().PlayAvailable());
        EXPECT_EQ(panel().ResetCount(), resets + 1);
        // In See-All the finished recording can be played, but no new one starts, and the panel
        // goes to 1 instead of 3.
        EXPECT_EQ(Since(mark, "SR", "Record").size(), seeAll ? 0u : 1u);
        EXPECT_EQ(panel().State(), seeAll ? 1 : 3);
        EXPECT_TRUE(view().Recording().RecordingIdle);
    }
    // A recording that kept nothing offers nothing to play.
    panel().SetPlayAvailable(false);
    // The argument tells whether anything was kept: 1 above, 0 here.
    recorder().RaiseRecordingFinished(0);
    EXPECT_FALSE(panel().PlayAvailable());
}

// One recorder does both jobs and they share one file, so the recording has to be stopped before
// the file is played.
TEST_F(RecordingTest, PanelPlayDuringARecordingStopsItFirstThenPlaysTheTempFile) {
    Open();
    ASSERT_TRUE(panel().SwitchMic(true));
    platform().Advance(500);
    const std::size_t mark = log().Size();
    ASSERT_TRUE(panel().ClickPlay());
    auto calls = Since(mark, "SR");
    std::vector<std::string> ops;
    for (const auto& c : calls) {
        // Just the two operations whose order matters are kept.
        if (c.op == "StopRecord" || c.op == "PlayFile") ops.push_back(c.op);
    }
    EXPECT_EQ(ops, (std::vector<std::string>{"StopRecord", "PlayFile"}));
    EXPECT_EQ(Since(mark, "SR", "PlayFile")[0].args[0], view().Recording().TempWavFile);
    EXPECT_TRUE(panel().PlayAvailable());
    EXPECT_TRUE(recorder().Playing());
    EXPECT_TRUE(panel().Playing()) << "the panel says Playing";

    // Its end enables Play, disables Stop and, the microphone being on, records again.
    const std::size_t mark2 = log().Size();
    recorder().RaisePlaybackFinished(0);
    EXPECT_EQ(State("frmPavo", "btnVideoPlay"), 0);
    EXPECT_EQ(State("frmPavo", "btnVideoStop"), 1);
    // Record mode was not switched on in this test: the microphone alone is enough for the next
    // recording to start.
    EXPECT_EQ(Since(mark2, "SR", "Record").size(), 1u);
    EXPECT_TRUE(view().Recording().PlaybackIdle);
    EXPECT_FALSE(panel().Playing());
}

TEST_F(RecordingTest, ThePanelSaysPlayingOnlyWhileTheLearnersRecordingPlays) {
    Open();
    ASSERT_TRUE(panel().SwitchMic(true));
    platform().Advance(500);
    recorder().RaiseRecordingFinished(1);
    // The finished recording stays available. With the microphone off, the end of its playback
    // won't start another recording.
    ASSERT_TRUE(panel().SwitchMic(false));
    // Play of the clip stops the recording's playback, and the word with it.
    ASSERT_TRUE(panel().ClickPlay());
    ASSERT_TRUE(panel().Playing());
    ASSERT_TRUE(bar("frmPavo").Press("btnVideoPlay"));
    // The panel is read once pending events have run.
    platform().PumpEvents();
    EXPECT_FALSE(recorder().Playing());
    EXPECT_FALSE(panel().Playing());
    // A slow-speech file plays through the recorder too, but it is not the learner's voice.
    ASSERT_TRUE(bar("frmPavo").Press("btnVideoStop"));
    ASSERT_TRUE(bar("frmPavo").Press("btnSlowAudio"));
    platform().Advance(300);
    ASSERT_TRUE(text().ClickLink(0));
    platform().PumpEvents();
    EXPECT_TRUE(recorder().Playing());
    // The recorder is playing in both cases, so its status alone can't decide what the panel says;
    // it depends on which file plays.
    EXPECT_FALSE(panel().Playing());
}

TEST_F(RecordingTest, SwitchingRecordModeEitherWayStopsTheRecordingAndTurnsTheMicOff) {
    Open();
    // The first round switches record mode on and the second off again, which covers both
    // directions.
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "on" : "off");
        ASSERT_TRUE(panel().SwitchMic(true));
        recorder().RaiseRecordingFinished(1);  // a recording to play back, and re-armed
        ASSERT_TRUE(panel().PlayAvailable());
        ASSERT_NE(recorder().Status() & SrStatusRecording, 0);
        const std::size_t mark = log().Size();
        ASSERT_TRUE(panel().SwitchRecMode(on));
        EXPECT_EQ(Since(mark, "SR", "StopRecord").size(), 1u);
        EXPECT_EQ(recorder().Status() & SrStatusRecording, 0) << "the panel shows the mic off";
        EXPECT_FALSE(panel().MicOn());
        EXPECT_FALSE(panel().PlayAvailable());
        EXPECT_EQ(panel().State(), 1);
        // The recording the switch ended reports its end: with the mic off nothing starts again.
        recorder().RaiseRecordingFinished(0);
        // Longer than a full run of six attempts, which takes 1250 ms, so a late retry would be
        // seen as well.
        platform().Advance(2000);
        EXPECT_TRUE(Since(mark, "SR", "Record").empty());
        EXPECT_EQ(recorder().Status() & SrStatusRecording, 0);
    }
}

TEST_F(RecordingTest, MicOffStopsOnlyARunningRecording) {
    Open();
    std::size_t mark = log().Size();
    ASSERT_TRUE(panel().SwitchMic(false));
    // With nothing being recorded the recorder isn't called at all.
    EXPECT_TRUE(Since(mark, "SR", "StopRecord").empty());
    ASSERT_TRUE(panel().SwitchMic(true));
    mark = log().Size();
    ASSERT_TRUE(panel().SwitchMic(false));
    EXPECT_EQ(Since(mark, "SR", "StopRecord").size(), 1u);
    EXPECT_EQ(panel().State(), 1);
}

TEST_F(RecordingTest, ALinkPlantedAtTheRecordingPathIsNeverWrittenThrough) {
    Open();
    const std::string outside = Module().TempFolder + "outside.txt";
    { std::ofstream(outside) << "keep"; }
    // The path has no file yet, since nothing has been recorded; symlink() fails if something is
    // already there. The link leads to a file with known content.
    ASSERT_EQ(::symlink(outside.c_str(), view().Recording().TempWavFile.c_str()), 0);
    ASSERT_TRUE(panel().SwitchMic(true));
    // Recording is refused: the panel doesn't reach state 3.
    EXPECT_NE(panel().State(), 3);
    std::ifstream in(outside);
    std::string content;
    in >> content;
    EXPECT_EQ(content, "keep");
    // is_symlink looks at the link itself, not at its target. The link is neither followed nor
    // replaced by a recording.
    EXPECT_TRUE(fs::is_symlink(view().Recording().TempWavFile));
}

TEST_F(RecordingTest, TheRecordingFileGoesWhenTheLessonIsLeftAndWhenTheViewUnloads) {
    Open();
    ASSERT_TRUE(panel().SwitchMic(true));
    const std::string wav = view().Recording().TempWavFile;
    ASSERT_TRUE(fs::exists(wav));
    ASSERT_TRUE(bar("frmPavoNavigation").Press("btnExit"));
    // Leaving ends on the exit timer, so time has to pass before the host is told; the file is
    // checked after that.
    platform().Advance(1000);
    ASSERT_EQ(host.manager->NavigationNotices().size(), 1u);
    EXPECT_FALSE(fs::exists(wav));

    // The view is shown again without having been unloaded. It keeps its file name, and the
    // recording creates the file anew.
    host.Show();
    ASSERT_TRUE(panel().SwitchMic(true));
    ASSERT_TRUE(fs::exists(wav)) << "the same name while the view stays loaded";
    // The second way out: the file is there and the view is unloaded without a navigation press.
    host.tool->IToolTalk_Shutdown();
    EXPECT_FALSE(fs::exists(wav));
}

TEST_F(RecordingTest, ATakeThatCouldNotBeKeptIsSaidOnThePanelUntilSpeechIsHeardAgain) {
    Open();
    ASSERT_TRUE(panel().SwitchMic(true));
    recorder().RaiseSpeechStarted();
    // Nothing was kept, and the reason says why; this reason is the one that puts a notice on the
    // panel.
    recorder().RaiseRecordingFinished(0, SrReasonNotKept);
    EXPECT_EQ(panel().Notice(), "Not kept: disk full");
    EXPECT_FALSE(panel().PlayAvailable());
    // The microphone is still on: the next take starts, and its speech clears the notice.
    ASSERT_TRUE(recorder().Recording());
    // The start of the next take must not clear the notice, because it follows at once and the
    // learner would hardly see the words. Speech clears it.
    EXPECT_FALSE(panel().Notice().empty());
    recorder().RaiseSpeechStarted();
    EXPECT_EQ(panel().Notice(), "");
    // Other endings that keep nothing say nothing.
    recorder().RaiseRecordingFinished(0, 3);
    EXPECT_EQ(panel().Notice(), "");
}

TEST_F(RecordingTest, WithoutATempFolderRecordingIsUnavailableAndSaidSo) {
    // Set before opening, so the view finds no folder and its file name stays empty.
    host.manager->SetNoToolFolder();
    Open();
    EXPECT_EQ(view().Recording().TempWavFile, "");
    const std::size_t mark = log().Size();
    ASSERT_TRUE(panel().SwitchMic(true));
    // With no file name no attempt is made, so the retries don't run either, and the notice
    // appears instead.
    EXPECT_TRUE(Since(mark, "SR", "Record").empty());
    EXPECT_EQ(panel().Notice(), "Cannot record");
    EXPECT_NE(panel().State(), 3);
}

}  // namespace
}  // namespace orvane::view_areas
