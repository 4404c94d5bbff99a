// The shared control base and the small controls: the view window, the slider, the panel.
#include "SimControlSet.h"

namespace orvane {

// ---- SimControl.

SimControl::SimControl(SimControlSet& set, std::string name) : set_(set), name_(std::move(name)) {}
// The derived parts are already destroyed here, so Forget may compare the pointer but must not
// call into the control.
SimControl::~SimControl() {
    set_.Forget(this);
}

void SimControl::Call(const std::string& op, std::vector<std::string> args) const {
    set_.Log().Add(name_, op, std::move(args));
}
SimPlatform& SimControl::Sim() const {
    return set_.Platform();
}
SimLog& SimControl::Log() const {
    return set_.Log();
}

// The bar is looked up by name at each call, so one hidden or destroyed since the control was made
// is taken into account. A container name with no live bar does not block the event. Only the
// refusal is logged here; the caller logs the event itself.
bool SimControl::Reachable(const std::string& event, bool controlReachable) const {
    SimViewWindow* view = set_.View();
    const SimButtonBar* bar = container_.empty() ? nullptr : set_.Bar(container_);
    if (controlReachable && (!view || view->Enabled()) && (!bar || bar->Visible())) return true;
    Call("Refused." + event);
    return false;
}

// ---- SimViewWindow.

SimViewWindow::SimViewWindow(SimControlSet& set, const std::string& name) : SimControl(set, name) {
    handle_ = set.Platform().CreateWindow("OrvaneView", "");
}
// Runs before the base destructor, so the simulated window goes while the control is still
// registered with its set.
SimViewWindow::~SimViewWindow() {
    Sim().DestroyWindow(handle_);
}

void SimViewWindow::SetLeft(float twips) {
    Call("SetLeft", {Arg(twips)});
    left_ = twips;
}
void SimViewWindow::SetTop(float twips) {
    Call("SetTop", {Arg(twips)});
    top_ = twips;
}
void SimViewWindow::SetWidth(float twips) {
    Call("SetWidth", {Arg(twips)});
    width_ = twips;
}
void SimViewWindow::SetHeight(float twips) {
    Call("SetHeight", {Arg(twips)});
    height_ = twips;
}
// Leaves one log entry with four values, where the single setters would leave four entries.
void SimViewWindow::Move(float left, float top, float width, float height) {
    Call("Move", {Arg(left), Arg(top), Arg(width), Arg(height)});
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
}
void SimViewWindow::SetEnabled(bool on) {
    Call("SetEnabled", {Arg(on)});
    // Reachable reads this through the set's View(), so disabling the window makes the drivers of
    // the other controls refuse too.
    enabled_ = on;
}
void SimViewWindow::SetVisible(bool on) {
    Call("SetVisible", {Arg(on)});
    visible_ = on;
}
void SimViewWindow::SetPicture(PicturePtr picture) {
    // The source is read for the log before the picture is moved from.
    Call("SetPicture", {picture ? picture->source : std::string("(none)")});
    picture_ = std::move(picture);
}
void SimViewWindow::SetBackColor(std::int32_t colour) {
    Call("SetBackColor", {Arg(colour)});
    backColor_ = colour;
}

// ---- SimSlider.

bool SimSlider::Raise(const std::string& event, void (Events::*handler)()) {
    // The slider's own visibility and enabling are tested along with the window and the bar. The
    // value is not touched here.
    if (!Reachable(event, visible_ && enabled_)) return false;
    Call("Event." + event);
    if (events_) (events_->*handler)();
    return true;
}

bool SimSlider::LearnerSet(std::int32_t v) {
    if (!Reachable("Change", visible_ && enabled_)) return false;
    // With a maximum of 100, -5 becomes 0 and 130 becomes 100; the log shows the clamped value.
    std::int32_t clamped = v < 0 ? 0 : v > max_ ? max_ : v;
    Call("Event.Change", {Arg(clamped)});
    // The listener hears only real changes. With the value at 100 and a maximum of 100, a set to
    // 130 is logged and returns true, but Change is not called.
    if (clamped == value_) return true;
    // Stored before the listener is called, so a handler that reads the slider gets the new value.
    value_ = clamped;
    if (events_) events_->Change();
    return true;
}
bool SimSlider::ThumbDown() {
    return Raise("ThumbDown", &Events::ThumbDown);
}
// Raises Scroll alone; a test that wants the thumb to move calls LearnerSet as well.
bool SimSlider::Drag() {
    return Raise("Scroll", &Events::Scroll);
}
bool SimSlider::ThumbUp() {
    return Raise("ThumbUp", &Events::ThumbUp);
}

void SimSlider::SetVisible(bool on) {
    Call("SetVisible", {Arg(on)});
    visible_ = on;
}
void SimSlider::SetEnabled(bool on) {
    Call("SetEnabled", {Arg(on)});
    enabled_ = on;
}
void SimSlider::SetBorderStyle(float style) {
    Call("SetBorderStyle", {Arg(style)});
    border_ = style;
}
void SimSlider::SetForeColor(Colour c) {
    Call("SetForeColor", {Arg(c)});
    fore_ = c;
}
void SimSlider::SetBackColor(Colour c) {
    Call("SetBackColor", {Arg(c)});
    back_ = c;
}
void SimSlider::SetValue(std::int32_t v) {
    Call("SetValue", {Arg(v)});
    std::int32_t clamped = v < 0 ? 0 : v > max_ ? max_ : v;
    // Setting a value from the program raises Change too. This test ends the round when a handler
    // sets the same value again, which would otherwise recurse without end.
    if (clamped == value_) return;
    value_ = clamped;
    if (events_) events_->Change();
}
void SimSlider::SetMax(std::int32_t v) {
    Call("SetMax", {Arg(v)});
    // A negative maximum counts as 0, which keeps the clamping range from turning over.
    max_ = v < 0 ? 0 : v;
    // Lowering the maximum pulls the value down without raising Change: value 80 with a new
    // maximum of 50 becomes 50 silently.
    if (value_ > max_) value_ = max_;
}

// ---- SimRecorderPanel.

bool SimRecorderPanel::ClickPlay() {
    // The panel adds no condition of its own, so the window and the bar decide.
    if (!Reachable("PlayBackClicked")) return false;
    Call("Event.PlayBackClicked");
    if (events_) events_->PlayBackClicked();
    return true;
}
bool SimRecorderPanel::SwitchMic(bool on) {
    if (!Reachable("MicSwitchChanged")) return false;
    Call("Event.MicSwitchChanged", {Arg(on)});
    // The new position is stored before the listener is told. Unlike the slider, a switch to the
    // position it already has still reaches the listener.
    micOn_ = on;
    if (events_) events_->MicSwitchChanged(on);
    return true;
}
bool SimRecorderPanel::SwitchRecMode(bool on) {
    if (!Reachable("RecModeSwitchedOn")) return false;
    Call("Event.RecModeSwitchedOn", {Arg(on)});
    recordModeOn_ = on;
    if (events_) events_->RecModeSwitchedOn(on);
    return true;
}

void SimRecorderPanel::SetMousePointer(std::int16_t kind) {
    Call("SetMousePointer", {Arg(kind)});
    mousePointer_ = kind;
}
void SimRecorderPanel::SetMouseIcon(PicturePtr picture) {
    Call("SetMouseIcon", {picture ? picture->source : std::string("(none)")});
    mouseIcon_ = std::move(picture);
}
void SimRecorderPanel::SetMicSwitchToolTip(const std::string& text) {
    Call("SetMicSwitchToolTip", {text});
    micTip_ = text;
}
void SimRecorderPanel::SetRecordModeButtonToolTip(const std::string& text) {
    Call("SetRecordModeButtonToolTip", {text});
    recTip_ = text;
}
void SimRecorderPanel::SetPlayButtonToolTip(const std::string& text) {
    Call("SetPlayButtonToolTip", {text});
    playTip_ = text;
}
// Kept apart from the texts, so turning tooltips off and on again loses none of them.
void SimRecorderPanel::SetShowToolTips(bool on) {
    Call("SetShowToolTips", {Arg(on)});
    showTips_ = on;
}
void SimRecorderPanel::SetToolTipForeColor(Colour c) {
    Call("SetToolTipForeColor", {Arg(c)});
    tipFore_ = c;
}
void SimRecorderPanel::SetToolTipBackColor(Colour c) {
    Call("SetToolTipBackColor", {Arg(c)});
    tipBack_ = c;
}
void SimRecorderPanel::SetToolTipShadowColor(Colour c) {
    Call("SetToolTipShadowColor", {Arg(c)});
    tipShadow_ = c;
}
void SimRecorderPanel::SetToolTipTime(std::int16_t ms) {
    Call("SetToolTipTime", {Arg(ms)});
    tipTime_ = ms;
}
void SimRecorderPanel::SetToolTipFontSize(std::int16_t points) {
    Call("SetToolTipFontSize", {Arg(points)});
    tipFontSize_ = points;
}
void SimRecorderPanel::SetToolTipFontBold(bool on) {
    Call("SetToolTipFontBold", {Arg(on)});
    tipBold_ = on;
}
void SimRecorderPanel::InitPanel(const std::string& bitmapFolder, PicturePtr& wallpaper,
                                 bool flag) {
    Call("InitPanel",
         {bitmapFolder, wallpaper ? wallpaper->source : std::string("(none)"), Arg(flag)});
    ++initCount_;
    initFolder_ = bitmapFolder;
    // Copied, not moved: the caller passed its own pointer by reference and keeps it.
    initWallpaper_ = wallpaper;
}
void SimRecorderPanel::SetState(std::int32_t state) {
    Call("SetState", {Arg(state)});
    state_ = state;
    // Entering state 4 drops the notice, so a notice meant to show in that state must be set after
    // this call. Other states leave it.
    if (state == 4) notice_.clear();
}
void SimRecorderPanel::SetPlaying(bool on) {
    Call("SetPlaying", {Arg(on)});
    playing_ = on;
}
void SimRecorderPanel::SetNotice(const std::string& text) {
    Call("SetNotice", {text});
    notice_ = text;
}
// The program's side of the switch: it stores the position without calling the listener, so a
// MicSwitchChanged handler can call it without being raised again. SetRecordModeOn does the same
// for its switch.
void SimRecorderPanel::SetMicOn(bool on) {
    Call("SetMicOn", {Arg(on)});
    micOn_ = on;
}
void SimRecorderPanel::SetRecordModeOn(bool on) {
    Call("SetRecordModeOn", {Arg(on)});
    recordModeOn_ = on;
}
void SimRecorderPanel::SetPlayAvailable(bool on) {
    Call("SetPlayAvailable", {Arg(on)});
    playAvailable_ = on;
}
// Puts back only the state (1) and the level (0); the notice, the switches and the playing flag
// stay as they are.
void SimRecorderPanel::ResetDisplay() {
    Call("ResetDisplay");
    ++resetCount_;
    state_ = 1;
    level_ = 0;
}
// The level is kept as given, with no clamping, so a test sees exactly what was sent.
void SimRecorderPanel::SetLevel(float level) {
    Call("SetLevel", {Arg(level)});
    level_ = level;
}

}  // namespace orvane
