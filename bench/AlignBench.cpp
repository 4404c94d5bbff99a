// The aligner's accuracy and speed on clips of synthetic speech made on the spot (espeak-ng,
// four voices, pauses of 0.3 to 1 s, noise at -50 dB): the error of every sentence edge
// against the known one, and the speed as clip seconds per second of CPU time on one core.
//
//   orvane_bench_align [SENTENCES...]     (default: 16 48; one clip of each size)
//
// Prints a table and exits with status 1 when a goal is missed: median edge error at most
// 30 ms, largest at most 150 ms, at least 50 times real time. ORVANE_BENCH_NOISE_DB sets
// another noise level (-35 is 15 dB under the speech); ORVANE_BENCH_WORST=1 names each clip's
// worst edge on the standard error.
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Aligner.h"
#include "ClipAudio.h"
#include "SpokenClip.h"

namespace {

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    if (v.empty()) return 0;
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::size_t> sizes;
    for (int k = 1; k < argc; ++k) sizes.push_back(std::size_t(std::atoi(argv[k])));
    if (sizes.empty()) sizes = {16, 48};
    std::string work = (std::filesystem::temp_directory_path() / "orvane-bench-align").string();

    std::string error;
    auto model = orvane::FindAcousticModel("", error);
    if (!model) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    double loadFrom = CpuSeconds();
    auto aligner = orvane::Aligner::Open(*model, error);
    if (!aligner) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    double loadSeconds = CpuSeconds() - loadFrom;

    std::vector<double> all;
    double totalClip = 0, totalCpu = 0;
    std::printf("%-10s %8s %10s %10s %10s %10s %12s\n", "sentences", "clip s", "median ms",
                "largest ms", "starts ms", "ends ms", "x real time");
    for (std::size_t size : sizes) {
        auto lines = orvane::testing::DialogueLines(size);
        orvane::testing::SpokenClip clip;
        orvane::testing::SpokenClipOptions options;
        options.seed = unsigned(size);
        if (const char* noise = std::getenv("ORVANE_BENCH_NOISE_DB"))
            options.noiseDb = std::atof(noise);
        std::string wav = work + "/clip" + std::to_string(size) + ".wav";
        if (!orvane::testing::MakeSpokenClip(lines, options, work + "/lines" + std::to_string(size),
                                             wav, clip, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
        std::vector<std::string> texts;
        for (const auto& l : lines) texts.push_back(l.text);

        double from = CpuSeconds();
        auto sound = orvane::DecodeClipSound(wav, error);
        auto timed = sound ? aligner->TimeSentences(*sound, texts, error) : std::nullopt;
        double cpu = CpuSeconds() - from;
        if (!timed) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
        std::vector<double> errors, starts, ends;
        for (std::size_t k = 0; k < size; ++k) {
            double s = double((*timed)[k].startMs - clip.startMs[k]);
            double e = double((*timed)[k].endMs - clip.endMs[k]);
            starts.push_back(s);
            ends.push_back(e);
            errors.push_back(std::fabs(s));
            errors.push_back(std::fabs(e));
        }
        all.insert(all.end(), errors.begin(), errors.end());
        std::size_t worst =
            std::size_t(std::max_element(errors.begin(), errors.end()) - errors.begin());
        if (std::getenv("ORVANE_BENCH_WORST"))
            std::fprintf(stderr, "worst: sentence %zu %s %+.0f ms \"%s\" (%s)\n", worst / 2 + 1,
                         worst % 2 ? "end" : "start",
                         worst % 2 ? ends[worst / 2] : starts[worst / 2], texts[worst / 2].c_str(),
                         lines[worst / 2].voice.c_str());
        totalClip += clip.Seconds();
        totalCpu += cpu;
        std::printf("%-10zu %8.1f %10.0f %10.0f %+10.0f %+10.0f %12.0f\n", size, clip.Seconds(),
                    Median(errors), *std::max_element(errors.begin(), errors.end()), Median(starts),
                    Median(ends), clip.Seconds() / cpu);
    }
    double median = Median(all), largest = *std::max_element(all.begin(), all.end());
    double speed = totalClip / totalCpu;
    std::printf(
        "all: median %.0f ms (goal <= 30), largest %.0f ms (goal <= 150), %.0f x real "
        "time on one core (goal >= 50; model load %.2f s not counted)\n",
        median, largest, speed, loadSeconds);
    std::printf("(starts/ends: median signed error, + late)\n");
    return median <= 30 && largest <= 150 && speed >= 50 ? 0 : 1;
}
