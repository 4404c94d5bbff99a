// The lesson view's state, one struct per area. The view's own files change it; the tool, the
// checker and tests read it through the view's const accessors (frmOrvane::Playback() ...).
//
// Each field's default is its value when the view is loaded (Form_Load starts the areas of a
// window afresh, all but compare and drills, whose choices outlive a window). Each area's Reset
// puts back what a new visit of the lesson starts from (ResetView calls them): the running part
// goes, the learner's choices and what only a load renews stay.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "controls/TempFile.h"
#include "controls/Types.h"

namespace orvane {

// VideoState values.
enum : std::int32_t { VideoStopped = -1, VideoPlaying = 0, VideoHeld = 1 };
// AudioMode and SeeAllAudioMode values: a sentence plays from its own slow-speech file, or from
// the clip at its speed.
enum : std::int32_t { AudioSlow = 0, AudioNormal = 1 };

// Start-up (Startup.cpp): nothing of it goes at a new visit.
struct StartupState {
    bool ViewStarted = false;                      // Start has run once since the load
    CursorHandle ArrowCursor = 0, WaitCursor = 0;  // the standard cursors, loaded at each Start
    std::string PendingNavButton;                  // the navigation press the exit timer hands on
};

// The clip and the transcript that follows it (Playback.cpp, Slider.cpp).
struct PlaybackState {
    std::int32_t VideoState = VideoStopped;  // stopped, playing, or held by the slider's thumb
    std::int32_t CurrentTurn = -1;           // the turn the view is at; -1 the clip's start
    double SavedPosition = 0;                // where a play held by the thumb goes on from
    bool SliderEventsOn = true;              // false while the view moves the slider itself
    bool SentencePlaying = false;            // a clicked sentence plays from the clip
    bool DelayWaiting = false;               // Pause250 waits for the delay timer
    bool KeepRecorderOnStop = false;         // the next StopVideo leaves the recorder alone
    bool SignalBusy = false;                 // a signal's handler runs
    // The main bar's sentence speed; ResetView sets it back with its buttons.
    std::int32_t AudioMode = AudioNormal;

    // Stopped at the clip's start; where a held play would go on, and the slider's guard, stay.
    void Reset() {
        VideoState = VideoStopped;
        CurrentTurn = -1;
        SentencePlaying = false;
        DelayWaiting = false;
        KeepRecorderOnStop = false;
        SignalBusy = false;
    }
};

// The transcript's links (TranscriptLinks.cpp).
struct LinkState {
    std::int32_t SelectedLinkStart = -1, SelectedLinkEnd = 0;  // the link last clicked; -1 none
    bool SelectionShown = false;                               // that link's highlight is shown
    bool LinkBusy = false;                      // a link click's handler runs: others are ignored
    CursorHandle TranscriptReplacedCursor = 0;  // the cursor a link cursor replaced

    // No link chosen, none shown, none busy.
    void Reset() {
        SelectedLinkStart = -1;
        SelectionShown = false;
        LinkBusy = false;
    }
};

// The learner's recording (Recording.cpp).
struct RecordingState {
    // False while the recorder's finished handler (playback, recording) runs.
    bool PlaybackIdle = true, RecordingIdle = true;
    std::unique_ptr<CTempFile> TempFileMaker;  // makes the name of the learner's recording
    std::string TempWavFile;                   // the learner's recording ("" none to be had)

    // Both handlers idle; the recording's name stays (ResetView deletes its file).
    void Reset() { PlaybackIdle = RecordingIdle = true; }
};

// The See-All view: its pages and boxes (SeeAll.cpp).
struct SeeAllState {
    bool SeeAllActive = false;                        // the See-All view is shown
    std::int32_t SeeAllAudioMode = AudioNormal;       // its sentence speed (reset with buttons)
    std::int32_t CurrentPage = 0;                     // the page shown, from 0
    std::int32_t BoxSelStart = -1, BoxSelEnd = 0;     // the link last clicked in a box; -1 none
    std::int16_t BoxSelIndex = 0;                     // the box it lies in
    bool BoxSelectionShown = false;                   // its highlight is shown
    std::array<CursorHandle, 2> BoxReplacedCursor{};  // per box, the cursor a link cursor replaced

    // Not shown, at the first page, no box highlight.
    void Reset() {
        SeeAllActive = false;
        CurrentPage = 0;
        BoxSelectionShown = false;
    }
};

// Record and compare (Compare.cpp).
enum class CompareStep { Off, Model, Take, ModelAgain };
struct CompareState {
    // The part of the compare sequence that plays, or that has just ended during the gap.
    CompareStep Step = CompareStep::Off;
    std::int32_t CompareTurn = -1;    // the turn being compared
    std::string SlowFile;             // the slow-speech file the model plays from; empty: the clip
    bool Gap = false;                 // the sequence waits between two parts
    bool FromRecorder = false;        // the part that plays is the recorder's (the take)
    std::int32_t RecordingTurn = -1;  // the current turn when the latest recording began
    std::int32_t TakeTurn = -1;       // the turn TempWavFile's finished recording is of; -1 none

    // No sequence, and no take belongs to a turn.
    void Reset() {
        Step = CompareStep::Off;
        Gap = false;
        RecordingTurn = TakeTurn = -1;
    }
};

// The learner's drills and primed listening (Drills.cpp).
enum class DrillMode { Off, Replay, Loop, Shadow };
struct DrillState {
    DrillMode Drill = DrillMode::Off;  // the drill chosen (Loop or Shadow; Off: plain plays)
    std::int32_t LoopPlays = 3;        // plays of a loop, 1 to 10; 0: until Stop
    std::int32_t LoopGapMs = 1000;     // the pause between two plays of a loop
    double ShadowFactor = 1.5;         // shadowing's pause: factor x the turn as heard + 500 ms
    bool Primed = false;               // primed listening: a turn's lines show once heard
    // The running drill.
    DrillMode Running = DrillMode::Off;  // the kind of drill running (Off: none)
    bool Waiting = false;                // it is in a pause
    std::int32_t LoopRemaining = 0;      // plays of the running loop left, the one playing counted
    std::int32_t DrillTurn = -1;         // the turn a running drill plays or pauses after; -1 none

    // No drill runs; the choices stay.
    void Reset() {
        Running = DrillMode::Off;
        Waiting = false;
        LoopRemaining = 0;
        DrillTurn = -1;
    }
};

}  // namespace orvane
