#include "QtVideo.h"

#include <QAudioOutput>
#include <QEventLoop>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>
#include <algorithm>
#include <cmath>
#include <sstream>

#include "QtPlatform.h"

namespace orvane {
namespace {

constexpr int kPollMs = 10;
constexpr int kOpenTimeoutMs = 5000;
constexpr double kSameMs = 0.5;  // positions this close count as the same

}  // namespace

QtVideo::QtVideo(QtPlatform& platform, QWidget* parentOrNull, const std::string& name)
    : platform_(platform), name_(name) {
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "gstreamer");
    player_ = std::make_unique<QMediaPlayer>();
    audio_ = std::make_unique<QAudioOutput>();
    player_->setAudioOutput(audio_.get());
    if (parentOrNull) {
        widget_ = std::make_unique<QVideoWidget>(parentOrNull);
        widget_->setObjectName(QString::fromStdString(name));
        widget_->setGeometry(0, 0, 0, 0);
        widget_->show();
        player_->setVideoOutput(widget_.get());
        QObject::connect(widget_->videoSink(), &QVideoSink::videoFrameChanged,
                         [this](const QVideoFrame& frame) {
                             if (frame.isValid()) ++frames_;
                         });
    }
    poll_.setInterval(kPollMs);
    poll_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&poll_, &QTimer::timeout, [this] { Poll(); });
    QObject::connect(player_.get(), &QMediaPlayer::mediaStatusChanged,
                     [this](QMediaPlayer::MediaStatus status) {
                         if (status == QMediaPlayer::EndOfMedia && playing_) Poll();
                     });
}

QtVideo::~QtVideo() {
    poll_.stop();
    events_ = nullptr;
    player_->stop();
    player_->setVideoOutput(nullptr);
}

QWidget* QtVideo::Widget() const {
    return widget_.get();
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
    const float tx = platform_.TwipsPerPixelX(), ty = platform_.TwipsPerPixelY();
    widget_->setGeometry(int(std::lround(left_ / tx)), int(std::lround(top_ / ty)),
                         int(std::lround(width_ / tx)), int(std::lround(height_ / ty)));
}

