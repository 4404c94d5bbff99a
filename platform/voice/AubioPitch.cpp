#include "AubioPitch.h"

#include <aubio/aubio.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace orvane {
namespace {

constexpr double kLowHz = 70, kHighHz = 800, kMinConfidence = 0.7;

struct PitchDeleter {
    void operator()(aubio_pitch_t* p) const { del_aubio_pitch(p); }
};
struct VecDeleter {
    void operator()(fvec_t* v) const { del_fvec(v); }
};

}  // namespace

std::vector<std::optional<double>> AubioPitch::Track(const MonoSound& sound, double hopSeconds,
                                                     std::size_t frames) {
    std::vector<std::optional<double>> out(frames);
    if (sound.sampleRate == 0 || frames == 0) return out;
    const uint_t rate = sound.sampleRate;
    const uint_t hop = std::max<uint_t>(1, uint_t(std::lround(hopSeconds * rate)));
    // A window of at least two periods of the lowest pitch, a power of two for the FFT.
    uint_t window = 256;
    while (window < 2.0 * rate / kLowHz) window *= 2;
    std::unique_ptr<aubio_pitch_t, PitchDeleter> pitch(
        new_aubio_pitch("yinfast", window, hop, rate));
    std::unique_ptr<fvec_t, VecDeleter> in(new_fvec(hop)), result(new_fvec(1));
    if (!pitch || !in || !result) return out;
    aubio_pitch_set_unit(pitch.get(), "Hz");
    aubio_pitch_set_silence(pitch.get(), -60);

    // After call n the detector's window ends at (n + 1) * hop samples: its centre lies
    // window / 2 before that. Feed half a window of silence past the end to reach the last
    // frames.
    const std::size_t total = sound.samples.size() + window / 2 + hop;
    std::vector<double> hz, confidence;
    for (std::size_t at = 0; at < total; at += hop) {
        for (uint_t i = 0; i < hop; ++i) {
            const std::size_t k = at + i;
            in->data[i] = k < sound.samples.size() ? smpl_t(sound.samples[k]) : smpl_t(0);
        }
        aubio_pitch_do(pitch.get(), in.get(), result.get());
        hz.push_back(result->data[0]);
        confidence.push_back(aubio_pitch_get_confidence(pitch.get()));
    }
    for (std::size_t k = 0; k < frames; ++k) {
        const double centre = double(k) * hopSeconds * rate;
        const long n = std::lround((centre + window / 2.0) / hop) - 1;
        if (n < 0 || std::size_t(n) >= hz.size()) continue;
        const double f = hz[std::size_t(n)];
        if (f >= kLowHz && f <= kHighHz && confidence[std::size_t(n)] >= kMinConfidence) out[k] = f;
    }
    return out;
}

}  // namespace orvane
