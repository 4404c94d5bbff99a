#include "Automation.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScreen>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QWindow>
#include <algorithm>
#include <memory>

#include "AuthorPanel.h"
#include "ComparePanel.h"
#include "PlayerWindow.h"

namespace orvane::player {
namespace {

QElapsedTimer& Clock() {
    static QElapsedTimer clock = [] {
        QElapsedTimer c;
        c.start();
        return c;
    }();
    return clock;
}

// The probe a Qt control hangs on its widget (platform/qt/QtProbe.h), reached by name only.
QObject* ProbeOf(QWidget* control) {
    return control ? control->findChild<QObject*>("orvaneProbe", Qt::FindDirectChildrenOnly)
                   : nullptr;
}

QVariant Query(QWidget* control, const QString& what) {
    QVariant result;
    if (QObject* probe = ProbeOf(control))
        QMetaObject::invokeMethod(probe, "query", Q_RETURN_ARG(QVariant, result),
                                  Q_ARG(QString, what));
    return result;
}

bool ProbePress(QWidget* control, const QString& part) {
    bool pressed = false;
    if (QObject* probe = ProbeOf(control))
        QMetaObject::invokeMethod(probe, "press", Q_RETURN_ARG(bool, pressed),
                                  Q_ARG(QString, part));
    return pressed;
}

QJsonValue ToJson(const QVariant& value) {
    return QJsonValue::fromVariant(value);
}

// The mouse goes through the widget's top-level window, as the window system delivers it: the
// press gives the focus, grabs the mouse and reaches the widget under the pointer.
QWindow* WindowOf(QWidget* widget, QPoint& at) {
    QWidget* top = widget->window();
    at = widget->mapTo(top, at);
    return top->windowHandle();
}

bool ClickAt(QWidget* widget, QPoint at, bool twice = false) {
    QWindow* window = WindowOf(widget, at);
    if (!window) return false;
    QTest::mouseMove(window, at);
    if (twice) {
        QTest::mouseDClick(window, Qt::LeftButton, {}, at);
    } else {
        QTest::mouseClick(window, Qt::LeftButton, {}, at);
    }
    return true;
}

// Where the centre of the slider's thumb is when the slider shows this value.
QPoint ThumbCentre(QSlider* slider, int value) {
    QStyleOptionSlider opt;
    opt.initFrom(slider);
    opt.orientation = slider->orientation();
    opt.minimum = slider->minimum();
    opt.maximum = slider->maximum();
    opt.sliderPosition = std::clamp(value, slider->minimum(), slider->maximum());
    opt.sliderValue = opt.sliderPosition;
    opt.tickPosition = slider->tickPosition();
    opt.tickInterval = slider->tickInterval();
    opt.pageStep = slider->pageStep();
    opt.singleStep = slider->singleStep();
    return slider->style()
        ->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, slider)
        .center();
}

// The thumb is pressed where it is, moved to the value's place in a few steps and let go.
bool DragThumb(QSlider* slider, int value) {
    QPoint from = ThumbCentre(slider, slider->value()), to = ThumbCentre(slider, value);
    QWindow* window = WindowOf(slider, from);
    WindowOf(slider, to);
    if (!window) return false;
    QTest::mouseMove(window, from);
    QTest::mousePress(window, Qt::LeftButton, {}, from);
    constexpr int kSteps = 4;
    for (int i = 1; i <= kSteps; ++i) QTest::mouseMove(window, from + (to - from) * i / kSteps);
    QTest::mouseRelease(window, Qt::LeftButton, {}, to);
    return true;
}

// ORVANE_PLAYER_HEARTBEAT=FILE: "PID MS" (the log's clock) is written to FILE at every turn of
// a 200 ms timer, so that a watcher outside sees when the event loop stops turning.
void StartHeartbeat(QObject* owner) {
    const QString path = qEnvironmentVariable("ORVANE_PLAYER_HEARTBEAT");
    if (path.isEmpty()) return;
    auto* beat = new QTimer(owner);
    beat->setInterval(200);
    QObject::connect(beat, &QTimer::timeout, owner, [path] {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(QByteArray::number(QCoreApplication::applicationPid()) + " " +
                       QByteArray::number(qint64(Clock().elapsed())) + "\n");
    });
    beat->start();
}

}  // namespace

void StartLogClock() {
    Clock();
}

