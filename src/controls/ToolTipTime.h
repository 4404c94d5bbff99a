// How long a tooltip stays: the settings' ToolTipTime, but never so short that it cannot be
// read while the pointer rests on its button.
#pragma once

#include <algorithm>
#include <cmath>

namespace orvane {

// The shortest time a tip is shown, in milliseconds.
inline constexpr int kShortestToolTipMs = 4000;

// The time, in milliseconds, to show a tip whose settings ask for settingMs: that time, raised
// to kShortestToolTipMs; -1 (the system's own time, which grows with the text) for 0, a
// negative or a non-finite time.
inline int ToolTipShownMs(double settingMs) {
    if (!std::isfinite(settingMs) || settingMs <= 0) return -1;
    return int(std::min(std::max(settingMs, double(kShortestToolTipMs)), 600000.0));
}

}  // namespace orvane
