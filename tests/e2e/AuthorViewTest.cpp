// The author's view of the real player (orvane-player --author): the lesson's reports, the
// checker's warnings and the aligner's doubts listed with their lines, a click on one going to
// its sentence, a sentence looped while its edges are moved by keys and buttons, and the save
// that changes those two lines only, keeps a backup, and refuses a file changed on disk.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "ProcessTest.h"
#include "SamplePlayerTest.h"

namespace {

using nlohmann::json;
using orvane::test::HaveCommand;
using orvane::test::ReadFile;
using orvane::test::WaitFor;
using orvane::test::WriteFile;
namespace fs = std::filesystem;

std::string Crlf(const std::string& text) {
    std::string out;
    for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

class AuthorViewTest : public orvane::test::SamplePlayerTest {
  protected:
    AuthorViewTest() : SamplePlayerTest("e2e-author") {}

    void SetUp() override {
        SamplePlayerTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (!HaveCommand("import")) {
            if (std::getenv("CI")) FAIL() << "needs import";
            GTEST_SKIP() << "needs import: apt-get install imagemagick";
        }
        fs::copy(fs::path(ORVANE_SOURCE_DIR) / "samples/course", dir_ / "course",
                 fs::copy_options::recursive);
        // In author mode on the greetings lesson; the screen is wide enough for the help
        // window the lesson opens beside the player's.
        course_ = dir_ / "course";
        arguments_ = " --author --lesson 01-greetings";
        screen_ = "2200x1050x24";
        // The greetings lesson with CR LF line ends, a line the tool does not know (line 7),
        // one it reports (8), a slow-speech file that is not there (18), and a doubt of the
        // aligner's about the third sentence (its ACTOR line, 14).
        lesson_ = dir_ / "course/lessons/01-greetings.txt";
        std::string text = ReadFile(lesson_);
        text = Replace(text, "SLOWAUDIO anna01.wav\n",
                       "SLOWAUDIO anna01.wav\nNOTE timed by hand\nRESOPEN \n");
        text = Replace(text, "SLOWAUDIO ben01.wav", "SLOWAUDIO ben99.wav");
        original_ = Crlf(text);
        WriteFile(lesson_, original_);
        WriteFile(lesson_.string() + ".doubts",
                  "# orvane-align's doubts\n14: sentence 3 \"Fine, thanks.\": its end was moved "
                  "180 ms (greetings.txt:3)\n");
    }

    static const json* Problem(const json& author, const std::string& kind, int line) {
        for (const json& p : author["problems"])
            if (p["kind"] == kind && p["line"] == line) return &p;
        return nullptr;
    }

    fs::path lesson_;
    std::string original_;
};

TEST_F(AuthorViewTest, ListsTheProblemsMovesASentenceWhileItLoopsAndSavesOnlyThoseLines) {
    // The test changes the file on disk once the first save is logged.
    std::atomic<bool> stop = false, changed = false;
    const std::string theirs = "\r\nRESOPEN Help,help.htm";
    std::thread other([&] {
        const bool saved = WaitFor(
            [&] {
                return stop ||
                       ReadFile(dir_ / "host.jsonl").find("Saved lessons/01-greetings.txt") !=
                           std::string::npos;
            },
            110000);
        if (!saved || stop) return;
        std::ofstream(lesson_, std::ios::binary | std::ios::app) << theirs;
        changed = true;
    });
    const std::vector<json> dumps =
        Run("wait visible frmPavo\n"
            "advance 3000\n"  // orvane-check reads the lesson meanwhile
            "dump\n"
            "item authorProblems 0\n"  // the report on line 8: the first sentence
            "advance 400\n"
            "dump\n"
            "item authorSentences 1\n"  // "How are you today?", 2.49-3.43
            "advance 1200\n"
            "key Ctrl+Right\n"               // start 50 ms later
            "poke authorEndLater 0.5 0.5\n"  // end 50 ms later, by the button
            "key Ctrl+Shift+Right\n"         // and 50 more
            "advance 1500\n"
            "dump\n"
            "screenshot " +
            (dir_ / "author-view.png").string() +
            " window\n"
            "key Ctrl+S\n"
            "advance 500\n"
            "dump\n"
            "advance 1500\n"  // the file is changed on disk meanwhile
            "key Ctrl+Left\n"
            "key Ctrl+S\n"
            "advance 300\n"
            "dump\n"
            "key Ctrl+Right\n"  // back as saved: nothing left to ask about when the player closes
            "advance 200\n");
    stop = true;
    other.join();
    ASSERT_EQ(dumps.size(), 5u);

    // Each problem with its file and line.
    const json& found = dumps[0]["author"];
    EXPECT_TRUE(found["checkDone"].get<bool>()) << found.dump();
    EXPECT_TRUE(found["editable"].get<bool>()) << found.dump();
    const json* report = Problem(found, "report", 8);
    ASSERT_NE(report, nullptr) << found["problems"].dump();
    EXPECT_NE((*report)["text"].get<std::string>().find("RESOPEN script tag found with no"),
              std::string::npos);
    EXPECT_EQ((*report)["file"], "lessons/01-greetings.txt");
    EXPECT_EQ(found["problems"][0]["line"], 8) << "the tool's reports come first";
    const json* unknown = Problem(found, "warning", 7);
    ASSERT_NE(unknown, nullptr) << found["problems"].dump();
    EXPECT_NE((*unknown)["text"].get<std::string>().find("NOTE"), std::string::npos);
    const json* slow = Problem(found, "warning", 18);
    ASSERT_NE(slow, nullptr) << found["problems"].dump();
    EXPECT_NE((*slow)["text"].get<std::string>().find("ben99.wav"), std::string::npos);
    const json* doubt = Problem(found, "doubt", 14);
    ASSERT_NE(doubt, nullptr) << found["problems"].dump();
    EXPECT_NE((*doubt)["text"].get<std::string>().find("its end was moved 180 ms"),
              std::string::npos);

    // A click on the report goes to its sentence, which loops.
    EXPECT_EQ(dumps[1]["author"]["selected"], 0);
    EXPECT_EQ(dumps[1]["author"]["looped"], 0);

    // Moved while it loops: the lesson plays the new range, the file is not yet written.
    const json& moved = dumps[2]["author"];
    EXPECT_EQ(moved["selected"], 1);
    EXPECT_EQ(moved["looped"], 1) << moved.dump();
    EXPECT_EQ(moved["moved"], 1);
    EXPECT_NE(moved["status"].get<std::string>().find(". 1 sentence moved, not saved."),
              std::string::npos)
        << moved["status"];
    EXPECT_DOUBLE_EQ(moved["sentences"][1]["start"].get<double>(), 2.54);
    EXPECT_DOUBLE_EQ(moved["sentences"][1]["end"].get<double>(), 3.53);
    EXPECT_DOUBLE_EQ(moved["sentences"][1]["playStart"].get<double>(), 2.54);
    EXPECT_DOUBLE_EQ(moved["sentences"][1]["playEnd"].get<double>(), 3.53);
    EXPECT_EQ(dumps[2]["highlightTexts"], json::array({"How are you today?"}))
        << dumps[2]["highlightTexts"].dump();
    EXPECT_TRUE(fs::exists(dir_ / "author-view.png"));

    // Saved: those two lines, nothing else, and the file before kept beside it.
    EXPECT_NE(dumps[3]["author"]["status"].get<std::string>().find("Saved"), std::string::npos)
        << dumps[3]["author"].dump();
    EXPECT_EQ(dumps[3]["author"]["moved"], 0);
    const std::string expected = Replace(Replace(original_, "AVSTART 2.49\r\n", "AVSTART 2.54\r\n"),
                                         "AVEND 3.43\r\n", "AVEND 3.53\r\n");
    ASSERT_TRUE(changed) << "the save was not seen";
    EXPECT_EQ(ReadFile(lesson_.string() + ".bak"), original_);

    // The second save would undo the change made on disk: refused, and said.
    const json& refused = dumps[4]["author"];
    EXPECT_NE(refused["status"].get<std::string>().find("changed on disk"), std::string::npos)
        << refused.dump();
    EXPECT_EQ(ReadFile(lesson_), expected + theirs);
    EXPECT_EQ(ReadFile(lesson_.string() + ".bak"), original_);
}

// A save that adds a line (the first sentence has no AVSTART) moves the aligner's doubts with
// their sentences, in the list and in the file beside the script, and the doubt of the sentence
// whose times were saved says so.
TEST_F(AuthorViewTest, TheAlignersDoubtsFollowTheirSentencesThroughASave) {
    const std::string sample =
        ReadFile(fs::path(ORVANE_SOURCE_DIR) / "samples/course/lessons/01-greetings.txt");
    WriteFile(lesson_, Replace(sample, "AVSTART 1.00\n", ""));  // Ben's ACTOR line is now 11
    WriteFile(lesson_.string() + ".doubts",
              "2: sentence 1: its start was not found\n11: sentence 3: its end was moved\n");
    const std::vector<json> dumps =
        Run("wait visible frmPavo\n"
            "advance 3000\n"
            "item authorSentences 0\n"
            "advance 800\n"
            "key Ctrl+Right\n"  // the start, 0 without its line, 50 ms later
            "advance 300\n"
            "key Ctrl+S\n"
            "advance 2500\n"  // orvane-check reads the saved lesson meanwhile
            "dump\n");
    ASSERT_EQ(dumps.size(), 1u);
    const json& saved = dumps[0]["author"];
    EXPECT_NE(saved["status"].get<std::string>().find("Saved"), std::string::npos) << saved.dump();
    EXPECT_NE(ReadFile(lesson_).find("TEXT Good morning!\nAVSTART 0.05\nAVEND 1.70\n"),
              std::string::npos)
        << ReadFile(lesson_);
    const json* ben = Problem(saved, "doubt", 12);
    ASSERT_NE(ben, nullptr) << saved["problems"].dump();
    EXPECT_NE((*ben)["text"].get<std::string>().find("sentence 3: its end was moved"),
              std::string::npos);
    const json* first = Problem(saved, "doubt", 2);
    ASSERT_NE(first, nullptr) << saved["problems"].dump();
    EXPECT_NE((*first)["text"].get<std::string>().find("moved and saved since"), std::string::npos)
        << (*first)["text"];
    const std::string doubts = ReadFile(lesson_.string() + ".doubts");
    EXPECT_NE(doubts.find("\n12: sentence 3: its end was moved\n"), std::string::npos) << doubts;
    EXPECT_EQ(doubts.find("\n11: "), std::string::npos) << doubts;
}

// A lesson the tool refuses (a start that is no number) is not shown, but the author's view
// still lists its sentences and what is wrong with it, the refusal first, at its line.
TEST_F(AuthorViewTest, ALessonThatDoesNotOpenStillShowsWhatIsWrongWithIt) {
    const std::string sample =
        ReadFile(fs::path(ORVANE_SOURCE_DIR) / "samples/course/lessons/01-greetings.txt");
    WriteFile(lesson_, Replace(sample, "AVSTART 4.22\n", "AVSTART 4,22\n"));  // line 14
    const std::vector<json> dumps =
        Run("advance 4000\n"  // orvane-check reads the lesson meanwhile
            "dump\n"
            "item authorProblems 0\n"
            "advance 300\n"
            "dump\n");
    ASSERT_EQ(dumps.size(), 2u);
    const json& failed = dumps[0]["author"];
    EXPECT_EQ(dumps[0]["visible"], false);
    EXPECT_EQ(dumps[0]["reportsShown"], true) << "the Reports panel keeps why";
    EXPECT_EQ(failed["lesson"], "lessons/01-greetings.txt") << failed.dump();
    EXPECT_FALSE(failed["editable"].get<bool>());
    EXPECT_EQ(failed["sentences"].size(), 6u);
    ASSERT_FALSE(failed["problems"].empty()) << failed.dump();
    const json& refusal = failed["problems"][0];
    EXPECT_EQ(refusal["kind"], "report");
    EXPECT_EQ(refusal["line"], 14);
    EXPECT_NE(refusal["text"].get<std::string>().find("\"4,22\" is not a number"),
              std::string::npos)
        << refusal;
    const json* warning = Problem(failed, "warning", 14);
    ASSERT_NE(warning, nullptr) << failed["problems"].dump();
    EXPECT_NE((*warning)["text"].get<std::string>().find("write a decimal point: 4.22"),
              std::string::npos)
        << (*warning)["text"];
    EXPECT_EQ(dumps[1]["author"]["selected"], 2) << "the refusal's sentence";
}

// A lesson course.ini lists whose script is not there: said in the Reports panel, which opens,
// and in the author's view, with the file.
TEST_F(AuthorViewTest, ALessonWhoseScriptIsMissingIsSaidWithItsFile) {
    fs::remove(lesson_);
    const std::vector<json> dumps = Run("advance 1500\ndump\n");
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(dumps[0]["reportsShown"], true);
    ASSERT_FALSE(dumps[0]["reports"].empty());
    EXPECT_NE(dumps[0]["reports"][0].get<std::string>().find("could not be opened: cannot read"),
              std::string::npos)
        << dumps[0]["reports"];
    const json& author = dumps[0]["author"];
    EXPECT_EQ(author["lesson"], "lessons/01-greetings.txt") << author.dump();
    EXPECT_TRUE(author["checkDone"].get<bool>());
    ASSERT_FALSE(author["problems"].empty()) << author.dump();
    EXPECT_EQ(author["problems"][0]["file"], "lessons/01-greetings.txt");
    EXPECT_NE(author["problems"][0]["text"].get<std::string>().find("no such file"),
              std::string::npos)
        << author["problems"][0];
}

// The author's window is kept as the author left it, panel and all: it does not grow by the
// panel's width at each start (it left the screen by the third), and the learner's stays theirs.
TEST_F(AuthorViewTest, TheWindowKeepsItsSizeFromOneStartToTheNext) {
    screen_ = "1680x1050x24";
    std::vector<int> widths;
    for (int run = 0; run < 3; ++run) {
        const std::vector<json> dumps = Run("advance 300\ndump\n");
        ASSERT_EQ(dumps.size(), 1u);
        widths.push_back(dumps[0]["windowRect"][2].get<int>());
    }
    EXPECT_EQ(widths, std::vector<int>(3, widths[0]));
    EXPECT_LE(widths[0], 1680);
    arguments_ = " --lesson 01-greetings";
    const std::vector<json> learner = Run("advance 300\ndump\n");
    ASSERT_EQ(learner.size(), 1u);
    EXPECT_LT(learner[0]["windowRect"][2].get<int>(), widths[0]) << "the learner's window";
}

}  // namespace
