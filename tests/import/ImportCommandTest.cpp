// The orvane-import command on subtitle fixtures with the awkward cases: the lesson scripts
// and the warnings it gives, and the course it reads its time unit from.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "Import.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;
const fs::path kData = fs::path(ORVANE_SOURCE_DIR) / "tests/data/import";

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct ImportRun {
    int status;
    std::string out, err;
};
ImportRun Import(std::vector<std::string> args) {
    std::ostringstream out, err;
    int status = RunImportCommand(args, out, err);
    return {status, out.str(), err.str()};
}

// Warnings name the file as it was given; the fixtures were made from inside kData.
std::string Relative(std::string err) {
    std::string prefix = kData.string() + "/";
    for (std::size_t at; (at = err.find(prefix)) != std::string::npos;)
        err.erase(at, prefix.size());
    return err;
}

TEST(ImportCommand, FixturesGiveTheirLessonScriptsAndWarnings) {
    struct Case {
        std::vector<std::string> args;  // after the subtitle file
        const char* subtitles;
        const char* expected;  // the script; the warnings are in the .warnings file beside it
    } cases[] = {
        // Windows-1252 with CR LF: italics, {\an8}, SRT coordinates, dialogue dashes of two
        // speakers, an empty cue, cues out of order and overlapping, a timing line that does
        // not read, a literal '&' and '<'.
        {{}, "awkward.srt", "awkward-srt"},
        {{"--join", "--time-format", "1", "--video", "scene.mp4"},
         "awkward.srt",
         "awkward-srt-join-ms"},
        // UTF-8 with a byte-order mark: header text, NOTE and STYLE blocks, a cue identifier and
        // settings, voices (with a class), karaoke timestamps, classes, entities, ruby, a cue
        // of no length and one overlapping.
        {{"--speaker", "Narrator"}, "awkward.vtt", "awkward-vtt"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{(kData / c.subtitles).string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        ImportRun r = Import(args);
        EXPECT_EQ(r.status, ImportDone) << c.expected;
        EXPECT_EQ(r.out, ReadFile(kData / (std::string(c.expected) + ".txt"))) << c.expected;
        EXPECT_EQ(Relative(r.err), ReadFile(kData / (std::string(c.expected) + ".warnings")))
            << c.expected;
    }
}

TEST(ImportCommand, TheCoursesTimeFormatSetsTheUnitAndTheCommandLineWins) {
    fs::path course = kData / "ms-course";
    fs::path srt = kData / "sample.srt";
    ImportRun ms = Import({srt.string(), "--course", course.string(), "--video", "clip.webm"});
    EXPECT_EQ(ms.status, ImportDone);
    EXPECT_NE(ms.out.find("AVSTART 2490\nAVEND 3430\n"), std::string::npos) << ms.out;
    EXPECT_EQ(ms.err, "");  // the course has the clip

    ImportRun s = Import({srt.string(), "--course", course.string(), "--time-format", "0"});
    EXPECT_NE(s.out.find("AVSTART 2.49\nAVEND 3.43\n"), std::string::npos) << s.out;
    EXPECT_NE(s.err.find("the course has no clip sample.webm"), std::string::npos) << s.err;
}

// The first lesson of a course is imported into a course that has none yet.
TEST(ImportCommand, ACourseWithoutLessonsYetGivesItsUnit) {
    const fs::path course = fs::path(ORVANE_BINARY_DIR) / "tests/import-new-course";
    fs::remove_all(course);
    fs::create_directories(course / "lessons");
    fs::copy(kData / "ms-course/settings.ini", course / "settings.ini");
    fs::copy(kData / "ms-course/video", course / "video");
    ImportRun r = Import(
        {(kData / "sample.srt").string(), "--course", course.string(), "--video", "clip.webm"});
    EXPECT_EQ(r.status, ImportDone) << r.err;
    EXPECT_NE(r.out.find("AVSTART 2490\nAVEND 3430\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "");
}

TEST(ImportCommand, OutputFileAndVideoName) {
    fs::path dir = fs::path(ORVANE_BINARY_DIR) / "tests/import-output";
    fs::create_directories(dir);
    fs::path out = dir / "lesson.txt";
    fs::remove(out);
    ImportRun r = Import({(kData / "sample.srt").string(), "-o", out.string(), "--clip", "mp4"});
    EXPECT_EQ(r.status, ImportDone);
    EXPECT_EQ(r.out, "");
    std::string script = ReadFile(out);
    EXPECT_EQ(script.substr(0, script.find('\n')), "VIDEO sample.mp4");
    EXPECT_NE(script.find("ACTOR Clara\nTEXT Hello, I am Clara.\nAVSTART 6.99\nAVEND 8.32\n"),
              std::string::npos);
}

// A lesson there already (perhaps an author's edits of an earlier import) is replaced only with
// --force, and whole.
TEST(ImportCommand, ALessonThereAlreadyIsReplacedOnlyWithForce) {
    const fs::path dir = fs::path(ORVANE_BINARY_DIR) / "tests/import-there-already";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path out = dir / "lesson.txt";
    std::ofstream(out) << "mine\n";
    const std::vector<std::string> args{(kData / "sample.srt").string(), "-o", out.string()};
    ImportRun kept = Import(args);
    EXPECT_EQ(kept.status, ImportUnreadable);
    EXPECT_NE(kept.err.find("lesson.txt is there already (--force replaces it)"), std::string::npos)
        << kept.err;
    EXPECT_EQ(ReadFile(out), "mine\n");

    std::vector<std::string> forced = args;
    forced.push_back("--force");
    ImportRun replaced = Import(forced);
    EXPECT_EQ(replaced.status, ImportDone) << replaced.err;
    EXPECT_EQ(ReadFile(out).rfind("VIDEO sample.webm\n", 0), 0u);
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir)) left.push_back(entry.path().string());
    EXPECT_EQ(left, std::vector<std::string>{out.string()}) << "no temporary file is left";
}

// Windows editors save "Unicode" text as UTF-16 with a byte-order mark: read as such, it gives
// the script the UTF-8 file gives (read as Windows-1252 it had no cue at all).
TEST(ImportCommand, Utf16SubtitlesGiveTheSameScript) {
    const std::string ascii = ReadFile(kData / "sample.srt");
    ImportRun utf8 = Import({(kData / "sample.srt").string()});
    ASSERT_EQ(utf8.status, ImportDone);
    fs::path dir = fs::path(ORVANE_BINARY_DIR) / "tests/import-utf16";
    fs::create_directories(dir);
    for (bool little : {true, false}) {
        std::string bytes = little ? "\xFF\xFE" : "\xFE\xFF";
        for (char c : ascii) bytes += little ? std::string{c, '\0'} : std::string{'\0', c};
        const fs::path file = dir / "sample.srt";
        std::ofstream(file, std::ios::binary) << bytes;
        ImportRun r = Import({file.string()});
        EXPECT_EQ(r.status, ImportDone);
        EXPECT_EQ(r.out, utf8.out) << little;
        EXPECT_EQ(r.err, utf8.err) << little;
    }
}

TEST(ImportCommand, HelpPrintsTheUsageAndDoesNothingElse) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--help"}, {"-h"}, {"no-such.srt", "--help"}}) {
        ImportRun r = Import(args);
        EXPECT_EQ(r.status, ImportDone) << args.back();
        EXPECT_EQ(r.out, kImportUsage);
        EXPECT_EQ(r.err, "");
    }
}

TEST(ImportCommand, BadArgumentsAndUnreadableFilesFailWithStatusTwo) {
    std::vector<std::vector<std::string>> bad = {
        {},
        {"a.srt", "b.srt"},
        {"a.srt", "--bogus"},
        {"a.srt", "--time-format", "2"},
        {"a.srt", "--speaker", " "},
        {"a.srt", "--slow-audio", "d", "--speed", "0.4"},
        {"a.srt", "--slow-audio", "d", "--speed", "1"},
        {"a.srt", "--tool", "sox"},  // only with --slow-audio
        {"a.srt", "-o"},
        {(kData / "no-such.srt").string()},
        {(kData / "sample.srt").string(), "--course", (kData / "no-such-course").string()},
    };
    for (const auto& args : bad) {
        ImportRun r = Import(args);
        EXPECT_EQ(r.status, ImportUnreadable) << (args.empty() ? "" : args.back());
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("orvane-import: "), std::string::npos);
    }
}

}  // namespace
}  // namespace orvane
