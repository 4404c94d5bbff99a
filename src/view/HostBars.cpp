// The host's two bars on the view: the navigation bar (leaving the lesson) and the toolbar.
#include "view/frmOrvane.h"

namespace orvane {

void frmOrvane::frmPavoNavigation_ButtonPress(const std::string& buttonName,
                                              const std::string& /*buttonIndex*/) {
    // No further press until the next Start; the exit timer hands this one on once the
    // recorder's and the signal's handlers are idle.
    Window().SetEnabled(false);
    GetPlatform().SetCursor(startup_.WaitCursor);
    EndCompare();
    if (seeAll_.SeeAllActive) {
        QelMovie().Stop();
    } else if (!StopVideo()) {
        return;
    }

    const std::int32_t status = SR().Status();
    if ((status & SrStatusPlaying) != 0) {
        StopRecordingPlayback();
    } else if (Sr_Interface().State() == PanelRecording || (status & SrStatusRecording) != 0) {
        StopRecording();
    }
    RecorderPanelControl& panel = Sr_Interface();
    panel.SetMicOn(false);
    panel.SetRecordModeOn(false);
    panel.SetPlayAvailable(false);
    panel.SetState(PanelIdle);

    startup_.PendingNavButton = buttonName;
    ExitTimer().SetInterval(300);
    ExitTimer().SetEnabled(true);
}

void frmOrvane::frmPavoNavigation_ButtonGotFocus(const std::string& buttonName,
                                                 const std::string& /*buttonIndex*/) {
    ButtonGotFocusOn(frmPavoNavigation(), buttonName);
}

void frmOrvane::frmPavoNavigation_ButtonLostFocus(const std::string& /*buttonName*/,
                                                  const std::string& /*buttonIndex*/) {
    ButtonLostFocusOn();
}

void frmOrvane::frmPavoToolbar_ButtonPress(const std::string& buttonName,
                                           const std::string& /*buttonIndex*/) {
    // A recording goes on through a toolbar press; only the learner's playback stops.
    playback_.KeepRecorderOnStop = true;
    if (seeAll_.SeeAllActive) {
        QelMovie().Stop();
    } else if (!StopVideo()) {
        return;
    }
    if ((SR().Status() & SrStatusPlaying) != 0) StopRecordingPlayback();

    RaiseToolbarClicked(buttonName);
    // The host may have shut the tool down while handling the press.
    if (!Loaded()) return;

    if (!seeAll_.SeeAllActive && Sr_Interface().MicOn() && Sr_Interface().RecordModeOn()) {
        StartRecording();
    }
}

void frmOrvane::frmPavoToolbar_ButtonGotFocus(const std::string& buttonName,
                                              const std::string& /*buttonIndex*/) {
    ButtonGotFocusOn(frmPavoToolbar(), buttonName);
}

void frmOrvane::frmPavoToolbar_ButtonLostFocus(const std::string& /*buttonName*/,
                                               const std::string& /*buttonIndex*/) {
    ButtonLostFocusOn();
}

}  // namespace orvane
