// The one ordered call log of a simulated control set. Every control and the platform add one
// entry per call (and per event a test driver raises), stamped with the virtual clock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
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

// Long arguments (whole RTF texts) are kept short: an argument longer than ArgLimit() bytes
// (default 256) is kept as ShortForm(text), its length and a hash, unless the log keeps every
// argument whole (SetArgLimit(0)) or the operation is one whose arguments are read back whole
// (KeepWhole; by default the video's "SetSignals" list and a rich text's "FindText" text).
class SimLog {
  public:
    static constexpr std::size_t kDefaultArgLimit = 256;

    // The clock that stamps entries (null: every entry at 0). Not owned.
    void SetClock(const std::int64_t* nowMs) { clock_ = nowMs; }
    std::int64_t Now() const { return clock_ ? *clock_ : 0; }

    // Appends an entry; nothing while the log is off or full (then Dropped() counts it).
    void Add(const std::string& control, const std::string& op, std::vector<std::string> args = {});

    // Bytes above which an argument is shortened; 0 keeps every argument whole.
    void SetArgLimit(std::size_t bytes) { argLimit_ = bytes; }
    std::size_t ArgLimit() const { return argLimit_; }
    // The arguments of every call named op are kept whole, whatever their length.
    void KeepWhole(const std::string& op);
    // "(N bytes #HASH)": N the length, HASH the 64-bit FNV-1a hash of the text in 16 hex digits.
    static std::string ShortForm(const std::string& text);
    // Off: no entry is kept (for benchmarks that measure the tool, not its log). On by default.
    void SetEnabled(bool on) { enabled_ = on; }
    // At most `entries` entries are kept (the first ones); 0 (the default) means no cap.
    void SetCapacity(std::size_t entries) { capacity_ = entries; }
    // Entries not kept because the log was off or full.
    std::size_t Dropped() const { return dropped_; }
    // Called with every entry as it is made, kept or not, before its arguments are shortened:
    // a reader that needs a few facts of a long run can take them without the log kept.
    // ops: the operations it is called for (every one when empty).
    using Watcher = std::function<void(const std::string& control, const std::string& op,
                                       const std::vector<std::string>& args)>;
    void SetWatcher(Watcher watcher, std::vector<std::string> ops = {}) {
        watcher_ = std::move(watcher);
        watched_ = std::move(ops);
    }
    // True when an entry of op would be kept or watched now: a control may leave out long
    // arguments that nobody takes (an entry is still made, and counted when dropped).
    bool Wanted(const std::string& op) const;

    // A deque: a long log grows without moving the entries it holds.
    const std::deque<SimCall>& All() const { return calls_; }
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
    bool Watches(const std::string& op) const;
    const std::int64_t* clock_ = nullptr;
    std::deque<SimCall> calls_;
    std::size_t argLimit_ = kDefaultArgLimit;
    std::vector<std::string> whole_{"SetSignals", "FindText"};
    bool enabled_ = true;
    std::size_t capacity_ = 0;
    std::size_t dropped_ = 0;
    Watcher watcher_;
    std::vector<std::string> watched_;
};

}  // namespace orvane
