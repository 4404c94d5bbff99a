// Starts a private PulseAudio with a null sink and a microphone made from its monitor, before
// Qt's multimedia layer looks for devices; stops it at the end. When the tools are missing the
// tests skip, naming the packages.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <chrono>
#include <string>
#include <thread>
#include "QtPlatform.h"

#include "AudioServer.h"

namespace orvane::test {

// Gives a test program its own sound server for the length of the run. StartServer checks the
// tools, makes a runtime folder, points the environment at it and starts the server as a child
// process; if a step fails, the reason goes into g_audioMissing and the tests still run.
// StopServer uses g_server and g_runtimeDir to undo whatever part was reached.
std::string g_audioMissing;
std::string g_runtimeDir;

namespace {

pid_t g_server = -1;

// False covers a program that does not start, crashes, exits with an error or takes longer than 10
// seconds.
bool Run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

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
    char tmpl[] = "/tmp/orvane-pulse-XXXXXX";  // mkdtemp makes it 0700
    if (!mkdtemp(tmpl)) {
        g_audioMissing = "cannot make a private runtime folder";
        return;
    }
    // Recorded before the server starts, so StopServer removes the folder even when the start
    // fails.
    g_runtimeDir = tmpl;
    setenv("XDG_RUNTIME_DIR", tmpl, 1);
    std::string server = "unix:" + g_runtimeDir + "/pulse/native";
    setenv("PULSE_SERVER", server.c_str(), 1);
    g_server = fork();
    if (g_server == 0) {
        // With --daemonize=no the server stays this child process, so g_server is the right pid to
        // signal and wait for.
        execlp("pulseaudio", "pulseaudio", "--daemonize=no", "--exit-idle-time=-1", "-n",
               "--use-pid-file=no", "--log-target=stderr", "--log-level=error",
               "--load=module-native-protocol-unix auth-anonymous=1",
               "--load=module-null-sink sink_name=lesson_sink norewinds=1",
               "--load=module-remap-source master=lesson_sink.monitor source_name=lesson_mic",
               static_cast<char*>(nullptr));
        // Reached only if execlp fails. _exit skips the exit handlers and buffered output copied
        // from the parent.
        _exit(127);
    }
    // The server needs time to open its socket: up to 100 tries with 50 ms pauses, about 5 seconds
    // plus the time pactl takes.
    for (int i = 0; i < 100; ++i) {
        if (Run("pactl", {"info"})) {
            Run("pactl", {"set-default-sink", "lesson_sink"});
            Run("pactl", {"set-default-source", "lesson_mic"});
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    g_audioMissing = "the private PulseAudio did not start (pulseaudio)";
}

void StopServer() {
    // g_server is -1 when nothing was started or fork failed, and kill with -1 would signal every
    // process we may signal.
    if (g_server > 0) {
        kill(g_server, SIGTERM);
        waitpid(g_server, nullptr, 0);
    }
    if (!g_runtimeDir.empty()) QDir(QString::fromStdString(g_runtimeDir)).removeRecursively();
}

}  // namespace
}  // namespace orvane::test

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Must be set before QApplication is constructed, which reads it; a platform chosen by the
    // caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    orvane::SelectMediaBackend();
    QApplication app(argc, argv);
    if (!GTEST_FLAG_GET(list_tests)) orvane::test::StartServer();
    int rc = RUN_ALL_TESTS();
    orvane::test::StopServer();
    return rc;
}
