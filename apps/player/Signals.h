// SIGTERM and SIGINT end the player as its Exit does: the lesson is shut down (the learner's
// recording deleted) and the window closes. The handler only writes a byte to a pipe; the
// event loop reads it and does the work.
#pragma once

#include <functional>

namespace orvane::player {

// Installs the handlers; onSignal runs on the event loop, once per signal received. Call once,
// after the QApplication is made. False when the pipe or a handler could not be set up.
bool HandleTerminationSignals(std::function<void()> onSignal);

}  // namespace orvane::player
