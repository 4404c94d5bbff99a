// The checker run in-process on small courses: its JSON object, its summary and its exit status.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Check.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace orvane {
namespace {

// The example course in the source tree. Tests that need other lessons or settings work on a copy
// under the build folder.
const fs::path kExample = fs::path(ORVANE_SOURCE_DIR) / "tests/data/courses/example";

struct CheckRun {
    // In these tests 0 goes with a lesson without reports, 1 with one that has reports or fails to
    // start, and 2 with arguments or files that cannot be used.
    int status;
    std::string out, err;
    // The --json output: one object a line.
    std::vector<json> Objects() const {
        std::vector<json> objects;
        std::istringstream in(out);
        // A line that is not JSON makes parse throw, so any stray output on the stream fails the
        // test.
        for (std::string line; std::getline(in, line);) objects.push_back(json::parse(line));
        return objects;
    }
};

// Runs the command with its own two streams, so output and notes can be checked apart. The
// arguments leave out the program's name.
CheckRun Check(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    int status = RunCheckCommand(args, out, err);
    return {status, out.str(), err.str()};
}

// A copy of the example course with other lessons.
fs::path CourseWith(const std::string& name,
                    const std::vector<std::pair<std::string, std::string>>& lessons) {
    fs::path root = fs::path(ORVANE_BINARY_DIR) / "test-courses" / name;
    // Cleared first, so that lessons from an earlier run are not checked along with the new ones.
    // For the same reason each test needs a name of its own: a shared one would wipe the other's
    // course.
    fs::remove_all(root);
    fs::create_directories(root / "lessons");
    fs::copy(kExample / "settings.ini", root / "settings.ini");
    fs::copy(kExample / "video", root / "video");
    // The stream is a temporary that closes at the end of the statement, so each file is complete
    // before the checker reads it.
    for (const auto& [file, text] : lessons) std::ofstream(root / "lessons" / file) << text;
    return root;
}

TEST(CheckTest, HelpPrintsTheUsageAndChecksNothing) {
    for (const char* help : {"--help", "-h"}) {
        CheckRun run = Check({help});
        EXPECT_EQ(run.status, 0) << help;
        // rfind from position 0 can only match at the very start, so this asks whether the output
        // begins with the usage line.
        EXPECT_EQ(run.out.rfind("usage: orvane-check COURSE", 0), 0u) << run.out;
        EXPECT_EQ(run.err, "");
    }
}

TEST(CheckTest, TheExampleLessonAsJson) {
    CheckRun run = Check({kExample.string(), "--json"});
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    std::vector<json> objects = run.Objects();
    ASSERT_EQ(objects.size(), 1u);
    const json& r = objects[0];
    EXPECT_EQ(r["lesson"], "example");
    EXPECT_EQ(r["reports"], json::array());
    EXPECT_EQ(r["signals"], "1.5,5.2,9");
    EXPECT_EQ(r["sliderMax"], 3);

    const json& sentences = r["sentences"];
    // Three sentences make two turns: the first two share turn 0, the third is turn 1.
    ASSERT_EQ(sentences.size(), 3u);
    EXPECT_EQ(sentences[0]["avStart"], 1.5);
    EXPECT_EQ(sentences[0]["avEnd"], 3.25);
    EXPECT_EQ(sentences[0]["slowAudio"], "anna01.wav");
    EXPECT_EQ(sentences[1]["turn"], 0);
    EXPECT_EQ(sentences[2]["turn"], 1);
    // These are whole-number positions, apart from avStart and avEnd, which are times. Each range
    // must hold something, and the first ends before the second begins.
    for (const json& s : sentences) EXPECT_LT(s["start"].get<int>(), s["end"].get<int>());
    EXPECT_LT(sentences[0]["end"].get<int>(), sentences[1]["start"].get<int>());

    const json& turns = r["turns"];
    ASSERT_EQ(turns.size(), 2u);
    EXPECT_EQ(turns[0]["actor"], "Anna");
    EXPECT_EQ(turns[0]["avStart"], 1.5);
    // Later than the first sentence's end at 3.25: the turn's time covers both of its sentences,
    // as its highlight does.
    EXPECT_EQ(turns[0]["avEnd"], 5);
    EXPECT_EQ(turns[0]["lines"], (json{"Good morning!", "How are you?"}));
    EXPECT_EQ(turns[1]["actor"], "Ben");
    EXPECT_EQ(turns[1]["avStart"], 5.2);
    // One string in braces makes a JSON array of one element, not a bare string, which matches the
    // form of "lines".
    EXPECT_EQ(turns[1]["lines"], json{"Fine, thanks.  \xC2\xA7Small talk comes first."});
    // A turn's highlight runs from its first sentence's link to its last one's.
    EXPECT_EQ(turns[0]["hilightStart"], sentences[0]["start"]);
    EXPECT_EQ(turns[0]["hilightEnd"], sentences[1]["end"]);
    // Equality is allowed within a turn, which may take a single line, but the next turn must
    // begin on a later one.
    EXPECT_LE(turns[0]["lineStart"].get<int>(), turns[0]["lineEnd"].get<int>());
    EXPECT_LT(turns[0]["lineEnd"].get<int>(), turns[1]["lineStart"].get<int>());

    const json culture = {{"name", "Culture Tips"}, {"state", 2}, {"file", "tip02.htm"}};
    const json& resources = r["resources"];
    // Compares whole objects, so all three values must match and a resource with a further key
    // would not be found.
    EXPECT_NE(std::find(resources.begin(), resources.end(), culture), resources.end())
        << resources.dump();
    ASSERT_EQ(r["pages"].size(), 1u);
    // The box holds the text of both turns, three entries in the order of the lesson.
    EXPECT_EQ(r["pages"][0]["box0"], (json{"Good morning!", "How are you?",
                                           "Fine, thanks.  \xC2\xA7Small talk comes first."}));
    EXPECT_EQ(r["notFound"], json::array());
}

// The long arrays are written straight to the stream: their text must be the library's own
// form of the same values (the one line reads back and writes out again unchanged), for texts
// that need escapes and numbers of every shape.
TEST(CheckTest, TheJsonIsTheLibrarysOwnFormOfItsValues) {
    // The texts bring a quote, a backslash, a tab, a control byte, UTF-8 letters and the byte
    // \xFF, which is never valid in UTF-8. The numbers bring a fraction with no exact binary form,
    // an exponent and a large value with decimals.
    const fs::path course = CourseWith(
        "json-form", {{"a.txt",
                       "VIDEO scene01\n"
                       "ACTOR Anna \"the\" \\ first\n"
                       "TEXT A \"quoted\" back\\slash\ttab and caf\xC3\xA9 \x01 bytes \xFF.\n"
                       "AVSTART 0.1\nAVEND 1e-5\n"
                       "SLOWAUDIO na\xC3\xAFve\"s.wav\n"
                       "ACTOR Ben\nTEXT Plain words.\nAVSTART 123456789.125\nAVEND 7\n"}});
    CheckRun run = Check({course.string(), "a", "--json"});
    // Reports are allowed here, so a status of 1 will do; the test is about the form of the
    // output, not about the lesson.
    ASSERT_NE(run.status, 2) << run.err;
    std::istringstream in(run.out);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    // ordered_json keeps the keys in the order they were read. The plain json type sorts them, and
    // the comparison below would fail on order alone.
    const nlohmann::ordered_json read = nlohmann::ordered_json::parse(line, nullptr, true, false);
    // The arguments ask for one line without indentation, for letters beyond ASCII as they are,
    // and for a replacement character where the bytes are not valid UTF-8, where the default would
    // throw.
    EXPECT_EQ(read.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace), line);
    ASSERT_EQ(read["turns"].size(), 2u);
    EXPECT_EQ(read["sentences"][0]["avEnd"], 1e-5);
}

