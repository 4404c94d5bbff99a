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

#include "SimControlSet.h"
#include "SimRichText.h"
#include "SimVideo.h"
#include "course/TextDecoding.h"
#include "lesson/ScriptParser.h"
#include "module/DrillDefaults.h"
#include "settings/Loaders.h"
#include "settings/SettingsKeys.h"
#include "settings/SettingsReader.h"
#include "tool/Module.h"
#include "util/FileRead.h"
#include "util/Number.h"
#include "util/Text.h"

namespace orvane {
namespace {

using json = nlohmann::ordered_json;

// How many unknown keys of a settings file get a "did you mean".
constexpr std::size_t kMaxSuggestions = 10000;

const char* const kTags[] = {"VIDEO",   "ACTOR",    "TEXT",      "AVSTART", "AVEND", "SLOWAUDIO",
                             "RESOPEN", "RESCLOSE", "RESUPDATE", "DRILL",   "SPEED", "PRIMED"};

// Every known key as written in the table.
const std::vector<std::string>& KnownKeys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> out;
        for (const SettingsKey& k : SettingsKeys()) out.push_back(k.name);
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

// A pixels value is a number before it is converted; the drill keys have checks of their own.
ValueKind KindOf(KeyKind kind) {
    switch (kind) {
        case KeyKind::Number:
        case KeyKind::Pixels:
            return ValueKind::Number;
        case KeyKind::Integer:
            return ValueKind::Integer;
        case KeyKind::Long:
        case KeyKind::ColourNumber:
            return ValueKind::Long;
        case KeyKind::Boolean:
            return ValueKind::Boolean;
        case KeyKind::RgbColour:
            return ValueKind::Colour;
        case KeyKind::Quoted:
            return ValueKind::Quoted;
        case KeyKind::Text:
        case KeyKind::FontName:
        case KeyKind::File:
        case KeyKind::Drill:
            return ValueKind::Text;
    }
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
    return FindSettingsKey(key) != nullptr;
}

std::string NearestSettingsKey(const std::string& key) {
    std::string index;
    std::string lower = LowerAscii(key), pattern = SettingsKeyPattern(key, &index);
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

namespace {

// A text file saved as UTF-16 (as Windows editors save "Unicode"): the tool reads it as
// Windows-1252, where its byte-order mark is "\xFF\xFE" or "\xFE\xFF" and every other byte a
// NUL, so none of its lines means anything. One warning says why instead of one a line.
bool SavedAsUtf16(const std::vector<std::string>& lines) {
    if (lines.empty()) return false;
    const std::string_view first = lines[0];
    return first.rfind("\xC3\xBF\xC3\xBE", 0) == 0 || first.rfind("\xC3\xBE\xC3\xBF", 0) == 0;
}
const char* const kUtf16Warning =
    "the file is UTF-16 (it begins with a UTF-16 byte-order mark): the tool reads UTF-8 or "
    "Windows-1252 and finds none of its lines; save it as UTF-8";

}  // namespace

std::vector<CheckWarning> SettingsWarnings(const Course& course) {
    std::vector<CheckWarning> out;
    std::filesystem::path file = course.root / "settings.ini";
    std::error_code ec;
    // Without a setting the tool applies none (and reports code 0, with no text).
    const char* const none =
        ": the tool applies no settings (no buttons, no places, no colours or fonts of the "
        "course) and reports code 0";
    if (!std::filesystem::is_regular_file(file, ec)) {
        if (course.settings.empty())
            out.push_back(
                {"settings.ini", 0, std::string("the course has no settings.ini") + none});
        return out;
    }
    std::vector<std::string> lines;
    try {
        lines = SplitLines(ReadCourseTextFile(file));
    } catch (const CourseError&) {
        return out;  // ReadCourse has said so already
    }
    if (SavedAsUtf16(lines)) return {{"settings.ini", 1, kUtf16Warning}};
    if (course.settings.empty())
        out.push_back({"settings.ini", 0, std::string("settings.ini holds no setting") + none});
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
        bool label = SettingsKeyPattern(key, &index).rfind("label(#).", 0) == 0;
        if (label && IsKnownSettingsKey(key) && !LabelIsRead(labelCount, index)) {
            out.push_back({"settings.ini", line,
                           "no loader reads the key " + key + ": Label.Count (" +
                               (labelCount.empty() ? std::string("not given") : labelCount) +
                               ") leaves label " + index + " out"});
        } else if (IsKnownSettingsKey(key)) {
            const std::string& value = parsed[0].second;
            const std::string fault = ValueFault(KindOf(FindSettingsKey(key)->kind), value);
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
        facts.clipUnread = facts.clipOpen && video->LengthFrom() == SimVideo::LengthSource::Guess;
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

namespace {

// ---- The lesson script's warnings: a reading pass that gathers the sentences and turns as
// the tool forms them (one reader a tag), then the checks of the whole lesson, in the order
// of kLessonChecks. Warnings are sorted by line at the end, stably, so that the warnings of
// one line keep the order in which the readers and the checks gave them.

struct Sentence {
    int actorLine = 0, textLines = 0, startLine = 0, endLine = 0;
    std::optional<double> start, end;
    bool edgeTypo = false;  // an unknown tag near AVSTART or AVEND was warned of in it
};
struct Turn {
    int actorLine = 0;
    std::string actor;
    double start = 0;  // the first non-zero AVSTART of its sentences, as the tool keeps it
};

// The names of a folder's files by their letters in lower case, read the first time a name is
// sought: a course made on Windows names "Greetings.webm" where the disk has "greetings.webm".
class OtherCase {
  public:
    // The file of the folder whose name differs from name in letter case only, or "".
    std::string Of(const std::string& folder, const std::string& name) {
        if (!read_) {
            read_ = true;
            std::error_code error;
            for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
                 it.increment(error)) {
                if (it->is_regular_file(error))
                    names_.emplace(LowerAscii(it->path().filename().string()),
                                   it->path().filename().string());
            }
        }
        auto it = names_.find(LowerAscii(name));
        return it == names_.end() || it->second == name ? std::string() : it->second;
    }

  private:
    bool read_ = false;
    std::unordered_map<std::string, std::string> names_;
};

// "; did you mean NAME? (...)" when the folder has the file in another letter case, else "".
std::string OtherCaseHint(OtherCase& index, const std::string& folder, const std::string& name) {
    const std::string other = index.Of(folder, name);
    return other.empty() ? std::string()
                         : "; did you mean " + other + "? (letter case counts in file names)";
}

struct LessonScan {
    const Course& course;
    const LessonFacts& facts;
    const json& result;
    std::string file;  // the script, relative to the course folder
    std::string tipChar;
    FolderFiles audio;
    FolderFiles support;
    std::vector<Sentence> sentences{};
    std::vector<Turn> turns{};
    std::string previousActor{};
    std::vector<std::pair<int, std::string>> texts{};  // TEXT lines and what the transcript seeks
    std::vector<CheckWarning> out{};
    OtherCase audioCase{}, videoCase{};

    void Warn(int line, std::string text) { out.push_back({file, line, std::move(text)}); }
};

// ---- The readers of the tags, each given the line's trimmed value and number.

void ReadDrillLine(LessonScan& scan, const ScriptLine& parsed, int line) {
    DrillDefaults ignored;
    DrillValue read = DrillValue::Ok;
    std::string problem;
    ReadDrillTag(parsed.tagText, parsed.value, ignored, read, problem);
    if (read != DrillValue::Ok) scan.Warn(line, parsed.tagText + ": " + problem);
}

void ReadActor(LessonScan& scan, const ScriptLine& parsed, int line) {
    const std::string value(parsed.value);
    scan.sentences.push_back({line, 0, 0, 0, {}, {}, false});
    // The tool's rule: an actor equal to the one before (at first: empty) goes on with the turn.
    if (value != scan.previousActor) {
        scan.turns.push_back({line, value, 0});
        scan.previousActor = value;
    }
}

void ReadText(LessonScan& scan, const ScriptLine& parsed, int line) {
    Sentence& s = scan.sentences.back();
    if (++s.textLines == 2) {
        scan.Warn(line, "a second TEXT line for the ACTOR line " + std::to_string(s.actorLine) +
                            ": the transcript's lines and the sentences no longer match");
    }
    std::string seek(parsed.value);
    ExpandCultureTip(seek, scan.tipChar);
    scan.texts.emplace_back(line, std::string(TrimSpaces(seek)));
}

// The edge's value as the tool reads it, or nullopt with a warning at its line: the tool
// refuses the lesson.
std::optional<double> Edge(LessonScan& scan, const ScriptLine& parsed, int line) {
    const std::string_view value = parsed.value.empty() ? std::string_view("0") : parsed.value;
    std::optional<double> number = ParseDecimal(value);
    if (!number) {
        // A decimal comma: the number it was meant to be.
        std::string point(value);
        const std::size_t comma = point.find(',');
        if (comma != std::string::npos) point[comma] = '.';
        const bool hint = comma != std::string::npos && ParseDecimal(point);
        scan.Warn(line, parsed.tagText + " " + std::string(value) +
                            " is not a number: the tool does not show the lesson" +
                            (hint ? " (write a decimal point: " + point + ")" : ""));
    }
    return number;
}

void ReadStart(LessonScan& scan, const ScriptLine& parsed, int line) {
    Sentence& s = scan.sentences.back();
    s.start = Edge(scan, parsed, line);
    s.startLine = line;
    if (!scan.turns.empty() && scan.turns.back().start == 0 && s.start)
        scan.turns.back().start = *s.start;
}

void ReadEnd(LessonScan& scan, const ScriptLine& parsed, int line) {
    Sentence& s = scan.sentences.back();
    s.end = Edge(scan, parsed, line);
    s.endLine = line;
}

// A side file that cannot be read is passed over for the clip's own length.
void ReadVideo(LessonScan& scan, const ScriptLine& parsed, int line) {
    const std::string& clipPath = scan.facts.clipPath;
    // The tool reports a clip that does not open; only a name in another letter case is more.
    const std::string value(parsed.value);
    std::error_code ec;
    if (!value.empty() && value.find('/') == std::string::npos &&
        !std::filesystem::exists(scan.course.videoFolder + value, ec)) {
        const std::string hint = OtherCaseHint(scan.videoCase, scan.course.videoFolder, value);
        if (!hint.empty())
            scan.Warn(line, "the clip " + value + " is not in " +
                                Relative(scan.course, scan.course.videoFolder) + hint);
    }
    const std::string named = "/" + std::string(parsed.value);
    if (scan.facts.clipUnread && clipPath.size() >= named.size() &&
        clipPath.compare(clipPath.size() - named.size(), named.size(), named) == 0)
        scan.Warn(line, "the clip " + Relative(scan.course, clipPath) +
                            " is no media FFmpeg's libraries can read (no length is found in "
                            "it): the player shows and plays nothing of it (the checker takes "
                            "its length as 60 s)");
    const std::string side = clipPath + ".length";
    const FileFault fault =
        clipPath.empty() ? FileFault::Missing : RegularFileFault(side, kMaxSideFileBytes);
    const std::filesystem::path clip(clipPath);
    if (fault != FileFault::Missing && fault != FileFault::None)
        scan.Warn(line, Relative(scan.course, side) + " " +
                            FileFaultText(fault, kMaxSideFileBytes) +
                            ": the clip's length does not come from it");
    else if (fault == FileFault::None &&
             !ResolvesInsideFolder(clip.parent_path().string() + "/",
                                   clip.filename().string() + ".length"))
        scan.Warn(line, Relative(scan.course, side) +
                            " leads out of the clip's folder: the clip's length does not come "
                            "from it");
}

void ReadSlowAudio(LessonScan& scan, const ScriptLine& parsed, int line) {
    const std::string value(parsed.value);
    if (!value.empty() && !scan.audio.IsRegularFile(value)) {
        scan.Warn(line, "the slow-speech file " + value + " is not in " +
                            Relative(scan.course, scan.course.audioFolder) +
                            OtherCaseHint(scan.audioCase, scan.course.audioFolder, value));
    }
}

// The course player's resource buttons (the names a lesson's resource lines give them).
const char* const kResourceButtons[] = {"Help", "Culture Tips", "Learning Strategies"};

// A resource line whose button the player has not does nothing there; a file that is not in
// the support folder is not opened (RESOPEN) or leaves its button with no page (RESUPDATE).
// A value of three or more items passes no file at all.
void ReadResource(LessonScan& scan, const ScriptLine& parsed, int line) {
    const std::vector<std::string> items = SplitList(parsed.value);
    if (items.empty()) return;
    const std::string& button = items[0];
    bool known = false;
    std::string nearest;
    std::size_t best = 4;
    for (const char* name : kResourceButtons) {
        if (EqualsNoCase(button, name)) known = true;
        const std::size_t d = Distance(LowerAscii(button), LowerAscii(name), best - 1);
        if (d < best) {
            best = d;
            nearest = name;
        }
    }
    if (!known)
        scan.Warn(line, parsed.tagText + ": the player has no resource button \"" + button +
                            "\" (Help, Culture Tips, Learning Strategies)" +
                            (nearest.empty() ? "" : "; did you mean " + nearest + "?"));
    if (items.size() > 2) {
        scan.Warn(line, parsed.tagText + " " + std::string(parsed.value) + " has " +
                            std::to_string(items.size()) +
                            " items: the tool passes no file (a button and a file are two items)");
        return;
    }
    if (parsed.tag == ScriptTag::ResClose || items.size() < 2) return;
    const std::string& file = items[1];
    const std::string folder = Relative(scan.course, scan.course.supportFolder);
    if (file.empty() || !scan.support.ResolvesInside(file) || !scan.support.IsRegularFile(file))
        scan.Warn(line, "the resource file \"" + file + "\" is not in " + folder +
                            ": the player cannot show the " + button + " page");
}

struct TagReader {
    ScriptTag tag;
    bool needsSentence;  // the line belongs to the sentence of the ACTOR line before it
    void (*read)(LessonScan& scan, const ScriptLine& parsed, int line);
};
constexpr TagReader kTagReaders[] = {
    {ScriptTag::Text, true, ReadText},          {ScriptTag::AvStart, true, ReadStart},
    {ScriptTag::AvEnd, true, ReadEnd},          {ScriptTag::SlowAudio, true, ReadSlowAudio},
    {ScriptTag::Drill, false, ReadDrillLine},   {ScriptTag::Speed, false, ReadDrillLine},
    {ScriptTag::Primed, false, ReadDrillLine},  {ScriptTag::Actor, false, ReadActor},
    {ScriptTag::Video, false, ReadVideo},       {ScriptTag::ResOpen, false, ReadResource},
    {ScriptTag::ResClose, false, ReadResource}, {ScriptTag::ResUpdate, false, ReadResource},
};

// A line the tool ignores says why; a known tag goes to its reader.
void ReadLine(LessonScan& scan, const std::string& raw, int line) {
    auto parsed = SplitScriptLine(raw);
    if (!parsed) {
        if (raw.find_first_not_of(" \t") == std::string::npos) return;  // a blank line
        scan.Warn(line, raw[0] == ' ' ? "the line begins with a space: the tool ignores it"
                                      : "the line has no space after its tag: the tool ignores it");
        return;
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
        scan.Warn(line, "unknown tag " + parsed->tagText + ": the tool ignores the line" +
                            (nearest.empty() ? "" : "; did you mean " + nearest + "?"));
        if (!scan.sentences.empty() && (nearest == "AVSTART" || nearest == "AVEND"))
            scan.sentences.back().edgeTypo = true;
        return;
    }
    for (const TagReader& reader : kTagReaders) {
        if (reader.tag != parsed->tag) continue;
        if (reader.needsSentence && scan.sentences.empty()) {
            scan.Warn(line, parsed->tagText + " before the first ACTOR line: it has no sentence");
            return;
        }
        reader.read(scan, *parsed, line);
        return;
    }
}

// ---- The checks of the whole lesson.

void SentencesWithoutText(LessonScan& scan) {
    for (const Sentence& s : scan.sentences) {
        if (s.textLines == 0)
            scan.Warn(s.actorLine,
                      "the ACTOR line has no TEXT line: the transcript's lines and the sentences "
                      "no longer match");
    }
}

void SentencesEndingBeforeTheyStart(LessonScan& scan) {
    for (const Sentence& s : scan.sentences) {
        if (s.start && s.end && *s.start > *s.end)
            scan.Warn(s.startLine, "the sentence starts (" + Text(*s.start) + ") after it ends (" +
                                       Text(*s.end) + ", line " + std::to_string(s.endLine) + ")");
    }
}

// A missing edge counts as 0: a sentence without its end plays nothing, one without its start
// plays from the clip's beginning. A misspelt edge's tag has had its own warning.
void SentencesWithoutAnEdge(LessonScan& scan) {
    for (const Sentence& s : scan.sentences) {
        // A typo's warning says it already, and so does that of a value that is no number.
        const bool start = s.startLine != 0, end = s.endLine != 0;
        if ((start && end) || s.edgeTypo) continue;
        const char* missing = start ? "AVEND" : end ? "AVSTART" : "AVSTART or AVEND";
        scan.Warn(s.actorLine, std::string("the sentence has no ") + missing +
                                   " line: the tool takes 0 for it" +
                                   (end ? ", and the sentence plays from the clip's start"
                                        : ", and playing the sentence goes nowhere"));
    }
}

void PositionsPastTheClip(LessonScan& scan) {
    const LessonFacts& facts = scan.facts;
    if (!facts.clipOpen) return;
    for (const Sentence& s : scan.sentences) {
        if (s.start && *s.start > facts.clipLength)
            scan.Warn(s.startLine, "AVSTART " + Text(*s.start) + " is past the end of the clip (" +
                                       Text(facts.clipLength) + ")");
        if (s.end && *s.end > facts.clipLength)
            scan.Warn(s.endLine, "AVEND " + Text(*s.end) + " is past the end of the clip (" +
                                     Text(facts.clipLength) + ")");
    }
}

// Turns out of time order, and turns too tall for a See-All box; both at the turn's actor line,
// in this order.
void TurnsOutOfOrderOrTooTall(LessonScan& scan) {
    double latest = 0;
    int latestLine = 0;
    for (std::size_t t = 0; t < scan.turns.size(); ++t) {
        const Turn& turn = scan.turns[t];
        if (turn.start == 0) continue;
        if (turn.start < latest) {
            scan.Warn(turn.actorLine, "the turn of " + turn.actor + " starts (" + Text(turn.start) +
                                          ") before the turn before it (line " +
                                          std::to_string(latestLine) + ", " + Text(latest) +
                                          "): turns out of time order");
        } else {
            latest = turn.start;
            latestLine = turn.actorLine;
        }
        for (int b = 0; b < 2; ++b) {
            const LessonFacts::Box& box = scan.facts.boxes[std::size_t(b)];
            if (t >= box.turnLines.size() || box.turnLines[t][0] < 0 || box.visibleLines <= 0)
                continue;
            const std::int32_t height = box.turnLines[t][1] - box.turnLines[t][0] + 1;
            if (height > box.visibleLines)
                scan.Warn(turn.actorLine,
                          "the turn of " + turn.actor + " is " + std::to_string(height) +
                              " lines high and See-All box " + std::to_string(b) + " shows " +
                              std::to_string(box.visibleLines) + ": it does not fit on a page");
        }
    }
}

// The transcript's searches that found nothing, in reading order, matched to TEXT lines.
void TextsNotFound(LessonScan& scan) {
    if (!scan.result.contains("notFound")) return;
    std::size_t next = 0;
    for (const json& item : scan.result["notFound"]) {
        if (!item.is_string()) continue;
        const std::string seek = item.get<std::string>();
        if (seek.rfind("rtfTextBox(", 0) == 0) continue;  // the boxes' own copies
        std::size_t k = next;
        while (k < scan.texts.size() && scan.texts[k].second != seek) ++k;
        if (k == scan.texts.size()) {
            scan.Warn(0, "the transcript does not find \"" + seek + "\"");
            continue;
        }
        scan.Warn(scan.texts[k].first, "the transcript does not find this line (\"" + seek +
                                           "\"): it gets no link and the lines after it shift");
        next = k + 1;
    }
}

constexpr void (*kLessonChecks[])(LessonScan&) = {
    SentencesWithoutText, SentencesEndingBeforeTheyStart, SentencesWithoutAnEdge,
    PositionsPastTheClip, TurnsOutOfOrderOrTooTall,       TextsNotFound,
};

}  // namespace

std::vector<CheckWarning> LessonWarnings(const Course& course, const CourseLesson& lesson,
                                         const std::vector<std::string>& script, const json& result,
                                         const LessonFacts& facts) {
    std::string tipChar = SettingValue(course, "rtfText.CultureTipChar");
    if (tipChar.empty()) tipChar = FindSettingsKey("rtfText.CultureTipChar")->fallback;
    LessonScan scan{course,
                    facts,
                    result,
                    Relative(course, lesson.script),
                    std::move(tipChar),
                    FolderFiles(course.audioFolder),
                    FolderFiles(course.supportFolder)};
    if (SavedAsUtf16(script)) return {{scan.file, 1, kUtf16Warning}};
    for (std::size_t i = 0; i < script.size(); ++i) ReadLine(scan, script[i], int(i + 1));
    for (auto check : kLessonChecks) check(scan);
    SortByLine(scan.out);
    return std::move(scan.out);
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
