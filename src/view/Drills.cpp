// Listen-and-repeat drills on speaker turns: a replay of the current turn, a loop of it, and
// shadowing (turn after turn, each followed by a pause to repeat it in).
//
// A drill's plays are turn plays (signals on, the turn highlighted and scrolled to the top);
// the drill takes the end of each (the clip's Notify) and waits on its own timer. The chosen
// drill stays chosen when a run ends: Play then runs it again from the current turn.
#include <algorithm>
#include <cmath>

#include "controls/Platform.h"
#include "tool/Module.h"
#include "view/frmOrvane.h"

namespace orvane {

namespace {

constexpr double kShadowPauseExtraMs = 500;

}  // namespace

const char* frmOrvane::DrillModeName() const {
    if (drillRun_ == DrillMode::Replay) return "replay";
    switch (Drill) {
        case DrillMode::Loop:
            return "loop";
        case DrillMode::Shadow:
            return "shadow";
        case DrillMode::Replay:
        case DrillMode::Off:
            break;
    }
    return "off";
}

void frmOrvane::ChooseDrill(DrillMode mode) {
    if (!loaded_) return;
    if (mode == DrillMode::Replay) {
        // A replay is an action, not a choice: the chosen drill stays.
        StartDrillRun(DrillMode::Replay);
        return;
    }
    Drill = mode;
    if (mode == DrillMode::Off) {
        // The run ends now, as Stop ends it: its play stops and the buttons say so.
        if (DrillTurn < 0) return;
        const bool playing = !drillWaiting_;
        EndDrillRun();
        if (playing) movQelMovie().Stop();
        VideoState = VideoStopped;
        if (IsButtonDefined("btnVideoPlay"))
            frmPavo().SetButtonState("btnVideoPlay", ButtonEnabled, true);
        if (IsButtonDefined("btnVideoStop"))
            frmPavo().SetButtonState("btnVideoStop", ButtonDisabled, true);
        return;
    }
    StartDrillRun(mode);
}

void frmOrvane::SetLoopPlays(std::int32_t plays, std::int32_t gapMs) {
    LoopPlays = std::clamp<std::int32_t>(plays, 0, 10);
    LoopGapMs = std::clamp<std::int32_t>(gapMs, 0, 60000);
}

void frmOrvane::SetShadowFactor(double factor) {
    ShadowFactor = std::clamp(factor, 0.5, 3.0);
}

void frmOrvane::StartDrillRun(DrillMode kind) {
    if (SeeAllActive || !Window().Enabled()) return;
    const std::int32_t turns = std::int32_t(Module().SpeakerTable.size());
    if (turns == 0) return;
    EndCompare();
    if (VideoState != VideoStopped || SentencePlaying) {
        StopVideo();
        if (!loaded_) return;
    }
    EndDrillRun();
    drillRun_ = kind;
    DrillTurn = CurrentTurn >= 0 && CurrentTurn < turns ? CurrentTurn : 0;
    LoopRemaining = kind == DrillMode::Loop ? LoopPlays : 0;
    PlayDrillTurn();
}

void frmOrvane::PlayDrillTurn() {
    EndRecorderActivity(true);
    if (!loaded_ || DrillTurn < 0) return;
    const SpeakerRecord turn = Module().SpeakerTable[std::size_t(DrillTurn)];
    drillWaiting_ = false;
    SelectionShown = false;
    movQelMovie().EnableSignals(true);
    movQelMovie().SetPlayMode(PlayContinuous);
    if (!movQelMovie().PlayRange(turn.AVStart, turn.AVEnd, true)) {
        EndDrillRun();
        return;
    }
    ++playsStarted_;
    VideoState = VideoPlaying;
    frmPavo().SetButtonState("btnVideoPlay", ButtonDisabled, true);
    if (IsButtonDefined("btnVideoStop"))
        frmPavo().SetButtonState("btnVideoStop", ButtonEnabled, true);
}

void frmOrvane::SetSpeed(double speed) {
    if (!loaded_ || std::isnan(speed)) return;
    const double stepped = std::clamp(std::round(speed * 20.0) / 20.0, 0.5, 1.5);
    movQelMovie().SetRate(stepped);
    QelMovie().SetRate(stepped);
}

void frmOrvane::ApplyDrillDefaults() {
    DrillDefaults d = Module().LessonDrill;
    d.Over(Module().CourseDrill);
    if (d.factor) SetShadowFactor(*d.factor);
    if (d.loopPlays || d.gapMs)
        SetLoopPlays(d.loopPlays.value_or(LoopPlays), d.gapMs.value_or(LoopGapMs));
    if (d.speed) SetSpeed(*d.speed);
    if (d.mode) {
        Drill = *d.mode == DrillChoice::Loop     ? DrillMode::Loop
                : *d.mode == DrillChoice::Shadow ? DrillMode::Shadow
                                                 : DrillMode::Off;
    }
}

bool frmOrvane::DrillIgnoresSignal(std::int32_t signalNumber) const {
    // A drill plays one turn at a time: the signal of the turn after it, lying at its end, and
    // the clip's end are not reached by the drill.
    return DrillTurn >= 0 && !drillWaiting_ && signalNumber != DrillTurn + 1;
}

bool frmOrvane::DrillStepEnded() {
    if (DrillTurn < 0 || drillWaiting_) return false;
    VideoState = VideoStopped;
    const SpeakerRecord turn = Module().SpeakerTable[std::size_t(DrillTurn)];
    double waitMs = 0;
    switch (drillRun_) {
        case DrillMode::Loop:
            if (LoopPlays > 0 && --LoopRemaining <= 0) {
                FinishDrillRun();
                return true;
            }
            waitMs = LoopGapMs;
            break;
        case DrillMode::Shadow: {
            const double unitMs = movQelMovie().TimeFormat() == 1 ? 1.0 : 1000.0;
            const double heardMs = (turn.AVEnd - turn.AVStart) * unitMs / Speed();
            waitMs = ShadowFactor * std::max(0.0, heardMs) + kShadowPauseExtraMs;
            break;
        }
        case DrillMode::Replay:
        case DrillMode::Off:
            FinishDrillRun();
            return true;
    }
    drillWaiting_ = true;
    DrillTimer().SetInterval(std::int32_t(std::lround(waitMs)));
    DrillTimer().SetEnabled(true);
    // In the pause Play goes on at once and Stop ends the run.
    if (IsButtonDefined("btnVideoPlay"))
        frmPavo().SetButtonState("btnVideoPlay", ButtonEnabled, true);
    // The learner repeats in the pause: with record mode and microphone on, it is recorded.
    if (drillRun_ == DrillMode::Shadow) AutoRecordCheck();
    return true;
}

void frmOrvane::DrillTimer_Timer() {
    DrillTimer().SetEnabled(false);
    if (DrillTurn < 0 || !drillWaiting_) return;
    drillWaiting_ = false;
    if (drillRun_ == DrillMode::Shadow) {
        if (DrillTurn + 1 >= std::int32_t(Module().SpeakerTable.size())) {
            FinishDrillRun();
            return;
        }
        ++DrillTurn;
    }
    PlayDrillTurn();
}

bool frmOrvane::DrillContinues() {
    if (DrillTurn >= 0 && drillWaiting_) {
        // Play in a pause goes on at once.
        DrillTimer().SetEnabled(false);
        DrillTimer_Timer();
        return true;
    }
    if (DrillTurn >= 0 || (Drill != DrillMode::Loop && Drill != DrillMode::Shadow)) return false;
    StartDrillRun(Drill);
    return true;
}

void frmOrvane::FinishDrillRun() {
    const bool shadow = drillRun_ == DrillMode::Shadow;
    EndDrillRun();
    VideoState = VideoStopped;
    if (IsButtonDefined("btnVideoPlay"))
        frmPavo().SetButtonState("btnVideoPlay", ButtonEnabled, true);
    if (IsButtonDefined("btnVideoStop"))
        frmPavo().SetButtonState("btnVideoStop", ButtonDisabled, true);
    // A shadowing run ends with the learner's last repetition, which the pause recorded.
    if (!shadow) AutoRecordCheck();
}

void frmOrvane::EndDrillRun() {
    if (DrillTurn < 0 && drillRun_ == DrillMode::Off) return;
    DrillTurn = -1;
    drillRun_ = DrillMode::Off;
    drillWaiting_ = false;
    LoopRemaining = 0;
    if (loaded_) DrillTimer().SetEnabled(false);
}

}  // namespace orvane
