// A control's probe: a child QObject named "orvaneProbe" of a control's widget that answers
// questions about the control's parts and presses them through the control's own paths. A host
// reaches it through Qt's meta-object calls alone (QMetaObject::invokeMethod by name), so it
// needs neither this library's headers nor its symbols: the player's test automation and the
// learner's keyboard shortcuts use it.
//
// What each control answers (query) and presses (press):
//   button bar   "rect:NAME"  the button's rectangle in the bar's pixels (empty when unknown or
//                             hidden); "state:NAME" its state (-1 unknown); "buttons" a map of
//                             every button's name to its state.
//                press(NAME): ButtonPress as a click would raise it, only when the bar is shown
//                             and the button is enabled (state 0); false otherwise.
//   rich text    "link:ID"    the rectangle, in the viewport's pixels, of the first character
//                             of the first link with that UserID (empty when none or scrolled
//                             out of sight); "highlights" a list of [start, end] lists;
//                             "text" the plain text; "hidden" a list of the hidden [start,
//                             end) ranges.
//   recorder     "state", "micOn", "recordModeOn", "playAvailable".
//   view window  "state"      the view's state source's JSON text (ViewWindow::SetStateSource).
//   panel        press("recordMode" | "mic" | "play"): clicks that button as the learner does
//                             (its event fires), only when it is shown and enabled.
#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>

class QWidget;

namespace orvane {

class ControlProbe : public QObject {
    Q_OBJECT
  public:
    // Made as a child of the control's widget, which owns it.
    explicit ControlProbe(QWidget* control);

    std::function<QVariant(const QString&)> onQuery;
    std::function<bool(const QString&)> onPress;

    Q_INVOKABLE QVariant query(const QString& what) const;
    Q_INVOKABLE bool press(const QString& part);

    // The probe of a control's widget, or null.
    static ControlProbe* Of(QWidget* control);
};

}  // namespace orvane