void LogHost(QJsonObject line) {
    static const QString path = qEnvironmentVariable("ORVANE_PLAYER_LOG");
    if (path.isEmpty()) return;
    line.insert("t", qint64(Clock().elapsed()));
    QFile file(path);
    if (!file.open(QIODevice::Append | QIODevice::Text)) return;
    file.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + "\n");
}

ScriptRunner::ScriptRunner(PlayerWindow& window, const QString& path)
    : QObject(&window), window_(window) {
    Clock();
    StartHeartbeat(this);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        Log("script " + path, false, file.errorString());
        return;
    }
    for (const QString& raw : QString::fromUtf8(file.readAll()).split('\n')) {
        QString line = raw.section('#', 0, 0).trimmed();
        if (!line.isEmpty()) steps_.push_back(line);
    }
}

void ScriptRunner::Start() {
    // The steps click at places on the screen: the window must be there first.
    QWindow* w = window_.windowHandle();
    if (!w || !QTest::qWaitForWindowExposed(w, 10000))
        Log("start", false, "the window is not shown");
    Next(0);
}

void ScriptRunner::Next(int delayMs) {
    QTimer::singleShot(delayMs, this, [this] {
        if (next_ >= steps_.size()) {
            LogHost({{"script", "end"}});
            window_.close();
            return;
        }
        Run(steps_[next_++]);
    });
}

void ScriptRunner::Log(const QString& line, bool ok, const QString& error) {
    // "epoch" (ms since 1970) lets a test line a step up with what it recorded meanwhile.
    QJsonObject entry{{"step", line}, {"ok", ok}, {"epoch", QDateTime::currentMSecsSinceEpoch()}};
    if (!error.isEmpty()) entry.insert("error", error);
    LogHost(entry);
}

// The clip's widget while it is shown full screen (a top-level window of its own), else null.
QWidget* ScriptRunner::FullScreenClip() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "movQelMovie" && top->isVisible()) return top;
    return nullptr;
}

QWidget* ScriptRunner::View() const {
    const auto subs = window_.LessonArea()->subWindowList();
    for (QMdiSubWindow* sub : subs)
        if (sub->widget() && sub->isVisible()) return sub->widget();
    return subs.isEmpty() ? nullptr : subs.front()->widget();
}

// A control's widget by its name; the shown one when an old one waits to be deleted.
QWidget* ScriptRunner::Find(const QString& name) const {
    QWidget* found = nullptr;
    for (QWidget* w : window_.LessonArea()->findChildren<QWidget*>(name)) {
        if (w->isVisible()) return w;
        if (!found) found = w;
    }
    // The player's own widgets beside the lesson (the compare view's, the author's).
    return found ? found : window_.findChild<QWidget*>(name);
}

