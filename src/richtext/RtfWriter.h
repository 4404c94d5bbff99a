// Our rich-text builder: turns the turn texts of a lesson into RTF 1.9 that word processors
// open and that ReadRtf reads back.
//
// Layout. One paragraph per actor and one per line, in list order, no blank paragraphs. The
// body starts with \pard\plain and the text font and size, and stays in them outside groups:
//   actor paragraph: a group with the actor in the actor font and size, bold; then, when
//                    useSeperator is non-zero, a group with the separator text in the separator
//                    font and size (not bold);
//   line paragraph:  the line as it is (in a group of its own when it holds colour markers).
// Paragraphs are separated by \par; there is none after the last, so the reader's plain text is
// "Actor<sep>\nline 1\nline 2\nActor 2<sep>\n..." and an empty turn list gives an empty text.
// Empty actors and lines give empty paragraphs, in the text font and size. A line costs its
// text and a \par, no group: a long lesson's texts are a quarter smaller than with a group a
// line, and fresh memory is what a long text's writing and reading cost most.
//
// Header: \rtf1\ansi\ansicpg1252\deff0\uc1, a font table of the style's three font names
// (each distinct name once, in the order actor, text, separator; \f0 is the default font), a
// colour table of the colours of the markers in the order they first appear, and a \*\generator
// group. Sizes are points in the style and \fs half-points in the text; a size of 0 or less is
// written as 12 points. hWnd and the two hints are not used; style and useSeperator are left as
// they are.
//
// Colour markers: "\cf(r,g,b)" (r, g, b decimal 0..255, one to three digits, no spaces) starts a
// coloured run and "\cf0" ends it; a run left open ends with its actor, separator or line (so an
// actor's prefix marker colours the whole actor). Markers are not written as text; anything that
// is not a whole marker (no ")", a number above 255, a space) is text like any other.
//
// Characters: the texts are UTF-8; a byte that is not part of valid UTF-8 is read as cp1252.
// Printable ASCII is written as is (\ { } escaped), tab as \tab, LF as \par (so a line holding
// a line feed still reads back exactly), and every other character as \uN (N a signed 16-bit
// number) followed by its cp1252 byte as \'hh where cp1252 has one, else "?"; characters above
// U+FFFF as a UTF-16 surrogate pair of two \uN?. The output is pure ASCII.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "controls/RichTextBuilder.h"
#include "controls/Types.h"

namespace orvane {

class RtfWriter : public RichTextBuilder {
  public:
    std::string CreateRTFText(WindowHandle hWnd, std::int16_t hint1, std::int16_t hint2,
                              const std::vector<TurnText>& turns, TextStyle& style,
                              std::int16_t& useSeperator) override;
    // Both texts in one pass over the turns.
    std::array<std::string, 2> CreateForPair(const RichTextControl& first,
                                             const RichTextControl& second,
                                             const std::vector<TurnText>& turns,
                                             std::array<TextStyle, 2>& styles,
                                             std::array<std::int16_t, 2>& useSeperators) override;
};

// The same text without a builder object.
std::string WriteRtf(const std::vector<TurnText>& turns, const TextStyle& style, bool useSeperator);

// WriteRtf of the turns with each style and switch, byte for byte, the turns read once for
// both texts.
std::array<std::string, 2> WriteRtfPair(const std::vector<TurnText>& turns,
                                        const std::array<TextStyle, 2>& styles,
                                        const std::array<bool, 2>& useSeperator);

// When text[pos..] starts with a whole colour marker, its length in bytes, else 0. For a start
// marker `isStart` is true and `colour` is red + 256 * green + 65536 * blue; for "\cf0" isStart
// is false.
std::size_t MatchColourMarker(std::string_view text, std::size_t pos, bool& isStart,
                              Colour& colour);

// The text with every whole colour marker removed and the other bytes as they are: for valid
// UTF-8, what a control shows of it once our RTF is loaded.
std::string RemoveColourMarkers(std::string_view text);

}  // namespace orvane
