/*
 * Shows a load's progress from inside the load itself, which holds up the event loop meanwhile. A
 * report that comes long enough after the last turn has the cover built or refreshed and then lets
 * Qt handle its events. Those events can destroy the widgets, so they are held by guarded
 * pointers. Each load must end with Done, which clears the state so that the next one starts its
 * own clock.
 */
#include "QtLoadProgress.h"

#include <QCoreApplication>
#include <QEvent>
#include <QProgressBar>
#include <QVBoxLayout>

namespace orvane {
namespace {

// Lies over the view while it loads: the pointer's events stop here.
class LoadCover : public QWidget {
  public:
    explicit LoadCover(QWidget* parent) : QWidget(parent) {
        setObjectName("loadCover");
        setAttribute(Qt::WA_NoMousePropagation);
    }

  protected:
    // Accepting and returning true ends a pointer event here; keys keep QWidget's handling, so the
    // cover does not hold back the keyboard.
    bool event(QEvent* e) override {
        switch (e->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
            case QEvent::Wheel:
            case QEvent::ContextMenu:
                e->accept();
                return true;
            default:
                return QWidget::event(e);
        }
    }
};

QString StageText(LoadStage stage) {
    switch (stage) {
        case LoadStage::Reading:
            return QCoreApplication::translate("orvane::QtLoadProgress", "Reading the lesson");
        case LoadStage::Building:
            return QCoreApplication::translate("orvane::QtLoadProgress", "Setting out the texts");
        case LoadStage::Locating:
            return QCoreApplication::translate("orvane::QtLoadProgress", "Finding the sentences");
        case LoadStage::Paging:
            return QCoreApplication::translate("orvane::QtLoadProgress",
                                               "Making the See-All pages");
        case LoadStage::Done:
            break;
    }
    return {};
}

}  // namespace

void QtLoadProgress::Cover() {
    // Report calls this at each turn, so a load that finds no shown widget at first tries again
    // later.
    if (!view_ || cover_) return;
    // A view is shown once its lesson has loaded: until then the cover lies over the nearest
    // widget around it that is shown (a host's lesson area).
    QWidget* under = view_;
    while (under && !under->isVisible()) under = under->parentWidget();
    if (!under) return;
    under_ = under;
    auto* cover = new LoadCover(under);
    cover_ = cover;
    auto* layout = new QVBoxLayout(cover);
    layout->addStretch(1);
    bar_ = new QProgressBar(cover);
    bar_->setObjectName("loadProgress");
    bar_->setRange(0, 100);
    bar_->setTextVisible(true);
    bar_->setMinimumWidth(260);
    bar_->hide();
    layout->addWidget(bar_, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    cover->setGeometry(under->rect());
    cover->raise();
    cover->show();
}

void QtLoadProgress::Report(QWidget* view, LoadStage stage, double done) {
    if (stage == LoadStage::Done) {
        if (cover_) {
            // Hidden at once, because deleteLater waits for the event loop.
            cover_->hide();
            cover_->deleteLater();
        }
        cover_ = nullptr;
        bar_ = nullptr;
        view_ = nullptr;
        under_ = nullptr;
        running_ = false;
        return;
    }
    if (!running_) {
        running_ = true;
        view_ = view;
        clock_.start();
        lastTurn_ = 0;
    }
    const qint64 now = clock_.elapsed();
    // With lastTurn_ at 0, reports at 12 and 29 ms return here and one at 31 ms goes on.
    if (now - lastTurn_ < kTurnMs) return;
    Cover();
    if (cover_ && under_) cover_->setGeometry(under_->rect());
    if (bar_ && now >= kShowAfterMs) {
        bar_->setFormat(StageText(stage) + QStringLiteral("\u2026 %p%"));
        // The fraction is cut, not rounded: 0.5 gives 50 and 0.999 gives 99.
        bar_->setValue(int(done * 100));
        bar_->show();
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // Read again after the events, so the time they took does not count towards the next wait.
    lastTurn_ = clock_.elapsed();
}

}  // namespace orvane
