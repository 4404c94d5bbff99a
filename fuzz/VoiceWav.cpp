// A WAV file as the voice comparison reads a model or a take: the bytes decoded as the model,
// compared with their own first half as the take, lined up and drawn. Every figure the
// comparison shows must be a number.
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "voice/ComparePicture.h"
#include "voice/TimeWarp.h"
#include "voice/VoiceAnalysis.h"
#include "voice/WavSamples.h"

namespace {

// A pitch where a frame is loud enough, from the frame's own level: the analysis gets
// pitches that move with the fuzzed samples without needing a real tracker.
class LevelPitch : public orvane::PitchTracker {
  public:
    std::vector<std::optional<double>> Track(const orvane::MonoSound& sound, double hopSeconds,
                                             std::size_t frames) override {
        std::vector<std::optional<double>> out(frames);
        for (std::size_t k = 0; k < frames; ++k) {
            const std::size_t at = std::size_t(double(k) * hopSeconds * sound.sampleRate);
            if (at >= sound.samples.size()) break;
            const float v = std::fabs(sound.samples[at]);
            if (v > 0.01f && v < 1.0f) out[k] = 80.0 + 400.0 * v;
        }
        return out;
    }
};

}  // namespace

using orvane::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvane;
    if (size > 64 * 1024) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    MonoSound sound;
    std::string error;
    if (!DecodeWav(bytes, sound, error)) {
        Check(!error.empty());
        return 0;
    }
    Check(sound.sampleRate > 0);
    for (float s : sound.samples) Check(std::isfinite(s));
    // Long sounds make the analysis slow without reaching new code: many samples at a high rate,
    // or a few kilobytes whose header claims a few samples a second. Ten minutes are tried (the
    // coarser line-up of long sounds among them); longer ones are the unit tests' case.
    if (sound.samples.size() > 48000 * 4 || sound.Seconds() > 600) return 0;

    LevelPitch pitch;
    MonoSound take = sound;
    take.samples.resize(take.samples.size() / 2);
    const VoiceComparison comparison = CompareVoices(sound, take, pitch);
    Check(std::isfinite(comparison.offset));
    if (comparison.lengthRatio) Check(std::isfinite(*comparison.lengthRatio));
    const TimeWarp warp = AlignTake(sound, take, comparison);
    const ComparePicture picture = DrawComparison(sound, take, comparison, warp, 120);
    Check(std::isfinite(picture.from) && std::isfinite(picture.to) && picture.from < picture.to);
    const auto [low, high] = PeakOf(sound, 0, sound.Seconds());
    Check(low <= high);
    return 0;
}
