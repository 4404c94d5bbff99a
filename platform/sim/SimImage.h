// File decoding for the simulated controls: pictures through stb_image, WAV durations.
#pragma once

#include <optional>
#include <string>

#include "controls/Types.h"

namespace orvane {

// Decodes a BMP, PNG, JPEG or GIF (first frame) file into a picture whose source is path.
// Throws ToolError when the file cannot be read or decoded, when it is not a regular file or is
// larger than kMaxPictureFileBytes (util/FileRead.h), or
// when its header declares more than maxSide pixels a side or maxPixels pixels in all (checked
// before any pixel is decoded).
PicturePtr DecodePictureFile(const std::string& path, int maxSide, long long maxPixels);

// The duration in seconds of a RIFF/WAVE file (authoring/WavInfo.h: the data it holds over the
// byte rate), or nullopt when the file is not a WAV file it can read.
std::optional<double> WavDurationSeconds(const std::string& path);

}  // namespace orvane
