// The learner's progress in one course, as the course player keeps it between runs: the lesson
// open last and, for each lesson, the turn the learner was at and which turns were played and
// recorded. Turns count from 0.
//
// The file is text, one "KEY VALUE" a line (the key, one space, the rest of the line):
//   orvane-progress 1     the first line: what the file is, and the version of its format
//   course NAME           the course the file belongs to (its folder's name)
//   last LESSON           the lesson open last (its name)
//   lesson LESSON         starts the lines of one lesson; those below it until the next
//   turns N               the lesson's number of turns when it was last open
//   place T               the turn the learner was at; -1 the start of the clip
//   played LIST           the turns a play reached: numbers and ranges, "0-3,5"; empty: none
//   recorded LIST         the turns with a recording kept
// Lines with other keys are skipped (a later version may add some); blank lines too.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace orvane {

// Turn numbers of a progress file lie below this; a file naming more turns is broken.
inline constexpr std::int32_t kProgressTurnLimit = 1'000'000;

struct LessonProgress {
    std::int32_t turns = 0;   // 0: not known
    std::int32_t place = -1;  // -1: the start
    std::set<std::int32_t> played, recorded;
    bool operator==(const LessonProgress&) const = default;
};

struct CourseProgress {
    std::string course;
    std::string lastLesson;  // empty: none
    std::map<std::string, LessonProgress> lessons;
    bool operator==(const CourseProgress&) const = default;
};

// A turn list: numbers (0 to kProgressTurnLimit - 1) and ranges A-B (A <= B) separated by
// commas, blanks around each allowed; an empty text is the empty list. nullopt when it is not
// one.
std::optional<std::set<std::int32_t>> ParseTurnList(std::string_view text);
// The list with runs of two or more as ranges: {0,1,2,5} gives "0-2,5".
std::string FormatTurnList(const std::set<std::int32_t>& turns);

// Why a text is not a progress file that can be read.
struct ProgressProblem {
    enum Kind {
        Empty,              // no line at all
        NotProgress,        // the first line is not a progress file's
        OtherVersion,       // a version of the format this reader does not know
        LessonWithoutName,  // "lesson" with no name
        BeforeAnyLesson,    // a lesson's key (value) before the first "lesson" line
        NotATurnCount,      // turns or place with a value that is not one
        NotATurnList,       // played or recorded with a value that is not one
    };
    Kind kind = Empty;
    int line = 0;       // from 1; 0 for Empty and NotProgress
    std::string value;  // the key or the value in error; empty when there is none
};

// The progress the text holds. nullopt, with the problem, when the text is not a progress file
// (its first line), is of another version, or has a line that is not what its key takes. Line
// ends LF or CR LF.
std::optional<CourseProgress> ParseProgress(std::string_view text, ProgressProblem& problem);
// The same, with the problem as one sentence naming the line ("line 3: "x" is not a turn
// count").
std::optional<CourseProgress> ParseProgress(std::string_view text, std::string& error);
std::string Describe(const ProgressProblem& problem);
// The file's text. Names holding a line end cannot be written and are left out.
std::string FormatProgress(const CourseProgress& progress);

}  // namespace orvane
