// The lesson view: the tool's one window, its controls and all of its event handling.
//
// The behaviour is split one file per area: Startup.cpp (load, start, timers, unload),
// Playback.cpp (the clip and the transcript that follows it), MainBar.cpp (the main buttons and
// ResetView), TranscriptLinks.cpp, Slider.cpp, Recording.cpp, SeeAll.cpp (pages and printing)
// and HostBars.cpp (the navigation bar and the toolbar).
//
// Everything runs on the user-interface thread. Several operations pump events while they wait
// (the 250 ms pause, the exit timer, the retry loop), so any handler may run inside another;
// the flags below (LinkBusy, SliderEventsOn, SignalBusy, PlaybackIdle, RecordingIdle,
// DelayWaiting) guard those points.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/ControlFactory.h"
#include "controls/TempFile.h"
#include "controls/ViewControls.h"
#include "host/ToolManager.h"

namespace orvane {

struct ModuleState;
struct SpeakerRecord;

// How the view's layout fits its window: drawn `scale` times its size, its top-left corner at
// (originX, originY) pixels of the window.
struct ViewFit {
    double scale = 1.0;
    double originX = 0.0, originY = 0.0;
};

// VideoState values.
enum : std::int32_t { VideoStopped = -1, VideoPlaying = 0, VideoHeld = 1 };
// AudioMode and SeeAllAudioMode values: a sentence plays from its own slow-speech file, or from
// the clip at its speed.
enum : std::int32_t { AudioSlow = 0, AudioNormal = 1 };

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

    // ---- View state (public so that the tool's loaders, the checker and tests can read it).
    // Start-up.
    bool ViewStarted = false;                      // Start has run once since the load
    CursorHandle ArrowCursor = 0, WaitCursor = 0;  // the standard cursors, loaded at Form_Load
    std::string PendingNavButton;                  // the navigation press the exit timer hands on
    std::unique_ptr<CTempFile> TempFileMaker;      // makes the name of the learner's recording
    std::string TempWavFile;                       // the learner's recording ("" none to be had)
    // Playback.
    std::int32_t VideoState = VideoStopped;  // stopped, playing, or held by the slider's thumb
    std::int32_t CurrentTurn = -1;           // the turn the view is at; -1 the clip's start
    double SavedPosition = 0;                // where a play held by the thumb goes on from
    bool SliderEventsOn = true;              // false while the view moves the slider itself
    bool SentencePlaying = false;            // a clicked sentence plays from the clip
    std::int32_t SelectedLinkStart = -1, SelectedLinkEnd = 0;  // the link last clicked; -1 none
    bool SelectionShown = false;                               // that link's highlight is shown
    bool DelayWaiting = false;                                 // Pause250 waits for the delay timer
    bool KeepRecorderOnStop = false;  // the next StopVideo leaves the recorder alone
    bool SignalBusy = false;          // a signal's handler runs
    // Main bar.
    std::int32_t AudioMode = AudioNormal, SeeAllAudioMode = AudioNormal;  // sentence speed
    bool SeeAllActive = false;  // the See-All view is shown
    // Links.
    bool LinkBusy = false;                      // a link click's handler runs: others are ignored
    CursorHandle TranscriptReplacedCursor = 0;  // the cursor a link cursor replaced
    // Recording: false while the recorder's finished handler (playback, recording) runs.
    bool PlaybackIdle = true, RecordingIdle = true;
    // See-All.
    std::int32_t CurrentPage = 0;                     // the page shown, from 0
    std::int32_t BoxSelStart = -1, BoxSelEnd = 0;     // the link last clicked in a box; -1 none
    std::int16_t BoxSelIndex = 0;                     // the box it lies in
    bool BoxSelectionShown = false;                   // its highlight is shown
    std::array<CursorHandle, 2> BoxReplacedCursor{};  // per box, the cursor a link cursor replaced
    // Compare.
    enum class CompareStep { Off, Model, Take, ModelAgain };
    // The part of the compare sequence that plays, or that has just ended during the gap.
    CompareStep CompareState = CompareStep::Off;
    std::int32_t CompareTurn = -1;    // the turn being compared
    std::string compareSlowFile_;     // the slow-speech file the model plays from; empty: the clip
    std::int32_t RecordingTurn = -1;  // the current turn when the latest recording began
    std::int32_t TakeTurn = -1;       // the turn TempWavFile's finished recording is of; -1 none
    // Drills.
    enum class DrillMode { Off, Replay, Loop, Shadow };
    DrillMode Drill = DrillMode::Off;  // the drill chosen (Loop or Shadow; Off: plain plays)
    std::int32_t LoopPlays = 3;        // plays of a loop, 1 to 10; 0: until Stop
    std::int32_t LoopGapMs = 1000;     // the pause between two plays of a loop
    std::int32_t LoopRemaining = 0;    // plays of the running loop left, the one playing counted
    double ShadowFactor = 1.5;         // shadowing's pause: factor x the turn as heard + 500 ms
    std::int32_t DrillTurn = -1;       // the turn a running drill plays or pauses after; -1 none
    bool Primed = false;               // primed listening: a turn's lines show once heard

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
    void EndHearing();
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
    // The compare sequence waits between two parts; its part plays through the recorder.
    bool compareGap_ = false, compareFromRecorder_ = false;
    // The kind of drill running (Off: none), and whether it is in a pause.
    DrillMode drillRun_ = DrillMode::Off;
    bool drillWaiting_ = false;
    // The turns heard (indexed as SpeakerTable; short: not heard), and the turn a play is
    // sounding now (-1: none).
    std::vector<bool> heard_;
    std::int32_t hearing_ = -1;
};

}  // namespace orvane
