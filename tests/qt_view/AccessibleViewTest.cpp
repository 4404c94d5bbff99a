// The lesson view in the accessibility tree on the Qt controls: names, roles and descriptions
// of every control, the transcript's text interface, the events that tell a reader the current
// turn, the mark beside it, and sentences reached and played from the keyboard alone.
#include <QAccessible>
#include <QScrollBar>
#include <QTest>

#include "LessonHost.h"

// Qt turns its accessibility on only when a screen reader asks for it; its own tests turn it on
// through the platform's accessibility object. These three declarations reach that one call
// (Qt's exported platform classes, declared here because their headers are Qt's private ones).
class QPlatformAccessibility {
  public:
    void setActive(bool active);
};
class QPlatformIntegration {
  public:
    QPlatformAccessibility* accessibility() const;
};
class QGuiApplicationPrivate {
  public:
    static QPlatformIntegration* platform_integration;
};

namespace orvane::qt_view {
namespace {

// As when a screen reader is connected (the offscreen platform keeps Qt's own accessibility).
bool TurnAccessibilityOn(bool on) {
    if (QPlatformIntegration* platform = QGuiApplicationPrivate::platform_integration)
        if (QPlatformAccessibility* a = platform->accessibility()) a->setActive(on);
    return QAccessible::isActive() == on;
}

// Every accessibility event raised while a test runs.
struct Heard {
    QAccessible::Event type;
    QObject* object;
    int child;
    int start = -1, end = -1;  // a text selection's range, a caret's offset (start)
};
std::vector<Heard>& Events() {
    static std::vector<Heard> events;
    return events;
}
void Listen(QAccessibleEvent* e) {
    Heard h{e->type(), e->object(), e->child()};
    if (e->type() == QAccessible::TextSelectionChanged) {
        auto* s = static_cast<QAccessibleTextSelectionEvent*>(e);
        h.start = s->selectionStart();
        h.end = s->selectionEnd();
    } else if (e->type() == QAccessible::TextCaretMoved) {
        h.start = static_cast<QAccessibleTextCursorEvent*>(e)->cursorPosition();
    }
    Events().push_back(h);
}
std::vector<Heard> Of(QAccessible::Event type, QObject* object) {
    std::vector<Heard> out;
    for (const Heard& h : Events())
        if (h.type == type && h.object == object) out.push_back(h);
    return out;
}

class AccessibleView : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(lesson.Open(SampleLesson()));
        QCoreApplication::processEvents();
        ASSERT_TRUE(TurnAccessibilityOn(true));
        QAccessible::installUpdateHandler(Listen);
        Events().clear();
    }
    void TearDown() override {
        QAccessible::installUpdateHandler(nullptr);
        TurnAccessibilityOn(false);
    }
    QAccessibleInterface* Interface(const char* name) {
        QWidget* w = lesson.ViewWidget()->findChild<QWidget*>(name);
        return w ? QAccessible::queryAccessibleInterface(w) : nullptr;
    }
    QWidget* Transcript() { return lesson.Transcript().Widget(); }
    LessonHost lesson;
};

