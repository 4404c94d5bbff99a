// orvane-check COURSE [LESSON] [--all] [--json] [--scenario FILE]
#include <malloc.h>

#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "Check.h"

int main(int argc, char** argv) {
    // One heap for every thread: the simulated rich texts are read on threads of their own, and
    // what a reader leaves in a heap of its own is never used again (a 100k-sentence lesson:
    // 75 MiB more at the peak).
    mallopt(M_ARENA_MAX, 1);
    // Only the streams write: a long lesson's result is tens of megabytes.
    std::ios::sync_with_stdio(false);
    std::vector<std::string> args(argv + 1, argv + argc);
    // Whatever goes wrong ends with a message and status 2, never an abort.
    try {
        return orvane::RunCheckCommand(args, std::cout, std::cerr);
    } catch (const std::bad_alloc&) {
        std::cerr << "orvane-check: out of memory\n";
    } catch (const std::exception& e) {
        std::cerr << "orvane-check: " << e.what() << "\n";
    }
    return orvane::CheckUnreadable;
}
