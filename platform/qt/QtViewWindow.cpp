#include "QtViewWindow.h"

#include <QChildEvent>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "QtAccessible.h"
#include "QtKeyboardReach.h"
#include "QtPlatform.h"
#include "QtProbe.h"
#include "QtShortcuts.h"

namespace orvane {

class QtViewWindow::Surface : public QWidget {
  public:
    explicit Surface(QtPlatform& platform) : platform_(platform) {
        setAttribute(Qt::WA_StyledBackground, false);
    }
    QImage wallpaper;

  protected:
    // Tab follows the focus chain as Qt's does, with two differences. A control another one
    // lies over (the main view's under the See-All bar) is passed by. And in a host's MDI
    // subwindow, where Qt keeps Tab inside the subwindow so that the host's own controls could
    // never be reached from the keyboard, past the lesson's last stop (its first, going back)
    // the keyboard goes on to the host's next control.
    bool focusNextPrevChild(bool next) override {
        QWidget* from = window()->focusWidget();
        if (!from) return QWidget::focusNextPrevChild(next);
        QWidget* sub = parentWidget();
        if (sub && sub->windowType() != Qt::SubWindow) sub = nullptr;
        for (QWidget* w = Step(from, next); w && w != from; w = Step(w, next)) {
            if (w == sub || !TakesTab(w)) continue;  // the subwindow's frame is no stop
            if (isAncestorOf(w) && CoveredFromAbove(w)) continue;
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
        return QWidget::focusNextPrevChild(next);
    }
    // A control shown over the one with the focus (See All over the transcript) takes the
    // focus into what is in sight, or keys would go on working the hidden control; when what
    // covered it goes, the focus goes back where it was.
    void childEvent(QChildEvent* e) override {
        if (e->added() && e->child()->isWidgetType()) e->child()->installEventFilter(this);
        QWidget::childEvent(e);
    }
    bool eventFilter(QObject* watched, QEvent* e) override {
        // Queued: the control is placed and the others shown or hidden with it first.
        if (e->type() == QEvent::Show) {
            QMetaObject::invokeMethod(
                this, [this] { TakeFocusFromCovered(); }, Qt::QueuedConnection);
        } else if (e->type() == QEvent::Hide) {
            const QWidget* fw = window()->focusWidget();
            const auto* hidden = static_cast<QWidget*>(watched);
            const bool hadFocus = fw && (fw == hidden || hidden->isAncestorOf(fw));
            QMetaObject::invokeMethod(
                this,
                [this, hadFocus] {
                    if (hadFocus) {
                        if (returnTo_)
                            GiveFocusBack();
                        else if (QWidget* now = window()->focusWidget();
                                 now && isAncestorOf(now) && !now->isVisible())
                            FocusFirstInSight();  // nowhere to go back to: not left hidden
                    }
                    covering_ = AnyStopCovered();
                    if (!covering_) returnTo_ = nullptr;
                },
                Qt::QueuedConnection);
        }
        return QWidget::eventFilter(watched, e);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().window());
        if (wallpaper.isNull()) return;
        // The wallpaper belongs to the layout: scaled with it, from the layout's corner.
        const double s = platform_.ViewScale();
        p.translate(platform_.ViewOriginX(), platform_.ViewOriginY());
        if (s != 1.0) {
            p.scale(s, s);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
        }
        p.drawImage(0, 0, wallpaper);
    }

