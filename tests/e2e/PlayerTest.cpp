// orvane-player end to end: the program runs the sample course under its own X server
// (xvfb-run), a script of learner steps drives its real widgets (ORVANE_PLAYER_SCRIPT), and the
// test reads what the host received (ORVANE_PLAYER_LOG), the printed transcript (a PDF through
// ORVANE_PRINT_TO) and the console. Screenshots stay in the build folder, under e2e/.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "ProcessTest.h"

namespace {

using orvane::test::HaveCommand;
using orvane::test::Quote;
using orvane::test::ReadFile;
using orvane::test::Shell;
using orvane::test::WriteFile;

namespace fs = std::filesystem;
using nlohmann::json;

class PlayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string missing;
        for (const char* tool : {"xvfb-run", "import", "pdftotext", "timeout"})
            if (!HaveCommand(tool)) missing += std::string(missing.empty() ? "" : ", ") + tool;
        if (!missing.empty()) {
            // CI installs them: there a missing tool is a failure, never a skip.
            if (std::getenv("CI")) FAIL() << "needs " << missing;
            GTEST_SKIP() << "needs " << missing
                         << ": apt-get install xvfb xauth imagemagick poppler-utils coreutils";
        }
        dir_ = fs::path(ORVANE_BINARY_DIR) / "e2e";
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "home");
        // The sample course, with See-All boxes 90 pixels high (four lines) so that its first
        // lesson fills more than one page.
        fs::copy(fs::path(ORVANE_SOURCE_DIR) / "samples/course", dir_ / "course",
                 fs::copy_options::recursive);
        std::string settings = ReadFile(dir_ / "course/settings.ini");
        settings = std::regex_replace(
            settings, std::regex(R"((frmPavoSeeAll\.rtfTextBox\([01]\)\.Height) = 450)"),
            "$1 = 90");
        ASSERT_NE(settings.find("rtfTextBox(1).Height = 90"), std::string::npos);
        WriteFile(dir_ / "course/settings.ini", settings);
    }

    // Runs the player on the course with the script; returns its exit status and fills log_.
    int RunPlayer(const std::string& script, const std::string& environment = "") {
        WriteFile(dir_ / "script.txt", script);
        const fs::path home = dir_ / "home";
        // A home of its own: the window's remembered place and the learner's files stay here.
        const std::string command =
            "cd " + Quote(dir_) + " && " + environment + " HOME=" + Quote(home) +
            " XDG_CONFIG_HOME=" + Quote(home / "config") +
            " XDG_DATA_HOME=" + Quote(home / "data") + " XDG_CACHE_HOME=" + Quote(home / "cache") +
            " ORVANE_PLAYER_SCRIPT=" + Quote(dir_ / "script.txt") +
            " ORVANE_PLAYER_LOG=" + Quote(dir_ / "host.jsonl") +
            " ORVANE_PRINT_TO=" + Quote(dir_ / "transcript.pdf") +
            " timeout -k 5 150 xvfb-run -a -s '-screen 0 1680x1050x24' " + ORVANE_PLAYER +
            " --course " + Quote(dir_ / "course") + " >" + Quote(dir_ / "stdout.txt") + " 2>" +
            Quote(dir_ / "stderr.txt");
        const int status = Shell(command);
        std::istringstream lines(ReadFile(dir_ / "host.jsonl"));
        for (std::string line; std::getline(lines, line);)
            if (!line.empty()) log_.push_back(json::parse(line));
        return status;
    }

    std::vector<json> Entries(const std::string& key) const {
        std::vector<json> found;
        for (const json& entry : log_)
            if (entry.contains(key)) found.push_back(entry);
        return found;
    }

    // The run's dumps, in order (a key a dump lacks reads as null).
    std::vector<json> Dumps() const {
        std::vector<json> found;
        for (const json& entry : Entries("dump")) found.push_back(entry["dump"]);
        return found;
    }

    // Every step of the run was done.
    void ExpectEveryStep() const {
        for (const json& step : Entries("step")) EXPECT_TRUE(step["ok"].get<bool>()) << step.dump();
    }

    // The texts a dump shows highlighted, each followed by "|".
    static std::string Highlighted(const json& dump) {
        std::string all;
        for (const json& t : dump.value("highlightTexts", json::array()))
            all += t.get<std::string>() + "|";
        return all;
    }

    fs::path dir_;
    std::vector<json> log_;
    std::error_code ec_;
};

