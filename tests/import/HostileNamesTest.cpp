// Clip and subtitle names chosen to fool the programs the importer runs or the script it
// writes: the real orvane-import runs under strace in a folder of such files, and each tool
// must read the named file and nothing else, start no shell and open no connection.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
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

// Gives the importer awkward file names and checks what it starts, opens and writes. Each test
// begins with an emptied folder of its own. For the clip names, the fixture fills that folder with
// a tone, a subtitle file and a decoy, RunIn starts strace there, and the small string helpers
// turn the escaped trace into program names and paths to assert on. The line-break test needs no
// trace: it calls RunImportCommand and WriteLessonScript in this process and expects a refusal.
fs::path Scratch(const std::string& name) {
    fs::path dir = fs::path(ORVANE_BINARY_DIR) / "tests/hostile-names" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// A file that cannot be opened gives an empty string, so a trace that was never written shows up
// as no program run.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// argv run in dir; the exit status, or -1.
int RunIn(const fs::path& dir, const std::vector<std::string>& argv) {
    pid_t pid = ::fork();
    if (pid == 0) {
        std::vector<char*> args;
        // execvp wants pointers to non-const char; they point into argv's own strings, which stay
        // alive and unchanged until the exec.
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        // The leak checker cannot run under a tracer (the sanitizer build's run).
        const char* asan = std::getenv("ASAN_OPTIONS");
        // Added to the options already set, not put in their place, so the rest of the sanitizer
        // settings still reach the program.
        std::string options = std::string(asan ? asan : "") + ":detect_leaks=0";
        ::setenv("ASAN_OPTIONS", options.c_str(), 1);
        // The script it prints is not what is looked at.
        if (::chdir(dir.c_str()) == 0 && std::freopen("/dev/null", "w", stdout))
            ::execvp(args[0], args.data());
        ::_exit(127);
    }
    int status = 0;
    // A signal death or a failed fork gives -1. A child that could not change folder, redirect its
    // output or start the program exits with 127, which comes back as an ordinary status.
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// strace -xx writes every string as \xNN escapes.
std::string Hex(const std::string& s) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    // The byte must be unsigned: 0xe9 in a signed char would be negative and index before the
    // digits. As it is, 0xe9 >> 4 is 14, 'e', and 0xe9 & 15 is 9, giving \xe9.
    for (unsigned char c : s) {
        out += "\\x";
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// The reverse of Hex, stopping at the first place that does not hold a whole four-character
// escape. For example \x73\x6f\x78 is read at 0, 4 and 8 and gives "sox".
std::string Unhex(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i + 3 < s.size() && s[i] == '\\' && s[i + 1] == 'x'; i += 4)
        out += char(std::stoi(s.substr(i + 2, 2), nullptr, 16));
    return out;
}

// Every program the trace shows an attempt to start (a search of $PATH tries several), by name.
std::vector<std::string> Executed(const std::string& trace) {
    std::vector<std::string> programs;
    const std::string call = "execve(\"";
    for (std::size_t at = trace.find(call); at != std::string::npos;
         at = trace.find(call, at + 1)) {
        std::size_t from = at + call.size();
        // The next quote does end the path: under -xx a quote inside the name would be written as
        // \x22.
        std::string path = Unhex(trace.substr(from, trace.find('"', from) - from));
        // The folder is dropped, so sox counts as sox wherever on $PATH it was looked for.
        programs.push_back(fs::path(path).filename().string());
    }
    return programs;
}

bool Opened(const std::string& trace, const fs::path& file) {
    // The quotes are part of the search, so only a whole string matches: looking for clip.wav does
    // not hit concat:clip.wav.
    return trace.find("\"" + Hex(file.string()) + "\"") != std::string::npos;
}

// The folder the traced runs work in. A skip or failure in SetUp keeps the test body from running,
// so the body can count on all three tools.
class HostileClipNames : public ::testing::Test {
  protected:
    void SetUp() override {
        // Being set is enough; the value of CI is not looked at.
        const bool ci = std::getenv("CI") != nullptr;
        for (const char* tool : {"strace", "ffmpeg", "sox"}) {
            if (FindProgram(tool)) continue;
            // CI installs them: there a missing tool is a failure, never a skip.
            if (ci) FAIL() << tool << " is not installed";
            GTEST_SKIP() << tool << " is not installed";
        }
        dir_ = Scratch("clips");
        std::string error;
        // Two seconds of a 440 Hz tone, mono, so the cue below, which ends at 1 second, lies well
        // inside the sound.
        ASSERT_EQ(RunProgram({"sox", "-q", "-n", "-r", "16000", "-c", "1",
                              (dir_ / "speech.wav").string(), "synth", "2", "sine", "440"},
                             error),
                  0)
            << error;
        std::ofstream(dir_ / "clip.srt") << "1\n00:00:00,200 --> 00:00:01,000\nHello there.\n";
        // What a protocol prefix would read instead of the named file.
        std::ofstream(dir_ / "clip.wav") << "not the clip";
    }
    fs::path dir_;
};

TEST_F(HostileClipNames, EachToolReadsTheNamedFileAndRunsNothingElse) {
    // Forms with a meaning of their own to a command-line tool: a leading '|' for a command, a
    // dash for an option or standard input, a prefix before ':' for a protocol; also a space and a
    // byte that is not valid UTF-8.
    const std::string names[] = {"|touch INJECTED.wav", "-x.wav",  "concat:clip.wav",
                                 "http:clip.wav",       "a:b.wav", "with space.wav",
                                 "caf\xe9.wav",         "-",       "file:clip.wav"};
    for (const char* tool : {"ffmpeg", "sox"}) {
        for (const std::string& name : names) {
            SCOPED_TRACE(std::string(tool) + " reading \"" + name + "\"");
            fs::copy_file(dir_ / "speech.wav", dir_ / name, fs::copy_options::overwrite_existing);
            // Otherwise the slow file of the round before could pass for this round's result.
            fs::remove_all(dir_ / "slow");
            const fs::path trace = dir_ / "trace.txt";
            // -f follows child processes, where the tools run, and -xx gives the escapes that Hex
            // and Unhex deal in. The clip name is passed relative to dir_, just as a user in that
            // folder would type it.
            int status = RunIn(dir_, {"strace", "-f", "-qq", "-xx", "-o", trace.string(), "-e",
                                      "trace=execve,open,openat,connect", ORVANE_IMPORT_PROGRAM,
                                      "clip.srt", "--slow-audio", "slow", "--clip-file", name,
                                      "--tool", tool, "--lesson", "l"});
            EXPECT_EQ(status, 0);
            const std::string log = ReadAll(trace);
            int ran = 0;
            for (const std::string& p : Executed(log)) {
                EXPECT_TRUE(p == "orvane-import" || p == tool) << p << " was started";
                ran += p == tool;
            }
            // Not an exact count, since one start may show as several attempts along $PATH.
            EXPECT_GE(ran, 1) << log;
            // The name must appear as a full path with the folder's links resolved. It then begins
            // with a slash and can no longer look like an option, a pipe or a protocol.
            EXPECT_TRUE(Opened(log, fs::canonical(dir_) / name)) << log;
            // The decoy is not among the names, so a match on it, relative or in full, means that
            // a prefix such as "concat:" was obeyed.
            EXPECT_FALSE(Opened(log, "clip.wav") || Opened(log, fs::canonical(dir_) / "clip.wav"))
                << "read through a protocol";
            EXPECT_EQ(log.find("connect("), std::string::npos) << "opened a connection";
            EXPECT_FALSE(fs::exists(dir_ / "INJECTED.wav"));
            // A header alone does not count: there must be sound data for the first sentence of
            // lesson "l".
            auto info = ReadWavInfo(dir_ / "slow/l-slow-01.wav");
            EXPECT_TRUE(info && info->dataBytes > 0) << "no slow file made";
            fs::remove(dir_ / name);
        }
    }
}

TEST(HostileScriptNames, ALineBreakInANameIsRefusedAndNothingIsWritten) {
    fs::path dir = Scratch("line-breaks");
    const std::string cue = "1\n00:00:00,200 --> 00:00:01,000\nHello there.\n";
    struct Case {
        std::string subtitles;
        std::vector<std::string> options;
        const char* said;
    } cases[] = {
        {"a\nVIDEO evil.srt", {}, "the clip name holds a line break"},
        {"b\rSLOWAUDIO x.srt", {}, "the clip name holds a line break"},
        {"c.srt", {"--video", "c.webm\nTEXT hi"}, "the clip name holds a line break"},
        {"d.srt", {"--speaker", "Anna\nVIDEO evil.webm"}, "the actor of sentence 1 holds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subtitles);
        // In the first two cases the line break is in the real file name, from which the clip name
        // is derived; the other two bring it in through an option.
        std::ofstream(dir / c.subtitles) << cue;
        // One path serves all the cases, which works because none of them may create it.
        const fs::path output = dir / "lesson.txt";
        std::vector<std::string> args{(dir / c.subtitles).string(), "-o", output.string()};
        args.insert(args.end(), c.options.begin(), c.options.end());
        std::ostringstream out, err;
        EXPECT_EQ(RunImportCommand(args, out, err), ImportUnreadable);
        EXPECT_NE(err.str().find(c.said), std::string::npos) << err.str();
        EXPECT_FALSE(fs::exists(output));
    }
    // The script writer is called directly here, so the refusal must be its own and not just the
    // command's.
    ImportedSentence sentence{1, "Anna", "Hi", 0, 1000, {}};
    EXPECT_THROW(WriteLessonScript("a\nb.webm", {sentence}, TimeUnit::Seconds),
                 std::invalid_argument);
}

}  // namespace
}  // namespace orvane
