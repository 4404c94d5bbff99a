// Bar scripts: the text files a ButtonBarControl builds its buttons from (LoadScript). Both
// control sets read them here, so a script means the same on each.
//
// One button a line as "Name = description" (the description as AddButton takes it), or a
// property of a button as "Name.ToolTip = text", "Name.State = 0|1|3" or "Name.Label = text"
// (the suffix in any letter case, the name as written). Names and values lose the blanks and
// line ends around them. Blank lines, lines starting with '#' or ';', lines without '=' and lines
// with nothing before '=' are skipped; so is a state that is not exactly 0, 1 or 3.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

struct BarScript {
    struct Button {
        std::string name, description;
    };
    enum class Property { ToolTip, State, Label };
    struct Setting {
        std::string button;
        Property property = Property::ToolTip;
        std::string value;       // the text of a tooltip or label
        std::int16_t state = 0;  // a State's value
    };
    // In the order of their lines; a name may come again (the bar keeps its last description).
    std::vector<Button> buttons;
    // Applied after every button is added, so a property's line may come before its button's.
    // A bar ignores a setting for a button it does not hold.
    std::vector<Setting> settings;
};

BarScript ParseBarScript(std::string_view text);

// Reads and parses the script file. Throws ToolError "Unable to open <path>: <why>" when the
// file cannot be read (missing, not a regular file, larger than the text cap).
BarScript ReadBarScript(const std::string& path);

}  // namespace orvane
