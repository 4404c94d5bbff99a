// The life of the view: the first and every start, the failures that end a start, the exit
// timer, and the unload.
#include <fstream>

#include "ViewFixture.h"
#include "ViewStateAccess.h"

namespace orvane::viewtest {
namespace {

TEST_F(ViewTest, TheFirstStartStepsRunOnceAndTheOthersEveryTime) {
    Open();
    std::string wav = View().Recording().TempWavFile;
    EXPECT_EQ(wav.rfind(host.manager->GetToolFolder("Orvane", "Temp"), 0), 0u) << wav;
    EXPECT_EQ(wav.size() - host.manager->GetToolFolder("Orvane", "Temp").size(), 32u + 4u);
    EXPECT_EQ(wav.substr(wav.size() - 4), ".wav");
    EXPECT_EQ(Panel().InitFolder(), CourseDir() + "bitmaps");
    EXPECT_FALSE(Panel().MicOn());

    View().Window().SetEnabled(false);
    View().Window().SetVisible(false);
    host.Show();
    EXPECT_EQ(View().Recording().TempWavFile, wav);
    EXPECT_EQ(Count("Sr_Interface", "InitPanel"), 1u);
    EXPECT_EQ(Count("Platform", "LoadCursor"), 4u) << "arrow and wait, at both starts";
    EXPECT_TRUE(View().Window().Enabled());
    EXPECT_TRUE(View().Window().Visible());
    EXPECT_EQ(Clock().CurrentCursor(), SimPlatform::kArrowCursor);
    EXPECT_EQ(View().Startup().WaitCursor, SimPlatform::kWaitCursor);
}

// The toolbar's resource buttons follow their files at the first start, and a button already
// in the wanted state is not set again.
TEST_F(ViewTest, ToolbarResourceButtonsFollowTheirFiles) {
    host.manager->SetSetting("Help", "");
    host.manager->SetSetting("LearningStrategy", "strategies.htm");
    host.controls.SetOnCreate([](SimControl& control) {
        if (control.Name() != "frmPavoToolbar") return;
        auto& bar = dynamic_cast<SimButtonBar&>(control);
        for (const char* name : {"Help", "Culture Tips", "Learning Strategies"})
            bar.AddButton(name, std::string("109,") + name + ".png,0,0");
        bar.SetButtonState("Help", 1, false);
        bar.SetButtonState("Culture Tips", 0, false);
        bar.SetButtonState("Learning Strategies", 1, false);
    });
    ASSERT_TRUE(host.Init());
    std::size_t mark = host.log().Size();
    host.Startup();
    std::vector<std::vector<std::string>> sets;
    for (const SimCall& c : host.log().Since(mark))
        if (c.control == "frmPavoToolbar" && c.op == "SetButtonState") sets.push_back(c.args);
    // Help: empty and already 1; Culture Tips: empty, 0 -> 1; Learning Strategies: set, 1 -> 0.
    EXPECT_EQ(sets, (std::vector<std::vector<std::string>>{{"Culture Tips", "1", "true"},
                                                           {"Learning Strategies", "0", "true"}}));
}

// The scroll bar comes on only when the last turn ends below the last visible line.
TEST_F(ViewTest, TheScrollBarComesOnForATranscriptLongerThanTheView) {
    // The transcript's line height: 12 points are 16 pixels, a line 1.2 times that.
    const double lineHeight = 1.2 * 16;
    std::int32_t lastLine = 0;
    {
        Open();
        lastLine = Turns().back().LineEnd;
        EXPECT_TRUE(Text().ScrollBarOn()) << "two visible lines";
    }
    for (int extra : {0, 1}) {
        SCOPED_TRACE(extra);
        Module() = ModuleState{};
        SimHost other;
        other.manager->UseCourseFolder(CourseDir(), "example");
        other.manager->SetToolFolder(temp_.string() + "/");
        // Visible lines: lastLine + 1 (the last turn ends on the last visible line) or one less.
        int lines = lastLine + 1 - extra;
        other.manager->SetSetting("rtfText.Height", std::to_string(int(lines * lineHeight) + 1));
        ASSERT_TRUE(other.Init());
        other.Startup();
        ASSERT_EQ(Module().SpeakerTable.back().LineEnd, lastLine);
        ASSERT_EQ(other.controls.RichText()->LastVisibleLine(), lastLine - extra);
        EXPECT_EQ(other.controls.RichText()->ScrollBarOn(), extra == 1);
    }
}

TEST_F(ViewTest, ALessonWithoutTurnsEndsTheFirstStartAndTheNextStartShowsTheView) {
    host.manager->SetScript({"VIDEO scene01"});
    ASSERT_TRUE(host.Init());
    EXPECT_THROW(host.Startup(), ToolError);
    EXPECT_TRUE(View().Startup().ViewStarted);
    EXPECT_FALSE(View().Window().Visible());
    EXPECT_EQ(Count("Sr_Interface", "InitPanel"), 0u);

    host.Show();  // straight to the every-start steps
    EXPECT_TRUE(View().Window().Visible());
    EXPECT_TRUE(View().Window().Enabled());
    EXPECT_EQ(Count("Sr_Interface", "InitPanel"), 0u);
    EXPECT_TRUE(View().Recording().TempWavFile.empty());

    // Nothing reads a turn that is not there.
    Press("btnVideoPlay");
    View().movQelMovie_SignalEvent(1);
    Slider().LearnerSet(1);
    Handle("btnVideoFwd");
    EXPECT_EQ(View().Playback().CurrentTurn, -1);
}

TEST_F(ViewTest, AnEmptyBitmapFolderEndsTheFirstStartBeforeThePanel) {
    host.manager->SetBitmapFolder("");
    ASSERT_TRUE(host.Init());
    EXPECT_THROW(host.Startup(), ToolError);
    EXPECT_EQ(Count("Sr_Interface", "InitPanel"), 0u);
    EXPECT_TRUE(View().Recording().TempWavFile.empty());
    host.Show();
    EXPECT_TRUE(View().Window().Visible());
}

TEST_F(ViewTest, TheExitTimerWaitsForTheRecorderThenHandsThePressOnOnce) {
    Open();
    Press("btnVideoPlay");
    AdvanceTo(2000);
    ViewStateAccess::Startup(View()).PendingNavButton = "btnNext";
    ViewStateAccess::Recording(View()).RecordingIdle = false;
    View().ExitTimer().SetInterval(300);
    View().ExitTimer().SetEnabled(true);
    AdvanceTo(2000 + 900);
    EXPECT_TRUE(host.manager->NavigationNotices().empty());
    EXPECT_TRUE(View().ExitTimer().Enabled()) << "re-armed at every tick";

    ViewStateAccess::Recording(View()).RecordingIdle = true;
    AdvanceTo(2000 + 1200);
    EXPECT_EQ(host.manager->NavigationNotices(), (std::vector<std::string>{"btnNext"}));
    EXPECT_FALSE(View().ExitTimer().Enabled());
    EXPECT_EQ(Slider().Value(), 0) << "the view was reset first";
    EXPECT_EQ(View().Playback().CurrentTurn, -1);
    AdvanceTo(2000 + 3000);
    EXPECT_EQ(host.manager->NavigationNotices().size(), 1u);
}

TEST_F(ViewTest, UnloadDeletesTheRecordingAndClosesOnlyAnOpenRecorder) {
    Open();
    std::string wav = View().Recording().TempWavFile;
    std::ofstream(wav) << "RIFF";
    ASSERT_EQ(Recorder().Status() & SrStatusOpen, 0);
    host.tool->IToolTalk_Shutdown();
    EXPECT_FALSE(View().Loaded());
    EXPECT_EQ(Count("SR", "Close"), 0u);
    EXPECT_FALSE(std::filesystem::exists(wav));
    EXPECT_EQ(host.manager->ShutdownCount(), 1);
}

}  // namespace
}  // namespace orvane::viewtest

