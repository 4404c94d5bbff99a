#include "SimImage.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#define STBI_ONLY_BMP
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_GIF
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wshadow"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include "util/FileRead.h"

namespace orvane {
namespace {

std::uint32_t Le32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

// stb_image 2.27 writes past its Huffman tables when a JPEG's DHT segment declares more than 256
// codes (later versions refuse it). The segments are walked the way stb reads them (bytes past
// the end count as 0) and such a file is refused before stb sees it.
bool JpegHuffmanTablesFit(const std::vector<unsigned char>& b) {
    // stb takes any file that starts with a marker (fill bytes before the SOI included).
    if (b.empty() || b[0] != 0xFF) return true;
    auto at = [&](std::size_t i) -> unsigned { return i < b.size() ? b[i] : 0u; };
    std::size_t i = 0;
    while (i + 1 < b.size()) {
        const unsigned marker = b[i + 1];
        // Anything but a marker (entropy-coded data, stuffed bytes, fill, restarts) is passed.
        if (b[i] != 0xFF || marker == 0x00 || marker == 0xFF ||
            (marker >= 0xD0 && marker <= 0xD8)) {
            ++i;
            continue;
        }
        if (marker == 0xD9) return true;
        const long length = long(at(i + 2) << 8 | at(i + 3));
        if (marker != 0xC4) {
            i += 2 + std::size_t(length);
            continue;
        }
        long left = length - 2;
        std::size_t p = i + 4;
        while (left > 0) {
            long codes = 0;
            for (std::size_t k = 1; k <= 16; ++k) codes += at(p + k);
            if (codes > 256) return false;
            p += 17 + std::size_t(codes);
            left -= 17 + codes;
        }
        i = p;
    }
    return true;
}

}  // namespace

PicturePtr DecodePictureFile(const std::string& path, int maxSide, long long maxPixels) {
    std::string file;
    if (FileFault fault = ReadCappedFile(path, kMaxPictureFileBytes, file);
        fault != FileFault::None)
        throw ToolError("Cannot read picture " + path + ": " +
                        FileFaultText(fault, kMaxPictureFileBytes));
    if (file.empty()) throw ToolError("Cannot read picture " + path + ": the file is empty");
    const std::vector<unsigned char> bytes(file.begin(), file.end());
    file = std::string();
    if (bytes.size() > std::size_t(INT32_MAX)) throw ToolError("Picture too large: " + path);
    // Before stb reads even the header (its size query reads the tables too).
    if (!JpegHuffmanTablesFit(bytes))
        throw ToolError("Cannot decode picture " + path + ": bad DHT");
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels))
        throw ToolError("Not a picture: " + path);
    if (w <= 0 || h <= 0 || w > maxSide || h > maxSide || (long long)w * h > maxPixels)
        throw ToolError("Picture too large: " + path);
    unsigned char* data =
        stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels, 4);
    if (!data) throw ToolError("Cannot decode picture " + path + ": " + stbi_failure_reason());
    std::vector<std::uint32_t> pixels(std::size_t(w) * std::size_t(h));
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const unsigned char* p = data + 4 * i;
        pixels[i] =
            std::uint32_t(p[3]) << 24 | std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
    }
    stbi_image_free(data);
    auto picture = std::make_shared<Picture>(w, h, std::move(pixels));
    picture->source = path;
    return picture;
}

std::optional<double> WavDurationSeconds(const std::string& path) {
    std::ifstream in;
    if (OpenRegularFile(path, in) != FileFault::None) return std::nullopt;
    unsigned char header[12];
    if (!in.read(reinterpret_cast<char*>(header), 12)) return std::nullopt;
    if (std::memcmp(header, "RIFF", 4) != 0 || std::memcmp(header + 8, "WAVE", 4) != 0)
        return std::nullopt;
    std::uint32_t byteRate = 0;
    for (int chunks = 0; chunks < 64; ++chunks) {
        unsigned char chunk[8];
        if (!in.read(reinterpret_cast<char*>(chunk), 8)) return std::nullopt;
        std::uint32_t size = Le32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return std::nullopt;
            byteRate = Le32(fmt + 8);
            in.seekg(std::streamoff(size - 16 + (size & 1)), std::ios::cur);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (byteRate == 0) return std::nullopt;
            return double(size) / double(byteRate);
        } else {
            in.seekg(std::streamoff(size) + (size & 1), std::ios::cur);
        }
        if (!in) return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace orvane
