// A long lesson on the real player: its load shows its progress while the window goes on
// answering, and a close during the load ends the player cleanly.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "ProcessTest.h"

namespace {

using orvane::test::HaveCommand;
using orvane::test::ReadFile;
using orvane::test::WaitFor;
using orvane::test::WriteFile;

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kSentences = 100000;

class PlayerLoadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* tool : {"xvfb-run", "timeout"}) {
            if (HaveCommand(tool)) continue;
            if (std::getenv("CI")) FAIL() << "needs " << tool;  // CI installs it
            GTEST_SKIP() << "needs " << tool << ": apt-get install xvfb xauth coreutils";
        }
        dir_ = fs::path(ORVANE_BINARY_DIR) / "e2e-load";
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "home");
        fs::copy(fs::path(ORVANE_SOURCE_DIR) / "samples/course", dir_ / "course",
                 fs::copy_options::recursive);
        // One lesson in the course: a long one, in turns of one, two and three sentences.
        WriteFile(dir_ / "course/course.ini", "lessons/long.txt = A long lesson\n");
        const char* actors[] = {"Anna", "Ben", "Carla"};
        std::string script = "VIDEO greetings.webm\n";
        int sentence = 0;
        for (int turn = 0; sentence < kSentences; ++turn) {
            for (int s = 0; s <= turn % 3 && sentence < kSentences; ++s, ++sentence) {
                script += std::string("ACTOR ") + actors[turn % 3] + "\n";
                script += "TEXT Line " + std::to_string(sentence + 1) +
                          ": could you say that again, more slowly?\n";
                script += "AVSTART " + std::to_string(sentence * 2) + "\n";
                script += "AVEND " + std::to_string(sentence * 2 + 1) + "\n";
            }
        }
        WriteFile(dir_ / "course/lessons/long.txt", script);
    }

    void TearDown() override {
        if (player_ > 0) {
            ::kill(-player_, SIGKILL);
            ::waitpid(player_, nullptr, 0);
        }
    }

    // hold: the load is held at its first shown progress until the window closes.
    void StartPlayer(const std::string& script, bool hold = false) {
        WriteFile(dir_ / "script.txt", script);
        player_ = ::fork();
        if (player_ == 0) {
            ::setpgid(0, 0);
            orvane::test::SetPlayerEnvironment(dir_ / "home", dir_ / "script.txt",
                                               dir_ / "host.jsonl");
            if (hold) ::setenv("ORVANE_PLAYER_HOLD_LOAD", "1", 1);
            ::setenv("ORVANE_PRINT_TO", (dir_ / "printed.pdf").c_str(), 1);
            const std::string err = (dir_ / "stderr.txt").string();
            if (!std::freopen(err.c_str(), "w", stderr)) ::_exit(126);
            ::execlp("timeout", "timeout", "-k", "5", "150", "xvfb-run", "-a", "-s",
                     "-screen 0 1680x1050x24", ORVANE_PLAYER, "--course", (dir_ / "course").c_str(),
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }

    // The player's exit status once it has ended, or -1.
    int WaitPlayer(int ms = 120000) {
        int status = -1;
        if (!WaitFor([&] { return ::waitpid(player_, &status, WNOHANG) == player_; }, ms))
            return -1;
        player_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::vector<json> Log() const {
        std::vector<json> lines;
        std::istringstream in(ReadFile(dir_ / "host.jsonl"));
        for (std::string line; std::getline(in, line);) {
            // The last line may be half written while the player runs.
            json entry = json::parse(line, nullptr, false);
            if (!entry.is_discarded()) lines.push_back(entry);
        }
        return lines;
    }

    // Where in the log the first entry with key (and that value, when given) is; -1 if none.
    static int IndexOf(const std::vector<json>& log, const std::string& key,
                       const std::string& value = {}) {
        for (std::size_t i = 0; i < log.size(); ++i) {
            if (log[i].contains(key) && (value.empty() || log[i][key] == value)) return int(i);
        }
        return -1;
    }

    fs::path dir_;
    pid_t player_ = -1;
};

TEST_F(PlayerLoadTest, ALongLoadShowsItsProgressThenTheLessonPlays) {
    StartPlayer("dump\n");
    ASSERT_EQ(WaitPlayer(), 0) << ReadFile(dir_ / "stderr.txt");
    EXPECT_EQ(ReadFile(dir_ / "stderr.txt"), "");
    const std::vector<json> log = Log();

    std::vector<int> values;
    for (const json& entry : log) {
        if (entry.value("load", "") != "progress") continue;
        values.push_back(entry["value"].get<int>());
        EXPECT_NE(entry["text"].get<std::string>().find('%'), std::string::npos) << entry.dump();
    }
    ASSERT_GE(values.size(), 2u) << "the progress showed and moved\n"
                                 << ReadFile(dir_ / "host.jsonl");
    for (std::size_t i = 1; i < values.size(); ++i) EXPECT_GE(values[i], values[i - 1]);
    // Shown from the load's start, gone before the lesson is used.
    const int startup = IndexOf(log, "tool", "IToolTalk_Startup");
    const int shown = IndexOf(log, "load", "progress");
    const int hidden = IndexOf(log, "load", "hidden");
    const int dump = IndexOf(log, "dump");
    EXPECT_LT(startup, shown);
    EXPECT_LT(shown, hidden);
    ASSERT_GE(dump, 0) << ReadFile(dir_ / "host.jsonl");
    EXPECT_LT(hidden, dump);
    EXPECT_TRUE(log[std::size_t(dump)]["dump"]["visible"].get<bool>());
    EXPECT_EQ(IndexOf(log, "host", "LoadStopped"), -1);
}

TEST_F(PlayerLoadTest, ACloseDuringTheLoadStopsItAndThePlayerEndsCleanly) {
    // Held, so that the close cannot come after the load has ended however slow this side is.
    StartPlayer("dump\n", true);
    pid_t pid = 0;
    ASSERT_TRUE(WaitFor(
        [&] {
            for (const json& entry : Log()) {
                if (entry.value("load", "") == "held") pid = entry["pid"].get<pid_t>();
            }
            return pid > 0;
        },
        60000))
        << ReadFile(dir_ / "host.jsonl");
    // What the desktop does when the learner closes the window (the player closes it).
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    EXPECT_EQ(WaitPlayer(), 0) << ReadFile(dir_ / "stderr.txt");
    EXPECT_EQ(ReadFile(dir_ / "stderr.txt"), "");

    const std::vector<json> log = Log();
    const int stopped = IndexOf(log, "host", "LoadStopped");
    ASSERT_GE(stopped, 0) << ReadFile(dir_ / "host.jsonl");
    EXPECT_LT(IndexOf(log, "tool", "IToolTalk_Shutdown"), stopped);
    EXPECT_GE(IndexOf(log, "host", "ToolShutdown"), 0);
    // Nothing of the lesson was used: the script never started.
    EXPECT_EQ(IndexOf(log, "dump"), -1);
    EXPECT_EQ(IndexOf(log, "step"), -1);
}

// The whole transcript of a long lesson is printed (its layout is taller than one document
// can hold), and the player ends once the print is made.
TEST_F(PlayerLoadTest, ALongLessonsTranscriptPrintsWhole) {
    if (!HaveCommand("pdftotext")) {
        if (std::getenv("CI")) FAIL() << "needs pdftotext";  // CI installs it
        GTEST_SKIP() << "needs pdftotext: apt-get install poppler-utils";
    }
    StartPlayer(
        "press frmPavo btnSeeAll\nwait visible frmPavoSeeAll\n"
        "press frmPavoSeeAll frmPavoSeeAll.btnPrint\ndump\n");
    ASSERT_EQ(WaitPlayer(), 0) << ReadFile(dir_ / "stderr.txt");
    EXPECT_EQ(ReadFile(dir_ / "stderr.txt"), "");
    for (const json& entry : Log()) {
        if (entry.contains("step")) {
            EXPECT_TRUE(entry["ok"].get<bool>()) << entry.dump();
        }
    }
    ASSERT_EQ(orvane::test::Shell("pdftotext " + orvane::test::Quote(dir_ / "printed.pdf") + " " +
                                  orvane::test::Quote(dir_ / "printed.txt")),
              0);
    const std::string text = ReadFile(dir_ / "printed.txt");
    for (int line : {1, kSentences / 2, kSentences}) {
        const std::string words =
            "Line " + std::to_string(line) + ": could you say that again, more slowly?";
        EXPECT_NE(text.find(words), std::string::npos) << words;
    }
}

}  // namespace
