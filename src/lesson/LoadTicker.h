// A lesson load's progress: its stages count their steps here, and every so many steps the
// platform is told how far the load is (Platform::LoadProgress), which may run events there.
// After each report the ticker asks whether the load must stop (its view is to be unloaded: a
// host's shutdown ran inside the report) and then throws LoadStopped.
#pragma once

#include <cstddef>
#include <functional>
#include <stdexcept>

#include "controls/Platform.h"
#include "controls/RichTextControl.h"

namespace orvane {

// Thrown out of a lesson load that was stopped; the lesson tables are left empty.
class LoadStopped : public std::runtime_error {
  public:
    LoadStopped() : std::runtime_error("the lesson load was stopped: its view is being unloaded") {}
};

class LoadTicker {
  public:
    // stopWanted is asked after every report; true stops the load.
    LoadTicker(Platform& platform, WindowHandle view, std::function<bool()> stopWanted)
        : platform_(platform), view_(view), stopWanted_(std::move(stopWanted)) {}

    // Begins a stage of about `steps` steps and reports.
    void Stage(LoadStage stage, std::size_t steps);
    // One step of the stage done; reports every kStepsPerReport steps.
    void Step() {
        ++done_;
        if (++sinceReport_ >= kStepsPerReport) Report();
    }
    // Reports now: between the stage's long single calls, and after events ran elsewhere.
    void Report();
    // Until the control's text is ready, lets the platform wait for events, reporting between.
    void WaitForText(RichTextControl& control);
    // Tells the platform the load has ended (the progress display goes); stops nothing.
    void Finish();

    // A step is about a microsecond of work or more: a report every few milliseconds at most.
    static constexpr std::size_t kStepsPerReport = 1024;

  private:
    Platform& platform_;
    WindowHandle view_;
    std::function<bool()> stopWanted_;
    LoadStage stage_ = LoadStage::Reading;
    std::size_t steps_ = 0, done_ = 0, sinceReport_ = 0;
};

// Reports through ticker when there is one.
inline void TickStep(LoadTicker* ticker) {
    if (ticker) ticker->Step();
}

}  // namespace orvane