TEST_F(PlayerTest, ALearnerPlaysClicksTurnsAPagePrintsAndLeavesByTheNavigationBar) {
    const std::string shots = dir_.string();
    const int status = RunPlayer(
        "press frmPavo btnVideoPlay\n"
        "wait highlight rtfText 30000\n"
        "dump\n"  // 0: the first turn is highlighted while the clip plays
        "screenshot " +
        shots +
        "/lesson.png view\n"
        "key Space\n"  // the shortcut stops the play
        "advance 300\n"
        "dump\n"             // 1
        "click rtfText 2\n"  // Ben's sentence
        "advance 500\n"
        "dump\n"  // 2
        "press frmPavo btnSeeAll\n"
        "wait visible frmPavoSeeAll 5000\n"
        "dump\n"  // 3
        "press frmPavoSeeAll frmPavoSeeAll.btnPageNext\n"
        "advance 300\n"
        "dump\n"      // 4
        "key Left\n"  // in See All, the shortcut goes back a page
        "advance 300\n"
        "dump\n"  // 5
        "press frmPavoSeeAll frmPavoSeeAll.btnPrint\n"
        "screenshot " +
        shots +
        "/seeall.png\n"
        "press frmPavoSeeAll frmPavoSeeAll.btnBack\n"
        "wait hidden frmPavoSeeAll 5000\n"
        "press frmPavoToolbar Help\n"  // the lesson's own toolbar opens the help page
        "advance 300\n"
        "dump\n"  // 6
        "press frmPavoNavigation btnExit\n"
        "advance 10000\n");

    EXPECT_EQ(status, 0) << ReadFile(dir_ / "stderr.txt");
    // No console noise in normal use.
    EXPECT_EQ(ReadFile(dir_ / "stderr.txt"), "");
    EXPECT_EQ(ReadFile(dir_ / "stdout.txt"), "");

    const auto steps = Entries("step");
    ASSERT_FALSE(steps.empty()) << ReadFile(dir_ / "host.jsonl");
    for (const json& step : steps) EXPECT_TRUE(step["ok"].get<bool>()) << step.dump();
    // The exit press ended the program before the script did.
    EXPECT_TRUE(Entries("script").empty()) << ReadFile(dir_ / "host.jsonl");

    auto dumps = Dumps();
    ASSERT_EQ(dumps.size(), 7u) << ReadFile(dir_ / "host.jsonl");
    // Playing: the first turn (Anna's two lines) is highlighted, play waits disabled.
    EXPECT_NE(Highlighted(dumps[0]).find("Good morning!"), std::string::npos) << dumps[0].dump();
    EXPECT_NE(Highlighted(dumps[0]).find("How are you today?"), std::string::npos);
    EXPECT_EQ(dumps[0]["buttons"]["frmPavo.btnVideoPlay"], 1);
    EXPECT_EQ(dumps[0]["buttons"]["frmPavo.btnVideoStop"], 0);
    // Space stopped it.
    EXPECT_EQ(dumps[1]["buttons"]["frmPavo.btnVideoPlay"], 0);
    EXPECT_EQ(dumps[1]["buttons"]["frmPavo.btnVideoStop"], 1);
    // The clicked sentence is highlighted.
    EXPECT_NE(Highlighted(dumps[2]).find("Fine, thanks. And you?"), std::string::npos)
        << dumps[2].dump();
    // See All, a page forward, and back by the shortcut.
    EXPECT_TRUE(dumps[3]["seeAllActive"].get<bool>());
    const std::string label = dumps[3]["pageLabel"];
    std::smatch pages;
    ASSERT_TRUE(std::regex_match(label, pages, std::regex(R"(Page 1 of (\d+))"))) << label;
    ASSERT_GE(std::stoi(pages[1]), 2) << label;
    EXPECT_EQ(dumps[4]["pageLabel"], "Page 2 of " + pages[1].str());
    EXPECT_EQ(dumps[4]["buttons"]["frmPavoSeeAll.frmPavoSeeAll.btnPagePrev"], 0);
    EXPECT_EQ(dumps[5]["pageLabel"], label);
    // The culture page the lesson opened at its start lies beside the lesson, not over it;
    // the toolbar's Help button shows the help page in the same window.
    EXPECT_EQ(dumps[0]["help"]["title"], "Culture Tips") << dumps[0].dump();
    EXPECT_EQ(dumps[0]["help"]["coversMain"], false);
    EXPECT_EQ(dumps[6]["help"]["title"], "Help") << dumps[6].dump();

    // What the host received: the lesson's own help page at its start, the resource buttons,
    // no report, the exit press, and the tool's shutdown after the host's.
    std::vector<std::string> host;
    for (const json& entry : log_) {
        if (entry.contains("host")) {
            std::string line = entry["host"];
            for (const char* key : {"name", "state", "file", "button", "code"})
                if (entry.contains(key)) line += " " + entry[key].dump();
            host.push_back(line);
        } else if (entry.contains("tool")) {
            host.push_back(entry["tool"]);
        }
    }
    std::string all;
    for (const std::string& line : host) all += line + "\n";
    auto at = [&](const std::string& line) {
        const auto it = std::find(host.begin(), host.end(), line);
        return it == host.end() ? -1 : int(it - host.begin());
    };
    EXPECT_EQ(at("SetResourceState \"Culture Tips\" 2 \"culture.htm\""), 2) << all;
    EXPECT_GE(at("SetResourceState \"Help\" 1 \"help.htm\""), 0) << all;
    EXPECT_GE(at("SetResourceState \"Learning Strategies\" 1 \"strategies.htm\""), 0) << all;
    EXPECT_EQ(all.find("ReportStatus"), std::string::npos) << all;
    const int exit = at("NotifyNavigation \"btnExit\"");
    ASSERT_GE(exit, 0) << all;
    EXPECT_GT(at("IToolTalk_Shutdown"), exit) << all;
    EXPECT_GT(at("ToolShutdown"), at("IToolTalk_Shutdown")) << all;
    EXPECT_EQ(host.back(), "ToolShutdown") << all;

    // The printed transcript holds the whole lesson, whatever page was shown.
    ASSERT_TRUE(fs::exists(dir_ / "transcript.pdf"));
    ASSERT_EQ(
        Shell("pdftotext " + Quote(dir_ / "transcript.pdf") + " " + Quote(dir_ / "transcript.txt")),
        0);
    std::string printed = std::regex_replace(ReadFile(dir_ / "transcript.txt"),
                                             std::regex("\xEF\xAC\x81"), "fi");  // the ligature
    for (const char* line : {"Anna", "Good morning!", "Fine, thanks. And you?",
                             "Hello, I am Clara.", "See you tomorrow."})
        EXPECT_NE(printed.find(line), std::string::npos) << line << " in\n" << printed;

    // The screenshots are PNG files (kept as artefacts).
    for (const char* shot : {"lesson.png", "seeall.png"}) {
        const std::string png = ReadFile(dir_ / shot);
        EXPECT_EQ(png.substr(0, 4), "\x89PNG") << shot;
    }
}

