// The scenario language of the checker: every event it knows, the dump's keys, lines it cannot
// read, and the example lesson played through the built orvane-check.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "ViewFixture.h"

#ifdef ORVANE_HAVE_CHECK
#include <nlohmann/json.hpp>

#include "Scenario.h"
#endif

namespace orvane::viewtest {
namespace {

#ifdef ORVANE_HAVE_CHECK
using nlohmann::json;

// Lines that do not open with a brace are skipped, so other output may stand between the dumps. A
// line that opens with one must be a whole JSON object: json::parse throws on anything else and
// the test fails.
std::vector<json> JsonLines(const std::string& text) {
    std::vector<json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] == '{') lines.push_back(json::parse(line));
    return lines;
}

class ScenarioTest : public ViewTest {
  protected:
    // Both streams are emptied first, so out and err hold the output of the latest run only. The
    // view, the clock and the host's log carry on from run to run, which lets a test play a
    // scenario piece by piece. The result is false for a line that cannot be read, but true when
    // an event was refused or a host call failed.
    bool Run(const std::string& scenario, bool asJson = true) {
        out.str("");
        err.str("");
        std::istringstream in(scenario);
        return RunScenario(*host.tool, host.controls, *host.manager, in, out, err, asJson);
    }
    std::ostringstream out, err;
};

// One script takes three dumps: during the first play, after the hide, show and drill lines, and
// after the shutdown. The last shows that a dump still works when the controls are gone.
TEST_F(ScenarioTest, EveryEventRunsAndEveryDumpHoldsEveryKey) {
    Open();
    const char* scenario = R"(# every event of the language
press frmPavo btnVideoPlay
focus frmPavo btnVideoPlay
blur frmPavo btnVideoPlay   # a comment after an event
advance 1600
dump
thumb down
thumb up
thumb down
thumb drag
slider 2
enter rtfText 0
leave rtfText 0
click rtfText 1
press frmPavo btnSeeAll
enter rtfTextBox(0) 0
leave rtfTextBox(0) 0
click rtfTextBox(1) 2
press frmPavoSeeAll frmPavoSeeAll.btnBack
panel recmode on
panel mic on
recorder speech
recorder level 42.5
recorder finished 1
panel play
recorder playback-finished 0
panel mic off
panel recmode off
fail record 2
fail play 1
press frmPavoToolbar Culture Tips
focus frmPavoNavigation btnNext
blur frmPavoNavigation btnNext
hide
show
drill loop 2 500
drill shadow 1.2
drill replay
drill off
compare
dump
shutdown
dump
)";
    ASSERT_TRUE(Run(scenario)) << err.str();
    std::vector<json> dumps = JsonLines(out.str());
    ASSERT_EQ(dumps.size(), 3u) << out.str();
    // A key must be there in all three dumps, even where it has nothing to tell: after the
    // shutdown the slider is null, not left out.
    for (const char* key : {"t",         "videoState",     "currentTurn",  "position",
                            "slider",    "topLine",        "highlights",   "buttons",
                            "panel",     "recorderStatus", "seeAllActive", "currentPage",
                            "pageLabel", "boxHighlights",  "pointer",      "enabled",
                            "visible",   "tempWavExists",  "host",         "messages",
                            "compare",   "drill",          "speed",        "hiddenTurns"})
        for (const json& d : dumps) EXPECT_TRUE(d.contains(key)) << key;

    const json& first = dumps[0];
    // The press, focus and blur lines take no simulated time, so the clock has moved by the 1600
    // ms of the advance line alone.
    EXPECT_EQ(first["t"], t0 + 1600);
    EXPECT_EQ(first["videoState"], 0);
    EXPECT_EQ(first["currentTurn"], 0);
    // The slider counts from one, because its 0 is the start of the clip: turn 0 stands at 1, turn
    // 1 at 2.
    EXPECT_EQ(first["slider"], 1);
    // State 1 is a button that is off, 0 one that can be pressed. While the clip plays, Play is
    // therefore 1 and Stop 0.
    EXPECT_EQ(first["buttons"]["frmPavo.btnVideoPlay"], 1);
    EXPECT_EQ(first["buttons"]["frmPavo.btnVideoStop"], 0);
    EXPECT_EQ(first["highlights"], json::array({{Turns()[0].HilightStart, Turns()[0].HilightEnd}}));
    EXPECT_EQ(first["panel"]["state"], 1);

    const json& shown = dumps[1];
    EXPECT_EQ(shown["visible"], true);
    EXPECT_EQ(shown["compare"]["step"], "model");
    EXPECT_EQ(dumps[0]["compare"]["step"], "off");
    EXPECT_EQ(shown["drill"]["mode"], "off");
    // The factor set by "drill shadow 1.2" outlives "drill off", while the speed of the play is
    // back at 1.0.
    EXPECT_EQ(shown["drill"]["factor"], 1.2);
    EXPECT_EQ(shown["drill"]["primed"], false);
    EXPECT_EQ(shown["speed"], 1.0);
    // The list holds other calls too, so the wanted one is searched for and not expected at a
    // fixed place. The op is tested first, so the arguments are read for that call only.
    bool hidden = false;
    for (const json& call : shown["host"])
        if (call["op"] == "SetResourceState" && call["args"][0] == "Learning Strategies" &&
            call["args"][1] == "0")
            hidden = true;
    EXPECT_TRUE(hidden) << "the hide told the host: " << shown["host"].dump();

    const json& last = dumps[2];
    EXPECT_EQ(last["visible"], false);
    EXPECT_TRUE(last["slider"].is_null()) << "no controls after the shutdown";
    EXPECT_EQ(last["tempWavExists"], false);
    // back() on an empty array is undefined, so the test must end here if no host call was dumped.
    ASSERT_FALSE(last["host"].empty());
    EXPECT_EQ(last["host"].back()["op"], "ToolShutdown");
}

