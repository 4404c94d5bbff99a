// The tool library on the simulated controls: every component gets its own control set, whose
// host window is SimPlatform::kHostWindow (a host of this library passes that handle to
// IToolTalk_Init).
#include <map>
#include <memory>
#include <mutex>

#include "SimControlSet.h"
#include "tool/COrvane.h"
#include "tool/Plugin.h"

namespace {

struct Component {
    std::unique_ptr<orvane::SimControlSet> controls;
    std::unique_ptr<orvane::COrvane> tool;  // goes before its controls
};

std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}

std::map<orvane::IToolTalk*, Component>& Components() {
    static std::map<orvane::IToolTalk*, Component> components;
    return components;
}

}  // namespace

extern "C" {

int orvane_abi_version(void) {
    return ORVANE_PLUGIN_ABI_VERSION;
}

orvane::IToolTalk* orvane_create_component(const char* className) {
    if (!className || std::string(className) != orvane::kComponentClassName) return nullptr;
    try {
        Component c;
        c.controls = std::make_unique<orvane::SimControlSet>();
        c.tool = std::make_unique<orvane::COrvane>(*c.controls);
        orvane::IToolTalk* talk = c.tool.get();
        std::lock_guard<std::mutex> guard(Lock());
        Components().emplace(talk, std::move(c));
        return talk;
    } catch (...) {
        return nullptr;
    }
}

void orvane_release_component(orvane::IToolTalk* component) {
    if (!component) return;
    Component c;
    {
        std::lock_guard<std::mutex> guard(Lock());
        auto it = Components().find(component);
        if (it == Components().end()) return;  // not ours, or released already
        c = std::move(it->second);
        Components().erase(it);
    }
    try {
        c.tool.reset();
        c.controls.reset();
    } catch (...) {
        // A release never throws back into the host.
    }
}

}  // extern "C"
