/*
 * Draws mpv's frames on a thread of its own and passes them as images to a widget on the Qt
 * thread. Start launches that thread and waits until Run has tried to make the render context. Run
 * then sleeps until Wake, SetSize or the destructor sets a flag, draws without holding the lock,
 * swaps the result into drawn_ and queues a ready call, after which Take fetches the image. The
 * flags, the size and the waiting image are shared between threads under mutex_.
 */
#include "QtVideoSurface.h"

#include <mpv/render.h>
#include <mpv/render_gl.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLWidget>
#include <QPainter>
#include <QThread>
#include <QTimer>
#include <QVariant>
#include <cstring>
#include <utility>

#include "QtVideoDrawing.h"

namespace orvane {
namespace {

void Paint(QWidget& widget, const QImage& image) {
    QPainter painter(&widget);
    if (image.isNull()) {
        painter.fillRect(widget.rect(), Qt::black);
        return;
    }
    painter.drawImage(widget.rect(), image);
    // For the player's start-up figure: when the first frame was on the screen.
    if (!widget.property("orvaneFirstFrameMs").isValid()) {
        // The property is also the mark that a first image was painted, so the time is taken and
        // the probe asked for once per widget; ProbeOpenGl itself ignores repeats.
        widget.setProperty("orvaneFirstFrameMs", QDateTime::currentMSecsSinceEpoch());
        // The first frame is out: now the display's OpenGL driver may be looked at.
        QTimer::singleShot(0, [] { ProbeOpenGl(); });
    }
}

class SoftwarePicture : public QWidget, public QtVideoPicture {
  public:
    explicit SoftwarePicture(QWidget* parent) : QWidget(parent) {
        // Paint fills the whole widget, with the image or with black, so Qt need not erase the
        // background first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    QWidget* AsWidget() override { return this; }
    void SetImage(QImage image) override {
        image_ = std::move(image);
        update();
    }
    const QImage& Image() const override { return image_; }

  protected:
    void paintEvent(QPaintEvent*) override { Paint(*this, image_); }
    void resizeEvent(QResizeEvent*) override {
        // Turns logical into device pixels: 320 by 180 at a ratio of 1.5 is reported as 480 by
        // 270.
        if (onResize) onResize(size() * devicePixelRatioF());
    }

  private:
    QImage image_;
};

// Paints with the widget's own context, not the drawer's; frames reach it as plain images, so the
// two contexts need not share anything.
class OpenGlPicture : public QOpenGLWidget, public QtVideoPicture {
  public:
    explicit OpenGlPicture(QWidget* parent) : QOpenGLWidget(parent) {}
    QWidget* AsWidget() override { return this; }
    void SetImage(QImage image) override {
        image_ = std::move(image);
        update();
    }
    const QImage& Image() const override { return image_; }

  protected:
    void paintGL() override { Paint(*this, image_); }
    void resizeGL(int, int) override {
        if (onResize) onResize(size() * devicePixelRatioF());
    }

