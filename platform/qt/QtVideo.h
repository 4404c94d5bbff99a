// The clip player on libmpv: made with a parent it draws the clip into a widget of that parent
// (movQelMovie); made without one it plays the clip's sound only (QelMovie).
//
// Drawing: on a thread of its own (QtVideoSurface.h says why), with mpv's software renderer into a
// plain widget, or with its OpenGL renderer into a QOpenGLWidget, chosen when the player is made
// (QtVideoDrawing.h). Open waits up to 5 s (pumping events, learner input excluded) for the clip
// to load (or for the load PrepareOpen began); with a widget, the clip's first frame is then drawn
// (paused at the start, silent, no event). Seeks are exact (a range starts at its start), and a
// range stops at its end (mpv's `end`, the picture held there).
//
// Rate: a play runs at the rate set before it (mpv's speed, its pitch kept by scaletempo2).
//
// Timing: while a play runs, the position heard (mpv's audio-pts, or the picture's time for a
// clip without sound or without a sound device) is followed every 10 ms, and a timer wakes the
// control at the time the next signal is due, so that each signal arrives within a few
// milliseconds of its clip time. Signals count from the play's start (a signal at the start
// counts), each once per play, in position order; those passed while signals are off are not
// raised later. Reaching the end raises every signal up to the end, then Notify when asked, and
// holds the position at the end. Stop, Pause and Seek end a play and hold the position (Seek: at
// its target, within the clip); a Seek raises the signals lying exactly at its target (posted to
// the event loop) while signals are on and the target is before the clip's end, so the view
// learns the turn it moved to.
//
// mpv calls back on its own threads; those callbacks only post a call to this thread, where
// everything else happens.
#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QObject>
#include <QTimer>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "QtAlive.h"
#include "controls/SignalPlan.h"
#include "controls/VideoControl.h"

class QWidget;
struct mpv_handle;

namespace orvane {

class QtPlatform;
class QtVideoDrawer;
class QtVideoPicture;

class QtVideo : public VideoControl {
  public:
    QtVideo(QtPlatform& platform, QWidget* parentOrNull, const std::string& name);
    ~QtVideo() override;
    QtVideo(const QtVideo&) = delete;
    QtVideo& operator=(const QtVideo&) = delete;
    // The video widget (null for a sound-only player).
    QWidget* Widget() const;

    void SetEvents(Events* events) override { events_ = events; }
    float Top() const override { return top_; }
    float Left() const override { return left_; }
    float Width() const override { return width_; }
    float Height() const override { return height_; }
    void SetTop(float v) override;
    void SetLeft(float v) override;
    void SetWidth(float v) override;
    void SetHeight(float v) override;
    void SetTimeFormat(float format) override { format_ = format; }
    float TimeFormat() const override { return format_; }
    bool Open(const std::string& path, double startPosition) override;
    // Loads the clip as soon as mpv has started (on mpv's starting thread when it is still
    // starting, the software drawer made there too); Open then waits for that load.
    void PrepareOpen(const std::string& path) override;
    void SetSignals(const std::string& list) override;
    void EnableSignals(bool on) override { signalsOn_ = on; }
    void SetPlayMode(std::int16_t mode) override { playMode_ = mode; }
    bool PlayRange(double start, double end, bool notifyAtEnd) override;
    void Stop() override;
    void SetRate(double rate) override { rate_ = ClampedClipRate(rate); }
    double Rate() const override { return rate_; }
    void Pause() override;
    void Seek(double position) override;
    double Position() const override;
    double Length() const override { return lengthMs_ / MsPerUnit(); }

    // The learner's speed keys where the course has no speed buttons: every clip player of the
    // application moves one step of the lesson's speed (SteppedSpeed: 0.5 to 1.5 by 0.05)
    // down (direction < 0) or up from the first player's rate, for their next plays; returns
    // that rate.
    static double StepRateOfAll(int direction);

    // For tests and the player.
    std::int16_t PlayMode() const { return playMode_; }
    bool Playing() const { return playing_; }
    // The picture is drawn with OpenGL (else by mpv's software renderer, or not at all); known
    // from the first Open on.
    bool DrawsWithOpenGl() const;
    // Frames of the clip drawn into the widget since it was made.
    int FramesShown() const { return frames_; }
    // The last frame drawn (null before the first).
    const QImage& Frame() const;

