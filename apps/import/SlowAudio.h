// Slow-speech files cut from a clip's sound with ffmpeg or sox, run as programs (an argument
// list, never a shell).
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace orvane {

// The full path of an executable program found in the folders of $PATH, or nullopt.
std::optional<std::filesystem::path> FindProgram(const std::string& name);

// Runs argv[0] (looked up in $PATH) with the arguments argv, stdin from /dev/null, stdout and
// stderr shared with ours, and waits for it. The exit status, or -1 with why in error when it
// could not be started or did not exit normally.
int RunProgram(const std::vector<std::string>& argv, std::string& error);

enum class SlowAudioTool { Ffmpeg, Sox };

// The tool to use: the one asked for ("ffmpeg" or "sox") when it is installed, else (asked
// for nothing) ffmpeg, else sox. nullopt with a message for the author when there is none.
std::optional<SlowAudioTool> ChooseSlowAudioTool(const std::string& wanted, std::string& error);

// The argument list that writes the span [startMs, startMs + spanMs) of clip's sound, slowed
// to speed (0.5 to 0.9) without changing its pitch, as a 16-bit PCM mono WAV file out. Both
// files are passed as absolute paths (ffmpeg's with the file: protocol, the only one it may
// open), so whatever their names hold, each tool reads and writes exactly those files.
std::vector<std::string> SlowAudioCommand(SlowAudioTool tool, const std::filesystem::path& clip,
                                          std::int64_t startMs, std::int64_t spanMs, double speed,
                                          const std::filesystem::path& out);

// Makes one slow file: runs the tool into a part file next to out, checks that the result is
// a WAV file, then renames it to out. False with a message (and no file left) when it fails.
bool MakeSlowAudioFile(SlowAudioTool tool, const std::filesystem::path& clip, std::int64_t startMs,
                       std::int64_t spanMs, double speed, const std::filesystem::path& out,
                       std::string& error);

}  // namespace orvane
