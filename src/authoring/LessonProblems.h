// Where an author finds what is wrong with a lesson: the file and line of each report the tool
// made while loading it, and the aligner's doubts kept beside its script.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/TimingEdit.h"

namespace orvane {

// A place in the course: file relative to the course folder, line from 1 (0: the file as a
// whole, or no file when file is empty).
struct ProblemPlace {
    std::string file;
    int line = 0;
};

struct ToolReport {
    std::int32_t code = 0;
    std::string text;
};

// The place of each report, in the order given (the order the tool made them in: the Nth
// "TEXT script tag found with no text string." is the Nth TEXT line without a value).
// lessonFile: the script's name relative to the course ("lessons/01-greetings.txt"); script:
// its lines as the course reader gives them. Settings reports go to settings.ini; a missing
// clip to the VIDEO line that named it; a missing slow-speech file to its SLOWAUDIO line; a
// report naming "line N" to that line; anything else to the lesson as a whole.
std::vector<ProblemPlace> PlaceReports(const std::vector<ToolReport>& reports,
                                       const std::vector<std::string>& script,
                                       const std::string& lessonFile);

// The aligner's doubts about a script, kept in a file beside it (SCRIPT + kDoubtsSuffix):
// one "LINE: TEXT" a line, LINE the script line of the doubtful sentence's ACTOR line; lines
// starting with '#' are comments.
inline constexpr std::string_view kDoubtsSuffix = ".doubts";

struct ScriptDoubt {
    int line = 0;
    std::string text;
};

std::string WriteDoubts(const std::vector<ScriptDoubt>& doubts);
// Lines that are not "LINE: TEXT" with LINE a number from 1 are passed over.
std::vector<ScriptDoubt> ReadDoubts(std::string_view bytes);

// The doubts once a save has rewritten the script: before and after are the sentences of the
// script before the save (with their moved edges) and as saved, one for one. A save can add an
// AVSTART or AVEND line, so each doubt follows its sentence's ACTOR line (a doubt before the
// first sentence stays where it is), and a doubt of a sentence whose times the save moved says
// so once (kSavedNote), since the times it doubts are no longer the aligner's.
inline constexpr std::string_view kSavedNote = " (its times were moved and saved since)";
std::vector<ScriptDoubt> DoubtsAfterSave(const std::vector<ScriptDoubt>& doubts,
                                         const std::vector<ScriptSentence>& before,
                                         const std::vector<ScriptSentence>& after);

}  // namespace orvane
