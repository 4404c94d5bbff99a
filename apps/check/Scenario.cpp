// The scenario language: each line is one event of the learner, the host or the clock, driven
// through the simulated controls' test drivers; "dump" prints what the learner would see.
#include "Scenario.h"

#include <algorithm>
#include <filesystem>
#include <istream>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <sstream>
#include <vector>

#include "SimControlSet.h"
#include "SimManager.h"
#include "tool/COrvane.h"

namespace orvane {

namespace {

// Keys keep the order in which the dump lists them.
using json = nlohmann::ordered_json;

// A line that cannot be read.
struct LineError {
    // Shown by RunScenario after the line number. The struct does not derive from std::exception,
    // so the handlers there can tell a bad line, which ends the scenario, from a failing tool,
    // which does not.
    std::string text;
};

// Splits at any white space and stops at a word that begins with #. A # inside a word stays: "dump
// # now" gives one word, "A#1" is kept whole. A blank line or one that is all comment gives an
// empty list.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string word;
    while (in >> word) {
        if (word[0] == '#') break;
        words.push_back(word);
    }
    return words;
}

// The rest of the line after the first `skip` words, trimmed, without a trailing comment:
// button names may hold spaces ("Culture Tips").
std::string RestAfter(const std::string& line, std::size_t skip) {
    // Walks past the white space before each skipped word, then past the word. For "press frmPavo
    // Culture Tips # note" and skip 2, i stops just after "frmPavo", and the rest is " Culture
    // Tips # note". If the line ends early, i is its size and substr gives an empty string.
    std::size_t i = 0;
    for (std::size_t w = 0; w < skip; ++w) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    }
    std::string rest = line.substr(i);
    // The comment goes before the trimming, so the blanks that stood in front of it are trimmed
    // too. Spaces inside the name stay as typed, which joining the split words again would lose.
    std::size_t hash = rest.find(" #");
    if (hash != std::string::npos) rest.erase(hash);
    // The \r counts as a blank here, so that a line with a Windows ending gives the same name.
    std::size_t b = rest.find_first_not_of(" \t\r");
    std::size_t e = rest.find_last_not_of(" \t\r");
    return b == std::string::npos ? std::string() : rest.substr(b, e - b + 1);
}

// The whole word has to be used up: for "12ms" stoll reads 12 and sets used to 2, which is not the
// size 4, so the word is refused. What stoll throws for no digits or for a value out of range is
// swallowed and ends in the same message.
long long Integer(const std::string& word, const char* what) {
    try {
        std::size_t used = 0;
        long long v = std::stoll(word, &used);
        if (used == word.size()) return v;
    } catch (const std::exception&) {
    }
    throw LineError{std::string(what) + " must be a whole number, not \"" + word + "\""};
}

// The same whole-word rule as Integer, through stod, so "0.5" and "1e3" pass and "0.5x" does not.
double Decimal(const std::string& word, const char* what) {
    try {
        std::size_t used = 0;
        double v = std::stod(word, &used);
        if (used == word.size()) return v;
    } catch (const std::exception&) {
    }
    throw LineError{std::string(what) + " must be a number, not \"" + word + "\""};
}

bool OnOff(const std::string& word) {
    if (word == "on") return true;
    if (word == "off") return false;
    throw LineError{"expected on or off, not \"" + word + "\""};
}

// The count is exact and includes the event's own word: "slider 40" is 2 words.
void Need(const std::vector<std::string>& w, std::size_t n, const char* form) {
    if (w.size() != n) throw LineError{std::string("expected \"") + form + "\""};
}

// A control of the loaded view; the set has none before the view loads or after it unloads.
template <typename T>
T& Need(T* control, const std::string& name) {
    // The pointer is checked here, so callers can use the reference at once. The throw is a
    // LineError, so a missing control ends the scenario rather than being passed over.
    if (!control) throw LineError{"the view has no control " + name + " (is it loaded?)"};
    return *control;
}

