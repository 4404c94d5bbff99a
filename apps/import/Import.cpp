/*
 * Turns a subtitle file into a lesson script and, when asked, cuts a slowed sound file for each
 * sentence. RunImportCommand leads: it parses the arguments, settles the time unit, decodes the
 * subtitles and makes sentences of them, then picks the clip and checks the output. The sentence
 * list is what the later steps share: MakeSlowAudio writes the name of each file it made into its
 * sentence, so it has to run before WriteLessonScript. The script is written last, so a failure
 * before that leaves no new script.
 */
#include "Import.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "AtomicFile.h"
#include "CommandLine.h"
#include "SlowAudio.h"
#include "authoring/Subtitles.h"
#include "course/CourseFolder.h"
#include "course/TextDecoding.h"
#include "settings/SettingsReader.h"
#include "util/FileRead.h"
#include "util/Text.h"

namespace orvane {

const char* const kImportUsage =
    "usage: orvane-import SUBTITLES [options]\n"
    "  SUBTITLES            an SRT or WebVTT file (UTF-8, UTF-16 with its mark or Windows-1252)\n"
    "  -o FILE              write the lesson script to FILE (default: standard output)\n"
    "  --course DIR         the course: its movQelMovie.TimeFormat, video and audio folders\n"
    "  --time-format 0|1    positions in seconds (0) or milliseconds (1); before the course's\n"
    "  --speaker NAME       the actor of lines before any speaker is named (default: Speaker)\n"
    "  --join               one sentence per cue (default: one per line of a cue)\n"
    "  --video NAME         the clip of the VIDEO line (default: SUBTITLES' name + the clip\n"
    "                       extension)\n"
    "  --clip EXT           the clip extension (default: .webm)\n"
    "  --slow-audio DIR     write a slowed copy of every sentence into DIR, and SLOWAUDIO lines\n"
    "  --speed X            the speed of the slow copies, 0.5 to 0.9 (default: 0.7)\n"
    "  --clip-file PATH     the clip to cut the sound from (default: the course's video folder,\n"
    "                       else SUBTITLES' folder, + the VIDEO name)\n"
    "  --tool ffmpeg|sox    the program that cuts and slows (default: ffmpeg, else sox)\n"
    "  --lesson NAME        names the slow files NAME-slow-01.wav... (default: -o's name, else\n"
    "                       SUBTITLES' name)\n"
    "  --force              replace the -o file and slow files that are there already\n";

// Works byte by byte, so a letter of two UTF-8 bytes becomes two underscores: "Käse 1" gives
// "K__se_1". A slash is replaced too, which keeps the result a single file name inside the
// slow-audio folder.
std::string SafeFileStem(const std::string& name) {
    std::string out;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '-' || c == '_' || c == '.';
        out += ok ? c : '_';
    }
    return out.empty() ? "lesson" : out;
}

// The last "movQelMovie.TimeFormat" of settings.ini counts, like the loader reads it (a missing
// or empty value is 0; one that is no number leaves the default, 0).
std::optional<TimeUnit> CourseTimeUnit(const Course& course, const std::string& program,
                                       std::ostream& err) {
    std::string value;
    // The loop runs to the end without a break so that a later entry replaces an earlier one, even
    // with an empty value: "1" and then "" gives seconds.
    for (const auto& [key, v] : course.settings) {
        if (LowerAscii(key) == "movqelmovie.timeformat") value = v;
    }
    if (value.empty()) return TimeUnit::Seconds;
    const std::optional<float> n = ParseNumber(value);
    if (!n) {
        err << program << ": warning: movQelMovie.TimeFormat = " << value
            << " is no number; the clip keeps seconds, and so does the script\n";
        return TimeUnit::Seconds;
    }
    // Only exactly 0 and 1 have a unit; 2 or 0.5 ends in nullopt, which stops the import unless
    // --time-format was given.
    if (*n == 0) return TimeUnit::Seconds;
    if (*n == 1) return TimeUnit::Milliseconds;
    err << program << ": movQelMovie.TimeFormat = " << value
        << ": positions can be written in seconds (0) or milliseconds (1) only\n";
    return std::nullopt;
}

