// The See-All view: pages, the page label and buttons, the box links and printing.
#include "AreaFixture.h"
#include "ViewStateAccess.h"

namespace orvane::view_areas {
namespace {

// Drives the See-All view through the fixture's controls and checks what is shown, linked, played
// and printed. Each test calls Open first, then fills Module().PageTable, and only then presses
// btnSeeAll on frmPavo, because the view draws its boxes from that table when it opens. Results
// are read from the view's state, from the boxes and bars, and from a shared call log: a test
// notes log().Size() as a mark, acts, then asks Since(mark, ...) for the calls made after it.
// Pages are counted from 0 in CurrentPage but from 1 in the label, and sentences from 1 in link
// user ids.
struct BoxLine {
    std::string text;
    double avStart = 0, avEnd = 0;
    std::string slowAudio;
};

// Each paragraph is followed by \par, whose trailing space only ends the control word and adds no
// text. {"Hello.", "Bye."} gives {\rtf1\ansi Hello.\par Bye.\par }. The text goes in unescaped, so
// a paragraph must hold no backslash or brace.
std::string Rtf(const std::vector<std::string>& paragraphs) {
    std::string rtf = "{\\rtf1\\ansi ";
    for (const auto& p : paragraphs) rtf += p + "\\par ";
    return rtf + "}";
}

// A box: its rich text from the paragraphs, its sentences from the lines (null when none).
void FillBox(PageRecord& page, int b, const std::vector<std::string>& paragraphs,
             const std::vector<BoxLine>& lines) {
    // No paragraphs give an empty string, not an RTF shell without text.
    page.BoxText[b] = paragraphs.empty() ? "" : Rtf(paragraphs);
    // Returning here leaves the pointer as it was, so it is null only on a fresh PageRecord;
    // callers assign new records first.
    if (lines.empty()) return;
    page.BoxSentences[b] = std::make_shared<Collection<CSentenceInfo>>();
    for (const auto& l : lines) {
        auto s = std::make_shared<CSentenceInfo>();
        s->SetText(l.text);
        s->SetAVStart(l.avStart);
        s->SetAVEnd(l.avEnd);
        s->SetSlowAudio(l.slowAudio);
        // The order of the lines matters: a sentence's place in the collection, counted from 1, is
        // the user id its link gets.
        page.BoxSentences[b]->Add(s);
    }
}

class SeeAllTest : public ViewAreaTest {
  protected:
    // Three pages; the last has an empty second box.
    void ThreePages() {
        auto& pages = Module().PageTable;
        // Assigning fresh records drops whatever the table held, so a test may call this again to
        // get the same three pages back. Nothing fills the second box of the last page, which
        // keeps its default text and sentences.
        pages.assign(3, PageRecord{});
        // The speaker's name is a paragraph with no matching sentence, so it must stay unlinked.
        // Every sentence in the table has its own time range and slow file, which lets a test tell
        // from the logged arguments which link was played.
        FillBox(pages[0], 0, {"Anna", "Good morning!", "How are you today?"},
                {{"Good morning!", 1.0, 1.7, "anna01.wav"},
                 {"How are you today?", 2.49, 3.43, "anna02.wav"}});
        FillBox(pages[0], 1, {"Ben", "Fine, thanks."},
                {{"Fine, thanks.", 4.22, 6.19, "ben01.wav"}});
        FillBox(pages[1], 0, {"Clara", "Hello, I am Clara."},
                {{"Hello, I am Clara.", 6.99, 8.32, "clara01.wav"}});
        FillBox(pages[1], 1, {"Anna", "Nice to meet you, Clara."},
                {{"Nice to meet you, Clara.", 9.11, 10.76, "anna03.wav"}});
        FillBox(pages[2], 0, {"Ben", "See you tomorrow."},
                {{"See you tomorrow.", 11.56, 12.38, "ben02.wav"}});
    }
    std::string Caption() { return host.controls.Label()->Caption(); }
    // Calls the view's handler directly instead of going through the bar, so a test can deliver
    // Next on the last page or Previous on the first.
    void Press(const std::string& button) {
        view().frmPavoSeeAll_ButtonPress("frmPavoSeeAll." + button, "0");
    }
    // For the page buttons 1 means there is no page in that direction and 0 that there is one. For
    // the two audio buttons 1 marks the speed in force.
    std::int16_t SeeAllState(const std::string& button) {
        return State("frmPavoSeeAll", "frmPavoSeeAll." + button);
    }
    // The texts linked in a box, by user id order.
    std::vector<std::string> LinkedTexts(int b) {
        // The text is read back from the box by the link's range, not taken from the sentence, so
        // a link laid over the wrong characters shows up as a wrong string.
        std::vector<std::string> out;
        for (const auto& l : box(b).Links()) {
            EXPECT_EQ(l.type, 1);
            // The list grows by one per link, so the first must have id 1, the second id 2 and so
            // on. A box with a sentence that was not found leaves a gap in the ids and cannot be
            // read with this helper.
            EXPECT_EQ(l.userId, std::int32_t(out.size()) + 1);
            out.push_back(box(b).TextRange(l.start, l.end));
        }
        return out;
    }
};

TEST_F(SeeAllTest, PagesTurnWithTheirLabelButtonsTextsAndLinks) {
    Open();
    ThreePages();
    ASSERT_TRUE(bar("frmPavo").Press("btnSeeAll"));
    EXPECT_TRUE(view().SeeAll().SeeAllActive);
    EXPECT_TRUE(bar("frmPavoSeeAll").Visible());
    // The label shows the index plus one: CurrentPage 0 of three records reads "Page 1 of 3".
    EXPECT_EQ(Caption(), "Page 1 of 3");
    EXPECT_EQ(SeeAllState("btnPagePrev"), 1);
    EXPECT_EQ(SeeAllState("btnPageNext"), 0);
    EXPECT_EQ(LinkedTexts(0), (std::vector<std::string>{"Good morning!", "How are you today?"}));
    EXPECT_EQ(LinkedTexts(1), (std::vector<std::string>{"Fine, thanks."}));

    ASSERT_TRUE(bar("frmPavoSeeAll").Press("frmPavoSeeAll.btnPageNext"));
    EXPECT_EQ(Caption(), "Page 2 of 3");
    EXPECT_EQ(SeeAllState("btnPagePrev"), 0);
    EXPECT_EQ(SeeAllState("btnPageNext"), 0);
    EXPECT_EQ(LinkedTexts(0), (std::vector<std::string>{"Hello, I am Clara."}));

    ASSERT_TRUE(bar("frmPavoSeeAll").Press("frmPavoSeeAll.btnPageNext"));
    EXPECT_EQ(Caption(), "Page 3 of 3");
    EXPECT_EQ(SeeAllState("btnPagePrev"), 0);
    EXPECT_EQ(SeeAllState("btnPageNext"), 1);
    EXPECT_EQ(box(1).TextLength(), 0) << "an empty second text empties box 1";
    EXPECT_TRUE(LinkedTexts(1).empty());

    // Next on the last page keeps the page but still redraws it.
    ASSERT_TRUE(box(0).EnterLink(1));
    // The mark is taken after the pointer has entered a link, so there is a highlight for the
    // redraw to clear and the empty list checked below means something.
    std::size_t mark = log().Size();
    Press("btnPageNext");
    EXPECT_EQ(view().SeeAll().CurrentPage, 2);
    EXPECT_EQ(Since(mark, "rtfTextBox(0)", "ClearHilights").size(), 1u);
    EXPECT_EQ(Since(mark, "rtfTextBox(1)", "ClearHilights").size(), 1u);
    EXPECT_EQ(Since(mark, "lblPageNo", "SetCaption").size(), 1u);
    // One call, because the first box of page 3 has a single sentence.
    EXPECT_EQ(Since(mark, "rtfTextBox(0)", "AddLink").size(), 1u);
    EXPECT_TRUE(box(0).Highlights().empty());

    // And so does previous on the first.
    Press("btnPagePrev");
    // Two presses bring the index from 2 to 0; the third, after the mark, is the one with nowhere
    // to go.
    Press("btnPagePrev");
    mark = log().Size();
    Press("btnPagePrev");
    EXPECT_EQ(view().SeeAll().CurrentPage, 0);
    EXPECT_EQ(Caption(), "Page 1 of 3");
    EXPECT_EQ(Since(mark, "rtfTextBox(0)", "RemoveLinks").size(), 1u);
    // Two links and not four: the redraw has to remove the old ones before it adds them again.
    EXPECT_EQ(LinkedTexts(0).size(), 2u);

    // The page survives closing and reopening.
    ASSERT_TRUE(bar("frmPavoSeeAll").Press("frmPavoSeeAll.btnPageNext"));
    ASSERT_TRUE(bar("frmPavoSeeAll").Press("frmPavoSeeAll.btnBack"));
    EXPECT_FALSE(view().SeeAll().SeeAllActive);
    EXPECT_FALSE(bar("frmPavoSeeAll").Visible());
    ASSERT_TRUE(bar("frmPavo").Press("btnSeeAll"));
    EXPECT_EQ(Caption(), "Page 2 of 3");
}

TEST_F(SeeAllTest, SentencesAreFoundInOrderAndAMissingOneIsReportedOnce) {
    Open();
    auto& pages = Module().PageTable;
    pages.assign(1, PageRecord{});
    // The repeated "Hello." shows that each search starts after the previous link; a search from
    // the top would link the first one twice. The middle sentence matches nothing and must not
    // stop the third from being found.
    FillBox(pages[0], 0, {"Hello.", "Bye.", "Hello."},
            {{"Hello.", 0, 0, ""}, {"Not in the box", 0, 0, ""}, {"Hello.", 0, 0, ""}});
    ASSERT_TRUE(bar("frmPavo").Press("btnSeeAll"));
    EXPECT_EQ(Caption(), "Page 1 of 1");
    EXPECT_EQ(SeeAllState("btnPagePrev"), 1);
    EXPECT_EQ(SeeAllState("btnPageNext"), 1) << "the only page has no next one";

    const auto& links = box(0).Links();
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0].userId, 1);
    EXPECT_EQ(links[0].start, 0);
    // The sentence that was not found still uses up id 2, so ids keep pointing at the right item
    // of the collection.
    EXPECT_EQ(links[1].userId, 3);
    // A paragraph break counts as one character: "Hello." fills 0 to 5, "Bye." 7 to 10, and the
    // second "Hello." begins at 12.
    EXPECT_EQ(links[1].start, 12) << "the second occurrence, after the first link";
    EXPECT_EQ(platform().MessageBoxes(),
              (std::vector<std::string>{"Failed to find: Not in the box"}));
    // The second box was never filled, so this also covers a box without a sentence collection.
    EXPECT_TRUE(box(1).Links().empty());
}

