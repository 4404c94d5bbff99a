#include "QtVideo.h"

#include <mpv/client.h>
#include <mpv/render.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QOpenGLContext>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <clocale>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <thread>

#include "MpvLibrary.h"
#include "QtPlatform.h"
#include "QtVideoDrawing.h"
#include "QtVideoSurface.h"
#include "QtVolume.h"
#include "module/DrillDefaults.h"

namespace orvane {
namespace {

constexpr int kPollMs = 10;
constexpr int kOpenTimeoutMs = 5000;
constexpr double kSameMs = SignalPlan::kSameMs;  // positions this close count as the same
// A reading this close to the one before a play's seek is taken for that old place still.
constexpr double kStaleMs = 30;
// The longest silent run-in after opening.
constexpr qint64 kPrimeMs = 1500;
// A play whose sound has not begun after this long follows the picture's time instead.
constexpr qint64 kNoSoundMs = 1500;

// OpenGL where QtVideoDrawing.h chooses it and a context can be made; mpv's software renderer
// otherwise.
bool UseOpenGl() {
    if (CurrentVideoDrawing() != VideoDrawing::OpenGl) return false;
    static const bool can = [] {  // found out once
        QOpenGLContext context;
        return context.create();
    }();
    return can;
}

QByteArray Seconds(double ms) {
    return QByteArray::number(ms / 1000.0, 'f', 6);
}

// A handle with the options the clip players need, initialized (null when mpv cannot start).
mpv_handle* MakeHandle(bool video) {
    if (!LoadMpv()) return nullptr;

    mpv_handle* mpv = mpv_create();
    if (mpv) {
        auto option = [mpv](const char* key, const char* value) {
            mpv_set_option_string(mpv, key, value);
        };
        for (const char* off :
             {"terminal", "config", "load-scripts", "ytdl", "osc", "input-default-bindings",
              "input-vo-keyboard", "sub-auto", "audio-file-auto", "audio-display",
              // mpv's own scripts: each starts a Lua interpreter, tens of milliseconds of work
              // at the start for keys and overlays the player never uses.
              "load-stats-overlay", "load-osd-console", "load-auto-profiles"})
            option(off, "no");
        option("idle", "yes");
        option("pause", "yes");
        // The picture (and the sound) stays at the end of a range or of the clip.
        option("keep-open", "yes");
        option("hr-seek", "yes");
        option("audio-pitch-correction", "yes");
        option("hwdec", "no");
        option("gpu-hwdec-interop", "no");  // no probing for decoders never used
        // mpv would hold a play's first frame (and the sound, which waits for it) a quarter of
        // a second after a seek while paused, planning frames ahead of their time.
        option("video-timing-offset", "0");
        // The sound does not wait for the picture: a frame drawn late (this thread busy with the
        // view at a click) would otherwise hold a play's sound back by as much. The picture
        // keeps its own pace, which over a lesson's clip stays with the sound.
        option("video-sync", "desync");
        option("osd-level", "0");
        option("audio-client-name", "orvane");
        // The sound goes to PulseAudio (PipeWire's pulse server too); without it the clip still
        // plays in time, silent. ALSA and PipeWire's own protocol print to the console when
        // they find no device, so they are used only when ORVANE_AUDIO_OUT names them (a list
        // of mpv's audio outputs, e.g. "alsa,null").
        const QByteArray out = qgetenv("ORVANE_AUDIO_OUT");
        option("ao", out.isEmpty() ? "pulse,null" : out.constData());
        if (video) {
            option("vo", "libmpv");
        } else {
            option("vid", "no");
            // Without a picture an exact seek starts from an earlier packet, so that the
            // sound begins at the target even on clips with few key frames.
            option("hr-seek-demuxer-offset", "1");
        }
        if (mpv_initialize(mpv) < 0) {
            mpv_terminate_destroy(mpv);
            mpv = nullptr;
        }
    }
    return mpv;
}

}  // namespace

QtVideo::QtVideo(QtPlatform& platform, QWidget* parentOrNull, const std::string& name)
    : platform_(platform), name_(name), bridge_(std::make_unique<QObject>()) {
    // mpv refuses to start under a numeric locale other than "C" (Qt may have set the user's).
    std::setlocale(LC_NUMERIC, "C");
    openGl_ = parentOrNull && UseOpenGl();
    // mpv starts (its libraries, its threads: tens of milliseconds) while the view is set up;
    // Open waits for it. The software drawer can be made there too (the OpenGL one needs this
    // thread), so that a clip handed to PrepareOpen meanwhile loads at once.
    starting_ = std::thread([this, video = parentOrNull != nullptr] {
        mpv_handle* mpv = MakeHandle(video);
        std::unique_ptr<QtVideoDrawer> drawer;
        if (mpv && video && !openGl_)
            drawer = QtVideoDrawer::Make(mpv, false, [this] { FrameDrawn(); });
        std::string path;
        {
            std::lock_guard lock(startMutex_);
            mpv_ = mpv;
            drawer_ = std::move(drawer);
            startDone_ = true;
            path = std::move(pendingPath_);
        }
        if (mpv_ && !path.empty() && (drawer_ || !video)) BeginPreparedLoad(path);
    });
    if (parentOrNull) {
        widget_ = MakeVideoPicture(parentOrNull, openGl_);
        QWidget* widget = widget_->AsWidget();
        widget->setObjectName(QString::fromStdString(name));
        widget->setGeometry(0, 0, 0, 0);
        widget->show();
        // Sizes before the start are given to the drawer when mpv has started.
        widget_->onResize = [this](QSize size) {
            if (started_ && drawer_) drawer_->SetSize(size);
        };
    }
    All().push_back(this);
    poll_.setInterval(kPollMs);
    poll_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&poll_, &QTimer::timeout, [this] { Poll(); });
    prime_.setInterval(kPollMs);
    QObject::connect(&prime_, &QTimer::timeout, [this] {
        double at = 0;
        if ((mpv_get_property(mpv_, "audio-pts", MPV_FORMAT_DOUBLE, &at) >= 0 && at > 0.15) ||
            primeClock_.elapsed() > kPrimeMs)
            EndPrime();
    });
    due_.setSingleShot(true);
    due_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&due_, &QTimer::timeout, [this] { Poll(); });
}