  private:
    static std::vector<QtVideo*>& All();
    double MsPerUnit() const { return format_ == 1 ? 1.0 : 1000.0; }
    // Waits for mpv to have started (the constructor starts it) and sets up what needs it.
    void Started();
    // Begins the early load (PrepareOpen) of this absolute path.
    void BeginPreparedLoad(const std::string& path);
    void Place();
    void Poll();
    void Finish();
    // Ends the play, mpv paused unless pause is false (mpv stops or moves on by itself).
    void Halt(bool pause = true);
    // From mpv's threads: posts the handling of its events to this thread.
    void PostWake();
    void Drain();  // handles mpv's pending events
    // The drawing thread has an image for the widget.
    void FrameDrawn();
    void SetPaused(bool paused);
    void StartPrime();
    void EndPrime();
    void SeekTo(double ms);
    // The position heard (ms), or nothing while mpv has none (starting, seeking).
    std::optional<double> Heard() const;
    // Heard, when it is a place this play reached.
    std::optional<double> Reading() const;
    // Where the play is: the last reading, or the clock since it while mpv has none.
    double Estimate() const;
    // Raises the signals in [from, to] not yet raised in this play; false when a handler
    // destroyed the clip or started or ended a play meanwhile (then nothing of it is touched).
    [[nodiscard]] bool RaiseSignals(double fromMs, double toMs);
    void WakeForNextSignal(double posMs);

    QtPlatform& platform_;
    std::string name_;
    std::unique_ptr<QtVideoPicture> widget_;
    // mpv_, drawer_ (software), preparedPath_ and prepared_ are set by starting_ and read on
    // this thread once it is joined (started_).
    mpv_handle* mpv_ = nullptr;
    std::thread starting_;
    bool started_ = false;
    bool openGl_ = false;  // drawn with OpenGL (chosen when made)
    std::mutex startMutex_;
    bool startDone_ = false;   // starting_ has set mpv_ (under startMutex_)
    std::string pendingPath_;  // for starting_ to load (under startMutex_)
    // The early load: its clip, and how far it is (None: none, or Open has taken it).
    std::string preparedPath_;
    // The receiver of the calls mpv's threads post; a call still queued when it goes is dropped.
    std::unique_ptr<QObject> bridge_;
    std::unique_ptr<QtVideoDrawer> drawer_;
    std::atomic<bool> wakePosted_{false};
    QTimer poll_, due_, prime_;
    QElapsedTimer primeClock_;
    bool primePending_ = false, priming_ = false;
    QElapsedTimer clock_;
    Events* events_ = nullptr;
    float left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    float format_ = 0;
    std::int16_t playMode_ = 0;
    enum class Load { None, Loading, Loaded, Failed } load_ = Load::None;
    Load prepared_ = Load::None;
    bool hasAudio_ = false;
    double lengthMs_ = 0, frameMs_ = 0;
    bool signalsOn_ = false;
    SignalPlan signals_;  // in ms
    std::vector<bool> raised_;
    bool playing_ = false;
    bool heard_ = false;         // the play's sound has begun at its start
    bool pictureClock_ = false;  // the play follows the picture's time
    double staleMs_ = -1e9;      // the reading before the play's seek
    double lastHeardMs_ = 0;     // the last reading, and clock_ then
    qint64 lastHeardWall_ = 0;
    bool notify_ = false;
    // Counts plays, seeks and stops: a signal queued by a seek, or the rest of a play's
    // signals, belongs to the one that raised it and is dropped once a newer one came.
    unsigned generation_ = 0;
    LifeFlag life_;  // a signal's handler may destroy the clip
    double startMs_ = 0, endMs_ = 0, reachedMs_ = 0;
    double rate_ = 1.0;      // for the next play
    double playRate_ = 1.0;  // the play's
    double heldMs_ = 0;      // the position while no play runs
    int frames_ = 0;
};

}  // namespace orvane
