/*
 * Lets an author retime the sentences of the open lesson script and lists what is wrong with it.
 * LessonOpened reads the script into edit_ and takes author_, the running tool's side, from the
 * tool; a nudge changes both, and Save writes edit_ back to disk. Row k of the table, sentence k
 * of edit_ and sentence k of the tool must be the same sentence. RunCheck starts a checker process
 * whose answer arrives later in CheckFinished, and ShowProblems rebuilds the list from all
 * sources. LessonClosed resets the state and must run before the tool goes away.
 */
#include "AuthorPanel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <fstream>
#include <iterator>

#include "AtomicFile.h"
#include "course/TextDecoding.h"
#include "host/IToolAuthor.h"
#include "host/IToolTalk.h"
#include "util/Number.h"

namespace orvane::player {
namespace {

// The button captions and tips spell out 50, so they must change along with this value.
constexpr int kStepMs = 50;

QString Text(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

// Ten significant digits keep long millisecond positions readable: 3723500 stays "3723500", where
// the default of six would give "3.7235e+06".
QString Position(double value) {
    return QString::number(value, 'g', 10);
}

// Only a value equal to 1 means milliseconds. A missing setting, text that is no number and any
// other number all mean seconds.
TimeUnit CourseUnit(const CourseData& course) {
    auto it = course.settings.find("MOVQELMOVIE.TIMEFORMAT");
    if (it == course.settings.end()) return TimeUnit::Seconds;
    std::optional<double> n = ParseDecimal(it->second);
    return n && *n == 1 ? TimeUnit::Milliseconds : TimeUnit::Seconds;
}

// Binary mode keeps line ends as they are on disk. Save relies on that, as it hands these bytes
// over for comparison with the file. An empty file reads as success with no bytes.
bool ReadBytes(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace

// Builds the widgets with the edit buttons disabled; LessonOpened enables them once a tool that
// can play sentences is there.
AuthorPanel::AuthorPanel(const CourseData& course, QString checkProgram, QWidget* shortcutsOn,
                         QWidget* parent)
    : QWidget(parent), course_(course), checkProgram_(std::move(checkProgram)) {
    setObjectName("authorPanel");
    auto* layout = new QVBoxLayout(this);
    title_ = new QLabel(tr("No lesson is open."), this);
    title_->setWordWrap(true);
    layout->addWidget(title_);

    sentences_ = new QTreeWidget(this);
    sentences_->setObjectName("authorSentences");
    sentences_->setHeaderLabels({tr("Line"), tr("Actor"), tr("Sentence"), tr("Start"), tr("End")});
    sentences_->setRootIsDecorated(false);
    sentences_->setUniformRowHeights(true);
    sentences_->setSelectionMode(QAbstractItemView::SingleSelection);
    sentences_->header()->setStretchLastSection(false);
    sentences_->header()->setSectionResizeMode(2, QHeaderView::Stretch);
    // Selecting a row is what starts its loop. The item is null when the current row goes away,
    // and then nothing is to be played.
    connect(sentences_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item) Select(sentences_->indexOfTopLevelItem(item));
    });
    layout->addWidget(sentences_, 3);

    auto* buttons = new QHBoxLayout;
    // Makes a button and, when keys is not empty, a shortcut for the same action. The shortcut
    // calls the action itself and not the button, so a disabled button does not stop it: the
    // actions have to check edit_ and author_ on their own.
    auto button = [&](const char* name, const QString& text, const QString& tip, QKeySequence keys,
                      auto action) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setToolTip(keys.isEmpty() ? tip
                                     : tip + " (" + keys.toString(QKeySequence::NativeText) + ")");
        connect(b, &QPushButton::clicked, this, action);
        if (!keys.isEmpty()) {
            // Put on shortcutsOn, the keys also work while the focus is outside this panel.
            auto* shortcut = new QShortcut(keys, shortcutsOn ? shortcutsOn : this);
            connect(shortcut, &QShortcut::activated, this, action);
            // A shortcut owned by another widget would outlive the panel, so it is deleted when
            // the panel is.
            connect(this, &QObject::destroyed, shortcut, &QObject::deleteLater);
        }
        buttons->addWidget(b);
        return b;
    };
    editButtons_.push_back(button(
        "authorStartEarlier", tr("Start −50"), tr("Start the sentence 50 ms earlier"),
        QKeySequence(Qt::CTRL | Qt::Key_Left), [this] { Nudge(SentenceEdge::Start, -kStepMs); }));
    editButtons_.push_back(button(
        "authorStartLater", tr("Start +50"), tr("Start the sentence 50 ms later"),
        QKeySequence(Qt::CTRL | Qt::Key_Right), [this] { Nudge(SentenceEdge::Start, kStepMs); }));
    editButtons_.push_back(button("authorEndEarlier", tr("End −50"),
                                  tr("End the sentence 50 ms earlier"),
                                  QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Left),
                                  [this] { Nudge(SentenceEdge::End, -kStepMs); }));
    editButtons_.push_back(button("authorEndLater", tr("End +50"),
                                  tr("End the sentence 50 ms later"),
                                  QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Right),
                                  [this] { Nudge(SentenceEdge::End, kStepMs); }));
    // Selecting the row that is already current goes straight to the loop call, which starts the
    // sentence again after a Stop.
    editButtons_.push_back(button("authorLoop", tr("Loop"), tr("Play the sentence over and over"),
                                  QKeySequence(), [this] { Select(Selected()); }));
    editButtons_.push_back(button("authorStop", tr("Stop"), tr("End the loop"),
                                  QKeySequence(Qt::Key_Escape), [this] { StopLoop(); }));
    save_ = button("authorSave", tr("Save"), tr("Write the moved times into the lesson script"),
                   QKeySequence::Save, [this] { Save(); });
    editButtons_.push_back(save_);
    for (int step : {-1, 1}) {
        auto* shortcut =
            new QShortcut(QKeySequence(Qt::CTRL | (step < 0 ? Qt::Key_Up : Qt::Key_Down)),
                          shortcutsOn ? shortcutsOn : this);
        // With no row selected Selected() is -1, so Ctrl+Down goes to row 0 while Ctrl+Up gives -2
        // and is dropped. At either end of the table the selection stays put.
        connect(shortcut, &QShortcut::activated, this, [this, step] {
            const int next = Selected() + step;
            if (next >= 0 && next < sentences_->topLevelItemCount())
                sentences_->setCurrentItem(sentences_->topLevelItem(next));
        });
        connect(this, &QObject::destroyed, shortcut, &QObject::deleteLater);
    }
    layout->addLayout(buttons);

    status_ = new QLabel(this);
    status_->setObjectName("authorStatus");
    status_->setWordWrap(true);
    layout->addWidget(status_);

    layout->addWidget(new QLabel(tr("What is wrong with the lesson (click to go there):"), this));
    problemList_ = new QTreeWidget(this);
    problemList_->setObjectName("authorProblems");
    problemList_->setHeaderLabels({tr("Where"), tr("What")});
    problemList_->setRootIsDecorated(false);
    problemList_->setWordWrap(true);
    connect(problemList_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { GoTo(problemList_->indexOfTopLevelItem(item)); });
    // Clicks come through the connection above; this one serves the keyboard, where Enter
    // activates the current item.
    connect(problemList_, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { GoTo(problemList_->indexOfTopLevelItem(item)); });
    layout->addWidget(problemList_, 2);
    for (QPushButton* b : editButtons_) b->setEnabled(false);
}

