/*
 * Builds a speech recording whose line times are known exactly. Each line is spoken by espeak-ng
 * into its own WAV file, read back, trimmed to the audible part and appended after a pause, and
 * the growing sample count gives its start and end in milliseconds. Noise is added only after the
 * joining, so it cannot upset the trimming. The first step that fails ends the work with false,
 * leaving the clip partly filled.
 */
#include "SpokenClip.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

// POSIX leaves this declaration to the program; passing it on gives the child this process's
// environment.
extern char** environ;

namespace orvane::testing {
namespace {

// Runs a program found through PATH and waits for it. No shell is involved, so arguments need no
// quoting. Only a normal exit with status 0 counts as success; death by a signal does not.
bool Run(const std::vector<std::string>& argv, std::string& error) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    // posix_spawnp returns the error number itself, so strerror gets rc and not errno.
    if (rc != 0) {
        error = argv[0] + " cannot be started: " + std::strerror(rc);
        return false;
    }
    int status = 0;
    if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = argv[0] + " failed";
        return false;
    }
    return true;
}

// Each byte passes through uint8_t first, since a signed char of 0x80 or more would spread its
// sign over the higher bits. Bytes 40 1F 00 00 give 0x1F40, or 8000. The caller must make sure
// four bytes are there.
std::uint32_t Le32(const std::string& b, std::size_t at) {
    return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8 |
           std::uint32_t(std::uint8_t(b[at + 2])) << 16 |
           std::uint32_t(std::uint8_t(b[at + 3])) << 24;
}

// The samples of a mono 16-bit WAV file, and its rate.
bool ReadWav(const std::string& path, std::vector<std::int16_t>& samples, int& rate,
             std::string& error) {
    std::ifstream in(path, std::ios::binary);
    std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 44 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
        error = path + " is no WAV file";
        return false;
    }
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        std::uint32_t size = Le32(b, at + 4);
        // The rate follows the 8-byte chunk header, the 2-byte format and the 2-byte channel
        // count, hence offset 12.
        if (b.compare(at, 4, "fmt ") == 0) rate = int(Le32(b, at + 12));
        if (b.compare(at, 4, "data") == 0) {
            // A chunk that claims more than the file holds is cut to the bytes present, which
            // keeps the copy inside the buffer.
            std::size_t bytes = std::min<std::size_t>(size, b.size() - at - 8);
            samples.resize(bytes / 2);
            std::memcpy(samples.data(), b.data() + at + 8, samples.size() * 2);
            return rate > 0;
        }
        // Chunks are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14 bytes.
        at += 8 + size + (size & 1);
    }
    error = path + " has no data";
    return false;
}

void Put16(std::ofstream& out, std::uint16_t v) {
    char b[2] = {char(v & 0xFF), char(v >> 8)};
    out.write(b, 2);
}
void Put32(std::ofstream& out, std::uint32_t v) {
    Put16(out, std::uint16_t(v & 0xFFFF));
    Put16(out, std::uint16_t(v >> 16));
}

bool WriteWav(const std::string& path, const std::vector<std::int16_t>& samples, int rate) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    std::uint32_t bytes = std::uint32_t(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for
    // the data header make 36, plus the samples.
    Put32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, 1);
    Put32(out, std::uint32_t(rate));
    Put32(out, std::uint32_t(rate * 2));
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, bytes);
    out.write(reinterpret_cast<const char*>(samples.data()), std::streamsize(bytes));
    return bool(out);
}

}  // namespace

