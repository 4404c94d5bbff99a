/*
 * Finds the script line an author should look at for each report of the tool, and keeps the
 * aligner's doubts in a text form that can be written, read back and moved along when the script
 * changes. PlaceReports first splits the script into tagged lines, then matches each report by its
 * code and wording, counting repeated reports so that each lands on its own line. WriteDoubts and
 * ReadDoubts are each other's counterpart; DoubtsAfterSave works on the doubts between the two and
 * needs the sentences from before and after the save.
 */
#include "authoring/LessonProblems.h"

#include <charconv>
#include <map>

#include "course/TextDecoding.h"
#include "lesson/ScriptParser.h"

namespace orvane {
namespace {

constexpr std::int32_t kSettingsCode = 0, kFileCode = 5;

// A text shorter than the prefix gives a shorter substr, which compares unequal, so no length
// check is needed.
bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// "... on line 12 ..." gives 12.
int NamedLine(std::string_view text) {
    for (std::size_t at = text.find("line "); at != std::string_view::npos;
         at = text.find("line ", at + 1)) {
        const char* first = text.data() + at + 5;
        int line = 0;
        auto [end, ec] = std::from_chars(first, text.data() + text.size(), line);
        if (ec == std::errc() && end != first && line > 0) return line;
    }
    return 0;
}

}  // namespace

std::vector<ProblemPlace> PlaceReports(const std::vector<ToolReport>& reports,
                                       const std::vector<std::string>& script,
                                       const std::string& lessonFile) {
    struct Tagged {
        ScriptTag tag;
        std::string tagText;
        std::string value;
        bool missing;
        int line;
    };
    std::vector<Tagged> lines;
    // Only lines that split into a tag and a value are kept, each with its number counted from 1
    // over the whole script, so the lines left out do not shift it.
    for (std::size_t i = 0; i < script.size(); ++i) {
        if (auto split = SplitScriptLine(script[i]))
            lines.push_back({split->tag, split->tagText, std::string(split->value), split->missing,
                             int(i) + 1});
    }
    // The Nth report of a kind goes to the Nth line it can be about.
    std::map<std::string, std::size_t> seen;
    // The count for a kind goes up at each call, also when no line fits. The third call for
    // "missing TEXT" has skip 2, passes two matching lines and returns the third; 0 means fewer
    // lines match than reports came.
    auto nth = [&](const std::string& kind, auto matches) {
        std::size_t skip = seen[kind]++;
        for (const Tagged& t : lines) {
            if (!matches(t)) continue;
            if (skip-- == 0) return t.line;
        }
        return 0;
    };

    std::vector<ProblemPlace> places;
    for (const ToolReport& r : reports) {
        const std::string_view text = r.text;
        // Tested before the wording, so a settings report goes to settings.ini even when its text
        // names a line.
        if (r.code == kSettingsCode) {
            places.push_back({"settings.ini", 0});
            continue;
        }
        ProblemPlace place{lessonFile, NamedLine(text)};
        // The loop has no break on purpose of its result: a later VIDEO line overwrites an earlier
        // one, and 0 stays when none has a value.
        if (place.line == 0 && StartsWith(text, "Unable to open movie: ")) {
            // The clip is the last VIDEO line's.
            for (const Tagged& t : lines)
                if (t.tag == ScriptTag::Video && !t.missing) place.line = t.line;
        } else if (place.line == 0 && r.code == kFileCode && StartsWith(text, "Unable to open ")) {
            // 15 is the length of "Unable to open "; what follows is the path.
            const std::string path(text.substr(15));
            // The path is part of the key, so two reports of one file go to the first and second
            // line that name it, whatever other files were reported between. The report may carry
            // folders in front, hence the comparison by ending.
            place.line = nth("slow " + path, [&](const Tagged& t) {
                return t.tag == ScriptTag::SlowAudio && !t.value.empty() && EndsWith(path, t.value);
            });
            // Else a picture or cursor file the settings name.
            if (place.line == 0) place = {"settings.ini", 0};
        } else if (place.line == 0) {
            // "TAG script tag found with no ...": the Nth line of that tag without a value.
            const std::size_t cut = text.find(" script tag found with no ");
            // What stands before the phrase is the tag as written in the script. The "missing "
            // and "slow " prefixes keep the two sorts of count apart in the one map.
            if (cut != std::string_view::npos) {
                const std::string tag(text.substr(0, cut));
                place.line = nth("missing " + tag,
                                 [&](const Tagged& t) { return t.missing && t.tagText == tag; });
            }
        }
        places.push_back(place);
    }
    return places;
}

std::string WriteDoubts(const std::vector<ScriptDoubt>& doubts) {
    std::string out = "# orvane-align's doubts about the script beside this file: LINE: TEXT\n";
    for (const ScriptDoubt& d : doubts) {
        std::string text = d.text;
        // ReadDoubts takes one doubt per line, so a line break left in the text would cut the
        // doubt in two.
        for (char& c : text)
            if (c == '\n' || c == '\r') c = ' ';
        out += std::to_string(d.line) + ": " + text + "\n";
    }
    return out;
}

std::vector<ScriptDoubt> ReadDoubts(std::string_view bytes) {
    std::vector<ScriptDoubt> doubts;
    for (const std::string& line : SplitLines(DecodeCourseText(bytes))) {
        if (line.empty() || line[0] == '#') continue;
        int number = 0;
        // end points behind the digits. It is compared with the end of the line before it is read,
        // so a line holding only "12" is passed over instead of read beyond its characters.
        auto [end, ec] = std::from_chars(line.data(), line.data() + line.size(), number);
        if (ec != std::errc() || number < 1 || end == line.data() + line.size() || *end != ':')
            continue;
        doubts.push_back({number, std::string(TrimSpaces(std::string_view(end + 1)))});
    }
    return doubts;
}

// Sentences are paired by index, so both lists must be in the same order. A doubt whose sentence
// has no partner in after is kept as it was.
std::vector<ScriptDoubt> DoubtsAfterSave(const std::vector<ScriptDoubt>& doubts,
                                         const std::vector<ScriptSentence>& before,
                                         const std::vector<ScriptSentence>& after) {
    std::vector<ScriptDoubt> out;
    out.reserve(doubts.size());
    for (const ScriptDoubt& d : doubts) {
        ScriptDoubt moved = d;
        // The sentence of the line: the last ACTOR line at or before it.
        std::size_t k = before.size();
        // Stops at the first ACTOR line beyond the doubt, which relies on before being in script
        // order. k stays at before.size() when the doubt stands ahead of every sentence.
        for (std::size_t s = 0; s < before.size() && before[s].actorLine <= d.line; ++s) k = s;
        if (k < before.size() && k < after.size()) {
            moved.line = d.line + after[k].actorLine - before[k].actorLine;
            // The note is looked for at the end of the text, so a doubt that went through an
            // earlier save does not collect it twice.
            const bool noted =
                moved.text.size() >= kSavedNote.size() &&
                std::string_view(moved.text).substr(moved.text.size() - kSavedNote.size()) ==
                    kSavedNote;
            if (before[k].Moved() && !noted) moved.text += kSavedNote;
        }
        out.push_back(std::move(moved));
    }
    return out;
}

}  // namespace orvane
