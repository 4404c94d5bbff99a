// The sample course's first lesson, driven the same way on the simulated set and on the Qt set:
// at every checkpoint both must show the learner and tell the host the same thing. The lanes
// run one after the other (the tool's module values are one set per process).
//
// The lesson: turn 0 Anna (1.00 s, "Good morning!", "How are you today?" 2.49-3.43 s), turn 1
// Ben (4.22 s), turn 2 Clara (6.99 s), turn 3 Anna (9.11 s), turn 4 Ben (11.56 s); the clip
// ends at 13.603 s. Slider: 0 the start, 1..5 the turns, 6 the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Lanes.h"
#include "tool/Module.h"

namespace orvane::qt_vs_sim {
namespace {

using Checkpoints = std::vector<std::pair<std::string, Snapshot>>;

// Drives one lane; a step the lane could not take or a wait that timed out is a failure that
// names the lane.
class Driver {
  public:
    explicit Driver(Lane& lane) : lane_(lane) {}

    frmOrvane& View() { return lane_.View(); }
    int State(const std::string& button) { return View().frmPavo().GetButtonState(button); }
    std::size_t HostCalls(const std::string& op) { return lane_.Manager().Calls(op).size(); }

    void Press(const std::string& bar, const std::string& button) {
        EXPECT_TRUE(lane_.Press(bar, button)) << lane_.Name() << ": " << bar << " " << button;
    }
    void SliderStep(int delta) { EXPECT_TRUE(lane_.SliderStep(delta)) << lane_.Name(); }
    void ClickTrack(int value) { EXPECT_TRUE(lane_.ClickTrack(value)) << lane_.Name(); }
    void SwitchRecordMode() { EXPECT_TRUE(lane_.SwitchRecordMode()) << lane_.Name(); }
    void ClickSentence(const std::string& text, int box = -1) {
        EXPECT_TRUE(lane_.ClickSentence(text, box)) << lane_.Name() << ": " << text;
    }
    void Until(const std::string& what, const std::function<bool()>& done, int timeoutMs = 15000) {
        EXPECT_TRUE(lane_.WaitUntil(done, timeoutMs)) << lane_.Name() << ": waiting for " << what;
    }
    // Lets a short time pass, for what must not happen (a stray event from the event loop).
    void Settle() {
        lane_.WaitUntil([] { return false; }, 150);
    }
    void Mark(const std::string& name) { marks_.emplace_back(name, lane_.Take()); }
    Lane& GetLane() { return lane_; }
    int TranscriptScroll() { return lane_.TranscriptScroll(); }
    Checkpoints Marks() { return std::move(marks_); }

    // Stopped, with Play enabled and Stop disabled.
    bool Stopped() {
        return View().Playback().VideoState == VideoStopped && State("btnVideoPlay") == 0 &&
               State("btnVideoStop") == 1;
    }
    bool OnTurn(int slider, int turn) {
        return View().sldVideoSlider().Value() == slider && View().Playback().CurrentTurn == turn;
    }

