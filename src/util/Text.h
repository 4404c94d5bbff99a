// Small text helpers shared by the readers of settings, courses, scripts and numbers. Letter
// case is ASCII only: names in other scripts compare byte for byte.
#pragma once

#include <string>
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

// A space is a blank or a line end (CR, LF).
inline bool IsSpace(char c) {
    return IsBlank(c) || c == '\r' || c == '\n';
}

// The text without blanks and line ends at either end.
inline std::string_view TrimSpace(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

inline char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// The text with A-Z made a-z; every other byte as it is.
inline std::string LowerAscii(std::string_view text) {
    std::string s(text);
    for (char& c : s) c = LowerAscii(c);
    return s;
}

// Equal but for the letter case of A-Z.
inline bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

}  // namespace orvane
