/*
 * Parses in two passes over the trimmed text: a scan by hand decides whether the form is allowed,
 * then from_chars turns the same characters into a double. Either pass can refuse, and the caller
 * gets nullopt without learning which.
 */
#include "util/Number.h"

#include <charconv>
#include <cmath>

#include "util/Text.h"

namespace orvane {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::optional<double> ParseDecimal(std::string_view text) {
    text = TrimBlanks(text);
    if (text.empty()) return std::nullopt;

    // Check the shape ourselves: from_chars would also take "inf", "nan" and forms we refuse.
    std::size_t i = 0;
    if (text[i] == '+' || text[i] == '-') ++i;
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    }
    // Digits on both sides of the point are counted together, so "5." and ".5" pass while "." and
    // "-" fail.
    if (digits == 0) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < text.size() && IsDigit(text[i])) ++i, ++expDigits;
        if (expDigits == 0) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;

    std::string_view body = text;
    // from_chars accepts a leading minus but not a plus.
    if (body.front() == '+') body.remove_prefix(1);
    double value = 0;
    auto result = std::from_chars(body.data(), body.data() + body.size(), value);
    // "1e999" has a valid shape but ends here, as out of range for a double.
    if (result.ec != std::errc() || result.ptr != body.data() + body.size()) return std::nullopt;
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace orvane
