// Names are bytes: the real player opens a course whose folder's name is not UTF-8 (the byte
// 0xE9 of Windows-1252 "é"), and a Windows-1252 lesson naming "caf\xE9.webm" finds its clip,
// whose name on disk holds that very byte. The clip plays (its first turn is highlighted) and
// the lesson's culture page opens.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "ProcessTest.h"

namespace {

using orvane::test::ReadFile;

namespace fs = std::filesystem;
using nlohmann::json;

class BytePathsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* tool : {"xvfb-run", "timeout"}) {
            if (std::system(("command -v " + std::string(tool) + " >/dev/null").c_str()) == 0)
                continue;
            // CI installs them: there a missing tool is a failure, never a skip.
            if (std::getenv("CI")) FAIL() << "needs " << tool;
            GTEST_SKIP() << "needs " << tool;
        }
        dir_ = fs::path(ORVANE_BINARY_DIR) / "e2e-bytes";
        fs::remove_all(dir_);
        course_ = dir_ / "cours-\xE9t\xE9";
        fs::create_directories(dir_ / "home");
        fs::copy(fs::path(ORVANE_SOURCE_DIR) / "samples/course", course_,
                 fs::copy_options::recursive);
        // The second lesson as an older course has it: Windows-1252, naming a clip whose name
        // on disk is those bytes.
        const fs::path lesson = course_ / "lessons/02-introductions.txt";
        std::string script = ReadFile(lesson);
        script.replace(0, script.find('\n'), "VIDEO caf\xE9.webm");
        std::ofstream(lesson, std::ios::binary) << script;
        fs::copy_file(course_ / "video/greetings.webm", course_ / "video/caf\xE9.webm");
    }

    // Runs the player on the course (its path passed as bytes); the host log's lines.
    std::vector<json> RunPlayer(const std::string& lesson) {
        std::ofstream(dir_ / "script.txt")
            << "press frmPavo btnVideoPlay\nwait highlight rtfText 30000\ndump\n";
        const pid_t pid = ::fork();
        if (pid == 0) {
            orvane::test::SetPlayerEnvironment(dir_ / "home", dir_ / "script.txt",
                                               dir_ / "host.jsonl");
            const std::string err = (dir_ / "stderr.txt").string();
            if (!std::freopen(err.c_str(), "w", stderr)) ::_exit(126);
            ::execlp("timeout", "timeout", "-k", "5", "120", "xvfb-run", "-a", "-s",
                     "-screen 0 1680x1050x24", ORVANE_PLAYER, "--course", course_.c_str(),
                     "--lesson", lesson.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        int status = -1;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadFile(dir_ / "stderr.txt");
        std::vector<json> lines;
        std::istringstream in(ReadFile(dir_ / "host.jsonl"));
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) lines.push_back(json::parse(line));
        fs::remove(dir_ / "host.jsonl");
        return lines;
    }

    fs::path dir_, course_;
};

TEST_F(BytePathsTest, ACourseInAFolderNamedInAnotherEncodingPlaysAndFindsItsFiles) {
    for (const char* lesson : {"01-greetings", "02-introductions"}) {
        SCOPED_TRACE(lesson);
        const std::vector<json> log = RunPlayer(lesson);
        ASSERT_FALSE(log.empty()) << ReadFile(dir_ / "stderr.txt");
        std::string reports;
        json dump;
        for (const json& line : log) {
            if (line.value("host", "") == "ReportStatus") reports += line.dump() + "\n";
            if (line.contains("step") && !line["ok"].get<bool>()) ADD_FAILURE() << line.dump();
            if (line.contains("dump")) dump = line["dump"];
        }
        // Nothing missing: the clip, the bar's bitmaps and the slow-speech files were found.
        EXPECT_EQ(reports, "");
        ASSERT_TRUE(dump.is_object());
        EXPECT_FALSE(dump["highlights"].empty()) << "the clip plays: " << dump.dump();
        EXPECT_EQ(dump["buttons"]["frmPavo.btnVideoPlay"], 1) << "a bar with its bitmaps";
        // The first lesson opens its culture page, from the support folder, at its start.
        if (std::string(lesson) == "01-greetings") {
            EXPECT_EQ(dump["help"]["title"], "Culture Tips") << dump.dump();
        }
    }
}

}  // namespace
