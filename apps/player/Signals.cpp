/*
 * Carries termination signals over to Qt's event loop through a pipe. OnSignal can interrupt the
 * program at any point, so it just writes to one end, and the notifier on the other end runs the
 * callback. The pipe must exist before the handlers are installed, because OnSignal uses it at
 * once.
 */
#include "Signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>

namespace orvane::player {
namespace {

int g_pipe[2] = {-1, -1};

void OnSignal(int number) {
    // The write may change errno while the interrupted code is about to read it.
    const int saved = errno;
    const char byte = char(number);
    // Async-signal-safe only: a full pipe drops the byte, and one pending is enough.
    [[maybe_unused]] ssize_t n = ::write(g_pipe[1], &byte, 1);
    errno = saved;
}

}  // namespace

bool HandleTerminationSignals(std::function<void()> onSignal) {
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    auto* notifier =
        new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier,
                     [onSignal = std::move(onSignal)] {
                         char bytes[16];
                         // Empties the pipe, whose non-blocking read fails once nothing is left.
                         // Several bytes waiting lead to one onSignal call.
                         while (::read(g_pipe[0], bytes, sizeof bytes) > 0) {
                         }
                         onSignal();
                     });
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return ::sigaction(SIGTERM, &action, nullptr) == 0 &&
           ::sigaction(SIGINT, &action, nullptr) == 0;
}

}  // namespace orvane::player
