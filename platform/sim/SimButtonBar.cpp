/*
 * Records what the view does to a button bar and lets a test act as the learner on it; nothing is
 * drawn. The setters log the call first and then store the value for the getters to report.
 * Buttons stand in a vector in the order added, and index_ maps a name to its position; entries
 * are not removed or reordered, so a stored position stays right. The learner's drivers go through
 * Raise, which checks that the button can be reached, logs the outcome and calls the listener.
 */
#include "SimButtonBar.h"

#include "SimControlSet.h"
#include "controls/BarScript.h"
#include "util/FileRead.h"

namespace orvane {

SimButtonBar::SimButtonBar(SimControlSet& set, const std::string& name) : SimPlaced(set, name) {}

// The pointer goes into buttons_, so an AddButton or LoadScript that grows the vector can leave it
// dangling. Look the button up again after adding.
const SimButtonBar::Button* SimButtonBar::Find(const std::string& button) const {
    auto it = index_.find(button);
    return it == index_.end() ? nullptr : &buttons_[it->second];
}

SimButtonBar::Button* SimButtonBar::FindMutable(const std::string& button) {
    auto it = index_.find(button);
    return it == index_.end() ? nullptr : &buttons_[it->second];
}

std::vector<std::string> SimButtonBar::ButtonNames() const {
    std::vector<std::string> names;
    for (const Button& b : buttons_) names.push_back(b.name);
    return names;
}

// An unknown name gives the same empty text as a button whose tooltip was never set; Has tells the
// two apart.
std::string SimButtonBar::ToolTip(const std::string& button) const {
    const Button* b = Find(button);
    return b ? b->toolTip : std::string();
}
std::string SimButtonBar::Label(const std::string& button) const {
    const Button* b = Find(button);
    return b ? b->label : std::string();
}
std::string SimButtonBar::Description(const std::string& button) const {
    const Button* b = Find(button);
    return b ? b->description : std::string();
}

// The shared path of Press, Focus and Blur. The handler is the listener method to call; it gets
// the name and the button's position as text, so the second button added gives "1" and a name the
// bar does not hold gives "-1".
bool SimButtonBar::Raise(const std::string& event, const std::string& button,
                         void (Events::*handler)(const std::string&, const std::string&)) {
    const Button* b = Find(button);
    bool reachable = visible_ && (!b || (b->state != ButtonDisabled && b->state != ButtonHidden));
    // A refusal is logged without arguments, so the button's name is joined to the event to keep
    // it in the log, as in "Refused.ButtonPress:name".
    if (!Reachable(event + ":" + button, reachable)) return false;
    // The map's [] would insert a missing name at position 0, so it is used only once Find has
    // shown that the button is there.
    std::string index = b ? std::to_string(index_[button]) : std::string("-1");
    // Logged before the handler runs, so whatever the handler calls comes after its event in the
    // log. The event is logged and true returned even with no listener set.
    Call("Event." + event, {button, index});
    if (events_) (events_->*handler)(button, index);
    return true;
}

bool SimButtonBar::Press(const std::string& button) {
    return Raise("ButtonPress", button, &Events::ButtonPress);
}
bool SimButtonBar::Focus(const std::string& button) {
    return Raise("ButtonGotFocus", button, &Events::ButtonGotFocus);
}
bool SimButtonBar::Blur(const std::string& button) {
    return Raise("ButtonLostFocus", button, &Events::ButtonLostFocus);
}

void SimButtonBar::SetVisible(bool on) {
    Call("SetVisible", {Arg(on)});
    visible_ = on;
}
void SimButtonBar::ZOrder(std::int32_t position) {
    Call("ZOrder", {Arg(position)});
    zOrder_ = position;
}
void SimButtonBar::SetBitmapPath(const std::string& folder) {
    Call("SetBitmapPath", {folder});
    bitmapPath_ = folder;
}
void SimButtonBar::SetBackgroundFile(const std::string& file) {
    Call("SetBackgroundFile", {file});
    backgroundFile_ = file;
}
void SimButtonBar::SetBackground(PicturePtr picture, std::int16_t viewWidth,
                                 std::int16_t viewHeight, std::int16_t barLeft, std::int16_t barTop,
                                 std::int16_t mode) {
    Call("SetBackground", {picture ? picture->source : std::string("(none)"), Arg(viewWidth),
                           Arg(viewHeight), Arg(barLeft), Arg(barTop), Arg(mode)});
    // The picture is moved only here, after its source has been read for the log.
    background_ = Background{std::move(picture), viewWidth, viewHeight, barLeft, barTop, mode};
}
void SimButtonBar::BeginBarSetup(const std::string& barName) {
    Call("BeginBarSetup", {barName});
    inSetup_ = true;
    // Cleared only when a new bracket begins, so after EndBarSetup it still tells whether
    // CompleteBarSetup was called.
    setupCompleted_ = false;
    setupName_ = barName;
}
void SimButtonBar::AddButton(const std::string& name, const std::string& description) {
    Call("AddButton", {name, description});
    // A name already on the bar keeps its position, state, tooltip and label; only the description
    // changes. A second entry would leave the first out of reach of index_.
    if (Button* b = FindMutable(name)) {
        b->description = description;
        return;
    }
    // The size before the push is the new button's position: with two buttons held, the third gets
    // 2. The order of these two lines matters.
    index_[name] = buttons_.size();
    buttons_.push_back(Button{name, description, {}, {}, 0});
}
void SimButtonBar::CompleteBarSetup() {
    Call("CompleteBarSetup");
    setupCompleted_ = true;
}
void SimButtonBar::EndBarSetup(const std::string& barName) {
    Call("EndBarSetup", {barName});
    inSetup_ = false;
}

void SimButtonBar::LoadScript(const std::string& path) {
    Call("LoadScript", {path});
    // A forced failure is logged as a call, but the path does not enter scripts_ and the buttons
    // stay as they were.
    if (failScripts_)
        throw ToolError("Unable to open " + path + ": " +
                        FileFaultText(FileFault::Unreadable, kMaxTextFileBytes));
    // The whole script is read before the bar is touched, so a read that throws changes nothing on
    // the bar.
    const BarScript script = ReadBarScript(path);
    scripts_.push_back(path);
    for (const BarScript::Button& button : script.buttons) {
        if (Button* b = FindMutable(button.name)) {
            b->description = button.description;
        } else {
            index_[button.name] = buttons_.size();
            buttons_.push_back(Button{button.name, button.description, {}, {}, 0});
        }
    }
    // Settings are applied once all the script's buttons are on the bar, so they can name any of
    // them or a button added earlier. They run in order, so the last value for a property wins.
    for (const BarScript::Setting& s : script.settings) {
        Button* b = FindMutable(s.button);
        if (!b) continue;
        switch (s.property) {
            case BarScript::Property::ToolTip:
                b->toolTip = s.value;
                break;
            case BarScript::Property::Label:
                b->label = s.value;
                break;
            case BarScript::Property::State:
                b->state = s.state;
                break;
        }
    }
}

// The state is stored as given, and Raise compares it with the disabled and hidden values at the
// next driver call. The redraw flag is only logged.
void SimButtonBar::SetButtonState(const std::string& name, std::int16_t state, bool redraw) {
    Call("SetButtonState", {name, Arg(state), Arg(redraw)});
    if (Button* b = FindMutable(name)) b->state = state;
}
// An unknown name gives 0, which is also the state of a button just added.
std::int16_t SimButtonBar::GetButtonState(const std::string& name) const {
    const Button* b = Find(name);
    return b ? b->state : 0;
}
void SimButtonBar::SetButtonToolTip(const std::string& name, const std::string& text) {
    Call("SetButtonToolTip", {name, text});
    if (Button* b = FindMutable(name)) b->toolTip = text;
}
void SimButtonBar::SetButtonLabel(const std::string& name, const std::string& text) {
    Call("SetButtonLabel", {name, text});
    if (Button* b = FindMutable(name)) b->label = text;
}

void SimButtonBar::SetShowToolTips(bool on) {
    Call("SetShowToolTips", {Arg(on)});
    look_.showToolTips = on;
}
void SimButtonBar::SetToolTipForeColor(Colour c) {
    Call("SetToolTipForeColor", {Arg(c)});
    look_.toolTipFore = c;
}
void SimButtonBar::SetToolTipBackColor(Colour c) {
    Call("SetToolTipBackColor", {Arg(c)});
    look_.toolTipBack = c;
}
void SimButtonBar::SetToolTipShadowColor(Colour c) {
    Call("SetToolTipShadowColor", {Arg(c)});
    look_.toolTipShadow = c;
}
void SimButtonBar::SetToolTipTime(float ms) {
    Call("SetToolTipTime", {Arg(ms)});
    look_.toolTipTime = ms;
}
void SimButtonBar::SetToolTipFontSize(float points) {
    Call("SetToolTipFontSize", {Arg(points)});
    look_.toolTipFontSize = points;
}
void SimButtonBar::SetToolTipFontBold(bool on) {
    Call("SetToolTipFontBold", {Arg(on)});
    look_.toolTipBold = on;
}
void SimButtonBar::SetLabelAlignHorz(float v) {
    Call("SetLabelAlignHorz", {Arg(v)});
    look_.labelAlignHorz = v;
}
void SimButtonBar::SetLabelAlignVert(float v) {
    Call("SetLabelAlignVert", {Arg(v)});
    look_.labelAlignVert = v;
}
void SimButtonBar::SetLabelMarginHorz(float v) {
    Call("SetLabelMarginHorz", {Arg(v)});
    look_.labelMarginHorz = v;
}
void SimButtonBar::SetLabelMarginVert(float v) {
    Call("SetLabelMarginVert", {Arg(v)});
    look_.labelMarginVert = v;
}
void SimButtonBar::SetLabelFontSize(float points) {
    Call("SetLabelFontSize", {Arg(points)});
    look_.labelFontSize = points;
}
void SimButtonBar::SetLabelForeColor(Colour c) {
    Call("SetLabelForeColor", {Arg(c)});
    look_.labelFore = c;
}
void SimButtonBar::SetLabelFontName(std::int16_t fontNumber) {
    Call("SetLabelFontName", {Arg(fontNumber)});
    look_.labelFontName = fontNumber;
}
void SimButtonBar::SetLabelFontBold(bool on) {
    Call("SetLabelFontBold", {Arg(on)});
    look_.labelBold = on;
}
void SimButtonBar::SetLabelFontItalic(bool on) {
    Call("SetLabelFontItalic", {Arg(on)});
    look_.labelItalic = on;
}

// This and the setters down to SetLabelMode change only font_, the pattern for labels still to
// come.
void SimButtonBar::SetFontName(std::int16_t fontNumber) {
    Call("SetFontName", {Arg(fontNumber)});
    font_.fontName = fontNumber;
}
void SimButtonBar::SetFontBold(bool on) {
    Call("SetFontBold", {Arg(on)});
    font_.bold = on;
}
void SimButtonBar::SetFontItalic(bool on) {
    Call("SetFontItalic", {Arg(on)});
    font_.italic = on;
}
void SimButtonBar::SetFontUnderline(bool on) {
    Call("SetFontUnderline", {Arg(on)});
    font_.underline = on;
}
void SimButtonBar::SetFontSize(float points) {
    Call("SetFontSize", {Arg(points)});
    font_.size = points;
}
void SimButtonBar::SetForeColor(Colour c) {
    Call("SetForeColor", {Arg(c)});
    font_.colour = c;
}
void SimButtonBar::SetLabelMode(std::int32_t mode) {
    Call("SetLabelMode", {Arg(mode)});
    font_.mode = mode;
}
void SimButtonBar::AddLabel(std::int32_t left, std::int32_t top, const std::string& caption) {
    Call("AddLabel", {Arg(left), Arg(top), caption});
    // A copy, so later font changes leave this label alone: size 10, AddLabel, size 14, AddLabel
    // gives one label of 10 and one of 14. The place and caption go into the copy, never into
    // font_.
    FreeLabel label = font_;
    label.left = left;
    label.top = top;
    label.caption = caption;
    labels_.push_back(label);
}

}  // namespace orvane
