/*
 * Reads and writes RIFF/WAVE headers. Both readers hand the same chunk walker a callback that
 * fetches n bytes at an offset, from memory or from a stream, so the format rules live in one
 * place. The walker checks the 12-byte file header, then steps from chunk to chunk until it meets
 * the samples. The writer appends its fields in file order through little-endian helpers.
 */
#include "authoring/WavInfo.h"

#include <fstream>
#include <system_error>

#include "util/FileRead.h"

namespace orvane {
namespace {

std::uint32_t U32(std::string_view b, std::size_t at) {
    // Going through unsigned char keeps bytes of 0x80 and up from sign-extending over the higher
    // bits.
    auto u = [&](std::size_t k) { return std::uint32_t(static_cast<unsigned char>(b[at + k])); };
    return u(0) | u(1) << 8 | u(2) << 16 | u(3) << 24;
}
std::uint16_t U16(std::string_view b, std::size_t at) {
    return std::uint16_t(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1])
                                                                 << 8);
}

void Put16(std::string& out, std::uint32_t v) {
    out += char(v & 0xFF);
    out += char((v >> 8) & 0xFF);
}
void Put32(std::string& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// Walks the chunks of `total` bytes, which read(offset, n, out) gives n at a time (false when
// they are not there), so that a file needs only its chunk headers read.
template <typename Read>
std::optional<WavInfo> WalkChunks(std::uint64_t total, Read read) {
    std::string b;
    if (total < 12 || !read(0, 12, b) || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE")
        return std::nullopt;
    WavInfo info;
    bool haveFormat = false;
    std::uint64_t at = 12;
    // at never passes total, and 8 more bytes fit here, so the subtraction that gives left cannot
    // wrap.
    while (at + 8 <= total) {
        if (!read(at, 8, b)) return std::nullopt;
        const std::string id = b.substr(0, 4);
        const std::uint64_t size = U32(b, 4);
        const std::uint64_t body = at + 8;
        const std::uint64_t left = total - body;
        if (id == "fmt ") {
            // The first 16 bytes are enough; the step to the next chunk passes over whatever a
            // longer format chunk adds.
            if (size < 16 || left < 16 || !read(body, 16, b)) return std::nullopt;
            info.formatTag = U16(b, 0);
            info.channels = U16(b, 2);
            info.sampleRate = U32(b, 4);
            info.byteRate = U32(b, 8);
            info.blockAlign = U16(b, 12);
            info.bitsPerSample = U16(b, 14);
            if (info.sampleRate == 0 || info.byteRate == 0 || info.blockAlign == 0) {
                return std::nullopt;
            }
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) return std::nullopt;
            // A chunk that claims 1000 bytes when 600 are left counts as 600.
            info.dataBytes = size < left ? size : left;
            info.dataOffset = body;
            return info;
        }
        // Chunks are padded to an even size.
        const std::uint64_t next = body + size + (size & 1);
        if (next > total) break;
        at = next;
    }
    return std::nullopt;
}

}  // namespace

std::optional<WavInfo> ParseWavHeader(std::string_view bytes) {
    return WalkChunks(bytes.size(), [&](std::uint64_t at, std::size_t n, std::string& out) {
        // substr shortens at the end of the bytes, so the size check turns a short read into
        // false. It would throw for an offset past the end, but the walker checks its offsets
        // against total first.
        out.assign(bytes.substr(std::size_t(at), n));
        return out.size() == n;
    });
}

std::optional<WavInfo> ReadWavInfo(const std::filesystem::path& file) {
    std::ifstream in;
    if (OpenRegularFile(file, in) != FileFault::None) return std::nullopt;
    std::error_code ec;
    const std::uintmax_t total = std::filesystem::file_size(file, ec);
    if (ec) return std::nullopt;
    return WalkChunks(total, [&](std::uint64_t at, std::size_t n, std::string& out) {
        out.resize(n);
        in.clear();
        return bool(in.seekg(std::streamoff(at)) && in.read(out.data(), std::streamsize(n)));
    });
}

std::string PcmWavHeader(std::uint32_t sampleRate, std::uint16_t channels, std::uint32_t dataBytes,
                         std::uint16_t bitsPerSample) {
    // 16-bit stereo gives 2 * (16 / 8) = 4 bytes a frame, and at 44100 frames a second a byte rate
    // of 176400.
    const std::uint32_t frameBytes = std::uint32_t(channels) * (bitsPerSample / 8);
    std::string h = "RIFF";
    // The RIFF size leaves out its own 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for
    // the data chunk's header make the 36.
    Put32(h, 36 + dataBytes);
    h += "WAVEfmt ";
    Put32(h, 16);
    Put16(h, 1);  // PCM
    Put16(h, channels);
    Put32(h, sampleRate);
    Put32(h, sampleRate * frameBytes);
    Put16(h, frameBytes);
    Put16(h, bitsPerSample);
    h += "data";
    Put32(h, dataBytes);
    return h;
}

}  // namespace orvane
