// The Qt controls need a QApplication before any widget exists. No sound server is reachable
// from this program, so it stands for a machine without a microphone.
#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>
#include "QtPlatform.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    setenv("PULSE_SERVER", "unix:/nonexistent/orvane-no-sound-server", 1);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    orvane::SelectMediaBackend();
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
