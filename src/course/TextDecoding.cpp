/*
 * Turns raw file bytes into UTF-8 and cuts text into lines. The author decoder checks for a UTF-16
 * mark first and hands everything else to the course decoder, where one validity check over the
 * whole input picks the encoding. A single malformed sequence therefore makes the entire text read
 * as Windows-1252, not just the bad bytes.
 */
#include "course/TextDecoding.h"

#include <cstdint>

#include "util/Cp1252.h"
#include "util/Utf8.h"

namespace orvane {

bool IsValidUtf8(std::string_view bytes) {
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    while (i < n) {
        const auto b = std::uint8_t(bytes[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        int extra;
        char32_t c;
        if (b >= 0xC2 && b <= 0xDF) {
            extra = 1, c = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            extra = 2, c = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            extra = 3, c = b & 0x07;
        } else {
            return false;
        }
        // n - i counts the lead byte too, so equality is still one byte short: E2 82 at the end
        // gives 2 <= 2 and fails.
        if (n - i <= std::size_t(extra)) return false;
        for (int k = 1; k <= extra; ++k) {
            const auto next = std::uint8_t(bytes[i + std::size_t(k)]);
            if ((next & 0xC0) != 0x80) return false;
            c = (c << 6) | (next & 0x3F);
        }
        // Two-byte forms need no check, as a lead of C2 or more already gives at least 0x80.
        if ((extra == 2 && c < 0x800) || (extra == 3 && c < 0x10000)) return false;  // overlong
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
        i += std::size_t(extra) + 1;
    }
    return true;
}

std::string DecodeCourseText(std::string_view bytes) {
    if (IsValidUtf8(bytes)) {
        if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
        return std::string(bytes);
    }
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (char ch : bytes) {
        const auto b = std::uint8_t(ch);
        if (b < 0x80) {
            out += ch;
        } else {
            AppendUtf8(out, Cp1252ToChar(b));
        }
    }
    return out;
}

std::string DecodeAuthorText(std::string_view bytes) {
    const bool little = bytes.substr(0, 2) == "\xFF\xFE", big = bytes.substr(0, 2) == "\xFE\xFF";
    if (!little && !big) return DecodeCourseText(bytes);
    std::string out;
    out.reserve(bytes.size());
    // Reads at and at + 1 unchecked, so callers test the range first.
    auto unit = [&](std::size_t at) -> char32_t {
        const auto a = std::uint8_t(bytes[at]), b = std::uint8_t(bytes[at + 1]);
        return little ? char32_t(a | b << 8) : char32_t(b | a << 8);
    };
    std::size_t at = 2;
    for (; at + 1 < bytes.size(); at += 2) {
        char32_t c = unit(at);
        if (c >= 0xD800 && c < 0xDC00 && at + 3 < bytes.size()) {
            const char32_t low = unit(at + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                at += 2;
            }
        }
        AppendUtf8(out, c);  // a surrogate left alone becomes U+FFFD
    }
    // The loop leaves at one short of the size only when a last byte has no partner.
    if (at < bytes.size()) AppendUtf8(out, 0xFFFD);
    return out;
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r') continue;
        lines.emplace_back(text.substr(start, i - start));
        // In "a\r\nb" the CR ends "a" and the LF is skipped, so no empty line appears between
        // them.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

}  // namespace orvane
