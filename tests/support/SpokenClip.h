// Clips of synthetic speech with known sentence edges, made at test time: espeak-ng speaks
// each sentence into a WAV file of its own, and the sentences are joined with silences of
// known length over a low noise. A sentence's true edges are its first and last sample that
// is not silence in espeak-ng's own file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orvane::testing {

struct SpokenLine {
    std::string text;
    std::string voice = "en-us";  // an espeak-ng voice, with a variant ("en-us+f3")
    int wordsPerMinute = 165;
};

struct SpokenClipOptions {
    int leadMs = 500;                         // silence before the first sentence
    int minPauseMs = 300, maxPauseMs = 1000;  // between sentences, drawn from the seed
    double noiseDb = -50;                     // noise level (RMS, dB below full scale)
    unsigned seed = 1;
};

struct SpokenClip {
    int sampleRate = 0;
    std::vector<std::int16_t> samples;
    std::vector<std::int64_t> startMs, endMs;  // true edges of every sentence
    double Seconds() const { return sampleRate ? double(samples.size()) / sampleRate : 0; }
};

// Speaks the lines into workDir and writes the joined clip to wavPath (mono, 16-bit, espeak-ng's
// rate). False with a message when espeak-ng is missing or fails.
bool MakeSpokenClip(const std::vector<SpokenLine>& lines, const SpokenClipOptions& options,
                    const std::string& workDir, const std::string& wavPath, SpokenClip& clip,
                    std::string& error);

// Test sentences of everyday dialogue, count of them, spoken by turns in several voices.
std::vector<SpokenLine> DialogueLines(std::size_t count);

}  // namespace orvane::testing