TEST_F(AccessibleView, EveryControlCarriesARoleANameAndADescription) {
    struct Case {
        const char* widget;
        QAccessible::Role role;
        const char* name;
    };
    const Case cases[] = {
        {"rtfText", QAccessible::EditableText, "Transcript"},
        {"rtfTextBox(0)", QAccessible::EditableText, "Transcript page, left box"},
        {"rtfTextBox(1)", QAccessible::EditableText, "Transcript page, right box"},
        {"sldVideoSlider", QAccessible::Slider, "Position in the lesson"},
        {"Sr_Interface", QAccessible::Client, "Recorder"},
        {"movQelMovie", QAccessible::Client, "Lesson clip"},
        {"frmPavo", QAccessible::ToolBar, "Lesson buttons"},
        {"frmPavoSeeAll", QAccessible::ToolBar, "Transcript pages"},
        {"frmPavoNavigation", QAccessible::ToolBar, "Navigation"},
        {"frmPavoToolbar", QAccessible::ToolBar, "Toolbar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.widget);
        QAccessibleInterface* i = Interface(c.widget);
        ASSERT_NE(i, nullptr);
        EXPECT_EQ(i->role(), c.role);
        EXPECT_EQ(i->text(QAccessible::Name).toStdString(), c.name);
        EXPECT_FALSE(i->text(QAccessible::Description).isEmpty());
    }
    EXPECT_TRUE(Interface("rtfText")->state().readOnly);
    ASSERT_NE(Interface("rtfText")->textInterface(), nullptr);

    // The recorder panel's switches: named by the course's tooltips.
    QAccessibleInterface* panel = Interface("Sr_Interface");
    std::map<std::string, std::string> switches;
    for (int i = 0; i < panel->childCount(); ++i) {
        QAccessibleInterface* part = panel->child(i);
        switches[part->text(QAccessible::Name).toStdString()] =
            part->text(QAccessible::Description).toStdString();
    }
    EXPECT_EQ(switches.count("Microphone on or off"), 1u);
    EXPECT_EQ(switches.count("Record after each sentence"), 1u);
    EXPECT_EQ(switches.count("Play your recording"), 1u);
    EXPECT_EQ(switches.count("Input level"), 1u);

    // Every button of every bar: a press button with a name and a description, the tooltip
    // when the settings give one, the words of its role otherwise.
    std::map<std::string, std::pair<std::string, std::string>> seen;
    for (const char* bar : {"frmPavo", "frmPavoSeeAll", "frmPavoNavigation", "frmPavoToolbar"}) {
        QAccessibleInterface* b = Interface(bar);
        ASSERT_GT(b->childCount(), 0) << bar;
        for (int i = 0; i < b->childCount(); ++i) {
            QAccessibleInterface* button = b->child(i);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->role(), QAccessible::PushButton);
            EXPECT_EQ(button->parent(), b);
            EXPECT_EQ(b->indexOfChild(button), i);
            const std::string name = button->text(QAccessible::Name).toStdString();
            EXPECT_FALSE(name.empty()) << bar << " " << i;
            EXPECT_FALSE(button->text(QAccessible::Description).isEmpty()) << name;
            seen[std::string(bar) + "/" + name] = {
                button->text(QAccessible::Description).toStdString(),
                button->state().disabled ? "disabled" : "enabled"};
        }
    }
    EXPECT_EQ(seen["frmPavo/Back"],
              std::make_pair(std::string("Back one turn"), std::string("disabled")));
    EXPECT_EQ(seen["frmPavo/Loop"].first, "Hear this turn again and again (press again to end)");
    EXPECT_EQ(seen["frmPavoSeeAll/Back"].first, "Back to the lesson");
    EXPECT_EQ(seen["frmPavoNavigation/Exit"].first, "Leave the course");
}

TEST_F(AccessibleView, AButtonIsPressedThroughItsActionAndItsFocusIsTold) {
    QAccessibleInterface* bar = Interface("frmPavo");
    int forward = -1;
    for (int i = 0; i < bar->childCount(); ++i)
        if (bar->child(i)->text(QAccessible::Name) == "Forward") forward = i;
    ASSERT_GE(forward, 0);
    QAccessibleActionInterface* action = bar->child(forward)->actionInterface();
    ASSERT_NE(action, nullptr);
    action->doAction(QAccessibleActionInterface::pressAction());
    action->doAction(QAccessibleActionInterface::pressAction());
    QTest::qWait(20);
    EXPECT_EQ(lesson.View().Playback().CurrentTurn, 1);
    EXPECT_TRUE(Interface("sldVideoSlider")->text(QAccessible::Description).endsWith("turn 2 of 5"))
        << Interface("sldVideoSlider")->text(QAccessible::Description).toStdString();
    // Back became enabled: the change is told for its button, whose state says so.
    const auto changes = Of(QAccessible::StateChanged, lesson.Bar("frmPavo").Widget());
    ASSERT_FALSE(changes.empty());
    bool back = false;
    for (const Heard& h : changes) {
        QAccessibleInterface* button = bar->child(h.child);
        ASSERT_NE(button, nullptr);
        back |= button->text(QAccessible::Name) == "Back" && !button->state().disabled;
    }
    EXPECT_TRUE(back);

    // Tab into the bar: its first button has the focus, the reader hears which.
    lesson.host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&lesson.host));
    lesson.Bar("frmPavo").Widget()->setFocus(Qt::TabFocusReason);
    QTest::qWait(20);
    const auto focus = Of(QAccessible::Focus, lesson.Bar("frmPavo").Widget());
    ASSERT_FALSE(focus.empty());
    EXPECT_GE(focus.back().child, 0);
    QAccessibleInterface* focused = bar->child(focus.back().child);
    ASSERT_NE(focused, nullptr);
    EXPECT_TRUE(focused->state().focused);
    EXPECT_EQ(bar->focusChild(), focused);
}