// Checks everything it can before the first cut: the tool, the clip, the folder, then all the file
// names. The sentences are changed in place, and only in the last loop.
int MakeSlowAudio(const ImportCommandOptions& o, const std::filesystem::path& clip,
                  const std::string& lesson, std::vector<ImportedSentence>& sentences,
                  std::ostream& err) {
    std::string error;
    auto tool = ChooseSlowAudioTool(o.tool, error);
    if (!tool) {
        err << o.program << ": " << error << "\n";
        return ImportSlowAudioFailed;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(clip, ec)) {
        err << "orvane-import: the clip " << clip.string()
            << " is not there (give it with --clip-file)\n";
        return ImportSlowAudioFailed;
    }
    std::filesystem::path dir = o.slowAudioDir;
    std::filesystem::create_directories(dir, ec);
    if (!std::filesystem::is_directory(dir, ec)) {
        err << "orvane-import: the folder " << dir.string() << " cannot be made\n";
        return ImportSlowAudioFailed;
    }
    // SLOWAUDIO names a file of the course's audio folder: files made elsewhere are not found.
    if (!o.course.empty()) {
        const std::filesystem::path audio = std::filesystem::path(o.course) / "audio";
        // Both paths are resolved before they are compared, so "course/../course/audio" or a
        // symbolic link to the folder does not raise the warning. weakly_canonical also takes a
        // path whose end does not exist yet. A mismatch only warns.
        if (std::filesystem::weakly_canonical(dir, ec) !=
            std::filesystem::weakly_canonical(audio, ec))
            err << o.program << ": warning: the slow-speech files go to " << dir.string()
                << ", but the lesson looks for them in the course's folder " << audio.string()
                << " (give --slow-audio " << audio.string() << ")\n";
    }
    // Numbers have at least two digits and are all equally wide, so the files sort in sentence
    // order: 9 sentences give 01 to 09, 120 give 001 to 120.
    std::size_t width = std::max<std::size_t>(2, std::to_string(sentences.size()).size());
    std::vector<std::string> names;
    bool clash = false;
    for (std::size_t k = 0; k < sentences.size(); ++k) {
        std::string number = std::to_string(k + 1);
        number.insert(0, width - number.size(), '0');
        names.push_back(lesson + "-slow-" + number + ".wav");
        // The loop goes on after a clash so that one run lists every file in the way. Nothing has
        // been cut yet at this point.
        if (!o.force && std::filesystem::exists(dir / names.back(), ec)) {
            err << o.program << ": " << (dir / names.back()).string()
                << " is there already (--force replaces it)\n";
            clash = true;
        }
    }
    if (clash) return ImportSlowAudioFailed;

    for (std::size_t k = 0; k < sentences.size(); ++k) {
        ImportedSentence& s = sentences[k];
        std::int64_t span = s.endMs - s.startMs;
        // The sentence is skipped but keeps its number: if sentence 2 has no length, the files are
        // 01, 03 and so on.
        if (span <= 0) {
            err << o.subtitles << ":" << s.line << ": warning: sentence " << k + 1
                << " has no length; it gets no slow-speech file\n";
            continue;
        }
        // A failure ends the run, and the files made before it stay in the folder; the next run
        // meets them as clashes unless --force is given.
        if (!MakeSlowAudioFile(*tool, clip, s.startMs, span, o.speed, dir / names[k], error)) {
            err << o.program << ": " << error << "\n";
            return ImportSlowAudioFailed;
        }
        // Set only after the file was made, and without the folder, since the script names files
        // relative to the audio folder.
        s.slowAudio = names[k];
    }
    return ImportDone;
}

std::optional<ImportCommandOptions> ParseImportArguments(const std::vector<std::string>& args,
                                                         std::string& error) {
    ImportCommandOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The shared options come first; on Taken, i already stands on the last word used, so the
        // loop's own step reaches the next option.
        const OptionRead read = ReadSharedOption(args, i, o, error);
        if (read == OptionRead::Failed) return std::nullopt;
        if (read == OptionRead::Taken) continue;
        if (a == "--join") {
            o.join = true;
        } else if (a == "--clip") {
            if (!TakeOptionValue(args, i, o.clipExtension, error)) return std::nullopt;
            // "webm" and ".webm" mean the same. An empty value stays empty and gives a clip name
            // without extension.
            if (!o.clipExtension.empty() && o.clipExtension[0] != '.') {
                o.clipExtension.insert(0, ".");
            }
        } else if (a == "--clip-file") {
            if (!TakeOptionValue(args, i, o.clipFile, error)) return std::nullopt;
        } else if (!a.empty() && a[0] == '-' && a != "-") {
            // A lone "-" does not come here: it counts as the name of the subtitle file.
            error = "unknown option " + a;
            return std::nullopt;
        } else if (o.subtitles.empty()) {
            o.subtitles = a;
        } else {
            error = "one subtitle file only (" + o.subtitles + ", " + a + ")";
            return std::nullopt;
        }
    }
    // Help needs no subtitle file, so it leaves before the checks below. A bad option anywhere on
    // the line has already failed by then.
    if (o.help) return o;
    if (o.subtitles.empty()) {
        error = "no subtitle file";
        return std::nullopt;
    }
    // Without slow files these two would have no effect, so they are refused rather than ignored.
    if (o.slowAudioDir.empty() && (o.clipFile.size() || o.tool.size())) {
        error = "--clip-file and --tool go with --slow-audio";
        return std::nullopt;
    }
    return o;
}

int RunImportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string error;
    auto parsed = ParseImportArguments(args, error);
    if (!parsed) {
        err << "orvane-import: " << error << "\n" << kImportUsage;
        return ImportUnreadable;
    }
    if (parsed->help) {
        out << kImportUsage;
        return ImportDone;
    }
    const ImportCommandOptions& o = *parsed;
    std::filesystem::path subtitles = o.subtitles;

    std::optional<Course> course;
    TimeUnit unit = TimeUnit::Seconds;
    if (!o.course.empty()) {
        try {
            course = ReadCourse(o.course, false);
        } catch (const CourseError& e) {
            err << "orvane-import: " << e.what() << "\n";
            return ImportUnreadable;
        }
        auto courseUnit = CourseTimeUnit(*course, o.program, err);
        // The course's format is looked at even when --time-format is given, so its message still
        // appears, but then an unusable one does not stop the import.
        if (!courseUnit && !o.timeFormat) return ImportUnreadable;
        if (courseUnit) unit = *courseUnit;
    }
    if (o.timeFormat) unit = *o.timeFormat == 1 ? TimeUnit::Milliseconds : TimeUnit::Seconds;

    std::string bytes;
    if (FileFault fault = ReadCappedFile(subtitles, kMaxTextFileBytes, bytes);
        fault != FileFault::None) {
        err << "orvane-import: " << o.subtitles << " " << FileFaultText(fault, kMaxTextFileBytes)
            << "\n";
        return ImportUnreadable;
    }
    SubtitleFile file = ParseSubtitles(DecodeAuthorText(bytes));
    ImportedLesson lesson =
        MakeSentences(file, ImportOptions{.join = o.join, .speaker = o.speaker});
    for (const ImportWarning& w : lesson.warnings) {
        err << o.subtitles << ":" << w.line << ": warning: " << w.text << "\n";
    }
    if (lesson.sentences.empty()) {
        err << o.subtitles << ": warning: no cue with text; the lesson has no sentence\n";
    }

    // The default swaps the last extension only: "01-greetings.en.srt" gives
    // "01-greetings.en.webm". A name from --video is used as it stands, with no extension added.
    std::string video = o.video.empty() ? subtitles.stem().string() + o.clipExtension : o.video;
    // A line break in a name would split its script line and add lines of the name's choosing.
    std::string broken = LineBreakIn(video, lesson.sentences);
    if (!broken.empty()) {
        err << "orvane-import: " << broken
            << " holds a line break, which would split its line of the lesson script"
            << (broken == "the clip name" ? " (rename the subtitle file or give --video)" : "")
            << "\n";
        return ImportUnreadable;
    }
    // This path is only for cutting the sound; the VIDEO line keeps the name in video. The folder
    // and the name are joined as plain strings, so videoFolder has to end with its separator.
    std::filesystem::path clip;
    if (!o.clipFile.empty())
        clip = o.clipFile;
    else if (course)
        clip = course->videoFolder + video;
    else
        clip = subtitles.parent_path() / video;
    std::error_code ec;
    if (course && !std::filesystem::is_regular_file(course->videoFolder + video, ec)) {
        err << "orvane-import: warning: the course has no clip " << video << " in "
            << course->videoFolder << "\n";
    }

    const bool toFile = !o.output.empty() && o.output != "-";
    // Tested before the slow files are cut, so that a refused output costs no long work and leaves
    // no sound files behind. The write below is given o.force as well.
    if (toFile && !o.force && std::filesystem::exists(o.output, ec)) {
        err << "orvane-import: " << o.output << " is there already (--force replaces it)\n";
        return ImportUnreadable;
    }
    if (!o.slowAudioDir.empty()) {
        // With -o lessons/02.txt and no --lesson, the first slow file is 02-slow-01.wav.
        std::string name = !o.lesson.empty()   ? o.lesson
                           : !o.output.empty() ? std::filesystem::path(o.output).stem().string()
                                               : subtitles.stem().string();
        int rc = MakeSlowAudio(o, clip, SafeFileStem(name), lesson.sentences, err);
        if (rc != ImportDone) return rc;
    }

    // The unit matters only from here on: until now the sentences hold their times in
    // milliseconds.
    std::string script = WriteLessonScript(video, lesson.sentences, unit);
    if (!toFile) {
        out << script;
        out.flush();
        return ImportDone;
    }
    // Whole or not at all, and never over a lesson there already (an author's edits of an
    // earlier import) unless asked.
    if (!WriteFileAtomically(o.output, script, o.force, error)) {
        err << "orvane-import: " << error << "\n";
        return ImportUnreadable;
    }
    return ImportDone;
}

}  // namespace orvane
