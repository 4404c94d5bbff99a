// Starts a private PulseAudio with a null sink and a microphone made from its monitor, before
// Qt's multimedia layer looks for devices; stops it at the end. When the tools are missing the
// tests skip, naming the packages.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <QApplication>
#include <QStandardPaths>
#include <string>

#include "AudioServer.h"
#include "QtPlatform.h"
#include "SoundServer.h"

namespace orvane::test {

std::string g_audioMissing;
std::string g_runtimeDir;

namespace {

SoundServer g_server;

void StartServer() {
    for (const char* tool : {"pulseaudio", "pactl", "paplay"}) {
        if (QStandardPaths::findExecutable(tool).isEmpty()) {
            g_audioMissing =
                std::string(tool) + " is missing: install pulseaudio and pulseaudio-utils";
            return;
        }
    }
    if (QStandardPaths::findExecutable("espeak-ng").isEmpty()) {
        g_audioMissing = "espeak-ng is missing: install espeak-ng";
        return;
    }
    g_audioMissing = g_server.Start(true);
    g_runtimeDir = g_server.Runtime();
    // Qt's multimedia layer and the tools the tests run find the server from here.
    setenv("XDG_RUNTIME_DIR", g_runtimeDir.c_str(), 1);
    setenv("PULSE_SERVER", g_server.Address().c_str(), 1);
}

void StopServer() {
    g_server.Stop();
}

}  // namespace
}  // namespace orvane::test

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    orvane::SelectMediaBackend();
    QApplication app(argc, argv);
    if (!GTEST_FLAG_GET(list_tests)) orvane::test::StartServer();
    int rc = RUN_ALL_TESTS();
    orvane::test::StopServer();
    return rc;
}
