/*
 * Checks that a WAV's bytes and the same bytes in a file give the same sound data and length, or
 * are both refused, and that the PCM header written has the exact bytes expected. The cases join
 * written headers and chunks built by hand, and pass through one temporary file, rewritten for
 * each.
 */
#include "authoring/WavInfo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace orvane {
namespace {

// The low n bytes of v, lowest first, as RIFF stores its numbers: Le(436, 4) gives B4 01 00 00.
std::string Le(std::uint32_t v, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += char((v >> (8 * i)) & 0xFF);
    return s;
}

// The file reader reads only chunk headers; it must tell what the reader of the whole bytes
// tells, for good files and bad.
TEST(Wav, TheFileReaderAndTheBytesReaderAgree) {
    // PCM, mono, 8000 Hz, 16 bits: 16000 bytes a second, so 4 bytes of data last 0.00025 s.
    const std::string fmt = "fmt " + Le(16, 4) + Le(1, 2) + Le(1, 2) + Le(8000, 4) + Le(16000, 4) +
                            Le(2, 2) + Le(16, 2);
    // Length follows the bytes present: "cut off" declares 16000 but holds 8000, so 0.5 s. A chunk
    // of odd size is followed by a pad byte, the '\0' after "abc".
    const struct {
        const char* name;
        std::string bytes;
        double seconds;  // < 0: not a WAV
    } cases[] = {
        {"written", PcmWavHeader(8000, 1, 16000) + std::string(16000, '\0'), 1.0},
        {"cut off", PcmWavHeader(8000, 1, 16000) + std::string(8000, '\0'), 0.5},
        {"odd chunk first",
         "RIFF" + Le(0, 4) + "WAVELIST" + Le(3, 4) + "abc" + '\0' + fmt + "data" + Le(4, 4) +
             "abcd",
         0.00025},
        {"no fmt", "RIFF" + Le(0, 4) + "WAVEdata" + Le(4, 4) + "abcd", -1},
        {"short fmt", "RIFF" + Le(0, 4) + "WAVEfmt " + Le(8, 4) + "12345678", -1},
        {"no data", "RIFF" + Le(0, 4) + "WAVE" + fmt, -1},
        {"chunk past the end", "RIFF" + Le(0, 4) + "WAVEJUNK" + Le(1000, 4) + fmt, -1},
        {"not RIFF", "RIFX" + Le(0, 4) + "WAVE" + fmt, -1},
        {"empty", "", -1},
    };
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "orvane-wav.wav";
    for (const auto& c : cases) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // it is read.
        std::ofstream(file, std::ios::binary) << c.bytes;
        const auto fromBytes = ParseWavHeader(c.bytes);
        const auto fromFile = ReadWavInfo(file);
        ASSERT_EQ(bool(fromBytes), c.seconds >= 0) << c.name;
        ASSERT_EQ(bool(fromFile), c.seconds >= 0) << c.name;
        if (!fromBytes) continue;
        EXPECT_DOUBLE_EQ(fromBytes->Seconds(), c.seconds) << c.name;
        EXPECT_EQ(fromFile->dataBytes, fromBytes->dataBytes) << c.name;
        EXPECT_EQ(fromFile->dataOffset, fromBytes->dataOffset) << c.name;
        EXPECT_EQ(fromFile->sampleRate, 8000u) << c.name;
    }
    std::filesystem::remove(file);
    EXPECT_FALSE(ReadWavInfo(file));
    EXPECT_FALSE(ReadWavInfo(std::filesystem::temp_directory_path()));
}

TEST(Wav, TheWrittenHeaderIsTheCanonicalPcmOne) {
    const std::string h = PcmWavHeader(44100, 2, 400);
    // The RIFF size is 36 header bytes plus 400 of data; 176400 is 44100 frames of 4 bytes.
    EXPECT_EQ(h, "RIFF" + Le(436, 4) + "WAVEfmt " + Le(16, 4) + Le(1, 2) + Le(2, 2) + Le(44100, 4) +
                     Le(176400, 4) + Le(4, 2) + Le(16, 2) + "data" + Le(400, 4));
}

}  // namespace
}  // namespace orvane
