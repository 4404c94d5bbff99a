// The course's drill defaults from the settings.
#include "module/DrillDefaults.h"
#include "module/ModuleState.h"
#include "settings/Loaders.h"
#include "settings/SettingsKeys.h"
#include "settings/SettingsReader.h"

namespace orvane {

// Every field goes back to its default before the keys are read, so nothing of an earlier load
// stays: an empty value returns early and leaves that default standing.
void LoadDrillSettings(LoaderContext& context) {
    SettingsReader r(context);
    DrillDefaults& course = context.module.CourseDrill;
    course = {};
    for (const SettingsKey& entry : SettingsKeys()) {
        // The list also holds the keys of other loaders.
        if (entry.loader != KeyLoader::Drill) continue;
        const std::string& key = entry.name;
        r.Step(key, [&] {
            if (r.Empty()) return;
            DrillValue result = DrillValue::Ok;
            std::string problem;
            ReadDrillKey(key, r.Value(), course, result, problem);
        });
    }
}

}  // namespace orvane
