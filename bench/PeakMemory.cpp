// Peak resident memory of a lesson load: makes the host with a generated lesson of N sentences
// (default 100000), reads the process's peak (VmHWM in /proc/self/status), runs the whole load
// (IToolTalk_Init and IToolTalk_Startup) and reads the peak again. Prints one line of
// "key=value" fields: sentences, before_kib, peak_kib, load_kib (the growth the load caused)
// and bytes_per_sentence (load_kib * 1024 / sentences), the log mode and its entries.
//
//   orvane_bench_memory [SENTENCES] [short|whole|off]
// The simulated controls' call log: short (the default: long arguments kept as their length and
// hash), whole (every argument whole, as a test asking for the RTF texts would), off (no log).
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "BenchLesson.h"

namespace {

long ReadKib(const char* field) {
    std::ifstream status("/proc/self/status");
    const std::string prefix = std::string(field) + ":";
    for (std::string line; std::getline(status, line);) {
        if (line.compare(0, prefix.size(), prefix) == 0)
            return std::strtol(line.c_str() + prefix.size(), nullptr, 10);
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    const long sentences = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 100000;
    const std::string mode = argc > 2 ? argv[2] : "short";
    if (sentences <= 0 || (mode != "short" && mode != "whole" && mode != "off")) {
        std::fprintf(stderr, "usage: %s [sentences] [short|whole|off]\n", argv[0]);
        return 2;
    }
    long before = 0, peak = 0, logEntries = 0;
    {
        orvane::bench::BenchLesson lesson(static_cast<std::int32_t>(sentences));
        orvane::SimLog& log = lesson.Host().log();
        if (mode == "whole") log.SetArgLimit(0);
        if (mode == "off") log.SetEnabled(false);
        before = ReadKib("VmHWM");
        lesson.Open();
        peak = ReadKib("VmHWM");
        logEntries = long(lesson.Host().log().Size());
    }
    if (before < 0 || peak < 0) {
        std::fprintf(stderr, "VmHWM cannot be read from /proc/self/status\n");
        return 1;
    }
    const long load = peak - before;
    std::printf(
        "sentences=%ld before_kib=%ld peak_kib=%ld load_kib=%ld bytes_per_sentence=%.0f "
        "log=%s log_entries=%ld\n",
        sentences, before, peak, load, double(load) * 1024.0 / double(sentences), mode.c_str(),
        logEntries);
    return 0;
}
