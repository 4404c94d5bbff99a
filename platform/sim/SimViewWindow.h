// The view's window: a window of class "OrvaneView" in the platform's registry, made hidden,
// enabled and 0 by 0 twips; destroying the object destroys the window.
#pragma once

#include <utility>

#include "SimControl.h"
#include "controls/ViewWindow.h"

namespace orvane {

class SimViewWindow : public ViewWindow, public SimControl {
  public:
    SimViewWindow(SimControlSet& set, const std::string& name);
    ~SimViewWindow() override;

    WindowHandle Handle() const override { return handle_; }
    float Left() const override { return left_; }
    float Top() const override { return top_; }
    float Width() const override { return width_; }
    float Height() const override { return height_; }
    void SetLeft(float twips) override;
    void SetTop(float twips) override;
    void SetWidth(float twips) override;
    void SetHeight(float twips) override;
    void Move(float left, float top, float width, float height) override;
    bool Enabled() const override { return enabled_; }
    void SetEnabled(bool on) override;
    bool Visible() const override { return visible_; }
    void SetVisible(bool on) override;
    PicturePtr Picture() const override { return picture_; }
    void SetPicture(PicturePtr picture) override;
    void SetBackColor(std::int32_t colour) override;
    std::int32_t BackColor() const { return backColor_; }
    void SetStateSource(std::function<std::string()> source) override {
        stateSource_ = std::move(source);
    }
    // The view's state as its source makes it; empty when it has none.
    std::string State() const { return stateSource_ ? stateSource_() : std::string(); }

  private:
    WindowHandle handle_ = 0;
    float left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool enabled_ = true, visible_ = false;
    PicturePtr picture_;
    std::int32_t backColor_ = 0;
    std::function<std::string()> stateSource_;
};

}  // namespace orvane
