#include "Warnings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

#include "SimControlSet.h"
#include "SimRichText.h"
#include "SimVideo.h"
#include "course/TextDecoding.h"
#include "lesson/ScriptParser.h"
#include "module/DrillDefaults.h"
#include "settings/Loaders.h"
#include "settings/SettingsReader.h"
#include "tool/Module.h"
#include "util/FileRead.h"
#include "util/Text.h"

namespace orvane {
namespace {

using json = nlohmann::ordered_json;

// ---- The settings keys the loaders read: one table. "(#)" stands for an index of digits.

struct KeyGroup {
    std::vector<const char*> owners;      // "" for keys without an owner
    std::vector<const char*> properties;  // "" for the owner alone
};

const std::vector<const char*> kTextBlock = {"Top",
                                             "Left",
                                             "Width",
                                             "Height",
                                             "Visible",
                                             "ActorFontName",
                                             "ActorFontSize",
                                             "TextFontName",
                                             "TextFontSize",
                                             "SeperatorFontName",
                                             "SeperatorFontSize",
                                             "SeperatorChar",
                                             "SeperatorFontColor",
                                             "UseSeperator",
                                             "LinkCursor",
                                             "RolloverColor",
                                             "TextFontColor",
                                             "ActorFontColor",
                                             "CultureTipChar"};
const std::vector<const char*> kButton = {"Bmp",     "Type",    "Top",    "Left",
                                          "Visible", "Enabled", "ToolTip"};
const std::vector<const char*> kPlace = {"Top", "Left", "Width", "Height"};

const KeyGroup kKnownKeys[] = {
    {{""},
     {"WIDTH", "HEIGHT", "PICTURE", "BACKCOLOR", "BUTTONCURSOR", "Help", "CultureTip",
      "LearningStrategy"}},
    {{"movQelMovie"}, {"Top", "Left", "Width", "Height", "TimeFormat"}},
    {{"rtfText", "frmPavoSeeAll.rtfTextBox(0)", "frmPavoSeeAll.rtfTextBox(1)"}, kTextBlock},
    {ButtonNames(), kButton},
    {{"frmPavoSeeAll.btnBack"},
     {"LabelAlignHorz", "LabelAlignVert", "LabelMarginHorz", "LabelMarginVert", "LabelForeColor",
      "LabelFontName", "LabelFontSize", "LabelFontBold", "LabelFontItalic", "Label"}},
    {{"frmPavoSeeAll"}, {"Visible", "Top", "Left", "Width", "Height", "Wallpaper"}},
    {{"frmPavoSeeAll.lblPageNo"},
     {"Top", "Left", "Width", "Height", "FontName", "FontSize", "ForeColor", "Visible"}},
    {{"sldVideoSlider"},
     {"Visible", "Top", "Left", "Width", "Height", "Enabled", "BorderStyle", "ForeColor",
      "BackColor"}},
    {{"SR_Interface"},
     {"Top", "Left", "Width", "Height", "MousePointer", "MouseIcon", "MicSwitchToolTip",
      "RecordModeButtonToolTip", "PlayButtonToolTip"}},
    {{"ToolTip"}, {"ForeColor", "BackColor", "ShadowColor", "Time", "FontSize", "FontBold"}},
    {{"Label"}, {"Count"}},
    {{"Label(#)"},
     {"Caption", "Top", "Left", "FontName", "FontBold", "FontItalic", "FontUnderline", "FontSize",
      "ForeColor"}},
    {{"Nav", "Toolbar"}, {"Top", "Left", "Width", "Height", "Script"}},
    {{"Drill"}, {"Mode", "Factor", "Loop", "Gap", "Primed"}},
    {{"Playback"}, {"Speed"}},
};

// How many unknown keys of a settings file get a "did you mean".
constexpr std::size_t kMaxSuggestions = 10000;

const char* const kTags[] = {"VIDEO",   "ACTOR",    "TEXT",      "AVSTART", "AVEND", "SLOWAUDIO",
                             "RESOPEN", "RESCLOSE", "RESUPDATE", "DRILL",   "SPEED", "PRIMED"};

// Every known key as written in the table.
const std::vector<std::string>& KnownKeys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> out;
        for (const KeyGroup& g : kKnownKeys) {
            for (const char* owner : g.owners) {
                for (const char* property : g.properties) {
                    std::string o = owner, p = property;
                    out.push_back(o.empty() ? p : p.empty() ? o : o + "." + p);
                }
            }
        }
        return out;
    }();
    return keys;
}