// Holds what must last from one line to the next: the line number for messages and how far the
// host calls and message boxes have been dumped. A reader checks the form of its words first and
// asks for the view afterwards, so a misspelt line is reported as such even after shutdown.
class Runner {
  public:
    Runner(COrvane& tool, SimControlSet& controls, SimManager& manager, std::ostream& out,
           std::ostream& err, bool asJson)
        : tool_(tool), controls_(controls), manager_(manager), out_(out), err_(err), json_(asJson) {
        // Both marks start at the present end of the logs, so what the host was told before the
        // scenario began does not show in the first dump.
        hostMark_ = manager_.Calls().size();
        messageMark_ = controls_.Platform().MessageBoxes().size();
    }

    // Runs one line; throws LineError when it cannot be read.
    void Line(int number, const std::string& line);

  private:
    frmOrvane& View() { return tool_.View(); }
    bool Loaded() { return View().Loaded(); }
    // Drivers of the controls are only there while the view is loaded.
    void NeedView() {
        // This ends the scenario, unlike a refused event, which Reached only reports.
        if (!Loaded()) throw LineError{"the lesson view is not loaded (after shutdown)"};
    }
    // Lets what the event posted run at the present time.
    void Settle() { controls_.Platform().PumpEvents(); }
    // A driver refuses an event the learner could not cause (a disabled window, a hidden or
    // disabled control or button); the scenario goes on, and the author is told.
    void Reached(bool raised, const std::string& what) {
        // Needs number_, which Line sets before a reader runs.
        if (!raised)
            err_ << "scenario line " << number_ << ": " << what
                 << " was refused: the learner cannot reach it now\n";
    }
    // The readers of the events, one for each first word (or a few that share their words).
    void Bar(const std::vector<std::string>& w, const std::string& line);
    void Link(const std::vector<std::string>& w, const std::string& line);
    void Slider(const std::vector<std::string>& w, const std::string& line);
    void Thumb(const std::vector<std::string>& w, const std::string& line);
    void Panel(const std::vector<std::string>& w, const std::string& line);
    void Recorder(const std::vector<std::string>& w, const std::string& line);
    void Fail(const std::vector<std::string>& w, const std::string& line);
    void Advance(const std::vector<std::string>& w, const std::string& line);
    void Host(const std::vector<std::string>& w, const std::string& line);
    void DumpLine(const std::vector<std::string>& w, const std::string& line);
    void Drill(const std::vector<std::string>& w, const std::string& line);
    void Speed(const std::vector<std::string>& w, const std::string& line);
    void Compare(const std::vector<std::string>& w, const std::string& line);
    SimRichText& LinkControl(const std::string& name);
    void Dump();
    json DumpObject();
    void PrintReadable(const json& dump);

    COrvane& tool_;
    SimControlSet& controls_;
    SimManager& manager_;
    std::ostream& out_;
    std::ostream& err_;
    // True gives one JSON object on one line for each dump, false the indented readable form.
    bool json_;
    // Indexes of the first host call and message box not yet dumped. They are positions in logs
    // held by the manager and the platform, so they hold good only while those logs grow at the
    // end.
    std::size_t hostMark_ = 0, messageMark_ = 0;
    int number_ = 0;
};

SimRichText& Runner::LinkControl(const std::string& name) {
    // The name is checked before the lookup, so a wrong name gets a message of its own and not the
    // one that asks whether the view is loaded.
    if (name != "rtfText" && name != "rtfTextBox(0)" && name != "rtfTextBox(1)")
        throw LineError{"the control must be rtfText, rtfTextBox(0) or rtfTextBox(1), not \"" +
                        name + "\""};
    return Need(controls_.RichText(name), name);
}

