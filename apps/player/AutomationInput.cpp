/*
 * Sends mouse input to a widget and puts questions to its probe. Clicks and drags first turn a
 * place in the widget into one in its top-level window, then go to that QWindow through QTest, so
 * Qt itself picks the widget that receives them. Probe calls go through the meta-object system,
 * and a missing probe leaves the default result.
 */
#include "AutomationInput.h"

#include <QSlider>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "QtSliderGeometry.h"

namespace orvane::player {
namespace {

// The probe a Qt control hangs on its widget (platform/qt/QtProbe.h), reached by name only.
QObject* ProbeOf(QWidget* control) {
    return control ? control->findChild<QObject*>("orvaneProbe", Qt::FindDirectChildrenOnly)
                   : nullptr;
}

// The place at in the widget becomes the place in its top-level window.
QWindow* WindowOf(QWidget* widget, QPoint& at) {
    QWidget* top = widget->window();
    at = widget->mapTo(top, at);
    return top->windowHandle();
}

}  // namespace

QVariant Query(QWidget* control, const QString& what) {
    QVariant result;
    if (QObject* probe = ProbeOf(control))
        QMetaObject::invokeMethod(probe, "query", Q_RETURN_ARG(QVariant, result),
                                  Q_ARG(QString, what));
    return result;
}

bool ProbePress(QWidget* control, const QString& part) {
    bool pressed = false;
    if (QObject* probe = ProbeOf(control))
        QMetaObject::invokeMethod(probe, "press", Q_RETURN_ARG(bool, pressed),
                                  Q_ARG(QString, part));
    return pressed;
}

bool ClickAt(QWidget* widget, QPoint at, bool twice) {
    QWindow* window = WindowOf(widget, at);
    if (!window) return false;
    QTest::mouseMove(window, at);
    if (twice) {
        QTest::mouseDClick(window, Qt::LeftButton, {}, at);
    } else {
        QTest::mouseClick(window, Qt::LeftButton, {}, at);
    }
    return true;
}

bool DragThumb(QSlider* slider, int value) {
    // Both ends are worked out before the press, because the slider's value changes during the
    // drag.
    QPoint from = SliderThumbCentre(*slider, slider->value()),
           to = SliderThumbCentre(*slider, value);
    QWindow* window = WindowOf(slider, from);
    // Called only to convert the end point; the window is the one found above.
    WindowOf(slider, to);
    if (!window) return false;
    QTest::mouseMove(window, from);
    QTest::mousePress(window, Qt::LeftButton, {}, from);
    constexpr int kSteps = 4;
    // A drag of 100 pixels visits 25, 50, 75 and 100.
    for (int i = 1; i <= kSteps; ++i) QTest::mouseMove(window, from + (to - from) * i / kSteps);
    QTest::mouseRelease(window, Qt::LeftButton, {}, to);
    return true;
}

}  // namespace orvane::player
