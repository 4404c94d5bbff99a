// The widget a clip is drawn in, and the thread that draws mpv's frames for it.
//
// mpv's render API must be driven from a thread that never waits for mpv's core: after a seek
// mpv's video output waits (up to 200 ms) for its frame to be drawn while the core waits for
// the caller of a property read. The control's own thread reads properties all the time (the
// position heard), so drawing on it delayed a play's picture, and with it the play's sound, by
// those 200 ms whenever the two met. The drawing thread here calls only mpv_render_* functions.
//
// Two ways of drawing: with OpenGL (mpv's OpenGL renderer into a framebuffer of the drawing
// thread's own context, read back and painted by a QOpenGLWidget) where the platform can make
// an OpenGL context, else mpv's software renderer into an image a plain widget paints (the
// offscreen platform, a display without OpenGL).
#pragma once

#include <QImage>
#include <QObject>
#include <QSize>
#include <QWidget>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

class QOffscreenSurface;
class QOpenGLContext;
class QOpenGLFramebufferObject;
class QThread;
struct mpv_handle;
struct mpv_render_context;

namespace orvane {

// What a clip's widget does, whichever way it is drawn.
class QtVideoPicture {
  public:
    virtual ~QtVideoPicture() = default;
    virtual QWidget* AsWidget() = 0;
    // Shows image (the widget repaints); the widget keeps it.
    virtual void SetImage(QImage image) = 0;
    virtual const QImage& Image() const = 0;
    // Called on every resize with the new size in device pixels.
    std::function<void(QSize)> onResize;
};

// A widget for the picture: a plain one for images drawn in software, a QOpenGLWidget when
// opengl. Paints the last image it was given, scaled to the widget; black before the first.
std::unique_ptr<QtVideoPicture> MakeVideoPicture(QWidget* parent, bool opengl);

// Draws an mpv handle's frames on a thread of its own through a render context it makes and
// frees there. ready runs on the Qt thread (queued, coalesced, never after the drawer is gone)
// when an image is waiting for Take.
class QtVideoDrawer {
  public:
    // Made before the clip is loaded (mpv needs the render context then): on the Qt thread,
    // or without opengl on any thread (ready still runs on the Qt thread). With opengl, tries
    // an OpenGL context first; the software renderer otherwise or when that fails. Null when
    // neither could be made.
    static std::unique_ptr<QtVideoDrawer> Make(mpv_handle* mpv, bool opengl,
                                               std::function<void()> ready);
    ~QtVideoDrawer();  // frees the render context on the drawing thread, waits for it
    QtVideoDrawer(const QtVideoDrawer&) = delete;
    QtVideoDrawer& operator=(const QtVideoDrawer&) = delete;

    bool OpenGl() const { return context_ != nullptr; }
    // Draws again at this size (device pixels; a tiny or empty size draws small).
    void SetSize(QSize size);
    // Moves the last drawn image into out; true when it shows a new frame of the clip (not only
    // a redraw of the one before). False, out untouched, when nothing was drawn since.
    bool Take(QImage& out);

  private:
    QtVideoDrawer(mpv_handle* mpv, std::function<void()> ready);
    bool Start(bool opengl);
    void Run();
    bool MakeContext();
    void Draw(const QSize& size, QImage& image);
    void Wake();

    mpv_handle* mpv_;
    mpv_render_context* render_ = nullptr;
    std::unique_ptr<QObject> inbox_;  // receives the ready calls; those queued die with it
    std::function<void()> ready_;
    // OpenGL: the drawing thread's context and surface, and its framebuffer.
    std::unique_ptr<QOpenGLContext> context_;
    std::unique_ptr<QOffscreenSurface> surface_;
    std::unique_ptr<QOpenGLFramebufferObject> fbo_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool started_ = false, made_ = false;
    bool stop_ = false, update_ = false, redraw_ = false;
    QSize size_{64, 48};
    QImage drawn_;           // waiting for Take
    bool drawnNew_ = false;  // drawn_ holds a new frame
    bool hasDrawn_ = false;  // drawn_ is waiting
    bool posted_ = false;
    std::unique_ptr<QThread> thread_;
};

}  // namespace orvane
