// A host for tests: the simulated control set, an in-memory manager and one tool component on
// them, with the host's usual calls. Members are public; the tool goes first when the host
// does (it must not outlive the controls).
#pragma once

#include <memory>
#include <string>

#include "SimControlSet.h"
#include "SimManager.h"
#include "tool/COrvane.h"

namespace orvane {

struct SimHost {
    SimControlSet controls;
    std::shared_ptr<SimManager> manager = std::make_shared<SimManager>();
    std::shared_ptr<COrvane> tool = std::make_shared<COrvane>(controls);

    SimHost() { manager->AttachLog(&controls.Log()); }
    ~SimHost() { tool.reset(); }
    SimHost(const SimHost&) = delete;
    SimHost& operator=(const SimHost&) = delete;

    // IToolTalk_Init with the manager (or another object) and the host window.
    bool Init(HostObjectPtr object = nullptr, const std::string& toolId = "Orvane") {
        return tool->IToolTalk_Init(object ? object : manager, toolId,
                                    controls.Platform().HostWindow());
    }
    void Startup() { tool->IToolTalk_Startup(); }
    void Show() { tool->IToolTalk_Show(); }
    // Init, Startup; false when Init failed.
    bool Start() {
        if (!Init()) return false;
        Startup();
        return true;
    }

    SimPlatform& platform() { return controls.Platform(); }
    SimLog& log() { return controls.Log(); }
    frmOrvane& view() { return tool->View(); }
};

}  // namespace orvane
