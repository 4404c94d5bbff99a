#include "lesson/LoadTicker.h"

#include <algorithm>
#include <memory>

namespace orvane {
namespace {

// Where each stage begins in the whole load, as the stages of a long lesson share its time.
double StageStart(LoadStage stage) {
    switch (stage) {
        case LoadStage::Reading:
            return 0.0;
        case LoadStage::Building:
            return 0.1;
        case LoadStage::Locating:
            return 0.3;
        case LoadStage::Paging:
            return 0.75;
        case LoadStage::Done:
            return 1.0;
    }
    return 1.0;
}

LoadStage NextStage(LoadStage stage) {
    return stage == LoadStage::Done ? stage : LoadStage(int(stage) + 1);
}

}  // namespace

void LoadTicker::Stage(LoadStage stage, std::size_t steps) {
    stage_ = stage;
    steps_ = steps;
    done_ = 0;
    Report();
}

void LoadTicker::Report() {
    sinceReport_ = 0;
    const double from = StageStart(stage_), to = StageStart(NextStage(stage_));
    const double part = steps_ == 0 ? 0.0 : std::min(1.0, double(done_) / double(steps_));
    platform_.LoadProgress(view_, stage_, from + (to - from) * part);
    if (stopWanted_ && stopWanted_()) throw LoadStopped();
}

void LoadTicker::WaitForText(RichTextControl& control) {
    if (!control.TextReady()) {
        // A timer's ticks end each wait for events, so that the text is looked at every few
        // milliseconds whatever else the event loop has to do.
        std::unique_ptr<Timer> tick = platform_.CreateTimer([] {});
        tick->SetInterval(5);
        tick->SetEnabled(true);
        while (!control.TextReady()) {
            Report();
            platform_.PumpEvents(true);
        }
    }
    Report();
}

void LoadTicker::Finish() {
    platform_.LoadProgress(view_, LoadStage::Done, 1.0);
}

}  // namespace orvane
