/*
 * Paints two voices as waveform rows with pitch contours over a shared time axis. The setters
 * store what to show and ask for a repaint; paintEvent does the rest, building the picture when
 * there is none or when the plot's width has changed. Moving the play position therefore redraws
 * the widget but does not compute the picture again. Each column of the picture is one pixel of
 * the plot, and times are turned into pixels by one function for the shade, the axis and the
 * position line.
 */
#include "VoiceDrawing.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace orvane::player {
namespace {

constexpr int kLabelWidth = 52, kAxisHeight = 22, kMargin = 6;
const QColor kModelColour(0x2e, 0x6f, 0xb8), kTakeColour(0xc0, 0x5a, 0x1c);
const QColor kPitchColour(0x1b, 0x8a, 0x3a);

}  // namespace

VoiceDrawing::VoiceDrawing(QWidget* parent) : QWidget(parent) {
    // Qt does not clear the background for such a widget, so paintEvent has to fill the whole
    // rectangle first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(tr("The model's voice above yours, lined up"));
}

void VoiceDrawing::SetVoices(std::shared_ptr<const ComparedVoices> voices) {
    voices_ = std::move(voices);
    // The width check in paintEvent cannot notice new voices, so the old picture is dropped here.
    picture_.reset();
    update();
}

void VoiceDrawing::SetPlaying(std::optional<double> modelSeconds, int row) {
    // A repeated position costs no repaint.
    if (playing_ == modelSeconds && playingRow_ == row) return;
    playing_ = modelSeconds;
    playingRow_ = row;
    update();
}

QRect VoiceDrawing::PlotArea() const {
    // The lower limits keep the size positive in a tiny widget. At 420 by 240 the plot is 362 by
    // 212 pixels.
    return QRect(kLabelWidth, kMargin, std::max(1, width() - kLabelWidth - kMargin),
                 std::max(2, height() - kMargin - kAxisHeight));
}

