// The rich-text builder: turns the turn texts of a lesson into one RTF text.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "controls/RichTextControl.h"
#include "controls/Types.h"

namespace orvane {

// The display text of one speaker turn: the actor and the turn's lines. Texts are UTF-8 and
// may hold colour markers "\cf(r,g,b)" ... "\cf0".
struct TurnText {
    std::string Actor;
    std::vector<std::string> Lines;
};

// Fonts (name, size in points) of actors, lines and the separator, and the separator text
// (possibly wrapped in a colour marker).
struct TextStyle {
    std::string ActorFontName;
    std::int16_t ActorFontSize = 0;
    std::string TextFontName;
    std::int16_t TextFontSize = 0;
    std::string SeperatorFontName;
    std::int16_t SeperatorFontSize = 0;
    std::string SeperatorChar;
};

class RichTextBuilder {
  public:
    virtual ~RichTextBuilder() = default;
    // Returns an 8-bit RTF text showing every actor and line in order; each line's characters
    // appear exactly as given once its colour markers are removed. useSeperator is -1 (true)
    // or 0. The hints are the target control's; style and useSeperator are passed by
    // reference and whatever the builder writes to them stays.
    virtual std::string CreateRTFText(WindowHandle hWnd, std::int16_t hint1, std::int16_t hint2,
                                      const std::vector<TurnText>& turns, TextStyle& style,
                                      std::int16_t& useSeperator) = 0;

    // The text for a control: CreateRTFText with the control's window and hints.
    std::string CreateFor(const RichTextControl& control, const std::vector<TurnText>& turns,
                          TextStyle& style, std::int16_t& useSeperator) {
        return CreateRTFText(control.hWnd(), control.BuilderHint1(), control.BuilderHint2(), turns,
                             style, useSeperator);
    }

    // The texts of two controls showing the same turns, each as CreateFor gives it for its
    // control with its own style and switch (styles[i], useSeperators[i] for controls first and
    // second). A builder may make both in one pass over the turns; this one makes them one
    // after the other.
    virtual std::array<std::string, 2> CreateForPair(const RichTextControl& first,
                                                     const RichTextControl& second,
                                                     const std::vector<TurnText>& turns,
                                                     std::array<TextStyle, 2>& styles,
                                                     std::array<std::int16_t, 2>& useSeperators) {
        std::string one = CreateFor(first, turns, styles[0], useSeperators[0]);
        return {std::move(one), CreateFor(second, turns, styles[1], useSeperators[1])};
    }
};

}  // namespace orvane
