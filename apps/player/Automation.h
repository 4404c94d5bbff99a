// Test automation of the player, for end-to-end tests; nothing here runs in normal use, and a
// build without ORVANE_AUTOMATION (one to install) has none of it: LogHost does nothing.
//
// ORVANE_PLAYER_LOG=FILE: every call the host receives from the tool, and every call the host
// makes on it, is appended to FILE as one JSON object a line:
//   {"t": ms, "host": "ReportStatus", "code": 12, "text": "..."}
//   {"t": ms, "host": "SetResourceState", "name": "Help", "state": 2, "file": "help.htm"|null}
//   {"t": ms, "host": "NotifyNavigation"|"NotifyToolbar", "button": "btnExit"}
//   {"t": ms, "host": "ToolShutdown"}
//   {"t": ms, "host": "CompareStep", "part": "model"|"take"|"model-again"|"off", "turn": N,
//    "epoch": ms since 1970}, and the compare view's {"host": "CompareAnalysed"|
//    "CompareMarkBest"|"CompareDelete", "ok": true|false}
//   {"t": ms, "tool": "IToolTalk_Init"|"IToolTalk_Startup"|..., "lesson": "01-greetings.txt"}
//   {"t": ms, "step": "press frmPavo btnVideoPlay", "ok": true|false, "error": "...",
//    "epoch": ms since 1970}
//   {"t": ms, "dump": {...}}   and at the end {"t": ms, "script": "end"}
//   {"t": ms, "load": "progress", "value": 0-100, "text": "...", "pid": N} as a long lesson
//   load's progress display changes, {"t": ms, "load": "hidden"} once it has gone, and
//   {"t": ms, "host": "LoadStopped", "lesson": "..."} when a close stopped the load
// t counts milliseconds since the player started.
//
// ORVANE_PLAYER_SCRIPT=FILE: once the first lesson is shown, runs FILE's steps, one a line
// ('#' starts a comment), on the real widgets through their own event paths: mouse clicks and
// moves at the place of the named button or link, key presses to the window. The steps are
// those of orvane-check's scenarios where the real controls can do them:
//   press BAR BUTTON | focus BAR BUTTON | blur BAR BUTTON   (BUTTON: the rest of the line)
//   enter CTRL ID | leave CTRL ID | click CTRL ID
//   slider V | thumb down | thumb drag | thumb up   (as orvane-check: set through the widget)
//   panel play | panel mic on|off | panel recmode on|off
//   advance MS            here: wait MS real milliseconds, handling events
//   show | hide | shutdown    the host's IToolTalk_Show, IToolTalk_Hide, IToolTalk_Shutdown
//   dump                  {"visible", "enabled", "highlights", "highlightTexts",
//                          "boxHighlights", "buttons", "panel", "seeAllActive", "pageLabel",
//                          "slider", "currentTurn"} of the lesson shown (keys as in
//                          orvane-check's dumps;
//                          the texts of rtfText's highlights and the panel's "notice" and
//                          "words", what it says, are the player's own), "focus"
//                          (the object name of the widget with the keyboard focus), "modal"
//                          (the title of the modal box open, empty when none), "help":
//                          {"title", "coversMain", "rect"} while the help window is shown,
//                          "toolTip" (the tooltip shown, empty when none), and the
//                          player's own words as shown: "windowTitle", "menus"
//                          ([{"title", "items": [{"text", "shortcut"}]}]) and
//                          "resourceButtons" (texts), "lessons" (the lesson list's lines),
//                          "lessonsFit" (false when a line is wider than the list),
//                          "volume": {"value", "muted"}, "keys" (the learner's keys
//                          given to the lesson: action id -> key),
//                          "reports" (the lines of the player's reports panel) and
//                          "reportsShown" (whether that panel is shown); how the view
//                          fits: "viewRect" (the view in the lesson area's viewport,
//                          [x, y, width, height]), "areaSize" ([width, height]), "barRects"
//                          (each shown bar in the view), "videoFullScreen" (and "videoRect"
//                          while it is), "windowRect" (the main window) and "screenRect" (the
//                          screen's free area), in the screen's logical pixels; the view's
//                          "compare", "drill", "speed" and "hiddenTurns" (its own account, as
//                          orvane-check's dump has them); while the compare view is
//                          shown, "compareView": its state (see ComparePanel::Dump); and with
//                          --author "author": the author's view (AuthorPanel::AutomationState:
//                          "selected", "looped", "moved", "status", "checkDone", "sentences"
//                          [{"line", "start", "end", "moved", "playStart", "playEnd"}: the
//                          file's times and the tool's], "problems" [{"kind", "file", "line",
//                          "text"}])
// and these of the player's own, where the mouse goes through the window as the window system
// delivers it (the press gives the focus and grabs the mouse):
//   wait highlight CTRL [MS]   until CTRL shows a highlight (at most MS, default 15000)
//   wait visible BAR [MS] | wait hidden BAR [MS]
//   wait dump KEY VALUE [MS]   until the dump's KEY (a path of keys joined by '.':
//                              compareView.analysed, panel.words) is VALUE, read as JSON
//                              (true, 2, "Ready"; a word that is not JSON is a string)
//   slider click V             a left click on the slider's track where the thumb shows V
//   slider drag V              the thumb pressed where it is, moved to V's place and let go
//   poke NAME FX FY            a left click at the fractions FX, FY (0 to 1) of the width and
//                              height of the widget with that object name (in the lesson
//                              area, else in the modal box that is open, else one of the
//                              player's own: compareBest, ...)
//   lesson N                   a double click on the N-th (from 0) lesson of the lesson list
//   item NAME N                a left click on the N-th (from 0) row of the list or tree
//                              with that object name (the author's view: authorSentences,
//                              authorProblems)
//   key KEY                    a key press (a QKeySequence text: Space, A, Shift+Tab) to the
//                              main window, or to the modal box that is open (to the clip's
//                              window while it is shown full screen); it reaches the
//                              focused widget through the window's shortcuts; when no
//                              window is active (a box closed and no window manager gave
//                              the focus back), the main window is activated first
//   screenshot FILE [view|window]   `import -window root` of the screen, cut to the lesson
//                              view or the main window when asked
//   volume V                   the player's volume slider set to V (0 to 100) through the
//                              widget
//   mute                       a click on the player's mute button (again: sound on)
//   resize W H                 the main window resized to W x H pixels (the lesson view
//                              fits the lesson area left)
//   quit                       closes the main window
// A step that cannot be done is logged with ok false and the script goes on. A step whose
// input opens a modal box is logged when the box opens, and the script goes on inside the
// box's event loop (a key step then goes to the box). After the last step the player closes
// its window.
//
// ORVANE_PLAYER_HOLD_LOAD=1 (with a log): the first lesson load whose progress shows is held
// there, {"t": ms, "load": "held", "pid": N} logged, until the main window closes; the events
// run meanwhile as in the load's own turns. A test's close or signal then surely comes during
// the load.
//
// ORVANE_PLAYER_HEARTBEAT=FILE (with a script): FILE is rewritten with "PID MS" (the process
// and the log's clock) every 200 ms of the event loop, for a watcher that looks for a stopped
// event loop and samples the player's memory.
#pragma once