TEST_F(AccessibleView, TheTranscriptTellsItsTextAndTheCurrentTurnAndMarksItBesideTheText) {
    QAccessibleInterface* transcript = Interface("rtfText");
    QAccessibleTextInterface* text = transcript->textInterface();
    const std::u32string plain = lesson.Transcript().PlainText();
    ASSERT_EQ(text->characterCount(), int(plain.size()));
    EXPECT_EQ(text->text(0, 5).toStdString(), "Anna:");
    EXPECT_EQ(text->selectionCount(), 0);
    int s = 0, e = 0;
    EXPECT_EQ(text->textAtOffset(7, QAccessible::WordBoundary, &s, &e).toStdString(), "Good");
    const QString line = text->textAtOffset(7, QAccessible::LineBoundary, &s, &e);
    EXPECT_EQ(line.toStdString(), "Good morning!");

    QWidget* viewport = qobject_cast<QAbstractScrollArea*>(Transcript())->viewport();
    const QImage before = viewport->grab().toImage();
    Events().clear();
    // The second turn becomes current.
    lesson.View().frmPavo_ButtonPress("btnVideoFwd", "0");
    lesson.View().frmPavo_ButtonPress("btnVideoFwd", "0");
    QTest::qWait(20);
    const SpeakerRecord turn = Module().SpeakerTable[1];
    ASSERT_EQ(text->selectionCount(), 1);
    text->selection(0, &s, &e);
    EXPECT_EQ(s, turn.HilightStart);
    EXPECT_EQ(e, turn.HilightEnd);
    EXPECT_EQ(text->cursorPosition(), turn.HilightStart);
    const QString sentence = text->text(s, e);
    EXPECT_TRUE(transcript->text(QAccessible::Description).endsWith("Current: " + sentence))
        << transcript->text(QAccessible::Description).toStdString();
    // Told once the view is done with the step (it clears, then highlights): the new turn.
    const auto told = Of(QAccessible::TextSelectionChanged, Transcript());
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back().start, turn.HilightStart);
    EXPECT_EQ(told.back().end, turn.HilightEnd);
    EXPECT_FALSE(Of(QAccessible::DescriptionChanged, Transcript()).empty());

    // More than its colour: a bar beside the turn's lines, in the margin, and only there.
    QtRichText& rt = lesson.Transcript();
    ASSERT_EQ(rt.FirstVisibleLine(), 0);
    const QImage shot = viewport->grab().toImage();
    auto inked = [&](int y) {
        const QColor a = before.pixelColor(1, y), b = shot.pixelColor(1, y);
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                   std::abs(a.blue() - b.blue()) >
               120;
    };
    const QRect first = rt.CharRect(turn.HilightStart, false);
    const QRect last = rt.CharRect(turn.HilightEnd - 1, false);
    EXPECT_TRUE(inked(first.center().y()));
    EXPECT_TRUE(inked(last.center().y()));
    EXPECT_FALSE(inked(rt.CharRect(0, false).center().y())) << "the first turn is not current";
    // The mark moves no line.
    rt.SetCaretPosition(turn.HilightStart);
    EXPECT_EQ(rt.CaretLine(), turn.LineStart);
}

TEST_F(AccessibleView, TheSentencesAreReachedAndPlayedFromTheKeyboardAlone) {
    lesson.host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&lesson.host));
    // Tab goes through the bars' buttons and on: the transcript is reached.
    lesson.Bar("frmPavo").Widget()->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 80 && QApplication::focusWidget() != Transcript(); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), Transcript());

    Events().clear();
    QtRichText& rt = lesson.Transcript();
    const std::u32string plain = rt.PlainText();
    auto sentenceAt = [&](int start) {
        const auto nl = plain.find(U'\n', std::size_t(start));
        return QString::fromStdU32String(plain.substr(std::size_t(start), nl - std::size_t(start)))
            .toStdString();
    };
    QTest::keyClick(Transcript(), Qt::Key_Down);
    QTest::keyClick(Transcript(), Qt::Key_Down);
    QTest::keyClick(Transcript(), Qt::Key_Down);
    QTest::keyClick(Transcript(), Qt::Key_Up);
    QCoreApplication::processEvents();
    // On the second sentence: the view shows it as the pointer would, a reader hears the caret.
    const auto carets = Of(QAccessible::TextCaretMoved, Transcript());
    ASSERT_EQ(carets.size(), 4u);
    const int second = carets.back().start;
    EXPECT_EQ(sentenceAt(second), "How are you today?");
    ASSERT_EQ(rt.DrawnHighlights().size(), 1u);
    EXPECT_EQ(rt.DrawnHighlights()[0].first, second);
    EXPECT_EQ(Interface("rtfText")->textInterface()->cursorPosition(), second);
    // A dotted frame around it shows where the keyboard is.
    QWidget* viewport = qobject_cast<QAbstractScrollArea*>(Transcript())->viewport();
    const QImage shot = viewport->grab().toImage();
    const QRect at = rt.CharRect(second);
    const QColor left = shot.pixelColor(at.left() - 1, at.center().y());
    const QColor inside = shot.pixelColor(at.left() - 3, at.center().y());
    EXPECT_NE(left, inside) << "no focus frame beside the sentence";

    // Enter plays it.
    QTest::keyClick(Transcript(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(lesson.View().Links().SelectedLinkStart, second);
    EXPECT_EQ(lesson.View().Playback().CurrentTurn, 0);
    EXPECT_TRUE(lesson.View().Playback().SentencePlaying);
    EXPECT_EQ(QApplication::focusWidget(), Transcript());
}

}  // namespace
}  // namespace orvane::qt_view
