/*
 * Builds the lesson view's window and controls on first use, routes their events to the view's
 * handlers, and takes it all down again. A control calls its adapter, which holds a plain pointer
 * to the view and passes the call on, adding a box number or choosing between the two videos where
 * needed. Adapters for the learner's input drop events while loading_ is set; those for the videos
 * and the recorder do not. An unload asked for during a lesson load is put off until EndLoad.
 * After an unload, the next EnsureLoaded builds a fresh set.
 */
#include "view/frmOrvane.h"

namespace orvane {

// The view's handlers behind each control's listener interface. The two See-All boxes share
// one handler set that carries the box number.
struct frmOrvane::Adapters {
    // One class serves all four button bars: the three member pointers given at construction
    // decide which of the view's handlers a press or focus change reaches. loading_ is read at
    // each event, so input is accepted again as soon as EndLoad clears it.
    struct Bar : ButtonBarControl::Events {
        using Handler = void (frmOrvane::*)(const std::string&, const std::string&);
        frmOrvane* v;
        Handler press, gotFocus, lostFocus;
        Bar(frmOrvane* view, Handler p, Handler g, Handler l)
            : v(view), press(p), gotFocus(g), lostFocus(l) {}
        void ButtonPress(const std::string& n, const std::string& i) override {
            if (!v->loading_) (v->*press)(n, i);
        }
        void ButtonGotFocus(const std::string& n, const std::string& i) override {
            if (!v->loading_) (v->*gotFocus)(n, i);
        }
        void ButtonLostFocus(const std::string& n, const std::string& i) override {
            if (!v->loading_) (v->*lostFocus)(n, i);
        }
    };
    // Serves both video controls, told apart by main. Neither method looks at loading_, since
    // these events report on a clip rather than carry the learner's input.
    struct Movie : VideoControl::Events {
        frmOrvane* v;
        bool main;
        Movie(frmOrvane* view, bool isMain) : v(view), main(isMain) {}
        void SignalEvent(std::int32_t n) override {
            // Signals from QelMovie stop here; only movQelMovie's go on to a handler.
            if (main) v->movQelMovie_SignalEvent(n);
        }
        void Notify() override { main ? v->movQelMovie_Notify() : v->QelMovie_Notify(); }
    };
    struct Transcript : RichTextControl::Events {
        frmOrvane* v;
        explicit Transcript(frmOrvane* view) : v(view) {}
        void LinkClick(std::int32_t u, std::int16_t t, std::int32_t s, std::int32_t e,
                       std::int16_t b) override {
            if (!v->loading_) v->rtfText_LinkClick(u, t, s, e, b);
        }
        void LinkEnter(std::int32_t u, std::int16_t t, std::int32_t s, std::int32_t e) override {
            if (!v->loading_) v->rtfText_LinkEnter(u, t, s, e);
        }
        void LinkLeave(std::int32_t u, std::int16_t t, std::int32_t s, std::int32_t e) override {
            if (!v->loading_) v->rtfText_LinkLeave(u, t, s, e);
        }
    };
    struct Box : RichTextControl::Events {
        frmOrvane* v;
        std::int16_t index;
        Box(frmOrvane* view, std::int16_t i) : v(view), index(i) {}
        void LinkClick(std::int32_t u, std::int16_t t, std::int32_t s, std::int32_t e,
                       std::int16_t b) override {
            if (!v->loading_) v->rtfTextBox_LinkClick(index, u, t, s, e, b);
        }
        void LinkEnter(std::int32_t u, std::int16_t t, std::int32_t s, std::int32_t e) override {
            if (!v->loading_) v->rtfTextBox_LinkEnter(index, u, t, s, e);
        }
        void LinkLeave(std::int32_t u, std::int16_t t, std::int32_t s, std::int32_t e) override {
            if (!v->loading_) v->rtfTextBox_LinkLeave(index, u, t, s, e);
        }
    };
    struct Slider : SliderControl::Events {
        frmOrvane* v;
        explicit Slider(frmOrvane* view) : v(view) {}
        void Change() override {
            if (!v->loading_) v->sldVideoSlider_Change();
        }
        void Scroll() override {
            if (!v->loading_) v->sldVideoSlider_Scroll();
        }
        void ThumbDown() override {
            if (!v->loading_) v->sldVideoSlider_ThumbDown();
        }
        void ThumbUp() override {
            if (!v->loading_) v->sldVideoSlider_ThumbUp();
        }
    };
    // The recorder's own reports pass even during a lesson load, unlike the clicks and switches of
    // Panel below.
    struct Recorder : SpeechRecorderControl::Events {
        frmOrvane* v;
        explicit Recorder(frmOrvane* view) : v(view) {}
        void AudioLevel(std::int32_t s, float f) override { v->SR_AudioLevel(s, f); }
        void SpeechStarted(std::int32_t s) override { v->SR_SpeechStarted(s); }
        void RecordingFinished(std::int32_t s, std::int32_t r) override {
            v->SR_RecordingFinished(s, r);
        }
        void PlaybackFinished(std::int32_t s, std::int32_t r) override {
            v->SR_PlaybackFinished(s, r);
        }
    };
    struct Panel : RecorderPanelControl::Events {
        frmOrvane* v;
        explicit Panel(frmOrvane* view) : v(view) {}
        void PlayBackClicked() override {
            if (!v->loading_) v->SR_Interface_PlayBackClicked();
        }
        void MicSwitchChanged(bool on) override {
            if (!v->loading_) v->SR_Interface_MicSwitchChanged(on);
        }
        void RecModeSwitchedOn(bool on) override {
            if (!v->loading_) v->SR_Interface_RecModeSwitchedOn(on);
        }
    };

