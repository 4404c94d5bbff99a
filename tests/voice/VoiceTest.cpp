// The voice analysis on synthetic sounds whose pitch, voicing, pauses and shift are known, and
// orvane-compare's answers for good and bad files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "../sim/TempDir.h"
#include "AubioPitch.h"
#include "Compare.h"
#include "voice/VoiceAnalysis.h"

namespace orvane {
namespace {

// Builds synthetic sounds in memory, sample by sample, so that each test knows in advance the
// pitch, voiced length, pauses and shift the analysis should report. Sounds grow by appending
// tones and silences to one buffer, whose sample rate must be set first because lengths in seconds
// are turned into sample counts with it. The analysis and alignment tests pass these buffers
// straight in, while the decoder and command tests first turn sounds or raw bytes into WAV files.
// Tolerances are given in seconds or as a share of the expected pitch, since the analysis measures
// rather than computes exactly.
constexpr double kPi = 3.14159265358979323846;

// A voiced-like tone: five harmonics falling off as 1/n.
void AddTone(MonoSound& s, double hz, double seconds, double amplitude = 0.3) {
    const std::size_t n = std::size_t(seconds * s.sampleRate);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / s.sampleRate;
        double v = 0;
        for (int h = 1; h <= 5; ++h) v += std::sin(2 * kPi * hz * h * t) / h;
        // 5 ms ramps so that the edges do not click.
        const double ramp = std::min({1.0, t / 0.005, (seconds - t) / 0.005});
        // The harmonics' weights add up to 1 + 1/2 + 1/3 + 1/4 + 1/5 = 2.283, so dividing by 2.3
        // keeps every sample within the given amplitude however the phases fall.
        s.samples.push_back(float(amplitude * ramp * v / 2.3));
    }
}

void AddSilence(MonoSound& s, double seconds) {
    s.samples.insert(s.samples.end(), std::size_t(seconds * s.sampleRate), 0.0f);
}

// Syllable-like bursts of changing pitch and length with gaps, as a sentence has.
MonoSound Sentence(std::uint32_t rate) {
    // Each row below is a pitch in Hz, the tone's seconds and the seconds of silence after it.
    // With the 0.3 s lead the whole lasts about 2.45 s, of which 1.42 s is tone. The uneven
    // lengths matter to the alignment tests: evenly spaced bursts would match themselves at
    // several shifts.
    MonoSound s;
    s.sampleRate = rate;
    AddSilence(s, 0.3);
    const double parts[][3] = {{140, 0.18, 0.05}, {165, 0.25, 0.08}, {150, 0.12, 0.2},
                               {180, 0.3, 0.06},  {130, 0.22, 0.04}, {120, 0.35, 0.3}};
    for (const auto& p : parts) {
        AddTone(s, p[0], p[1]);
        AddSilence(s, p[2]);
    }
    return s;
}

void AddNoise(MonoSound& s, double amplitude, unsigned seed) {
    // The noise is added to the samples already there, silences included, so this must come after
    // the last append. A fixed seed gives the same noise on each run.
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> u(-1, 1);
    for (float& v : s.samples) v += float(amplitude) * u(random);
}

std::string Le(std::uint64_t v, int bytes) {
    std::string s;
    // Lowest byte first, as WAV stores numbers: Le(0x4000, 2) gives the bytes 00 40. Bytes above
    // the asked width are dropped.
    for (int i = 0; i < bytes; ++i) s += char((v >> (8 * i)) & 0xFF);
    return s;
}

// A WAV file's bytes with the given fmt body and data.
std::string Wav(const std::string& fmt, const std::string& data) {
    std::string body =
        "WAVE" + std::string("fmt ") + Le(fmt.size(), 4) + fmt + "data" + Le(data.size(), 4) + data;
    // The RIFF size counts what follows it, from "WAVE" on, and so leaves out its own 8 bytes of
    // tag and size.
    return "RIFF" + Le(body.size(), 4) + body;
}

std::string Fmt(int tag, int channels, int rate, int bits) {
    // Bytes per frame, one sample of each channel: 16-bit stereo gives 4. The division rounds
    // down, so the refused 12-bit mono case carries 1 and the 4-bit one 0.
    const int align = channels * bits / 8;
    return Le(tag, 2) + Le(channels, 2) + Le(rate, 4) + Le(rate * align, 4) + Le(align, 2) +
           Le(bits, 2);
}

std::string Pcm16File(const MonoSound& s) {
    std::string data;
    // Clamping comes before scaling so that a sample past full scale, as added noise could cause,
    // does not wrap to the opposite sign. Full scale maps to 32767 and -32767.
    for (float v : s.samples)
        data += Le(std::uint16_t(std::int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767))), 2);
    return Wav(Fmt(1, 1, int(s.sampleRate), 16), data);
}

