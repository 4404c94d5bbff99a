// The print text and the See-All pages, cut from the two boxes' copies of the whole transcript.
#pragma once

#include "controls/Platform.h"
#include "controls/RichTextBuilder.h"
#include "controls/RichTextControl.h"
#include "lesson/LoadTicker.h"
#include "module/ModuleState.h"

namespace orvane {

// PrintText: SeeAllTurnTexts built for box 0 with the separator " " and switched on; box 0's
// SeperatorChar is put back afterwards. Then pumps events once.
//
// PageTable: the boxes take turns, page 0 left then right, page 1 left then right, and so on.
// Each box is scrolled so that the actor line of its chunk's first turn is its top line; the
// chunk holds the whole turns, actor lines included, whose LineEnd (in that box's BoxAllTurns)
// is at or above the box's LastVisibleLine, so that the box shows every sentence of its page.
// A turn taller than the box gets a chunk of its own. Each chunk becomes the
// page's BoxText (colour markers of that box added) and BoxSentences (new CSentenceInfo per
// line, Text without markers, clip values from the box's BoxAllSentences). A page whose
// transcript ends in box 0 has an empty BoxText and null BoxSentences for box 1. No pages for
// a lesson without turns. Needs LocateBoxSentences to have run; leaves the boxes scrolled.
// With a ticker, the steps (a turn each) are counted there.
void BuildSeeAllPages(Platform& platform, RichTextBuilder& builder, RichTextControl& box0,
                      RichTextControl& box1, ModuleState& m, LoadTicker* ticker = nullptr);

}  // namespace orvane