std::vector<QtVideo*>& QtVideo::All() {
    static std::vector<QtVideo*> all;
    return all;
}

double QtVideo::StepRateOfAll(int direction) {
    const double now = All().empty() ? 1.0 : All().front()->Rate();
    const double next = SteppedSpeed(now + (direction > 0   ? kSpeedStep
                                            : direction < 0 ? -kSpeedStep
                                                            : 0.0));
    for (QtVideo* video : All()) video->SetRate(next);
    return next;
}

void QtVideo::Started() {
    if (!starting_.joinable()) return;
    starting_.join();
    started_ = true;
    if (!mpv_) return;
    // The learner's volume, now and whenever the host changes it (the silent run-in stays
    // silent).
    auto volume = [this] {
        double percent = LearnerVolumePercent();
        int muted = LearnerMuted() || priming_ ? 1 : 0;
        mpv_set_property(mpv_, "volume", MPV_FORMAT_DOUBLE, &percent);
        mpv_set_property(mpv_, "mute", MPV_FORMAT_FLAG, &muted);
    };
    volume();
    WatchLearnerVolume(bridge_.get(), volume);
    mpv_observe_property(mpv_, 0, "pause", MPV_FORMAT_FLAG);
    mpv_set_wakeup_callback(
        mpv_, [](void* self) { static_cast<QtVideo*>(self)->PostWake(); }, this);
    // The render context is made before the clip is loaded: mpv needs it then.
    if (widget_) {
        if (!drawer_) drawer_ = QtVideoDrawer::Make(mpv_, openGl_, [this] { FrameDrawn(); });
        // At the size the view gave the widget meanwhile.
        QWidget* widget = widget_->AsWidget();
        if (drawer_) drawer_->SetSize(widget->size() * widget->devicePixelRatioF());
    }
}

