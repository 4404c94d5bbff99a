// The printing facility: prints an RTF text, asking the learner for a printer first.
#pragma once

#include <string>

#include "controls/Types.h"

namespace orvane {

class DocumentPrinter {
  public:
    virtual ~DocumentPrinter() = default;
    // Prints the RTF text (8-bit) with window as the owner of any dialog. Returns 0 when the
    // document was printed, non-zero when it was not (cancelled or failed).
    virtual int PrintDocString(WindowHandle window, const std::string& rtf) = 0;
};

}  // namespace orvane
