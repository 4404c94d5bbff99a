/*
 * Turns lesson script text into typed pieces: a line into tag and value, a list into items, a
 * colour into bytes or a marker. The functions share no mutable state and need no order of calls.
 * Most rest on TrimSpaces, whose result is a view, so the caller's text must outlive it.
 */
#include "lesson/ScriptParser.h"

#include <charconv>

#include "settings/SettingsReader.h"

namespace orvane {
namespace {

struct TagName {
    std::string_view name;
    ScriptTag tag;
};

// Names must be upper case: SplitScriptLine raises the tag's letters before comparing exactly.
constexpr TagName kTags[] = {
    {"VIDEO", ScriptTag::Video},         {"ACTOR", ScriptTag::Actor},
    {"TEXT", ScriptTag::Text},           {"AVSTART", ScriptTag::AvStart},
    {"AVEND", ScriptTag::AvEnd},         {"SLOWAUDIO", ScriptTag::SlowAudio},
    {"RESOPEN", ScriptTag::ResOpen},     {"RESCLOSE", ScriptTag::ResClose},
    {"RESUPDATE", ScriptTag::ResUpdate}, {"DRILL", ScriptTag::Drill},
    {"SPEED", ScriptTag::Speed},         {"PRIMED", ScriptTag::Primed},
};

}  // namespace

std::string_view TrimSpaces(std::string_view text) {
    std::size_t first = text.find_first_not_of(' ');
    // Text of spaces alone ends here; substr would throw on npos.
    if (first == std::string_view::npos) return {};
    std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// The first space ends the tag, so a line without a space, or beginning with one, gives nullopt.
// An unknown tag still yields a result, with its name in tagText.
std::optional<ScriptLine> SplitScriptLine(std::string_view line) {
    std::size_t space = line.find(' ');
    if (space == std::string_view::npos) return std::nullopt;
    std::string_view tag = TrimSpaces(line.substr(0, space));
    if (tag.empty()) return std::nullopt;

    ScriptLine result;
    result.tagText.reserve(tag.size());
    for (char c : tag) result.tagText += (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
    for (const TagName& known : kTags) {
        if (known.name == result.tagText) result.tag = known.tag;
    }
    // True for "VIDEO " but not for "VIDEO" followed by two spaces, though both values are empty.
    result.missing = space + 1 == line.size();
    result.value = TrimSpaces(line.substr(space + 1));
    return result;
}

void ExpandCultureTip(std::string& text, std::string_view tipChar) {
    if (text.empty() || tipChar.empty()) return;
    std::size_t open = text.find("[CT");
    if (open == std::string::npos) return;
    std::size_t close = text.find(']', open);
    if (close == std::string::npos) return;
    std::string_view tip = TrimSpaces(std::string_view(text).substr(open + 3, close - open - 3));
    std::string expanded = text.substr(0, open);
    expanded += ' ';
    expanded += tipChar;
    expanded += tip;
    // Assigned last because tip is a view into text.
    text = std::move(expanded);
}

// Inner empty items keep their place, a trailing one is dropped: "a,,b," gives "a", "", "b".
std::vector<std::string> SplitList(std::string_view value) {
    std::vector<std::string> items;
    if (value.empty()) return items;
    std::string_view rest = value;
    for (;;) {
        std::size_t comma = rest.find(',');
        if (comma == std::string_view::npos) {
            std::string_view last = TrimSpaces(rest);
            if (!last.empty()) items.emplace_back(last);
            return items;
        }
        items.emplace_back(TrimSpaces(rest.substr(0, comma)));
        rest = TrimSpaces(rest.substr(comma + 1));
    }
}

std::optional<RgbBytes> ParseColourText(std::string_view text) {
    RgbBytes colour{};
    if (!ParseRgbColour(text, colour)) return std::nullopt;
    return colour;
}

std::string ColourMarker(const RgbBytes& colour) {
    return "\\cf(" + std::to_string(colour[0]) + "," + std::to_string(colour[1]) + "," +
           std::to_string(colour[2]) + ")";
}

// Undoes the colouring of a line: "\cf(255,0,0)Hello\cf0" becomes "Hello", the form in which the
// transcript search looks for it.
std::string StripColourMarkers(std::string_view line) {
    std::string_view text = TrimSpaces(line);
    std::size_t paren = text.find(')');
    if (paren != std::string_view::npos) text = text.substr(paren + 1);
    std::size_t end = text.find("\\cf0");
    if (end != std::string_view::npos) text = text.substr(0, end);
    return std::string(TrimSpaces(text));
}

std::string FormatPosition(double value) {
    // Fixed notation of the largest double takes 309 digits, and tiny ones need still more places.
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (result.ec != std::errc()) return std::to_string(value);
    return std::string(buffer, result.ptr);
}

}  // namespace orvane
