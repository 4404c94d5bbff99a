/*
 * Reads one course's progress into memory when constructed, lets callers look it up and change it
 * there, and writes all of it back on Save. Whatever the constructor finds, the object is usable:
 * progress_ holds either the file's content or an empty record with the course's name. path_
 * carries the outcome to Save, since an empty path means that nothing is written in this run.
 */
#include "ProgressFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "LearnerFiles.h"

namespace orvane::player {
namespace {

// A progress file is a few lines a lesson: anything far larger is not one.
constexpr qint64 kLargestFile = 16 << 20;

}  // namespace

ProgressFile::ProgressFile(const QString& course) {
    progress_.course = course.toStdString();
    const QString state = StateFolder();
    if (state.isEmpty() || !QDir().mkpath(state + "/progress")) {
        problem_ = tr("There is no folder to keep your progress in: it is not kept this time.");
        return;
    }
    QString name = course;
    name.replace('/', '_');
    // A leading dot would make a hidden file, and an empty name would leave only the extension:
    // ".x" becomes "course.x".
    if (name.isEmpty() || name.startsWith('.')) name.prepend("course");
    QFile::setPermissions(state + "/progress",
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    path_ = state + "/progress/" + name + ".progress";
    QFile file(path_);
    // On a first run path_ is already set, so the first Save creates the file.
    if (!file.exists()) return;

    QString why;
    std::optional<CourseProgress> read;
    // A folder of this name also exists, so the kind is checked before size and content.
    if (!QFileInfo(path_).isFile()) {
        why = tr("it is not a file");
    } else if (file.size() > kLargestFile) {
        why = tr("it is far too large");
    } else if (!file.open(QIODevice::ReadOnly)) {
        why = file.errorString();
    } else {
        const QByteArray bytes = file.readAll();
        std::string error;
        read = ParseProgress(std::string_view(bytes.constData(), std::size_t(bytes.size())), error);
        if (!read)
            why = QString::fromStdString(error);
        else if (read->course != progress_.course)
            why = tr("it is the progress of the course \"%1\"")
                      .arg(QString::fromStdString(read->course));
    }
    file.close();
    if (why.isEmpty()) {
        progress_ = std::move(*read);
        return;
    }
    const QString aside = path_ + ".broken";
    // QFile::rename does not overwrite, so an older .broken file must go first; only the latest is
    // kept.
    QFile::remove(aside);
    const bool kept = QFile::rename(path_, aside);
    problem_ = kept ? tr("Your progress file %1 could not be used (%2); it was kept as %3 and "
                         "your progress starts again.")
                          .arg(path_, why, aside)
                    : tr("Your progress file %1 could not be used (%2): your progress is not "
                         "kept this time.")
                          .arg(path_, why);
    // The unusable file still stands at path_, and the next Save would replace it. Clearing the
    // path prevents that.
    if (!kept) path_.clear();
}

LessonProgress& ProgressFile::Lesson(const QString& name) {
    // Looking up an unknown name adds an entry to what Save writes; Find leaves the map alone.
    return progress_.lessons[name.toStdString()];
}

const LessonProgress* ProgressFile::Find(const QString& name) const {
    auto it = progress_.lessons.find(name.toStdString());
    return it == progress_.lessons.end() ? nullptr : &it->second;
}

QString ProgressFile::LastLesson() const {
    return QString::fromStdString(progress_.lastLesson);
}

void ProgressFile::SetLastLesson(const QString& name) {
    progress_.lastLesson = name.toStdString();
}

bool ProgressFile::Save(QString& error) {
    // Not an error for the caller: Problem() has already told the learner that nothing is kept.
    if (path_.isEmpty()) return true;
    QSaveFile file(path_);
    const std::string text = FormatProgress(progress_);
    // A short write counts as a failure. Without a commit, QSaveFile drops its temporary file.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), qint64(text.size())) != qint64(text.size()) || !file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

}  // namespace orvane::player
