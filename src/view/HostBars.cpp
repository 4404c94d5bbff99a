// Not written yet: each handler does nothing.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "view/frmOrvane.h"

namespace orvane {

void frmOrvane::frmPavoNavigation_ButtonPress(const std::string& buttonName, const std::string& buttonIndex) { }
void frmOrvane::frmPavoNavigation_ButtonGotFocus(const std::string& buttonName, const std::string& buttonIndex) { }
void frmOrvane::frmPavoNavigation_ButtonLostFocus(const std::string& buttonName, const std::string& buttonIndex) { }
void frmOrvane::frmPavoToolbar_ButtonPress(const std::string& buttonName, const std::string& buttonIndex) { }
void frmOrvane::frmPavoToolbar_ButtonGotFocus(const std::string& buttonName, const std::string& buttonIndex) { }
void frmOrvane::frmPavoToolbar_ButtonLostFocus(const std::string& buttonName, const std::string& buttonIndex) { }

}  // namespace orvane
