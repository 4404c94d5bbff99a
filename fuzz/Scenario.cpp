// The checker's scenario language: the bytes as a scenario, run on a small lesson shown on the
// simulated controls. A line it cannot read is an author's error (reported, the run stops);
// anything else the lesson does must not crash, hang or leak.
#include <sstream>

#include "FuzzCourse.h"
#include "Scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvane;
    if (size > 16 * 1024) return 0;
    SimHost host;
    fuzz::PrepareLesson(*host.manager, {"VIDEO clip.wav", "ACTOR Anna", "TEXT Good morning!",
                                        "AVSTART 0.2", "AVEND 0.9", "SLOWAUDIO a.wav", "ACTOR Ben",
                                        "TEXT Fine, thanks.", "AVSTART 1.1", "AVEND 2.5"});
    if (!host.Init()) return 0;
    fuzz::HostCall([&] { host.Startup(); });
    fuzz::HostCall([&] { host.Show(); });
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream out, err;
    fuzz::HostCall([&] {
        RunScenario(*host.tool, host.controls, *host.manager, in, out, err, size % 2 == 0);
    });
    return 0;
}
