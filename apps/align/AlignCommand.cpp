/*
 * Runs the orvane-align command from its arguments to its exit status. Parsed options first settle
 * the time unit and the transcript text; the clip's sound is then timed against the transcript's
 * sentences, slow copies are made if asked for, and the script is built from the result.
 * Transcript, texts and timings run in parallel, so one index names the same sentence in each of
 * them. Checks that cost little come before the model is opened and the clip decoded, and the
 * script is written only after all steps that can stop the run.
 */
#include "AlignCommand.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "Aligner.h"
#include "AtomicFile.h"
#include "ClipAudio.h"
#include "CommandLine.h"
#include "Import.h"
#include "authoring/AlignTiming.h"
#include "authoring/LessonProblems.h"
#include "authoring/LessonWriter.h"
#include "authoring/SpokenWords.h"
#include "authoring/TimingEdit.h"
#include "authoring/Transcript.h"
#include "course/CourseFolder.h"
#include "course/TextDecoding.h"

namespace orvane {

const char* const kAlignUsage =
    "usage: orvane-align CLIP TRANSCRIPT [options]\n"
    "  CLIP                 the clip (any file FFmpeg reads); its sound is timed\n"
    "  TRANSCRIPT           plain text, one sentence a line; \"NAME: ...\" starts a turn of\n"
    "                       NAME, other lines continue the turn (UTF-8, UTF-16 with its\n"
    "                       mark or Windows-1252)\n"
    "  -o FILE              write the lesson script to FILE (default: standard output)\n"
    "  --force              replace FILE and slow-speech files that are there already\n"
    "  --model DIR          the acoustic model folder, with its .dict file in DIR or above it\n"
    "                       (default: the packaged US English model)\n"
    "  --course DIR         the course: its movQelMovie.TimeFormat\n"
    "  --time-format 0|1    positions in seconds (0) or milliseconds (1); before the course's\n"
    "  --speaker NAME       the actor of lines before the first name (default: Speaker)\n"
    "  --video NAME         the clip of the VIDEO line (default: CLIP's file name)\n"
    "  --slow-audio DIR     write a slowed copy of every sentence into DIR, and SLOWAUDIO lines\n"
    "  --speed X            the speed of the slow copies, 0.5 to 0.9 (default: 0.7)\n"
    "  --tool ffmpeg|sox    the program that cuts and slows (default: ffmpeg, else sox)\n"
    "  --lesson NAME        names the slow files NAME-slow-01.wav... (default: -o's name, else\n"
    "                       TRANSCRIPT's name)\n"
    "  --verbose            every sentence's times and confidence on the standard error\n";

namespace {

// 16u << 20 is 16 * 1,048,576 = 16,777,216 bytes; a file of exactly that size still passes.
constexpr std::uintmax_t kMaxTranscriptBytes = 16u << 20;

// Gives the raw bytes, undecoded, since the encoding is settled later by DecodeAuthorText. On
// false, error holds a message that names the path.
bool ReadTranscript(const std::string& path, std::string& bytes, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = path + " is not a file";
        return false;
    }
    // With an error code, file_size returns the largest uintmax_t on failure, so a size that can't
    // be had also stops here.
    if (std::filesystem::file_size(path, ec) > kMaxTranscriptBytes) {
        error = path + " is over 16 MiB: no transcript is that long";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + " cannot be read";
        return false;
    }
    // Stream buffer iterators skip no whitespace, and the binary mode leaves line ends alone, so a
    // UTF-16 file arrives byte for byte.
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = path + " cannot be read";
        return false;
    }
    return true;
}

// Messages give seconds whatever unit the script is written in, which is why the unit is fixed
// here and not passed in.
std::string Seconds(std::int64_t ms) {
    return FormatPosition(ms, TimeUnit::Seconds);
}

// The start of a sentence for a message: its first words.
std::string Quote(const std::string& text) {
    if (text.size() <= 40) return "\"" + text + "\"";
    // The limit counts bytes, so the cut steps back while it stands on a UTF-8 continuation byte
    // (10xxxxxx). With a two-byte character at bytes 39 and 40, text[40] is a continuation byte,
    // cut becomes 39 and the whole character is dropped instead of half of it.
    std::size_t cut = 40;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return "\"" + text.substr(0, cut) + "...\"";
}

}  // namespace

