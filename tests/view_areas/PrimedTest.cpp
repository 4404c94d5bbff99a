// Primed listening on the virtual clock: a turn's lines are hidden until it has been heard, its
// actor name never is, and hiding changes nothing of the transcript's layout.
#include "AreaFixture.h"
#include "richtext/RtfReader.h"

namespace orvane::view_areas {
namespace {

using Mode = frmOrvane::DrillMode;
using Turns = std::vector<std::int32_t>;

class PrimedTest : public ViewAreaTest {
  protected:
    void SetUp() override {
        ViewAreaTest::SetUp();
        Open();
        lines_ = text().LineCount();
        view().SetPrimed(true);
    }
    // The turns the transcript draws blank: every character of the turn's lines.
    Turns DrawnHidden() {
        Turns hidden;
        const std::u32string shown = Utf8ToU32(text().ShownText());
        const auto& turns = Module().SpeakerTable;
        for (std::size_t i = 0; i < turns.size(); ++i) {
            bool blank = true;
            for (std::int32_t k = turns[i].HilightStart; k < turns[i].HilightEnd; ++k)
                blank = blank && (shown[std::size_t(k)] == U'_' || shown[std::size_t(k)] == U'\n');
            if (blank) hidden.push_back(std::int32_t(i));
        }
        return hidden;
    }
    std::int32_t lines_ = 0;
};

// An action, then moments after it: what is hidden then, and which turn is current.
enum class Start { Play, Loop3, Shadow, Replay, ClickSentence2 };

struct Moment {
    std::int64_t at;  // ms after the action
    std::int32_t currentTurn;
    Turns hidden;
};

struct Timeline {
    const char* name;
    std::int32_t selectTurn;  // made current by the slider first (-1: none)
    Start start;
    std::vector<Moment> moments;
};

// Turn 0 plays 1.00-3.43 s, turn 1 4.22-6.19 s, turn 2 6.99-8.32 s, turn 3 9.11-10.76 s,
// turn 4 11.56-12.38 s; the clip ends at 13.6 s.
const Timeline kTimelines[] = {
    {"PlayShowsEachTurnOnceTheNextBegins",
     -1,
     Start::Play,
     {{500, -1, {0, 1, 2, 3, 4}},
      {2000, 0, {0, 1, 2, 3, 4}},  // heard the first time: still hidden
      {4300, 1, {1, 2, 3, 4}},
      {11700, 4, {4}},
      {14500, -1, {}}}},  // the clip's end: the last turn was heard
    {"ALoopShowsItsTurnAfterTheFirstPlay",
     1,
     Start::Loop3,
     {{1000, 1, {0, 1, 2, 3, 4}},
      {1970 + 500, 1, {0, 2, 3, 4}},  // the gap
      {1970 + 1000 + 500, 1, {0, 2, 3, 4}}}},
    {"ShadowingShowsEachTurnInItsPause",
     -1,
     Start::Shadow,
     {{1000, 0, {0, 1, 2, 3, 4}},
      {2430 + 300, 0, {1, 2, 3, 4}},
      {2430 + 4145 + 1000, 1, {1, 2, 3, 4}},
      {2430 + 4145 + 1970 + 300, 1, {2, 3, 4}}}},
    {"AReplayShowsItsTurnWhenItEnds",
     2,
     Start::Replay,
     {{500, 2, {0, 1, 2, 3, 4}}, {1330 + 100, 2, {0, 1, 3, 4}}}},
    {"ASentenceShowsItsTurnWhenItEnds",
     -1,
     Start::ClickSentence2,
     {{500, 1, {0, 1, 2, 3, 4}}, {1970 + 300, 1, {0, 2, 3, 4}}}},
};

class PrimedTimeline : public PrimedTest, public ::testing::WithParamInterface<Timeline> {};

TEST_P(PrimedTimeline, ATurnIsHiddenUntilItHasBeenHeard) {
    const Timeline& c = GetParam();
    if (c.selectTurn >= 0) {
        ASSERT_TRUE(host.controls.Slider()->LearnerSet(c.selectTurn + 1));
        platform().Advance(10);
        ASSERT_EQ(view().Playback().CurrentTurn, c.selectTurn);
    }
    view().SetLoopPlays(3, 1000);
    view().SetShadowFactor(1.5);
    const std::int64_t t0 = platform().Now();
    switch (c.start) {
        case Start::Play:
            ASSERT_TRUE(bar("frmPavo").Press("btnVideoPlay"));
            break;
        case Start::Loop3:
            view().ChooseDrill(Mode::Loop);
            break;
        case Start::Shadow:
            view().ChooseDrill(Mode::Shadow);
            break;
        case Start::Replay:
            view().ChooseDrill(Mode::Replay);
            break;
        case Start::ClickSentence2:
            ASSERT_TRUE(text().ClickLink(2));
            break;
    }
    for (const Moment& m : c.moments) {
        platform().Advance(t0 + m.at - platform().Now());
        EXPECT_EQ(view().Playback().CurrentTurn, m.currentTurn) << "at " << m.at;
        EXPECT_EQ(view().HiddenTurns(), m.hidden) << "at " << m.at;
        EXPECT_EQ(DrawnHidden(), m.hidden) << "at " << m.at;
        // Hiding never moves a line.
        EXPECT_EQ(text().LineCount(), lines_) << "at " << m.at;
    }
}

INSTANTIATE_TEST_SUITE_P(SampleTurns, PrimedTimeline, ::testing::ValuesIn(kTimelines),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(PrimedTest, OnlyTheLinesAreHiddenNeverTheActorsTheBoxesOrTheLayout) {
    const std::string shown = text().ShownText();
    for (const char* actor : {"Anna", "Ben", "Clara"})
        EXPECT_NE(shown.find(actor), std::string::npos) << actor << " in " << shown;
    for (const char* line : {"Good morning", "Fine, thanks", "See you tomorrow"})
        EXPECT_EQ(shown.find(line), std::string::npos) << line << " in " << shown;
    EXPECT_TRUE(box(0).Hidden().empty());
    EXPECT_TRUE(box(1).Hidden().empty());
    // A hidden sentence still takes the pointer, is highlighted under it, and plays on a click.
    ASSERT_TRUE(text().EnterLink(3));
    EXPECT_TRUE(Highlighted(text(), TranscriptLink(3).start, TranscriptLink(3).end));
    ASSERT_TRUE(text().ClickLink(3));
    platform().Advance(300);
    EXPECT_EQ(view().Playback().CurrentTurn, 2);
    EXPECT_TRUE(movie().Playing());
    EXPECT_EQ(view().HiddenTurns(), (Turns{0, 1, 2, 3, 4}));
}

TEST_F(PrimedTest, BackAndForwardShowTheTurnsTheyStepTo) {
    ASSERT_TRUE(bar("frmPavo").Press("btnVideoFwd"));
    ASSERT_TRUE(bar("frmPavo").Press("btnVideoFwd"));
    platform().Advance(300);
    EXPECT_EQ(view().HiddenTurns(), (Turns{2, 3, 4}));
    // The slider moves without showing.
    ASSERT_TRUE(host.controls.Slider()->LearnerSet(4));
    platform().Advance(300);
    EXPECT_EQ(view().HiddenTurns(), (Turns{2, 3, 4}));
}

TEST_F(PrimedTest, ItsButtonShowsAllAndHidesAgainOnlyWhatWasNotHeard) {
    ASSERT_TRUE(text().ClickLink(0));  // Anna's first sentence
    platform().Advance(1000);
    ASSERT_TRUE(bar("frmPavo").Press("btnPrimed"));
    EXPECT_FALSE(view().Drills().Primed);
    EXPECT_TRUE(view().HiddenTurns().empty());
    EXPECT_TRUE(text().Hidden().empty());
    ASSERT_TRUE(text().ClickLink(5));  // Ben's last, heard while primed listening is off
    platform().Advance(300);
    // A press during a play lets it play on.
    ASSERT_TRUE(bar("frmPavo").Press("btnPrimed"));
    EXPECT_TRUE(movie().Playing());
    EXPECT_EQ(view().HiddenTurns(), (Turns{1, 2, 3, 4}));
    platform().Advance(900);
    EXPECT_EQ(view().HiddenTurns(), (Turns{1, 2, 3}));
}

TEST_F(PrimedTest, StopShowsTheTurnCutShortAndLeavingForgetsWhatWasHeard) {
    ASSERT_TRUE(bar("frmPavo").Press("btnVideoPlay"));
    platform().Advance(2000);
    ASSERT_TRUE(bar("frmPavo").Press("btnVideoStop"));
    platform().Advance(300);
    EXPECT_EQ(view().HiddenTurns(), (Turns{1, 2, 3, 4}));
    view().ResetView();
    EXPECT_EQ(view().HiddenTurns(), (Turns{0, 1, 2, 3, 4}));
}

// Without primed listening the transcript is never touched.
TEST_F(ViewAreaTest, WithoutPrimedListeningNothingIsHiddenOrCalled) {
    Open();
    ASSERT_TRUE(bar("frmPavo").Press("btnVideoPlay"));
    platform().Advance(6000);
    EXPECT_TRUE(view().HiddenTurns().empty());
    EXPECT_TRUE(log().Calls("rtfText", "HideText").empty());
    EXPECT_TRUE(log().Calls("rtfText", "ShowText").empty());
}

}  // namespace
}  // namespace orvane::view_areas
