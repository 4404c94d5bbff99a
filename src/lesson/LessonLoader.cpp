#include "lesson/LessonLoader.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "lesson/Locate.h"
#include "lesson/Pages.h"
#include "lesson/ScriptParser.h"
#include "module/ModuleState.h"
#include "settings/SettingsReader.h"
#include "util/Number.h"

namespace orvane {
namespace {

std::string LineText(std::int32_t lineNumber) {
    return "line " + std::to_string(lineNumber);
}

// One pass over the script lines, filling the tables.
class ScriptReader {
  public:
    ScriptReader(ToolManager& manager, IToolTalk& tool, ModuleState& m)
        : manager_(manager), tool_(tool), m_(m), audio_(m.AudioFolder) {
        if (auto colour = ParseColourText(m.ActorFontColor)) actorMarker_ = ColourMarker(*colour);
        if (auto colour = ParseColourText(m.TextFontColor)) textMarker_ = ColourMarker(*colour);
    }

    // False when the load must end at once (a VIDEO line without a clip name).
    bool Read(std::int32_t lineNumber, std::string_view text) {
        std::optional<ScriptLine> line = SplitScriptLine(text);
        if (!line) return true;
        switch (line->tag) {
            case ScriptTag::Video:
                if (line->missing) {
                    Report(ReportScriptFatal, "VIDEO script tag found with no video name.");
                    return false;
                }
                clipName = std::string(line->value);
                clipNamed = true;
                return true;
            case ScriptTag::Actor:
                Actor(*line);
                return true;
            case ScriptTag::Text:
                Text(lineNumber, *line);
                return true;
            case ScriptTag::AvStart:
            case ScriptTag::AvEnd:
                Position(lineNumber, *line);
                return true;
            case ScriptTag::SlowAudio:
                SlowAudio(lineNumber, *line);
                return true;
            case ScriptTag::ResOpen:
            case ScriptTag::ResClose:
            case ScriptTag::ResUpdate:
                Resource(*line);
                return true;
            case ScriptTag::Drill:
            case ScriptTag::Speed:
            case ScriptTag::Primed: {
                // A value the tag cannot use leaves the default; orvane-check names it.
                DrillValue result = DrillValue::Ok;
                std::string problem;
                ReadDrillTag(line->tagText, line->value, m_.LessonDrill, result, problem);
                return true;
            }
            case ScriptTag::Other:
                return true;
        }
        return true;
    }

    std::string clipName;
    bool clipNamed = false;

  private:
    void Report(std::int32_t code, const std::string& text) {
        manager_.ReportStatus(tool_, code, text);
    }

    // A line the script format requires a turn (or sentence) for, read before there is one.
    void ReportNowhere(std::int32_t lineNumber, const ScriptLine& line, const char* what) {
        Report(ReportScript, line.tagText + " script tag on " + LineText(lineNumber) + " has no " +
                                 what + " to go to: no ACTOR script tag with an actor name " +
                                 "comes before it.");
    }

    void Actor(const ScriptLine& line) {
        if (line.missing) Report(ReportScript, "ACTOR script tag found with no actor name.");
        const std::string_view actor = line.value;
        m_.SentenceTable.emplace_back();
        ++sentence_;
        if (actor == previousActor_) return;
        ++turn_;
        m_.SpeakerTable.emplace_back();
        previousActor_.assign(actor);
        m_.SeeAllTurnTexts.push_back({previousActor_, {}});
    }

    void Text(std::int32_t lineNumber, const ScriptLine& line) {
        if (turn_ < 0) return ReportNowhere(lineNumber, line, "speaker turn");
        if (line.missing) Report(ReportScript, "TEXT script tag found with no text string.");
        std::string text(line.value);
        ExpandCultureTip(text, m_.CultureTipChar);
        m_.SeeAllTurnTexts[std::size_t(turn_)].Lines.push_back(std::move(text));
    }

