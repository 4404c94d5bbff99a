#include "Check.h"

#include <algorithm>
#include <array>
#include <functional>
#include <future>
#include <iostream>
#include <optional>
#include <sstream>

#include "JsonWriter.h"
#include "PrivateFolder.h"
#include "Scenario.h"
#include "SimControlSet.h"
#include "SimManager.h"
#include "Warnings.h"
#include "module/ModuleState.h"
#include "settings/SettingsKeys.h"
#include "tool/COrvane.h"
#include "tool/Module.h"
#include "util/FileRead.h"

namespace orvane {
namespace {

using json = nlohmann::ordered_json;

constexpr const char* kUsage =
    "usage: orvane-check COURSE [LESSON] [--all] [--json] [--strict] [--scenario FILE]";

const char* const kBars[] = {"frmPavo", "frmPavoSeeAll", "frmPavoNavigation", "frmPavoToolbar"};

json Lines(const std::shared_ptr<Collection<CSentenceInfo>>& sentences) {
    json lines = json::array();
    for (std::int32_t i = 1; sentences && i <= sentences->Count(); ++i)
        lines.push_back(sentences->Item(i)->Text());
    return lines;
}

json ReportsOf(const SimManager& manager) {
    json reports = json::array();
    for (const auto& report : manager.Reports())
        reports.push_back({{"code", report.code}, {"text", report.text}});
    return reports;
}

json ResourcesOf(const SimManager& manager) {
    json resources = json::array();
    for (const auto& state : manager.ResourceStates()) {
        resources.push_back({{"name", state.name},
                             {"state", state.state},
                             {"file", state.file ? json(*state.file) : json(nullptr)}});
    }
    return resources;
}

// What the result needs of the control set's call log, taken as the calls are made, so that
// the log itself is not kept (a long lesson makes a million entries).
//
// notFound: lines the load searched for and did not find: a FindText of the control that the
// load does not follow, before its next search, with a caret move (it reads the line of what
// it found; after a turn's actor search it always reads one, so an actor is never listed).
class LogWatch {
  public:
    explicit LogWatch(SimLog& log) : log_(log) {
        log.SetWatcher([this](const std::string& control, const std::string& op,
                              const std::vector<std::string>& args) { Call(control, op, args); },
                       {"FindText", "SetCaretPosition", "SetSignals"});
    }
    ~LogWatch() { log_.SetWatcher(nullptr); }
    LogWatch(const LogWatch&) = delete;
    LogWatch& operator=(const LogWatch&) = delete;

    json NotFound() const {
        json out = json::array();
        for (std::size_t c = 0; c < kControls.size(); ++c) {
            for (const std::string& text : notFound_[c]) out.push_back(Listed(c, text));
            if (pending_[c]) out.push_back(Listed(c, searched_[c]));
        }
        return out;
    }
    const std::string& Signals() const { return signals_; }

  private:
    static constexpr std::array<const char*, 3> kControls = {"rtfText", "rtfTextBox(0)",
                                                             "rtfTextBox(1)"};
    static json Listed(std::size_t c, const std::string& text) {
        return c == 0 ? text : std::string(kControls[c]) + ": " + text;
    }
    void Call(const std::string& control, const std::string& op,
              const std::vector<std::string>& args) {
        if (control == "movQelMovie" && op == "SetSignals") {
            signals_ = args.empty() ? "" : args[0];
            return;
        }
        for (std::size_t c = 0; c < kControls.size(); ++c) {
            if (control != kControls[c]) continue;
            if (op == "FindText") {
                if (pending_[c]) notFound_[c].push_back(searched_[c]);
                pending_[c] = !args.empty();
                // Assigned into the text kept: a search a sentence makes no new one.
                if (pending_[c]) searched_[c] = args.back();
            } else if (op == "SetCaretPosition") {
                pending_[c] = false;
            }
            return;
        }
    }