TEST(WavSamples, DecodesEveryPlainFormat) {
    float f = -0.5f;
    std::string f32(4, '\0');
    // Copies the float's bytes as they lie in memory, which matches the file's order only on a
    // little-endian machine. The doubles and the floats helper rely on the same.
    std::memcpy(f32.data(), &f, 4);
    double d = 0.25;
    std::string f64(8, '\0');
    std::memcpy(f64.data(), &d, 8);
    // Floats that are no sound read as silence; two loud channels do not overflow their mean.
    auto floats = [](std::initializer_list<float> values) {
        std::string bytes;
        for (float v : values) bytes.append(reinterpret_cast<const char*>(&v), 4);
        return bytes;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const float big = std::numeric_limits<float>::max();
    double huge = 1e300;
    std::string f64huge(8, '\0');
    std::memcpy(f64huge.data(), &huge, 8);
    // The extensible header names PCM in its sub-format.
    const std::string extensible = Le(0xFFFE, 2) + Le(1, 2) + Le(8000, 4) + Le(16000, 4) +
                                   Le(2, 2) + Le(16, 2) + Le(22, 2) + Le(16, 2) + Le(4, 4) +
                                   Le(1, 2) + std::string(14, '\x01');
    // Each case pairs a whole file with the samples it must decode to. Integers are scaled by
    // their negative full scale: 0x4000 is 16384 / 32768 = 0.5 and 0x8000 is -1. 8-bit samples are
    // unsigned around 0x80, so 0xC0 is (192 - 128) / 128 = 0.5. That string is given its length
    // because it holds a zero byte.
    struct Case {
        const char* name;
        std::string file;
        std::vector<float> want;
    } cases[] = {
        {"8-bit", Wav(Fmt(1, 1, 8000, 8), std::string("\x80\xC0\x00", 3)), {0.0f, 0.5f, -1.0f}},
        {"16-bit", Wav(Fmt(1, 1, 8000, 16), Le(0x4000, 2) + Le(0x8000, 2)), {0.5f, -1.0f}},
        {"24-bit", Wav(Fmt(1, 1, 8000, 24), Le(0xC00000, 3)), {-0.5f}},
        {"32-bit", Wav(Fmt(1, 1, 8000, 32), Le(0x40000000, 4)), {0.5f}},
        {"float", Wav(Fmt(3, 1, 8000, 32), f32), {-0.5f}},
        {"double", Wav(Fmt(3, 1, 8000, 64), f64), {0.25f}},
        {"not a number",
         Wav(Fmt(3, 1, 8000, 32), floats({nan, -inf, inf, 0.5f})),
         {0.0f, 0.0f, 0.0f, 0.5f}},
        {"a double past a float", Wav(Fmt(3, 1, 8000, 64), f64huge), {0.0f}},
        {"loudest stereo", Wav(Fmt(3, 2, 8000, 32), floats({big, big})), {big}},
        {"stereo averaged", Wav(Fmt(1, 2, 8000, 16), Le(0x4000, 2) + Le(0, 2)), {0.25f}},
        {"extensible", Wav(extensible, Le(0x4000, 2)), {0.5f}},
        // A data chunk cut short keeps its whole frames.
        {"cut short", Wav(Fmt(1, 1, 8000, 16), Le(0x4000, 2) + "\x01"), {0.5f}},
    };
    for (const Case& c : cases) {
        MonoSound s;
        std::string error;
        ASSERT_TRUE(DecodeWav(c.file, s, error)) << c.name << ": " << error;
        EXPECT_EQ(s.sampleRate, 8000u) << c.name;
        // The sizes must agree before the loop indexes both lists. The tolerance there is 1e-4 up
        // to magnitude 1 and grows with the value beyond it, because floats near the largest one
        // lie far more than 1e-4 apart.
        ASSERT_EQ(s.samples.size(), c.want.size()) << c.name;
        for (std::size_t i = 0; i < c.want.size(); ++i)
            EXPECT_NEAR(s.samples[i], c.want[i], 1e-4 * std::max(1.0f, std::fabs(c.want[i])))
                << c.name << " sample " << i;
    }
}

TEST(WavSamples, RefusesWhatItCannotRead) {
    // The first has no RIFF header, the next two are well-formed files with an unsupported tag or
    // sample width, and the last has a data chunk without the format needed to read it.
    const std::pair<const char*, std::string> cases[] = {
        {"not a WAV", "plain text, not a sound"},
        {"ADPCM", Wav(Fmt(2, 1, 8000, 4), "\x01\x02")},
        {"12-bit", Wav(Fmt(1, 1, 8000, 12), "\x01\x02")},
        {"no fmt", "RIFF" + Le(12, 4) + "WAVEdata" + Le(0, 4)},
    };
    for (const auto& [name, bytes] : cases) {
        MonoSound s;
        std::string error;
        EXPECT_FALSE(DecodeWav(bytes, s, error)) << name;
        // A refusal must also say why, since the caller has only this text to show.
        EXPECT_FALSE(error.empty()) << name;
    }
}

TEST(VoiceAnalysis, FindsThePitchOfVoicedTones) {
    AubioPitch pitch;
    for (std::uint32_t rate : {16000u, 44100u}) {
        for (double hz : {90.0, 120.0, 200.0, 260.0, 400.0}) {
            MonoSound s;
            s.sampleRate = rate;
            AddSilence(s, 0.2);
            AddTone(s, hz, 0.8);
            AddSilence(s, 0.2);
            const VoiceProfile p = AnalyseVoice(s, pitch);
            // Stops here if no pitch was found, as the lines below dereference the optionals.
            ASSERT_TRUE(p.pitchMedian) << hz << " Hz at " << rate;
            EXPECT_NEAR(*p.pitchMedian, hz, hz * 0.02) << rate;
            // The lowest and highest pitch are held to the same 2% as the median, so one stray
            // frame an octave off fails the test even where the median hides it.
            EXPECT_NEAR(*p.pitchMin, hz, hz * 0.02) << rate;
            EXPECT_NEAR(*p.pitchMax, hz, hz * 0.02) << rate;
            EXPECT_NEAR(p.voiced, 0.8, 0.06) << hz << " Hz at " << rate;
        }
    }
}

TEST(VoiceAnalysis, MeasuresVoicedLengthAndPauses) {
    AubioPitch pitch;
    MonoSound s;
    s.sampleRate = 16000;
    // The time line built here: tone from 0.25 to 0.75 s, silence to 1.15, tone to 1.45, silence
    // to 1.55, tone to 1.75, silence to 2.05. The voiced parts add up to 0.5 + 0.3 + 0.2 = 1.0 s.
    AddSilence(s, 0.25);
    AddTone(s, 150, 0.5);
    AddSilence(s, 0.4);
    AddTone(s, 220, 0.3);
    AddSilence(s, 0.1);  // too short for a pause
    AddTone(s, 180, 0.2);
    AddSilence(s, 0.3);
    AddNoise(s, 0.001, 1);
    const VoiceProfile p = AnalyseVoice(s, pitch);
    EXPECT_NEAR(p.duration, 2.05, 0.001);
    EXPECT_NEAR(p.voiced, 1.0, 0.08);
    EXPECT_NEAR(p.speechStart, 0.25, 0.03);
    EXPECT_NEAR(p.speechEnd, 1.75, 0.03);
    // Only the 0.4 s gap counts. The silences before the first tone and after the last one are not
    // pauses either.
    ASSERT_EQ(p.pauses.size(), 1u);
    EXPECT_NEAR(p.pauses[0].first, 0.75, 0.03);
    EXPECT_NEAR(p.pauses[0].second, 1.15, 0.03);
    EXPECT_NEAR(*p.pitchMin, 150, 3);
    EXPECT_NEAR(*p.pitchMax, 220, 4.4);
    // Silence is neither voiced nor pitched.
    EXPECT_FALSE(p.contour[5]);
    // Contour entries are 10 ms apart, so entry 50 is at 0.5 s, inside the first tone, and entry 5
    // at 0.05 s, in the opening silence.
    EXPECT_TRUE(p.contour[50]);
}

TEST(VoiceAnalysis, SilenceHasNoVoiceAndNoPitch) {
    AubioPitch pitch;
    MonoSound s;
    s.sampleRate = 16000;
    AddSilence(s, 1.0);
    const VoiceProfile p = AnalyseVoice(s, pitch);
    EXPECT_EQ(p.voiced, 0);
    EXPECT_FALSE(p.pitchMedian);
    // With no speech the start is -1, which cannot be mistaken for speech beginning at 0.
    EXPECT_EQ(p.speechStart, -1);
    const VoiceComparison c = CompareVoices(s, s, pitch);
    // Even a sound compared with itself has no length ratio when neither side holds any voice.
    EXPECT_FALSE(c.lengthRatio);
}

TEST(VoiceAnalysis, FindsTheShiftOfACopy) {
    const MonoSound model = Sentence(16000);
    // Later, earlier (the take cut at its start), with noise, at another rate.
    for (double shift : {0.0, 0.137, 0.5, -0.21}) {
        MonoSound take;
        take.sampleRate = 22050;
        // The sentence is generated afresh at the take's rate; the model's 16000 Hz samples read
        // at 22050 Hz would be shorter and higher.
        const MonoSound source = Sentence(22050);
        if (shift >= 0) {
            AddSilence(take, shift);
            take.samples.insert(take.samples.end(), source.samples.begin(), source.samples.end());
        } else {
            // A negative shift means the take starts late into the sentence. Cutting 0.21 s stays
            // within the 0.3 s of opening silence, so no tone is lost.
            take.samples.assign(source.samples.begin() + long(-shift * 22050),
                                source.samples.end());
        }
        AddNoise(take, 0.003, 7);
        EXPECT_NEAR(AlignmentOffset(model, take), shift, 0.02) << shift;
    }
}

// Sounds longer than a sentence are lined up on coarser curves: a two-minute recording still
// finds its shift, and a file whose header claims one sample a second (half an hour of sound in
// a few kilobytes) gives an answer at once instead of the search's quadrillion steps.
TEST(VoiceAnalysis, LongSoundsAreLinedUpWithinBoundedWork) {
    MonoSound model;
    model.sampleRate = 8000;
    const MonoSound sentence = Sentence(8000);
    for (int i = 0; i < 60; ++i) {
        model.samples.insert(model.samples.end(), sentence.samples.begin(), sentence.samples.end());
        // The gaps run from 0.3 to 0.6 s, so a shift by one whole sentence does not line up the
        // rest as well as the true one. Sentences and gaps together come to about 174 s.
        AddSilence(model, 0.3 + 0.05 * (i % 7));
    }
    ASSERT_GT(model.Seconds(), 60.0);
    MonoSound take;
    take.sampleRate = 8000;
    AddSilence(take, 1.3);
    take.samples.insert(take.samples.end(), model.samples.begin(), model.samples.end());
    AddNoise(take, 0.003, 11);
    EXPECT_NEAR(AlignmentOffset(model, take), 1.3, 0.05);

    // 1879 samples at one a second claim 1879 s, about 31 minutes. It is noise against its own
    // first half, so the test asks only for a finite offset no longer than the sound.
    MonoSound slow;
    slow.sampleRate = 1;
    AddSilence(slow, 1879);
    AddNoise(slow, 0.3, 5);
    MonoSound half = slow;
    half.samples.resize(half.samples.size() / 2);
    const double offset = AlignmentOffset(slow, half);
    EXPECT_TRUE(std::isfinite(offset));
    EXPECT_LE(std::fabs(offset), slow.Seconds());
}

TEST(CompareCommand, PrintsTheAnalysisAsJson) {
    TempDir dir;
    MonoSound model = Sentence(16000), take;
    take.sampleRate = 16000;
    AddSilence(take, 0.2);
    take.samples.insert(take.samples.end(), model.samples.begin(), model.samples.end());
    const std::string m = dir.Write("model.wav", Pcm16File(model));
    const std::string t = dir.Write("take.wav", Pcm16File(take));
    std::ostringstream out, err;
    // Runs the command on real files, so that decoding, analysis and printing are checked
    // together. Stopping on failure keeps the parser from being handed missing output.
    ASSERT_EQ(RunCompareCommand({m, t, "--json"}, out, err), 0) << err.str();
    const auto j = nlohmann::json::parse(out.str());
    for (const char* side : {"model", "take"}) {
        for (const char* key : {"duration", "voiced", "pitch", "contour"})
            EXPECT_TRUE(j[side].contains(key)) << side << "." << key;
        for (const char* key : {"median", "min", "max"})
            EXPECT_TRUE(j[side]["pitch"][key].is_number()) << side << ".pitch." << key;
    }
    EXPECT_NEAR(j["offset"].get<double>(), 0.2, 0.02);
    EXPECT_NEAR(j["lengthRatio"].get<double>(), 1.0, 0.05);
    // The model's time line mapped onto the take's, every 10 ms: the copy is 0.2 s late.
    EXPECT_EQ(j["aligned"], "warp");
    const auto& warp = j["warp"];
    // One warp entry for each entry of the model's contour, each a pair of model time and take
    // time. The size check also keeps the loop below from passing on an empty list.
    ASSERT_EQ(warp.size(), j["model"]["contour"].size());
    for (std::size_t k = 0; k < warp.size(); k += 10)
        EXPECT_NEAR(warp[k][1].get<double>() - warp[k][0].get<double>(), 0.2, 0.03) << k;
    const auto& contour = j["take"]["contour"];
    // The take lasts about 2.65 s, some 265 entries of time and pitch, where the pitch is null if
    // unvoiced.
    ASSERT_GT(contour.size(), 100u);
    EXPECT_DOUBLE_EQ(contour[1][0].get<double>(), 0.01);
    EXPECT_TRUE(contour[0][1].is_null());  // silence at the start
}

TEST(CompareCommand, BadOrMissingFilesExitWithAReason) {
    TempDir dir;
    MonoSound model = Sentence(16000);
    const std::string good = dir.Write("model.wav", Pcm16File(model));
    const std::string text = dir.Write("notes.wav", "not a sound");
    const std::vector<std::vector<std::string>> cases = {
        {good},                           // one file
        {good, dir.File("missing.wav")},  // missing
        {good, text},                     // not a WAV
        {good, dir.path},                 // a folder
        {good, good, "--loud"},           // unknown option
    };
    for (const auto& args : cases) {
        std::ostringstream out, err;
        // Wrong arguments and unreadable files share exit code 2. The reason goes to the error
        // stream, and the output stays empty so that a program reading it never gets half an
        // answer.
        EXPECT_EQ(RunCompareCommand(args, out, err), 2) << args.back();
        EXPECT_FALSE(err.str().empty()) << args.back();
        EXPECT_TRUE(out.str().empty()) << args.back();
    }
}

}  // namespace
}  // namespace orvane
