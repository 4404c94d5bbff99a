// orvane-align CLIP TRANSCRIPT [options]: a timed lesson script from a clip and its transcript.
#include <iostream>
#include <string>
#include <vector>

#include "AlignCommand.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return orvane::RunAlignCommand(args, std::cout, std::cerr);
}
