// Writable areas of the view's state, for the few tests (and benchmarks) that must hold an area
// in a state no learner's path holds it in at that moment: a guard that a running handler holds,
// a page outside the table. Everything else reads the view's const accessors or drives the view.
#pragma once

#include "view/frmOrvane.h"

namespace orvane {

struct ViewStateAccess {
    static StartupState& Startup(frmOrvane& view) { return view.startup_; }
    static PlaybackState& Playback(frmOrvane& view) { return view.playback_; }
    static LinkState& Links(frmOrvane& view) { return view.links_; }
    static RecordingState& Recording(frmOrvane& view) { return view.recording_; }
    static SeeAllState& SeeAll(frmOrvane& view) { return view.seeAll_; }
};

}  // namespace orvane