QtVideo::~QtVideo() {
    if (starting_.joinable()) starting_.join();
    All().erase(std::remove(All().begin(), All().end(), this), All().end());
    poll_.stop();
    due_.stop();
    events_ = nullptr;
    // The render context goes before the handle (the other order aborts), and no callback
    // may run while they go.
    drawer_.reset();
    if (mpv_) {
        mpv_set_wakeup_callback(mpv_, nullptr, nullptr);
        mpv_terminate_destroy(mpv_);
        mpv_ = nullptr;
    }
}

QWidget* QtVideo::Widget() const {
    return widget_ ? widget_->AsWidget() : nullptr;
}

bool QtVideo::DrawsWithOpenGl() const {
    return drawer_ && drawer_->OpenGl();
}

const QImage& QtVideo::Frame() const {
    static const QImage none;
    return widget_ ? widget_->Image() : none;
}

void QtVideo::SetTop(float v) {
    top_ = v;
    Place();
}
void QtVideo::SetLeft(float v) {
    left_ = v;
    Place();
}
void QtVideo::SetWidth(float v) {
    width_ = std::max(0.0f, v);
    Place();
}
void QtVideo::SetHeight(float v) {
    height_ = std::max(0.0f, v);
    Place();
}

void QtVideo::Place() {
    if (!widget_) return;
    widget_->AsWidget()->setGeometry(platform_.PlaceInBar(left_, top_, width_, height_));
}

void QtVideo::PostWake() {
    // On an mpv thread: one queued call at a time, the rest happens on the control's thread.
    if (wakePosted_.exchange(true)) return;
    QMetaObject::invokeMethod(
        bridge_.get(),
        [this] {
            wakePosted_ = false;
            Drain();
        },
        Qt::QueuedConnection);
}

void QtVideo::FrameDrawn() {
    QImage image;
    const bool frame = drawer_->Take(image);
    if (image.isNull()) return;
    if (priming_) return;  // frames of the silent run-in are not shown
    widget_->SetImage(std::move(image));
    if (!frame) return;
    ++frames_;
    if (primePending_) StartPrime();
}

void QtVideo::Drain() {
    if (!mpv_) return;
    while (true) {
        mpv_event* event = mpv_wait_event(mpv_, 0);
        if (event->event_id == MPV_EVENT_NONE) break;
        switch (event->event_id) {
            case MPV_EVENT_FILE_LOADED:
                if (prepared_ == Load::Loading)
                    prepared_ = Load::Loaded;
                else if (load_ == Load::Loading)
                    load_ = Load::Loaded;
                break;
            case MPV_EVENT_END_FILE: {
                const auto* end = static_cast<const mpv_event_end_file*>(event->data);
                if (end->reason != MPV_END_FILE_REASON_ERROR) break;
                if (prepared_ == Load::Loading)
                    prepared_ = Load::Failed;
                else if (load_ == Load::Loading)
                    load_ = Load::Failed;
                // A clip that breaks during a play ends it there.
                if (playing_) due_.start(0);
                break;
            }
            case MPV_EVENT_PROPERTY_CHANGE:
                // At the end of a range mpv pauses (keep-open): the play has ended.
                if (playing_) due_.start(0);
                break;
            default:
                break;
        }
    }
}

void QtVideo::PrepareOpen(const std::string& path) {
    std::error_code error;
    if (path.empty() || !std::filesystem::is_regular_file(path, error)) return;
    const std::string local = std::filesystem::absolute(path, error).string();
    {
        std::lock_guard lock(startMutex_);
        if (!startDone_) {
            pendingPath_ = local;
            return;
        }
    }
    Started();
    if (mpv_ && load_ == Load::None && prepared_ == Load::None && (drawer_ || !widget_))
        BeginPreparedLoad(local);
}

void QtVideo::BeginPreparedLoad(const std::string& path) {
    // Paused at the start, as Open loads (mpv was told to load paused).
    const char* load[] = {"loadfile", path.c_str(), "replace", nullptr};
    if (mpv_command(mpv_, load) < 0) return;
    preparedPath_ = path;
    prepared_ = Load::Loading;
}