void VoiceDrawing::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().base());
    const QRect plot = PlotArea();
    if (voices_ && (!picture_ || pictureColumns_ != plot.width())) {
        pictureColumns_ = plot.width();
        picture_ = DrawComparison(voices_->model, voices_->take, voices_->comparison, voices_->warp,
                                  pictureColumns_);
    }
    // A plot 212 high gives two rows of 104 pixels with a gap of 4 between them.
    const int rowHeight = plot.height() / 2;
    const QRect rows[2] = {QRect(plot.left(), plot.top(), plot.width(), rowHeight - 2),
                           QRect(plot.left(), plot.top() + rowHeight + 2, plot.width(),
                                 plot.height() - rowHeight - 2)};
    const QString names[2] = {tr("Model"), tr("You")};
    p.setPen(palette().text().color());
    for (int r = 0; r < 2; ++r) {
        p.drawText(QRect(0, rows[r].top(), kLabelWidth - 4, rows[r].height()),
                   Qt::AlignRight | Qt::AlignVCenter, names[r]);
        p.fillRect(rows[r], palette().alternateBase());
    }
    if (!picture_) {
        p.drawText(plot, Qt::AlignCenter | Qt::TextWordWrap,
                   tr("Compare (C) plays this turn, your last recording of it and the turn again; "
                      "both voices are drawn here."));
        return;
    }
    const ComparePicture& pic = *picture_;
    const double span = pic.to - pic.from;
    // With a picture from 0 to 4 s and a plot 362 wide starting at 52, 2 s falls at 52 + 181 =
    // 233.
    auto xOf = [&](double seconds) {
        return plot.left() + int(std::lround((seconds - pic.from) / span * plot.width()));
    };

    // The part played so far, shaded in the row it is played from.
    if (playing_) {
        const QRect& row = rows[playingRow_ == 1 ? 1 : 0];
        // A moment outside the picture shades nothing or the whole row, never beyond the plot.
        const int x = std::clamp(xOf(*playing_), plot.left(), plot.right());
        QColor shade = palette().highlight().color();
        shade.setAlpha(50);
        p.fillRect(QRect(row.left(), row.top(), x - row.left(), row.height()), shade);
    }

    const PictureRow* rowData[2] = {&pic.model, &pic.take};
    const QColor colours[2] = {kModelColour, kTakeColour};
    for (int r = 0; r < 2; ++r) {
        const QRect& row = rows[r];
        // Pixel rows count downwards, so peaks are subtracted from the middle. In a row 104 high
        // half is 51: a peak of 1 is drawn 51 pixels above the middle.
        const double mid = row.center().y(), half = row.height() / 2.0 - 1;
        p.setPen(colours[r]);
        for (int c = 0; c < int(rowData[r]->peaks.size()); ++c) {
            const auto [lo, hi] = rowData[r]->peaks[std::size_t(c)];
            const int x = plot.left() + c;
            p.drawLine(x, int(std::lround(mid - hi * half)), x, int(std::lround(mid - lo * half)));
        }
        // The pitch on a log scale both rows share; a gap where the voice is not voiced.
        if (!pic.pitchScale) continue;
        const double low = std::log(pic.pitchScale->first), high = std::log(pic.pitchScale->second);
        QPainterPath contour;
        bool drawing = false;
        // The last voiced pitch, for the jump test: 200 to 280 Hz is 0.49 octave and is joined,
        // 200 to 300 Hz is 0.58 and breaks the line.
        double last = 0;
        for (int c = 0; c < int(rowData[r]->pitch.size()); ++c) {
            const auto& hz = rowData[r]->pitch[std::size_t(c)];
            // A jump of over half an octave from one column to the next is the tracker's
            // octave slip, not a glide: the line breaks there rather than draw a cliff.
            if (!hz || (drawing && std::abs(std::log2(*hz / last)) > 0.5)) drawing = false;
            if (!hz) continue;
            last = *hz;
            // Equal ratios take equal heights: on a scale of 100 to 400 Hz, 200 Hz lies halfway
            // up. Two pixels stay free at the top and bottom.
            const double y =
                row.bottom() - 2 - (std::log(*hz) - low) / (high - low) * (row.height() - 4);
            const QPointF point(plot.left() + c, y);
            if (drawing)
                contour.lineTo(point);
            else
                contour.moveTo(point);
            // After a gap or a jump, this point began a new piece, which the next column can
            // continue.
            drawing = true;
        }
        p.setPen(QPen(kPitchColour, 2));
        p.drawPath(contour);
        p.setPen(palette().text().color());
        p.drawText(row.adjusted(4, 2, -4, -2), Qt::AlignRight | Qt::AlignTop,
                   tr("%1–%2 Hz")
                       .arg(std::lround(pic.pitchScale->first))
                       .arg(std::lround(pic.pitchScale->second)));
    }

    // The time axis, in seconds of the model.
    p.setPen(palette().text().color());
    const int axis = plot.bottom() + 2;
    p.drawLine(plot.left(), axis, plot.right(), axis);
    // The step grows with the span to keep the labels apart: 2 s gets a tick each 0.5 s, 5 s one
    // each second.
    const double step = span > 8 ? 2.0 : span > 3 ? 1.0 : span > 1.2 ? 0.5 : 0.2;
    // Ticks fall on multiples of the step: from 0.3 s with step 0.5 the first is at 0.5. The small
    // allowance keeps a last tick that repeated adding has pushed just past the end.
    for (double t = std::ceil(pic.from / step) * step; t <= pic.to + 1e-9; t += step) {
        const int x = xOf(t);
        p.drawLine(x, axis, x, axis + 4);
        p.drawText(QRect(x - 30, axis + 4, 60, kAxisHeight - 4), Qt::AlignHCenter | Qt::AlignTop,
                   QString::number(t, 'f', step < 1 ? 1 : 0) + " s");
    }

    // Drawn last, so that it lies over both rows. Unlike the shade, it is left out when the moment
    // is outside the plot.
    if (playing_) {
        const int x = xOf(*playing_);
        if (x >= plot.left() && x <= plot.right()) {
            p.setPen(QPen(palette().highlight().color(), 2));
            p.drawLine(x, plot.top(), x, plot.bottom());
        }
    }
}

}  // namespace orvane::player
