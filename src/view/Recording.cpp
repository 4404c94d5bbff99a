// The learner's voice: recording into TempWavFile, playing it back, and the recorder's and
// panel's events.
//
// The recording goes only to TempWavFile (the recorder creates the file itself); nothing here
// writes or deletes it. ResetView and unload delete it.
#include "view/frmOrvane.h"

#include "util/FlagScope.h"

namespace orvane {

namespace {

// The view is leaving (a navigation press disabled it until the next Start): the microphone
// must not be opened again nor the learner's voice played.
// An unload inside a pause takes the controls away, which ends the view's business too.
bool Leaving(frmOrvane& view) {
    return !view.Loaded() || !view.Window().Enabled();
}

bool IsRecording(frmOrvane& view) {
    return view.Sr_Interface().State() == PanelRecording ||
           (view.SR().Status() & SrStatusRecording) != 0;
}

}  // namespace

bool frmOrvane::RetryLoop(const std::function<bool()>& attempt) {
    int count = 0;
    while (!links_.LinkBusy && !playback_.SentencePlaying && !Leaving(*this)) {
        if (attempt()) break;
        if (count >= 5) break;
        if (!Pause250()) return false;
        ++count;
        // The recorder is told before the fifth and sixth attempts that they are the last.
        if (count == 4) SR().SetRetryFlag(true);
    }
    SR().SetRetryFlag(false);
    return true;
}

void frmOrvane::StartRecording() {
    if ((SR().Status() & SrStatusRecording) != 0) return;
    if (recording_.TempWavFile.empty()) {
        Sr_Interface().SetNotice("Cannot record");
        return;
    }
    // The last step: an unload during the retries leaves nothing more to do.
    (void)RetryLoop([this] {
        if (!SR().Record(recording_.TempWavFile, 0)) return false;
        // A recording ends a playback without its event.
        Sr_Interface().SetPlaying(false);
        compare_.RecordingTurn = playback_.CurrentTurn;
        Sr_Interface().SetState(PanelRecording);
        return true;
    });
}

void frmOrvane::TakeKept() {
    compare_.TakeTurn = compare_.RecordingTurn;
    if (events_) events_->TakeRecorded(compare_.TakeTurn, recording_.TempWavFile);
}

void frmOrvane::StopRecording() {
    std::int32_t result = 0;
    SR().StopRecord(result);
    if (result == 1) {
        Sr_Interface().SetPlayAvailable(true);
        TakeKept();
    }
    Sr_Interface().SetState(PanelIdle);
    Sr_Interface().ResetDisplay();
}

void frmOrvane::StopRecordingPlayback() {
    SR().StopPlayback();
    Sr_Interface().SetPlaying(false);
    Sr_Interface().ResetDisplay();
}

void frmOrvane::SR_AudioLevel(std::int32_t /*nStatus*/, float fVolume) {
    Sr_Interface().SetLevel(fVolume);
}

void frmOrvane::SR_SpeechStarted(std::int32_t /*nStatus*/) {
    Sr_Interface().SetState(PanelSpeechHeard);
}

void frmOrvane::SR_RecordingFinished(std::int32_t nStatus, std::int32_t nReason) {
    FlagScope busy(recording_.RecordingIdle, false);
    // The learner saw "speech heard": a take that is gone must not vanish without a word.
    if (nStatus != 1 && nReason == SrReasonNotKept) Sr_Interface().SetNotice("Not kept: disk full");
    Sr_Interface().ResetDisplay();
    if (nStatus == 1) {
        Sr_Interface().SetPlayAvailable(true);
        TakeKept();
    }
    Sr_Interface().SetState(PanelIdle);
    // Recording goes on while the microphone is on; a recording that ends after the learner
    // (or a record mode switch) turned it off is not started again.
    if (!seeAll_.SeeAllActive && Sr_Interface().MicOn()) StartRecording();
}

void frmOrvane::SR_PlaybackFinished(std::int32_t /*nStatus*/, std::int32_t /*nReason*/) {
    Sr_Interface().SetPlaying(false);
    EndHearing(true);
    if (CompareStepEnded(true)) return;
    FlagScope busy(recording_.PlaybackIdle, false);
    if (seeAll_.SeeAllActive) return;
    Sr_Interface().ResetDisplay();
    if (IsButtonDefined("btnVideoPlay"))
        frmPavo().SetButtonState("btnVideoPlay", ButtonEnabled, true);
    if (IsButtonDefined("btnVideoStop"))
        frmPavo().SetButtonState("btnVideoStop", ButtonDisabled, true);
    if (Sr_Interface().MicOn()) StartRecording();
}

void frmOrvane::SR_Interface_PlayBackClicked() {
    EndCompare();
    if (!StopVideo()) return;
    if (IsRecording(*this)) StopRecording();
    (void)RetryLoop([this] {
        if (!SR().PlayFile(recording_.TempWavFile)) return false;
        Sr_Interface().SetPlaying(true);
        return true;
    });
}

void frmOrvane::SR_Interface_MicSwitchChanged(bool on) {
    EndCompare();
    if (!on) {
        if (IsRecording(*this)) StopRecording();
        return;
    }
    if (!StopVideo()) return;
    StartRecording();
}

void frmOrvane::SR_Interface_RecModeSwitchedOn(bool on) {
    EndCompare();
    // Either way the microphone goes off, so a recording that runs stops with it.
    if (!on || IsRecording(*this)) StopRecording();
    Sr_Interface().SetPlayAvailable(false);
    Sr_Interface().SetMicOn(false);
    Sr_Interface().SetState(PanelIdle);
}

}  // namespace orvane
