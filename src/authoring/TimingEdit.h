// An author's edit of a lesson script's timings: the sentences as the lesson load reads them
// (one for each ACTOR line, with the AVSTART and AVEND lines that follow it), edges moved by
// whole milliseconds, and the script rewritten with only the lines of moved edges changed.
//
// The script is kept as the bytes of its file. Every byte outside a changed value stays as it
// was: the encoding (UTF-8 or Windows-1252), a byte-order mark, the line ends (LF, CR LF or CR,
// also mixed), lines the tool ignores, spaces around the value. Line numbers count from 1 as
// the course reader splits lines (at LF, CR LF or a lone CR).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/Timestamp.h"

namespace orvane {

enum class SentenceEdge { Start, End };

// One sentence of the script.
struct ScriptSentence {
    int actorLine = 0;  // its ACTOR line
    std::string actor;  // as UTF-8
    std::string text;   // its first TEXT line's value as UTF-8 ("" when none)
    int textLine = 0;   // 0 when none
    // The edges as the lesson has them now, in the script's unit; an edge without a line (or
    // whose value is missing) is 0, as the load reads it.
    double start = 0, end = 0;
    // The lines that give them (the last AVSTART / AVEND of the sentence), 0 when none.
    int startLine = 0, endLine = 0;
    // False when that line's value is not a number (the tool refuses the lesson then).
    bool startReadable = true, endReadable = true;
    // How far each edge was moved since the script was read, in milliseconds.
    std::int64_t startMovedMs = 0, endMovedMs = 0;

    bool Moved() const { return startMovedMs != 0 || endMovedMs != 0; }
};

class TimingEdit {
  public:
    // bytes: the script file's bytes; unit: the course's time unit.
    TimingEdit(std::string bytes, TimeUnit unit);

    const std::vector<ScriptSentence>& Sentences() const { return sentences_; }
    TimeUnit Unit() const { return unit_; }
    // The bytes as read (or as last saved, see Rebase).
    const std::string& Bytes() const { return bytes_; }
    // The number of lines, as the course reader counts them.
    int LineCount() const { return int(lines_.size()); }

    // Moves an edge by deltaMs. Refused (false, with why for the author) for no such sentence,
    // an edge whose line does not read as a number, a start below 0, or a start that would
    // reach its end.
    bool Move(std::size_t sentence, SentenceEdge edge, std::int64_t deltaMs, std::string& why);
    // True when an edge is not where the script has it.
    bool Changed() const;
    int MovedSentences() const;

    // The script with the moved edges written: each edge's line with only its value replaced,
    // an edge without a line given one (after the sentence's ACTOR, TEXT and AVSTART lines).
    // An edge moved back where it was keeps its line as it was.
    std::string Rewrite() const;

    // The sentence a script line belongs to: the last ACTOR line at or before it; -1 before
    // the first one or for no such line.
    int SentenceOfLine(int line) const;

    // After a save: bytes (normally Rewrite()) become what the edit starts from.
    void Rebase(std::string bytes);

  private:
    struct Line {
        std::size_t begin = 0, end = 0;  // the text, without its break
        std::size_t breakEnd = 0;        // after its break
    };
    struct Edge {
        double original = 0;
        int decimals = 0;  // as written
    };
    void Read();
    std::string ValueText(double value, int writtenDecimals) const;

    std::string bytes_;
    TimeUnit unit_;
    std::vector<Line> lines_;
    std::vector<ScriptSentence> sentences_;
    std::vector<Edge> starts_, ends_;
    // After which line a sentence's missing AVSTART/AVEND line would go.
    std::vector<int> insertAfter_;
    std::size_t bomBytes_ = 0;
};

}  // namespace orvane
