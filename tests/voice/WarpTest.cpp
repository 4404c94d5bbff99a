// Lining the take up with the model: the warp path on small frame tables, the time map, the
// spectral warp against the plain shift on synthetic pairs whose timing is known, and the
// picture the compare view draws from them.
#include <gtest/gtest.h>

#include <cmath>

#include "voice/Cepstrum.h"
#include "voice/ComparePicture.h"
#include "voice/TimeWarp.h"

namespace orvane {
namespace {

constexpr double kPi = 3.14159265358979323846;

// No pitch anywhere: the warp reads only the spectrum and the speech's extent.
class NoPitch : public PitchTracker {
  public:
    std::vector<std::optional<double>> Track(const MonoSound&, double,
                                             std::size_t frames) override {
        return std::vector<std::optional<double>>(frames);
    }
};

// A steady vowel-like sound: a few partials at the given frequencies.
void AddSound(MonoSound& s, std::vector<double> partials, double seconds) {
    const std::size_t n = std::size_t(seconds * s.sampleRate);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / s.sampleRate;
        double v = 0;
        for (double hz : partials) v += std::sin(2 * kPi * hz * t);
        s.samples.push_back(float(0.25 * v / double(partials.size())));
    }
}

void AddSilence(MonoSound& s, double seconds) {
    s.samples.insert(s.samples.end(), std::size_t(seconds * s.sampleRate), 0.0f);
}

// Four "sounds" of a sentence, each lasting lengths[k] seconds, after `lead` seconds of quiet;
// the moments where one sound gives way to the next are put in `boundaries`.
MonoSound Said(double lead, std::array<double, 4> lengths, std::vector<double>& boundaries) {
    static const std::vector<double> kSounds[] = {
        {300, 2300}, {700, 1200}, {450, 950, 2600}, {250, 1800, 3200}};
    MonoSound s;
    s.sampleRate = 16000;
    AddSilence(s, lead);
    double at = lead;
    for (std::size_t k = 0; k < 4; ++k) {
        AddSound(s, kSounds[k], lengths[k]);
        at += lengths[k];
        boundaries.push_back(at);
    }
    AddSilence(s, 0.3);
    return s;
}

TEST(WarpPath, FollowsARepeatedFrameAndEndsAtBothEnds) {
    using F = std::vector<double>;
    const std::vector<F> model = {{0}, {1}, {2}, {3}};
    const std::vector<F> take = {{0}, {1}, {1}, {1}, {2}, {3}};
    const auto path = WarpPath(model, take, 1000);
    const std::vector<std::pair<std::size_t, std::size_t>> expected = {{0, 0}, {1, 1}, {1, 2},
                                                                       {1, 3}, {2, 4}, {3, 5}};
    EXPECT_EQ(path, expected);
    // Too many cells, or nothing to warp: no path.
    EXPECT_TRUE(WarpPath(model, take, 23).empty());
    EXPECT_TRUE(WarpPath(model, std::vector<F>{}, 1000).empty());
}

TEST(TimeWarp, MapsBothWaysMonotonically) {
    const TimeWarp shift = TimeWarp::Shift(0.25);
    EXPECT_DOUBLE_EQ(shift.TakeTime(1.0), 1.25);
    EXPECT_DOUBLE_EQ(shift.ModelTime(1.25), 1.0);

    // The take holds the model's 1.0..1.1 for 0.3 s (1.0..1.3 of the take), then goes on.
    const TimeWarp w =
        TimeWarp::Through({{1.0, 1.0}, {1.1, 1.1}, {1.1, 1.2}, {1.1, 1.3}, {1.2, 1.4}});
    EXPECT_EQ(w.GetKind(), TimeWarp::Kind::Warped);
    const struct {
        double model, take;
    } cases[] = {{0.5, 0.5}, {1.0, 1.0}, {1.1, 1.2}, {1.15, 1.3}, {1.2, 1.4}, {2.0, 2.2}};
    for (const auto& c : cases) EXPECT_NEAR(w.TakeTime(c.model), c.take, 1e-9) << c.model;
    const struct {
        double take, model;
    } back[] = {{0.5, 0.5}, {1.2, 1.1}, {1.25, 1.1}, {1.4, 1.2}, {2.2, 2.0}};
    for (const auto& c : back) EXPECT_NEAR(w.ModelTime(c.take), c.model, 1e-9) << c.take;
    double last = -1e9;
    for (double t = 0; t < 2.5; t += 0.013) {
        EXPECT_GE(w.ModelTime(t), last);
        last = w.ModelTime(t);
    }
}

TEST(Spectral, TellsSoundsApartAndNotTheirLoudness) {
    MonoSound a;
    a.sampleRate = 16000;
    AddSound(a, {300, 2300}, 0.3);
    AddSound(a, {700, 1200}, 0.3);
    // A little noise, as any recording has: no band is empty.
    for (std::size_t i = 0; i < a.samples.size(); ++i)
        a.samples[i] += 1e-3f * float((i * 7919) % 13) / 13;
    MonoSound louder = a;
    for (float& v : louder.samples) v *= 3;
    auto frames = CepstralFrames(a, 0.01, 60), loud = CepstralFrames(louder, 0.01, 60);
    RemoveCepstralMean(frames);
    RemoveCepstralMean(loud);
    auto distance = [](const CepstralFrame& x, const CepstralFrame& y) {
        double s = 0;
        for (std::size_t c = 0; c < kCepstra; ++c) s += (x[c] - y[c]) * (x[c] - y[c]);
        return std::sqrt(s);
    };
    EXPECT_LT(distance(frames[10], frames[20]), 0.2 * distance(frames[10], frames[45]));
    EXPECT_LT(distance(frames[10], loud[10]), 0.01 * distance(frames[10], frames[45]));
}

// The warp finds where each sound of the take begins on the model's time line; the shift
// alone cannot when a part was said slower.
TEST(AlignTake, WarpRecoversAStretchTheShiftMisses) {
    const struct {
        const char* name;
        double lead;
        std::array<double, 4> lengths;
        double shiftErrorAtLeast;  // what the plain shift gets wrong somewhere
    } cases[] = {
        {"shifted", 0.5, {0.25, 0.3, 0.2, 0.3}, 0},
        {"second sound twice as long", 0.4, {0.25, 0.6, 0.2, 0.3}, 0.12},
        {"all slower", 0.2, {0.33, 0.4, 0.27, 0.4}, 0.12},
    };
    std::vector<double> modelBounds;
    const MonoSound model = Said(0.2, {0.25, 0.3, 0.2, 0.3}, modelBounds);
    NoPitch pitch;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> takeBounds;
        const MonoSound take = Said(c.lead, c.lengths, takeBounds);
        const VoiceComparison comparison = CompareVoices(model, take, pitch);
        const TimeWarp warp = AlignTake(model, take, comparison);
        ASSERT_EQ(warp.GetKind(), TimeWarp::Kind::Warped);
        const TimeWarp shift = TimeWarp::Shift(comparison.offset);
        double warpError = 0, shiftError = 0;
        for (std::size_t k = 0; k < modelBounds.size(); ++k) {
            warpError =
                std::max(warpError, std::abs(warp.ModelTime(takeBounds[k]) - modelBounds[k]));
            shiftError =
                std::max(shiftError, std::abs(shift.ModelTime(takeBounds[k]) - modelBounds[k]));
            // The other way round too: the model's moment is found in the take.
            warpError =
                std::max(warpError, std::abs(warp.TakeTime(modelBounds[k]) - takeBounds[k]));
        }
        EXPECT_LT(warpError, 0.03);
        EXPECT_GE(shiftError, c.shiftErrorAtLeast);
    }
}

