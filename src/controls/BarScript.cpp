/*
 * Parses a bar script in one pass into two lists, buttons and settings, each in line order. A line
 * is cut at its '=', and the end of its name then decides which list it joins. The file reader
 * adds only a capped read and its error to the same parser.
 */
#include "controls/BarScript.h"

#include "controls/Types.h"
#include "util/FileRead.h"
#include "util/Text.h"

namespace orvane {
namespace {

struct Suffix {
    std::string_view text;
    BarScript::Property property;
};
// In lower case, compared without regard to case. None is the end of another, so their order does
// not matter.
constexpr Suffix kSuffixes[] = {{".tooltip", BarScript::Property::ToolTip},
                                {".state", BarScript::Property::State},
                                {".label", BarScript::Property::Label}};

// A whole decimal number, an optional sign and digits, whose value is 0, 1 or 3 ("03" and "+1"
// count).
bool ParseState(std::string_view text, std::int16_t& state) {
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    while (!text.empty() && text[0] == '0') text.remove_prefix(1);
    // Nothing left means the digits were all zeros, so "000" and "-0" both give 0.
    if (text.empty()) {
        state = 0;
        return true;
    }
    // With the leading zeros gone a single character decides, so a number of any length is judged
    // without overflow.
    if (negative || text.size() != 1 || (text[0] != '1' && text[0] != '3')) return false;
    state = std::int16_t(text[0] - '0');
    return true;
}

}  // namespace

BarScript ParseBarScript(std::string_view text) {
    BarScript script;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = TrimSpace(text.substr(0, end));
        // Moves on before any of the skips below, so a continue cannot meet the same line again.
        // The last line may lack its newline.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line[0] == '#' || line[0] == ';') continue;
        // The first '=' splits, so later ones stay in the value: "A = x=1" gives "x=1".
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        const std::string_view name = TrimSpace(line.substr(0, eq));
        if (name.empty()) continue;
        const std::string_view value = TrimSpace(line.substr(eq + 1));
        bool isProperty = false;
        for (const Suffix& s : kSuffixes) {
            // The name must be longer than the suffix, so ".State" alone becomes a button, not a
            // setting without one.
            if (name.size() <= s.text.size() ||
                !EqualsNoCase(name.substr(name.size() - s.text.size()), s.text))
                continue;
            isProperty = true;
            BarScript::Setting setting{std::string(name.substr(0, name.size() - s.text.size())),
                                       s.property, std::string(value), 0};
            // isProperty is already set, so a line with a bad state is dropped and does not turn
            // into a button.
            if (s.property != BarScript::Property::State || ParseState(value, setting.state))
                script.settings.push_back(std::move(setting));
            break;
        }
        if (!isProperty) script.buttons.push_back({std::string(name), std::string(value)});
    }
    return script;
}

BarScript ReadBarScript(const std::string& path) {
    std::string bytes;
    if (const FileFault fault = ReadCappedFile(path, kMaxTextFileBytes, bytes);
        fault != FileFault::None)
        throw ToolError("Unable to open " + path + ": " + FileFaultText(fault, kMaxTextFileBytes));
    return ParseBarScript(bytes);
}

}  // namespace orvane
