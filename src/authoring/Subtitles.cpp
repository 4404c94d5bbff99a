/*
 * Gathers runs of non-blank lines into blocks and turns each block into one or more cues. The
 * first line alone decides the format, and the format decides whether a header block and NOTE,
 * STYLE and REGION blocks are passed over. Timing lines go through ParseTimestamp; a block that
 * fails leaves a warning in the result and the reading goes on, so a damaged block costs only its
 * own cues.
 */
#include "authoring/Subtitles.h"

#include <optional>

#include "authoring/Timestamp.h"
#include "course/TextDecoding.h"

namespace orvane {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\f';
}

bool BlankLine(std::string_view s) {
    for (char c : s) {
        if (!IsBlank(c)) return false;
    }
    return true;
}

// True when line is word alone or word followed by a blank.
bool StartsWithWord(std::string_view line, std::string_view word) {
    if (line.substr(0, word.size()) != word) return false;
    return line.size() == word.size() || IsBlank(line[word.size()]);
}

// Empty text is not a number here, and one blank is enough to fail: "12 " is not taken for an SRT
// number.
bool AllDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// The next blank-separated word of s from pos.
std::string_view NextWord(std::string_view s, std::size_t& pos) {
    while (pos < s.size() && IsBlank(s[pos])) ++pos;
    std::size_t start = pos;
    while (pos < s.size() && !IsBlank(s[pos])) ++pos;
    return s.substr(start, pos - start);
}

struct Timing {
    std::int64_t start, end;
};

// "START --> END [settings]". The arrow may touch the timestamps ("00:01.000-->00:02.000").
std::optional<Timing> ParseTimingLine(std::string_view line) {
    // The caller must already have found "-->" in line; the offsets below rest on it.
    std::size_t arrow = line.find("-->");
    std::size_t pos = 0;
    std::string_view before = line.substr(0, arrow);
    std::string_view startText = NextWord(before, pos);
    // One word at most may stand before the arrow, so a text line such as "go on --> stop" fails
    // here and stays text.
    if (!NextWord(before, pos).empty()) return std::nullopt;
    std::string_view after = line.substr(arrow + 3);
    pos = 0;
    std::string_view endText = NextWord(after, pos);
    auto start = ParseTimestamp(startText);
    auto end = ParseTimestamp(endText);
    if (!start || !end) return std::nullopt;
    return Timing{*start, *end};
}

}  // namespace

SubtitleFile ParseSubtitles(std::string_view text) {
    SubtitleFile file;
    std::vector<std::string> lines = SplitLines(text);
    if (!lines.empty() && StartsWithWord(lines[0], "WEBVTT")) file.format = SubtitleFormat::WebVtt;
    bool vtt = file.format == SubtitleFormat::WebVtt;

    std::size_t i = 0;
    bool first = true;
    while (i < lines.size()) {
        if (BlankLine(lines[i])) {
            ++i;
            continue;
        }
        std::size_t begin = i;
        while (i < lines.size() && !BlankLine(lines[i])) ++i;
        std::size_t end = i;  // the block is [begin, end)
        // The header runs to the first blank line, so a line with an arrow inside it gives no cue.
        bool header = first && vtt;
        first = false;
        if (header) continue;
        const std::string& head = lines[begin];
        if (vtt && (StartsWithWord(head, "NOTE") || StartsWithWord(head, "STYLE") ||
                    StartsWithWord(head, "REGION"))) {
            continue;
        }
        std::size_t timingAt = begin;
        while (timingAt < end && lines[timingAt].find("-->") == std::string::npos) ++timingAt;
        if (timingAt == end) {
            file.warnings.push_back(
                {int(begin + 1), "a block without a timing line (\"START --> END\") was skipped"});
            continue;
        }
        auto timing = ParseTimingLine(lines[timingAt]);
        if (!timing) {
            file.warnings.push_back({int(timingAt + 1), "the timing line does not read: \"" +
                                                            lines[timingAt] +
                                                            "\"; the cue was skipped"});
            continue;
        }
        // A cue's text ends at a line that reads as a timing line: a file that left out the
        // blank line between two cues (an SRT number before it goes with the break).
        while (timingAt < end) {
            // With "1", T1, "Hi", "2", T2, "Bye" in one block (T1 and T2 timing lines), timingAt
            // is 1 and next stops at 4. The first cue takes "Hi"; the second round starts at 4,
            // finds no further timing line and takes "Bye".
            std::size_t next = timingAt + 1;
            std::optional<Timing> nextTiming;
            for (; next < end; ++next) {
                // A line with an arrow that does not parse is passed over and stays in the cue's
                // text.
                if (lines[next].find("-->") == std::string::npos) continue;
                nextTiming = ParseTimingLine(lines[next]);
                if (nextTiming) break;
            }
            std::size_t textEnd = next;
            // Digits are dropped only when a timing line follows them; at the end of a block they
            // remain text.
            if (nextTiming && textEnd > timingAt + 1 && AllDigits(lines[textEnd - 1])) --textEnd;
            Cue cue;
            cue.line = int(timingAt + 1);
            cue.startMs = timing->start;
            cue.endMs = timing->end;
            cue.lines.assign(lines.begin() + long(timingAt + 1), lines.begin() + long(textEnd));
            file.cues.push_back(std::move(cue));
            if (!nextTiming) break;
            file.warnings.push_back(
                {int(next + 1), "no blank line before this cue; it was read as a cue of its own"});
            timingAt = next;
            timing = nextTiming;
        }
    }
    return file;
}

}  // namespace orvane
