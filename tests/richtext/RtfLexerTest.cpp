// The lexer's token kinds, one table per reading function.
#include "richtext/RtfLexer.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace orvane {
namespace {

// Checks the RTF lexer at two levels. Two tables call LexControl and LexText at offset 0 and
// compare the filled token and the returned offset, while another test runs RtfLexer up to its End
// token and compares a one-line summary of the stream. In a control row, end is the offset just
// past what the token consumes, so a delimiter space counts there although it is not in text.
struct ControlCase {
    std::string input;
    RtfTokenKind kind;
    std::string text;
    bool hasParam;
    std::int32_t param;
    std::size_t end;
};

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

TEST(RtfLexer, ControlTokensTable) {
    const std::vector<ControlCase> cases = {
        {"\\par x", RtfTokenKind::Word, "par", false, 0, 5},   // the space ends the word
        {"\\par  x", RtfTokenKind::Word, "par", false, 0, 5},  // only one space belongs to it
        {"\\fs24x", RtfTokenKind::Word, "fs", true, 24, 5},
        {"\\li-120 y", RtfTokenKind::Word, "li", true, -120, 8},
        {"\\b-x", RtfTokenKind::Word, "b", false, 0, 2},  // '-' without a digit is text
        {"\\b0\\i", RtfTokenKind::Word, "b", true, 0, 3},
        {"\\u99999999999999 ", RtfTokenKind::Word, "u", true, kMax, 17},
        {"\\u-99999999999999", RtfTokenKind::Word, "u", true, kMin, 17},
        {"\\'e9z", RtfTokenKind::Hex, "", false, 0xE9, 4},
        {"\\'E9", RtfTokenKind::Hex, "", false, 0xE9, 4},
        {"\\'e", RtfTokenKind::Hex, "", false, -1, 3},   // truncated at the end
        {"\\'ez", RtfTokenKind::Hex, "", false, -1, 3},  // one digit, then text
        {"\\'", RtfTokenKind::Hex, "", false, -1, 2},
        {"\\'zz", RtfTokenKind::Hex, "", false, -1, 2},
        {"\\{", RtfTokenKind::Symbol, "{", false, 0, 2},
        {"\\\\", RtfTokenKind::Symbol, "\\", false, 0, 2},
        {"\\*\\x", RtfTokenKind::Symbol, "*", false, 0, 2},
        {"\\\n", RtfTokenKind::Symbol, "\n", false, 0, 2},
        {"\\", RtfTokenKind::Symbol, "", false, 0, 1},
        {"\\\xE9", RtfTokenKind::Symbol, "\xE9", false, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        RtfToken tok;
        std::size_t end = LexControl(c.input, 0, tok);
        EXPECT_EQ(tok.kind, c.kind);
        EXPECT_EQ(tok.text, c.text);
        // Symbol rows skip both parameter checks and Hex rows skip hasParam, so those columns are
        // not compared there.
        if (c.kind == RtfTokenKind::Word) {
            EXPECT_EQ(tok.hasParam, c.hasParam);
        }
        if (c.kind == RtfTokenKind::Word || c.kind == RtfTokenKind::Hex) {
            EXPECT_EQ(tok.param, c.param);
        }
        EXPECT_EQ(end, c.end);
    }
}

// The NUL row passes a length of 3, because a plain literal would stop at the NUL and no longer
// test that a NUL ends the text.
TEST(RtfLexer, TextTable) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ab c\\par", "ab c"},         {"ab\r\ncd", "ab"},           {"x{y", "x"}, {"x}y", "x"},
        {std::string("a\0b", 3), "a"}, {"Gr\xC3\xBC", "Gr\xC3\xBC"},
    };
    for (const auto& [input, text] : cases) {
        SCOPED_TRACE(input);
        RtfToken tok;
        // Lexing starts at 0, so the returned end offset equals the length of the text taken.
        EXPECT_EQ(LexText(input, 0, tok), text.size());
        EXPECT_EQ(tok.kind, RtfTokenKind::Text);
        EXPECT_EQ(tok.text, text);
    }
}

// Only Hex tokens print their parameter, so \rtf1 appears as W:rtf and its 1 goes unchecked.
std::string Kinds(std::string_view input) {
    RtfLexer lexer(input);
    std::string out;
    for (RtfToken tok = lexer.Next(); tok.kind != RtfTokenKind::End; tok = lexer.Next()) {
        switch (tok.kind) {
            case RtfTokenKind::GroupOpen:
                out += "{ ";
                break;
            case RtfTokenKind::GroupClose:
                out += "} ";
                break;
            case RtfTokenKind::Word:
                out += "W:" + std::string(tok.text) + " ";
                break;
            case RtfTokenKind::Symbol:
                out += "S:" + std::string(tok.text) + " ";
                break;
            case RtfTokenKind::Hex:
                out += "H:" + std::to_string(tok.param) + " ";
                break;
            case RtfTokenKind::Text:
                out += "T:" + std::string(tok.text) + " ";
                break;
            case RtfTokenKind::Binary:
                out += "B:" + std::string(tok.text) + " ";
                break;
            case RtfTokenKind::End:
                break;
        }
    }
    return out;
}

TEST(RtfLexer, StreamSkipsLineEndsAndHandsOutBinaryData) {
    // The line end splits the text into two tokens, a and b, and yields none itself; hex 41 is 65.
    EXPECT_EQ(Kinds("{\\rtf1 a\r\nb\\'41}"), "{ W:rtf T:a T:b H:65 } ");
    // \bin data may hold braces and backslashes; they are not tokens.
    EXPECT_EQ(Kinds("{\\bin3 {\\}x}"), "{ W:bin B:{\\} T:x } ");
    EXPECT_EQ(Kinds("\\bin99 ab"), "W:bin B:ab ");  // truncated data ends with the input
    EXPECT_EQ(Kinds("\\bin0 ab"), "W:bin T:ab ");
}

}  // namespace
}  // namespace orvane
