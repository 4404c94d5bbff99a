// Files that never end or end too late: a FIFO (opening one waits for a writer), a device
// (/dev/zero reads for ever), links to them, and files past their cap. The capped reader refuses
// each before it reads, and the checker and the importer say so and go on or stop with status 2.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "Check.h"
#include "Import.h"
#include "util/FileRead.h"

// Feeds files that would block a reader or never run out to the capped reader, the check and
// import commands and the two built programs, and expects a fault, a message or a status in
// return. Each test works in a folder that Work empties first, fills it with Text, Fifo, LinkTo or
// Sparse, then runs the code on it. Most keep their cases in a table, where a maker stands beside
// the result it must lead to. Commands run inside the test process with string streams, while the
// last test spawns real processes so that their peak memory can be measured. Nothing here sets a
// time limit, so code that opened a FIFO would show as a hang rather than a failed check.
extern char** environ;

namespace fs = std::filesystem;

namespace orvane {
namespace {

// Emptying the folder first lets a test run again: mkfifo and create_symlink both fail when the
// name is already taken. Two tests must not share a name, as the second call would delete the
// first one's files.
fs::path Work(const std::string& name) {
    fs::path dir = fs::path(ORVANE_BINARY_DIR) / "test-files" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// The temporary stream closes at the end of the statement, so the bytes are in the file before the
// next step looks at it. A file already there is cut to nothing first.
void Text(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}
// ASSERT_EQ leaves only this helper, not the test that called it; a failed mkfifo is recorded and
// the caller goes on.
void Fifo(const fs::path& file) {
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0) << file;
}
void LinkTo(const fs::path& file, const fs::path& target) {
    // create_symlink takes the target first, the reverse of this helper's order. The target need
    // not exist, which the dangling case relies on.
    fs::create_symlink(target, file);
}
// A file of `bytes` bytes that takes no room on the disk.
void Sparse(const fs::path& file, std::uintmax_t bytes) {
    // resize_file needs an existing file, so the text creates one, and the rest up to the new size
    // reads as zero bytes. An existing file is replaced.
    Text(file, "VIDEO scene01\n");
    fs::resize_file(file, bytes);
}

TEST(CappedRead, OnlyRegularFilesWithinTheirCap) {
    const fs::path dir = Work("capped");
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        // The largest size still accepted: with a cap of 5, "hello" (5 bytes) is read and "hello!"
        // (6 bytes) is too large.
        std::uintmax_t cap;
        FileFault fault;
        // What the caller's string must hold afterwards, which is nothing for the cases that end
        // in a fault.
        const char* bytes;
    };
    const Case cases[] = {
        {"text", [](const fs::path& f) { Text(f, "hello"); }, 10, FileFault::None, "hello"},
        {"at-the-cap", [](const fs::path& f) { Text(f, "hello"); }, 5, FileFault::None, "hello"},
        {"past-the-cap", [](const fs::path& f) { Text(f, "hello!"); }, 5, FileFault::TooLarge, ""},
        {"empty", [](const fs::path& f) { Text(f, ""); }, 5, FileFault::None, ""},
        {"missing", [](const fs::path&) {}, 5, FileFault::Missing, ""},
        {"folder", [](const fs::path& f) { fs::create_directory(f); }, 5, FileFault::NotRegular,
         ""},
        {"fifo", Fifo, 5, FileFault::NotRegular, ""},
        {"link-to-zero", [](const fs::path& f) { LinkTo(f, "/dev/zero"); }, 5,
         FileFault::NotRegular, ""},
        {"link-to-fifo",
         [&](const fs::path& f) {
             // The FIFO gets a name that no case uses, so it cannot collide with the link, which
             // is named after the case.
             Fifo(dir / "the-fifo");
             LinkTo(f, dir / "the-fifo");
         },
         5, FileFault::NotRegular, ""},
        {"dangling-link", [&](const fs::path& f) { LinkTo(f, dir / "nothing"); }, 5,
         FileFault::Missing, ""},
        {"link-to-text",
         [&](const fs::path& f) {
             Text(dir / "the-text", "hi");
             LinkTo(f, dir / "the-text");
         },
         5, FileFault::None, "hi"},
        {"sparse-2-GB", [](const fs::path& f) { Sparse(f, 2ull << 30); }, kMaxTextFileBytes,
         FileFault::TooLarge, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir / c.name;
        c.make(file);
        // Starting with text in the string catches a reader that appends, or that returns a fault
        // and leaves the old contents: "missing" must end with "" and not "left over".
        std::string bytes = "left over";
        EXPECT_EQ(ReadCappedFile(file, c.cap, bytes), c.fault);
        EXPECT_EQ(bytes, c.bytes);
        // The check that returns no bytes must give the same answer as the read, case by case.
        EXPECT_EQ(RegularFileFault(file, c.cap), c.fault);
    }
    // The device itself, and /proc, whose files say they are empty.
    std::string bytes;
    EXPECT_EQ(ReadCappedFile("/dev/zero", 5, bytes), FileFault::NotRegular);
    // The size on record is 0, which would pass a cap of 1, so TooLarge can only come from
    // counting the bytes as they are read.
    EXPECT_EQ(ReadCappedFile("/proc/self/status", 1, bytes), FileFault::TooLarge);
    std::ifstream in;
    EXPECT_EQ(OpenRegularFile("/dev/zero", in), FileFault::NotRegular);
    // A refused file must leave the stream closed, so a caller cannot go on to read from it.
    EXPECT_FALSE(in.is_open());
    EXPECT_EQ(FileFaultText(FileFault::TooLarge, kMaxTextFileBytes), "is larger than 64 MiB");
}

// The two streams are kept apart because the tests parse out as JSON and search err for messages.
struct CheckRun {
    int status;
    std::string out, err;
};

// The arguments hold no program name; the course folder comes first.
CheckRun Check(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    int status = RunCheckCommand(args, out, err);
    return {status, out.str(), err.str()};
}

// A copy of the example course (its clip has a .length side file).
fs::path ExampleCourse(const std::string& name) {
    const fs::path root = Work(name);
    // Copying one folder onto another that exists merges the contents, so the files land at
    // root/video and not root/example/video. Tests can then break the copy and leave the source
    // data alone.
    fs::copy(fs::path(ORVANE_SOURCE_DIR) / "tests/data/courses/example", root,
             fs::copy_options::recursive);
    return root;
}

// The side file is only a hint: one that cannot be read is named, and the check goes on with
// the clip's own length.
TEST(CheckerFiles, ASideFileThatNeverEndsIsPassedOver) {
    const std::pair<const char*, std::function<void(const fs::path&)>> cases[] = {
        {"fifo", Fifo},
        {"link-to-zero", [](const fs::path& f) { LinkTo(f, "/dev/zero"); }},
        {"too-large", [](const fs::path& f) { Text(f, std::string(kMaxSideFileBytes + 1, '7')); }},
        {"link-out-of-the-folder",
         [](const fs::path& f) {
             // Going up twice from course/video/scene01.length gives the course folder, so the
             // target is inside the course yet outside video, which is enough to be passed over.
             Text(f.parent_path().parent_path() / "outside.length", "7");
             LinkTo(f, f.parent_path().parent_path() / "outside.length");
         }},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        const fs::path course = ExampleCourse(std::string("side-") + name);
        // The copied side file has to go first, because a FIFO or link cannot be made over an
        // existing name.
        fs::remove(course / "video/scene01.length");
        make(course / "video/scene01.length");
        CheckRun run = Check({course.string(), "--json"});
        // A warning alone does not change the status: the run still counts as clean.
        EXPECT_EQ(run.status, CheckClean) << run.err;
        // The parser throws on anything but one JSON value, so this also shows that no other text
        // is mixed into out.
        const auto result = nlohmann::json::parse(run.out);
        bool named = false;
        for (const auto& w : result["warnings"])
            named = named || w["text"].get<std::string>().find("video/scene01.length") == 0;
        EXPECT_TRUE(named) << result["warnings"].dump();
    }
}

// What the check cannot do without: a clear message and status 2, at once.
TEST(CheckerFiles, ACourseFileOrScenarioThatNeverEndsStopsTheCheck) {
    struct Case {
        const char* name;
        // A case may change the course on disk, add to the command's arguments, or do both, so it
        // has to run before Check.
        std::function<void(const fs::path& course, std::vector<std::string>& args)> make;
        const char* message;
    };
    const Case cases[] = {
        {"scenario-zero",
         [](const fs::path&, std::vector<std::string>& args) {
             // The path is fixed here, so the whole message can be compared; the other cases lie
             // under the build folder and match only its end.
             args.insert(args.end(), {"--scenario", "/dev/zero"});
         },
         "cannot read the scenario /dev/zero: is not a regular file"},
        {"scenario-fifo",
         [](const fs::path& c, std::vector<std::string>& args) {
             Fifo(c / "s.scn");
             args.insert(args.end(), {"--scenario", (c / "s.scn").string()});
         },
         "is not a regular file"},
        {"scenario-too-large",
         [](const fs::path& c, std::vector<std::string>& args) {
             // One byte past the cap, the smallest size that must be refused.
             Sparse(c / "s.scn", kMaxTextFileBytes + 1);
             args.insert(args.end(), {"--scenario", (c / "s.scn").string()});
         },
         "is larger than 64 MiB"},
        {"settings-fifo",
         [](const fs::path& c, std::vector<std::string>&) {
             fs::remove(c / "settings.ini");
             Fifo(c / "settings.ini");
         },
         "settings.ini: is not a regular file"},
        {"lesson-link-to-zero",
         [](const fs::path& c, std::vector<std::string>&) {
             fs::remove(c / "lessons/example.txt");
             LinkTo(c / "lessons/example.txt", "/dev/zero");
         },
         "example.txt: is not a regular file"},
        {"lesson-2-GB",
         [](const fs::path& c, std::vector<std::string>&) {
             // No removal is needed, since Sparse overwrites the copied lesson before it grows the
             // file.
             Sparse(c / "lessons/example.txt", 2ull << 30);
         },
         "example.txt: is larger than 64 MiB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path course = ExampleCourse(std::string("stop-") + c.name);
        std::vector<std::string> args = {course.string(), "--json"};
        c.make(course, args);
        CheckRun run = Check(args);
        EXPECT_EQ(run.status, CheckUnreadable);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

// One bad lesson makes the whole run end as unreadable, yet the results of the readable lesson
// must still be in out, so a caller cannot take a failing status to mean there is no output.
TEST(CheckerFiles, WithAllALessonThatCannotBeReadLeavesTheOthersChecked) {
    const fs::path course = ExampleCourse("all-fifo");
    Fifo(course / "lessons/a.txt");
    CheckRun run = Check({course.string(), "--all", "--json"});
    EXPECT_EQ(run.status, CheckUnreadable);
    EXPECT_NE(run.err.find("a.txt: is not a regular file"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("\"lesson\":\"example\""), std::string::npos) << run.out;
}

TEST(ImporterFiles, SubtitlesThatNeverEndAreRefused) {
    const fs::path dir = Work("import");
    Fifo(dir / "fifo.srt");
    Sparse(dir / "huge.srt", 2ull << 30);
    for (const std::string& file :
         {std::string("/dev/zero"), (dir / "fifo.srt").string(), (dir / "huge.srt").string()}) {
        SCOPED_TRACE(file);
        std::ostringstream out, err;
        EXPECT_EQ(RunImportCommand({file, "--output", (dir / "out.txt").string()}, out, err),
                  ImportUnreadable);
        EXPECT_NE(err.str().find(file), std::string::npos) << err.str();
        // Not even an empty output file may be left behind. The three inputs share this path, so a
        // file written for one would fail the later ones too.
        EXPECT_FALSE(fs::exists(dir / "out.txt"));
    }
}

// The programs themselves on a 2 GB file: status 2 and a small peak of memory.
TEST(ProgramFiles, A2GBFileEndsWithStatus2InLittleMemory) {
    const fs::path course = ExampleCourse("program-2-GB");
    Sparse(course / "lessons/example.txt", 2ull << 30);
    Sparse(course / "huge.srt", 2ull << 30);
    const std::vector<std::vector<std::string>> commands = {
        {ORVANE_CHECK_PROGRAM, course.string()},
        {ORVANE_IMPORT_PROGRAM, (course / "huge.srt").string(), "--output",
         (course / "out.txt").string()},
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command[0]);
        std::vector<char*> argv;
        // The pointers borrow from the strings in command, which outlive the spawn. The cast is
        // there because posix_spawn takes char* entries, and the list must end with a null
        // pointer.
        for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        // posix_spawn returns the error number itself, so 0 means success. It does no PATH search,
        // so argv[0] has to be a path to the program.
        ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        struct rusage usage {};
        // wait4 gives the usage of this one child. getrusage with RUSAGE_CHILDREN would report the
        // largest of the children so far, and the second program would be charged with the first
        // one's peak.
        ASSERT_EQ(::wait4(pid, &status, 0, &usage), pid);
        // The exit status means something only after a normal exit, so a death by signal is ruled
        // out first.
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 2);
        // Linux counts ru_maxrss in KiB, so the limit is 307,200 KiB, or 300 MiB. Holding the 2 GB
        // file in memory would take 2,097,152 KiB.
        EXPECT_LT(usage.ru_maxrss, 300L * 1024) << "peak resident KiB";
    }
}

}  // namespace
}  // namespace orvane
