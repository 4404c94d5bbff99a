#include "QtFullScreen.h"

#include <QApplication>
#include <QEvent>
#include <QKeySequence>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QWidget>

#include "QtShortcuts.h"

namespace orvane {
namespace {

// Where the widget lives while it is not full screen; a child object of the widget.
class FullScreenState : public QObject {
  public:
    explicit FullScreenState(QWidget* video) : QObject(video), video_(video) {
        setObjectName("orvaneFullScreen");
        video->installEventFilter(this);
    }

    bool on = false;
    QShortcut* leaveKey = nullptr;  // on only while full screen: Escape is the player's otherwise

    void Enter() {
        if (on || !video_->parentWidget() || !video_->isVisible()) return;
        home_ = video_->parentWidget();
        homeGeometry_ = video_->geometry();
        on = true;
        if (leaveKey) leaveKey->setEnabled(true);
        QScreen* screen = home_->screen();
        video_->setParent(nullptr, Qt::Window);
        video_->setWindowTitle(video_->objectName());
        // The screen's size is asked for too: without a window manager nobody else gives it.
        if (screen) video_->setGeometry(screen->geometry());
        video_->showFullScreen();
        video_->activateWindow();
        video_->setFocus(Qt::ShortcutFocusReason);
    }

    void Leave() {
        if (!on) return;
        on = false;
        if (leaveKey) leaveKey->setEnabled(false);
        if (!home_) {
            // The bar it came from is gone: nothing is left to go back to.
            video_->hide();
            return;
        }
        video_->setParent(home_, Qt::Widget);
        video_->setGeometry(homeGeometry_);
        video_->show();
        // The full-screen window was the active one: the window the clip went back to is made
        // active again, for the application as well as for the window system (which may still
        // have it as its focus window and then tells nobody).
        if (QWidget* window = home_->window()) {
            window->activateWindow();
            QApplication::setActiveWindow(window);
        }
    }

  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        // The view may place the clip again while it is full screen (its window was sized): that
        // place is where it goes back to, and the screen stays covered.
        if (on && (e->type() == QEvent::Move || e->type() == QEvent::Resize) && !placing_ &&
            !video_->isFullScreen()) {
            homeGeometry_ = video_->geometry();
            placing_ = true;
            QTimer::singleShot(0, video_, [this] {
                placing_ = false;
                if (on) video_->showFullScreen();
            });
        }
        return false;
    }

  private:
    QWidget* video_;
    QPointer<QWidget> home_;
    QRect homeGeometry_;
    bool placing_ = false;
};

FullScreenState* StateOf(const QWidget* video) {
    return video
               ? video->findChild<FullScreenState*>("orvaneFullScreen", Qt::FindDirectChildrenOnly)
               : nullptr;
}

}  // namespace

void InstallFullScreenToggle(QWidget* video) {
    if (!video || StateOf(video)) return;
    auto* state = new FullScreenState(video);
    auto* toggle = new QShortcut(video);
    FollowLearnerKey(toggle, "fullScreen");
    toggle->setObjectName("shortcutFullScreen");
    toggle->setContext(Qt::WindowShortcut);
    toggle->setAutoRepeat(false);
    QObject::connect(toggle, &QShortcut::activated, video,
                     [state] { state->on ? state->Leave() : state->Enter(); });
    auto* leave = new QShortcut(QKeySequence(Qt::Key_Escape), video);
    leave->setObjectName("shortcutLeaveFullScreen");
    leave->setContext(Qt::WindowShortcut);
    leave->setEnabled(false);
    state->leaveKey = leave;
    QObject::connect(leave, &QShortcut::activated, video, [state] { state->Leave(); });
}

bool VideoFullScreen(const QWidget* video) {
    const FullScreenState* state = StateOf(video);
    return state && state->on;
}

void SetVideoFullScreen(QWidget* video, bool on) {
    if (FullScreenState* state = StateOf(video)) on ? state->Enter() : state->Leave();
}

}  // namespace orvane
