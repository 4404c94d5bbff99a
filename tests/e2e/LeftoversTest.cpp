// What the player leaves of the learner's voice: the real player records from a private sound
// server under xvfb-run, is killed or sent SIGTERM while it records, and is started again; and a
// temp folder that someone else could reach is refused. The player's temp folder is found
// where it puts it under the test's own $XDG_CACHE_HOME.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ProcessTest.h"
#include "SoundServer.h"

namespace {

using orvane::test::HaveCommand;
using orvane::test::Quote;
using orvane::test::ReadFile;
using orvane::test::Shell;
using orvane::test::WaitFor;

namespace fs = std::filesystem;
using nlohmann::json;

bool IsRecording(const fs::path& p, const char* ending) {
    const std::string name = p.filename().string();
    const std::string tail = ending;
    return name.size() == 32 + tail.size() && name.compare(32, tail.size(), tail) == 0 &&
           name.find_first_not_of("0123456789ABCDEF") == 32;
}

std::vector<fs::path> Recordings(const fs::path& folder, const char* ending) {
    std::vector<fs::path> found;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (IsRecording(e.path(), ending)) found.push_back(e.path());
    return found;
}

// The process that has file open (the player recording into it), or -1.
pid_t Holder(const fs::path& file) {
    std::error_code ec;
    for (const auto& proc : fs::directory_iterator("/proc", ec)) {
        const std::string pid = proc.path().filename().string();
        if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
        std::error_code fdError;
        for (const auto& fd : fs::directory_iterator(proc.path() / "fd", fdError)) {
            std::error_code linkError;
            if (fs::read_symlink(fd.path(), linkError) == file) return pid_t(std::stol(pid));
        }
    }
    return -1;
}

// From the first to the last loud 10 ms of a 16-bit mono WAV with a 44-byte header.
double LoudSeconds(const fs::path& wav) {
    const std::string bytes = ReadFile(wav);
    if (bytes.size() < 44) return 0;
    const int rate =
        int(std::uint8_t(bytes[24]) | std::uint8_t(bytes[25]) << 8 | std::uint8_t(bytes[26]) << 16);
    const std::size_t window = std::size_t(rate / 100), count = (bytes.size() - 44) / 2;
    long first = -1, last = -1;
    for (std::size_t at = 0; at + window <= count; at += window) {
        double sum = 0;
        for (std::size_t k = at; k < at + window; ++k) {
            const auto v = std::int16_t(std::uint8_t(bytes[44 + 2 * k]) |
                                        std::uint8_t(bytes[45 + 2 * k]) << 8);
            sum += double(v) * v;
        }
        if (std::sqrt(sum / double(window)) > 32768 * 0.0316) {
            if (first < 0) first = long(at);
            last = long(at + window);
        }
    }
    return first < 0 ? 0 : double(last - first) / rate;
}

class LeftoversTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string missing;
        for (const char* tool :
             {"xvfb-run", "timeout", "pulseaudio", "pactl", "paplay", "espeak-ng"})
            if (!HaveCommand(tool)) missing += std::string(missing.empty() ? "" : ", ") + tool;
        if (!missing.empty()) {
            // CI installs them: there a missing tool is a failure, never a skip.
            if (std::getenv("CI")) FAIL() << "needs " << missing;
            GTEST_SKIP() << "needs " << missing;
        }
        dir_ =
            fs::path(ORVANE_BINARY_DIR) /
            ("e2e-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "home");
        temp_ = dir_ / "home/cache/orvane/Orvane/Temp";
        fs::copy(fs::path(ORVANE_SOURCE_DIR) / "samples/course", dir_ / "course",
                 fs::copy_options::recursive);
        StartSoundServer();
    }
    void TearDown() override {
        if (player_ > 0) {
            ::kill(-player_, SIGKILL);
            ::waitpid(player_, nullptr, 0);
        }
        server_.Stop();
    }

    // A private PulseAudio whose null sink's monitor is the default microphone.
    void StartSoundServer() {
        const std::string problem = server_.Start(true, dir_ / "home");
        ASSERT_TRUE(problem.empty()) << problem;
        pulse_ = server_.Address();
    }

