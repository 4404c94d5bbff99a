// The page label: keeps its caption, font object (by reference), colour, place and visibility.
#pragma once

#include <optional>

#include "SimControl.h"
#include "controls/LabelControl.h"

namespace orvane {

// Each setter logs through Call first and only then stores the value, so a test can read the last
// state from the label and the order of changes from the log.
class SimLabel : public SimPlaced<LabelControl> {
  public:
    SimLabel(SimControlSet& set, const std::string& name) : SimPlaced(set, name) {}
    FontPtr Font() const { return font_; }
    Colour ForeColor() const { return fore_; }
    std::optional<std::int32_t> LastZOrder() const { return zOrder_; }

    void SetFont(FontPtr font) override {
        // The font is described while the parameter still holds it, since the move below empties
        // it. A null font is accepted and logged as (none).
        Call("SetFont", {font ? font->Name + " " + Arg(font->Size) : std::string("(none)")});
        font_ = std::move(font);
    }
    void SetForeColor(Colour c) override {
        Call("SetForeColor", {Arg(c)});
        fore_ = c;
    }
    bool Visible() const override { return visible_; }
    void SetVisible(bool on) override {
        Call("SetVisible", {Arg(on)});
        visible_ = on;
    }
    void ZOrder(std::int32_t position) override {
        Call("ZOrder", {Arg(position)});
        zOrder_ = position;
    }
    std::string Caption() const override { return caption_; }
    void SetCaption(const std::string& text) override {
        Call("SetCaption", {text});
        caption_ = text;
    }

  private:
    FontPtr font_;
    Colour fore_ = 0;
    bool visible_ = true;
    // Empty until the first ZOrder call, which tells "never ordered" apart from position 0.
    std::optional<std::int32_t> zOrder_;
    std::string caption_;
};

}  // namespace orvane
