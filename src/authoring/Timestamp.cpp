/*
 * Reads subtitle timestamps into milliseconds and writes milliseconds as clip positions. Parsing
 * works from the right: fraction, seconds, minutes, then the optional hours, and the first piece
 * that does not fit ends it with nullopt. Both directions use integers only, so no rounding
 * enters.
 */
#include "authoring/Timestamp.h"

namespace orvane {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Exactly two digits below limit.
std::optional<int> TwoDigits(std::string_view s, int limit) {
    if (s.size() != 2 || !IsDigit(s[0]) || !IsDigit(s[1])) return std::nullopt;
    int v = (s[0] - '0') * 10 + (s[1] - '0');
    if (v >= limit) return std::nullopt;
    return v;
}

}  // namespace

std::optional<std::int64_t> ParseTimestamp(std::string_view text) {
    std::size_t sep = text.find_last_of(".,");
    if (sep == std::string_view::npos) return std::nullopt;
    std::string_view fraction = text.substr(sep + 1);
    std::string_view clock = text.substr(0, sep);
    if (fraction.empty() || fraction.size() > 3) return std::nullopt;
    std::int64_t ms = 0;
    // The first digit counts hundreds: "5" gives 500, "05" and "050" both give 50.
    int scale = 100;
    for (char c : fraction) {
        if (!IsDigit(c)) return std::nullopt;
        ms += (c - '0') * scale;
        scale /= 10;
    }

    std::size_t last = clock.rfind(':');
    if (last == std::string_view::npos) return std::nullopt;
    auto seconds = TwoDigits(clock.substr(last + 1), 60);
    if (!seconds) return std::nullopt;
    std::string_view rest = clock.substr(0, last);
    // Without a second colon, rest is the minutes alone and the hours stay 0. "00:01:02,500"
    // leaves "00:01" here and comes to 62500.
    std::size_t first = rest.rfind(':');
    auto minutes = TwoDigits(first == std::string_view::npos ? rest : rest.substr(first + 1), 60);
    if (!minutes) return std::nullopt;
    std::int64_t hours = 0;
    if (first != std::string_view::npos) {
        std::string_view h = rest.substr(0, first);
        // Ten digits of hours is far beyond any clip and keeps the sum inside 64 bits.
        if (h.empty() || h.size() > 10) return std::nullopt;
        for (char c : h) {
            if (!IsDigit(c)) return std::nullopt;
            hours = hours * 10 + (c - '0');
        }
    }
    return ((hours * 60 + *minutes) * 60 + *seconds) * 1000 + ms;
}

std::string FormatPosition(std::int64_t ms, TimeUnit unit) {
    if (unit == TimeUnit::Milliseconds) return std::to_string(ms);
    // The sign is written apart, since -500 / 1000 is 0 and would lose it.
    std::string out = (ms < 0 ? "-" : "") + std::to_string((ms < 0 ? -ms : ms) / 1000);
    int frac = int((ms < 0 ? -ms : ms) % 1000);
    if (frac != 0) {
        // Adding 1000 keeps leading zeros: 50 becomes "1050", "050", then "05", so 1050 ms reads
        // "1.05". As frac is not 0, the trimming stops at a digit.
        std::string digits = std::to_string(1000 + frac).substr(1);
        while (digits.back() == '0') digits.pop_back();
        out += "." + digits;
    }
    return out;
}

}  // namespace orvane
