// The script's steps: one table from a step's first word to what does it (Automation.h lists
// them for the script's writer).
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QListWidget>
#include <QProcess>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <algorithm>

#include "Automation.h"
#include "AutomationInput.h"
#include "PlayerWindow.h"
#include "QtSliderGeometry.h"

namespace orvane::player {

// Finds the row whose word matches the first word of the line, in any case, and calls the member
// function it names. The word counts in the row are what the handlers rely on when they index the
// words: LinkStep may read w[2] unchecked because its rows demand exactly three words.
void ScriptRunner::Run(const QString& line) {
    struct Command {
        const char* op;
        int minWords, maxWords;  // the words of the line, the first included; -1: any number
        void (ScriptRunner::*run)(const Step&);
    };
    static const Command kCommands[] = {
        {"press", 3, -1, &ScriptRunner::BarStep},
        {"focus", 3, -1, &ScriptRunner::BarStep},
        {"blur", 3, -1, &ScriptRunner::BarStep},
        {"enter", 3, 3, &ScriptRunner::LinkStep},
        {"leave", 3, 3, &ScriptRunner::LinkStep},
        {"click", 3, 3, &ScriptRunner::LinkStep},
        {"slider", 1, -1, &ScriptRunner::SliderStep},
        {"thumb", 1, -1, &ScriptRunner::SliderStep},
        {"panel", 1, -1, &ScriptRunner::PanelStep},
        {"poke", 4, 4, &ScriptRunner::PokeStep},
        {"item", 3, 3, &ScriptRunner::ItemStep},
        {"lesson", 2, 2, &ScriptRunner::LessonStep},
        {"volume", 2, 2, &ScriptRunner::VolumeStep},
        {"mute", 1, 1, &ScriptRunner::MuteStep},
        {"advance", 2, 2, &ScriptRunner::AdvanceStep},
        {"show", 1, -1, &ScriptRunner::HostStep},
        {"hide", 1, -1, &ScriptRunner::HostStep},
        {"shutdown", 1, -1, &ScriptRunner::HostStep},
        {"dump", 1, -1, &ScriptRunner::DumpStep},
        {"wait", 3, -1, &ScriptRunner::WaitStep},
        {"key", 2, 2, &ScriptRunner::KeyStep},
        {"screenshot", 2, -1, &ScriptRunner::ScreenshotStep},
        {"resize", 3, 3, &ScriptRunner::ResizeStep},
        {"quit", 1, -1, &ScriptRunner::QuitStep},
        {"recorder", 1, -1, &ScriptRunner::RecorderStep},
        {"fail", 1, -1, &ScriptRunner::RecorderStep},
    };
    const Step step{line, line.split(' ', Qt::SkipEmptyParts)};
    // A blank line has no words; value(0) then gives an empty string, which matches no row and
    // ends in the refusal below.
    const QString op = step.w.value(0).toLower();
    const int words = int(step.w.size());
    for (const Command& c : kCommands) {
        if (op != QLatin1String(c.op)) continue;
        // A wrong number of words gets the same refusal as an unknown step: "poke play 0.5" has
        // three words where four are needed. Leaving the loop here is right only while each word
        // has a single row.
        if (words < c.minWords || (c.maxWords >= 0 && words > c.maxWords)) break;
        return (this->*c.run)(step);
    }
    Fail(step, "not a step");
}

// Logs the reason and still calls Next, so a handler has to return straight after it; going on to
// Done would call Next a second time for the same step.
void ScriptRunner::Fail(const Step& step, const QString& why) {
    Log(step.line, false, why);
    Next();
}

void ScriptRunner::Done(const Step& step, int delayMs) {
    Log(step.line, true);
    Next(delayMs);
}

// press|focus|blur BAR BUTTON
void ScriptRunner::BarStep(const Step& step) {
    const QStringList& w = step.w;
    const QString op = w[0].toLower();
    // The button is the rest of the line: toolbar names hold spaces ("Culture Tips").
    const QString button = w.mid(2).join(' ');
    QWidget* bar = Find(w[1]);
    if (!bar || !bar->isVisible()) return Fail(step, "the bar is not shown");
    // A bar without a probe gives an invalid variant, which turns into an empty rectangle and is
    // refused below like an unknown button.
    const QRect r = Query(bar, "rect:" + button).toRect();
    if (r.isEmpty()) return Fail(step, "no such button on the bar");
    if (op == "blur") {
        // The leave event is sent by hand and the pointer stays where it is. sendEvent handles it
        // before returning, so the event can live on the stack.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(bar, &leave);
        return Done(step);
    }
    // Only a press asks for state 0. A focus step just moves the pointer over the button, so it
    // also works on a disabled one.
    if (op == "press" && Query(bar, "state:" + button).toInt() != 0)
        return Fail(step, "the button is disabled");
    // The lambda returns an empty string when the input went out, or else the reason it did not.
    // It refers to this handler's locals, so it has to run before the handler returns.
    Deliver(step.line, [&] {
        QTest::mouseMove(bar, r.center());
        if (op == "press") QTest::mouseClick(bar, Qt::LeftButton, {}, r.center());
        return QString();
    });
}

// enter|leave|click CTRL ID
void ScriptRunner::LinkStep(const Step& step) {
    const QStringList& w = step.w;
    const QString op = w[0].toLower();
    // The cast gives null for a missing control and for one that does not scroll, so both are
    // refused alike.
    auto* text = qobject_cast<QAbstractScrollArea*>(Find(w[1]));
    if (!text || !text->isVisible()) return Fail(step, "the text is not shown");
    const QRect r = Query(text, "link:" + w[2]).toRect();
    // Handled before the rectangle is checked, since leaving needs no link: it works even when the
    // link has scrolled out of sight. The mouse events go to the viewport, because that is the
    // child widget which receives them in a scroll area.
    if (op == "leave") {
        QTest::mouseMove(text->viewport(), QPoint(0, 0));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(text->viewport(), &leave);
        return Done(step);
    }
    if (r.isEmpty()) return Fail(step, "no such link in sight");
    Deliver(step.line, [&] {
        QTest::mouseMove(text->viewport(), r.center());
        if (op == "click") QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, r.center());
        return QString();
    });
}

