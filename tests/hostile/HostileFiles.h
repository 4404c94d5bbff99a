// Small real files for the hostile-course tests and the fuzz targets, made in memory.
#pragma once

#include <fstream>
#include <string>

namespace orvane::fuzz {

inline std::string Le16(unsigned v) {
    return {char(v & 0xFF), char((v >> 8) & 0xFF)};
}
inline std::string Le32(unsigned v) {
    return Le16(v & 0xFFFF) + Le16(v >> 16);
}

// A mono 8 kHz 16-bit WAV of the given seconds.
inline std::string Wav(double seconds) {
    unsigned data = unsigned(seconds * 16000) & ~1u;
    return "RIFF" + Le32(36 + data) + "WAVEfmt " + Le32(16) + Le16(1) + Le16(1) + Le32(8000) +
           Le32(16000) + Le16(2) + Le16(16) + "data" + Le32(data) + std::string(data, '\0');
}

// A 2 x 2 24-bit BMP.
inline std::string Bmp() {
    std::string pixels;
    for (int row = 0; row < 2; ++row) pixels += std::string("\x10\x20\x30\x40\x50\x60\0\0", 8);
    return "BM" + Le32(54 + unsigned(pixels.size())) + Le32(0) + Le32(54) + Le32(40) + Le32(2) +
           Le32(2) + Le16(1) + Le16(24) + Le32(0) + Le32(unsigned(pixels.size())) + Le32(2835) +
           Le32(2835) + Le32(0) + Le32(0) + pixels;
}

// A BMP header that declares width x height 24-bit pixels and holds none of them.
inline std::string BmpHeaderOnly(unsigned width, unsigned height) {
    const unsigned data = width * 3 * height;
    return "BM" + Le32(54 + data) + Le32(0) + Le32(54) + Le32(40) + Le32(width) + Le32(height) +
           Le16(1) + Le16(24) + Le32(0) + Le32(data) + Le32(2835) + Le32(2835) + Le32(0) + Le32(0);
}

inline void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace orvane::fuzz
