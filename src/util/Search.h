// Searches in sorted tables that are asked about in order.
#pragma once

#include <algorithm>
#include <cstddef>

namespace orvane {

// The partition point of [0, n) under `before` (true for a leading run of indexes, false for
// the rest): the first index for which before is false, or n. The same answer as
// std::partition_point over the indexes; it is looked for outward from `hint` (any value; a
// previous answer), in steps that double, and then by halving, so a question near the last one
// costs a few probes wherever the table is, where a search from the ends costs the log of its
// size, each probe a cache miss once the table outgrows the cache.
template <typename Before>
std::size_t PartitionPointFrom(std::size_t n, std::size_t hint, Before before) {
    hint = std::min(hint, n);
    // The answer lies in [lo, hi]: before holds below lo, and hi is n or before(hi) fails.
    std::size_t lo = 0, hi = n;
    std::size_t step = 1;
    if (hint < n && before(hint)) {
        lo = hint + 1;
        while (true) {
            const std::size_t probe = lo + step - 1;
            if (probe >= n) break;
            if (!before(probe)) {
                hi = probe;
                break;
            }
            lo = probe + 1;
            step *= 2;
        }
    } else {
        hi = hint;
        while (hi >= step) {
            const std::size_t probe = hi - step;
            if (before(probe)) {
                lo = probe + 1;
                break;
            }
            hi = probe;
            step *= 2;
        }
    }
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (before(mid)) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    return lo;
}

}  // namespace orvane