void Runner::Line(int number, const std::string& line) {
    // Set before anything can be refused, because the warnings of Reached and Bar print it.
    number_ = number;
    std::vector<std::string> w = Words(line);
    // Blank and comment lines do nothing at all; not even Settle runs for them.
    if (w.empty()) return;
    // Each event's words go to its reader; after it, what the event posted runs (Settle),
    // except after advance (the clock ran already) and dump (it only reads).
    static constexpr struct {
        // One row for each first word. Words that share a reader are told apart inside it by w[0],
        // so a new word on an existing reader needs a branch there as well as a row here.
        std::string_view verb;
        void (Runner::*run)(const std::vector<std::string>& w, const std::string& line);
        bool settle;
    } kEvents[] = {
        {"press", &Runner::Bar, true},       {"focus", &Runner::Bar, true},
        {"blur", &Runner::Bar, true},        {"enter", &Runner::Link, true},
        {"leave", &Runner::Link, true},      {"click", &Runner::Link, true},
        {"slider", &Runner::Slider, true},   {"thumb", &Runner::Thumb, true},
        {"panel", &Runner::Panel, true},     {"recorder", &Runner::Recorder, true},
        {"fail", &Runner::Fail, true},       {"advance", &Runner::Advance, false},
        {"show", &Runner::Host, true},       {"hide", &Runner::Host, true},
        {"shutdown", &Runner::Host, true},   {"dump", &Runner::DumpLine, false},
        {"drill", &Runner::Drill, true},     {"speed", &Runner::Speed, true},
        {"compare", &Runner::Compare, true},
    };
    for (const auto& event : kEvents) {
        if (w[0] != event.verb) continue;
        (this->*event.run)(w, line);
        // Passed over when the reader throws, so after a failed host call nothing is pumped until
        // a later event.
        if (event.settle) Settle();
        return;
    }
    throw LineError{"unknown event \"" + w[0] + "\""};
}

void Runner::Bar(const std::vector<std::string>& w, const std::string& line) {
    const std::string& verb = w[0];
    // A minimum and not an exact count, since the button's name may be several words.
    if (w.size() < 3) throw LineError{"expected \"" + verb + " BAR BUTTON\""};
    const std::string& bar = w[1];
    if (bar != "frmPavo" && bar != "frmPavoSeeAll" && bar != "frmPavoNavigation" &&
        bar != "frmPavoToolbar")
        throw LineError{"unknown bar \"" + bar + "\""};
    std::string button = RestAfter(line, 2);
    NeedView();
    SimButtonBar& b = Need(controls_.Bar(bar), bar);
    // The press still goes to the bar, as a host's would; a misspelt name is only likelier.
    const auto& buttons = b.Buttons();
    // Names are compared exactly, with case and inner spaces. A name that is not found only brings
    // a warning on err_, with the names the bar does have, and the event is still sent.
    if (std::none_of(buttons.begin(), buttons.end(),
                     [&](const SimButtonBar::Button& known) { return known.name == button; })) {
        err_ << "scenario line " << number_ << ": " << bar << " has no button \"" << button << "\"";
        for (std::size_t k = 0; k < buttons.size(); ++k)
            err_ << (k ? ", " : " (its buttons: ") << buttons[k].name;
        // Closes the parenthesis that the loop opened with its first name. Without buttons the
        // loop wrote nothing, so this writes a whole remark instead.
        err_ << (buttons.empty() ? " (it has none)" : ")") << "\n";
    }
    // The table sends only press, focus and blur here, so the last branch is blur.
    if (verb == "press")
        Reached(b.Press(button), verb + " " + bar + " " + button);
    else if (verb == "focus")
        Reached(b.Focus(button), verb + " " + bar + " " + button);
    else
        Reached(b.Blur(button), verb + " " + bar + " " + button);
}

void Runner::Link(const std::vector<std::string>& w, const std::string&) {
    const std::string& verb = w[0];
    Need(w, 3, "enter|leave|click CTRL ID");
    // Read before the view is asked for, so a bad number is reported as one whether or not the
    // lesson is loaded.
    std::int32_t id = std::int32_t(Integer(w[2], "the link id"));
    NeedView();
    SimRichText& text = LinkControl(w[1]);
    std::string what = verb + " " + w[1] + " " + w[2];
    if (verb == "enter")
        Reached(text.EnterLink(id), what);
    else if (verb == "leave")
        Reached(text.LeaveLink(id), what);
    else
        Reached(text.ClickLink(id), what);
}

