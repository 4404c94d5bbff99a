// The signal list of a video control (VideoControl::SetSignals) and which of its signals a play
// or a seek raises. Both control sets take these rules from here; each keeps only its timing
// (when a signal comes due, how it reaches the event loop).
//
// The list: items split at commas, each a decimal number (util/Number.h) in the TimeFormat unit
// at the time it is given, kept in milliseconds. Signal k (from 1) is the k-th item; an item
// that is not a number keeps its place in the numbering and is never raised. Positions within
// kSameMs of each other count as the same.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace orvane {

class SignalPlan {
  public:
    static constexpr double kSameMs = 0.5;

    // A signal's position in ms and its index in the list (from 0).
    using Entry = std::pair<double, std::size_t>;
    // The signals that are numbers, by position, then list order among equal positions. Shared,
    // so that a play can keep the list it began with while a new one is set.
    using Table = std::vector<Entry>;

    SignalPlan();
    void Set(std::string_view list, double msPerUnit);

    // How many items the list had (numbers or not).
    std::size_t Count() const { return count_; }
    std::shared_ptr<const Table> ByPosition() const { return table_; }
    // The positions in list order (NaN for an item that is not a number), in ms.
    std::vector<double> Positions() const;

    // A play from startMs to endMs raises the signals at positions in
    // [startMs - kSameMs, endMs + kSameMs] (one at the start counts), each once.
    static bool InPlay(double atMs, double startMs, double endMs) {
        return atMs >= startMs - kSameMs && atMs <= endMs + kSameMs;
    }
    // The entries of a table a play raises: [first, last).
    static std::pair<std::size_t, std::size_t> PlayWindow(const Table& table, double startMs,
                                                          double endMs);

    // The signals (numbers from 1) a seek to atMs raises, in position order: those lying there;
    // none when the target is at the clip's end (no play starts there), endMs being the
    // clip's length.
    std::vector<std::int32_t> AtSeek(double atMs, double endMs) const;

  private:
    std::size_t count_ = 0;
    std::shared_ptr<const Table> table_;
};

}  // namespace orvane