    SimLog& log_;
    std::array<std::vector<std::string>, 3> notFound_;
    std::array<bool, 3> pending_{};  // searched_ is a search not followed yet
    std::array<std::string, 3> searched_;
    std::string signals_;
};

json ButtonsOf(SimControlSet& set) {
    json buttons = json::array();
    for (const char* bar : kBars) {
        SimButtonBar* simBar = set.Bar(bar);
        if (!simBar) continue;
        for (const SimButtonBar::Button& button : simBar->Buttons()) {
            buttons.push_back({{"bar", bar},
                               {"name", button.name},
                               {"description", button.description},
                               {"state", button.state},
                               {"toolTip", button.toolTip}});
        }
    }
    return buttons;
}

// The entries of the result's long arrays, one at a time.
// The transcript's link of each sentence (the first with its index as UserID), by index;
// {-1, -1} for none.
std::vector<std::pair<std::int32_t, std::int32_t>> SentenceLinks(SimControlSet& set,
                                                                 std::size_t sentences) {
    std::vector<std::pair<std::int32_t, std::int32_t>> links(sentences, {-1, -1});
    std::vector<bool> seen(sentences, false);
    if (SimRichText* transcript = set.RichText("rtfText")) {
        for (const SimRichText::Link& link : transcript->Links()) {
            if (link.userId < 0 || std::size_t(link.userId) >= sentences) continue;
            if (seen[std::size_t(link.userId)]) continue;
            seen[std::size_t(link.userId)] = true;
            links[std::size_t(link.userId)] = {link.start, link.end};
        }
    }
    return links;
}

json SentenceJson(const SentenceRecord& s, const std::pair<std::int32_t, std::int32_t>& link) {
    return {{"avStart", s.AVStart},     {"avEnd", s.AVEnd},    {"turn", s.TurnIndex},
            {"slowAudio", s.SlowAudio}, {"start", link.first}, {"end", link.second}};
}

json TurnJson(const ModuleState& m, std::size_t t) {
    const SpeakerRecord& s = m.SpeakerTable[t];
    const TurnText* text = t < m.SeeAllTurnTexts.size() ? &m.SeeAllTurnTexts[t] : nullptr;
    return {{"actor", text ? text->Actor : std::string()},
            {"avStart", s.AVStart},
            {"avEnd", s.AVEnd},
            {"lines", text ? json(text->Lines) : json::array()},
            {"hilightStart", s.HilightStart},
            {"hilightEnd", s.HilightEnd},
            {"lineStart", s.LineStart},
            {"lineEnd", s.LineEnd},
            {"actorLine", s.ActorLine}};
}

json PageJson(const PageRecord& page) {
    return {{"box0", Lines(page.BoxSentences[0])}, {"box1", Lines(page.BoxSentences[1])}};
}

// The parts of a lesson's result that do not grow with its length.
json ShortResult(const LogWatch& watch, const SimManager& manager) {
    json result;
    result["reports"] = ReportsOf(manager);
    result["resources"] = ResourcesOf(manager);
    result["notFound"] = watch.NotFound();
    result["signals"] = watch.Signals();
    return result;
}

// The whole result as one object (for the readable summary), in the format's key order; the
// keys after "notFound" are added by the caller.
json LessonResult(COrvane& tool, SimControlSet& set, const json& parts) {
    const ModuleState& m = tool.Shared();
    json result;
    result["reports"] = parts["reports"];
    result["resources"] = parts["resources"];
    const auto links = SentenceLinks(set, m.SentenceTable.size());
    json sentences = json::array();
    for (std::size_t k = 0; k < m.SentenceTable.size(); ++k)
        sentences.push_back(SentenceJson(m.SentenceTable[k], links[k]));
    result["sentences"] = std::move(sentences);
    json turns = json::array();
    for (std::size_t t = 0; t < m.SpeakerTable.size(); ++t) turns.push_back(TurnJson(m, t));
    result["turns"] = std::move(turns);
    result["signals"] = parts["signals"];
    result["sliderMax"] = tool.View().Loaded() ? tool.View().sldVideoSlider().Max() : 0;
    result["buttons"] = ButtonsOf(set);
    json pages = json::array();
    for (const PageRecord& page : m.PageTable) pages.push_back(PageJson(page));
    result["pages"] = std::move(pages);
    result["notFound"] = parts["notFound"];
    return result;
}

void WriteSentence(JsonWriter& j, const SentenceRecord& s,
                   const std::pair<std::int32_t, std::int32_t>& link) {
    j.Open();
    j.Key("avStart").Number(s.AVStart);
    j.Key("avEnd").Number(s.AVEnd);
    j.Key("turn").Int(s.TurnIndex);
    j.Key("slowAudio").String(s.SlowAudio);
    j.Key("start").Int(link.first);
    j.Key("end").Int(link.second);
    j.Close();
}

void WriteTurn(JsonWriter& j, const ModuleState& m, std::size_t t) {
    const SpeakerRecord& s = m.SpeakerTable[t];
    const TurnText* text = t < m.SeeAllTurnTexts.size() ? &m.SeeAllTurnTexts[t] : nullptr;
    j.Open();
    j.Key("actor").String(text ? std::string_view(text->Actor) : std::string_view());
    j.Key("avStart").Number(s.AVStart);
    j.Key("avEnd").Number(s.AVEnd);
    j.Key("lines");
    j.Array(text ? text->Lines.size() : 0, [&](std::size_t i) { j.String(text->Lines[i]); });
    j.Key("hilightStart").Int(s.HilightStart);
    j.Key("hilightEnd").Int(s.HilightEnd);
    j.Key("lineStart").Int(s.LineStart);
    j.Key("lineEnd").Int(s.LineEnd);
    j.Key("actorLine").Int(s.ActorLine);
    j.Close();
}

void WritePage(JsonWriter& j, const PageRecord& page) {
    j.Open();
    for (int box = 0; box < 2; ++box) {
        const auto& sentences = page.BoxSentences[box];
        j.Key(box == 0 ? "box0" : "box1");
        j.Array(sentences ? std::size_t(sentences->Count()) : 0,
                [&](std::size_t i) { j.String(sentences->Item(std::int32_t(i) + 1)->Text()); });
    }
    j.Close();
}

void WriteWarning(JsonWriter& j, const CheckWarning& w) {
    j.Open();
    j.Key("file").String(w.file);
    j.Key("line").Int(w.line);
    j.Key("text").String(w.text);
    j.Close();
}

// The same object as LessonResult, written as it is made, one line: the long arrays an entry
// at a time, so that a long lesson's result is never whole in memory. `tail` holds the keys
// after "notFound".
void WriteLessonResult(std::ostream& out, COrvane& tool, SimControlSet& set, const json& parts,
                       const json& tail, const std::vector<CheckWarning>& settingsWarnings,
                       const std::function<const std::vector<CheckWarning>&()>& scriptWarnings) {
    const ModuleState& m = tool.Shared();
    JsonWriter j(out);
    j.Open();
    j.Key("reports").Value(parts["reports"]);
    j.Key("resources").Value(parts["resources"]);
    {
        const auto links = SentenceLinks(set, m.SentenceTable.size());
        j.Key("sentences").Array(m.SentenceTable.size(), [&](std::size_t k) {
            WriteSentence(j, m.SentenceTable[k], links[k]);
        });
    }
    j.Key("turns").Array(m.SpeakerTable.size(), [&](std::size_t t) { WriteTurn(j, m, t); });
    j.Key("signals").Value(parts["signals"]);
    j.Key("sliderMax").Int(tool.View().Loaded() ? tool.View().sldVideoSlider().Max() : 0);
    j.Key("buttons").Value(ButtonsOf(set));
    j.Key("pages").Array(m.PageTable.size(), [&](std::size_t p) { WritePage(j, m.PageTable[p]); });
    j.Key("notFound").Value(parts["notFound"]);
    for (const auto& [key, value] : tail.items()) {
        j.Raw(',').Value(json(key)).Raw(':').Value(value);
    }
    // The settings' warnings, then the script's (made meanwhile).
    const std::vector<CheckWarning>& lessonWarnings = scriptWarnings();
    const std::size_t first = settingsWarnings.size();
    j.Raw(",\"warnings\":");
    j.Array(first + lessonWarnings.size(), [&](std::size_t w) {
        WriteWarning(j, w < first ? settingsWarnings[w] : lessonWarnings[w - first]);
    });
    j.Close().Raw('\n');
}

// A host ends with IToolTalk_Shutdown (unless the scenario did it already): the view unloads
// and deletes the learner's recording.
void FinishAsAHost(COrvane& tool, const SimManager& manager, bool initialised, std::ostream& err) {
    if (!initialised) return;
    for (const SimManager::Call& call : manager.Calls())
        if (call.op == "ToolShutdown") return;
    try {
        tool.IToolTalk_Shutdown();
    } catch (const std::exception& e) {
        err << "orvane-check: IToolTalk_Shutdown failed: " << e.what() << "\n";
    }
}

// Why a lesson's script cannot be read, with where the course names it when course.ini does
// (the file was renamed or moved, or the line is misspelt).
std::string UnreadableLessonText(const Course& course, const CourseLesson& lesson,
                                 const std::string& why) {
    std::error_code error;
    if (!std::filesystem::exists(course.root / "course.ini", error)) return why;
    const std::string named = lesson.script.lexically_relative(course.root).generic_string();
    return why + " (course.ini lists " + (named.empty() ? lesson.script.string() : named) +
           " as a lesson)";
}

// The result of a lesson that could not be read: every key of a lesson's object, empty, with
// the lesson's name and why as its failure.
json UnreadableLessonResult(const CourseLesson& lesson, const std::string& failure) {
    json result;
    result["reports"] = json::array();
    result["resources"] = json::array();
    result["sentences"] = json::array();
    result["turns"] = json::array();
    result["signals"] = "";
    result["sliderMax"] = 0;
    result["buttons"] = json::array();
    result["pages"] = json::array();
    result["notFound"] = json::array();
    result["lesson"] = lesson.name;
    result["failure"] = failure;
    result["warnings"] = json::array();
    return result;
}

}  // namespace

std::optional<CheckOptions> ParseCheckArguments(const std::vector<std::string>& args,
                                                std::string& error) {
    CheckOptions options;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--json") {
            options.json = true;
        } else if (arg == "--strict") {
            options.strict = true;
        } else if (arg == "--all") {
            options.all = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--scenario") {
            if (i + 1 == args.size()) {
                error = "--scenario needs a file";
                return std::nullopt;
            }
            options.scenario = args[++i];
        } else if (arg.size() > 1 && arg[0] == '-' && arg != "-") {
            error = "unknown option " + arg;
            return std::nullopt;
        } else {
            positional.push_back(arg);
        }
    }
    if (options.help) return options;
    if (positional.empty() || positional.size() > 2) {
        error = positional.empty() ? "no course folder given" : "too many arguments";
        return std::nullopt;
    }
    options.course = positional[0];
    if (positional.size() == 2) options.lesson = positional[1];
    if (options.all && !options.lesson.empty()) {
        error = "give a LESSON or --all, not both";
        return std::nullopt;
    }
    return options;
}

