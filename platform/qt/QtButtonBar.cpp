/*
 * Implements a bar of named buttons and free text labels as a thin layer over a Surface widget,
 * which holds the state that the setters write and the getters read. Calls that name a button
 * first look up its index, and an unknown name changes nothing. The constructor also connects the
 * Surface to a probe and to the accessibility layer, which read the same button list and press
 * through the same Press. Setup calls may be bracketed, which holds back painting until the
 * outermost bracket closes.
 */
#include "QtButtonBar.h"

#include "QtButtonBarSurface.h"
#include "controls/BarScript.h"

namespace orvane {

// Number 3 gives "Courier New"; 0 and numbers outside 0 to 14 name no font. The bound 14 is the
// table's last index, so the two must change together.
std::string FontFamilyOfNumber(int number) {
    static const char* const names[] = {"",         "Arial",           "Courier",  "Courier New",
                                        "Fixedsys", "Marlett",         "Modern",   "MS Sans Serif",
                                        "MS Serif", "Small Fonts",     "Symbol",   "System",
                                        "Terminal", "Times New Roman", "Wingdings"};
    return number >= 0 && number <= 14 ? names[number] : "";
}

QtButtonBar::QtButtonBar(QtPlatform& platform, QWidget* view, const std::string& name)
    : surface_(std::make_unique<Surface>(platform, view)) {
    surface_->setObjectName(QString::fromStdString(name));
    surface_->setGeometry(0, 0, 0, 0);
    surface_->show();
    auto* probe = new ControlProbe(surface_.get());
    Surface* s = surface_.get();
    // Answers "buttons" with a map of states, and "rect:" or "state:" followed by a button's name.
    // section(':', 1) takes all that follows the first colon, so "state:btnVideoPlay" looks up
    // "btnVideoPlay". An unknown button gives an empty rectangle or -1, and other questions an
    // invalid QVariant.
    probe->onQuery = [s](const QString& what) -> QVariant {
        if (what == "buttons") {
            QVariantMap states;
            for (const Button& b : s->buttons) states[QString::fromStdString(b.name)] = b.state;
            return states;
        }
        const int i = s->IndexOf(what.section(':', 1).toStdString());
        if (what.startsWith("rect:")) {
            return i < 0 || s->buttons[std::size_t(i)].state == ButtonHidden ? QRect()
                                                                             : s->RectOf(i);
        }
        if (what.startsWith("state:")) return i < 0 ? -1 : int(s->buttons[std::size_t(i)].state);
        return {};
    };
    auto* access = new BarAccess(surface_.get());
    // Hidden buttons are listed too, so that an index here is the same index in the Surface's
    // list; focused and press rely on that match.
    access->buttons = [s] {
        std::vector<BarAccess::Button> out;
        for (std::size_t i = 0; i < s->buttons.size(); ++i) {
            const Button& b = s->buttons[i];
            out.push_back({b.name, b.label, b.tip, b.state, s->RectOf(int(i))});
        }
        return out;
    };
    access->focused = [s] { return s->focus; };
    access->press = [s](int i) {
        if (s->isVisible()) s->Press(i);
    };
    // Returns whether the press was carried out: the bar must be visible, the button focusable and
    // a listener set. The captured Surface is not touched after Press, and should not be, since a
    // handler may destroy the bar.
    probe->onPress = [s](const QString& button) {
        const int i = s->IndexOf(button.toStdString());
        if (!s->isVisible() || !s->Focusable(i) || !s->events) return false;
        s->Press(i);
        return true;
    };
}

// Deleting a widget can raise its focus-out. This body runs before the members are destroyed, so
// the listener is already detached when the Surface goes.
QtButtonBar::~QtButtonBar() {
    surface_->events = nullptr;
}

QWidget* QtButtonBar::Widget() const {
    return surface_.get();
}
void QtButtonBar::SetEvents(Events* events) {
    surface_->events = events;
}

float QtButtonBar::Top() const {
    return float(surface_->place.top());
}
float QtButtonBar::Left() const {
    return float(surface_->place.left());
}
float QtButtonBar::Width() const {
    return float(surface_->place.width());
}
float QtButtonBar::Height() const {
    return float(surface_->place.height());
}

// moveTop shifts the whole rectangle, where setTop would move only its upper edge. With top 10 and
// height 20, moving to 15 keeps the height at 20; setTop would shrink it to 15. SetLeft uses
// moveLeft for the same reason.
void QtButtonBar::SetTop(float v) {
    surface_->place.moveTop(v);
    surface_->Place();
}
void QtButtonBar::SetLeft(float v) {
    surface_->place.moveLeft(v);
    surface_->Place();
}
void QtButtonBar::SetWidth(float v) {
    surface_->place.setWidth(v);
    surface_->Place();
}
void QtButtonBar::SetHeight(float v) {
    surface_->place.setHeight(v);
    surface_->Place();
}

// Tells whether the bar itself was hidden, whatever its parents' state: a bar in a view not yet
// shown counts as visible here. The press handlers use isVisible instead, which also needs the
// parents shown.
bool QtButtonBar::Visible() const {
    return !surface_->isHidden();
}
void QtButtonBar::SetVisible(bool on) {
    surface_->setVisible(on);
}

// Position 0 puts the bar in front of its sibling widgets, and any other number behind them.
void QtButtonBar::ZOrder(std::int32_t position) {
    if (position == 0) {
        surface_->raise();
    } else {
        surface_->lower();
    }
}

void QtButtonBar::SetBitmapPath(const std::string& folder) {
    surface_->bitmapPath = folder;
}
std::string QtButtonBar::BitmapPath() const {
    return surface_->bitmapPath;
}

void QtButtonBar::SetBackgroundFile(const std::string& file) {
    surface_->SetBackgroundPicture(surface_->LoadBitmap(file));
}

// Only the picture and the bar's offset are used. A null picture passes an empty image on.
void QtButtonBar::SetBackground(PicturePtr picture, std::int16_t, std::int16_t,
                                std::int16_t barLeft, std::int16_t barTop, std::int16_t) {
    surface_->SetWallpaper(picture ? ImageFromPicture(*picture) : QImage(),
                           QPoint(barLeft, barTop));
}

// Brackets nest by a depth count, and only the outermost pair switches painting off and on. After
// two begins and one end the depth is 1 and painting is still off; the second end restores it.
// EndBarSetup ignores the count at 0, so an unmatched end cannot drive it negative.
void QtButtonBar::BeginBarSetup(const std::string&) {
    if (surface_->setupDepth++ == 0) surface_->setUpdatesEnabled(false);
}
void QtButtonBar::AddButton(const std::string& name, const std::string& description) {
    surface_->Add(name, description);
}
void QtButtonBar::CompleteBarSetup() {
    surface_->update();
}
void QtButtonBar::EndBarSetup(const std::string&) {
    if (surface_->setupDepth > 0 && --surface_->setupDepth == 0) surface_->setUpdatesEnabled(true);
    surface_->update();
}

// Adds every button before applying the settings, so a setting can refer to any button of the
// script or to one added earlier. Settings for unknown buttons are skipped, and of two for the
// same property the later wins. It opens its own bracket only when the caller has none open.
void QtButtonBar::LoadScript(const std::string& path) {
    const BarScript script = ReadBarScript(path);
    const bool bracket = surface_->setupDepth == 0;
    if (bracket) BeginBarSetup("");
    for (const BarScript::Button& button : script.buttons)
        surface_->Add(button.name, button.description);
    for (const BarScript::Setting& s : script.settings) {
        const int i = surface_->IndexOf(s.button);
        if (i < 0) continue;
        Button& b = surface_->buttons[std::size_t(i)];
        switch (s.property) {
            case BarScript::Property::ToolTip:
                b.tip = s.value;
                break;
            case BarScript::Property::Label:
                b.label = s.value;
                break;
            case BarScript::Property::State:
                b.state = s.state;
                break;
        }
    }
    if (bracket) EndBarSetup("");
}

// Accessibility hears only of a real change of state. Any state but enabled cancels a press in
// progress on the button, but only hiding it ends its focus, so a disabled button keeps the focus.
void QtButtonBar::SetButtonState(const std::string& name, std::int16_t state, bool) {
    const int i = surface_->IndexOf(name);
    if (i < 0) return;
    const bool changed = surface_->buttons[std::size_t(i)].state != state;
    surface_->buttons[std::size_t(i)].state = state;
    if (changed)
        if (BarAccess* access = BarAccess::Of(surface_.get())) access->ButtonChanged(i);
    if (surface_->pressed == i && state != ButtonEnabled) surface_->pressed = -1;
    if (surface_->focus == i && state == ButtonHidden) {
        // The focused button went away under the pointer: its focus ends, from the event loop
        // (the call goes with the bar, its context).
        Surface* bar = surface_.get();
        QTimer::singleShot(0, bar, [bar, i] {
            // Tested again because the call runs later: if the button was shown again or the focus
            // moved on in the meantime, the focus stays as it is.
            if (bar->focus == i && bar->buttons[std::size_t(i)].state == ButtonHidden)
                (void)bar->MoveFocus(-1);  // nothing follows
        });
    }
    surface_->UpdateButtons();
}

// An unknown name gives 0 here, while the probe's "state:" query answers -1 for it.
std::int16_t QtButtonBar::GetButtonState(const std::string& name) const {
    const int i = surface_->IndexOf(name);
    return i < 0 ? 0 : surface_->buttons[std::size_t(i)].state;
}

void QtButtonBar::SetButtonToolTip(const std::string& name, const std::string& text) {
    const int i = surface_->IndexOf(name);
    if (i < 0) return;
    surface_->buttons[std::size_t(i)].tip = text;
    // The tooltip feeds the button's accessible description, and its name when it has no better
    // one, so a new text counts as a change.
    if (BarAccess* access = BarAccess::Of(surface_.get())) access->ButtonChanged(i);
}

void QtButtonBar::SetShowToolTips(bool on) {
    surface_->showTips = on;
}
void QtButtonBar::SetToolTipForeColor(Colour c) {
    surface_->tipFore = c;
}
void QtButtonBar::SetToolTipBackColor(Colour c) {
    surface_->tipBack = c;
}
void QtButtonBar::SetToolTipShadowColor(Colour c) {
    surface_->tipShadow = c;
}
// A negative time is raised to 0.
void QtButtonBar::SetToolTipTime(float ms) {
    surface_->tipTime = std::max(0.0f, ms);
}
void QtButtonBar::SetToolTipFontSize(float points) {
    surface_->tipPoints = points;
}
void QtButtonBar::SetToolTipFontBold(bool on) {
    surface_->tipBold = on;
}

// The cast drops the fraction, so 1.9 becomes 1; the margins below keep theirs.
void QtButtonBar::SetLabelAlignHorz(float v) {
    surface_->alignH = int(v);
    surface_->update();
}
void QtButtonBar::SetLabelAlignVert(float v) {
    surface_->alignV = int(v);
    surface_->update();
}
void QtButtonBar::SetLabelMarginHorz(float v) {
    surface_->marginH = v;
    surface_->update();
}
void QtButtonBar::SetLabelMarginVert(float v) {
    surface_->marginV = v;
    surface_->update();
}
void QtButtonBar::SetLabelFontSize(float points) {
    surface_->labelLook.points = points;
    surface_->update();
}
void QtButtonBar::SetLabelForeColor(Colour c) {
    surface_->labelLook.colour = c;
    surface_->update();
}
void QtButtonBar::SetLabelFontName(std::int16_t fontNumber) {
    surface_->labelLook.family = FontFamilyOfNumber(fontNumber);
    surface_->update();
}
void QtButtonBar::SetLabelFontBold(bool on) {
    surface_->labelLook.bold = on;
    surface_->update();
}
void QtButtonBar::SetLabelFontItalic(bool on) {
    surface_->labelLook.italic = on;
    surface_->update();
}
void QtButtonBar::SetButtonLabel(const std::string& name, const std::string& text) {
    const int i = surface_->IndexOf(name);
    if (i < 0) return;
    surface_->buttons[std::size_t(i)].label = text;
    surface_->update();
    if (BarAccess* access = BarAccess::Of(surface_.get())) access->ButtonChanged(i);
}

// This and the setters down to SetLabelMode only prepare the look of labels added later, so they
// ask for no repaint.
void QtButtonBar::SetFontName(std::int16_t fontNumber) {
    surface_->freeLook.family = FontFamilyOfNumber(fontNumber);
}
void QtButtonBar::SetFontBold(bool on) {
    surface_->freeLook.bold = on;
}
void QtButtonBar::SetFontItalic(bool on) {
    surface_->freeLook.italic = on;
}
void QtButtonBar::SetFontUnderline(bool on) {
    surface_->freeLook.underline = on;
}
void QtButtonBar::SetFontSize(float points) {
    surface_->freeLook.points = points;
}
void QtButtonBar::SetForeColor(Colour c) {
    surface_->freeLook.colour = c;
}
void QtButtonBar::SetLabelMode(std::int32_t mode) {
    surface_->labelMode = mode;
}

// Each label takes its own copy of the current look, so the font, colour and mode must be set
// first. Size 12, AddLabel, size 20, AddLabel gives one label at 12 and one at 20. Only mode 1
// makes a label transparent.
void QtButtonBar::AddLabel(std::int32_t left, std::int32_t top, const std::string& caption) {
    FreeLabel l;
    l.place = QPoint(left, top);
    l.text = QString::fromStdString(caption);
    l.look = surface_->freeLook;
    l.transparent = surface_->labelMode == 1;
    surface_->labels.push_back(std::move(l));
    surface_->update();
}

std::vector<std::string> QtButtonBar::ButtonNames() const {
    std::vector<std::string> names;
    for (const Button& b : surface_->buttons) names.push_back(b.name);
    return names;
}

// Hidden and unknown buttons both give an empty rectangle, as in the probe's "rect:" answer.
QRect QtButtonBar::ButtonRect(const std::string& name) const {
    const int i = surface_->IndexOf(name);
    if (i < 0 || surface_->buttons[std::size_t(i)].state == ButtonHidden) return {};
    return surface_->RectOf(i);
}

std::string QtButtonBar::ButtonToolTip(const std::string& name) const {
    const int i = surface_->IndexOf(name);
    return i < 0 ? "" : surface_->buttons[std::size_t(i)].tip;
}

std::string QtButtonBar::ButtonLabel(const std::string& name) const {
    const int i = surface_->IndexOf(name);
    return i < 0 ? "" : surface_->buttons[std::size_t(i)].label;
}

// The focus is an index, with -1 for none; the range test also covers an index past the end of the
// list.
std::string QtButtonBar::FocusedButton() const {
    const int f = surface_->focus;
    return f < 0 || f >= int(surface_->buttons.size()) ? ""
                                                       : surface_->buttons[std::size_t(f)].name;
}

}  // namespace orvane
