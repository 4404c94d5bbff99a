// orvane-import: a lesson script from an SRT or WebVTT file.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "authoring/LessonWriter.h"
#include "course/CourseFolder.h"

namespace orvane {

// Exit statuses: written; the slow-speech files could not be made (nothing written); the
// arguments, the subtitle file or the course could not be read.
enum : int { ImportDone = 0, ImportSlowAudioFailed = 1, ImportUnreadable = 2 };

struct ImportCommandOptions : CourseCommandOptions {
    // Of the shared options: output empty means stdout; video empty means the subtitle file's
    // name + the clip extension; lesson empty means -o's name, else the subtitles'; tool is
    // "ffmpeg", "sox" or empty (ffmpeg, else sox); force replaces slow files.
    std::string subtitles;  // the SRT or WebVTT file
    bool join = false;      // --join: one sentence per cue, not one per line of a cue
    std::string clipExtension = ".webm";
    std::string clipFile;  // where the clip's sound is read; empty: found from VIDEO
    std::string program = "orvane-import";  // names the command in its messages
};

// The options of a command line (without the program name), or nullopt with a message.
std::optional<ImportCommandOptions> ParseImportArguments(const std::vector<std::string>& args,
                                                         std::string& error);

// The whole command. The script goes to out when no -o is given; warnings ("FILE:LINE:
// warning: ...") and errors go to err.
int RunImportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The course's TimeFormat as a unit, read as the video loader reads it; a warning for a value
// that is no number (seconds then), nullopt with a message for a number other than 0 or 1.
std::optional<TimeUnit> CourseTimeUnit(const Course& course, const std::string& program,
                                       std::ostream& err);

// Cuts and slows every sentence's span of clip into o.slowAudioDir, named
// LESSON-slow-NN.wav, and sets their slowAudio. Nothing is made when a file is there already
// (unless o.force) or the tool is missing; a sentence without length gets no file, with a
// warning naming o.subtitles and the sentence's line. ImportDone or ImportSlowAudioFailed.
int MakeSlowAudio(const ImportCommandOptions& o, const std::filesystem::path& clip,
                  const std::string& lesson, std::vector<ImportedSentence>& sentences,
                  std::ostream& err);

// A file name stem from a lesson's name: letters, digits, '-', '_' and '.'; others become '_'.
std::string SafeFileStem(const std::string& name);

extern const char* const kImportUsage;

}  // namespace orvane
