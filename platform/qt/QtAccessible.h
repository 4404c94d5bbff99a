// The controls in the accessibility tree. Widgets Qt knows (the slider, the recorder panel's
// buttons) carry accessible names and descriptions; the widgets that draw their own parts (the
// button bars, the rich text) answer through access objects that the accessibility factory
// (installed with the first control) turns into interfaces:
//   a button bar: role ToolBar, one PushButton child a button that is not hidden; a child's name
//     is its label, else the words of its role (from its name: "btnVideoPlay" is "Play"), else
//     its tooltip; its description the tooltip, else the role's. Press is its default action.
//     Focus moving between buttons raises a Focus event for the new button; a state change a
//     StateChanged event.
//   a rich text: role EditableText (read-only, multi-line) with the text interface: the plain
//     text by code points, the caret (the sentence the keyboard is on, else the start of the
//     first highlight), the highlights as its selections (the current turn, or the sentence
//     played), character rectangles and offsets at points. A change of the highlights raises a
//     TextSelectionChanged event (QAccessibleTextSelectionEvent) and a DescriptionChanged one (the
//     description then says what is current, "Current: " and its text); a keyboard move a
//     TextCaretMoved event.
// Names and descriptions are the English words of the roles unless the course's settings give
// tooltips.
#pragma once

#include <QObject>
#include <QRect>
#include <QString>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class QWidget;

namespace orvane {

// Installs the factory once; every control's constructor calls it.
void InstallAccessibility();

struct AccessibleWords {
    QString name, description;
};
// A button's words: its label, else its role's, else its tooltip; the description the tooltip,
// else the role's.
AccessibleWords ButtonWords(const std::string& buttonName, const std::string& label,
                            const std::string& tip);
// The words of a control of the view by its name ("rtfText", "sldVideoSlider", ...).
AccessibleWords ControlWords(const std::string& controlName);
// Sets a widget's accessible name and description from those words.
void NameWidget(QWidget* widget, const AccessibleWords& words);

// What a button bar tells the accessibility layer; a child object of the bar's widget.
class BarAccess : public QObject {
    Q_OBJECT
  public:
    explicit BarAccess(QWidget* bar);
    struct Button {
        std::string name, label, tip;
        int state = 0;  // 0 shown and enabled, 1 disabled, 3 hidden
        QRect rect;     // in the bar's pixels
    };
    std::function<std::vector<Button>()> buttons;
    std::function<int()> focused;  // index into buttons(), -1 none
    std::function<void(int)> press;
    static BarAccess* Of(const QObject* bar);
    // Events, raised by the bar: the focus moved to the button at index (-1: off the buttons),
    // a button's state or words changed.
    void FocusMoved(int index);
    void ButtonChanged(int index);

  private:
    QWidget* bar_;
};

// What a custom-drawn text tells the accessibility layer; a child object of its widget.
class TextAccess : public QObject {
    Q_OBJECT
  public:
    explicit TextAccess(QWidget* widget);
    // The text by code points: its length, one character, a range [from, to).
    std::function<int()> length;
    std::function<char32_t(int)> at;
    std::function<std::u32string(int, int)> range;
    std::function<QRect(int)> charRect;              // in the widget's pixels; empty when unknown
    std::function<int(QPoint)> charAt;               // -1 when over no character
    std::function<std::pair<int, int>(int)> lineAt;  // the display line holding an offset
    std::function<std::vector<std::pair<int, int>>()> selections;
    std::function<int()> caret;
    std::function<void(int)> scrollTo;
    static TextAccess* Of(const QObject* text);
    // Events, raised by the control.
    void SelectionChanged();
    void CaretMoved(int offset);

  private:
    QWidget* text_;
};

}  // namespace orvane
