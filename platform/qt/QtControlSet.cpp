/*
 * Builds the Qt controls and hands each to the caller as an owning pointer to its abstract
 * interface. One QtPlatform, made with the set, is passed by reference to every control, so button
 * bars, for one, all draw at the same view scale. Creation runs from the outside in: a view
 * window, then a button bar on its widget, then the controls that sit on the bar's widget. A view
 * or bar of another toolkit ends in a ToolError before the control is built.
 */
#include "QtControlSet.h"

#include "QtAccessible.h"
#include "QtButtonBar.h"
#include "QtFullScreen.h"
#include "QtRecorderPanel.h"
#include "QtRichText.h"
#include "QtSimpleControls.h"
#include "QtSpeechRecorder.h"
#include "QtVideo.h"
#include "QtViewWindow.h"
#include "richtext/RtfWriter.h"

namespace orvane {
namespace {

QWidget* WidgetOf(ButtonBarControl& bar) {
    auto* qt = dynamic_cast<QtButtonBar*>(&bar);
    if (!qt) throw ToolError("A Qt control needs a Qt button bar as its container");
    return qt->Widget();
}

}  // namespace

// printer_ is built from *platform_, so platform_ has to be declared before it in the class:
// members are initialised in declaration order, whatever this list says.
QtControlSet::QtControlSet()
    : platform_(std::make_unique<QtPlatform>()),
      writer_(std::make_unique<RtfWriter>()),
      printer_(*platform_) {}

// A button bar keeps a plain reference to the platform, so the set must outlive the bars it made.
QtControlSet::~QtControlSet() = default;

RichTextBuilder& QtControlSet::GetRichTextBuilder() {
    return *writer_;
}

std::unique_ptr<ViewWindow> QtControlSet::CreateViewWindow() {
    return std::make_unique<QtViewWindow>(*platform_);
}

std::unique_ptr<ButtonBarControl> QtControlSet::CreateButtonBar(ViewWindow& view,
                                                                const std::string& name) {
    auto* qt = dynamic_cast<QtViewWindow*>(&view);
    if (!qt) throw ToolError("A Qt button bar needs the Qt view window");
    return std::make_unique<QtButtonBar>(*platform_, qt->Widget(), name);
}

std::unique_ptr<VideoControl> QtControlSet::CreateVideo(ButtonBarControl* container,
                                                        const std::string& name) {
    // Without a container the video gets a null parent; the cast in WidgetOf is then never
    // reached.
    auto video =
        std::make_unique<QtVideo>(*platform_, container ? WidgetOf(*container) : nullptr, name);
    // A video may have no widget, and then gets neither the full-screen toggle nor a name made
    // from its control name.
    if (video->Widget()) {
        InstallFullScreenToggle(video->Widget());
        NameWidget(video->Widget(), ControlWords(name));
    }
    return video;
}

std::unique_ptr<RichTextControl> QtControlSet::CreateRichText(ButtonBarControl& container,
                                                              const std::string& name) {
    return std::make_unique<QtRichText>(*platform_, WidgetOf(container), name);
}

std::unique_ptr<SliderControl> QtControlSet::CreateSlider(ButtonBarControl& container,
                                                          const std::string& name) {
    return std::make_unique<QtSlider>(*platform_, WidgetOf(container), name);
}

std::unique_ptr<RecorderPanelControl> QtControlSet::CreateRecorderPanel(ButtonBarControl& container,
                                                                        const std::string& name) {
    return std::make_unique<QtRecorderPanel>(*platform_, WidgetOf(container), name);
}

std::unique_ptr<LabelControl> QtControlSet::CreateLabel(ButtonBarControl& container,
                                                        const std::string& name) {
    return std::make_unique<QtLabel>(*platform_, WidgetOf(container), name);
}

std::unique_ptr<SpeechRecorderControl> QtControlSet::CreateSpeechRecorder(const std::string& name) {
    return std::make_unique<QtSpeechRecorder>(*platform_, name);
}

}  // namespace orvane
