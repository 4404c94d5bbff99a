/*
 * Answers the lesson tool's calls to its host: gives it settings, script lines and folders, and
 * passes its notices on to the player as Qt signals. Compare steps, navigation and toolbar notices
 * are queued to the event loop; the other signals are emitted within the tool's call. A recording
 * goes from TakeRecorded through TakesOf into the turn's take folder. The settings and script
 * objects refer to the manager's data without copying it, so they must not be used once that data
 * is gone.
 */
#include "PlayerManager.h"

#include "Automation.h"
#include "LearnerFiles.h"
#include "TempFolder.h"
#include "voice/Takes.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonValue>
#include <QTextStream>
#include <filesystem>

namespace orvane::player {
namespace {

class Settings : public SettingsCollection {
  public:
    explicit Settings(const std::map<std::string, std::string>& values) : values_(values) {}
    std::int32_t Count() const override { return std::int32_t(values_.size()); }
    std::string Item(const std::string& key) const override {
        // The name asked for is upper-cased, so "Speed" finds "SPEED"; the map's own keys must
        // therefore be in upper case. A missing name throws, which tells it apart from a setting
        // that is empty.
        auto it = values_.find(QString::fromStdString(key).toUpper().toStdString());
        if (it == values_.end()) throw ToolError("no setting " + key);
        return it->second;
    }

  private:
    const std::map<std::string, std::string>& values_;
};

class Script : public LessonScriptCollection {
  public:
    explicit Script(const std::vector<std::string>& lines) : lines_(lines) {}
    std::int32_t Count() const override { return std::int32_t(lines_.size()); }
    std::string Item(std::int32_t index) const override { return Line(index); }
    // The view points into the stored line, so nothing is copied and the second argument is not
    // needed.
    std::string_view ItemView(std::int32_t index, std::string&) const override {
        return Line(index);
    }

  private:
    // Must return a reference: with a copy, the view ItemView returns would point into a string
    // already destroyed.
    const std::string& Line(std::int32_t index) const {
        // Lines are counted from 1: with three lines, 1 gives lines_[0] and 3 gives lines_[2],
        // while 0 and 4 throw.
        if (index < 1 || index > Count())
            throw ToolError("no script line " + std::to_string(index));
        return lines_[std::size_t(index - 1)];
    }
    const std::vector<std::string>& lines_;
};

}  // namespace

PlayerManager::PlayerManager(const CourseData& course, std::vector<std::string> lessonLines,
                             QString logPath)
    : course_(course), lines_(std::move(lessonLines)), logPath_(std::move(logPath)) {}

// Opens the take folder for one turn, named by the course folder's last part, the lesson and the
// turn: a course in /courses/french is "french". On failure the result is empty and error says
// why.
std::optional<TakeFolder> PlayerManager::TakesOf(std::int32_t turn, std::string& error) const {
    const QString data = DataFolder();
    if (data.isEmpty() || lessonName_.isEmpty()) {
        error = "the learner's data folder is not known";
        return std::nullopt;
    }
    // Names are kept as the bytes the file system gave them.
    const std::string course = QFile::encodeName(QDir(course_.folder).dirName()).toStdString();
    const std::string lesson = QFile::encodeName(lessonName_).toStdString();
    const std::filesystem::path root = QFile::encodeName(data + "/takes").toStdString();
    return TakeFolder::Open(root, course, lesson, turn, error);
}

void PlayerManager::CompareStep(IToolTalk&, const CompareProgress& p) {
    LogHost({{"host", "CompareStep"},
             {"part", QString::fromStdString(p.step)},
             {"turn", p.turn},
             {"epoch", QDateTime::currentMSecsSinceEpoch()}});
    auto bytes = [](const std::string& s) { return QByteArray(s.data(), qsizetype(s.size())); };
    // The values are copied into the lambda because p is only a reference and the call runs after
    // this function has returned. With this as the context object, Qt drops the call if the
    // manager is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this, step = QString::fromStdString(p.step), turn = p.turn, clip = bytes(p.clip),
         from = p.modelStart, to = p.modelEnd, slow = bytes(p.slowFile),
         take = bytes(p.take)] { emit compareStep(step, turn, clip, from, to, slow, take); },
        Qt::QueuedConnection);
}

void PlayerManager::TakeRecorded(IToolTalk&, std::int32_t turn, const std::string& wavPath) {
    if (turn < 0) return;
    // Having nowhere to keep takes is not reported as an error here: the signal still goes out, so
    // that whoever waits for the end of the recording can go on.
    if (DataFolder().isEmpty() || lessonName_.isEmpty()) {
        emit takeKept(turn);
        return;
    }
    std::string error;
    std::optional<std::filesystem::path> take;
    // Either step can fail; take then stays empty and error holds the reason for the report below.
    if (auto folder = TakesOf(turn, error)) take = folder->Add(wavPath, error);
    LogHost({{"host", "TakeRecorded"},
             {"turn", turn},
             {"take", take ? QFile::decodeName(take->c_str()) : QJsonValue()}});
    // Emitted whether or not the take was kept, and ahead of any report of a failure.
    emit takeKept(turn);
    if (!take)
        emit report(
            -1,
            tr("The recording could not be kept as a take: %1").arg(QString::fromStdString(error)));
}

