// The checker's warnings: what is likely wrong with a course although the tool reports
// nothing (or reports it without saying where). Each names the file (relative to the course
// folder) and the line.
//
//   settings.ini    a key no loader reads (with the nearest known key), a key given twice, a
//                   value that is not of its key's kind (a number, a boolean, a colour...)
//   lesson script   AVSTART after AVEND, a position past the clip's end, turns out of time
//                   order, a TEXT line the transcript does not find, an ACTOR line without
//                   exactly one TEXT line, a turn taller than a See-All box, a SLOWAUDIO file
//                   that is missing, a line with an unknown tag or none the tool can read, a
//                   clip side file (.length) that is no regular file or too large
#pragma once

#include <array>
#include <iosfwd>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "course/CourseFolder.h"

namespace orvane {

class SimControlSet;

struct CheckWarning {
    std::string file;  // "settings.ini", "lessons/01-greetings.txt"
    int line = 0;      // from 1
    std::string text;
};

// What the loaded lesson shows, read from the simulated controls and the tool's tables.
struct LessonFacts {
    bool clipOpen = false;
    double clipLength = 0;    // in the TimeFormat unit, the video control's Length
    std::string clipPath;     // the file the video control opened
    bool clipUnread = false;  // open, but no length could be read from it or a side file
    struct Box {
        std::int32_t visibleLines = 0;
        // Per turn index: the turn's first line (its actor's) and last line in the box;
        // {-1, -1} when the box's locating did not record the turn.
        std::vector<std::array<std::int32_t, 2>> turnLines;
    };
    std::array<Box, 2> boxes;
};

// Call after the load (IToolTalk_Startup), while the tool is alive.
LessonFacts GatherLessonFacts(SimControlSet& controls);

// The warnings of settings.ini, in line order.
std::vector<CheckWarning> SettingsWarnings(const Course& course);

// The warnings of a lesson script (its decoded lines) against the check's result (the JSON
// object of --json: its "notFound") and the facts, in line order.
std::vector<CheckWarning> LessonWarnings(const Course& course, const CourseLesson& lesson,
                                         const std::vector<std::string>& script,
                                         const nlohmann::ordered_json& result,
                                         const LessonFacts& facts);

// [{"file": ..., "line": n, "text": ...}, ...]
nlohmann::ordered_json WarningsJson(const std::vector<CheckWarning>& warnings);
// One entry of WarningsJson.
nlohmann::ordered_json WarningJson(const CheckWarning& warning);

// The nearest key of the known keys, compared without regard to case ("" when none is near).
std::string NearestSettingsKey(const std::string& key);
// True when a loader reads the key (compared without regard to case).
bool IsKnownSettingsKey(const std::string& key);
// Every key the loaders read, as the table writes it; "(#)" stands for an index of digits.
const std::vector<std::string>& KnownSettingsKeys();

}  // namespace orvane
