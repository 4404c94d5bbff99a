// The lesson view as what fills it sees it: its controls, the platform and factory it was made
// with, and the bracket of a lesson load. The settings loaders place and dress the controls;
// the lesson load gives them the lesson. The view (frmOrvane) is the one implementation.
#pragma once

#include "controls/ControlFactory.h"

namespace orvane {

class ViewControls {
  public:
    virtual ~ViewControls() = default;

    // The window handle. The first use loads the view (its controls are made).
    virtual WindowHandle hWnd() = 0;

    // Controls (valid while the view is loaded).
    virtual ViewWindow& Window() = 0;
    virtual ButtonBarControl& frmPavo() = 0;
    virtual ButtonBarControl& frmPavoSeeAll() = 0;
    virtual ButtonBarControl& frmPavoNavigation() = 0;
    virtual ButtonBarControl& frmPavoToolbar() = 0;
    virtual VideoControl& movQelMovie() = 0;
    virtual VideoControl& QelMovie() = 0;
    virtual RichTextControl& rtfText() = 0;
    // index 0 or 1.
    virtual RichTextControl& rtfTextBox(int index) = 0;
    virtual SliderControl& sldVideoSlider() = 0;
    virtual SpeechRecorderControl& SR() = 0;
    virtual RecorderPanelControl& Sr_Interface() = 0;
    virtual LabelControl& lblPageNo() = 0;
    virtual Platform& GetPlatform() = 0;
    virtual ControlFactory& Factory() = 0;

    // A lesson load runs between BeginLoad and EndLoad. Meanwhile the learner's input to the
    // controls is ignored, and UnloadWanted tells the load to stop (the host asked for the
    // view's unload from an event the load ran). EndLoad carries out a wanted unload.
    virtual void BeginLoad() = 0;
    virtual void EndLoad() = 0;
    virtual bool UnloadWanted() const = 0;
};

}  // namespace orvane
