#include "Espeak.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "authoring/EspeakPhones.h"

extern char** environ;

namespace orvane {
namespace {

// Runs argv with input on its standard input and returns its standard output; stderr goes to
// /dev/null. False when it cannot be started or does not exit with status 0.
bool RunFiltered(const std::vector<std::string>& argv, const std::string& input,
                 std::string& output, std::string& error) {
    int in[2], out[2];
    if (::pipe2(in, O_CLOEXEC) != 0) {
        error = std::strerror(errno);
        return false;
    }
    if (::pipe2(out, O_CLOEXEC) != 0) {
        error = std::strerror(errno);
        ::close(in[0]);
        ::close(in[1]);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    if (rc != 0) {
        ::close(in[1]);
        ::close(out[0]);
        error = argv[0] + ": cannot be started: " + std::strerror(rc);
        return false;
    }
    // Write and read together, so that neither side waits on a full pipe. A child that quits
    // early must not kill us with SIGPIPE: MSG_NOSIGNAL does not apply to pipes, so the
    // signal is held off for the write.
    sigset_t pipeSet, old;
    sigemptyset(&pipeSet);
    sigaddset(&pipeSet, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSet, &old);
    std::size_t written = 0;
    int writeFd = in[1];
    if (input.empty()) {
        ::close(writeFd);
        writeFd = -1;
    }
    char buffer[4096];
    for (;;) {
        pollfd fds[2] = {{out[0], POLLIN, 0}, {writeFd, POLLOUT, 0}};
        int count = writeFd >= 0 ? 2 : 1;
        if (::poll(fds, nfds_t(count), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (writeFd >= 0 && (fds[1].revents & (POLLOUT | POLLERR | POLLHUP))) {
            ssize_t n = ::write(writeFd, input.data() + written, input.size() - written);
            if (n > 0) written += std::size_t(n);
            if (n < 0 && errno != EINTR && errno != EAGAIN) written = input.size();
            if (written >= input.size()) {
                ::close(writeFd);
                writeFd = -1;
            }
        }
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            ssize_t n = ::read(out[0], buffer, sizeof buffer);
            if (n > 0) {
                output.append(buffer, std::size_t(n));
            } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
                break;
            }
        }
    }
    if (writeFd >= 0) ::close(writeFd);
    ::close(out[0]);
    // A SIGPIPE raised while it was held is dropped before the mask goes back.
    timespec zero{0, 0};
    while (sigtimedwait(&pipeSet, nullptr, &zero) > 0) {
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            error = argv[0] + ": lost track of it";
            return false;
        }
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = argv[0] + " failed";
        return false;
    }
    return true;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t nl = text.find('\n', from);
        if (nl == std::string::npos) nl = text.size();
        std::string line = text.substr(from, nl - from);
        from = nl + 1;
        if (line.find_first_not_of(" \t\r") != std::string::npos) out.push_back(line);
    }
    return out;
}

}  // namespace

std::map<std::string, std::string> EspeakPronunciations(const std::vector<std::string>& words,
                                                        const std::string& voice,
                                                        std::string& error) {
    std::map<std::string, std::string> out;
    if (words.empty()) return out;
    const std::vector<std::string> argv = {"espeak-ng", "-q",  "-x",     "--sep=_",
                                           "-v",        voice, "--stdin"};
    // One clause a word, so that each comes back on a line of its own.
    std::string input;
    for (const std::string& w : words) input += w + ".\n";
    std::string output;
    if (!RunFiltered(argv, input, output, error)) return out;
    std::vector<std::string> lines = Lines(output);
    if (lines.size() == words.size()) {
        for (std::size_t k = 0; k < words.size(); ++k) {
            std::string phones = EspeakToCmuPhones(lines[k]);
            if (!phones.empty()) out[words[k]] = phones;
        }
        return out;
    }
    // A word espeak-ng split into clauses of its own: ask for each word alone.
    for (const std::string& w : words) {
        std::string one;
        if (!RunFiltered(argv, w + ".\n", one, error)) continue;
        std::string phones = EspeakToCmuPhones(one);
        if (!phones.empty()) out[w] = phones;
    }
    return out;
}

}  // namespace orvane