bool QtVideo::Open(const std::string& path, double) {
    Started();
    Halt();
    ++generation_;
    heldMs_ = 0;
    lengthMs_ = frameMs_ = 0;
    hasAudio_ = false;
    // The path's bytes as the system gave them: a folder's name need not be UTF-8, which a
    // QString could not hold.
    std::error_code error;
    if (!mpv_ || path.empty() || !std::filesystem::is_regular_file(path, error)) {
        if (mpv_ && (load_ != Load::None || prepared_ != Load::None)) {
            const char* stop[] = {"stop", nullptr};
            mpv_command(mpv_, stop);
        }
        load_ = prepared_ = Load::None;
        return false;
    }
    const std::string local = std::filesystem::absolute(path, error).string();
    QTimer deadline;
    deadline.setSingleShot(true);
    auto wait = [&deadline](const Load& state) {
        deadline.start(kOpenTimeoutMs);
        while (state == Load::Loading && deadline.isActive())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                            QEventLoop::WaitForMoreEvents);
    };
    Drain();  // events so far (the early load's among them)
    bool early = false;
    if (prepared_ != Load::None) {
        // The early load ends first, so that none of its events is taken for this load's.
        wait(prepared_);
        early = prepared_ == Load::Loaded && preparedPath_ == local;
        prepared_ = Load::None;
    }
    if (early) {
        load_ = Load::Loaded;
    } else {
        Drain();  // events of an earlier clip
        load_ = Load::Loading;
        const char* load[] = {"loadfile", local.c_str(), "replace", nullptr};
        if (mpv_command(mpv_, load) < 0) load_ = Load::Failed;
        wait(load_);
    }
    if (load_ != Load::Loaded) {
        const char* stop[] = {"stop", nullptr};
        mpv_command(mpv_, stop);
        load_ = Load::Failed;
        return false;
    }
    double value = 0;
    if (mpv_get_property(mpv_, "duration", MPV_FORMAT_DOUBLE, &value) >= 0 && value > 0)
        lengthMs_ = value * 1000.0;
    if (widget_ && mpv_get_property(mpv_, "container-fps", MPV_FORMAT_DOUBLE, &value) >= 0 &&
        value > 0)
        frameMs_ = 1000.0 / value;
    std::int64_t tracks = 0;
    mpv_get_property(mpv_, "track-list/count", MPV_FORMAT_INT64, &tracks);
    for (std::int64_t i = 0; i < tracks && !hasAudio_; ++i) {
        const QByteArray key = "track-list/" + QByteArray::number(i) + "/type";
        if (char* type = mpv_get_property_string(mpv_, key.constData())) {
            hasAudio_ = std::string_view(type) == "audio";
            mpv_free(type);
        }
    }
    // Paused at the start (mpv was told to load paused): with a widget the first frame is
    // drawn, no sound is made and nothing is played, so no signal and no Notify. Then the
    // sound output is started, muted, for a moment (after the first frame, so as not to delay
    // it): a first play's sound would otherwise come a quarter of a second late.
    if (hasAudio_) {
        // After the first frame: an early load may have shown it already.
        if (widget_ && drawer_ && frames_ == 0)
            primePending_ = true;
        else
            StartPrime();
    }
    return true;
}

void QtVideo::SetSignals(const std::string& list) {
    signals_.Set(list, MsPerUnit());
    raised_.assign(signals_.Count(), false);
}

std::optional<double> QtVideo::Heard() const {
    if (!mpv_) return std::nullopt;
    double v = 0;
    if (hasAudio_ && !pictureClock_) {
        if (mpv_get_property(mpv_, "audio-pts", MPV_FORMAT_DOUBLE, &v) >= 0) return v * 1000.0;
        // With a sound device but no position yet, the sound has not started.
        if (char* ao = mpv_get_property_string(mpv_, "current-ao")) {
            mpv_free(ao);
            return std::nullopt;
        }
    }
    if (mpv_get_property(mpv_, "time-pos", MPV_FORMAT_DOUBLE, &v) >= 0) return v * 1000.0;
    return std::nullopt;
}

