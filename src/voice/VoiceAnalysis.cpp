#include "voice/VoiceAnalysis.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace orvane {
namespace {

constexpr double kSilenceDb = -90.0;
constexpr double kMinPauseSeconds = 0.15;

// Level of each frame over a window of twice the hop, centred on the frame's time.
std::vector<float> FrameLevels(const MonoSound& sound, double hopSeconds, std::size_t frames) {
    std::vector<float> db(frames, float(kSilenceDb));
    const double rate = sound.sampleRate;
    const long half = std::max(1L, std::lround(hopSeconds * rate));
    const long n = long(sound.samples.size());
    for (std::size_t k = 0; k < frames; ++k) {
        const long centre = std::lround(double(k) * hopSeconds * rate);
        const long from = std::max(0L, centre - half), to = std::min(n, centre + half);
        if (to <= from) continue;
        double sum = 0;
        for (long i = from; i < to; ++i)
            sum += double(sound.samples[std::size_t(i)]) * sound.samples[std::size_t(i)];
        const double rms = std::sqrt(sum / double(to - from));
        db[k] = float(rms > 0 ? std::max(kSilenceDb, 20.0 * std::log10(rms)) : kSilenceDb);
    }
    return db;
}

// Speech energy: within 35 dB of the loudest frame and above -55 dB full scale.
double SpeechThreshold(const std::vector<float>& db) {
    const float peak = db.empty() ? float(kSilenceDb) : *std::max_element(db.begin(), db.end());
    return std::max(double(peak) - 35.0, -55.0);
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

std::size_t FrameCount(const MonoSound& sound, double hop) {
    return sound.sampleRate ? std::size_t(std::floor(sound.Seconds() / hop)) + 1 : 0;
}

// The loudness curve used to line sounds up: dB above a floor, 0 below it.
std::vector<double> Envelope(const MonoSound& sound, double hop) {
    const std::vector<float> db = FrameLevels(sound, hop, FrameCount(sound, hop));
    const double floor = SpeechThreshold(db) - 10.0;
    std::vector<double> e(db.size());
    for (std::size_t k = 0; k < db.size(); ++k) e[k] = std::max(0.0, double(db[k]) - floor);
    return e;
}

// The curve averaged over blocks of `f` points (the last block may be shorter).
std::vector<double> Coarser(const std::vector<double>& e, std::size_t f) {
    std::vector<double> out;
    out.reserve(e.size() / f + 1);
    for (std::size_t k = 0; k < e.size(); k += f) {
        const std::size_t end = std::min(e.size(), k + f);
        out.push_back(std::accumulate(e.begin() + long(k), e.begin() + long(end), 0.0) /
                      double(end - k));
    }
    return out;
}

}  // namespace

VoiceProfile AnalyseVoice(const MonoSound& sound, PitchTracker& pitch) {
    VoiceProfile p;
    p.duration = sound.Seconds();
    const std::size_t frames = FrameCount(sound, kVoiceFrameSeconds);
    p.levelDb = FrameLevels(sound, kVoiceFrameSeconds, frames);
    const double threshold = SpeechThreshold(p.levelDb);
    std::vector<std::optional<double>> hz = pitch.Track(sound, kVoiceFrameSeconds, frames);
    hz.resize(frames);

    std::vector<bool> speech(frames);
    for (std::size_t k = 0; k < frames; ++k) speech[k] = p.levelDb[k] >= threshold;
    p.contour.assign(frames, std::nullopt);
    std::vector<double> voicedHz;
    for (std::size_t k = 0; k < frames; ++k) {
        if (!speech[k] || !hz[k]) continue;
        p.contour[k] = hz[k];
        p.voiced += kVoiceFrameSeconds;
    }
    // The range is read from a median-filtered contour: an octave slip of a single frame
    // would otherwise set the minimum or the maximum.
    for (std::size_t k = 0; k < frames; ++k) {
        if (!p.contour[k]) continue;
        std::vector<double> around;
        for (std::size_t j = k >= 2 ? k - 2 : 0; j <= std::min(frames - 1, k + 2); ++j)
            if (p.contour[j]) around.push_back(*p.contour[j]);
        voicedHz.push_back(Median(around));
    }
    if (!voicedHz.empty()) {
        p.pitchMedian = Median(voicedHz);
        p.pitchMin = *std::min_element(voicedHz.begin(), voicedHz.end());
        p.pitchMax = *std::max_element(voicedHz.begin(), voicedHz.end());
    }

    const auto first = std::find(speech.begin(), speech.end(), true);
    if (first != speech.end()) {
        const std::size_t a = std::size_t(first - speech.begin());
        std::size_t b = frames - 1;
        while (!speech[b]) --b;
        p.speechStart = double(a) * kVoiceFrameSeconds;
        p.speechEnd = double(b) * kVoiceFrameSeconds;
        for (std::size_t k = a; k <= b;) {
            if (speech[k]) {
                ++k;
                continue;
            }
            std::size_t end = k;
            while (end <= b && !speech[end]) ++end;
            const double length = double(end - k) * kVoiceFrameSeconds;
            if (length >= kMinPauseSeconds - 1e-9)
                p.pauses.emplace_back(double(k) * kVoiceFrameSeconds,
                                      double(end) * kVoiceFrameSeconds);
            k = end;
        }
    }
    return p;
}

double AlignmentOffset(const MonoSound& model, const MonoSound& take) {
    // A 5 ms loudness curve, then the lag of the best cross-correlation, refined between its
    // neighbours by a parabola.
    double hop = 0.005;
    std::vector<double> m = Envelope(model, hop), t = Envelope(take, hop);
    if (m.empty() || t.empty()) return 0;
    // Every lag is tried, so the work is the curves' lengths multiplied: sounds longer than two
    // half-minute sentences (a whole clip given as a model, a file whose header claims a few
    // samples a second) are lined up on coarser curves, within the same work.
    constexpr double kMostProducts = 6000.0 * 6000.0;
    const double products = double(m.size()) * double(t.size());
    if (products > kMostProducts) {
        const auto f = std::size_t(std::ceil(std::sqrt(products / kMostProducts)));
        m = Coarser(m, f);
        t = Coarser(t, f);
        hop *= double(f);
    }
    const long nm = long(m.size()), nt = long(t.size());
    std::vector<double> score(std::size_t(nm + nt - 1));
    for (long lag = -(nm - 1); lag < nt; ++lag) {
        double s = 0;
        const long from = std::max(0L, -lag), to = std::min(nm, nt - lag);
        for (long k = from; k < to; ++k) s += m[std::size_t(k)] * t[std::size_t(k + lag)];
        score[std::size_t(lag + nm - 1)] = s;
    }
    const std::size_t best =
        std::size_t(std::max_element(score.begin(), score.end()) - score.begin());
    double lag = double(best) - double(nm - 1);
    if (best > 0 && best + 1 < score.size()) {
        const double a = score[best - 1], b = score[best], c = score[best + 1];
        const double d = a - 2 * b + c;
        if (d < 0) lag += 0.5 * (a - c) / d;
    }
    return lag * hop;
}

VoiceComparison CompareVoices(const MonoSound& model, const MonoSound& take, PitchTracker& pitch) {
    VoiceComparison c;
    c.model = AnalyseVoice(model, pitch);
    c.take = AnalyseVoice(take, pitch);
    c.offset = AlignmentOffset(model, take);
    if (c.model.voiced > 0) c.lengthRatio = c.take.voiced / c.model.voiced;
    return c;
}

}  // namespace orvane
