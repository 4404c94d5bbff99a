/*
 * Picks one of two stores for a text and hides the choice from callers. Assign looks at the
 * characters, fills the byte store or the 32-bit store and empties the other; the flag it sets
 * tells find and Wide where to read. Positions count characters in either case.
 */
#include "richtext/CodeText.h"

#include <algorithm>
#include <cstring>

namespace orvane {

void CodeText::Assign(std::u32string&& text) {
    narrow_ = std::all_of(text.begin(), text.end(), [](char32_t c) { return c < 0x100; });
    bytes_.clear();
    wide_.clear();
    if (narrow_) {
        bytes_.assign(text.begin(), text.end());
        // The swap releases the caller's buffer now; clear() could keep its capacity.
        std::u32string().swap(text);
    } else {
        wide_ = std::move(text);
        // The reader may have made room for far more characters than the text has.
        if (wide_.capacity() > wide_.size() + wide_.size() / 8) wide_.shrink_to_fit();
    }
}

std::size_t CodeText::find(std::u32string_view needle, std::size_t from) const {
    if (!narrow_) return std::u32string_view(wide_).find(needle, from);
    // Such a needle cannot occur in a narrow text. Without this test the cast of its first
    // character could match wrongly: U+0141 would be searched as 0x41, "A".
    if (!std::all_of(needle.begin(), needle.end(), [](char32_t c) { return c < 0x100; }))
        return std::u32string::npos;
    const std::size_t n = needle.size();
    // from is checked first so that the subtraction cannot wrap.
    if (from > bytes_.size() || bytes_.size() - from < n) return std::u32string::npos;
    if (n == 0) return from;
    // No copy of the needle: the search runs once a sentence in a long text.
    const char* const begin = bytes_.data();
    const char* p = begin + from;
    const char* const lastStart = begin + (bytes_.size() - n);
    const char first = char(needle[0]);
    while (p <= lastStart) {
        p = static_cast<const char*>(std::memchr(p, first, std::size_t(lastStart - p) + 1));
        if (!p) return std::u32string::npos;
        std::size_t k = 1;
        while (k < n && static_cast<unsigned char>(p[k]) == needle[k]) ++k;
        if (k == n) return std::size_t(p - begin);
        ++p;
    }
    return std::u32string::npos;
}

std::u32string CodeText::Wide(std::size_t from, std::size_t count) const {
    // With from clamped first, size() - from cannot wrap, and a huge count means up to the end.
    from = std::min(from, size());
    count = std::min(count, size() - from);
    if (!narrow_) return wide_.substr(from, count);
    std::u32string out(count, U'\0');
    for (std::size_t i = 0; i < count; ++i)
        out[i] = char32_t(static_cast<unsigned char>(bytes_[from + i]));
    return out;
}

std::u32string CodeText::Wide() const {
    if (!narrow_) return wide_;
    std::u32string out(bytes_.size(), U'\0');
    for (std::size_t i = 0; i < bytes_.size(); ++i)
        out[i] = char32_t(static_cast<unsigned char>(bytes_[i]));
    return out;
}

}  // namespace orvane