bool QtVideo::Open(const std::string& path, double) {
    Halt();
    loaded_ = false;
    heldMs_ = -1;
    const QString file = QString::fromStdString(path);
    if (path.empty() || !QFileInfo(file).isFile()) return false;

    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    auto settled = [this] {
        const auto s = player_->mediaStatus();
        if (s == QMediaPlayer::InvalidMedia || player_->error() != QMediaPlayer::NoError)
            return true;
        // The length may follow the loaded status by a moment.
        return (s == QMediaPlayer::LoadedMedia || s == QMediaPlayer::BufferedMedia) &&
               player_->duration() > 0;
    };
    auto check = [&] {
        if (settled()) loop.quit();
    };
    auto c1 = QObject::connect(player_.get(), &QMediaPlayer::mediaStatusChanged, &loop, check);
    auto c2 = QObject::connect(player_.get(), &QMediaPlayer::durationChanged, &loop, check);
    auto c3 = QObject::connect(player_.get(), &QMediaPlayer::errorOccurred, &loop, check);
    player_->setSource(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
    if (!settled()) {
        deadline.start(kOpenTimeoutMs);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    QObject::disconnect(c1);
    QObject::disconnect(c2);
    QObject::disconnect(c3);
    const auto s = player_->mediaStatus();
    loaded_ = player_->error() == QMediaPlayer::NoError &&
              (s == QMediaPlayer::LoadedMedia || s == QMediaPlayer::BufferedMedia);
    // A paused pipeline prerolls: the widget gets the clip's first frame, no sound is made and
    // the position stays at the start. Nothing is played, so no signal and no Notify.
    if (loaded_ && widget_) player_->pause();
    return loaded_;
}

void QtVideo::SetSignals(const std::string& list) {
    signals_.clear();
    std::stringstream in(list);
    std::string item;
    while (std::getline(in, item, ',')) {
        // An item that is not a number keeps its place (numbering) but is never reached.
        double value = std::nan("");
        try {
            std::size_t used = 0;
            value = std::stod(item, &used);
        } catch (...) {
        }
        signals_.push_back(value);
    }
    order_.resize(signals_.size());
    for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = i;
    std::stable_sort(order_.begin(), order_.end(),
                     [this](std::size_t a, std::size_t b) { return signals_[a] < signals_[b]; });
    raised_.assign(signals_.size(), false);
}

bool QtVideo::PlayRange(double start, double end, bool notifyAtEnd) {
    if (!loaded_) return false;
    Halt();
    ++generation_;
    startMs_ = std::max(0.0, start * MsPerUnit());
    endMs_ = end * MsPerUnit();
    if (!(endMs_ >= startMs_)) endMs_ = startMs_;
    baselineMs_ = startMs_;
    notify_ = notifyAtEnd;
    raised_.assign(signals_.size(), false);
    heldMs_ = -1;
    player_->setPosition(qint64(std::llround(startMs_)));
    player_->play();
    playing_ = true;
    clock_.start();
    wallAtBaseline_ = 0;
    poll_.start();
    return true;
}

void QtVideo::Halt() {
    poll_.stop();
    if (playing_) player_->pause();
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
    if (player_->duration() > 0) ms = std::min(ms, double(player_->duration()));
    heldMs_ = -1;
    player_->setPosition(qint64(std::llround(ms)));
    // The signals lying at the target are raised from the event loop, as a play would. No play
    // starts at the clip's end, so a seek there raises nothing (the end is not reached).
    if (!signalsOn_ || (player_->duration() > 0 && ms >= double(player_->duration()) - kSameMs))
        return;
    const unsigned generation = generation_;
    for (std::size_t k : order_) {
        if (std::abs(signals_[k] * MsPerUnit() - ms) > kSameMs) continue;
        QTimer::singleShot(0, &poll_, [this, k, generation] {
            if (generation == generation_ && !playing_ && signalsOn_ && events_) {
                events_->SignalEvent(std::int32_t(k + 1));
            }
        });
    }
}

double QtVideo::Position() const {
    if (heldMs_ >= 0) return heldMs_ / MsPerUnit();
    return double(player_->position()) / MsPerUnit();
}

double QtVideo::Length() const {
    return double(player_->duration()) / MsPerUnit();
}

bool QtVideo::RaiseSignals(double fromMs, double toMs) {
    const unsigned generation = generation_;
    for (std::size_t k : order_) {
        const double at = signals_[k] * MsPerUnit();
        if (raised_[k] || !(at >= fromMs - kSameMs) || at > toMs + kSameMs) continue;
        raised_[k] = true;
        if (!signalsOn_ || !events_) continue;
        events_->SignalEvent(std::int32_t(k + 1));
        if (generation != generation_ || !playing_) return false;
    }
    return true;
}

void QtVideo::Poll() {
    if (!playing_) return;
    double pos = double(player_->position());
    // The clip cannot run ahead of the wall clock: a reading past that is a stale position of
    // the pipeline from before the seek, not a place the play reached.
    const double furthest = baselineMs_ + double(clock_.elapsed() - wallAtBaseline_) + 250.0;
    if (pos > furthest) return;
    const bool atEnd =
        pos + kSameMs >= endMs_ || player_->mediaStatus() == QMediaPlayer::EndOfMedia;
    if (atEnd) pos = endMs_;
    if (!RaiseSignals(baselineMs_, pos)) return;
    if (atEnd) Finish();
}

void QtVideo::Finish() {
    Halt();
    const double length = double(player_->duration());
    heldMs_ = length > 0 ? std::min(endMs_, length) : endMs_;
    ++generation_;
    if (notify_ && events_) {
        notify_ = false;
        events_->Notify();
    }
}

}  // namespace orvane
