// What the learner's take and the model have in common and where they differ: voiced length,
// pitch, pauses, and the shift that lines the take up with the model. Figures only; no score.
//
// Times are seconds from the start of each sound; the profile's frames are 10 ms apart, frame k
// at k * 0.01 s.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "voice/WavSamples.h"

namespace orvane {

// A pitch tracker (the maintained one lives outside the core).
class PitchTracker {
  public:
    virtual ~PitchTracker() = default;
    // The pitch in Hz of each frame of `frames` frames, frame k centred at k * hopSeconds;
    // nullopt where the frame has no clear pitch.
    virtual std::vector<std::optional<double>> Track(const MonoSound& sound, double hopSeconds,
                                                     std::size_t frames) = 0;
};

inline constexpr double kVoiceFrameSeconds = 0.01;

struct VoiceProfile {
    double duration = 0;  // the whole sound
    double voiced = 0;    // frames with speech energy and a pitch, times the frame length
    // Over the voiced frames (after a 5-frame median filter, so that one stray frame is not a
    // range); unset when nothing is voiced.
    std::optional<double> pitchMedian, pitchMin, pitchMax;
    // The pitch of each voiced frame, unset elsewhere.
    std::vector<std::optional<double>> contour;
    // Quiet stretches of at least 150 ms between the first and the last speech.
    std::vector<std::pair<double, double>> pauses;
    double speechStart = -1, speechEnd = -1;  // first and last frame with speech energy; -1: none
    std::vector<float> levelDb;               // each frame's level, dB full scale
};

struct VoiceComparison {
    VoiceProfile model, take;
    // Seconds the take is late against the model: the shift at which the two loudness curves
    // (10 ms levels above each one's speech floor) correlate best.
    double offset = 0;
    // take.voiced / model.voiced; unset when the model has no voiced frame.
    std::optional<double> lengthRatio;
};

VoiceProfile AnalyseVoice(const MonoSound& sound, PitchTracker& pitch);
VoiceComparison CompareVoices(const MonoSound& model, const MonoSound& take, PitchTracker& pitch);

// The shift in seconds that lines `take` up with `model` (positive: the take is late), to 5 ms
// for sounds of up to half a minute each; longer ones are lined up more coarsely, in the same
// time.
double AlignmentOffset(const MonoSound& model, const MonoSound& take);

}  // namespace orvane
