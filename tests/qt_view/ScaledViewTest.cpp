// The view scaled as a whole to its window on the Qt controls: places, fonts and pictures
// follow the scale, nothing lies outside the window, and the transcript's stored lines are
// those drawn at every size.
#include <QScrollBar>
#include <QTest>
#include <cmath>

#include "LessonHost.h"
#include "QtFullScreen.h"

namespace orvane::qt_view {
namespace {

// Long sentences wrap over several lines, differently at each size (the scroll bar and the
// margins do not scale with the text).
std::vector<std::string> LongLesson() {
    std::vector<std::string> script = {"VIDEO greetings.webm"};
    std::string sentence = "Sentence";
    const char* words[] = {"goes",  "on",   "for",   "a",       "while,", "with",
                           "words", "of",   "many",  "lengths", "that",   "wrap",
                           "at",    "each", "width", "it",      "takes."};
    for (int i = 0; i < 16; ++i) {
        for (int w = 0; w < 3; ++w) sentence += std::string(" ") + words[(i * 3 + w) % 17];
        script.push_back(std::string("ACTOR ") + (i % 2 ? "Ben" : "Anna"));
        script.push_back("TEXT " + sentence);
        script.push_back("AVSTART " + std::to_string(0.2 + i * 0.25));
        script.push_back("AVEND " + std::to_string(0.4 + i * 0.25));
    }
    return script;
}

bool Inside(const QRect& outer, const QRect& inner) {
    return outer.contains(inner.topLeft()) && outer.contains(inner.bottomRight());
}

TEST(ScaledView, TheWholeViewFitsItsWindowAndItsLinesAreThoseDrawn) {
    LessonHost lesson;
    ASSERT_TRUE(lesson.Open(LongLesson()));
    QtRichText& text = lesson.Transcript();
    const int baseCharHeight = text.CharRect(0, false).height();
    ASSERT_GT(baseCharHeight, 0);

    struct Size {
        int width, height;
    };
    // The sample lays the view out at 800 x 600.
    const Size sizes[] = {{400, 300}, {1200, 500}, {1600, 1200}, {560, 900}, {800, 600}};
    std::vector<std::vector<std::int32_t>> linesAtSize;
    for (const Size& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        lesson.SizeView(size.width, size.height);
        const double scale = std::min(size.width / 800.0, size.height / 600.0);
        EXPECT_DOUBLE_EQ(lesson.controls.Qt().ViewScale(), scale);

        // The main bar is the layout at that scale, centred; every control lies inside it and
        // every bar inside the window: nothing is cut off.
        const QRect window = lesson.ViewWidget()->rect();
        const QRect pavo = lesson.Bar("frmPavo").Widget()->geometry();
        EXPECT_NEAR(pavo.width(), 800 * scale, 1);
        EXPECT_NEAR(pavo.height(), 600 * scale, 1);
        EXPECT_NEAR(pavo.left(), (size.width - pavo.width()) / 2.0, 1);
        EXPECT_NEAR(pavo.top(), (size.height - pavo.height()) / 2.0, 1);
        EXPECT_TRUE(Inside(window, pavo));
        for (QWidget* child : lesson.Bar("frmPavo").Widget()->findChildren<QWidget*>(
                 QString(), Qt::FindDirectChildrenOnly)) {
            if (!child->isVisible()) continue;
            EXPECT_TRUE(Inside(QRect(QPoint(), pavo.size()), child->geometry()))
                << child->objectName().toStdString();
        }
        const QRect play = lesson.Bar("frmPavo").ButtonRect("btnVideoPlay");
        EXPECT_TRUE(Inside(QRect(QPoint(), pavo.size()), play));

        // Fonts follow the scale.
        EXPECT_NEAR(text.CharRect(0, false).height(), baseCharHeight * scale,
                    baseCharHeight * scale * 0.2 + 1);

        // Each turn's stored lines are those of the control, which draws from its own tables;
        // and where the turn can be scrolled to the top, its first character is drawn on the
        // top row and its last on the row of LineEnd.
        std::vector<std::int32_t> lines;
        for (const SpeakerRecord& turn : Module().SpeakerTable) {
            text.SetCaretPosition(turn.HilightStart);
            EXPECT_EQ(text.CaretLine(), turn.LineStart);
            text.SetCaretPosition(turn.HilightEnd);
            EXPECT_EQ(text.CaretLine(), turn.LineEnd);
            lines.push_back(turn.LineEnd);
            text.LineScroll(std::int16_t(turn.LineStart - text.FirstVisibleLine()));
            if (text.FirstVisibleLine() != turn.LineStart) continue;  // past the scroll range
            const QRect first = text.CharRect(turn.HilightStart, false);
            EXPECT_LT(first.top(), first.height()) << "the turn's text is not on the top row";
            const QRect last = text.CharRect(turn.HilightEnd - 1, false);
            const double rows = double(last.top() - first.top()) / first.height();
            EXPECT_NEAR(rows, turn.LineEnd - turn.LineStart, 0.35);
        }
        linesAtSize.push_back(lines);
    }
    bool renumbered = false;
    for (const auto& lines : linesAtSize) renumbered |= lines != linesAtSize.front();
    EXPECT_TRUE(renumbered) << "no size wrapped the text differently: the test shows nothing";
}

TEST(ScaledView, PicturesAreDrawnAtTheScale) {
    LessonHost lesson;
    ASSERT_TRUE(lesson.Open(SampleLesson()));
    QtButtonBar& bar = lesson.Bar("frmPavo");
    const QRect atOne = bar.ButtonRect("btnVideoPlay");
    ASSERT_FALSE(atOne.isEmpty());
    const QImage small = bar.Widget()->grab().toImage();
    lesson.SizeView(1600, 1200);
    const QRect atTwo = bar.ButtonRect("btnVideoPlay");
    EXPECT_NEAR(atTwo.width(), 2 * atOne.width(), 1);
    EXPECT_NEAR(atTwo.left(), 2 * atOne.left(), 1);
    // The button's picture fills its doubled place: each point of it at the layout's size is
    // found again at twice its distance from the button's corner.
    const QImage large = bar.Widget()->grab().toImage();
    int far = 0;
    for (int fy = 1; fy < 4; ++fy) {
        for (int fx = 1; fx < 4; ++fx) {
            const QPoint at(atOne.width() * fx / 4, atOne.height() * fy / 4);
            const QColor a = small.pixelColor(atOne.topLeft() + at);
            const QColor b = large.pixelColor(atTwo.topLeft() + 2 * at);
            far += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                       std::abs(a.blue() - b.blue()) >
                   60;
        }
    }
    EXPECT_LE(far, 1);
}

TEST(ScaledView, FTakesTheClipFullScreenAndEscapeBringsItBack) {
    LessonHost lesson;
    ASSERT_TRUE(lesson.Open(SampleLesson()));
    QWidget* video = lesson.ViewWidget()->findChild<QWidget*>("movQelMovie");
    ASSERT_NE(video, nullptr);
    const QRect home = video->geometry();
    QWidget* bar = video->parentWidget();
    lesson.host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&lesson.host));
    QTest::keyClick(&lesson.host, Qt::Key_F);
    ASSERT_TRUE(VideoFullScreen(video));
    EXPECT_TRUE(video->isWindow());
    EXPECT_TRUE(video->isFullScreen());
    QTRY_COMPARE(video->size(), video->screen()->geometry().size());
    EXPECT_TRUE(QTest::qWaitForWindowActive(video));
    QTest::keyClick(video, Qt::Key_Escape);
    EXPECT_FALSE(VideoFullScreen(video));
    EXPECT_EQ(video->parentWidget(), bar);
    EXPECT_EQ(video->geometry(), home);
    EXPECT_TRUE(video->isVisible());
    // Escape means nothing to the clip while it is not full screen, F once more goes back in.
    lesson.host.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&lesson.host));
    QTest::keyClick(&lesson.host, Qt::Key_Escape);
    EXPECT_EQ(video->parentWidget(), bar);
    lesson.host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&lesson.host));
    QTest::keyClick(&lesson.host, Qt::Key_F);
    EXPECT_TRUE(VideoFullScreen(video));
    video->activateWindow();
    (void)QTest::qWaitForWindowActive(video);
    QTest::keyClick(video, Qt::Key_F);
    EXPECT_FALSE(VideoFullScreen(video));
}

}  // namespace
}  // namespace orvane::qt_view
