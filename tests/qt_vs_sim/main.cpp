// The tests run inside one QApplication (offscreen unless told otherwise), on the GStreamer
// media backend.
#include <gtest/gtest.h>

#include <QApplication>

#include "QtPlatform.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    orvane::SelectMediaBackend();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