LessonCheck CheckLesson(const Course& course, const CourseLesson& lesson, std::istream* scenario,
                        std::ostream& scenarioOut, std::ostream& err, bool json,
                        std::ostream* resultOut, bool leaveToExit) {
    std::vector<std::string> script = ReadLessonScript(lesson);
    // A lesson is checked as a player just started opens it: the module-level values a player
    // keeps from one Init to the next (a resource file, a colour, a wallpaper) must not carry
    // an earlier check's course into this one.
    ResetSettingsValues(Module());

    std::optional<SessionTempFolder> temp;  // removed after the tool has gone
    // What the check is made of, in one piece so that it can be left to the process's end.
    struct Lesson {
        SimControlSet controls;
        std::shared_ptr<SimManager> manager = std::make_shared<SimManager>();
        std::optional<COrvane> tool;
        std::vector<CheckWarning> settingsWarnings, lessonWarnings;
    };
    auto made = std::make_unique<Lesson>();
    SimControlSet& controls = made->controls;
    SimManager& manager = *made->manager;
    for (const auto& [key, value] : course.settings) manager.SetSetting(key, value);
    // One copy of a long script: the warnings read the manager's.
    manager.SetScript(std::move(script));
    const std::vector<std::string>& lines = manager.Script().Lines();
    manager.SetBitmapFolder(course.bitmapFolder);
    manager.SetAudioFolder(course.audioFolder);
    manager.SetSupportFolder(course.supportFolder);
    manager.SetVideoFolder(course.videoFolder);
    // The simulated recorder writes its (silent) takes into the tool's temp folder: a private
    // folder of this check's own, gone when it ends.
    try {
        temp.emplace("orvane-check-");
    } catch (const std::exception& e) {
        throw CourseError(e.what());
    }
    manager.SetToolFolder(temp->Path());

    LessonCheck check;
    std::string failure;
    // Nothing here reads the call log back but what the watch takes as the calls are made.
    LogWatch watch(controls.Log());
    controls.Log().SetEnabled(false);
    COrvane& tool = made->tool.emplace(controls);
    const bool initialised =
        tool.IToolTalk_Init(made->manager, "orvane-check", controls.Platform().HostWindow());
    if (!initialised) {
        failure = "IToolTalk_Init failed";
    } else {
        try {
            tool.IToolTalk_Startup();
        } catch (const std::exception& e) {
            failure = std::string("IToolTalk_Startup failed: ") + e.what();
        }
    }
    // The result is taken before a scenario changes the lesson.
    nlohmann::ordered_json parts = ShortResult(watch, manager);
    const LessonFacts facts = GatherLessonFacts(controls);
    nlohmann::ordered_json tail;
    tail["lesson"] = lesson.name;
    if (!failure.empty()) tail["failure"] = failure;
    std::vector<CheckWarning>& settingsWarnings = made->settingsWarnings;
    std::vector<CheckWarning>& lessonWarnings = made->lessonWarnings;
    settingsWarnings = SettingsWarnings(course);
    check.reported = !failure.empty() || !parts["reports"].empty();
    if (resultOut) {
        // The script's warnings are made while the rest is written (they come last; nothing
        // but reading is done to what both use); then written one at a time (a long lesson
        // can have one a line).
        std::future<std::vector<CheckWarning>> scriptWarnings = std::async(std::launch::async, [&] {
            return LessonWarnings(course, lesson, lines, parts, facts);
        });
        WriteLessonResult(*resultOut, tool, controls, parts, tail, settingsWarnings,
                          [&]() -> const std::vector<CheckWarning>& {
                              lessonWarnings = scriptWarnings.get();
                              return lessonWarnings;
                          });
        check.warned = !settingsWarnings.empty() || !lessonWarnings.empty();
        if (!leaveToExit) {
            std::vector<CheckWarning>().swap(settingsWarnings);
            std::vector<CheckWarning>().swap(lessonWarnings);
        }
        parts.erase("signals");
        check.result = parts;
    } else {
        lessonWarnings = LessonWarnings(course, lesson, lines, parts, facts);
        check.warned = !settingsWarnings.empty() || !lessonWarnings.empty();
        std::vector<CheckWarning> warnings = std::move(settingsWarnings);
        for (CheckWarning& w : lessonWarnings) warnings.push_back(std::move(w));
        tail["warnings"] = WarningsJson(warnings);
        check.result = LessonResult(tool, controls, parts);
    }
    for (const auto& [key, value] : tail.items()) check.result[key] = value;
    if (failure.empty() && scenario)
        check.scenarioFailed =
            !RunScenario(tool, controls, manager, *scenario, scenarioOut, err, json);
    FinishAsAHost(tool, manager, initialised, err);
    if (leaveToExit) {
        // The process ends next: the system takes the lesson's memory back whole, where
        // freeing a long lesson's tables one by one took a tenth of its check.
        (void)made.release();
    }
    return check;
}

