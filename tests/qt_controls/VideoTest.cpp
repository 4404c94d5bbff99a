// The clip player on a real clip: opening, plays with their seen on time, the end, seeks,
// pauses and the two time formats.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <cmath>
#include <optional>

#include "QtPlatform.h"
#include "QtVideo.h"
#include "QtVideoDrawing.h"
#include "TestMedia.h"

namespace orvane {
namespace {

struct Recorder : VideoControl::Events {
    struct Signal {
        int number;
        double position;  // the control's position when it arrived
        qint64 wall;      // ms since the play began
    };
    QElapsedTimer clock;
    std::vector<Signal> seen;
    int notifies = 0;
    VideoControl* video = nullptr;
    void SignalEvent(std::int32_t n) override {
        seen.push_back({n, video->Position(), clock.elapsed()});
    }
    void Notify() override { ++notifies; }
};

class QtVideoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string missing;
        clip = testing::TestClip(missing);
        if (clip.empty())
            GTEST_SKIP() << "needs " << missing << ": apt-get install espeak-ng ffmpeg";
        parent.resize(400, 300);
        video = std::make_unique<QtVideo>(platform, &parent, "movQelMovie");
        events.video = video.get();
        video->SetEvents(&events);
    }
    // Pumps until the condition holds or the time runs out.
    template <class F>
    bool PumpUntil(F done, int ms) {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < ms) platform.PumpEvents(true);
        return done();
    }
    std::string clip;
    QtPlatform platform;
    QWidget parent;
    std::unique_ptr<QtVideo> video;
    Recorder events;
};

TEST_F(QtVideoTest, APlayRaisesItsSignalsInOrderEachWithin30MsOfItsTimeAtEachRate) {
    ASSERT_TRUE(video->Open(clip, 0.0));
    const double length = video->Length();
    EXPECT_NEAR(length, 6.0, 0.1);
    // 0.2 lies before the play's start; 0.5 is the start itself; the last is the clip's end.
    video->SetSignals("0.2,0.5,1.25,2,3.5," + std::to_string(length));
    video->EnableSignals(true);
    video->SetPlayMode(1);
    for (const double rate : {1.0, 0.75}) {
        SCOPED_TRACE(rate);
        events.seen.clear();
        events.notifies = 0;
        video->SetRate(rate);
        events.clock.start();
        ASSERT_TRUE(video->PlayRange(0.5, length, true));
        ASSERT_TRUE(PumpUntil([&] { return events.notifies > 0; }, 15000));

        ASSERT_EQ(events.seen.size(), 5u);
        const double times[] = {0.5, 1.25, 2, 3.5, length};
        for (std::size_t i = 0; i < 5; ++i) {
            const auto& s = events.seen[i];
            EXPECT_EQ(s.number, int(i) + 2);
            EXPECT_NEAR(s.position, times[i], 0.03) << "signal " << s.number;
            if (i > 0) {
                // The clip, at its rate, and the wall clock agree between signals.
                const double clipGap = (times[i] - times[i - 1]) * 1000 / rate;
                EXPECT_NEAR(double(s.wall - events.seen[i - 1].wall), clipGap, 30.0)
                    << "signal " << s.number;
            }
        }
        // The whole play took the range's span over the rate.
        EXPECT_NEAR(double(events.seen.back().wall - events.seen.front().wall),
                    (length - 0.5) * 1000 / rate, 60.0);
        EXPECT_EQ(events.notifies, 1);
        EXPECT_FALSE(video->Playing());
        EXPECT_NEAR(video->Position(), length, 0.001);
    }
    EXPECT_EQ(video->PlayMode(), 1);
    EXPECT_GT(video->FramesShown(), 10);
}

