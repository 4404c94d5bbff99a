// The author's view beside the lesson (orvane-player --author): the lesson's sentences with
// their times, what is wrong with the lesson (the tool's reports, orvane-check's warnings and
// orvane-align's doubts, each with its file and line), and the edges of the selected sentence
// moved 50 ms at a time while the lesson view loops it, then saved into the lesson script.
//
// The sentence plays through the tool's author interface (host/IToolAuthor.h), which loops it
// through the path a click on its transcript link takes. The script is saved whole or not at
// all, with the file it replaces kept as SCRIPT.bak, changing only the AVSTART/AVEND lines of
// moved edges, and never over a file another program changed since the lesson was opened.
//
// Keys, while the main window is active: Ctrl+Left / Ctrl+Right the start 50 ms earlier /
// later, Ctrl+Shift+Left / Ctrl+Shift+Right the end, Ctrl+Up / Ctrl+Down the sentence before /
// after, Escape ends the loop, Ctrl+S saves.
#pragma once

#include <QJsonObject>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "PlayerManager.h"
#include "authoring/LessonProblems.h"
#include "authoring/TimingEdit.h"

class QLabel;
class QProcess;
class QPushButton;
class QTreeWidget;

namespace orvane {
class IToolAuthor;
class IToolTalk;
}  // namespace orvane

namespace orvane::player {

class AuthorPanel : public QWidget {
    Q_OBJECT
  public:
    // checkProgram: orvane-check, run on the lesson for its warnings (none when it is empty or
    // cannot run; the panel says so). shortcutsOn: the window the keys work in.
    AuthorPanel(const CourseData& course, QString checkProgram, QWidget* shortcutsOn,
                QWidget* parent = nullptr);
    ~AuthorPanel() override;

    // A report of the tool, as the host received it; kept for the lesson being opened.
    void ToolReported(int code, const QString& text);
    // The lesson is shown by the tool (which must outlive LessonClosed).
    void LessonOpened(const CourseData::Lesson& lesson, const std::shared_ptr<IToolTalk>& tool);
    void LessonClosed();
    // The lesson could not be opened (why: the tool's failure, as the player reports it): its
    // sentences and what is wrong with it are shown all the same, none of it playable.
    void LessonFailed(const CourseData::Lesson& lesson, const QString& why);
    // Before the lesson closes: with moved edges not saved, asks whether to save them; false
    // when the author chose to stay.
    bool MayClose();
    // For the player's test automation: what the panel shows and the tool plays.
    QJsonObject AutomationState() const;

  private:
    struct Problem {
        QString kind;  // "report", "warning", "doubt"
        ProblemPlace place;
        QString text;
    };
    void Nudge(SentenceEdge edge, int ms);
    void Select(int sentence);
    void StopLoop();
    bool Save();
    void RunCheck();
    void StopCheck();
    void CheckFinished();
    void ShowSentences();
    void ShowSentence(int k);
    void ShowProblems();
    void GoTo(int problem);
    void Say(const QString& text, bool trouble = false);
    int Selected() const;

    const CourseData& course_;
    QString checkProgram_;
    QString lessonFile_;      // relative to the course, as the checker names it
    std::string lessonPath_;  // the bytes of its path
    std::optional<TimingEdit> edit_;
    IToolAuthor* author_ = nullptr;
    std::vector<ToolReport> liveReports_;
    std::vector<Problem> problems_;  // orvane-check's warnings
    QString checkProblem_;
    QString failure_;  // why the lesson did not open; empty when it did
    bool checkDone_ = false;
    QProcess* check_ = nullptr;

    QLabel* title_ = nullptr;
    QTreeWidget* sentences_ = nullptr;
    QTreeWidget* problemList_ = nullptr;
    QLabel* status_ = nullptr;
    std::vector<QPushButton*> editButtons_;
    QPushButton* save_ = nullptr;
};

}  // namespace orvane::player
