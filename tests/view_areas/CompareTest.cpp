// Record and compare on the virtual clock: the model, the latest take of the turn, the model
// again, and every way the sequence ends.
#include <filesystem>
#include <functional>

#include "AreaFixture.h"

namespace orvane::view_areas {
namespace {

class CompareTest : public ViewAreaTest {
  protected:
    void SetUp() override {
        ViewAreaTest::SetUp();
        Open();
        // A play of the recorder lasts 800 ms.
        recorder().SetAutoFinish(0, 800);
    }

    // Makes `turn` current (a click on its first sentence, heard to its end) and records a
    // take of it, finished and kept.
    void RecordTakeOf(std::int32_t turn) {
        std::int32_t sentence = 0;
        while (Module().SentenceTable[std::size_t(sentence)].TurnIndex != turn) ++sentence;
        ASSERT_TRUE(text().ClickLink(sentence));
        platform().Advance(4000);
        ASSERT_EQ(view().Playback().CurrentTurn, turn);
        ASSERT_TRUE(panel().SwitchMic(true));
        platform().Advance(1200);
        ASSERT_TRUE(recorder().Recording());
        recorder().RaiseRecordingFinished(1);
        // The host is told of the take, and of the turn it is of.
        ASSERT_FALSE(host.manager->Takes().empty());
        EXPECT_EQ(host.manager->Takes().back(),
                  std::make_pair(turn, view().Recording().TempWavFile));
        ASSERT_TRUE(panel().SwitchMic(false));
        platform().Advance(10);
    }

    std::string Step() { return host.view().CompareStepName(); }

