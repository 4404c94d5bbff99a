// The widget a clip is drawn in, and the thread that draws mpv's frames for it.
//
// mpv's render API must be driven from a thread that never waits for mpv's core: after a seek
// mpv's video output waits (up to 200 ms) for its frame to be drawn while the core waits for
// the caller of a property read. The control's own thread reads properties all the time (the
// position heard), so drawing on it delayed a play's picture, and with it the play's sound, by
// those 200 ms whenever the two met. The drawing thread here calls only mpv_render_* functions.
#pragma once

#include <QImage>
#include <QObject>
#include <QSize>
#include <QWidget>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

struct mpv_render_context;

namespace orvane {

// Paints the last image it was given, scaled to the widget; black before the first.
class QtVideoSurface : public QWidget {
  public:
    explicit QtVideoSurface(QWidget* parent);
    void SetImage(QImage image);
    const QImage& Image() const { return image_; }
    // Called on every resize with the new size in device pixels.
    std::function<void(QSize)> onResize;

  protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

  private:
    QImage image_;
};

// Draws a software render context's frames on its own thread. ready runs on the thread that
// made the drawer (queued, coalesced, never after the drawer is gone) when an image is waiting
// for Take. Frees nothing: the owner frees the render context after the drawer is gone.
class QtVideoDrawer {
  public:
    QtVideoDrawer(mpv_render_context* render, std::function<void()> ready);
    ~QtVideoDrawer();  // stops the thread and waits for it
    QtVideoDrawer(const QtVideoDrawer&) = delete;
    QtVideoDrawer& operator=(const QtVideoDrawer&) = delete;

    // From mpv's update callback (any thread): mpv may have a new frame.
    void Wake();
    // Draws again at this size (device pixels; a tiny or empty size draws small).
    void SetSize(QSize size);
    // Moves the last drawn image into out; true when it shows a new frame of the clip (not only
    // a redraw of the one before). False, out untouched, when nothing was drawn since.
    bool Take(QImage& out);

  private:
    void Run();

    mpv_render_context* render_;
    std::unique_ptr<QObject> inbox_;  // receives the ready calls; those queued die with it
    std::function<void()> ready_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false, update_ = false, redraw_ = false;
    QSize size_{64, 48};
    QImage drawn_;           // waiting for Take
    bool drawnNew_ = false;  // drawn_ holds a new frame
    bool hasDrawn_ = false;  // drawn_ is waiting
    std::atomic<bool> posted_{false};
    std::thread thread_;
};

}  // namespace orvane