TEST_F(QtVideoTest, SignalsOffAreNeverRaisedAndAPlayStopsAtItsEndWithoutNotify) {
    ASSERT_TRUE(video->Open(clip, 0.0));
    video->SetSignals("1,1.5,2");
    video->EnableSignals(false);
    ASSERT_TRUE(video->PlayRange(1.0, 1.6, false));
    ASSERT_TRUE(PumpUntil([&] { return !video->Playing(); }, 5000));
    EXPECT_TRUE(events.seen.empty());
    EXPECT_EQ(events.notifies, 0);
    EXPECT_NEAR(video->Position(), 1.6, 0.001);
    // Signals switched on mid-play count from then on only.
    video->EnableSignals(true);
    ASSERT_TRUE(video->PlayRange(1.0, 2.2, false));
    video->EnableSignals(false);
    ASSERT_TRUE(PumpUntil([&] { return video->Position() > 1.7; }, 5000));
    video->EnableSignals(true);
    ASSERT_TRUE(PumpUntil([&] { return !video->Playing(); }, 5000));
    ASSERT_EQ(events.seen.size(), 1u);
    EXPECT_EQ(events.seen[0].number, 3);
}

TEST_F(QtVideoTest, PauseStopAndSeekHoldThePositionAndASeekRaisesTheSignalThere) {
    ASSERT_TRUE(video->Open(clip, 0.0));
    video->SetSignals("1,2.5,4");
    video->EnableSignals(true);
    ASSERT_TRUE(video->PlayRange(0.0, 6.0, true));
    ASSERT_TRUE(PumpUntil([&] { return video->Position() > 1.2; }, 5000));
    video->Pause();
    const double held = video->Position();
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 200) platform.PumpEvents();
    EXPECT_NEAR(video->Position(), held, 0.02);
    EXPECT_EQ(events.notifies, 0);

    events.seen.clear();
    video->Seek(2.5);
    EXPECT_NEAR(video->Position(), 2.5, 0.02);
    EXPECT_TRUE(events.seen.empty());  // from the event loop, not inside Seek
    ASSERT_TRUE(PumpUntil([&] { return !events.seen.empty(); }, 2000));
    EXPECT_EQ(events.seen[0].number, 2);
    video->Stop();
    EXPECT_NEAR(video->Position(), 2.5, 0.02);

    video->SetTimeFormat(1);
    EXPECT_NEAR(video->Position(), 2500, 20);
    EXPECT_NEAR(video->Length(), 6000, 100);
}

// A signal's handler may destroy the clip: the play raises nothing more and touches nothing of
// it afterwards (the sanitizer build sees any read of the freed clip).
TEST_F(QtVideoTest, ASignalHandlerThatDestroysTheClipEndsItsPlay) {
    struct Destroyer : VideoControl::Events {
        std::unique_ptr<QtVideo>* video = nullptr;
        int raised = 0;
        void SignalEvent(std::int32_t) override {
            ++raised;
            video->reset();
        }
        void Notify() override { ADD_FAILURE() << "a destroyed clip notified"; }
    } destroyer;
    destroyer.video = &video;
    ASSERT_TRUE(video->Open(clip, 0.0));
    // Three signals the first poll of the play finds together.
    video->SetSignals("0.5,0.51,0.52");
    video->EnableSignals(true);
    video->SetPlayMode(1);
    video->SetEvents(&destroyer);
    ASSERT_TRUE(video->PlayRange(0.5, 1.0, true));
    EXPECT_TRUE(PumpUntil([&] { return video == nullptr; }, 10000));
    // The clip's timers went with it: nothing more arrives.
    bool waited = false;
    QTimer::singleShot(300, [&] { waited = true; });
    PumpUntil([&] { return waited; }, 2000);
    EXPECT_EQ(destroyer.raised, 1);
}

