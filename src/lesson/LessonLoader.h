// Reading the lesson script once, at the first IToolTalk_Startup: the tables, the three rich
// texts with their links and positions, the pages, the clip and its signal list.
#pragma once

#include <string>

#include "controls/ViewControls.h"
#include "host/ToolManager.h"
#include "lesson/LoadTicker.h"

namespace orvane {

struct ModuleState;

struct LessonContext {
    ViewControls& view;    // loaded
    ModuleState& module;   // where the lesson goes (the tool's one set)
    ToolManager& manager;  // ReportStatus, SetResourceState
    IToolTalk& tool;
};

// A script without entries does nothing. Otherwise the lesson tables of context.module (sentences,
// turns, turn texts, box collections, pages, print text) are emptied first, so a later load
// replaces an earlier one; then the lines are read in order, RES* requests go to the host at
// once, and, when a clip was named, the lesson is built: rich texts, locating, slider Max,
// print text and pages, the clip opened in both video controls, the signal list.
//
// Problems are reported with codes 5, 11 and 12 (texts in LessonLoader.cpp). Lines that have
// no sentence or turn to go to are reported (code 12, naming the line) and skipped; a lesson
// with no turn is reported and gets no pages. An AVSTART or AVEND value that is not a number
// ends the load with a ToolError naming the line. Failures of manager calls propagate.
//
// The load tells the platform how far it is as it goes (Platform::LoadProgress, which may run
// events). Meanwhile the view counts as loading (ViewControls::BeginLoad: the learner's input
// is ignored); an unload of the view asked for from such an event stops the load at its next
// report: the tables are left empty, the view is unloaded and LoadStopped is thrown.
void LoadLessonScript(LessonContext& context, const LessonScriptCollection& script);

// The first pass of the load: reads every line into m's tables (which it does not empty),
// reporting to manager for tool and sending the RES* requests. clipNamed is false when no VIDEO
// line named a clip (reported here); complete is false when a VIDEO line without a name ended
// the reading (reported here). Throws ToolError for a position that is not a number.
struct ScriptReadResult {
    bool complete = true;
    bool clipNamed = false;
    std::string clipName;
};
// With a ticker, its steps (a line each) are counted there.
ScriptReadResult ReadScriptLines(const LessonScriptCollection& script, ModuleState& m,
                                 ToolManager& manager, IToolTalk& tool,
                                 LoadTicker* ticker = nullptr);

// Hands the clip the script names before its first turn (its last VIDEO line there) to both
// clip players as a hint (VideoControl::PrepareOpen), for them to start loading it while the
// view is set up; the load still opens the clip the whole script names. Reports nothing, reads
// m's VideoFolder only.
void PrepareLessonClip(ViewControls& view, const ModuleState& m,
                       const LessonScriptCollection& script);

// The clip's signal list: every turn's start, then the clip's end.
std::string TurnSignals(const ModuleState& m, double clipLength);

// Empties the lesson tables of the module.
void ClearLessonTables(ModuleState& m);

}  // namespace orvane