void Runner::Slider(const std::vector<std::string>& w, const std::string&) {
    Need(w, 2, "slider V");
    std::int32_t v = std::int32_t(Integer(w[1], "the slider value"));
    NeedView();
    // Goes through LearnerSet, which can refuse the value as it would the learner's; Reached then
    // says so and the scenario goes on.
    Reached(Need(controls_.Slider(), "sldVideoSlider").LearnerSet(v), "slider " + w[1]);
}

void Runner::Thumb(const std::vector<std::string>& w, const std::string&) {
    Need(w, 2, "thumb down|drag|up");
    // Checked before the view is needed, which also leaves "up" as the only word for the last
    // branch below.
    if (w[1] != "down" && w[1] != "drag" && w[1] != "up")
        throw LineError{"expected thumb down, thumb drag or thumb up"};
    NeedView();
    SimSlider& slider = Need(controls_.Slider(), "sldVideoSlider");
    if (w[1] == "down")
        Reached(slider.ThumbDown(), "thumb down");
    else if (w[1] == "drag")
        Reached(slider.Drag(), "thumb drag");
    else
        Reached(slider.ThumbUp(), "thumb up");
}

void Runner::Panel(const std::vector<std::string>& w, const std::string&) {
    // Each form is matched by its number of words together with its second word, so "panel mic"
    // without on or off falls through to the message at the end.
    if (w.size() == 2 && w[1] == "play") {
        NeedView();
        Reached(Need(controls_.Panel(), "Sr_Interface").ClickPlay(), "panel play");
    } else if (w.size() == 3 && (w[1] == "mic" || w[1] == "recmode")) {
        // OnOff throws for any other word, before the panel is touched.
        bool on = OnOff(w[2]);
        NeedView();
        SimRecorderPanel& panel = Need(controls_.Panel(), "Sr_Interface");
        std::string what = "panel " + w[1] + " " + w[2];
        if (w[1] == "mic")
            Reached(panel.SwitchMic(on), what);
        else
            Reached(panel.SwitchRecMode(on), what);
    } else {
        throw LineError{"expected panel play, panel mic on|off or panel recmode on|off"};
    }
}

// These events come from the recorder and not from the learner, so none goes through Reached:
// there is no refusal to report.
void Runner::Recorder(const std::vector<std::string>& w, const std::string&) {
    if (w.size() == 2 && w[1] == "speech") {
        NeedView();
        Need(controls_.Recorder(), "SR").RaiseSpeechStarted();
    } else if (w.size() == 3 && w[1] == "level") {
        double level = Decimal(w[2], "the level");
        NeedView();
        Need(controls_.Recorder(), "SR").RaiseLevel(float(level));
    } else if (w.size() == 3 && (w[1] == "finished" || w[1] == "playback-finished")) {
        std::int32_t n = std::int32_t(Integer(w[2], "the status"));
        NeedView();
        if (w[1] == "finished")
            Need(controls_.Recorder(), "SR").RaiseRecordingFinished(n);
        else
            Need(controls_.Recorder(), "SR").RaisePlaybackFinished(n);
    } else {
        throw LineError{
            "expected recorder speech, recorder level X, recorder finished N or recorder "
            "playback-finished N"};
    }
}

void Runner::Fail(const std::vector<std::string>& w, const std::string&) {
    // Three words: "fail record 2" hands the count 2 to the recorder's FailNextRecords, "fail play
    // 2" to FailNextPlays.
    Need(w, 3, "fail record|play N");
    if (w[1] != "record" && w[1] != "play")
        throw LineError{"expected fail record N or fail play N"};
    int n = int(Integer(w[2], "the count"));
    NeedView();
    if (w[1] == "record")
        Need(controls_.Recorder(), "SR").FailNextRecords(n);
    else
        Need(controls_.Recorder(), "SR").FailNextPlays(n);
}

