// What a learner hears from orvane-player. The player runs the sample course under its own X
// server (xvfb-run) with a script of learner steps (ORVANE_PLAYER_SCRIPT); its sound goes to a
// private PulseAudio whose null sink's monitor parecord records. Each play is then looked for in
// the recording: the loudness envelope (10 ms frames) of the sound that should be heard (the
// clip's own sound for the range, decoded by ffmpeg, or the slow-speech file) is slid along the
// recording near the step's time (the step's "epoch" in the player's log), and the best match
// must lie within 100 ms of the step, look like that sound, and hold at least 90% of its loud
// 100 ms windows.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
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
using orvane::test::WriteFile;

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kRate = 16000;         // samples a second, recording and references alike
constexpr int kFrame = kRate / 100;  // 10 ms
// The pause of the author's loop between two plays of its sentence.
constexpr int kAuthorLoopGapMs = 700;

// ORVANE_SOUND_UNTIMED=1 (the sanitizer build, which slows the player) checks that each sound is
// heard, whole and the right one, but not how soon after its step it began.
bool Timed() {
    return !std::getenv("ORVANE_SOUND_UNTIMED");
}

std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Mono 16 kHz sound.
using Sound = std::vector<float>;

Sound ReadRaw(const fs::path& path) {
    const std::string bytes = ReadFile(path);
    Sound out(bytes.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto lo = std::uint8_t(bytes[2 * i]), hi = std::uint8_t(bytes[2 * i + 1]);
        out[i] = float(std::int16_t(std::uint16_t(lo | (hi << 8)))) / 32768.0f;
    }
    return out;
}

// The WAV parecord wrote: the samples after its "data" chunk header.
Sound ReadWav(const fs::path& path) {
    const std::string bytes = ReadFile(path);
    const std::size_t data = bytes.find("data");
    if (data == std::string::npos) return {};
    const fs::path raw = path.string() + ".raw";
    WriteFile(raw, bytes.substr(data + 8));
    return ReadRaw(raw);
}

// ffmpeg decodes a file (or a range of it, with a filter) to mono 16 kHz.
Sound Decode(const fs::path& file, const fs::path& out, const std::string& filter = "") {
    const std::string command = "ffmpeg -v error -y -i " + Quote(file) + " -vn " +
                                (filter.empty() ? "" : "-af '" + filter + "' ") +
                                "-ac 1 -ar 16000 -f s16le " + Quote(out);
    if (Shell(command) != 0) return {};
    return ReadRaw(out);
}

Sound Range(const Sound& s, double fromS, double toS) {
    const auto a = std::size_t(std::clamp(fromS * kRate, 0.0, double(s.size())));
    const auto b = std::size_t(std::clamp(toS * kRate, double(a), double(s.size())));
    return Sound(s.begin() + long(a), s.begin() + long(b));
}

// RMS of each 10 ms frame.
std::vector<double> Envelope(const Sound& s) {
    std::vector<double> env(s.size() / kFrame);
    for (std::size_t f = 0; f < env.size(); ++f) {
        double sum = 0;
        for (int i = 0; i < kFrame; ++i) sum += double(s[f * kFrame + i]) * s[f * kFrame + i];
        env[f] = std::sqrt(sum / kFrame);
    }
    return env;
}

double Pearson(const std::vector<double>& a, const std::vector<double>& b, long offset) {
    const long n = long(a.size());
    if (offset < 0 || offset + n > long(b.size()) || n < 2) return -1;
    double ma = 0, mb = 0;
    for (long i = 0; i < n; ++i) ma += a[i], mb += b[offset + i];
    ma /= n;
    mb /= n;
    double sab = 0, saa = 0, sbb = 0;
    for (long i = 0; i < n; ++i) {
        const double x = a[i] - ma, y = b[offset + i] - mb;
        sab += x * y, saa += x * x, sbb += y * y;
    }
    return saa > 0 && sbb > 0 ? sab / std::sqrt(saa * sbb) : 0;
}

struct Match {
    double lagMs = 1e9;  // where the sound begins in the recording, after the step
    double score = -1;   // envelope correlation there
    double present = 0;  // share of the reference's loud 100 ms windows heard there
    long frame = 0;      // the recording's frame where the match begins
    std::string Text() const {
        return "lag " + std::to_string(int(lagMs)) + " ms, correlation " + std::to_string(score) +
               ", loud windows heard " + std::to_string(present);
    }
};

