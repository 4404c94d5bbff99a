// The position slider. Value runs from 0 to Max (default 10); SetValue and LearnerSet clamp to
// that range and raise Change synchronously when the value differs. A new Max that is below
// the value pulls the value down without raising Change.
#pragma once

#include "SimControl.h"
#include "controls/SliderControl.h"

namespace orvane {

class SimSlider : public SimPlaced<SliderControl> {
  public:
    SimSlider(SimControlSet& set, const std::string& name) : SimPlaced(set, name) {}

    // ---- Test drivers (refused while the slider is hidden or disabled). LearnerSet moves the
    // slider to v (clamped) and raises Change when the value differs.
    bool LearnerSet(std::int32_t v);
    bool ThumbDown();
    bool Drag();  // raises Scroll
    bool ThumbUp();

    Colour ForeColor() const { return fore_; }
    Colour BackColor() const { return back_; }
    float BorderStyle() const { return border_; }

    void SetEvents(Events* events) override { events_ = events; }
    bool Visible() const override { return visible_; }
    void SetVisible(bool on) override;
    bool Enabled() const override { return enabled_; }
    void SetEnabled(bool on) override;
    void SetBorderStyle(float style) override;
    void SetForeColor(Colour c) override;
    void SetBackColor(Colour c) override;
    std::int32_t Value() const override { return value_; }
    void SetValue(std::int32_t v) override;
    std::int32_t Max() const override { return max_; }
    void SetMax(std::int32_t v) override;

  private:
    bool Raise(const std::string& event, void (Events::*handler)());
    Events* events_ = nullptr;
    bool visible_ = true, enabled_ = true;
    float border_ = 0;
    Colour fore_ = 0, back_ = 0;
    std::int32_t value_ = 0, max_ = 10;
};

}  // namespace orvane
