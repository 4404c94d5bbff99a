// A generated lesson of any length running on the simulated controls with the sample course's
// look (coloured actors and lines, a separator, culture tips), for the benchmarks.
//
// The lesson: `sentences` sentences in turns of 1, 2, 3, 1, 2, 3, ... sentences, the actors
// Anna, Ben and Clara in turn; sentence i plays from 1 + 2i to 2.5 + 2i seconds; every seventh
// line carries a culture tip; every sentence has a slow-audio file. The clip is an empty file
// with a length sidecar (the simulated video's way of knowing a clip's length) in a temp
// folder made for the lesson and removed with it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "SimHost.h"
#include "tool/Module.h"

namespace orvane::bench {

// The script lines of the generated lesson (its VIDEO line names "bench.webm").
std::vector<std::string> MakeScript(std::int32_t sentences);
// The clip length the generated lesson needs, in seconds.
double ClipSeconds(std::int32_t sentences);

// The module values are one set per process: they are cleaned before the host is made.
struct CleanModule {
    CleanModule() { Module() = ModuleState{}; }
};

class BenchLesson {
  public:
    // Makes the host with the sample settings and the generated script; nothing runs yet.
    explicit BenchLesson(std::int32_t sentences);
    ~BenchLesson();
    BenchLesson(const BenchLesson&) = delete;
    BenchLesson& operator=(const BenchLesson&) = delete;

    // IToolTalk_Init and IToolTalk_Startup: settings, the view, the whole lesson load, Show.
    void Open();

    std::int32_t Sentences() const { return sentences_; }
    std::int32_t Turns() const { return std::int32_t(Module().SpeakerTable.size()); }
    SimHost& Host() { return *host_; }
    frmOrvane& View() { return host_->view(); }
    SimRichText& Text(const std::string& name = "rtfText") {
        return *host_->controls.RichText(name);
    }

  private:
    std::int32_t sentences_;
    std::filesystem::path temp_;
    CleanModule clean_;
    std::unique_ptr<SimHost> host_;
};

}  // namespace orvane::bench