void Runner::Advance(const std::vector<std::string>& w, const std::string&) {
    Need(w, 2, "advance MS");
    long long ms = Integer(w[1], "the time");
    // Zero is allowed. The view is not asked for, so the clock can be moved on after shutdown too.
    if (ms < 0) throw LineError{"the time must not be negative"};
    controls_.Platform().Advance(ms);
}

void Runner::Host(const std::vector<std::string>& w, const std::string&) {
    const std::string& verb = w[0];
    // The word is its own whole form, so "show now" is answered with: expected "show".
    Need(w, 1, verb.c_str());
    // The view need not be loaded for these calls. If the tool throws, the exception passes
    // through Line to RunScenario, which reports it and reads on.
    if (verb == "show")
        tool_.IToolTalk_Show();
    else if (verb == "hide")
        tool_.IToolTalk_Hide();
    else
        tool_.IToolTalk_Shutdown();
}

void Runner::DumpLine(const std::vector<std::string>& w, const std::string&) {
    Need(w, 1, "dump");
    Dump();
}

void Runner::Drill(const std::vector<std::string>& w, const std::string&) {
    // The learner's drill keys and buttons, which a course need not have.
    if (w.size() < 2) throw LineError{"drill needs replay, loop, shadow, primed or off"};
    // NeedView is not used here: without a loaded view the choice of a drill is skipped quietly,
    // while the settings of loop, shadow and primed are still handed to the view.
    frmOrvane& view = View();
    const std::string& kind = w[1];
    if (kind == "replay" || kind == "off") {
        Need(w, 2, "drill replay|off");
        if (view.Loaded())
            view.ChooseDrill(kind == "replay" ? frmOrvane::DrillMode::Replay
                                              : frmOrvane::DrillMode::Off);
    } else if (kind == "loop") {
        if (w.size() != 3 && w.size() != 4) throw LineError{"drill loop N [GAP_MS]"};
        const long long plays = Integer(w[2], "the number of plays");
        // Without a fourth word the gap is 1000 ms: "drill loop 3" is the same as "drill loop 3
        // 1000".
        const long long gap = w.size() == 4 ? Integer(w[3], "the gap") : 1000;
        // Clamped while still long long, so a huge number ends at the limit instead of wrapping
        // when narrowed: 99999999999 plays become 10, a gap of -5 becomes 0. The plays and the gap
        // are set before the drill is chosen, so that it finds the new values.
        view.SetLoopPlays(std::int32_t(std::clamp(plays, 0LL, 10LL)),
                          std::int32_t(std::clamp(gap, 0LL, 60000LL)));
        if (view.Loaded()) view.ChooseDrill(frmOrvane::DrillMode::Loop);
    } else if (kind == "shadow") {
        Need(w, 3, "drill shadow FACTOR");
        // Set first, for the same reason as the loop's plays, and kept even when no view is loaded
        // to choose the drill on.
        view.SetShadowFactor(Decimal(w[2], "the factor"));
        if (view.Loaded()) view.ChooseDrill(frmOrvane::DrillMode::Shadow);
    } else if (kind == "primed") {
        Need(w, 3, "drill primed on|off");
        // Tested here and not through OnOff, so that the message shows the whole form.
        if (w[2] != "on" && w[2] != "off") throw LineError{"drill primed on|off"};
        view.SetPrimed(w[2] == "on");
    } else {
        throw LineError{"unknown drill \"" + kind + "\" (replay, loop, shadow, primed or off)"};
    }
}

void Runner::Speed(const std::vector<std::string>& w, const std::string&) {
    Need(w, 2, "speed X");
    const double speed = Decimal(w[1], "the speed");
    // Without a loaded view this does nothing and says nothing, but a speed that is no number has
    // already ended the scenario.
    if (View().Loaded()) View().SetSpeed(speed);
}