  public:
    // The transcript's turn texts, made from the See-All ones read so far: the actor and the
    // lines with the transcript's colour markers, a coloured line trimmed of spaces. Made in one
    // pass once the script is read rather than line by line beside the See-All texts, each list
    // lies together on the heap: the load's later walks through a long lesson's lists (the
    // texts built, the sentences located, the pages cut) then read only their own list's memory.
    void MakeTranscript() {
        const std::vector<TurnText>& from = m_.SeeAllTurnTexts;
        std::vector<TurnText>& to = m_.TranscriptTurnTexts;
        to.reserve(from.size());
        for (std::size_t t = to.size(); t < from.size(); ++t) {
            const TurnText& source = from[t];
            TurnText& turn = to.emplace_back();
            if (!actorMarker_.empty()) {
                turn.Actor.reserve(actorMarker_.size() + source.Actor.size());
                turn.Actor.append(actorMarker_).append(source.Actor);
            } else {
                turn.Actor = source.Actor;
            }
            turn.Lines.reserve(source.Lines.size());
            for (const std::string& text : source.Lines) {
                if (textMarker_.empty()) {
                    turn.Lines.push_back(text);
                    continue;
                }
                const std::string_view trimmed = TrimSpaces(text);
                std::string& shown = turn.Lines.emplace_back();
                shown.reserve(textMarker_.size() + trimmed.size() + 4);
                shown.append(textMarker_).append(trimmed).append("\\cf0");
            }
        }
    }

    // Room in the tables for a script of `lines` lines, from what the first `read` lines held,
    // so that a long lesson's tables are not moved as they grow (each move of a long table
    // copies it to memory the system must first give). A guess: a table that needs more grows.
    void ReserveFor(std::size_t lines, std::size_t read) {
        if (read == 0) return;
        auto room = [&](std::size_t now) { return now * lines / read / 8 * 9 + 16; };
        m_.SentenceTable.reserve(room(m_.SentenceTable.size()));
        m_.SpeakerTable.reserve(room(m_.SpeakerTable.size()));
        m_.SeeAllTurnTexts.reserve(room(m_.SeeAllTurnTexts.size()));
    }

  private:
    void Position(std::int32_t lineNumber, const ScriptLine& line) {
        const bool start = line.tag == ScriptTag::AvStart;
        if (turn_ < 0) return ReportNowhere(lineNumber, line, "speaker turn");
        std::string_view value = line.value;
        if (line.missing) {
            Report(ReportScript, start ? "AVSTART script tag found with no start value."
                                       : "AVEND script tag found with no end value.");
            value = "0";
        }
        std::optional<double> number = ParseDecimal(value);
        if (!number) {
            throw ToolError(line.tagText + " script tag on " + LineText(lineNumber) + ": \"" +
                            std::string(value) + "\" is not a number.");
        }
        SentenceRecord& sentence = m_.SentenceTable[std::size_t(sentence_)];
        SpeakerRecord& speaker = m_.SpeakerTable[std::size_t(turn_)];
        if (start) {
            sentence.AVStart = *number;
            if (speaker.AVStart == 0) speaker.AVStart = *number;
        } else {
            sentence.AVEnd = *number;
            speaker.AVEnd = *number;
        }
    }

    void SlowAudio(std::int32_t lineNumber, const ScriptLine& line) {
        if (sentence_ < 0) {
            return Report(ReportScript, "SLOWAUDIO script tag on " + LineText(lineNumber) +
                                            " has no sentence to go to: no ACTOR script tag " +
                                            "comes before it.");
        }
        if (line.missing) Report(ReportScript, "SLOWAUDIO script tag found with no wav file name.");
        // A name that leads out of the audio folder is refused as a missing file would be.
        if (!line.missing && !audio_.ResolvesInside(line.value)) {
            return Report(ReportFile, "Unable to open " + m_.AudioFolder + std::string(line.value));
        }
        m_.SentenceTable[std::size_t(sentence_)].SlowAudio = std::string(line.value);
    }

