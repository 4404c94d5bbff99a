// Not written yet: the loaders apply nothing.
#include "settings/Loaders.h"

namespace orvane {

void LoadLayoutSettings(LoaderContext&) {}
void LoadLookSettings(LoaderContext&) {}
void LoadBarSettings(LoaderContext&, ButtonBarControl&, const std::string&) {}

}  // namespace orvane
