// The simulated rich-text view: its layout model, search, scrolling, highlights and links.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "SimControlSet.h"

namespace orvane {
namespace {

struct RichTextFixture : ::testing::Test {
    SimControlSet set;
    std::unique_ptr<ViewWindow> view = set.CreateViewWindow();
    std::unique_ptr<ButtonBarControl> bar = set.CreateButtonBar(*view, "frmPavo");
    std::unique_ptr<RichTextControl> owned = set.CreateRichText(*bar, "rtfText");
    SimRichText& text = *set.RichText();

    // 10 pt text: 13.33 px font, 8 px characters, 16 px lines. 1200 x 720 twips at 15 twips
    // per pixel is 80 x 48 px: 10 characters a line, 3 lines visible.
    RichTextFixture() {
        text.SetWidth(1200);
        text.SetHeight(720);
    }
};

TEST_F(RichTextFixture, WrapsByWordsAndEndsLinesAtParagraphs) {
    text.SetRichText("{\\rtf1\\ansi\\fs20 The quick brown fox jumps\\par over}");
    ASSERT_EQ(text.PlainText(), "The quick brown fox jumps\nover");
    EXPECT_EQ(text.CharsPerLine(), 10);
    EXPECT_EQ(text.VisibleLines(), 3);
    EXPECT_EQ(text.LineCount(), 4);
    const std::pair<std::int32_t, std::int32_t> caretLines[] = {
        {0, 0}, {9, 0}, {10, 1}, {19, 1}, {20, 2}, {25, 2}, {26, 3}, {30, 3}, {99, 3}};
    for (auto [index, line] : caretLines) {
        text.SetCaretPosition(index);
        EXPECT_EQ(text.CaretLine(), line) << "caret at " << index;
    }
    EXPECT_EQ(text.LineStart(1), 10);
    EXPECT_EQ(text.LineStart(3), 26);
}

TEST_F(RichTextFixture, LineOfAgreesWithTheWholeLayoutInAnyOrderOfLookups) {
    std::string body;
    for (int i = 0; i < 300; ++i) body += (i % 7 == 0 ? "\\par " : "") + std::string("word ");
    const std::string rtf = "{\\rtf1\\ansi\\fs20 " + body + "}";
    text.SetRichText(rtf);
    const std::int32_t lines = text.LineCount(), n = text.TextLength();
    ASSERT_GT(lines, 100);
    std::vector<std::int32_t> starts;
    for (std::int32_t line = 0; line < lines; ++line) starts.push_back(text.LineStart(line));
    auto expected = [&](std::int32_t index) {
        auto it = std::upper_bound(starts.begin(), starts.end(), index);
        return it == starts.begin() ? 0 : std::int32_t(it - starts.begin()) - 1;
    };
    // Forward one by one (as the lesson load walks, laying out as it goes), backward, jumps
    // both ways, and outside the text; from a layout made afresh.
    text.SetRichText(rtf);
    std::vector<std::int32_t> order;
    for (std::int32_t i = 0; i <= n / 2; ++i) order.push_back(i);
    for (std::int32_t i = n / 2; i >= 0; i -= 3) order.push_back(i);
    for (std::int32_t i = 0; i < 200; ++i) order.push_back((i * 7919) % (n + 1));
    order.insert(order.end(), {-5, n + 10, 0, n, 1});
    for (std::int32_t index : order) ASSERT_EQ(text.LineOf(index), expected(index)) << index;
    EXPECT_EQ(text.LineCount(), lines);
}

TEST_F(RichTextFixture, CutsAWordLongerThanALineAndKeepsEmptyParagraphs) {
    text.SetRichText("{\\rtf1\\ansi\\fs20 abcdefghijklmnopqrstuvwxy\\par\\par z}");
    EXPECT_EQ(text.LineCount(), 5);  // 10 + 10 + 5, an empty paragraph, "z"
    text.SetCaretPosition(26);
    EXPECT_EQ(text.CaretLine(), 3);
}

// Paragraph marks in a larger size (as the transcript's RTF has them at 12 pt) are no text:
// 10 pt text wraps and pages as 10 pt.
TEST_F(RichTextFixture, ParagraphMarksDoNotSizeTheLines) {
    text.SetRichText("{\\rtf1\\ansi\\fs24{\\fs20 The quick brown fox jumps}\\par{\\fs20 over}}");
    ASSERT_EQ(text.PlainText(), "The quick brown fox jumps\nover");
    EXPECT_DOUBLE_EQ(text.FontPoints(), 10);
    EXPECT_EQ(text.CharsPerLine(), 10);
    EXPECT_EQ(text.VisibleLines(), 3);
    EXPECT_EQ(text.LineCount(), 4);
    EXPECT_EQ(text.LineStart(1), 10);
}

// Each character is as wide as its own size, each line as high as its largest character.
TEST_F(RichTextFixture, EachLineIsMeasuredByItsOwnRunsAndTheScreenUnits) {
    text.SetRichText("{\\rtf1\\ansi\\fs20 small {\\fs40 big} small}");
    EXPECT_DOUBLE_EQ(text.FontPoints(), 20);
    EXPECT_EQ(text.CharsPerLine(), 5);  // at the largest size: 80 px / (0.6 * 26.67 px)
    // 8 px and 16 px characters in 80 px: "small ", "big ", "small".
    ASSERT_EQ(text.LineCount(), 3);
    EXPECT_EQ(text.LineStart(1), 6);
    EXPECT_EQ(text.LineStart(2), 10);
    EXPECT_EQ(text.VisibleLines(), 2);  // 16 px + 32 px in 48 px
    EXPECT_EQ(text.LastVisibleLine(), 1) << "the third line does not fit below them";
    text.LineScroll(1);
    EXPECT_EQ(text.LastVisibleLine(), 2);  // 32 px + 16 px
    text.LineScroll(-1);
    set.Platform().SetTwipsPerPixel(7.5f, 7.5f);
    EXPECT_EQ(text.CharsPerLine(), 10);
    EXPECT_EQ(text.LineCount(), 1);     // 144 px in 160 px
    EXPECT_EQ(text.VisibleLines(), 3);  // 32 px lines in 96 px
    text.ClearText();
    EXPECT_EQ(text.LineCount(), 1) << "an empty text is one line";
    EXPECT_DOUBLE_EQ(text.FontPoints(), 10);
}

// Text of mixed sizes breaks where the characters' summed widths stop fitting: random texts of
// many runs against the rule taken a character at a time (a fixed seed: the same texts each run).
TEST_F(RichTextFixture, MixedSizesBreakWhereTheSummedWidthsStopFitting) {
    std::mt19937 random(2026);
    const int sizes[] = {12, 16, 20, 28, 40};  // half-points
    for (int round = 0; round < 60; ++round) {
        std::string rtf = "{\\rtf1\\ansi\\fs20 ";
        std::string plain;
        std::vector<int> half;  // each character's size; 0 for a paragraph mark
        const int paragraphs = 1 + int(random() % 4);
        for (int p = 0; p < paragraphs; ++p) {
            for (int r = 1 + int(random() % 8); r > 0; --r) {
                const int size = sizes[random() % 5];
                std::string piece;
                for (int k = 1 + int(random() % 14); k > 0; --k)
                    piece += random() % 5 == 0 ? ' ' : char('a' + random() % 26);
                rtf += "{\\fs" + std::to_string(size) + " " + piece + "}";
                plain += piece;
                half.insert(half.end(), piece.size(), size);
            }
            if (p + 1 < paragraphs) {
                rtf += "\\par ";
                plain += '\n';
                half.push_back(0);
            }
        }
        text.SetWidth(float(300 + random() % 3000));
        text.SetRichText(rtf + "}");
        ASSERT_EQ(text.PlainText(), plain);

        // The rule: a line ends after the last space that fits (or just before the first
        // character that does not, in a word longer than the line), and at a paragraph's end.
        const double budget = (text.Width() / 15.0) / 0.4;  // in half-points
        const auto n = std::int32_t(plain.size());
        std::vector<std::int32_t> starts = {0};
        for (std::int32_t from = 0; from <= n;) {
            std::int32_t end = from;
            while (end < n && plain[std::size_t(end)] != '\n') ++end;
            for (std::int32_t pos = from;;) {
                std::int32_t limit = end;
                double used = 0;
                for (std::int32_t i = pos; i < end; ++i) {
                    used += half[std::size_t(i)];
                    if (used > budget + 1e-9) {
                        limit = std::max(i, pos + 1);
                        break;
                    }
                }
                if (limit >= end) break;
                std::int32_t brk = -1;
                for (std::int32_t i = limit; i > pos && brk < 0; --i)
                    if (plain[std::size_t(i)] == ' ') brk = i + 1;
                if (brk < 0) brk = plain[std::size_t(pos)] == ' ' ? pos + 1 : limit;
                pos = brk;
                if (pos < end) starts.push_back(pos);
            }
            if (end >= n) break;
            from = end + 1;
            starts.push_back(from);
        }
        ASSERT_EQ(text.LineCount(), std::int32_t(starts.size())) << rtf;
        for (std::size_t line = 0; line < starts.size(); ++line)
            ASSERT_EQ(text.LineStart(std::int32_t(line)), starts[line]) << rtf << " line " << line;
    }
}

TEST_F(RichTextFixture, LineScrollStaysWithinTheText) {
    text.SetRichText("{\\rtf1\\ansi\\fs20 a\\par b\\par c\\par d\\par e\\par f}");
    ASSERT_EQ(text.LineCount(), 6);
    EXPECT_EQ(text.FirstVisibleLine(), 0);
    EXPECT_EQ(text.LastVisibleLine(), 2);
    text.LineScroll(4);
    EXPECT_EQ(text.FirstVisibleLine(), 4);
    EXPECT_EQ(text.LastVisibleLine(), 5) << "the last line of the text";
    text.LineScroll(30);
    EXPECT_EQ(text.FirstVisibleLine(), 5);
    text.LineScroll(-30);
    EXPECT_EQ(text.FirstVisibleLine(), 0);
    text.LineScroll(3);
    text.SetRichText("{\\rtf1\\ansi x}");
    EXPECT_EQ(text.FirstVisibleLine(), 0) << "a new text starts at the top";
}

// A long text is read aside while the load goes on: whatever is asked right after it is set
// is answered from it (never from the text before), a text replaced or cleared before anyone
// asked about it is gone, and a control destroyed while it reads goes cleanly.
TEST_F(RichTextFixture, ALongTextAnswersAsAShortOneRightAfterItIsSet) {
    const std::string paragraph = "{\\fs20 The quick brown fox jumps }{\\fs28 over}\\par ";
    text.SetRichText("{\\rtf1\\ansi " + paragraph + "}");
    const std::int32_t lines = text.LineCount(), length = text.TextLength();
    ASSERT_EQ(text.PlainText(), "The quick brown fox jumps over\n");
    std::string body;
    for (int i = 0; i < 2000; ++i) body += paragraph;
    const std::string rtf = "{\\rtf1\\ansi " + body + "}";
    ASSERT_GT(rtf.size(), 64u * 1024);
    const std::string other = "{\\rtf1\\ansi\\fs20 " + std::string(70000, 'x') + "}";

    text.SetRichText(other);
    text.SetRichText(rtf);  // before anything read the other
    std::int32_t start = 0;
    EXPECT_EQ(text.FindText(start, text.TextLength(), 0, "jumps over"), 20);
    EXPECT_EQ(text.TextLength(), 2000 * length);
    EXPECT_EQ(text.LineCount(), 2000 * (lines - 1) + 1);  // and the empty last paragraph
    EXPECT_DOUBLE_EQ(text.FontPoints(), 14);

    text.SetRichText(rtf);
    text.SetCaretPosition(length * 1500 + 3);
    EXPECT_EQ(text.CaretLine(), (lines - 1) * 1500);
    text.Hilight(length, 2 * length);
    EXPECT_EQ(text.Highlights(), (std::vector<SimRichText::Range>{{length, 2 * length}}));

    text.SetRichText(other);
    text.ClearText();
    EXPECT_EQ(text.TextLength(), 0);
    EXPECT_DOUBLE_EQ(text.FontPoints(), 10);
    text.SetRichText(other);  // still being read when the fixture goes
}

TEST_F(RichTextFixture, FindTextSearchesCodePointsWithinTheRangeAndSelects) {
    // "Zoë sees Zoe" with ë as \u235.
    text.SetRichText("{\\rtf1\\ansi\\uc1 Zo\\u235? sees Zoe}");
    ASSERT_EQ(text.TextLength(), 12);
    std::int32_t start = 0;
    EXPECT_EQ(text.FindText(start, 11, -1, "Zo\xC3\xAB"), 0);
    EXPECT_EQ(text.SelectionStart(), 0);
    EXPECT_EQ(text.SelectionEnd(), 3);
    start = 1;
    EXPECT_EQ(text.FindText(start, 11, -1, "Zoe"), 9);
    start = 1;
    EXPECT_EQ(text.FindText(start, 10, -1, "Zoe"), -1) << "the match must end within the range";
    EXPECT_EQ(text.SelectionStart(), 9) << "a failed search leaves the selection";
    EXPECT_EQ(text.FindText(start, 11, -1, "zoe"), -1) << "case-sensitive";
    EXPECT_EQ(text.FindText(start, 11, -1, ""), -1);
    text.SetCaretPosition(4);
    EXPECT_EQ(text.SelectionStart(), 4);
    EXPECT_EQ(text.SelectionEnd(), 4);
}

struct LinkEvents : RichTextControl::Events {
    std::vector<std::string> seen;
    void LinkClick(std::int32_t id, std::int16_t type, std::int32_t s, std::int32_t e,
                   std::int16_t button) override {
        seen.push_back("click " + std::to_string(id) + " " + std::to_string(type) + " " +
                       std::to_string(s) + "-" + std::to_string(e) + " " + std::to_string(button));
    }
    void LinkEnter(std::int32_t id, std::int16_t, std::int32_t, std::int32_t) override {
        seen.push_back("enter " + std::to_string(id));
    }
    void LinkLeave(std::int32_t id, std::int16_t, std::int32_t, std::int32_t) override {
        seen.push_back("leave " + std::to_string(id));
    }
};

TEST_F(RichTextFixture, HighlightsLinksAndTheLearnersPointer) {
    LinkEvents events;
    text.SetEvents(&events);
    text.SetRichText("{\\rtf1\\ansi one two three}");
    text.Hilight(0, 3);
    text.Hilight(4, 7);
    text.Hilight(0, 3);
    text.Unhilight(0, 3, 0);
    EXPECT_EQ(text.Highlights(), (std::vector<SimRichText::Range>{{4, 7}}));
    text.AddLink(0, 3, 1, 7);
    text.AddLink(4, 7, 1, 8);
    text.AddLink(8, 13, 2, 7);
    EXPECT_TRUE(text.EnterLink(7));
    EXPECT_TRUE(text.ClickLink(7, 1, 2));
    EXPECT_FALSE(text.ClickLink(99)) << "no such link";
    view->SetEnabled(false);
    EXPECT_FALSE(text.ClickLink(8)) << "a disabled window takes no clicks";
    view->SetEnabled(true);
    text.RemoveLinks(1, -1);
    EXPECT_FALSE(text.LeaveLink(8));
    EXPECT_EQ(events.seen, (std::vector<std::string>{"enter 7", "click 7 2 8-13 1"}));
    text.SetRichText("{\\rtf1\\ansi new}");
    EXPECT_TRUE(text.Links().empty());
    EXPECT_TRUE(text.Highlights().empty());
    EXPECT_NE(text.hWnd(), 0u);
    EXPECT_TRUE(set.Platform().WindowExists(text.hWnd()));
}

// Hiding takes characters out of the drawing and nothing out of the layout.
TEST_F(RichTextFixture, HiddenTextIsDrawnBlankAndKeepsTheLayoutAndTheLinks) {
    LinkEvents events;
    text.SetEvents(&events);
    text.SetRichText("{\\rtf1\\ansi\\fs20 The quick brown fox jumps\\par over}");
    const std::int32_t lines = text.LineCount();
    text.AddLink(4, 9, 1, 3);
    text.Hilight(4, 15);
    // Each step: hide (true) or show [start, end); then the ranges hidden and what is drawn.
    struct Step {
        bool hide;
        std::int32_t start, end;
        std::vector<SimRichText::Range> hidden;
        const char* shown;
    };
    const Step steps[] = {
        {true, 4, 9, {{4, 9}}, "The _____ brown fox jumps\nover"},
        {true, 9, 15, {{4, 15}}, "The ___________ fox jumps\nover"},  // touching: one range
        {true, 20, 31, {{4, 15}, {20, 30}}, "The ___________ fox _____\n____"},  // clamped
        {false, 6, 8, {{4, 6}, {8, 15}, {20, 30}}, "The __ic_______ fox _____\n____"},
        {false, 0, 22, {{22, 30}}, "The quick brown fox ju___\n____"},  // across several
        {true, 9, 9, {{22, 30}}, "The quick brown fox ju___\n____"},    // empty: nothing
        {true, -5, 2, {{0, 2}, {22, 30}}, "__e quick brown fox ju___\n____"},
    };
    for (const Step& step : steps) {
        if (step.hide)
            text.HideText(step.start, step.end);
        else
            text.ShowText(step.start, step.end);
        const std::string what = (step.hide ? "hide " : "show ") + std::to_string(step.start) +
                                 "-" + std::to_string(step.end);
        EXPECT_EQ(text.Hidden(), step.hidden) << what;
        EXPECT_EQ(text.ShownText(), step.shown) << what;
    }
    EXPECT_TRUE(text.TextHidden(1));
    EXPECT_FALSE(text.TextHidden(2));
    EXPECT_TRUE(text.TextHidden(29));
    EXPECT_FALSE(text.TextHidden(30));
    // The layout, the search and the links do not change.
    text.HideText(0, 30);
    EXPECT_EQ(text.LineCount(), lines);
    EXPECT_EQ(text.LineStart(3), 26);
    std::int32_t from = 0;
    EXPECT_EQ(text.FindText(from, 29, -1, "fox"), 16);
    EXPECT_TRUE(text.ClickLink(3));
    EXPECT_EQ(events.seen, (std::vector<std::string>{"click 3 1 4-9 1"}));
    EXPECT_EQ(text.Highlights(), (std::vector<SimRichText::Range>{{4, 15}}));
    // A new text starts with nothing hidden.
    text.SetRichText("{\\rtf1\\ansi new}");
    EXPECT_TRUE(text.Hidden().empty());
    EXPECT_EQ(text.ShownText(), "new");
}

}  // namespace
}  // namespace orvane
