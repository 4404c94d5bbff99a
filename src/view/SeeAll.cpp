// Not written yet: each handler does nothing.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "view/frmOrvane.h"

namespace orvane {

void frmOrvane::ShowPage() { }
void frmOrvane::UpdatePageLabel() { }
void frmOrvane::LinkPageSentences() { }
void frmOrvane::frmPavoSeeAll_ButtonPress(const std::string& buttonName, const std::string& buttonIndex) { }
void frmOrvane::frmPavoSeeAll_ButtonGotFocus(const std::string& buttonName, const std::string& buttonIndex) { }
void frmOrvane::frmPavoSeeAll_ButtonLostFocus(const std::string& buttonName, const std::string& buttonIndex) { }
void frmOrvane::rtfTextBox_LinkEnter(std::int16_t index, std::int32_t userId, std::int16_t linkType, std::int32_t start, std::int32_t end) { }
void frmOrvane::rtfTextBox_LinkLeave(std::int16_t index, std::int32_t userId, std::int16_t linkType, std::int32_t start, std::int32_t end) { }
void frmOrvane::rtfTextBox_LinkClick(std::int16_t index, std::int32_t userId, std::int16_t linkType, std::int32_t start, std::int32_t end, std::int16_t button) { }
void frmOrvane::QelMovie_Notify() { }

}  // namespace orvane
