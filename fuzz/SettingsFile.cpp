// The whole settings file: read by the manager as a host reads settings.ini, applied through
// IToolTalk_Init, then a small lesson started and played a little.
#include "FuzzCourse.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvane;
    if (size > 64 * 1024) return 0;
    SimHost host;
    fuzz::FillCourse(*host.manager);
    host.manager->LoadSettingsText(
        DecodeCourseText(std::string_view(reinterpret_cast<const char*>(data), size)));
    host.manager->SetScript({"VIDEO clip.wav", "ACTOR Anna", "TEXT Good morning!", "AVSTART 0.5",
                             "AVEND 1.2", "SLOWAUDIO a.wav", "ACTOR Ben", "TEXT Hello [CT tip].",
                             "AVSTART 1.5", "AVEND 2.5", "RESOPEN Help,h.htm"});
    if (host.Init()) fuzz::PlayALittle(host);
    return 0;
}
