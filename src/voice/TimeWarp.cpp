/*
 * Maps moments of a model recording to moments of a take and back. A TimeWarp holds two lists of
 * knots, one per direction, which Shift or Through fills together and Follow reads. AlignTake
 * turns the speech of each sound into cepstral frames, finds the cheapest pairing with WarpPath
 * and gives the paired times to Through. Where no path can be had, it falls back to the constant
 * shift from the comparison.
 */
#include "voice/TimeWarp.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>

#include "voice/Cepstrum.h"

namespace orvane {

// One knot is enough, as Follow goes on with slope 1 on both sides. Take time is model time plus
// offset: with 0.3, model time 1.0 is take time 1.3.
TimeWarp TimeWarp::Shift(double offset) {
    TimeWarp w;
    w.toModel_ = {{offset, 0.0}};
    w.toTake_ = {{0.0, offset}};
    return w;
}

TimeWarp TimeWarp::Through(std::vector<std::pair<double, double>> pairs) {
    if (pairs.empty()) return Shift(0);
    TimeWarp w;
    w.kind_ = Kind::Warped;
    // Several pairs on one x (the path going straight up or across) become one knot at the
    // middle of their y, so that neither direction of the map jumps.
    auto knots = [](const std::vector<std::pair<double, double>>& p, bool swap) {
        // The map sorts by x and holds each x once, which Follow needs for its search and its
        // division. Pairs (0.1, 0.1), (0.1, 0.2) and (0.1, 0.3) give one knot (0.1, 0.2) towards
        // the take, but three knots with y 0.1 towards the model.
        std::map<double, std::pair<double, double>> range;
        for (auto [a, b] : p) {
            if (swap) std::swap(a, b);
            auto [it, fresh] = range.try_emplace(a, b, b);
            if (!fresh) {
                it->second.first = std::min(it->second.first, b);
                it->second.second = std::max(it->second.second, b);
            }
        }
        Knots k;
        for (const auto& [x, y] : range) k.emplace_back(x, (y.first + y.second) / 2);
        // Keeps y from falling as x rises, even for pairs given out of order.
        for (std::size_t i = 1; i < k.size(); ++i)
            k[i].second = std::max(k[i].second, k[i - 1].second);
        return k;
    };
    w.toTake_ = knots(pairs, false);
    w.toModel_ = knots(pairs, true);
    return w;
}

// The knots must not be empty. Beyond them time runs at slope 1, between them it is interpolated:
// with (1, 1) and (2, 3), 1.5 gives 2 and 2.5 gives 3.5. The two early returns also ensure that
// upper_bound lands on a knot with another before it.
double TimeWarp::Follow(const Knots& knots, double x) {
    if (x <= knots.front().first) return knots.front().second + (x - knots.front().first);
    if (x >= knots.back().first) return knots.back().second + (x - knots.back().first);
    const auto hi = std::upper_bound(knots.begin(), knots.end(), x,
                                     [](double v, const auto& k) { return v < k.first; });
    const auto lo = hi - 1;
    const double share = (x - lo->first) / (hi->first - lo->first);
    return lo->second + share * (hi->second - lo->second);
}

// Not an exact inverse of TakeTime where several pairs were merged into one knot.
double TimeWarp::ModelTime(double takeSeconds) const {
    return Follow(toModel_, takeSeconds);
}
double TimeWarp::TakeTime(double modelSeconds) const {
    return Follow(toTake_, modelSeconds);
}

template <class Frame>
std::vector<std::pair<std::size_t, std::size_t>> WarpPath(const std::vector<Frame>& model,
                                                          const std::vector<Frame>& take,
                                                          std::size_t maxCells) {
    const std::size_t n = model.size(), m = take.size();
    // Dividing instead of multiplying keeps the size check itself from overflowing.
    if (n == 0 || m == 0 || n > maxCells / m) return {};
    auto distance = [&](std::size_t i, std::size_t j) {
        double sum = 0;
        for (std::size_t c = 0; c < model[i].size(); ++c) {
            const double d = double(model[i][c]) - double(take[j][c]);
            sum += d * d;
        }
        return std::sqrt(sum);
    };
    // Two rows of costs; the step taken into each cell: 0 diagonal, 1 from the model's
    // previous frame, 2 from the take's previous frame.
    constexpr double kInf = std::numeric_limits<double>::infinity();
    std::vector<std::uint8_t> from(n * m);
    std::vector<double> previous(m, kInf), current(m, kInf);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < m; ++j) {
            const double d = distance(i, j);
            if (i == 0 && j == 0) {
                current[j] = d;
                continue;
            }
            double best = kInf;
            std::uint8_t step = 0;
            // A diagonal step advances both sounds and so counts d twice, like one step in each.
            // After the first cell, a path's weights thus add up to (n - 1) + (m - 1) whatever its
            // shape. The strict comparisons let the diagonal win a tie.
            if (i > 0 && j > 0 && previous[j - 1] + 2 * d < best) best = previous[j - 1] + 2 * d;
            if (i > 0 && previous[j] + d < best) best = previous[j] + d, step = 1;
            if (j > 0 && current[j - 1] + d < best) best = current[j - 1] + d, step = 2;
            current[j] = best;
            from[i * m + j] = step;
        }
        std::swap(previous, current);
    }
    std::vector<std::pair<std::size_t, std::size_t>> path;
    std::size_t i = n - 1, j = m - 1;
    for (;;) {
        path.emplace_back(i, j);
        if (i == 0 && j == 0) break;
        const std::uint8_t step = from[i * m + j];
        // The checks on i and j hold the walk inside the table along its first row and column.
        if (i > 0 && (step == 0 || step == 1)) --i;
        if (j > 0 && (step == 0 || step == 2)) --j;
    }
    std::reverse(path.begin(), path.end());
    return path;
}

