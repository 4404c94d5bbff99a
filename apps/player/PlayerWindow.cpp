#include "PlayerWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QSlider>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <filesystem>
#include <utility>

#include "AuthorPanel.h"
#include "Automation.h"
#include "ComparePanel.h"
#include "HelpWindow.h"
#include "KeysDialog.h"
#include "LearnerFiles.h"
#include "ProgressFile.h"
#include "ToolLibrary.h"
#include "course/CourseFolder.h"

namespace orvane::player {
namespace {

// The host's resource buttons, by the names the tool gives them; shown translated.
const char* const kResourceNames[] = {
    QT_TRANSLATE_NOOP("orvane::player::PlayerWindow", "Help"),
    QT_TRANSLATE_NOOP("orvane::player::PlayerWindow", "Culture Tips"),
    QT_TRANSLATE_NOOP("orvane::player::PlayerWindow", "Learning Strategies")};

QString LogPath() {
    const QString folder = StateFolder();
    return folder.isEmpty() ? QString() : folder + "/reports.log";
}

// The window's place and the docks, remembered between runs; nullptr when there is no folder.
std::unique_ptr<QSettings> PlayerSettings() {
    const QString folder = ConfigFolder();
    if (folder.isEmpty()) return nullptr;
    return std::make_unique<QSettings>(folder + "/player.conf", QSettings::IniFormat);
}

}  // namespace

PlayerWindow::PlayerWindow(std::unique_ptr<ToolLibrary> library, CourseData course)
    : library_(std::move(library)), course_(std::move(course)) {
    // The tool finds this window by the handle we give it (a property the Qt controls read).
    hostHandle_ = 0x4F525600u;
    setProperty("orvaneWindowHandle", QVariant::fromValue<quint32>(hostHandle_));
    setWindowTitle(tr("Orvane course player — %1").arg(QFileInfo(course_.folder).fileName()));

    mdi_ = new QMdiArea(this);
    mdi_->setBackground(QColor(0x30, 0x30, 0x38));
    setCentralWidget(mdi_);

    auto* toolbar = addToolBar(tr("Resources"));
    toolbar->setObjectName("resources");
    toolbar->setMovable(false);
    for (const char* name : kResourceNames) {
        auto* button = new QToolButton(toolbar);
        button->setText(tr(name));
        button->setEnabled(false);
        toolbar->addWidget(button);
        QString key = name;
        resourceButtons_[key] = button;
        connect(button, &QToolButton::clicked, this, [this, key, name] {
            auto it = resourceFiles_.find(key);
            if (it == resourceFiles_.end()) return;
            // The learner asked for it: the page comes to the front.
            const std::string path = ResourcePath(it->second);
            if (!path.empty()) help_->ShowFile(tr(name), path, true);
        });
    }

    auto* sound = addToolBar(tr("Sound"));
    sound->setObjectName("sound");
    sound->setMovable(false);
    AddVolumeControls(sound);

    auto* dock = new QDockWidget(tr("Lessons"), this);
    dock->setObjectName("lessons");
    dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    lessons_ = new QListWidget(dock);
    lessons_->setObjectName("lessonList");
    // A progress line longer than the dock (in a longer language) wraps instead of scrolling
    // the whole list sideways.
    lessons_->setWordWrap(true);
    lessons_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lessons_->setResizeMode(QListView::Adjust);
    for (const auto& lesson : course_.lessons) lessons_->addItem(lesson.title);
    connect(lessons_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { OpenLesson(lessons_->row(item)); });
    dock->setWidget(lessons_);
    addDockWidget(Qt::LeftDockWidgetArea, dock);

    auto* reportDock = new QDockWidget(tr("Reports"), this);
    reportDock->setObjectName("reports");
    reports_ = new QPlainTextEdit(reportDock);
    reports_->setReadOnly(true);
    reports_->setMaximumBlockCount(2000);
    reportDock->setWidget(reports_);
    addDockWidget(Qt::BottomDockWidgetArea, reportDock);
    reportDock->hide();

    auto* fileMenu = menuBar()->addMenu(tr("&Course"));
    fileMenu->addAction(tr("&Lesson list"), this, &PlayerWindow::ShowLessonList);
    fileMenu->addAction(reportDock->toggleViewAction());
    compare_ = ComparePanel::AddTo(this, fileMenu);
    fileMenu->addSeparator();
    fileMenu->addAction(tr("&Quit"), QKeySequence::Quit, this, &QWidget::close);
    auto* helpMenu = menuBar()->addMenu(tr("&Help"));
    helpMenu->addAction(tr("&Keyboard shortcuts"), QKeySequence::HelpContents, this,
                        &PlayerWindow::ShowShortcuts);
    helpMenu->addAction(tr("&Change the keys…"), QKeySequence(Qt::CTRL | Qt::Key_K), this,
                        &PlayerWindow::ChangeKeys);
    // The learner's keys, as chosen in an earlier run.
    KeysDialog::Apply(KeysDialog::Saved());

    help_ = new HelpWindow(this);
    statusBar()->showMessage(tr("Choose a lesson."));

    progress_ = std::make_unique<ProgressFile>(QDir(course_.folder).dirName());
    if (!progress_->Problem().isEmpty()) OnReport(-1, progress_->Problem());
    for (int i = 0; i < int(course_.lessons.size()); ++i) ShowLessonProgress(i);
    // A burst of turns (a play, a drag of the slider) is written once.
    saveProgress_ = new QTimer(this);
    saveProgress_->setSingleShot(true);
    saveProgress_->setInterval(500);
    connect(saveProgress_, &QTimer::timeout, this, &PlayerWindow::SaveProgress);

    auto settings = PlayerSettings();
    if (!settings || !restoreGeometry(settings->value("geometry").toByteArray())) resize(1100, 760);
    if (settings) restoreState(settings->value("state").toByteArray());
    FitScreen();
}

void PlayerWindow::FitScreen() {
    // Never larger than the screen (at 150 % scaling 1100 x 760 may not fit): the lesson view
    // scales to whatever area is left.
    if (QScreen* screen = this->screen()) {
        const QRect free = screen->availableGeometry();
        resize(std::min(width(), free.width()), std::min(height(), free.height()));
        if (!free.contains(geometry())) move(free.topLeft());
    }
}

PlayerWindow::~PlayerWindow() {
    CloseLesson();
    SaveProgress();
}

int PlayerWindow::LastLessonIndex() const {
    const QString last = progress_->LastLesson();
    if (last.isEmpty()) return -1;
    for (std::size_t i = 0; i < course_.lessons.size(); ++i)
        if (course_.lessons[i].name == last) return int(i);
    return -1;
}

int PlayerWindow::CurrentTurn() const {
    return manager_ ? manager_->CurrentTurn() : -1;
}

void PlayerWindow::SaveProgress() {
    saveProgress_->stop();
    QString error;
    if (!progress_->Save(error))
        OnReport(-1,
                 tr("Your progress could not be saved in %1: %2").arg(progress_->Path(), error));
}

void PlayerWindow::ShowLessonProgress(int index) {
    QListWidgetItem* item = lessons_->item(index);
    if (!item) return;
    const auto& lesson = course_.lessons[std::size_t(index)];
    const LessonProgress* done = progress_->Find(lesson.name);
    if (!done || done->turns <= 0) {
        item->setText(lesson.title);
        return;
    }
    // Two lines, so that the list stays narrow.
    // Each count has its own plural (a language may agree the words with either).
    const QString played =
        tr("%n of %1 turns played", nullptr, int(done->played.size())).arg(done->turns);
    const QString recorded = tr("%n recorded", nullptr, int(done->recorded.size()));
    item->setText(tr("%1\n%2, %3", "the lesson's title, its turns played, its turns recorded")
                      .arg(lesson.title, played, recorded));
}

void PlayerWindow::NoteTurn(const QString& lesson, int turn, bool played) {
    LessonProgress& done = progress_->Lesson(lesson);
    if (turn >= 0) {
        done.place = turn;
    } else if (!played) {
        done.place = -1;  // back at the start; the clip's end keeps the last turn as the place
    }
    ShowLessonProgress(current_);
    saveProgress_->start();
}

void PlayerWindow::AddVolumeControls(QToolBar* toolbar) {
    // The lesson's sound, for the clip and every file the lesson plays; the tool's players
    // follow these two properties of the application (platform/qt/QtVolume.h).
    auto* mute = new QToolButton(toolbar);
    mute->setObjectName("mute");
    mute->setCheckable(true);
    mute->setText(tr("Mute"));
    mute->setToolTip(tr("Turns the lesson's sound off, or on again"));
    toolbar->addWidget(mute);
    auto* label = new QLabel(tr("Volume"), toolbar);
    label->setContentsMargins(8, 0, 4, 0);
    toolbar->addWidget(label);
    auto* volume = new QSlider(Qt::Horizontal, toolbar);
    volume->setObjectName("volume");
    volume->setRange(0, 100);
    volume->setPageStep(10);
    volume->setMaximumWidth(160);
    volume->setAccessibleName(tr("Volume"));
    volume->setToolTip(tr("The lesson's volume"));
    label->setBuddy(volume);
    // A click leaves the keyboard with the lesson (whose arrow keys step the turns); Tab
    // reaches the slider.
    volume->setFocusPolicy(Qt::TabFocus);
    toolbar->addWidget(volume);

    auto settings = PlayerSettings();
    const int saved = settings ? settings->value("volume", 100).toInt() : 100;
    volume->setValue(std::clamp(saved, 0, 100));
    mute->setChecked(settings && settings->value("muted", false).toBool());
    auto apply = [volume, mute] {
        qApp->setProperty("orvaneVolume", volume->value());
        qApp->setProperty("orvaneMuted", mute->isChecked());
        mute->setText(mute->isChecked() ? tr("Unmute") : tr("Mute"));
        if (auto kept = PlayerSettings()) {
            kept->setValue("volume", volume->value());
            kept->setValue("muted", mute->isChecked());
        }
    };
    apply();
    connect(volume, &QSlider::valueChanged, this, apply);
    connect(mute, &QToolButton::toggled, this, apply);
}

int PlayerWindow::LessonIndex(const CourseData& course, const QString& name) {
    for (std::size_t i = 0; i < course.lessons.size(); ++i) {
        const auto& lesson = course.lessons[i];
        if (lesson.name == name || lesson.title == name ||
            QFileInfo(lesson.name).baseName() == name)
            return int(i);
    }
    return -1;
}

bool PlayerWindow::OpenLesson(int index) {
    if (index < 0 || index >= int(course_.lessons.size())) return false;
    if (loading_) {
        // Asked for from an event the load of the lesson shown ran: that load stops, and this
        // lesson opens once it has wound down.
        pendingLesson_ = index;
        CloseLesson();
        return false;
    }
    if (author_ && !author_->MayClose()) return false;
    CloseLesson();
    const auto& lesson = course_.lessons[std::size_t(index)];
    current_ = index;
    lessons_->setCurrentRow(index);
    for (auto& [name, button] : resourceButtons_) button->setEnabled(false);
    resourceFiles_.clear();

    std::vector<std::string> lines;
    QString error;
    if (!ReadLessonLines(lesson.path, lines, error)) {
        LessonNotOpened(lesson, error);
        return false;
    }
    manager_ = std::make_shared<PlayerManager>(course_, std::move(lines), LogPath());
    manager_->SetLessonName(lesson.name);
    compare_->SetManager(manager_.get());
    const QString name = lesson.name;
    manager_->SetResumeTurn(progress_->Lesson(name).place);
    progress_->SetLastLesson(name);
    saveProgress_->start();
    connect(manager_.get(), &PlayerManager::turnReached, this,
            [this, name](int turn, bool played) { NoteTurn(name, turn, played); });
    // A turn counts as played once heard to its end, not when a play of it begins: a learner
    // who stops at its first word has not heard it.
    connect(manager_.get(), &PlayerManager::turnPlayed, this, [this, name](int turn) {
        progress_->Lesson(name).played.insert(turn);
        ShowLessonProgress(current_);
        saveProgress_->start();
    });
    connect(manager_.get(), &PlayerManager::lessonTurns, this, [this, name](int turns) {
        // A lesson changed since: what lies past its end is gone from it.
        LessonProgress& done = progress_->Lesson(name);
        done.turns = turns;
        done.played.erase(done.played.lower_bound(turns), done.played.end());
        done.recorded.erase(done.recorded.lower_bound(turns), done.recorded.end());
        ShowLessonProgress(current_);
    });
    connect(manager_.get(), &PlayerManager::takeKept, this, [this, name](int turn) {
        progress_->Lesson(name).recorded.insert(turn);
        ShowLessonProgress(current_);
        saveProgress_->start();
    });
    connect(manager_.get(), &PlayerManager::report, this, &PlayerWindow::OnReport);
    connect(manager_.get(), &PlayerManager::resourceState, this, &PlayerWindow::OnResourceState);
    connect(manager_.get(), &PlayerManager::navigation, this, &PlayerWindow::OnNavigation);
    connect(manager_.get(), &PlayerManager::toolbar, this, &PlayerWindow::OnToolbar);

    std::shared_ptr<IToolTalk> tool;
    tool_ = library_->Create("Orvane.COrvane");
    if (!tool_) {
        OnReport(-1, tr("The lesson tool could not be created."));
        return false;
    }
    try {
        LogHost({{"tool", "IToolTalk_Init"}, {"lesson", lesson.name}});
        if (!tool_->IToolTalk_Init(manager_, kToolId, hostHandle_)) {
            OnReport(-1, tr("The lesson tool could not start: it refused its host."));
            CloseLesson();
            return false;
        }
        LogHost({{"tool", "IToolTalk_Startup"}, {"lesson", lesson.name}});
        // The load runs events: the learner may close the lesson meanwhile (CloseLesson then
        // stops the load), so the tool is kept here until its Startup returns.
        tool = tool_;
        statusBar()->showMessage(tr("Opening %1…").arg(lesson.title));
        loading_ = true;
        tool->IToolTalk_Startup();
        loading_ = false;
        if (tool_ == tool) PlaceView();
    } catch (const std::exception& e) {
        loading_ = false;
        CloseLesson();
        LessonNotOpened(lesson, QString::fromStdString(e.what()));
        return false;
    }
    if (tool_ != tool) {
        // Closed while it loaded: the tool goes before another lesson may start.
        LogHost({{"host", "LoadStopped"}, {"lesson", lesson.name}});
        tool.reset();
        const int next = std::exchange(pendingLesson_, -1);
        return next >= 0 && OpenLesson(next);
    }
    statusBar()->showMessage(tr("Lesson: %1").arg(lesson.title));
    setWindowTitle(tr("%1 — Orvane course player").arg(lesson.title));
    if (author_) author_->LessonOpened(lesson, tool_);
    return true;
}

void PlayerWindow::LessonNotOpened(const CourseData::Lesson& lesson, const QString& why) {
    OnReport(-1, tr("The lesson \"%1\" could not be opened: %2").arg(lesson.title, why));
    // The status bar's message goes: the Reports panel keeps why the lesson is not shown.
    if (auto* dock = qobject_cast<QDockWidget*>(reports_->parentWidget())) dock->show();
    if (author_) author_->LessonFailed(lesson, why);
}

void PlayerWindow::CloseLesson() {
    if (author_) author_->LessonClosed();
    if (tool_) {
        try {
            LogHost({{"tool", "IToolTalk_Hide"}});
            tool_->IToolTalk_Hide();
            LogHost({{"tool", "IToolTalk_Shutdown"}});
            tool_->IToolTalk_Shutdown();
        } catch (const std::exception& e) {
            OnReport(-1, tr("The lesson did not close cleanly: %1").arg(e.what()));
        }
        tool_.reset();
    }
    if (manager_) {
        manager_->disconnect(this);
        manager_.reset();
    }
    current_ = -1;
}

void PlayerWindow::PlaceView() {
    if (!tool_) return;
    // The view takes the whole lesson area (twips); it scales its layout to fit, centred.
    const double tx = 1440.0 / mdi_->logicalDpiX(), ty = 1440.0 / mdi_->logicalDpiY();
    const QSize area = mdi_->viewport()->size();
    if (area.width() < 1 || area.height() < 1) return;
    tool_->IToolTalk_Move(0.0f, 0.0, area.width() * tx, area.height() * ty);
}

void PlayerWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // A narrower window (a small screen, a help page beside it) takes its width from the
    // lesson first: the lesson list keeps at most a quarter of it, its lines wrapping.
    auto* list = qobject_cast<QDockWidget*>(lessons_->parentWidget());
    if (list && event->size().width() < event->oldSize().width() &&
        list->width() > event->size().width() / 4)
        resizeDocks({list}, {std::max(event->size().width() / 4, list->minimumSizeHint().width())},
                    Qt::Horizontal);
    QTimer::singleShot(0, this, [this] {
        try {
            PlaceView();
        } catch (const std::exception&) {
        }
    });
}

