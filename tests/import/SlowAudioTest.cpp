// The slow-speech step on a clip made at test time (espeak-ng speech, in a WebM by ffmpeg):
// each sentence's file lasts its span divided by the speed, read with the importer's own WAV
// header reader.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "Import.h"
#include "SlowAudio.h"
#include "authoring/WavInfo.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

// Runs the importer's slow-speech step in this process and measures the WAV files it leaves. The
// fixture prepares speech, a subtitle file and, if ffmpeg is there, a clip, in a folder named
// after the running test; the tests then go through Import, which returns the status and both
// output texts. Which clip and tool can be used depends on the machine, so test bodies ask
// FindProgram again. Two tests stand apart from the fixture: one hides all programs by changing
// PATH, the other feeds hand-built bytes to ParseWavHeader.
fs::path Scratch(const std::string& name) {
    fs::path dir = fs::path(ORVANE_BINARY_DIR) / "tests/slow-audio" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

void WriteFile(const fs::path& p, const std::string& text) {
    std::ofstream(p) << text;
}

// Both texts are replaced, not added to, so the same two strings can serve several runs in a row.
int Import(const std::vector<std::string>& args, std::string& out, std::string& err) {
    std::ostringstream o, e;
    int status = RunImportCommand(args, o, e);
    out = o.str();
    err = e.str();
    return status;
}

// Two sentences with a gap, inside the first three seconds of the speech.
const char* kSrt =
    "1\n00:00:00,200 --> 00:00:01,000\nANNA: Hello there.\n\n"
    "2\n00:00:01,300 --> 00:00:02,500\nBEN: How are you?\n";

// Needs espeak-ng and at least one of ffmpeg and sox. clip.webm is made only with ffmpeg, so a
// test that may run with sox alone has to fall back on speech.wav.
class SlowAudio : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!FindProgram("ffmpeg") && !FindProgram("sox")) {
            GTEST_SKIP() << "neither ffmpeg nor sox is installed: the slow-speech step cannot run";
        }
        if (!FindProgram("espeak-ng")) GTEST_SKIP() << "espeak-ng is not installed: no speech";
        dir_ = Scratch(::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::string error;
        ASSERT_EQ(RunProgram({"espeak-ng", "-w", (dir_ / "speech.wav").string(),
                              "Hello there. How are you? I am fine, thank you."},
                             error),
                  0)
            << error;
        if (FindProgram("ffmpeg")) {
            // The blue picture has no end of its own; -shortest stops the clip when the speech
            // ends.
            ASSERT_EQ(RunProgram({"ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-f", "lavfi",
                                  "-i", "color=c=blue:s=64x48:r=10", "-i",
                                  (dir_ / "speech.wav").string(), "-shortest", "-c:v", "libvpx",
                                  "-c:a", "libvorbis", (dir_ / "clip.webm").string()},
                                 error),
                      0)
                << error;
        }
        WriteFile(dir_ / "clip.srt", kSrt);
    }
    fs::path dir_;
};

TEST_F(SlowAudio, EachFileLastsItsSpanOverTheSpeed) {
    struct Case {
        const char* tool;
        const char* clip;
        const char* speed;
    } cases[] = {{"ffmpeg", "clip.webm", "0.7"},
                 {"ffmpeg", "clip.webm", "0.5"},
                 {"sox", "speech.wav", "0.9"}};
    int ran = 0;
    for (const Case& c : cases) {
        if (!FindProgram(c.tool)) continue;
        ++ran;
        // A folder for each row, such as ffmpeg0.7: the rows make files of the same names, and the
        // second ffmpeg row would be refused if it found those of the first.
        fs::path audio = dir_ / (std::string(c.tool) + c.speed);
        std::string out, err;
        int status = Import(
            {(dir_ / "clip.srt").string(), "--slow-audio", audio.string(), "--clip-file",
             (dir_ / c.clip).string(), "--tool", c.tool, "--speed", c.speed, "--lesson", "scene 1"},
            out, err);
        ASSERT_EQ(status, ImportDone) << err;
        // The lesson name "scene 1" becomes scene_1 in the file names, and SLOWAUDIO must come
        // directly after its own sentence's AVEND.
        EXPECT_NE(out.find("AVEND 1\nSLOWAUDIO scene_1-slow-01.wav\n"), std::string::npos) << out;
        EXPECT_NE(out.find("AVEND 2.5\nSLOWAUDIO scene_1-slow-02.wav\n"), std::string::npos);
        double speed = std::atof(c.speed);
        // The cue lengths in kSrt: 1.0 - 0.2 and 2.5 - 1.3 seconds. At speed 0.5 the files should
        // last 1.6 and 2.4 seconds.
        const double spans[] = {0.8, 1.2};
        for (int k = 0; k < 2; ++k) {
            fs::path file = audio / ("scene_1-slow-0" + std::to_string(k + 1) + ".wav");
            auto info = ReadWavInfo(file);
            ASSERT_TRUE(info) << file;
            EXPECT_EQ(info->channels, 1);
            EXPECT_EQ(info->bitsPerSample, 16);
            EXPECT_NEAR(info->Seconds(), spans[k] / speed, 0.02) << c.tool << " " << file;
        }
        // The name used while a file is being made must not remain after success.
        EXPECT_FALSE(fs::exists(audio / "scene_1-slow-01.wav.part"));
    }
    if (ran == 0) GTEST_SKIP() << "no tool of the table is installed";
}

