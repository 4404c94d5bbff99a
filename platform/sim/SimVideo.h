// A clip player on the virtual clock.
//
// Units: positions are seconds when TimeFormat is 0 (the default) and milliseconds when it is
// 1; the control keeps seconds inside, so changing the format converts every value.
//
// Open(path) succeeds when path is an existing regular file (and FailOpen is off); the
// position goes to 0 and any play stops. The clip's length is, in this order:
//   1. the duration its container tells (libavformat: WebM, MP4, Ogg, WAV...);
//   2. for a clip that is no media: the number in the sidecar file "<clip file name>.length"
//      next to the clip, in seconds (a regular file of at most 64 KiB in the clip's folder,
//      holding one decimal number on its first line; ignored when it is not a number >= 0);
//   3. the duration of the clip itself when it is a RIFF/WAVE file our reader takes;
//   4. 60 seconds.
// A failed Open leaves no clip open (Length 0, PlayRange false).
//
// PlayRange(start, end, notify): start and end are clamped to [0, Length]; the play moves the
// position with the clock from start to end, Rate() clip seconds for each virtual second (the
// rate set when the play began). Every signal the play takes (controls/SignalPlan.h: those at
// start to end) raises SignalEvent(k) (k from 1 in list order, each once per play) as an event
// due when the play reaches it, provided signals are enabled when it comes due. Reaching end stops
// the play (position end) and then raises Notify when notify was true. Stop, Pause, Seek, Open and
// a new PlayRange end the play at once and drop its pending events; Stop and Pause keep the
// position reached, Seek moves it.
// Seek(p) while signals are enabled posts SignalEvent(k) for every signal a seek to p (clamped)
// takes (controls/SignalPlan.h), each raised at the next pump provided signals are still enabled
// and no Open, PlayRange, Stop, Pause or Seek came first. A play's signals wait in the platform's
// queue one at a time (each queued as the one before it comes due, in the place it would have had
// if all were queued when the play began), so that a play over many signals costs what its signals
// cost.
#pragma once

#include <memory>
#include <vector>

#include "SimControl.h"
#include "controls/SignalPlan.h"
#include "controls/VideoControl.h"

namespace orvane {

class SimVideo : public SimPlaced<VideoControl> {
  public:
    SimVideo(SimControlSet& set, const std::string& name) : SimPlaced(set, name) {}
    ~SimVideo() override;

    // ---- Knobs.
    void FailNextPlays(int n) { failPlays_ = n < 0 ? 0 : n; }
    void SetFailOpen(bool on) { failOpen_ = on; }

    // ---- State.
    bool Playing() const { return playing_; }
    bool IsOpen() const { return open_; }
    std::string Path() const { return path_; }
    std::vector<double> SignalPositions() const;  // in the TimeFormat unit; NaN: not a number
    std::string SignalList() const { return signalText_; }
    bool SignalsEnabled() const { return signalsEnabled_; }
    std::int16_t PlayMode() const { return playMode_; }
    double PlayEnd() const { return ToUnit(playEnd_); }
    bool PlayNotifies() const { return playNotify_; }
    bool ContainerRelative() const { return inContainer_; }
    // Where the open clip's length came from (the list above); Guess: the 60 seconds, the clip
    // being no media that could be read and having no side file.
    enum class LengthSource { Container, SideFile, Wav, Guess };
    LengthSource LengthFrom() const { return lengthFrom_; }
    void SetContainerRelative(bool on) { inContainer_ = on; }

    // ---- VideoControl.
    void SetEvents(Events* events) override { events_ = events; }
    void SetTimeFormat(float format) override;
    float TimeFormat() const override { return timeFormat_; }
    bool Open(const std::string& path, double startPosition) override;
    void SetSignals(const std::string& list) override;
    void EnableSignals(bool on) override;
    void SetPlayMode(std::int16_t mode) override;
    bool PlayRange(double start, double end, bool notifyAtEnd) override;
    void Stop() override;
    void SetRate(double rate) override;
    double Rate() const override { return rate_; }
    void Pause() override;
    void Seek(double position) override;
    double Position() const override;
    double Length() const override { return ToUnit(length_); }

  private:
    double ToUnit(double seconds) const { return timeFormat_ == 1 ? seconds * 1000 : seconds; }
    double ToSeconds(double v) const { return timeFormat_ == 1 ? v / 1000 : v; }
    double CurrentSeconds() const;
    void EndPlay();  // stops the play where it is and drops its events
    void Reached(std::uint64_t play);
    void QueueNextSignal();  // the next signal of the play, if any
    void DropEvents();

    Events* events_ = nullptr;
    float timeFormat_ = 0;
    bool open_ = false, failOpen_ = false;
    int failPlays_ = 0;
    std::string path_;
    double length_ = 0;  // seconds
    LengthSource lengthFrom_ = LengthSource::Guess;
    std::string signalText_;
    // Its table is shared with a play begun before the list changed, which keeps the signals it
    // began with.
    SignalPlan signals_;
    bool signalsEnabled_ = false;
    std::int16_t playMode_ = 0;
    bool inContainer_ = true;

    bool playing_ = false;
    double position_ = 0;  // seconds, when not playing
    double playStart_ = 0, playEnd_ = 0;
    std::int64_t playClock_ = 0;  // virtual ms when the play started
    bool playNotify_ = false;
    double rate_ = 1.0;
    double playRate_ = 1.0;  // the rate the play began with
    std::uint64_t playId_ = 0;
    // The play's signals in the order they come due, found as they are needed: the next
    // entries of plan_ from planAt_ up to planLast_, one due time at a time. Signals
    // due in the same millisecond come in list order (their queue places), so each group of
    // equal due times is sorted by signal number before it is queued.
    struct Planned {
        std::int64_t due;
        std::uint64_t place;
        std::int32_t k;
    };
    std::int64_t DueAt(double seconds) const;
    std::shared_ptr<const SignalPlan::Table> plan_;  // the play's signals (positions in ms)
    std::size_t planAt_ = 0, planLast_ = 0;          // [planAt_, planLast_) of plan_ still to queue
    std::uint64_t planPlaces_ = 0;                   // the place of signal 1; signal k at + k - 1
    std::vector<Planned> group_;              // the current group of equal due times, reversed
    std::uint64_t queuedSignal_ = 0;          // the id of the queued signal, 0 for none
    std::uint64_t queuedEnd_ = 0;             // the id of the queued end, 0 for none
    std::vector<std::uint64_t> seekSignals_;  // the ids of a seek's posted signals
};

}  // namespace orvane
