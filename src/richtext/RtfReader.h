// Reads an RTF text into its plain text, runs and paragraphs. Used by both control sets.
//
// What it understands: groups, the font table (\fonttbl, \fN, \deffN), the colour table
// (\colortbl), \fsN, \cfN, \b, \i, \ul (\ulnone), \plain, \par, \line, \tab, \'hh (bytes
// are read as cp1252, the code page of RTF writers on the systems our courses come from),
// \uN with its \ucN fallback skip (UTF-16 surrogate pairs are joined; a lone surrogate becomes
// U+FFFD), \~ \_ and the named punctuation words (\emdash, \lquote, \bullet, ...), \binN data
// (skipped), and escaped \\ \{ \}. \sect, \page and \row end a paragraph like \par; \cell is
// read as a tab. Destinations it does not know (\*\..., \info, \stylesheet, \pict, headers,
// footers, footnotes, ...) are skipped.
//
// Malformed input never throws and reading is linear in the input size: a '}' with no open
// group is ignored, groups left open at the end are closed, parameters beyond the int32 range
// saturate, a truncated \'h or \u is dropped, and groups nested deeper than kRtfMaxDepth are
// read as text in the formatting of the deepest kept group (their control words are ignored
// except those that stand for characters). Text outside any group is read like text inside.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "controls/Types.h"
#include "util/Utf8.h"  // the text is handed on as UTF-8

namespace orvane {

inline constexpr int kRtfMaxDepth = 1000;

struct RtfRun {
    std::int32_t start = 0;   // character index of the run's first character in `text`
    std::int32_t length = 0;  // in characters
    std::string font;         // font name, UTF-8 ("" when none)
    int halfPoints = 24;      // size in half-points (\fs)
    Colour colour = 0;        // 24-bit; 0 with hasColour false means the default colour
    bool hasColour = false;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

struct RtfDocument {
    // The plain text as characters (code points). A paragraph ends in one '\n'; the text of the
    // last paragraph has no '\n' after it. \line is U+2028 (a line break inside a paragraph),
    // \tab is '\t'.
    std::u32string text;
    // In text order, covering every character of `text` (the '\n' of a paragraph end included);
    // neighbouring runs differ in some property. Empty when `text` is.
    std::vector<RtfRun> runs;
    // Character index where each paragraph starts: always at least {0}, and a \par at the very
    // end gives a last, empty paragraph starting at text.size().
    std::vector<std::int32_t> paragraphStarts;
};

RtfDocument ReadRtf(std::string_view rtf);

}  // namespace orvane