// The template's body is in this source, so the frame types it serves are instantiated here; a
// caller elsewhere with another type would fail to link.
template std::vector<std::pair<std::size_t, std::size_t>> WarpPath(
    const std::vector<CepstralFrame>&, const std::vector<CepstralFrame>&, std::size_t);
template std::vector<std::pair<std::size_t, std::size_t>> WarpPath(
    const std::vector<std::vector<double>>&, const std::vector<std::vector<double>>&, std::size_t);

TimeWarp AlignTake(const MonoSound& model, const MonoSound& take,
                   const VoiceComparison& comparison) {
    const TimeWarp shift = TimeWarp::Shift(comparison.offset);
    const VoiceProfile &pm = comparison.model, &pt = comparison.take;
    if (pm.speechStart < 0 || pt.speechStart < 0) return shift;
    // A little room around the speech lets the path begin and end in the same quiet.
    constexpr double kMargin = 0.05, hop = kVoiceFrameSeconds;
    auto span = [&](const VoiceProfile& p, const MonoSound& s) {
        const double a = std::max(0.0, p.speechStart - kMargin);
        const double b = std::min(s.Seconds(), p.speechEnd + kMargin);
        return std::pair{std::size_t(std::lround(a / hop)), std::size_t(std::lround(b / hop))};
    };
    const auto [ma, mb] = span(pm, model);
    const auto [ta, tb] = span(pt, take);
    if (mb <= ma || tb <= ta) return shift;
    // The path's table would be too large (WarpPath would refuse it): say so before the frames
    // of sounds that long are worked out.
    constexpr std::size_t kMaxCells = 6000u * 6000u;
    if (mb - ma + 1 > kMaxCells / (tb - ta + 1)) return shift;
    auto frames = [&](const MonoSound& s, std::size_t a, std::size_t b) {
        // CepstralFrames starts at time 0, so the frames before a are made and then cut off. The
        // mean is taken over the cut part only, so what lies before the span does not weigh on it.
        std::vector<CepstralFrame> all = CepstralFrames(s, hop, b + 1);
        std::vector<CepstralFrame> part(all.begin() + long(a), all.end());
        RemoveCepstralMean(part);
        return part;
    };
    const auto path = WarpPath(frames(model, ma, mb), frames(take, ta, tb), kMaxCells);
    if (path.empty()) return shift;
    std::vector<std::pair<double, double>> pairs;
    pairs.reserve(path.size());
    // Path indices count from the start of each span; adding ma and ta puts them back on each
    // sound's own time.
    for (const auto& [i, j] : path) pairs.emplace_back(double(ma + i) * hop, double(ta + j) * hop);
    return TimeWarp::Through(std::move(pairs));
}

}  // namespace orvane