// The child widgets still exist here, as QWidget's destructor deletes them later, so LessonClosed
// may use them. It also ends a checker that is still running.
AuthorPanel::~AuthorPanel() {
    LessonClosed();
}

// A report can come before LessonOpened has set edit_, while the tool loads. It is kept then and
// shown by the ShowProblems calls in RunCheck.
void AuthorPanel::ToolReported(int code, const QString& text) {
    liveReports_.push_back({code, text.toStdString()});
    if (edit_) ShowProblems();
}

// Leaves the lesson in one of three states: not readable (no edit_), readable but not editable
// (edit_ without author_), or editable (both). Sentences and problems are shown in the last two.
void AuthorPanel::LessonOpened(const CourseData::Lesson& lesson,
                               const std::shared_ptr<IToolTalk>& tool) {
    lessonPath_ = lesson.path;
    // The path is kept as raw bytes for opening the file and decoded for display. lessonFile_,
    // relative to the course folder, is also the name that GoTo compares problem places with.
    const QString path = QFile::decodeName(QByteArray::fromStdString(lesson.path));
    lessonFile_ = QDir(course_.folder).relativeFilePath(path);
    title_->setText(tr("Lesson script: %1").arg(lessonFile_));
    std::string bytes;
    if (!ReadBytes(lessonPath_, bytes)) {
        Say(tr("%1 cannot be read: its times cannot be changed here.").arg(lessonFile_), true);
        return;
    }
    edit_.emplace(std::move(bytes), CourseUnit(course_));
    // This pointer does not keep the tool alive. A null tool, or one without the author interface,
    // gives null here and takes the first branch below.
    author_ = dynamic_cast<IToolAuthor*>(tool.get());
    const int count = int(edit_->Sentences().size());
    if (!author_) {
        Say(tr("This lesson tool cannot play a sentence for the author: times cannot be "
               "changed here."),
            true);
    } else if (author_->IToolAuthor_SentenceCount() != count) {
        Say(tr("The lesson as shown has %1 sentences and its file %2 (a VIDEO line without a "
               "clip ends the reading): times cannot be changed here.")
                .arg(author_->IToolAuthor_SentenceCount())
                .arg(count),
            true);
        // With different counts, index k could mean another sentence in the tool than in the file,
        // and a nudge would move the wrong one. Dropping author_ turns editing off while the table
        // and the checks still work.
        author_ = nullptr;
    } else {
        Say(tr("Choose a sentence: it plays over and over while you move its start and end."));
    }
    for (QPushButton* b : editButtons_) b->setEnabled(author_ != nullptr);
    ShowSentences();
    RunCheck();
}

