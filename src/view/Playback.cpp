// The playback controller: plays of the main clip, the transcript and slider that follow it,
// and the Play, Stop, Back and Forward states.
#include "controls/Platform.h"
#include "controls/SpeechRecorderControl.h"
#include "module/ModuleState.h"
#include "view/frmOrvane.h"

namespace orvane {

namespace {

const SpeakerRecord* TurnAt(const ModuleState& m, std::int32_t index) {
    const auto& turns = m.SpeakerTable;
    if (index < 0 || std::size_t(index) >= turns.size()) return nullptr;
    return &turns[std::size_t(index)];
}

std::int32_t TurnCount(const ModuleState& m) {
    return std::int32_t(m.SpeakerTable.size());
}

}  // namespace

bool frmOrvane::IsButtonDefined(const std::string& name) const {
    const auto& defined = module_.DefinedButtons;
    return defined && defined->Contains(name);
}

bool frmOrvane::Pause250() {
    playback_.DelayWaiting = true;
    DelayTimer().SetInterval(250);
    DelayTimer().SetEnabled(true);
    // A pause begun inside this one re-arms the same timer; both end at its tick. An unload
    // inside the pump takes the timer away, so the wait ends too.
    while (playback_.DelayWaiting && loaded_) GetPlatform().PumpEvents(true);
    return loaded_;
}

void frmOrvane::EndRecorderActivity(bool recordingFirst) {
    auto recording = [this] {
        return Sr_Interface().State() == PanelRecording || (SR().Status() & SrStatusRecording) != 0;
    };
    auto playing = [this] { return (SR().Status() & SrStatusPlaying) != 0; };
    if (recordingFirst) {
        if (recording())
            StopRecording();
        else if (playing())
            StopRecordingPlayback();
    } else {
        if (playing())
            StopRecordingPlayback();
        else if (recording())
            StopRecording();
    }
}

bool frmOrvane::StopVideo() {
    EndHearing();
    EndDrillRun();
    movQelMovie().Stop();
    std::uint64_t plays = playsStarted_;
    bool sentenceBefore = playback_.SentencePlaying;
    if (!Pause250()) return false;
    if (playsStarted_ != plays || (!sentenceBefore && playback_.SentencePlaying)) {
        // A play began during the pause (a Play press, a link click): it owns the clip, the
        // highlight and the buttons now, and winding them down would leave the clip playing
        // under a view that reads Stopped.
        playback_.KeepRecorderOnStop = false;
        return true;
    }
    rtfText().ClearHilights();
    playback_.SentencePlaying = false;
    if (playback_.KeepRecorderOnStop)
        playback_.KeepRecorderOnStop = false;
    else
        EndRecorderActivity(false);
    if (IsButtonDefined("btnVideoPlay"))
        frmPavo().SetButtonState("btnVideoPlay", ButtonEnabled, true);
    frmPavo().SetButtonState("btnVideoStop", ButtonDisabled, true);
    playback_.VideoState = VideoStopped;
    return true;
}

void frmOrvane::PlayVideoRange(double start, double end, PlayMode mode) {
    movQelMovie().EnableSignals(true);
    movQelMovie().SetPlayMode(mode);
    if (!movQelMovie().PlayRange(start, end, false)) return;
    ++playsStarted_;
    playback_.VideoState = VideoPlaying;
    frmPavo().SetButtonState("btnVideoPlay", ButtonDisabled, true);
    if (IsButtonDefined("btnVideoStop"))
        frmPavo().SetButtonState("btnVideoStop", ButtonEnabled, true);
}

void frmOrvane::PlayFromCurrentTurn() {
    if (DrillContinues()) return;
    EndRecorderActivity(true);
    if (!loaded_) return;
    if (playback_.CurrentTurn == -1) {
        if (sldVideoSlider().Value() != 0) {
            SetSliderQuietly(0);
            if (IsButtonDefined("btnVideoRew"))
                frmPavo().SetButtonState("btnVideoRew", ButtonDisabled, true);
            if (IsButtonDefined("btnVideoFwd"))
                frmPavo().SetButtonState("btnVideoFwd", ButtonEnabled, true);
        }
        PlayVideoRange(0.0, movQelMovie().Length(), PlayContinuous);
        return;
    }
    // A current turn outside the table (never made by the view itself) plays nothing.
    if (const SpeakerRecord* turn = TurnAt(module_, playback_.CurrentTurn))
        PlayVideoRange(turn->AVStart, movQelMovie().Length(), PlayContinuous);
}

void frmOrvane::StepTurn(int direction) {
    EndRecorderActivity(false);
    if (!loaded_) return;
    std::int32_t v = sldVideoSlider().Value();
    // The write raises the slider's change, which stops the clip and seeks to the new turn.
    if (direction > 0) {
        if (v < TurnCount(module_)) sldVideoSlider().SetValue(v + 1);
    } else {
        if (v > 1) sldVideoSlider().SetValue(v - 1);
    }
    if (!loaded_) return;
    // A turn stepped to shows its lines, as one heard does.
    TurnHeard(sldVideoSlider().Value() - 1);
    AutoRecordCheck();
}

void frmOrvane::UpdateStepButtons() {
    std::int32_t v = sldVideoSlider().Value();
    std::int32_t n = TurnCount(module_);
    ButtonBarControl& bar = frmPavo();
    auto enableIfAbove0 = [&](const char* name) {
        if (IsButtonDefined(name) && bar.GetButtonState(name) > 0)
            bar.SetButtonState(name, ButtonEnabled, true);
    };
    if (v <= 1) {
        if (IsButtonDefined("btnVideoRew") && bar.GetButtonState("btnVideoRew") != ButtonDisabled)
            bar.SetButtonState("btnVideoRew", ButtonDisabled, true);
        enableIfAbove0("btnVideoFwd");
    } else if (v < n) {
        enableIfAbove0("btnVideoRew");
        enableIfAbove0("btnVideoFwd");
    } else {
        enableIfAbove0("btnVideoRew");
        if (IsButtonDefined("btnVideoFwd")) bar.SetButtonState("btnVideoFwd", ButtonDisabled, true);
    }
}

void frmOrvane::BringTurnIntoSight(const SpeakerRecord& turn) {
    RichTextControl& text = rtfText();
    const std::int32_t first = text.FirstVisibleLine();
    // Not when it is on top already: a turn taller than the view stays where it is.
    if (turn.ActorLine == first) return;
    if (turn.LineEnd > text.LastVisibleLine() || turn.ActorLine < first)
        ScrollLines(text, turn.ActorLine - first);
}

void frmOrvane::AutoRecordCheck() {
    if (Sr_Interface().RecordModeOn() && Sr_Interface().MicOn()) StartRecording();
}

void frmOrvane::movQelMovie_SignalEvent(std::int32_t nEventNum) {
    // Signal numbers count from 1; a stray lower number names no turn and no end.
    if (nEventNum < 1) return;
    if (DrillIgnoresSignal(nEventNum)) return;
    playback_.SignalBusy = true;
    if (playback_.VideoState == VideoPlaying) {
        SetSliderQuietly(nEventNum);
        if (!loaded_) return;
    }
    playback_.CurrentTurn = nEventNum - 1;
    UpdateStepButtons();
    // A play moving on to the next turn, or to the clip's end, has played the one before it.
    if (playback_.VideoState == VideoPlaying) {
        if (hearing_ != playback_.CurrentTurn) EndHearing(true);
        if (TurnAt(module_, playback_.CurrentTurn)) HearingTurn(playback_.CurrentTurn);
    }

    if (const SpeakerRecord* turn = TurnAt(module_, playback_.CurrentTurn)) {
        RichTextControl& text = rtfText();
        // While playing, the turn's actor line becomes the top line.
        if (playback_.VideoState == VideoPlaying) {
            const std::int32_t first = text.FirstVisibleLine();
            if (turn->ActorLine != first) ScrollLines(text, turn->ActorLine - first);
        } else {
            BringTurnIntoSight(*turn);
        }
        // A play's first turn ends the selection of a link click or a slider move, and its
        // highlight goes with it: kept, it would show twice (a slider move selects the very
        // turn the play starts at) or beside the turn being spoken.
        if (playback_.VideoState == VideoPlaying && links_.SelectedLinkStart != -1) {
            links_.SelectedLinkStart = -1;
            links_.SelectionShown = false;
        }
        text.ClearHilights();
        text.Hilight(turn->HilightStart, turn->HilightEnd);
        TellTurnReached(playback_.VideoState == VideoPlaying);
        if (!loaded_) return;
    } else {
        // Any number past the last turn is the end of the clip.
        if (!StopVideo()) return;
        playback_.VideoState = VideoStopped;
        playback_.CurrentTurn = -1;
        TellTurnReached(true);
        if (!loaded_) return;
        AutoRecordCheck();
    }
    playback_.SignalBusy = false;
}

void frmOrvane::TellTurnReached(bool played) {
    if (events_) events_->TurnReached(playback_.CurrentTurn, played);
}

void frmOrvane::movQelMovie_Notify() {
    EndHearing(true);
    if (CompareStepEnded(false) || DrillStepEnded()) return;
    playback_.SentencePlaying = false;
    if (IsButtonDefined("btnVideoPlay"))
        frmPavo().SetButtonState("btnVideoPlay", ButtonEnabled, true);
    if (IsButtonDefined("btnVideoStop"))
        frmPavo().SetButtonState("btnVideoStop", ButtonDisabled, true);
    AutoRecordCheck();
    if (events_) events_->SentenceEnded();
}

}  // namespace orvane
