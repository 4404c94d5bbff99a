// The compare view's drawing: the model's sound above the take's on one time axis (the
// model's), the take lined up with the model, each with its pitch contour, and the part being
// played marked. It draws what it is given and works out nothing of the voices itself.
#pragma once

#include <QWidget>
#include <memory>
#include <optional>

#include "VoiceReading.h"
#include "voice/ComparePicture.h"

namespace orvane::player {

class VoiceDrawing : public QWidget {
    Q_OBJECT
  public:
    explicit VoiceDrawing(QWidget* parent);

    // The pair to draw; null draws the empty axes.
    void SetVoices(std::shared_ptr<const ComparedVoices> voices);
    // The moment being played, in model seconds, and the row it is played from (0 the model,
    // 1 the take); nullopt: nothing is playing.
    void SetPlaying(std::optional<double> modelSeconds, int row);

    QSize sizeHint() const override { return {420, 240}; }
    QSize minimumSizeHint() const override { return {240, 160}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QRect PlotArea() const;

    std::shared_ptr<const ComparedVoices> voices_;
    // The picture for the plot's width, made again when the width or the voices change.
    std::optional<ComparePicture> picture_;
    int pictureColumns_ = -1;
    std::optional<double> playing_;
    int playingRow_ = 0;
};

}  // namespace orvane::player
