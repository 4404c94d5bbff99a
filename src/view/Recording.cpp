// Not written yet: each handler does nothing.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "view/frmOrvane.h"

namespace orvane {

void frmOrvane::StartRecording() { }
void frmOrvane::RetryLoop(const std::function<bool()>& attempt) { }
void frmOrvane::StopRecording() { }
void frmOrvane::StopRecordingPlayback() { }
void frmOrvane::SR_AudioLevel(std::int32_t nStatus, float fVolume) { }
void frmOrvane::SR_SpeechStarted(std::int32_t nStatus) { }
void frmOrvane::SR_RecordingFinished(std::int32_t nStatus, std::int32_t nReason) { }
void frmOrvane::SR_PlaybackFinished(std::int32_t nStatus, std::int32_t nReason) { }
void frmOrvane::SR_Interface_PlayBackClicked() { }
void frmOrvane::SR_Interface_MicSwitchChanged(bool on) { }
void frmOrvane::SR_Interface_RecModeSwitchedOn(bool on) { }

}  // namespace orvane