// Ends a running check without taking its answer; does nothing when there is none.
void AuthorPanel::StopCheck() {
    if (!check_) return;
    // Must come before the kill: the wait below can emit finished, and CheckFinished would then
    // set check_ to null while it is still used here.
    check_->disconnect(this);
    check_->kill();
    check_->waitForFinished(2000);
    check_->deleteLater();
    check_ = nullptr;
}

// May be called with no lesson open, as LessonFailed and the destructor do without asking.
void AuthorPanel::LessonClosed() {
    StopCheck();
    author_ = nullptr;
    // Reset before the table is cleared, so that a change of the current row during the clearing
    // finds no edit_ and Select returns at once.
    edit_.reset();
    liveReports_.clear();
    problems_.clear();
    checkProblem_.clear();
    failure_.clear();
    checkDone_ = false;
    if (!sentences_) return;
    sentences_->clear();
    problemList_->clear();
    title_->setText(tr("No lesson is open."));
    status_->clear();
    for (QPushButton* b : editButtons_) b->setEnabled(false);
}

// Shows a script whose lesson did not open. author_ stays null, so the rows can be selected and
// problems followed to them, but no time can be moved.
void AuthorPanel::LessonFailed(const CourseData::Lesson& lesson, const QString& why) {
    LessonClosed();
    lessonPath_ = lesson.path;
    const QString path = QFile::decodeName(QByteArray::fromStdString(lesson.path));
    lessonFile_ = QDir(course_.folder).relativeFilePath(path);
    title_->setText(tr("Lesson script: %1 (not opened)").arg(lessonFile_));
    failure_ = why;
    std::string bytes;
    if (ReadBytes(lessonPath_, bytes)) edit_.emplace(std::move(bytes), CourseUnit(course_));
    Say(tr("The lesson could not be opened: mend what is listed below in a text editor, then "
           "open the lesson again."),
        true);
    ShowSentences();
    if (edit_) {
        RunCheck();
    } else {
        // Nothing for the checker to read either.
        checkDone_ = true;
        ShowProblems();
    }
}

