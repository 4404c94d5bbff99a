// Not written yet: each handler does nothing.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "view/frmOrvane.h"

namespace orvane {

void frmOrvane::frmPavo_ButtonPress(const std::string& buttonName, const std::string& buttonIndex) { }
void frmOrvane::frmPavo_ButtonGotFocus(const std::string& buttonName, const std::string& buttonIndex) { }
void frmOrvane::frmPavo_ButtonLostFocus(const std::string& buttonName, const std::string& buttonIndex) { }
void frmOrvane::ResetView() { }
void frmOrvane::ButtonGotFocusOn(ButtonBarControl& bar, const std::string& buttonName) { }
void frmOrvane::ButtonLostFocusOn() { }

}  // namespace orvane
