// orvane-check COURSE [LESSON] [--all] [--json] [--scenario FILE]
#include <iostream>
#include <string>
#include <vector>

#include "Check.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return orvane::RunCheckCommand(args, std::cout, std::cerr);
}
