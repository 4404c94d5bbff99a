/*
 * Turns two dynamic properties of the application object into a volume, a mute flag and a gain.
 * Nothing is cached here, so each call reads the values afresh.
 */
#include "QtVolume.h"

#include <QCoreApplication>
#include <QVariant>
#include <algorithm>
#include <cmath>

#include "QtAppProperties.h"

namespace orvane {
namespace {

constexpr char kVolume[] = "orvaneVolume";
constexpr char kMuted[] = "orvaneMuted";

}  // namespace

double LearnerVolumePercent() {
    const QCoreApplication* app = QCoreApplication::instance();
    const QVariant value = app ? app->property(kVolume) : QVariant();
    bool ok = false;
    const double percent = value.toDouble(&ok);
    // Text that is no number, NaN and infinity count as absent; a finite 250 is clamped to 100
    // below.
    if (!value.isValid() || !ok || !std::isfinite(percent)) return 100;
    return std::clamp(percent, 0.0, 100.0);
}

bool LearnerMuted() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app && app->property(kMuted).toBool();
}

double LearnerGain() {
    if (LearnerMuted()) return 0;
    // A volume of 50 gives 0.125.
    return std::pow(LearnerVolumePercent() / 100, 3);
}

void WatchLearnerVolume(QObject* owner, std::function<void()> onChange) {
    WatchAppProperties(owner, {kVolume, kMuted}, std::move(onChange));
}

}  // namespace orvane