void PrintSummary(const json& r, std::ostream& out) {
    out << "Lesson " << r.value("lesson", std::string()) << "\n";
    if (r.contains("failure")) out << "  FAILED: " << r["failure"].get<std::string>() << "\n";
    const json& reports = r["reports"];
    out << "  Reports: " << (reports.empty() ? "none" : std::to_string(reports.size())) << "\n";
    for (const json& report : reports) {
        const std::string text = report["text"].get<std::string>();
        // The settings' report has no text of its own.
        out << "    code " << report["code"].get<int>() << ": "
            << (text.empty() && report["code"].get<int>() == 0 ? "(the settings were not applied)"
                                                               : text)
            << "\n";
    }
    out << "  Resources:\n";
    for (const json& res : r["resources"]) {
        out << "    " << res["name"].get<std::string>() << " state " << res["state"].get<int>();
        if (!res["file"].is_null()) out << " file " << res["file"].get<std::string>();
        out << "\n";
    }
    out << "  Turns: " << r["turns"].size() << ", sentences: " << r["sentences"].size()
        << ", pages: " << r["pages"].size() << ", slider max: " << r["sliderMax"].get<int>()
        << "\n";
    std::size_t sentence = 0;
    for (std::size_t t = 0; t < r["turns"].size(); ++t) {
        const json& turn = r["turns"][t];
        out << "    " << t << " " << turn["actor"].get<std::string>() << " ["
            << turn["avStart"].get<double>() << " - " << turn["avEnd"].get<double>() << "]\n";
        for (const json& line : turn["lines"]) {
            out << "      " << line.get<std::string>();
            if (sentence < r["sentences"].size()) {
                const json& s = r["sentences"][sentence++];
                out << "  (" << s["avStart"].get<double>() << " - " << s["avEnd"].get<double>();
                if (!s["slowAudio"].get<std::string>().empty())
                    out << ", slow " << s["slowAudio"].get<std::string>();
                out << ")";
            }
            out << "\n";
        }
    }
    out << "  Signals: " << r["signals"].get<std::string>() << "\n";
    for (std::size_t p = 0; p < r["pages"].size(); ++p) {
        out << "  Page " << p + 1 << ": " << r["pages"][p]["box0"].size() << " + "
            << r["pages"][p]["box1"].size() << " sentences\n";
    }
    out << "  Buttons: " << r["buttons"].size() << "\n";
    if (r.contains("warnings") && !r["warnings"].empty()) {
        out << "  Warnings:\n";
        for (const json& w : r["warnings"]) {
            // Line 0: the file as a whole.
            out << "    " << w["file"].get<std::string>();
            if (w["line"].get<int>() > 0) out << ":" << w["line"].get<int>();
            out << ": " << w["text"].get<std::string>() << "\n";
        }
    }
    if (!r["notFound"].empty()) {
        out << "  Not found in the rich text:\n";
        for (const json& line : r["notFound"]) out << "    " << line.get<std::string>() << "\n";
    }
}

int RunCheckCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                    bool endsProcess) {
    std::string error;
    std::optional<CheckOptions> options = ParseCheckArguments(args, error);
    if (!options) {
        err << "orvane-check: " << error << "\n" << kUsage << "\n";
        return CheckUnreadable;
    }
    if (options->help) {
        out << kUsage << "\n";
        return CheckClean;
    }
    try {
        Course course = ReadCourse(options->course);
        std::vector<const CourseLesson*> lessons;
        if (options->all) {
            for (const CourseLesson& lesson : course.lessons) lessons.push_back(&lesson);
        } else if (options->lesson.empty()) {
            lessons.push_back(&course.lessons.front());
        } else if (const CourseLesson* lesson = course.FindLesson(options->lesson)) {
            lessons.push_back(lesson);
        } else {
            // The names it has, so that a misspelt name can be put right at once.
            err << "orvane-check: the course " << options->course << " has no lesson "
                << options->lesson << "; its lessons are";
            const std::size_t shown = std::min<std::size_t>(course.lessons.size(), 20);
            for (std::size_t k = 0; k < shown; ++k)
                err << (k ? ", " : " ") << course.lessons[k].name;
            if (shown < course.lessons.size())
                err << " and " << course.lessons.size() - shown << " more";
            err << "\n";
            return CheckUnreadable;
        }

        std::string scenarioText;
        if (!options->scenario.empty()) {
            if (FileFault fault =
                    ReadCappedFile(options->scenario, kMaxTextFileBytes, scenarioText);
                fault != FileFault::None) {
                err << "orvane-check: cannot read the scenario " << options->scenario << ": "
                    << FileFaultText(fault, kMaxTextFileBytes) << "\n";
                return CheckUnreadable;
            }
        }
        std::istringstream scenarioFile(scenarioText);

        int status = CheckClean;
        for (const CourseLesson* lesson : lessons) {
            std::istream* scenario = options->scenario.empty() ? nullptr : &scenarioFile;
            // The lesson's result comes before the scenario's dumps.
            std::ostringstream dumps;
            LessonCheck check;
            try {
                check = CheckLesson(course, *lesson, scenario, dumps, err, options->json,
                                    options->json ? &out : nullptr,
                                    endsProcess && lesson == lessons.back());
            } catch (const CourseError& e) {
                // The lesson is still one of the results, and the other lessons are checked all
                // the same.
                const std::string failure = UnreadableLessonText(course, *lesson, e.what());
                err << "orvane-check: " << failure << "\n";
                const json result = UnreadableLessonResult(*lesson, failure);
                if (options->json)
                    out << result.dump(-1, ' ', false, json::error_handler_t::replace) << "\n";
                else
                    PrintSummary(result, out);
                status = CheckUnreadable;
                continue;
            }
            if (!options->json) PrintSummary(check.result, out);
            out << dumps.str();
            if (check.scenarioFailed) return CheckUnreadable;
            if (status != CheckUnreadable && (check.reported || (options->strict && check.warned)))
                status = CheckReported;
            if (scenario) {
                scenarioFile.clear();
                scenarioFile.seekg(0);
            }
        }
        return status;
    } catch (const CourseError& e) {
        err << "orvane-check: " << e.what() << "\n";
        return CheckUnreadable;
    }
}

}  // namespace orvane