// slider V | slider click V | slider drag V | thumb down | thumb drag | thumb up
void ScriptRunner::SliderStep(const Step& step) {
    const QStringList& w = step.w;
    const QString op = w[0].toLower();
    // The name may belong to the slider itself or to a widget that holds it; in the second case
    // the QSlider found inside is taken.
    auto* slider = qobject_cast<QSlider*>(Find("sldVideoSlider"));
    if (!slider)
        slider = Find("sldVideoSlider") ? Find("sldVideoSlider")->findChild<QSlider*>() : nullptr;
    if (!slider || !slider->isVisible() || !slider->isEnabled())
        return Fail(step, "the slider is not shown");
    const QString what = w.value(1).toLower();
    if (op == "slider" && w.size() == 3 && (what == "click" || what == "drag")) {
        bool number = false;
        const int value = w[2].toInt(&number);
        if (!number) return Fail(step, "not a slider value");
        // A click lands where the thumb's centre would be at the wanted value, while a drag starts
        // from where the thumb is now.
        return Deliver(step.line, [&] {
            const bool ok = what == "click" ? ClickAt(slider, SliderThumbCentre(*slider, value))
                                            : DragThumb(slider, value);
            return ok ? QString() : QString("the slider has no window");
        });
    }
    if (op == "slider" && w.size() == 2) {
        // Sets the value without any mouse input; Qt keeps it within the slider's range.
        slider->setValue(w[1].toInt());
    } else if (what == "down") {
        // Down and up make the slider emit sliderPressed and sliderReleased without a mouse, and
        // drag moves it by one single step. As they are separate steps, a script can do other
        // things while the thumb is held.
        slider->setSliderDown(true);
    } else if (what == "drag") {
        slider->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    } else if (what == "up") {
        slider->setSliderDown(false);
    } else {
        return Fail(step, "not a slider step");
    }
    Done(step);
}

// panel play | panel mic on|off | panel recmode on|off
void ScriptRunner::PanelStep(const Step& step) {
    QWidget* panel = Find("Sr_Interface");
    const QString what = step.w.mid(1).join(' ').toLower();
    // The panel may be null here: ProbePress then returns false and the refusal text is reported.
    auto pressPart = [&](const QString& part, const QString& refused) {
        Deliver(step.line, [&] { return ProbePress(panel, part) ? QString() : refused; });
    };
    if (what == "play") return pressPart("play", "the play button is not available");
    const bool on = what.endsWith(" on");
    // "panel recmode off" leaves what as "recmode off", which gives the part recordMode, the state
    // recordModeOn and on as false.
    const QString part = what.startsWith("mic") ? "mic" : "recordMode";
    const QString state = part == "mic" ? "micOn" : "recordModeOn";
    if (!what.startsWith("mic ") && !what.startsWith("recmode "))
        return Fail(step, "not a panel step");
    // Pressing the part switches it over, so a switch that already stands as wanted must be left
    // alone, or the step would turn it the wrong way.
    if (Query(panel, state).toBool() == on) return Done(step);
    pressPart(part, "the switch is not available");
}

