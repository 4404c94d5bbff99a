// The settings loaders that ApplySettings runs at IToolTalk_Init, in this order:
// LoadLayoutSettings (main view, then See-All view), LoadLookSettings (size, wallpaper,
// cursors, tooltips, labels), then LoadBarSettings for the navigation bar ("Nav.") and for the
// toolbar ("Toolbar."). Every step of a loader stands alone: a step that fails is skipped and
// the loader goes on. Loaders report missing files to the manager with code 5 and never throw.
//
// File values are joined to their folder ("Unable to open " + folder + value when the file is
// not an existing ordinary file). A value that would leave its folder (absolute, or with a ".."
// part between either separator) is refused and treated exactly as a missing file. Bar scripts
// ("Nav.Script", "Toolbar.Script") that are missing or refused load nothing and are not
// reported. A "BUTTONCURSOR" file is kept only once its picture has loaded. A label caption too
// short to be quoted leaves that label out; label indexes stop at 32767.
//
// Units: pixel values are converted to twips (the platform's twips per pixel of the axis) only
// for controls inside a bar (video, transcript, slider, panel, See-All boxes, page label); the
// places of the bars on the view and of buttons and labels on a bar are applied as given.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "controls/Types.h"
#include "controls/ViewControls.h"
#include "host/ToolManager.h"

namespace orvane {

class ButtonBarControl;
struct ModuleState;
class CPictureClip;

struct LoaderContext {
    ViewControls& view;    // loaded
    ModuleState& module;   // the values the settings give (the tool's one set)
    ToolManager& manager;  // for ReportStatus
    IToolTalk& tool;       // passed to ReportStatus
    const SettingsCollection& settings;
    std::unique_ptr<CPictureClip>& picClip;  // the component's m_PicClip, made on first use
    FontPtr& textFont;                       // the component's m_TextFont, made on first use
};

void LoadLayoutSettings(LoaderContext& context);
void LoadLookSettings(LoaderContext& context);
// The names of the buttons the settings can make: the main bar's, then the See-All bar's
// (their keys are "NAME.Bmp", "NAME.Top", ...).
const std::vector<const char*>& ButtonNames();
// The drill keys ("Drill.Mode", ...) into the module's CourseDrill; a key whose value is not
// of its kind leaves that default.
void LoadDrillSettings(LoaderContext& context);
// prefix is "Nav." (frmPavoNavigation) or "Toolbar." (frmPavoToolbar).
void LoadBarSettings(LoaderContext& context, ButtonBarControl& bar, const std::string& prefix);

}  // namespace orvane
