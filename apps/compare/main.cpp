// orvane-compare MODEL.wav TAKE.wav [--json]
#include <iostream>
#include <string>
#include <vector>

#include "Compare.h"

// Hands the words after the program's name to RunCompareCommand and returns its status.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return orvane::RunCompareCommand(args, std::cout, std::cerr);
}
