// Which of the view's controls the keyboard can reach: a control another one lies over (the
// See-All bar over the main view) is out of sight, so Tab passes it by and it takes no keys.
#pragma once

class QRect;
class QWidget;

namespace orvane {

// True when `area` (in w's own coordinates) lies wholly inside a shown widget stacked above w
// or above one of its parents, up to w's window.
bool CoveredFromAbove(const QWidget* w, const QRect& area);
// The same for the whole of w.
bool CoveredFromAbove(const QWidget* w);

}  // namespace orvane
