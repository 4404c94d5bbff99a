/*
 * Finds the user's base folders and makes the player's own folder in them: each public function
 * picks a base and leaves the rest to Made. An empty result means failure, so callers must test
 * for it.
 */
#include "LearnerFiles.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace orvane::player {
namespace {

QString Made(const QString& base) {
    if (base.isEmpty()) return {};
    const QString folder = QDir::cleanPath(base + "/orvane");
    if (!QDir().mkpath(folder)) return {};
    // Done on every call, so a folder that already existed with wider permissions is narrowed too.
    QFile::setPermissions(folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return folder;
}

}  // namespace

QString ConfigFolder() {
    return Made(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

QString DataFolder() {
    return Made(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

QString StateFolder() {
    // Qt 6.4 has no location for state: it is read here as Qt reads the others.
    const QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // A relative value is ignored, as XDG asks, and the default is used.
    if (!state.isEmpty() && QDir::isAbsolutePath(state)) return Made(state);
    return Made(QDir::homePath() + "/.local/state");
}

QString CacheFolder() {
    return Made(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation));
}

}  // namespace orvane::player
