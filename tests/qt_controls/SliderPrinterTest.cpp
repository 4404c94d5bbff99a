// The slider's events from the view's writes and from the learner's mouse, and printing an RTF
// text to a PDF file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QWidget>

#include "QtPlatform.h"
#include "QtPrinter.h"
#include "QtSimpleControls.h"
#include "QtSliderGeometry.h"
#include "TestMedia.h"

namespace orvane {
namespace {

struct SliderLog : SliderControl::Events {
    std::vector<std::string> seen;
    void Change() override { seen.push_back("Change"); }
    void Scroll() override { seen.push_back("Scroll"); }
    void ThumbDown() override { seen.push_back("ThumbDown"); }
    void ThumbUp() override { seen.push_back("ThumbUp"); }
};

class QtSliderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        parent.resize(400, 100);
        slider = std::make_unique<QtSlider>(platform, &parent, "sldVideoSlider");
        slider->SetEvents(&log);
        slider->SetLeft(10 * platform.TwipsPerPixelX());
        slider->SetTop(10 * platform.TwipsPerPixelY());
        slider->SetWidth(300 * platform.TwipsPerPixelX());
        slider->SetHeight(30 * platform.TwipsPerPixelY());
        slider->SetMax(10);
        parent.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    }
    QPoint Thumb() const { return ThumbOf(static_cast<QSlider*>(slider->Widget())); }
    static QPoint ThumbOf(QSlider* s) { return SliderThumbCentre(*s, s->sliderPosition()); }
    QtPlatform platform;
    QWidget parent;
    std::unique_ptr<QtSlider> slider;
    SliderLog log;
};

TEST_F(QtSliderTest, WritingTheValueRaisesOneChangeInsideTheCallOnlyWhenItDiffers) {
    EXPECT_EQ(slider->Widget()->geometry(), QRect(10, 10, 300, 30));
    slider->SetValue(3);
    EXPECT_EQ(log.seen, std::vector<std::string>{"Change"});
    slider->SetValue(3);
    EXPECT_EQ(log.seen.size(), 1u);
    slider->SetValue(99);  // clamped to Max
    EXPECT_EQ(slider->Value(), 10);
    EXPECT_EQ(log.seen.size(), 2u);
    slider->SetMax(4);  // the value follows the scale without a Change
    EXPECT_EQ(slider->Value(), 4);
    EXPECT_EQ(log.seen.size(), 2u);
    platform.PumpEvents();
    EXPECT_EQ(log.seen.size(), 2u);
}