    void Resource(const ScriptLine& line) {
        if (line.missing) {
            Report(ReportScript, line.tagText + " script tag found with no ButtonID.");
            return;
        }
        std::int32_t state = line.tag == ScriptTag::ResOpen    ? ResourceOpen
                             : line.tag == ScriptTag::ResClose ? ResourceUnavailable
                                                               : ResourceAvailable;
        std::vector<std::string> items = SplitList(line.value);
        if (items.empty()) return;
        std::optional<std::string> file;
        if (items.size() == 2) file = items[1];
        manager_.SetResourceState(items[0], state, file);
    }

    ToolManager& manager_;
    IToolTalk& tool_;
    ModuleState& m_;
    // The colour markers of the transcript's actors and lines; empty when not coloured.
    std::string actorMarker_, textMarker_;
    FolderFiles audio_;
    std::int32_t sentence_ = -1;
    std::int32_t turn_ = -1;
    std::string previousActor_;
};

// The clip's file, or nothing for a name that leads out of the video folder (refused as a clip
// that cannot be opened).
std::optional<std::string> ClipOnDisk(const std::string& folder, const std::string& name) {
    if (!ResolvesInsideFolder(folder, name)) return std::nullopt;
    return folder + NameOnDisk(folder, name);
}

// The path opened, or empty when the clip could not be.
std::string OpenClip(LessonContext& context, VideoControl& video, const std::string& folder,
                     const std::string& name) {
    const auto onDisk = ClipOnDisk(folder, name);
    if (onDisk && video.Open(*onDisk, 0.0)) return *onDisk;
    // The report says the name as the script does (text), whatever bytes the disk holds.
    context.manager.ReportStatus(context.tool, ReportFile,
                                 "Unable to open movie: " + folder + name);
    return {};
}

void BuildLesson(LessonContext& context, ModuleState& m, const std::string& clipName,
                 LoadTicker& ticker) {
    ViewControls& view = context.view;
    Platform& platform = view.GetPlatform();
    RichTextBuilder& builder = view.Factory().GetRichTextBuilder();

    if (m.SpeakerTable.empty()) {
        context.manager.ReportStatus(
            context.tool, ReportScript,
            "No speaker turn was found: the lesson needs an ACTOR script tag with an actor name.");
    }

    // Each text goes to its control as soon as it is made: a control may read it while the
    // next one is made.
    ticker.Stage(LoadStage::Building, 3);
    view.rtfText().SetRichText(builder.CreateFor(view.rtfText(), m.TranscriptTurnTexts,
                                                 m.TranscriptStyle, m.UseSeperator));
    ticker.Step();
    ticker.Report();
    // The boxes show the same turns: their texts are made together.
    std::array<std::string, 2> boxes = builder.CreateForPair(
        view.rtfTextBox(0), view.rtfTextBox(1), m.SeeAllTurnTexts, m.BoxStyles, m.BoxUseSeperator);
    for (int box = 0; box < 2; ++box) {
        view.rtfTextBox(box).SetRichText(std::move(boxes[std::size_t(box)]));
        ticker.Step();
        ticker.Report();
    }

    std::size_t lines = 0;
    for (const TurnText& turn : m.TranscriptTurnTexts) lines += turn.Lines.size();
    ticker.Stage(LoadStage::Locating, 3 * lines);
    LocateTranscriptSentences(platform, view.rtfText(), m, &ticker);
    LocateBoxSentences(platform, view.rtfTextBox(0), view.rtfTextBox(1), m, &ticker);
    view.sldVideoSlider().SetMax(std::int32_t(m.SpeakerTable.size()) + 1);
    ticker.Stage(LoadStage::Paging, m.SeeAllTurnTexts.size());
    BuildSeeAllPages(platform, builder, view.rtfTextBox(0), view.rtfTextBox(1), m, &ticker);

    m.ClipFile = OpenClip(context, view.movQelMovie(), m.VideoFolder, clipName);
    OpenClip(context, view.QelMovie(), m.VideoFolder, clipName);

    try {
        platform.PumpEvents();
        view.movQelMovie().SetSignals(TurnSignals(m, view.movQelMovie().Length()));
        view.movQelMovie().EnableSignals(true);
    } catch (...) {
        // The signal list is a convenience: the lesson runs without it.
    }
    ticker.Report();
}

}  // namespace

void PrepareLessonClip(ViewControls& view, const ModuleState& m,
                       const LessonScriptCollection& script) {
    std::optional<std::string> name;
    const std::int32_t count = script.Count();
    for (std::int32_t i = 1; i <= count; ++i) {
        const std::string text = script.Item(i);
        const std::optional<ScriptLine> line = SplitScriptLine(text);
        if (!line) continue;
        if (line->tag == ScriptTag::Actor) break;
        if (line->tag == ScriptTag::Video) {
            if (line->missing) return;  // the load ends there
            name = std::string(line->value);
        }
    }
    if (!name) return;
    if (const auto onDisk = ClipOnDisk(m.VideoFolder, *name)) {
        view.movQelMovie().PrepareOpen(*onDisk);
        view.QelMovie().PrepareOpen(*onDisk);
    }
}

std::string TurnSignals(const ModuleState& m, double clipLength) {
    std::string signals;
    for (const SpeakerRecord& turn : m.SpeakerTable) signals += FormatPosition(turn.AVStart) + ",";
    return signals + FormatPosition(clipLength);
}

void ClearLessonTables(ModuleState& m) {
    m.ClipFile.clear();
    m.SentenceTable.clear();
    m.SpeakerTable.clear();
    m.TranscriptTurnTexts.clear();
    m.SeeAllTurnTexts.clear();
    for (auto& turns : m.BoxAllTurns) turns.reset();
    for (auto& sentences : m.BoxAllSentences) sentences.reset();
    m.PageTable.clear();
    m.PrintText.clear();
    m.LessonDrill = {};
}

ScriptReadResult ReadScriptLines(const LessonScriptCollection& script, ModuleState& m,
                                 ToolManager& manager, IToolTalk& tool, LoadTicker* ticker) {
    ScriptReader reader(manager, tool, m);
    ScriptReadResult result;
    const std::int32_t count = script.Count();
    if (ticker) ticker->Stage(LoadStage::Reading, std::size_t(std::max(count, 0)));
    // The tables' room is guessed from the first lines of a long script.
    constexpr std::int32_t kSample = 1024;
    std::string buffer;
    try {
        for (std::int32_t i = 1; i <= count; ++i) {
            TickStep(ticker);
            if (i == kSample + 1 && count > 2 * kSample)
                reader.ReserveFor(std::size_t(count), std::size_t(kSample));
            if (!reader.Read(i, script.ItemView(i, buffer))) {
                result.complete = false;
                reader.MakeTranscript();
                return result;
            }
        }
    } catch (...) {
        // What was read stays in the tables as it was, the transcript's texts with it.
        reader.MakeTranscript();
        throw;
    }
    reader.MakeTranscript();
    result.clipNamed = reader.clipNamed;
    result.clipName = reader.clipName;
    if (!result.clipNamed)
        manager.ReportStatus(tool, ReportScriptFatal, "No VIDEO script tag was found.");
    return result;
}

void LoadLessonScript(LessonContext& context, const LessonScriptCollection& script) {
    if (script.Count() <= 0) return;
    ModuleState& m = context.module;
    ClearLessonTables(m);
    ViewControls& view = context.view;
    Platform& platform = view.GetPlatform();
    LoadTicker ticker(platform, view.hWnd(), [&view] { return view.UnloadWanted(); });
    view.BeginLoad();
    bool stopped = false;
    try {
        platform.PumpEvents();
        ScriptReadResult read = ReadScriptLines(script, m, context.manager, context.tool, &ticker);
        if (read.complete && read.clipNamed) BuildLesson(context, m, read.clipName, ticker);
    } catch (const LoadStopped&) {
        stopped = true;
    } catch (...) {
        ticker.Finish();
        view.EndLoad();
        throw;
    }
    ticker.Finish();
    // An unload asked for after the last report stops the load all the same: nothing of the
    // view is left to show the lesson in.
    stopped = stopped || view.UnloadWanted();
    if (stopped) ClearLessonTables(m);
    view.EndLoad();
    if (stopped) throw LoadStopped();
}

}  // namespace orvane
