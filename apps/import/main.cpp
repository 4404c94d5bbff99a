// orvane-import SUBTITLES [options]: a lesson script from an SRT or WebVTT file.
#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "Import.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Whatever goes wrong ends with a message and status 2, never an abort.
    try {
        return orvane::RunImportCommand(args, std::cout, std::cerr);
    } catch (const std::bad_alloc&) {
        std::cerr << "orvane-import: out of memory\n";
    } catch (const std::exception& e) {
        std::cerr << "orvane-import: " << e.what() << "\n";
    }
    return orvane::ImportUnreadable;
}
