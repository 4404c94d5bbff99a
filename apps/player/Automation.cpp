#include "Automation.h"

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
#include <QScreen>
#include <QScrollBar>
#include <QSlider>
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
#include "AutomationInput.h"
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

QJsonValue ToJson(const QVariant& value) {
    return QJsonValue::fromVariant(value);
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
    bool lessonsFit = true;
    if (auto* list = window_.findChild<QListWidget*>()) {
        for (int i = 0; i < list->count(); ++i) {
            lessons.push_back(list->item(i)->text());
            // A line wider than the list scrolls it sideways (the list's own text is cut).
            if (list->visualItemRect(list->item(i)).right() >= list->viewport()->width())
                lessonsFit = false;
        }
        if (list->horizontalScrollBar()->maximum() > 0) lessonsFit = false;
    }
    dump["lessons"] = lessons;
    dump["lessonsFit"] = lessonsFit;
    QJsonArray reports;
    bool reportsShown = false;
    if (auto* dock = window_.findChild<QWidget*>("reports")) {
        reportsShown = dock->isVisible();
        if (auto* box = dock->findChild<QPlainTextEdit*>())
            for (const QString& line : box->toPlainText().split('\n', Qt::SkipEmptyParts))
                reports.push_back(line);
    }
    dump["reports"] = reports;
    dump["reportsShown"] = reportsShown;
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

void ScriptRunner::WaitUntil(const QString& line, std::function<bool()> test, int timeoutMs,
                             int pollMs) {
    QElapsedTimer waited;
    waited.start();
    auto* poll = new QTimer(this);
    poll->setInterval(pollMs);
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

}  // namespace orvane::player
