/*
 * Stores simulated calls as text entries and gives them back filtered, from a mark on, or as
 * printable lines. Add is the way in: it serves the watcher first, then either drops the entry or
 * shortens its arguments and appends it. Wanted makes the same tests without changing anything, so
 * callers can ask before building costly arguments.
 */
#include "SimLog.h"

#include <algorithm>
#include <charconv>

namespace orvane {

bool SimLog::Watches(const std::string& op) const {
    return watcher_ &&
           (watched_.empty() || std::find(watched_.begin(), watched_.end(), op) != watched_.end());
}

bool SimLog::Wanted(const std::string& op) const {
    return Watches(op) || (enabled_ && (capacity_ == 0 || calls_.size() < capacity_));
}

void SimLog::Add(const std::string& control, const std::string& op, std::vector<std::string> args) {
    if (Watches(op)) watcher_(control, op, args);
    // The watcher, if any, has been served by now. With a capacity of 2, the third entry is
    // counted and dropped.
    if (!enabled_ || (capacity_ != 0 && calls_.size() >= capacity_)) {
        ++dropped_;
        return;
    }
    if (argLimit_ != 0 && std::find(whole_.begin(), whole_.end(), op) == whole_.end()) {
        for (std::string& a : args)
            if (a.size() > argLimit_) a = ShortForm(a);
    }
    calls_.push_back({clock_ ? *clock_ : 0, control, op, std::move(args)});
}

void SimLog::KeepWhole(const std::string& op) {
    if (std::find(whole_.begin(), whole_.end(), op) == whole_.end()) whole_.push_back(op);
}

std::string SimLog::ShortForm(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ull;
    // The unsigned type matters: a signed byte above 0x7F would be sign-extended and alter the
    // upper bits of the hash. The text "a" gives "(1 bytes #af63dc4c8601ec8c)".
    for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    char digits[17];
    for (int i = 15; i >= 0; --i, hash >>= 4) digits[i] = "0123456789abcdef"[hash & 0xf];
    digits[16] = '\0';
    std::string form = "(";
    form.append(std::to_string(text.size())).append(" bytes #").append(digits).append(")");
    return form;
}

std::vector<SimCall> SimLog::Calls(const std::string& control, const std::string& op) const {
    std::vector<SimCall> out;
    for (const SimCall& c : calls_)
        if (c.control == control && (op.empty() || c.op == op)) out.push_back(c);
    return out;
}

std::vector<SimCall> SimLog::Since(std::size_t mark) const {
    // A mark taken before Clear may lie past the end; that gives an empty list.
    if (mark >= calls_.size()) return {};
    return std::vector<SimCall>(calls_.begin() + std::ptrdiff_t(mark), calls_.end());
}

std::string SimLog::Format(const SimCall& call) {
    std::string line = std::to_string(call.t) + " " + call.control + "." + call.op + "(";
    for (std::size_t i = 0; i < call.args.size(); ++i) {
        if (i != 0) line += ", ";
        line += call.args[i];
    }
    return line + ")";
}

std::string SimLog::Text() const {
    std::string text;
    for (const SimCall& c : calls_) text += Format(c) + "\n";
    return text;
}

std::string SimLog::Arg(double v) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
}

// Not forwarded to the double version: 0.1f prints as 0.1 here, but would print as
// 0.10000000149011612 once widened.
std::string SimLog::Arg(float v) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
}

}  // namespace orvane
