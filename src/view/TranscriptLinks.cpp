// Not written yet: each handler does nothing.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "view/frmOrvane.h"

namespace orvane {

void frmOrvane::rtfText_LinkEnter(std::int32_t userId, std::int16_t linkType, std::int32_t start, std::int32_t end) { }
void frmOrvane::rtfText_LinkLeave(std::int32_t userId, std::int16_t linkType, std::int32_t start, std::int32_t end) { }
void frmOrvane::rtfText_LinkClick(std::int32_t userId, std::int16_t linkType, std::int32_t start, std::int32_t end, std::int16_t button) { }

}  // namespace orvane
