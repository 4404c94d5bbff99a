// What the compare view draws, worked out without a toolkit: the model's and the take's sound
// as columns of peaks on one time axis (the model's), the take lined up by a TimeWarp, each
// with its pitch per column, and where the part being played is on that axis.
#pragma once

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "voice/TimeWarp.h"

namespace orvane {

struct PictureRow {
    // The lowest and the highest sample of each column (full scale +-1); (0, 0) where the
    // sound has no sample.
    std::vector<std::pair<float, float>> peaks;
    // The pitch in Hz at each column's middle, unset where that moment is not voiced.
    std::vector<std::optional<double>> pitch;
};

struct ComparePicture {
    double from = 0, to = 0;  // the axis, in model seconds; from < to
    PictureRow model, take;
    // The pitch scale both rows share: the range of both contours, widened to at least an
    // octave around its middle so that a flat voice does not look wild. Unset: no pitch.
    std::optional<std::pair<double, double>> pitchScale;
};

// The picture in `columns` columns. The axis covers the model and the take as lined up by
// `warp`, from the earlier start to the later end.
ComparePicture DrawComparison(const MonoSound& model, const MonoSound& take,
                              const VoiceComparison& comparison, const TimeWarp& warp, int columns);

// The lowest and highest sample in [from, to) seconds of the sound; (0, 0) when it holds none.
// A span shorter than a sample reads the one sample nearest `from`.
std::pair<float, float> PeakOf(const MonoSound& sound, double from, double to);

// Where the part being played is on the model's axis: the compare sequence's step ("model",
// "take", "model-again"; any other: nothing), and how far that part has played, in seconds of
// its own sound. Unset when nothing of the picture is playing.
std::optional<double> PlayingAt(std::string_view step, double playedSeconds, const TimeWarp& warp);

}  // namespace orvane