void PlayerWindow::closeEvent(QCloseEvent* event) {
    if (author_ && !author_->MayClose()) {
        event->ignore();
        return;
    }
    if (auto settings = PlayerSettings()) {
        // The author's view is kept apart: its window is the learner's and the panel.
        settings->setValue(author_ ? "authorGeometry" : "geometry", saveGeometry());
        settings->setValue(author_ ? "authorState" : "state", saveState());
    }
    CloseLesson();
    SaveProgress();
    event->accept();
}

void PlayerWindow::OnReport(int code, const QString& text) {
    if (author_ && code >= 0) author_->ToolReported(code, text);
    QString line =
        code >= 0
            ? tr("[%1] %2").arg(code).arg(text.isEmpty() ? tr("(settings not applied)") : text)
            : text;
    reports_->appendPlainText(line);
    statusBar()->showMessage(line, 10000);
}

std::string PlayerWindow::ResourcePath(const QString& file) const {
    // Resource files come from the course: only files inside its support folder are opened.
    if (file.isEmpty() || QFileInfo(file).isAbsolute() ||
        file.split(QRegularExpression("[/\\\\]")).contains(".."))
        return {};
    // The folder's bytes: its name need not be UTF-8.
    const std::string path = course_.supportFolder + file.toStdString();
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) ? path : std::string();
}