QJsonObject ScriptRunner::Dump() const {
    QJsonObject dump;
    QWidget* view = View();
    dump["visible"] = view && view->isVisible();
    dump["enabled"] = view && view->isEnabled();
    const QVariantList highlights = Query(Find("rtfText"), "highlights").toList();
    dump["highlights"] = ToJson(highlights);
    // The highlighted texts, cut by code points as the ranges count them.
    const QList<uint> text = Query(Find("rtfText"), "text").toString().toUcs4();
    QJsonArray texts;
    for (const QVariant& range : highlights) {
        const QVariantList r = range.toList();
        const qsizetype from = std::clamp<qsizetype>(r.value(0).toInt(), 0, text.size());
        const qsizetype to = std::clamp<qsizetype>(r.value(1).toInt(), from, text.size());
        const QList<uint> part = text.mid(from, to - from);
        texts.push_back(
            QString::fromUcs4(reinterpret_cast<const char32_t*>(part.constData()), part.size()));
    }
    dump["highlightTexts"] = texts;
    dump["boxHighlights"] = QJsonArray{ToJson(Query(Find("rtfTextBox(0)"), "highlights")),
                                       ToJson(Query(Find("rtfTextBox(1)"), "highlights"))};
    QJsonObject buttons;
    for (const char* bar : {"frmPavo", "frmPavoSeeAll", "frmPavoNavigation", "frmPavoToolbar"}) {
        const QVariantMap states = Query(Find(bar), "buttons").toMap();
        for (auto it = states.begin(); it != states.end(); ++it)
            buttons[QString(bar) + "." + it.key()] = it.value().toInt();
    }
    dump["buttons"] = buttons;
    QWidget* panel = Find("Sr_Interface");
    dump["panel"] = QJsonObject{{"state", ToJson(Query(panel, "state"))},
                                {"micOn", ToJson(Query(panel, "micOn"))},
                                {"recordModeOn", ToJson(Query(panel, "recordModeOn"))},
                                {"playAvailable", ToJson(Query(panel, "playAvailable"))},
                                {"notice", ToJson(Query(panel, "notice"))},
                                {"playing", ToJson(Query(panel, "playing"))},
                                {"words", ToJson(Query(panel, "words"))}};
    QWidget* seeAll = Find("frmPavoSeeAll");
    dump["seeAllActive"] = seeAll && seeAll->isVisible();
    auto* label = qobject_cast<QLabel*>(Find("lblPageNo"));
    if (!label && Find("lblPageNo")) label = Find("lblPageNo")->findChild<QLabel*>();
    dump["pageLabel"] = label ? label->text() : QString();
    auto* slider = qobject_cast<QSlider*>(Find("sldVideoSlider"));
    dump["slider"] = slider ? slider->value() : -1;
    dump["currentTurn"] = window_.CurrentTurn();
    dump["toolTip"] = QToolTip::isVisible() ? QToolTip::text() : QString();
    QJsonObject keys;
    const QVariantMap chosen = qApp->property("orvaneShortcuts").toMap();
    for (auto it = chosen.begin(); it != chosen.end(); ++it) keys[it.key()] = it->toString();
    dump["keys"] = keys;
    auto* volume = window_.findChild<QSlider*>("volume");
    auto* mute = window_.findChild<QToolButton*>("mute");
    dump["volume"] =
        QJsonObject{{"value", volume ? volume->value() : -1}, {"muted", mute && mute->isChecked()}};
    QJsonArray lessons;
    if (auto* list = window_.findChild<QListWidget*>())
        for (int i = 0; i < list->count(); ++i) lessons.push_back(list->item(i)->text());
    dump["lessons"] = lessons;
    QJsonArray reports;
    if (auto* dock = window_.findChild<QWidget*>("reports"))
        if (auto* box = dock->findChild<QPlainTextEdit*>())
            for (const QString& line : box->toPlainText().split('\n', Qt::SkipEmptyParts))
                reports.push_back(line);
    dump["reports"] = reports;
    QWidget* focus = QApplication::focusWidget();
    dump["focus"] = focus ? focus->objectName() : QString();
    QWidget* modal = QApplication::activeModalWidget();
    dump["modal"] = modal ? modal->windowTitle() : QString();
    // The player's help window: the page shown, and whether it covers the main window.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* help = qobject_cast<QTextBrowser*>(top);
        if (!help || !help->isVisible()) continue;
        dump["help"] = QJsonObject{
            {"title", help->windowTitle()},
            {"coversMain", help->frameGeometry().intersects(window_.frameGeometry())},
            {"rect", QJsonArray{help->frameGeometry().x(), help->frameGeometry().y(),
                                help->frameGeometry().width(), help->frameGeometry().height()}}};
    }
    // How the view fits the lesson area: the view's rectangle in the area's viewport and each
    // shown bar's in the view (x, y, width, height); the clip full screen or not.
    auto rect = [](const QRect& r) { return QJsonArray{r.x(), r.y(), r.width(), r.height()}; };
    if (view) {
        QWidget* area = window_.LessonArea()->viewport();
        dump["viewRect"] = rect(
            QRect(view->mapTo(window_.LessonArea(), QPoint(0, 0)) - area->pos(), view->size()));
        dump["areaSize"] = QJsonArray{area->width(), area->height()};
        QJsonObject bars;
        for (const char* bar : {"frmPavo", "frmPavoSeeAll", "frmPavoNavigation", "frmPavoToolbar"})
            if (QWidget* b = Find(bar); b && b->isVisible()) bars[bar] = rect(b->geometry());
        dump["barRects"] = bars;
    }
    dump["windowRect"] = rect(window_.geometry());
    if (QScreen* screen = window_.screen()) dump["screenRect"] = rect(screen->availableGeometry());
    QWidget* clip = FullScreenClip();
    dump["videoFullScreen"] = clip != nullptr;
    if (clip) dump["videoRect"] = rect(clip->geometry());
    // The player's own words as shown, in the learner's language.
    dump["windowTitle"] = window_.windowTitle();
    QJsonArray menus;
    for (QAction* entry : window_.menuBar()->actions()) {
        QJsonArray items;
        if (entry->menu())
            for (QAction* item : entry->menu()->actions())
                if (!item->isSeparator())
                    items.push_back(QJsonObject{
                        {"text", item->text()},
                        {"shortcut", item->shortcut().toString(QKeySequence::NativeText)}});
        menus.push_back(QJsonObject{{"title", entry->text()}, {"items", items}});
    }
    dump["menus"] = menus;
    QJsonArray resources;
    if (auto* bar = window_.findChild<QToolBar*>("resources"))
        for (auto* button : bar->findChildren<QToolButton*>())
            if (!button->text().isEmpty()) resources.push_back(button->text());
    dump["resourceButtons"] = resources;
    // The view's own account of its compare sequence, drill, speed and hidden turns (its
    // window's "state"), under orvane-check's keys.
    const QJsonObject state =
        QJsonDocument::fromJson(Query(View(), "state").toString().toUtf8()).object();
    for (const char* key : {"compare", "drill", "speed", "hiddenTurns"})
        dump[key] = state.value(key);
    if (auto* compare = window_.findChild<ComparePanel*>(); compare && compare->isVisible())
        dump["compareView"] = compare->Dump();
    if (auto* author = window_.findChild<AuthorPanel*>())
        dump["author"] = author->AutomationState();
    return dump;
}