  private:
    static QWidget* Step(QWidget* w, bool next) {
        return next ? w->nextInFocusChain() : w->previousInFocusChain();
    }
    void TakeFocusFromCovered() {
        // Where the keyboard was when a control came to lie over the lesson's own (See All
        // opened by a click leaves it on the main bar, in part in sight): it goes back there
        // when what covered it goes, not onto the hidden control.
        const bool wasCovering = covering_;
        covering_ = AnyStopCovered();
        QWidget* fw = window()->focusWidget();
        if (!fw || !isAncestorOf(fw)) return;
        if (covering_ && !wasCovering && !returnTo_) returnTo_ = fw;
        if (!KeysOutOfSight(fw)) return;
        if (!returnTo_) returnTo_ = fw;
        FocusFirstInSight();
    }
    // The lesson's first stop in sight; as by Tab, so that a bar with no button in sight
    // passes it on.
    void FocusFirstInSight() {
        for (QWidget* w = Step(this, true); w && w != this; w = Step(w, true)) {
            if (!isAncestorOf(w) || !TakesTab(w) || KeysOutOfSight(w)) continue;
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    void GiveFocusBack() {
        if (!returnTo_) return;
        // Still covered (another page of See All): it waits.
        if (!TakesTab(returnTo_) || KeysOutOfSight(returnTo_)) return;
        returnTo_->setFocus(Qt::OtherFocusReason);
        returnTo_ = nullptr;
    }
    // A control whose middle lies under another has its keys out of sight too: the main bar
    // under See All shows only its last row, not the button its focus is on.
    static bool KeysOutOfSight(const QWidget* w) {
        return CoveredFromAbove(w) || CoveredFromAbove(w, QRect(w->rect().center(), QSize(1, 1)));
    }
    bool AnyStopCovered() const {
        const auto all = findChildren<QWidget*>();
        return std::any_of(all.begin(), all.end(),
                           [this](QWidget* w) { return TakesTab(w) && CoveredFromAbove(w); });
    }
    bool TakesTab(const QWidget* w) const {
        return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy() &&
               !w->isWindow() && w->window() == window() && w->isVisible() && w->isEnabled();
    }

    QtPlatform& platform_;
    // Where the focus was before a control shown over it took it away.
    QPointer<QWidget> returnTo_;
    // Whether a control lies over one of the lesson's stops, as last seen.
    bool covering_ = false;
};

QtViewWindow::QtViewWindow(QtPlatform& platform)
    : platform_(platform), widget_(std::make_unique<Surface>(platform)) {
    widget_->setAutoFillBackground(false);
    widget_->resize(0, 0);
    widget_->hide();
    handle_ = platform_.RegisterWindow(widget_.get(), "OrvaneView", "", 0);
    platform_.AddCursorTarget(widget_.get());
    InstallLearnerShortcuts(widget_.get());
    NameWidget(widget_.get(), ControlWords("frmOrvane"));
    auto* probe = new ControlProbe(widget_.get());
    probe->onQuery = [this](const QString& what) -> QVariant {
        if (what != "state" || !stateSource_) return {};
        return QString::fromStdString(stateSource_());
    };
}

QtViewWindow::~QtViewWindow() {
    platform_.UnregisterWindow(widget_.get());
    // A view living in a host's MDI area leaves its subwindow behind otherwise.
    QWidget* outer = QtPlatform::OuterWidget(widget_.get());
    widget_->setParent(nullptr);
    if (outer != widget_.get()) outer->deleteLater();
}

QWidget* QtViewWindow::Widget() const {
    return widget_.get();
}

// While the window has the size it was given, the twips read back exactly as written; once the
// learner or the host has resized it, the pixels count.
float QtViewWindow::Left() const {
    const QWidget* o = QtPlatform::OuterWidget(widget_.get());
    const float tpp = platform_.TwipsPerPixelX();
    return std::lround(left_ / tpp) == o->x() ? left_ : float(o->x()) * tpp;
}
float QtViewWindow::Top() const {
    const QWidget* o = QtPlatform::OuterWidget(widget_.get());
    const float tpp = platform_.TwipsPerPixelY();
    return std::lround(top_ / tpp) == o->y() ? top_ : float(o->y()) * tpp;
}
float QtViewWindow::Width() const {
    const QWidget* o = QtPlatform::OuterWidget(widget_.get());
    const float tpp = platform_.TwipsPerPixelX();
    return std::lround(width_ / tpp) == o->width() ? width_ : float(o->width()) * tpp;
}
float QtViewWindow::Height() const {
    const QWidget* o = QtPlatform::OuterWidget(widget_.get());
    const float tpp = platform_.TwipsPerPixelY();
    return std::lround(height_ / tpp) == o->height() ? height_ : float(o->height()) * tpp;
}

void QtViewWindow::SetLeft(float twips) {
    Move(twips, Top(), Width(), Height());
}
void QtViewWindow::SetTop(float twips) {
    Move(Left(), twips, Width(), Height());
}
void QtViewWindow::SetWidth(float twips) {
    Move(Left(), Top(), twips, Height());
}
void QtViewWindow::SetHeight(float twips) {
    Move(Left(), Top(), Width(), twips);
}

void QtViewWindow::Move(float left, float top, float width, float height) {
    left_ = left;
    top_ = top;
    width_ = std::max(0.0f, width);
    height_ = std::max(0.0f, height);
    Apply();
}

void QtViewWindow::Apply() {
    const float tx = platform_.TwipsPerPixelX(), ty = platform_.TwipsPerPixelY();
    QWidget* outer = QtPlatform::OuterWidget(widget_.get());
    if (outer->isMaximized()) outer->showNormal();
    outer->setGeometry(int(std::lround(left_ / tx)), int(std::lround(top_ / ty)),
                       int(std::lround(width_ / tx)), int(std::lround(height_ / ty)));
    widget_->update();
}

bool QtViewWindow::Enabled() const {
    return widget_->isEnabled();
}
void QtViewWindow::SetEnabled(bool on) {
    widget_->setEnabled(on);
}
bool QtViewWindow::Visible() const {
    return !widget_->isHidden();
}

void QtViewWindow::SetVisible(bool on) {
    QWidget* outer = QtPlatform::OuterWidget(widget_.get());
    if (outer != widget_.get()) outer->setVisible(on);
    widget_->setVisible(on);
}

void QtViewWindow::SetPicture(PicturePtr picture) {
    picture_ = std::move(picture);
    widget_->wallpaper = picture_ ? ImageFromPicture(*picture_) : QImage();
    widget_->update();
}

void QtViewWindow::SetBackColor(std::int32_t colour) {
    const std::uint32_t c = std::uint32_t(colour);
    // System colour numbers (high bit set) keep the style's own window colour.
    if (c & 0x80000000u) return;
    QPalette palette = widget_->palette();
    palette.setColor(QPalette::Window,
                     QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)));
    widget_->setPalette(palette);
    widget_->update();
}

}  // namespace orvane