// The slider as the learner uses it: a click on its track goes straight to the turn under the
// pointer and leaves the next click (Play) to the learner; with the keyboard focus the slider
// takes the arrow keys (they do not go round the window's Back/Forward shortcuts again).
TEST_F(PlayerTest, ATrackClickGoesToItsTurnAndTheFocusedSliderTakesTheArrowKeys) {
    const int status = RunPlayer(
        "slider click 4\n"  // turn 3, Anna's "Nice to meet you, Clara."
        "wait highlight rtfText 15000\n"
        "advance 300\n"
        "dump\n"  // 0
        "press frmPavo btnVideoPlay\n"
        "advance 1000\n"
        "dump\n"  // 1: playing on from turn 3
        "press frmPavo btnVideoStop\n"
        "advance 300\n"
        "slider click 2\n"  // turn 1; the click gives the slider the keyboard focus
        "advance 500\n"
        "key Left\n"
        "advance 500\n"
        "dump\n"  // 2: one step back, turn 0
        "key Right\n"
        "key Right\n"
        "advance 500\n"
        "dump\n"  // 3: two steps on, turn 2
        "slider drag 5\n"
        "advance 500\n"
        "dump\n"  // 4: dragged to turn 4
        "quit\n");

    EXPECT_EQ(status, 0) << ReadFile(dir_ / "stderr.txt");
    ExpectEveryStep();
    auto dumps = Dumps();
    ASSERT_EQ(dumps.size(), 5u) << ReadFile(dir_ / "host.jsonl");
    struct Expected {
        int slider;
        const char* highlight;
    };
    const Expected expected[] = {{4, "Nice to meet you, Clara."},
                                 {4, "Nice to meet you, Clara."},
                                 {1, "Good morning!"},
                                 {3, "Hello, I am Clara."},
                                 {5, "See you tomorrow."}};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(dumps[i]["slider"], expected[i].slider) << i << ": " << dumps[i].dump();
        EXPECT_NE(Highlighted(dumps[i]).find(expected[i].highlight), std::string::npos)
            << i << ": " << dumps[i].dump();
    }
    // The Play press after the track click played, from the clicked turn.
    EXPECT_EQ(dumps[1]["buttons"]["frmPavo.btnVideoPlay"], 1) << dumps[1].dump();
    EXPECT_EQ(dumps[1]["buttons"]["frmPavo.btnVideoStop"], 0);
    EXPECT_EQ(dumps[2]["focus"], "sldVideoSlider");
}

