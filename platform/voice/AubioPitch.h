// The pitch tracker of the voice analysis, on aubio's fast YIN detector (its YIN-FFT detector
// reports no confidence for clean periodic sounds).
#pragma once

#include "voice/VoiceAnalysis.h"

namespace orvane {

// Finds speech pitch between 70 and 800 Hz; a frame whose detector confidence is below 0.7
// has no pitch. Each Track call is independent.
class AubioPitch : public PitchTracker {
  public:
    std::vector<std::optional<double>> Track(const MonoSound& sound, double hopSeconds,
                                             std::size_t frames) override;
};

}  // namespace orvane
