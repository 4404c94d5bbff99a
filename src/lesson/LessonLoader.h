// Reading the lesson script once, at the first IToolTalk_Startup: the tables, the three rich
// texts with their links and positions, the pages, the clip and its signal list.
#pragma once

#include "tool/ToolManager.h"

namespace orvane {

class frmOrvane;

struct LessonContext {
    frmOrvane& view;       // loaded
    ToolManager& manager;  // ReportStatus, SetResourceState
    IToolTalk& tool;
};

// Problems are reported with codes 5, 11 and 12. An AVSTART or AVEND value that is not a
// number ends the load with a ToolError naming the line.
void LoadLessonScript(LessonContext& context, const LessonScriptCollection& script);

}  // namespace orvane
