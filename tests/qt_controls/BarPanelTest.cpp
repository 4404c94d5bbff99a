// Button bars built from a script file and from descriptions: the looks of states 0, 1 and 3,
// hover and pressed, the events of clicks, the pointer and the keyboard, tooltips and labels.
// The recorder panel's events and display.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <functional>

#include "QtButtonBar.h"
#include "QtFocusRing.h"
#include "QtPlatform.h"
#include "QtRecorderPanel.h"

namespace orvane {
namespace {

// Keeps the bar's events as text in arrival order, so one comparison checks which events came, how
// many there were and in what sequence. The focus entries leave out the second argument; only
// presses record it.
struct BarLog : ButtonBarControl::Events {
    std::vector<std::string> seen;
    void ButtonPress(const std::string& n, const std::string& i) override {
        seen.push_back("press " + n + " " + i);
    }
    void ButtonGotFocus(const std::string& n, const std::string&) override {
        seen.push_back("got " + n);
    }
    void ButtonLostFocus(const std::string& n, const std::string&) override {
        seen.push_back("lost " + n);
    }
};

// Four 20 x 10 frames of one colour each: normal, pressed, hover, disabled.
const QRgb kFrames[4] = {qRgb(200, 0, 0), qRgb(0, 200, 0), qRgb(0, 0, 200), qRgb(90, 90, 90)};

// Gives each test its own temporary folder of pictures, a shown view and a bar on it. The bar is
// declared after the platform and the view, so it is destroyed before both of them.
class QtBarTest : public ::testing::Test {
  protected:
    void SetUp() override {
        QImage strip(80, 10, QImage::Format_RGB32);
        for (int f = 0; f < 4; ++f) {
            for (int y = 0; y < 10; ++y) {
                // Frame f fills columns f * 20 to f * 20 + 19, so column 45 belongs to frame 2,
                // the hover picture. One pixel is therefore enough to tell which frame a button
                // shows.
                for (int x = 0; x < 20; ++x) strip.setPixel(f * 20 + x, y, kFrames[f]);
            }
        }
        strip.save(dir.filePath("four.png"));
        QImage single(20, 10, QImage::Format_RGB32);
        // The three channels differ clearly, so the later check for grey can't pass on the
        // unchanged picture, and dark label pixels stand out against it.
        single.fill(qRgb(250, 200, 0));
        single.save(dir.filePath("one.png"));
        // The same size as the bar, 200 x 60, and without transparency, so the background covers
        // the bar completely. The repaint test below depends on that.
        QImage bg(200, 60, QImage::Format_RGB32);
        bg.fill(qRgb(10, 20, 30));
        bg.save(dir.filePath("bg.png"));

        view.resize(400, 200);
        bar = std::make_unique<QtButtonBar>(platform, &view, "frmPavoNavigation");
        bar->SetEvents(&log);
        bar->SetBitmapPath(dir.path().toStdString());
        // The bar's place in the view, in pixels. Tests that read the whole window add this 5 and
        // 7 to the bar's own coordinates.
        bar->SetLeft(5);
        bar->SetTop(7);
        bar->SetWidth(200);
        bar->SetHeight(60);
        bar->SetBackgroundFile("bg.png");
        view.show();
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on with a
        // window that was never exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }
    // Renders the bar anew and reads one pixel, given as an offset from the button's top left
    // corner.
    QRgb At(const std::string& button, int dx = 5, int dy = 5) {
        const QImage shot = bar->Widget()->grab().toImage();
        const QRect r = bar->ButtonRect(button);
        // A button with an empty rectangle has no corner to measure from, so the offset then
        // counts from the bar's corner. At("", 65, 5) reads the bar's pixel (65, 5).
        const QPoint p = r.isEmpty() ? QPoint(dx, dy) : r.topLeft() + QPoint(dx, dy);
        // The alpha byte is forced to 255 because qRgb values carry it, and the comparison covers
        // all four bytes.
        return shot.pixel(p) | 0xFF000000u;
    }
    void WriteScript(const QString& text) {
        QFile f(dir.filePath("nav.bar"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }
    QTemporaryDir dir;
    QtPlatform platform;
    QWidget view;
    std::unique_ptr<QtButtonBar> bar;
    BarLog log;
};

TEST_F(QtBarTest, AScriptBuildsButtonsWhoseStatesShowTheirFrames) {
    // Mixes good lines with ones the loader has to get past: a property ahead of its button, both
    // comment signs, a blank line, an unreadable line and a state out of range. btnNext also
    // leaves its first field empty.
    WriteScript(
        "# navigation\n"
        "btnExit.ToolTip = Leave the course\n"  // a property before its button
        "btnPrev = 109,four.png,0,0\n"
        "btnPrev.ToolTip = Previous lesson\n"
        "btnNext = ,four.png,30,0\n"
        "btnNext.State = 1\n"
        "  ; a comment\n"
        "\n"
        "Culture Tips = 109,four.png,60,0\n"
        "Culture Tips.State = 3\n"
        "btnExit = 101,one.png,90,20\n"
        "btnExit.Label = Exit\n"
        "this line cannot be read\n"
        "btnPrev.State = 7\n");
    bar->LoadScript(dir.filePath("nav.bar").toStdString());
    // The order follows the lines that define buttons, not the first mention: btnExit is named
    // first in the script, by its tooltip, yet comes last.
    EXPECT_EQ(bar->ButtonNames(),
              (std::vector<std::string>{"btnPrev", "btnNext", "Culture Tips", "btnExit"}));
    EXPECT_EQ(bar->ButtonRect("btnPrev"), QRect(0, 0, 20, 10));
    EXPECT_EQ(bar->ButtonRect("btnExit"), QRect(90, 20, 20, 10));
    // The script's last line asks for state 7, and the button is expected to stay at 0.
    EXPECT_EQ(bar->GetButtonState("btnPrev"), 0);
    EXPECT_EQ(bar->GetButtonState("btnNext"), 1);
    EXPECT_EQ(bar->GetButtonState("Culture Tips"), 3);
    // An unknown name reads as state 0 instead of raising an error.
    EXPECT_EQ(bar->GetButtonState("nothing"), 0);
    EXPECT_EQ(bar->ButtonToolTip("btnExit"), "Leave the course");
    EXPECT_EQ(bar->ButtonLabel("btnExit"), "Exit");

    EXPECT_EQ(At("btnPrev"), kFrames[0]);
    // State numbers are not frame indexes: state 1 shows the fourth frame, kFrames[3], while frame
    // 1 is the pressed look.
    EXPECT_EQ(At("btnNext"), kFrames[3]);
    // The pixel (65, 5) lies where Culture Tips would be drawn, since its picture starts at (60,
    // 0) and is 20 wide.
    EXPECT_EQ(At("", 65, 5), qRgb(10, 20, 30));  // hidden: the background shows
    // The label is drawn over the one-frame button.
    const QImage shot = bar->Widget()->grab().toImage().copy(bar->ButtonRect("btnExit"));
    QPoint yellow(-1, -1);
    int dark = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QRgb px = shot.pixel(x, y) | 0xFF000000u;
            // Remembers a spot the label left untouched; the greying check further down needs a
            // pixel known to show the plain picture.
            if (px == qRgb(250, 200, 0)) yellow = QPoint(x, y);
            // The picture's red is 250, so a red below 60 can only come from the label. The
            // comparison adds 0 or 1 to the count.
            dark += qRed(px) < 60;
        }
    }
    ASSERT_NE(yellow, QPoint(-1, -1));
    EXPECT_GT(dark, 0);

    bar->SetButtonState("btnPrev", 1, true);
    bar->SetButtonState("btnNext", 0, true);
    bar->SetButtonState("Culture Tips", 0, true);
    // Setting a state on an unknown name must pass without an exception and leave the other
    // buttons as they are.
    bar->SetButtonState("nothing", 1, true);
    EXPECT_EQ(At("btnPrev"), kFrames[3]);
    EXPECT_EQ(At("btnNext"), kFrames[0]);
    EXPECT_EQ(At("Culture Tips"), kFrames[0]);

    // One frame for every look: disabled is greyed.
    bar->SetButtonState("btnExit", 1, true);
    // This pixel was (250, 200, 0) while the button was enabled, so three equal channels mean the
    // picture itself was greyed.
    const QRgb grey = At("btnExit", yellow.x(), yellow.y());
    EXPECT_EQ(qRed(grey), qGreen(grey));
    EXPECT_EQ(qGreen(grey), qBlue(grey));

    // A script that can't be opened throws, whereas an unreadable line inside one does not stop
    // the load.
    EXPECT_THROW(bar->LoadScript(dir.filePath("missing.bar").toStdString()), ToolError);
}

TEST_F(QtBarTest, DescriptionsMakeButtonsAndTheSampleCourseScriptsLoad) {
    bar->BeginBarSetup("Orvane");
    // The description has the form of a script line's right-hand side: a number, the picture, then
    // left and top. The button is expected to be 20 wide, a quarter of the 80 pixel strip.
    bar->AddButton("btnVideoPlay", "109,four.png,10,5");
    bar->AddButton("btnOther", "101,one.png,40,5");
    bar->AddButton("btnNoBitmap", "109,missing.png,70,5");
    // Set between the begin and the complete calls. After the setup the button must have an empty
    // rectangle and leave the background visible.
    bar->SetButtonState("btnOther", 3, false);
    bar->CompleteBarSetup();
    bar->EndBarSetup("Orvane");
    EXPECT_EQ(bar->ButtonRect("btnVideoPlay"), QRect(10, 5, 20, 10));
    EXPECT_TRUE(bar->ButtonRect("btnOther").isEmpty());
    // A picture that can't be loaded still gives a button, at its described place but with a
    // fallback size of 75 x 23.
    EXPECT_EQ(bar->ButtonRect("btnNoBitmap").size(), QSize(75, 23));
    EXPECT_EQ(At("btnVideoPlay"), kFrames[0]);
    // (45, 8) falls inside the area btnOther would cover, x 40 to 59 and y 5 to 14.
    EXPECT_EQ(At("", 45, 8), qRgb(10, 20, 30));

    // A second bar on the same view, loaded from the source tree. ORVANE_SOURCE_DIR has to be a
    // string literal, as it is joined to the path at compile time.
    QtButtonBar toolbar(platform, &view, "frmPavoToolbar");
    toolbar.SetBitmapPath(ORVANE_SOURCE_DIR "/samples/course/bitmaps");
    toolbar.LoadScript(ORVANE_SOURCE_DIR "/samples/course/support/toolbar.bar");
    EXPECT_EQ(toolbar.ButtonNames(),
              (std::vector<std::string>{"Help", "Culture Tips", "Learning Strategies"}));
    EXPECT_EQ(toolbar.GetButtonState("Learning Strategies"), 1);
    EXPECT_FALSE(toolbar.ButtonRect("Help").isEmpty());
}

TEST_F(QtBarTest, ThePointerAndAClickRaiseFocusAndPressWithHoverAndPressedLooks) {
    bar->AddButton("btnA", "109,four.png,0,0");
    bar->AddButton("btnB", "109,four.png,30,0");
    bar->SetButtonState("btnB", 1, true);
    QWidget* w = bar->Widget();

    QTest::mouseMove(w, QPoint(5, 5));
    // Moving the pointer over a button is enough to raise the focus event; no click or keyboard
    // focus is needed.
    EXPECT_EQ(log.seen, std::vector<std::string>{"got btnA"});
    EXPECT_EQ(At("btnA"), kFrames[2]);
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(At("btnA"), kFrames[1]);
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // The second value is the button's position counted from 1. The keyboard test gets 3 for btnC
    // although the button before it is disabled, so disabled buttons count too.
    EXPECT_EQ(log.seen.back(), "press btnA 1");

    // A disabled button takes the focus (the view decides on the pointer) but never a press.
    log.seen.clear();
    QTest::mouseMove(w, QPoint(35, 5));
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(35, 5));
    EXPECT_EQ(log.seen, (std::vector<std::string>{"lost btnA", "got btnB"}));

