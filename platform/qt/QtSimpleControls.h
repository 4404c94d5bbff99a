// The page label on QLabel and the position slider on QSlider. Both are children of their
// bar's widget; place and size in twips, shown in pixels through the platform's factors.
#pragma once

#include <memory>
#include <string>

#include "controls/LabelControl.h"
#include "controls/SliderControl.h"

class QColor;
class QWidget;
class QSlider;

namespace orvane {

class QtPlatform;

// Keeps a control's place in twips and shows it on its widget in pixels, at the view's scale;
// the widget's own font (and its children's, which inherit it) follows the scale too.
class TwipsGeometry {
  public:
    TwipsGeometry(QtPlatform& platform, QWidget* widget) : platform_(platform), widget_(widget) {}
    float Left() const { return left_; }
    float Top() const { return top_; }
    float Width() const { return width_; }
    float Height() const { return height_; }
    void SetLeft(float v) {
        left_ = v;
        Apply();
    }
    void SetTop(float v) {
        top_ = v;
        Apply();
    }
    void SetWidth(float v) {
        width_ = v < 0 ? 0 : v;
        Apply();
    }
    void SetHeight(float v) {
        height_ = v < 0 ? 0 : v;
        Apply();
    }
    void Apply();

  private:
    QtPlatform& platform_;
    QWidget* widget_;
    float left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    double fontScale_ = 1.0;
    double basePoints_ = 0;  // the font's size at scale 1
};

class QtLabel : public LabelControl {
  public:
    QtLabel(QtPlatform& platform, QWidget* parent, const std::string& name);
    ~QtLabel() override;
    QWidget* Widget() const;

    float Top() const override { return geometry_.Top(); }
    float Left() const override { return geometry_.Left(); }
    float Width() const override { return geometry_.Width(); }
    float Height() const override { return geometry_.Height(); }
    void SetTop(float v) override { geometry_.SetTop(v); }
    void SetLeft(float v) override { geometry_.SetLeft(v); }
    void SetWidth(float v) override { geometry_.SetWidth(v); }
    void SetHeight(float v) override { geometry_.SetHeight(v); }
    void SetFont(FontPtr font) override;
    void SetForeColor(Colour c) override;
    bool Visible() const override;
    void SetVisible(bool on) override;
    void ZOrder(std::int32_t position) override;
    std::string Caption() const override;
    void SetCaption(const std::string& text) override;

  private:
    class View;
    std::unique_ptr<View> label_;
    TwipsGeometry geometry_;
};

// Change is raised synchronously inside SetValue when the value differs, and when the learner
// lets go of a dragged thumb or moves the slider with a key (the thumb's track does not raise
// Change while it is dragged: Scroll does). A left click on the track grabs the thumb at the
// value under the pointer: ThumbDown, then, when the button is let go, ThumbUp and Change, as
// for a drag. While the slider has the keyboard focus the arrow, page, Home and End keys move
// it, and shortcuts of the window on those keys do not fire.
class QtSlider : public SliderControl {
  public:
    QtSlider(QtPlatform& platform, QWidget* parent, const std::string& name);
    ~QtSlider() override;
    QWidget* Widget() const;

    void SetEvents(Events* events) override { events_ = events; }
    float Top() const override { return geometry_.Top(); }
    float Left() const override { return geometry_.Left(); }
    float Width() const override { return geometry_.Width(); }
    float Height() const override { return geometry_.Height(); }
    void SetTop(float v) override { geometry_.SetTop(v); }
    void SetLeft(float v) override { geometry_.SetLeft(v); }
    void SetWidth(float v) override { geometry_.SetWidth(v); }
    void SetHeight(float v) override { geometry_.SetHeight(v); }
    bool Visible() const override;
    void SetVisible(bool on) override;
    bool Enabled() const override;
    void SetEnabled(bool on) override;
    void SetBorderStyle(float style) override;
    void SetForeColor(Colour c) override;
    void SetBackColor(Colour c) override;
    std::int32_t Value() const override;
    void SetValue(std::int32_t v) override;
    std::int32_t Max() const override;
    void SetMax(std::int32_t v) override;

  private:
    std::unique_ptr<QSlider> slider_;
    TwipsGeometry geometry_;
    Events* events_ = nullptr;
    bool writing_ = false;  // our own setValue: Qt's valueChanged must not raise Change again
    float borderStyle_ = 0;
};

// A 24-bit colour as a QColor.
QColor ToQColor(Colour c);

}  // namespace orvane