// The known keys in lower case, in the order of KnownKeys().
const std::vector<std::string>& LowerKnownKeys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> out;
        for (const std::string& k : KnownKeys()) out.push_back(LowerAscii(k));
        return out;
    }();
    return keys;
}

const std::unordered_set<std::string>& LowerKnownKeySet() {
    static const std::unordered_set<std::string> keys(LowerKnownKeys().begin(),
                                                      LowerKnownKeys().end());
    return keys;
}

// The key with every "(digits)" written "(#)", lower case; index gets the first number.
std::string IndexPattern(const std::string& key, std::string* index = nullptr) {
    std::string out;
    for (std::size_t i = 0; i < key.size(); ++i) {
        if (key[i] == '(') {
            std::size_t j = i + 1;
            while (j < key.size() && key[j] >= '0' && key[j] <= '9') ++j;
            if (j > i + 1 && j < key.size() && key[j] == ')') {
                if (index && index->empty()) *index = key.substr(i + 1, j - i - 1);
                out += "(#)";
                i = j;
                continue;
            }
        }
        out += key[i];
    }
    return LowerAscii(out);
}

// The edit distance of a and b when it is at most limit, else limit + 1. Only the cells
// within limit of the diagonal can stay within it, so a long key costs little, and the work
// stops once a whole row is past the limit.
std::size_t Distance(std::string_view a, std::string_view b, std::size_t limit) {
    const std::size_t over = limit + 1;
    if (a.size() > b.size()) std::swap(a, b);
    if (b.size() - a.size() > limit) return over;
    const std::size_t m = b.size();
    // Two rows; on the stack for keys of a usual length.
    constexpr std::size_t kShort = 96;
    std::array<std::size_t, 2 * kShort> rows;
    std::vector<std::size_t> longRows;
    std::size_t* prev = rows.data();
    if (m + 1 > kShort) {
        longRows.resize(2 * (m + 1));
        prev = longRows.data();
    }
    std::size_t* cur = prev + m + 1;
    std::fill(prev, prev + 2 * (m + 1), over);
    for (std::size_t j = 0; j <= std::min(m, limit); ++j) prev[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        const std::size_t lo = i > limit ? i - limit : 0;
        const std::size_t hi = std::min(m, i + limit);
        std::fill(cur + (lo > 0 ? lo - 1 : 0), cur + std::min(m, hi + 1) + 1, over);
        if (lo == 0) cur[0] = i;
        std::size_t best = cur[lo];
        for (std::size_t j = std::max<std::size_t>(lo, 1); j <= hi; ++j) {
            const std::size_t change = prev[j - 1] + (a[i - 1] != b[j - 1] ? 1 : 0);
            cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, change, over});
            best = std::min(best, cur[j]);
        }
        if (best > limit) return over;
        std::swap(prev, cur);
    }
    return prev[m];
}

std::string Relative(const Course& course, const std::filesystem::path& file) {
    std::filesystem::path rel = file.lexically_relative(course.root);
    return rel.empty() ? file.string() : rel.generic_string();
}

