// orvane-import: a lesson script from an SRT or WebVTT file.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "authoring/LessonWriter.h"

namespace orvane {

// Exit statuses: written; the slow-speech files could not be made (nothing written); the
// arguments, the subtitle file or the course could not be read.
enum : int { ImportDone = 0, ImportSlowAudioFailed = 1, ImportUnreadable = 2 };

struct ImportCommandOptions {
    std::string subtitles;          // the SRT or WebVTT file
    std::string output;             // empty: stdout
    std::string course;             // a course folder: its TimeFormat, video and audio folders
    std::optional<int> timeFormat;  // --time-format 0|1, before the course's
    ImportOptions import;           // --speaker, --join
    std::string video;              // the VIDEO line; empty: the subtitle file's name + clip
    std::string clipExtension = ".webm";
    std::string lesson;        // names the slow files; empty: -o's name, else the subtitles'
    std::string slowAudioDir;  // empty: no slow-speech files
    double speed = 0.7;
    std::string clipFile;  // where the clip's sound is read; empty: found from VIDEO
    std::string tool;      // "ffmpeg", "sox" or empty (ffmpeg, else sox)
    bool force = false;    // replace slow files that are there already
};

// The options of a command line (without the program name), or nullopt with a message.
std::optional<ImportCommandOptions> ParseImportArguments(const std::vector<std::string>& args,
                                                         std::string& error);

// The whole command. The script goes to out when no -o is given; warnings ("FILE:LINE:
// warning: ...") and errors go to err.
int RunImportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

extern const char* const kImportUsage;

}  // namespace orvane
