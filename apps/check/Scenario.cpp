// Not written yet.
#include "Scenario.h"

#include <ostream>

namespace orvane {

bool RunScenario(COrvane&, SimControlSet&, SimManager&, std::istream&, std::ostream&,
                 std::ostream& err, bool) {
    err << "scenarios are not supported yet\n";
    return false;
}

}  // namespace orvane