TEST_F(QtVideoTest, OpenShowsTheFirstFrameWithoutAPlayOrAnEvent) {
    video->SetWidth(320 * platform.TwipsPerPixelX());
    video->SetHeight(240 * platform.TwipsPerPixelY());
    parent.show();
    video->SetSignals("0,1");
    video->EnableSignals(true);
    ASSERT_TRUE(video->Open(clip, 0.0));
    // The offscreen platform has no OpenGL: mpv's software renderer draws.
    EXPECT_FALSE(video->DrawsWithOpenGl());
    QTimer wake;  // the wait ends even when no frame ever comes
    wake.start(20);
    ASSERT_TRUE(PumpUntil([&] { return video->FramesShown() > 0; }, 5000));
    // Held at the start: the frame stays, the clip does not run on.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 600) platform.PumpEvents();
    EXPECT_FALSE(video->Playing());
    EXPECT_NEAR(video->Position(), 0.0, 0.05);
    // mpv may draw the first frame again (a resize, a late redraw); a clip that ran on for
    // 600 ms would have drawn about fifteen more.
    EXPECT_LE(video->FramesShown(), 6);
    EXPECT_TRUE(events.seen.empty());
    EXPECT_EQ(events.notifies, 0);
    // The widget shows the clip's picture (the test pattern's colours), not black.
    const QImage shown = video->Widget()->grab().toImage();
    ASSERT_EQ(shown.size(), QSize(320, 240));
    // Drawn at the size the widget had before the clip was opened, not scaled up from less.
    EXPECT_EQ(video->Frame().size(), QSize(320, 240));
    int coloured = 0;
    for (int y = 0; y < shown.height(); y += 8)
        for (int x = 0; x < shown.width(); x += 8)
            if (qGray(shown.pixel(x, y)) > 40) ++coloured;
    EXPECT_GT(coloured, 500);
    // A play from there still runs and raises its signals.
    ASSERT_TRUE(video->PlayRange(0.0, 1.2, true));
    ASSERT_TRUE(PumpUntil([&] { return events.notifies > 0; }, 5000));
    EXPECT_EQ(events.seen.size(), 2u);
}

