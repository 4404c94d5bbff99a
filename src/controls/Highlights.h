// The highlight rule both rich-text control sets follow (RichTextControl::Hilight, Unhilight):
// a set of character ranges [start, end), kept in the order added, duplicates included.
// Works on any range type with start and end members.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace orvane {

// The range cut to [0, length], its end never before its start.
inline void ClampRange(std::int32_t& start, std::int32_t& end, std::int32_t length) {
    start = std::clamp<std::int32_t>(start, 0, length);
    end = std::clamp<std::int32_t>(end, start, length);
}

// Adds the range (already clamped) to the set.
template <typename Range>
void AddHighlight(std::vector<Range>& set, std::int32_t start, std::int32_t end) {
    Range r{};
    r.start = start;
    r.end = end;
    set.push_back(r);
}

// Removes every highlight with exactly this range. When there is none, the range's characters
// are cleared from the highlights that overlap it instead: each keeps what lies outside the
// range (one that spans it on both sides becomes two). An empty range clears nothing.
template <typename Range>
void RemoveHighlight(std::vector<Range>& set, std::int32_t start, std::int32_t end) {
    auto same = [&](const Range& h) { return h.start == start && h.end == end; };
    if (std::any_of(set.begin(), set.end(), same)) {
        set.erase(std::remove_if(set.begin(), set.end(), same), set.end());
        return;
    }
    if (start >= end) return;
    std::vector<Range> rest;
    for (const Range& h : set) {
        if (h.end <= start || h.start >= end) {
            rest.push_back(h);
            continue;
        }
        if (h.start < start) AddHighlight(rest, h.start, start);
        if (h.end > end) AddHighlight(rest, end, h.end);
    }
    set = std::move(rest);
}

}  // namespace orvane
