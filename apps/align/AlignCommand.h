// orvane-align: a timed lesson script from a clip and its plain transcript, offline.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace orvane {

// Exit statuses: written without doubts; written, with warnings about doubtful sentences;
// nothing written (the arguments, the clip, the transcript, the model or the course could
// not be read, the script is there already, or the slow-speech files could not be made).
enum : int { AlignDone = 0, AlignWarned = 1, AlignCannotRun = 2 };

struct AlignCommandOptions {
    std::string clip, transcript;
    std::string output;             // empty or "-": standard output
    std::string model;              // empty: the packaged US English model
    std::string course;             // its TimeFormat, and where VIDEO is looked for
    std::optional<int> timeFormat;  // --time-format 0|1, before the course's
    std::string speaker = "Speaker";
    std::string video;  // the VIDEO line; empty: the clip's file name
    std::string slowAudioDir;
    double speed = 0.7;
    std::string tool, lesson;
    bool force = false;    // replace the script and slow files that are there already
    bool verbose = false;  // every sentence's times and confidence on the standard error
};

std::optional<AlignCommandOptions> ParseAlignArguments(const std::vector<std::string>& args,
                                                       std::string& error);

// The whole command. The script goes to out without -o; warnings ("TRANSCRIPT:LINE: warning:
// ...") and errors go to err.
int RunAlignCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

extern const char* const kAlignUsage;

}  // namespace orvane