// Without --json the same lesson gives text. Only the pieces that matter are looked for, so the
// layout around them may change.
TEST(CheckTest, TheSummaryNamesTurnsAndSignals) {
    CheckRun run = Check({kExample.string(), "example"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Lesson example"), std::string::npos);
    EXPECT_NE(run.out.find("Reports: none"), std::string::npos);
    EXPECT_NE(run.out.find("Ben"), std::string::npos);
    EXPECT_NE(run.out.find("Signals: 1.5,5.2,9"), std::string::npos) << run.out;
}

TEST(CheckTest, AVideoLineWithoutANameIsReportedAndEndsTheScript) {
    fs::path course =
        CourseWith("video-space", {{"a.txt", "VIDEO \nRESOPEN Help,h.htm\nACTOR Anna\n"}});
    CheckRun run = Check({course.string(), "--json"});
    EXPECT_EQ(run.status, 1);
    // Copied out, because the list from Objects() is gone at the end of the statement.
    const json r = run.Objects().at(0);
    // The braces build an array with one object in it, so this also says that there is no second
    // report, such as one for the ACTOR line that follows.
    EXPECT_EQ(r["reports"],
              (json{{{"code", 11}, {"text", "VIDEO script tag found with no video name."}}}));
    EXPECT_EQ(r["sentences"], json::array());
    for (const json& res : r["resources"]) EXPECT_NE(res["file"], "h.htm");  // not read
}

TEST(CheckTest, AStartThatIsNotANumberFailsTheStart) {
    fs::path course =
        CourseWith("bad-start", {{"a.txt", "VIDEO scene01\nACTOR Anna\nAVSTART x\n"}});
    CheckRun run = Check({course.string(), "--json"});
    EXPECT_EQ(run.status, 1);
    const json r = run.Objects().at(0);
    // The failure names the line of the bad AVSTART, the third of the script. The status is 1 and
    // not 2, as the script itself could be read.
    EXPECT_NE(r["failure"].get<std::string>().find("line 3"), std::string::npos) << r.dump();
}

TEST(CheckTest, AllLessonsInTurn) {
    // The lessons are handed over as b and then a, and come back as a and then b: without a
    // course.ini the order does not depend on when the files were written. The trouble in a does
    // not keep b from being checked.
    fs::path course = CourseWith("two", {{"b.txt", "VIDEO scene01\nACTOR Ben\nTEXT Hi.\n"},
                                         {"a.txt", "VIDEO missing\nACTOR Anna\nTEXT Hello.\n"}});
    CheckRun run = Check({course.string(), "--all", "--json"});
    EXPECT_EQ(run.status, 1);  // a.txt's clip does not open
    std::vector<json> objects = run.Objects();
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0]["lesson"], "a");
    EXPECT_EQ(objects[0]["reports"].at(0)["code"], 5);
    EXPECT_NE(objects[0]["reports"].at(0)["text"].get<std::string>().find("Unable to open movie: "),
              std::string::npos);
    EXPECT_EQ(objects[1]["lesson"], "b");
    EXPECT_EQ(objects[1]["reports"], json::array());
    EXPECT_EQ(objects[1]["turns"].at(0)["actor"], "Ben");
}

