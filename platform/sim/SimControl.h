// What every simulated control shares: its name, the set's log and platform, and the place
// and size fields. A control tells its set when it goes, so the set's lookups never dangle.
//
// Test drivers stand for the learner: they raise the control's events synchronously through
// its listener (the driver call is the event loop) and return false, raising nothing, when the
// learner could not reach the control: the view's window is disabled, or the control (or the
// button) is hidden or disabled. Every driver is logged with the op "Event.<name>" when it
// raises the event and "Refused.<name>" when it does not.
#pragma once

#include <string>
#include <vector>

#include "SimLog.h"

namespace orvane {

class SimControlSet;
class SimPlatform;

class SimControl {
  public:
    SimControl(SimControlSet& set, std::string name);
    virtual ~SimControl();
    SimControl(const SimControl&) = delete;
    SimControl& operator=(const SimControl&) = delete;
    const std::string& Name() const { return name_; }
    // The bar the control was made in ("" for none): a hidden bar hides what it holds.
    void SetContainer(std::string bar) { container_ = std::move(bar); }

  protected:
    void Call(const std::string& op, std::vector<std::string> args = {}) const;
    SimPlatform& Sim() const;
    SimLog& Log() const;
    // True when the view's window is enabled (or there is no view) and the control's bar is
    // visible; logs a refusal otherwise.
    bool Reachable(const std::string& event, bool controlReachable = true) const;
    template <typename T>
    static std::string Arg(T v) {
        return SimLog::Arg(v);
    }

    SimControlSet& set_;
    std::string name_;
    std::string container_;
};

// Top, Left, Width and Height for any control interface that has them (the unit is the
// interface's).
template <class Interface>
class SimPlaced : public Interface, public SimControl {
  public:
    using SimControl::SimControl;
    float Top() const override { return top_; }
    float Left() const override { return left_; }
    float Width() const override { return width_; }
    float Height() const override { return height_; }
    void SetTop(float v) override {
        Call("SetTop", {Arg(v)});
        top_ = v;
    }
    void SetLeft(float v) override {
        Call("SetLeft", {Arg(v)});
        left_ = v;
    }
    void SetWidth(float v) override {
        Call("SetWidth", {Arg(v)});
        width_ = v;
    }
    void SetHeight(float v) override {
        Call("SetHeight", {Arg(v)});
        height_ = v;
    }

  protected:
    float top_ = 0, left_ = 0, width_ = 0, height_ = 0;
};

}  // namespace orvane
