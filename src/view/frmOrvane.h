// The lesson view: the tool's one window, its controls and all of its event handling.
//
// The behaviour is split one file per area: Startup.cpp (load, start, timers, unload),
// Playback.cpp (the clip and the transcript that follows it), MainBar.cpp (the main buttons and
// ResetView), TranscriptLinks.cpp, Slider.cpp, Recording.cpp, SeeAll.cpp (pages and printing)
// and HostBars.cpp (the navigation bar and the toolbar).
//
// Everything runs on the user-interface thread. Several operations pump events while they wait
// (the 250 ms pause, the exit timer, the retry loop), so any handler may run inside another;
// the guards in the view's state (view/ViewState.h: LinkBusy, SliderEventsOn, SignalBusy,
// PlaybackIdle, RecordingIdle, DelayWaiting) guard those points.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/ControlFactory.h"
#include "controls/ViewControls.h"
#include "host/ToolManager.h"
#include "view/ViewState.h"

namespace orvane {

struct ModuleState;
struct SpeakerRecord;

// How the view's layout fits its window: drawn `scale` times its size, its top-left corner at
// (originX, originY) pixels of the window.
struct ViewFit {
    double scale = 1.0;
    double originX = 0.0, originY = 0.0;
};

class frmOrvane final : public ViewControls {
  public:
    // The view's two outward events, handled by the tool component.
    class Events {
      public:
        virtual ~Events() = default;
        virtual void NavigationClicked(const std::string& name) = 0;
        virtual void ToolbarClicked(const std::string& name) = 0;
        // A recording was kept in TempWavFile while `turn` was current.
        virtual void TakeRecorded(std::int32_t turn, const std::string& path) {
            (void)turn;
            (void)path;
        }
        // A sentence of the transcript, played as its link's click plays it, reached its end.
        virtual void SentenceEnded() {}
        // The compare sequence began a part or ended.
        virtual void CompareStepChanged(const CompareProgress& progress) { (void)progress; }
        // CurrentTurn moved to `turn` (-1: none); played: a play reached it.
        virtual void TurnReached(std::int32_t turn, bool played) {
            (void)turn;
            (void)played;
        }
        // A play of `turn` was heard to the turn's end (ToolManager::TurnPlayed).
        virtual void TurnPlayed(std::int32_t turn) { (void)turn; }
    };

    // The factory and the module state must outlive the view. Nothing is loaded yet.
    frmOrvane(ControlFactory& factory, ModuleState& module);
    ~frmOrvane() override;
    frmOrvane(const frmOrvane&) = delete;
    frmOrvane& operator=(const frmOrvane&) = delete;

    void SetEvents(Events* events) { events_ = events; }

    // The window handle. The first use loads the window: the controls are made and Form_Load
    // runs. After Unload, a later use loads it again.
    WindowHandle hWnd() override;
    bool Loaded() const { return loaded_; }
    // Loads the window if it is not loaded.
    void EnsureLoaded();
    // Runs Form_Unload and releases the window and its controls. Asked for while a lesson
    // loads (from an event the load ran), it only marks the unload as wanted: EndLoad does it.
    void Unload();

    // A lesson load runs between BeginLoad and EndLoad. Meanwhile the learner's input to the
    // controls (buttons, links, the slider, the recorder panel) is ignored, and UnloadWanted
    // tells the load to stop. EndLoad carries out a wanted unload.
    void BeginLoad() override { loading_ = true; }
    void EndLoad() override;
    bool Loading() const { return loading_; }
    bool UnloadWanted() const override { return unloadWanted_; }

    // Public members used by the tool component.
    void Start();
    void StartRecording();

    // Controls (valid while loaded).
    ViewWindow& Window() override { return *window_; }
    ButtonBarControl& frmPavo() override { return *frmPavo_; }
    ButtonBarControl& frmPavoSeeAll() override { return *frmPavoSeeAll_; }
    ButtonBarControl& frmPavoNavigation() override { return *frmPavoNavigation_; }
    ButtonBarControl& frmPavoToolbar() override { return *frmPavoToolbar_; }
    VideoControl& movQelMovie() override { return *movQelMovie_; }
    VideoControl& QelMovie() override { return *QelMovie_; }
    RichTextControl& rtfText() override { return *rtfText_; }
    RichTextControl& rtfTextBox(int index) override { return *rtfTextBox_[std::size_t(index)]; }
    SliderControl& sldVideoSlider() override { return *sldVideoSlider_; }
    SpeechRecorderControl& SR() override { return *SR_; }
    RecorderPanelControl& Sr_Interface() override { return *Sr_Interface_; }
    LabelControl& lblPageNo() override { return *lblPageNo_; }
    Timer& DelayTimer() { return *DelayTimer_; }
    Timer& ExitTimer() { return *ExitTimer_; }
    Platform& GetPlatform() override { return factory_.GetPlatform(); }
    ControlFactory& Factory() override { return factory_; }
    // The module state the view was given: the lesson and the values the settings gave.
    ModuleState& Shared() { return module_; }
    const ModuleState& Shared() const { return module_; }

