/*
 * Reads and writes the text of a progress file, working on strings and leaving the disk to the
 * caller. ParseProgress walks the text line by line: the first line must carry the magic word and
 * version, and each later line is dispatched on its key, with a "lesson" line choosing the entry
 * that the following keys fill. The first bad line ends the parse with a ProgressProblem, which
 * Describe puts into words. FormatProgress writes the same layout and leaves out what the parser
 * would refuse or misread.
 */
#include "course/Progress.h"

#include <charconv>

#include "util/Text.h"

namespace orvane {
namespace {

constexpr std::string_view kMagic = "orvane-progress";
constexpr std::string_view kVersion = "1";

// Reads one whole number from lowest up to kProgressTurnLimit - 1. The blanks must go first
// because from_chars does not skip them, and requiring ptr to reach the end refuses leftovers such
// as the "x" in "12x". Overflow shows up in ec.
std::optional<std::int32_t> ParseTurn(std::string_view text, std::int32_t lowest) {
    text = TrimBlanks(text);
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    // from_chars takes a leading minus, which only place may have.
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    if (value < lowest || value >= kProgressTurnLimit) return std::nullopt;
    return value;
}

bool HasLineEnd(std::string_view name) {
    return name.find_first_of("\r\n") != std::string_view::npos;
}

}  // namespace

std::optional<std::set<std::int32_t>> ParseTurnList(std::string_view text) {
    std::set<std::int32_t> turns;
    if (TrimBlanks(text).empty()) return turns;
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        const std::size_t dash = item.find('-');
        const auto from = ParseTurn(item.substr(0, dash), 0);
        const auto to = dash == std::string_view::npos ? from : ParseTurn(item.substr(dash + 1), 0);
        // An empty item fails here, so "1,,2" and a trailing comma are refused. So are "-1", with
        // nothing before its dash, and "3-5-7", whose second half "5-7" is not one number.
        if (!from || !to || *to < *from) return std::nullopt;
        // ParseTurn has bounded both ends, so a range adds at most kProgressTurnLimit numbers and
        // ++t cannot overflow. The end() hint makes ascending input quick; unordered or
        // overlapping items still merge correctly in the set.
        for (std::int32_t t = *from; t <= *to; ++t) turns.insert(turns.end(), t);
        if (comma == std::string_view::npos) return turns;
        text.remove_prefix(comma + 1);
    }
}

std::string FormatTurnList(const std::set<std::int32_t>& turns) {
    std::string out;
    for (auto it = turns.begin(); it != turns.end();) {
        const std::int32_t first = *it;
        std::int32_t last = first;
        // Extends the run while the numbers stay consecutive and leaves it at the next run's
        // start. For {3,4,9} the first pass stops at 9 with last 4 and writes "3-4"; the second
        // writes ",9".
        for (++it; it != turns.end() && *it == last + 1; ++it) last = *it;
        if (!out.empty()) out += ',';
        out += std::to_string(first);
        if (last != first) out += '-' + std::to_string(last);
    }
    return out;
}