bool MakeSpokenClip(const std::vector<SpokenLine>& lines, const SpokenClipOptions& options,
                    const std::string& workDir, const std::string& wavPath, SpokenClip& clip,
                    std::string& error) {
    std::filesystem::create_directories(workDir);
    // One generator serves both pauses and noise, so the same seed and lines repeat the clip,
    // while one more pause drawn also changes the noise that follows.
    std::mt19937 random(options.seed);
    std::normal_distribution<double> gauss(0, 1);
    std::uniform_int_distribution<int> pause(options.minPauseMs, options.maxPauseMs);
    clip = {};
    std::vector<std::int16_t> speech;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        std::string text = workDir + "/line" + std::to_string(k) + ".txt";
        std::string wav = workDir + "/line" + std::to_string(k) + ".wav";
        std::ofstream(text, std::ios::binary | std::ios::trunc) << lines[k].text << "\n";
        if (!Run({"espeak-ng", "-v", lines[k].voice, "-s", std::to_string(lines[k].wordsPerMinute),
                  "-f", text, "-w", wav},
                 error))
            return false;
        std::vector<std::int16_t> samples;
        int rate = 0;
        if (!ReadWav(wav, samples, rate, error)) return false;
        // The first line fixes the clip's rate and lays down the leading silence: 500 ms at 22050
        // Hz is 11025 zero samples.
        if (clip.sampleRate == 0) {
            clip.sampleRate = rate;
            clip.samples.assign(std::size_t(options.leadMs) * std::size_t(rate) / 1000, 0);
        }
        // espeak-ng's file has silence around the speech: its edges are the speech's.
        std::size_t first = 0, last = samples.size();
        while (first < last && std::abs(samples[first]) < 200) ++first;
        while (last > first && std::abs(samples[last - 1]) < 200) --last;
        // The two scans meet when no sample reaches 200 in size, which also covers an empty file.
        if (first == last) {
            error = "espeak-ng said nothing for \"" + lines[k].text + "\"";
            return false;
        }
        if (k > 0) {
            clip.samples.insert(clip.samples.end(),
                                std::size_t(pause(random)) * std::size_t(clip.sampleRate) / 1000,
                                0);
        }
        // Widened to 64 bits before multiplying, then rounded down: 11025 samples at 22050 Hz give
        // 500 ms. The end below is taken the same way, just past the last speech sample.
        clip.startMs.push_back(std::int64_t(clip.samples.size()) * 1000 / clip.sampleRate);
        clip.samples.insert(clip.samples.end(), samples.begin() + std::ptrdiff_t(first),
                            samples.begin() + std::ptrdiff_t(last));
        clip.endMs.push_back(std::int64_t(clip.samples.size()) * 1000 / clip.sampleRate);
    }
    // Half a second of silence closes the clip and belongs to no line's times.
    clip.samples.insert(clip.samples.end(), std::size_t(clip.sampleRate) / 2, 0);
    // The level is in decibels relative to full scale and becomes the noise's standard deviation:
    // -40 gives 32768 * 0.01, about 328.
    double noise = 32768 * std::pow(10, options.noiseDb / 20);
    for (std::int16_t& s : clip.samples) {
        double v = s + noise * gauss(random);
        // Clamped before narrowing, because 32760 plus noise of 20 would not fit 16 bits; it
        // becomes 32767.
        s = std::int16_t(std::lround(std::fmax(-32768, std::fmin(32767, v))));
    }
    if (!WriteWav(wavPath, clip.samples, clip.sampleRate)) {
        error = wavPath + " cannot be written";
        return false;
    }
    return true;
}

std::vector<SpokenLine> DialogueLines(std::size_t count) {
    static const char* const kTexts[] = {
        "Good morning, how are you today?",
        "I am fine, thank you. And you?",
        "Not bad at all. Where are you going?",
        "I am going to the station to meet my sister.",
        "Her train arrives at 10:30 from the north.",
        "That sounds lovely. Is she staying long?",
        "Only for the weekend, sadly.",
        "We could have dinner together on Saturday.",
        "What a good idea! I will ask her tonight.",
        "There is a new restaurant near the river.",
        "Do they serve fish, or only meat?",
        "Both, and the prices are quite reasonable.",
        "Then it is settled. Shall we say seven o'clock?",
        "Seven is perfect. I will book a table for three.",
        "Please call me if anything changes.",
        "Of course. Have a nice day!",
    };
    static const char* const kVoices[] = {"en-us", "en-us+f3", "en-us+m3", "en-us+f2"};
    static const int kRates[] = {160, 175, 150, 170};
    std::vector<SpokenLine> out;
    for (std::size_t k = 0; k < count; ++k) {
        std::size_t t = k % (sizeof kTexts / sizeof *kTexts);
        // Voice and rate share this index, so each voice keeps its own speed: k = 5 gives 5 / 2 =
        // 2, en-us+m3 at 150. The pattern repeats every 8 lines and the texts every 16, so a
        // repeated sentence returns in the same voice.
        std::size_t v = (k / 2) % 4;  // two sentences a turn
        out.push_back({kTexts[t], kVoices[v], kRates[v]});
    }
    return out;
}

}  // namespace orvane::testing