    // ---- The view's state, one struct per area (view/ViewState.h), read through these.
    const StartupState& Startup() const { return startup_; }
    const PlaybackState& Playback() const { return playback_; }
    const LinkState& Links() const { return links_; }
    const RecordingState& Recording() const { return recording_; }
    const SeeAllState& SeeAll() const { return seeAll_; }
    const CompareState& Compare() const { return compare_; }
    const DrillState& Drills() const { return drills_; }
    using CompareStep = orvane::CompareStep;
    using DrillMode = orvane::DrillMode;

    // ---- Start-up, timers, unload (Startup.cpp).
    void Form_Load();
    void DelayTimer_Timer();
    void ExitTimer_Timer();
    void Form_Unload(std::int16_t& cancel);
    void DeleteTempWav();

    // ---- The view at another size (Relayout.cpp).
    // The scale at which the layout (the main bar's extent, in its own pixels) fits the window,
    // aspect kept, centred; 1 at (0, 0) while either has no size.
    ViewFit FitToWindow();
    // The window was moved or sized: when the fit changed, the platform takes the new scale and
    // the view is laid out again.
    void Form_Resize();
    // Places every control again at its own place (each takes up the platform's scale), then
    // works the transcript's line numbers out again and scrolls the current turn to the top (the
    // text's top when there is none). Nothing before the window is loaded.
    void Relayout();

    // ---- Playback (Playback.cpp).
    bool IsButtonDefined(const std::string& name) const;
    // The 250 ms pause: arms the delay timer and pumps events until it has ticked. False when
    // the host unloaded the view meanwhile: the caller must then return at once.
    [[nodiscard]] bool Pause250();
    // Stops the clip and its drill, pauses (Pause250), then winds down the highlight, the
    // recorder and the buttons unless a play began during the pause. False when the view was
    // unloaded during the pause.
    [[nodiscard]] bool StopVideo();
    void PlayVideoRange(double start, double end, PlayMode mode);
    void PlayFromCurrentTurn();
    void StepTurn(int direction);
    void UpdateStepButtons();
    // Scrolls the transcript when a turn (actor line included) is not wholly in sight, so that
    // it shows from its actor line, who speaks, at the top.
    void BringTurnIntoSight(const SpeakerRecord& turn);
    void AutoRecordCheck();
    void movQelMovie_SignalEvent(std::int32_t nEventNum);
    void movQelMovie_Notify();
    // Ends recorder activity: a recording (panel State 3 or Status 0x1000) with StopRecording, a
    // playback (Status 0x8000) with StopRecordingPlayback; recordingFirst says which is tested
    // first.
    void EndRecorderActivity(bool recordingFirst);

    // ---- Main bar (MainBar.cpp).
    void frmPavo_ButtonPress(const std::string& buttonName, const std::string& buttonIndex);
    void frmPavo_ButtonGotFocus(const std::string& buttonName, const std::string& buttonIndex);
    void frmPavo_ButtonLostFocus(const std::string& buttonName, const std::string& buttonIndex);
    void ResetView();
    // Shared by every bar's focus handlers: kind 99 with the button cursor over an enabled
    // button, kind 0 on leaving, both only when a button cursor is set.
    void ButtonGotFocusOn(ButtonBarControl& bar, const std::string& buttonName);
    void ButtonLostFocusOn();

    // ---- Transcript links (TranscriptLinks.cpp).
    void rtfText_LinkEnter(std::int32_t userId, std::int16_t linkType, std::int32_t start,
                           std::int32_t end);
    void rtfText_LinkLeave(std::int32_t userId, std::int16_t linkType, std::int32_t start,
                           std::int32_t end);
    void rtfText_LinkClick(std::int32_t userId, std::int16_t linkType, std::int32_t start,
                           std::int32_t end, std::int16_t button);
    // Plays the clip from start to end as a sentence a link's click plays (signals off), a
    // running play stopped first. False when the view was unloaded while it stopped.
    [[nodiscard]] bool PlaySentenceRange(double start, double end);