// A lesson whose script is missing is one result among the others: its failure says which
// file and where the course names it, and the lessons after it are checked all the same.
TEST(CheckTest, AnUnreadableLessonIsReportedAndTheOthersAreChecked) {
    fs::path course = CourseWith("one-gone", {{"a.txt", "VIDEO scene01\nACTOR Ann\nTEXT Hi.\n"},
                                              {"c.txt", "VIDEO scene01\nACTOR Cy\nTEXT Yo.\n"}});
    // Lists a lesson for which no file was made, between two that exist, to show that the run goes
    // on after it.
    std::ofstream(course / "course.ini")
        << "lessons/a.txt = First\nlessons/gone.txt = Second\nlessons/c.txt = Third\n";
    CheckRun asJson = Check({course.string(), "--all", "--json"});
    // One unreadable lesson is enough for a status of 2, even though the others were checked.
    EXPECT_EQ(asJson.status, 2);
    std::vector<json> objects = asJson.Objects();
    ASSERT_EQ(objects.size(), 3u) << asJson.out << asJson.err;
    EXPECT_EQ(objects[0]["lesson"], "a");
    EXPECT_EQ(objects[2]["lesson"], "c");
    EXPECT_EQ(objects[2]["turns"].at(0)["actor"], "Cy");
    const json& gone = objects[1];
    EXPECT_EQ(gone["lesson"], "gone");
    // Gives "" when the key is missing, so the checks below fail with a message and no exception
    // is thrown.
    const std::string failure = gone.value("failure", "");
    EXPECT_NE(failure.find("gone.txt: no such file"), std::string::npos) << failure;
    EXPECT_NE(failure.find("course.ini lists lessons/gone.txt"), std::string::npos) << failure;
    // Every key of a lesson's object is there, so that a reader of the lines takes it as one.
    for (const auto& [key, value] : objects[0].items()) EXPECT_TRUE(gone.contains(key)) << key;
    // The same words go to the error stream, for whoever does not read the JSON.
    EXPECT_NE(asJson.err.find(failure), std::string::npos) << asJson.err;

    CheckRun text = Check({course.string(), "--all"});
    EXPECT_EQ(text.status, 2);
    const std::size_t second = text.out.find("Lesson gone\n  FAILED: ");
    EXPECT_NE(second, std::string::npos) << text.out;
    EXPECT_LT(text.out.find("Lesson a\n"), second);
    EXPECT_GT(text.out.find("Lesson c\n"), second) << text.out;
}

