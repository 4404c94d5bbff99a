// Where the tool gets the module state: one set per process, shared by every component the
// process makes. Only the tool reaches it here; everything else is handed the set.
#pragma once

#include "module/ModuleState.h"

namespace orvane {

// The one set of the process.
ModuleState& Module();

}  // namespace orvane
