// The lesson view's window on a QWidget. Place and size are kept in twips and shown in pixels
// (twips over the platform's twips per pixel); when the view is an MDI subwindow of the host,
// its subwindow is moved and sized. The wallpaper is drawn from the layout's top-left corner at
// the view's scale (the platform's), over the back colour, which fills the whole window.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "controls/ViewWindow.h"

class QWidget;

namespace orvane {

class QtPlatform;

class QtViewWindow : public ViewWindow {
  public:
    explicit QtViewWindow(QtPlatform& platform);
    ~QtViewWindow() override;
    QWidget* Widget() const;

    WindowHandle Handle() const override { return handle_; }
    float Left() const override;
    float Top() const override;
    float Width() const override;
    float Height() const override;
    void SetLeft(float twips) override;
    void SetTop(float twips) override;
    void SetWidth(float twips) override;
    void SetHeight(float twips) override;
    void Move(float left, float top, float width, float height) override;
    bool Enabled() const override;
    void SetEnabled(bool on) override;
    bool Visible() const override;
    void SetVisible(bool on) override;
    PicturePtr Picture() const override { return picture_; }
    void SetPicture(PicturePtr picture) override;
    void SetBackColor(std::int32_t colour) override;
    // Read by the window's probe: query("state").
    void SetStateSource(std::function<std::string()> source) override {
        stateSource_ = std::move(source);
    }

  private:
    class Surface;
    void Apply();

    QtPlatform& platform_;
    std::unique_ptr<Surface> widget_;
    WindowHandle handle_ = 0;
    float left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    PicturePtr picture_;
    std::function<std::string()> stateSource_;
};

}  // namespace orvane
