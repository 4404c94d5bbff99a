// A course on disk, as hosts and the checker read it:
//
//   settings.ini   one "Key = Value" a line; '#' or ';' first (after blanks) makes a comment
//   course.ini     optional: the lessons in order, one "lessons/FILE.txt = Title" a line
//   lessons/*.txt  the lesson scripts (without course.ini: every .txt there, in name order)
//   bitmaps/ audio/ support/ video/
//
// docs/course-folder.md describes the format for course authors. Text files are UTF-8, or
// Windows-1252 when they are not valid UTF-8.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvane {

// A course folder or one of its files could not be read; the message says which and why.
class CourseError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct CourseLesson {
    std::string name;              // the script file's name without ".txt"
    std::string title;             // from course.ini; the name when it gives none
    std::filesystem::path script;  // the script file
};

struct Course {
    std::filesystem::path root;  // absolute
    // settings.ini in file order, keys and values trimmed of blanks (a later key of the same
    // name, compared without regard to case, is meant to replace an earlier one).
    std::vector<std::pair<std::string, std::string>> settings;
    std::vector<CourseLesson> lessons;  // in course order; at least one unless read to add one
    // The four folders as the host hands them to the tool: absolute, with a trailing '/'.
    std::string bitmapFolder, audioFolder, supportFolder, videoFolder;

    // The lesson whose name (or script file name) is `name`, or null.
    const CourseLesson* FindLesson(std::string_view name) const;
};

// Reads the course's settings and lesson list (not the scripts). Throws CourseError when the
// folder does not exist, a file cannot be read, or the course has no lesson (unless
// lessonsNeeded is false: a tool that writes a course's first lesson reads the course it goes
// into). A missing settings.ini means no settings.
Course ReadCourse(const std::filesystem::path& folder, bool lessonsNeeded = true);

// The settings lines of a settings.ini text (decoded): blank lines, comment lines and lines
// without '=' are skipped; the key is what stands before the first '='.
std::vector<std::pair<std::string, std::string>> ParseSettingsText(std::string_view text);

// The lesson's script lines, decoded. Throws CourseError when the file cannot be read.
std::vector<std::string> ReadLessonScript(const CourseLesson& lesson);

// A file's text, decoded. Throws CourseError when it cannot be read, is not a regular file or
// is larger than kMaxTextFileBytes (util/FileRead.h).
std::string ReadCourseTextFile(const std::filesystem::path& file);

}  // namespace orvane