  private:
    Lane& lane_;
    Checkpoints marks_;
};

using Scenario = std::function<void(Driver&)>;

Checkpoints Run(Lane& lane, const Scenario& scenario, const std::vector<std::string>& script) {
    Driver d(lane);
    if (!lane.Start(script)) {
        ADD_FAILURE() << lane.Name() << ": the tool did not start";
        return {};
    }
    d.Mark("shown");
    scenario(d);
    return d.Marks();
}

// Runs the scenario on both sets (on the sample lesson, or on the given script) and compares
// every checkpoint; returns the sim's.
Checkpoints RunOnBoth(const Scenario& scenario, const std::vector<std::string>& script = {},
                      const std::vector<std::pair<std::string, std::string>>& settings = {}) {
    Checkpoints sim, qt;
    {
        auto lane = MakeSimLane();
        lane->settings = settings;
        sim = Run(*lane, scenario, script);
    }
    {
        auto lane = MakeQtLane();
        lane->settings = settings;
        qt = Run(*lane, scenario, script);
    }
    EXPECT_EQ(sim.size(), qt.size());
    for (std::size_t i = 0; i < std::min(sim.size(), qt.size()); ++i) {
        EXPECT_EQ(sim[i].first, qt[i].first);
        EXPECT_EQ(sim[i].second.Text(), qt[i].second.Text())
            << "checkpoint \"" << sim[i].first << "\": sim (left) and Qt (right) differ";
    }
    return sim;
}

const Snapshot& At(const Checkpoints& marks, const std::string& name) {
    for (const auto& [n, s] : marks) {
        if (n == name) return s;
    }
    static const Snapshot none;
    ADD_FAILURE() << "no checkpoint " << name;
    return none;
}

TEST(SameLesson, PlayStopStepsAndTheSliderAgreeOnBothSets) {
    const Checkpoints marks = RunOnBoth([](Driver& d) {
        d.Press("frmPavo", "btnVideoPlay");
        d.Until("the first signal", [&] { return d.View().Playback().CurrentTurn == 0; });
        d.Mark("first signal");
        d.Press("frmPavo", "btnVideoStop");
        d.Until("the stop", [&] { return d.Stopped(); });
        d.Mark("stopped");
        // A slider step picks turn 1: the seek's signal makes it the current turn.
        d.SliderStep(+1);
        d.Until("turn 1 from the slider", [&] { return d.OnTurn(2, 1); });
        d.Mark("slider on turn 1");
        d.Press("frmPavo", "btnVideoFwd");
        d.Until("turn 2 from Forward", [&] { return d.OnTurn(3, 2); });
        d.Mark("forward");
        d.Press("frmPavo", "btnVideoRew");
        d.Until("turn 1 from Back", [&] { return d.OnTurn(2, 1); });
        d.Mark("back");
        // To the last turn, then play it to the end of the clip (about 2 s).
        d.Press("frmPavo", "btnVideoFwd");
        d.Until("turn 2", [&] { return d.OnTurn(3, 2); });
        d.Press("frmPavo", "btnVideoFwd");
        d.Until("turn 3", [&] { return d.OnTurn(4, 3); });
        d.Press("frmPavo", "btnVideoFwd");
        d.Until("turn 4", [&] { return d.OnTurn(5, 4); });
        d.Mark("last turn");
        d.Press("frmPavo", "btnVideoPlay");
        d.Until("the play", [&] { return d.View().Playback().VideoState == VideoPlaying; });
        d.Mark("playing the last turn");
        d.Until(
            "the end of the clip",
            [&] { return d.View().Playback().CurrentTurn == -1 && d.Stopped(); }, 5000);
        d.Mark("end of the clip");
        // The slider's end names no turn: the turn picked before stays.
        d.SliderStep(-1);
        d.Until("turn 4 from the slider", [&] { return d.OnTurn(5, 4); });
        d.SliderStep(+1);
        d.Until("the slider at the end", [&] { return d.View().sldVideoSlider().Value() == 6; });
        d.Settle();
        d.Mark("slider at the end");
    });

    const Snapshot& first = At(marks, "first signal");
    EXPECT_EQ(first.videoState, VideoPlaying);
    EXPECT_EQ(first.slider, 1);
    EXPECT_EQ(first.highlights.size(), 1u);
    EXPECT_EQ(At(marks, "stopped").highlights.size(), 0u);
    const Snapshot& picked = At(marks, "slider on turn 1");
    EXPECT_EQ(picked.highlights.size(), 1u) << "the picked turn is highlighted";
    EXPECT_EQ(At(marks, "back").highlights, picked.highlights);
    EXPECT_EQ(At(marks, "last turn").buttons.at("frmPavo.btnVideoFwd"), 1);
    const Snapshot& end = At(marks, "end of the clip");
    EXPECT_EQ(end.slider, 6);
    EXPECT_TRUE(end.highlights.empty());
    const Snapshot& atEnd = At(marks, "slider at the end");
    EXPECT_EQ(atEnd.currentTurn, 4);
    EXPECT_TRUE(atEnd.highlights.empty());
}

// A click on the slider's track goes straight to the turn under the pointer, during a play
// and while stopped, and leaves the next click to the learner.
TEST(SameLesson, ATrackClickLandsOnTheClickedTurnOnBothSets) {
    const Checkpoints marks = RunOnBoth([](Driver& d) {
        d.Press("frmPavo", "btnVideoPlay");
        d.Until("the first signal", [&] { return d.View().Playback().CurrentTurn == 0; });
        d.ClickTrack(4);
        d.Until("turn 3 from the track", [&] { return d.OnTurn(4, 3) && d.Stopped(); });
        d.Settle();
        d.Mark("track click during a play");
        // Played on from turn 3, the clip reaches turn 4 in 2.5 s (from 0:00 it would take 11).
        d.Press("frmPavo", "btnVideoPlay");
        d.Until(
            "turn 4 from the play",
            [&] {
                return d.View().Playback().VideoState == VideoPlaying &&
                       d.View().Playback().CurrentTurn == 4;
            },
            4000);
        d.Mark("play after the track click");
        d.Press("frmPavo", "btnVideoStop");
        d.Until("the stop", [&] { return d.Stopped(); });
        d.ClickTrack(1);
        d.Until("turn 0 from the track", [&] { return d.OnTurn(1, 0); });
        d.Settle();
        d.Mark("track click while stopped");
        d.ClickTrack(6);
        d.Until("the end from the track", [&] { return d.View().sldVideoSlider().Value() == 6; });
        d.Settle();
        d.Mark("track click at the end");
    });

    const Snapshot& during = At(marks, "track click during a play");
    EXPECT_EQ(during.slider, 4);
    EXPECT_EQ(during.currentTurn, 3);
    EXPECT_EQ(during.highlights.size(), 1u);
    const Snapshot& play = At(marks, "play after the track click");
    EXPECT_EQ(play.videoState, VideoPlaying) << "the Play press after the click is not lost";
    EXPECT_EQ(play.currentTurn, 4) << "the play goes on from the clicked turn";
    EXPECT_EQ(At(marks, "track click while stopped").currentTurn, 0);
    EXPECT_TRUE(At(marks, "track click at the end").highlights.empty());
}

TEST(SameLesson, ALinkTheRecorderSwitchSeeAllAndTheHostBarsAgreeOnBothSets) {
    const Checkpoints marks = RunOnBoth([](Driver& d) {
        // A sentence at normal speed plays alone and ends with Notify (0.94 s).
        d.ClickSentence("How are you today?");
        d.Until("the sentence's play", [&] { return d.State("btnVideoPlay") == 1; });
        d.Mark("sentence playing");
        d.Until("the sentence's end", [&] { return d.State("btnVideoPlay") == 0; });
        d.Mark("sentence ended");

        d.SwitchRecordMode();
        d.Until("record mode on", [&] { return d.View().Sr_Interface().RecordModeOn(); });
        d.Mark("record mode on");
        d.SwitchRecordMode();
        d.Until("record mode off", [&] { return !d.View().Sr_Interface().RecordModeOn(); });
        d.Mark("record mode off");

        d.Press("frmPavo", "btnSeeAll");
        d.Until("See All", [&] { return d.View().SeeAll().SeeAllActive; });
        d.Mark("see all");
        // A sentence clicked in a box is the one sentence highlighted there.
        d.ClickSentence("How are you today?", 0);
        d.Settle();
        d.Mark("box sentence clicked");
        d.Press("frmPavoSeeAll", "frmPavoSeeAll.btnBack");
        d.Until("back from See All", [&] { return !d.View().SeeAll().SeeAllActive; });
        d.Mark("back from see all");

        // A resource button opens its file at the host.
        const std::size_t resources = d.HostCalls("SetResourceState");
        d.Press("frmPavoToolbar", "Help");
        d.Until("the Help resource", [&] { return d.HostCalls("SetResourceState") > resources; });
        d.Mark("toolbar");
        d.Press("frmPavoNavigation", "btnNextLesson");
        d.Until("the navigation notice", [&] { return d.HostCalls("NotifyNavigation") >= 1; });
        d.Until("the exit timer's end", [&] { return !d.View().ExitTimer().Enabled(); });
        d.Settle();
        d.Mark("navigation");
    });

    const Snapshot& playing = At(marks, "sentence playing");
    EXPECT_EQ(playing.currentTurn, 0);
    EXPECT_EQ(playing.videoState, VideoStopped) << "a sentence's play is not a continuous play";
    EXPECT_EQ(At(marks, "sentence ended").buttons.at("frmPavo.btnVideoStop"), 1);
    EXPECT_TRUE(At(marks, "record mode on").recordModeOn);
    const Snapshot& seeAll = At(marks, "see all");
    EXPECT_TRUE(seeAll.seeAllActive);
    EXPECT_TRUE(seeAll.boxHighlights[0].empty() && seeAll.boxHighlights[1].empty())
        << seeAll.Text();
    const Snapshot& boxClick = At(marks, "box sentence clicked");
    EXPECT_EQ(boxClick.boxHighlights[0].size(), 1u) << boxClick.Text();
    EXPECT_TRUE(boxClick.boxHighlights[1].empty()) << boxClick.Text();
    EXPECT_FALSE(seeAll.pageLabel.empty());
    EXPECT_EQ(seeAll.buttons.at("frmPavoSeeAll.frmPavoSeeAll.btnPageNext"), 1)
        << "the lesson has one page: no next one";
    const auto& toolbar = At(marks, "toolbar").host;
    EXPECT_TRUE(std::any_of(toolbar.begin(), toolbar.end(), [](const std::string& call) {
        return call.rfind("SetResourceState(Help, 2, ", 0) == 0;
    })) << At(marks, "toolbar").Text();
    const Snapshot& nav = At(marks, "navigation");
    EXPECT_EQ(std::count(nav.host.begin(), nav.host.end(), "NotifyNavigation(btnNextLesson)"), 1);
}

// Once the clip has played to its end, Play starts it again from the first turn.
TEST(SameLesson, PlayAfterTheClipsEndPlaysAgainFromTheFirstTurnOnBothSets) {
    const Checkpoints marks = RunOnBoth([](Driver& d) {
        for (int turn = 0; turn < 5; ++turn) {
            d.Press("frmPavo", "btnVideoFwd");
            d.Until("the next turn", [&] { return d.OnTurn(turn + 1, turn); });
        }
        d.Press("frmPavo", "btnVideoPlay");
        d.Until(
            "the end of the clip",
            [&] { return d.View().Playback().CurrentTurn == -1 && d.Stopped(); }, 5000);
        d.Mark("end of the clip");
        d.Press("frmPavo", "btnVideoPlay");
        d.Until("the first turn",
                [&] { return d.View().Playback().VideoState == VideoPlaying && d.OnTurn(1, 0); });
        d.Mark("playing again");
        d.Until("the second sentence", [&] { return d.View().movQelMovie().Position() > 2.5; });
        d.Press("frmPavo", "btnVideoStop");
        d.Until("the stop", [&] { return d.Stopped(); });
        d.Mark("stopped");
    });
    const Snapshot& again = At(marks, "playing again");
    EXPECT_EQ(again.videoState, VideoPlaying);
    EXPECT_EQ(again.highlights.size(), 1u);
    EXPECT_EQ(At(marks, "stopped").currentTurn, 0);
}

// A lesson far longer than the transcript opens at its top on both sets.
TEST(SameLesson, ALongLessonOpensAtItsTop) {
    std::vector<std::string> script = {"VIDEO greetings.webm"};
    const char* const actors[] = {"Anna", "Ben", "Clara"};
    for (int i = 0; i < 10000; ++i) {
        // Turns of one and two sentences; the times stay inside the clip.
        script.push_back(std::string("ACTOR ") + actors[(i / 2) % 3]);
        script.push_back("TEXT Sentence " + std::to_string(i + 1) + " of the long lesson.");
        script.push_back("AVSTART " + std::to_string(1.0 + i * 0.001));
        script.push_back("AVEND " + std::to_string(1.0005 + i * 0.001));
    }
    std::vector<int> scrolls;
    const Checkpoints marks = RunOnBoth(
        [&](Driver& d) {
            scrolls.push_back(d.TranscriptScroll());
            d.Settle();
            scrolls.push_back(d.TranscriptScroll());
        },
        script);
    EXPECT_EQ(scrolls, (std::vector<int>{0, 0, 0, 0})) << "sim, sim settled, Qt, Qt settled";
    EXPECT_EQ(At(marks, "shown").sliderMax, 5001);
}

// The first character of a turn's actor paragraph (the paragraph before its first sentence).
std::int32_t ActorStart(Lane& lane, std::int32_t turn) {
    const std::u32string text = lane.PlainText(-1);
    const std::int32_t first = Module().SpeakerTable[std::size_t(turn)].HilightStart;
    if (first < 2) return 0;
    const std::size_t end = text.rfind(U'\n', std::size_t(first) - 2);
    return end == std::u32string::npos ? 0 : std::int32_t(end) + 1;
}

// A transcript of three lines: a turn brought into sight, by the play or by Back, shows who
// speaks, its actor's line at the top where the text reaches that far.
TEST(SameLesson, ATurnBroughtIntoSightShowsItsActorOnBothSets) {
    RunOnBoth(
        [](Driver& d) {
            Lane& lane = d.GetLane();
            const auto shownFromItsActor = [&](std::int32_t turn, bool onTop) {
                const SpeakerRecord& t = Module().SpeakerTable[std::size_t(turn)];
                const std::int32_t actor = ActorStart(lane, turn);
                EXPECT_TRUE(lane.InSight(-1, actor)) << lane.Name() << ": turn " << turn;
                EXPECT_TRUE(lane.InSight(-1, t.HilightStart)) << lane.Name() << ": turn " << turn;
                if (onTop) {
                    EXPECT_TRUE(lane.OnTopLine(-1, actor)) << lane.Name() << ": turn " << turn;
                }
            };
            d.Press("frmPavo", "btnVideoPlay");
            for (int k = 0; k < 5; ++k) {
                d.Until("turn " + std::to_string(k),
                        [&] { return d.View().Playback().CurrentTurn == k; });
                // The last turn's actor line lies too near the end of the text to reach the
                // top of the Qt widget.
                shownFromItsActor(k, k < 4);
                d.Mark("playing turn " + std::to_string(k));
            }
            d.Until("the end of the clip",
                    [&] { return d.View().Playback().CurrentTurn == -1 && d.Stopped(); });
            for (int k = 4; k >= 0; --k) {
                d.Press("frmPavo", "btnVideoRew");
                if (k == 4) continue;  // from the end of the clip to the last turn
                d.Until("Back to turn " + std::to_string(k), [&] { return d.OnTurn(k + 1, k); });
                shownFromItsActor(k, true);
                d.Mark("back to turn " + std::to_string(k));
            }
        },
        {}, {{"rtfText.Height", "60"}});
}

// See-All boxes of four lines: every page's boxes hold whole turns, actor lines included, so
// that each box's last sentence is in sight and can be clicked.
TEST(SameLesson, EverySeeAllBoxShowsItsLastSentenceOnBothSets) {
    const Checkpoints marks = RunOnBoth(
        [](Driver& d) {
            Lane& lane = d.GetLane();
            d.Press("frmPavo", "btnSeeAll");
            d.Until("See All", [&] { return d.View().SeeAll().SeeAllActive; });
            const auto& pages = Module().PageTable;
            ASSERT_EQ(pages.size(), 2u) << lane.Name();
            for (std::size_t page = 0; page < pages.size(); ++page) {
                for (int b = 0; b < 2; ++b) {
                    const auto& sentences = pages[page].BoxSentences[b];
                    if (!sentences) continue;
                    const std::u32string text = lane.PlainText(b);
                    ASSERT_GT(text.size(), 1u);
                    // The last character that is not a paragraph end.
                    std::int32_t last = std::int32_t(text.find_last_not_of(U'\n'));
                    EXPECT_TRUE(lane.InSight(b, last))
                        << lane.Name() << ": page " << page << " box " << b;
                    const std::string sentence = sentences->Item(sentences->Count())->Text();
                    d.ClickSentence(sentence, b);
                    d.Settle();
                }
                d.Mark("page " + std::to_string(page));
                if (page + 1 == pages.size()) break;
                d.Press("frmPavoSeeAll", "frmPavoSeeAll.btnPageNext");
                d.Settle();
            }
        },
        {},
        {{"frmPavoSeeAll.rtfTextBox(0).Height", "80"},
         {"frmPavoSeeAll.rtfTextBox(1).Height", "80"}});
    EXPECT_EQ(At(marks, "page 0").pageLabel, "Page 1 of 2");
}

// Primed listening (the course's default): each turn's lines are hidden until it has been
// heard or stepped to, on both sets, as each control reports what it hides.
TEST(SameLesson, PrimedListeningHidesTheSameTurnsOnBothSets) {
    const Checkpoints marks = RunOnBoth(
        [](Driver& d) {
            d.Press("frmPavo", "btnVideoPlay");
            d.Until("the first turn", [&] { return d.View().Playback().CurrentTurn == 0; });
            d.Mark("first turn");
            d.Until("the second turn", [&] { return d.View().Playback().CurrentTurn == 1; });
            d.Mark("second turn");
            d.Press("frmPavo", "btnVideoStop");
            d.Until("the stop", [&] { return d.Stopped(); });
            d.Mark("stopped");
            d.Press("frmPavo", "btnVideoFwd");
            d.Until("turn 2 from Forward", [&] { return d.OnTurn(3, 2); });
            d.Mark("forward");
            d.ClickSentence("See you tomorrow.");
            d.Until(
                "the sentence's end",
                [&] { return d.Stopped() && !d.View().Playback().SentencePlaying; }, 5000);
            d.Settle();
            d.Mark("sentence heard");
        },
        {}, {{"Drill.Primed", "on"}});
    using Turns = std::vector<std::int32_t>;
    EXPECT_EQ(At(marks, "shown").hiddenTurns, (Turns{0, 1, 2, 3, 4}));
    EXPECT_EQ(At(marks, "first turn").hiddenTurns, (Turns{0, 1, 2, 3, 4}));
    EXPECT_EQ(At(marks, "second turn").hiddenTurns, (Turns{1, 2, 3, 4}));
    EXPECT_EQ(At(marks, "stopped").hiddenTurns, (Turns{2, 3, 4}));
    EXPECT_EQ(At(marks, "forward").hiddenTurns, (Turns{3, 4}));
    EXPECT_EQ(At(marks, "sentence heard").hiddenTurns, (Turns{3}));
}

}  // namespace
}  // namespace orvane::qt_vs_sim