    // A press that ends outside its button is no press.
    log.seen.clear();
    QTest::mouseMove(w, QPoint(5, 5));
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // (100, 40) is still on the bar but off both buttons, which are only 10 high and end at x 49.
    QTest::mouseMove(w, QPoint(100, 40));
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, QPoint(100, 40));
    // rfind with position 0 can match only at the start of the string, so this counts the entries
    // that begin with "press".
    EXPECT_EQ(std::count_if(log.seen.begin(), log.seen.end(),
                            [](const std::string& s) { return s.rfind("press", 0) == 0; }),
              0);
    EXPECT_EQ(log.seen.front(), "lost btnB");
}

TEST_F(QtBarTest, TabMovesTheFocusOverEnabledButtonsAndSpaceOrEnterPresses) {
    // Gives Tab a widget to come from. It lies outside the bar's area, so it covers none of the
    // buttons.
    QWidget before(&view);
    before.setFocusPolicy(Qt::StrongFocus);
    before.setGeometry(300, 150, 20, 20);
    before.show();
    bar->AddButton("btnA", "109,four.png,0,0");
    bar->AddButton("btnOff", "109,four.png,30,0");
    bar->AddButton("btnC", "109,four.png,60,0");
    bar->SetButtonState("btnOff", 1, true);
    QWidget::setTabOrder(&before, bar->Widget());
    QApplication::setActiveWindow(&view);
    // Qt gives keyboard focus only to widgets in the active window, so the key presses have to
    // wait for activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    before.setFocus(Qt::OtherFocusReason);
    QTest::keyClick(&before, Qt::Key_Tab);
    EXPECT_TRUE(bar->Widget()->hasFocus());
    EXPECT_EQ(bar->FocusedButton(), "btnA");
    // The focused button shows the hover frame, although the pointer was not moved onto it.
    EXPECT_EQ(At("btnA"), kFrames[2]);
    QTest::keyClick(bar->Widget(), Qt::Key_Tab);
    // This Tab stays within the bar's widget: the focus passes from btnA over the disabled btnOff
    // to btnC.
    EXPECT_EQ(bar->FocusedButton(), "btnC");
    QTest::keyClick(bar->Widget(), Qt::Key_Space);
    QTest::keyClick(bar->Widget(), Qt::Key_Return);
    EXPECT_EQ(log.seen, (std::vector<std::string>{"got btnA", "lost btnA", "got btnC",
                                                  "press btnC 3", "press btnC 3"}));
    // Hiding the focused button ends its focus, from the event loop.
    log.seen.clear();
    // The log must still be empty when the call returns, so no handler runs inside the caller's
    // SetButtonState. The event arrives with the next pump.
    bar->SetButtonState("btnC", 3, true);
    EXPECT_TRUE(log.seen.empty());
    platform.PumpEvents();
    EXPECT_EQ(log.seen, std::vector<std::string>{"lost btnC"});
}

// A focus handler may destroy the bar: whichever of the pointer's paths moved the focus, the bar
// touches nothing of itself afterwards (the sanitizer build sees any read of the freed bar).
TEST_F(QtBarTest, AFocusHandlerThatDestroysTheBarEndsThePointersPath) {
    // Points at the fixture's own unique_ptr, so the handler destroys the bar through its real
    // owner and the test can then see the pointer empty.
    struct Destroyer : ButtonBarControl::Events {
        std::unique_ptr<QtButtonBar>* bar = nullptr;
        int lost = 0;
        void ButtonPress(const std::string&, const std::string&) override {}
        void ButtonGotFocus(const std::string&, const std::string&) override {}
        void ButtonLostFocus(const std::string&, const std::string&) override {
            ++lost;
            // This runs while the bar's own code is still on the call stack; after the handler
            // returns, that code may not touch a member.
            bar->reset();
        }
    };
    struct Path {
        const char* name;
        std::function<void(QWidget*)> leaveButtonA;
    };
    const Path paths[] = {
        {"the pointer leaves the bar",
         [](QWidget* w) {
             // sendEvent delivers at once, so the handler has run and the bar is gone by the time
             // the lambda returns.
             QEvent leave(QEvent::Leave);
             QApplication::sendEvent(w, &leave);
         }},
        {"a press on another button",
         [](QWidget* w) { QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, QPoint(35, 5)); }},
    };
    for (const Path& path : paths) {
        SCOPED_TRACE(path.name);
        // A new one for each path, so the count of lost events starts at 0 every time.
        Destroyer destroyer;
        destroyer.bar = &bar;
        // Replaces the fixture's bar in the first pass and fills the pointer the handler emptied
        // in the second.
        bar = std::make_unique<QtButtonBar>(platform, &view, "frmPavoNavigation");
        bar->SetEvents(&destroyer);
        bar->SetBitmapPath(dir.path().toStdString());
        bar->SetWidth(200);
        bar->SetHeight(60);
        bar->AddButton("btnA", "109,four.png,0,0");
        bar->AddButton("btnB", "109,four.png,30,0");
        QWidget* w = bar->Widget();
        QTest::mouseMove(w, QPoint(100, 40));  // from off the buttons, so the next move counts
        QTest::mouseMove(w, QPoint(5, 5));
        // Without the focus on btnA there would be no lost event, and the path would prove
        // nothing.
        ASSERT_EQ(bar->FocusedButton(), "btnA");
        path.leaveButtonA(w);
        EXPECT_EQ(bar, nullptr);
        // Exactly one: destroying the bar from within the handler must not raise a second lost
        // event.
        EXPECT_EQ(destroyer.lost, 1);
        // Runs whatever was queued while the bar was alive, so a leftover event that still refers
        // to it would show up here.
        platform.PumpEvents();
    }
    // The second path leaves the left button down and its widget destroyed, so the release goes to
    // the view and later tests start with no button held.
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
}