    // Starts the player on the course with the script, in the background.
    void StartPlayer(const std::string& script, const fs::path& cache) {
        std::ofstream(dir_ / "script.txt") << script;
        fs::remove(dir_ / "host.jsonl");
        player_ = ::fork();
        if (player_ == 0) {
            ::setpgid(0, 0);
            // A disk with room for fileLimit_ bytes in any one file of the player's: writes past
            // it fail (EFBIG) as they do on a full disk. The X server runs without the limit.
            if (fileLimit_ > 0) ::signal(SIGXFSZ, SIG_IGN);
            const std::string fsize = "--fsize=" + std::to_string(fileLimit_);
            const fs::path home = dir_ / "home";
            ::setenv("HOME", home.c_str(), 1);
            ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
            ::setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
            ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
            ::setenv("PULSE_SERVER", pulse_.c_str(), 1);
            ::setenv("ORVANE_PLAYER_SCRIPT", (dir_ / "script.txt").c_str(), 1);
            ::setenv("ORVANE_PLAYER_LOG", (dir_ / "host.jsonl").c_str(), 1);
            const std::string out = (dir_ / "stderr.txt").string();
            if (!std::freopen(out.c_str(), "w", stderr)) ::_exit(126);
            if (fileLimit_ > 0)
                ::execlp("timeout", "timeout", "-k", "5", "120", "xvfb-run", "-a", "-s",
                         "-screen 0 1680x1050x24", "prlimit", fsize.c_str(), ORVANE_PLAYER,
                         "--course", (dir_ / "course").c_str(), static_cast<char*>(nullptr));
            ::execlp("timeout", "timeout", "-k", "5", "120", "xvfb-run", "-a", "-s",
                     "-screen 0 1680x1050x24", ORVANE_PLAYER, "--course", (dir_ / "course").c_str(),
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    void StartPlayer(const std::string& script) { StartPlayer(script, dir_ / "home/cache"); }

    // Waits for the player to end; its exit status, or -1.
    int WaitPlayer(int ms = 60000) {
        int status = -1;
        bool done = WaitFor([&] { return ::waitpid(player_, &status, WNOHANG) == player_; }, ms);
        if (!done) return -1;
        player_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The recording being written (the player has it open), waited for.
    fs::path RecordingInProgress() {
        fs::path part;
        WaitFor(
            [&] {
                auto parts = Recordings(temp_, ".wav.part");
                if (parts.empty()) return false;
                part = parts.front();
                return true;
            },
            40000);
        return part;
    }

    // The words, said by espeak-ng, into the test's speech.wav; false when it could not.
    bool WriteSpeech(const std::string& words) const {
        return Shell("espeak-ng -w " + Quote(dir_ / "speech.wav") + " '" + words + "'") == 0;
    }
    // speech.wav played into the microphone (the private sink's monitor), to its end.
    bool Speak() const {
        return Shell("PULSE_SERVER=" + pulse_ + " paplay -d lesson_sink " +
                     Quote(dir_ / "speech.wav")) == 0;
    }

    std::vector<json> Log() const {
        std::vector<json> lines;
        std::istringstream in(ReadFile(dir_ / "host.jsonl"));
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) lines.push_back(json::parse(line));
        return lines;
    }

    fs::path dir_, temp_;
    orvane::test::SoundServer server_;
    std::string pulse_;
    pid_t player_ = -1;
    long fileLimit_ = 0;
};

TEST_F(LeftoversTest, AKilledRunsRecordingIsRemovedAtTheNextStartAndNothingElse) {
    // What must stay: a file of another name, and a link named like a recording (not followed).
    fs::create_directories(temp_);
    fs::permissions(temp_, fs::perms::owner_all);
    std::ofstream(temp_ / "notes.txt") << "mine";
    std::ofstream(dir_ / "outside.wav") << "not the player's";
    const fs::path link = temp_ / "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA.wav";
    fs::create_symlink(dir_ / "outside.wav", link);

    StartPlayer("panel mic on\nadvance 60000\n");
    const fs::path part = RecordingInProgress();
    ASSERT_FALSE(part.empty()) << "no recording started\n" << ReadFile(dir_ / "host.jsonl");
    const pid_t holder = Holder(part);
    ASSERT_GT(holder, 0);
    ASSERT_EQ(::kill(holder, SIGKILL), 0);
    WaitPlayer();
    ASSERT_TRUE(fs::exists(part)) << "the killed run left its recording";

    StartPlayer("advance 500\n");
    EXPECT_EQ(WaitPlayer(), 0) << ReadFile(dir_ / "stderr.txt");
    EXPECT_FALSE(fs::exists(part)) << "the next start removes it";
    EXPECT_EQ(ReadFile(temp_ / "notes.txt"), "mine");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadFile(dir_ / "outside.wav"), "not the player's");
}

TEST_F(LeftoversTest, SigtermShutsTheLessonDownAndTheKeptRecordingGoes) {
    ASSERT_TRUE(WriteSpeech("Good morning, how are you today?"));
    StartPlayer("panel mic on\nadvance 60000\n");
    ASSERT_FALSE(RecordingInProgress().empty()) << ReadFile(dir_ / "host.jsonl");
    // Speech into the microphone: the recorder keeps it once a second of quiet follows.
    ASSERT_TRUE(Speak());
    ASSERT_TRUE(WaitFor([&] { return !Recordings(temp_, ".wav").empty(); }, 20000))
        << "no recording was kept\n"
        << ReadFile(dir_ / "host.jsonl");
    const fs::path kept = Recordings(temp_, ".wav").front();
    // The player itself, found as the process that records (again) into the temp folder.
    const fs::path part = RecordingInProgress();
    ASSERT_FALSE(part.empty());
    const pid_t player = Holder(part);
    ASSERT_GT(player, 0);
    ASSERT_EQ(::kill(player, SIGTERM), 0);
    EXPECT_EQ(WaitPlayer(), 0) << ReadFile(dir_ / "stderr.txt");

    EXPECT_FALSE(fs::exists(kept));
    EXPECT_FALSE(fs::exists(part));
    EXPECT_TRUE(Recordings(temp_, ".wav").empty());
    std::vector<std::string> host;
    for (const json& line : Log()) {
        if (line.contains("tool")) host.push_back(line["tool"]);
        if (line.contains("host")) host.push_back(line["host"]);
    }
    ASSERT_GE(host.size(), 2u);
    EXPECT_EQ(host[host.size() - 2], "IToolTalk_Shutdown");
    EXPECT_EQ(host.back(), "ToolShutdown");
}

TEST_F(LeftoversTest, ATakeTheDiskHasNoRoomForIsSaidOnTheRecorderPanel) {
    ASSERT_TRUE(WriteSpeech("Good morning, how are you today?"));
    // The take holds 200 ms before the speech, the speech, then quiet until a second of it
    // ends the take (16-bit mono at 16 kHz): the disk is full half a second into the quiet, so
    // the next take, started at once, hears nothing that would clear the notice.
    fileLimit_ = 44 + long((0.2 + LoudSeconds(dir_ / "speech.wav") + 0.5) * 32000);
    std::string script = "panel mic on\n";
    // The player's log is held to the same file size: a dump every half second keeps it small
    // enough to be written whole, and still sees the speech (two seconds) heard.
    for (int i = 0; i < 20; ++i) script += "advance 500\ndump\n";
    StartPlayer(script);
    ASSERT_FALSE(RecordingInProgress().empty()) << ReadFile(dir_ / "host.jsonl");
    ASSERT_TRUE(Speak());
    EXPECT_EQ(WaitPlayer(), 0) << ReadFile(dir_ / "stderr.txt");
    std::vector<json> panels;
    for (const json& line : Log())
        if (line.contains("dump")) panels.push_back(line["dump"]["panel"]);
    ASSERT_FALSE(panels.empty());
    bool heard = false;
    for (const json& panel : panels) heard = heard || panel["state"] == 4;
    EXPECT_TRUE(heard) << "the learner saw speech heard";
    EXPECT_EQ(panels.back()["notice"], "Not kept: disk full") << panels.back();
    EXPECT_EQ(panels.back()["playAvailable"], false);
    EXPECT_TRUE(Recordings(temp_, ".wav").empty());
}

TEST_F(LeftoversTest, ATempFolderOthersCanChangeIsRefusedAndRecordingIsUnavailable) {
    // A cache folder that anyone may write into (and rename things in): not sticky.
    const fs::path shared = dir_ / "shared-cache";
    fs::create_directories(shared);
    fs::permissions(shared, fs::perms::all);
    StartPlayer("panel mic on\nadvance 500\ndump\n", shared);
    EXPECT_EQ(WaitPlayer(), 0) << ReadFile(dir_ / "stderr.txt");

    std::string refused;
    json panel;
    for (const json& line : Log()) {
        if (line.value("host", "") == "GetToolFolder") refused = line["refused"];
        if (line.contains("dump")) panel = line["dump"]["panel"];
    }
    EXPECT_NE(refused.find("Recording is unavailable: "), std::string::npos) << refused;
    EXPECT_NE(refused.find("shared-cache can be changed by other users"), std::string::npos)
        << refused;
    EXPECT_EQ(panel["notice"], "Cannot record") << panel;
    EXPECT_NE(panel["state"], 3);
    // Nothing of the player's was made inside it.
    EXPECT_FALSE(fs::exists(shared / "orvane/Orvane"));
}

}  // namespace

TEST_F(LeftoversTest, AKeptRecordingIsKeptAsATakeOfItsTurnInTheLearnersData) {
    ASSERT_TRUE(WriteSpeech("Fine, thanks. And you?"));
    // The learner hears Ben's sentence (turn 1), then speaks into the microphone.
    StartPlayer("click rtfText 2\nadvance 3000\npanel mic on\nadvance 60000\n");
    ASSERT_FALSE(RecordingInProgress().empty()) << ReadFile(dir_ / "host.jsonl");
    ASSERT_TRUE(Speak());
    const fs::path turn = dir_ / "home/data/orvane/takes/course/01-greetings/1";
    ASSERT_TRUE(WaitFor([&] { return fs::exists(turn / "take-000001.wav"); }, 20000))
        << ReadFile(dir_ / "host.jsonl");
    EXPECT_GT(LoudSeconds(turn / "take-000001.wav"), 0.5);
    // Only the learner may read it.
    for (const fs::path& level : {dir_ / "home/data/orvane/takes", turn})
        EXPECT_EQ(fs::status(level).permissions() & fs::perms::all, fs::perms::owner_all) << level;
    bool told = false;
    for (const json& line : Log())
        told = told || (line.value("host", "") == "TakeRecorded" && line["turn"] == 1);
    EXPECT_TRUE(told) << ReadFile(dir_ / "host.jsonl");
}

namespace {

// The panel on the real player says "Playing" while the learner's take plays back, and
// "Ready" once it has ended. Each step waits for what it needs (the take kept, the playback
// started and ended) rather than for a time: the speech arrives when the test plays it.
TEST_F(LeftoversTest, ThePanelSaysPlayingWhileTheLearnersRecordingPlaysBack) {
    ASSERT_TRUE(WriteSpeech("Fine, thanks. And you?"));
    StartPlayer(
        "panel mic on\nwait dump panel.playAvailable true 40000\npanel mic off\n"
        "wait dump panel.words Ready 10000\ndump\npanel play\nwait dump panel.words Playing 10000\n"
        "dump\nwait dump panel.words Ready 20000\ndump\nquit\n");
    ASSERT_FALSE(RecordingInProgress().empty()) << ReadFile(dir_ / "host.jsonl");
    ASSERT_TRUE(Speak());
    EXPECT_EQ(WaitPlayer(), 0) << ReadFile(dir_ / "stderr.txt");
    std::vector<json> panels;
    for (const json& line : Log()) {
        if (line.contains("step")) {
            EXPECT_TRUE(line["ok"].get<bool>()) << line.dump();
        }
        if (line.contains("dump")) panels.push_back(line["dump"]["panel"]);
    }
    ASSERT_EQ(panels.size(), 3u) << ReadFile(dir_ / "host.jsonl");
    EXPECT_TRUE(panels[0]["playAvailable"].get<bool>()) << "a take was kept";
    EXPECT_EQ(panels[0]["words"], "Ready");
    EXPECT_EQ(panels[1]["words"], "Playing");
    EXPECT_TRUE(panels[1]["playing"].get<bool>());
    EXPECT_EQ(panels[2]["words"], "Ready") << "the take has ended";
}

}  // namespace
