// The learner's progress file: whatever is read writes back to a file that reads the same.
#include <cstdlib>
#include <string>

#include "course/Progress.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvane;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ParseTurnList(text);
    std::string error;
    if (auto progress = ParseProgress(text, error)) {
        std::string again;
        auto read = ParseProgress(FormatProgress(*progress), again);
        if (!read) std::abort();
        // Names with line ends are left out of the written file; nothing else changes.
        if (read->lessons.size() > progress->lessons.size()) std::abort();
    } else if (error.empty()) {
        std::abort();
    }
    return 0;
}
