// The control set on Qt: makes every control of the lesson view as a Qt widget. Owns the
// platform, the rich-text builder (our RTF writer) and the printer. A QApplication must exist
// first and outlive the set.
//
// Controls made inside a bar are children of the bar's widget; the video made without a
// container plays sound only; the bars lie on the view's widget.
#pragma once

#include <memory>

#include "QtPlatform.h"
#include "QtPrinter.h"
#include "controls/ControlFactory.h"

namespace orvane {

class RtfWriter;

class QtControlSet : public ControlFactory {
  public:
    QtControlSet();
    ~QtControlSet() override;

    Platform& GetPlatform() override { return *platform_; }
    RichTextBuilder& GetRichTextBuilder() override;
    DocumentPrinter& GetDocumentPrinter() override { return printer_; }
    QtPlatform& Qt() { return *platform_; }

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
    std::unique_ptr<QtPlatform> platform_;
    std::unique_ptr<RtfWriter> writer_;
    QtPrinter printer_;
};

}  // namespace orvane
