// The life of the view window: its state at load, the first and every start, the two timers,
// and the unload.
#include "controls/Platform.h"
#include "module/ModuleState.h"
#include "view/frmOrvane.h"

namespace orvane {

void frmOrvane::Form_Load() {
    // A window loaded again after an unload starts from scratch, but for the compare and drill
    // areas: the drills chosen stay, and a run was ended with the window before.
    startup_ = {};
    playback_ = {};
    links_ = {};
    recording_ = {};
    seeAll_ = {};
    heard_.clear();
    hearing_ = -1;

    DelayTimer().SetEnabled(false);
    DelayTimer().SetInterval(0);
    ExitTimer().SetEnabled(false);
    ExitTimer().SetInterval(0);
}

void frmOrvane::Start() {
    ModuleState& m = module_;
    if (!startup_.ViewStarted) {
        startup_.ViewStarted = true;
        ApplyDrillDefaults();
        UpdateStepButtons();

        // A lesson without turns or without a bitmap folder ends the start here and the
        // failure goes back to the host; the next start goes straight to the every-start steps.
        if (m.SpeakerTable.empty())
            throw ToolError("the lesson has no speaker turns: the view cannot start");
        if (m.SpeakerTable.back().LineEnd > rtfText().LastVisibleLine())
            rtfText().SetScrollBarOn(true);

        const std::pair<const char*, const std::string*> resources[] = {
            {"Help", &m.HelpFile},
            {"Culture Tips", &m.CultureTipFile},
            {"Learning Strategies", &m.LearningStrategyFile}};
        for (const auto& [name, file] : resources) {
            const ButtonState wanted = file->empty() ? ButtonDisabled : ButtonEnabled;
            if (frmPavoToolbar().GetButtonState(name) != wanted)
                frmPavoToolbar().SetButtonState(name, wanted, true);
        }

        if (m.BitmapFolder.empty())
            throw ToolError("the bitmap folder is empty: the recorder panel cannot start");
        Sr_Interface().InitPanel(m.BitmapFolder.substr(0, m.BitmapFolder.size() - 1),
                                 m.WallpaperPicture, false);
        Sr_Interface().SetMicOn(false);

        if (!recording_.TempFileMaker)
            recording_.TempFileMaker = std::make_unique<CTempFile>(GetPlatform());
        // A host without a private folder for the recording gives none: recording stays off.
        if (!m.TempFolder.empty())
            recording_.TempWavFile =
                m.TempFolder + recording_.TempFileMaker->CreateTempFileName() + ".wav";
    }

    // The text may be new since the last start; what was heard stays shown.
    if (drills_.Primed) ApplyPrimed();
    Platform& platform = GetPlatform();
    startup_.ArrowCursor = platform.LoadCursor(IDC_ARROW);
    startup_.WaitCursor = platform.LoadCursor(IDC_WAIT);
    Window().SetEnabled(true);
    Window().SetVisible(true);
    platform.SetCursor(startup_.ArrowCursor);
}

void frmOrvane::DelayTimer_Timer() {
    DelayTimer().SetEnabled(false);
    playback_.DelayWaiting = false;
}

void frmOrvane::ExitTimer_Timer() {
    ExitTimer().SetEnabled(false);
    GetPlatform().PumpEvents();
    // The pump may have run the host's shutdown: nothing of the window is left to reset.
    if (!loaded_) return;
    if (recording_.RecordingIdle && recording_.PlaybackIdle && !playback_.SignalBusy) {
        ResetView();
        RaiseNavigationClicked(startup_.PendingNavButton);
        return;
    }
    ExitTimer().SetEnabled(true);
}

void frmOrvane::Form_Unload(std::int16_t& cancel) {
    (void)cancel;  // left as it is: the unload always goes on
    if ((SR().Status() & SrStatusOpen) != 0) SR().Close();
    recording_.TempFileMaker.reset();
    DeleteTempWav();
}

void frmOrvane::DeleteTempWav() {
    // Before the first start there is no name, hence no file.
    if (recording_.TempWavFile.empty()) return;
    GetPlatform().DeleteFile(recording_.TempWavFile);
}

}  // namespace orvane
