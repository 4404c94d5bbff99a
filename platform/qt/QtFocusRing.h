// The mark of the keyboard focus on the lesson's buttons (the bars' and the recorder panel's):
// a ring 2 pixels wide in a dark blue, with a 1-pixel white line inside it, drawn along the
// inside of the button's rectangle, so that it shows on light and dark pictures alike. The
// pointer's hover only changes the button's picture: the two never look alike.
#pragma once

#include <QColor>

class QPainter;
class QRect;

namespace orvane {

inline const QColor kFocusRingColour{0x1a, 0x4f, 0xb0};

void DrawFocusRing(QPainter& painter, const QRect& button);

}  // namespace orvane