    // ---- Slider (Slider.cpp).
    // Moves the slider without its change handler doing anything (SliderEventsOn off for the
    // write, whatever the write does).
    void SetSliderQuietly(std::int32_t value);
    void sldVideoSlider_Change();
    void sldVideoSlider_Scroll();
    void sldVideoSlider_ThumbDown();
    void sldVideoSlider_ThumbUp();
    // Takes the learner to the turn (from 0) as a move of the slider does: the clip seeks
    // there, the turn is highlighted and brought into sight. Nothing for a turn the lesson does
    // not have, nor while See All is shown or anything plays.
    void GoToTurn(std::int32_t turn);

    // ---- Recording (Recording.cpp).
    // At most six attempts 250 ms apart, none while LinkBusy or SentencePlaying.
    // Calls attempt until it succeeds, six times at most, pausing (Pause250) between. False
    // when the view was unloaded during a pause.
    [[nodiscard]] bool RetryLoop(const std::function<bool()>& attempt);
    void StopRecording();
    void StopRecordingPlayback();
    void SR_AudioLevel(std::int32_t nStatus, float fVolume);
    void SR_SpeechStarted(std::int32_t nStatus);
    void SR_RecordingFinished(std::int32_t nStatus, std::int32_t nReason);
    void SR_PlaybackFinished(std::int32_t nStatus, std::int32_t nReason);
    void SR_Interface_PlayBackClicked();
    void SR_Interface_MicSwitchChanged(bool on);
    void SR_Interface_RecModeSwitchedOn(bool on);

    // ---- See-All (SeeAll.cpp).
    void ShowPage();
    void UpdatePageLabel();
    void LinkPageSentences();
    void frmPavoSeeAll_ButtonPress(const std::string& buttonName, const std::string& buttonIndex);
    void frmPavoSeeAll_ButtonGotFocus(const std::string& buttonName,
                                      const std::string& buttonIndex);
    void frmPavoSeeAll_ButtonLostFocus(const std::string& buttonName,
                                       const std::string& buttonIndex);
    void rtfTextBox_LinkEnter(std::int16_t index, std::int32_t userId, std::int16_t linkType,
                              std::int32_t start, std::int32_t end);
    void rtfTextBox_LinkLeave(std::int16_t index, std::int32_t userId, std::int16_t linkType,
                              std::int32_t start, std::int32_t end);
    void rtfTextBox_LinkClick(std::int16_t index, std::int32_t userId, std::int16_t linkType,
                              std::int32_t start, std::int32_t end, std::int16_t button);
    void QelMovie_Notify();

    // ---- Record and compare (Compare.cpp).
    // Starts the sequence for the current turn (the first turn when there is none): the model,
    // the latest take of that turn (when there is one), the model again, 500 ms apart. Nothing
    // while See All is shown or the view is leaving.
    void StartCompare();
    // Stops the sequence's sound and ends it; the caller's action then sets the buttons.
    void EndCompare();
    // Called first by the clip's Notify (fromRecorder false) and the recorder's
    // PlaybackFinished (true): true when the event ended a part of the sequence, which then
    // owns it.
    bool CompareStepEnded(bool fromRecorder);
    void CompareTimer_Timer();
    // "model", "take", "model-again" or "off".
    const char* CompareStepName() const;
    Timer& CompareTimer() { return *CompareTimer_; }

    // ---- Drills (Drills.cpp).
    // Replay plays the current turn once more (the first turn when there is none), whatever
    // is chosen; Loop and Shadow are chosen and start at once at the current turn; Off ends a
    // run and the choice. Nothing while See All is shown or the view is leaving.
    void ChooseDrill(DrillMode mode);
    // Clamped to 0..10 plays and 0..60000 ms; the next loop uses them.
    void SetLoopPlays(std::int32_t plays, std::int32_t gapMs);
    // Clamped to 0.5..3.0.
    void SetShadowFactor(double factor);
    // The author's defaults (the lesson's tags over the course's keys): the chosen drill (not
    // started), its factor, loop and gap, and the speed. At the first start.
    void ApplyDrillDefaults();
    // Ends a running drill's plays and pauses; the choice stays. The caller stops the clip.
    void EndDrillRun();
    // The clip's Notify calls it first: true when the end was a drill play's, which then owns
    // it.
    bool DrillStepEnded();
    // The signal handler calls it first: true when a running drill leaves the signal alone.
    bool DrillIgnoresSignal(std::int32_t signalNumber) const;
    // Play calls it first: true when the chosen drill took the press (a run starts, or a pause
    // ends at once).
    bool DrillContinues();
    void DrillTimer_Timer();
    // The learner's speed for the clip's plays: 0.5 to 1.5 in steps of 0.05 (rounded and
    // clamped), set on both video controls; plays begun after it run at it, pitch kept.
    // Slow-speech files keep their own speed.
    void SetSpeed(double speed);
    double Speed() { return movQelMovie().Rate(); }
    // "off", "replay" (while a replay plays), "loop" or "shadow".
    const char* DrillModeName() const;
    // Primed listening on: the transcript hides the lines of every turn not heard yet, its
    // actor name staying; off: every line shows. A turn counts as heard once a play of it (a
    // turn, a drill, a sentence of it, the compare model) has ended or moved on to the next
    // turn, or once Back/Forward stepped to it, whether primed listening is on or not; leaving
    // the lesson forgets what was heard. See All and printing show everything.
    void SetPrimed(bool on);
    // The turns whose lines the transcript hides, as the control reports them.
    std::vector<std::int32_t> HiddenTurns();
    // The practice keys of orvane-check's dump as a JSON object's text: "compare" {"step"},
    // "drill" {"mode", "remaining", "factor", "primed"}, "speed" (null while not loaded) and
    // "hiddenTurns". The Qt player's automation reads the same text from the view's window.
    std::string PracticeStateJson();
    Timer& DrillTimer() { return *DrillTimer_; }

