/*
 * Turns one span of a clip into a slowed WAV file by running ffmpeg or sox as a child process.
 * ChooseSlowAudioTool settles which tool to use by searching PATH. MakeSlowAudioFile then builds
 * the argument list with SlowAudioCommand, hands it to RunProgram, checks the sound written and
 * renames it into place. Failures travel back as a message in an error string beside a false, -1
 * or nullopt result. No state is kept between calls.
 */
#include "SlowAudio.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "authoring/Timestamp.h"
#include "authoring/WavInfo.h"

// Handed to posix_spawnp so that the child runs with this process's environment.
extern char** environ;

namespace orvane {

// The folders are tried in PATH order and the first match wins. An unset or empty PATH falls back
// to three usual folders, and an empty entry stands for the current folder.
std::optional<std::filesystem::path> FindProgram(const std::string& name) {
    const char* env = std::getenv("PATH");
    std::string path = env && *env ? env : "/usr/local/bin:/usr/bin:/bin";
    std::size_t from = 0;
    // The test is <= so that an empty entry after a last colon is still tried: "/bin:" has size 5,
    // its colon at 4 sets from to 5, and the next round reads "" and ends with from at 6.
    while (from <= path.size()) {
        std::size_t colon = path.find(':', from);
        if (colon == std::string::npos) colon = path.size();
        std::string dir = path.substr(from, colon - from);
        from = colon + 1;
        std::filesystem::path candidate = std::filesystem::path(dir.empty() ? "." : dir) / name;
        struct stat st;
        // A folder can pass the X_OK test too, so the regular-file test is what keeps it out.
        if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            ::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return std::nullopt;
}

int RunProgram(const std::vector<std::string>& argv, std::string& error) {
    if (argv.empty()) {
        error = "no program to run";
        return -1;
    }
    std::vector<char*> args;
    // The pointers borrow argv's strings, which must stay unchanged until the spawn below. The
    // cast only fits the parameter type of posix_spawnp.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // With an empty stdin a tool that asks a question gets end of file instead of waiting on the
    // author's terminal.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    // The spawn call returns its error number and does not report through errno, hence
    // strerror(rc) below.
    int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        error = argv[0] + ": cannot be started: " + std::strerror(rc);
        return -1;
    }
    int status = 0;
    // A signal arriving here can interrupt the wait while the child still runs, so EINTR waits
    // again; giving up would leave the child unreaped.
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            error = argv[0] + ": lost track of it: " + std::strerror(errno);
            return -1;
        }
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    error = argv[0] + ": ended by signal " + std::to_string(WTERMSIG(status));
    return -1;
}

// A tool asked for by name is never swapped for the other one: if it is missing, the answer is an
// error even when the other is installed.
std::optional<SlowAudioTool> ChooseSlowAudioTool(const std::string& wanted, std::string& error) {
    if (!wanted.empty()) {
        if (wanted != "ffmpeg" && wanted != "sox") {
            error = "--tool is ffmpeg or sox, not \"" + wanted + "\"";
            return std::nullopt;
        }
        if (!FindProgram(wanted)) {
            error =
                wanted + " is not installed (not found in PATH); it makes the slow-speech files";
            return std::nullopt;
        }
        return wanted == "ffmpeg" ? SlowAudioTool::Ffmpeg : SlowAudioTool::Sox;
    }
    if (FindProgram("ffmpeg")) return SlowAudioTool::Ffmpeg;
    if (FindProgram("sox")) return SlowAudioTool::Sox;
    error =
        "neither ffmpeg nor sox is installed (neither was found in PATH): one of them makes the "
        "slow-speech files. Install ffmpeg (Debian: apt-get install ffmpeg) or sox, or leave out "
        "--slow-audio";
    return std::nullopt;
}