// The keyboard reaches a modal box as it does the learner's: F1 opens the list of shortcuts,
// Escape closes it and the lesson's shortcuts work again; a double click in the lesson list
// opens that lesson.
TEST_F(PlayerTest, F1ListsTheShortcutsEscapeClosesThemAndTheLessonListOpensALesson) {
    const int status = RunPlayer(
        "key F1\n"
        "advance 500\n"
        "dump\n"  // 0
        "key Escape\n"
        "advance 500\n"
        "key A\n"
        "wait visible frmPavoSeeAll 5000\n"
        "dump\n"  // 1
        "lesson 1\n"
        "advance 1000\n"
        "quit\n");

    EXPECT_EQ(status, 0) << ReadFile(dir_ / "stderr.txt");
    ExpectEveryStep();
    auto dumps = Dumps();
    ASSERT_EQ(dumps.size(), 2u) << ReadFile(dir_ / "host.jsonl");
    EXPECT_EQ(dumps[0]["modal"], "Keyboard shortcuts");
    EXPECT_EQ(dumps[1]["modal"], "");
    EXPECT_TRUE(dumps[1]["seeAllActive"].get<bool>());
    std::vector<std::string> opened;
    for (const json& entry : Entries("tool"))
        if (entry["tool"] == "IToolTalk_Startup") opened.push_back(entry["lesson"]);
    EXPECT_EQ(opened, (std::vector<std::string>{"01-greetings", "02-introductions"}));
}

// The sample course's practice buttons on the real widgets: shadowing from the button stands
// still after the first turn with Play and Stop both enabled, Space in that pause goes on at
// once with the next turn, and the replay key plays the current turn alone.
TEST_F(PlayerTest, ShadowingFromItsButtonPausesAfterATurnAndTheReplayKeyPlaysTheTurnAlone) {
    const int status = RunPlayer(
        "dump\n"  // 0
        "press frmPavo btnShadow\n"
        "wait highlight rtfText 30000\n"
        // The first turn lasts 2.43 s and its pause 1.5 x 2.43 + 0.5 s: here the clip stands
        // still, where a plain play would have reached Ben's turn.
        "advance 4500\n"
        "dump\n"  // 1
        "key Space\n"
        "advance 1000\n"
        "dump\n"  // 2
        "press frmPavo btnVideoStop\n"
        "advance 300\n"
        "key P\n"
        "advance 1000\n"
        "dump\n"  // 3
        // Ben's turn lasts 1.97 s; a plain play would be in Clara's by now.
        "advance 2500\n"
        "dump\n"  // 4
        "quit\n");

    EXPECT_EQ(status, 0) << ReadFile(dir_ / "stderr.txt");
    ExpectEveryStep();
    auto dumps = Dumps();
    ASSERT_EQ(dumps.size(), 5u) << ReadFile(dir_ / "host.jsonl");
    auto state = [&](std::size_t i, const char* button) {
        const json& buttons = dumps[i]["buttons"];
        const std::string key = std::string("frmPavo.") + button;
        return buttons.contains(key) ? buttons[key].get<int>() : -1;
    };
    for (const char* button :
         {"btnReplay", "btnLoop", "btnShadow", "btnSlower", "btnFaster", "btnCompare", "btnPrimed"})
        EXPECT_EQ(state(0, button), 0) << button << " in " << dumps[0].dump();

    struct Expected {
        std::size_t dump;
        const char* turn;  // a line of the highlighted turn
        int play, stop;
    };
    for (const Expected& e : {Expected{1, "How are you today?", 0, 0},  // the pause
                              Expected{2, "Fine, thanks. And you?", 1, 0},
                              Expected{3, "Fine, thanks. And you?", 1, 0},  // the replay
                              Expected{4, "Fine, thanks. And you?", 0, 1}}) {
        EXPECT_NE(Highlighted(dumps[e.dump]).find(e.turn), std::string::npos)
            << e.dump << ": " << dumps[e.dump].dump();
        EXPECT_EQ(Highlighted(dumps[e.dump]).find("Hello, I am Clara."), std::string::npos)
            << e.dump;
        EXPECT_EQ(state(e.dump, "btnVideoPlay"), e.play) << e.dump;
        EXPECT_EQ(state(e.dump, "btnVideoStop"), e.stop) << e.dump;
    }
    EXPECT_EQ(Highlighted(dumps[2]).find("Good morning!"), std::string::npos) << dumps[2].dump();
}

