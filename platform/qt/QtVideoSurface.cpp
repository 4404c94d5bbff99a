#include "QtVideoSurface.h"

#include <mpv/render.h>

#include <QDateTime>
#include <QPainter>
#include <QVariant>

namespace orvane {

QtVideoSurface::QtVideoSurface(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void QtVideoSurface::SetImage(QImage image) {
    image_ = std::move(image);
    update();
}

void QtVideoSurface::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (image_.isNull()) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    painter.drawImage(rect(), image_);
    // For the player's start-up figure: when the first frame was on the screen.
    if (!property("orvaneFirstFrameMs").isValid())
        setProperty("orvaneFirstFrameMs", QDateTime::currentMSecsSinceEpoch());
}

void QtVideoSurface::resizeEvent(QResizeEvent*) {
    if (onResize) onResize(size() * devicePixelRatioF());
}

QtVideoDrawer::QtVideoDrawer(mpv_render_context* render, std::function<void()> ready)
    : render_(render), inbox_(std::make_unique<QObject>()), ready_(std::move(ready)) {
    thread_ = std::thread([this] { Run(); });
}

QtVideoDrawer::~QtVideoDrawer() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void QtVideoDrawer::Wake() {
    {
        std::lock_guard lock(mutex_);
        update_ = true;
    }
    wake_.notify_one();
}

void QtVideoDrawer::SetSize(QSize size) {
    // mpv waits for each frame to be drawn, so a hidden or empty widget still draws, small.
    if (size.width() < 2 || size.height() < 2) size = QSize(64, 48);
    {
        std::lock_guard lock(mutex_);
        if (size == size_) return;
        size_ = size;
        redraw_ = true;
    }
    wake_.notify_one();
}

bool QtVideoDrawer::Take(QImage& out) {
    std::lock_guard lock(mutex_);
    if (!hasDrawn_) return false;
    hasDrawn_ = false;
    out = std::move(drawn_);
    drawn_ = QImage();
    return std::exchange(drawnNew_, false);
}

void QtVideoDrawer::Run() {
    QImage image;
    bool any = false;  // a frame was drawn once: a redraw has something to show
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stop_ || update_ || redraw_; });
        if (stop_) return;
        const bool update = std::exchange(update_, false);
        bool redraw = std::exchange(redraw_, false);
        const QSize size = size_;
        lock.unlock();
        const bool frame = update && (mpv_render_context_update(render_) & MPV_RENDER_UPDATE_FRAME);
        redraw = redraw && any;
        if (frame || redraw) {
            if (image.size() != size) image = QImage(size, QImage::Format_RGB32);
            int wh[2] = {size.width(), size.height()};
            std::size_t stride = std::size_t(image.bytesPerLine());
            int noWait = 0;
            mpv_render_param params[] = {{MPV_RENDER_PARAM_SW_SIZE, wh},
                                         {MPV_RENDER_PARAM_SW_FORMAT, const_cast<char*>("bgr0")},
                                         {MPV_RENDER_PARAM_SW_STRIDE, &stride},
                                         {MPV_RENDER_PARAM_SW_POINTER, image.bits()},
                                         // Drawn at once: mpv times the frames itself.
                                         {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &noWait},
                                         {MPV_RENDER_PARAM_INVALID, nullptr}};
            mpv_render_context_render(render_, params);
            any = true;
            // mpv leaves the fourth byte 0; Qt draws such pixels as black.
            for (int y = 0; y < image.height(); ++y) {
                auto* row = reinterpret_cast<quint32*>(image.scanLine(y));
                for (int x = 0; x < image.width(); ++x) row[x] |= 0xFF000000u;
            }
        }
        lock.lock();
        if (!(frame || redraw)) continue;
        // The image goes to the Qt thread; the next frame is drawn into the one it gave back.
        std::swap(drawn_, image);
        drawnNew_ = drawnNew_ || frame;
        hasDrawn_ = true;
        if (!posted_.exchange(true)) {
            QMetaObject::invokeMethod(
                inbox_.get(),
                [this] {
                    posted_ = false;
                    ready_();
                },
                Qt::QueuedConnection);
        }
    }
}

}  // namespace orvane
