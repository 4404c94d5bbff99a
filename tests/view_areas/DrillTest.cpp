// Listen-and-repeat drills on the virtual clock: what plays when, what stays current, and what
// ends a run.
#include <tuple>

#include "AreaFixture.h"
#include "lesson/ScriptParser.h"

namespace orvane::view_areas {
namespace {

using Mode = frmOrvane::DrillMode;

class DrillTest : public ViewAreaTest {
  protected:
    void SetUp() override {
        ViewAreaTest::SetUp();
        Open();
    }
    // Makes turn `turn` current with the slider, stopped.
    void SelectTurn(std::int32_t turn) {
        ASSERT_TRUE(host.controls.Slider()->LearnerSet(turn + 1));
        platform().Advance(10);
        ASSERT_EQ(view().Playback().CurrentTurn, turn);
        ASSERT_EQ(view().Playback().VideoState, VideoStopped);
    }
    std::string ModeName() { return view().DrillModeName(); }
};

// A moment of a drill's timeline: `at` ms after it was chosen.
struct Moment {
    std::int64_t at;
    std::int32_t videoState;
    std::int32_t currentTurn;
    double position;  // seconds; < 0: not checked
};

// Turn 0 plays 1.00-3.43 s, turn 1 4.22-6.19 s, turn 2 from 6.99 s.
struct Timeline {
    const char* name;
    std::int32_t startTurn;  // -1: none current
    Mode mode;
    double factor;                      // shadowing
    std::int32_t loopPlays, loopGapMs;  // a loop
    std::vector<Moment> moments;
    const char* modeAtEnd;
};

constexpr std::int64_t kShadowWait0 = 1500 * 2430 / 1000 + 500;  // 1.5 x 2.43 s + 0.5 s

const Timeline kTimelines[] = {
    {"ShadowFromNoTurn",
     -1,
     Mode::Shadow,
     1.5,
     0,
     0,
     {{100, VideoPlaying, 0, 1.1},
      {2400, VideoPlaying, 0, 3.4},
      {2430 + 100, VideoStopped, 0, 3.43},
      {2430 + kShadowWait0 - 50, VideoStopped, 0, 3.43},
      {2430 + kShadowWait0 + 100, VideoPlaying, 1, 4.32}},
     "shadow"},
    {"LoopThreeOnTurnOne",
     1,
     Mode::Loop,
     0,
     3,
     1000,
     {{1000, VideoPlaying, 1, 5.22},
      {1970 + 500, VideoStopped, 1, 6.19},
      {1970 + 1000 + 100, VideoPlaying, 1, 4.32},
      {3 * 1970 + 2 * 1000 - 50, VideoPlaying, 1, -1},
      {3 * 1970 + 2 * 1000 + 50, VideoStopped, 1, 6.19},
      {3 * 1970 + 2 * 1000 + 3000, VideoStopped, 1, 6.19}},
     "loop"},
    {"ReplayOfTurnOne",
     1,
     Mode::Replay,
     0,
     0,
     0,
     {{1000, VideoPlaying, 1, 5.22},
      {1970 + 50, VideoStopped, 1, 6.19},
      {5000, VideoStopped, 1, 6.19}},
     "off"},
};

class DrillTimeline : public DrillTest, public ::testing::WithParamInterface<Timeline> {};

TEST_P(DrillTimeline, PlaysPausesAndKeepsTheTurn) {
    const Timeline& c = GetParam();
    if (c.startTurn >= 0) SelectTurn(c.startTurn);
    const std::int64_t t0 = platform().Now();
    view().SetShadowFactor(c.factor);
    view().SetLoopPlays(c.loopPlays, c.loopGapMs);
    view().ChooseDrill(c.mode);
    for (const Moment& m : c.moments) {
        platform().Advance(t0 + m.at - platform().Now());
        EXPECT_EQ(view().Playback().VideoState, m.videoState) << "at " << m.at;
        EXPECT_EQ(view().Playback().CurrentTurn, m.currentTurn) << "at " << m.at;
        if (m.position >= 0) {
            EXPECT_NEAR(movie().Position(), m.position, 0.011) << "at " << m.at;
        }
        // The turn that plays or pauses is highlighted.
        const SpeakerRecord& turn = Module().SpeakerTable[std::size_t(m.currentTurn)];
        EXPECT_TRUE(Highlighted(text(), turn.HilightStart, turn.HilightEnd)) << "at " << m.at;
    }
    EXPECT_EQ(ModeName(), c.modeAtEnd);
}

INSTANTIATE_TEST_SUITE_P(SampleTurns, DrillTimeline, ::testing::ValuesIn(kTimelines),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(DrillTest, PlayContinuesTheChosenDrillAndStopEndsTheRun) {
    view().SetShadowFactor(1.0);
    view().ChooseDrill(Mode::Shadow);
    platform().Advance(2430 + 300);  // in the pause after turn 0
    ASSERT_EQ(view().Drills().DrillTurn, 0);
    // Play in the pause goes on with the next turn at once.
    ASSERT_TRUE(bar("frmPavo").Press("btnVideoPlay"));
    platform().Advance(100);
    EXPECT_EQ(view().Playback().CurrentTurn, 1);
    EXPECT_EQ(view().Playback().VideoState, VideoPlaying);
    // Stop ends the run; the choice stays, and Play runs it again from the current turn.
    ASSERT_TRUE(bar("frmPavo").Press("btnVideoStop"));
    EXPECT_EQ(view().Drills().DrillTurn, -1);
    EXPECT_EQ(ModeName(), "shadow");
    EXPECT_EQ(State("frmPavo", "btnVideoPlay"), 0);
    const std::size_t mark = log().Size();
    ASSERT_TRUE(bar("frmPavo").Press("btnVideoPlay"));
    const auto plays = Since(mark, "movQelMovie", "PlayRange");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].args[1], "6.19");  // the turn's end, not the clip's
    // Off ends the choice and the run at once, in a play or in a pause.
    view().ChooseDrill(Mode::Off);
    EXPECT_EQ(ModeName(), "off");
    EXPECT_EQ(view().Drills().DrillTurn, -1);
    EXPECT_EQ(view().Playback().VideoState, VideoStopped);
    EXPECT_FALSE(movie().Playing());
    EXPECT_EQ(State("frmPavo", "btnVideoPlay"), 0);
    EXPECT_EQ(State("frmPavo", "btnVideoStop"), 1);
    ASSERT_TRUE(bar("frmPavo").Press("btnShadow"));
    platform().Advance(1970 + 300);  // in the pause after turn 1
    ASSERT_EQ(view().Drills().DrillTurn, 1);
    ASSERT_TRUE(bar("frmPavo").Press("btnShadow"));  // the second press ends it
    EXPECT_EQ(ModeName(), "off");
    EXPECT_EQ(State("frmPavo", "btnVideoStop"), 1);
    const std::size_t after = log().Size();
    platform().Advance(8000);
    EXPECT_TRUE(Since(after, "movQelMovie", "PlayRange").empty());
}

enum class Action { Slider, Forward, SentenceClick, SeeAll };

class DrillEnd : public DrillTest,
                 public ::testing::WithParamInterface<std::tuple<Action, std::int64_t>> {};

TEST_P(DrillEnd, TheLearnersOtherActionsEndARun) {
    const auto [action, after] = GetParam();  // after: ms into the run (playing, or a pause)
    view().ChooseDrill(Mode::Shadow);
    platform().Advance(after);
    ASSERT_EQ(view().Drills().DrillTurn, 0);
    switch (action) {
        case Action::Slider:
            ASSERT_TRUE(host.controls.Slider()->LearnerSet(4));
            break;
        case Action::Forward:
            ASSERT_TRUE(bar("frmPavo").Press("btnVideoFwd"));
            break;
        case Action::SentenceClick:
            ASSERT_TRUE(text().ClickLink(5));
            break;
        case Action::SeeAll:
            ASSERT_TRUE(bar("frmPavo").Press("btnSeeAll"));
            break;
    }
    platform().Advance(300);
    EXPECT_EQ(view().Drills().DrillTurn, -1);
    // No drill play comes afterwards.
    const std::size_t mark = log().Size();
    platform().Advance(8000);
    for (const SimCall& c : Since(mark, "movQelMovie", "PlayRange"))
        ADD_FAILURE() << "played " << c.args[0] << "-" << c.args[1];
}

INSTANTIATE_TEST_SUITE_P(PlayingAndPaused, DrillEnd,
                         ::testing::Combine(::testing::Values(Action::Slider, Action::Forward,
                                                              Action::SentenceClick,
                                                              Action::SeeAll),
                                            ::testing::Values(500, 2430 + 400)));

TEST_F(DrillTest, ShadowingRecordsTheRepetitionInThePause) {
    ASSERT_TRUE(panel().SwitchRecMode(true));
    ASSERT_TRUE(panel().SwitchMic(true));
    platform().Advance(300);
    if (recorder().Recording()) recorder().RaiseRecordingFinished(1);
    ASSERT_TRUE(panel().SwitchMic(true) || panel().MicOn());
    view().ChooseDrill(Mode::Shadow);
    platform().Advance(1000);
    EXPECT_FALSE(recorder().Recording());  // not while the model plays
    platform().Advance(2430 - 1000 + 200);
    EXPECT_TRUE(recorder().Recording());  // the pause
    platform().Advance(4145);
    EXPECT_EQ(view().Playback().CurrentTurn, 1);
    EXPECT_FALSE(recorder().Recording());  // the next turn plays
}

TEST_F(DrillTest, SpeedIsSteppedClampedAndSetOnBothClips) {
    const std::pair<double, double> cases[] = {{0.83, 0.85}, {0.47, 0.5}, {1.62, 1.5},
                                               {1.0, 1.0},   {0.51, 0.5}, {1.26, 1.25}};
    for (const auto& [asked, got] : cases) {
        view().SetSpeed(asked);
        EXPECT_DOUBLE_EQ(view().Speed(), got) << asked;
        EXPECT_DOUBLE_EQ(sound().Rate(), got) << asked;
    }
}

TEST_F(DrillTest, AtHalfSpeedPlayReachesTheSecondTurnAfterTwiceTheClipTime) {
    SelectTurn(0);
    view().SetSpeed(0.5);
    const std::int64_t t0 = platform().Now();
    ASSERT_TRUE(bar("frmPavo").Press("btnVideoPlay"));
    // (4.22 - 1.00) / 0.5 = 6.44 s.
    platform().Advance(t0 + 6440 - 20 - platform().Now());
    EXPECT_EQ(view().Playback().CurrentTurn, 0);
    platform().Advance(40);
    EXPECT_EQ(view().Playback().CurrentTurn, 1);
    // Shadowing's pause follows the turn as heard: 1.5 x 2.43 s / 0.5 + 0.5 s.
    ASSERT_TRUE(bar("frmPavo").Press("btnVideoStop"));
    SelectTurn(0);
    view().ChooseDrill(Mode::Shadow);
    const std::int64_t t1 = platform().Now();
    platform().Advance(t1 + 4860 + 7790 - 50 - platform().Now());
    EXPECT_EQ(view().Playback().CurrentTurn, 0);
    EXPECT_EQ(view().Playback().VideoState, VideoStopped);
    platform().Advance(100);
    EXPECT_EQ(view().Playback().CurrentTurn, 1);
    EXPECT_EQ(view().Playback().VideoState, VideoPlaying);
}

// The author's defaults: the course's keys, and the lesson's tags over them.
class DrillDefaultsTest : public ViewAreaTest {
  protected:
    void Start(const std::vector<std::string>& extraKeys, const std::vector<std::string>& tags) {
        for (const std::string& line : extraKeys) {
            const auto eq = line.find('=');
            host.manager->SetSetting(line.substr(0, eq), line.substr(eq + 1));
        }
        std::vector<std::string> script = host.manager->Script().Lines();
        script.insert(script.begin() + 1, tags.begin(), tags.end());
        host.manager->SetScript(script);
        Open();
    }
};

TEST_F(DrillDefaultsTest, TheLessonsTagsWinOverTheCoursesKeys) {
    Start({"Drill.Mode=loop", "Drill.Loop=4", "Drill.Gap=200", "Playback.Speed=0.9",
           "Drill.Factor=2.5"},
          {"DRILL SHADOW 2", "SPEED 0.8"});
    EXPECT_EQ(view().Drills().Drill, Mode::Shadow);
    EXPECT_DOUBLE_EQ(view().Drills().ShadowFactor, 2.0);
    EXPECT_EQ(view().Drills().LoopPlays, 4);
    EXPECT_EQ(view().Drills().LoopGapMs, 200);
    EXPECT_DOUBLE_EQ(view().Speed(), 0.8);
    // Chosen, not started: Play runs it from the first turn.
    EXPECT_EQ(view().Drills().DrillTurn, -1);
    ASSERT_TRUE(bar("frmPavo").Press("btnVideoPlay"));
    EXPECT_EQ(view().Drills().DrillTurn, 0);
}

TEST_F(DrillDefaultsTest, WithoutThemTheLessonBehavesAsBefore) {
    Start({}, {});
    EXPECT_EQ(view().Drills().Drill, Mode::Off);
    EXPECT_DOUBLE_EQ(view().Speed(), 1.0);
    ASSERT_TRUE(bar("frmPavo").Press("btnVideoPlay"));
    EXPECT_EQ(view().Drills().DrillTurn, -1);
    const auto plays = log().Calls("movQelMovie", "PlayRange");
    ASSERT_FALSE(plays.empty());
    EXPECT_EQ(plays.back().args[1], FormatPosition(movie().Length()));
}

// Turns that touch: the second begins where the first ends, so its signal lies at the end of
// the first turn's play.
class TouchingTurnsTest : public ViewAreaTest {
  protected:
    void SetUp() override {
        ViewAreaTest::SetUp();
        host.manager->SetScript({"VIDEO greetings.webm", "ACTOR Anna", "TEXT One.", "AVSTART 1.0",
                                 "AVEND 2.0", "ACTOR Ben", "TEXT Two.", "AVSTART 2.0",
                                 "AVEND 3.0"});
        ASSERT_TRUE(host.Init());
        host.Startup();
        host.Show();
        ASSERT_EQ(Module().SpeakerTable.size(), 2u);
    }
};

TEST_F(TouchingTurnsTest, ALoopKeepsItsTurnThroughTheNextTurnsSignal) {
    view().SetLoopPlays(2, 300);
    view().ChooseDrill(Mode::Loop);
    platform().Advance(1000 + 150);  // the first play ends, in the gap
    EXPECT_EQ(view().Playback().CurrentTurn, 0);
    EXPECT_EQ(host.controls.Slider()->Value(), 1);
    platform().Advance(300 + 1000 + 200);  // the second play ends: stopped on turn 0
    EXPECT_EQ(view().Playback().CurrentTurn, 0);
    EXPECT_EQ(view().Playback().VideoState, VideoStopped);
    EXPECT_EQ(view().Drills().DrillTurn, -1);
}

}  // namespace
}  // namespace orvane::view_areas