namespace orvane::viewtest {
namespace {

TEST_F(ViewTest, UnloadClosesARecorderThatWasOpened) {
    Open();
    ASSERT_TRUE(Recorder().Record(View().Recording().TempWavFile, 0));
    std::int32_t ignored = 0;
    Recorder().StopRecord(ignored);
    ASSERT_NE(Recorder().Status() & SrStatusOpen, 0);
    host.tool->IToolTalk_Shutdown();
    EXPECT_EQ(Count("SR", "Close"), 1u);
}

// The host may shut the tool down from an event that runs inside the 250 ms pause: the pause
// ends and nothing of the unloaded window is touched afterwards.
TEST_F(ViewTest, AShutdownDuringAPauseEndsThePauseSafely) {
    Open();
    Press("btnVideoPlay");
    AdvanceTo(2000);
    Clock().Schedule(Clock().Now() + 100, [this] { host.tool->IToolTalk_Shutdown(); });
    std::size_t stops = host.log().Calls("frmPavo", "SetButtonState").size();
    View().frmPavo_ButtonPress("btnVideoStop", "1");
    EXPECT_FALSE(View().Loaded());
    EXPECT_EQ(host.log().Calls("frmPavo", "SetButtonState").size(), stops);
    EXPECT_EQ(host.manager->ShutdownCount(), 1);
}

}  // namespace
}  // namespace orvane::viewtest

namespace orvane::viewtest {
namespace {

// A host shutdown that runs inside the exit timer's pump: the tick ends without touching the
// unloaded window, and no navigation is handed on.
TEST_F(ViewTest, AShutdownInsideTheExitTimersPumpEndsTheTick) {
    Open();
    ViewStateAccess::Startup(View()).PendingNavButton = "btnNext";
    View().ExitTimer().SetInterval(300);
    View().ExitTimer().SetEnabled(true);
    // Due with the tick but queued after it: it runs in the tick's pump.
    Clock().Schedule(Clock().Now() + 300, [this] { host.tool->IToolTalk_Shutdown(); });
    AdvanceTo(1000);
    EXPECT_FALSE(View().Loaded());
    EXPECT_TRUE(host.manager->NavigationNotices().empty());
}

}  // namespace
}  // namespace orvane::viewtest