// True when the caller may go on closing. Choosing Save passes on Save's result, so a failed save
// keeps the lesson open with its moved times.
bool AuthorPanel::MayClose() {
    if (!edit_ || !edit_->Changed()) return true;
    const auto answer = QMessageBox::question(
        this, tr("Moved times not saved"),
        tr("%n sentence(s) of %1 have new times that are not saved. Save them?", "",
           edit_->MovedSentences())
            .arg(lessonFile_),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (answer == QMessageBox::Cancel) return false;
    if (answer == QMessageBox::Save) return Save();
    return true;
}

int AuthorPanel::Selected() const {
    QTreeWidgetItem* item = sentences_->currentItem();
    return item ? sentences_->indexOfTopLevelItem(item) : -1;
}

// Plays the sentence over and over and makes its row the current one. An index out of range, such
// as the -1 of an empty selection, is ignored.
void AuthorPanel::Select(int sentence) {
    if (!edit_ || sentence < 0 || sentence >= int(edit_->Sentences().size())) return;
    // For a new row the work happens in two passes: setCurrentItem emits currentItemChanged, whose
    // handler calls Select again, and that second pass finds the row current and starts the loop.
    if (Selected() != sentence) {
        // Changing the current row comes back here.
        sentences_->setCurrentItem(sentences_->topLevelItem(sentence));
        return;
    }
    sentences_->scrollToItem(sentences_->topLevelItem(sentence));
    if (author_ && !author_->IToolAuthor_LoopSentence(sentence))
        Say(tr("The lesson cannot play this sentence now."), true);
}

// The tool takes -1 as no sentence. The row stays selected, so Loop can start it again.
void AuthorPanel::StopLoop() {
    if (author_) author_->IToolAuthor_LoopSentence(-1);
}

// Moves one edge of the selected sentence by ms, negative for earlier, first in edit_ and then in
// the tool. Nothing is written to disk until Save.
void AuthorPanel::Nudge(SentenceEdge edge, int ms) {
    const int k = Selected();
    if (!edit_ || !author_) return;
    if (k < 0) {
        Say(tr("Choose a sentence first."));
        return;
    }
    std::string why;
    // edit_ goes first because it can refuse the move and give a reason; the tool then hears only
    // of moves it accepted.
    if (!edit_->Move(std::size_t(k), edge, ms, why)) {
        Say(tr("Not moved: %1.").arg(Text(why)), true);
        return;
    }
    const ScriptSentence& s = edit_->Sentences()[std::size_t(k)];
    // If the tool refuses, the opposite move undoes the change in edit_. Without it the table and
    // a later save would hold times that the lesson does not play.
    if (!author_->IToolAuthor_SetSentenceTimes(k, s.start, s.end)) {
        edit_->Move(std::size_t(k), edge, -ms, why);
        Say(tr("The lesson did not take the new times."), true);
        return;
    }
    // Starts the loop only when another sentence or none is looping, so repeated nudges do not
    // restart it each time.
    if (author_->IToolAuthor_LoopedSentence() != k) author_->IToolAuthor_LoopSentence(k);
    ShowSentence(k);
    Say(tr("Sentence %1 now plays %2 to %3. %n sentence(s) moved, not saved.", "",
           edit_->MovedSentences())
            .arg(k + 1)
            .arg(Position(s.start), Position(s.end)));
    // The doubts in the list depend on which sentences have moved, so the list is rebuilt after
    // each nudge.
    ShowProblems();
}

// True when nothing is left unsaved, which includes the case of no moved time. MayClose builds on
// this result.
bool AuthorPanel::Save() {
    if (!edit_) return false;
    if (!edit_->Changed()) {
        Say(tr("Nothing to save: no time was moved."));
        return true;
    }
    const std::string bytes = edit_->Rewrite();
    const std::string backup = lessonPath_ + ".bak";
    std::string error;
    // edit_->Bytes() is the script as it was last read or saved. Passing it along lets a change
    // made by another program since then be noticed instead of overwritten.
    switch (ReplaceFileIfUnchanged(lessonPath_, edit_->Bytes(), bytes, backup, error)) {
        case SaveResult::Saved: {
            // Copied before Rebase, since DoubtsAfterSave needs the sentences of both the old and
            // the new script to carry each doubt over.
            const std::vector<ScriptSentence> before = edit_->Sentences();
            // From here on the saved bytes are the base, so the next save compares the disk with
            // them and not with the script first opened.
            edit_->Rebase(bytes);
            ShowSentences();
            QString said =
                tr("Saved %1; the file before is %2.")
                    .arg(
                        lessonFile_,
                        QFileInfo(QFile::decodeName(QByteArray::fromStdString(backup))).fileName());
            // The aligner's doubts name script lines, which a save can move.
            const std::string doubtsFile = lessonPath_ + std::string(kDoubtsSuffix);
            std::string doubts;
            if (ReadBytes(doubtsFile, doubts)) {
                const std::string kept =
                    WriteDoubts(DoubtsAfterSave(ReadDoubts(doubts), before, edit_->Sentences()));
                std::string why;
                // The doubts file is written only if its text changes. A failure here is added to
                // the message, but the save still counts, because the script itself is already on
                // disk.
                if (kept != doubts && !WriteFileAtomically(doubtsFile, kept, true, why))
                    said += " " + tr("The aligner's doubts could not be moved with their "
                                     "sentences: %1.")
                                      .arg(Text(why));
            }
            Say(said);
            // The warnings name lines of the script before the save, so the checker has to read
            // the new one.
            RunCheck();
            return true;
        }
        case SaveResult::ChangedOnDisk:
            Say(tr("Not saved: %1 was changed on disk since the lesson was opened, and saving "
                   "would undo that change. Open the lesson again to see it (the times moved "
                   "here are then lost).")
                    .arg(lessonFile_),
                true);
            return false;
        case SaveResult::Failed:
            break;
    }
    Say(tr("Not saved: %1.").arg(Text(error)), true);
    return false;
}

// Starts a new check and returns without waiting for it. An older check is stopped first, so that
// its late answer cannot be taken for that of the script now on disk.
void AuthorPanel::RunCheck() {
    StopCheck();
    checkDone_ = false;
    checkProblem_.clear();
    // A missing checker counts as a finished check with a problem text: the list then shows why
    // there are no warnings instead of waiting.
    if (checkProgram_.isEmpty() || !QFileInfo(checkProgram_).isExecutable()) {
        checkProblem_ =
            tr("orvane-check was not found beside the player: its warnings are not "
               "shown");
        checkDone_ = true;
        ShowProblems();
        return;
    }
    check_ = new QProcess(this);
    connect(check_, &QProcess::finished, this, &AuthorPanel::CheckFinished);
    connect(check_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // A process that cannot start emits no finished signal, so that case must be closed here.
        // After a crash finished does follow, and CheckFinished deals with it.
        if (error != QProcess::FailedToStart) return;
        checkProblem_ = tr("orvane-check could not start: %1").arg(check_->errorString());
        checkDone_ = true;
        ShowProblems();
    });
    check_->start(checkProgram_,
                  {course_.folder, QFileInfo(lessonFile_).fileName(), QStringLiteral("--json")});
    // Shows the note that a check is running, along with what is known already.
    ShowProblems();
}

