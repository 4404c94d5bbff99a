// The simulated clip player: its length rule and plays on the virtual clock.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "SimControlSet.h"
#include "TempDir.h"

namespace orvane {
namespace {

struct Recorder : VideoControl::Events {
    SimPlatform* p = nullptr;
    std::vector<std::string> seen;
    void SignalEvent(std::int32_t k) override {
        seen.push_back("S" + std::to_string(k) + "@" + std::to_string(p->Now()));
    }
    void Notify() override { seen.push_back("N@" + std::to_string(p->Now())); }
};

struct VideoFixture : ::testing::Test {
    TempDir dir;
    SimControlSet set;
    std::unique_ptr<VideoControl> owned = set.CreateVideo(nullptr, "movQelMovie");
    SimVideo& video = *set.Video();
    Recorder events;
    VideoFixture() {
        events.p = &set.Platform();
        video.SetEvents(&events);
    }
    std::string Clip(const std::string& lengthText) {
        std::string clip = dir.Write("clip.mp4", "not really a video");
        if (!lengthText.empty()) dir.Write("clip.mp4.length", lengthText);
        return clip;
    }
};

TEST_F(VideoFixture, LengthComesFromTheSidecarThenAWavHeaderThenSixtySeconds) {
    EXPECT_TRUE(video.Open(Clip("12.5\n"), 0));
    EXPECT_DOUBLE_EQ(video.Length(), 12.5);
    video.SetTimeFormat(1);
    EXPECT_DOUBLE_EQ(video.Length(), 12500);
    video.SetTimeFormat(0);

    // A 16-bit mono 8 kHz WAV with 2 s of data.
    std::string wav = "RIFF....WAVEfmt ";
    auto le = [](std::uint32_t v, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += char((v >> (8 * i)) & 0xFF);
        return s;
    };
    wav += le(16, 4) + le(1, 2) + le(1, 2) + le(8000, 4) + le(16000, 4) + le(2, 2) + le(16, 2);
    wav += "data" + le(32000, 4) + std::string(32000, '\0');
    EXPECT_TRUE(video.Open(dir.Write("talk.wav", wav), 0));
    EXPECT_DOUBLE_EQ(video.Length(), 2.0);

    EXPECT_TRUE(video.Open(dir.Write("other.mp4", "x"), 0));
    EXPECT_DOUBLE_EQ(video.Length(), 60);
    dir.Write("bad.mp4.length", "soon");
    EXPECT_TRUE(video.Open(dir.Write("bad.mp4", "x"), 0));
    EXPECT_DOUBLE_EQ(video.Length(), 60) << "a sidecar that is not a number is ignored";
}

// A real clip's container tells its length, whatever a side file says and whatever its name
// looks like to FFmpeg ("concat:" and "a:b" are protocols there).
TEST_F(VideoFixture, ARealClipsLengthComesFromItsContainer) {
    const std::string sample =
        std::string(ORVANE_SOURCE_DIR) + "/samples/course/video/greetings.webm";
    for (const char* name : {"clip.webm", "concat:clip.webm", "a:b.webm", "-x.webm"}) {
        SCOPED_TRACE(name);
        const std::string clip = dir.File(name);
        std::filesystem::copy_file(sample, clip);
        dir.Write(std::string(name) + ".length", "99");
        ASSERT_TRUE(video.Open(clip, 0));
        EXPECT_NEAR(video.Length(), 13.603, 0.001);
    }
}

TEST_F(VideoFixture, OpenNeedsAnExistingRegularFile) {
    EXPECT_FALSE(video.Open(dir.File("missing.mp4"), 0));
    EXPECT_FALSE(video.Open(dir.path, 0)) << "a folder is not a clip";
    EXPECT_FALSE(video.PlayRange(0, 1, true));
    video.SetFailOpen(true);
    EXPECT_FALSE(video.Open(Clip(""), 0));
}

TEST_F(VideoFixture, APlayRaisesEachSignalItReachesThenNotifiesAtItsEnd) {
    ASSERT_TRUE(video.Open(Clip("10"), 0));
    video.SetSignals("0.5,1,2.5,4,9");
    video.EnableSignals(true);
    ASSERT_TRUE(video.PlayRange(1, 4, true));
    EXPECT_TRUE(video.Playing());
    set.Platform().Advance(1000);
    EXPECT_DOUBLE_EQ(video.Position(), 2.0);
    set.Platform().Advance(5000);
    // Signal 1 (0.5) lies before the start; 2 (1.0) equals the start and counts; 4 (4.0)
    // equals the end; 5 is never reached. The end notifies after the signal at it.
    EXPECT_EQ(events.seen, (std::vector<std::string>{"S2@0", "S3@1500", "S4@3000", "N@3000"}));
    EXPECT_FALSE(video.Playing());
    EXPECT_DOUBLE_EQ(video.Position(), 4.0);
}

TEST_F(VideoFixture, SignalsComeInTimeOrderThenListOrderAndAPlayKeepsItsList) {
    ASSERT_TRUE(video.Open(Clip("10"), 0));
    // Signals 2, 3 and 5 fall in the same millisecond (1.0002 s rounds to 1000 ms): they come
    // in list order, though 3 lies after 5.
    video.SetSignals("3,1,1.0002,2,1");
    video.EnableSignals(true);
    ASSERT_TRUE(video.PlayRange(0, 4, true));
    set.Platform().Advance(1500);
    video.SetSignals("2.5");  // the play goes on with the list it began with
    set.Platform().Advance(5000);
    EXPECT_EQ(events.seen, (std::vector<std::string>{"S2@1000", "S3@1000", "S5@1000", "S4@2000",
                                                     "S1@3000", "N@4000"}));
    events.seen.clear();
    ASSERT_TRUE(video.PlayRange(2, 3, false));
    set.Platform().Advance(2000);
    EXPECT_EQ(events.seen, (std::vector<std::string>{"S1@7000"}));
}

TEST_F(VideoFixture, MillisecondPositionsAndSignalsOnlyWhileEnabled) {
    ASSERT_TRUE(video.Open(Clip("10"), 0));
    video.SetTimeFormat(1);
    video.SetSignals("1000,2000,3000");
    video.EnableSignals(true);
    ASSERT_TRUE(video.PlayRange(500, 10000, false));
    set.Platform().Advance(600);  // at 1100 ms
    EXPECT_DOUBLE_EQ(video.Position(), 1100);
    video.EnableSignals(false);
    set.Platform().Advance(1000);  // 2000 passes unseen
    video.EnableSignals(true);
    set.Platform().Advance(20000);
    EXPECT_EQ(events.seen, (std::vector<std::string>{"S1@500", "S3@2500"}))
        << "no Notify: the play was started without it";
}

TEST_F(VideoFixture, PauseStopAndSeekEndThePlayAndDropItsEvents) {
    ASSERT_TRUE(video.Open(Clip("10"), 0));
    video.SetSignals("2,3");
    video.EnableSignals(true);
    ASSERT_TRUE(video.PlayRange(0, 10, true));
    set.Platform().Advance(1500);
    video.Pause();
    EXPECT_DOUBLE_EQ(video.Position(), 1.5);
    set.Platform().Advance(5000);
    EXPECT_DOUBLE_EQ(video.Position(), 1.5);
    EXPECT_TRUE(events.seen.empty());

    ASSERT_TRUE(video.PlayRange(video.Position(), 10, true));
    set.Platform().Advance(1000);
    video.Seek(7);
    EXPECT_FALSE(video.Playing());
    EXPECT_DOUBLE_EQ(video.Position(), 7);
    ASSERT_TRUE(video.PlayRange(2, 10, true));
    video.Stop();
    set.Platform().Advance(20000);
    // Signal 1 (2 s) of the resumed play at 6500 + 500; the last play's signal at its start was
    // still queued when Stop came.
    EXPECT_EQ(events.seen, (std::vector<std::string>{"S1@7000"}));
}

TEST_F(VideoFixture, FailedPlaysAndARangeOutsideTheClip) {
    ASSERT_TRUE(video.Open(Clip("3"), 0));
    video.FailNextPlays(2);
    EXPECT_FALSE(video.PlayRange(0, 3, true));
    EXPECT_FALSE(video.PlayRange(0, 3, true));
    ASSERT_TRUE(video.PlayRange(-5, 99, true));  // clamped to the clip
    set.Platform().Advance(3000);
    EXPECT_EQ(events.seen, (std::vector<std::string>{"N@3000"}));
}

TEST_F(VideoFixture, APlayRunsAtTheRateSetBeforeItAndEndsAtItsClipEnd) {
    ASSERT_TRUE(video.Open(Clip("10"), 0));
    video.SetSignals("1,2,3");
    video.EnableSignals(true);
    struct Case {
        double asked, rate;
        std::vector<std::string> seen;  // the range 1..3 s begun at virtual 0
    };
    const Case cases[] = {
        {1.0, 1.0, {"S1@0", "S2@1000", "S3@2000", "N@2000"}},
        {0.75, 0.75, {"S1@0", "S2@1333", "S3@2667", "N@2667"}},
        {0.5, 0.5, {"S1@0", "S2@2000", "S3@4000", "N@4000"}},
        {2.0, 2.0, {"S1@0", "S2@500", "S3@1000", "N@1000"}},
        {0.1, 0.5, {"S1@0", "S2@2000", "S3@4000", "N@4000"}},  // clamped
        {9.0, 2.0, {"S1@0", "S2@500", "S3@1000", "N@1000"}},
        {std::nan(""), 1.0, {"S1@0", "S2@1000", "S3@2000", "N@2000"}},
    };
    for (const Case& c : cases) {
        video.SetRate(c.asked);
        EXPECT_DOUBLE_EQ(video.Rate(), c.rate) << c.asked;
        events.seen.clear();
        const std::int64_t t0 = set.Platform().Now();
        ASSERT_TRUE(video.PlayRange(1, 3, true));
        set.Platform().Advance(500);
        EXPECT_DOUBLE_EQ(video.Position(), 1 + 0.5 * c.rate) << c.asked;
        set.Platform().Advance(10000);
        for (auto& seen : events.seen) {  // times from the play's start
            const auto at = seen.find('@');
            seen = seen.substr(0, at + 1) + std::to_string(std::stoll(seen.substr(at + 1)) - t0);
        }
        EXPECT_EQ(events.seen, c.seen) << c.asked;
        EXPECT_DOUBLE_EQ(video.Position(), 3.0) << c.asked;
    }
    // A play keeps the rate it began with.
    video.SetRate(1);
    ASSERT_TRUE(video.PlayRange(0, 4, false));
    video.SetRate(2);
    set.Platform().Advance(1000);
    EXPECT_DOUBLE_EQ(video.Position(), 1.0);
}

TEST_F(VideoFixture, DestroyingAPlayingVideoLeavesNoEventBehind) {
    ASSERT_TRUE(video.Open(Clip("10"), 0));
    video.SetSignals("1");
    video.EnableSignals(true);
    ASSERT_TRUE(video.PlayRange(0, 10, true));
    owned.reset();
    EXPECT_FALSE(set.Has("movQelMovie"));
    set.Platform().Advance(20000);  // would crash on a dangling control
    EXPECT_TRUE(events.seen.empty());
}

}  // namespace
}  // namespace orvane
