/*
 * Turns sound samples into short vectors that describe the shape of the spectrum. Each frame goes
 * through the same chain: windowed, pre-emphasised samples, Fft, mel filter sums, logarithm,
 * cosine transform. The filters and the window are worked out once per call and shared by its
 * frames. RemoveCepstralMean is a separate step, so the caller chooses which frames the mean is
 * taken over.
 */
#include "voice/Cepstrum.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace orvane {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr std::size_t kBands = 26;

// In-place radix-2 transform; size is a power of two.
void Fft(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    // j runs through the bit-reversed values of i by carrying from the top bit down: for n = 8 it
    // goes 0, 4, 2, 6, 1, 5, 3, 7. Swapping only when i < j moves each pair once; a second swap
    // would undo the first.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> step = std::polar(1.0, -2 * kPi / double(len));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> w = 1;
            for (std::size_t k = 0; k < len / 2; ++k) {
                // Both inputs are read before either cell is written, since the results overwrite
                // them.
                const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
}

double Mel(double hz) {
    return 2595.0 * std::log10(1.0 + hz / 700.0);
}
double Hz(double mel) {
    return 700.0 * (std::pow(10.0, mel / 2595.0) - 1.0);
}

// Triangular filters over the bins 0..size/2: weights[band][bin].
std::vector<std::vector<double>> MelFilters(double rate, std::size_t size) {
    const double low = Mel(100.0), high = Mel(std::min(7000.0, rate / 2));
    std::vector<double> edges(kBands + 2);
    // Edges are evenly spaced in mel, not in Hz. Band b rises from edge b to b + 1 and falls to b
    // + 2, hence two more edges than bands.
    for (std::size_t b = 0; b < edges.size(); ++b)
        edges[b] = Hz(low + (high - low) * double(b) / double(kBands + 1));
    const std::size_t bins = size / 2 + 1;
    std::vector<std::vector<double>> weights(kBands, std::vector<double>(bins));
    for (std::size_t b = 0; b < kBands; ++b) {
        for (std::size_t k = 0; k < bins; ++k) {
            const double hz = double(k) * rate / double(size);
            const double rise = (hz - edges[b]) / (edges[b + 1] - edges[b]);
            const double fall = (edges[b + 2] - hz) / (edges[b + 2] - edges[b + 1]);
            weights[b][k] = std::max(0.0, std::min(rise, fall));
        }
    }
    return weights;
}

}  // namespace

std::vector<CepstralFrame> CepstralFrames(const MonoSound& sound, double hopSeconds,
                                          std::size_t frames) {
    std::vector<CepstralFrame> out(frames, CepstralFrame{});
    if (sound.sampleRate == 0 || frames == 0) return out;
    const double rate = sound.sampleRate;
    // At least two samples, so that window - 1 in the Hann formula is never zero. At 16000 Hz the
    // window is 400 samples and the transform size 512.
    const long window = std::max(2L, std::lround(0.025 * rate));
    std::size_t size = 1;
    while (size < std::size_t(window)) size <<= 1;
    const auto filters = MelFilters(rate, size);
    std::vector<double> hann(static_cast<std::size_t>(window));
    for (long i = 0; i < window; ++i)
        hann[std::size_t(i)] = 0.5 - 0.5 * std::cos(2 * kPi * double(i) / double(window - 1));

    const long n = long(sound.samples.size());
    auto sample = [&](long i) {
        return i >= 0 && i < n ? double(sound.samples[std::size_t(i)]) : 0.0;
    };
    std::vector<std::complex<double>> buffer(size);
    std::array<double, kBands> logEnergy{};
    for (std::size_t f = 0; f < frames; ++f) {
        const long from = std::lround(double(f) * hopSeconds * rate) - window / 2;
        // Fft leaves the previous frame's spectrum here, and the cells past the window must be
        // zero padding.
        std::fill(buffer.begin(), buffer.end(), 0.0);
        // Pre-emphasis lifts the upper bands, where the consonants are told apart.
        for (long i = 0; i < window; ++i)
            buffer[std::size_t(i)] =
                hann[std::size_t(i)] * (sample(from + i) - 0.97 * sample(from + i - 1));
        Fft(buffer);
        for (std::size_t b = 0; b < kBands; ++b) {
            double e = 0;
            for (std::size_t k = 0; k < filters[b].size(); ++k)
                if (filters[b][k] > 0) e += filters[b][k] * std::norm(buffer[k]);
            // The floor keeps the logarithm finite for a silent band: log(1e-10) is about -23.
            logEnergy[b] = std::log(std::max(e, 1e-10));
        }
        for (std::size_t c = 0; c < kCepstra; ++c) {
            double sum = 0;
            for (std::size_t b = 0; b < kBands; ++b)
                sum += logEnergy[b] * std::cos(kPi * double(c) * (double(b) + 0.5) / kBands);
            out[f][c] = float(sum);
        }
    }
    return out;
}

// A single frame is its own mean and so becomes all zeros.
void RemoveCepstralMean(std::vector<CepstralFrame>& frames) {
    if (frames.empty()) return;
    for (std::size_t c = 0; c < kCepstra; ++c) {
        double mean = 0;
        for (const CepstralFrame& f : frames) mean += f[c];
        mean /= double(frames.size());
        for (CepstralFrame& f : frames) f[c] = float(f[c] - mean);
    }
}

}  // namespace orvane
