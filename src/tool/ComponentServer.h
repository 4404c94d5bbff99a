// What a tool library's C entry points do, for any control set: each component gets a control
// set of its own, made with it and released after it. The control set's constructor must take
// no arguments. Components are released only through the library that made them.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "tool/COrvane.h"
#include "tool/Plugin.h"

namespace orvane {

template <typename ControlSet>
class ComponentServer {
  public:
    // A new component, or null for an unknown class name or when it cannot be made.
    static IToolTalk* Create(const char* className) {
        if (!className || std::string(className) != kComponentClassName) return nullptr;
        try {
            Component c;
            c.controls = std::make_unique<ControlSet>();
            c.tool = std::make_unique<COrvane>(*c.controls);
            IToolTalk* talk = c.tool.get();
            std::lock_guard<std::mutex> guard(Lock());
            Components().emplace(talk, std::move(c));
            return talk;
        } catch (...) {
            return nullptr;
        }
    }

    // Releases a component made by Create; anything else, or null, is ignored. Never throws.
    static void Release(IToolTalk* component) {
        if (!component) return;
        Component c;
        {
            std::lock_guard<std::mutex> guard(Lock());
            auto it = Components().find(component);
            if (it == Components().end()) return;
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

  private:
    struct Component {
        std::unique_ptr<ControlSet> controls;
        std::unique_ptr<COrvane> tool;  // goes before its controls
    };
    static std::mutex& Lock() {
        static std::mutex lock;
        return lock;
    }
    static std::map<IToolTalk*, Component>& Components() {
        static std::map<IToolTalk*, Component> components;
        return components;
    }
};

}  // namespace orvane
