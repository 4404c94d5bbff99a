// The compare view's analysis of a model and a take of N seconds each (16 kHz): the figures
// with aubio's pitch, and the spectral warp of the take onto the model, which grows with the
// product of the two lengths. A turn is a few seconds; the warp gives up past a minute each.
#include <benchmark/benchmark.h>

#include <cmath>

#include "AubioPitch.h"
#include "voice/TimeWarp.h"

namespace {

// Syllable-like bursts of changing pitch and vowel with gaps, for `seconds` seconds.
orvane::MonoSound Speech(double seconds, double rate) {
    orvane::MonoSound s;
    s.sampleRate = 16000;
    const double pi = 3.14159265358979323846;
    const std::size_t n = std::size_t(seconds * s.sampleRate);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / s.sampleRate * rate;
        const int syllable = int(t / 0.25);
        const bool quiet = std::fmod(t, 0.25) > 0.18;
        const double f0 = 120 + 30 * (syllable % 4), formant = 500 + 300 * (syllable % 5);
        s.samples.push_back(
            quiet ? 0.0f
                  : float(0.2 * std::sin(2 * pi * f0 * t) + 0.1 * std::sin(2 * pi * formant * t)));
    }
    return s;
}

void BM_CompareAndWarp(benchmark::State& state) {
    const double seconds = double(state.range(0));
    const orvane::MonoSound model = Speech(seconds, 1.0), take = Speech(seconds, 0.9);
    orvane::AubioPitch pitch;
    for (auto _ : state) {
        const orvane::VoiceComparison c = orvane::CompareVoices(model, take, pitch);
        const orvane::TimeWarp warp = orvane::AlignTake(model, take, c);
        benchmark::DoNotOptimize(warp.ModelTime(seconds / 2));
    }
}
BENCHMARK(BM_CompareAndWarp)->Arg(3)->Arg(10)->Arg(30)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