TEST_F(QtSliderTest, TheLearnersDragRaisesThumbDownScrollThumbUpAndOneChange) {
    auto* s = slider->Widget();
    const QPoint from = Thumb();
    QTest::mousePress(s, Qt::LeftButton, Qt::NoModifier, from);
    EXPECT_EQ(log.seen, std::vector<std::string>{"ThumbDown"});
    // Written while the thumb is held (a signal of a play): no Scroll from our own write.
    slider->SetValue(1);
    EXPECT_EQ(log.seen.back(), "Change");
    log.seen.clear();
    for (int x = from.x() + 20; x <= from.x() + 150; x += 20) {
        QMouseEvent move(QEvent::MouseMove, QPointF(x, from.y()),
                         s->mapToGlobal(QPointF(x, from.y())), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(s, &move);
    }
    ASSERT_FALSE(log.seen.empty());
    EXPECT_EQ(log.seen.front(), "Scroll");
    EXPECT_EQ(std::count(log.seen.begin(), log.seen.end(), "Change"), 0);  // not while dragging
    log.seen.clear();
    QTest::mouseRelease(s, Qt::LeftButton, Qt::NoModifier, QPoint(from.x() + 150, from.y()));
    EXPECT_EQ(log.seen, (std::vector<std::string>{"ThumbUp", "Change"}));
    EXPECT_GT(slider->Value(), 1);
}

TEST_F(QtSliderTest, AKeyMoveRaisesChange) {
    slider->Widget()->setFocus();
    QTest::keyClick(slider->Widget(), Qt::Key_Right);
    EXPECT_EQ(log.seen, std::vector<std::string>{"Change"});
    EXPECT_EQ(slider->Value(), 1);
}

// The slider keeps a picture of its ticks; what it draws must be what the style draws for a
// plain slider of the same range and value, whatever the range (a tick a turn: up to 100,000 on
// 300 pixels), value, state and size, and after each of them changed.
TEST_F(QtSliderTest, TheSliderDrawsWhatTheStyleDrawsForAPlainSliderAfterEveryChange) {
    QSlider plain(Qt::Horizontal, &parent);
    plain.setTickPosition(QSlider::TicksBelow);
    plain.setTickInterval(1);
    plain.setPageStep(1);
    plain.setFocusPolicy(Qt::NoFocus);  // the keyboard's focus colours the ticks
    plain.show();
    auto* ours = static_cast<QSlider*>(slider->Widget());
    ours->clearFocus();
    // The pointer over a slider colours its ticks too: it has left both.
    auto away = [&] {
        for (QSlider* s : {ours, &plain}) {
            QHoverEvent leave(QEvent::HoverLeave, QPointF(-1, -1), QPointF(-1, -1),
                              QPointF(-1, -1));
            QCoreApplication::sendEvent(s, &leave);
            s->setAttribute(Qt::WA_UnderMouse, false);
        }
    };
    auto drawnAlike = [&] {
        away();
        const QImage drawn = ours->grab().toImage();
        EXPECT_EQ(drawn, plain.grab().toImage());
        EXPECT_EQ(ours->grab().toImage(), drawn);  // drawn again from the kept picture
    };
    struct Case {
        int max, value, width;
        bool enabled;
    };
    const Case cases[] = {{10, 0, 300, true},          {10, 7, 300, true},
                          {1000, 500, 300, true},      {100000, 0, 300, true},
                          {100000, 54321, 300, true},  {100000, 100000, 300, true},
                          {100000, 54321, 300, false}, {100000, 54321, 170, true},
                          {3, 2, 170, true},           {0, 0, 300, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "max " << c.max << ", value " << c.value << ", width "
                                          << c.width << (c.enabled ? "" : ", disabled"));
        slider->SetWidth(float(c.width * platform.TwipsPerPixelX()));
        slider->SetMax(c.max);
        slider->SetValue(c.value);
        slider->SetEnabled(c.enabled);
        plain.setGeometry(ours->geometry().translated(0, 40));
        plain.setRange(0, c.max);
        plain.setValue(c.value);
        plain.setEnabled(c.enabled);
        drawnAlike();
    }
    // The thumb held (a state of its own).
    slider->SetEnabled(true);
    plain.setEnabled(true);
    QTest::mousePress(ours, Qt::LeftButton, Qt::NoModifier, Thumb());
    QTest::mousePress(&plain, Qt::LeftButton, Qt::NoModifier, ThumbOf(&plain));
    drawnAlike();
    QTest::mouseRelease(ours, Qt::LeftButton, Qt::NoModifier, Thumb());
    QTest::mouseRelease(&plain, Qt::LeftButton, Qt::NoModifier, ThumbOf(&plain));
}

// The slider's own options, which only the slider may ask for.
struct OwnOptionsSlider : QSlider {
    using QSlider::QSlider;
    QPoint OwnThumbCentre() const {
        QStyleOptionSlider opt;
        initStyleOption(&opt);
        return style()
            ->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, this)
            .center();
    }
};