TEST(CheckTest, AScenarioDumpsAfterTheLessonsObject) {
    fs::path file = fs::path(ORVANE_BINARY_DIR) / "test-courses" / "dump.scenario";
    // The folder may not exist yet when this test runs alone, and an ofstream does not create
    // folders.
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "# let a little time pass\nadvance 100\ndump\n";
    CheckRun run = Check({kExample.string(), "--json", "--scenario", file.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<json> objects = run.Objects();
    // The lesson's own object comes first, then one for the single dump in the scenario.
    ASSERT_EQ(objects.size(), 2u) << run.out;
    EXPECT_EQ(objects[0]["lesson"], "example");
    EXPECT_TRUE(objects[1].contains("t")) << objects[1].dump();
}

// The checker ends the lesson as a host does: the learner's recording goes with it.
TEST(CheckTest, ARecordingScenarioLeavesNoRecordingBehind) {
    // The checker records into a private folder of its own in the system's temporary folder.
    const fs::path temp = fs::path(ORVANE_BINARY_DIR) / "test-courses" / "record-temp";
    fs::remove_all(temp);
    fs::create_directories(temp);
    const char* before = std::getenv("TMPDIR");
    // Kept as a string of its own, because the pointer from getenv may no longer be valid once
    // setenv has changed the variable.
    const std::string saved = before ? before : "";
    setenv("TMPDIR", temp.c_str(), 1);
    // Placed beside the temporary folder and not in it, or the scenario file would be counted
    // among what is left behind.
    const fs::path file = temp.parent_path() / "record.scenario";
    std::ofstream(file) << "panel recmode on\npanel mic on\nclick rtfText 0\nadvance 3000\n"
                           "recorder speech\nadvance 3000\ndump\n";
    CheckRun run = Check({kExample.string(), "--json", "--scenario", file.string()});
    // Put back before the first ASSERT, which returns from the test when it fails and would leave
    // later tests with this folder. A variable that was not set is removed again, as an empty one
    // is not the same.
    if (before)
        setenv("TMPDIR", saved.c_str(), 1);
    else
        unsetenv("TMPDIR");
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<json> objects = run.Objects();
    ASSERT_EQ(objects.size(), 2u) << run.out;
    // Shows that a recording did exist at the time of the dump. Without this, the empty folder
    // below would also pass if nothing had ever been recorded.
    EXPECT_EQ(objects[1]["tempWavExists"], true) << "the scenario records";
    std::vector<std::string> left;
    for (const auto& entry : fs::recursive_directory_iterator(temp))
        left.push_back(entry.path().string());
    // Comparing lists makes a failure print the paths that were left.
    EXPECT_EQ(left, std::vector<std::string>{}) << "its folder goes with what it holds";
}

// The boxes are hidden with their bar once See-All is left: the learner cannot click them.
TEST(CheckTest, TheSeeAllBoxesCannotBeReachedAfterSeeAllBack) {
    const fs::path file = fs::path(ORVANE_BINARY_DIR) / "test-courses" / "back.scenario";
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "press frmPavo btnSeeAll\nclick rtfTextBox(0) 1\n"
                           "press frmPavoSeeAll frmPavoSeeAll.btnBack\n"
                           "click rtfTextBox(0) 1\nenter rtfTextBox(0) 2\n";
    const fs::path sample = fs::path(ORVANE_SOURCE_DIR) / "samples/course";
    CheckRun run = Check({sample.string(), "--json", "--scenario", file.string()});
    EXPECT_EQ(run.err.find("line 2"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("line 4: click rtfTextBox(0) 1 was refused"), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("line 5: enter rtfTextBox(0) 2 was refused"), std::string::npos)
        << run.err;
}

// A misspelt button in a scenario does nothing the learner could do: the note names the line
// and the bar's buttons.
TEST(CheckTest, AScenarioPressOfAButtonTheBarHasNotIsNoted) {
    const fs::path file = fs::path(ORVANE_BINARY_DIR) / "test-courses" / "misspelt.scenario";
    fs::create_directories(file.parent_path());
    // The first name is misspelt and the second is right, so the test can tell a note about the
    // one from a note about both.
    std::ofstream(file) << "press frmPavo btnVideoPlai\npress frmPavo btnVideoPlay\n";
    const fs::path sample = fs::path(ORVANE_SOURCE_DIR) / "samples/course";
    CheckRun run = Check({sample.string(), "--json", "--scenario", file.string()});
    // The note goes to the error stream and does not change the exit status.
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string note =
        "scenario line 1: frmPavo has no button \"btnVideoPlai\" (its buttons: ";
    const std::size_t at = run.err.find(note);
    ASSERT_NE(at, std::string::npos) << run.err;
    // Searches only after the opening of the note, so the right name has to come from the list of
    // buttons.
    EXPECT_NE(run.err.find("btnVideoPlay", at + note.size()), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("scenario line 2"), std::string::npos) << run.err;
}

// A cursor file as the button cursor: the pointer over an enabled button is the course's own.
TEST(CheckTest, ACursorFileIsTheButtonCursor) {
    const fs::path course = fs::path(ORVANE_BINARY_DIR) / "test-courses" / "cursor-course";
    // A copy left from an earlier run has to go: fs::copy throws on files that already exist
    // unless told otherwise.
    fs::remove_all(course);
    fs::copy(fs::path(ORVANE_SOURCE_DIR) / "samples/course", course, fs::copy_options::recursive);
    // Opened for appending, so the sample's other settings stay and the cursor line is added at
    // the end.
    std::ofstream(course / "settings.ini", std::ios::app) << "BUTTONCURSOR = link.cur\n";
    const fs::path file = course / "cursor.scenario";
    std::ofstream(file) << "focus frmPavo btnVideoPlay\ndump\nblur frmPavo btnVideoPlay\ndump\n";
    CheckRun run = Check({course.string(), "--json", "--scenario", file.string()});
    std::vector<json> objects = run.Objects();
    // The lesson's object and one for each dump: the first is taken with the pointer on the
    // button, the second after it has left.
    ASSERT_EQ(objects.size(), 3u) << run.out << run.err;
    EXPECT_EQ(objects[1]["pointer"], 99);
    EXPECT_EQ(objects[2]["pointer"], 0);
}

TEST(CheckTest, WhatCannotBeReadExitsWithTwo) {
    fs::path empty = CourseWith("empty", {});
    // In turn: no arguments, a course that is not there, a course without lessons, an unknown
    // lesson, an unknown option, a scenario file that is missing, and a lesson named together with
    // --all, which contradict each other.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {(kExample / "absent").string()},
        {empty.string()},
        {kExample.string(), "no-such-lesson"},
        {kExample.string(), "--bogus"},
        {kExample.string(), "--scenario", (kExample / "absent.scenario").string()},
        {kExample.string(), "example", "--all"},
    };
    for (const auto& args : cases) {
        CheckRun run = Check(args);
        // The last argument labels a failure; the first case has none, and back() on an empty list
        // is not allowed.
        EXPECT_EQ(run.status, 2) << (args.empty() ? "" : args.back());
        EXPECT_FALSE(run.err.empty());
    }
    // A lesson name that is not there: the names that are, to choose from.
    CheckRun misspelt = Check({kExample.string(), "exmaple"});
    EXPECT_NE(misspelt.err.find("has no lesson exmaple; its lessons are example\n"),
              std::string::npos)
        << misspelt.err;
}

}  // namespace
}  // namespace orvane
