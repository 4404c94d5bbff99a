/*
 * Turns a course folder into a Course value and its text files into decoded lines. ReadCourse
 * settles the root first, since the settings, the lesson list and the four media folders are built
 * on it. The lessons come from course.ini when that exists, otherwise from a listing of the
 * lessons folder. The text files pass through ReadCourseTextFile, which caps their size, decodes
 * them and turns a read fault into a CourseError. Scripts stay unopened until ReadLessonScript is
 * called for a lesson.
 */
#include "course/CourseFolder.h"
#include "util/Text.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "course/TextDecoding.h"
#include "util/FileRead.h"

namespace fs = std::filesystem;

namespace orvane {
namespace {

// Expects text already trimmed. A blank line counts as a comment too, and testing for it first
// keeps front() off an empty view.
bool IsComment(std::string_view trimmed) {
    return trimmed.empty() || trimmed.front() == '#' || trimmed.front() == ';';
}

bool HasTxtExtension(const fs::path& file) {
    std::string ext = file.extension().string();
    // Lower-cases ASCII letters by hand, so "A.TXT" matches whatever the locale.
    for (char& c : ext) c = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    return ext == ".txt";
}

std::string FolderText(const fs::path& folder) {
    std::string text = folder.generic_string();
    if (text.empty() || text.back() != '/') text += '/';
    return text;
}

CourseLesson LessonFor(const fs::path& script, std::string title) {
    CourseLesson lesson;
    lesson.name = script.stem().string();
    lesson.title = title.empty() ? lesson.name : std::move(title);
    lesson.script = script;
    return lesson;
}

std::vector<CourseLesson> LessonsFromCourseIni(const fs::path& root, const fs::path& ini) {
    std::vector<CourseLesson> lessons;
    for (const std::string& line : SplitLines(ReadCourseTextFile(ini))) {
        std::string_view text = TrimBlanks(line);
        if (IsComment(text)) continue;
        std::size_t equals = text.find('=');
        // Without '=' equals is npos, and substr then takes the whole line: such a line still
        // names a lesson, whose title falls back to its name.
        std::string_view file = TrimBlanks(text.substr(0, equals));
        std::string_view title = equals == std::string_view::npos
                                     ? std::string_view()
                                     : TrimBlanks(text.substr(equals + 1));
        if (file.empty()) continue;
        lessons.push_back(LessonFor(root / fs::path(std::string(file)), std::string(title)));
    }
    return lessons;
}

std::vector<CourseLesson> LessonsFromFolder(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    // A missing lessons folder is an empty list here, not an error; ReadCourse decides whether a
    // course may have no lessons.
    if (!fs::is_directory(folder, error)) return {};
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        // Not only regular files: a FIFO or a device there is a lesson that cannot be read,
        // and is said to be one.
        if (!it->is_directory(error) && HasTxtExtension(it->path())) files.push_back(it->path());
    }
    // A failure to open the folder or to step through it ends the loop with error set. Throwing
    // here keeps a half-read listing from passing for a shorter course.
    if (error) throw CourseError("cannot list " + folder.string() + ": " + error.message());
    // The iterator's order is unspecified, so the names are sorted. They compare as text: "10.txt"
    // comes before "2.txt", while "02.txt" comes before "10.txt".
    std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
        return a.filename().string() < b.filename().string();
    });
    std::vector<CourseLesson> lessons;
    for (const fs::path& file : files) lessons.push_back(LessonFor(file, {}));
    return lessons;
}

}  // namespace

const CourseLesson* Course::FindLesson(std::string_view name) const {
    for (const CourseLesson& lesson : lessons) {
        // The first match wins and case counts. The pointer leads into lessons, so changing that
        // vector can leave it dangling.
        if (lesson.name == name || lesson.script.filename().string() == name) return &lesson;
    }
    return nullptr;
}

std::string ReadCourseTextFile(const fs::path& file) {
    std::string bytes;
    if (FileFault fault = ReadCappedFile(file, kMaxTextFileBytes, bytes); fault != FileFault::None)
        throw CourseError("cannot read " + file.string() + ": " +
                          FileFaultText(fault, kMaxTextFileBytes));
    return DecodeCourseText(bytes);
}

std::vector<std::pair<std::string, std::string>> ParseSettingsText(std::string_view text) {
    std::vector<std::pair<std::string, std::string>> settings;
    for (const std::string& line : SplitLines(text)) {
        std::string_view trimmed = TrimBlanks(line);
        if (IsComment(trimmed)) continue;
        // The first '=' splits the line, so "A = b=c" gives the key "A" and the value "b=c".
        std::size_t equals = trimmed.find('=');
        if (equals == std::string_view::npos) continue;
        std::string_view key = TrimBlanks(trimmed.substr(0, equals));
        if (key.empty()) continue;
        settings.emplace_back(std::string(key),
                              std::string(TrimBlanks(trimmed.substr(equals + 1))));
    }
    return settings;
}

Course ReadCourse(const fs::path& folder, bool lessonsNeeded) {
    std::error_code error;
    // is_directory is false both for a missing path and for a file; exists then picks the message
    // that fits.
    if (!fs::is_directory(folder, error))
        throw CourseError("cannot read the course " + folder.string() + ": " +
                          (fs::exists(folder, error) ? "not a folder" : "there is no such folder"));
    Course course;
    course.root = fs::absolute(folder, error);
    if (error) course.root = folder;

    const fs::path settings = course.root / "settings.ini";
    if (fs::exists(settings, error))
        course.settings = ParseSettingsText(ReadCourseTextFile(settings));

    const fs::path ini = course.root / "course.ini";
    // A course.ini that lists no lessons does not fall back to the lessons folder; the list stays
    // empty and meets the check below.
    course.lessons = fs::exists(ini, error) ? LessonsFromCourseIni(course.root, ini)
                                            : LessonsFromFolder(course.root / "lessons");
    if (course.lessons.empty() && lessonsNeeded)
        throw CourseError("the course " + folder.string() + " has no lesson (lessons/*.txt)");

    // These paths are built without looking at the disk, so a course lacking one of the folders
    // still loads.
    course.bitmapFolder = FolderText(course.root / "bitmaps");
    course.audioFolder = FolderText(course.root / "audio");
    course.supportFolder = FolderText(course.root / "support");
    course.videoFolder = FolderText(course.root / "video");
    return course;
}

std::vector<std::string> ReadLessonScript(const CourseLesson& lesson) {
    return SplitLines(ReadCourseTextFile(lesson.script));
}

}  // namespace orvane