class Recording {
  public:
    Sound sound;
    std::int64_t epoch = 0;  // ms since 1970 at the recording's first sample
    std::vector<double> env;

    // The best place of ref in the recording for a step at stepEpoch, searched from 200 ms
    // before the step to 800 ms after it.
    Match Find(const Sound& ref, std::int64_t stepEpoch) const {
        const std::vector<double> r = Envelope(ref);
        Match best;
        const long at = long(stepEpoch - epoch) / 10;
        for (long lag = -20; lag <= 80; ++lag) {
            const double score = Pearson(r, env, at + lag);
            if (score > best.score)
                best.score = score, best.lagMs = lag * 10.0, best.frame = at + lag;
        }
        best.present = Present(r, best.frame);
        return best;
    }
    // The share of ref's loud 100 ms windows (over a tenth of its loudest) that are at least
    // a third as loud in the recording from frame on.
    double Present(const std::vector<double>& r, long frame) const {
        std::vector<double> windows;
        for (std::size_t w = 0; w + 10 <= r.size(); w += 10) {
            double sum = 0;
            for (std::size_t i = w; i < w + 10; ++i) sum += r[i] * r[i];
            windows.push_back(std::sqrt(sum / 10));
        }
        const double loudest =
            windows.empty() ? 0 : *std::max_element(windows.begin(), windows.end());
        int loud = 0, heard = 0;
        for (std::size_t w = 0; w < windows.size(); ++w) {
            if (windows[w] < loudest / 10) continue;
            ++loud;
            double sum = 0;
            for (long i = frame + long(w) * 10; i < frame + long(w) * 10 + 10; ++i)
                if (i >= 0 && i < long(env.size())) sum += env[i] * env[i];
            if (std::sqrt(sum / 10) >= windows[w] / 3) ++heard;
        }
        return loud ? double(heard) / loud : 0;
    }
    // The RMS of the recording over ms milliseconds from the epoch on.
    double Level(std::int64_t fromEpoch, int ms) const {
        const long from = long(fromEpoch - epoch) / 10, to = from + ms / 10;
        double sum = 0;
        long n = 0;
        for (long i = std::max(0L, from); i < std::min(to, long(env.size())); ++i, ++n)
            sum += env[i] * env[i];
        return n ? std::sqrt(sum / double(n)) : 0;
    }
    // Milliseconds from the first to the last frame louder than threshold in [from, to).
    double LoudSpanMs(long from, long to, double threshold) const {
        long first = -1, last = -1;
        for (long i = std::max(0L, from); i < std::min(to, long(env.size())); ++i) {
            if (env[i] < threshold) continue;
            if (first < 0) first = i;
            last = i;
        }
        return first < 0 ? 0 : (last - first + 1) * 10.0;
    }
};

double LoudSpanMs(const Sound& s, double threshold) {
    Recording r;
    r.env = Envelope(s);
    return r.LoudSpanMs(0, long(r.env.size()), threshold);
}

double Loudest(const Sound& s) {
    const auto env = Envelope(s);
    return env.empty() ? 0 : *std::max_element(env.begin(), env.end());
}

// The sample lesson's sentences (the lesson script's AVSTART and AVEND).
struct Sentence {
    const char* text;
    double start, end;
    const char* slow;
};
constexpr Sentence kSentences[] = {
    {"Good morning!", 1.00, 1.70, "anna01.wav"},
    {"How are you today?", 2.49, 3.43, "anna02.wav"},
    {"Fine, thanks. And you?", 4.22, 6.19, "ben01.wav"},
    {"Hello, I am Clara.", 6.99, 8.32, "clara01.wav"},
    {"Nice to meet you, Clara.", 9.11, 10.76, "anna03.wav"},
    {"See you tomorrow.", 11.56, 12.38, "ben02.wav"},
};

orvane::test::SoundServer g_server;
std::string g_problem;  // why the sound server is not there

class PlayerSoundTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        for (const char* tool :
             {"xvfb-run", "pulseaudio", "pactl", "parecord", "ffmpeg", "timeout"}) {
            if (!HaveCommand(tool)) {
                g_problem = std::string(tool) +
                            " is missing: apt-get install xvfb xauth pulseaudio "
                            "pulseaudio-utils ffmpeg coreutils";
                return;
            }
        }
        g_problem = g_server.Start(false);
        // The player and the recorder find the server from here.
        setenv("XDG_RUNTIME_DIR", g_server.Runtime().c_str(), 1);
        setenv("PULSE_SERVER", g_server.Address().c_str(), 1);
    }
    static void TearDownTestSuite() { g_server.Stop(); }

    void SetUp() override {
        if (!g_problem.empty()) {
            // CI installs every tool: there a missing one is a failure, never a skip.
            if (std::getenv("CI")) FAIL() << g_problem;
            GTEST_SKIP() << g_problem;
        }
        dir_ = fs::path(ORVANE_BINARY_DIR) / "player_sound" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "home");
        course_ = fs::path(ORVANE_SOURCE_DIR) / "samples/course";
        clip_ = Decode(course_ / "video/greetings.webm", dir_ / "clip.raw");
        ASSERT_GT(clip_.size(), std::size_t(kRate * 10)) << "ffmpeg could not decode the clip";
    }

    // Runs the player with the script while recording the sink; fills steps_ and recording_.
    // `during`, when given, runs while the player does (to speak into its microphone).
    void RunPlayer(const std::string& script, const std::function<void()>& during = {}) {
        WriteFile(dir_ / "script.txt", script);
        const fs::path wav = dir_ / "heard.wav";
        const pid_t rec = fork();
        if (rec == 0) {
            execlp("parecord", "parecord", "-d", "lesson_sink.monitor", "--rate=16000",
                   "--channels=1", "--format=s16le", "--file-format=wav", "--latency-msec=10",
                   wav.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        ASSERT_GT(rec, 0);
        // The recording begins when its stream is there; the first sample is taken then.
        std::int64_t started = 0;
        for (int i = 0; i < 200 && !started; ++i) {
            if (Shell("pactl list short source-outputs 2>/dev/null | grep -q .") == 0)
                started = NowMs();
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        const fs::path home = dir_ / "home";
        const std::string command =
            "cd " + Quote(dir_) + " && HOME=" + Quote(home) +
            " XDG_CONFIG_HOME=" + Quote(home / "config") +
            " XDG_DATA_HOME=" + Quote(home / "data") + " XDG_CACHE_HOME=" + Quote(home / "cache") +
            " ORVANE_PLAYER_SCRIPT=" + Quote(dir_ / "script.txt") +
            " ORVANE_PLAYER_LOG=" + Quote(dir_ / "host.jsonl") +
            " timeout -k 5 150 xvfb-run -a -s '-screen 0 1680x1050x24' " + ORVANE_PLAYER +
            " --course " + Quote(course_) + playerArgs_ + " >" + Quote(dir_ / "stdout.txt") +
            " 2>" + Quote(dir_ / "stderr.txt");
        int status = -1;
        std::thread player([&] { status = Shell(command); });
        if (during) during();
        player.join();
        kill(rec, SIGINT);
        waitpid(rec, nullptr, 0);
        ASSERT_EQ(status, 0) << ReadFile(dir_ / "stderr.txt");
        ASSERT_NE(started, 0) << "parecord did not start";
        std::istringstream lines(ReadFile(dir_ / "host.jsonl"));
        log_.clear();
        for (std::string line; std::getline(lines, line);) {
            if (line.empty()) continue;
            const json entry = json::parse(line);
            log_.push_back(entry);
            if (!entry.contains("step")) continue;
            EXPECT_TRUE(entry["ok"].get<bool>()) << line;
            steps_.push_back(entry);
        }
        recording_.sound = ReadWav(wav);
        recording_.epoch = started;
        recording_.env = Envelope(recording_.sound);
        ASSERT_GT(recording_.sound.size(), std::size_t(kRate)) << "nothing was recorded";
    }

    // The epoch of the n-th step (from 0) whose text begins with prefix.
    std::int64_t StepEpoch(const std::string& prefix, int n = 0) const {
        for (const json& step : steps_) {
            if (step["step"].get<std::string>().rfind(prefix, 0) != 0) continue;
            if (n-- == 0) return step["epoch"].get<std::int64_t>();
        }
        ADD_FAILURE() << "no step " << prefix;
        return 0;
    }

    // The sound must be heard from the step on: within 100 ms, like the sound, 90% of it.
    Match ExpectHeard(const Sound& ref, std::int64_t stepEpoch, const std::string& what) {
        const Match m = recording_.Find(ref, stepEpoch);
        if (std::getenv("ORVANE_SOUND_DEBUG"))
            std::fprintf(stderr, "%s: %s\n", what.c_str(), m.Text().c_str());
        EXPECT_GE(m.score, 0.6) << what << ": " << m.Text();
        if (Timed()) {
            EXPECT_LE(std::abs(m.lagMs), 100.0) << what << ": " << m.Text();
        }
        EXPECT_GE(m.present, 0.9) << what << ": " << m.Text();
        return m;
    }

    // The clip's range [fromS, toS) at 0.75 (pitch kept, as ffmpeg's atempo stretches it) is
    // heard from the step on, and for its loud span / 0.75 (within 10 %).
    void ExpectHeardAtThreeQuarters(double fromS, double toS, std::int64_t stepEpoch,
                                    const std::string& what) {
        const Sound stretched =
            Decode(course_ / "video/greetings.webm", dir_ / "stretched.raw",
                   "atrim=start=" + std::to_string(fromS) + ":end=" + std::to_string(toS) +
                       ",asetpts=PTS-STARTPTS,atempo=0.75");
        const Match m = ExpectHeard(stretched, stepEpoch, what);
        const Sound plain = Range(clip_, fromS, toS);
        const double threshold = Loudest(plain) / 10;
        const double heard = recording_.LoudSpanMs(
            m.frame - 10, m.frame + long(stretched.size() / kFrame) + 60, threshold);
        const double expected = LoudSpanMs(plain, threshold) / 0.75;
        EXPECT_NEAR(heard, expected, expected * 0.1) << what << ": heard for " << heard << " ms";
    }

    fs::path dir_, course_;
    std::string playerArgs_;  // more of the player's command line, each with a blank before
    Sound clip_;
    std::vector<json> steps_, log_;
    Recording recording_;
};

std::string Wait(double seconds) {
    return "advance " + std::to_string(int(seconds * 1000)) + "\n";
}

TEST_F(PlayerSoundTest, EachClickedSentenceIsHeardAndIsThatSentence) {
    std::string script = Wait(1.0);
    for (int i = 0; i < 6; ++i)
        script += "click rtfText " + std::to_string(i) + "\n" +
                  Wait(kSentences[i].end - kSentences[i].start + 0.7);
    RunPlayer(script);
    for (int i = 0; i < 6; ++i) {
        const Sentence& s = kSentences[i];
        const Match m = ExpectHeard(Range(clip_, s.start, s.end),
                                    StepEpoch("click rtfText " + std::to_string(i)), s.text);
        // Another sentence does not match there as well as this one.
        for (int j = 0; j < 6; ++j) {
            if (j == i) continue;
            const Sentence& o = kSentences[j];
            const Sound other = Range(clip_, o.start, o.start + (s.end - s.start));
            EXPECT_LT(Pearson(Envelope(other), recording_.env, m.frame), m.score - 0.2)
                << s.text << " sounds like " << o.text;
        }
    }
    // What the click-during-a-play test relies on: a sentence played whole is found in its
    // later part too.
    const Sentence& ben = kSentences[2];
    const Match whole =
        recording_.Find(Range(clip_, ben.start, ben.end), StepEpoch("click rtfText 2"));
    const Sound rest = Range(clip_, ben.start + 0.75, ben.end);
    EXPECT_GE(Pearson(Envelope(rest), recording_.env, whole.frame + 75), 0.6);
}

TEST_F(PlayerSoundTest, PlayFromATurnAndPlayAfterTheClipsEndAreHeard) {
    RunPlayer(Wait(1.0) +
              "press frmPavo btnVideoFwd\n"  // turn 0
              "press frmPavo btnVideoFwd\n"  // turn 1: Ben, 4.22 s
              + Wait(0.4) + "press frmPavo btnVideoPlay\n" + Wait(2.6) +
              "press frmPavo btnVideoStop\n" + Wait(0.3) +
              "press frmPavo btnVideoFwd\n"
              "press frmPavo btnVideoFwd\n"
              "press frmPavo btnVideoFwd\n"  // turn 4: Ben, 11.56 s, to the clip's end
              + Wait(0.4) + "press frmPavo btnVideoPlay\n" + Wait(2.8) +
              // The clip has ended: Play plays it again from its start.
              "press frmPavo btnVideoPlay\n" + Wait(3.6) + "press frmPavo btnVideoStop\n");
    ExpectHeard(Range(clip_, 4.22, 6.6), StepEpoch("press frmPavo btnVideoPlay", 0),
                "Play on Ben's turn");
    ExpectHeard(Range(clip_, 11.56, 13.5), StepEpoch("press frmPavo btnVideoPlay", 1),
                "Play on the last turn");
    ExpectHeard(Range(clip_, 0.0, 3.5), StepEpoch("press frmPavo btnVideoPlay", 2),
                "Play after the clip's end");
}

TEST_F(PlayerSoundTest, SlowSpeechAClickDuringAPlayAndAPlayAtThreeQuarterSpeed) {
    const Sentence& slow = kSentences[1];
    const Sound slowSound = Decode(course_ / "audio" / slow.slow, dir_ / "slow.raw");
    ASSERT_FALSE(slowSound.empty());
    const Sentence& first = kSentences[2];    // Ben, 1.97 s
    const Sentence& second = kSentences[4];   // Anna, 1.65 s
    const Sentence& quarter = kSentences[3];  // Clara, 1.33 s: 1.77 s at 0.75
    RunPlayer(Wait(1.0) + "press frmPavo btnSlowAudio\n" + Wait(0.3) + "click rtfText 1\n" +
              Wait(double(slowSound.size()) / kRate + 0.7) + "press frmPavo btnNormAudio\n" +
              Wait(0.3) + "click rtfText 2\n" + Wait(0.6) + "click rtfText 4\n" + Wait(2.4) +
              "key [\nkey [\nkey [\nkey [\nkey [\n" + Wait(0.3) + "click rtfText 3\n" + Wait(2.6));

    // The slow sound plays through Qt Multimedia (the recorder's playback), which starts it
    // about 200 ms late: it must be that sound, whole, within 300 ms.
    const Match slowHeard = recording_.Find(slowSound, StepEpoch("click rtfText 1"));
    EXPECT_GE(slowHeard.score, 0.6) << slowHeard.Text();
    EXPECT_GE(slowHeard.present, 0.9) << slowHeard.Text();
    if (Timed()) {
        EXPECT_LE(std::abs(slowHeard.lagMs), 300.0) << slowHeard.Text();
    }

    // A click during a play: the new sentence is heard from its click, and the rest of the old
    // one is not.
    const std::int64_t click1 = StepEpoch("click rtfText 2"), click2 = StepEpoch("click rtfText 4");
    const Match old = recording_.Find(Range(clip_, first.start, first.end), click1);
    ExpectHeard(Range(clip_, second.start, second.end), click2, "the second click");
    const double into = double(click2 - click1) / 1000.0 + 0.15;
    const Sound rest = Range(clip_, first.start + into, first.end);
    const long restAt = old.frame + long(into * 100);
    EXPECT_LT(Pearson(Envelope(rest), recording_.env, restAt), 0.3)
        << "the first sentence went on after the second click";

    // Five presses of the slower key (the sample course's speed buttons step by 0.05) make 0.75:
    // the sentence is heard stretched, for its span / 0.75.
    ExpectHeardAtThreeQuarters(quarter.start, quarter.end, StepEpoch("click rtfText 3"),
                               "the play at 0.75");
}

// Shadowing from its button: the first turn, then silence for 1.5 x its 2.43 s + 0.5 s while the
// learner repeats, then the next turn from its start; after Stop, five presses of the slower
// key and the replay button play that turn stretched, for its span / 0.75.
TEST_F(PlayerSoundTest, ShadowingPausesForTheRepetitionAndAReplayAtThreeQuarterSpeedIsStretched) {
    const Sentence& ben = kSentences[2];  // turn 1, 1.97 s, pause 1.5 x 1.97 + 0.5 s
    const double turn0 = 3.43 - 1.00, pause0 = 1.5 * turn0 + 0.5;
    RunPlayer(Wait(1.0) + "press frmPavo btnShadow\n" + Wait(turn0 + pause0 + 1.97 + 0.6) +
              "press frmPavo btnVideoStop\n" + Wait(0.4) + "key [\nkey [\nkey [\nkey [\nkey [\n" +
              Wait(0.3) + "press frmPavo btnReplay\n" + Wait(1.97 / 0.75 + 0.8));

    const Match first =
        ExpectHeard(Range(clip_, 1.00, 3.43), StepEpoch("press frmPavo btnShadow"), "turn 0");
    const std::int64_t heardAt = recording_.epoch + first.frame * 10;
    const double loud = recording_.Level(heardAt, int(turn0 * 1000));
    ASSERT_GT(loud, 0.01) << "the first turn is heard";
    // The pause: nothing is heard, where a plain play would have gone on to Ben's turn 0.8 s in.
    const std::int64_t pauseFrom = heardAt + std::int64_t(turn0 * 1000);
    const double quiet = recording_.Level(pauseFrom + 150, int(pause0 * 1000) - 300);
    EXPECT_LT(quiet, loud * 0.05) << "the pause is silent: " << quiet << " against " << loud;
    ExpectHeard(Range(clip_, ben.start, ben.end), pauseFrom + std::int64_t(pause0 * 1000),
                "turn 1 after the pause");

    ExpectHeardAtThreeQuarters(ben.start, ben.end, StepEpoch("press frmPavo btnReplay"),
                               "the replay at 0.75");
}

// Record and compare, heard: the turn from the clip, the learner's take of it (speech played
// into the microphone while recording), the turn again, each part from the moment the tool
// says it begins; and the compare view shows the pair and keeps a take as the best.
TEST_F(PlayerSoundTest, CompareIsHeardAsModelThenTakeThenModel) {
    ASSERT_TRUE(HaveCommand("espeak-ng") && HaveCommand("paplay"))
        << "apt-get install espeak-ng pulseaudio-utils";
    // A microphone that hears what is played into the sink; only here, for while it records
    // the sink's sound reaches the monitor later.
    ASSERT_EQ(Shell("pactl load-module module-remap-source master=lesson_sink.monitor "
                    "source_name=lesson_mic >" +
                    Quote(dir_ / "mic.id")),
              0);
    Shell("pactl set-default-source lesson_mic");
    struct Unload {
        fs::path id;
        ~Unload() { Shell("pactl unload-module $(cat " + Quote(id) + ")"); }
    } unload{dir_ / "mic.id"};
    const fs::path speech = dir_ / "speech.wav";
    ASSERT_EQ(Shell("espeak-ng -w " + Quote(speech) + " 'Hello, my name is Clara.'"), 0);
    const fs::path log = dir_ / "host.jsonl";
    RunPlayer(Wait(1.0) + "click rtfText 0\n" + Wait(1.5) + "panel mic on\n" + Wait(9.0) +
                  "panel mic off\n" + Wait(0.5) + "key C\n" + Wait(4.0) +
                  "screenshot compare.png window\n" + Wait(6.0) + "dump\n" +
                  "poke compareBest 0.5 0.5\n" + Wait(0.3) + "dump\n" +
                  "poke compareDelete 0.5 0.5\n" + Wait(0.3) + "dump\n",
              [&] {
                  // Speech once the recording has begun: the recorder keeps it after a
                  // second of quiet.
                  ASSERT_TRUE(WaitFor(
                      [&] { return ReadFile(log).find("\"panel mic on\"") != std::string::npos; },
                      60000));
                  const std::int64_t on = NowMs();
                  WaitFor([&] { return NowMs() > on + 1000; }, 2000);
                  EXPECT_EQ(Shell("paplay -d lesson_sink " + Quote(speech)), 0);
              });

    std::vector<std::pair<std::string, std::int64_t>> parts;
    for (const json& line : log_)
        if (line.value("host", "") == "CompareStep")
            parts.emplace_back(line["part"].get<std::string>(), line["epoch"].get<std::int64_t>());
    ASSERT_EQ(parts.size(), 4u) << ReadFile(log);
    EXPECT_EQ(parts[0].first, "model");
    EXPECT_EQ(parts[1].first, "take");
    EXPECT_EQ(parts[2].first, "model-again");
    EXPECT_EQ(parts[3].first, "off");

    fs::path take;
    for (const json& line : log_)
        if (line.value("host", "") == "TakeRecorded" && line["take"].is_string())
            take = line["take"].get<std::string>();
    ASSERT_FALSE(take.empty()) << "no take was kept";
    EXPECT_EQ(take.filename(), "take-000001.wav");
    EXPECT_EQ(take.parent_path().filename(), "0") << take;
    // The view kept it as the best before it deleted it (below): the best is the take.
    const Sound takeSound = Decode(take.parent_path() / "best.wav", dir_ / "take.raw");
    ASSERT_GT(Loudest(takeSound), 0.02) << "the take holds no speech";

    // The first turn: Anna's two sentences.
    const Sound model = Range(clip_, kSentences[0].start, kSentences[1].end);
    const Match first = ExpectHeard(model, parts[0].second, "the model");
    // The take plays through the recorder's playback, which starts it about 200 ms late.
    const Match heardTake = recording_.Find(takeSound, parts[1].second);
    EXPECT_GE(heardTake.score, 0.6) << heardTake.Text();
    EXPECT_GE(heardTake.present, 0.9) << heardTake.Text();
    EXPECT_LE(std::abs(heardTake.lagMs), 300.0) << heardTake.Text();
    const Match again = ExpectHeard(model, parts[2].second, "the model again");
    // In that order, each after the one before has ended and a gap.
    const long modelFrames = long(model.size() / kFrame);
    const long takeFrames = long(takeSound.size() / kFrame);
    EXPECT_GE(heardTake.frame, first.frame + modelFrames + 30);
    EXPECT_GE(again.frame, heardTake.frame + takeFrames + 30);

    // The compare view: shown, the pair analysed, the take listed; then kept as the best.
    std::vector<json> dumps;
    for (const json& line : log_)
        if (line.contains("dump")) dumps.push_back(line["dump"]);
    ASSERT_EQ(dumps.size(), 3u);
    const json& view = dumps[0]["compareView"];
    EXPECT_TRUE(view["shown"].get<bool>()) << view.dump();
    EXPECT_TRUE(view["analysed"].get<bool>()) << view.dump();
    EXPECT_EQ(view["aligned"], "warp") << view.dump();
    EXPECT_EQ(view["step"], "off");
    EXPECT_EQ(view["takes"], json::array({"take-000001.wav"})) << view.dump();
    EXPECT_NE(view["figures"].get<std::string>().find("Voiced"), std::string::npos);
    const json& after = dumps[1]["compareView"];
    EXPECT_EQ(after["takes"], json::array({"take-000001.wav", "best.wav"})) << after.dump();
    // Then the take itself deleted: the best stays.
    const json& deleted = dumps[2]["compareView"];
    EXPECT_EQ(deleted["takes"], json::array({"best.wav"})) << deleted.dump();
    EXPECT_FALSE(fs::exists(take));
    EXPECT_TRUE(fs::exists(dir_ / "compare.png"));
}

// In slow mode the model is the turn's slow-speech file, heard and drawn; a turn without a take
// is compared with nothing, so the sequence ends after the model.
TEST_F(PlayerSoundTest, CompareInSlowModeUsesTheSlowSpeechAndEndsWithoutATake) {
    const Sound slow = Decode(course_ / "audio" / kSentences[0].slow, dir_ / "slow.raw");
    ASSERT_FALSE(slow.empty());
    RunPlayer(Wait(1.0) + "press frmPavo btnSlowAudio\n" + Wait(0.3) + "key C\n" +
              Wait(double(slow.size()) / kRate + 1.5) + "dump\n");
    std::vector<std::pair<std::string, std::int64_t>> parts;
    for (const json& line : log_)
        if (line.value("host", "") == "CompareStep")
            parts.emplace_back(line["part"].get<std::string>(), line["epoch"].get<std::int64_t>());
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].first, "model");
    EXPECT_EQ(parts[1].first, "off");
    // Through the recorder's playback, about 200 ms late.
    const Match m = recording_.Find(slow, parts[0].second);
    EXPECT_GE(m.score, 0.6) << m.Text();
    EXPECT_GE(m.present, 0.9) << m.Text();
    EXPECT_LE(std::abs(m.lagMs), 300.0) << m.Text();
    json view;
    for (const json& line : log_)
        if (line.contains("dump")) view = line["dump"]["compareView"];
    ASSERT_TRUE(view.is_object());
    EXPECT_TRUE(view["analysed"].get<bool>()) << view.dump();
    EXPECT_NEAR(view["modelSeconds"].get<double>(), double(slow.size()) / kRate, 0.05);
    EXPECT_EQ(view["takeSeconds"].get<double>(), 0.0);
    EXPECT_NE(view["figures"].get<std::string>().find("No take of this turn yet"),
              std::string::npos);
}