    // Binds each adapter to its handlers. The flag passed to movie and sound selects the Notify
    // handler, and the number passed to box0 and box1 is the index their handlers receive, the
    // same as the box's place in rtfTextBox_.
    explicit Adapters(frmOrvane* v)
        : pavo(v, &frmOrvane::frmPavo_ButtonPress, &frmOrvane::frmPavo_ButtonGotFocus,
               &frmOrvane::frmPavo_ButtonLostFocus),
          seeAll(v, &frmOrvane::frmPavoSeeAll_ButtonPress, &frmOrvane::frmPavoSeeAll_ButtonGotFocus,
                 &frmOrvane::frmPavoSeeAll_ButtonLostFocus),
          navigation(v, &frmOrvane::frmPavoNavigation_ButtonPress,
                     &frmOrvane::frmPavoNavigation_ButtonGotFocus,
                     &frmOrvane::frmPavoNavigation_ButtonLostFocus),
          toolbar(v, &frmOrvane::frmPavoToolbar_ButtonPress,
                  &frmOrvane::frmPavoToolbar_ButtonGotFocus,
                  &frmOrvane::frmPavoToolbar_ButtonLostFocus),
          movie(v, true),
          sound(v, false),
          transcript(v),
          box0(v, 0),
          box1(v, 1),
          slider(v),
          recorder(v),
          panel(v) {}