void QtVideo::SetPaused(bool paused) {
    int flag = paused ? 1 : 0;
    mpv_set_property(mpv_, "pause", MPV_FORMAT_FLAG, &flag);
}

void QtVideo::SeekTo(double ms) {
    const QByteArray at = Seconds(std::max(0.0, ms));
    const char* seek[] = {"seek", at.constData(), "absolute+exact", nullptr};
    mpv_command(mpv_, seek);
}

bool QtVideo::PlayRange(double start, double end, bool notifyAtEnd) {
    if (load_ != Load::Loaded) return false;
    // A play running on goes straight to the new range, without a pause between.
    Halt(false);
    ++generation_;
    startMs_ = std::clamp(start * MsPerUnit(), 0.0, lengthMs_);
    endMs_ = std::min(end * MsPerUnit(), lengthMs_);
    if (!(endMs_ >= startMs_)) endMs_ = startMs_;
    reachedMs_ = startMs_;
    heard_ = pictureClock_ = false;
    notify_ = notifyAtEnd;
    raised_.assign(signals_.Count(), false);
    heldMs_ = startMs_;
    staleMs_ = Heard().value_or(-1e9);
    playRate_ = rate_;
    mpv_set_property(mpv_, "speed", MPV_FORMAT_DOUBLE, &playRate_);
    // Every range stops at its end and holds its last frame, one to the clip's end too: a clip
    // that ran out to its end of file starts its next play late (mpv seeks back from there).
    mpv_set_property_string(mpv_, "end", Seconds(endMs_).constData());
    // With a picture the sound starts at the first frame at or after the target: one frame
    // early, none of the range is lost.
    SeekTo(startMs_ - frameMs_);
    playing_ = true;
    SetPaused(!(endMs_ > startMs_ + kSameMs));
    clock_.start();
    poll_.start();
    return true;
}

void QtVideo::StartPrime() {
    primePending_ = false;
    int on = 1;
    mpv_set_property(mpv_, "mute", MPV_FORMAT_FLAG, &on);
    priming_ = true;
    SetPaused(false);
    primeClock_.start();
    prime_.start();
}

void QtVideo::EndPrime() {
    primePending_ = false;
    if (!priming_) return;
    prime_.stop();
    priming_ = false;
    SetPaused(true);
    SeekTo(0);
    int muted = LearnerMuted() ? 1 : 0;  // as the learner has it
    mpv_set_property(mpv_, "mute", MPV_FORMAT_FLAG, &muted);
}

void QtVideo::Halt(bool pause) {
    EndPrime();
    poll_.stop();
    due_.stop();
    if (!playing_) return;
    if (pause) SetPaused(true);
    if (heard_) heldMs_ = std::clamp(Estimate(), startMs_, endMs_);
    playing_ = false;
}

void QtVideo::Stop() {
    Halt();
    ++generation_;
}

void QtVideo::Pause() {
    Halt();
    ++generation_;
}

void QtVideo::Seek(double position) {
    // A seek ends any play: the clip moves there and waits.
    Halt();
    ++generation_;
    double ms = std::max(0.0, position * MsPerUnit());
    if (lengthMs_ > 0) ms = std::min(ms, lengthMs_);
    heldMs_ = ms;
    if (load_ == Load::Loaded) {
        mpv_set_property_string(mpv_, "end", "none");
        SeekTo(ms);
    }
    // The signals lying at the target are raised from the event loop, as a play would. No play
    // starts at the clip's end, so a seek there raises nothing (the end is not reached).
    if (!signalsOn_) return;
    const unsigned generation = generation_;
    // A length not known yet has no end to stop at.
    const double endMs = lengthMs_ > 0 ? lengthMs_ : HUGE_VAL;
    for (const std::int32_t k : signals_.AtSeek(ms, endMs)) {
        QTimer::singleShot(0, &poll_, [this, k, generation] {
            if (generation == generation_ && !playing_ && signalsOn_ && events_) {
                events_->SignalEvent(k);
            }
        });
    }
}