TEST_F(PlayerSoundTest, TheVolumeAndMuteReachTheClipAndTheSlowSpeechAndAreRemembered) {
    const Sentence& ben = kSentences[2];   // 1.97 s, from the clip
    const Sentence& slow = kSentences[1];  // its slow-speech file, through Qt Multimedia
    const Sound slowSound = Decode(course_ / "audio" / slow.slow, dir_ / "slow.raw");
    ASSERT_FALSE(slowSound.empty());
    const double slowSeconds = double(slowSound.size()) / kRate;
    const std::string clip = "click rtfText 2\n" + Wait(ben.end - ben.start + 0.8);
    const std::string slowClick = "click rtfText 1\n" + Wait(slowSeconds + 0.8);
    RunPlayer(Wait(1.0) + clip + "volume 50\n" + clip + "mute\n" + clip +
              "press frmPavo btnSlowAudio\n" + Wait(0.3) + slowClick +  // muted
              "mute\n" + slowClick +                                    // half
              "volume 100\n" + slowClick +                              // full
              "volume 50\n");

    const int clipMs = int((ben.end - ben.start) * 1000) + 300;
    const int slowMs = int(slowSeconds * 1000) + 400;
    auto level = [&](const char* step, int n, int ms) {
        return recording_.Level(StepEpoch(step, n), ms);
    };
    const double full = level("click rtfText 2", 0, clipMs);
    const double half = level("click rtfText 2", 1, clipMs);
    const double muted = level("click rtfText 2", 2, clipMs);
    ASSERT_GT(full, 0.01) << "the clip at full volume is heard";
    // Half way on the cubic scale is an eighth of the amplitude (-18 dB).
    EXPECT_GT(half / full, 0.06) << half << " against " << full;
    EXPECT_LT(half / full, 0.3) << half << " against " << full;
    EXPECT_LT(muted, full * 0.01) << "muted";
    const double slowMuted = level("click rtfText 1", 0, slowMs);
    const double slowHalf = level("click rtfText 1", 1, slowMs);
    const double slowFull = level("click rtfText 1", 2, slowMs);
    ASSERT_GT(slowFull, 0.01) << "the slow speech at full volume is heard";
    EXPECT_GT(slowHalf / slowFull, 0.06) << slowHalf << " against " << slowFull;
    EXPECT_LT(slowHalf / slowFull, 0.3) << slowHalf << " against " << slowFull;
    EXPECT_LT(slowMuted, slowFull * 0.01) << "muted";

    // The next run starts at the volume the learner left: half, not muted.
    steps_.clear();
    fs::remove(dir_ / "host.jsonl");
    RunPlayer(Wait(1.0) + "dump\n" + clip);
    const std::string log = ReadFile(dir_ / "host.jsonl");
    const std::size_t at = log.find("\"volume\":{");
    ASSERT_NE(at, std::string::npos) << log;
    EXPECT_EQ(log.substr(at, 35), "\"volume\":{\"muted\":false,\"value\":50}");
    const double again = level("click rtfText 2", 0, clipMs);
    EXPECT_GT(again / half, 0.6) << again << " against " << half;
    EXPECT_LT(again / half, 1.6) << again << " against " << half;
}