void Runner::Compare(const std::vector<std::string>& w, const std::string&) {
    // The learner's compare key: the same as a press of btnCompare, with or without it.
    Need(w, 1, "compare");
    if (View().Loaded()) View().StartCompare();
}

// Not a pure read: it moves both marks, so host calls and messages are listed in one dump only,
// and a second dump straight after shows none. The same keys are set with or without a loaded
// view.
json Runner::DumpObject() {
    frmOrvane& view = View();
    SimPlatform& platform = controls_.Platform();
    json d;
    d["t"] = platform.Now();
    d["videoState"] = view.Playback().VideoState;
    d["currentTurn"] = view.Playback().CurrentTurn;
    bool loaded = Loaded();
    // Gives one [start, end] pair for each highlight, so one range from 3 to 7 is [[3,7]]. A
    // missing control gives an empty array, not null.
    auto ranges = [](const SimRichText* text) {
        json a = json::array();
        if (text)
            for (const SimRichText::Range& r : text->Highlights()) a.push_back({r.start, r.end});
        return a;
    };
    SimRichText* transcript = controls_.RichText("rtfText");
    SimVideo* video = controls_.Video("movQelMovie");
    if (loaded) {
        // A missing video, transcript or page label becomes null, whereas a missing slider, panel
        // or recorder throws through Need and ends the scenario.
        d["position"] = video ? json(video->Position()) : json(nullptr);
        d["slider"] = Need(controls_.Slider(), "sldVideoSlider").Value();
        d["topLine"] = transcript ? json(transcript->FirstVisibleLine()) : json(nullptr);
        d["highlights"] = ranges(transcript);
        // One flat object keyed "bar.button", in the order of the bars and of their buttons. Bars
        // that the lesson does not have are skipped.
        json buttons = json::object();
        for (const char* bar :
             {"frmPavo", "frmPavoSeeAll", "frmPavoNavigation", "frmPavoToolbar"}) {
            if (SimButtonBar* b = controls_.Bar(bar))
                for (const SimButtonBar::Button& button : b->Buttons())
                    buttons[std::string(bar) + "." + button.name] = button.state;
        }
        d["buttons"] = buttons;
        SimRecorderPanel& panel = Need(controls_.Panel(), "Sr_Interface");
        d["panel"] = {{"state", panel.State()},
                      {"micOn", panel.MicOn()},
                      {"recordModeOn", panel.RecordModeOn()},
                      {"playAvailable", panel.PlayAvailable()},
                      {"playing", panel.Playing()}};
        d["recorderStatus"] = Need(controls_.Recorder(), "SR").Status();
    } else {
        // Null and not left out, so that a reader of the dump finds the same keys after shutdown.
        for (const char* key :
             {"position", "slider", "topLine", "highlights", "buttons", "panel", "recorderStatus"})
            d[key] = nullptr;
    }
    d["seeAllActive"] = view.SeeAll().SeeAllActive;
    d["currentPage"] = view.SeeAll().CurrentPage;
    if (loaded) {
        SimLabel* label = controls_.Label();
        d["pageLabel"] = label ? json(label->Caption()) : json(nullptr);
        // The library makes an object of a braced list only when each element is a pair that
        // starts with a string. These are arrays of number pairs, so the result is an array of
        // two, box 0 first.
        d["boxHighlights"] = {ranges(controls_.RichText("rtfTextBox(0)")),
                              ranges(controls_.RichText("rtfTextBox(1)"))};
    } else {
        d["pageLabel"] = nullptr;
        d["boxHighlights"] = nullptr;
    }
    d["pointer"] = platform.PointerKind();
    // Loaded alone is not enough here, as the controls' own view pointer may still be null. Then
    // both flags are false, not null.
    if (loaded && controls_.View()) {
        d["enabled"] = controls_.View()->Enabled();
        d["visible"] = controls_.View()->Visible();
    } else {
        d["enabled"] = false;
        d["visible"] = false;
    }
    std::error_code ec;
    // An empty name is never looked up, and the overload with ec gives false on a file system
    // error instead of throwing.
    d["tempWavExists"] = !view.Recording().TempWavFile.empty() &&
                         std::filesystem::exists(view.Recording().TempWavFile, ec);

    json host = json::array();
    const auto& calls = manager_.Calls();
    // Starts at the mark: with 3 calls dumped before and 5 in the log, it lists those at 3 and 4,
    // and the mark then becomes 5.
    for (std::size_t i = hostMark_; i < calls.size(); ++i) {
        json args = json::array();
        for (const std::string& a : calls[i].args) args.push_back(a);
        host.push_back({{"op", calls[i].op}, {"args", args}});
    }
    hostMark_ = calls.size();
    d["host"] = host;
    json messages = json::array();
    const auto& boxes = platform.MessageBoxes();
    for (std::size_t i = messageMark_; i < boxes.size(); ++i) messages.push_back(boxes[i]);
    messageMark_ = boxes.size();
    d["messages"] = messages;
    // The view's own account, which the real player's automation reads too.
    const json state = json::parse(view.PracticeStateJson());
    // at throws when the key is missing, so a changed state text shows up as a tool failure in
    // RunScenario and not as a silent null.
    for (const char* key : {"compare", "drill", "speed", "hiddenTurns"}) d[key] = state.at(key);
    return d;
}

