// Spectral frames of a sound for lining two voices up: mel-frequency cepstral coefficients,
// which describe the shape of the spectrum (what is said) more than its loudness or pitch.
#pragma once

#include <array>
#include <vector>

#include "voice/WavSamples.h"

namespace orvane {

inline constexpr std::size_t kCepstra = 13;
using CepstralFrame = std::array<float, kCepstra>;

// One frame every hopSeconds, frame k centred at k * hopSeconds (as the voice profile's
// frames), over a 25 ms Hann window; 26 mel bands from 100 Hz to 7 kHz (or half the sample
// rate), their log energies turned into 13 coefficients by a DCT. frames frames are made; a
// window reaching past either end of the sound reads silence there.
std::vector<CepstralFrame> CepstralFrames(const MonoSound& sound, double hopSeconds,
                                          std::size_t frames);

// The frames with each coefficient's mean over them taken away, so that a steady difference of
// microphone or room does not count as a difference of speech.
void RemoveCepstralMean(std::vector<CepstralFrame>& frames);

}  // namespace orvane
