// The clip drawn with OpenGL on a real display: the picture the widget's framebuffer holds is the
// clip's, as mpv's software renderer draws it, and the OpenGL player opens, plays and signals as
// the other does. Runs under Xvfb (the test command starts it).
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QOpenGLWidget>
#include <QTimer>
#include <QWidget>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "QtPlatform.h"
#include "QtVideo.h"
#include "QtVideoDrawing.h"

namespace orvane {
namespace {

const char* kClip = ORVANE_SOURCE_DIR "/samples/course/video/greetings.webm";

struct Counter : VideoControl::Events {
    std::vector<int> raised;
    int notifies = 0;
    void SignalEvent(std::int32_t n) override { raised.push_back(n); }
    void Notify() override { ++notifies; }
};

class GlVideoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        parent.resize(400, 300);
        parent.show();
        wake.start(20);  // the pumps below wait for events: one comes at least this often
    }
    void TearDown() override { unsetenv("ORVANE_VIDEO_DRAW"); }
    // A clip player with its widget at 320 x 240 pixels, drawn as draw says.
    std::unique_ptr<QtVideo> Make(const char* draw) {
        setenv("ORVANE_VIDEO_DRAW", draw, 1);
        auto video = std::make_unique<QtVideo>(platform, &parent, "movQelMovie");
        video->SetWidth(320 * platform.TwipsPerPixelX());
        video->SetHeight(240 * platform.TwipsPerPixelY());
        return video;
    }
    template <class F>
    bool PumpUntil(F done, int ms) {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < ms) platform.PumpEvents(true);
        return done();
    }
    void Pump(int ms) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) platform.PumpEvents(true);
    }
    QtPlatform platform;
    QWidget parent;
    QTimer wake;
};

// Mean difference of the grey levels of two pictures of one size, 0 to 255.
double Difference(const QImage& a, const QImage& b) {
    double sum = 0;
    int n = 0;
    for (int y = 0; y < a.height(); y += 4)
        for (int x = 0; x < a.width(); x += 4, ++n)
            sum += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y)));
    return n ? sum / n : 255;
}

TEST_F(GlVideoTest, OpenGlShowsTheClipsFirstFrameAsTheSoftwareRendererDoesAndPlays) {
    auto gl = Make("opengl");
    auto* glWidget = dynamic_cast<QOpenGLWidget*>(gl->Widget());
    ASSERT_NE(glWidget, nullptr);
    Counter events;
    gl->SetEvents(&events);
    gl->SetSignals("0,2");
    gl->EnableSignals(true);
    ASSERT_TRUE(gl->Open(kClip, 0.0));
    ASSERT_TRUE(gl->DrawsWithOpenGl()) << "no OpenGL context on this display";
    ASSERT_TRUE(PumpUntil([&] { return gl->FramesShown() > 0; }, 5000));
    Pump(300);
    // Opening shows the first frame without a play or an event.
    EXPECT_FALSE(gl->Playing());
    EXPECT_TRUE(events.raised.empty());
    const QImage shown = glWidget->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(320, 240));

    auto soft = Make("software");
    EXPECT_EQ(dynamic_cast<QOpenGLWidget*>(soft->Widget()), nullptr);
    ASSERT_TRUE(soft->Open(kClip, 0.0));
    EXPECT_FALSE(soft->DrawsWithOpenGl());
    ASSERT_TRUE(PumpUntil([&] { return soft->FramesShown() > 0; }, 5000));
    Pump(300);
    const QImage reference = soft->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(reference.size(), QSize(320, 240));

    // The same picture, the right way up: the clip's bars and counter, not black or flipped.
    int coloured = 0;
    for (int y = 0; y < shown.height(); y += 8)
        for (int x = 0; x < shown.width(); x += 8)
            if (qGray(shown.pixel(x, y)) > 60) ++coloured;
    EXPECT_GT(coloured, 100);
    EXPECT_LT(Difference(shown, reference), 8.0);
    QImage flipped = reference.mirrored(false, true);
    EXPECT_GT(Difference(shown, flipped), 2 * Difference(shown, reference) + 4);

    // A play draws on and raises its signals, ending with Notify.
    const int before = gl->FramesShown();
    ASSERT_TRUE(gl->PlayRange(1.5, 2.5, true));
    ASSERT_TRUE(PumpUntil([&] { return events.notifies > 0; }, 5000));
    EXPECT_EQ(events.raised, std::vector<int>{2});
    EXPECT_GT(gl->FramesShown(), before + 10);
    EXPECT_NEAR(gl->Position(), 2.5, 0.001);
}

// Unforced, the players draw in software while the display's driver is not known; it is looked
// at once a first frame is out. Xvfb's is Mesa's llvmpipe: players made afterwards still draw in
// software, in a plain widget.
TEST_F(GlVideoTest, UnforcedTheDriverIsFoundAfterTheFirstFrameAndLlvmpipeKeepsSoftware) {
    auto first = Make("");
    ASSERT_TRUE(first->Open(kClip, 0.0));
    EXPECT_FALSE(first->DrawsWithOpenGl());
    EXPECT_EQ(dynamic_cast<QOpenGLWidget*>(first->Widget()), nullptr);
    ASSERT_TRUE(PumpUntil([&] { return first->FramesShown() > 0; }, 5000));
    ASSERT_TRUE(PumpUntil([] { return ProbedRenderer().has_value(); }, 10000));
    EXPECT_NE(ProbedRenderer()->find("llvmpipe"), std::string::npos) << *ProbedRenderer();
    EXPECT_EQ(CurrentVideoDrawing(), VideoDrawing::Software);
    auto later = Make("");
    ASSERT_TRUE(later->Open(kClip, 0.0));
    EXPECT_FALSE(later->DrawsWithOpenGl());
    EXPECT_EQ(dynamic_cast<QOpenGLWidget*>(later->Widget()), nullptr);
    ASSERT_TRUE(PumpUntil([&] { return later->FramesShown() > 0; }, 5000));
}

}  // namespace
}  // namespace orvane

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