std::optional<double> Number(std::string_view s) {
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

std::string Text(double v) {
    return FormatPosition(v);
}

void SortByLine(std::vector<CheckWarning>& w) {
    std::stable_sort(w.begin(), w.end(),
                     [](const CheckWarning& a, const CheckWarning& b) { return a.line < b.line; });
}

// The last value of a settings key (without regard to case), or "".
std::string SettingValue(const Course& course, const std::string& key) {
    std::string value;
    for (const auto& [k, v] : course.settings) {
        if (LowerAscii(k) == LowerAscii(key)) value = v;
    }
    return value;
}

// Whether the label loader reaches label index: it reads labels 0 to Label.Count - 1
// (rounded half to even), none when the count is missing, label 0 when it is no number.
bool LabelIsRead(const std::string& count, const std::string& index) {
    double last = -1;
    if (!count.empty()) {
        auto n = Number(count);
        last = n ? std::nearbyint(*n - 1) : 0;
    }
    auto i = Number(index);
    return i && *i <= std::min(last, 32767.0);
}

// ---- The kind of each known key's value, as its loader converts it.

enum class ValueKind { Text, Number, Integer, Long, Boolean, Quoted, Colour };

bool OneOf(const std::string& s, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (s == w) return true;
    return false;
}

bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// The key in lower case with its indexes written "(#)", as IndexPattern gives it.
ValueKind KindOf(const std::string& pattern) {
    if (pattern == "backcolor") return ValueKind::Long;  // a colour number, not "RGB("
    if (OneOf(pattern, {"width", "height"})) return ValueKind::Number;
    const std::size_t dot = pattern.rfind('.');
    if (dot == std::string::npos) return ValueKind::Text;
    const std::string owner = pattern.substr(0, dot), p = pattern.substr(dot + 1);
    if (EndsWith(p, "color")) return ValueKind::Colour;
    if (OneOf(p, {"visible", "enabled", "useseperator", "fontbold", "fontitalic", "fontunderline",
                  "labelfontbold", "labelfontitalic"}))
        return ValueKind::Boolean;
    if (OneOf(p, {"actorfontsize", "textfontsize", "seperatorfontsize", "type", "mousepointer"}))
        return ValueKind::Integer;
    const bool button = owner.rfind("btn", 0) == 0 || owner.rfind("frmpavoseeall.btn", 0) == 0;
    if (OneOf(p, {"top", "left"}) && (button || owner == "label(#)")) return ValueKind::Long;
    if (OneOf(p, {"top", "left", "width", "height", "timeformat", "borderstyle", "labelalignhorz",
                  "labelalignvert", "labelmarginhorz", "labelmarginvert", "labelfontsize",
                  "fontsize", "time", "count"}))
        return ValueKind::Number;
    if (p == "caption" || pattern == "frmpavoseeall.btnback.label") return ValueKind::Quoted;
    return ValueKind::Text;
}

// What is wrong with a value of its kind ("" when nothing is; an empty value is the default).
std::string ValueFault(ValueKind kind, const std::string& value) {
    if (value.empty()) return "";
    Rgb rgb{};
    switch (kind) {
        case ValueKind::Text:
            return "";
        case ValueKind::Number:
            return ParseNumber(value) ? "" : "is not a number";
        case ValueKind::Integer:
            return ParseInteger(value) ? "" : "is not a whole number from -32768 to 32767";
        case ValueKind::Long:
            return ParseLong(value) ? "" : "is not a whole number";
        case ValueKind::Boolean:
            return ParseBoolean(value) ? "" : "is not True, False or a number";
        case ValueKind::Quoted:
            return ParseQuotedText(value) ? "" : "is not a quoted text";
        case ValueKind::Colour:
            return ParseRgbColour(value, rgb) ? "" : "is not a colour RGB(red, green, blue)";
    }
    return "";
}

}  // namespace

const std::vector<std::string>& KnownSettingsKeys() {
    return KnownKeys();
}

bool IsKnownSettingsKey(const std::string& key) {
    const auto& known = LowerKnownKeySet();
    return known.count(LowerAscii(key)) != 0 || known.count(IndexPattern(key)) != 0;
}

std::string NearestSettingsKey(const std::string& key) {
    std::string index;
    std::string lower = LowerAscii(key), pattern = IndexPattern(key, &index);
    // Farther than a few typing slips is no likely typo.
    std::size_t limit = std::max<std::size_t>(2, key.size() / 5);
    std::string best;
    const std::vector<std::string>& known = LowerKnownKeys();
    for (std::size_t k = 0; k < known.size(); ++k) {
        // A nearer key only: the first of the nearest wins.
        std::size_t d = Distance(lower, known[k], limit);
        if (pattern != lower) d = std::min(d, Distance(pattern, known[k], limit));
        if (d <= limit) {
            best = KnownKeys()[k];
            if (d == 0) break;
            limit = d - 1;
        }
    }
    std::size_t hash = best.find("(#)");
    if (hash != std::string::npos) best.replace(hash + 1, 1, index.empty() ? "0" : index);
    return best;
}

