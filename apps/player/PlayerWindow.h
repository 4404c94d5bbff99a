// The course player's main window: the lesson list, the host's three resource buttons, a
// status area for the tool's reports, and the MDI area in which the tool's view lives.
#pragma once

#include <QMainWindow>
#include <map>
#include <memory>
#include <string>

#include "PlayerManager.h"

class QListWidget;
class QMdiArea;
class QPlainTextEdit;
class QTimer;
class QToolBar;
class QToolButton;

namespace orvane {
class IToolTalk;
class ToolLibrary;
}  // namespace orvane

namespace orvane::player {

class AuthorPanel;
class ComparePanel;
class HelpWindow;
class ProgressFile;

class PlayerWindow : public QMainWindow {
    Q_OBJECT
  public:
    PlayerWindow(std::unique_ptr<ToolLibrary> library, CourseData course);
    ~PlayerWindow() override;

    // Opens the lesson at this index of the course (closing the one shown). False when the
    // lesson could not be started; the reason is in the status area. The load runs events: a
    // close meanwhile stops it (OpenLesson then returns false), and another lesson asked for
    // meanwhile opens once it has stopped.
    bool OpenLesson(int index);
    // The index of the course's lesson with this file name (with or without its extension)
    // or title; -1 when none.
    static int LessonIndex(const CourseData& course, const QString& name);
    // The window handle the tool is given for this window.
    std::uint32_t HostHandle() const { return hostHandle_; }
    // The MDI area in which the lesson view lives.
    QMdiArea* LessonArea() const { return mdi_; }
    // The host's own calls on the lesson shown, by name: "show", "hide", "shutdown". False
    // when no lesson is open.
    bool HostCall(const QString& which);
    // The index of the lesson open when the player last closed (-1: none, or no longer in the
    // course).
    int LastLessonIndex() const;
    // The current turn of the lesson shown, as the tool last told it (-1: none).
    int CurrentTurn() const;
    // Writes the learner's progress now (it is otherwise written shortly after each change).
    void SaveProgress();
    // The author's view (AuthorPanel.h) beside the lesson, from now on; checkProgram is
    // orvane-check.
    void ShowAuthorView(const QString& checkProgram);

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // The lesson cannot be read or the tool refused it: said in the Reports panel, which is
    // shown, and in the author's view.
    void LessonNotOpened(const CourseData::Lesson& lesson, const QString& why);
    // The window inside the screen's free area, moved there when it is not.
    void FitScreen();
    void CloseLesson();
    void PlaceView();
    void OnReport(int code, const QString& text);
    void OnResourceState(const QString& name, int state, const QString& file);
    void OnNavigation(const QString& name);
    void OnToolbar(const QString& name);
    void ShowLessonList();
    void ShowShortcuts();
    void ChangeKeys();
    // The mute button and the volume slider, remembered in player.conf.
    void AddVolumeControls(QToolBar* toolbar);
    // The lesson's line in the lesson list: its title and what the learner did of it.
    void ShowLessonProgress(int index);
    void NoteTurn(const QString& lesson, int turn, bool played);
    // The bytes of the path of a resource file of the course, or empty when it is not there.
    std::string ResourcePath(const QString& file) const;

    std::unique_ptr<ToolLibrary> library_;
    CourseData course_;
    std::uint32_t hostHandle_ = 0;
    QListWidget* lessons_ = nullptr;
    QMdiArea* mdi_ = nullptr;
    QPlainTextEdit* reports_ = nullptr;
    std::map<QString, QToolButton*> resourceButtons_;
    std::map<QString, QString> resourceFiles_;
    HelpWindow* help_ = nullptr;
    ComparePanel* compare_ = nullptr;
    std::shared_ptr<PlayerManager> manager_;
    std::shared_ptr<IToolTalk> tool_;
    int current_ = -1;
    // While the lesson's load runs (it runs events): a lesson asked for meanwhile waits here.
    bool loading_ = false;
    int pendingLesson_ = -1;
    std::unique_ptr<ProgressFile> progress_;
    QTimer* saveProgress_ = nullptr;
    AuthorPanel* author_ = nullptr;
};

}  // namespace orvane::player
