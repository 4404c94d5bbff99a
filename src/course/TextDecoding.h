// Reading the text files of a course: lesson scripts and settings files. Newer files are
// UTF-8; older courses were written in Windows-1252.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates, at most
// U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// The file's text as UTF-8: valid UTF-8 as it is (a leading byte-order mark removed),
// anything else read as Windows-1252 (the five bytes that code page leaves unassigned become
// the control characters of the same number).
std::string DecodeCourseText(std::string_view bytes);

// An author's own input to the authoring tools (subtitles, a plain transcript), as UTF-8: a
// file that begins with a UTF-16 byte-order mark (FF FE or FE FF, as Windows editors save
// "Unicode" text) read as UTF-16 of that byte order, an unpaired surrogate or an odd last byte
// becoming U+FFFD; anything else as DecodeCourseText.
std::string DecodeAuthorText(std::string_view bytes);

// The lines of a text, split at LF, CR LF or a lone CR; the breaks are not kept. A break at
// the very end does not start another line; an empty text has no lines.
std::vector<std::string> SplitLines(std::string_view text);

}  // namespace orvane