// The keyboard's focus has a ring; the pointer's hover the hover frame alone, on the bars'
// buttons and on the panel's.
TEST_F(QtBarTest, TheKeyboardFocusIsARingTheHoverIsNot) {
    QWidget before(&view);
    before.setFocusPolicy(Qt::StrongFocus);
    before.setGeometry(300, 150, 20, 20);
    before.show();
    bar->AddButton("btnA", "109,four.png,0,0");
    QWidget::setTabOrder(&before, bar->Widget());
    QApplication::setActiveWindow(&view);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    const QRgb ring = kFocusRingColour.rgb() | 0xFF000000u;

    QTest::mouseMove(bar->Widget(), QPoint(150, 50));
    QTest::mouseMove(bar->Widget(), QPoint(5, 5));  // hover
    // The corner is where a ring would be drawn, so the hover frame's colour there shows that no
    // ring is present.
    EXPECT_EQ(At("btnA", 0, 0), kFrames[2]);
    EXPECT_EQ(At("btnA", 10, 5), kFrames[2]);
    // The pointer leaves the button first, so the look checked next comes from the keyboard alone.
    QTest::mouseMove(bar->Widget(), QPoint(150, 50));
    before.setFocus(Qt::OtherFocusReason);
    QTest::keyClick(&before, Qt::Key_Tab);  // the keyboard's focus
    ASSERT_EQ(bar->FocusedButton(), "btnA");
    EXPECT_EQ(At("btnA", 0, 0), ring);
    // (19, 9) is the opposite corner of the 20 x 10 button; together with (0, 0) it shows that the
    // ring reaches all four sides.
    EXPECT_EQ(At("btnA", 19, 9), ring);
    EXPECT_EQ(At("btnA", 10, 5), kFrames[2]) << "the picture shows inside the ring";
    before.setFocus(Qt::OtherFocusReason);  // the focus leaves: the ring goes
    EXPECT_EQ(At("btnA", 0, 0), kFrames[0]);

    QWidget host(&view);
    host.setGeometry(0, 100, 300, 50);
    QtRecorderPanel panel(platform, &host, "Sr_Interface");
    // The panel takes its size in twips, so 300 pixels are passed as 300 times the twips per
    // pixel.
    panel.SetWidth(300 * platform.TwipsPerPixelX());
    panel.SetHeight(40 * platform.TwipsPerPixelY());
    host.show();
    QWidget* mic = panel.MicButton();
    // Renders the button again on each call, so it reads the look at that moment and not at the
    // time the lambda was made.
    auto corner = [&] { return mic->grab().toImage().pixel(0, 0) | 0xFF000000u; };
    QTest::mouseMove(mic, QPoint(3, 3));
    QTest::mouseClick(mic, Qt::LeftButton);  // hovered and focused by the click
    // The click gives real keyboard focus, yet no ring may appear: what counts is how the focus
    // arrived, not only hasFocus().
    ASSERT_TRUE(mic->hasFocus());
    EXPECT_NE(corner(), ring);
    QWidget::setTabOrder(&before, panel.RecordModeButton());
    before.setFocus(Qt::OtherFocusReason);
    QTest::keyClick(&before, Qt::Key_Tab);
    ASSERT_TRUE(panel.RecordModeButton()->hasFocus());
    EXPECT_EQ(panel.RecordModeButton()->grab().toImage().pixel(0, 0) | 0xFF000000u, ring);
}