TEST(QtSliderGeometry, TheThumbIsWhereTheSliderDrawsItInEveryDirection) {
    struct Case {
        const char* name;
        Qt::Orientation orientation;
        Qt::LayoutDirection direction;
        bool inverted;
    };
    const Case cases[] = {
        {"left to right", Qt::Horizontal, Qt::LeftToRight, false},
        {"right to left", Qt::Horizontal, Qt::RightToLeft, false},
        {"inverted", Qt::Horizontal, Qt::LeftToRight, true},
        {"vertical", Qt::Vertical, Qt::LeftToRight, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OwnOptionsSlider s(c.orientation);
        s.setLayoutDirection(c.direction);
        s.setInvertedAppearance(c.inverted);
        s.setTickPosition(QSlider::TicksBelow);
        s.setRange(0, 10);
        s.setPageStep(1);
        s.resize(c.orientation == Qt::Horizontal ? QSize(300, 30) : QSize(30, 300));
        for (int value : {0, 3, 10}) {
            s.setValue(value);
            EXPECT_EQ(SliderThumbCentre(s, value), s.OwnThumbCentre()) << value;
        }
        // A value outside the range is the thumb at the nearer end.
        EXPECT_EQ(SliderThumbCentre(s, 25), SliderThumbCentre(s, 10));
        EXPECT_EQ(SliderThumbCentre(s, -4), SliderThumbCentre(s, 0));
        EXPECT_NE(SliderThumbCentre(s, 0), SliderThumbCentre(s, 10));
    }
}

class QtPrinterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (testing::HaveTool("pdftotext")) return;
        if (std::getenv("CI")) FAIL() << "needs pdftotext";  // CI installs it
        GTEST_SKIP() << "needs pdftotext: apt-get install poppler-utils";
    }

    // rtf printed to a PDF file, as its text reads there; empty when no file was written.
    static QString Printed(const std::string& rtf) {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("out.pdf");
        qputenv("ORVANE_PRINT_TO", pdf.toUtf8());
        QtPlatform platform;
        QtPrinter printer(platform);
        EXPECT_EQ(printer.PrintDocString(0, rtf), 0);
        QtPrinter::WaitForPrints();
        qunsetenv("ORVANE_PRINT_TO");
        if (!QFile::exists(pdf)) return {};
        QProcess p;
        p.start("pdftotext", {"-enc", "UTF-8", pdf, "-"});
        EXPECT_TRUE(p.waitForFinished(60000));
        QString text = QString::fromUtf8(p.readAllStandardOutput());
        return text.replace(QChar(0xFB01), "fi").replace(QChar(0xFB02), "fl");
    }
};

TEST_F(QtPrinterTest, PrintingToAPdfFileKeepsEveryLine) {
    const QString text = Printed(
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Times New Roman;}}"
        "{\\colortbl;\\red200\\green0\\blue0;}"
        "\\f0\\fs28\\b Anna:\\b0\\par\\f1\\fs24 Good morning!\\par How are \\cf1 you\\cf0  "
        "today?\\par "
        "Caf\\'e9 au lait, s'il vous pla\\u238?t.\\par{\\b Ben:}\\par Fine, thank you.}");
    for (const char* line : {"Anna:", "Good morning!", "How are you today?",
                             "Café au lait, s'il vous plaît.", "Ben:", "Fine, thank you."}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString();
    }
}

// A text whose laid-out height passes what one document can hold (a long lesson's transcript
// at the printer's resolution) still prints every line.
TEST_F(QtPrinterTest, ATextTallerThanOneDocumentCanHoldPrintsEveryLine) {
    // Lines of a 100-point font, six a page: 20,000 of them, over 3,000 pages, pass the height.
    constexpr int kLines = 20000;
    std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs200 ";
    for (int i = 1; i <= kLines; ++i) rtf += "L" + std::to_string(i) + "\\par ";
    rtf += "}";
    int next = 1;  // every line once, in order
    for (const QString& word : Printed(rtf).split(QRegularExpression("\\s+"))) {
        if (!word.startsWith('L')) continue;  // the pages' numbers
        if (word != "L" + QString::number(next)) break;
        ++next;
    }
    EXPECT_EQ(next, kLines + 1) << "the print goes wrong at line " << next;
}

TEST(QtPrinterDocumentTest, TheDocumentKeepsFontsSizesColoursAndParagraphs) {
    QTextDocument doc;
    FillDocumentFromRtf(doc,
                        "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue255;}"
                        "\\f0\\fs32\\cf1\\b A\\par\\b0\\cf0\\fs20 b}");
    ASSERT_EQ(doc.blockCount(), 2);
    QTextCursor c(doc.firstBlock());
    c.movePosition(QTextCursor::Right);
    const QTextCharFormat f = c.charFormat();
    EXPECT_EQ(f.fontFamilies().toStringList().value(0), "Arial");
    EXPECT_DOUBLE_EQ(f.fontPointSize(), 16.0);
    EXPECT_EQ(f.foreground().color(), QColor(0, 0, 255));
    EXPECT_EQ(f.fontWeight(), QFont::Bold);
    EXPECT_EQ(doc.lastBlock().text(), "b");
    FillDocumentFromRtf(doc, "{\\rtf1 {\\*\\unknown");  // malformed: no crash
}

}  // namespace
}  // namespace orvane
