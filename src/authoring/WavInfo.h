// RIFF/WAVE sound files: the header reader (enough to tell a file's format and duration) and
// the header writer of the 16-bit PCM files the recorders make.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace orvane {

struct WavInfo {
    std::uint16_t formatTag = 0;  // 1 PCM, 3 IEEE float, 0xFFFE extensible
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;  // frames per second
    std::uint32_t byteRate = 0;    // bytes per second, as the header says
    std::uint16_t blockAlign = 0;  // bytes per frame
    std::uint16_t bitsPerSample = 0;
    std::uint64_t dataBytes = 0;   // size of the data chunk, cut to what the file holds
    std::uint64_t dataOffset = 0;  // where the data chunk's samples begin in the bytes
    double Seconds() const { return byteRate ? double(dataBytes) / byteRate : 0.0; }
};

// The header of the bytes of a WAV file, or nullopt when they are not one: no "RIFF"/"WAVE",
// no "fmt " chunk before the "data" chunk, or a zero rate or frame size. A data chunk that
// says it is longer than the file (as a writer that was cut off, or one that streams, leaves
// it) counts only the bytes that are there.
std::optional<WavInfo> ParseWavHeader(std::string_view bytes);

// The same for a file, reading only the chunk headers; nullopt also when it is not a regular
// file or cannot be read.
std::optional<WavInfo> ReadWavInfo(const std::filesystem::path& file);

// The 44 bytes that begin a PCM WAV file of dataBytes bytes of samples: "RIFF", "fmt " (16-bit
// samples unless told), "data".
std::string PcmWavHeader(std::uint32_t sampleRate, std::uint16_t channels, std::uint32_t dataBytes,
                         std::uint16_t bitsPerSample = 16);

}  // namespace orvane
