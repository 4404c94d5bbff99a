// The clip in full screen: F shows the video widget alone over the whole screen and back; Escape
// leaves full screen. The widget is lifted out of its bar into a top-level full-screen window of
// its own (its frames are drawn at that size) and put back where it was, at the place the view
// last gave it. The keys are shortcuts of the widget's window, so they work in the player's
// window and in the full-screen one alike; F does nothing while the widget is not shown.
#pragma once

class QWidget;

namespace orvane {

// Installs the keys on a video widget (which owns them).
void InstallFullScreenToggle(QWidget* video);
// Whether the video widget is shown full screen, and the switch itself (for tests and the
// player's automation).
bool VideoFullScreen(const QWidget* video);
void SetVideoFullScreen(QWidget* video, bool on);

}  // namespace orvane
