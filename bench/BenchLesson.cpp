/*
 * Writes a synthetic lesson as script lines and runs it on a simulated host. The constructor makes
 * the temp folders and clip files, then hands the host its settings and script; Open starts the
 * load, and the destructor takes it all down. MakeScript and ClipSeconds share one timing of two
 * seconds per sentence, so a change to one needs the other.
 */
#include "BenchLesson.h"

#include <fstream>
#include <random>

namespace orvane::bench {
namespace {

const char* const kActors[] = {"Anna", "Ben", "Clara"};
const char* const kLines[] = {
    "where is the station, please?",
    "the train leaves at ten past nine.",
    "could you say that again, more slowly?",
    "I would like a cup of tea and a sandwich.",
    "we are meeting our friends after the lesson.",
};

std::string SampleFolder() {
    return ORVANE_SOURCE_DIR "/samples/course/";
}

// std::to_string gives six decimals, so the trailing zeros go first and then a bare point:
// 2.500000 becomes "2.5" and 3.000000 becomes "3".
std::string Number(double v) {
    std::string text = std::to_string(v);
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

// The last sentence ends at 2.5 + 2(n - 1) = 2n + 0.5, which leaves 4.5 s of clip after it.
double ClipSeconds(std::int32_t sentences) {
    return 2.0 * sentences + 5;
}

std::vector<std::string> MakeScript(std::int32_t sentences) {
    std::vector<std::string> lines;
    lines.reserve(std::size_t(sentences) * 5 + 1);
    lines.push_back("VIDEO bench.webm");
    std::int32_t turn = 0, inTurn = 0;
    for (std::int32_t i = 0; i < sentences; ++i) {
        // Turn 0 closes after one sentence, turn 1 after two, turn 2 after three, and turn 3 after
        // one again.
        if (inTurn == turn % 3 + 1) {
            ++turn;
            inTurn = 0;
        }
        ++inTurn;
        lines.push_back(std::string("ACTOR ") + kActors[turn % 3]);
        // The number makes every line its own: the search for one never stops at another.
        std::string text = "TEXT Line " + std::to_string(i + 1) + ": " + kLines[i % 5];
        if (i % 7 == 3) text += " [CT Said with a smile.]";
        lines.push_back(std::move(text));
        lines.push_back("AVSTART " + Number(1 + 2.0 * i));
        lines.push_back("AVEND " + Number(2.5 + 2.0 * i));
        lines.push_back(std::string("SLOWAUDIO ") + (i % 2 ? "anna01.wav" : "ben01.wav"));
    }
    return lines;
}

BenchLesson::BenchLesson(std::int32_t sentences) : sentences_(sentences) {
    std::random_device random;
    temp_ = std::filesystem::temp_directory_path() /
            ("orvane-bench-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(temp_ / "video");
    std::filesystem::create_directories(temp_ / "tool");
    std::ofstream(temp_ / "video" / "bench.webm") << "";
    std::ofstream(temp_ / "video" / "bench.webm.length") << ClipSeconds(sentences) << "\n";

    host_ = std::make_unique<SimHost>();
    SimManager& m = *host_->manager;
    // The sample course, but for the clip: one of this lesson's own length.
    m.UseCourseFolder(SampleFolder());
    m.SetScript(MakeScript(sentences));
    m.SetVideoFolder(temp_.string() + "/video/");
    m.SetToolFolder(temp_.string() + "/tool/");
}

BenchLesson::~BenchLesson() {
    // The host goes before the folder its paths point into. The error_code overload reports a
    // failed removal without throwing from the destructor.
    host_.reset();
    std::error_code ec;
    std::filesystem::remove_all(temp_, ec);
}

void BenchLesson::Open() {
    host_->Init();
    host_->Startup();
}

}  // namespace orvane::bench