// Takes the checker's answer. The output is read before check_ is let go, and the process is freed
// with deleteLater because this runs inside its own signal.
void AuthorPanel::CheckFinished() {
    const QByteArray out = check_->readAllStandardOutput();
    const QString err = QString::fromLocal8Bit(check_->readAllStandardError()).trimmed();
    // A crash becomes -1, which falls outside the accepted 0 and 1 below.
    const int status = check_->exitStatus() == QProcess::NormalExit ? check_->exitCode() : -1;
    check_->deleteLater();
    check_ = nullptr;
    checkDone_ = true;
    QJsonParseError parseError;
    // The JSON is taken from the first line of the output. Text that does not parse gives an empty
    // object, which the test below treats as a failed check.
    const QJsonObject result =
        QJsonDocument::fromJson(out.left(out.indexOf('\n')), &parseError).object();
    if (status < 0 || status > 1 || result.isEmpty()) {
        checkProblem_ = tr("orvane-check did not check the lesson: %1")
                            .arg(err.isEmpty() ? tr("status %1").arg(status) : err);
        ShowProblems();
        return;
    }
    // The checker's reports are those of the same load: they stand for the tool's own.
    std::vector<ToolReport> reports;
    for (const QJsonValue& r : result.value("reports").toArray())
        reports.push_back({r["code"].toInt(), r["text"].toString().toStdString()});
    // Live reports missing from the checker's list are added at its end: checker A, B and live B,
    // C give A, B, C. The comparison runs over the growing list, so a live report that came twice
    // is added once.
    for (const ToolReport& live : liveReports_) {
        bool known = false;
        for (const ToolReport& r : reports)
            known = known || (r.code == live.code && r.text == live.text);
        if (!known) reports.push_back(live);
    }
    liveReports_ = std::move(reports);
    problems_.clear();
    for (const QJsonValue& w : result.value("warnings").toArray())
        problems_.push_back({"warning",
                             {w["file"].toString().toStdString(), w["line"].toInt()},
                             w["text"].toString()});
    ShowProblems();
}

// Rebuilds the whole table, keeping the selected row by its index.
void AuthorPanel::ShowSentences() {
    // Without the blocker, clearing the rows and setting the current one would reach Select and
    // start a loop merely because the table was redrawn.
    QSignalBlocker quiet(sentences_);
    const int selected = Selected();
    sentences_->clear();
    if (!edit_) return;
    for (std::size_t k = 0; k < edit_->Sentences().size(); ++k) {
        // The item adds itself at the end of the tree, which makes it row k; ShowSentence looks it
        // up there.
        new QTreeWidgetItem(sentences_);
        ShowSentence(int(k));
    }
    if (selected >= 0 && selected < sentences_->topLevelItemCount())
        sentences_->setCurrentItem(sentences_->topLevelItem(selected));
    for (int c : {0, 1, 3, 4}) sentences_->resizeColumnToContents(c);
}

