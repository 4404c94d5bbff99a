// Reads an RTF text into its plain text, runs and paragraphs. Used by both control sets.
//
// What it understands: groups, the font table (\fonttbl, \fN, \fcharsetN), the colour table
// (\colortbl), \fsN, \cfN, \b, \i, \ul, \par, \line, \tab, \'hh (in the document's code page,
// cp1252 by default), \uN with its \ucN fallback skip, and escaped \\ \{ \}. Destinations it
// does not know (\*\..., \info, \stylesheet, \pict) are skipped. Malformed input never throws:
// what can be read is returned.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "controls/Types.h"

namespace orvane {

struct RtfRun {
    std::int32_t start = 0;   // character index of the run's first character in `text`
    std::int32_t length = 0;  // in characters
    std::string font;         // font name ("" when none)
    int halfPoints = 24;      // size in half-points (\fs)
    Colour colour = 0;        // 24-bit; 0 with hasColour false means the default colour
    bool hasColour = false;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

struct RtfDocument {
    // The plain text as characters (code points). A paragraph ends in one '\n'; the text of the
    // last paragraph has no '\n' after it.
    std::u32string text;
    std::vector<RtfRun> runs;  // in text order, covering every character of `text`
    // Character index where each paragraph starts.
    std::vector<std::int32_t> paragraphStarts;
};

RtfDocument ReadRtf(std::string_view rtf);

// UTF-8 <-> code points (invalid UTF-8 bytes become U+FFFD).
std::u32string Utf8ToU32(std::string_view utf8);
std::string U32ToUtf8(std::u32string_view text);

}  // namespace orvane