// poke NAME FX FY
void ScriptRunner::PokeStep(const Step& step) {
    const QStringList& w = step.w;
    QWidget* target = Find(w[1]);
    // Else a widget of the modal box that is open (a dialog's button).
    if (QWidget* modal = QApplication::activeModalWidget(); !target && modal)
        target = modal->findChild<QWidget*>(w[1]);
    bool okX = false, okY = false;
    const double fx = w[2].toDouble(&okX), fy = w[3].toDouble(&okY);
    if (!okX || !okY || fx < 0 || fx > 1 || fy < 0 || fy > 1)
        return Fail(step, "the place is not two fractions from 0 to 1");
    if (!target || !target->isVisible()) return Fail(step, "the widget is not shown");
    // One is taken off the size so that the fraction 1 still falls inside the widget: at a width
    // of 201, 0.5 gives x 100 and 1 gives x 200, the last pixel.
    const QPoint at(int(fx * (target->width() - 1)), int(fy * (target->height() - 1)));
    Deliver(step.line,
            [&] { return ClickAt(target, at) ? QString() : QString("the widget has no window"); });
}

// item NAME N
void ScriptRunner::ItemStep(const Step& step) {
    auto* view = window_.findChild<QAbstractItemView*>(step.w[1]);
    const QModelIndex index =
        view && view->model() ? view->model()->index(step.w[2].toInt(), 0) : QModelIndex();
    // A valid index also proves that the view is not null, so the order of the two tests matters.
    if (!index.isValid() || !view->isVisible()) return Fail(step, "no such row shown");
    // The row is scrolled into sight first, because visualRect is measured in the viewport and
    // changes with the scroll position. The lambda asks for it only afterwards.
    view->scrollTo(index);
    Deliver(step.line, [&] {
        return ClickAt(view->viewport(), view->visualRect(index).center())
                   ? QString()
                   : QString("the list has no window");
    });
}

// lesson N
void ScriptRunner::LessonStep(const Step& step) {
    // Found by its type alone, so a second QListWidget in the window could be picked instead.
    auto* list = window_.findChild<QListWidget*>();
    QListWidgetItem* item = list ? list->item(step.w[1].toInt()) : nullptr;
    if (!item || !list->isVisible()) return Fail(step, "no such lesson in the list");
    list->scrollToItem(item);
    // The last argument of ClickAt asks for a double click, unlike the single one in ItemStep.
    Deliver(step.line, [&] {
        return ClickAt(list->viewport(), list->visualItemRect(item).center(), true)
                   ? QString()
                   : QString("the list has no window");
    });
}

// volume V
void ScriptRunner::VolumeStep(const Step& step) {
    auto* volume = window_.findChild<QSlider*>("volume");
    bool number = false;
    const int value = step.w[1].toInt(&number);
    if (!volume || !number) return Fail(step, "no volume slider, or not a number");
    // Set directly and not by mouse, so the slider need not be visible. Qt keeps the value in
    // range: 150 on a slider from 0 to 100 becomes 100.
    volume->setValue(value);
    Done(step);
}

// mute
void ScriptRunner::MuteStep(const Step& step) {
    auto* mute = window_.findChild<QToolButton*>("mute");
    if (!mute || !mute->isVisible()) return Fail(step, "the mute button is not shown");
    Deliver(step.line, [&] {
        return ClickAt(mute, mute->rect().center()) ? QString()
                                                    : QString("the button has no window");
    });
}

// advance MS
void ScriptRunner::AdvanceStep(const Step& step) {
    // The step is logged at once and the time is passed to Next as its delay. A negative number,
    // or a word that is no number, gives 0.
    Done(step, std::max(0, step.w[1].toInt()));
}

// show | hide | shutdown
void ScriptRunner::HostStep(const Step& step) {
    return window_.HostCall(step.w[0].toLower()) ? Done(step) : Fail(step, "no lesson is open");
}

// dump
void ScriptRunner::DumpStep(const Step& step) {
    // The state is logged ahead of the step's own result.
    LogHost({{"dump", Dump()}});
    Done(step);
}

// wait highlight CTRL [MS] | wait visible BAR [MS] | wait hidden BAR [MS] |
// wait dump KEY VALUE [MS]
void ScriptRunner::WaitStep(const Step& step) {
    const QStringList& w = step.w;
    const QString what = w[1].toLower(), name = w[2];
    if (what == "dump") {
        if (w.size() < 4 || w.size() > 5) return Fail(step, "not a wait step");
        // The value as JSON (true, 3, "Ready"), else the word as a string.
        const QJsonDocument parsed = QJsonDocument::fromJson(("[" + w[3] + "]").toUtf8());
        const QJsonValue want = parsed.isArray() ? parsed.array().at(0) : QJsonValue(w[3]);
        const QStringList path = name.split('.');
        // A whole dump a poll: not as often as the cheaper waits.
        return WaitUntil(
            step.line,
            [this, path, want] {
                // Follows the dotted name one object at a time: "a.b" takes a from the dump, then
                // b from a. A missing key gives an undefined value, which does not equal the
                // wanted one, so the wait goes on.
                QJsonValue at = Dump();
                for (const QString& key : path) at = at.toObject().value(key);
                return at == want;
            },
            w.size() > 4 ? w[4].toInt() : 15000, 50);
    }
    const int timeout = w.size() > 3 ? w[3].toInt() : 15000;
    if (what == "highlight") {
        // The control is looked up anew at each poll, so it may appear after the wait began. Until
        // then Query gives an invalid value, whose list is empty.
        return WaitUntil(
            step.line, [this, name] { return !Query(Find(name), "highlights").toList().isEmpty(); },
            timeout);
    }
    if (what == "visible" || what == "hidden") {
        const bool shown = what == "visible";
        return WaitUntil(
            step.line,
            [this, name, shown] {
                QWidget* c = Find(name);
                // A bar that does not exist is neither visible nor hidden, so "wait hidden" with
                // an unknown name is not fulfilled.
                return c && c->isVisible() == shown;
            },
            timeout);
    }
    Fail(step, "not a wait step");
}

