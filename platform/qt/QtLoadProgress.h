// How a lesson load shows on the Qt controls (QtPlatform::LoadProgress). The event loop turns
// whenever kTurnMs have passed since it last did; from the first turn a cover lies over the view
// (over the nearest shown widget around it while the view is hidden, as it is until its first
// lesson has loaded) and takes the pointer's events (the learner's clicks go nowhere until the
// lesson is shown);
// once the load has taken kShowAfterMs, a progress bar in the middle of the cover (object name
// "loadProgress") shows what the load does and how far it is. LoadStage::Done takes the cover
// away. A view that goes meanwhile takes its cover with it.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

#include "controls/Platform.h"

class QProgressBar;

namespace orvane {

class QtLoadProgress {
  public:
    void Report(QWidget* view, LoadStage stage, double done);

    static constexpr int kTurnMs = 30;
    static constexpr int kShowAfterMs = 300;

  private:
    void Cover();
    QPointer<QWidget> view_, under_;
    QPointer<QWidget> cover_;
    QPointer<QProgressBar> bar_;
    QElapsedTimer clock_;
    qint64 lastTurn_ = 0;
    bool running_ = false;
};

}  // namespace orvane