TEST_F(QtVideoTest, OpenFailsOnMissingAndBrokenFilesAndPlaysThenFail) {
    EXPECT_FALSE(video->Open(ORVANE_BINARY_DIR "/test-media/none.webm", 0.0));
    EXPECT_FALSE(video->PlayRange(0, 1, true));
    const std::string junk = ORVANE_BINARY_DIR "/test-media/junk.webm";
    FILE* f = std::fopen(junk.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("this is not a clip", f);
    std::fclose(f);
    EXPECT_FALSE(video->Open(junk, 0.0));
}

// A clip handed over before Open (while mpv still starts, or after) is open and shown as by Open
// alone; a hint for another file, a broken or a missing one, leaves Open to open what it is
// given.
TEST_F(QtVideoTest, AClipPreparedBeforeOpenIsOpenedAsByOpenAlone) {
    const std::string junk = ORVANE_BINARY_DIR "/test-media/junk-prepared.webm";
    FILE* f = std::fopen(junk.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("this is not a clip", f);
    std::fclose(f);
    struct Case {
        const char* what;
        std::string prepared, opened;
        bool later;  // handed over once mpv has started
        bool opens;
    } cases[] = {
        {"the clip, while mpv starts", clip, clip, false, true},
        {"the clip, once mpv runs", clip, clip, true, true},
        {"a broken file", junk, clip, false, true},
        {"a missing file", ORVANE_BINARY_DIR "/test-media/none.webm", clip, false, true},
        {"the clip, then a missing one opened", clip, ORVANE_BINARY_DIR "/test-media/no.webm",
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Recorder seen;
        QtVideo player(platform, &parent, "movQelMovie");
        seen.video = &player;
        player.SetEvents(&seen);
        player.SetWidth(320 * platform.TwipsPerPixelX());
        player.SetHeight(240 * platform.TwipsPerPixelY());
        player.SetSignals("0,1");
        player.EnableSignals(true);
        if (c.later) {
            QElapsedTimer t;
            t.start();
            while (t.elapsed() < 500) platform.PumpEvents();
        }
        player.PrepareOpen(c.prepared);
        ASSERT_EQ(player.Open(c.opened, 0.0), c.opens);
        if (!c.opens) {
            EXPECT_FALSE(player.PlayRange(0, 1, true));
            continue;
        }
        EXPECT_NEAR(player.Length(), 6.0, 0.1);
        QTimer wake;
        wake.start(20);
        ASSERT_TRUE(PumpUntil([&] { return player.FramesShown() > 0; }, 5000));
        EXPECT_EQ(player.Frame().size(), QSize(320, 240));
        EXPECT_FALSE(player.Playing());
        EXPECT_TRUE(seen.seen.empty());
        ASSERT_TRUE(player.PlayRange(0.0, 1.2, true));
        ASSERT_TRUE(PumpUntil([&] { return seen.notifies > 0; }, 5000));
        EXPECT_EQ(seen.seen.size(), 2u);
    }
}

TEST_F(QtVideoTest, ASoundOnlyPlayerPlaysTheClipWithNoWidget) {
    QtVideo sound(platform, nullptr, "QelMovie");
    Recorder heard;
    heard.video = &sound;
    sound.SetEvents(&heard);
    EXPECT_EQ(sound.Widget(), nullptr);
    ASSERT_TRUE(sound.Open(clip, 0.0));
    ASSERT_TRUE(sound.PlayRange(2.0, 2.5, true));
    ASSERT_TRUE(PumpUntil([&] { return heard.notifies > 0; }, 5000));
    EXPECT_NEAR(sound.Position(), 2.5, 0.001);
}

// OpenGL on a hardware driver only; software on a rasterizer, without a context or while the
// driver is not known; ORVANE_VIDEO_DRAW's two values force either.
TEST(VideoDrawing, OpenGlOnAHardwareDriverSoftwareOnARasterizerOrWithoutAContext) {
    const auto gl = VideoDrawing::OpenGl, sw = VideoDrawing::Software;
    struct Case {
        const char* forced;
        std::optional<std::string> renderer;
        VideoDrawing want;
    } cases[] = {
        {"", "llvmpipe (LLVM 15.0.6, 256 bits)", sw},
        {"", "softpipe", sw},
        {"", "Software Rasterizer", sw},
        {"", "Mesa X11 swrast", sw},
        {"", "D3D12 (Microsoft Basic Render Driver)", sw},
        {"", "zink Vulkan 1.3(llvmpipe (LLVM 15.0.6, 256 bits) (MESA_LLVMPIPE))", sw},
        {"", "Google SwiftShader", sw},
        {"", "", sw},
        {"", "  ", sw},
        {"", std::nullopt, sw},
        {"", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", gl},
        // LLVM in a hardware driver's name is not llvmpipe.
        {"", "AMD Radeon RX 6800 XT (navi21, LLVM 15.0.7, DRM 3.49, 6.1.0-13-amd64)", gl},
        {"", "NVIDIA GeForce RTX 3060/PCIe/SSE2", gl},
        {"", "virgl (NVIDIA GeForce RTX 3060/PCIe/SSE2)", gl},
        {"auto", "NVIDIA GeForce RTX 3060/PCIe/SSE2", gl},
        {"software", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", sw},
        {"opengl", "llvmpipe (LLVM 15.0.6, 256 bits)", gl},
        {"opengl", std::nullopt, gl},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseVideoDrawing(c.forced, c.renderer), c.want)
            << c.forced << " / " << c.renderer.value_or("(no context)");
    }
    // The offscreen platform (these tests) never draws with OpenGL, nor looks for a driver.
    ProbeOpenGl();
    EXPECT_EQ(CurrentVideoDrawing(), sw);
    EXPECT_FALSE(ProbedRenderer());
}

// The speed keys of a course without speed buttons step every clip player as the buttons
// step the lesson: by 0.05, from 0.5 to 1.5.
TEST(QtVideoRate, TheSpeedKeysStepEveryPlayerByTheLessonsSteps) {
    QtPlatform platform;
    QWidget parent;
    QtVideo main(platform, &parent, "movQelMovie"), sound(platform, nullptr, "QelMovie");
    const struct {
        double from;
        int direction;
        double to;
    } cases[] = {{1.0, 1, 1.05}, {1.0, -1, 0.95}, {0.75, -1, 0.7}, {1.5, 1, 1.5},
                 {0.5, -1, 0.5}, {2.0, -1, 1.5},  {0.85, 1, 0.9}};
    for (const auto& c : cases) {
        main.SetRate(c.from);
        EXPECT_DOUBLE_EQ(QtVideo::StepRateOfAll(c.direction), c.to) << c.from;
        EXPECT_DOUBLE_EQ(main.Rate(), c.to) << c.from;
        EXPECT_DOUBLE_EQ(sound.Rate(), c.to) << c.from;
    }
}

}  // namespace
}  // namespace orvane
