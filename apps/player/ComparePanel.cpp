/*
 * Shows the model's voice and the learner's take of one turn together, with figures and a list of
 * the kept takes. A compare step from the manager or a choice in the list starts a reading; it
 * runs on a pool thread and its result is queued back to the application's thread, where a
 * generation number weeds out readings that have been overtaken. The stored voices then feed the
 * drawing, the figures and the timer that moves the playing mark. The reading code comes from a
 * module loaded at the first reading, so its path must be set before that.
 */
#include "ComparePanel.h"

#include <dlfcn.h>

#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QThreadPool>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>
#include <filesystem>
#include <mutex>

#include "Automation.h"
#include "HelpWindow.h"
#include "VoiceDrawing.h"

namespace orvane::player {
namespace {

// Gives 25 updates of the playing mark a second.
constexpr int kTickMs = 40;

// Paths are kept in the list and handed around as raw bytes, so a file name that is not valid text
// still leads back to the same file.
std::filesystem::path PathOf(const QByteArray& bytes) {
    return std::filesystem::path(bytes.toStdString());
}
QByteArray BytesOf(const std::filesystem::path& path) {
    return QByteArray(path.c_str(), qsizetype(path.native().size()));
}
QString Seconds(double s) {
    return QString::number(s, 'f', 2) + " s";
}

// Read on a pool thread without a lock, so it must not be set while a first reading may be under
// way.
QString& VoiceReadingModule() {
    static QString path;
    return path;
}

}  // namespace

void SetVoiceReadingModule(const QString& path) {
    // Has no effect once LoadVoiceReading has run, since the path is looked at a single time.
    VoiceReadingModule() = path;
}

ReadVoicesFunction LoadVoiceReading(std::string& error) {
    static std::once_flag once;
    static ReadVoicesFunction read = nullptr;
    static std::string problem;
    // Pool threads that arrive together wait here until the first has finished; after that the two
    // statics no longer change and can be read without a lock. A failure is kept as well: later
    // calls do not try again but return null with the same reason.
    std::call_once(once, [] {
        const QByteArray file = QFile::encodeName(VoiceReadingModule());
        // Never unloaded: what it made (the voices, the decoded clip) lives on in the panel.
        void* module = ::dlopen(file.constData(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (!module) {
            // Fetched at once, because another dl call could replace the text; it may also be
            // null.
            const char* why = ::dlerror();
            problem = "cannot load " + file.toStdString() + ": " + (why ? why : "unknown error");
            return;
        }
        // dlsym knows nothing of types, so the module's function must have exactly the signature
        // of ReadVoicesFunction.
        read = reinterpret_cast<ReadVoicesFunction>(::dlsym(module, "orvane_read_voices"));
        if (!read) problem = file.toStdString() + " has no orvane_read_voices";
    });
    error = problem;
    return read;
}

// The window owns the dock and the dock owns the panel, so the caller must not delete the pointer
// it gets.
ComparePanel* ComparePanel::AddTo(QMainWindow* window, QMenu* menu) {
    auto* dock = new QDockWidget(tr("Compare"), window);
    // QMainWindow tells docks apart by this name when it saves and restores its layout.
    dock->setObjectName("compare");
    auto* panel = new ComparePanel(dock);
    dock->setWidget(panel);
    window->addDockWidget(Qt::RightDockWidgetArea, dock);
    // Starts hidden; the first compare step opens it through OnStep, or the learner does from the
    // menu.
    dock->hide();
    menu->addAction(dock->toggleViewAction());
    return panel;
}

ComparePanel::ComparePanel(QDockWidget* dock) : QWidget(dock), dock_(dock) {
    setObjectName("comparePanel");
    auto* layout = new QVBoxLayout(this);
    title_ = new QLabel(tr("No turn compared yet."), this);
    title_->setObjectName("compareTitle");
    drawing_ = new VoiceDrawing(this);
    drawing_->setObjectName("compareDrawing");
    figures_ = new QLabel(this);
    figures_->setObjectName("compareFigures");
    figures_->setTextFormat(Qt::RichText);
    figures_->setWordWrap(true);
    message_ = new QLabel(this);
    message_->setObjectName("compareMessage");
    message_->setWordWrap(true);
    takes_ = new QTreeWidget(this);
    takes_->setObjectName("compareTakes");
    takes_->setRootIsDecorated(false);
    takes_->setHeaderLabels({tr("Your takes of this turn"), tr("Length")});
    takes_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    takes_->setMaximumHeight(150);
    best_ = new QPushButton(tr("Keep as &best"), this);
    best_->setObjectName("compareBest");
    best_->setToolTip(
        tr("Keep a copy of this take apart: the newest five are kept, and the best."));
    delete_ = new QPushButton(tr("&Delete take"), this);
    delete_->setObjectName("compareDelete");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(best_);
    buttons->addWidget(delete_);
    buttons->addStretch();
    layout->addWidget(title_);
    // The drawing alone has a stretch factor, so it takes the spare height.
    layout->addWidget(drawing_, 1);
    layout->addWidget(figures_);
    layout->addWidget(takes_);
    layout->addLayout(buttons);
    layout->addWidget(message_);

    // A take is read only when it differs from the one shown and a turn is set, so choosing the
    // same take again costs nothing. ListTakes blocks this signal while it refills the list, and
    // therefore sets the buttons itself.
    connect(takes_, &QTreeWidget::currentItemChanged, this, [this] {
        const QByteArray take = SelectedTake();
        // The slash makes the test match the whole file name: a take called mybest.wav is not
        // mistaken for the best one.
        best_->setEnabled(!take.isEmpty() && !take.endsWith("/best.wav"));
        delete_->setEnabled(!take.isEmpty());
        if (!take.isEmpty() && take != shownTake_ && turn_ >= 0) Analyse(take);
    });
    connect(best_, &QPushButton::clicked, this, &ComparePanel::MarkBest);
    connect(delete_, &QPushButton::clicked, this, &ComparePanel::DeleteTake);
    tick_.setInterval(kTickMs);
    connect(&tick_, &QTimer::timeout, this, &ComparePanel::Tick);
    best_->setEnabled(false);
    delete_->setEnabled(false);
}

void ComparePanel::SetManager(PlayerManager* manager) {
    // Drops all connections from the old manager to this panel, so its steps cannot reach the new
    // lesson's display.
    if (manager_) disconnect(manager_, nullptr, this, nullptr);
    manager_ = manager;
    Clear();
    if (!manager) return;
    connect(manager, &PlayerManager::compareStep, this, &ComparePanel::OnStep);
    connect(manager, &PlayerManager::takeKept, this, [this](int turn) {
        // A take of another turn does not belong in the list shown.
        if (turn != turn_) return;
        // A new take of the turn shown: drawn at once (the tool's recording file keeps its
        // name, so the next compare could not tell it from the last one by its path).
        shownTake_.clear();
        ListTakes();
        if (takes_->topLevelItemCount() > 0) {
            // ListTakes may already have made this row current with its signals blocked, and Qt
            // reports only a change. Going through null forces one, and the emptied shownTake_
            // lets the handler go on to Analyse.
            takes_->setCurrentItem(nullptr);
            takes_->setCurrentItem(takes_->topLevelItem(0));
        }
    });
}

void ComparePanel::Clear() {
    // Makes a reading that is still under way stale, so that Analysed drops its result instead of
    // filling the cleared panel.
    ++generation_;
    analysing_ = false;
    turn_ = -1;
    clip_.clear();
    slowFile_.clear();
    shownTake_.clear();
    voices_.reset();
    clipSound_.reset();
    clipSoundPath_.clear();
    step_ = "off";
    tick_.stop();
    drawing_->SetVoices(nullptr);
    drawing_->SetPlaying(std::nullopt, 0);
    title_->setText(tr("No turn compared yet."));
    figures_->clear();
    message_->clear();
    // By now turn_ is -1, so a selection change caused by the clearing cannot start a reading.
    takes_->clear();
}

void ComparePanel::OnStep(const QString& step, int turn, const QByteArray& clip, double modelStart,
                          double modelEnd, const QByteArray& slowFile, const QByteArray& take) {
    step_ = step;
    // Only the timer and the mark stop; the drawing, the figures and the turn stay for the learner
    // to look at.
    if (step == "off") {
        tick_.stop();
        drawing_->SetPlaying(std::nullopt, 0);
        return;
    }
    if (!dock_->isVisible()) ShowBeside();
    // The times are compared exactly, so the slightest change of the range counts as another
    // model.
    const bool sameModel = turn == turn_ && clip == clip_ && slowFile == slowFile_ &&
                           modelStart == modelStart_ && modelEnd == modelEnd_;
    if (!sameModel) {
        turn_ = turn;
        clip_ = clip;
        slowFile_ = slowFile;
        modelStart_ = modelStart;
        modelEnd_ = modelEnd;
        shownTake_.clear();
        title_->setText(tr("Turn %1: the model above, your take below").arg(turn + 1));
        ListTakes();
    }
    // A new model is read even without a take. For the same model a reading needs a take other
    // than the one shown, and it starts only on the step "model": when "model" and then "take"
    // come with the same file, the second starts nothing.
    if (!sameModel || (!take.isEmpty() && take != shownTake_ && step == "model")) Analyse(take);
    // Restarted at each step, so Tick measures from the start of the part now playing. It must run
    // before the first Tick, which draws at once without waiting for the timer.
    played_.start();
    Tick();
    tick_.start();
}

void ComparePanel::ShowBeside() {
    auto* window = qobject_cast<QMainWindow*>(dock_->parentWidget());
    // Such a window cannot grow, or has no lesson area to keep, so the dock simply takes its room
    // from inside.
    if (!window || window->isMaximized() || window->isFullScreen() || !window->centralWidget()) {
        dock_->show();
        return;
    }
    // The lesson area keeps its size (the view its scale, the transcript its lines): the window
    // grows by the panel, as far as the screen allows.
    const int keep = window->centralWidget()->width();
    const QScreen* screen = window->screen();
    const int frame = window->frameGeometry().width() - window->width();
    // The frame is taken off because resize counts without it: 1920 available and a frame of 10
    // leave 1910. A window of 1200 with a panel of 400 becomes 1600, but one of 1700 stops at
    // 1910. Without a screen the number is just too large to limit anything.
    const int room = screen ? screen->availableGeometry().width() - frame : 1 << 20;
    window->resize(std::min(window->width() + dock_->sizeHint().width(), room), window->height());
    dock_->show();
    // The docks are laid out on the next pass of the event loop: then the window is set to the
    // width that gives the lesson area its old width back, and a help page shown beside the
    // window moves out of the panel's way where the screen has room for it beside the grown
    // window. Where it has none, the page stays over the panel until the learner closes it:
    // placing it would narrow the window, and with it the lesson.
    QTimer::singleShot(0, this, [window, keep, room] {
        // If the lesson area was 800 wide and is now 790, the window grows by 10, or by less where
        // the room ends.
        const int delta = keep - window->centralWidget()->width();
        if (delta != 0)
            window->resize(std::clamp(window->width() + delta, 0, room), window->height());
        const QScreen* on = window->screen();
        if (!on) return;
        const QRect free = on->availableGeometry(), outer = window->frameGeometry();
        constexpr int kNarrowestPage = 360;
        // The page needs its width on one side alone: 200 free on the left and 300 on the right is
        // too little, while 420 on either side is enough.
        if (free.right() - outer.right() < kNarrowestPage &&
            outer.left() - free.left() < kNarrowestPage)
            return;
        for (HelpWindow* help : window->findChildren<HelpWindow*>())
            if (help->isVisible()) help->PlaceBesideParent();
    });
}

// Refills the list and keeps the given take selected, or else the one selected before. The old
// selection has to be read before the list is cleared. With the signals blocked no reading starts
// from here; a caller that wants one must start it.
void ComparePanel::ListTakes(const QByteArray& select) {
    const QByteArray keep = select.isEmpty() ? SelectedTake() : select;
    const QSignalBlocker quiet(takes_);
    takes_->clear();
    if (!manager_ || turn_ < 0) return;
    std::string error;
    const auto folder = manager_->TakesOf(turn_, error);
    if (!folder) {
        message_->setText(tr("Your takes cannot be listed: %1").arg(QString::fromStdString(error)));
        return;
    }
    std::vector<std::filesystem::path> files = folder->Takes();
    // Added last, so that row 0 is a numbered take whenever there is one. The label tests for
    // best.wav first, or a best take standing alone would be called the newest.
    if (auto best = folder->Best()) files.push_back(*best);
    for (std::size_t i = 0; i < files.size(); ++i) {
        const QString name = QFile::decodeName(BytesOf(files[i].filename()));
        MonoSound sound;
        std::string ignored;
        // The file is read just for its length. One that cannot be read still gets a row, with
        // "?", so it can be selected and deleted.
        const bool read = ReadWavFile(files[i], sound, ignored);
        QString label = name == "best.wav" ? tr("Best take (kept apart)")
                        : i == 0           ? tr("%1 (newest)").arg(name)
                                           : name;
        auto* item = new QTreeWidgetItem(takes_, {label, read ? Seconds(sound.Seconds()) : "?"});
        item->setData(0, Qt::UserRole, BytesOf(files[i]));
        if (BytesOf(files[i]) == keep) takes_->setCurrentItem(item);
    }
    // Reached when nothing was selected before or the take to keep is gone.
    if (!takes_->currentItem() && takes_->topLevelItemCount() > 0)
        takes_->setCurrentItem(takes_->topLevelItem(0));
    // Repeats the button rule of the selection handler, which did not run because of the blocked
    // signals.
    const QByteArray now = SelectedTake();
    best_->setEnabled(!now.isEmpty() && !now.endsWith("/best.wav"));
    delete_->setEnabled(!now.isEmpty());
}

QByteArray ComparePanel::SelectedTake() const {
    const QTreeWidgetItem* item = takes_->currentItem();
    return item ? item->data(0, Qt::UserRole).toByteArray() : QByteArray();
}

// Starts a reading of the current model with this take; an empty name means the model alone.
// Returns at once, and the result arrives later in Analysed.
void ComparePanel::Analyse(const QByteArray& takeFile) {
    shownTake_ = takeFile;
    // Each call overtakes the earlier ones, which run on but are no longer shown.
    const unsigned generation = ++generation_;
    analysing_ = true;
    message_->setText(tr("Reading both voices…"));
    // The worker gets copies of all it needs and never touches the panel's fields.
    const VoiceReadRequest request{clip_, modelStart_, modelEnd_, slowFile_, takeFile};
    // The clip decoded earlier is offered again only if it came from the same file.
    const std::shared_ptr<const ClipSound> cached = clipSoundPath_ == clip_ ? clipSound_ : nullptr;
    const QPointer<ComparePanel> self(this);
    QThreadPool::globalInstance()->start([self, generation, request, cached] {
        std::shared_ptr<const ClipSound> decoded = cached;
        std::string error;
        VoiceReadResult result;
        QString message;
        if (const ReadVoicesFunction read = LoadVoiceReading(error)) {
            result = read(request, decoded);
        } else {
            // A module that does not load is treated as a fault of the model, so its reason
            // reaches the message line.
            result.fault = VoiceReadResult::Fault::Model;
            result.error = error;
        }
        if (result.fault == VoiceReadResult::Fault::Model)
            message = tr("The model cannot be read: %1").arg(QString::fromStdString(result.error));
        else if (result.fault == VoiceReadResult::Fault::Take)
            message = tr("The take cannot be read: %1").arg(QString::fromStdString(result.error));
        // Queued to qApp and not to the panel, which may be gone by then. The pointer is tested
        // only there, on the thread where widgets live, so the panel cannot vanish between the
        // test and the call.
        QMetaObject::invokeMethod(
            qApp,
            [self, generation, voices = result.voices, decoded, clip = request.clip, message] {
                if (self) self->Analysed(generation, voices, decoded, clip, message);
            },
            Qt::QueuedConnection);
    });
}

void ComparePanel::Analysed(unsigned generation, std::shared_ptr<const ComparedVoices> voices,
                            std::shared_ptr<const ClipSound> clip, const QByteArray& clipPath,
                            const QString& error) {
    // Comes before the generation test on purpose: a decoded clip is stored with its own path and
    // stays useful even when the reading was overtaken. Nothing is stored while a slow file is
    // set.
    if (clip && slowFile_.isEmpty()) {
        clipSound_ = std::move(clip);
        clipSoundPath_ = clipPath;
    }
    // If two takes are picked quickly as readings 5 and 6, the result of 5 finds generation_ at 6
    // and is dropped, so a slow early reading cannot replace the later one.
    if (generation != generation_) return;
    analysing_ = false;
    // Null after a failed reading would empty the drawing and the figures, leaving the message to
    // say why.
    voices_ = std::move(voices);
    drawing_->SetVoices(voices_);
    message_->setText(error);
    ShowFigures();
    LogHost({{"host", "CompareAnalysed"}, {"ok", error.isEmpty()}});
}

void ComparePanel::ShowFigures() {
    if (!voices_) {
        figures_->clear();
        return;
    }
    const VoiceComparison& c = voices_->comparison;
    auto pitch = [](const VoiceProfile& p) {
        // The other two values are read without a test, so all three must be set together or not
        // at all.
        if (!p.pitchMin) return tr("no pitch found");
        return tr("%1–%2 Hz (median %3)")
            .arg(std::lround(*p.pitchMin))
            .arg(std::lround(*p.pitchMax))
            .arg(std::lround(*p.pitchMedian));
    };
    auto pauses = [](const VoiceProfile& p) {
        double total = 0;
        // Each pause is a pair of start and end: 0.5 to 0.8 and 1.2 to 1.4 are shown as "2 (0.50
        // s)".
        for (const auto& [a, b] : p.pauses) total += b - a;
        return p.pauses.empty() ? tr("none")
                                : tr("%n (%1)", "", int(p.pauses.size())).arg(Seconds(total));
    };
    const bool hasTake = !voices_->take.samples.empty();
    QString rows = QString("<tr><th></th><th>%1</th><th>%2</th></tr>").arg(tr("Model"), tr("You"));
    auto row = [&](const QString& what, const QString& model, const QString& take) {
        // The three texts are filled in by one call, so a percent sign and digit inside one of
        // them is not taken for a placeholder.
        rows += QString("<tr><td>%1</td><td>%2</td><td>%3</td></tr>")
                    .arg(what, model, hasTake ? take : QString("—"));
    };
    row(tr("Voiced"), Seconds(c.model.voiced), Seconds(c.take.voiced));
    row(tr("Pitch"), pitch(c.model), pitch(c.take));
    row(tr("Pauses"), pauses(c.model), pauses(c.take));
    QString after;
    if (hasTake) {
        // A ratio of 1.25 means that the learner voiced a quarter longer than the model; it is
        // empty when there is nothing to divide by.
        after = c.lengthRatio ? tr("Your voiced length is %1 × the model's.")
                                    .arg(QString::number(*c.lengthRatio, 'f', 2))
                              : tr("The model has no voiced part to measure against.");
        after += " " + (voices_->warp.GetKind() == TimeWarp::Kind::Warped
                            ? tr("Your take is lined up with the model sound by sound.")
                            : tr("Your take is lined up with the model as a whole."));
    } else {
        after = tr("No take of this turn yet: record one, then compare.");
    }
    // Only the closing sentence is escaped, because the rows carry their own tags.
    figures_->setText("<table cellspacing='4'>" + rows + "</table>" + after.toHtmlEscaped());
}

void ComparePanel::Tick() {
    // While the first reading runs there is nothing to mark. The clock has been running since the
    // step began, so the mark then appears at the current place and not at the start.
    if (!voices_ || step_ == "off") {
        drawing_->SetPlaying(std::nullopt, 0);
        return;
    }
    const double played = double(played_.elapsed()) / 1000.0;
    const bool take = step_ == "take";
    // Any step other than "take" is timed against the model.
    const double length = take ? voices_->take.Seconds() : voices_->model.Seconds();
    // Past the part's end the gap before the next part: nothing is playing.
    if (played > length) {
        drawing_->SetPlaying(std::nullopt, 0);
        return;
    }
    drawing_->SetPlaying(PlayingAt(step_.toStdString(), played, voices_->warp), take ? 1 : 0);
}

void ComparePanel::MarkBest() {
    const QByteArray take = SelectedTake();
    std::string error;
    auto folder = manager_ ? manager_->TakesOf(turn_, error) : std::nullopt;
    if (take.isEmpty() || !folder) return;
    const bool ok = folder->MarkBest(PathOf(take), error);
    message_->setText(ok ? tr("Kept as your best take of this turn.")
                         : tr("The take could not be kept: %1").arg(QString::fromStdString(error)));
    LogHost({{"host", "CompareMarkBest"}, {"ok", ok}});
    // The list is filled again because the best take may be new in it; passing the take keeps it
    // selected.
    ListTakes(take);
}

void ComparePanel::DeleteTake() {
    const QByteArray take = SelectedTake();
    std::string error;
    auto folder = manager_ ? manager_->TakesOf(turn_, error) : std::nullopt;
    if (take.isEmpty() || !folder) return;
    const bool ok = folder->Delete(PathOf(take), error);
    message_->setText(
        ok ? tr("The take was deleted.")
           : tr("The take could not be deleted: %1").arg(QString::fromStdString(error)));
    LogHost({{"host", "CompareDelete"}, {"ok", ok}});
    // The deleted take is no longer found, so the selection falls to the first row.
    ListTakes();
    // The drawing does not keep showing a take that is gone.
    if (ok && take == shownTake_) Analyse(SelectedTake());
}

QJsonObject ComparePanel::Dump() const {
    QJsonArray takes;
    for (int i = 0; i < takes_->topLevelItemCount(); ++i)
        takes.append(QFile::decodeName(BytesOf(
            PathOf(takes_->topLevelItem(i)->data(0, Qt::UserRole).toByteArray()).filename())));
    const QByteArray selected = SelectedTake();
    // "analysed" stays false while a newer reading is under way, even though the older voices are
    // still held, so a script can wait for it before it looks at the other values.
    return {
        {"shown", dock_->isVisible()},
        {"step", step_},
        {"turn", turn_},
        {"analysed", bool(voices_) && !analysing_},
        {"aligned", !voices_                                            ? ""
                    : voices_->warp.GetKind() == TimeWarp::Kind::Warped ? "warp"
                                                                        : "shift"},
        {"takes", takes},
        {"modelSeconds", voices_ ? voices_->model.Seconds() : 0.0},
        {"takeSeconds", voices_ ? voices_->take.Seconds() : 0.0},
        {"selected",
         selected.isEmpty() ? QString() : QFile::decodeName(BytesOf(PathOf(selected).filename()))},
        {"figures", figures_->text()},
        {"message", message_->text()}};
}

}  // namespace orvane::player