// Refreshes row k alone, which is enough after a nudge and leaves the selection as it is.
void AuthorPanel::ShowSentence(int k) {
    QTreeWidgetItem* item = sentences_->topLevelItem(k);
    if (!item || !edit_) return;
    const ScriptSentence& s = edit_->Sentences()[std::size_t(k)];
    item->setText(0, QString::number(s.actorLine));
    item->setText(1, Text(s.actor));
    item->setText(2, Text(s.text));
    // A time that was moved and not yet saved carries a dot and bold type; startMovedMs or
    // endMovedMs of 0 shows it plain.
    item->setText(3, Position(s.start) + (s.startMovedMs ? " •" : ""));
    item->setText(4, Position(s.end) + (s.endMovedMs ? " •" : ""));
    for (int c : {3, 4}) {
        QFont font = item->font(c);
        font.setBold(c == 3 ? s.startMovedMs != 0 : s.endMovedMs != 0);
        item->setFont(c, font);
    }
    // A startLine or endLine of 0 stands for a time that has no line of its own in the script.
    item->setToolTip(3, s.startLine ? tr("AVSTART on line %1").arg(s.startLine)
                                    : tr("no AVSTART line: one is added when saved"));
    item->setToolTip(4, s.endLine ? tr("AVEND on line %1").arg(s.endLine)
                                  : tr("no AVEND line: one is added when saved"));
    for (int c : {3, 4}) sentences_->resizeColumnToContents(c);
}

// Rebuilds the list from its sources in a fixed order: the reason the lesson did not open,
// reports, warnings, doubts, notes. The bytes of edit_ are used, not the moved times, so line
// numbers match the file on disk as it was read.
void AuthorPanel::ShowProblems() {
    if (!problemList_) return;
    std::vector<Problem> shown;
    if (edit_) {
        const std::vector<std::string> lines = SplitLines(DecodeCourseText(edit_->Bytes()));
        // places[i] belongs to liveReports_[i]: the loop below needs one place per report, in the
        // same order.
        const std::vector<ProblemPlace> places =
            PlaceReports(liveReports_, lines, lessonFile_.toStdString());
        for (std::size_t i = 0; i < liveReports_.size(); ++i)
            shown.push_back(
                {"report", places[i],
                 tr("[%1] %2")
                     .arg(liveReports_[i].code)
                     .arg(liveReports_[i].text.empty() ? tr("the settings were not applied")
                                                       : Text(liveReports_[i].text))});
    }
    if (!failure_.isEmpty()) {
        // Placed as a report of the script is: at the line it names.
        const std::vector<std::string> lines =
            edit_ ? SplitLines(DecodeCourseText(edit_->Bytes())) : std::vector<std::string>();
        Problem failure;
        failure.kind = "report";
        failure.place =
            PlaceReports({{12, failure_.toStdString()}}, lines, lessonFile_.toStdString())[0];
        failure.text = tr("not opened: %1").arg(failure_);
        shown.insert(shown.begin(), std::move(failure));
    }
    shown.insert(shown.end(), problems_.begin(), problems_.end());
    std::string doubts;
    // Read afresh at each call, so a rewritten doubts file shows at the next refresh. No such file
    // means no doubts.
    if (edit_ && ReadBytes(lessonPath_ + std::string(kDoubtsSuffix), doubts)) {
        for (const ScriptDoubt& d : ReadDoubts(doubts)) {
            QString text = Text(d.text);
            // Finds the sentence a doubt's line belongs to, so that the author can see which
            // doubts concern times already changed in this session. A negative index means that
            // the line belongs to none.
            const int k = edit_->SentenceOfLine(d.line);
            if (k >= 0 && edit_->Sentences()[std::size_t(k)].Moved())
                text += tr(" (its times were moved here since)");
            shown.push_back({"doubt", {lessonFile_.toStdString(), d.line}, text});
        }
    }
    // A note has no place in a file. (Built as a named value: GCC 12 takes the braced
    // temporary's empty place for an uninitialised one.)
    const auto note = [&shown](const QString& text) {
        Problem p;
        p.kind = "note";
        p.text = text;
        shown.push_back(std::move(p));
    };
    if (!checkDone_) note(tr("orvane-check is reading the lesson..."));
    if (!checkProblem_.isEmpty()) note(checkProblem_);

    problemList_->clear();
    for (const Problem& p : shown) {
        auto* item = new QTreeWidgetItem(problemList_);
        const QString file = Text(p.place.file);
        // A place without a line shows the file name alone, and a note, which has no file, leaves
        // the column empty.
        item->setText(0, p.place.line > 0 ? file + ":" + QString::number(p.place.line) : file);
        const QString kind = p.kind == "report"    ? tr("report")
                             : p.kind == "warning" ? tr("warning")
                             : p.kind == "doubt"   ? tr("aligner")
                                                   : QString();
        item->setText(1, kind.isEmpty() ? p.text : kind + ": " + p.text);
        item->setToolTip(1, p.text);
        // GoTo reads the file and line back from these roles, and AutomationState all three, so
        // the numbering must stay the same in all places. The kind is kept untranslated here,
        // unlike the text in column 1.
        item->setData(0, Qt::UserRole, p.kind);
        item->setData(0, Qt::UserRole + 1, file);
        item->setData(0, Qt::UserRole + 2, p.place.line);
    }
    problemList_->resizeColumnToContents(0);
}

