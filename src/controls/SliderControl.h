// The position slider sldVideoSlider. Place and size in twips inside the main bar.
#pragma once

#include <cstdint>

#include "controls/Types.h"

namespace orvane {

class SliderControl {
  public:
    class Events {
      public:
        virtual ~Events() = default;
        // The value changed: raised synchronously inside SetValue when the value differs, and
        // from the event loop when the learner moves the slider.
        virtual void Change() = 0;
        // The thumb is being dragged (from the event loop).
        virtual void Scroll() = 0;
        virtual void ThumbDown() = 0;
        virtual void ThumbUp() = 0;
    };
    virtual ~SliderControl() = default;
    virtual void SetEvents(Events* events) = 0;

    virtual float Top() const = 0;
    virtual float Left() const = 0;
    virtual float Width() const = 0;
    virtual float Height() const = 0;
    virtual void SetTop(float v) = 0;
    virtual void SetLeft(float v) = 0;
    virtual void SetWidth(float v) = 0;
    virtual void SetHeight(float v) = 0;
    virtual bool Visible() const = 0;
    virtual void SetVisible(bool on) = 0;
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool on) = 0;
    virtual void SetBorderStyle(float style) = 0;
    virtual void SetForeColor(Colour c) = 0;
    virtual void SetBackColor(Colour c) = 0;

    // The scale runs from 0 to Max. SetValue clamps to it.
    virtual std::int32_t Value() const = 0;
    virtual void SetValue(std::int32_t v) = 0;
    virtual std::int32_t Max() const = 0;
    virtual void SetMax(std::int32_t v) = 0;
};

}  // namespace orvane
