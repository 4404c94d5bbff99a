// The host's side: the manager object handed to IToolTalk_Init, and the collections it gives.
// Every call happens on the user-interface thread. A failing call throws (any exception); the
// tool treats it as the failure of the call it was made from.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace orvane {

class IToolTalk;

// Any object a host hands over. The tool asks it for the interface it needs with a dynamic
// cast; an object without that interface is refused.
class HostObject {
  public:
    virtual ~HostObject() = default;
};
using HostObjectPtr = std::shared_ptr<HostObject>;

// The settings: keyed texts, keys matched without regard to letter case.
class SettingsCollection : public virtual HostObject {
  public:
    virtual std::int32_t Count() const = 0;
    // The item as text; throws when the key is absent.
    virtual std::string Item(const std::string& key) const = 0;
};

// The lesson script: its lines, counted and indexed from 1.
class LessonScriptCollection : public virtual HostObject {
  public:
    virtual std::int32_t Count() const = 0;
    // Throws when index is outside 1..Count().
    virtual std::string Item(std::int32_t index) const = 0;
    // Item(index) without a copy where the collection keeps its lines: a view of its own line,
    // valid while the collection lives unchanged; by default, of a copy made in buffer. Throws
    // as Item does.
    virtual std::string_view ItemView(std::int32_t index, std::string& buffer) const {
        buffer = Item(index);
        return buffer;
    }
};

// Report codes of ReportStatus.
enum : std::int32_t {
    ReportSettings = 0,      // settings missing or not applied (empty text)
    ReportFile = 5,          // "Unable to open " / "Unable to open movie: " + path
    ReportScriptFatal = 11,  // the lesson script cannot be used
    ReportScript = 12,       // a problem in one lesson-script line
};

// States of SetResourceState.
enum : std::int32_t { ResourceUnavailable = 0, ResourceAvailable = 1, ResourceOpen = 2 };

// Where the compare sequence is, for a host that shows the two voices side by side.
struct CompareProgress {
    // "model", "take" or "model-again" as that part begins to play; "off" once the sequence
    // has ended (played through or stopped).
    std::string step;
    std::int32_t turn = -1;  // the speaker turn compared (from 0)
    // The model: the range [modelStart, modelEnd) seconds of the clip file, or, in slow mode,
    // the whole slow-speech file (clip empty).
    std::string clip;
    double modelStart = 0, modelEnd = 0;
    std::string slowFile;
    // The take compared: the tool's recording file; empty when the turn has no take.
    std::string take;
};

class ToolManager : public virtual HostObject {
  public:
    virtual void ToolShutdown(IToolTalk& tool) = 0;
    virtual void ReportStatus(IToolTalk& tool, std::int32_t code, const std::string& text) = 0;
    // The three host resource buttons: "Help", "Culture Tips", "Learning Strategies" (or any
    // name a lesson script gives). file is omitted (nullopt) where the tool has none.
    virtual void SetResourceState(const std::string& buttonName, std::int32_t state,
                                  const std::optional<std::string>& file) = 0;
    // A SettingsCollection (another object is refused).
    virtual HostObjectPtr GetSettings(IToolTalk& tool) = 0;
    // A LessonScriptCollection (another object is refused).
    virtual HostObjectPtr GetLessonScript(IToolTalk& tool) = 0;
    virtual void NotifyNavigation(IToolTalk& tool, const std::string& buttonName) = 0;
    virtual void NotifyToolbar(IToolTalk& tool, const std::string& buttonName) = 0;
    // Folder prefixes, each with its trailing separator.
    virtual std::string GetBitmapFolder(IToolTalk& tool) = 0;
    virtual std::string GetAudioFolder(IToolTalk& tool) = 0;
    virtual std::string GetSupportFolder(IToolTalk& tool) = 0;
    virtual std::string GetVideoFolder(IToolTalk& tool) = 0;
    // A writable folder of the tool's (called with the tool id and "Temp").
    virtual std::string GetToolFolder(const std::string& toolId, const std::string& folderName) = 0;
    // A recording of the learner has finished and was kept in wavPath (the tool's own
    // recording file), made while `turn` (from 0; -1 none) was the current speaker turn. Called
    // at once, from the recorder's event. A host may copy the file (the course player keeps the
    // newest takes of each turn); the file stays the tool's, which replaces it with the next
    // recording and deletes it when the view resets. A host that keeps nothing need not
    // override it.
    virtual void TakeRecorded(IToolTalk& tool, std::int32_t turn, const std::string& wavPath) {
        (void)tool;
        (void)turn;
        (void)wavPath;
    }
    // The compare sequence began a part or ended. Called at once, from the tool's own handler:
    // a host must not call the tool back from it. A host that shows nothing need not override it.
    virtual void CompareStep(IToolTalk& tool, const CompareProgress& progress) {
        (void)tool;
        (void)progress;
    }
    // The learner's place in the lesson moved: `turn` (from 0) is the current speaker turn now;
    // -1 none: the start of the clip, or, with played, its end reached by a play. played: a
    // play reached the turn (the clip, a sentence of it, a compare), not only a move of the
    // slider or a step. Not called when the view resets to leave the lesson. Called from inside
    // the view's handler: a host only takes note.
    virtual void TurnReached(IToolTalk& tool, std::int32_t turn, bool played) {
        (void)tool;
        (void)turn;
        (void)played;
    }
    // A play of the turn (from 0) ran to the turn's end: the clip went on past it or ran out, a
    // sentence of it, a drill's play or a compare's model was heard to its end. Not called for
    // a play the learner cut short (Stop, a slider move, another click). Called from inside the
    // view's handler: a host only takes note.
    virtual void TurnPlayed(IToolTalk& tool, std::int32_t turn) {
        (void)tool;
        (void)turn;
    }
    // Asked at the view's first start after the lesson loaded, with the lesson's number of
    // speaker turns: the turn (from 0) to take the learner back to; the view goes there as a
    // move of the slider would. -1, the default, or a turn the lesson does not have, starts at
    // the beginning.
    virtual std::int32_t ResumeTurn(IToolTalk& tool, std::int32_t turns) {
        (void)tool;
        (void)turns;
        return -1;
    }
};

}  // namespace orvane
