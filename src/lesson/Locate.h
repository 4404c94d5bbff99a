// Finding every sentence line in the loaded rich texts, in reading order.
//
// Each search starts just after the previous match (so the texts are passed through once and
// two equal lines in a row each get their own place). A line that is not found is skipped: it
// moves neither the search start nor the sentence counter. Character positions are the
// control's SelectionStart/SelectionEnd after FindText; line positions its CaretLine.
#pragma once

#include "controls/Platform.h"
#include "controls/RichTextControl.h"
#include "lesson/LoadTicker.h"
#include "module/ModuleState.h"

namespace orvane {

// Pumps events once, then finds the lines of TranscriptTurnTexts in rtfText: each found line
// gets a link (type 1, UserID = its sentence index), its sentence's TurnIndex, and its turn's
// HilightStart/LineStart (first line) and HilightEnd/LineEnd (last line found so far). When
// TextFontColor is set the lines' colour markers are removed before the search. A sentence
// index beyond SentenceTable (more TEXT lines than ACTOR lines) writes no TurnIndex.
// With a ticker, the stage's steps (a line each) are counted there, and it waits for the text.
void LocateTranscriptSentences(Platform& platform, RichTextControl& rtfText, ModuleState& m,
                               LoadTicker* ticker = nullptr);

// Works the turns' LineStart, LineEnd and ActorLine out again from their characters, for a
// transcript laid out anew (another width or font size) since it was located. No event is
// pumped and no link is touched; the caret moves.
void RelineTranscriptTurns(RichTextControl& rtfText, ModuleState& m);

// Pumps events once, then for box 0 and box 1 makes new BoxAllTurns(box) and
// BoxAllSentences(box) and finds the lines of SeeAllTurnTexts in the box: one CSentenceInfo per
// found line (AVStart, AVEnd, SlowAudio of that SentenceTable entry; zeros beyond the table)
// keyed by the running count, and one CSpeakerInfo for every turn keyed by its index. A turn
// whose first line is not found starts at its first line that is; a turn with no line found
// starts and ends where the last line found before it ended. No links are made in the boxes.
void LocateBoxSentences(Platform& platform, RichTextControl& box0, RichTextControl& box1,
                        ModuleState& m, LoadTicker* ticker = nullptr);

}  // namespace orvane
