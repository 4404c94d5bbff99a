// Not written yet: each handler does nothing.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "view/frmOrvane.h"

namespace orvane {

bool frmOrvane::IsButtonDefined(const std::string& name) const { return false; }
void frmOrvane::Pause250() { }
void frmOrvane::StopVideo() { }
void frmOrvane::PlayVideoRange(double start, double end, std::int16_t mode) { }
void frmOrvane::PlayFromCurrentTurn() { }
void frmOrvane::StepTurn(int direction) { }
void frmOrvane::UpdateStepButtons() { }
void frmOrvane::AutoRecordCheck() { }
void frmOrvane::movQelMovie_SignalEvent(std::int16_t nEventNum) { }
void frmOrvane::movQelMovie_Notify() { }
void frmOrvane::EndRecorderActivity(bool recordingFirst) { }

}  // namespace orvane
