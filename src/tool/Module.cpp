/*
 * Builds the shared state on first use, once even if threads race to it.
 */
#include "tool/Module.h"

namespace orvane {

ModuleState& Module() {
    static ModuleState state;
    return state;
}

}  // namespace orvane
