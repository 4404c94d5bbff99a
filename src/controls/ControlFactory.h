// What a control set provides: the platform, the controls of the lesson view, the rich-text
// builder and the printer. The view owns the controls it is given.
#pragma once

#include <memory>
#include <string>

#include "controls/ButtonBarControl.h"
#include "controls/DocumentPrinter.h"
#include "controls/LabelControl.h"
#include "controls/Platform.h"
#include "controls/RecorderPanelControl.h"
#include "controls/RichTextBuilder.h"
#include "controls/RichTextControl.h"
#include "controls/SliderControl.h"
#include "controls/SpeechRecorderControl.h"
#include "controls/VideoControl.h"
#include "controls/ViewWindow.h"

namespace orvane {

class ControlFactory {
  public:
    virtual ~ControlFactory() = default;

    virtual Platform& GetPlatform() = 0;
    virtual RichTextBuilder& GetRichTextBuilder() = 0;
    virtual DocumentPrinter& GetDocumentPrinter() = 0;

    // The view's window, hidden and enabled, 0 by 0 twips.
    virtual std::unique_ptr<ViewWindow> CreateViewWindow() = 0;
    // A bar lying directly on the view (its place in the view's pixels).
    virtual std::unique_ptr<ButtonBarControl> CreateButtonBar(ViewWindow& view,
                                                              const std::string& name) = 0;
    // Controls inside a container bar, or (container null) with no place in the layout.
    virtual std::unique_ptr<VideoControl> CreateVideo(ButtonBarControl* container,
                                                      const std::string& name) = 0;
    virtual std::unique_ptr<RichTextControl> CreateRichText(ButtonBarControl& container,
                                                            const std::string& name) = 0;
    virtual std::unique_ptr<SliderControl> CreateSlider(ButtonBarControl& container,
                                                        const std::string& name) = 0;
    virtual std::unique_ptr<RecorderPanelControl> CreateRecorderPanel(ButtonBarControl& container,
                                                                      const std::string& name) = 0;
    virtual std::unique_ptr<LabelControl> CreateLabel(ButtonBarControl& container,
                                                      const std::string& name) = 0;
    // The recorder has no place in the layout.
    virtual std::unique_ptr<SpeechRecorderControl> CreateSpeechRecorder(
        const std::string& name) = 0;
};

}  // namespace orvane
