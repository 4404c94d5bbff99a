// Small text helpers shared by the readers of settings, courses and numbers.
#pragma once

#include <string_view>

namespace orvane {

// A blank is a space or a tab.
inline bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The text without blanks at either end.
inline std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace orvane