std::vector<std::string> SlowAudioCommand(SlowAudioTool tool, const std::filesystem::path& clip,
                                          std::int64_t startMs, std::int64_t spanMs, double speed,
                                          const std::filesystem::path& out) {
    // Each file goes in as an absolute path: it starts with '/', so neither tool can read it
    // as an option ('-'), a command ('|' in sox), a URL or a protocol ("concat:", "a:b" in
    // ffmpeg, which also gets the file: protocol spelled out and may open no other).
    const std::string in = std::filesystem::absolute(clip).string();
    // The output name may end in ".part", which tells a tool nothing about the format, so both
    // commands name wav outright.
    const std::string to = std::filesystem::absolute(out).string();
    std::string start = FormatPosition(startMs, TimeUnit::Seconds);
    std::string span = FormatPosition(spanMs, TimeUnit::Seconds);
    char speedText[32];
    // Three significant digits: 0.75 stays "0.75", 0.6667 becomes "0.667".
    std::snprintf(speedText, sizeof speedText, "%.3g", speed);
    if (tool == SlowAudioTool::Ffmpeg) {
        // Seeking before -i is exact for sound; atempo keeps the pitch. atempo holds back the
        // last tenth of a second or so of its input, so the span is padded with silence and the
        // output cut to the span's slowed length.
        std::string slowed =
            FormatPosition(std::int64_t(std::llround(double(spanMs) / speed)), TimeUnit::Seconds);
        // The -ss and -t before -i pick the span from the input; the later -t limits the output.
        // For a span of 2000 ms at speed 0.8 the padded 2500 ms would come out as 3125 ms and are
        // cut to 2000 / 0.8 = 2500 ms.
        return {"ffmpeg",
                "-nostdin",
                "-hide_banner",
                "-loglevel",
                "error",
                "-y",
                "-ss",
                start,
                "-t",
                span,
                "-protocol_whitelist",
                "file",
                "-i",
                "file:" + in,
                "-vn",
                "-sn",
                "-map",
                "0:a:0",
                "-ac",
                "1",
                "-filter:a",
                std::string("apad=pad_dur=0.5,atempo=") + speedText,
                "-t",
                slowed,
                "-c:a",
                "pcm_s16le",
                "-f",
                "wav",
                "file:" + to};
    }
    // sox's tempo effect keeps the pitch; -s tunes it for speech.
    return {"sox",      "-q", in,     "-t",  "wav", "-b",    "16", to,
            "channels", "1",  "trim", start, span,  "tempo", "-s", speedText};
}

bool MakeSlowAudioFile(SlowAudioTool tool, const std::filesystem::path& clip, std::int64_t startMs,
                       std::int64_t spanMs, double speed, const std::filesystem::path& out,
                       std::string& error) {
    // The part file lies in the same folder as out, so the rename stays on one file system and out
    // appears complete or not at all.
    std::filesystem::path part = out;
    part += ".part";
    std::error_code ec;
    // The remove overwrites ec, so a caller that reports ec must build its text before fail runs,
    // as the rename failure below does by passing ec.message() in the argument.
    auto fail = [&](const std::string& why) {
        std::filesystem::remove(part, ec);
        error = out.filename().string() + ": " + why;
        return false;
    };
    std::string runError;
    int status = RunProgram(SlowAudioCommand(tool, clip, startMs, spanMs, speed, part), runError);
    const char* name = tool == SlowAudioTool::Ffmpeg ? "ffmpeg" : "sox";
    if (status < 0) return fail(runError);
    if (status != 0)
        return fail(std::string(name) + " failed (exit status " + std::to_string(status) + ")");
    // An exit status of 0 is not enough: a tool can write a valid WAV header with no samples, for
    // instance when the span starts after the sound ends.
    auto info = ReadWavInfo(part);
    if (!info || info->dataBytes == 0) {
        return fail(std::string(name) + " wrote no sound (is there sound in the clip at " +
                    FormatPosition(startMs, TimeUnit::Seconds) + " s?)");
    }
    std::filesystem::rename(part, out, ec);
    if (ec) return fail("cannot be written: " + ec.message());
    return true;
}

}  // namespace orvane