    // ---- Navigation bar and toolbar (HostBars.cpp).
    void frmPavoNavigation_ButtonPress(const std::string& buttonName,
                                       const std::string& buttonIndex);
    void frmPavoNavigation_ButtonGotFocus(const std::string& buttonName,
                                          const std::string& buttonIndex);
    void frmPavoNavigation_ButtonLostFocus(const std::string& buttonName,
                                           const std::string& buttonIndex);
    void frmPavoToolbar_ButtonPress(const std::string& buttonName, const std::string& buttonIndex);
    void frmPavoToolbar_ButtonGotFocus(const std::string& buttonName,
                                       const std::string& buttonIndex);
    void frmPavoToolbar_ButtonLostFocus(const std::string& buttonName,
                                        const std::string& buttonIndex);

    // Raising the outward events.
    void RaiseNavigationClicked(const std::string& name);
    void RaiseToolbarClicked(const std::string& name);

  private:
    struct Adapters;
    void Load();
    void PlayCompareModel();
    // A recording was kept: it is the take of the turn it began in; the host is told.
    void TakeKept();
    // Tells the host that CurrentTurn is the learner's place now.
    void TellTurnReached(bool played);
    void StartDrillRun(DrillMode kind);
    // A play of the turn begins: it is heard when the play ends or moves on (EndHearing).
    void HearingTurn(std::int32_t turn);
    // heardThrough: the play ran to the turn's end (not cut short), and the host is told.
    void EndHearing(bool heardThrough = false);
    void TurnHeard(std::int32_t turn);
    // Hides what primed listening hides; after a text is loaded or heard turns are forgotten.
    void ApplyPrimed();
    void PlayDrillTurn();
    void FinishDrillRun();
    void FinishCompare();
    // Tells the tool's host the step the sequence is at.
    void AnnounceCompare();

    ControlFactory& factory_;
    ModuleState& module_;
    Events* events_ = nullptr;
    bool loaded_ = false;
    bool loading_ = false, unloadWanted_ = false;

    std::unique_ptr<ViewWindow> window_;
    std::unique_ptr<ButtonBarControl> frmPavo_, frmPavoSeeAll_, frmPavoNavigation_, frmPavoToolbar_;
    std::unique_ptr<VideoControl> movQelMovie_, QelMovie_;
    std::unique_ptr<RichTextControl> rtfText_;
    std::array<std::unique_ptr<RichTextControl>, 2> rtfTextBox_;
    std::unique_ptr<SliderControl> sldVideoSlider_;
    std::unique_ptr<SpeechRecorderControl> SR_;
    std::unique_ptr<RecorderPanelControl> Sr_Interface_;
    std::unique_ptr<LabelControl> lblPageNo_;
    std::unique_ptr<Timer> DelayTimer_, ExitTimer_, CompareTimer_, DrillTimer_;
    std::unique_ptr<Adapters> adapters_;
    // Continuous plays started so far (PlayVideoRange, a thumb release): StopVideo tells by it
    // that a play began during its pause.
    std::uint64_t playsStarted_ = 0;
    // The turns heard (indexed as SpeakerTable; short: not heard), and the turn a play is
    // sounding now (-1: none).
    std::vector<bool> heard_;
    std::int32_t hearing_ = -1;

    StartupState startup_;
    PlaybackState playback_;
    LinkState links_;
    RecordingState recording_;
    SeeAllState seeAll_;
    CompareState compare_;
    DrillState drills_;

    // Tests that must hold an area in a state no learner's path holds it in at that moment
    // (a guard a running handler holds, a page outside the table) reach it through this.
    friend struct ViewStateAccess;
};

}  // namespace orvane
