/*
 * Takes caption cue lines apart and reduces them to plain text with a speaker. LexCueLine cuts a
 * line into text, tags, override blocks and character references whose raw parts, joined, give the
 * line back; an opener that begins no valid token stays text. CleanCueLines runs it on each line
 * and keeps the visible text, carrying the current voice and the ruby state onward, so lines must
 * come in reading order. SplitSpeaker is a separate step for a speaker written into the text
 * itself.
 */
#include "authoring/CueText.h"

#include <cstdint>

#include "richtext/RtfReader.h"
#include "util/Text.h"

namespace orvane {
namespace {

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
// Bytes of non-ASCII characters count as letters: names may be in any script.
bool IsNameLetter(char c) {
    // Plain char may be signed, where a byte such as 0xC3 is negative and would fail the
    // comparison without the cast.
    return IsAsciiLetter(c) || static_cast<unsigned char>(c) >= 0x80;
}

struct NamedReference {
    std::string_view name;
    const char* text;
};
// &nbsp; becomes a plain space: the transcript finds its lines by their text, and a
// non-breaking space would only make the line harder to find. Direction marks are dropped.
constexpr NamedReference kReferences[] = {
    {"amp", "&"},
    {"lt", "<"},
    {"gt", ">"},
    {"quot", "\""},
    {"apos", "'"},
    {"nbsp", " "},
    {"lrm", ""},
    {"rlm", ""},
    {"hellip", "\xE2\x80\xA6"},
    {"ndash", "\xE2\x80\x93"},
    {"mdash", "\xE2\x80\x94"},
};

// The character of "#233" or "#xE9", or nullopt.
std::optional<std::string> NumericReference(std::string_view body) {
    if (body.size() < 2 || body[0] != '#') return std::nullopt;
    bool hex = body[1] == 'x' || body[1] == 'X';
    std::string_view digits = body.substr(hex ? 2 : 1);
    // A body of "#x" has no digits and is refused. At most six digits keep the value within
    // 0xFFFFFF, so the 32-bit sum below can't overflow.
    if (digits.empty() || digits.size() > 6) return std::nullopt;
    std::uint32_t value = 0;
    for (char c : digits) {
        int d;
        if (IsDigit(c))
            d = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return std::nullopt;
        value = value * (hex ? 16 : 10) + std::uint32_t(d);
    }
    // Surrogates and values over 0x10FFFF have no valid UTF-8 form; a refused reference stays in
    // the line as written.
    if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return std::nullopt;
    }
    // A cue line is one line of the lesson: "&#10;" and the other control characters are a
    // blank, or the written script would break a sentence in two.
    if (value < 0x20 || value == 0x7F) return std::string(" ");
    return CharToUtf8(char32_t(value));
}

// A tag token from the text between '<' and '>', or nullopt when it is not a tag.
std::optional<CueToken> TagToken(std::string_view raw, std::string_view inner) {
    if (inner.empty()) return std::nullopt;
    char first = inner[0];
    // A digit begins a timestamp and a slash an end tag. In "a < b > c" the inner text begins with
    // a blank, so the brackets stay text.
    if (!IsAsciiLetter(first) && !IsDigit(first) && first != '/') return std::nullopt;
    CueToken t{CueTokenKind::Tag, raw, {}, {}, {}};
    std::size_t blank = inner.find_first_of(" \t");
    // "v.loud Anna" splits at the blank into the head "v.loud", which becomes the tag "v", and the
    // annotation "Anna".
    std::string_view head = inner.substr(0, blank);
    if (blank != std::string_view::npos) t.annotation = TrimBlanks(inner.substr(blank + 1));
    // Classes ("c.yellow.bg", "v.loud") are not part of the name; a timestamp keeps its point.
    if (!IsDigit(first)) head = head.substr(0, head.find('.'));
    t.tag = head;
    return t;
}

}  // namespace

std::vector<CueToken> LexCueLine(std::string_view line) {
    std::vector<CueToken> tokens;
    std::size_t textStart = 0;
    std::size_t i = 0;
    auto flushText = [&](std::size_t end) {
        if (end > textStart) {
            std::string_view raw = line.substr(textStart, end - textStart);
            tokens.push_back({CueTokenKind::Text, raw, std::string(raw), {}, {}});
        }
    };
    while (i < line.size()) {
        char c = line[i];
        std::optional<CueToken> token;
        if (c == '<') {
            std::size_t close = line.find('>', i + 1);
            if (close != std::string_view::npos) {
                token = TagToken(line.substr(i, close + 1 - i), line.substr(i + 1, close - i - 1));
            }
        } else if (c == '{' && i + 1 < line.size() && line[i + 1] == '\\') {
            std::size_t close = line.find('}', i + 2);
            if (close != std::string_view::npos) {
                token = CueToken{CueTokenKind::Override, line.substr(i, close + 1 - i), {}, {}, {}};
            }
        } else if (c == '&') {
            std::size_t semi = line.find(';', i + 1);
            // The limit allows a body of nine bytes, enough for "#x10FFFF", and keeps a bare "&"
            // from pairing with a distant semicolon.
            if (semi != std::string_view::npos && semi - i <= 10) {
                std::string_view body = line.substr(i + 1, semi - i - 1);
                std::optional<std::string> text = NumericReference(body);
                for (const auto& r : kReferences) {
                    if (!text && body == r.name) text = r.text;
                }
                if (text) {
                    token = CueToken{
                        CueTokenKind::Reference, line.substr(i, semi + 1 - i), *text, {}, {}};
                }
            }
        }
        if (!token) {
            ++i;
            continue;
        }
        // Flushing first keeps the tokens in line order. Scanning resumes after the raw token, so
        // decoded text isn't read again: the "<" from "&lt;" can't open a tag.
        flushText(i);
        i += token->raw.size();
        textStart = i;
        tokens.push_back(std::move(*token));
    }
    flushText(line.size());
    return tokens;
}

