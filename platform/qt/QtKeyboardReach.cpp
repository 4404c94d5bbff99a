#include "QtKeyboardReach.h"

#include <QRect>
#include <QWidget>

namespace orvane {

bool CoveredFromAbove(const QWidget* w, const QRect& area) {
    QRect r = area;
    for (const QWidget* c = w; c && !c->isWindow() && c->parentWidget(); c = c->parentWidget()) {
        r.translate(c->pos());  // into the parent's coordinates, where the siblings lie
        const QObjectList& siblings = c->parentWidget()->children();
        // Children are stacked in their order: those after c are drawn over it.
        for (qsizetype i = siblings.indexOf(const_cast<QWidget*>(c)) + 1;
             i > 0 && i < siblings.size(); ++i) {
            const auto* above = qobject_cast<const QWidget*>(siblings[i]);
            if (above && !above->isWindow() && above->isVisible() && above->geometry().contains(r))
                return true;
        }
    }
    return false;
}

bool CoveredFromAbove(const QWidget* w) {
    return CoveredFromAbove(w, w->rect());
}

}  // namespace orvane