// key KEY
void ScriptRunner::KeyStep(const Step& step) {
    const QKeySequence key(step.w[1]);
    if (key.isEmpty() || !window_.windowHandle()) return Fail(step, "not a key");
    // A key sequence can hold several combinations; only the first is sent.
    const QKeyCombination k = key[0];
    // A modal box that is open takes the keys, as it does the learner's.
    QWidget* modal = QApplication::activeModalWidget();
    // When a box closes, a window manager gives the main window the focus back; under a bare X
    // server nothing does, and the automation stands in for it.
    if (!modal && !QGuiApplication::focusWindow()) {
        window_.activateWindow();
        // Activation is asynchronous, and a key sent before it takes effect could be lost, hence
        // the wait of up to two seconds.
        if (!QTest::qWaitForWindowActive(window_.windowHandle(), 2000))
            return Fail(step, "the main window does not take the keyboard");
    }
    // The keys go to the modal box first, then to a full-screen clip, and to the main window when
    // there is neither.
    QWindow* target =
        modal && modal->windowHandle() ? modal->windowHandle() : window_.windowHandle();
    // The clip shown full screen is a window of its own, which then has the keys.
    if (QWidget* clip = FullScreenClip(); !modal && clip && clip->windowHandle())
        target = clip->windowHandle();
    Deliver(step.line, [&] {
        QTest::keyClick(target, k.key(), k.keyboardModifiers());
        return QString();
    });
}

// screenshot FILE [view|window]
void ScriptRunner::ScreenshotStep(const Step& step) {
    const QStringList& w = step.w;
    QStringList args{"-window", "root"};
    // Without a third word, or with one that is neither view nor window, part stays null and the
    // whole screen is saved.
    QWidget* part = w.value(2) == "view" ? View() : w.value(2) == "window" ? &window_ : nullptr;
    if (part) {
        // The screen is cut in device pixels (twice the logical ones at 2x scaling).
        const qreal dpr = part->devicePixelRatioF();
        const QRectF logical(part->mapToGlobal(QPoint(0, 0)), part->size());
        // A part of 800 by 600 at (100, 50) and 2x scaling is cut as 1600x1200+200+100.
        const QRect r(QPointF(logical.topLeft() * dpr).toPoint(),
                      QSizeF(logical.size() * dpr).toSize());
        args << "-crop"
             << QString("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y())
             << "+repage";
    }
    args << w[1];
    // Blocks until import has ended. Qt gives -2 when the program cannot be started and -1 when it
    // crashes, so both are reported as failures too.
    const int status = QProcess::execute("import", args);
    return status == 0 ? Done(step) : Fail(step, QString("import ended with %1").arg(status));
}

// resize W H
void ScriptRunner::ResizeStep(const Step& step) {
    bool okW = false, okH = false;
    const int width = step.w[1].toInt(&okW), height = step.w[2].toInt(&okH);
    if (!okW || !okH || width < 1 || height < 1) return Fail(step, "not a size");
    // The window may refuse the size, for instance below its minimum; the wait below then never
    // sees the wanted size.
    window_.resize(width, height);
    // The player lays the view out again once the resize has been handled.
    WaitUntil(
        step.line, [this, width, height] { return window_.size() == QSize(width, height); }, 2000);
}

// quit
void ScriptRunner::QuitStep(const Step& step) {
    // Logged before the close, which may end the program. Next is not called, because no step is
    // to follow.
    Log(step.line, true);
    window_.close();
}

// recorder ... | fail ...: orvane-check's steps that only sound can do on the real recorder
void ScriptRunner::RecorderStep(const Step& step) {
    // These words have rows in the table so that they are refused with this reason and not as
    // unknown steps.
    Fail(step, "the real recorder is driven by sound, not by a script");
}

}  // namespace orvane::player