// Returns nothing, with error set, at the first bad argument. The shared options are tried first,
// so the names tested here are only reached when ReadSharedOption neither took the argument nor
// failed on it.
std::optional<AlignCommandOptions> ParseAlignArguments(const std::vector<std::string>& args,
                                                       std::string& error) {
    AlignCommandOptions o;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const OptionRead read = ReadSharedOption(args, i, o, error);
        if (read == OptionRead::Failed) return std::nullopt;
        if (read == OptionRead::Taken) continue;
        if (a == "--model") {
            if (!TakeOptionValue(args, i, o.model, error)) return std::nullopt;
        } else if (a == "--verbose" || a == "-v") {
            o.verbose = true;
        } else if (!a.empty() && a[0] == '-') {
            error = "unknown option " + a;
            return std::nullopt;
        } else {
            // An empty argument also lands here and counts as one of the two positional ones.
            positional.push_back(a);
        }
    }
    // Help is returned before the positional count, so it needs no clip or transcript; a bad
    // option anywhere in the line has still failed by then.
    if (o.help) return o;
    if (positional.size() != 2) {
        error = positional.size() < 2 ? "a clip and its transcript are needed"
                                      : "one clip and one transcript only";
        return std::nullopt;
    }
    o.clip = positional[0];
    o.transcript = positional[1];
    if (o.slowAudioDir.empty() && (!o.tool.empty() || !o.lesson.empty())) {
        error = "--tool and --lesson go with --slow-audio";
        return std::nullopt;
    }
    return o;
}