std::optional<CourseProgress> ParseProgress(std::string_view text, ProgressProblem& problem) {
    CourseProgress progress;
    // Points at the entry of the latest "lesson" line, null before the first. Map entries do not
    // move when others are added, so it stays valid.
    LessonProgress* lesson = nullptr;
    int number = 0;
    auto broken = [&](ProgressProblem::Kind kind, std::string_view value = {}) {
        problem = {kind, number, std::string(value)};
        return std::nullopt;
    };
    while (!text.empty()) {
        ++number;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack a line end; the rest of the text is then dropped, which ends the
        // loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Only the first space separates, so "lesson Unit 2" gives the name "Unit 2" with its
        // inner space kept.
        const std::size_t space = line.find(' ');
        const std::string_view key = line.substr(0, space);
        const std::string_view value =
            space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
        if (number == 1) {
            if (key != kMagic) {
                problem = {ProgressProblem::NotProgress, 0, {}};
                return std::nullopt;
            }
            if (value != kVersion) return broken(ProgressProblem::OtherVersion);
            continue;
        }
        if (TrimBlanks(line).empty()) continue;
        if (key == "course") {
            progress.course = value;
        } else if (key == "last") {
            progress.lastLesson = value;
        } else if (key == "lesson") {
            if (value.empty()) return broken(ProgressProblem::LessonWithoutName);
            // A lesson named twice continues its earlier entry: a repeated key overwrites the
            // value, and fields not named again keep theirs.
            lesson = &progress.lessons[std::string(value)];
        } else if (key == "turns" || key == "place" || key == "played" || key == "recorded") {
            if (!lesson) return broken(ProgressProblem::BeforeAnyLesson, key);
            if (key == "turns" || key == "place") {
                // Only place may be -1, the start of the clip; a turn count begins at 0.
                const auto n = ParseTurn(value, key == "place" ? -1 : 0);
                if (!n) return broken(ProgressProblem::NotATurnCount, value);
                (key == "turns" ? lesson->turns : lesson->place) = *n;
            } else {
                auto list = ParseTurnList(value);
                if (!list) return broken(ProgressProblem::NotATurnList, value);
                (key == "played" ? lesson->played : lesson->recorded) = std::move(*list);
            }
        }
    }
    // No line was counted, which happens only for an empty text. A text of just a line end has a
    // first line and fails the magic word test instead.
    if (number == 0) {
        problem = {ProgressProblem::Empty, 0, {}};
        return std::nullopt;
    }
    return progress;
}

std::optional<CourseProgress> ParseProgress(std::string_view text, std::string& error) {
    ProgressProblem problem;
    auto progress = ParseProgress(text, problem);
    // On success error is left as the caller had it, so the result, not the string, tells whether
    // the parse worked.
    if (!progress) error = Describe(problem);
    return progress;
}

std::string Describe(const ProgressProblem& problem) {
    const std::string line = "line " + std::to_string(problem.line) + ": ";
    const std::string quoted = "\"" + problem.value + "\"";
    switch (problem.kind) {
        case ProgressProblem::Empty:
            return "the file is empty";
        case ProgressProblem::NotProgress:
            return "not a progress file of the course player";
        case ProgressProblem::OtherVersion:
            return line + "a version of the format this player cannot read";
        case ProgressProblem::LessonWithoutName:
            return line + "a lesson without a name";
        case ProgressProblem::BeforeAnyLesson:
            return line + quoted + " before any lesson";
        case ProgressProblem::NotATurnCount:
            return line + quoted + " is not a turn count";
        case ProgressProblem::NotATurnList:
            return line + quoted + " is not a list of turns";
    }
    // Reached only when kind holds a value outside the enumerators.
    return line + "not readable";
}

std::string FormatProgress(const CourseProgress& progress) {
    std::string out = std::string(kMagic) + ' ' + std::string(kVersion) + '\n';
    // A name with a line end would be read back as two lines, or lose a final CR, so its line is
    // skipped.
    if (!HasLineEnd(progress.course)) out += "course " + progress.course + '\n';
    if (!progress.lastLesson.empty() && !HasLineEnd(progress.lastLesson))
        out += "last " + progress.lastLesson + '\n';
    for (const auto& [name, lesson] : progress.lessons) {
        // An empty name is left out as well, because ParseProgress would refuse the whole file
        // over a bare "lesson" line.
        if (name.empty() || HasLineEnd(name)) continue;
        out += "\nlesson " + name + '\n';
        out += "turns " + std::to_string(lesson.turns) + '\n';
        out += "place " + std::to_string(lesson.place) + '\n';
        // An empty set leaves the key and its space, which ParseProgress reads back as an empty
        // list.
        out += "played " + FormatTurnList(lesson.played) + '\n';
        out += "recorded " + FormatTurnList(lesson.recorded) + '\n';
    }
    return out;
}

}  // namespace orvane