// The speed keys, the loop key and the compare key on the real widgets, read back from the
// view's own account in the dump (the keys of orvane-check's).
TEST_F(PlayerTest, TheSpeedLoopAndCompareKeysReachTheView) {
    const int status = RunPlayer(
        "dump\n"  // 0
        "key ]\nkey ]\nkey ]\n"
        "dump\n"  // 1
        "key [\nkey [\nkey [\nkey [\nkey [\nkey [\nkey [\n"
        "dump\n"  // 2
        "key L\n"
        "wait highlight rtfText 30000\n"
        "dump\n"  // 3
        "key L\n"
        "advance 300\n"
        "dump\n"  // 4
        "key C\n"
        "advance 500\n"
        "dump\n"  // 5
        "quit\n");
    EXPECT_EQ(status, 0) << ReadFile(dir_ / "stderr.txt");
    ExpectEveryStep();
    auto dumps = Dumps();
    ASSERT_EQ(dumps.size(), 6u) << ReadFile(dir_ / "host.jsonl");
    for (std::size_t i = 0; i < dumps.size(); ++i)
        for (const char* key : {"compare", "drill", "speed", "hiddenTurns"})
            ASSERT_TRUE(dumps[i].contains(key)) << key << " in " << dumps[i].dump();
    EXPECT_EQ(dumps[0]["drill"]["mode"], "off");
    EXPECT_DOUBLE_EQ(dumps[0]["speed"].get<double>(), 1.0);
    EXPECT_DOUBLE_EQ(dumps[1]["speed"].get<double>(), 1.15);  // three steps of 0.05
    EXPECT_DOUBLE_EQ(dumps[2]["speed"].get<double>(), 0.8);
    // L chooses the loop and starts it on the first turn; L again ends it.
    EXPECT_EQ(dumps[3]["drill"]["mode"], "loop");
    EXPECT_EQ(dumps[3]["drill"]["remaining"], 3);
    EXPECT_EQ(dumps[3]["buttons"]["frmPavo.btnVideoStop"], 0);
    EXPECT_EQ(dumps[4]["drill"]["mode"], "off");
    EXPECT_EQ(dumps[4]["buttons"]["frmPavo.btnVideoPlay"], 0);
    // C plays the first turn as the compare sequence's model.
    EXPECT_EQ(dumps[5]["compare"]["step"], "model") << dumps[5].dump();
    EXPECT_EQ(dumps[5]["drill"]["mode"], "off");
    EXPECT_TRUE(dumps[5]["hiddenTurns"].empty());
}

// The compare view: shown beside the lesson at the first compare, the window grown so that the
// lesson view keeps its place and size (its transcript its lines), the model read from the clip
// and analysed, with nothing to compare it with yet.
TEST_F(PlayerTest, TheCompareViewAppearsBesideTheLessonWithTheTurnsModel) {
    // The model is read and analysed beside the event loop: the dump waits for it.
    const int status =
        RunPlayer("dump\nkey C\nwait dump compareView.analysed true 30000\ndump\nquit\n");
    EXPECT_EQ(status, 0) << ReadFile(dir_ / "stderr.txt");
    auto dumps = Dumps();
    ASSERT_EQ(dumps.size(), 2u) << ReadFile(dir_ / "host.jsonl");
    const json &before = dumps[0], &after = dumps[1];
    EXPECT_FALSE(before.contains("compareView"));
    ASSERT_TRUE(after.contains("compareView")) << after.dump();
    const json& view = after["compareView"];
    EXPECT_TRUE(view["shown"].get<bool>());
    EXPECT_TRUE(view["analysed"].get<bool>()) << view.dump();
    EXPECT_EQ(view["message"], "") << view.dump();
    EXPECT_EQ(view["turn"], 0);
    // The first turn's range of the clip, 1.00 to 3.43 s.
    EXPECT_NEAR(view["modelSeconds"].get<double>(), 2.43, 0.02);
    EXPECT_EQ(view["takeSeconds"].get<double>(), 0.0);
    EXPECT_EQ(view["takes"], json::array());
    EXPECT_EQ(after["viewRect"], before["viewRect"]);
    EXPECT_GT(after["windowRect"][2].get<int>(), before["windowRect"][2].get<int>());
}

