// One lesson, two control sets. A lane runs the tool on one set with an in-memory host, drives
// it through that set's learner paths and reads back what the learner and the host see that
// does not depend on how the set lays text out (no lines, scroll positions or pixels; only
// whether a character is in sight), nor on
// the keyboard focus, which only the Qt set has (a bar that holds it keeps its focused button,
// and with it the view's button pointer, after the mouse pointer leaves).
//
// The sim lane drives the simulated controls' test drivers and lets virtual time pass; the Qt
// lane sends mouse and key events to the real widgets and pumps the Qt event loop in real time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "SimManager.h"
#include "view/frmOrvane.h"

namespace orvane::qt_vs_sim {

// What both sets must agree on at a checkpoint. Host calls and message boxes are those since
// the previous snapshot of the same lane.
struct Snapshot {
    int videoState = 0;
    int currentTurn = 0;
    int slider = 0;
    int sliderMax = 0;
    std::map<std::string, int> buttons;           // "bar.button" -> state, main and See-All bars
    std::vector<std::pair<int, int>> highlights;  // rtfText, [start, end) in characters
    // Each See-All box: every range drawn highlighted, whoever drew it.
    std::vector<std::pair<int, int>> boxHighlights[2];
    int panelState = 0;
    bool micOn = false, recordModeOn = false, playAvailable = false;
    bool seeAllActive = false;
    int currentPage = 0;
    std::string pageLabel;
    bool enabled = true;                    // the view window
    std::vector<std::int32_t> hiddenTurns;  // turns whose lines the transcript hides
    std::vector<std::string> host;          // "Op(arg, arg)"
    std::vector<std::string> messages;      // message box texts
    // One "key: value" a line, for comparing with a readable difference.
    std::string Text() const;
};

class Lane {
  public:
    virtual ~Lane() = default;
    virtual const char* Name() const = 0;
    // Init, Startup and Show on the sample course with its first lesson, or with the given
    // script lines instead; false when Init failed.
    virtual bool Start(const std::vector<std::string>& script = {}) = 0;
    virtual frmOrvane& View() = 0;
    virtual SimManager& Manager() = 0;

    // ---- The learner. Each returns false when the control could not be reached.
    // A click on a button of a bar (frmPavo, frmPavoSeeAll, frmPavoNavigation, frmPavoToolbar).
    virtual bool Press(const std::string& bar, const std::string& button) = 0;
    // Drags the slider's thumb one step and lets it go.
    virtual bool SliderStep(int delta) = 0;
    // A left click on the slider's track, at the place where the thumb shows this value.
    virtual bool ClickTrack(int value) = 0;
    // Flips the recorder panel's record-mode switch.
    virtual bool SwitchRecordMode() = 0;
    // A left click on the link over the sentence with this text, in the transcript (box -1)
    // or in a See-All box.
    virtual bool ClickSentence(const std::string& text, int box = -1) = 0;
    // How far the transcript is scrolled: 0 at its top (the sim's first line, the Qt widget's
    // scroll bar).
    virtual int TranscriptScroll() = 0;

    // What the learner can read, in the transcript (box -1) or a See-All box: its plain text,
    // whether the character at index is wholly in sight, and whether it is on the top line in
    // sight (no line of the text shown above it).
    virtual std::u32string PlainText(int box) = 0;
    virtual bool InSight(int box, std::int32_t index) = 0;
    virtual bool OnTopLine(int box, std::int32_t index) = 0;

    // Settings that replace the sample course's (key, value), for the next Start.
    std::vector<std::pair<std::string, std::string>> settings;

    // Lets time pass until done() holds (true) or timeoutMs have passed (false). The sim lane
    // moves its clock in 10 ms steps; the Qt lane pumps events in real time.
    virtual bool WaitUntil(const std::function<bool()>& done, int timeoutMs) = 0;

    Snapshot Take();

  protected:
    // The sample course (or the script) with `settings` applied.
    bool LoadCourse(SimManager& manager, const std::vector<std::string>& script);
    // The transcript (box -1) or a See-All box.
    RichTextControl& Control(int box) {
        return box < 0 ? View().rtfText() : View().rtfTextBox(box);
    }
    virtual std::vector<std::string> AllMessages() = 0;
    virtual std::vector<std::pair<int, int>> Highlights(RichTextControl& control) = 0;
    virtual std::map<std::string, int> ButtonStates(const std::string& bar) = 0;

  private:
    std::size_t callsSeen_ = 0, messagesSeen_ = 0;
};

std::unique_ptr<Lane> MakeSimLane();
std::unique_ptr<Lane> MakeQtLane();

// Fills a manager with the sample course's settings, folders and first lesson (or the given
// script lines); false when the course cannot be read.
bool LoadSampleCourse(SimManager& manager, const std::vector<std::string>& script = {});

}  // namespace orvane::qt_vs_sim
