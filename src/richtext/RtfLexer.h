// The tokens of an RTF text, read one at a time over a string_view (no copies).
//
// The lexer never fails: every byte of the input belongs to exactly one token or is skipped (CR,
// LF and NUL between tokens carry no meaning in RTF). Reading is linear in the input size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace orvane {

enum class RtfTokenKind : std::uint8_t {
    End,         // no more input
    GroupOpen,   // {
    GroupClose,  // }
    Word,        // \letters with an optional signed parameter
    Symbol,      // \ and one non-letter character (\\ \{ \} \~ \* \<newline> ...)
    Hex,         // \'hh
    Text,        // bytes up to the next \ { } CR LF or NUL
    Binary,      // the data after \binN
};

struct RtfToken {
    RtfTokenKind kind = RtfTokenKind::End;
    // Word: the letters; Symbol: the one character (empty when \ ends the input); Text and
    // Binary: the bytes. Views into the input.
    std::string_view text;
    bool hasParam = false;  // Word only
    // Word: the parameter, clamped to the int32 range. Hex: the byte 0..255, or -1 when fewer
    // than two hex digits follow \' (the digits that are there belong to the token).
    std::int32_t param = 0;
};

// One token of each kind, read from in[pos]; each returns the position after the token.
// LexControl expects in[pos] == '\\' and reads a Word (with the one space that ends it), a
// Symbol or a Hex. LexText expects a byte that starts text and reads the longest text run.
std::size_t LexControl(std::string_view in, std::size_t pos, RtfToken& tok);
std::size_t LexText(std::string_view in, std::size_t pos, RtfToken& tok);

class RtfLexer {
  public:
    explicit RtfLexer(std::string_view in) : in_(in) {}
    // The next token; End from then on once the input is used up. A Word "bin" with a positive
    // parameter N is followed by one Binary token of the next N bytes (fewer at the end).
    RtfToken Next();
    std::size_t Size() const { return in_.size(); }  // of the whole input, in bytes

  private:
    std::string_view in_;
    std::size_t pos_ = 0;
    std::size_t binary_ = 0;  // bytes of \bin data still to hand out
};

}  // namespace orvane
