// Small helpers of the tests that run the programs as a learner or an author would: files read
// and written whole, shell commands and their status, waiting on a condition in real time.
#pragma once

#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

namespace orvane::test {

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

inline bool HaveCommand(const std::string& name) {
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Exit status of a shell command, or -1 when it did not end by itself.
inline int Shell(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The path quoted for a shell command line (the tests' own paths hold no quote).
inline std::string Quote(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

// In a child about to run the player: its home and XDG folders under home (the window's
// remembered place and the learner's files stay there), its script and host log.
inline void SetPlayerEnvironment(const std::filesystem::path& home,
                                 const std::filesystem::path& script,
                                 const std::filesystem::path& log) {
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (home / "cache").c_str(), 1);
    ::setenv("ORVANE_PLAYER_SCRIPT", script.c_str(), 1);
    ::setenv("ORVANE_PLAYER_LOG", log.c_str(), 1);
}

// Polls test every 50 ms until it holds or ms have passed; its last answer.
inline bool WaitFor(const std::function<bool()>& test, int ms) {
    for (auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
         std::chrono::steady_clock::now() < end;) {
        if (test()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return test();
}

}  // namespace orvane::test
