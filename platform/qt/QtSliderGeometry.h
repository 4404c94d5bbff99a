// Where a QSlider draws its thumb: the slider's own geometry, for whatever must put a pointer on
// it (the player's automation, the tests' drags and clicks). Header only, so that a program that
// does not link the Qt controls may use it.
#pragma once

#include <QPoint>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <algorithm>

namespace orvane {

// The style options the slider draws with once it shows `value` (clamped to its range): the
// options QSlider gives itself, with the thumb there. A right-to-left horizontal slider, or an
// inverted one, runs from the right.
inline QStyleOptionSlider SliderOptionAt(const QSlider& slider, int value) {
    QStyleOptionSlider opt;
    opt.initFrom(&slider);
    opt.subControls = QStyle::SC_None;
    opt.activeSubControls = QStyle::SC_None;
    opt.orientation = slider.orientation();
    opt.minimum = slider.minimum();
    opt.maximum = slider.maximum();
    opt.sliderPosition = std::clamp(value, slider.minimum(), slider.maximum());
    opt.sliderValue = opt.sliderPosition;
    opt.tickPosition = slider.tickPosition();
    opt.tickInterval = slider.tickInterval();
    opt.pageStep = slider.pageStep();
    opt.singleStep = slider.singleStep();
    opt.upsideDown = slider.orientation() == Qt::Horizontal
                         ? slider.invertedAppearance() != (opt.direction == Qt::RightToLeft)
                         : !slider.invertedAppearance();
    opt.direction = Qt::LeftToRight;  // upsideDown has taken the direction into account
    if (slider.orientation() == Qt::Horizontal) opt.state |= QStyle::State_Horizontal;
    return opt;
}

// The centre of the thumb, in the slider's coordinates, when the slider shows `value` (clamped
// to its range).
inline QPoint SliderThumbCentre(const QSlider& slider, int value) {
    const QStyleOptionSlider opt = SliderOptionAt(slider, value);
    return slider.style()
        ->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, &slider)
        .center();
}

}  // namespace orvane