TEST_F(SeeAllTest, PrintSendsTheWholeTranscriptWithTheWindowWhateverPageIsShown) {
    Open();
    ThreePages();
    // Without some text here the comparison of the printed RTF at the end would pass on two empty
    // strings.
    ASSERT_FALSE(Module().PrintText.empty());
    ASSERT_TRUE(bar("frmPavo").Press("btnSeeAll"));
    // Turning to page 2 first shows that the job does not depend on the current page.
    ASSERT_TRUE(bar("frmPavoSeeAll").Press("frmPavoSeeAll.btnPageNext"));
    const std::size_t mark = log().Size();
    ASSERT_TRUE(bar("frmPavoSeeAll").Press("frmPavoSeeAll.btnPrint"));
    EXPECT_EQ(Since(mark, "QelMovie", "Stop").size(), 1u);
    const auto& jobs = host.controls.Printer().Jobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].window, view().Window().Handle());
    EXPECT_EQ(jobs[0].rtf, Module().PrintText);
}

TEST_F(SeeAllTest, BoxLinksPlayAtNormalSpeedThroughTheSecondClipOrSlowlyThroughTheRecorder) {
    Open();
    ThreePages();
    ASSERT_TRUE(bar("frmPavo").Press("btnSeeAll"));

    std::size_t mark = log().Size();
    // Id 2 is "How are you today?", whose range 2.49 to 3.43 appears in the logged arguments.
    ASSERT_TRUE(box(0).ClickLink(2));
    auto plays = Since(mark, "QelMovie", "PlayRange");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].args, (std::vector<std::string>{"2.49", "3.43", "true"}));
    EXPECT_EQ(sound().PlayMode(), 2);
    EXPECT_TRUE(view().Playback().SentencePlaying);
    EXPECT_TRUE(Since(mark, "movQelMovie").empty());
    // The sentence lasts 3.43 - 2.49 = 0.94 seconds, so 1500 ms carries the clock past its end.
    platform().Advance(1500);
    EXPECT_FALSE(view().Playback().SentencePlaying) << "QelMovie's Notify ends the sentence";

    ASSERT_TRUE(bar("frmPavoSeeAll").Press("frmPavoSeeAll.btnSlowAudio"));
    // Mode 0 is slow speech and 1 is normal speed; the button of the chosen mode reads 1 and the
    // other 0.
    EXPECT_EQ(view().SeeAll().SeeAllAudioMode, 0);
    EXPECT_EQ(SeeAllState("btnSlowAudio"), 1);
    EXPECT_EQ(SeeAllState("btnNormAudio"), 0);
    mark = log().Size();
    ASSERT_TRUE(box(1).ClickLink(1));
    EXPECT_TRUE(Since(mark, "QelMovie", "PlayRange").empty());
    auto files = Since(mark, "SR", "PlayFile");
    ASSERT_EQ(files.size(), 1u);
    // The sentence holds only the file name; the course folder and "audio/" are put before it when
    // it is played.
    EXPECT_EQ(files[0].args[0], kCourse + "audio/ben01.wav");

    // A second slow click stops the first sound before playing its own.
    mark = log().Size();
    // The clock has not moved since the first slow click, so that sound is still going when this
    // one arrives.
    ASSERT_TRUE(box(1).ClickLink(1));
    EXPECT_EQ(Since(mark, "SR", "StopPlayback").size(), 1u);

    ASSERT_TRUE(bar("frmPavoSeeAll").Press("frmPavoSeeAll.btnNormAudio"));
    EXPECT_EQ(view().SeeAll().SeeAllAudioMode, 1);
    EXPECT_EQ(SeeAllState("btnNormAudio"), 1);
    EXPECT_EQ(SeeAllState("btnSlowAudio"), 0);
}

