#include "QtVolume.h"

#include <QCoreApplication>
#include <QEvent>
#include <QVariant>
#include <algorithm>
#include <cmath>

namespace orvane {
namespace {

constexpr char kVolume[] = "orvaneVolume";
constexpr char kMuted[] = "orvaneMuted";

class Watcher : public QObject {
  public:
    Watcher(QObject* owner, std::function<void()> onChange)
        : QObject(owner), onChange_(std::move(onChange)) {
        QCoreApplication::instance()->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == QCoreApplication::instance() &&
            event->type() == QEvent::DynamicPropertyChange) {
            const QByteArray name =
                static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName();
            if (name == kVolume || name == kMuted) onChange_();
        }
        return false;
    }

  private:
    std::function<void()> onChange_;
};

}  // namespace

double LearnerVolumePercent() {
    const QCoreApplication* app = QCoreApplication::instance();
    const QVariant value = app ? app->property(kVolume) : QVariant();
    bool ok = false;
    const double percent = value.toDouble(&ok);
    if (!value.isValid() || !ok || !std::isfinite(percent)) return 100;
    return std::clamp(percent, 0.0, 100.0);
}

bool LearnerMuted() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app && app->property(kMuted).toBool();
}

double LearnerGain() {
    if (LearnerMuted()) return 0;
    return std::pow(LearnerVolumePercent() / 100, 3);
}

void WatchLearnerVolume(QObject* owner, std::function<void()> onChange) {
    if (QCoreApplication::instance()) new Watcher(owner, std::move(onChange));
}

}  // namespace orvane
