// The automation's hands: the learner's input on the real widgets, as the window system
// delivers it, and the questions it asks a Qt control's probe (platform/qt/QtProbe.h, reached
// by its object name only). Built only with ORVANE_AUTOMATION.
#pragma once

#include <QPoint>
#include <QString>
#include <QVariant>

class QSlider;
class QWidget;

namespace orvane::player {

// The control's answer to "what" (QtProbe's query); an invalid value when the control is null
// or has no probe.
QVariant Query(QWidget* control, const QString& what);
// Presses a part of the control through its probe; false when it could not.
bool ProbePress(QWidget* control, const QString& part);

// A left click (a double click when twice) at the place `at` of the widget, through its
// top-level window: the press gives the focus, grabs the mouse and reaches the widget under
// the pointer. False when the widget has no window.
bool ClickAt(QWidget* widget, QPoint at, bool twice = false);
// The thumb pressed where it is, moved to the value's place in a few steps and let go; false
// when the slider has no window.
bool DragThumb(QSlider* slider, int value);

}  // namespace orvane::player
