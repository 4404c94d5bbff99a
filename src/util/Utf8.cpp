/*
 * Converts between UTF-8 and code points, one character at a time. Encoding in both forms goes
 * through AppendUtf8; decoding is done in the Utf8ToU32 that fills a caller's string, which the
 * returning form wraps. Bad input never stops a conversion: a replacement character is written and
 * the walk goes on.
 */
#include "util/Utf8.h"

namespace orvane {

void AppendUtf8(std::string& out, char32_t c) {
    if (c >= 0xD800 && c <= 0xDFFF) c = 0xFFFD;
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        // U+00E9 gives C3 A9: the top bits 3 go into the lead byte, the low six bits 29 (hex) into
        // the next.
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else if (c <= 0x10FFFF) {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        // Recurses once only, as U+FFFD takes the three-byte branch.
        AppendUtf8(out, 0xFFFD);
    }
}

std::string CharToUtf8(char32_t c) {
    std::string out;
    AppendUtf8(out, c);
    return out;
}

std::u32string Utf8ToU32(std::string_view utf8) {
    std::u32string out;
    Utf8ToU32(utf8, out);
    return out;
}

void Utf8ToU32(std::string_view utf8, std::u32string& out) {
    out.clear();
    // Enough for any input, since each byte yields at most one character.
    out.reserve(utf8.size());
    std::size_t i = 0;
    const std::size_t n = utf8.size();
    while (i < n) {
        unsigned char b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        int len = 0;
        char32_t c = 0;
        char32_t min = 0;
        // C0 and C1 could only start overlong forms, and 80 to BF are continuation bytes; such
        // leads leave len at 0 and fail below.
        if (b >= 0xC2 && b <= 0xDF) {
            len = 2, c = b & 0x1F, min = 0x80;
        } else if (b >= 0xE0 && b <= 0xEF) {
            len = 3, c = b & 0x0F, min = 0x800;
        } else if (b >= 0xF0 && b <= 0xF4) {
            len = 4, c = b & 0x07, min = 0x10000;
        }
        bool ok = len > 0 && i + std::size_t(len) <= n;
        for (int k = 1; ok && k < len; ++k) {
            unsigned char cb = static_cast<unsigned char>(utf8[i + std::size_t(k)]);
            if ((cb & 0xC0) != 0x80) {
                ok = false;
            } else {
                c = (c << 6) | (cb & 0x3F);
            }
        }
        // min catches overlong forms: E0 80 80 decodes to 0, below 0x800. ED A0 80 gives the
        // surrogate D800, and F4 90 80 80 gives 110000, past the end.
        if (ok && (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) ok = false;
        if (ok) {
            out.push_back(c);
            i += std::size_t(len);
        } else {
            out.push_back(0xFFFD);
            // Steps over the lead byte alone, so a valid character after a broken sequence
            // survives: E2 82 41 gives two U+FFFD, then "A".
            ++i;
        }
    }
}

std::string U32ToUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) AppendUtf8(out, c);
    return out;
}

}  // namespace orvane
