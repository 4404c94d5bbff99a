// Where each moment of the learner's take falls on the model's time line: a plain shift (the
// two lined up at their speech), or a warp found by dynamic time warping of the two sounds'
// spectral frames, which also follows a word said slower or faster than the model's.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "voice/VoiceAnalysis.h"

namespace orvane {

class TimeWarp {
  public:
    enum class Kind { Shift, Warped };

    // take time = model time + offset everywhere.
    static TimeWarp Shift(double offset);
    // Through the pairs (model seconds, take seconds), both non-decreasing; beyond the first
    // and the last pair, a shift of one second per second. No pairs: a shift of 0.
    static TimeWarp Through(std::vector<std::pair<double, double>> pairs);

    Kind GetKind() const { return kind_; }
    // The model time a moment of the take is lined up with, and the other way round.
    // Non-decreasing in its argument.
    double ModelTime(double takeSeconds) const;
    double TakeTime(double modelSeconds) const;

  private:
    // (x, y) knots, x strictly increasing, y non-decreasing.
    using Knots = std::vector<std::pair<double, double>>;
    static double Follow(const Knots& knots, double x);

    Kind kind_ = Kind::Shift;
    Knots toModel_;  // (take, model)
    Knots toTake_;   // (model, take)
};

// The pairs of frames (model frame, take frame) of the cheapest monotone path from (0, 0) to
// (model.size() - 1, take.size() - 1), frames compared by Euclidean distance, a diagonal step
// costing as much as a step across and one up (so that no direction is favoured). Empty when
// either is empty or model.size() * take.size() exceeds maxCells.
template <class Frame>
std::vector<std::pair<std::size_t, std::size_t>> WarpPath(const std::vector<Frame>& model,
                                                          const std::vector<Frame>& take,
                                                          std::size_t maxCells);

// The take lined up with the model: the spectral frames of both, from a little before the first
// speech to a little after the last, warped onto each other. When either has no speech, or the
// two are too long to warp (over a minute each), the shift the profiles' loudness gives
// (comparison.offset).
TimeWarp AlignTake(const MonoSound& model, const MonoSound& take,
                   const VoiceComparison& comparison);

}  // namespace orvane