void ScriptRunner::WaitUntil(const QString& line, std::function<bool()> test, int timeoutMs) {
    QElapsedTimer waited;
    waited.start();
    auto* poll = new QTimer(this);
    poll->setInterval(20);
    connect(poll, &QTimer::timeout, this, [this, poll, line, test, timeoutMs, waited] {
        const bool held = test();
        if (!held && waited.elapsed() < timeoutMs) return;
        poll->stop();
        poll->deleteLater();
        Log(line, held, held ? QString() : QString("not after %1 ms").arg(timeoutMs));
        Next();
    });
    poll->start();
}

void ScriptRunner::Deliver(const QString& line, const std::function<QString()>& input) {
    // An input can open a modal box (F1's list, a message): its own event loop then runs until
    // the box is closed, and the script goes on from inside it, so that a later step can close
    // it as the learner would.
    auto* watch = new QTimer(this);
    watch->setInterval(50);
    auto movedOn = std::make_shared<bool>(false);
    connect(watch, &QTimer::timeout, this, [this, watch, movedOn, line] {
        if (!QApplication::activeModalWidget()) return;
        *movedOn = true;
        watch->stop();
        Log(line, true);
        Next();
    });
    watch->start();
    const QString error = input();
    watch->stop();
    watch->deleteLater();
    if (*movedOn) return;
    Log(line, error.isEmpty(), error);
    Next();
}