// Primed listening in the real player (the course's default here): the first turn's lines are
// hidden while it is heard and shown once the next turn plays; the actor names always show; the
// sample's button turns it off and on.
TEST_F(PlayerTest, PrimedListeningHidesATurnUntilItHasBeenHeard) {
    std::string settings = ReadFile(dir_ / "course/settings.ini");
    WriteFile(dir_ / "course/settings.ini", settings + "\nDrill.Primed = on\n");
    const int status = RunPlayer(
        "dump\n"  // 0
        "press frmPavo btnVideoPlay\n"
        "wait highlight rtfText 30000\n"
        "advance 600\n"
        "screenshot primed-first-turn.png view\n"
        "dump\n"  // 1
        "advance 3000\n"
        "screenshot primed-second-turn.png view\n"
        "dump\n"  // 2
        "press frmPavo btnVideoStop\n"
        "advance 300\n"
        "dump\n"  // 3
        "press frmPavo btnPrimed\n"
        "dump\n"  // 4
        "press frmPavo btnPrimed\n"
        "dump\n"  // 5
        "quit\n");
    EXPECT_EQ(status, 0) << ReadFile(dir_ / "stderr.txt");
    ExpectEveryStep();
    auto dumps = Dumps();
    ASSERT_EQ(dumps.size(), 6u) << ReadFile(dir_ / "host.jsonl");
    EXPECT_EQ(dumps[0]["drill"]["primed"], true) << dumps[0].dump();
    EXPECT_EQ(dumps[0]["hiddenTurns"], json::array({0, 1, 2, 3, 4}));
    EXPECT_NE(Highlighted(dumps[1]).find("Good morning!"), std::string::npos) << dumps[1].dump();
    EXPECT_EQ(dumps[1]["hiddenTurns"], json::array({0, 1, 2, 3, 4}));
    EXPECT_NE(Highlighted(dumps[2]).find("Fine, thanks."), std::string::npos) << dumps[2].dump();
    EXPECT_EQ(dumps[2]["hiddenTurns"], json::array({1, 2, 3, 4}));
    EXPECT_EQ(dumps[3]["hiddenTurns"], json::array({2, 3, 4}));  // Stop: Ben's turn was heard
    // The sample's button turns it off, and on again for the turns not heard.
    EXPECT_EQ(dumps[4]["drill"]["primed"], false);
    EXPECT_TRUE(dumps[4]["hiddenTurns"].empty());
    EXPECT_EQ(dumps[5]["hiddenTurns"], json::array({2, 3, 4}));
    for (const char* shot : {"primed-first-turn.png", "primed-second-turn.png"})
        EXPECT_GT(fs::file_size(dir_ / shot), 1000u) << shot;
}

// A step the player cannot do is logged with its reason, and the script goes on.
TEST_F(PlayerTest, AStepThatCannotBeDoneIsLoggedWithItsReasonAndTheScriptGoesOn) {
    struct Case {
        const char* step;
        const char* error;
    };
    const Case cases[] = {
        {"jump", "not a step"},
        {"press frmPavo", "not a step"},  // too few words
        {"poke rtfText 0.5", "not a step"},
        {"mute now", "not a step"},
        {"press frmNoSuch btnVideoPlay", "the bar is not shown"},
        {"press frmPavo btnNoSuch", "no such button on the bar"},
        {"press frmPavo btnVideoStop", "the button is disabled"},
        {"click rtfText 999", "no such link in sight"},
        {"slider click many", "not a slider value"},
        {"thumb sideways", "not a slider step"},
        {"panel volume up", "not a panel step"},
        {"poke rtfText 2 0.5", "the place is not two fractions from 0 to 1"},
        {"item noSuchList 0", "no such row shown"},
        {"lesson 99", "no such lesson in the list"},
        {"volume loud", "no volume slider, or not a number"},
        {"wait forever rtfText", "not a wait step"},
        {"wait dump visible", "not a wait step"},
        {"wait dump visible false 200", "not after 200 ms"},
        {"resize 0 10", "not a size"},
        {"recorder speech", "the real recorder is driven by sound, not by a script"},
    };
    std::string script;
    for (const Case& c : cases) script += std::string(c.step) + "\n";
    EXPECT_EQ(RunPlayer(script + "dump\nquit\n"), 0) << ReadFile(dir_ / "stderr.txt");
    const auto steps = Entries("step");
    ASSERT_EQ(steps.size(), std::size(cases) + 2) << ReadFile(dir_ / "host.jsonl");
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(steps[i]["step"], cases[i].step);
        EXPECT_FALSE(steps[i]["ok"].get<bool>()) << steps[i].dump();
        EXPECT_EQ(steps[i].value("error", ""), cases[i].error) << steps[i].dump();
    }
    EXPECT_TRUE(steps[std::size(cases)]["ok"].get<bool>());
    EXPECT_EQ(Dumps().size(), 1u);
}

}  // namespace

