#include "QtFocusRing.h"

#include <QPainter>
#include <QRect>

namespace orvane {

void DrawFocusRing(QPainter& painter, const QRect& button) {
    if (button.width() < 6 || button.height() < 6) return;
    // Bands filled, not a stroke: the ring covers exactly its pixels at any scale.
    auto frame = [&painter](const QRect& r, int width, const QColor& colour) {
        painter.fillRect(QRect(r.left(), r.top(), r.width(), width), colour);
        painter.fillRect(QRect(r.left(), r.bottom() - width + 1, r.width(), width), colour);
        painter.fillRect(QRect(r.left(), r.top(), width, r.height()), colour);
        painter.fillRect(QRect(r.right() - width + 1, r.top(), width, r.height()), colour);
    };
    frame(button, 2, kFocusRingColour);
    frame(button.adjusted(2, 2, -2, -2), 1, Qt::white);
}

}  // namespace orvane
