// The one ordered call log of a simulated control set. Every control and the platform add one
// entry per call (and per event a test driver raises), stamped with the virtual clock.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace orvane {

struct SimCall {
    std::int64_t t = 0;  // virtual milliseconds when the call was made
    std::string control, op;
    std::vector<std::string> args;
};

class SimLog {
  public:
    // The clock that stamps entries (null: every entry at 0). Not owned.
    void SetClock(const std::int64_t* nowMs) { clock_ = nowMs; }

    void Add(const std::string& control, const std::string& op, std::vector<std::string> args = {});
    const std::vector<SimCall>& All() const { return calls_; }
    // The calls of a control (and of one operation when op is not empty), in order.
    std::vector<SimCall> Calls(const std::string& control, const std::string& op = "") const;
    // How many entries were made so far; with Since(mark) a test reads what came after.
    std::size_t Size() const { return calls_.size(); }
    std::vector<SimCall> Since(std::size_t mark) const;
    void Clear() { calls_.clear(); }
    // One line per entry: "t control.op(arg, arg)", for failure messages.
    std::string Text() const;
    static std::string Format(const SimCall& call);

    // Argument texts: numbers in their shortest exact form, booleans as true/false.
    static std::string Arg(double v);
    static std::string Arg(float v);
    static std::string Arg(bool v) { return v ? "true" : "false"; }
    template <typename T>
    requires std::is_integral_v<T>
    static std::string Arg(T v) { return std::to_string(v); }
    static std::string Arg(const std::string& v) { return v; }
    static std::string Arg(const char* v) { return v ? v : ""; }

  private:
    const std::int64_t* clock_ = nullptr;
    std::vector<SimCall> calls_;
};

}  // namespace orvane
