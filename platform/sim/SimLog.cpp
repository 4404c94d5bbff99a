#include "SimLog.h"

#include <charconv>

namespace orvane {

void SimLog::Add(const std::string& control, const std::string& op, std::vector<std::string> args) {
    calls_.push_back({clock_ ? *clock_ : 0, control, op, std::move(args)});
}

std::vector<SimCall> SimLog::Calls(const std::string& control, const std::string& op) const {
    std::vector<SimCall> out;
    for (const SimCall& c : calls_)
        if (c.control == control && (op.empty() || c.op == op)) out.push_back(c);
    return out;
}

std::vector<SimCall> SimLog::Since(std::size_t mark) const {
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

std::string SimLog::Arg(float v) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
}

}  // namespace orvane