TEST_F(QtBarTest, TheWallpaperPieceAndLabelsAreDrawn) {
    QImage wall(400, 200, QImage::Format_RGB32);
    for (int y = 0; y < 200; ++y) {
        // Each pixel carries its own position, x in red (modulo 256) and y in green, so a colour
        // read later tells which part of the wall was drawn there.
        for (int x = 0; x < 400; ++x) wall.setPixel(x, y, qRgb(x % 256, y, 77));
    }
    QtButtonBar seeAll(platform, &view, "frmPavoSeeAll");
    seeAll.SetLeft(50);
    seeAll.SetTop(40);
    seeAll.SetWidth(100);
    seeAll.SetHeight(100);
    // The wall's size and the bar's offset in it. The bar's pixel (0, 0) must show the wall's (50,
    // 40), and (30, 20) its (80, 60).
    seeAll.SetBackground(PictureFromImage(wall), 400, 200, 50, 40, 1);
    // Red sits in the low byte here, the reverse of QRgb; the count below expects red text.
    seeAll.SetForeColor(0x0000FF);
    seeAll.SetFontSize(14);
    seeAll.SetFontBold(true);
    seeAll.SetLabelMode(0);
    seeAll.AddLabel(10, 60, "Page");
    const QImage shot = seeAll.Widget()->grab().toImage();
    EXPECT_EQ(shot.pixel(0, 0) | 0xFF000000u, qRgb(50, 40, 77));
    EXPECT_EQ(shot.pixel(30, 20) | 0xFF000000u, qRgb(80, 60, 77));
    int red = 0;
    // Covers the area around the label at (10, 60). The wall's red there runs only from 60 to 109
    // and its blue is 77, so pixels above 200 red and below 60 blue belong to the text.
    for (int y = 60; y < 85; ++y) {
        for (int x = 10; x < 60; ++x)
            red += qRed(shot.pixel(x, y)) > 200 && qBlue(shot.pixel(x, y)) < 60;
    }
    EXPECT_GT(red, 10);
}