std::vector<CheckWarning> SettingsWarnings(const Course& course) {
    std::vector<CheckWarning> out;
    std::filesystem::path file = course.root / "settings.ini";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return out;
    std::vector<std::string> lines;
    try {
        lines = SplitLines(ReadCourseTextFile(file));
    } catch (const CourseError&) {
        return out;  // ReadCourse has said so already
    }
    const std::string labelCount = SettingValue(course, "Label.Count");
    std::size_t suggestionsLeft = kMaxSuggestions;
    // The lines as ParseSettingsText reads them, with their numbers.
    std::unordered_map<std::string, int> firstLine;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto parsed = ParseSettingsText(lines[i]);
        if (parsed.empty()) continue;
        const std::string& key = parsed[0].first;
        int line = int(i + 1);
        auto [at, isNew] = firstLine.emplace(LowerAscii(key), line);
        if (!isNew) {
            out.push_back({"settings.ini", line,
                           key + " is given again (first on line " + std::to_string(at->second) +
                               "); this later line wins"});
        }
        {
            DrillDefaults ignored;
            DrillValue result = DrillValue::Ok;
            std::string problem;
            if (ReadDrillKey(key, parsed[0].second, ignored, result, problem) &&
                result != DrillValue::Ok && !TrimSpaces(parsed[0].second).empty())
                out.push_back({"settings.ini", line, key + ": " + problem});
        }
        std::string index;
        bool label = IndexPattern(key, &index).rfind("label(#).", 0) == 0;
        if (label && IsKnownSettingsKey(key) && !LabelIsRead(labelCount, index)) {
            out.push_back({"settings.ini", line,
                           "no loader reads the key " + key + ": Label.Count (" +
                               (labelCount.empty() ? std::string("not given") : labelCount) +
                               ") leaves label " + index + " out"});
        } else if (IsKnownSettingsKey(key)) {
            const std::string& value = parsed[0].second;
            const std::string fault = ValueFault(KindOf(IndexPattern(key)), value);
            if (!fault.empty())
                out.push_back({"settings.ini", line,
                               key + " = " + value + " " + fault + ": the tool ignores the value"});
        } else {
            // A file of thousands of unknown keys was made by a program, not mistyped by hand:
            // the search for the nearest key stops there, so that its cost stays bounded.
            std::string nearest;
            if (suggestionsLeft > 0) {
                --suggestionsLeft;
                nearest = NearestSettingsKey(key);
            }
            out.push_back({"settings.ini", line,
                           "no loader reads the key " + key +
                               (nearest.empty() ? "" : "; did you mean " + nearest + "?")});
        }
    }
    return out;
}

LessonFacts GatherLessonFacts(SimControlSet& controls) {
    LessonFacts facts;
    if (SimVideo* video = controls.Video("movQelMovie")) {
        facts.clipOpen = video->IsOpen();
        facts.clipLength = video->Length();
        facts.clipPath = video->Path();
    }
    const ModuleState& m = Module();
    for (int b = 0; b < 2; ++b) {
        LessonFacts::Box& box = facts.boxes[std::size_t(b)];
        if (SimRichText* text = controls.RichText("rtfTextBox(" + std::to_string(b) + ")")) {
            box.visibleLines = text->VisibleLines();
        }
        const auto& turns = m.BoxAllTurns[std::size_t(b)];
        for (std::size_t t = 0; t < m.SpeakerTable.size(); ++t) {
            auto info = turns ? turns->Find(std::to_string(t)) : nullptr;
            box.turnLines.push_back(
                info ? std::array<std::int32_t, 2>{info->ActorLine(), info->LineEnd()}
                     : std::array<std::int32_t, 2>{-1, -1});
        }
    }
    return facts;
}