TEST_F(SeeAllTest, ASlowBoxLinkWithoutASlowFileIsHeardFromTheSecondClip) {
    Open();
    ThreePages();
    // Item counts from 1. Only the slow file name changes, so the range 4.22 to 6.19 is still
    // there to fall back on.
    Module().PageTable[0].BoxSentences[1]->Item(1)->SetSlowAudio("not-there.wav");
    ASSERT_TRUE(bar("frmPavo").Press("btnSeeAll"));
    ASSERT_TRUE(bar("frmPavoSeeAll").Press("frmPavoSeeAll.btnSlowAudio"));
    const std::size_t mark = log().Size();
    ASSERT_TRUE(box(1).ClickLink(1));
    auto plays = Since(mark, "QelMovie", "PlayRange");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].args, (std::vector<std::string>{"4.22", "6.19", "true"}));
    EXPECT_TRUE(view().Playback().SentencePlaying);
    EXPECT_EQ(view().SeeAll().SeeAllAudioMode, 0) << "slow speech stays chosen";
}

TEST_F(SeeAllTest, NextComesBackOnceTheLessonHasMoreThanOnePage) {
    Open();
    ThreePages();
    // Cutting the table to one page first makes the view open with Next at 1. The table is
    // refilled while the view is closed, so opening it again has to work the button out afresh.
    Module().PageTable.resize(1);
    ASSERT_TRUE(bar("frmPavo").Press("btnSeeAll"));
    ASSERT_EQ(SeeAllState("btnPageNext"), 1);
    ASSERT_TRUE(bar("frmPavoSeeAll").Press("frmPavoSeeAll.btnBack"));
    ThreePages();
    ASSERT_TRUE(bar("frmPavo").Press("btnSeeAll"));
    EXPECT_EQ(Caption(), "Page 1 of 3");
    EXPECT_EQ(SeeAllState("btnPageNext"), 0);
}

