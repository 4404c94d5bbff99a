// The position slider: the learner picks a turn, the start or the end of the clip; pressing
// the thumb during a play holds the clip, releasing it without a drag resumes.
#include "controls/Platform.h"
#include "module/ModuleState.h"
#include "util/FlagScope.h"
#include "view/frmOrvane.h"

namespace orvane {

void frmOrvane::SetSliderQuietly(std::int32_t value) {
    FlagScope quiet(playback_.SliderEventsOn, false);
    sldVideoSlider().SetValue(value);
}

void frmOrvane::sldVideoSlider_Change() {
    GetPlatform().PumpEvents();
    if (!loaded_ || !playback_.SliderEventsOn) return;
    EndCompare();
    links_.SelectionShown = false;
    if (!StopVideo()) return;
    movQelMovie().EnableSignals(true);
    std::int32_t v = sldVideoSlider().Value();
    UpdateStepButtons();
    // Another event during the pause has started a play, and it wins: a Play press (no longer
    // Stopped) or a link click (a sentence plays; the stop clears the flag otherwise). Seeking
    // now would cut the sentence off with no end ever reported.
    if (playback_.VideoState != VideoStopped || playback_.SentencePlaying) return;

    std::int32_t max = sldVideoSlider().Max();
    const auto& turns = module_.SpeakerTable;
    RichTextControl& text = rtfText();
    if (v > 0 && v < max) {
        // The turn's highlight and CurrentTurn come with the signal the seek raises. A scale
        // longer than the table names no turn past its end.
        if (std::size_t(v - 1) >= turns.size()) return;
        const SpeakerRecord& turn = turns[std::size_t(v - 1)];
        movQelMovie().Seek(turn.AVStart);
        links_.SelectedLinkStart = turn.HilightStart;
        links_.SelectedLinkEnd = turn.HilightEnd;
    } else if (v == 0) {
        text.ClearHilights();
        movQelMovie().Seek(0.0);
        playback_.CurrentTurn = -1;
        ScrollLines(text, -text.LastVisibleLine());
        TellTurnReached(false);
    } else if (v == max) {
        text.ClearHilights();
        movQelMovie().Seek(movQelMovie().Length());
        ScrollLines(text, text.LineCount() - text.FirstVisibleLine());
    }
}

void frmOrvane::GoToTurn(std::int32_t turn) {
    if (!loaded_ || turn < 0 || std::size_t(turn) >= module_.SpeakerTable.size()) return;
    if (seeAll_.SeeAllActive || playback_.VideoState != VideoStopped || playback_.SentencePlaying)
        return;
    // The write raises the slider's change, as the learner's move does.
    sldVideoSlider().SetValue(turn + 1);
}

void frmOrvane::sldVideoSlider_Scroll() {
    if (playback_.VideoState == VideoHeld) (void)StopVideo();  // nothing follows
}

void frmOrvane::sldVideoSlider_ThumbDown() {
    if (playback_.VideoState != VideoPlaying) return;
    movQelMovie().Pause();
    playback_.SavedPosition = movQelMovie().Position();
    playback_.VideoState = VideoHeld;
}

void frmOrvane::sldVideoSlider_ThumbUp() {
    if (playback_.VideoState != VideoHeld) return;
    movQelMovie().PlayRange(playback_.SavedPosition, movQelMovie().Length(), false);
    ++playsStarted_;
    playback_.VideoState = VideoPlaying;
}

}  // namespace orvane
