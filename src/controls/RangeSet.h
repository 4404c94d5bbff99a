// A set of character indexes kept as sorted, disjoint, non-touching [start, end) ranges: what a
// rich-text control hides. Adding and removing cost the logarithm of the ranges held plus the
// ranges they merge or cut.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace orvane {

class RangeSet {
  public:
    // An empty or backward range adds or removes nothing.
    void Add(std::int32_t start, std::int32_t end);
    void Remove(std::int32_t start, std::int32_t end);
    void Clear() { ranges_.clear(); }
    bool Empty() const { return ranges_.empty(); }
    bool Contains(std::int32_t index) const;
    // Whether any index of [start, end) is in the set.
    bool Overlaps(std::int32_t start, std::int32_t end) const;
    // The set's ranges that meet [from, to), cut to it, in order.
    std::vector<std::pair<std::int32_t, std::int32_t>> Within(std::int32_t from,
                                                              std::int32_t to) const;
    // Every range, in order.
    std::vector<std::pair<std::int32_t, std::int32_t>> All() const;

  private:
    std::map<std::int32_t, std::int32_t> ranges_;  // start -> end
};

}  // namespace orvane
