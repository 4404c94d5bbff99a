// Not written yet: each handler does nothing.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "view/frmOrvane.h"

namespace orvane {

void frmOrvane::Start() { }
void frmOrvane::Form_Load() { }
void frmOrvane::DelayTimer_Timer() { }
void frmOrvane::ExitTimer_Timer() { }
void frmOrvane::Form_Unload(std::int16_t& cancel) { }
void frmOrvane::DeleteTempWav() { }

}  // namespace orvane