void PlayerWindow::OnResourceState(const QString& name, int state, const QString& file) {
    QString key;
    for (const char* known : kResourceNames)
        if (name.compare(known, Qt::CaseInsensitive) == 0) key = known;
    auto it = resourceButtons_.find(key);
    if (state == 0) {
        if (it != resourceButtons_.end()) it->second->setEnabled(false);
        resourceFiles_.erase(key);
        if (key == "Learning Strategies" && help_->isVisible()) help_->hide();
        return;
    }
    if (!file.isEmpty()) resourceFiles_[key.isEmpty() ? name : key] = file;
    if (it != resourceButtons_.end()) it->second->setEnabled(!file.isEmpty());
    if (state == 2) {
        const std::string path = ResourcePath(file);
        if (path.empty()) {
            OnReport(-1, tr("%1: the file \"%2\" is not in the course.").arg(name, file));
            return;
        }
        // Opened by the lesson itself: shown beside the lesson, leaving the keyboard to it.
        help_->ShowFile(key.isEmpty() ? name : tr(key.toLatin1().constData()), path, false);
    }
}

void PlayerWindow::OnNavigation(const QString& name) {
    // Names of the navigation bar's buttons (docs/host-integration.md).
    int target = -1;
    if (name.compare("btnNextLesson", Qt::CaseInsensitive) == 0)
        target = current_ + 1;
    else if (name.compare("btnPrevLesson", Qt::CaseInsensitive) == 0)
        target = current_ - 1;
    else if (name.compare("btnLessonList", Qt::CaseInsensitive) == 0)
        return ShowLessonList();
    else if (name.compare("btnExit", Qt::CaseInsensitive) == 0) {
        close();
        return;
    }
    if (target >= 0 && target < int(course_.lessons.size())) {
        OpenLesson(target);
        return;
    }
    // The view has reset itself for the lesson it expected to leave and waits disabled: opened
    // again it resumes at the learner's turn, where showing it again would start it over.
    const int here = current_;
    if (here < 0 || !OpenLesson(here)) {
        if (tool_) {
            LogHost({{"tool", "IToolTalk_Show"}});
            tool_->IToolTalk_Show();
        }
    }
    statusBar()->showMessage(target < 0 && name.contains("Prev", Qt::CaseInsensitive)
                                 ? tr("This is the first lesson.")
                                 : tr("There is no lesson after this one."),
                             5000);
}