// A course that cannot be opened, or a lesson it lacks, is said in one line and ends with
// status 2, before any window (so also without a display).
TEST(PlayerCommandLineTest, ACourseThatCannotBeOpenedEndsWithStatusTwoAndSaysWhy) {
    const fs::path dir = fs::path(ORVANE_BINARY_DIR) / "e2e-cli";
    fs::remove_all(dir);
    fs::create_directories(dir / "empty");
    struct Case {
        std::string arguments, said;
    };
    const Case cases[] = {
        {"--course " + Quote(dir / "missing"), "cannot open the course"},
        {Quote(dir / "empty"), "cannot open the course"},
        {"--lesson nosuchlesson", "the course has no lesson \"nosuchlesson\""},
        {"--nosuchoption", "nosuchoption"},
    };
    for (const Case& c : cases) {
        const int status = Shell("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " +
                                 std::string(ORVANE_PLAYER) + " " + c.arguments + " 2>" +
                                 Quote(dir / "stderr.txt"));
        const std::string said = ReadFile(dir / "stderr.txt");
        EXPECT_EQ(status, 2) << c.arguments << ": " << said;
        EXPECT_NE(said.find(c.said), std::string::npos) << c.arguments << ": " << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    }
    EXPECT_EQ(Shell(std::string(ORVANE_PLAYER) + " --version >" + Quote(dir / "out.txt")), 0);
    EXPECT_EQ(ReadFile(dir / "out.txt").rfind("orvane-player ", 0), 0u);
}

