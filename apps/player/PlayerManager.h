// The player's ToolManager: what the tool asks of its host, for one lesson of one course.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controls/Types.h"
#include "host/IToolTalk.h"
#include "voice/Takes.h"

namespace orvane::player {

// The id the player gives the lesson tool at IToolTalk_Init.
constexpr char kToolId[] = "Orvane";

// A course opened from its folder: settings, lessons and folders (each with its separator).
struct CourseData {
    QString folder;                               // for display
    std::map<std::string, std::string> settings;  // keys in upper case
    struct Lesson {
        QString name;      // file name without its folder
        QString title;     // shown in the lesson list
        std::string path;  // the bytes of the file's path
    };
    std::vector<Lesson> lessons;
    std::string bitmapFolder, audioFolder, supportFolder, videoFolder;
};

// Opens a course folder; on failure returns nullopt and sets error to a sentence for the user.
// folder: the bytes the system gave (a folder's name need not be UTF-8, which a QString cannot
// hold); CourseData's texts are for display, its paths keep the bytes.
std::optional<CourseData> OpenCourse(const std::string& folder, QString& error);
// Reads a lesson script's lines; false with a sentence in error when it cannot be read.
bool ReadLessonLines(const std::string& path, std::vector<std::string>& lines, QString& error);

class PlayerManager : public QObject, public ToolManager {
    Q_OBJECT
  public:
    // lessonLines: the lesson script, one entry a line.
    PlayerManager(const CourseData& course, std::vector<std::string> lessonLines, QString logPath);

    void ToolShutdown(IToolTalk& tool) override;
    void ReportStatus(IToolTalk& tool, std::int32_t code, const std::string& text) override;
    void SetResourceState(const std::string& buttonName, std::int32_t state,
                          const std::optional<std::string>& file) override;
    HostObjectPtr GetSettings(IToolTalk& tool) override;
    HostObjectPtr GetLessonScript(IToolTalk& tool) override;
    void NotifyNavigation(IToolTalk& tool, const std::string& buttonName) override;
    void NotifyToolbar(IToolTalk& tool, const std::string& buttonName) override;
    std::string GetBitmapFolder(IToolTalk& tool) override;
    std::string GetAudioFolder(IToolTalk& tool) override;
    std::string GetSupportFolder(IToolTalk& tool) override;
    std::string GetVideoFolder(IToolTalk& tool) override;
    std::string GetToolFolder(const std::string& toolId, const std::string& folderName) override;
    // Copies the take into the learner's takes folder (DataFolder()/takes/COURSE/LESSON/TURN),
    // the newest five kept; a take that cannot be kept is reported.
    void TakeRecorded(IToolTalk& tool, std::int32_t turn, const std::string& wavPath) override;
    // The lesson's file name, under which its takes are kept.
    void SetLessonName(const QString& name) { lessonName_ = name; }
    // The takes folder of a turn of this lesson, made when missing; nullopt with the reason.
    std::optional<TakeFolder> TakesOf(std::int32_t turn, std::string& error) const;
    // Emits compareStep (queued: the tool is inside its own handler).
    void CompareStep(IToolTalk& tool, const CompareProgress& progress) override;
    // The learner's place: told to the window (turnReached), and the turn to go back to at the
    // first start (emits lessonTurns with the lesson's number of turns).
    void TurnReached(IToolTalk& tool, std::int32_t turn, bool played) override;
    std::int32_t ResumeTurn(IToolTalk& tool, std::int32_t turns) override;
    // A turn heard to its end (emits turnPlayed): what the learner's progress counts.
    void TurnPlayed(IToolTalk& tool, std::int32_t turn) override;
    void SetResumeTurn(int turn) { resumeTurn_ = turn; }
    // The current turn as the tool last told it (-1: none).
    int CurrentTurn() const { return currentTurn_; }

  signals:
    void report(int code, const QString& text);
    void resourceState(const QString& name, int state, const QString& file);
    // Emitted queued: the tool is inside its own handler when it tells us.
    void navigation(const QString& buttonName);
    void toolbar(const QString& buttonName);
    void shutDown();
    // Emitted at once, from inside the tool's handler: take note only.
    void turnReached(int turn, bool played);
    void turnPlayed(int turn);
    void lessonTurns(int turns);
    // A recording of `turn` finished; the copy in its takes folder is made by then (where
    // it could be).
    void takeKept(int turn);
    // The compare sequence began a part or ended (see CompareProgress; paths are the bytes).
    void compareStep(const QString& step, int turn, const QByteArray& clip, double modelStart,
                     double modelEnd, const QByteArray& slowFile, const QByteArray& take);

  private:
    const CourseData& course_;
    std::vector<std::string> lines_;
    QString logPath_;
    QString lessonName_;
    int resumeTurn_ = -1;
    int currentTurn_ = -1;
};

}  // namespace orvane::player
