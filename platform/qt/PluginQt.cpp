// The tool library on the Qt controls: every component gets its own control set. The host must
// have made its QApplication first, and passes IToolTalk_Init the handle it set as the
// property "orvaneWindowHandle" on its window (that window's QMdiArea takes the view).
#include <map>
#include <memory>
#include <mutex>

#include <QApplication>

#include "QtControlSet.h"
#include "tool/COrvane.h"
#include "tool/Plugin.h"

namespace {

struct Component {
    std::unique_ptr<orvane::QtControlSet> controls;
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
    if (!QApplication::instance()) return nullptr;  // the Qt controls need the host's application
    try {
        Component c;
        c.controls = std::make_unique<orvane::QtControlSet>();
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
