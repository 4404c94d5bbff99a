// A library preloaded into a program under test (LD_PRELOAD) that records every write to the
// environment (setenv, unsetenv, putenv) made while the process has more than one thread: such
// a write can free what a getenv on another thread is reading. It writes to the file that
// ORVANE_ENV_GUARD_LOG names, only in the program ORVANE_ENV_GUARD_PROGRAM names (the launcher
// and the X server started around it have their own rules): "loaded" once, then one line a
// write, with the variable and the number of threads.
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool Watched() {
    const char* program = std::getenv("ORVANE_ENV_GUARD_PROGRAM");
    return program && std::strcmp(program, program_invocation_short_name) == 0;
}

void Log(const char* text) {
    const char* path = std::getenv("ORVANE_ENV_GUARD_LOG");
    if (!path) return;
    const int fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return;
    const ssize_t written = write(fd, text, std::strlen(text));
    (void)written;
    close(fd);
}

int Threads() {
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks) return -1;
    int n = 0;
    while (const dirent* entry = readdir(tasks)) n += entry->d_name[0] != '.';
    closedir(tasks);
    return n;
}

void Note(const char* call, const char* name) {
    if (!Watched()) return;
    const int threads = Threads();
    if (threads == 1) return;
    char line[512];
    std::snprintf(line, sizeof line, "%s %.*s with %d threads\n", call,
                  int(std::strcspn(name ? name : "", "=")), name ? name : "", threads);
    Log(line);
}

template <typename F>
F Next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

__attribute__((constructor)) void Loaded() {
    if (Watched()) Log("loaded\n");
}

}  // namespace

extern "C" {

int setenv(const char* name, const char* value, int overwrite) {
    Note("setenv", name);
    static const auto next = Next<int (*)(const char*, const char*, int)>("setenv");
    if (!next) return errno = ENOSYS, -1;
    return next(name, value, overwrite);
}

int unsetenv(const char* name) {
    Note("unsetenv", name);
    static const auto next = Next<int (*)(const char*)>("unsetenv");
    if (!next) return errno = ENOSYS, -1;
    return next(name);
}

int putenv(char* text) {
    Note("putenv", text);
    static const auto next = Next<int (*)(char*)>("putenv");
    if (!next) return errno = ENOSYS, -1;
    return next(text);
}

}  // extern "C"
