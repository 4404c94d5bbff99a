// orvane-compare MODEL.wav TAKE.wav [--json]: the voice analysis of a model and a take.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace orvane {

// Runs the command. Exit status 0 when both files were analysed, 2 when a file is missing or
// cannot be read as a WAV file, or the arguments are wrong (the reason goes to err).
int RunCompareCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace orvane
