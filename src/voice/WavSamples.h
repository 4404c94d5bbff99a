// The samples of a WAV file as one channel of floats, for the voice analysis.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

struct MonoSound {
    std::uint32_t sampleRate = 0;  // frames per second
    std::vector<float> samples;    // one per frame, the channels averaged, full scale +-1
    double Seconds() const { return sampleRate ? double(samples.size()) / sampleRate : 0.0; }
};

// Decodes the bytes of a WAV file: integer PCM of 8, 16, 24 or 32 bits and IEEE float of 32 or
// 64 bits, plain or extensible, any number of channels (averaged); a float sample that is NaN,
// infinite or beyond a float's range reads as 0. Returns false with a reason
// an author can act on ("not a WAV file", "24-bit float samples are not supported", ...).
// A data chunk cut short keeps the whole frames that are there.
bool DecodeWav(std::string_view bytes, MonoSound& out, std::string& error);

// Reads and decodes a file. Only a regular file of at most maxBytes is read; anything else
// (missing, a folder, a device, a FIFO, too large) is refused with its reason.
bool ReadWavFile(const std::filesystem::path& file, MonoSound& out, std::string& error,
                 std::uint64_t maxBytes = 512ull << 20);

}  // namespace orvane
