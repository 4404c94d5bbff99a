// Not written yet: each handler does nothing.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "view/frmOrvane.h"

namespace orvane {

void frmOrvane::sldVideoSlider_Change() { }
void frmOrvane::sldVideoSlider_Scroll() { }
void frmOrvane::sldVideoSlider_ThumbDown() { }
void frmOrvane::sldVideoSlider_ThumbUp() { }

}  // namespace orvane