void ScriptRunner::Run(const QString& line) {
    const QStringList w = line.split(' ', Qt::SkipEmptyParts);
    const QString op = w.value(0).toLower();
    auto fail = [&](const QString& why) {
        Log(line, false, why);
        Next();
    };
    auto done = [&](int delayMs = 0) {
        Log(line, true);
        Next(delayMs);
    };

    if ((op == "press" || op == "focus" || op == "blur") && w.size() >= 3) {
        // The button is the rest of the line: toolbar names hold spaces ("Culture Tips").
        const QString button = w.mid(2).join(' ');
        QWidget* bar = Find(w[1]);
        if (!bar || !bar->isVisible()) return fail("the bar is not shown");
        const QRect r = Query(bar, "rect:" + button).toRect();
        if (r.isEmpty()) return fail("no such button on the bar");
        if (op == "blur") {
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(bar, &leave);
            return done();
        }
        if (op == "press" && Query(bar, "state:" + button).toInt() != 0)
            return fail("the button is disabled");
        return Deliver(line, [&] {
            QTest::mouseMove(bar, r.center());
            if (op == "press") QTest::mouseClick(bar, Qt::LeftButton, {}, r.center());
            return QString();
        });
    }
    if ((op == "enter" || op == "leave" || op == "click") && w.size() == 3) {
        auto* text = qobject_cast<QAbstractScrollArea*>(Find(w[1]));
        if (!text || !text->isVisible()) return fail("the text is not shown");
        const QRect r = Query(text, "link:" + w[2]).toRect();
        if (op == "leave") {
            QTest::mouseMove(text->viewport(), QPoint(0, 0));
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(text->viewport(), &leave);
            return done();
        }
        if (r.isEmpty()) return fail("no such link in sight");
        return Deliver(line, [&] {
            QTest::mouseMove(text->viewport(), r.center());
            if (op == "click") QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, r.center());
            return QString();
        });
    }
    if (op == "slider" || op == "thumb") {
        auto* slider = qobject_cast<QSlider*>(Find("sldVideoSlider"));
        if (!slider)
            slider =
                Find("sldVideoSlider") ? Find("sldVideoSlider")->findChild<QSlider*>() : nullptr;
        if (!slider || !slider->isVisible() || !slider->isEnabled())
            return fail("the slider is not shown");
        const QString what = w.value(1).toLower();
        if (op == "slider" && w.size() == 3 && (what == "click" || what == "drag")) {
            bool number = false;
            const int value = w[2].toInt(&number);
            if (!number) return fail("not a slider value");
            return Deliver(line, [&] {
                const bool ok = what == "click" ? ClickAt(slider, ThumbCentre(slider, value))
                                                : DragThumb(slider, value);
                return ok ? QString() : QString("the slider has no window");
            });
        }
        if (op == "slider" && w.size() == 2) {
            slider->setValue(w[1].toInt());
        } else if (what == "down") {
            slider->setSliderDown(true);
        } else if (what == "drag") {
            slider->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        } else if (what == "up") {
            slider->setSliderDown(false);
        } else {
            return fail("not a slider step");
        }
        return done();
    }
    if (op == "panel") {
        QWidget* panel = Find("Sr_Interface");
        const QString what = w.mid(1).join(' ').toLower();
        auto pressPart = [&](const QString& part, const QString& refused) {
            Deliver(line, [&] { return ProbePress(panel, part) ? QString() : refused; });
        };
        if (what == "play") return pressPart("play", "the play button is not available");
        const bool on = what.endsWith(" on");
        const QString part = what.startsWith("mic") ? "mic" : "recordMode";
        const QString state = part == "mic" ? "micOn" : "recordModeOn";
        if (!what.startsWith("mic ") && !what.startsWith("recmode "))
            return fail("not a panel step");
        if (Query(panel, state).toBool() == on) return done();
        return pressPart(part, "the switch is not available");
    }
    if (op == "poke" && w.size() == 4) {
        QWidget* target = Find(w[1]);
        // Else a widget of the modal box that is open (a dialog's button).
        if (QWidget* modal = QApplication::activeModalWidget(); !target && modal)
            target = modal->findChild<QWidget*>(w[1]);
        bool okX = false, okY = false;
        const double fx = w[2].toDouble(&okX), fy = w[3].toDouble(&okY);
        if (!okX || !okY || fx < 0 || fx > 1 || fy < 0 || fy > 1)
            return fail("the place is not two fractions from 0 to 1");
        if (!target || !target->isVisible()) return fail("the widget is not shown");
        const QPoint at(int(fx * (target->width() - 1)), int(fy * (target->height() - 1)));
        return Deliver(line, [&] {
            return ClickAt(target, at) ? QString() : QString("the widget has no window");
        });
    }
    if (op == "item" && w.size() == 3) {
        auto* view = window_.findChild<QAbstractItemView*>(w[1]);
        const QModelIndex index =
            view && view->model() ? view->model()->index(w[2].toInt(), 0) : QModelIndex();
        if (!index.isValid() || !view->isVisible()) return fail("no such row shown");
        view->scrollTo(index);
        return Deliver(line, [&] {
            return ClickAt(view->viewport(), view->visualRect(index).center())
                       ? QString()
                       : QString("the list has no window");
        });
    }
    if (op == "lesson" && w.size() == 2) {
        auto* list = window_.findChild<QListWidget*>();
        QListWidgetItem* item = list ? list->item(w[1].toInt()) : nullptr;
        if (!item || !list->isVisible()) return fail("no such lesson in the list");
        list->scrollToItem(item);
        return Deliver(line, [&] {
            return ClickAt(list->viewport(), list->visualItemRect(item).center(), true)
                       ? QString()
                       : QString("the list has no window");
        });
    }
    if (op == "volume" && w.size() == 2) {
        auto* volume = window_.findChild<QSlider*>("volume");
        bool number = false;
        const int value = w[1].toInt(&number);
        if (!volume || !number) return fail("no volume slider, or not a number");
        volume->setValue(value);
        return done();
    }
    if (op == "mute" && w.size() == 1) {
        auto* mute = window_.findChild<QToolButton*>("mute");
        if (!mute || !mute->isVisible()) return fail("the mute button is not shown");
        return Deliver(line, [&] {
            return ClickAt(mute, mute->rect().center()) ? QString()
                                                        : QString("the button has no window");
        });
    }
    if (op == "advance" && w.size() == 2) return done(std::max(0, w[1].toInt()));
    if (op == "show" || op == "hide" || op == "shutdown") {
        return window_.HostCall(op) ? done() : fail("no lesson is open");
    }
    if (op == "dump") {
        LogHost({{"dump", Dump()}});
        return done();
    }
    if (op == "wait" && w.size() >= 3) {
        const int timeout = w.size() > 3 ? w[3].toInt() : 15000;
        const QString what = w[1].toLower(), name = w[2];
        if (what == "highlight") {
            return WaitUntil(
                line, [this, name] { return !Query(Find(name), "highlights").toList().isEmpty(); },
                timeout);
        }
        if (what == "visible" || what == "hidden") {
            const bool shown = what == "visible";
            return WaitUntil(
                line,
                [this, name, shown] {
                    QWidget* c = Find(name);
                    return c && c->isVisible() == shown;
                },
                timeout);
        }
        return fail("not a wait step");
    }
    if (op == "key" && w.size() == 2) {
        const QKeySequence key(w[1]);
        if (key.isEmpty() || !window_.windowHandle()) return fail("not a key");
        const QKeyCombination k = key[0];
        // A modal box that is open takes the keys, as it does the learner's.
        QWidget* modal = QApplication::activeModalWidget();
        // When a box closes, a window manager gives the main window the focus back; under a
        // bare X server nothing does, and the automation stands in for it.
        if (!modal && !QGuiApplication::focusWindow()) {
            window_.activateWindow();
            if (!QTest::qWaitForWindowActive(window_.windowHandle(), 2000))
                return fail("the main window does not take the keyboard");
        }
        QWindow* target =
            modal && modal->windowHandle() ? modal->windowHandle() : window_.windowHandle();
        // The clip shown full screen is a window of its own, which then has the keys.
        if (QWidget* clip = FullScreenClip(); !modal && clip && clip->windowHandle())
            target = clip->windowHandle();
        return Deliver(line, [&] {
            QTest::keyClick(target, k.key(), k.keyboardModifiers());
            return QString();
        });
    }
    if (op == "screenshot" && w.size() >= 2) {
        QStringList args{"-window", "root"};
        QWidget* part = w.value(2) == "view" ? View() : w.value(2) == "window" ? &window_ : nullptr;
        if (part) {
            // The screen is cut in device pixels (twice the logical ones at 2x scaling).
            const qreal dpr = part->devicePixelRatioF();
            const QRectF logical(part->mapToGlobal(QPoint(0, 0)), part->size());
            const QRect r(QPointF(logical.topLeft() * dpr).toPoint(),
                          QSizeF(logical.size() * dpr).toSize());
            args << "-crop"
                 << QString("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y())
                 << "+repage";
        }
        args << w[1];
        const int status = QProcess::execute("import", args);
        return status == 0 ? done() : fail(QString("import ended with %1").arg(status));
    }
    if (op == "resize" && w.size() == 3) {
        bool okW = false, okH = false;
        const int width = w[1].toInt(&okW), height = w[2].toInt(&okH);
        if (!okW || !okH || width < 1 || height < 1) return fail("not a size");
        window_.resize(width, height);
        // The player lays the view out again once the resize has been handled.
        return WaitUntil(
            line, [this, width, height] { return window_.size() == QSize(width, height); }, 2000);
    }
    if (op == "quit") {
        Log(line, true);
        window_.close();
        return;
    }
    if (op == "recorder" || op == "fail")
        return fail("the real recorder is driven by sound, not by a script");
    fail("not a step");
}

}  // namespace orvane::player
