// The clip player on QMediaPlayer (GStreamer backend) with a QVideoWidget, or sound only when
// made without a parent (QelMovie).
//
// Open waits up to 5 s (pumping events, learner input excluded) for the clip to load; with a
// widget, the clip's first frame is then shown (paused at the start, silent, no event). A play
// runs from its start to its end; a 10 ms timer follows the position, so each signal arrives
// within a few milliseconds of its clip time. Signals count from the play's start (a signal at
// the start counts), each once per play, in position order; those passed while signals are off
// are not raised later. Reaching the end raises every signal up to the end (the clip may stop a
// few milliseconds short of its length), then Notify when asked, and holds the position at the
// end. Stop, Pause and Seek end a play and hold the position (Seek: at its target, within the
// clip); a Seek raises the signals lying exactly at its target (posted to the event loop) while
// signals are on and the target is before the clip's end, so the view learns the turn it moved
// to.
#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "controls/VideoControl.h"

class QAudioOutput;
class QMediaPlayer;
class QVideoWidget;
class QWidget;

namespace orvane {

class QtPlatform;

class QtVideo : public VideoControl {
  public:
    QtVideo(QtPlatform& platform, QWidget* parentOrNull, const std::string& name);
    ~QtVideo() override;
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
    void SetSignals(const std::string& list) override;
    void EnableSignals(bool on) override { signalsOn_ = on; }
    void SetPlayMode(std::int16_t mode) override { playMode_ = mode; }
    bool PlayRange(double start, double end, bool notifyAtEnd) override;
    void Stop() override;
    void Pause() override;
    void Seek(double position) override;
    double Position() const override;
    double Length() const override;

    // For tests and the player.
    std::int16_t PlayMode() const { return playMode_; }
    bool Playing() const { return playing_; }
    int FramesShown() const { return frames_; }
    QMediaPlayer* Player() const { return player_.get(); }

  private:
    double MsPerUnit() const { return format_ == 1 ? 1.0 : 1000.0; }
    void Place();
    void Poll();
    void Finish();
    void Halt();
    // Raises the signals in [from, to] not yet raised in this play; false when a handler
    // started or ended a play meanwhile.
    bool RaiseSignals(double fromMs, double toMs);

    QtPlatform& platform_;
    std::string name_;
    std::unique_ptr<QVideoWidget> widget_;
    std::unique_ptr<QAudioOutput> audio_;
    std::unique_ptr<QMediaPlayer> player_;
    QTimer poll_;
    QElapsedTimer clock_;
    Events* events_ = nullptr;
    float left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    float format_ = 0;
    std::int16_t playMode_ = 0;
    bool loaded_ = false;
    bool signalsOn_ = false;
    std::vector<double> signals_;     // in the TimeFormat unit, as given
    std::vector<std::size_t> order_;  // signal indexes in position order
    std::vector<bool> raised_;
    bool playing_ = false;
    bool notify_ = false;
    unsigned generation_ = 0;  // counts plays, to notice re-entry
    double startMs_ = 0, endMs_ = 0, baselineMs_ = 0;
    qint64 wallAtBaseline_ = 0;
    double heldMs_ = -1;  // the position held at the end of a play
    int frames_ = 0;
};

}  // namespace orvane
