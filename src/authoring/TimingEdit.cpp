/*
 * Keeps a script as raw bytes and, beside them, a table of line offsets and a list of sentences
 * that Read builds from those bytes. Move changes only the sentences and their millisecond
 * counters; the bytes stay as they are until Rebase replaces them and reads again. Rewrite joins
 * the two, copying lines from the bytes and putting new values in where a counter is not 0. The
 * per-sentence lists run in parallel, so one index serves them all.
 */
#include "authoring/TimingEdit.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "course/TextDecoding.h"
#include "lesson/ScriptParser.h"
#include "util/Number.h"

namespace orvane {
namespace {

// Nudges and comparisons are whole milliseconds; values as written may be finer.
constexpr double kTiny = 1e-9;

// Counting stops at the first character that is not a digit: "3.25" gives 2, "3." and "3" give 0.
int DecimalsOf(std::string_view value) {
    const std::size_t point = value.find('.');
    if (point == std::string_view::npos) return 0;
    int n = 0;
    for (std::size_t i = point + 1; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i)
        ++n;
    return n;
}

// The decimals a move of ms milliseconds needs in the unit.
int DecimalsFor(std::int64_t ms, TimeUnit unit) {
    // A negative ms works too, since the remainders are only compared with 0: -250 needs two
    // decimals.
    if (unit == TimeUnit::Milliseconds || ms % 1000 == 0) return 0;
    if (ms % 100 == 0) return 1;
    if (ms % 10 == 0) return 2;
    return 3;
}

}  // namespace

TimingEdit::TimingEdit(std::string bytes, TimeUnit unit) : bytes_(std::move(bytes)), unit_(unit) {
    Read();
}

// Runs again after each Rebase, so every list is cleared first. The offsets in lines_ point into
// bytes_, which must therefore be set before this is called.
void TimingEdit::Read() {
    lines_.clear();
    sentences_.clear();
    starts_.clear();
    ends_.clear();
    insertAfter_.clear();
    const std::string_view all = bytes_;
    bomBytes_ = IsValidUtf8(all) && all.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    // A break at the very end of the bytes starts no further line: "a\n" is one line.
    for (std::size_t at = 0; at < all.size();) {
        Line line;
        line.begin = at;
        std::size_t stop = all.find_first_of("\r\n", at);
        if (stop == std::string_view::npos) stop = all.size();
        line.end = stop;
        line.breakEnd = stop;
        if (stop < all.size()) {
            line.breakEnd = stop + 1;
            // CR LF counts as one break; taken as two it would add an empty line and shift all
            // later line numbers.
            if (all[stop] == '\r' && stop + 1 < all.size() && all[stop + 1] == '\n')
                line.breakEnd = stop + 2;
        }
        lines_.push_back(line);
        at = line.breakEnd;
    }
    // The texts shown to the author are the course reader's decoding; the values edited are
    // ASCII and are read from the bytes themselves.
    const std::vector<std::string> decoded = SplitLines(DecodeCourseText(all));
    // Decoded lines are matched to raw lines by index, which holds only while both splits give the
    // same count. Otherwise the raw value is shown.
    auto shown = [&](std::size_t i, std::string_view value) {
        if (decoded.size() != lines_.size()) return std::string(value);
        auto split = SplitScriptLine(decoded[i]);
        return split ? std::string(split->value) : std::string(value);
    };

    for (std::size_t i = 0; i < lines_.size(); ++i) {
        std::string_view raw = all.substr(lines_[i].begin, lines_[i].end - lines_[i].begin);
        if (i == 0) raw.remove_prefix(std::min(bomBytes_, raw.size()));
        auto line = SplitScriptLine(raw);
        if (!line) continue;
        const int number = int(i) + 1;
        if (line->tag == ScriptTag::Actor) {
            ScriptSentence s;
            s.actorLine = number;
            s.actor = shown(i, line->value);
            sentences_.push_back(std::move(s));
            starts_.emplace_back();
            ends_.emplace_back();
            insertAfter_.push_back(number);
            continue;
        }
        // Tagged lines before the first ACTOR line belong to no sentence, and Rewrite copies them
        // unchanged.
        if (sentences_.empty()) continue;
        ScriptSentence& s = sentences_.back();
        if (line->tag == ScriptTag::Text) {
            if (s.textLine == 0) {
                s.textLine = number;
                s.text = shown(i, line->value);
            }
            // Later TEXT lines do not change the text shown, but they push down the place where a
            // missing timing line would go.
            insertAfter_.back() = std::max(insertAfter_.back(), number);
        } else if (line->tag == ScriptTag::AvStart || line->tag == ScriptTag::AvEnd) {
            const bool start = line->tag == ScriptTag::AvStart;
            // A missing value counts as a readable 0, so the edge can be moved. A value that is
            // not a number also leaves 0 in the edge, but is marked unreadable and Move refuses
            // it.
            std::optional<double> value =
                line->missing ? std::optional<double>(0.0) : ParseDecimal(line->value);
            // A later AVSTART or AVEND of the same sentence overwrites value, decimals, line and
            // readability together, so the last one decides.
            Edge& edge = start ? starts_.back() : ends_.back();
            edge.original = value.value_or(0.0);
            edge.decimals = DecimalsOf(line->value);
            (start ? s.start : s.end) = edge.original;
            (start ? s.startLine : s.endLine) = number;
            (start ? s.startReadable : s.endReadable) = value.has_value();
        }
    }
}

bool TimingEdit::Move(std::size_t sentence, SentenceEdge edge, std::int64_t deltaMs,
                      std::string& why) {
    if (sentence >= sentences_.size()) {
        why = "there is no such sentence";
        return false;
    }
    ScriptSentence& s = sentences_[sentence];
    const bool start = edge == SentenceEdge::Start;
    if (!(start ? s.startReadable : s.endReadable)) {
        why = std::string(start ? "AVSTART" : "AVEND") + " on line " +
              std::to_string(start ? s.startLine : s.endLine) + " is not a number";
        return false;
    }
    const double unitMs = unit_ == TimeUnit::Milliseconds ? 1.0 : 1000.0;
    std::int64_t& moved = start ? s.startMovedMs : s.endMovedMs;
    const double original = start ? starts_[sentence].original : ends_[sentence].original;
    // Worked out from the value in the script and the total move, not from the current value, so
    // rounding errors do not add up over many nudges and a move back restores the original
    // exactly.
    const double value = original + double(moved + deltaMs) / unitMs;
    if (start && value < -kTiny) {
        why = "a sentence cannot start before the clip does";
        return false;
    }
    const double newStart = start ? value : s.start, newEnd = start ? s.end : value;
    // Refused only when the move also shortens the sentence, so one that is already empty or
    // reversed can be repaired in steps. With start 2 and no AVEND line (end 0), moving the end by
    // 500 ms gives a length of -1.5 instead of -2 and is accepted; from 1.0 to 1.2, moving the
    // start by 200 ms is refused.
    if (newEnd - newStart < kTiny && newEnd - newStart < s.end - s.start - kTiny) {
        why = start ? "its start would reach its end" : "its end would reach its start";
        return false;
    }
    // Nothing has been changed before this point, so a refused move leaves the sentence as it was.
    moved += deltaMs;
    (start ? s.start : s.end) = std::max(0.0, value);
    return true;
}

bool TimingEdit::Changed() const {
    return MovedSentences() > 0;
}

// A sentence with both edges moved counts once.
int TimingEdit::MovedSentences() const {
    return int(std::count_if(sentences_.begin(), sentences_.end(),
                             [](const ScriptSentence& s) { return s.Moved(); }));
}

std::string TimingEdit::ValueText(double value, int writtenDecimals) const {
    char buffer[64];
    // Fixed notation keeps exponents out of the script, and trailing zeros are kept. A number too
    // long for the buffer takes the fallback below.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                                   std::min(writtenDecimals, 9));
    if (ec != std::errc()) return FormatPosition(value);
    return std::string(buffer, end);
}

std::string TimingEdit::Rewrite() const {
    // What each line becomes: its value replaced, and lines to add after it.
    std::vector<std::optional<std::string>> value(lines_.size());
    std::vector<std::vector<std::string>> added(lines_.size());
    for (std::size_t k = 0; k < sentences_.size(); ++k) {
        const ScriptSentence& s = sentences_[k];
        // The start comes first because both new lines may go after the same line, and they are
        // written in the order they are added.
        for (bool start : {true, false}) {
            const std::int64_t moved = start ? s.startMovedMs : s.endMovedMs;
            // The total move decides: 100 ms forth and back leaves 0, and the line keeps its
            // bytes.
            if (moved == 0) continue;
            const Edge& edge = start ? starts_[k] : ends_[k];
            const int line = start ? s.startLine : s.endLine;
            // The finer of the two precisions is used: "1.5" moved by 250 ms becomes "1.75", and
            // "2.50" moved by 500 ms becomes "3.00".
            const std::string text = ValueText(start ? s.start : s.end,
                                               std::max(edge.decimals, DecimalsFor(moved, unit_)));
            if (line > 0) {
                value[std::size_t(line - 1)] = text;
                continue;
            }
            // A new line: AVSTART after the sentence's ACTOR and TEXT lines, AVEND after its
            // AVSTART line when it has one.
            int after = insertAfter_[k];
            if (!start && s.startLine > after) after = s.startLine;
            added[std::size_t(after - 1)].push_back((start ? "AVSTART " : "AVEND ") + text);
        }
    }

    const std::string_view all = bytes_;
    // Serves a last line that has no break of its own; a script without a single break gets LF.
    std::string_view firstBreak = "\n";
    for (const Line& line : lines_) {
        if (line.breakEnd > line.end) {
            firstBreak = all.substr(line.end, line.breakEnd - line.end);
            break;
        }
    }
    std::string out;
    out.reserve(bytes_.size() + 64);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        const std::string_view text = all.substr(line.begin, line.end - line.begin);
        const std::string_view lineBreak = all.substr(line.end, line.breakEnd - line.end);
        if (value[i]) {
            std::string_view raw = text;
            const std::size_t skip = i == 0 ? std::min(bomBytes_, raw.size()) : 0;
            raw.remove_prefix(skip);
            // Only lines that Read has split are given a value, and the bytes are the same since,
            // so the split succeeds again. The value must be a view into raw for the offset below
            // to hold.
            auto split = SplitScriptLine(raw);
            // The value's place in the line: after the separating space, spaces kept around it.
            std::size_t from = skip + std::size_t(split->value.data() - raw.data());
            if (split->missing) from = text.size();
            out.append(text.substr(0, from));
            out.append(*value[i]);
            out.append(text.substr(from + split->value.size()));
        } else {
            out.append(text);
        }
        for (const std::string& extra : added[i]) {
            // The break goes before the added line and the line's own break after it, so a script
            // that ended without a break still does.
            out.append(lineBreak.empty() ? firstBreak : lineBreak);
            out.append(extra);
        }
        out.append(lineBreak);
    }
    return out;
}

int TimingEdit::SentenceOfLine(int line) const {
    if (line < 1 || line > LineCount()) return -1;
    auto it = std::upper_bound(sentences_.begin(), sentences_.end(), line,
                               [](int l, const ScriptSentence& s) { return l < s.actorLine; });
    return int(it - sentences_.begin()) - 1;
}

// All moves return to 0 and the values in bytes become the new originals. Line numbers held from
// before may be out of date, since Rewrite can add lines.
void TimingEdit::Rebase(std::string bytes) {
    bytes_ = std::move(bytes);
    Read();
}

}  // namespace orvane
