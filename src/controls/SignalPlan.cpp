/*
 * Parses a comma-separated list into a table sorted by position, each entry keeping its list
 * index. Plays and seeks then find their signals by binary search in that order. A new list gets a
 * new table, so a holder of the earlier one is undisturbed.
 */
#include "controls/SignalPlan.h"

#include <algorithm>
#include <cmath>

#include "util/Number.h"

namespace orvane {

SignalPlan::SignalPlan() : table_(std::make_shared<Table>()) {}

// With 1000 ms per unit, "5,x,2," counts three items and stores (2000, 2), (5000, 0).
void SignalPlan::Set(std::string_view list, double msPerUnit) {
    auto table = std::make_shared<Table>();
    count_ = 0;
    // As a stream split at commas: an empty list has no item, nor does the end after a last
    // comma.
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        const std::optional<double> v = ParseDecimal(list.substr(0, comma));
        // NaN would break the sort's ordering, so non-finite products are left out but still
        // numbered.
        if (v && std::isfinite(*v * msPerUnit)) table->emplace_back(*v * msPerUnit, count_);
        ++count_;
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    std::sort(table->begin(), table->end());
    table_ = std::move(table);
}

std::vector<double> SignalPlan::Positions() const {
    std::vector<double> out(count_, std::nan(""));
    for (const Entry& e : *table_) out[e.second] = e.first;
    return out;
}

std::pair<std::size_t, std::size_t> SignalPlan::PlayWindow(const Table& table, double startMs,
                                                           double endMs) {
    const auto first = std::lower_bound(table.begin(), table.end(), startMs - kSameMs,
                                        [](const Entry& e, double v) { return e.first < v; });
    // Searching from first keeps the window from running backwards when endMs is below startMs.
    const auto last = std::upper_bound(first, table.end(), endMs + kSameMs,
                                       [](double v, const Entry& e) { return v < e.first; });
    return {std::size_t(first - table.begin()), std::size_t(last - table.begin())};
}

std::vector<std::int32_t> SignalPlan::AtSeek(double atMs, double endMs) const {
    std::vector<std::int32_t> out;
    // For a 10000 ms clip, a seek to 9999.5 or later raises nothing; the negated test also rejects
    // NaN.
    if (!(atMs < endMs - kSameMs)) return out;
    const auto [first, last] = PlayWindow(*table_, atMs, atMs);
    for (std::size_t i = first; i < last; ++i) out.push_back(std::int32_t((*table_)[i].second + 1));
    return out;
}

}  // namespace orvane
