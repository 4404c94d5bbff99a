// Pointing at and clicking the sentence links of the transcript.
#include <algorithm>
#include <cstddef>

#include "module/ModuleState.h"
#include "settings/SettingsReader.h"
#include "view/frmOrvane.h"

#include "util/FlagScope.h"

namespace orvane {

void frmOrvane::rtfText_LinkEnter(std::int32_t /*userId*/, std::int16_t /*linkType*/,
                                  std::int32_t start, std::int32_t end) {
    if (VideoState == VideoStopped && !SelectionShown) rtfText().ClearHilights();
    const CursorHandle linkCursor = module_.TranscriptLinkCursor;
    if (linkCursor != 0) TranscriptReplacedCursor = GetPlatform().SetCursor(linkCursor);
    rtfText().Hilight(start, end);
}

void frmOrvane::rtfText_LinkLeave(std::int32_t /*userId*/, std::int16_t /*linkType*/,
                                  std::int32_t start, std::int32_t end) {
    if (module_.TranscriptLinkCursor != 0) GetPlatform().SetCursor(TranscriptReplacedCursor);

    // The range shown as current keeps its highlight: the first link of the turn that plays,
    // or the link last clicked while stopped.
    const auto& turns = module_.SpeakerTable;
    bool keep = false;
    if (VideoState == VideoPlaying) {
        keep = CurrentTurn >= 0 && std::size_t(CurrentTurn) < turns.size() &&
               start == turns[std::size_t(CurrentTurn)].HilightStart;
    } else if (VideoState == VideoStopped) {
        keep = SelectionShown && start == SelectedLinkStart;
    }
    if (!keep) rtfText().Unhilight(start, end, 0);
}

void frmOrvane::rtfText_LinkClick(std::int32_t userId, std::int16_t /*linkType*/,
                                  std::int32_t start, std::int32_t end, std::int16_t /*button*/) {
    if (LinkBusy) return;
    EndCompare();
    EndDrillRun();

    // A link whose sentence or turn is not in the tables (a transcript out of step with the
    // lesson) is ignored rather than read outside them. The records are copied because the
    // pause in StopVideo below may run other handlers.
    const ModuleState& module = module_;
    if (userId < 0 || std::size_t(userId) >= module.SentenceTable.size()) return;
    const SentenceRecord sentence = module.SentenceTable[std::size_t(userId)];
    const std::int32_t t = sentence.TurnIndex;
    if (t < 0 || std::size_t(t) >= module.SpeakerTable.size()) return;
    const SpeakerRecord turn = module.SpeakerTable[std::size_t(t)];

    FlagScope busy(LinkBusy, true);
    movQelMovie().EnableSignals(false);
    EndRecorderActivity(true);
    SelectionShown = true;

    if (VideoState == VideoPlaying) {
        // The host may have unloaded the view while the pause ran its events.
        if (!StopVideo()) return;
        const auto& turns = module_.SpeakerTable;
        if (CurrentTurn >= 0 && std::size_t(CurrentTurn) < turns.size()) {
            const SpeakerRecord& current = turns[std::size_t(CurrentTurn)];
            rtfText().Unhilight(current.HilightStart, current.HilightEnd, 0);
        }
        VideoState = VideoStopped;
        SentencePlaying = false;
        rtfText().Hilight(start, end);
    }

    if (SelectedLinkStart != -1 && SelectedLinkStart != start) {
        rtfText().Unhilight(SelectedLinkStart, SelectedLinkEnd, 0);
    }
    SelectedLinkStart = start;
    SelectedLinkEnd = end;

    // Bring the whole turn into sight: its last line to the bottom when it lies below, else its
    // actor line (who speaks) to the top when that lies above.
    RichTextControl& text = rtfText();
    const std::int32_t lastVisible = text.LastVisibleLine();
    if (turn.LineEnd > lastVisible) {
        ScrollLines(text, turn.LineEnd - lastVisible);
    } else {
        const std::int32_t firstVisible = text.FirstVisibleLine();
        if (turn.ActorLine < firstVisible) ScrollLines(text, turn.ActorLine - firstVisible);
    }

    SetSliderQuietly(t + 1);
    UpdateStepButtons();

    CurrentTurn = t;
    HearingTurn(t);
    TellTurnReached(true);
    movQelMovie().SetPlayMode(PlaySentence);
    if (IsButtonDefined("btnVideoPlay"))
        frmPavo().SetButtonState("btnVideoPlay", ButtonDisabled, true);
    if (IsButtonDefined("btnVideoStop"))
        frmPavo().SetButtonState("btnVideoStop", ButtonEnabled, true);

    if (AudioMode == AudioNormal) {
        movQelMovie().PlayRange(sentence.AVStart, sentence.AVEnd, true);
        SentencePlaying = true;
    } else {
        // Slow speech comes from its own sound file; the picture shows the sentence's start.
        // The seek ends a sentence still playing from the clip, which never reports its end.
        movQelMovie().Seek(sentence.AVStart);
        SentencePlaying = false;
        SR().PlayFile(module_.AudioFolder + NameOnDisk(module_.AudioFolder, sentence.SlowAudio));
    }
}

}  // namespace orvane
