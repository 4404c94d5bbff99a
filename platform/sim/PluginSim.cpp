// The tool library on the simulated controls: every component gets its own control set, whose
// host window is SimPlatform::kHostWindow (a host of this library passes that handle to
// IToolTalk_Init).
#include "SimControlSet.h"
#include "tool/ComponentServer.h"

extern "C" {

int orvane_abi_version(void) {
    return ORVANE_PLUGIN_ABI_VERSION;
}

orvane::IToolTalk* orvane_create_component(const char* className) {
    return orvane::ComponentServer<orvane::SimControlSet>::Create(className);
}

void orvane_release_component(orvane::IToolTalk* component) {
    orvane::ComponentServer<orvane::SimControlSet>::Release(component);
}

}  // extern "C"
