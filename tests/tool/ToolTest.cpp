// The tool component as a host drives it: creation, Init and its failures, Startup and Show,
// Hide, Shutdown, Move and the geometry, the two outward events, release.
#include <gtest/gtest.h>

#include "SimHost.h"
#include "tool/Module.h"

namespace orvane {
namespace {

// Matches on the code alone, whatever the report's text, and gives 0 when nothing was reported.
int CountReports(const SimManager& manager, std::int32_t code) {
    int n = 0;
    for (const auto& r : manager.Reports()) n += r.code == code ? 1 : 0;
    return n;
}

// Keeps the order and the repeats of the calls, so comparing the whole list also catches a call
// that is extra, missing or out of turn.
std::vector<std::string> Ops(const SimManager& manager) {
    std::vector<std::string> ops;
    for (const auto& c : manager.Calls()) ops.push_back(c.op);
    return ops;
}

// Each test gets a fresh host, prepared before its body runs but not yet initialised. A test can
// therefore still change the script or the settings, and must call Init itself.
struct ToolTest : ::testing::Test {
    SimHost host;
    void SetUp() override {
        // A script without a clip: each load reports "No VIDEO script tag was found." once.
        host.manager->SetScript({"ACTOR Anna"});
        host.manager->SetSetting("rtfText.Visible", "true");
    }
};

TEST_F(ToolTest, ShowBeforeStartupLoadsTheLessonOnceAndStartsTheView) {
    ASSERT_TRUE(host.Init());
    host.Show();
    // The script has no clip, so each load leaves one report of this code: the count of reports is
    // the count of loads. One here means that Show loaded the lesson without a Startup before it.
    EXPECT_EQ(CountReports(*host.manager, ReportScriptFatal), 1);
    EXPECT_TRUE(host.tool->Started());
    EXPECT_TRUE(host.view().Window().Visible());
    EXPECT_TRUE(host.view().Window().Enabled());

    // Two more starts must leave the count of loads at 1, while the recorder's language is set on
    // each: one Show and two Startups make the 3 calls below.
    host.Startup();
    host.Startup();
    EXPECT_EQ(CountReports(*host.manager, ReportScriptFatal), 1);
    // Every show tells the recorder its language and starts the view.
    EXPECT_EQ(host.log().Calls("SR", "SetLanguage").size(), 3u);
}

TEST_F(ToolTest, InitEmbedsTheViewInTheHostsMdiClient) {
    ASSERT_TRUE(host.Init());
    SimPlatform& platform = host.platform();
    WindowHandle view = host.view().Window().Handle();
    EXPECT_EQ(platform.ParentOf(view), platform.MdiClient());
    EXPECT_NE(platform.StyleOf(view) & WS_CHILD, 0);
    EXPECT_NE(platform.ExStyleOf(view) & WS_EX_MDICHILD, 0);
    EXPECT_EQ(platform.ExStyleOf(view) & WS_EX_APPWINDOW, 0);
    EXPECT_EQ(host.tool->IToolTalk_ID(), "Orvane");
    // The script is asked for first and the settings last, after the five folders. The two failure
    // tests below rest on this order: a script that fails leaves GetSettings uncalled.
    EXPECT_EQ(Ops(*host.manager),
              (std::vector<std::string>{"GetLessonScript", "GetBitmapFolder", "GetAudioFolder",
                                        "GetSupportFolder", "GetVideoFolder", "GetToolFolder",
                                        "GetSettings"}));
}

TEST_F(ToolTest, AnObjectWithoutTheManagerInterfaceIsRefusedAndNothingIsEmbedded) {
    EXPECT_FALSE(host.Init(std::make_shared<SimPlainHostObject>()));
    frmOrvane& view = host.view();
    // Either outcome is accepted: a view that was never loaded, or one that is loaded but not
    // embedded. Loaded() is tested first so that the window handle is asked for only when the view
    // is there.
    EXPECT_TRUE(!view.Loaded() ||
                host.platform().ParentOf(view.Window().Handle()) != host.platform().MdiClient());
}

// These failures are silent towards the host: Init's false is the only sign, with no report made.
// That GetSettings is not called even when SetParent fails shows that embedding comes before the
// settings are read.
TEST_F(ToolTest, AFailureBeforeTheSettingsEndsInitWithFalse) {
    struct Case {
        const char* what;
        std::function<void(SimHost&)> arrange;
    };
    const Case cases[] = {
        {"the script call throws", [](SimHost& h) { h.manager->FailCall("GetLessonScript"); }},
        {"the script is not a collection",
         [](SimHost& h) { h.manager->SetScriptObject(std::make_shared<SimPlainHostObject>()); }},
        {"embedding fails", [](SimHost& h) { h.platform().FailWindowCalls("SetParent"); }},
    };
    for (const Case& c : cases) {
        // A new host for each case, since a failure arranged on one host must not reach the next
        // case; the fixture's own host is not used here.
        SimHost h;
        h.manager->SetSetting("rtfText.Visible", "true");
        c.arrange(h);
        EXPECT_FALSE(h.Init()) << c.what;
        EXPECT_TRUE(h.manager->Reports().empty()) << c.what;
        EXPECT_TRUE(h.manager->Calls("GetSettings").empty()) << c.what;
    }
}

// From the folder calls on, a failure no longer ends Init; it costs one report with an empty text.
// A folder call that throws is handled like missing settings, although GetVideoFolder comes before
// GetSettings.
TEST_F(ToolTest, SettingsThatCannotBeAppliedAreReportedWithCodeZeroAndInitSucceeds) {
    struct Case {
        const char* what;
        std::function<void(SimHost&)> arrange;
    };
    const Case cases[] = {
        {"no settings", [](SimHost& h) { h.manager->ClearSettings(); }},
        {"the settings call throws", [](SimHost& h) { h.manager->FailCall("GetSettings"); }},
        {"a folder call throws", [](SimHost& h) { h.manager->FailCall("GetVideoFolder"); }},
        {"the settings are not a collection",
         [](SimHost& h) { h.manager->SetSettingsObject(std::make_shared<SimPlainHostObject>()); }},
    };
    for (const Case& c : cases) {
        SimHost h;
        h.manager->SetSetting("rtfText.Visible", "true");
        c.arrange(h);
        EXPECT_TRUE(h.Init()) << c.what;
        // Must be an ASSERT, because the next lines index the first report. It also demands that
        // one failure is not reported twice.
        ASSERT_EQ(h.manager->Reports().size(), 1u) << c.what;
        EXPECT_EQ(h.manager->Reports()[0].code, ReportSettings) << c.what;
        EXPECT_EQ(h.manager->Reports()[0].text, "") << c.what;
        // No loader ran: the main bar's setup bracket was never opened.
        EXPECT_TRUE(h.log().Calls("frmPavo", "BeginBarSetup").empty()) << c.what;
    }
}

TEST_F(ToolTest, MoveKeepsWhatIsOmittedAndRefusesATextThatIsNoNumber) {
    ASSERT_TRUE(host.Init());
    // The arguments may be of mixed types: an int, doubles and a text that reads as a number all
    // end up as plain positions, "400" as the height 400.
    host.tool->IToolTalk_Move(100, 200.0, 300.0, std::string("400"));
    host.tool->IToolTalk_Move(50);
    EXPECT_EQ(host.tool->IToolTalk_Left(), 50);
    EXPECT_EQ(host.tool->IToolTalk_Top(), 200);
    EXPECT_EQ(host.tool->IToolTalk_Width(), 300);
    EXPECT_EQ(host.tool->IToolTalk_Height(), 400);

    // The left value 10 is valid, but the bad top value must stop the whole move: Left stays 50,
    // so nothing is applied before every argument has been converted.
    EXPECT_THROW(host.tool->IToolTalk_Move(10, std::string("abc")), ToolError);
    EXPECT_EQ(host.tool->IToolTalk_Left(), 50);

    host.tool->IToolTalk_SetTop(15);
    host.tool->IToolTalk_SetWidth(9600);
    EXPECT_EQ(host.tool->IToolTalk_Top(), 15);
    EXPECT_EQ(host.view().Window().Width(), 9600);
}

TEST_F(ToolTest, ShowTellsTheHostWhichResourcesExist) {
    host.manager->SetSetting("Help", "help.htm");
    ASSERT_TRUE(host.Init());
    host.manager->ClearCalls();
    host.Show();
    const auto& states = host.manager->ResourceStates();
    // The states are read by position below, so their order is part of what is checked, and this
    // ASSERT keeps the indexes in range.
    ASSERT_GE(states.size(), 3u);
    EXPECT_EQ(states[0].name, "Help");
    EXPECT_EQ(states[0].state, ResourceAvailable);
    EXPECT_EQ(states[0].file, std::optional<std::string>("help.htm"));
    EXPECT_EQ(states[1].name, "Culture Tips");
    EXPECT_EQ(states[1].state, ResourceUnavailable);
    // A resource without a file is announced with no file at all, which differs from the empty
    // text that opening it gives in the toolbar test below.
    EXPECT_EQ(states[1].file, std::nullopt);
    EXPECT_EQ(states[2].name, "Learning Strategies");
    EXPECT_EQ(states[2].state, ResourceUnavailable);
}

TEST_F(ToolTest, HideClosesLearningStrategiesOnlyAndHidesTheView) {
    ASSERT_TRUE(host.Init());
    host.Startup();
    // Counted after Startup, which may already have announced resources, so that the check below
    // sees only what Hide adds: exactly one state.
    std::size_t before = host.manager->ResourceStates().size();
    // Shown first, so that finding it hidden at the end proves that Hide did it.
    host.controls.Bar("frmPavoSeeAll")->SetVisible(true);
    host.tool->IToolTalk_Hide();
    const auto& states = host.manager->ResourceStates();
    ASSERT_EQ(states.size(), before + 1);
    EXPECT_EQ(states.back().name, "Learning Strategies");
    EXPECT_EQ(states.back().state, ResourceUnavailable);
    EXPECT_EQ(states.back().file, std::nullopt);
    EXPECT_FALSE(host.view().Window().Visible());
    EXPECT_FALSE(host.controls.Bar("frmPavoSeeAll")->Visible());
    EXPECT_FALSE(host.log().Calls("SR", "Close").empty());
}

TEST_F(ToolTest, ToolbarResourceNamesInAnyCaseOpenTheFileOthersReachTheHost) {
    host.manager->SetSetting("Help", "help.htm");
    ASSERT_TRUE(host.Init());
    host.Startup();
    host.controls.Bar("frmPavoToolbar")->Press("help");
    ASSERT_FALSE(host.manager->ResourceStates().empty());
    const auto& last = host.manager->ResourceStates().back();
    // The name goes to the host as it was pressed, "help", though it was matched to the setting
    // "Help" to find the file.
    EXPECT_EQ(last.name, "help");
    EXPECT_EQ(last.state, ResourceOpen);
    EXPECT_EQ(last.file, std::optional<std::string>("help.htm"));

    // A resource without a file is still opened, with the empty file.
    host.controls.Bar("frmPavoToolbar")->Press("Culture TIPS");
    EXPECT_EQ(host.manager->ResourceStates().back().name, "Culture TIPS");
    EXPECT_EQ(host.manager->ResourceStates().back().file, std::optional<std::string>(""));

    host.controls.Bar("frmPavoToolbar")->Press("Glossary");
    // Comparing the whole list also shows that the two resource presses before it, "help" and
    // "Culture TIPS", sent no notice.
    EXPECT_EQ(host.manager->ToolbarNotices(), std::vector<std::string>{"Glossary"});
}

// Both are set to true first, so the false answers show that the getters do not hand back what the
// setters were given.
TEST_F(ToolTest, BarEnabledPropertiesAlwaysReadFalse) {
    ASSERT_TRUE(host.Init());
    host.tool->IToolTalk_SetNavEnabled("btnNextLesson", true);
    host.tool->IToolTalk_SetToolbarEnabled("Help", true);
    EXPECT_FALSE(host.tool->IToolTalk_NavEnabled("btnNextLesson"));
    EXPECT_FALSE(host.tool->IToolTalk_ToolbarEnabled("Help"));
}

TEST_F(ToolTest, ShutdownUnloadsTheViewThenTellsTheManager) {
    ASSERT_TRUE(host.Init());
    host.Startup();
    host.tool->IToolTalk_Shutdown();
    EXPECT_FALSE(host.view().Loaded());
    EXPECT_EQ(host.manager->ShutdownCount(), 1);
    // Being the last recorded call, ToolShutdown must come after anything the unloading view still
    // asks of the manager.
    EXPECT_EQ(host.manager->Calls().back().op, "ToolShutdown");
}

// The inner block matters: both components are destroyed at its end, the second before the host,
// and only then is the module state read.
TEST(ToolRelease, ReleasingTheComponentReleasesTheModuleCollections) {
    {
        SimHost host;
        host.manager->SetScript({"ACTOR Anna"});
        host.manager->SetSetting("rtfText.Visible", "true");
        ASSERT_TRUE(host.Init());
        EXPECT_NE(Module().DefinedButtons, nullptr);
        // A second component in the process makes the registry anew, shared by both.
        auto first = Module().DefinedButtons;
        // The earlier value is copied before this line because building a second component
        // replaces the registry, and the comparison needs both.
        COrvane second(host.controls);
        EXPECT_NE(Module().DefinedButtons, first);
    }
    EXPECT_EQ(Module().DefinedButtons, nullptr);
    EXPECT_EQ(Module().WallpaperPicture, nullptr);
    for (const auto& turns : Module().BoxAllTurns) EXPECT_EQ(turns, nullptr);
}

}  // namespace
}  // namespace orvane