    Bar pavo, seeAll, navigation, toolbar;
    Movie movie, sound;
    Transcript transcript;
    Box box0, box1;
    Slider slider;
    Recorder recorder;
    Panel panel;
};

// Only keeps the two references; no window or control exists until EnsureLoaded runs.
frmOrvane::frmOrvane(ControlFactory& factory, ModuleState& module)
    : factory_(factory), module_(module) {}

// Defined here, where Adapters is a complete type: the header only declares it, and unique_ptr
// cannot delete an incomplete type.
frmOrvane::~frmOrvane() = default;

WindowHandle frmOrvane::hWnd() {
    EnsureLoaded();
    return window_->Handle();
}

void frmOrvane::EnsureLoaded() {
    if (!loaded_) Load();
}

// Order matters: the window comes before the bars created on it, and the bars before the controls
// placed on them. Called through EnsureLoaded, so only while nothing is loaded.
void frmOrvane::Load() {
    adapters_ = std::make_unique<Adapters>(this);
    window_ = factory_.CreateViewWindow();
    frmPavo_ = factory_.CreateButtonBar(*window_, "frmPavo");
    frmPavoSeeAll_ = factory_.CreateButtonBar(*window_, "frmPavoSeeAll");
    frmPavoNavigation_ = factory_.CreateButtonBar(*window_, "frmPavoNavigation");
    frmPavoToolbar_ = factory_.CreateButtonBar(*window_, "frmPavoToolbar");
    movQelMovie_ = factory_.CreateVideo(frmPavo_.get(), "movQelMovie");
    // Created with no parent, unlike movQelMovie, which sits on the main bar.
    QelMovie_ = factory_.CreateVideo(nullptr, "QelMovie");
    rtfText_ = factory_.CreateRichText(*frmPavo_, "rtfText");
    rtfTextBox_[0] = factory_.CreateRichText(*frmPavoSeeAll_, "rtfTextBox(0)");
    rtfTextBox_[1] = factory_.CreateRichText(*frmPavoSeeAll_, "rtfTextBox(1)");
    sldVideoSlider_ = factory_.CreateSlider(*frmPavo_, "sldVideoSlider");
    Sr_Interface_ = factory_.CreateRecorderPanel(*frmPavo_, "Sr_Interface");
    lblPageNo_ = factory_.CreateLabel(*frmPavoSeeAll_, "lblPageNo");
    SR_ = factory_.CreateSpeechRecorder("SR");
    DelayTimer_ = factory_.GetPlatform().CreateTimer([this] { DelayTimer_Timer(); });
    ExitTimer_ = factory_.GetPlatform().CreateTimer([this] { ExitTimer_Timer(); });
    CompareTimer_ = factory_.GetPlatform().CreateTimer([this] { CompareTimer_Timer(); });
    DrillTimer_ = factory_.GetPlatform().CreateTimer([this] { DrillTimer_Timer(); });

    // Events are connected only once every control and timer exists, so a handler run by an early
    // event finds no null control.
    frmPavo_->SetEvents(&adapters_->pavo);
    frmPavoSeeAll_->SetEvents(&adapters_->seeAll);
    frmPavoNavigation_->SetEvents(&adapters_->navigation);
    frmPavoToolbar_->SetEvents(&adapters_->toolbar);
    movQelMovie_->SetEvents(&adapters_->movie);
    QelMovie_->SetEvents(&adapters_->sound);
    rtfText_->SetEvents(&adapters_->transcript);
    rtfTextBox_[0]->SetEvents(&adapters_->box0);
    rtfTextBox_[1]->SetEvents(&adapters_->box1);
    sldVideoSlider_->SetEvents(&adapters_->slider);
    SR_->SetEvents(&adapters_->recorder);
    Sr_Interface_->SetEvents(&adapters_->panel);
    window_->SetStateSource([this] { return PracticeStateJson(); });
    // Set before Form_Load, so that a call to hWnd or EnsureLoaded from within it does not start a
    // second Load.
    loaded_ = true;
    Form_Load();
}

// loading_ must be cleared first, or Unload would only mark itself as wanted again. For example,
// an Unload during a load sets unloadWanted_ and returns; EndLoad then clears both flags and calls
// Unload, which now runs through. Clearing unloadWanted_ keeps the request from stopping a later
// load.
void frmOrvane::EndLoad() {
    loading_ = false;
    if (!unloadWanted_) return;
    unloadWanted_ = false;
    Unload();
}

// Does nothing when the window is not loaded, so a repeated call is harmless.
void frmOrvane::Unload() {
    if (!loaded_) return;
    if (loading_) {
        unloadWanted_ = true;
        return;
    }
    std::int16_t cancel = 0;
    // Runs while loaded_ is still true and every control still exists, so it can use them.
    Form_Unload(cancel);
    // Cleared before the releases, so an Unload called during them returns at once.
    loaded_ = false;
    // Controls go before the window that holds them; timers first so no tick arrives.
    DelayTimer_.reset();
    ExitTimer_.reset();
    CompareTimer_.reset();
    DrillTimer_.reset();
    // From here the controls go in the reverse of Load's order, each before the bar it was created
    // on.
    SR_.reset();
    lblPageNo_.reset();
    Sr_Interface_.reset();
    sldVideoSlider_.reset();
    rtfTextBox_[1].reset();
    rtfTextBox_[0].reset();
    rtfText_.reset();
    QelMovie_.reset();
    movQelMovie_.reset();
    frmPavoToolbar_.reset();
    frmPavoNavigation_.reset();
    frmPavoSeeAll_.reset();
    frmPavo_.reset();
    // The source calls back into this view, so it is taken away before the window is released.
    window_->SetStateSource({});
    window_.reset();
    // Last, because the controls were given plain pointers to these adapters and must not outlive
    // them.
    adapters_.reset();
}

// Without a listener set through SetEvents the press is dropped; the same holds for the toolbar
// below.
void frmOrvane::RaiseNavigationClicked(const std::string& name) {
    if (events_) events_->NavigationClicked(name);
}

void frmOrvane::RaiseToolbarClicked(const std::string& name) {
    if (events_) events_->ToolbarClicked(name);
}

}  // namespace orvane
