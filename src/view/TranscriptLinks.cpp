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
    if (playback_.VideoState == VideoStopped && !links_.SelectionShown) rtfText().ClearHilights();
    const CursorHandle linkCursor = module_.TranscriptLinkCursor;
    if (linkCursor != 0) links_.TranscriptReplacedCursor = GetPlatform().SetCursor(linkCursor);
    rtfText().Hilight(start, end);
}

void frmOrvane::rtfText_LinkLeave(std::int32_t /*userId*/, std::int16_t /*linkType*/,
                                  std::int32_t start, std::int32_t end) {
    if (module_.TranscriptLinkCursor != 0) GetPlatform().SetCursor(links_.TranscriptReplacedCursor);

    // The range shown as current keeps its highlight: the first link of the turn that plays,
    // or the link last clicked while stopped.
    const auto& turns = module_.SpeakerTable;
    bool keep = false;
    if (playback_.VideoState == VideoPlaying) {
        keep = playback_.CurrentTurn >= 0 && std::size_t(playback_.CurrentTurn) < turns.size() &&
               start == turns[std::size_t(playback_.CurrentTurn)].HilightStart;
    } else if (playback_.VideoState == VideoStopped) {
        keep = links_.SelectionShown && start == links_.SelectedLinkStart;
    }
    if (!keep) rtfText().Unhilight(start, end, 0);
}

void frmOrvane::rtfText_LinkClick(std::int32_t userId, std::int16_t /*linkType*/,
                                  std::int32_t start, std::int32_t end, std::int16_t /*button*/) {
    if (links_.LinkBusy) return;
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

    FlagScope busy(links_.LinkBusy, true);
    movQelMovie().EnableSignals(false);
    EndRecorderActivity(true);
    links_.SelectionShown = true;

    if (playback_.VideoState == VideoPlaying) {
        // The host may have unloaded the view while the pause ran its events.
        if (!StopVideo()) return;
        const auto& turns = module_.SpeakerTable;
        if (playback_.CurrentTurn >= 0 && std::size_t(playback_.CurrentTurn) < turns.size()) {
            const SpeakerRecord& current = turns[std::size_t(playback_.CurrentTurn)];
            rtfText().Unhilight(current.HilightStart, current.HilightEnd, 0);
        }
        playback_.VideoState = VideoStopped;
        playback_.SentencePlaying = false;
        rtfText().Hilight(start, end);
    }

    if (links_.SelectedLinkStart != -1 && links_.SelectedLinkStart != start) {
        rtfText().Unhilight(links_.SelectedLinkStart, links_.SelectedLinkEnd, 0);
    }
    links_.SelectedLinkStart = start;
    links_.SelectedLinkEnd = end;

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

    playback_.CurrentTurn = t;
    HearingTurn(t);
    TellTurnReached(true);
    movQelMovie().SetPlayMode(PlaySentence);
    if (IsButtonDefined("btnVideoPlay"))
        frmPavo().SetButtonState("btnVideoPlay", ButtonDisabled, true);
    if (IsButtonDefined("btnVideoStop"))
        frmPavo().SetButtonState("btnVideoStop", ButtonEnabled, true);

    // Slow speech comes from its own sound file; a sentence without one (or whose file cannot
    // be played) is heard from the clip, as at normal speed, rather than not at all with Play
    // waiting for an end that never comes.
    if (playback_.AudioMode == AudioNormal ||
        !SR().PlayFile(module_.AudioFolder + NameOnDisk(module_.AudioFolder, sentence.SlowAudio))) {
        movQelMovie().PlayRange(sentence.AVStart, sentence.AVEnd, true);
        playback_.SentencePlaying = true;
    } else {
        // The picture shows the sentence's start. The seek ends a sentence still playing from
        // the clip, which never reports its end.
        movQelMovie().Seek(sentence.AVStart);
        playback_.SentencePlaying = false;
    }
}

bool frmOrvane::PlaySentenceRange(double start, double end) {
    if (playback_.VideoState == VideoPlaying && !StopVideo()) return false;
    movQelMovie().EnableSignals(false);
    movQelMovie().SetPlayMode(PlaySentence);
    playback_.SentencePlaying = movQelMovie().PlayRange(start, end, true);
    return true;
}

}  // namespace orvane
