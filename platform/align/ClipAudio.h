// A clip's sound as the recogniser hears it: 16 kHz, mono, 16-bit, decoded in-process from
// any file FFmpeg's libraries read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvane {

struct ClipSound {
    static constexpr int kRate = 16000;
    std::vector<std::int16_t> samples;  // kRate a second, from the clip's position 0
    std::int64_t lengthMs() const { return std::int64_t(samples.size()) * 1000 / kRate; }
};

// The first sound stream of the file, resampled and mixed down. A stream that starts late
// (its first frame's timestamp over 0) is led by as much silence, so that sample positions
// are clip positions. nullopt with a message when the file cannot be read or has no sound.
std::optional<ClipSound> DecodeClipSound(const std::string& path, std::string& error);

}  // namespace orvane
