// The navigation bar and the toolbar: presses wind the lesson down or reach the host; focus
// changes the pointer.
#include "AreaFixture.h"
#include "ViewStateAccess.h"

namespace orvane::view_areas {
namespace {

// Each test marks the log before a press and afterwards reads what the controls were asked to do
// since then, so calls made while setting up don't count.
class HostBarsTest : public ViewAreaTest {
  protected:
    // Gives the position of the first call matching both control and operation, so that the order
    // of calls on two different controls can be compared.
    std::size_t IndexOf(const std::vector<SimCall>& calls, const std::string& control,
                        const std::string& op) {
        for (std::size_t i = 0; i < calls.size(); ++i) {
            if (calls[i].control == control && calls[i].op == op) return i;
        }
        // A call that was not made gets an index past the last one. It would pass as "later" in a
        // comparison, so callers first assert that an index is below the size.
        return calls.size();
    }
};

// Leaving takes two steps: the press stops the recorder and locks the window, then the exit timer
// tells the host once the recorder has reported its end.
TEST_F(HostBarsTest, NavigationWhileARecordingIsStoppedReachesTheHostOnceAfterTheRecorderIsIdle) {
    Open();
    ASSERT_TRUE(panel().SwitchRecMode(true));
    ASSERT_TRUE(panel().SwitchMic(true));
    ASSERT_TRUE(recorder().Recording());
    // The recorder reports the end of the stopped recording a little later, during the wait.
    const std::size_t mark = log().Size();
    // The clock is read before the press because the press may itself use virtual time. The
    // recorder's end falls 400 ms after this moment, while the exit timer looks at intervals of
    // 300 ms.
    const std::int64_t pressed = platform().Now();
    platform().Schedule(pressed + 400, [this] { recorder().RaiseRecordingFinished(1); });
    ASSERT_TRUE(bar("frmPavoNavigation").Press("btnExit"));

    // When the press returns, the view is still waiting: the window takes no input, the wait
    // cursor shows and the host has heard nothing.
    EXPECT_FALSE(view().Window().Enabled());
    EXPECT_EQ(platform().CurrentCursor(), view().Startup().WaitCursor);
    EXPECT_EQ(Since(mark, "SR", "StopRecord").size(), 1u);
    EXPECT_FALSE(panel().MicOn());
    EXPECT_FALSE(panel().RecordModeOn());
    EXPECT_FALSE(panel().PlayAvailable());
    EXPECT_EQ(panel().State(), 1);
    // The name of the pressed button is kept here until the timer hands it to the host; the notice
    // checked further down carries the same name.
    EXPECT_EQ(view().Startup().PendingNavButton, "btnExit");
    EXPECT_TRUE(view().ExitTimer().Enabled());
    EXPECT_EQ(view().ExitTimer().Interval(), 300);
    EXPECT_TRUE(host.manager->NavigationNotices().empty());

    // Ten timer intervals fit into 3000 ms, so a timer that went on after its notice would show up
    // as a second entry.
    platform().Advance(3000);
    EXPECT_EQ(host.manager->NavigationNotices(), (std::vector<std::string>{"btnExit"}));
    const auto calls = log().Since(mark);
    const std::size_t finished = IndexOf(calls, "SR", "Event.RecordingFinished");
    const std::size_t notified = IndexOf(calls, "Manager", "NotifyNavigation");
    ASSERT_LT(finished, calls.size());
    ASSERT_LT(notified, calls.size());
    EXPECT_LT(finished, notified);
    // The learner has left: the microphone is not opened again.
    EXPECT_TRUE(Since(mark, "SR", "Record").empty());
    EXPECT_FALSE(recorder().Recording());
    EXPECT_FALSE(view().ExitTimer().Enabled());
}

TEST_F(HostBarsTest, NavigationWaitsWhileARecorderHandlerRuns) {
    Open();
    // A finished-handler is still running when the exit timer looks.
    ViewStateAccess::Recording(view()).RecordingIdle = false;
    ASSERT_TRUE(bar("frmPavoNavigation").Press("btnNextLesson"));
    // Three intervals of 300 ms pass with the flag down, and none of them may reach the host.
    platform().Advance(1000);
    EXPECT_TRUE(host.manager->NavigationNotices().empty());
    ViewStateAccess::Recording(view()).RecordingIdle = true;
    // 400 ms is longer than one interval, so a look at the flag falls into it wherever the timer
    // stands.
    platform().Advance(400);
    EXPECT_EQ(host.manager->NavigationNotices(), (std::vector<std::string>{"btnNextLesson"}));
}

TEST_F(HostBarsTest, NavigationInSeeAllStopsTheSecondClipNotTheMainOne) {
    Open();
    ASSERT_TRUE(bar("frmPavo").Press("btnSeeAll"));
    ASSERT_NE(Module().PageTable.size(), 0u);
    // The link in the box starts sound, which gives the press something to stop.
    ASSERT_TRUE(box(0).ClickLink(1));
    ASSERT_TRUE(sound().Playing());
    const std::size_t mark = log().Size();
    ASSERT_TRUE(bar("frmPavoNavigation").Press("btnExit"));
    // See-All has its own clip, logged as QelMovie, while the main view's is movQelMovie. The stop
    // must go to the one belonging to the view that is open.
    EXPECT_EQ(Since(mark, "QelMovie", "Stop").size(), 1u);
    EXPECT_TRUE(Since(mark, "movQelMovie", "Stop").empty());
}

TEST_F(HostBarsTest, NavigationStopsThePlaybackOfTheLearnersVoice) {
    Open();
    ASSERT_TRUE(panel().SwitchMic(true));
    // Panel play ends the recording begun by the microphone and plays it back. From the mark on
    // the recorder is therefore playing, not recording, and StopPlayback is the one stop expected.
    ASSERT_TRUE(panel().ClickPlay());
    ASSERT_TRUE(recorder().Playing());
    const std::size_t mark = log().Size();
    ASSERT_TRUE(bar("frmPavoNavigation").Press("btnExit"));
    EXPECT_EQ(Since(mark, "SR", "StopPlayback").size(), 1u);
    EXPECT_TRUE(Since(mark, "SR", "StopRecord").empty());
}

// Unlike navigation, a toolbar press doesn't leave the lesson: the window stays enabled, no timer
// is awaited and a running recording goes on.
TEST_F(HostBarsTest, AToolbarPressKeepsARecordingAndReachesTheHostAtOnce) {
    Open();
    ASSERT_TRUE(panel().SwitchRecMode(true));
    ASSERT_TRUE(panel().SwitchMic(true));
    PlayUntilTurn(1);                      // ends the recording; record mode and microphone stay on
    ASSERT_TRUE(panel().SwitchMic(true));  // records again (and stops the clip)
    ASSERT_TRUE(recorder().Recording());

    const std::size_t mark = log().Size();
    ASSERT_TRUE(bar("frmPavoToolbar").Press("Help"));
    EXPECT_TRUE(Since(mark, "SR", "StopRecord").empty());
    EXPECT_TRUE(recorder().Recording());
    // Fatal, because back() on an empty list is undefined.
    ASSERT_FALSE(host.manager->ResourceStates().empty());
    EXPECT_EQ(host.manager->ResourceStates().back().name, "Help");
    EXPECT_EQ(host.manager->ResourceStates().back().state, ResourceOpen);
    EXPECT_TRUE(view().Window().Enabled());
    // The flag spares the recorder for one stop of the clip. Left up, it would spare the recorder
    // at the next stop as well, which has nothing to do with this press.
    EXPECT_FALSE(view().Playback().KeepRecorderOnStop) << "StopVideo took the flag";
}

TEST_F(HostBarsTest, AToolbarPressWithRecordModeAndMicOnRecordsAfterTheHostHasIt) {
    Open();
    ASSERT_TRUE(panel().SwitchRecMode(true));
    ASSERT_TRUE(panel().SwitchMic(true));
    ASSERT_TRUE(panel().ClickPlay());  // the learner's voice plays; recording stopped
    ASSERT_TRUE(recorder().Playing());

    const std::size_t mark = log().Size();
    ASSERT_TRUE(bar("frmPavoToolbar").Press("Culture Tips"));
    const auto calls = log().Since(mark);
    const std::size_t stopped = IndexOf(calls, "SR", "StopPlayback");
    const std::size_t notified = IndexOf(calls, "Manager", "SetResourceState");
    const std::size_t recorded = IndexOf(calls, "SR", "Record");
    // Checking this index alone is enough: if it is in range and the two comparisons below hold,
    // the other two calls were found as well.
    ASSERT_LT(recorded, calls.size());
    EXPECT_LT(stopped, notified);
    EXPECT_LT(notified, recorded);
    EXPECT_TRUE(recorder().Recording());
}

// Here the press stops QelMovie, and that stop doesn't take the flag as the main clip's does, so
// the flag is still up afterwards.
TEST_F(HostBarsTest, AToolbarPressInSeeAllLeavesTheKeepFlagForTheNextStop) {
    Open();
    ASSERT_TRUE(bar("frmPavo").Press("btnSeeAll"));
    const std::size_t mark = log().Size();
    ASSERT_TRUE(bar("frmPavoToolbar").Press("Help"));
    EXPECT_TRUE(view().Playback().KeepRecorderOnStop);
    EXPECT_EQ(Since(mark, "QelMovie", "Stop").size(), 1u);
    EXPECT_TRUE(Since(mark, "movQelMovie", "Stop").empty());
}

TEST_F(HostBarsTest, FocusShowsTheButtonCursorOverEnabledButtonsOfEitherBar) {
    Open();
    ASSERT_FALSE(Module().ButtonCursorFile.empty()) << "the sample course sets BUTTONCURSOR";
    // Pointers to the view's handlers let one loop run the same steps for each bar, though the
    // handlers have different names.
    struct Case {
        const char* bar;
        const char* button;
        void (frmOrvane::*gotFocus)(const std::string&, const std::string&);
        void (frmOrvane::*lostFocus)(const std::string&, const std::string&);
    };
    for (const Case& c :
         {Case{"frmPavoNavigation", "btnExit", &frmOrvane::frmPavoNavigation_ButtonGotFocus,
               &frmOrvane::frmPavoNavigation_ButtonLostFocus},
          Case{"frmPavoToolbar", "Help", &frmOrvane::frmPavoToolbar_ButtonGotFocus,
               &frmOrvane::frmPavoToolbar_ButtonLostFocus},
          Case{"frmPavoSeeAll", "frmPavoSeeAll.btnPrint", &frmOrvane::frmPavoSeeAll_ButtonGotFocus,
               &frmOrvane::frmPavoSeeAll_ButtonLostFocus}}) {
        SCOPED_TRACE(c.bar);
        SimButtonBar& b = bar(c.bar);
        // State 0 is an enabled button, state 1 a disabled one.
        b.SetButtonState(c.button, 0, true);
        (view().*c.gotFocus)(c.button, "0");
        EXPECT_EQ(platform().PointerKind(), PointerCustom);
        EXPECT_EQ(platform().PointerPicture(), Module().ButtonCursorPicture);
        (view().*c.lostFocus)(c.button, "0");
        EXPECT_EQ(platform().PointerKind(), PointerDefault);

        // A disabled button keeps the pointer; leaving it resets the pointer all the same.
        b.SetButtonState(c.button, 1, true);
        // A custom pointer without a picture serves as a marker: a handler that set the button
        // cursor would replace the null picture.
        platform().SetPointer(PointerCustom, nullptr);
        (view().*c.gotFocus)(c.button, "0");
        EXPECT_EQ(platform().PointerPicture(), nullptr);
        // The same again from the default pointer, where a change of kind would show whatever the
        // picture is.
        platform().SetPointer(PointerDefault, nullptr);
        (view().*c.gotFocus)(c.button, "0");
        EXPECT_EQ(platform().PointerKind(), PointerDefault);
        // The pointer is made custom first, as otherwise the reset on leaving could not be seen.
        platform().SetPointer(PointerCustom, nullptr);
        (view().*c.lostFocus)(c.button, "0");
        EXPECT_EQ(platform().PointerKind(), PointerDefault);
    }

    // With no button cursor, focus never changes the pointer.
    Module().ButtonCursorFile.clear();
    // Marked after the loop, whose own SetPointer calls would otherwise be counted.
    const std::size_t mark = log().Size();
    ASSERT_TRUE(bar("frmPavoToolbar").Focus("Culture Tips"));
    ASSERT_TRUE(bar("frmPavoToolbar").Blur("Culture Tips"));
    EXPECT_TRUE(Since(mark, "Platform", "SetPointer").empty());
}

}  // namespace
}  // namespace orvane::view_areas