  private:
    QImage image_;
};

// mpv calls this to look up OpenGL functions; context is the pointer MakeContext put into the init
// parameters. The bytes are copied because C++ does not guarantee a cast from a function pointer
// to void*.
void* ProcAddress(void* context, const char* name) {
    const QFunctionPointer f = static_cast<QOpenGLContext*>(context)->getProcAddress(name);
    void* address = nullptr;
    static_assert(sizeof(f) == sizeof(address));
    std::memcpy(&address, &f, sizeof(address));
    return address;
}

}  // namespace

std::unique_ptr<QtVideoPicture> MakeVideoPicture(QWidget* parent, bool opengl) {
    if (opengl) return std::make_unique<OpenGlPicture>(parent);
    return std::make_unique<SoftwarePicture>(parent);
}

std::unique_ptr<QtVideoDrawer> QtVideoDrawer::Make(mpv_handle* mpv, bool opengl,
                                                   std::function<void()> ready) {
    for (const bool gl : {true, false}) {
        if (gl && !opengl) continue;
        // Each attempt gets a fresh drawer. A failed one is destroyed at the end of its turn,
        // which waits for its thread, so nothing of the OpenGL attempt is left when the software
        // one starts.
        std::unique_ptr<QtVideoDrawer> drawer(new QtVideoDrawer(mpv, ready));
        if (drawer->Start(gl)) return drawer;
    }
    return nullptr;
}

QtVideoDrawer::QtVideoDrawer(mpv_handle* mpv, std::function<void()> ready)
    : mpv_(mpv), inbox_(std::make_unique<QObject>()), ready_(std::move(ready)) {
    // Made on another thread (the software drawer, while mpv starts), the ready calls still
    // go to the Qt thread.
    inbox_->moveToThread(QCoreApplication::instance()->thread());
}

bool QtVideoDrawer::Start(bool opengl) {
    if (opengl) {
        context_ = std::make_unique<QOpenGLContext>();
        surface_ = std::make_unique<QOffscreenSurface>();
        bool ok = context_->create();
        if (ok) {
            surface_->setFormat(context_->format());
            surface_->create();
            ok = surface_->isValid();
        }
        if (!ok) {
            // Reset so that OpenGl() does not report a context that cannot be used.
            context_.reset();
            surface_.reset();
            return false;
        }
    }
    QThread* home = QThread::currentThread();
    thread_.reset(QThread::create([this, home] {
        Run();
        // The context goes back to the Qt thread, which deletes it.
        if (context_) context_->moveToThread(home);
    }));
    // Pushed from the thread that made it, and before the new thread starts, because MakeContext
    // makes it current over there.
    if (context_) context_->moveToThread(thread_.get());
    thread_->moveToThread(QCoreApplication::instance()->thread());
    thread_->start();
    std::unique_lock lock(mutex_);
    // The condition also holds if Run reported before this wait began, so the notification cannot
    // be missed.
    wake_.wait(lock, [this] { return started_; });
    return made_;
}

// Waits for Run to end before any member goes, since Run uses them up to its last line. The mpv
// handle is not owned and must still exist here, as Run frees the render context made from it.
QtVideoDrawer::~QtVideoDrawer() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    if (thread_) thread_->wait();
}

bool QtVideoDrawer::MakeContext() {
    if (context_) {
        // mpv calls OpenGL while creating its renderer, so the context has to be current first.
        if (!context_->makeCurrent(surface_.get())) return false;
        mpv_opengl_init_params gl{ProcAddress, context_.get()};
        mpv_render_param params[] = {
            {MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_OPENGL)},
            {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &gl},
            {MPV_RENDER_PARAM_INVALID, nullptr}};
        return mpv_render_context_create(&render_, mpv_, params) >= 0;
    }
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_SW)},
        {MPV_RENDER_PARAM_INVALID, nullptr}};
    return mpv_render_context_create(&render_, mpv_, params) >= 0;
}

// Called by mpv from threads of its own. It only sets a flag, as mpv's render functions must not
// be called from inside this callback.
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
        // Compared after the substitution: going from 0 by 300 to 1 by 300 is 64 by 48 both times
        // and draws nothing.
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
    // Read and cleared together, so a later redraw of the same frame returns false.
    return std::exchange(drawnNew_, false);
}