// The lesson view fits the lesson area at any window size and screen scale: the whole layout
// scaled, aspect kept, centred, nothing cut off; F shows the clip full screen, Escape leaves.
TEST_F(PlayerTest, TheViewFitsTheWindowAtEverySizeAndScaleAndTheClipGoesFullScreen) {
    const fs::path shots = fs::path(ORVANE_BINARY_DIR) / "e2e-shots";
    fs::create_directories(shots);
    auto fits = [](const json& d, const std::string& what) {
        SCOPED_TRACE(what);
        const json view = d["viewRect"], area = d["areaSize"];
        // The view takes the whole lesson area.
        EXPECT_EQ(view[2], area[0]);
        EXPECT_EQ(view[3], area[1]);
        // The main bar is the 800 x 600 layout scaled to fit, centred.
        const json pavo = d["barRects"]["frmPavo"];
        const double scale = std::min(view[2].get<double>() / 800, view[3].get<double>() / 600);
        EXPECT_NEAR(pavo[2].get<double>(), 800 * scale, 1.5);
        EXPECT_NEAR(pavo[3].get<double>(), 600 * scale, 1.5);
        EXPECT_NEAR(pavo[0].get<double>(), (view[2].get<double>() - pavo[2].get<double>()) / 2, 1);
        EXPECT_NEAR(pavo[1].get<double>(), (view[3].get<double>() - pavo[3].get<double>()) / 2, 1);
        for (const auto& [name, r] : d["barRects"].items()) {
            EXPECT_GE(r[0].get<int>(), 0) << name;
            EXPECT_GE(r[1].get<int>(), 0) << name;
            EXPECT_LE(r[0].get<int>() + r[2].get<int>(), view[2].get<int>()) << name;
            EXPECT_LE(r[1].get<int>() + r[3].get<int>(), view[3].get<int>()) << name;
        }
        // The main window lies on the screen.
        const json window = d["windowRect"], screen = d["screenRect"];
        EXPECT_LE(window[2].get<int>(), screen[2].get<int>());
        EXPECT_LE(window[3].get<int>(), screen[3].get<int>());
        return scale;
    };

    const int status = RunPlayer(
        "resize 760 560\n"
        "advance 400\n"
        "dump\n"
        "screenshot " +
        (shots / "scaled-small.png").string() +
        " window\n"
        "resize 1640 1000\n"
        "advance 400\n"
        "dump\n"
        "screenshot " +
        (shots / "scaled-large.png").string() +
        " window\n"
        "key F\n"
        "advance 400\n"
        "dump\n"
        "key Escape\n"
        "advance 400\n"
        "dump\n"
        "quit\n");
    EXPECT_EQ(status, 0) << ReadFile(dir_ / "stderr.txt");
    ExpectEveryStep();
    auto dumps = Dumps();
    ASSERT_EQ(dumps.size(), 4u) << ReadFile(dir_ / "host.jsonl");
    EXPECT_LT(fits(dumps[0], "small window"), 1.0);
    EXPECT_GT(fits(dumps[1], "large window"), 1.0);
    EXPECT_FALSE(dumps[1]["videoFullScreen"].get<bool>());
    const json full = dumps[2];
    ASSERT_TRUE(full["videoFullScreen"].get<bool>()) << full.dump();
    EXPECT_EQ(full["videoRect"][2], 1680);
    EXPECT_EQ(full["videoRect"][3], 1050);
    EXPECT_FALSE(dumps[3]["videoFullScreen"].get<bool>());
    EXPECT_EQ(dumps[3]["barRects"], dumps[1]["barRects"]);

    // At 1.5 and 2 times the screen's scale the window still fits the screen, and so does the
    // view the area (the default window would be larger than a 2x screen).
    for (const char* factor : {"1.5", "2"}) {
        SCOPED_TRACE(factor);
        log_.clear();
        fs::remove(dir_ / "host.jsonl", ec_);
        fs::remove_all(dir_ / "home/config", ec_);
        const int scaled = RunPlayer(
            "advance 400\ndump\nscreenshot " +
                (shots / (std::string("scaled-x") + factor + ".png")).string() + " window\nquit\n",
            std::string("QT_SCALE_FACTOR=") + factor);
        EXPECT_EQ(scaled, 0) << ReadFile(dir_ / "stderr.txt");
        auto d = Dumps();
        ASSERT_EQ(d.size(), 1u) << ReadFile(dir_ / "host.jsonl");
        fits(d[0], std::string("QT_SCALE_FACTOR=") + factor);
    }
}

// A learner without a mouse: Tab reaches the transcript, Down moves to a sentence and Enter
// plays it, in the real player.
TEST_F(PlayerTest, TheKeyboardAloneReachesTheTranscriptAndPlaysASentence) {
    std::string tabs;
    for (int i = 0; i < 60; ++i) tabs += "key Tab\ndump\n";
    EXPECT_EQ(RunPlayer(tabs + "quit\n"), 0) << ReadFile(dir_ / "stderr.txt");
    auto dumps = Dumps();
    ASSERT_EQ(dumps.size(), 60u) << ReadFile(dir_ / "host.jsonl");
    int reached = -1;
    for (std::size_t i = 0; i < dumps.size() && reached < 0; ++i)
        if (dumps[i]["focus"] == "rtfText") reached = int(i);
    ASSERT_GE(reached, 0) << "Tab never reached the transcript";

    log_.clear();
    fs::remove(dir_ / "host.jsonl", ec_);
    std::string steps;
    for (int i = 0; i <= reached; ++i) steps += "key Tab\n";
    steps += "key Down\nkey Down\nadvance 200\ndump\nkey Return\nadvance 1500\ndump\nquit\n";
    EXPECT_EQ(RunPlayer(steps), 0) << ReadFile(dir_ / "stderr.txt");
    ExpectEveryStep();
    auto after = Dumps();
    ASSERT_EQ(after.size(), 2u) << ReadFile(dir_ / "host.jsonl");
    // On the second sentence: it shows as the pointer over it would.
    const json on = after[0];
    EXPECT_EQ(on["focus"], "rtfText");
    ASSERT_EQ(on["highlightTexts"].size(), 1u) << on.dump();
    EXPECT_EQ(on["highlightTexts"][0], "How are you today?");
    // Enter played it: the clip stops at the sentence's end, the slider on its turn.
    const json played = after[1];
    EXPECT_EQ(played["focus"], "rtfText");
    EXPECT_EQ(played["slider"], 1);
    EXPECT_EQ(played["highlightTexts"][0], "How are you today?");
}