    // What played since the mark, in order: "clip S-E" or "file NAME".
    std::vector<std::string> Plays(std::size_t mark) {
        std::vector<std::string> out;
        for (const SimCall& c : log().Since(mark)) {
            if (c.control == "movQelMovie" && c.op == "PlayRange")
                out.push_back("clip " + c.args[0] + "-" + c.args[1]);
            else if (c.control == "SR" && c.op == "PlayFile")
                out.push_back("file " + std::filesystem::path(c.args[0]).filename().string());
        }
        return out;
    }
};

TEST_F(CompareTest, PlaysTheModelTheTakeAndTheModelAgain) {
    RecordTakeOf(1);
    const SpeakerRecord turn = Module().SpeakerTable[1];
    const std::string take =
        std::filesystem::path(view().Recording().TempWavFile).filename().string();
    const std::size_t mark = log().Size();
    view().StartCompare();
    EXPECT_EQ(Step(), "model");
    EXPECT_EQ(State("frmPavo", "btnVideoPlay"), 1);
    EXPECT_EQ(State("frmPavo", "btnVideoStop"), 0);
    EXPECT_TRUE(Highlighted(text(), turn.HilightStart, turn.HilightEnd));

    const std::int64_t modelMs = std::int64_t((turn.AVEnd - turn.AVStart) * 1000);
    // The timeline: at each time, the part that plays.
    const std::pair<std::int64_t, const char*> timeline[] = {
        {modelMs - 20, "model"},   // still the model
        {modelMs + 400, "model"},  // the gap after it
        {modelMs + 520, "take"},   // the take, 800 ms
        {modelMs + 1400, "take"},  // the gap after it
        {modelMs + 1820, "model-again"}, {2 * modelMs + 1800, "model-again"},
        {2 * modelMs + 2400, "off"},
    };
    std::int64_t now = 0;
    for (const auto& [at, step] : timeline) {
        platform().Advance(at - now);
        now = at;
        EXPECT_EQ(Step(), step) << "at " << at << " ms";
        // Between the parts Play stays disabled and nothing is recorded.
        if (std::string(step) != "off") {
            EXPECT_EQ(State("frmPavo", "btnVideoPlay"), 1) << at;
        }
        EXPECT_FALSE(recorder().Recording()) << at;
        // The panel says Playing while the take plays, and only then.
        EXPECT_EQ(panel().Playing(), at == modelMs + 520) << at;
    }
    const std::string range = Plays(mark).empty() ? "" : Plays(mark)[0];
    EXPECT_EQ(Plays(mark), (std::vector<std::string>{range, "file " + take, range}));
    EXPECT_EQ(range.rfind("clip ", 0), 0u);
    EXPECT_EQ(State("frmPavo", "btnVideoPlay"), 0);
    EXPECT_EQ(State("frmPavo", "btnVideoStop"), 1);
    EXPECT_EQ(view().Playback().CurrentTurn, 1);
}

TEST_F(CompareTest, WithoutATakeOfTheTurnPlaysOnlyTheModel) {
    RecordTakeOf(0);
    ASSERT_TRUE(text().ClickLink(2));  // a sentence of turn 1
    platform().Advance(4000);
    ASSERT_EQ(view().Playback().CurrentTurn, 1);
    const std::size_t mark = log().Size();
    view().StartCompare();
    platform().Advance(6000);
    EXPECT_EQ(Step(), "off");
    EXPECT_EQ(Plays(mark).size(), 1u);
    EXPECT_EQ(State("frmPavo", "btnVideoPlay"), 0);
}

TEST_F(CompareTest, InSlowModeTheModelIsTheSlowSpeechFile) {
    RecordTakeOf(1);
    ASSERT_TRUE(bar("frmPavo").Press("btnSlowAudio"));
    const std::size_t mark = log().Size();
    view().StartCompare();
    platform().Advance(5000);
    EXPECT_EQ(Step(), "off");
    const auto plays = Plays(mark);
    ASSERT_EQ(plays.size(), 3u);
    std::string slow;
    for (const SentenceRecord& s : Module().SentenceTable)
        if (s.TurnIndex == 1 && slow.empty()) slow = s.SlowAudio;
    ASSERT_FALSE(slow.empty());
    EXPECT_EQ(plays[0], "file " + slow);
    EXPECT_EQ(plays[2], "file " + slow);
}

TEST_F(CompareTest, EndsLikeAnyPlay) {
    struct Case {
        const char* name;
        std::int64_t after;  // ms into the sequence
        std::function<void()> action;
    };
    const Case cases[] = {
        {"Stop during the model", 500,
         [this] { ASSERT_TRUE(bar("frmPavo").Press("btnVideoStop")); }},
        {"Stop during the take", 2600,
         [this] { ASSERT_TRUE(bar("frmPavo").Press("btnVideoStop")); }},
        {"a sentence click", 500, [this] { ASSERT_TRUE(text().ClickLink(0)); }},
        {"the slider", 2600, [this] { ASSERT_TRUE(host.controls.Slider()->LearnerSet(4)); }},
        {"leaving", 2600, [this] { ASSERT_TRUE(bar("frmPavoNavigation").Press("btnExit")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordTakeOf(1);
        view().StartCompare();
        platform().Advance(c.after);
        ASSERT_NE(Step(), "off");
        c.action();
        EXPECT_EQ(Step(), "off");
        EXPECT_FALSE(recorder().Playing());
        const std::size_t mark = log().Size();
        platform().Advance(6000);
        // Nothing of the sequence comes back.
        for (const std::string& play : Plays(mark)) EXPECT_NE(play.rfind("file ", 0), 0u) << play;
        if (!view().Window().Enabled()) return;  // left the lesson: the last case
    }
}

TEST_F(CompareTest, RecordsAfterTheSequenceWhenRecordModeAndMicrophoneAreOn) {
    RecordTakeOf(1);
    ASSERT_TRUE(panel().SwitchRecMode(true));
    ASSERT_TRUE(panel().SwitchMic(true));
    platform().Advance(300);
    if (recorder().Recording()) {
        recorder().RaiseRecordingFinished(1);
        platform().Advance(10);
    }
    view().StartCompare();
    ASSERT_EQ(Step(), "model");
    EXPECT_FALSE(recorder().Recording());
    platform().Advance(7000);
    EXPECT_EQ(Step(), "off");
    EXPECT_TRUE(recorder().Recording());
}

}  // namespace
}  // namespace orvane::view_areas