// Returns AlignCannotRun on each failure, after a message to err. The usage text follows that
// message only when the arguments themselves were wrong.
int RunAlignCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string error;
    auto parsed = ParseAlignArguments(args, error);
    if (!parsed) {
        err << "orvane-align: " << error << "\n" << kAlignUsage;
        return AlignCannotRun;
    }
    if (parsed->help) {
        out << kAlignUsage;
        return AlignDone;
    }
    const AlignCommandOptions& o = *parsed;
    // Returns the status as well as printing, so that a failing step can end the command with one
    // return statement.
    auto fail = [&](const std::string& why) {
        err << "orvane-align: " << why << "\n";
        return AlignCannotRun;
    };

    // Three sources in rising priority: seconds, then the course's unit, then --time-format,
    // applied after the course block.
    TimeUnit unit = TimeUnit::Seconds;
    if (!o.course.empty()) {
        try {
            Course course = ReadCourse(o.course, false);
            auto courseUnit = CourseTimeUnit(course, "orvane-align", err);
            // A course that yields no unit ends the run only if --time-format doesn't supply one.
            if (!courseUnit && !o.timeFormat) return AlignCannotRun;
            if (courseUnit) unit = *courseUnit;
            std::string video =
                o.video.empty() ? std::filesystem::path(o.clip).filename().string() : o.video;
            std::error_code ec;
            // The two strings are joined with no separator, so videoFolder has to end with its
            // own. A missing clip only warns, because the sound is read from CLIP and not from the
            // course.
            if (!std::filesystem::is_regular_file(course.videoFolder + video, ec)) {
                err << "orvane-align: warning: the course has no clip " << video << " in "
                    << course.videoFolder << "\n";
            }
        } catch (const CourseError& e) {
            return fail(e.what());
        }
    }
    if (o.timeFormat) unit = *o.timeFormat == 1 ? TimeUnit::Milliseconds : TimeUnit::Seconds;

    std::string bytes;
    if (!ReadTranscript(o.transcript, bytes, error)) return fail(error);
    std::vector<TranscriptSentence> transcript =
        ParseTranscript(DecodeAuthorText(bytes), o.speaker);
    if (transcript.empty()) return fail(o.transcript + " has no sentence");

    // "-" as the output name means standard output, just like no -o at all.
    bool toFile = !o.output.empty() && o.output != "-";
    std::error_code ec;
    // Asked before the long work, so that a refused overwrite doesn't cost a whole alignment. The
    // final write is given o.force too, as the file may appear in the meantime.
    if (toFile && !o.force && std::filesystem::exists(o.output, ec))
        return fail(o.output + " is there already (--force replaces it)");

    auto model = FindAcousticModel(o.model, error);
    if (!model) return fail(error);
    auto sound = DecodeClipSound(o.clip, error);
    if (!sound) return fail(error);
    auto aligner = Aligner::Open(*model, error);
    if (!aligner) return fail(error);

    std::vector<std::string> texts;
    for (const TranscriptSentence& s : transcript) texts.push_back(s.text);
    // The loops below index the result by transcript position, so it must hold one entry for each
    // text, in the same order.
    auto timedOrNot = aligner->TimeSentences(*sound, texts, error);
    if (!timedOrNot) return fail(error);
    const std::vector<TimedSentence>& timed = *timedOrNot;

    std::vector<ImportedSentence> sentences;
    for (std::size_t k = 0; k < transcript.size(); ++k) {
        const TranscriptSentence& t = transcript[k];
        // The last field starts empty; MakeSlowAudio is handed this vector before the script is
        // written from it.
        sentences.push_back({t.line, t.actor, t.text, timed[k].startMs, timed[k].endMs, {}});
    }

    if (!o.slowAudioDir.empty()) {
        ImportCommandOptions slow;
        slow.program = "orvane-align";
        slow.subtitles = o.transcript;
        slow.slowAudioDir = o.slowAudioDir;
        slow.course = o.course;
        slow.speed = o.speed;
        slow.tool = o.tool;
        slow.force = o.force;
        // The name comes from --lesson, else the output's stem, else the transcript's: "-o
        // out/unit3.txt" gives "unit3", while "-o -" falls through to the transcript.
        std::string name = !o.lesson.empty() ? o.lesson
                           : toFile          ? std::filesystem::path(o.output).stem().string()
                                             : std::filesystem::path(o.transcript).stem().string();
        // A failure here ends the command before any script is written.
        if (MakeSlowAudio(slow, o.clip, SafeFileStem(name), sentences, err) != ImportDone)
            return AlignCannotRun;
    }

    std::string video =
        o.video.empty() ? std::filesystem::path(o.clip).filename().string() : o.video;
    std::string script = WriteLessonScript(video, sentences, unit);

    int doubtful = 0;
    // The doubts are kept beside a written script, on the lines of their sentences, for the
    // player's author view.
    std::vector<ScriptDoubt> kept;
    // The script is read back because doubts are stored by line of the written script, while the
    // warnings on err use transcript lines.
    const TimingEdit written(script, unit);
    for (std::size_t k = 0; k < transcript.size(); ++k) {
        const TimedSentence& t = timed[k];
        if (o.verbose) {
            char confidence[16];
            std::snprintf(confidence, sizeof confidence, "%.2f", t.confidence);
            err << o.transcript << ":" << transcript[k].line << ": " << Seconds(t.startMs) << " - "
                << Seconds(t.endMs) << " s, confidence " << confidence << "\n";
        }
        // Counts sentences, not doubts: one with two doubts adds 1 here but prints two warnings.
        if (!t.doubts.empty()) ++doubtful;
        for (const std::string& d : t.doubts) {
            err << o.transcript << ":" << transcript[k].line << ": warning: sentence " << k + 1
                << " " << Quote(transcript[k].text) << ": " << d << "\n";
            // Guards the index in case the script read back yields fewer sentences than the
            // transcript; the warning has been printed either way.
            if (k < written.Sentences().size())
                kept.push_back({written.Sentences()[k].actorLine,
                                "sentence " + std::to_string(k + 1) + " " +
                                    Quote(transcript[k].text) + ": " + d + " (" + o.transcript +
                                    ":" + std::to_string(transcript[k].line) + ")"});
        }
    }

    if (!toFile) {
        out << script;
        out.flush();
    } else if (!WriteFileAtomically(o.output, script, o.force, error)) {
        return fail(error);
    } else {
        const std::string doubtsFile = o.output + std::string(kDoubtsSuffix);
        if (!kept.empty()) {
            // Replaces an older doubts file even without --force, as it belongs to the script just
            // written. Failure is only a warning because the script itself is already in place.
            if (!WriteFileAtomically(doubtsFile, WriteDoubts(kept), true, error))
                err << "orvane-align: warning: " << error << "\n";
        } else {
            // Doubts of an earlier run are no longer true.
            std::filesystem::remove(doubtsFile, ec);
        }
    }
    if (o.verbose) {
        err << "orvane-align: " << transcript.size() << " sentences timed, " << doubtful
            << " doubtful\n";
    }
    // A doubtful sentence changes the status, though the script has been written in full.
    return doubtful ? AlignWarned : AlignDone;
}

}  // namespace orvane
