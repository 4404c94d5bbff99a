/*
 * Turns two sounds and a time map into plain columns of numbers to draw. DrawComparison fixes one
 * axis in model seconds and cuts it into equal columns; for the take, it carries each column's
 * bounds and middle through the warp before reading peaks and pitch. PlayingAt answers on the same
 * axis, so its result can be placed among those columns.
 */
#include "voice/ComparePicture.h"

#include <algorithm>
#include <cmath>

namespace orvane {
namespace {

std::optional<double> PitchAt(const VoiceProfile& p, double seconds) {
    const long k = std::lround(seconds / kVoiceFrameSeconds);
    if (k < 0 || std::size_t(k) >= p.contour.size()) return std::nullopt;
    return p.contour[std::size_t(k)];
}

}  // namespace

std::pair<float, float> PeakOf(const MonoSound& sound, double from, double to) {
    const long n = long(sound.samples.size());
    if (n == 0 || to < from) return {0.0f, 0.0f};
    long a = long(std::floor(from * sound.sampleRate));
    long b = long(std::ceil(to * sound.sampleRate));
    // Both bounds on one sample would give an empty range; this makes it that one sample. It comes
    // before the clamping, so that a span wholly outside the sound still ends up empty.
    if (b <= a) b = a + 1;
    a = std::max(0L, a);
    b = std::min(n, b);
    if (b <= a) return {0.0f, 0.0f};
    const auto [lo, hi] = std::minmax_element(sound.samples.begin() + a, sound.samples.begin() + b);
    // Zero is always within the result: samples from 0.2 to 0.5 give (0, 0.5).
    return {std::min(0.0f, *lo), std::max(0.0f, *hi)};
}

ComparePicture DrawComparison(const MonoSound& model, const MonoSound& take,
                              const VoiceComparison& comparison, const TimeWarp& warp,
                              int columns) {
    ComparePicture p;
    // With a shift of 0.3, take time 0 falls at model time -0.3, and the axis starts there.
    p.from = std::min(0.0, warp.ModelTime(0.0));
    p.to = std::max(model.Seconds(), warp.ModelTime(take.Seconds()));
    if (p.to <= p.from) p.to = p.from + kVoiceFrameSeconds;
    const std::size_t count = std::size_t(std::max(0, columns));
    const double width = (p.to - p.from) / double(std::max<std::size_t>(1, count));
    for (std::size_t c = 0; c < count; ++c) {
        const double a = p.from + double(c) * width, b = a + width, mid = a + width / 2;
        p.model.peaks.push_back(PeakOf(model, a, b));
        p.model.pitch.push_back(PitchAt(comparison.model, mid));
        p.take.peaks.push_back(PeakOf(take, warp.TakeTime(a), warp.TakeTime(b)));
        p.take.pitch.push_back(PitchAt(comparison.take, warp.TakeTime(mid)));
    }
    double low = 0, high = 0;
    bool any = false;
    for (const auto* row : {&p.model, &p.take})
        for (const auto& hz : row->pitch) {
            if (!hz) continue;
            low = any ? std::min(low, *hz) : *hz;
            high = any ? std::max(high, *hz) : *hz;
            any = true;
        }
    if (any) {
        // An octave at least, centred (on a log scale) on the voices' range.
        const double centre = std::sqrt(low * high);
        low = std::min(low, centre / std::sqrt(2.0));
        high = std::max(high, centre * std::sqrt(2.0));
        p.pitchScale = std::pair{low, high};
    }
    return p;
}

std::optional<double> PlayingAt(std::string_view step, double playedSeconds, const TimeWarp& warp) {
    if (playedSeconds < 0) return std::nullopt;
    if (step == "model" || step == "model-again") return playedSeconds;
    if (step == "take") return warp.ModelTime(playedSeconds);
    return std::nullopt;
}

}  // namespace orvane
