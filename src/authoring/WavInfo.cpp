#include "authoring/WavInfo.h"
#include "util/FileRead.h"

#include <fstream>
#include <iterator>
#include <string>

namespace orvane {
namespace {

std::uint32_t U32(std::string_view b, std::size_t at) {
    auto u = [&](std::size_t k) { return std::uint32_t(static_cast<unsigned char>(b[at + k])); };
    return u(0) | u(1) << 8 | u(2) << 16 | u(3) << 24;
}
std::uint16_t U16(std::string_view b, std::size_t at) {
    return std::uint16_t(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1])
                                                                 << 8);
}

}  // namespace

std::optional<WavInfo> ParseWavHeader(std::string_view bytes) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        return std::nullopt;
    }
    WavInfo info;
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        std::string_view id = bytes.substr(at, 4);
        std::uint64_t size = U32(bytes, at + 4);
        std::size_t body = at + 8;
        std::uint64_t left = bytes.size() - body;
        if (id == "fmt ") {
            if (size < 16 || left < 16) return std::nullopt;
            info.formatTag = U16(bytes, body);
            info.channels = U16(bytes, body + 2);
            info.sampleRate = U32(bytes, body + 4);
            info.byteRate = U32(bytes, body + 8);
            info.blockAlign = U16(bytes, body + 12);
            info.bitsPerSample = U16(bytes, body + 14);
            if (info.sampleRate == 0 || info.byteRate == 0 || info.blockAlign == 0) {
                return std::nullopt;
            }
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) return std::nullopt;
            info.dataBytes = size < left ? size : left;
            info.dataOffset = body;
            return info;
        }
        // Chunks are padded to an even size.
        std::uint64_t next = std::uint64_t(body) + size + (size & 1);
        if (next > bytes.size()) break;
        at = std::size_t(next);
    }
    return std::nullopt;
}

std::optional<WavInfo> ReadWavInfo(const std::filesystem::path& file) {
    std::ifstream in;
    if (OpenRegularFile(file, in) != FileFault::None) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ParseWavHeader(bytes);
}

}  // namespace orvane