bool PlayerWindow::HostCall(const QString& which) {
    if (!tool_) return false;
    LogHost({{"tool", "IToolTalk_" + which.left(1).toUpper() + which.mid(1)}});
    try {
        if (which == "show") {
            tool_->IToolTalk_Show();
        } else if (which == "hide") {
            tool_->IToolTalk_Hide();
        } else if (which == "shutdown") {
            tool_->IToolTalk_Shutdown();
        } else {
            return false;
        }
    } catch (const std::exception& e) {
        OnReport(-1, tr("The lesson tool failed: %1").arg(e.what()));
    }
    return true;
}

void PlayerWindow::OnToolbar(const QString& name) {
    // The lesson's own toolbar holds the three resource buttons too: they open their pages.
    for (const char* known : kResourceNames) {
        if (name.compare(known, Qt::CaseInsensitive) != 0) continue;
        auto it = resourceFiles_.find(known);
        const std::string path =
            it == resourceFiles_.end() ? std::string() : ResourcePath(it->second);
        if (path.empty()) {
            statusBar()->showMessage(tr("This lesson has no %1 page.").arg(tr(known)), 5000);
        } else {
            help_->ShowFile(tr(known), path, true);
        }
        return;
    }
    statusBar()->showMessage(tr("Toolbar: %1").arg(name), 5000);
}

