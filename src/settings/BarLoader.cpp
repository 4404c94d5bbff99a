// LoadBarSettings: the navigation bar and the toolbar. Their buttons come from a bar script
// file; this places the bar on the view, loads the script and hands the bar the wallpaper.
#include <optional>
#include <string>

#include "module/ModuleState.h"
#include "settings/Loaders.h"
#include "settings/SettingsReader.h"

namespace orvane {

void LoadBarSettings(LoaderContext& context, ButtonBarControl& bar, const std::string& prefix) {
    try {
        SettingsReader r(context);
        ModuleState& m = context.module;
        ViewControls& view = context.view;

        r.Step([&] { bar.SetBitmapPath(FolderWithoutSeparator(m.BitmapFolder)); });
        // The bar lies on the view: its place is in the view's pixels, applied unconverted.
        r.Step(prefix + "Top", [&] { bar.SetTop(r.NumberOrDefault()); });
        r.Step(prefix + "Left", [&] { bar.SetLeft(r.NumberOrDefault()); });
        r.Step(prefix + "Width", [&] { bar.SetWidth(r.NumberOrDefault()); });
        r.Step(prefix + "Height", [&] { bar.SetHeight(r.NumberOrDefault()); });
        // A script that is missing (or would lie outside the support folder) loads nothing;
        // the bar reports nothing either way.
        r.Step(prefix + "Script", [&] {
            if (r.Empty()) return;
            std::optional<std::string> path = r.FileQuiet(m.SupportFolder);
            if (!path) throw SettingValueError("no bar script " + r.Value());
            bar.LoadScript(*path);
        });
        r.Step([&] {
            ViewWindow& window = view.Window();
            auto toInt16 = [](double v) {
                std::optional<std::int16_t> i = RoundToInt16(v);
                if (!i) throw SettingValueError("out of the 16-bit range");
                return *i;
            };
            const std::int16_t width = toInt16(window.Width() / r.TwipsPerPixelX());
            const std::int16_t height = toInt16(window.Height() / r.TwipsPerPixelY());
            const std::int16_t left = toInt16(bar.Left());
            const std::int16_t top = toInt16(bar.Top());
            bar.SetBackground(window.Picture(), width, height, left, top, 1);
        });
        r.Step([&] { bar.ZOrder(0); });
    } catch (...) {
        // Every step catches its own failure; this only keeps the promise never to throw.
    }
}

}  // namespace orvane
