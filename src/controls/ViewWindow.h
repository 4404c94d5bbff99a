// The lesson view's own window (the form frmOrvane): the top-level window that holds every
// control and that the tool embeds in the host's client area.
#pragma once

#include <functional>
#include <string>

#include "controls/Types.h"

namespace orvane {

class ViewWindow {
  public:
    virtual ~ViewWindow() = default;

    // The window's handle for the platform's window calls (never 0 once created).
    virtual WindowHandle Handle() const = 0;

    // Outer place and size, in twips, relative to the parent window. Move sets all four at once.
    virtual float Left() const = 0;
    virtual float Top() const = 0;
    virtual float Width() const = 0;
    virtual float Height() const = 0;
    virtual void SetLeft(float twips) = 0;
    virtual void SetTop(float twips) = 0;
    virtual void SetWidth(float twips) = 0;
    virtual void SetHeight(float twips) = 0;
    virtual void Move(float left, float top, float width, float height) = 0;

    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool on) = 0;
    virtual bool Visible() const = 0;
    virtual void SetVisible(bool on) = 0;

    // The wallpaper drawn behind the controls (may be null).
    virtual PicturePtr Picture() const = 0;
    virtual void SetPicture(PicturePtr picture) = 0;
    virtual void SetBackColor(std::int32_t colour) = 0;

    // Where test tools read the view's own state (a JSON object's text, made when asked); the
    // window shows nothing of it. Empty: none.
    virtual void SetStateSource(std::function<std::string()> source) = 0;
};

}  // namespace orvane
