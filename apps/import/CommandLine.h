// The command-line options orvane-import and orvane-align share, read alike: the same
// spelling, the same checks, the same messages.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace orvane {

// The options both commands have.
struct CourseCommandOptions {
    std::string output;               // -o FILE, --output FILE; empty or "-": standard output
    std::string course;               // --course DIR: its TimeFormat, video and audio folders
    std::optional<int> timeFormat;    // --time-format 0|1, before the course's
    std::string speaker = "Speaker";  // --speaker NAME (not blank): before any name is given
    std::string video;                // --video NAME: the VIDEO line
    std::string slowAudioDir;         // --slow-audio DIR; empty: no slow-speech files
    double speed = 0.7;               // --speed X, 0.5 to 0.9: of the slow copies
    std::string tool;                 // --tool NAME: the program that cuts and slows
    std::string lesson;               // --lesson NAME: names the slow files
    bool force = false;               // --force: replace files that are there already
    bool help = false;                // -h, --help: the usage on the standard output, no more
};

enum class OptionRead {
    Taken,      // the option (and its value) was read; `at` is on the last word used
    NotShared,  // not one of the shared options: the command reads it itself
    Failed,     // a shared option without a value or with a bad one; `error` says which
};

// Reads the option at args[at] into `into` when it is one of the shared ones.
OptionRead ReadSharedOption(const std::vector<std::string>& args, std::size_t& at,
                            CourseCommandOptions& into, std::string& error);

// The value after the option at args[at], moving `at` onto it; false with "OPTION needs a
// value" when the line ends there.
bool TakeOptionValue(const std::vector<std::string>& args, std::size_t& at, std::string& into,
                     std::string& error);

}  // namespace orvane