void QtVideoDrawer::Draw(const QSize& size, QImage& image) {
    int noWait = 0;  // drawn at once: mpv times the frames itself
    if (context_) {
        // Kept between frames and replaced only when the size changes; it is made here because the
        // context is current on this thread.
        if (!fbo_ || fbo_->size() != size) fbo_ = std::make_unique<QOpenGLFramebufferObject>(size);
        mpv_opengl_fbo target{int(fbo_->handle()), size.width(), size.height(), 0};
        mpv_render_param params[] = {{MPV_RENDER_PARAM_OPENGL_FBO, &target},
                                     {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &noWait},
                                     {MPV_RENDER_PARAM_INVALID, nullptr}};
        mpv_render_context_render(render_, params);
        // mpv draws into a framebuffer top row first (it flips only for the window's own), so
        // the rows are read back as they lie.
        image = fbo_->toImage(false).convertToFormat(QImage::Format_RGB32);
        return;
    }
    // Reuses the buffer when it fits; a null image, as after a Take, gets a new one.
    if (image.size() != size || image.format() != QImage::Format_RGB32)
        image = QImage(size, QImage::Format_RGB32);
    int wh[2] = {size.width(), size.height()};
    std::size_t stride = std::size_t(image.bytesPerLine());
    mpv_render_param params[] = {{MPV_RENDER_PARAM_SW_SIZE, wh},
                                 {MPV_RENDER_PARAM_SW_FORMAT, const_cast<char*>("bgr0")},
                                 {MPV_RENDER_PARAM_SW_STRIDE, &stride},
                                 {MPV_RENDER_PARAM_SW_POINTER, image.bits()},
                                 {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &noWait},
                                 {MPV_RENDER_PARAM_INVALID, nullptr}};
    mpv_render_context_render(render_, params);
    // mpv leaves the fourth byte 0; Qt draws such pixels as black.
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<quint32*>(image.scanLine(y));
        // Sets the top byte to opaque and keeps the colour: 0x00123456 becomes 0xFF123456.
        for (int x = 0; x < image.width(); ++x) row[x] |= 0xFF000000u;
    }
}

void QtVideoDrawer::Run() {
    const bool made = MakeContext();
    {
        // Both are set under one lock, so Start never sees started_ with an outdated made_.
        std::lock_guard lock(mutex_);
        started_ = true;
        made_ = made;
    }
    wake_.notify_all();
    if (made) {
        mpv_render_context_set_update_callback(
            render_, [](void* self) { static_cast<QtVideoDrawer*>(self)->Wake(); }, this);
        QImage image;
        bool any = false;  // a frame was drawn once: a redraw has something to show
        std::unique_lock lock(mutex_);
        while (true) {
            wake_.wait(lock, [this] { return stop_ || update_ || redraw_; });
            if (stop_) break;
            // Flags are cleared before drawing, so a wake that arrives meanwhile causes another
            // round, while several before this point collapse into one. A redraw asked for before
            // the first frame is dropped; that frame will use the new size anyway.
            const bool update = std::exchange(update_, false);
            const bool redraw = std::exchange(redraw_, false) && any;
            const QSize size = size_;
            // Released while drawing, so that Wake, SetSize and Take do not have to wait for a
            // frame.
            lock.unlock();
            const bool frame =
                update && (mpv_render_context_update(render_) & MPV_RENDER_UPDATE_FRAME);
            if (frame || redraw) {
                Draw(size, image);
                any = true;
            }
            lock.lock();
            // Goes back to waiting with the lock held, as the wait requires.
            if (!(frame || redraw)) continue;
            // The image goes to the Qt thread; the next frame is drawn into the one given back.
            std::swap(drawn_, image);
            // Keeps an earlier true: a new frame followed by a redraw before Take still counts as
            // new.
            drawnNew_ = drawnNew_ || frame;
            hasDrawn_ = true;
            // At most one call is queued at a time; images finished meanwhile replace the waiting
            // one.
            if (!std::exchange(posted_, true)) {
                QMetaObject::invokeMethod(
                    inbox_.get(),
                    [this] {
                        {
                            // Cleared before ready_ runs, so an image finished during it queues
                            // another call. The lock ends with this block because ready_ may call
                            // Take, which locks the same mutex.
                            std::lock_guard inner(mutex_);
                            posted_ = false;
                        }
                        ready_();
                    },
                    Qt::QueuedConnection);
            }
        }
        // A Wake in progress needs mutex_ to finish, so it is not held while the callback is
        // removed.
        lock.unlock();
        mpv_render_context_set_update_callback(render_, nullptr, nullptr);
    }
    // With OpenGL, the render context goes while its OpenGL context is current.
    if (render_) mpv_render_context_free(render_);
    render_ = nullptr;
    // The framebuffer is deleted while its context is still current; the context is released
    // afterwards, as it cannot move to another thread while current.
    fbo_.reset();
    if (context_) context_->doneCurrent();
}

}  // namespace orvane
