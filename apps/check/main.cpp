// orvane-check COURSE [LESSON] [--all] [--json] [--scenario FILE]
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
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
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_LEAK__)
    // The leak checker looks at what is left at a normal exit.
    constexpr bool endsProcess = false;
#else
    constexpr bool endsProcess = true;
#endif
    // Whatever goes wrong ends with a message and status 2, never an abort.
    try {
        const int status = orvane::RunCheckCommand(args, std::cout, std::cerr, endsProcess);
        if (endsProcess) {
            // Nothing is left to do but give the memory back: the system does it whole, where
            // the destructors of a long lesson's tables free them one by one.
            std::cout.flush();
            std::cerr.flush();
            std::fflush(nullptr);
            std::_Exit(status);
        }
        return status;
    } catch (const std::bad_alloc&) {
        std::cerr << "orvane-check: out of memory\n";
    } catch (const std::exception& e) {
        std::cerr << "orvane-check: " << e.what() << "\n";
    }
    return orvane::CheckUnreadable;
}
