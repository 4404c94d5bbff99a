// The simulated control set: one SimPlatform (clock, windows, log), our RTF writer as the
// rich-text builder, a recording printer, and the simulated controls the view asks for.
//
// The view owns the controls; the set keeps a non-owning pointer to each by its name (the
// latest made under that name) for tests, dropped when the control is destroyed. The set must
// outlive every control it made.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "SimButtonBar.h"
#include "SimLabel.h"
#include "SimPlatform.h"
#include "SimPrinter.h"
#include "SimRecorderPanel.h"
#include "SimRichText.h"
#include "SimSlider.h"
#include "SimSpeechRecorder.h"
#include "SimVideo.h"
#include "SimViewWindow.h"
#include "controls/ControlFactory.h"

namespace orvane {

class SimControlSet : public ControlFactory {
  public:
    SimControlSet();
    ~SimControlSet() override;
    SimControlSet(const SimControlSet&) = delete;
    SimControlSet& operator=(const SimControlSet&) = delete;

    SimPlatform& Platform() { return platform_; }
    SimLog& Log() { return platform_.Log(); }
    SimPrinter& Printer() { return printer_; }

    // The live controls by name (null when there is none).
    SimViewWindow* View() const { return view_; }
    SimButtonBar* Bar(const std::string& name) const;
    SimVideo* Video(const std::string& name = "movQelMovie") const;
    SimRichText* RichText(const std::string& name = "rtfText") const;
    SimSlider* Slider(const std::string& name = "sldVideoSlider") const;
    SimSpeechRecorder* Recorder(const std::string& name = "SR") const;
    SimRecorderPanel* Panel(const std::string& name = "Sr_Interface") const;
    SimLabel* Label(const std::string& name = "lblPageNo") const;
    SimControl* Control(const std::string& name) const;

    // Runs for every control just after it is made (to set knobs before the view uses it).
    void SetOnCreate(std::function<void(SimControl&)> hook) { onCreate_ = std::move(hook); }

    // Called by a control as it goes.
    void Forget(const SimControl* control);

    // ---- ControlFactory.
    orvane::Platform& GetPlatform() override { return platform_; }
    RichTextBuilder& GetRichTextBuilder() override { return *builder_; }
    DocumentPrinter& GetDocumentPrinter() override { return printer_; }
    std::unique_ptr<ViewWindow> CreateViewWindow() override;
    std::unique_ptr<ButtonBarControl> CreateButtonBar(ViewWindow& view,
                                                      const std::string& name) override;
    std::unique_ptr<VideoControl> CreateVideo(ButtonBarControl* container,
                                              const std::string& name) override;
    std::unique_ptr<RichTextControl> CreateRichText(ButtonBarControl& container,
                                                    const std::string& name) override;
    std::unique_ptr<SliderControl> CreateSlider(ButtonBarControl& container,
                                                const std::string& name) override;
    std::unique_ptr<RecorderPanelControl> CreateRecorderPanel(ButtonBarControl& container,
                                                              const std::string& name) override;
    std::unique_ptr<LabelControl> CreateLabel(ButtonBarControl& container,
                                              const std::string& name) override;
    std::unique_ptr<SpeechRecorderControl> CreateSpeechRecorder(const std::string& name) override;

  private:
    template <typename T>
    T* Find(const std::string& name) const {
        return dynamic_cast<T*>(Control(name));
    }
    template <typename T>
    std::unique_ptr<T> Made(std::unique_ptr<T> control, const std::string& op,
                            const std::string& container);

    SimPlatform platform_;  // first made, last gone: every control reaches it
    SimPrinter printer_;
    std::unique_ptr<RichTextBuilder> builder_;
    std::map<std::string, SimControl*> controls_;
    SimViewWindow* view_ = nullptr;
    std::function<void(SimControl&)> onCreate_;
};

}  // namespace orvane
