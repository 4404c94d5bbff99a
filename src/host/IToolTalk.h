// The interface a host drives the tool through. Calls come on the user-interface thread.
// Failures return to the host as ToolError (or the exception a manager call threw), except
// from IToolTalk_Init, which answers false instead.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "host/ToolManager.h"

namespace orvane {

// An optional argument of IToolTalk_Move: a number, or a text that must read as one.
using MoveValue = std::optional<std::variant<double, std::string>>;

class IToolTalk : public virtual HostObject {
  public:
    virtual std::string IToolTalk_ID() const = 0;
    // mgr must carry the ToolManager interface; parentHwnd is the host window that holds a
    // child of class "MDIClient" for the view.
    virtual bool IToolTalk_Init(HostObjectPtr mgr, const std::string& toolId,
                                std::uint32_t parentHwnd) = 0;
    // Loads the lesson (the first time) and shows it. The load runs events as it goes; a host
    // that handles them must keep the tool alive until Startup returns. Inside such an event,
    // Startup and Show do nothing (the load shows the lesson at its end) and Shutdown stops the
    // load: Startup then returns having shown nothing.
    virtual void IToolTalk_Startup() = 0;
    virtual void IToolTalk_Shutdown() = 0;
    // All four in twips; an omitted value keeps the window's present one. A size other than
    // the one the settings lay the view out at scales the whole view to fit it (aspect kept,
    // centred); the view is then laid out again at that scale.
    virtual void IToolTalk_Move(float left, const MoveValue& top = std::nullopt,
                                const MoveValue& width = std::nullopt,
                                const MoveValue& height = std::nullopt) = 0;
    virtual float IToolTalk_Left() const = 0;
    virtual float IToolTalk_Top() const = 0;
    virtual float IToolTalk_Width() const = 0;
    virtual float IToolTalk_Height() const = 0;
    virtual void IToolTalk_SetLeft(float twips) = 0;
    virtual void IToolTalk_SetTop(float twips) = 0;
    virtual void IToolTalk_SetWidth(float twips) = 0;
    virtual void IToolTalk_SetHeight(float twips) = 0;
    virtual void IToolTalk_Show() = 0;
    virtual void IToolTalk_Hide() = 0;
    virtual bool IToolTalk_NavEnabled(const std::string& name) const = 0;
    virtual void IToolTalk_SetNavEnabled(const std::string& name, bool on) = 0;
    virtual bool IToolTalk_ToolbarEnabled(const std::string& name) const = 0;
    virtual void IToolTalk_SetToolbarEnabled(const std::string& name, bool on) = 0;
};

}  // namespace orvane
