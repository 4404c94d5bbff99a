// The course's drill defaults from the settings.
#include "settings/DrillDefaults.h"
#include "settings/Loaders.h"
#include "settings/SettingsReader.h"
#include "tool/Module.h"

namespace orvane {

void LoadDrillSettings(LoaderContext& context) {
    SettingsReader r(context);
    DrillDefaults& course = Module().CourseDrill;
    course = {};
    for (const char* key : {"Drill.Mode", "Drill.Factor", "Drill.Loop", "Drill.Gap",
                            "Playback.Speed", "Drill.Primed"}) {
        r.Step(key, [&] {
            if (r.Empty()) return;
            DrillValue result = DrillValue::Ok;
            std::string problem;
            ReadDrillKey(key, r.Value(), course, result, problem);
        });
    }
}

}  // namespace orvane
