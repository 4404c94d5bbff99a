// A private PulseAudio for the tests that play or record sound: its own runtime folder, a null
// sink "lesson_sink" that takes whatever is played (its monitor records it) and, when asked, a
// microphone "lesson_mic" made from that monitor; both are the server's defaults. Nothing of the
// machine's own sound is touched.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ProcessTest.h"

namespace orvane::test {

class SoundServer {
  public:
    SoundServer() = default;
    SoundServer(const SoundServer&) = delete;
    SoundServer& operator=(const SoundServer&) = delete;
    ~SoundServer() { Stop(); }

    // Starts the server with a runtime folder of its own (in /tmp: a socket's path may not pass
    // 107 bytes, and a build folder can be deep) and HOME at home (unchanged when empty), and
    // waits up to 10 s for it to answer. Empty when it runs, else why not. The caller's own
    // environment is left alone: Address() is for PULSE_SERVER, Runtime() for XDG_RUNTIME_DIR.
    std::string Start(bool microphone, const std::filesystem::path& home = {}) {
        char tmpl[] = "/tmp/orvane-pulse-XXXXXX";  // mkdtemp makes it 0700
        if (!::mkdtemp(tmpl)) return "cannot make a private runtime folder";
        runtime_ = tmpl;
        const std::filesystem::path runtime = runtime_;
        address_ = "unix:" + (runtime / "pulse/native").string();
        pid_ = ::fork();
        if (pid_ == 0) {
            ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
            if (!home.empty()) ::setenv("HOME", home.c_str(), 1);
            const char* mic = microphone ? "--load=module-remap-source "
                                           "master=lesson_sink.monitor source_name=lesson_mic"
                                         : nullptr;
            ::execlp("pulseaudio", "pulseaudio", "--daemonize=no", "--exit-idle-time=-1", "-n",
                     "--use-pid-file=no", "--log-target=stderr", "--log-level=error",
                     "--load=module-native-protocol-unix auth-anonymous=1",
                     "--load=module-null-sink sink_name=lesson_sink norewinds=1", mic,
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
        if (pid_ < 0) return "cannot start pulseaudio";
        const std::string pactl = "PULSE_SERVER=" + address_ + " pactl ";
        if (!WaitFor([&] { return Shell(pactl + "info >/dev/null 2>&1") == 0; }, 10000))
            return "the private PulseAudio did not start (pulseaudio)";
        if (Shell(pactl + "set-default-sink lesson_sink") != 0 ||
            (microphone && Shell(pactl + "set-default-source lesson_mic") != 0))
            return "the private PulseAudio has no lesson_sink or lesson_mic";
        return {};
    }

    // Stops the server and removes its runtime folder.
    void Stop() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
        if (!runtime_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(runtime_, ignored);
            runtime_.clear();
        }
    }

    // "unix:<runtime>/pulse/native"
    const std::string& Address() const { return address_; }
    const std::string& Runtime() const { return runtime_; }

  private:
    pid_t pid_ = -1;
    std::string address_, runtime_;
};

}  // namespace orvane::test
