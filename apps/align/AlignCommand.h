// orvane-align: a timed lesson script from a clip and its plain transcript, offline.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "CommandLine.h"

namespace orvane {

// Exit statuses: written without doubts; written, with warnings about doubtful sentences;
// nothing written (the arguments, the clip, the transcript, the model or the course could
// not be read, the script is there already, or the slow-speech files could not be made).
enum : int { AlignDone = 0, AlignWarned = 1, AlignCannotRun = 2 };

struct AlignCommandOptions : CourseCommandOptions {
    // Of the shared options: course gives its TimeFormat and where VIDEO is looked for; video
    // empty means the clip's file name; force replaces the script and the slow files.
    std::string clip, transcript;
    std::string model;     // empty: the packaged US English model
    bool verbose = false;  // every sentence's times and confidence on the standard error
};

std::optional<AlignCommandOptions> ParseAlignArguments(const std::vector<std::string>& args,
                                                       std::string& error);

// The whole command. The script goes to out without -o; warnings ("TRANSCRIPT:LINE: warning:
// ...") and errors go to err.
int RunAlignCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

extern const char* const kAlignUsage;

}  // namespace orvane