void Runner::PrintReadable(const json& d) {
    out_ << "== dump at " << d["t"].dump() << " ms\n";
    for (const auto& [key, value] : d.items()) {
        // Already printed in the heading.
        if (key == "t") continue;
        // After shutdown buttons is null and goes to the last branch, which prints "buttons:
        // null".
        if (key == "buttons" && value.is_object()) {
            out_ << "  buttons:\n";
            for (const auto& [name, state] : value.items())
                out_ << "    " << name << " " << state.dump() << "\n";
        } else if ((key == "host" || key == "messages") && value.is_array()) {
            out_ << "  " << key << ":" << (value.empty() ? " (none)" : "") << "\n";
            for (const auto& item : value) {
                // Messages are plain strings, host calls are objects. A call with op Show and args
                // a and b prints as Show(a, b), without the quotes that dump() would put round
                // strings.
                if (item.is_string()) {
                    out_ << "    " << item.get<std::string>() << "\n";
                    continue;
                }
                out_ << "    " << item["op"].get<std::string>() << "(";
                bool first = true;
                for (const auto& a : item["args"]) {
                    out_ << (first ? "" : ", ") << a.get<std::string>();
                    first = false;
                }
                out_ << ")\n";
            }
        } else {
            out_ << "  " << key << ": " << value.dump() << "\n";
        }
    }
}

void Runner::Dump() {
    // Built whole before anything is printed, so a dump that throws midway leaves no partial
    // output.
    json d = DumpObject();
    if (json_)
        out_ << d.dump() << "\n";
    else
        PrintReadable(d);
    // Each dump reaches the stream's target before the next line runs, so what was shown so far is
    // kept if a later event goes badly.
    out_.flush();
}

}  // namespace

bool RunScenario(COrvane& tool, SimControlSet& controls, SimManager& manager, std::istream& in,
                 std::ostream& out, std::ostream& err, bool json) {
    // One Runner for the whole scenario, since the marks must carry over from line to line.
    Runner runner(tool, controls, manager, out, err, json);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines count too, so the number matches the one an editor shows, from
        // 1.
        ++number;
        try {
            runner.Line(number, line);
        } catch (const LineError& e) {
            err << "scenario line " << number << ": " << e.text << ": " << line << "\n";
            // The first line that cannot be read ends the run; the lines after it are not tried,
            // but the output of earlier dumps stays.
            return false;
        } catch (const std::exception& e) {
            // A host call that fails returns its failure to the host; the scenario goes on.
            err << "scenario line " << number << ": the tool failed: " << e.what() << "\n";
        }
    }
    // Tells only that every line could be read. Refused events and tool failures were written to
    // err and do not change it, and an empty scenario gives true as well.
    return true;
}

}  // namespace orvane
