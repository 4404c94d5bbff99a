// A video (or sound-only) clip player: movQelMovie shows the lesson clip, QelMovie plays the
// same clip's sound for the See-All view.
//
// Positions are doubles in the TimeFormat unit: 0 seconds (the default), 1 milliseconds.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

namespace orvane {

// The rates a clip player plays at: 0.5 (half speed) to 2.0; a value that is not a number is 1.
constexpr double kMinClipRate = 0.5, kMaxClipRate = 2.0;
inline double ClampedClipRate(double rate) {
    if (!std::isfinite(rate))
        return std::isnan(rate) ? 1.0 : rate > 0 ? kMaxClipRate : kMinClipRate;
    return rate < kMinClipRate ? kMinClipRate : rate > kMaxClipRate ? kMaxClipRate : rate;
}

// What a play is for (SetPlayMode), as the host interface numbers it.
enum PlayMode : std::int16_t { PlayContinuous = 1, PlaySentence = 2 };

class VideoControl {
  public:
    class Events {
      public:
        virtual ~Events() = default;
        // Signal k (from 1) of the list given to SetSignals: raised from the event loop while
        // signals are enabled, when a play reaches that position (a position equal to the
        // play's start counts; each signal once per play).
        virtual void SignalEvent(std::int32_t signalNumber) = 0;
        // A play started with notifyAtEnd true has reached its end (not raised by Stop).
        virtual void Notify() = 0;
    };
    virtual ~VideoControl() = default;
    virtual void SetEvents(Events* events) = 0;

    // Place and size in twips inside the main bar.
    virtual float Top() const = 0;
    virtual float Left() const = 0;
    virtual float Width() const = 0;
    virtual float Height() const = 0;
    virtual void SetTop(float v) = 0;
    virtual void SetLeft(float v) = 0;
    virtual void SetWidth(float v) = 0;
    virtual void SetHeight(float v) = 0;

    virtual void SetTimeFormat(float format) = 0;
    virtual float TimeFormat() const = 0;

    // Opens the clip (startPosition is always 0.0); true when it could be opened.
    virtual bool Open(const std::string& path, double startPosition) = 0;
    // A hint before the first Open: the clip it will probably be given. A control may start
    // loading it in the background so that Open returns sooner; nothing else changes (no event,
    // no report; Position, Length and plays as before Open), and an Open of another path opens
    // that one. The default does nothing.
    virtual void PrepareOpen(const std::string& path) { (void)path; }
    // Comma-separated positions in the TimeFormat unit of the time of the call; signal k is the
    // k-th. Which signals a play or a seek raises: controls/SignalPlan.h.
    virtual void SetSignals(const std::string& list) = 0;
    virtual void EnableSignals(bool on) = 0;
    // A PlayMode: 1 before a continuous play, 2 before a single-sentence play.
    virtual void SetPlayMode(std::int16_t mode) = 0;
    // Starts playing from start to end and returns at once; true when the play started.
    virtual bool PlayRange(double start, double end, bool notifyAtEnd) = 0;
    virtual void Stop() = 0;
    // The playback rate, 1 for normal speed (ClampedClipRate's range). Plays started after the
    // call run at this rate, the sound keeping its pitch; a play already running keeps the rate
    // it began with. Positions, signals and ranges stay in clip time: a signal comes when the
    // play reaches its position, (position - start) / rate after the play began, and a range
    // still ends at its clip end time.
    virtual void SetRate(double rate) = 0;
    virtual double Rate() const = 0;
    // Pauses; Position keeps the paused position.
    virtual void Pause() = 0;
    // Moves to the position without playing (clamped to the clip) and ends any play. While
    // signals are enabled, every signal lying at the target (within 0.5 ms) is then raised
    // from the event loop, in position order, as a play starting there would: after the learner
    // picks a turn with the slider, its signal highlights it and makes it the current turn. A
    // target at the clip's end raises nothing (no play starts there; a seek to the end does not
    // end the clip). A play, Stop, Pause, Seek or Open before the event loop runs, or signals
    // turned off, drop those signals. Nothing is raised inside the call.
    virtual void Seek(double position) = 0;
    virtual double Position() const = 0;
    virtual double Length() const = 0;
};

}  // namespace orvane
