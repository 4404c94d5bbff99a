// A text label (the See-All page label lblPageNo). Place and size in twips inside its bar.
#pragma once

#include <cstdint>
#include <string>

#include "controls/Types.h"

namespace orvane {

class LabelControl {
  public:
    virtual ~LabelControl() = default;
    virtual float Top() const = 0;
    virtual float Left() const = 0;
    virtual float Width() const = 0;
    virtual float Height() const = 0;
    virtual void SetTop(float v) = 0;
    virtual void SetLeft(float v) = 0;
    virtual void SetWidth(float v) = 0;
    virtual void SetHeight(float v) = 0;
    // The label keeps the font object by reference; later changes to it show at the next draw.
    virtual void SetFont(FontPtr font) = 0;
    virtual void SetForeColor(Colour c) = 0;
    virtual bool Visible() const = 0;
    virtual void SetVisible(bool on) = 0;
    virtual void ZOrder(std::int32_t position) = 0;
    virtual std::string Caption() const = 0;
    virtual void SetCaption(const std::string& text) = 0;
};

}  // namespace orvane