void PlayerManager::TurnReached(IToolTalk&, std::int32_t turn, bool played) {
    // Set before the signal, so that a slot asking for the current turn gets the new one.
    currentTurn_ = turn;
    emit turnReached(turn, played);
}

void PlayerManager::TurnPlayed(IToolTalk&, std::int32_t turn) {
    emit turnPlayed(turn);
}

std::int32_t PlayerManager::ResumeTurn(IToolTalk&, std::int32_t turns) {
    // The number of turns is announced before resumeTurn_ is read, so directly connected slots
    // have run by the time the tool gets its answer.
    emit lessonTurns(turns);
    return resumeTurn_;
}

void PlayerManager::ToolShutdown(IToolTalk&) {
    LogHost({{"host", "ToolShutdown"}});
    emit shutDown();
}

void PlayerManager::ReportStatus(IToolTalk&, std::int32_t code, const std::string& text) {
    QString message = QString::fromStdString(text);
    LogHost({{"host", "ReportStatus"}, {"code", int(code)}, {"text", message}});
    if (!logPath_.isEmpty()) {
        // Opened and closed for each message, so a line does not wait in a buffer for the lesson's
        // end. If the file cannot be opened, the report is still emitted.
        QFile log(logPath_);
        if (log.open(QIODevice::Append | QIODevice::Text)) {
            QTextStream out(&log);
            out << QDateTime::currentDateTime().toString(Qt::ISODate) << " code " << code << ": "
                << message << "\n";
        }
    }
    emit report(code, message);
}

void PlayerManager::SetResourceState(const std::string& buttonName, std::int32_t state,
                                     const std::optional<std::string>& file) {
    LogHost({{"host", "SetResourceState"},
             {"name", QString::fromStdString(buttonName)},
             {"state", int(state)},
             {"file", file ? QJsonValue(QString::fromStdString(*file)) : QJsonValue()}});
    // An absent file is sent as a null QString, and appears in the log as a JSON null.
    emit resourceState(QString::fromStdString(buttonName), state,
                       file ? QString::fromStdString(*file) : QString());
}

HostObjectPtr PlayerManager::GetSettings(IToolTalk&) {
    return std::make_shared<Settings>(course_.settings);
}

HostObjectPtr PlayerManager::GetLessonScript(IToolTalk&) {
    return std::make_shared<Script>(lines_);
}

void PlayerManager::NotifyNavigation(IToolTalk&, const std::string& buttonName) {
    LogHost({{"host", "NotifyNavigation"}, {"button", QString::fromStdString(buttonName)}});
    // Queued so that a slot which changes or closes the lesson does not run directly inside the
    // tool's own call; the name is copied for the same reason as in CompareStep.
    QMetaObject::invokeMethod(
        this, [this, name = QString::fromStdString(buttonName)] { emit navigation(name); },
        Qt::QueuedConnection);
}

void PlayerManager::NotifyToolbar(IToolTalk&, const std::string& buttonName) {
    LogHost({{"host", "NotifyToolbar"}, {"button", QString::fromStdString(buttonName)}});
    QMetaObject::invokeMethod(
        this, [this, name = QString::fromStdString(buttonName)] { emit toolbar(name); },
        Qt::QueuedConnection);
}

std::string PlayerManager::GetBitmapFolder(IToolTalk&) {
    return course_.bitmapFolder;
}
std::string PlayerManager::GetAudioFolder(IToolTalk&) {
    return course_.audioFolder;
}
std::string PlayerManager::GetSupportFolder(IToolTalk&) {
    return course_.supportFolder;
}
std::string PlayerManager::GetVideoFolder(IToolTalk&) {
    return course_.videoFolder;
}

std::string PlayerManager::GetToolFolder(const std::string& toolId, const std::string& folderName) {
    // A per-user folder that only the user can reach: the learner's recordings go there. When
    // there is none, the tool is given none and recording stays unavailable.
    QString error;
    std::string folder = ToolFolder(toolId, folderName, error);
    // The empty folder still goes back to the tool, while the learner gets the reason through
    // report, with the same code -1 as for a take that could not be kept.
    if (folder.empty()) {
        const QString text = tr("Recording is unavailable: %1.").arg(error);
        LogHost({{"host", "GetToolFolder"}, {"refused", text}});
        emit report(-1, text);
    }
    return folder;
}

}  // namespace orvane::player