TEST_F(SeeAllTest, TheClickedBoxLinkKeepsItsHighlightAndAnotherBoxTakesTheSelection) {
    Open();
    ThreePages();
    ASSERT_TRUE(bar("frmPavo").Press("btnSeeAll"));
    // Copies, so the ranges can still be compared after later clicks.
    const auto l1 = box(0).Links()[0], l2 = box(0).Links()[1];

    ASSERT_TRUE(box(0).EnterLink(1));
    ASSERT_TRUE(box(0).ClickLink(1));
    // Leaving a clicked link keeps its highlight, while link 2, entered and left without a click,
    // loses its own below.
    ASSERT_TRUE(box(0).LeaveLink(1));
    EXPECT_TRUE(Highlighted(box(0), l1.start, l1.end));
    ASSERT_TRUE(box(0).EnterLink(2));
    ASSERT_TRUE(box(0).LeaveLink(2));
    EXPECT_FALSE(Highlighted(box(0), l2.start, l2.end));

    // Another link of the same box: the old selection's highlight goes.
    ASSERT_TRUE(box(0).EnterLink(2));
    ASSERT_TRUE(box(0).ClickLink(2));
    EXPECT_FALSE(Highlighted(box(0), l1.start, l1.end));
    EXPECT_TRUE(Highlighted(box(0), l2.start, l2.end));

    // A link of the other box: every highlight of the first box goes.
    ASSERT_TRUE(box(1).EnterLink(1));
    ASSERT_TRUE(box(1).ClickLink(1));
    EXPECT_TRUE(box(0).Highlights().empty());
    EXPECT_EQ(view().SeeAll().BoxSelIndex, 1);
}