void PlayerWindow::ShowLessonList() {
    if (author_ && !author_->MayClose()) return;
    CloseLesson();
    lessons_->setFocus();
    statusBar()->showMessage(tr("Choose a lesson."));
}

void PlayerWindow::ShowShortcuts() {
    // The lesson's keys are the learner's (the defaults of src/settings/LearnerKeys.h, or what
    // they chose in Help > Change the keys); key names come from Qt, in the learner's language.
    const KeyMap keys = KeysDialog::Saved();
    auto key = [&keys](const char* id) {
        return "<b>" + KeysDialog::Shown(keys.at(id)).toHtmlEscaped() + "</b>";
    };
    auto fixed = [](QKeySequence sequence) {
        return "<b>" + sequence.toString(QKeySequence::NativeText).toHtmlEscaped() + "</b>";
    };
    auto row = [](const QString& keyText, const QString& action) {
        return "<tr><td>" + keyText + "</td><td>" + action + "</td></tr>";
    };
    const QString leftRight = key("back") + ", " + key("forward");
    const QString slowNormal = key("slowAudio") + ", " + key("normalAudio");
    QString text = "<p>" + tr("In a lesson:") + "</p><table>";
    text += row(key("play"), tr("Play / Stop"));
    text += row(leftRight, tr("Back / Forward one turn"));
    text += row(key("seeAll"), tr("See All"));
    text += row(slowNormal, tr("Slow / normal audio"));
    text += row(key("recordMode"), tr("Record mode on or off"));
    text += row(key("microphone"), tr("Microphone on or off"));
    text += row(key("slower") + ", " + key("faster"),
                tr("Slower / faster speech from the next play (0.5&times; to 1.5&times;, in steps "
                   "of 0.05)"));
    text += row(key("replay"), tr("This turn again"));
    text += row(key("loop"), tr("Loop this turn; again to end"));
    text +=
        row(key("shadow"), tr("Shadowing: turn after turn, a pause to repeat each; again to end"));
    text += row(key("compare"), tr("Compare: this turn, your recording, this turn again"));
    text += row(key("fullScreen"), tr("The clip full screen, and back"));
    text +=
        row(fixed(Qt::Key_Tab), tr("Move between buttons; %1 presses").arg(fixed(Qt::Key_Return)));
    text += "</table><p>" + tr("In See All:") + "</p><table>";
    text += row(leftRight, tr("Previous / next page"));
    text += row(key("seeAll"), tr("Back to the lesson"));
    text += row(slowNormal, tr("Slow / normal audio"));
    text += "</table><p>" + tr("Anywhere:") + "</p><table>";
    text += row(fixed(Qt::Key_F1), tr("This list"));
    text += row(fixed(QKeySequence(Qt::CTRL | Qt::Key_K)), tr("Change the keys"));
    text += row(fixed(QKeySequence::Quit), tr("Quit"));
    text += "</table><p>" + tr("A key does nothing while its button is greyed out.") + "</p>";
    QMessageBox::information(this, tr("Keyboard shortcuts"), text);
}

