/*
 * Cuts RTF input into tokens. Next holds the position and chooses by the first meaningful byte: a
 * brace, a control sequence for LexControl, or a run for LexText; both helpers are stateless and
 * return where they stopped. A bin word also leaves a byte count, which the following call serves
 * before anything else, so that braces and backslashes in that data are not read as RTF.
 */
#include "richtext/RtfLexer.h"

#include <algorithm>
#include <limits>

namespace orvane {

namespace {

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsIgnorable(char c) {
    return c == '\r' || c == '\n' || c == '\0';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::size_t LexControl(std::string_view in, std::size_t pos, RtfToken& tok) {
    tok = RtfToken{};
    ++pos;  // the backslash
    if (pos >= in.size()) {
        tok.kind = RtfTokenKind::Symbol;
        return pos;
    }
    if (IsLetter(in[pos])) {
        std::size_t start = pos;
        while (pos < in.size() && IsLetter(in[pos])) ++pos;
        tok.kind = RtfTokenKind::Word;
        tok.text = in.substr(start, pos - start);
        bool negative = false;
        // A minus belongs to the word only when a digit follows; in "\b-x" it stays as text.
        if (pos + 1 < in.size() && in[pos] == '-' && IsDigit(in[pos + 1])) {
            negative = true;
            ++pos;
        }
        if (pos < in.size() && IsDigit(in[pos])) {
            // Saturate instead of overflowing: every digit is still read, so the token ends
            // where the writer meant it to.
            constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
            std::int64_t value = 0;
            while (pos < in.size() && IsDigit(in[pos])) {
                // Growth stops once value passes 2147483647, so it reaches at most 21474836479,
                // which fits 64 bits and is clamped below.
                if (value <= kMax) value = value * 10 + (in[pos] - '0');
                ++pos;
            }
            if (negative) value = -value;
            if (value > kMax) value = kMax;
            if (value < -kMax - 1) value = -kMax - 1;
            tok.hasParam = true;
            tok.param = std::int32_t(value);
        }
        // Just one space is taken; in "\b  x" the second is text.
        if (pos < in.size() && in[pos] == ' ') ++pos;
        return pos;
    }
    if (in[pos] == '\'') {
        ++pos;
        tok.kind = RtfTokenKind::Hex;
        int hi = pos < in.size() ? HexValue(in[pos]) : -1;
        // The offending character is not consumed and starts the next token.
        if (hi < 0) {
            tok.param = -1;
            return pos;
        }
        ++pos;
        int lo = pos < in.size() ? HexValue(in[pos]) : -1;
        if (lo < 0) {
            tok.param = -1;
            return pos;
        }
        // For example, \'e9 gives 14 * 16 + 9 = 233.
        tok.param = hi * 16 + lo;
        return pos + 1;
    }
    tok.kind = RtfTokenKind::Symbol;
    tok.text = in.substr(pos, 1);
    return pos + 1;
}

std::size_t LexText(std::string_view in, std::size_t pos, RtfToken& tok) {
    tok = RtfToken{};
    tok.kind = RtfTokenKind::Text;
    std::size_t start = pos;
    while (pos < in.size()) {
        char c = in[pos];
        // Next calls this only on a byte that passes this test, so a run has at least one byte and
        // the lexer moves on.
        if (c == '\\' || c == '{' || c == '}' || IsIgnorable(c)) break;
        ++pos;
    }
    tok.text = in.substr(start, pos - start);
    return pos;
}

RtfToken RtfLexer::Next() {
    RtfToken tok;
    if (binary_ > 0) {
        // \bin10 with four bytes left yields those four, and pos_ stops at the end.
        std::size_t n = std::min(binary_, in_.size() - pos_);
        tok.kind = RtfTokenKind::Binary;
        tok.text = in_.substr(pos_, n);
        pos_ += n;
        binary_ = 0;
        return tok;
    }
    while (pos_ < in_.size() && IsIgnorable(in_[pos_])) ++pos_;
    if (pos_ >= in_.size()) return tok;
    char c = in_[pos_];
    if (c == '{') {
        tok.kind = RtfTokenKind::GroupOpen;
        ++pos_;
    } else if (c == '}') {
        tok.kind = RtfTokenKind::GroupClose;
        ++pos_;
    } else if (c == '\\') {
        pos_ = LexControl(in_, pos_, tok);
        if (tok.kind == RtfTokenKind::Word && tok.text == "bin" && tok.param > 0) {
            binary_ = std::size_t(tok.param);
        }
    } else {
        pos_ = LexText(in_, pos_, tok);
    }
    return tok;
}

}  // namespace orvane