#include <QElapsedTimer>
#include <QJsonObject>
#include <QObject>
#include <QStringList>
#include <functional>

class QWidget;

namespace orvane::player {

#if ORVANE_AUTOMATION

class PlayerWindow;

// Starts the clock of the log's "t" (main calls it first, so t counts from the player's start).
void StartLogClock();
// Appends a line to the ORVANE_PLAYER_LOG file (nothing when it is not set), adding "t".
void LogHost(QJsonObject line);

class ScriptRunner : public QObject {
    Q_OBJECT
  public:
    // Reads the script; false (with the reason logged) when it cannot be read.
    ScriptRunner(PlayerWindow& window, const QString& path);
    void Start();

  private:
    // A line of the script, and its words (split at spaces).
    struct Step {
        QString line;
        QStringList w;
    };

    void Next(int delayMs = 0);
    // Does the step the line's first word names (AutomationSteps.cpp), logs it and goes on.
    void Run(const QString& line);
    void Fail(const Step& step, const QString& why);
    void Done(const Step& step, int delayMs = 0);
    // The steps, each as the table in Run dispatches it.
    void BarStep(const Step& step);
    void LinkStep(const Step& step);
    void SliderStep(const Step& step);
    void PanelStep(const Step& step);
    void PokeStep(const Step& step);
    void ItemStep(const Step& step);
    void LessonStep(const Step& step);
    void VolumeStep(const Step& step);
    void MuteStep(const Step& step);
    void AdvanceStep(const Step& step);
    void HostStep(const Step& step);
    void DumpStep(const Step& step);
    void WaitStep(const Step& step);
    void KeyStep(const Step& step);
    void ScreenshotStep(const Step& step);
    void ResizeStep(const Step& step);
    void QuitStep(const Step& step);
    void RecorderStep(const Step& step);
    // Polls (every pollMs) until the test holds or timeoutMs passed, then goes on.
    void WaitUntil(const QString& line, std::function<bool()> test, int timeoutMs, int pollMs = 20);
    // Gives the learner's input (which returns an error, empty when done), logs it and goes on.
    void Deliver(const QString& line, const std::function<QString()>& input);
    void Log(const QString& line, bool ok, const QString& error = {});
    QWidget* View() const;
    static QWidget* FullScreenClip();
    QWidget* Find(const QString& name) const;
    QJsonObject Dump() const;

    PlayerWindow& window_;
    QStringList steps_;
    int next_ = 0;
};

#else

inline void StartLogClock() {}
inline void LogHost(const QJsonObject&) {}

#endif

}  // namespace orvane::player
