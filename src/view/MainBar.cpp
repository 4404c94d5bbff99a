// The main button bar: what each press does, the button cursor while the pointer is over a
// button, and ResetView, which puts the view back to its first state.
#include "controls/Platform.h"
#include "module/ModuleState.h"
#include "view/frmOrvane.h"

namespace orvane {

// Routes a press on the main bar by button name to the compare, drill, speed, video, text and
// audio code, swaps the pointer over enabled buttons, and puts the view back to its first state.
// The order of the tests matters: btnPrimed and btnCompare come before EndCompare, so priming
// leaves a comparison playing and StartCompare ends the old one itself, once its own checks pass.
// ResetView works on the same state as the presses: it ends what runs, clears that state and then,
// with a lesson loaded, brings the controls into line.
void frmOrvane::frmPavo_ButtonPress(const std::string& buttonName, const std::string&) {
    ButtonBarControl& bar = frmPavo();
    if (buttonName == "btnPrimed") {
        // Not a play: whatever plays goes on.
        SetPrimed(!drills_.Primed);
        return;
    }
    if (buttonName == "btnCompare") {
        StartCompare();
        return;
    }
    EndCompare();
    if (buttonName == "btnReplay") {
        ChooseDrill(DrillMode::Replay);
        return;
    }
    if (buttonName == "btnSlower" || buttonName == "btnFaster") {
        // A play already running keeps its speed; the next one takes the new one.
        SetSpeed(Speed() + (buttonName == "btnSlower" ? -0.05 : 0.05));
        return;
    }
    if (buttonName == "btnLoop" || buttonName == "btnShadow") {
        // The button chooses its drill, or ends it when it is the one chosen.
        const DrillMode mode = buttonName == "btnLoop" ? DrillMode::Loop : DrillMode::Shadow;
        // A drill stays chosen after its run has finished, so pressing btnLoop then switches the
        // loop off rather than running it again; btnShadow would change over to shadowing.
        ChooseDrill(drills_.Drill == mode ? DrillMode::Off : mode);
        return;
    }
    if (buttonName == "btnSeeAll") {
        // False means the press must go no further: the view may be gone after the stop's pause.
        if (!StopVideo()) return;
        ShowPage();
        UpdatePageLabel();
        LinkPageSentences();
        frmPavoSeeAll().SetVisible(true);
        frmPavoSeeAll().ZOrder(0);
        // From here StartCompare and StartDrillRun refuse to run, and the host's bars stop
        // QelMovie instead of calling StopVideo.
        seeAll_.SeeAllActive = true;
    } else if (buttonName == "btnVideoPlay") {
        PlayFromCurrentTurn();
    } else if (buttonName == "btnVideoStop") {
        if (!StopVideo()) return;
        AutoRecordCheck();
    } else if (buttonName == "btnVideoFwd") {
        StepTurn(+1);
    } else if (buttonName == "btnVideoRew") {
        StepTurn(-1);
    } else if (buttonName == "btnTextOff") {
        rtfText().SetVisible(false);
        // The pressed button exists, but its partner may not be defined, so only the partner is
        // looked up.
        if (IsButtonDefined("btnTextOn")) bar.SetButtonState("btnTextOn", ButtonEnabled, true);
        bar.SetButtonState("btnTextOff", ButtonDisabled, true);
    } else if (buttonName == "btnTextOn") {
        rtfText().SetVisible(true);
        bar.SetButtonState("btnTextOn", ButtonDisabled, true);
        if (IsButtonDefined("btnTextOff")) bar.SetButtonState("btnTextOff", ButtonEnabled, true);
    } else if (buttonName == "btnSlowAudio") {
        bar.SetButtonState("btnSlowAudio", ButtonDisabled, true);
        if (IsButtonDefined("btnNormAudio"))
            bar.SetButtonState("btnNormAudio", ButtonEnabled, true);
        playback_.AudioMode = AudioSlow;
    } else if (buttonName == "btnNormAudio") {
        bar.SetButtonState("btnNormAudio", ButtonDisabled, true);
        if (IsButtonDefined("btnSlowAudio"))
            bar.SetButtonState("btnSlowAudio", ButtonEnabled, true);
        playback_.AudioMode = AudioNormal;
    }
}

void frmOrvane::frmPavo_ButtonGotFocus(const std::string& buttonName, const std::string&) {
    ButtonGotFocusOn(frmPavo(), buttonName);
}

void frmOrvane::frmPavo_ButtonLostFocus(const std::string&, const std::string&) {
    ButtonLostFocusOn();
}

void frmOrvane::ButtonGotFocusOn(ButtonBarControl& bar, const std::string& buttonName) {
    const ModuleState& m = module_;
    if (m.ButtonCursorFile.empty()) return;
    // Over a disabled button the present pointer stays.
    if (bar.GetButtonState(buttonName) == ButtonDisabled) return;
    GetPlatform().SetPointer(PointerCustom, m.ButtonCursorPicture);
}

void frmOrvane::ButtonLostFocusOn() {
    // The same test as in ButtonGotFocusOn: with no button cursor the pointer was never changed,
    // so it is left alone.
    if (module_.ButtonCursorFile.empty()) return;
    GetPlatform().SetPointer(PointerDefault, nullptr);
}

void frmOrvane::ResetView() {
    // Both must run before the resets below, because they read the step and the turn to know which
    // play and timer to stop.
    EndCompare();
    EndDrillRun();
    // The next visit starts unheard.
    heard_.clear();
    // Set directly, since EndHearing would mark the turn as heard again.
    hearing_ = -1;
    playback_.Reset();
    links_.Reset();
    recording_.Reset();
    seeAll_.Reset();
    compare_.Reset();
    drills_.Reset();
    // Turn 0 sits at slider position 1, so 0 lies before the first turn.
    SetSliderQuietly(0);
    if (!loaded_) return;

    movQelMovie().Seek(0.0);

    ButtonBarControl& bar = frmPavo();
    if (!rtfText().Visible()) {
        rtfText().SetVisible(true);
        if (IsButtonDefined("btnTextOn")) bar.SetButtonState("btnTextOn", ButtonDisabled, true);
        if (IsButtonDefined("btnTextOff")) bar.SetButtonState("btnTextOff", ButtonEnabled, true);
    }
    if (playback_.AudioMode == AudioSlow) {
        if (IsButtonDefined("btnSlowAudio"))
            bar.SetButtonState("btnSlowAudio", ButtonEnabled, true);
        if (IsButtonDefined("btnNormAudio"))
            bar.SetButtonState("btnNormAudio", ButtonDisabled, true);
        playback_.AudioMode = AudioNormal;
    }
    if (seeAll_.SeeAllAudioMode == AudioSlow) {
        ButtonBarControl& seeAll = frmPavoSeeAll();
        if (IsButtonDefined("frmPavoSeeAll.btnNormAudio"))
            seeAll.SetButtonState("frmPavoSeeAll.btnNormAudio", ButtonDisabled, true);
        if (IsButtonDefined("frmPavoSeeAll.btnSlowAudio"))
            seeAll.SetButtonState("frmPavoSeeAll.btnSlowAudio", ButtonEnabled, true);
        seeAll_.SeeAllAudioMode = AudioNormal;
    }

    rtfText().ClearHilights();
    // heard_ is empty by now, so turns revealed during the last visit are hidden again.
    if (drills_.Primed) ApplyPrimed();
    // The last visible line is at least as far down as the first, so going up by it is enough to
    // reach the top.
    ScrollLines(rtfText(), -rtfText().LastVisibleLine());

    bar.SetButtonState("btnVideoFwd", ButtonEnabled, true);
    bar.SetButtonState("btnVideoRew", ButtonDisabled, true);
    bar.SetButtonState("btnVideoStop", ButtonDisabled, true);
    bar.SetButtonState("btnVideoPlay", ButtonEnabled, true);

    DeleteTempWav();
    // StartDrillRun calls StopVideo first unless it finds this state.
    playback_.VideoState = VideoStopped;
}

}  // namespace orvane
