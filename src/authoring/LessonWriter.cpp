/*
 * Turns the cues of a subtitle file into lesson sentences with an actor, a text and times, and
 * writes such sentences as a script. MakeSentences takes the cues in order: SpokenLines cleans
 * each one and settles who speaks, carrying the last named speaker from cue to cue, and then the
 * cue becomes either one joined sentence or one per line with a share of its time. Doubtful cues
 * are kept and reported as warnings, except those without text, which are skipped.
 * WriteLessonScript has LineBreakIn check all values before it builds any output.
 */
#include "authoring/LessonWriter.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "authoring/CueText.h"

namespace orvane {
namespace {

std::string Seconds(std::int64_t ms) {
    return FormatPosition(ms, TimeUnit::Seconds) + " s";
}

// Characters, not bytes: a line of accented text is not made longer than its plain twin.
std::int64_t CharCount(const std::string& s) {
    std::int64_t n = 0;
    for (char c : s) {
        // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so a two-byte "é"
        // adds one.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    }
    return n;
}

struct Spoken {
    std::string actor, text;
    bool named = false;    // the actor came from the line itself
    bool unknown = false;  // a mark gave the line to another speaker, named nowhere
};

// previous: the speaker named last, also in the cues before; a line that names none is theirs
// (subtitles name a speaker when the speaker changes), except after a dialogue dash that is
// not the cue's first line, or after ">>": someone else speaks, and who is not known.
std::vector<Spoken> SpokenLines(const Cue& cue, const ImportOptions& options,
                                std::optional<std::string>& previous) {
    std::vector<Spoken> out;
    for (const CueLine& line : CleanCueLines(cue.lines)) {
        // With a voice tag the speaker is known, so words before a colon are left in the text.
        SpeakerSplit split = SplitSpeaker(line.text, !line.voice);
        // Skipped lines do not enter out, so a dash counts as a change of speaker only after a
        // line of this cue that had text.
        if (split.text.empty()) continue;
        std::optional<std::string> named = line.voice ? line.voice : split.speaker;
        // A name beats the marks: "- BEN: Hi" is Ben's line and not unknown.
        const bool unknown = !named && (split.change || (split.dash && !out.empty()));
        if (named)
            previous = named;
        else if (unknown)
            previous.reset();
        // After a reset previous is empty, so this line and the unnamed ones after it get
        // options.speaker until a name comes up. value_or leaves previous empty, and the default
        // is never taken for a named speaker.
        out.push_back({previous.value_or(options.speaker), split.text, named.has_value(), unknown});
    }
    return out;
}

}  // namespace

ImportedLesson MakeSentences(const SubtitleFile& file, const ImportOptions& options) {
    ImportedLesson lesson;
    lesson.warnings = file.warnings;
    const Cue* before = nullptr;
    std::optional<std::string> speaker;
    for (const Cue& cue : file.cues) {
        std::vector<Spoken> lines = SpokenLines(cue, options, speaker);
        if (lines.empty()) {
            lesson.warnings.push_back({cue.line, "the cue has no text; it was skipped"});
            continue;
        }
        for (std::size_t k = 0; k < lines.size(); ++k) {
            // No warning when the line before already went under the default speaker, so a run of
            // unknown lines in a cue is reported once. The first line of a cue has no line before
            // it here and is reported whenever it is unknown.
            if (!lines[k].unknown || (k > 0 && lines[k - 1].actor == options.speaker)) continue;
            lesson.warnings.push_back(
                {cue.line, "line " + std::to_string(k + 1) + " of the cue (\"" + lines[k].text +
                               "\") marks another speaker (a dialogue dash or \">>\") but names "
                               "none: it goes under " +
                               options.speaker + " (write \"- NAME: ...\" to name them)"});
        }
        if (cue.endMs <= cue.startMs) {
            lesson.warnings.push_back({cue.line, "the cue ends (" + Seconds(cue.endMs) +
                                                     ") before or when it starts (" +
                                                     Seconds(cue.startMs) + ")"});
        }
        // A cue that starts before the previous one started gets this warning alone; the overlap
        // test is reached only when the starts are in order.
        if (before && cue.startMs < before->startMs) {
            lesson.warnings.push_back(
                {cue.line, "the cue starts (" + Seconds(cue.startMs) +
                               ") before the cue before it (line " + std::to_string(before->line) +
                               ", " + Seconds(before->startMs) + "): cues out of order"});
        } else if (before && cue.startMs < before->endMs) {
            lesson.warnings.push_back({cue.line, "the cue starts (" + Seconds(cue.startMs) +
                                                     ") before the cue before it (line " +
                                                     std::to_string(before->line) + ") ends (" +
                                                     Seconds(before->endMs) + "): cues overlap"});
        }
        // Reached only by cues with text, so a skipped cue is not what the next one is compared
        // with. The pointer refers into file.cues, which does not change during the loop.
        before = &cue;

        if (options.join) {
            ImportedSentence s{cue.line, lines[0].actor, {}, cue.startMs, cue.endMs, {}};
            std::vector<std::string> others;
            for (const Spoken& l : lines) {
                if (!s.text.empty()) s.text += ' ';
                s.text += l.text;
                // Only lines that carried a name count as other speakers, each name once and in
                // order of appearance; unknown lines had their warning above.
                if (l.named && l.actor != s.actor &&
                    std::find(others.begin(), others.end(), l.actor) == others.end()) {
                    others.push_back(l.actor);
                }
            }
            if (!others.empty()) {
                std::string names;
                for (const std::string& o : others) names += ", " + o;
                lesson.warnings.push_back(
                    {cue.line, "the cue has lines of more than one speaker (" + s.actor + names +
                                   "); joined, they all go under " + s.actor});
            }
            lesson.sentences.push_back(std::move(s));
            continue;
        }

        std::int64_t total = 0;
        for (const Spoken& l : lines) total += CharCount(l.text);
        // A cue that ends before it starts shares out no time: its lines all start at startMs, and
        // the last still gets the cue's own end.
        std::int64_t span = std::max<std::int64_t>(cue.endMs - cue.startMs, 0);
        std::int64_t done = 0;
        // In floating point: span times a length could leave 64 bits for absurd timestamps.
        auto at = [&](std::int64_t chars) {
            return cue.startMs + std::int64_t(double(span) * double(chars) / double(total));
        };
        for (std::size_t k = 0; k < lines.size(); ++k) {
            std::int64_t start = at(done);
            done += CharCount(lines[k].text);
            // The last line takes the cue's end directly, so rounding cannot shorten the cue.
            std::int64_t end = k + 1 == lines.size() ? cue.endMs : at(done);
            lesson.sentences.push_back({cue.line, lines[k].actor, lines[k].text, start, end, {}});
        }
    }
    // The file's warnings and the cues' were gathered one after the other. A stable sort merges
    // them by line and keeps those of one line in the order they were added.
    std::stable_sort(
        lesson.warnings.begin(), lesson.warnings.end(),
        [](const ImportWarning& a, const ImportWarning& b) { return a.line < b.line; });
    return lesson;
}

std::string LineBreakIn(const std::string& video, const std::vector<ImportedSentence>& sentences) {
    auto breaks = [](const std::string& s) { return s.find_first_of("\r\n") != s.npos; };
    if (breaks(video)) return "the clip name";
    for (std::size_t k = 0; k < sentences.size(); ++k) {
        const ImportedSentence& s = sentences[k];
        // Only the first value with a break is named, in the order actor, text, slow-speech file;
        // sentences are counted from 1 in the message.
        const char* what = breaks(s.actor)       ? "the actor"
                           : breaks(s.text)      ? "the text"
                           : breaks(s.slowAudio) ? "the slow-speech file"
                                                 : nullptr;
        if (what) return std::string(what) + " of sentence " + std::to_string(k + 1);
    }
    return {};
}

std::string WriteLessonScript(const std::string& video,
                              const std::vector<ImportedSentence>& sentences, TimeUnit unit) {
    std::string broken = LineBreakIn(video, sentences);
    if (!broken.empty()) throw std::invalid_argument(broken + " holds a line break");
    std::string out = "VIDEO " + video + "\n";
    for (const ImportedSentence& s : sentences) {
        out += "ACTOR " + s.actor + "\n";
        out += "TEXT " + s.text + "\n";
        out += "AVSTART " + FormatPosition(s.startMs, unit) + "\n";
        out += "AVEND " + FormatPosition(s.endMs, unit) + "\n";
        // The tag is left out when there is no file, so the script gets no SLOWAUDIO line without
        // a value.
        if (!s.slowAudio.empty()) out += "SLOWAUDIO " + s.slowAudio + "\n";
    }
    return out;
}

}  // namespace orvane