std::vector<CheckWarning> LessonWarnings(const Course& course, const CourseLesson& lesson,
                                         const std::vector<std::string>& script, const json& result,
                                         const LessonFacts& facts) {
    const std::string file = Relative(course, lesson.script);
    std::vector<CheckWarning> out;
    auto warn = [&](int line, std::string text) { out.push_back({file, line, std::move(text)}); };

    struct Sentence {
        int actorLine = 0, textLines = 0, startLine = 0, endLine = 0;
        std::optional<double> start, end;
    };
    struct Turn {
        int actorLine = 0;
        std::string actor;
        double start = 0;  // the first non-zero AVSTART of its sentences, as the tool keeps it
    };
    std::vector<Sentence> sentences;
    std::vector<Turn> turns;
    std::string previousActor;
    std::string tipChar = SettingValue(course, "rtfText.CultureTipChar");
    if (tipChar.empty()) tipChar = "\xC2\xA7";
    std::vector<std::pair<int, std::string>> texts;  // TEXT lines and what the transcript seeks
    FolderFiles audio(course.audioFolder);

    for (std::size_t i = 0; i < script.size(); ++i) {
        const int line = int(i + 1);
        const std::string& raw = script[i];
        auto parsed = SplitScriptLine(raw);
        if (!parsed) {
            if (raw.find_first_not_of(" \t") == std::string::npos) continue;  // a blank line
            warn(line, raw[0] == ' ' ? "the line begins with a space: the tool ignores it"
                                     : "the line has no space after its tag: the tool ignores it");
            continue;
        }
        if (parsed->tag == ScriptTag::Other) {
            std::string nearest;
            std::size_t best = 3;
            for (const char* tag : kTags) {
                if (best == 0) break;
                std::size_t d = Distance(parsed->tagText, tag, best - 1);
                if (d < best) {
                    best = d;
                    nearest = tag;
                }
            }
            warn(line, "unknown tag " + parsed->tagText + ": the tool ignores the line" +
                           (nearest.empty() ? "" : "; did you mean " + nearest + "?"));
            continue;
        }
        const std::string value(parsed->value);
        bool needsSentence = parsed->tag == ScriptTag::Text || parsed->tag == ScriptTag::AvStart ||
                             parsed->tag == ScriptTag::AvEnd || parsed->tag == ScriptTag::SlowAudio;
        if (needsSentence && sentences.empty()) {
            warn(line, parsed->tagText + " before the first ACTOR line: it has no sentence");
            continue;
        }
        switch (parsed->tag) {
            case ScriptTag::Drill:
            case ScriptTag::Speed:
            case ScriptTag::Primed: {
                DrillDefaults ignored;
                DrillValue read = DrillValue::Ok;
                std::string problem;
                ReadDrillTag(parsed->tagText, value, ignored, read, problem);
                if (read != DrillValue::Ok) warn(line, parsed->tagText + ": " + problem);
                break;
            }
            case ScriptTag::Actor:
                sentences.push_back({line, 0, 0, 0, {}, {}});
                // The tool's rule: an actor equal to the one before (at first: empty) goes on
                // with the turn.
                if (value != previousActor) {
                    turns.push_back({line, value, 0});
                    previousActor = value;
                }
                break;
            case ScriptTag::Text: {
                Sentence& s = sentences.back();
                if (++s.textLines == 2) {
                    warn(line, "a second TEXT line for the ACTOR line " +
                                   std::to_string(s.actorLine) +
                                   ": the transcript's lines and the sentences no longer match");
                }
                std::string seek = value;
                ExpandCultureTip(seek, tipChar);
                texts.emplace_back(line, std::string(TrimSpaces(seek)));
                break;
            }
            case ScriptTag::AvStart:
                sentences.back().start = Number(value.empty() ? "0" : value);
                sentences.back().startLine = line;
                if (!turns.empty() && turns.back().start == 0 && sentences.back().start) {
                    turns.back().start = *sentences.back().start;
                }
                break;
            case ScriptTag::AvEnd:
                sentences.back().end = Number(value.empty() ? "0" : value);
                sentences.back().endLine = line;
                break;
            case ScriptTag::Video: {
                // A side file that cannot be read is passed over for the clip's own length.
                const std::string side = facts.clipPath + ".length";
                const FileFault fault = facts.clipPath.empty()
                                            ? FileFault::Missing
                                            : RegularFileFault(side, kMaxSideFileBytes);
                const std::filesystem::path clip(facts.clipPath);
                if (fault != FileFault::Missing && fault != FileFault::None)
                    warn(line, Relative(course, side) + " " +
                                   FileFaultText(fault, kMaxSideFileBytes) +
                                   ": the clip's length does not come from it");
                else if (fault == FileFault::None &&
                         !ResolvesInsideFolder(clip.parent_path().string() + "/",
                                               clip.filename().string() + ".length"))
                    warn(line, Relative(course, side) +
                                   " leads out of the clip's folder: the clip's length does not "
                                   "come from it");
                break;
            }
            case ScriptTag::SlowAudio: {
                if (!value.empty() && !audio.IsRegularFile(value)) {
                    warn(line, "the slow-speech file " + value + " is not in " +
                                   Relative(course, course.audioFolder));
                }
                break;
            }
            default:
                break;
        }
    }

    for (const Sentence& s : sentences) {
        if (s.textLines == 0) {
            warn(s.actorLine,
                 "the ACTOR line has no TEXT line: the transcript's lines and the sentences no "
                 "longer match");
        }
        if (s.start && s.end && *s.start > *s.end) {
            warn(s.startLine, "the sentence starts (" + Text(*s.start) + ") after it ends (" +
                                  Text(*s.end) + ", line " + std::to_string(s.endLine) + ")");
        }
        if (facts.clipOpen) {
            if (s.start && *s.start > facts.clipLength) {
                warn(s.startLine, "AVSTART " + Text(*s.start) + " is past the end of the clip (" +
                                      Text(facts.clipLength) + ")");
            }
            if (s.end && *s.end > facts.clipLength) {
                warn(s.endLine, "AVEND " + Text(*s.end) + " is past the end of the clip (" +
                                    Text(facts.clipLength) + ")");
            }
        }
    }

    double latest = 0;
    int latestLine = 0;
    for (std::size_t t = 0; t < turns.size(); ++t) {
        const Turn& turn = turns[t];
        if (turn.start == 0) continue;
        if (turn.start < latest) {
            warn(turn.actorLine, "the turn of " + turn.actor + " starts (" + Text(turn.start) +
                                     ") before the turn before it (line " +
                                     std::to_string(latestLine) + ", " + Text(latest) +
                                     "): turns out of time order");
        } else {
            latest = turn.start;
            latestLine = turn.actorLine;
        }
        for (int b = 0; b < 2; ++b) {
            const LessonFacts::Box& box = facts.boxes[std::size_t(b)];
            if (t >= box.turnLines.size() || box.turnLines[t][0] < 0 || box.visibleLines <= 0) {
                continue;
            }
            std::int32_t height = box.turnLines[t][1] - box.turnLines[t][0] + 1;
            if (height > box.visibleLines) {
                warn(turn.actorLine, "the turn of " + turn.actor + " is " + std::to_string(height) +
                                         " lines high and See-All box " + std::to_string(b) +
                                         " shows " + std::to_string(box.visibleLines) +
                                         ": it does not fit on a page");
            }
        }
    }

    // The transcript's searches that found nothing, in reading order, matched to TEXT lines.
    std::size_t next = 0;
    if (result.contains("notFound")) {
        for (const json& item : result["notFound"]) {
            if (!item.is_string()) continue;
            std::string seek = item.get<std::string>();
            if (seek.rfind("rtfTextBox(", 0) == 0) continue;  // the boxes' own copies
            std::size_t k = next;
            while (k < texts.size() && texts[k].second != seek) ++k;
            if (k == texts.size()) {
                warn(0, "the transcript does not find \"" + seek + "\"");
                continue;
            }
            warn(texts[k].first, "the transcript does not find this line (\"" + seek +
                                     "\"): it gets no link and the lines after it shift");
            next = k + 1;
        }
    }
    SortByLine(out);
    return out;
}

json WarningJson(const CheckWarning& w) {
    return {{"file", w.file}, {"line", w.line}, {"text", w.text}};
}

json WarningsJson(const std::vector<CheckWarning>& warnings) {
    json out = json::array();
    for (const CheckWarning& w : warnings) out.push_back(WarningJson(w));
    return out;
}

}  // namespace orvane