std::vector<CueLine> CleanCueLines(const std::vector<std::string>& lines) {
    std::vector<CueLine> out;
    // Both outlive a line: a voice opened on one line holds for the next until another voice tag
    // or "/v" changes it, and ruby text may span lines.
    std::optional<std::string> voice;
    bool inRubyText = false;
    for (const std::string& line : lines) {
        CueLine clean;
        bool haveText = false;
        bool pendingBlank = false;
        auto append = [&](std::string_view s) {
            for (char c : s) {
                // Blanks are held back, not copied: a run becomes one space once a visible
                // character follows, even across tokens, and blanks at either end of the line
                // vanish.
                if (IsBlank(c)) {
                    pendingBlank = haveText;
                    continue;
                }
                // The first visible character fixes the line's voice; a voice tag later in the
                // same line counts for the lines after it.
                if (!haveText) clean.voice = voice;
                if (pendingBlank) clean.text += ' ';
                pendingBlank = false;
                haveText = true;
                clean.text += c;
            }
        };
        for (const CueToken& t : LexCueLine(line)) {
            switch (t.kind) {
                case CueTokenKind::Text:
                case CueTokenKind::Reference:
                    if (!inRubyText) append(t.text);
                    break;
                case CueTokenKind::Tag:
                    if (t.tag == "v") {
                        voice = t.annotation.empty() ? std::nullopt
                                                     : std::optional<std::string>(t.annotation);
                    } else if (t.tag == "/v") {
                        voice.reset();
                    } else if (t.tag == "rt") {
                        inRubyText = true;
                    } else if (t.tag == "/rt" || t.tag == "/ruby") {
                        inRubyText = false;
                    }
                    break;
                case CueTokenKind::Override:
                    break;
            }
        }
        out.push_back(std::move(clean));
    }
    return out;
}

namespace {

// One to three words of letters, '.', '\'' or '-', 32 bytes at most, starting with a letter.
bool IsSpeakerName(std::string_view name) {
    if (name.empty() || name.size() > 32 || !IsNameLetter(name[0]) || IsBlank(name.back()))
        return false;
    int words = 1;
    for (std::size_t k = 0; k < name.size(); ++k) {
        char c = name[k];
        if (c == ' ') {
            if (name[k - 1] == ' ') return false;
            ++words;
        } else if (!IsNameLetter(c) && c != '.' && c != '\'' && c != '-') {
            return false;
        }
    }
    return words <= 3;
}

// Looks at ASCII letters alone, so a bracketed name in another script isn't refused for its case.
bool HasLowerCase(std::string_view text) {
    for (char c : text)
        if (c >= 'a' && c <= 'z') return true;
    return false;
}

}  // namespace

// The marks are peeled off in a fixed order, ">>", dash, then name: ">> - ANNA: Hi" sets change
// and dash, and gives the speaker "ANNA" and the text "Hi".
SpeakerSplit SplitSpeaker(std::string_view line, bool findName) {
    line = TrimBlanks(line);
    SpeakerSplit out;
    // ">>" is the broadcast captions' mark of a new speaker.
    if (line.substr(0, 2) == ">>") {
        out.change = true;
        line = TrimBlanks(line.substr(2));
    }
    out.dash = line.size() >= 2 && line[0] == '-' && IsBlank(line[1]);
    if (out.dash) line = TrimBlanks(line.substr(1));
    // Set before the name search, so each early return below leaves the whole remaining line as
    // text.
    out.text = std::string(line);
    if (!findName) return out;

    // "[ANNA] Hello" or "(ANNA) Hello": a name in capitals, so that "[laughs] Hello" stays.
    if (!line.empty() && (line[0] == '[' || line[0] == '(')) {
        const std::size_t close = line.find(line[0] == '[' ? ']' : ')');
        // The line is trimmed, so a blank after the bracket means that text follows; "[ANNA]"
        // alone names no speaker.
        if (close == std::string_view::npos || close + 1 >= line.size() ||
            !IsBlank(line[close + 1]))
            return out;
        const std::string_view name = line.substr(1, close - 1);
        // "[CT ...]" is a culture tip of the lesson script.
        if (!IsSpeakerName(name) || HasLowerCase(name) || name == "CT" ||
            name.substr(0, 3) == "CT ")
            return out;
        out.speaker = std::string(name);
        out.text = std::string(TrimBlanks(line.substr(close + 1)));
        return out;
    }
    std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0 || colon > 32) return out;
    // A colon inside a word, as in "Re:start", is no speaker mark, but one at the very end is:
    // "ANNA:" gives the speaker with empty text.
    if (colon + 1 < line.size() && !IsBlank(line[colon + 1])) return out;
    std::string_view name = line.substr(0, colon);
    if (!IsSpeakerName(name)) return out;
    out.speaker = std::string(name);
    out.text = std::string(TrimBlanks(line.substr(colon + 1)));
    return out;
}

}  // namespace orvane