TEST_F(SlowAudio, FilesThereAlreadyAreKeptUnlessForced) {
    fs::path audio = dir_ / "audio";
    fs::create_directories(audio);
    // Only the second sentence's file is in the way, so the test can also see what happens to the
    // first.
    WriteFile(audio / "clip-slow-02.wav", "mine");
    std::string clip = (dir_ / (FindProgram("ffmpeg") ? "clip.webm" : "speech.wav")).string();
    std::string out, err;
    // Without --lesson the files are named clip-slow-NN even when the sound is speech.wav, so the
    // prefix does not come from --clip-file.
    std::vector<std::string> args{(dir_ / "clip.srt").string(), "--slow-audio", audio.string(),
                                  "--clip-file", clip};
    EXPECT_EQ(Import(args, out, err), ImportSlowAudioFailed);
    EXPECT_NE(err.find("clip-slow-02.wav is there already (--force replaces it)"),
              std::string::npos)
        << err;
    EXPECT_EQ(out, "");
    // One clash refuses the whole run: no file is left for the sentence that had none.
    EXPECT_FALSE(fs::exists(audio / "clip-slow-01.wav"));
    std::ifstream mine(audio / "clip-slow-02.wav");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(mine), {}), "mine");

    args.push_back("--force");
    EXPECT_EQ(Import(args, out, err), ImportDone) << err;
    EXPECT_TRUE(ReadWavInfo(audio / "clip-slow-02.wav"));
}

// With a course, SLOWAUDIO names files of its audio folder: files made elsewhere are said to
// be where the lesson does not look.
TEST_F(SlowAudio, FilesOutsideTheCoursesAudioFolderAreAWarning) {
    const fs::path course = dir_ / "course";
    fs::create_directories(course / "video");
    fs::copy_file(dir_ / (FindProgram("ffmpeg") ? "clip.webm" : "speech.wav"),
                  course / "video/clip.webm");
    for (const fs::path& audio : {dir_ / "elsewhere", course / "audio"}) {
        std::string out, err;
        // Neither audio folder exists yet, so the step has to create it. The folder outside the
        // course costs a warning only; the status is ImportDone for both.
        EXPECT_EQ(Import({(dir_ / "clip.srt").string(), "--course", course.string(), "--video",
                          "clip.webm", "--slow-audio", audio.string()},
                         out, err),
                  ImportDone)
            << err;
        const bool warned =
            err.find("warning: the slow-speech files go to " + audio.string() +
                     ", but the lesson looks for them in the course's folder") != std::string::npos;
        EXPECT_EQ(warned, audio.filename() == "elsewhere") << err;
    }
}

// Not a fixture of the class: it needs no tool at all.
TEST(SlowAudioTools, NeitherInstalledIsSaidClearlyAndNothingIsWritten) {
    fs::path dir = Scratch("no-tools");
    WriteFile(dir / "clip.srt", kSrt);
    const char* old = std::getenv("PATH");
    // Copied before setenv, which may invalidate the pointer getenv returned.
    std::string saved = old ? old : "";
    // empty-bin is never created, so a search of PATH finds no program.
    setenv("PATH", (dir / "empty-bin").c_str(), 1);
    std::string out, err;
    int status = Import({(dir / "clip.srt").string(), "--slow-audio", (dir / "audio").string(),
                         "-o", (dir / "lesson.txt").string()},
                        out, err);
    // Put back before anything is checked, since later tests in this process look for their tools
    // through PATH.
    setenv("PATH", saved.c_str(), 1);
    EXPECT_EQ(status, ImportSlowAudioFailed);
    EXPECT_NE(err.find("neither ffmpeg nor sox is installed"), std::string::npos) << err;
    // The sound step's failure must also hold back the lesson script asked for with -o.
    EXPECT_FALSE(fs::exists(dir / "lesson.txt"));
}

TEST(WavHeader, ChunksBeforeTheDataAndAShortDataChunk) {
    // Lowest byte first, as WAV stores numbers: 8000 is 0x1F40 and becomes 40 1F 00 00.
    auto le32 = [](std::uint32_t v) {
        return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    };
    auto le16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    // PCM, one channel, 8000 samples and 16000 bytes a second, 2 bytes a frame, 16 bits: 16 bytes
    // together, the size given for the "fmt " chunk below.
    std::string fmt = le16(1) + le16(1) + le32(8000) + le32(16000) + le16(2) + le16(16);
    // The LIST chunk has an odd length, 3, so a padding byte follows that its size does not count;
    // a reader that skipped just 3 bytes would miss the start of "fmt ".
    std::string wav = "RIFF" + le32(0) + "WAVE" + "LIST" + le32(3) + "abc" + '\0' + "fmt " +
                      le32(16) + fmt + "data" + le32(0xFFFFFFFF) + std::string(8000, '\0');
    auto info = ParseWavHeader(wav);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->sampleRate, 8000u);
    EXPECT_EQ(info->dataBytes, 8000u);  // the chunk says more than the file holds
    // 8000 bytes at 16000 bytes a second.
    EXPECT_DOUBLE_EQ(info->Seconds(), 0.5);

    // Sound data with no "fmt " chunk before it cannot be given a length, so nothing is returned.
    EXPECT_FALSE(ParseWavHeader("RIFF" + le32(0) + "WAVE" + "data" + le32(4) + "abcd"));
    EXPECT_FALSE(ParseWavHeader("RIFF" + le32(0) + "WAVE" + "fmt " + le32(16) +
                                std::string(16, '\0') + "data" + le32(0)));  // rate 0
    EXPECT_FALSE(ParseWavHeader("RIFX"));
    EXPECT_FALSE(ParseWavHeader(""));
}

}  // namespace
}  // namespace orvane