TEST_F(SeeAllTest, BoxLinkCursorReplacesThePointerPerBox) {
    Open();
    ThreePages();
    ASSERT_TRUE(bar("frmPavo").Press("btnSeeAll"));
    // One cursor per box. A zero entry means the pointer is left alone, so not even a restoring
    // SetCursor may be logged.
    Module().BoxLinkCursor = {0, 0};
    std::size_t mark = log().Size();
    ASSERT_TRUE(box(0).EnterLink(1));
    ASSERT_TRUE(box(0).LeaveLink(1));
    EXPECT_TRUE(Since(mark, "Platform", "SetCursor").empty());

    // Any loaded cursor that differs from the current one would do; it goes in the entry for box 1
    // only.
    const CursorHandle linkCursor = platform().LoadCursor(IDC_WAIT);
    Module().BoxLinkCursor = {0, linkCursor};
    const CursorHandle before = platform().CurrentCursor();
    ASSERT_TRUE(box(1).EnterLink(1));
    EXPECT_EQ(platform().CurrentCursor(), linkCursor);
    ASSERT_TRUE(box(1).LeaveLink(1));
    EXPECT_EQ(platform().CurrentCursor(), before);
}

TEST_F(SeeAllTest, LinksAndPagesOutsideTheTablesDoNothing) {
    Open();
    ThreePages();
    ASSERT_TRUE(bar("frmPavo").Press("btnSeeAll"));

    // A link whose user id names no sentence of the box.
    box(0).AddLink(0, 2, 1, 77);
    std::size_t mark = log().Size();
    ASSERT_TRUE(box(0).ClickLink(77));
    EXPECT_TRUE(Since(mark, "QelMovie").empty());
    EXPECT_TRUE(Since(mark, "SR").empty());
    // A click that finds no sentence must still leave LinkBusy false, even though nothing will
    // play and end it later.
    EXPECT_FALSE(view().Links().LinkBusy);
    EXPECT_FALSE(view().SeeAll().BoxSelectionShown);

    // A page that is not in the table.
    ViewStateAccess::SeeAll(view()).CurrentPage = 7;
    mark = log().Size();
    ASSERT_TRUE(box(0).ClickLink(1));
    EXPECT_TRUE(Since(mark, "QelMovie").empty());
    EXPECT_FALSE(view().Links().LinkBusy);

    // No pages at all: the view opens on nothing and reads no page.
    ASSERT_TRUE(bar("frmPavoSeeAll").Press("frmPavoSeeAll.btnBack"));
    Module().PageTable.clear();
    // The index is still 7 from the step above, so it is put back before the view opens on an
    // empty table.
    ViewStateAccess::SeeAll(view()).CurrentPage = 0;
    ASSERT_TRUE(bar("frmPavo").Press("btnSeeAll"));
    // The label is built from the index plus one and the page count even when there are no pages.
    EXPECT_EQ(Caption(), "Page 1 of 0");
    EXPECT_TRUE(box(0).Links().empty());
    Press("btnPageNext");
    Press("btnPagePrev");
    // With no pages the last index would be -1; neither button may move CurrentPage there.
    EXPECT_EQ(view().SeeAll().CurrentPage, 0);
}

TEST_F(SeeAllTest, BackClosesTheViewAndRearmsRecording) {
    Open();
    ThreePages();
    // Record mode and then the microphone are switched on, which starts the recording that the
    // view must end on opening and start again on closing.
    ASSERT_TRUE(panel().SwitchRecMode(true));
    ASSERT_TRUE(panel().SwitchMic(true));
    ASSERT_TRUE(bar("frmPavo").Press("btnSeeAll"));  // ends the recording
    ASSERT_FALSE(recorder().Recording());
    ASSERT_TRUE(box(0).ClickLink(1));
    // The first sentence runs from 1.0 to 1.7, so 1000 ms is enough for its 0.7 seconds.
    platform().Advance(1000);  // the sentence ends

    const std::size_t mark = log().Size();
    ASSERT_TRUE(bar("frmPavoSeeAll").Press("frmPavoSeeAll.btnBack"));
    // Back stops the clip even though the sentence has already ended.
    EXPECT_EQ(Since(mark, "QelMovie", "Stop").size(), 1u);
    EXPECT_FALSE(bar("frmPavoSeeAll").Visible());
    EXPECT_FALSE(view().SeeAll().SeeAllActive);
    EXPECT_EQ(Since(mark, "SR", "Record").size(), 1u);
    EXPECT_TRUE(recorder().Recording());
}

}  // namespace
}  // namespace orvane::view_areas
