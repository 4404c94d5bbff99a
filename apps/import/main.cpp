// orvane-import SUBTITLES [options]: a lesson script from an SRT or WebVTT file.
#include <iostream>
#include <string>
#include <vector>

#include "Import.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return orvane::RunImportCommand(args, std::cout, std::cerr);
}