TEST(AlignTake, ShiftsWhenThereIsNoSpeech) {
    std::vector<double> bounds;
    const MonoSound model = Said(0.2, {0.25, 0.3, 0.2, 0.3}, bounds);
    MonoSound quiet;
    quiet.sampleRate = 16000;
    AddSilence(quiet, 1.0);
    NoPitch pitch;
    const VoiceComparison comparison = CompareVoices(model, quiet, pitch);
    EXPECT_EQ(AlignTake(model, quiet, comparison).GetKind(), TimeWarp::Kind::Shift);
}

TEST(ComparePicture, DrawsTheTakeUnderTheModelOnOneAxis) {
    std::vector<double> bounds;
    const MonoSound model = Said(0.2, {0.25, 0.3, 0.2, 0.3}, bounds);
    // The same, 0.4 s later and half as loud.
    MonoSound take;
    take.sampleRate = model.sampleRate;
    AddSilence(take, 0.4);
    for (float v : model.samples) take.samples.push_back(v / 2);
    VoiceComparison comparison;
    comparison.model.contour.assign(200, std::nullopt);
    comparison.take.contour.assign(200, std::nullopt);
    // Voiced from 0.45 to 0.55 s of the model, and of the take once lined up.
    for (std::size_t k = 45; k <= 55; ++k) comparison.model.contour[k] = 200.0;
    for (std::size_t k = 85; k <= 95; ++k) comparison.take.contour[k] = 210.0;
    const TimeWarp warp = TimeWarp::Shift(0.4);
    // The axis begins where the take begins, 0.4 s before the model.
    const int columns = int(std::lround((model.Seconds() + 0.4) / 0.05));
    const ComparePicture p = DrawComparison(model, take, comparison, warp, columns);
    EXPECT_NEAR(p.from, -0.4, 1e-9);
    EXPECT_NEAR(p.to, model.Seconds(), 1e-9);
    ASSERT_EQ(p.take.peaks.size(), std::size_t(columns));
    for (int c = 0; c < columns; ++c) {
        EXPECT_NEAR(p.take.peaks[c].second, p.model.peaks[c].second / 2, 0.01) << c;
        EXPECT_NEAR(p.take.peaks[c].first, p.model.peaks[c].first / 2, 0.01) << c;
    }
    // The two pitch marks fall in the same columns (0.45 to 0.55 s of the model).
    for (int c = 0; c < columns; ++c) {
        const double mid = p.from + (c + 0.5) * 0.05;
        const bool voiced = mid > 0.45 && mid < 0.55;
        EXPECT_EQ(p.model.pitch[c].has_value(), voiced) << c;
        EXPECT_EQ(p.take.pitch[c].has_value(), voiced) << c;
    }
    ASSERT_TRUE(p.pitchScale);
    // Both voices within it, and an octave at least.
    EXPECT_LT(p.pitchScale->first, 200.0);
    EXPECT_GT(p.pitchScale->second, 210.0);
    EXPECT_NEAR(p.pitchScale->second / p.pitchScale->first, 2.0, 1e-9);

    // Where the part being played is drawn.
    EXPECT_EQ(PlayingAt("model", 0.3, warp), 0.3);
    EXPECT_EQ(PlayingAt("model-again", 0.3, warp), 0.3);
    EXPECT_NEAR(*PlayingAt("take", 0.9, warp), 0.5, 1e-9);
    EXPECT_EQ(PlayingAt("off", 0.3, warp), std::nullopt);
}

TEST(ComparePicture, EmptyOrTinySoundsDrawNothingWrong) {
    MonoSound none, one;
    one.sampleRate = 8000;
    one.samples = {0.5f};
    EXPECT_EQ(PeakOf(none, 0, 1), std::make_pair(0.0f, 0.0f));
    EXPECT_EQ(PeakOf(one, 0, 0), std::make_pair(0.0f, 0.5f));
    EXPECT_EQ(PeakOf(one, 2, 3), std::make_pair(0.0f, 0.0f));
    const ComparePicture p = DrawComparison(none, none, {}, TimeWarp::Shift(0), 10);
    EXPECT_LT(p.from, p.to);
    EXPECT_EQ(p.model.peaks.size(), 10u);
    EXPECT_FALSE(p.pitchScale);
    EXPECT_TRUE(DrawComparison(one, one, {}, TimeWarp::Shift(0), 0).model.peaks.empty());
}

}  // namespace
}  // namespace orvane
