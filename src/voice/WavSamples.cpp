/*
 * Turns the bytes of a WAV file into one channel of floats. ReadWavFile checks the path and size,
 * loads the whole file into memory and passes it to DecodeWav. That takes the header's figures
 * from ParseWavHeader, settles the sample format, checks it against the frame size and averages
 * each frame's channels, read one by one through Sample. No state outlives a call; a failure comes
 * back as false with a reason, which ReadWavFile puts after the file's path.
 */
#include "voice/WavSamples.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <system_error>

#include "authoring/WavInfo.h"

namespace orvane {
namespace {

constexpr std::uint16_t kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;

// Little-endian whatever the machine's order. The casts keep a byte above 0x7F from being
// sign-extended into the other half. The caller makes sure at + 1 is inside b.
std::uint16_t U16(std::string_view b, std::size_t at) {
    return std::uint16_t(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1])
                                                                 << 8);
}

// The format tag of an extensible header sits at the start of its sub-format GUID.
std::uint16_t EffectiveFormat(std::string_view bytes, const WavInfo& info) {
    if (info.formatTag != kExtensible) return info.formatTag;
    // Find the fmt chunk again: its extension holds the sub-format after 8 bytes.
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string_view id = bytes.substr(at, 4);
        const std::uint32_t size =
            std::uint32_t(U16(bytes, at + 4)) | std::uint32_t(U16(bytes, at + 6)) << 16;
        // The GUID starts 24 bytes into the chunk's body, so at 8 + 24 = 32 from the chunk's
        // start. The 0 for a chunk too short is no supported format, so DecodeWav refuses the
        // file.
        if (id == "fmt ")
            return size >= 40 && at + 8 + 26 <= bytes.size() ? U16(bytes, at + 32) : 0;
        // Chunks start on even offsets: a body of 5 bytes moves the walk on by 8 + 5 + 1 = 14.
        at += 8 + std::size_t(size) + (size & 1);
    }
    return 0;
}

// Takes only the format and width pairs DecodeWav lets through; the switch's default therefore
// means 32 bits. p may be unaligned.
float Sample(const char* p, std::uint16_t format, std::uint16_t bits) {
    auto u = [p](int k) { return std::uint32_t(static_cast<unsigned char>(p[k])); };
    if (format == kFloat) {
        // A NaN or an infinity (or a double too large for a float) is no sound: it would turn
        // every level and figure computed from it into NaN.
        float f;
        if (bits == 32) {
            std::memcpy(&f, p, 4);
        } else {
            double d;
            std::memcpy(&d, p, 8);
            // The range is tested before the cast, as converting a double beyond a float's range
            // is undefined.
            f = std::isfinite(d) && std::fabs(d) <= 3.0e38 ? float(d) : 0.0f;
        }
        return std::isfinite(f) ? f : 0.0f;
    }
    switch (bits) {
        case 8:
            // 8-bit samples are unsigned with silence at 128: 0 gives -1, 255 gives about 0.992.
            return (float(u(0)) - 128.0f) / 128.0f;
        case 16:
            return float(std::int16_t(u(0) | u(1) << 8)) / 32768.0f;
        case 24: {
            // The three bytes go to the top of the word so that their sign bit is the word's; the
            // shift back down then extends it. FF FF FF becomes 0xFFFFFF00, then -1.
            std::int32_t v = std::int32_t(u(0) << 8 | u(1) << 16 | u(2) << 24) >> 8;
            return float(v) / 8388608.0f;
        }
        default:
            return float(double(std::int32_t(u(0) | u(1) << 8 | u(2) << 16 | u(3) << 24)) /
                         2147483648.0);
    }
}

}  // namespace

bool DecodeWav(std::string_view bytes, MonoSound& out, std::string& error) {
    out = {};
    const auto info = ParseWavHeader(bytes);
    if (!info) {
        error = "not a WAV file (no RIFF/WAVE header with a fmt and a data chunk)";
        return false;
    }
    const std::uint16_t format = EffectiveFormat(bytes, *info);
    const std::uint16_t bits = info->bitsPerSample;
    const bool pcm = format == kPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool real = format == kFloat && (bits == 32 || bits == 64);
    if (!pcm && !real) {
        error = std::to_string(bits) + "-bit " +
                (format == kFloat ? "float" : "format " + std::to_string(format)) +
                " samples are not supported (PCM or float WAV only)";
        return false;
    }
    const std::size_t width = bits / 8;
    const std::size_t channels = info->channels;
    // A frame may be wider than its samples; the surplus is skipped. Passing this also means
    // blockAlign is at least 1, which the division below needs.
    if (channels == 0 || info->blockAlign < width * channels) {
        error = "the WAV header's frame size does not fit its channels";
        return false;
    }
    // Rounds down: 1003 bytes in frames of 4 give 250 frames, and the last 3 bytes are dropped.
    const std::size_t frames = std::size_t(info->dataBytes / info->blockAlign);
    out.sampleRate = info->sampleRate;
    out.samples.resize(frames);
    const char* data = bytes.data() + info->dataOffset;
    for (std::size_t f = 0; f < frames; ++f) {
        const char* frame = data + f * info->blockAlign;
        double sum = 0;  // floats near their limit would overflow a float sum
        for (std::size_t c = 0; c < channels; ++c) sum += Sample(frame + c * width, format, bits);
        out.samples[f] = float(sum / double(channels));
    }
    return true;
}

bool ReadWavFile(const std::filesystem::path& file, MonoSound& out, std::string& error,
                 std::uint64_t maxBytes) {
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (ec || !std::filesystem::exists(status)) {
        error = file.string() + ": no such file";
        return false;
    }
    // Tested before the open, since opening a FIFO would wait for a writer.
    if (!std::filesystem::is_regular_file(status)) {
        error = file.string() + ": not a regular file";
        return false;
    }
    const auto size = std::filesystem::file_size(file, ec);
    // Checked before the buffer is allocated, so maxBytes also bounds the memory taken.
    if (ec || size > maxBytes) {
        error = file.string() + ": larger than " + std::to_string(maxBytes >> 20) + " MiB";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::string bytes(std::size_t(size), '\0');
    if (!in || !in.read(bytes.data(), std::streamsize(size))) {
        error = file.string() + ": cannot be read";
        return false;
    }
    if (!DecodeWav(bytes, out, error)) {
        error = file.string() + ": " + error;
        return false;
    }
    return true;
}

}  // namespace orvane
