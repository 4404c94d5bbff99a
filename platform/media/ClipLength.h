// A clip's length as its container tells it, read with libavformat.
#pragma once

#include <optional>
#include <string>

namespace orvane {

// The duration in seconds of a media file (any container libavformat reads: WebM, MP4, Ogg,
// WAV...), or nothing when it is not a regular file, is not media libavformat recognises, or
// tells no finite duration. The file is opened as a local file only (no protocol, whatever its
// name), and nothing is logged.
std::optional<double> ClipDurationSeconds(const std::string& path);

}  // namespace orvane
