// The lesson script: the bytes as a script file, decoded and split into lines as a host does,
// loaded at Startup on the simulated controls and then played a little.
#include "FuzzCourse.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvane;
    if (size > 64 * 1024) return 0;
    SimHost host;
    fuzz::PrepareLesson(*host.manager, fuzz::Lines(data, size));
    if (host.Init()) fuzz::PlayALittle(host);
    return 0;
}