// Follows a problem to its sentence when it lies in the open script. For another file, or a place
// without a line, it only says where to look, and for a note it does nothing.
void AuthorPanel::GoTo(int problem) {
    QTreeWidgetItem* item = problemList_->topLevelItem(problem);
    if (!item || !edit_) return;
    const QString file = item->data(0, Qt::UserRole + 1).toString();
    const int line = item->data(0, Qt::UserRole + 2).toInt();
    if (file != lessonFile_ || line <= 0) {
        if (!file.isEmpty())
            Say(line > 0 ? tr("See %1, line %2, in a text editor.").arg(file).arg(line)
                         : tr("See %1 in a text editor.").arg(file));
        return;
    }
    const int k = edit_->SentenceOfLine(line);
    if (k < 0) {
        Say(tr("Line %1 comes before the first sentence: see it in a text editor.").arg(line));
        return;
    }
    // Selecting also starts the loop when the lesson can be played; without author_ it just shows
    // the row.
    Select(k);
}

// Each message replaces the one before, and the style is set anew each time so that the red of a
// trouble does not stay on the next plain message.
void AuthorPanel::Say(const QString& text, bool trouble) {
    status_->setText(text);
    status_->setStyleSheet(trouble ? "color: #b00020;" : QString());
}

// Gives the panel's state as JSON, partly from the data and partly from the widgets, so the status
// and the problems are those the author sees.
QJsonObject AuthorPanel::AutomationState() const {
    QJsonArray sentences;
    if (edit_) {
        for (std::size_t k = 0; k < edit_->Sentences().size(); ++k) {
            const ScriptSentence& s = edit_->Sentences()[k];
            QJsonObject entry{
                {"line", s.actorLine}, {"start", s.start}, {"end", s.end}, {"moved", s.Moved()}};
            double start = 0, end = 0;
            // The tool's own times stand beside those of edit_, which lets a reader compare what
            // is played with what would be saved. They are left out when there is no author_ or it
            // gives none.
            if (author_ && author_->IToolAuthor_SentenceTimes(int(k), start, end)) {
                entry["playStart"] = start;
                entry["playEnd"] = end;
            }
            sentences.push_back(entry);
        }
    }
    QJsonArray problems;
    for (int i = 0; i < problemList_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = problemList_->topLevelItem(i);
        problems.push_back(QJsonObject{{"kind", item->data(0, Qt::UserRole).toString()},
                                       {"file", item->data(0, Qt::UserRole + 1).toString()},
                                       {"line", item->data(0, Qt::UserRole + 2).toInt()},
                                       {"text", item->text(1)}});
    }
    return {{"lesson", lessonFile_},
            {"editable", author_ != nullptr},
            {"selected", Selected()},
            {"looped", author_ ? author_->IToolAuthor_LoopedSentence() : -1},
            {"moved", edit_ ? edit_->MovedSentences() : 0},
            {"status", status_->text()},
            {"checkDone", checkDone_},
            {"sentences", sentences},
            {"problems", problems}};
}

}  // namespace orvane::player
