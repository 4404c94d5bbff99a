// The learner's progress in the course open, kept between runs in
// StateFolder()/progress/COURSE.progress (the format: src/course/Progress.h): the lesson open
// last, and for each lesson the turn the learner was at and the turns played and recorded.
#pragma once

#include <QCoreApplication>
#include <QString>

#include "course/Progress.h"

namespace orvane::player {

class ProgressFile {
    Q_DECLARE_TR_FUNCTIONS(orvane::player::ProgressFile)

  public:
    // Reads the course's file. A file that cannot be read, is not a progress file, is broken
    // or belongs to another course is not used: it is renamed to FILE.broken (so that nothing
    // the learner had is lost) and Problem() says so; progress then starts afresh. No state
    // folder: nothing is kept, and Problem() says that too.
    explicit ProgressFile(const QString& course);

    // A sentence for the learner about the file read at start; empty when all was well.
    const QString& Problem() const { return problem_; }
    const QString& Path() const { return path_; }

    // The lesson's progress (made empty when new).
    LessonProgress& Lesson(const QString& name);
    // The lesson's progress, or nullptr when none is kept.
    const LessonProgress* Find(const QString& name) const;
    QString LastLesson() const;
    void SetLastLesson(const QString& name);

    // Writes the file whole, atomically (a new file renamed over the old): a run killed while
    // it writes leaves the old file. False (with the reason in error) when it cannot.
    bool Save(QString& error);

  private:
    QString path_;
    QString problem_;
    CourseProgress progress_;
};

}  // namespace orvane::player
