// The checker's scenario language: drives a running lesson on the virtual clock, one event a
// line, and prints a dump of what the learner would see at every "dump".
#pragma once

#include <iosfwd>
#include <string>

namespace orvane {

class COrvane;
class SimControlSet;
class SimManager;

// Runs the scenario read from `in` on a lesson that IToolTalk_Init, IToolTalk_Startup and
// IToolTalk_Show have already run. Writes one JSON line per dump (json) or a readable block.
// Returns false (after writing a message naming the line to `err`) on a line it cannot read.
bool RunScenario(COrvane& tool, SimControlSet& controls, SimManager& manager, std::istream& in,
                 std::ostream& out, std::ostream& err, bool json);

}  // namespace orvane
