// The lesson script's line grammar and the small text helpers of the lesson load.
//
// A line is: tag, one space, value. The first space (U+0020) separates; the tag is trimmed of
// spaces and upper-cased; the value is trimmed of spaces only (tabs are ordinary characters).
// The value is *missing* when that space is the line's last character; a value of further
// spaces only is the empty text, not missing. Texts are UTF-8; only ASCII is case-folded.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

enum class ScriptTag {
    Other,  // any word the script format does not know: ignored
    Video,
    Actor,
    Text,
    AvStart,
    AvEnd,
    SlowAudio,
    ResOpen,
    ResClose,
    ResUpdate,
    Drill,  // the author's drill for this lesson (DRILL, SPEED, PRIMED)
    Speed,
    Primed,
};

struct ScriptLine {
    ScriptTag tag = ScriptTag::Other;
    std::string tagText;     // the tag as read, trimmed and upper-cased
    std::string_view value;  // trimmed; a view into the line given to SplitScriptLine
    bool missing = false;    // the separating space was the last character
};

// The line's tag and value, or nullopt for a line that holds no space or whose tag is empty
// (a line that begins with a space).
std::optional<ScriptLine> SplitScriptLine(std::string_view line);

// The text with spaces (only U+0020) removed from both ends.
std::string_view TrimSpaces(std::string_view text);

// Rewrites the first culture-tip marker of a TEXT value: "before [CT tip] after" becomes
// "before" + " " + tipChar + "tip" (trimmed); what follows the "]" is dropped. Nothing changes
// when text or tipChar is empty, when there is no "[CT" (case-sensitive), or no "]" after it.
void ExpandCultureTip(std::string& text, std::string_view tipChar);

// Splits a resource value at its commas, each item trimmed of spaces. An empty value gives no
// items; a trailing empty remainder is dropped, empty items between commas are kept.
std::vector<std::string> SplitList(std::string_view value);

// Red, green, blue.
using RgbBytes = std::array<std::uint8_t, 3>;

// The colour of a colour setting text (ParseRgbColour's grammar), or nullopt when it does not
// parse.
std::optional<RgbBytes> ParseColourText(std::string_view text);

// The marker that starts a coloured run: "\cf(r,g,b)" in decimal without spaces.
std::string ColourMarker(const RgbBytes& colour);

// The search text of a transcript line that carries a colour-marker pair: everything after the
// first ")" and before the first "\cf0", trimmed of spaces. The line is trimmed first.
std::string StripColourMarkers(std::string_view line);

// A clip position as decimal text, the shortest that reads back to the same value, never in
// exponent form: 1.5 gives "1.5", 9 gives "9".
std::string FormatPosition(double value);

}  // namespace orvane
