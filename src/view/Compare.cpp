// Record and compare: the model (the turn from the clip, or its slow-speech file in slow mode),
// then the learner's latest take of that turn, then the model again, with a short gap between.
//
// The sequence takes the end events of its own plays (the clip's Notify, the recorder's
// PlaybackFinished) so that they neither enable Play between the parts nor start a recording;
// any other action of the learner ends it first.
#include "controls/Platform.h"
#include "module/ModuleState.h"
#include "settings/SettingsReader.h"
#include "view/frmOrvane.h"

namespace orvane {

namespace {

constexpr int kCompareGapMs = 500;

// The slow-speech file of the turn's first sentence that has one, or empty.
std::string SlowFileOf(const ModuleState& m, std::int32_t turn) {
    for (const SentenceRecord& s : m.SentenceTable)
        if (s.TurnIndex == turn && !s.SlowAudio.empty()) return s.SlowAudio;
    return {};
}

}  // namespace

const char* frmOrvane::CompareStepName() const {
    switch (compare_.Step) {
        case CompareStep::Model:
            return "model";
        case CompareStep::Take:
            return "take";
        case CompareStep::ModelAgain:
            return "model-again";
        case CompareStep::Off:
            break;
    }
    return "off";
}

void frmOrvane::StartCompare() {
    if (!loaded_ || seeAll_.SeeAllActive || !Window().Enabled()) return;
    const auto& turns = module_.SpeakerTable;
    const std::int32_t turn = playback_.CurrentTurn >= 0 ? playback_.CurrentTurn : 0;
    if (std::size_t(turn) >= turns.size()) return;
    EndCompare();
    EndDrillRun();
    if (playback_.VideoState == VideoPlaying || playback_.SentencePlaying) {
        if (!StopVideo()) return;
    }
    EndRecorderActivity(true);
    if (!loaded_) return;

    // The turn becomes the current one, highlighted and in sight, as a click on it makes it.
    const SpeakerRecord& record = turns[std::size_t(turn)];
    playback_.CurrentTurn = turn;
    TellTurnReached(true);
    SetSliderQuietly(turn + 1);
    UpdateStepButtons();
    RichTextControl& text = rtfText();
    BringTurnIntoSight(record);
    text.ClearHilights();
    text.Hilight(record.HilightStart, record.HilightEnd);
    if (IsButtonDefined("btnVideoPlay"))
        frmPavo().SetButtonState("btnVideoPlay", ButtonDisabled, true);
    if (IsButtonDefined("btnVideoStop"))
        frmPavo().SetButtonState("btnVideoStop", ButtonEnabled, true);

    compare_.CompareTurn = turn;
    compare_.Step = CompareStep::Model;
    PlayCompareModel();
}

void frmOrvane::PlayCompareModel() {
    const SpeakerRecord& turn = module_.SpeakerTable[std::size_t(compare_.CompareTurn)];
    HearingTurn(compare_.CompareTurn);
    const std::string slow = playback_.AudioMode == AudioSlow
                                 ? SlowFileOf(module_, compare_.CompareTurn)
                                 : std::string();
    compare_.FromRecorder = !slow.empty();
    compare_.SlowFile.clear();
    if (compare_.FromRecorder) {
        movQelMovie().Seek(turn.AVStart);
        const std::string file = module_.AudioFolder + NameOnDisk(module_.AudioFolder, slow);
        if (SR().PlayFile(file)) {
            compare_.SlowFile = file;
            AnnounceCompare();
            return;
        }
        compare_.FromRecorder = false;
    }
    movQelMovie().EnableSignals(false);
    movQelMovie().SetPlayMode(PlaySentence);
    if (!movQelMovie().PlayRange(turn.AVStart, turn.AVEnd, true)) {
        FinishCompare();
        return;
    }
    AnnounceCompare();
}

void frmOrvane::AnnounceCompare() {
    if (!events_) return;
    CompareProgress progress;
    progress.step = CompareStepName();
    progress.turn = compare_.CompareTurn;
    if (compare_.Step != CompareStep::Off &&
        std::size_t(compare_.CompareTurn) < module_.SpeakerTable.size()) {
        const SpeakerRecord& turn = module_.SpeakerTable[std::size_t(compare_.CompareTurn)];
        if (compare_.SlowFile.empty()) {
            progress.clip = module_.ClipFile;
            progress.modelStart = turn.AVStart;
            progress.modelEnd = turn.AVEnd;
        }
        progress.slowFile = compare_.SlowFile;
        if (compare_.TakeTurn == compare_.CompareTurn) progress.take = recording_.TempWavFile;
    }
    events_->CompareStepChanged(progress);
}

bool frmOrvane::CompareStepEnded(bool fromRecorder) {
    if (compare_.Step == CompareStep::Off || compare_.Gap || fromRecorder != compare_.FromRecorder)
        return false;
    compare_.Gap = true;
    CompareTimer().SetInterval(kCompareGapMs);
    CompareTimer().SetEnabled(true);
    return true;
}

void frmOrvane::CompareTimer_Timer() {
    CompareTimer().SetEnabled(false);
    if (!compare_.Gap) return;
    compare_.Gap = false;
    switch (compare_.Step) {
        case CompareStep::Model:
            // Without a finished take of this turn there is nothing to compare with.
            if (compare_.TakeTurn == compare_.CompareTurn) {
                compare_.Step = CompareStep::Take;
                compare_.FromRecorder = true;
                if (SR().PlayFile(recording_.TempWavFile)) {
                    Sr_Interface().SetPlaying(true);
                    AnnounceCompare();
                    return;
                }
            }
            FinishCompare();
            return;
        case CompareStep::Take:
            compare_.Step = CompareStep::ModelAgain;
            PlayCompareModel();
            return;
        case CompareStep::ModelAgain:
        case CompareStep::Off:
            FinishCompare();
            return;
    }
}

void frmOrvane::FinishCompare() {
    compare_.Step = CompareStep::Off;
    compare_.Gap = false;
    if (IsButtonDefined("btnVideoPlay"))
        frmPavo().SetButtonState("btnVideoPlay", ButtonEnabled, true);
    if (IsButtonDefined("btnVideoStop"))
        frmPavo().SetButtonState("btnVideoStop", ButtonDisabled, true);
    AnnounceCompare();
    AutoRecordCheck();
}

void frmOrvane::EndCompare() {
    if (compare_.Step == CompareStep::Off) return;
    const bool fromRecorder = compare_.FromRecorder;
    compare_.Step = CompareStep::Off;
    compare_.Gap = false;
    CompareTimer().SetEnabled(false);
    // The part that plays stops; the action that ended the sequence sets the buttons.
    if (fromRecorder)
        StopRecordingPlayback();
    else
        movQelMovie().Stop();
    AnnounceCompare();
}

}  // namespace orvane
