// orvane-check's warnings: each small course has one fault and gets just its warnings, with
// the file and the line; --strict turns warnings into exit status 1; --json adds "warnings"
// after the keys it had.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Check.h"
#include "Warnings.h"

namespace orvane {
namespace {

using json = nlohmann::ordered_json;
namespace fs = std::filesystem;

std::string Course(const std::string& name) {
    return (fs::path(ORVANE_SOURCE_DIR) / "tests/data/courses" / name).string();
}

struct CheckRun {
    int status;
    std::vector<json> results;  // one per lesson
    std::string err;
};
CheckRun Check(std::vector<std::string> args) {
    std::ostringstream out, err;
    args.push_back("--json");
    int status = RunCheckCommand(args, out, err);
    CheckRun run{status, {}, err.str()};
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty()) run.results.push_back(json::parse(line));
    }
    return run;
}

struct Expected {
    const char* file;
    int line;
    const char* text;  // a part of the warning's text
};

TEST(CheckWarnings, EachFaultyCourseGetsJustItsWarnings) {
    struct Case {
        const char* course;
        std::vector<Expected> warnings;
    } cases[] = {
        {"warn-clean", {}},
        {"warn-unknown-key",
         {{"settings.ini", 10,
           "no loader reads the key rtfText.TextFontColour; did you mean rtfText.TextFontColor?"},
          {"settings.ini", 11, "Label(3).Captoin; did you mean Label(3).Caption?"},
          {"settings.ini", 12, "no loader reads the key Wibble"}}},
        {"warn-bad-value",
         {{"settings.ini", 10, "rtfText.Visible = Ture is not True, False or a number"},
          {"settings.ini", 11, "rtfText.Left = 8 8 is not a number: the tool ignores the value"},
          {"settings.ini", 12,
           "rtfText.TextFontSize = 40000 is not a whole number from -32768 to 32767"},
          {"settings.ini", 13,
           "rtfText.ActorFontColor = red is not a colour RGB(red, green, blue)"},
          {"settings.ini", 14, "btnVideoPlay.Top = 1e10 is not a whole number"},
          {"settings.ini", 16, "Label(0).Caption = x is not a quoted text"}}},
        {"warn-label-count",
         {{"settings.ini", 12,
           "no loader reads the key Label(1).Caption: Label.Count (1) leaves label 1 out"}}},
        {"warn-key-twice",
         {{"settings.ini", 11, "movQelMovie.width is given again (first on line 2)"}}},
        {"warn-start-after-end",
         {{"lessons/lesson.txt", 9, "the sentence starts (4) after it ends (3.5, line 10)"}}},
        {"warn-past-clip",
         {{"lessons/lesson.txt", 10, "AVEND 10.25 is past the end of the clip (10)"}}},
        {"warn-turn-order",
         {{"lessons/lesson.txt", 7,
           "the turn of Ben starts (3) before the turn before it (line 2, 5)"}}},
        {"warn-not-found",
         {{"lessons/lesson.txt", 8,
           "the transcript does not find this line (\"Fine, \\cf(255,0,0)thanks\\cf0.\")"}}},
        {"warn-tall-turn",
         {{"lessons/lesson.txt", 2, "the turn of Anna is 4 lines high and See-All box 0 shows 2"}}},
        // The same turn in a 6 pt box fits: the lines are measured by the text, not by the
        // transcript's 12 pt paragraph marks.
        {"warn-small-font", {}},
        {"warn-slow-missing",
         {{"lessons/lesson.txt", 11, "the slow-speech file ben01.wav is not in audio/"}}},
        {"warn-drill",
         {{"settings.ini", 11, "Drill.Factor: \"9\" is out of its range (a number from 0.5 to 3)"},
          {"settings.ini", 12, "Drill.Loop: \"3.5\" is not a whole number from 0 to 10"},
          {"settings.ini", 14, "Drill.Primed: \"maybe\" is not on, off, true or false"},
          {"lessons/lesson.txt", 2,
           "DRILL: the number of plays \"20\" is out of its range and was clamped"},
          {"lessons/lesson.txt", 3, "SPEED: \"fast\" is not a speed from 0.5 to 1.5"},
          {"lessons/lesson.txt", 5, "DRILL: \"SHADOW 1.5 2\" has more words than SHADOW takes"}}},
        {"warn-unknown-tag",
         {{"lessons/lesson.txt", 7, "unknown tag NOTE: the tool ignores the line"},
          {"lessons/lesson.txt", 10,
           "unknown tag AVSTRAT: the tool ignores the line; did you "
           "mean AVSTART?"},
          {"lessons/lesson.txt", 12, "the line has no space after its tag"},
          {"lessons/lesson.txt", 13, "the line begins with a space"}}},
        // Lines 11 and 12 name a button and a file the player has.
        {"warn-resources",
         {{"lessons/lesson.txt", 7,
           "RESOPEN: the player has no resource button \"Culture Tip\" (Help, Culture Tips, "
           "Learning Strategies); did you mean Culture Tips?"},
          {"lessons/lesson.txt", 8,
           "the resource file \"missing.htm\" is not in support/: the player cannot show the "
           "help page"},
          {"lessons/lesson.txt", 9,
           "RESOPEN Learning Strategies,tip.htm,extra has 3 items: the tool passes no file"},
          {"lessons/lesson.txt", 10, "the resource file \"../settings.ini\" is not in support/"},
          {"lessons/lesson.txt", 13,
           "RESOPEN: the player has no resource button \"Notes\" (Help, Culture Tips, "
           "Learning Strategies)"}}},
        // The last sentence's misspelt AVEND has its own warning only.
        {"warn-no-edge",
         {{"lessons/lesson.txt", 2,
           "the sentence has no AVEND line: the tool takes 0 for it, and playing the sentence "
           "goes nowhere"},
          {"lessons/lesson.txt", 5,
           "the sentence has no AVSTART line: the tool takes 0 for it, and the sentence plays "
           "from the clip's start"},
          {"lessons/lesson.txt", 8, "the sentence has no AVSTART or AVEND line"},
          {"lessons/lesson.txt", 13, "unknown tag AVEDN: the tool ignores the line"}}},
        {"warn-text-lines",
         {{"lessons/lesson.txt", 4, "a second TEXT line for the ACTOR line 2"},
          {"lessons/lesson.txt", 8, "the ACTOR line has no TEXT line"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.course);
        CheckRun run = Check({Course(c.course)});
        ASSERT_EQ(run.results.size(), 1u) << run.err;
        const json& r = run.results[0];
        EXPECT_TRUE(r["reports"].empty()) << r["reports"].dump();  // the fault is no report
        EXPECT_EQ(run.status, CheckClean);
        const json& warnings = r["warnings"];
        ASSERT_EQ(warnings.size(), c.warnings.size()) << warnings.dump(2);
        for (std::size_t k = 0; k < c.warnings.size(); ++k) {
            EXPECT_EQ(warnings[k]["file"], c.warnings[k].file);
            EXPECT_EQ(warnings[k]["line"], c.warnings[k].line);
            EXPECT_NE(warnings[k]["text"].get<std::string>().find(c.warnings[k].text),
                      std::string::npos)
                << warnings[k].dump();
        }
    }
}

// Each lesson is checked as a player just started would open it: a course checked before in
// the same process (its colours, separator, resource files) changes nothing in the next.
TEST(CheckWarnings, ALessonChecksTheSameAfterAnotherCourse) {
    const std::string sample = (fs::path(ORVANE_SOURCE_DIR) / "samples/course").string();
    const CheckRun alone = Check({Course("warn-clean")});
    const CheckRun sampleRun = Check({sample});
    ASSERT_EQ(sampleRun.status, CheckClean) << sampleRun.err;
    const CheckRun after = Check({Course("warn-clean")});
    EXPECT_EQ(after.status, alone.status);
    EXPECT_EQ(after.results, alone.results);
}

TEST(CheckWarnings, StrictMakesWarningsFailAndTheReadableSummaryShowsThem) {
    EXPECT_EQ(Check({Course("warn-clean"), "--strict"}).status, CheckClean);
    EXPECT_EQ(Check({Course("warn-slow-missing"), "--strict"}).status, CheckReported);

    std::ostringstream out, err;
    EXPECT_EQ(RunCheckCommand({Course("warn-slow-missing")}, out, err), CheckClean);
    EXPECT_NE(out.str().find("  Warnings:\n    lessons/lesson.txt:11: the slow-speech file "
                             "ben01.wav is not in audio/\n"),
              std::string::npos)
        << out.str();
}

// A lesson or settings file saved as UTF-16 reads as nothing the tool knows: one warning at its
// first line says why, instead of an unknown tag or key on every line.
TEST(CheckWarnings, AFileSavedAsUtf16IsOneWarning) {
    const struct {
        const char* course;
        const char* file;
    } cases[] = {{"warn-utf16", "lessons/lesson.txt"}, {"warn-utf16-settings", "settings.ini"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.course);
        CheckRun run = Check({Course(c.course)});
        ASSERT_EQ(run.results.size(), 1u) << run.err;
        // (The lesson of a course without its settings may have warnings of its own.)
        std::vector<json> warnings;
        for (const json& w : run.results[0]["warnings"])
            if (w["file"] == c.file) warnings.push_back(w);
        ASSERT_EQ(warnings.size(), 1u) << run.results[0]["warnings"].dump(2);
        EXPECT_EQ(warnings[0]["line"], 1);
        EXPECT_NE(warnings[0]["text"].get<std::string>().find(
                      "the file is UTF-16 (it begins with a UTF-16 byte-order mark)"),
                  std::string::npos)
            << warnings[0]["text"];
    }
}

TEST(CheckWarnings, JsonKeepsItsKeysAndAddsWarnings) {
    CheckRun run = Check({Course("warn-clean")});
    ASSERT_EQ(run.results.size(), 1u);
    const json& r = run.results[0];
    std::vector<std::string> keys;
    for (const auto& item : r.items()) keys.push_back(item.key());
    const std::vector<std::string> expected = {"reports",  "resources", "sentences", "turns",
                                               "signals",  "sliderMax", "buttons",   "pages",
                                               "notFound", "lesson",    "warnings"};
    EXPECT_EQ(keys, expected);
    EXPECT_TRUE(r["warnings"].is_array());
}

// The key table knows every key the sample course uses, and so every lesson of it is clean.
TEST(CheckWarnings, TheSampleCourseHasNoWarnings) {
    CheckRun run =
        Check({(fs::path(ORVANE_SOURCE_DIR) / "samples/course").string(), "--all", "--strict"});
    EXPECT_EQ(run.status, CheckClean) << run.err;
    for (const json& r : run.results) EXPECT_TRUE(r["warnings"].empty()) << r["warnings"].dump(2);
}

// The clip's own length, read from the container, with no side file: only what lies past it is
// warned about.
TEST(CheckWarnings, APositionPastARealClipsEnd) {
    const fs::path sample = fs::path(ORVANE_SOURCE_DIR) / "samples/course";
    const fs::path course = fs::path(ORVANE_BINARY_DIR) / "test-courses" / "real-clip";
    fs::remove_all(course);
    fs::create_directories(course / "lessons");
    fs::create_directories(course / "video");
    fs::copy_file(sample / "video/greetings.webm", course / "video/greetings.webm");
    fs::copy_file(sample / "settings.ini", course / "settings.ini");
    std::ofstream(course / "lessons/a.txt")
        << "VIDEO greetings.webm\nACTOR Anna\nTEXT Hello.\nAVSTART 12\nAVEND 13.5\n"
           "ACTOR Ben\nTEXT Bye.\nAVSTART 13.5\nAVEND 14\n";
    CheckRun run = Check({course.string()});
    ASSERT_EQ(run.results.size(), 1u) << run.err;
    std::vector<std::string> texts;
    for (const json& w : run.results[0]["warnings"]) texts.push_back(w["text"]);
    EXPECT_EQ(texts, std::vector<std::string>{"AVEND 14 is past the end of the clip (13.603)"});
}

// An edge whose value is no number stops the lesson: the warning is at that line, says why
// (a decimal comma gets a hint), and never claims that the sentence has no such line.
TEST(CheckWarnings, AnEdgeThatIsNoNumberIsWarnedAtItsLine) {
    const fs::path course = fs::path(ORVANE_BINARY_DIR) / "test-courses" / "bad-edge";
    fs::remove_all(course);
    fs::copy(Course("warn-clean"), course, fs::copy_options::recursive);
    std::ofstream(course / "lessons/lesson.txt")
        << "VIDEO clip.webm\nACTOR Anna\nTEXT Hello.\nAVSTART 2,49\nAVEND 3\n"
           "ACTOR Ben\nTEXT Bye.\nAVSTART 4\nAVEND 5s\n";
    CheckRun run = Check({course.string()});
    ASSERT_EQ(run.results.size(), 1u) << run.err;
    EXPECT_EQ(run.status, CheckReported);
    EXPECT_NE(run.results[0].value("failure", "").find("line 4"), std::string::npos);
    std::vector<std::pair<int, std::string>> warnings;
    for (const json& w : run.results[0]["warnings"]) warnings.emplace_back(w["line"], w["text"]);
    const std::vector<std::pair<int, std::string>> expected = {
        {4,
         "AVSTART 2,49 is not a number: the tool does not show the lesson (write a decimal point: "
         "2.49)"},
        {9, "AVEND 5s is not a number: the tool does not show the lesson"}};
    EXPECT_EQ(warnings, expected);
}

// A clip that is no media the player can read (and no side file), and files named in another
// letter case than the disk's, as a course made on Windows has them.
TEST(CheckWarnings, AClipThatIsNoMediaAndNamesInAnotherLetterCase) {
    const fs::path sample = fs::path(ORVANE_SOURCE_DIR) / "samples/course";
    const fs::path course = fs::path(ORVANE_BINARY_DIR) / "test-courses" / "names";
    fs::remove_all(course);
    fs::create_directories(course / "lessons");
    fs::create_directories(course / "video");
    fs::create_directories(course / "audio");
    fs::copy_file(sample / "video/greetings.webm", course / "video/greetings.webm");
    fs::copy_file(sample / "audio/anna01.wav", course / "audio/Anna01.WAV");
    fs::copy_file(sample / "settings.ini", course / "settings.ini");
    fs::copy(sample / "support", course / "support");
    std::ofstream(course / "video/broken.webm") << std::string(3000, '\x5A');
    std::ofstream(course / "lessons/a.txt")
        << "VIDEO broken.webm\nACTOR Anna\nTEXT Hello.\nAVSTART 1\nAVEND 2\n";
    std::ofstream(course / "lessons/b.txt")
        << "VIDEO Greetings.webm\nACTOR Anna\nTEXT Hello.\nAVSTART 1\nAVEND 2\n"
           "SLOWAUDIO anna01.wav\n";
    CheckRun run = Check({course.string(), "--all"});
    ASSERT_EQ(run.results.size(), 2u) << run.err;
    std::vector<std::vector<std::pair<int, std::string>>> warnings(2);
    for (std::size_t k = 0; k < 2; ++k)
        for (const json& w : run.results[k]["warnings"])
            warnings[k].emplace_back(w["line"], w["text"]);
    EXPECT_EQ(warnings[0], (std::vector<std::pair<int, std::string>>{
                               {1,
                                "the clip video/broken.webm is no media FFmpeg's libraries can "
                                "read (no length is found in it): the player shows and plays "
                                "nothing of it (the checker takes its length as 60 s)"}}));
    EXPECT_EQ(warnings[1],
              (std::vector<std::pair<int, std::string>>{
                  {1,
                   "the clip Greetings.webm is not in video/; did you mean greetings.webm? "
                   "(letter case counts in file names)"},
                  {6,
                   "the slow-speech file anna01.wav is not in audio/; did you mean Anna01.WAV? "
                   "(letter case counts in file names)"}}));
    EXPECT_EQ(run.results[1]["reports"].at(0)["code"], 5);  // and the tool's own report
}

// A course without settings (no settings.ini, or one of comments only) gets the tool's bare
// report (code 0, no text): the warning and the summary say what it means.
TEST(CheckWarnings, ACourseWithoutSettingsIsSaidSo) {
    const fs::path course = fs::path(ORVANE_BINARY_DIR) / "test-courses" / "no-settings";
    for (const bool file : {false, true}) {
        SCOPED_TRACE(file);
        fs::remove_all(course);
        fs::copy(Course("warn-clean"), course, fs::copy_options::recursive);
        fs::remove(course / "settings.ini");
        if (file) std::ofstream(course / "settings.ini") << "# to be written\n";
        CheckRun run = Check({course.string()});
        ASSERT_EQ(run.results.size(), 1u) << run.err;
        EXPECT_EQ(run.results[0]["reports"], json::parse(R"([{"code": 0, "text": ""}])"));
        const json& first = run.results[0]["warnings"].at(0);
        EXPECT_EQ(first["file"], "settings.ini");
        EXPECT_EQ(first["line"], 0);
        EXPECT_EQ(first["text"].get<std::string>().find(file ? "settings.ini holds no setting: "
                                                             : "the course has no settings.ini: "),
                  0u)
            << first;
        std::ostringstream out, err;
        RunCheckCommand({course.string()}, out, err);
        EXPECT_NE(out.str().find("code 0: (the settings were not applied)\n"), std::string::npos)
            << out.str();
        EXPECT_NE(out.str().find("    settings.ini: "), std::string::npos) << out.str();
    }
}

TEST(CheckWarnings, KeyTableMatchesIndexesAndLetterCase) {
    EXPECT_TRUE(IsKnownSettingsKey("LABEL(12).CAPTION"));
    EXPECT_TRUE(IsKnownSettingsKey("frmpavoseeall.rtftextbox(1).linkcursor"));
    EXPECT_FALSE(IsKnownSettingsKey("frmPavoSeeAll.rtfTextBox(2).Top"));  // two boxes only
    EXPECT_FALSE(IsKnownSettingsKey("Label().Caption"));
    EXPECT_EQ(NearestSettingsKey("frmPavoSeeAll.rtfTextBox(2).Top"),
              "frmPavoSeeAll.rtfTextBox(0).Top");
    EXPECT_EQ(NearestSettingsKey("btnVidoPlay.Bmp"), "btnVideoPlay.Bmp");
    EXPECT_EQ(NearestSettingsKey("Completely.Different"), "");
}

// The search is cut off past the few slips a typo makes; within them it finds what a full
// edit distance finds.
TEST(CheckWarnings, TheNearestKeyWithinAFewSlips) {
    const std::pair<std::string, std::string> cases[] = {
        {"WIDHT", "WIDTH"},                                     // two slips at the end
        {"xrtfText.Top", "rtfText.Top"},                        // one at the start
        {"rtfText.TextFontColourXY", "rtfText.TextFontColor"},  // three in 24 characters
        {"rtfText.TextFontColourXYZWV", ""},                    // six in 27 is too many
        {"movQelMovie.TimeFormatt", "movQelMovie.TimeFormat"},
        {"Label(7).ForeColr", "Label(7).ForeColor"},
        {"HEIGHT.WIDTH.PICTURE", ""},
        {std::string(100000, 'W'), ""},
    };
    for (const auto& [key, nearest] : cases)
        EXPECT_EQ(NearestSettingsKey(key), nearest) << key.substr(0, 40);
}

}  // namespace
}  // namespace orvane
