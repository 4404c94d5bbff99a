// The settings loaders that ApplySettings runs at IToolTalk_Init, in this order:
// LoadLayoutSettings (main view, then See-All view), LoadLookSettings (size, wallpaper,
// cursors, tooltips, labels), then LoadBarSettings for the navigation bar ("Nav.") and for the
// toolbar ("Toolbar."). Every step of a loader stands alone: a step that fails is skipped and
// the loader goes on. Loaders report missing files to the manager with code 5 and never throw.
#pragma once

#include <memory>
#include <string>

#include "controls/Types.h"
#include "tool/ToolManager.h"

namespace orvane {

class frmOrvane;
class ButtonBarControl;
class CPictureClip;

struct LoaderContext {
    frmOrvane& view;       // loaded
    ToolManager& manager;  // for ReportStatus
    IToolTalk& tool;       // passed to ReportStatus
    const SettingsCollection& settings;
    std::unique_ptr<CPictureClip>& picClip;  // the component's m_PicClip, made on first use
    FontPtr& textFont;                       // the component's m_TextFont, made on first use
};

void LoadLayoutSettings(LoaderContext& context);
void LoadLookSettings(LoaderContext& context);
// prefix is "Nav." (frmPavoNavigation) or "Toolbar." (frmPavoToolbar).
void LoadBarSettings(LoaderContext& context, ButtonBarControl& bar, const std::string& prefix);

}  // namespace orvane