double QtVideo::Position() const {
    if (!playing_ || !heard_) return heldMs_ / MsPerUnit();
    return std::clamp(Estimate(), startMs_, endMs_) / MsPerUnit();
}

bool QtVideo::RaiseSignals(double fromMs, double toMs) {
    const LifeWatch alive = life_.Watch();
    const unsigned generation = generation_;
    const auto table = signals_.ByPosition();
    for (const auto& [at, k] : *table) {
        // A handler may have given a shorter list meanwhile.
        if (k >= raised_.size() || raised_[k] || !SignalPlan::InPlay(at, fromMs, toMs)) continue;
        raised_[k] = true;
        if (!signalsOn_ || !events_) continue;
        events_->SignalEvent(std::int32_t(k + 1));
        // The handler may have destroyed the clip, or stopped, moved or played it anew.
        if (!alive || generation != generation_ || !playing_) return false;
    }
    return true;
}

void QtVideo::WakeForNextSignal(double posMs) {
    const auto table = signals_.ByPosition();
    for (const auto& [at, k] : *table) {
        if (k >= raised_.size() || raised_[k] || !(at > posMs + kSameMs)) continue;
        if (!SignalPlan::InPlay(at, startMs_, endMs_)) return;
        const double wait = (at - posMs) / playRate_;
        if (wait < kPollMs) due_.start(std::max(1, int(std::ceil(wait))));
        return;
    }
}

std::optional<double> QtVideo::Reading() const {
    const auto at = Heard();
    if (!at) return std::nullopt;
    // A reading is the place heard once the seek has left the old place, and never ahead of
    // the wall clock (a stale position from before the seek).
    const double furthest = startMs_ + double(clock_.elapsed()) * playRate_ + 250.0;
    const bool stale = !heard_ && std::abs(*at - staleMs_) < kStaleMs;
    // Before the start is the frame of lead-in before a range: the range is not heard yet.
    if (stale || *at > furthest || *at < startMs_ - kSameMs) return std::nullopt;
    return at;
}

double QtVideo::Estimate() const {
    if (const auto at = Reading()) return std::max(*at, reachedMs_);
    // mpv has no reading near the end of the clip's sound (it drains): the clock goes on.
    if (!heard_) return reachedMs_;
    const double guess = lastHeardMs_ + double(clock_.elapsed() - lastHeardWall_) * playRate_;
    return std::max(reachedMs_, std::min(guess, endMs_));
}

void QtVideo::Poll() {
    if (!playing_) return;
    int paused = 0;
    mpv_get_property(mpv_, "pause", MPV_FORMAT_FLAG, &paused);
    // A range where the clip has no sound (its sound track is shorter) follows the picture.
    if (!heard_ && clock_.elapsed() > kNoSoundMs) pictureClock_ = true;
    if (const auto at = Reading()) {
        heard_ = true;
        lastHeardMs_ = *at;
        lastHeardWall_ = clock_.elapsed();
    }
    reachedMs_ = Estimate();
    const bool atEnd =
        paused || endMs_ <= startMs_ + kSameMs || (heard_ && reachedMs_ + kSameMs >= endMs_);
    if (atEnd) reachedMs_ = endMs_;
    if (!atEnd && !heard_) {
        // In the lead-in before the range: wake when it reaches the start.
        if (const auto at = Heard(); at && *at<startMs_&& * at> startMs_ - 2 * frameMs_ - 50)
            due_.start(std::max(1, int(std::ceil((startMs_ - *at) / playRate_))));
        return;
    }
    if (!RaiseSignals(startMs_, reachedMs_)) return;
    if (atEnd)
        Finish();
    else
        WakeForNextSignal(reachedMs_);
}

void QtVideo::Finish() {
    // mpv stops at the range's end (or the clip's) by itself, a few milliseconds on: a pause
    // from here would cut that short, and a play after a pause mid-sound can start late.
    Halt(false);
    heldMs_ = endMs_;
    ++generation_;
    if (notify_ && events_) {
        notify_ = false;
        events_->Notify();
    }
}

}  // namespace orvane