void PlayerWindow::ChangeKeys() {
    KeysDialog dialog(KeysDialog::Saved(), this);
    if (dialog.exec() != QDialog::Accepted) return;
    KeysDialog::Save(dialog.Keys());
    KeysDialog::Apply(dialog.Keys());
    statusBar()->showMessage(tr("The new keys work now."), 5000);
}

void PlayerWindow::ShowAuthorView(const QString& checkProgram) {
    if (author_) return;
    auto* dock = new QDockWidget(tr("Author"), this);
    dock->setObjectName("author");
    author_ = new AuthorPanel(course_, checkProgram, this, dock);
    dock->setWidget(author_);
    addDockWidget(Qt::RightDockWidgetArea, dock);
    dock->show();
    // As the author last left it; else room for the panel beside the lesson view. (The window
    // was saved with the panel: adding the panel again grew it past the screen at each start.)
    auto settings = PlayerSettings();
    if (!settings || !restoreGeometry(settings->value("authorGeometry").toByteArray()) ||
        !restoreState(settings->value("authorState").toByteArray())) {
        constexpr int kPanelWidth = 460;
        resize(width() + kPanelWidth, height());
        resizeDocks({dock}, {kPanelWidth}, Qt::Horizontal);
    }
    FitScreen();
    if (current_ >= 0 && tool_)
        author_->LessonOpened(course_.lessons[std::size_t(current_)], tool_);
}

}  // namespace orvane::player
