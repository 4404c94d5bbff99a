// The text of subtitle cues: markup removed, speakers found.
//
// A cue line is cut by a small lexer into text, tags ("<i>", "</b>", "<c.yellow>",
// "<v Anna>", "<00:00:01.000>", "<font color=red>"), SubStation overrides ("{\an8}") and
// character references ("&amp;", "&#233;", "&#xE9;"); a pass then keeps the text. A '<' that
// does not open a tag closed on the same line, a '{' not followed by '\' and closed, and an
// '&' that names no character stay as they are, so "a < b" and "Tom & Jerry" survive.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

enum class CueTokenKind { Text, Tag, Override, Reference };

struct CueToken {
    CueTokenKind kind;
    std::string_view raw;    // the token as it stands in the line
    std::string text;        // Text: the text; Reference: the character it names (UTF-8)
    std::string tag;         // Tag: its name ("v", "c", "/i", "00:00:01.000"), classes removed
    std::string annotation;  // Tag: what follows the name after a blank ("Anna" of "<v Anna>")
};

// The tokens of one line, in order; their raw texts put together give the line back.
std::vector<CueToken> LexCueLine(std::string_view line);

struct CueLine {
    std::string text;                  // markup removed, blanks folded to one space, trimmed
    std::optional<std::string> voice;  // the WebVTT voice ("<v Name>") the line's text is in
};

// The lines of one cue, cleaned. A voice tag holds until "</v>" or the next voice tag, also
// across the lines of the cue; ruby text ("<rt>...</rt>") is dropped with its tags.
std::vector<CueLine> CleanCueLines(const std::vector<std::string>& lines);

// A speaker named in front of a line: "ANNA: Hello" or "Dr. Ben Lee: Hi" gives the name and
// the rest ("Hello"). A name is one to three words of letters (any script), '.', '\'' or '-',
// 32 bytes at most, starting with a letter, directly followed by ':' and then a blank or the
// end of the line; or such a name without lower-case letters in brackets or parentheses,
// followed by a blank and text ("[ANNA] Hello", "(BEN) Hi"; "[laughs] Hello" names nobody). A
// new-speaker mark ">>" and a dialogue dash in front ("- Hello", ">> ANNA: Hello") are dropped.
// Lines like "10:30 sharp" or "Note:that" name no speaker. With findName false only the marks
// go (the line's speaker is known already, so "Note: bring it" keeps its words).
struct SpeakerSplit {
    std::optional<std::string> speaker;
    std::string text;     // the line without the marks and the name, trimmed
    bool dash = false;    // the line began with a dialogue dash
    bool change = false;  // the line began with ">>": another speaker than the line before
};
SpeakerSplit SplitSpeaker(std::string_view line, bool findName = true);

}  // namespace orvane
