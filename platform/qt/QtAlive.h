// "Is it still there?" after a call that can run the event loop, or after a handler that may
// destroy the object that called it. The Qt set asks it one way:
//
//   An object whose handlers (the view's Events, a reader's accessibility calls) may destroy it
//   holds a LifeFlag. Before such a call it takes a watch, and after it returns at once when
//   the watch says the object has gone, touching nothing of it:
//
//       const LifeWatch alive = life_.Watch();
//       events->ButtonLostFocus(...);
//       if (!alive) return false;
//
//   A function that raises an event and whose caller goes on afterwards returns whether the
//   object is still alive ([[nodiscard]] bool), so the caller checks too. A lambda that a widget
//   or a timer calls later captures a watch by value. The owner calls End() first thing in its
//   destructor when what the destructor does can raise events (deleting a widget raises its
//   focus-out); a flag not ended by hand ends with its owner.
//
// Not this question, and left to their own means:
//   - a QPointer held as a member: a widget another object owns and may delete (a weak
//     reference kept over time, not a check after a call);
//   - QTimer::singleShot(ms, context, f): Qt drops the call when the context object dies first,
//     so f needs no check when the context is the object, or part of it;
//   - a generation counter (QtVideo's plays): a queued or later answer that belongs to an older
//     request (a stale result), while the object itself still lives.
//
// Single-threaded: a flag and its watches are used on the Qt thread only.
#pragma once

#include <memory>

namespace orvane {

class LifeWatch {
  public:
    LifeWatch() = default;  // watches nothing: never alive
    // Whether the object that gave the watch still lives.
    explicit operator bool() const { return !token_.expired(); }

  private:
    friend class LifeFlag;
    explicit LifeWatch(const std::shared_ptr<const char>& token) : token_(token) {}
    std::weak_ptr<const char> token_;
};

class LifeFlag {
  public:
    LifeFlag() = default;
    LifeFlag(const LifeFlag&) = delete;
    LifeFlag& operator=(const LifeFlag&) = delete;

    LifeWatch Watch() const { return LifeWatch(token_); }
    // Every watch taken says "gone" from now on (and every one taken later).
    void End() { token_.reset(); }

  private:
    std::shared_ptr<const char> token_ = std::make_shared<const char>('\0');
};

}  // namespace orvane
