/*
 * Passes a host's questions and presses to whatever callbacks the control has set, answering with
 * an invalid QVariant or false while none is set.
 */
#include "QtProbe.h"

#include <QWidget>

namespace orvane {

ControlProbe::ControlProbe(QWidget* control) : QObject(control) {
    setObjectName("orvaneProbe");
}

QVariant ControlProbe::query(const QString& what) const {
    return onQuery ? onQuery(what) : QVariant();
}

bool ControlProbe::press(const QString& part) {
    return onPress ? onPress(part) : false;
}

ControlProbe* ControlProbe::Of(QWidget* control) {
    return control ? control->findChild<ControlProbe*>("orvaneProbe", Qt::FindDirectChildrenOnly)
                   : nullptr;
}

}  // namespace orvane