// Each line reaches its control's driver with its arguments.
TEST_F(ScenarioTest, EachLineRaisesItsControlsEvent) {
    Open();
    struct Case {
        const char* line;
        const char* control;
        const char* op;
        // Only these first arguments are compared; more of them in the log do no harm. An empty
        // list checks just that the event was raised, so the 42.5 of the recorder level is not
        // compared.
        std::vector<std::string> args;  // leading arguments
    };
    // The lines run one after another on the same view, so their order counts: the clip plays
    // before the thumb goes down, and recording mode and the microphone come on before the
    // recorder's events. A new case has to fit the state the earlier ones leave.
    const Case cases[] = {
        {"focus frmPavo btnVideoPlay", "frmPavo", "Event.ButtonGotFocus", {"btnVideoPlay"}},
        {"blur frmPavo btnVideoPlay", "frmPavo", "Event.ButtonLostFocus", {"btnVideoPlay"}},
        {"press frmPavoToolbar Culture Tips",
         "frmPavoToolbar",
         "Event.ButtonPress",
         {"Culture Tips"}},
        {"slider 2", "sldVideoSlider", "Event.Change", {}},
        {"press frmPavo btnVideoPlay", "frmPavo", "Event.ButtonPress", {"btnVideoPlay"}},
        {"thumb down", "sldVideoSlider", "Event.ThumbDown", {}},
        {"thumb drag", "sldVideoSlider", "Event.Scroll", {}},
        {"thumb up", "sldVideoSlider", "Event.ThumbUp", {}},
        {"enter rtfText 1", "rtfText", "Event.LinkEnter", {"1"}},
        {"leave rtfText 1", "rtfText", "Event.LinkLeave", {"1"}},
        {"click rtfText 1", "rtfText", "Event.LinkClick", {"1"}},
        {"panel recmode on", "Sr_Interface", "Event.RecModeSwitchedOn", {"true"}},
        {"panel mic on", "Sr_Interface", "Event.MicSwitchChanged", {"true"}},
        {"recorder speech", "SR", "Event.SpeechStarted", {}},
        {"recorder level 42.5", "SR", "Event.AudioLevel", {}},
        {"recorder finished 1", "SR", "Event.RecordingFinished", {"1"}},
        {"panel mic off", "Sr_Interface", "Event.MicSwitchChanged", {"false"}},
        {"panel play", "Sr_Interface", "Event.PlayBackClicked", {}},
        {"recorder playback-finished 0", "SR", "Event.PlaybackFinished", {"0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Exactly one new call is wanted, whatever was logged before. MicSwitchChanged stands
        // twice in the table, so "panel mic off" has to add one to the count that "panel mic on"
        // left, and back() is then the newer call.
        std::size_t before = host.log().Calls(c.control, c.op).size();
        ASSERT_TRUE(Run(std::string(c.line) + "\n")) << err.str();
        auto calls = host.log().Calls(c.control, c.op);
        ASSERT_EQ(calls.size(), before + 1) << err.str();
        for (std::size_t i = 0; i < c.args.size(); ++i) {
            // An argument list shorter than expected ends the test here, before the next line
            // would index past its end.
            ASSERT_LT(i, calls.back().args.size());
            EXPECT_EQ(calls.back().args[i], c.args[i]);
        }
    }
    // The knobs: the next attempts fail.
    ASSERT_TRUE(Run("fail record 2\nfail play 1\n"));
    // The run that set the knobs is over, yet they still hold for direct calls to the recorder:
    // two failures for Record, then one for PlayFile.
    EXPECT_FALSE(Recorder().Record(View().Recording().TempWavFile, 0));
    EXPECT_FALSE(Recorder().Record(View().Recording().TempWavFile, 0));
    EXPECT_FALSE(Recorder().PlayFile(View().Recording().TempWavFile));
}

TEST_F(ScenarioTest, ALineItCannotReadNamesItsNumber) {
    Open();
    // The lines cover missing arguments, a bar that does not exist, words where a number or a
    // switch belongs, a negative time, words too many ("show now") and an unknown event ("jump
    // 3").
    const char* bad[] = {"press frmPavo",       "press frmNowhere btnVideoPlay",
                         "slider two",          "thumb sideways",
                         "advance -5",          "advance",
                         "enter rtfText x",     "click box 1",
                         "panel mic maybe",     "panel",
                         "recorder level loud", "recorder finished",
                         "fail everything 2",   "show now",
                         "dump please",         "jump 3",
                         "drill primed",        "drill primed maybe"};
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(Run(std::string("# first\n") + line + "\ndump\n"));
        EXPECT_NE(err.str().find("line 2"), std::string::npos) << err.str();
        EXPECT_EQ(out.str(), "") << "the scenario stops at the line";
    }
}

TEST_F(ScenarioTest, TheDumpTellsPrimedListeningAndTheTurnsItHides) {
    Open();
    // The 6000 ms lead past 5.2 s, where turn 1 begins: turn 0 has been heard to its end and shows
    // again, while turn 1 is still playing and stays hidden. Switching primed off then shows turn
    // 1 as well, though it was not heard out.
    ASSERT_TRUE(
        Run("drill primed on\ndump\npress frmPavo btnVideoPlay\nadvance 6000\ndump\n"
            "drill primed off\nspeed 0.75\ndump\n"))
        << err.str();
    const std::vector<json> dumps = JsonLines(out.str());
    ASSERT_EQ(dumps.size(), 3u) << out.str();
    EXPECT_EQ(dumps[0]["drill"]["primed"], true);
    EXPECT_EQ(dumps[0]["hiddenTurns"], json::array({0, 1}));
    EXPECT_EQ(dumps[1]["hiddenTurns"], json::array({1}));  // the first turn was heard
    EXPECT_EQ(dumps[2]["drill"]["primed"], false);
    EXPECT_EQ(dumps[2]["hiddenTurns"], json::array());
    EXPECT_EQ(dumps[2]["speed"], 0.75);
}

TEST_F(ScenarioTest, WithoutJsonADumpIsAReadableBlock) {
    Open();
    ASSERT_TRUE(Run("press frmPavo btnVideoPlay\nadvance 1500\ndump\n", false));
    std::string text = out.str();
    EXPECT_NE(text.find("== dump at"), std::string::npos) << text;
    // The indent and the line break belong to the match: they keep "1" from matching a longer
    // number such as 10.
    EXPECT_NE(text.find("  slider: 1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("    frmPavo.btnVideoPlay 1\n"), std::string::npos) << text;
}

TEST_F(ScenarioTest, AnEventTheLearnerCannotCauseIsNotedAndTheScenarioGoesOn) {
    Open();
    ASSERT_EQ(State("btnVideoStop"), 1);
    // A stop that is carried out pauses for 250 ms, so a clock that has not moved shows that the
    // refused press never reached the stop.
    std::int64_t before = Clock().Now();
    EXPECT_TRUE(Run("press frmPavo btnVideoStop\ndump\n"));
    EXPECT_NE(err.str().find("line 1: press frmPavo btnVideoStop was refused"), std::string::npos)
        << err.str();
    EXPECT_EQ(Clock().Now(), before) << "no stop, no pause";
    EXPECT_EQ(JsonLines(out.str()).size(), 1u);
}

TEST_F(ScenarioTest, AFailingHostCallIsReportedAndTheScenarioGoesOn) {
    Open();
    host.manager->FailCall("SetResourceState", 1);
    EXPECT_TRUE(Run("hide\ndump\n"));
    EXPECT_NE(err.str().find("line 1"), std::string::npos);
    EXPECT_EQ(JsonLines(out.str()).size(), 1u);
}

// The example play as a course author runs it: orvane-check on the test course.
TEST(CheckerScenario, TheExamplePlayRunsThroughOrvaneCheck) {
    std::string binary = ORVANE_BINARY_DIR "/bin/orvane-check";
    std::string output = testing::TempDir() + "example-play.out";
    // The quotes keep a path with spaces in one piece for the shell. Only standard output goes to
    // the file.
    std::string command = "'" + binary + "' '" + CourseDir() + "' example --json --scenario '" +
                          ORVANE_SOURCE_DIR "/tests/data/scenarios/example-play.scn' > '" + output +
                          "'";
    int status = std::system(command.c_str());
    // The exit status means something only for a process that ended by itself, so this is asked
    // before WEXITSTATUS is read.
    ASSERT_TRUE(WIFEXITED(status)) << command;
    ASSERT_LE(WEXITSTATUS(status), 1) << command;  // 1: the course reported something
    std::ifstream in(output);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<json> lines = JsonLines(text.str());
    // The output mixes the report of the course check with the dumps, and only a dump has a
    // videoState. The report comes first and supplies the turns' expected values below.
    std::vector<json> dumps;
    for (const json& line : lines)
        if (line.contains("videoState")) dumps.push_back(line);
    ASSERT_EQ(dumps.size(), 5u) << text.str();

    const json& check = lines.front();
    ASSERT_TRUE(check.contains("turns")) << check.dump();
    ASSERT_EQ(check["turns"].size(), 2u);
    auto turn = [&](int k) { return check["turns"][k]; };
    // Play, Stop, Back and Forward in this order, 1 being off. {0, 1, 1, 0} is a view stopped at
    // the start: Play and Forward can be pressed.
    auto transport = [](const json& d) {
        const json& b = d["buttons"];
        return std::vector<int>{b["frmPavo.btnVideoPlay"], b["frmPavo.btnVideoStop"],
                                b["frmPavo.btnVideoRew"], b["frmPavo.btnVideoFwd"]};
    };
    EXPECT_EQ(transport(dumps[0]), (std::vector<int>{0, 1, 1, 0}));
    EXPECT_EQ(dumps[1]["videoState"], 0);
    EXPECT_EQ(transport(dumps[1]), (std::vector<int>{1, 0, 1, 0}));
    // Back is off in the first turn and Forward in the last. Dumps 2 and 3 were taken in turns 0
    // and 1.
    const std::vector<int> backForward[] = {{1, 0}, {0, 1}};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        const json& d = dumps[std::size_t(2 + k)];
        EXPECT_EQ(d["slider"], k + 1);
        EXPECT_EQ(d["currentTurn"], k);
        EXPECT_EQ(d["highlights"], json::array({{turn(k)["hilightStart"], turn(k)["hilightEnd"]}}));
        EXPECT_EQ(d["topLine"], turn(k)["actorLine"]) << "the turn shows from its actor's name";
        EXPECT_EQ(transport(d), (std::vector<int>{1, 0, backForward[k][0], backForward[k][1]}));
    }
    const json& end = dumps[4];
    EXPECT_EQ(end["videoState"], -1);
    EXPECT_EQ(end["currentTurn"], -1);
    EXPECT_EQ(end["highlights"], json::array());
    EXPECT_EQ(transport(end), (std::vector<int>{0, 1, 0, 1}));
    // The clock is simulated, so the span can be compared exactly. Taking the difference of two
    // dumps leaves out the time at which the clock began.
    EXPECT_EQ(end["t"].get<std::int64_t>() - dumps[0]["t"].get<std::int64_t>(), 9250);
}
#else
// Without the checker this test still shows up, as skipped, so a build that lacks it can be told
// from one that passed.
TEST(CheckerScenario, SkippedWithoutTheChecker) {
    GTEST_SKIP() << "orvane-check is not built (it needs the simulated controls and nlohmann_json)";
}
#endif

}  // namespace
}  // namespace orvane::viewtest
