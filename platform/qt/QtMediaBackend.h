// Which of Qt Multimedia's back ends the Qt controls use, chosen through the process's
// environment.
#pragma once

#include <QtGlobal>

namespace orvane {

// Chooses Qt Multimedia's back end (GStreamer: of Qt 6.4's, the only one that copes without a
// sound device) unless QT_MEDIA_BACKEND names one. Call before the first media object. It
// writes the environment when the variable is unset, and a write to the environment while
// another thread reads it (getenv: library constructors, libmpv, Qt's own threads) can crash
// that thread: a program calls it before it starts any thread. The QtPlatform constructor calls
// it too, for hosts that did not; it then only reads the variable.
inline void SelectMediaBackend() {
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "gstreamer");
}

}  // namespace orvane