TEST_F(PlayerSoundTest, TheAuthorsLoopIsHeardWithTheEndMovedAtOnce) {
    // A copy of the course: the author's view may write its lesson.
    fs::copy(course_, dir_ / "course", fs::copy_options::recursive);
    course_ = dir_ / "course";
    playerArgs_ = " --author --lesson 01-greetings";
    // Ben's "Fine, thanks. And you?", 4.22-6.19 s, loops; its end moves 600 ms earlier, to
    // 5.59 s, in the pause before "And you?" (5.7 s on).
    const Sentence& ben = kSentences[2];
    std::string script = Wait(2.0) + "item authorSentences 2\n" + Wait(1.0);
    for (int i = 0; i < 12; ++i) script += "key Ctrl+Shift+Left\n";
    RunPlayer(script + Wait(2 * (1.37 + 0.7) + 0.5) + "key Escape\n" + Wait(0.3) + "key Ctrl+S\n" +
              Wait(0.3));  // saved: the player closes without asking
    const double newEnd = ben.end - 0.6;
    const Sound moved = Range(clip_, ben.start, newEnd);
    const Match first = ExpectHeard(moved, StepEpoch("key Ctrl+Shift+Left", 11),
                                    "the sentence played again at once with its new end");
    // Nothing of "And you?" after the new end: the loop's pause is quiet.
    const std::int64_t endEpoch =
        recording_.epoch + first.frame * 10 + std::int64_t((newEnd - ben.start) * 1000);
    const double spoken = recording_.Level(recording_.epoch + first.frame * 10, 1200);
    const double after = recording_.Level(endEpoch + 100, 450);
    EXPECT_LT(after, spoken / 8) << "heard after the new end: " << after << " vs " << spoken;
    // And the loop goes on with it: the next play after the pause.
    ExpectHeard(moved, endEpoch + kAuthorLoopGapMs, "the next play of the loop");
}

}  // namespace
