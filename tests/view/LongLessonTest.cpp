// A lesson of 100,000 one-sentence turns on the virtual clock: turn numbers, signal numbers,
// slider values and line numbers all pass 65,536, and the view must follow them exactly (no
// 16-bit number anywhere on the way). The transcript shows two lines: turn k is its actor on
// line 2k and its sentence on line 2k + 1.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ViewFixture.h"

namespace orvane::viewtest {
namespace {

constexpr std::int32_t kTurns = 100000;

// The example course's look (two transcript lines) with a generated lesson and clip.
class LongLessonTest : public ViewTest {
  protected:
    LongLessonTest() {
        std::filesystem::create_directories(temp_ / "video");
        std::ofstream(temp_ / "video" / "long.webm") << "";
        // Turn k plays from 1 + 2k to 2 + 2k; the clip ends 2 s after the last turn.
        std::ofstream(temp_ / "video" / "long.webm.length") << 2 * kTurns + 3 << "\n";
        std::vector<std::string> script{"VIDEO long.webm"};
        script.reserve(std::size_t(kTurns) * 4 + 1);
        for (std::int32_t k = 0; k < kTurns; ++k) {
            script.push_back(k % 2 ? "ACTOR Ben" : "ACTOR Anna");
            script.push_back("TEXT Line " + std::to_string(k) + ".");
            script.push_back("AVSTART " + std::to_string(1 + 2 * k));
            script.push_back("AVEND " + std::to_string(2 + 2 * k));
        }
        host.manager->SetScript(script);
        host.manager->SetVideoFolder((temp_ / "video").string() + "/");
        // A million log entries would only cost time: the tests read state, not calls.
        host.log().SetEnabled(false);
    }

    void OpenLong() {
        ASSERT_TRUE(host.Init());
        host.Startup();
        ASSERT_EQ(Turns().size(), std::size_t(kTurns));
        ASSERT_EQ(Slider().Max(), kTurns + 1);
    }

    std::vector<int> BackForward() { return {State("btnVideoRew"), State("btnVideoFwd")}; }

    // What the learner sees once turn k is current: the slider on it, it alone highlighted,
    // and shown from its actor's line at the top.
    void ExpectOnTurn(std::int32_t k) {
        SCOPED_TRACE("turn " + std::to_string(k));
        const SpeakerRecord& turn = Turns()[std::size_t(k)];
        EXPECT_EQ(turn.ActorLine, 2 * k);
        EXPECT_EQ(turn.LineStart, 2 * k + 1);
        EXPECT_EQ(View().Playback().CurrentTurn, k);
        EXPECT_EQ(Slider().Value(), k + 1);
        EXPECT_EQ(Text().FirstVisibleLine(), 2 * k);
        ASSERT_EQ(Text().Highlights().size(), 1u);
        EXPECT_EQ(Text().Highlights()[0].start, turn.HilightStart);
        EXPECT_EQ(Text().Highlights()[0].end, turn.HilightEnd);
    }
};

TEST_F(LongLessonTest, TheSliderAndBackAndForwardReachEveryTurn) {
    OpenLong();
    struct Step {
        const char* what;
        std::int32_t slider;  // 0: press the button instead
        const char* button;
        std::int32_t turn;
        std::vector<int> backForward;
    };
    const Step steps[] = {
        {"the first turn", 1, nullptr, 0, {1, 0}},
        {"Forward at the start", 0, "btnVideoFwd", 1, {0, 0}},
        {"past 32,767", 40000, nullptr, 39999, {0, 0}},
        {"past 65,536", 90000, nullptr, 89999, {0, 0}},
        {"Forward in the middle", 0, "btnVideoFwd", 90000, {0, 0}},
        {"Back in the middle", 0, "btnVideoRew", 89999, {0, 0}},
        {"back below 65,536", 20000, nullptr, 19999, {0, 0}},
        {"the last turn", kTurns, nullptr, kTurns - 1, {0, 1}},
        {"Back at the end", 0, "btnVideoRew", kTurns - 2, {0, 0}},
        {"Forward to the end", 0, "btnVideoFwd", kTurns - 1, {0, 1}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.button) {
            ASSERT_TRUE(Bar().Press(step.button));
        } else {
            ASSERT_TRUE(Slider().LearnerSet(step.slider));
        }
        Clock().Advance(300);  // the stop's pause, then the seek's signal
        ExpectOnTurn(step.turn);
        EXPECT_EQ(BackForward(), step.backForward);
    }

    // The slider's start and end: the transcript's top and its end.
    ASSERT_TRUE(Slider().LearnerSet(0));
    Clock().Advance(300);
    EXPECT_EQ(View().Playback().CurrentTurn, -1);
    EXPECT_EQ(Text().FirstVisibleLine(), 0);
    ASSERT_TRUE(Slider().LearnerSet(kTurns + 1));
    Clock().Advance(300);
    EXPECT_EQ(Text().LastVisibleLine(), Text().LineCount() - 1);
    EXPECT_TRUE(Text().Highlights().empty());
}

TEST_F(LongLessonTest, SignalsOfAPlayAtTheStartTheMiddleAndTheEnd) {
    OpenLong();
    // The start: Play from nothing, the first signal.
    ASSERT_TRUE(Bar().Press("btnVideoPlay"));
    Clock().Advance(1000 + 50);
    EXPECT_EQ(View().Playback().VideoState, VideoPlaying);
    ExpectOnTurn(0);
    Clock().Advance(2000);
    ExpectOnTurn(1);

    // The middle: turn 65,536 and the ones around it (turn k starts at 1 + 2k s).
    ASSERT_TRUE(Bar().Press("btnVideoStop"));
    ASSERT_TRUE(Slider().LearnerSet(65535));
    Clock().Advance(300);
    ExpectOnTurn(65534);
    ASSERT_TRUE(Bar().Press("btnVideoPlay"));
    Clock().Advance(50);
    EXPECT_EQ(View().Playback().VideoState, VideoPlaying);
    for (std::int32_t k = 65535; k <= 65537; ++k) {
        Clock().Advance(2000);
        ExpectOnTurn(k);
    }

    // The end: the last turn's signal, then the end of the clip's (N + 1).
    ASSERT_TRUE(Bar().Press("btnVideoStop"));
    ASSERT_TRUE(Slider().LearnerSet(kTurns));
    Clock().Advance(300);
    ASSERT_TRUE(Bar().Press("btnVideoPlay"));
    Clock().Advance(50);
    EXPECT_EQ(View().Playback().CurrentTurn, kTurns - 1);
    EXPECT_EQ(Slider().Value(), kTurns);
    Clock().Advance(4000 + 300);  // the last turn starts 4 s before the clip's end
    EXPECT_EQ(View().Playback().VideoState, VideoStopped);
    EXPECT_EQ(View().Playback().CurrentTurn, -1);
    EXPECT_EQ(Slider().Value(), kTurns + 1);
    EXPECT_EQ(BackForward(), (std::vector<int>{0, 1}));
}

}  // namespace
}  // namespace orvane::viewtest
