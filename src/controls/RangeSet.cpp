/*
 * Keeps a set of indexes as a map from range start to range end. Edits and queries first find the
 * range after a given index, then look one back, since only that neighbour can begin earlier and
 * still reach it. Edits restore the sorted, disjoint, non-touching form before returning, and the
 * queries depend on it.
 */
#include "controls/RangeSet.h"

#include <algorithm>
#include <iterator>

namespace orvane {

void RangeSet::Add(std::int32_t start, std::int32_t end) {
    if (start >= end) return;
    // The first range that ends at or after start may touch or overlap the new one.
    auto it = ranges_.upper_bound(start);
    // Equality counts here because touching ranges must merge: with [2,5) and [8,10) held, adding
    // [5,8) absorbs both and leaves [2,10).
    if (it != ranges_.begin() && std::prev(it)->second >= start) --it;
    while (it != ranges_.end() && it->first <= end) {
        start = std::min(start, it->first);
        end = std::max(end, it->second);
        it = ranges_.erase(it);
    }
    ranges_.emplace(start, end);
}

void RangeSet::Remove(std::int32_t start, std::int32_t end) {
    if (start >= end) return;
    auto it = ranges_.upper_bound(start);
    // Strict here: a range ending at start holds none of the removed indexes.
    if (it != ranges_.begin() && std::prev(it)->second > start) --it;
    while (it != ranges_.end() && it->first < end) {
        const std::int32_t s = it->first, e = it->second;
        it = ranges_.erase(it);
        if (s < start) ranges_.emplace(s, start);
        // Removing [4,6) from [2,10) leaves [2,4) and [6,10); the iterator moves to the tail,
        // whose start equals end, so the loop stops.
        if (e > end) it = ranges_.emplace(end, e).first;
    }
}

bool RangeSet::Contains(std::int32_t index) const {
    auto it = ranges_.upper_bound(index);
    return it != ranges_.begin() && std::prev(it)->second > index;
}

bool RangeSet::Overlaps(std::int32_t start, std::int32_t end) const {
    if (start >= end) return false;
    if (Contains(start)) return true;
    // Since start itself is not in the set, only a range beginning later can still overlap.
    auto it = ranges_.upper_bound(start);
    return it != ranges_.end() && it->first < end;
}

std::vector<std::pair<std::int32_t, std::int32_t>> RangeSet::Within(std::int32_t from,
                                                                    std::int32_t to) const {
    std::vector<std::pair<std::int32_t, std::int32_t>> out;
    if (from >= to) return out;
    auto it = ranges_.upper_bound(from);
    if (it != ranges_.begin() && std::prev(it)->second > from) --it;
    for (; it != ranges_.end() && it->first < to; ++it)
        out.emplace_back(std::max(it->first, from), std::min(it->second, to));
    return out;
}

std::vector<std::pair<std::int32_t, std::int32_t>> RangeSet::All() const {
    return {ranges_.begin(), ranges_.end()};
}

}  // namespace orvane
