/*
 * Makes the simulated controls and keeps a map from name to live control, so that tests can find
 * what the view created. The factory methods build a control and pass it through Made, which logs
 * it, registers it and sets its container before ownership goes to the caller. The control's base
 * destructor calls Forget, which takes the entry out again.
 */
#include "SimControlSet.h"

#include "richtext/RtfWriter.h"

namespace orvane {

// The printer takes the platform's log, which exists by then because platform_ is declared before
// printer_.
SimControlSet::SimControlSet()
    : printer_(platform_.Log()), builder_(std::make_unique<RtfWriter>()) {}

SimControlSet::~SimControlSet() = default;

SimControl* SimControlSet::Control(const std::string& name) const {
    auto it = controls_.find(name);
    return it == controls_.end() ? nullptr : it->second;
}
SimButtonBar* SimControlSet::Bar(const std::string& name) const {
    // Find casts dynamically, so a name held by another kind of control gives null, just as an
    // unknown name does.
    return Find<SimButtonBar>(name);
}
SimVideo* SimControlSet::Video(const std::string& name) const {
    return Find<SimVideo>(name);
}
SimRichText* SimControlSet::RichText(const std::string& name) const {
    return Find<SimRichText>(name);
}
SimSlider* SimControlSet::Slider(const std::string& name) const {
    return Find<SimSlider>(name);
}
SimSpeechRecorder* SimControlSet::Recorder(const std::string& name) const {
    return Find<SimSpeechRecorder>(name);
}
SimRecorderPanel* SimControlSet::Panel(const std::string& name) const {
    return Find<SimRecorderPanel>(name);
}
SimLabel* SimControlSet::Label(const std::string& name) const {
    return Find<SimLabel>(name);
}

void SimControlSet::Forget(const SimControl* control) {
    for (auto it = controls_.begin(); it != controls_.end();) {
        // Compares pointers, not names: if a newer control has taken over the name, the older
        // one's going must leave the newer entry in place.
        if (it->second == control)
            it = controls_.erase(it);
        else
            ++it;
    }
    if (view_ == control) view_ = nullptr;
}

template <typename T>
std::unique_ptr<T> SimControlSet::Made(std::unique_ptr<T> control, const std::string& op,
                                       const std::string& container) {
    Log().Add("Controls", op, {control->Name(), container});
    controls_[control->Name()] = control.get();
    control->SetContainer(container);
    // The hook runs last, so it finds the control registered and its container set.
    if (onCreate_) onCreate_(*control);
    return control;
}

namespace {
std::string NameOf(const ButtonBarControl* bar) {
    // A null bar gives "", which Reachable takes as no container; a bar that is not simulated
    // gives a placeholder.
    auto* sim = dynamic_cast<const SimButtonBar*>(bar);
    return sim ? sim->Name() : std::string(bar ? "(bar)" : "");
}
}  // namespace

std::unique_ptr<ViewWindow> SimControlSet::CreateViewWindow() {
    auto view = std::make_unique<SimViewWindow>(*this, "frmOrvane");
    // The view is registered under this name and is also the container name given to bars. view_
    // is set before Made so that View() already answers inside the creation hook.
    view_ = view.get();
    return Made(std::move(view), "CreateViewWindow", "");
}

std::unique_ptr<ButtonBarControl> SimControlSet::CreateButtonBar(ViewWindow&,
                                                                 const std::string& name) {
    // Bar() finds no button bar under the view's name, so for a bar Reachable tests the window and
    // the bar's own state.
    return Made(std::make_unique<SimButtonBar>(*this, name), "CreateButtonBar", "frmOrvane");
}

std::unique_ptr<VideoControl> SimControlSet::CreateVideo(ButtonBarControl* container,
                                                         const std::string& name) {
    auto video = std::make_unique<SimVideo>(*this, name);
    // A video may be made without a bar, and then no bar's visibility is tested for it.
    video->SetContainerRelative(container != nullptr);
    return Made(std::move(video), "CreateVideo", NameOf(container));
}

std::unique_ptr<RichTextControl> SimControlSet::CreateRichText(ButtonBarControl& container,
                                                               const std::string& name) {
    return Made(std::make_unique<SimRichText>(*this, name), "CreateRichText", NameOf(&container));
}

std::unique_ptr<SliderControl> SimControlSet::CreateSlider(ButtonBarControl& container,
                                                           const std::string& name) {
    return Made(std::make_unique<SimSlider>(*this, name), "CreateSlider", NameOf(&container));
}

std::unique_ptr<RecorderPanelControl> SimControlSet::CreateRecorderPanel(
    ButtonBarControl& container, const std::string& name) {
    return Made(std::make_unique<SimRecorderPanel>(*this, name), "CreateRecorderPanel",
                NameOf(&container));
}

std::unique_ptr<LabelControl> SimControlSet::CreateLabel(ButtonBarControl& container,
                                                         const std::string& name) {
    return Made(std::make_unique<SimLabel>(*this, name), "CreateLabel", NameOf(&container));
}

std::unique_ptr<SpeechRecorderControl> SimControlSet::CreateSpeechRecorder(
    const std::string& name) {
    return Made(std::make_unique<SimSpeechRecorder>(*this, name), "CreateSpeechRecorder", "");
}

}  // namespace orvane