// A widget that counts its paints, in one colour.
struct Painted : QWidget {
    // Shows itself because a child added to an already visible parent stays hidden until show() is
    // called.
    Painted(QWidget* parent, QRect place, QColor fill) : QWidget(parent), colour(fill) {
        setGeometry(place);
        show();
    }
    void paintEvent(QPaintEvent*) override {
        ++paints;
        QPainter(this).fillRect(rect(), colour);
    }
    QColor colour;
    int paints = 0;
};

// What the window shows: its backing store, where a widget that was not drawn again keeps
// its old pixels (a grab draws everything anew).
QImage OnScreen(QWidget& window) {
    // Carries out the repaints that update() has only queued; without this the picture would still
    // hold the old pixels.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    return window.screen()->grabWindow(window.winId()).toImage();
}

// A press or a new state draws that button again and nothing else: not the controls on the
// bar (the See-All boxes) and, under a bar whose picture covers it, not what lies beneath it
// (the lesson view under the See-All bar). Through a transparent pixel, what is beneath shows.
TEST_F(QtBarTest, AButtonsChangeDrawsThatButtonAloneAndAnOpaqueBarHidesWhatIsBeneath) {
    // Has the bar's exact rectangle and is lowered under it, so it can be seen only where the bar
    // lets it through.
    Painted beneath(&view, QRect(5, 7, 200, 60), Qt::yellow);
    beneath.lower();
    bar->AddButton("btnA", "109,four.png,0,0");
    bar->AddButton("btnB", "109,four.png,30,0");
    Painted onBar(bar->Widget(), QRect(100, 20, 40, 30), Qt::white);
    QWidget* w = bar->Widget();
    // Lets the first paints finish, so the counters reset below record only what the button
    // changes cause.
    QTest::qWait(20);
    // In window coordinates: the bar's offset (5, 7) plus a point 10 pixels into btnB, which
    // starts at 30.
    EXPECT_EQ(OnScreen(view).pixel(5 + 40, 7 + 5), kFrames[0]);
    beneath.paints = onBar.paints = 0;

    QTest::mouseMove(w, QPoint(5, 5));
    EXPECT_EQ(OnScreen(view).pixel(5 + 5, 7 + 5), kFrames[2]);
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(OnScreen(view).pixel(5 + 5, 7 + 5), kFrames[1]);
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    bar->SetButtonState("btnB", 1, true);
    const QImage shown = OnScreen(view);
    // After the release the pointer is still over btnA, so it returns to the hover frame and not
    // to the normal one.
    EXPECT_EQ(shown.pixel(5 + 5, 7 + 5), kFrames[2]);
    EXPECT_EQ(shown.pixel(5 + 35, 7 + 5), kFrames[3]);
    bar->SetButtonState("btnB", 3, true);  // hidden: the background where it was
    EXPECT_EQ(OnScreen(view).pixel(5 + 35, 7 + 5), qRgb(10, 20, 30));
    EXPECT_EQ(beneath.paints, 0);
    EXPECT_EQ(onBar.paints, 0);

    // A background with a transparent pixel, and one that does not cover the bar.
    QImage holed(200, 60, QImage::Format_ARGB32);
    holed.fill(qRgb(10, 20, 30));
    // The same pixel serves both files: it is transparent here, and in small.png it lies beyond
    // the picture's 100 columns.
    holed.setPixel(150, 55, qRgba(0, 0, 0, 0));
    holed.save(dir.filePath("holed.png"));
    QImage small(100, 60, QImage::Format_RGB32);
    small.fill(qRgb(10, 20, 30));
    small.save(dir.filePath("small.png"));
    for (const char* file : {"holed.png", "small.png"}) {
        SCOPED_TRACE(file);
        bar->SetBackgroundFile(file);
        QTest::qWait(20);
        // Changing the background repaints by itself, so the counter is cleared afterwards to
        // measure the button's change alone.
        beneath.paints = 0;
        bar->SetButtonState("btnA", 1, true);
        const QImage now = OnScreen(view);
        EXPECT_EQ(now.pixel(5 + 150, 7 + 55), QColor(Qt::yellow).rgb());
        EXPECT_EQ(now.pixel(5 + 5, 7 + 5), kFrames[3]);
        EXPECT_GT(beneath.paints, 0);
        // Back to the normal state, so that the next file's SetButtonState is a real change again.
        bar->SetButtonState("btnA", 0, true);
    }
}

