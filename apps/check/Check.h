// The course checker: runs a lesson of a course on the simulated controls as a host would
// (IToolTalk_Init, then IToolTalk_Startup, which shows the lesson) and tells what the host was
// told and what the lesson holds.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "course/CourseFolder.h"

namespace orvane {

// Exit statuses.
enum : int { CheckClean = 0, CheckReported = 1, CheckUnreadable = 2 };

struct CheckOptions {
    std::string course;
    std::string lesson;    // empty: the course's first lesson
    bool all = false;      // every lesson in turn
    bool json = false;     // one JSON object (one line) per lesson instead of the summary
    std::string scenario;  // a scenario file to drive the lesson with, after the check
    bool strict = false;   // warnings (Warnings.h) fail the exit status as reports do
    bool help = false;     // -h, --help: the usage on the standard output, no more
};

// The options of a command line (without the program name), or nullopt with a message.
std::optional<CheckOptions> ParseCheckArguments(const std::vector<std::string>& args,
                                                std::string& error);

// One lesson's result: the object of the --json output, and whether the host was told of a
// problem (a report, a failed start). scenarioOut receives the scenario's output, if any.
struct LessonCheck {
    // Keys in the order the format lists them; when the result was written out as it was made,
    // only the keys that do not grow with the lesson (reports, resources, notFound, lesson,
    // failure).
    nlohmann::ordered_json result;
    bool reported = false;
    bool warned = false;  // result["warnings"] is not empty
    bool scenarioFailed = false;
};
// Throws CourseError when the lesson's script cannot be read. scenario may be null. With
// resultOut, the whole result is written there as one JSON line before the scenario runs.
// With leaveToExit the tool, the controls and the tables are not freed (the temp folder still
// goes): only for a caller that ends the process right after.
LessonCheck CheckLesson(const Course& course, const CourseLesson& lesson, std::istream* scenario,
                        std::ostream& scenarioOut, std::ostream& err, bool json,
                        std::ostream* resultOut = nullptr, bool leaveToExit = false);

// The readable summary of a lesson's result.
void PrintSummary(const nlohmann::ordered_json& result, std::ostream& out);

// The whole command: 0 nothing reported, 1 something was (or, with --strict, warned), 2 the course
// (or the lesson, or the scenario) could not be read or the arguments are wrong. endsProcess:
// the caller ends the process as soon as this returns (std::_Exit, after flushing out and err),
// so the last lesson's memory is left for the system to take back.
int RunCheckCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                    bool endsProcess = false);

}  // namespace orvane
