// The See-All view: the transcript in pages of two boxes, its buttons, the box links and
// printing.
#include <cstddef>

#include "module/ModuleState.h"
#include "settings/SettingsReader.h"
#include "view/frmOrvane.h"

#include "util/FlagScope.h"

namespace orvane {

namespace {

// These names carry the bar's prefix, unlike the main bar's "btnVideoPlay". The same string is
// looked up in DefinedButtons, given to the bar and compared with the name of a press, so it must
// match in all three.
const char* const kPrev = "frmPavoSeeAll.btnPagePrev";
const char* const kNext = "frmPavoSeeAll.btnPageNext";
const char* const kSlow = "frmPavoSeeAll.btnSlowAudio";
const char* const kNorm = "frmPavoSeeAll.btnNormAudio";

// The page shown, or null when CurrentPage lies outside the page table (no lesson loaded).
const PageRecord* CurrentPageRecord(const ModuleState& m, std::int32_t page) {
    const auto& pages = m.PageTable;
    if (page < 0 || std::size_t(page) >= pages.size()) return nullptr;
    return &pages[std::size_t(page)];
}

// Signed, so that PageCount - 1 is -1 for an empty table and the Next press, testing 0 < -1, stays
// on page 0.
std::int32_t PageCount(const ModuleState& m) {
    return std::int32_t(m.PageTable.size());
}

bool ValidBox(std::int16_t index) {
    return index == 0 || index == 1;
}

}  // namespace

// Only the text is set here. Links are made afterwards by LinkPageSentences, which searches what
// the boxes then hold. A page outside the table leaves both boxes as they are.
void frmOrvane::ShowPage() {
    const PageRecord* page = CurrentPageRecord(module_, seeAll_.CurrentPage);
    if (page == nullptr) return;
    // Box 0 keeps what it showed when its text is empty; box 1 is emptied.
    if (!page->BoxText[0].empty()) rtfTextBox(0).SetRichText(page->BoxText[0]);
    if (!page->BoxText[1].empty()) {
        rtfTextBox(1).SetRichText(page->BoxText[1]);
    } else {
        rtfTextBox(1).ClearText();
    }
}

// CurrentPage counts from 0 and the label from 1: CurrentPage 2 in a table of 5 reads "Page 3 of
// 5".
void frmOrvane::UpdatePageLabel() {
    const std::int32_t pages = PageCount(module_);
    lblPageNo().SetCaption("Page " + std::to_string(seeAll_.CurrentPage + 1) + " of " +
                           std::to_string(pages));

    ButtonBarControl& bar = frmPavoSeeAll();
    // A button whose state is 0 or below keeps it, so turning pages does not bring it back.
    auto enable = [&](const char* name) {
        if (IsButtonDefined(name) && bar.GetButtonState(name) > 0)
            bar.SetButtonState(name, ButtonEnabled, true);
    };
    // With three pages, page 0 turns Prev off and Next on, page 1 turns both on, and page 2 turns
    // Prev on and Next off.
    if (seeAll_.CurrentPage == 0) {
        if (IsButtonDefined(kPrev) && bar.GetButtonState(kPrev) != ButtonDisabled) {
            bar.SetButtonState(kPrev, ButtonDisabled, true);
        }
        // The only page has no next one.
        if (pages > 1) {
            enable(kNext);
        } else if (IsButtonDefined(kNext)) {
            bar.SetButtonState(kNext, ButtonDisabled, true);
        }
    } else if (seeAll_.CurrentPage < pages - 1) {
        enable(kPrev);
        enable(kNext);
    } else if (seeAll_.CurrentPage == pages - 1) {
        enable(kPrev);
        if (IsButtonDefined(kNext)) bar.SetButtonState(kNext, ButtonDisabled, true);
    }
}

// Gives each sentence found in a box a link whose user id is its place in BoxSentences, counted
// from 1. rtfTextBox_LinkClick looks the sentence up by that id, so the links must belong to the
// page that CurrentPage names.
void frmOrvane::LinkPageSentences() {
    const PageRecord* page = CurrentPageRecord(module_, seeAll_.CurrentPage);
    for (std::int16_t b = 0; b < 2; ++b) {
        RichTextControl& box = rtfTextBox(b);
        // Before the test below, so that a box without sentences does not keep links numbered for
        // the page shown earlier.
        box.RemoveLinks(1, -1);
        if (page == nullptr || !page->BoxSentences[b]) continue;
        // Copied: the message box below may let other handlers run.
        const auto sentences = page->BoxSentences[b];
        std::int32_t searchStart = 0;
        for (std::int32_t i = 1; i <= sentences->Count(); ++i) {
            const auto item = sentences->Item(i);
            // A null item is passed over but still uses up its number, so the ids of later links
            // stay equal to their places in the list.
            if (!item) continue;
            const std::string text = item->Text();
            // Each sentence is searched after the end of the one found before it.
            std::int32_t from = searchStart;
            const std::int32_t found = box.FindText(from, box.TextLength() - 1, -1, text);
            if (found != -1) {
                // The range is read from the box's selection, which the search leaves on the
                // match; nothing may move the selection in between.
                const std::int32_t a = box.SelectionStart();
                const std::int32_t e = box.SelectionEnd();
                box.AddLink(a, e, 1, i);
                // Lets a repeated sentence get a link of its own: if the first match ends at 4,
                // the next search starts at 5 and cannot find it again. The list must therefore
                // follow the order of the text.
                searchStart = e + 1;
            } else {
                GetPlatform().MessageBox("Failed to find: " + text);
                // An unload while the message is up takes the boxes away. Otherwise the loop goes
                // on, and the next sentence is searched from the same place as the missing one.
                if (!Loaded()) return;
            }
        }
    }
}

void frmOrvane::frmPavoSeeAll_ButtonPress(const std::string& buttonName,
                                          const std::string& /*buttonIndex*/) {
    // Both sources are stopped because a clicked sentence may be sounding from the clip or from a
    // slow-speech file in the recorder.
    auto stopSound = [this] {
        QelMovie().Stop();
        if ((SR().Status() & SrStatusPlaying) != 0) SR().StopPlayback();
    };
    // Also at the first or last page: the highlights go and the page is drawn and linked anew.
    auto redrawPage = [this] {
        rtfTextBox(0).ClearHilights();
        rtfTextBox(1).ClearHilights();
        UpdatePageLabel();
        ShowPage();
        LinkPageSentences();
    };
    ButtonBarControl& bar = frmPavoSeeAll();

    if (buttonName == "frmPavoSeeAll.btnBack") {
        stopSound();
        bar.SetVisible(false);
        // Cleared before the check, because SR_RecordingFinished and SR_PlaybackFinished start no
        // new recording while it is set.
        seeAll_.SeeAllActive = false;
        AutoRecordCheck();
    } else if (buttonName == kNext) {
        stopSound();
        if (seeAll_.CurrentPage < PageCount(module_) - 1) ++seeAll_.CurrentPage;
        redrawPage();
    } else if (buttonName == kPrev) {
        stopSound();
        if (seeAll_.CurrentPage > 0) --seeAll_.CurrentPage;
        redrawPage();
    } else if (buttonName == "frmPavoSeeAll.btnPrint") {
        stopSound();
        // The whole transcript, whatever page is shown; the result is the printer's business.
        Factory().GetDocumentPrinter().PrintDocString(Window().Handle(), module_.PrintText);
    } else if (buttonName == kSlow) {
        // The button of the chosen mode goes off and the other comes on. The mode is read at the
        // next link click, so a sentence already sounding is not changed.
        bar.SetButtonState(kSlow, ButtonDisabled, true);
        if (IsButtonDefined(kNorm)) bar.SetButtonState(kNorm, ButtonEnabled, true);
        seeAll_.SeeAllAudioMode = AudioSlow;
    } else if (buttonName == kNorm) {
        bar.SetButtonState(kNorm, ButtonDisabled, true);
        if (IsButtonDefined(kSlow)) bar.SetButtonState(kSlow, ButtonEnabled, true);
        seeAll_.SeeAllAudioMode = AudioNormal;
    }
}

void frmOrvane::frmPavoSeeAll_ButtonGotFocus(const std::string& buttonName,
                                             const std::string& /*buttonIndex*/) {
    ButtonGotFocusOn(frmPavoSeeAll(), buttonName);
}

void frmOrvane::frmPavoSeeAll_ButtonLostFocus(const std::string& /*buttonName*/,
                                              const std::string& /*buttonIndex*/) {
    ButtonLostFocusOn();
}

void frmOrvane::rtfTextBox_LinkEnter(std::int16_t index, std::int32_t /*userId*/,
                                     std::int16_t /*linkType*/, std::int32_t start,
                                     std::int32_t end) {
    if (!ValidBox(index)) return;
    const CursorHandle linkCursor = module_.BoxLinkCursor[std::size_t(index)];
    // The cursor replaced is kept per box for rtfTextBox_LinkLeave, which makes the same test for
    // 0 and so puts back only what was replaced here.
    if (linkCursor != 0)
        seeAll_.BoxReplacedCursor[std::size_t(index)] = GetPlatform().SetCursor(linkCursor);
    rtfTextBox(index).Hilight(start, end);
}

void frmOrvane::rtfTextBox_LinkLeave(std::int16_t index, std::int32_t /*userId*/,
                                     std::int16_t /*linkType*/, std::int32_t start,
                                     std::int32_t end) {
    if (!ValidBox(index)) return;
    if (module_.BoxLinkCursor[std::size_t(index)] != 0) {
        GetPlatform().SetCursor(seeAll_.BoxReplacedCursor[std::size_t(index)]);
    }
    // The sentence last clicked keeps its highlight when the mouse leaves it; one merely passed
    // over loses it.
    const bool selected =
        seeAll_.BoxSelectionShown && index == seeAll_.BoxSelIndex && start == seeAll_.BoxSelStart;
    if (!selected) rtfTextBox(index).Unhilight(start, end, 0);
}

void frmOrvane::rtfTextBox_LinkClick(std::int16_t index, std::int32_t userId,
                                     std::int16_t /*linkType*/, std::int32_t start,
                                     std::int32_t end, std::int16_t /*button*/) {
    if (links_.LinkBusy) return;

    // A link that names no sentence of the page shown (a box out of step with the page table)
    // is ignored rather than read outside it.
    if (!ValidBox(index)) return;
    const PageRecord* page = CurrentPageRecord(module_, seeAll_.CurrentPage);
    if (page == nullptr || !page->BoxSentences[index]) return;
    const std::shared_ptr<CSentenceInfo> s = page->BoxSentences[index]->Item(userId);
    if (!s) return;

    // Set while the click is handled: a second click arriving meanwhile is dropped at the top, and
    // RetryLoop makes no attempt to record or play.
    FlagScope busy(links_.LinkBusy, true);
    if (playback_.SentencePlaying) {
        QelMovie().Stop();
        playback_.SentencePlaying = false;
    }
    seeAll_.BoxSelectionShown = true;
    // In the same box only the old range is cleared, since clearing the whole box would also
    // remove the highlight that entering the new link put there. With 40 selected, a click at 90
    // clears the range from 40; a second click at 40 clears nothing. This must come before the new
    // range is stored below.
    if (index == seeAll_.BoxSelIndex) {
        if (seeAll_.BoxSelStart != -1 && seeAll_.BoxSelStart != start) {
            rtfTextBox(index).Unhilight(seeAll_.BoxSelStart, seeAll_.BoxSelEnd, 0);
        }
    } else if (seeAll_.BoxSelStart != -1 && ValidBox(seeAll_.BoxSelIndex)) {
        rtfTextBox(seeAll_.BoxSelIndex).ClearHilights();
    }
    seeAll_.BoxSelStart = start;
    seeAll_.BoxSelEnd = end;
    seeAll_.BoxSelIndex = index;

    if ((SR().Status() & SrStatusPlaying) != 0) SR().StopPlayback();
    // A sentence without a slow-speech file that plays is heard from the clip.
    if (seeAll_.SeeAllAudioMode == AudioNormal ||
        !SR().PlayFile(module_.AudioFolder + NameOnDisk(module_.AudioFolder, s->SlowAudio()))) {
        QelMovie().SetPlayMode(PlaySentence);
        QelMovie().PlayRange(s->AVStart(), s->AVEnd(), true);
        // Set only for the clip, whose end is reported to QelMovie_Notify; a slow-speech file ends
        // in SR_PlaybackFinished instead.
        playback_.SentencePlaying = true;
    }
}

// Until the flag is cleared, RetryLoop makes no attempt and GoToTurn does not move the slider.
void frmOrvane::QelMovie_Notify() {
    playback_.SentencePlaying = false;
}

}  // namespace orvane