// Turns each event and its value into one string, so the order across all three kinds can be
// compared in one list.
struct PanelLog : RecorderPanelControl::Events {
    std::vector<std::string> seen;
    void PlayBackClicked() override { seen.push_back("play"); }
    void MicSwitchChanged(bool on) override { seen.push_back(on ? "mic on" : "mic off"); }
    void RecModeSwitchedOn(bool on) override { seen.push_back(on ? "rec on" : "rec off"); }
};

TEST(QtPanelTest, TheLearnersClicksRaiseTheEventsAndTheViewsWritesDoNot) {
    QtPlatform platform;
    QWidget bar;
    bar.resize(400, 100);
    QtRecorderPanel panel(platform, &bar, "Sr_Interface");
    PanelLog log;
    panel.SetEvents(&log);
    panel.SetWidth(300 * platform.TwipsPerPixelX());
    panel.SetHeight(40 * platform.TwipsPerPixelY());
    // A null picture: InitPanel has to work without one.
    PicturePtr wallpaper;
    panel.InitPanel(ORVANE_SOURCE_DIR "/samples/course/bitmaps", wallpaper, false);
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    // The twips given above must come back as exactly 300 x 40 pixels.
    EXPECT_EQ(panel.Widget()->geometry(), QRect(0, 0, 300, 40));

    panel.SetMicOn(true);
    panel.SetRecordModeOn(true);
    panel.SetState(3);
    panel.SetPlayAvailable(false);
    // All four setters have run by now, two of them turning switches on, and none may have raised
    // an event.
    EXPECT_TRUE(log.seen.empty());
    EXPECT_TRUE(panel.MicOn());
    EXPECT_EQ(panel.StateText(), "Recording");

    // The switch was turned on by code above, so the learner's first click turns it off and the
    // log reads "mic off".
    QTest::mouseClick(panel.MicButton(), Qt::LeftButton);
    QTest::mouseClick(panel.RecordModeButton(), Qt::LeftButton);
    QTest::mouseClick(panel.PlayButton(), Qt::LeftButton);  // disabled
    // The click on the disabled button must leave no entry, so the list holds a single "play",
    // from the click after this line.
    panel.SetPlayAvailable(true);
    QTest::mouseClick(panel.PlayButton(), Qt::LeftButton);
    EXPECT_EQ(log.seen, (std::vector<std::string>{"mic off", "rec off", "play"}));
    EXPECT_FALSE(panel.MicOn());

    // The level is shown as a whole number with a ceiling: 42.4 becomes 42 and 250 becomes 100.
    panel.SetLevel(42.4f);
    EXPECT_EQ(panel.LevelShown(), 42);
    panel.SetLevel(250);
    EXPECT_EQ(panel.LevelShown(), 100);
    panel.SetState(4);
    EXPECT_EQ(panel.StateText(), "Speaking");
    panel.ResetDisplay();
    EXPECT_EQ(panel.LevelShown(), 0);
    EXPECT_EQ(panel.State(), 4);  // the view owns the state

    PicturePtr icon =
        platform.LoadPicture(ORVANE_SOURCE_DIR "/samples/course/bitmaps/mic_pointer.png");
    panel.SetMouseIcon(icon);
    // Pointer 99 shows the icon set just before it, at the picture's full size; 0 goes back to the
    // arrow.
    panel.SetMousePointer(99);
    EXPECT_EQ(panel.Widget()->cursor().pixmap().size(), QSize(icon->Width(), icon->Height()));
    panel.SetMousePointer(0);
    EXPECT_EQ(panel.Widget()->cursor().shape(), Qt::ArrowCursor);
}

}  // namespace
}  // namespace orvane
