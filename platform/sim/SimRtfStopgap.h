// TODO(sim): a stand-in for our RTF writer and reader (src/richtext) until they land on main;
// this file and SimRtfStopgap.cpp go then. It writes one paragraph per actor and per line and
// reads plain text, paragraphs and \fs sizes only.
#pragma once

#include "controls/RichTextBuilder.h"

namespace orvane {

class StopgapRtfBuilder : public RichTextBuilder {
  public:
    std::string CreateRTFText(WindowHandle hWnd, std::int16_t hint1, std::int16_t hint2,
                              const std::vector<TurnText>& turns, TextStyle& style,
                              std::int16_t& useSeperator) override;
};

}  // namespace orvane
