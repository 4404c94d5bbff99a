// The checker's settings warnings on a settings file of N distinct unknown keys: the search
// for the nearest known key is bounded, so a million keys take seconds, not minutes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Warnings.h"
#include "course/CourseFolder.h"

namespace {

namespace fs = std::filesystem;

// A course of one lesson whose settings.ini holds n distinct keys no loader reads.
fs::path CourseOfKeys(std::int64_t n) {
    const fs::path root =
        fs::temp_directory_path() /
        ("orvane-bench-keys-" + std::to_string(::getpid()) + "-" + std::to_string(n));
    fs::create_directories(root / "lessons");
    std::ofstream(root / "lessons/a.txt") << "VIDEO clip.webm\n";
    std::ofstream settings(root / "settings.ini");
    for (std::int64_t i = 0; i < n; ++i) settings << "Key" << i << "x.Top = " << i << "\n";
    return root;
}

void BM_SettingsWarnings(benchmark::State& state) {
    const fs::path root = CourseOfKeys(state.range(0));
    const orvane::Course course = orvane::ReadCourse(root);
    for (auto _ : state) {
        auto warnings = orvane::SettingsWarnings(course);
        benchmark::DoNotOptimize(warnings);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    fs::remove_all(root);
}
BENCHMARK(BM_SettingsWarnings)
    ->Arg(1000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
