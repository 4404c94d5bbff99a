// Listen-and-repeat drills on speaker turns: a replay of the current turn, a loop of it, and
// shadowing (turn after turn, each followed by a pause to repeat it in).
//
// A drill's plays are turn plays (signals on, the turn highlighted and scrolled to the top);
// the drill takes the end of each (the clip's Notify) and waits on its own timer. The chosen
// drill stays chosen when a run ends: Play then runs it again from the current turn.
#include <algorithm>
#include <charconv>
#include <cmath>

#include "controls/Platform.h"
#include "module/ModuleState.h"
#include "view/frmOrvane.h"

namespace orvane {

namespace {

constexpr double kShadowPauseExtraMs = 500;

// A number as orvane-check's JSON writes it: the shortest text that reads back the same, with
// ".0" on a whole number.
std::string JsonNumber(double v) {
    if (!std::isfinite(v)) return "null";
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    std::string text(buf, ec == std::errc() ? end : buf);
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

}  // namespace

const char* frmOrvane::DrillModeName() const {
    if (drills_.Running == DrillMode::Replay) return "replay";
    switch (drills_.Drill) {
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
    drills_.Drill = mode;
    if (mode == DrillMode::Off) {
        // The run ends now, as Stop ends it: its play stops and the buttons say so.
        if (drills_.DrillTurn < 0) return;
        const bool playing = !drills_.Waiting;
        EndDrillRun();
        if (playing) movQelMovie().Stop();
        playback_.VideoState = VideoStopped;
        if (IsButtonDefined("btnVideoPlay"))
            frmPavo().SetButtonState("btnVideoPlay", ButtonEnabled, true);
        if (IsButtonDefined("btnVideoStop"))
            frmPavo().SetButtonState("btnVideoStop", ButtonDisabled, true);
        return;
    }
    StartDrillRun(mode);
}

void frmOrvane::SetLoopPlays(std::int32_t plays, std::int32_t gapMs) {
    drills_.LoopPlays = std::clamp<std::int32_t>(plays, 0, 10);
    drills_.LoopGapMs = std::clamp<std::int32_t>(gapMs, 0, 60000);
}

void frmOrvane::SetShadowFactor(double factor) {
    drills_.ShadowFactor = std::clamp(factor, 0.5, 3.0);
}

void frmOrvane::StartDrillRun(DrillMode kind) {
    if (seeAll_.SeeAllActive || !Window().Enabled()) return;
    const std::int32_t turns = std::int32_t(module_.SpeakerTable.size());
    if (turns == 0) return;
    EndCompare();
    if (playback_.VideoState != VideoStopped || playback_.SentencePlaying) {
        if (!StopVideo()) return;
    }
    EndDrillRun();
    drills_.Running = kind;
    drills_.DrillTurn =
        playback_.CurrentTurn >= 0 && playback_.CurrentTurn < turns ? playback_.CurrentTurn : 0;
    drills_.LoopRemaining = kind == DrillMode::Loop ? drills_.LoopPlays : 0;
    PlayDrillTurn();
}

void frmOrvane::PlayDrillTurn() {
    EndRecorderActivity(true);
    if (!loaded_ || drills_.DrillTurn < 0) return;
    const SpeakerRecord turn = module_.SpeakerTable[std::size_t(drills_.DrillTurn)];
    drills_.Waiting = false;
    links_.SelectionShown = false;
    movQelMovie().EnableSignals(true);
    movQelMovie().SetPlayMode(PlayContinuous);
    if (!movQelMovie().PlayRange(turn.AVStart, turn.AVEnd, true)) {
        EndDrillRun();
        return;
    }
    HearingTurn(drills_.DrillTurn);
    ++playsStarted_;
    playback_.VideoState = VideoPlaying;
    frmPavo().SetButtonState("btnVideoPlay", ButtonDisabled, true);
    if (IsButtonDefined("btnVideoStop"))
        frmPavo().SetButtonState("btnVideoStop", ButtonEnabled, true);
}

void frmOrvane::SetSpeed(double speed) {
    if (!loaded_ || std::isnan(speed)) return;
    const double stepped = SteppedSpeed(speed);
    movQelMovie().SetRate(stepped);
    QelMovie().SetRate(stepped);
}

void frmOrvane::ApplyDrillDefaults() {
    DrillDefaults d = module_.LessonDrill;
    d.Over(module_.CourseDrill);
    if (d.factor) SetShadowFactor(*d.factor);
    if (d.loopPlays || d.gapMs)
        SetLoopPlays(d.loopPlays.value_or(drills_.LoopPlays), d.gapMs.value_or(drills_.LoopGapMs));
    if (d.speed) SetSpeed(*d.speed);
    if (d.primed) SetPrimed(*d.primed);
    if (d.mode) {
        drills_.Drill = *d.mode == DrillChoice::Loop     ? DrillMode::Loop
                        : *d.mode == DrillChoice::Shadow ? DrillMode::Shadow
                                                         : DrillMode::Off;
    }
}

bool frmOrvane::DrillIgnoresSignal(std::int32_t signalNumber) const {
    // A drill plays one turn at a time: the signal of the turn after it, lying at its end, and
    // the clip's end are not reached by the drill.
    return drills_.DrillTurn >= 0 && !drills_.Waiting && signalNumber != drills_.DrillTurn + 1;
}

bool frmOrvane::DrillStepEnded() {
    if (drills_.DrillTurn < 0 || drills_.Waiting) return false;
    playback_.VideoState = VideoStopped;
    const SpeakerRecord turn = module_.SpeakerTable[std::size_t(drills_.DrillTurn)];
    double waitMs = 0;
    switch (drills_.Running) {
        case DrillMode::Loop:
            if (drills_.LoopPlays > 0 && --drills_.LoopRemaining <= 0) {
                FinishDrillRun();
                return true;
            }
            waitMs = drills_.LoopGapMs;
            break;
        case DrillMode::Shadow: {
            const double unitMs = movQelMovie().TimeFormat() == 1 ? 1.0 : 1000.0;
            const double heardMs = (turn.AVEnd - turn.AVStart) * unitMs / Speed();
            waitMs = drills_.ShadowFactor * std::max(0.0, heardMs) + kShadowPauseExtraMs;
            break;
        }
        case DrillMode::Replay:
        case DrillMode::Off:
            FinishDrillRun();
            return true;
    }
    drills_.Waiting = true;
    DrillTimer().SetInterval(std::int32_t(std::lround(waitMs)));
    DrillTimer().SetEnabled(true);
    // In the pause Play goes on at once and Stop ends the run.
    if (IsButtonDefined("btnVideoPlay"))
        frmPavo().SetButtonState("btnVideoPlay", ButtonEnabled, true);
    // The learner repeats in the pause: with record mode and microphone on, it is recorded.
    if (drills_.Running == DrillMode::Shadow) AutoRecordCheck();
    return true;
}

void frmOrvane::DrillTimer_Timer() {
    DrillTimer().SetEnabled(false);
    if (drills_.DrillTurn < 0 || !drills_.Waiting) return;
    drills_.Waiting = false;
    if (drills_.Running == DrillMode::Shadow) {
        if (drills_.DrillTurn + 1 >= std::int32_t(module_.SpeakerTable.size())) {
            FinishDrillRun();
            return;
        }
        ++drills_.DrillTurn;
    }
    PlayDrillTurn();
}

bool frmOrvane::DrillContinues() {
    if (drills_.DrillTurn >= 0 && drills_.Waiting) {
        // Play in a pause goes on at once.
        DrillTimer().SetEnabled(false);
        DrillTimer_Timer();
        return true;
    }
    if (drills_.DrillTurn >= 0 ||
        (drills_.Drill != DrillMode::Loop && drills_.Drill != DrillMode::Shadow))
        return false;
    StartDrillRun(drills_.Drill);
    return true;
}

void frmOrvane::FinishDrillRun() {
    const bool shadow = drills_.Running == DrillMode::Shadow;
    EndDrillRun();
    playback_.VideoState = VideoStopped;
    if (IsButtonDefined("btnVideoPlay"))
        frmPavo().SetButtonState("btnVideoPlay", ButtonEnabled, true);
    if (IsButtonDefined("btnVideoStop"))
        frmPavo().SetButtonState("btnVideoStop", ButtonDisabled, true);
    // A shadowing run ends with the learner's last repetition, which the pause recorded.
    if (!shadow) AutoRecordCheck();
}

void frmOrvane::EndDrillRun() {
    if (drills_.DrillTurn < 0 && drills_.Running == DrillMode::Off) return;
    drills_.Reset();
    if (loaded_) DrillTimer().SetEnabled(false);
}

// ---- Primed listening.

void frmOrvane::SetPrimed(bool on) {
    if (drills_.Primed == on) return;
    drills_.Primed = on;
    if (loaded_) ApplyPrimed();
}

void frmOrvane::HearingTurn(std::int32_t turn) {
    if (hearing_ != turn) EndHearing();
    hearing_ = turn;
}

void frmOrvane::EndHearing(bool heardThrough) {
    const std::int32_t turn = hearing_;
    hearing_ = -1;
    if (turn < 0) return;
    TurnHeard(turn);
    if (heardThrough && events_ && std::size_t(turn) < module_.SpeakerTable.size())
        events_->TurnPlayed(turn);
}

void frmOrvane::TurnHeard(std::int32_t turn) {
    const auto& turns = module_.SpeakerTable;
    if (turn < 0 || std::size_t(turn) >= turns.size()) return;
    if (heard_.size() < turns.size()) heard_.resize(turns.size(), false);
    if (heard_[std::size_t(turn)]) return;
    heard_[std::size_t(turn)] = true;
    if (drills_.Primed && loaded_) {
        const SpeakerRecord& t = turns[std::size_t(turn)];
        rtfText().ShowText(t.HilightStart, t.HilightEnd);
    }
}

void frmOrvane::ApplyPrimed() {
    RichTextControl& text = rtfText();
    text.ShowText(0, text.TextLength());
    if (!drills_.Primed) return;
    const auto& turns = module_.SpeakerTable;
    // A turn whose lines were not found keeps the range of the turn before it: it hides
    // nothing, and nothing before the turn (the actor names) is ever hidden.
    std::int32_t shownTo = 0;
    for (std::size_t i = 0; i < turns.size(); ++i) {
        const SpeakerRecord& t = turns[i];
        if (t.HilightStart < shownTo || t.HilightEnd <= t.HilightStart) continue;
        shownTo = t.HilightEnd;
        if (i < heard_.size() && heard_[i]) continue;
        text.HideText(t.HilightStart, t.HilightEnd);
    }
}

std::vector<std::int32_t> frmOrvane::HiddenTurns() {
    std::vector<std::int32_t> hidden;
    if (!loaded_) return hidden;
    RichTextControl& text = rtfText();
    const auto& turns = module_.SpeakerTable;
    for (std::size_t i = 0; i < turns.size(); ++i) {
        const SpeakerRecord& t = turns[i];
        if (t.HilightEnd > t.HilightStart && text.TextHidden(t.HilightStart))
            hidden.push_back(std::int32_t(i));
    }
    return hidden;
}

std::string frmOrvane::PracticeStateJson() {
    std::string out = "{\"compare\": {\"step\": \"";
    out += CompareStepName();
    out += "\"}, \"drill\": {\"mode\": \"";
    out += DrillModeName();
    out += "\", \"remaining\": " + std::to_string(drills_.LoopRemaining);
    out += ", \"factor\": " + JsonNumber(drills_.ShadowFactor);
    out += std::string(", \"primed\": ") + (drills_.Primed ? "true" : "false") + "}";
    out += ", \"speed\": " + (loaded_ ? JsonNumber(Speed()) : std::string("null"));
    out += ", \"hiddenTurns\": [";
    bool first = true;
    for (std::int32_t turn : HiddenTurns()) {
        if (!first) out += ", ";
        out += std::to_string(turn);
        first = false;
    }
    out += "]}";
    return out;
}

}  // namespace orvane
