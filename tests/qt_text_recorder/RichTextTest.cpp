// The rich-text control on real widgets: indexes, search and selection, highlights and the
// link under the pointer as drawn, link events from real mouse input, and lines against what
// the widget draws.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "QtPlatform.h"
#include "QtRichText.h"

namespace orvane {
namespace {

struct LinkEvent {
    std::string kind;
    std::int32_t userId, start, end;
    std::int16_t type, button;
};

struct Recorder : RichTextControl::Events {
    std::vector<LinkEvent> got;
    void LinkClick(std::int32_t id, std::int16_t type, std::int32_t s, std::int32_t e,
                   std::int16_t button) override {
        got.push_back({"click", id, s, e, type, button});
    }
    void LinkEnter(std::int32_t id, std::int16_t type, std::int32_t s, std::int32_t e) override {
        got.push_back({"enter", id, s, e, type, 0});
    }
    void LinkLeave(std::int32_t id, std::int16_t type, std::int32_t s, std::int32_t e) override {
        got.push_back({"leave", id, s, e, type, 0});
    }
};

class RichText : public ::testing::Test {
  protected:
    void SetUp() override {
        host.resize(640, 480);
        rt = std::make_unique<QtRichText>(platform, &host, "rtfText");
        rt->SetEvents(&events);
        Place(300, 120);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    }
    void Place(int w, int h) {
        rt->SetLeft(10 * platform.TwipsPerPixelX());
        rt->SetTop(10 * platform.TwipsPerPixelY());
        rt->SetWidth(float(w) * platform.TwipsPerPixelX());
        rt->SetHeight(float(h) * platform.TwipsPerPixelY());
        QCoreApplication::processEvents();
    }
    QAbstractScrollArea* Area() const { return qobject_cast<QAbstractScrollArea*>(rt->Widget()); }
    QWidget* Viewport() const { return Area()->viewport(); }

    QtPlatform platform;
    QWidget host;
    std::unique_ptr<QtRichText> rt;
    Recorder events;
};

// "A" U+1F600 " B" paragraph "second": the emoji is one character of ours, two units of Qt's.
const char* kSurrogateRtf = "{\\rtf1\\ansi\\uc1 A\\u-10179?\\u-8704? B\\par second}";

TEST_F(RichText, IndexesAreCodePointsMappedToDocumentPositions) {
    rt->SetRichText(kSurrogateRtf);
    EXPECT_EQ(rt->TextLength(), 11);  // A, emoji, space, B, paragraph end, "second"
    std::int32_t from = 0;
    EXPECT_EQ(rt->FindText(from, rt->TextLength() - 1, -1, "B"), 3);
    EXPECT_EQ(rt->SelectionStart(), 3);
    EXPECT_EQ(rt->SelectionEnd(), 4);
    from = 0;
    EXPECT_EQ(rt->FindText(from, rt->TextLength() - 1, -1, "second"), 5);
    EXPECT_EQ(rt->SelectionEnd(), 11);

    // The emoji's paragraph is shaped by Qt: its characters still sit in order on one line.
    const QRect a = rt->CharRect(0), emoji = rt->CharRect(1), b = rt->CharRect(3);
    EXPECT_EQ(a.top(), b.top());
    EXPECT_LT(a.left(), emoji.left());
    EXPECT_LT(emoji.left(), b.left());
    EXPECT_GT(rt->CharRect(5).top(), a.top());
    rt->SetCaretPosition(4);
    EXPECT_EQ(rt->CaretLine(), 0);
    rt->SetCaretPosition(5);
    EXPECT_EQ(rt->CaretLine(), 1);

    rt->Hilight(1, 2);
    rt->Hilight(5, 11);
    using Ranges = std::vector<std::pair<std::int32_t, std::int32_t>>;
    EXPECT_EQ(rt->DrawnHighlights(), (Ranges{{1, 2}, {5, 11}}));
}

TEST_F(RichText, FindTextStaysInsideTheRangeAndKeepsTheSelectionWhenNotFound) {
    rt->SetRichText("{\\rtf1 one two one\\par three}");
    std::int32_t from = 0;
    EXPECT_EQ(rt->FindText(from, 17, -1, "one"), 0);
    from = 1;
    EXPECT_EQ(rt->FindText(from, 17, -1, "one"), 8);
    // The match must end at or before end (inclusive).
    from = 1;
    EXPECT_EQ(rt->FindText(from, 9, -1, "one"), -1);
    EXPECT_EQ(rt->SelectionStart(), 8);
    EXPECT_EQ(rt->SelectionEnd(), 11);
    from = 1;
    EXPECT_EQ(rt->FindText(from, 10, -1, "one"), 8);
    from = 0;
    EXPECT_EQ(rt->FindText(from, 17, -1, "One"), -1);  // case matters
    EXPECT_EQ(rt->FindText(from, 17, -1, ""), -1);
    EXPECT_EQ(rt->FindText(from, 100, -1, "three"), 12);
    // Text of Latin-1 characters (kept a byte each): found as any other; a search with a
    // character beyond them is found nowhere in it.
    rt->SetRichText("{\\rtf1 caf\\'e9 na\\'efve}");
    from = 0;
    EXPECT_EQ(rt->FindText(from, 9, -1, "na\xC3\xAFve"), 5);
    from = 0;
    EXPECT_EQ(rt->FindText(from, 9, -1, "caf\xE2\x82\xAC"), -1);
    rt->SetCaretPosition(4);
    EXPECT_EQ(rt->SelectionStart(), 4);
    EXPECT_EQ(rt->SelectionEnd(), 4);
}

// Pixels of a colour inside a rectangle of the control's viewport.
int ColourPixels(QWidget* w, QRect area, QColor colour) {
    QWidget* vp = qobject_cast<QAbstractScrollArea*>(w)->viewport();
    const QImage shot = vp->grab().toImage();
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) n += shot.pixelColor(x, y) == colour;
    }
    return n;
}

// Pixels of the palette's highlight colour in the control's picture.
int HighlightPixels(QWidget* w) {
    const QImage shot = w->grab().toImage();
    const QColor mark = w->palette().color(QPalette::Active, QPalette::Highlight);
    int n = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) n += shot.pixelColor(x, y) == mark;
    }
    return n;
}

// The search and the caret are the control's own: the widget never shows them as a selection,
// so only the view's highlights are drawn highlighted, and a caret at the end does not scroll.
TEST_F(RichText, SearchAndCaretAreNeverDrawnAndNeverScroll) {
    rt->SetRichText("{\\rtf1 Good morning!\\par How are you?\\par Fine.}");
    std::int32_t from = 0;
    ASSERT_EQ(rt->FindText(from, rt->TextLength() - 1, -1, "Fine."), 27);
    EXPECT_EQ(HighlightPixels(rt->Widget()), 0);
    rt->Hilight(0, 13);
    const int one = HighlightPixels(rt->Widget());
    EXPECT_GT(one, 0);
    from = 0;
    ASSERT_EQ(rt->FindText(from, rt->TextLength() - 1, -1, "How are you?"), 14);
    rt->SetCaretPosition(20);
    EXPECT_EQ(HighlightPixels(rt->Widget()), one);
    rt->ClearHilights();
    EXPECT_EQ(HighlightPixels(rt->Widget()), 0);

    // A long text searched and located to its end before it was ever shown opens at its top.
    std::string rtf = "{\\rtf1\\fs24 ";
    for (int i = 0; i < 2000; ++i) rtf += "Line " + std::to_string(i) + "\\par ";
    rtf += "last}";
    QWidget host2;
    host2.resize(640, 480);
    QtRichText fresh(platform, &host2, "rtfText");
    fresh.SetWidth(300 * platform.TwipsPerPixelX());
    fresh.SetHeight(120 * platform.TwipsPerPixelY());
    fresh.SetRichText(rtf);
    for (const char* text : {"Line 1000", "last"}) {
        from = 0;
        ASSERT_GE(fresh.FindText(from, fresh.TextLength() - 1, -1, text), 0);
        fresh.SetCaretPosition(fresh.SelectionEnd());
        EXPECT_GT(fresh.CaretLine(), 999);
    }
    host2.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host2));
    EXPECT_EQ(fresh.FirstVisibleLine(), 0);
    EXPECT_EQ(qobject_cast<QAbstractScrollArea*>(fresh.Widget())->verticalScrollBar()->value(), 0);
}

TEST_F(RichText, HighlightsAreDrawnAndClearedByRange) {
    rt->SetRichText("{\\rtf1 Good morning!\\par How are you?\\par Fine.}");
    using Ranges = std::vector<std::pair<std::int32_t, std::int32_t>>;
    rt->Hilight(0, 13);
    rt->Hilight(14, 26);
    rt->Hilight(27, 32);
    const int three = HighlightPixels(rt->Widget());
    rt->Unhilight(14, 26, 0);
    EXPECT_EQ(rt->DrawnHighlights(), (Ranges{{0, 13}, {27, 32}}));
    EXPECT_LT(HighlightPixels(rt->Widget()), three);
    // A range that is no highlight of its own clears those characters from the others.
    rt->Unhilight(5, 13, 0);
    EXPECT_EQ(rt->DrawnHighlights(), (Ranges{{0, 5}, {27, 32}}));
    rt->ClearHilights();
    EXPECT_TRUE(rt->DrawnHighlights().empty());
    EXPECT_EQ(HighlightPixels(rt->Widget()), 0);
    // New text drops highlights and links.
    rt->Hilight(0, 4);
    rt->SetRichText("{\\rtf1 Other}");
    EXPECT_TRUE(rt->DrawnHighlights().empty());
}

TEST_F(RichText, PointerAndClickOnALinkRaiseItsEvents) {
    rt->SetRichText("{\\rtf1\\fs28 Anna\\par Good morning!\\par How are you?}");
    rt->SetRolloverColor(0x0000FF);  // red
    rt->AddLink(5, 18, 1, 7);        // "Good morning!"
    rt->AddLink(19, 31, 1, 8);       // "How are you?"
    QWidget* vp = Viewport();
    QPoint onLink = rt->CharRect(9).center();
    QPoint onSecond = rt->CharRect(22).center();
    QPoint onActor = rt->CharRect(1).center();

    QTest::mouseMove(vp, onActor);
    EXPECT_TRUE(events.got.empty());
    QTest::mouseMove(vp, onLink);
    ASSERT_EQ(events.got.size(), 1u);
    EXPECT_EQ(events.got[0].kind, "enter");
    EXPECT_EQ(events.got[0].userId, 7);
    EXPECT_EQ(events.got[0].start, 5);
    EXPECT_EQ(events.got[0].end, 18);
    // The link under the pointer is drawn in the rollover colour, and only that link.
    EXPECT_GT(ColourPixels(rt->Widget(), rt->CharRect(5) | rt->CharRect(17), Qt::red), 0);
    EXPECT_EQ(ColourPixels(rt->Widget(), rt->CharRect(19) | rt->CharRect(30), Qt::red), 0);

    QTest::mouseClick(vp, Qt::LeftButton, Qt::NoModifier, onLink);
    ASSERT_EQ(events.got.size(), 2u);
    EXPECT_EQ(events.got[1].kind, "click");
    EXPECT_EQ(events.got[1].userId, 7);
    EXPECT_EQ(events.got[1].type, 1);
    EXPECT_EQ(events.got[1].start, 5);
    EXPECT_EQ(events.got[1].end, 18);
    EXPECT_EQ(events.got[1].button, 1);

    QTest::mouseMove(vp, onSecond);
    ASSERT_EQ(events.got.size(), 4u);
    EXPECT_EQ(events.got[2].kind, "leave");
    EXPECT_EQ(events.got[2].userId, 7);
    EXPECT_EQ(events.got[3].kind, "enter");
    EXPECT_EQ(events.got[3].userId, 8);
    QTest::mouseClick(vp, Qt::RightButton, Qt::NoModifier, onSecond);
    ASSERT_EQ(events.got.size(), 5u);
    EXPECT_EQ(events.got[4].button, 2);

    // Past the end of a line is not over the link.
    QTest::mouseMove(vp, QPoint(vp->width() - 2, onSecond.y()));
    ASSERT_EQ(events.got.size(), 6u);
    EXPECT_EQ(events.got[5].kind, "leave");
    EXPECT_EQ(events.got[5].userId, 8);

    rt->RemoveLinks(1, 7);
    events.got.clear();
    QTest::mouseMove(vp, onLink);
    QTest::mouseClick(vp, Qt::LeftButton, Qt::NoModifier, onLink);
    EXPECT_TRUE(events.got.empty());
    rt->RemoveLinks(1, -1);
    QTest::mouseMove(vp, onSecond);
    EXPECT_TRUE(events.got.empty());
}

// A leave handler may destroy the control: the pointer's move from one link to the next raises
// no enter then, and touches nothing of the control (the sanitizer build sees any such read).
TEST_F(RichText, ALeaveHandlerThatDestroysTheControlEndsThePointersMove) {
    struct Destroyer : Recorder {
        std::unique_ptr<QtRichText>* control = nullptr;
        void LinkLeave(std::int32_t id, std::int16_t type, std::int32_t s,
                       std::int32_t e) override {
            Recorder::LinkLeave(id, type, s, e);
            control->reset();
        }
    } destroyer;
    destroyer.control = &rt;
    rt->SetEvents(&destroyer);
    rt->SetRichText("{\\rtf1\\fs28 Anna\\par Good morning!\\par How are you?}");
    rt->AddLink(5, 18, 1, 7);
    rt->AddLink(19, 31, 1, 8);
    QWidget* vp = Viewport();
    const QPoint onSecond = rt->CharRect(22).center();
    QTest::mouseMove(vp, rt->CharRect(9).center());
    QTest::mouseMove(vp, onSecond);
    EXPECT_EQ(rt, nullptr);
    ASSERT_EQ(destroyer.got.size(), 2u);
    EXPECT_EQ(destroyer.got[0].kind, "enter");
    EXPECT_EQ(destroyer.got[1].kind, "leave");
    // The widget, deleted later, raises nothing more.
    QTest::mouseMove(vp, QPoint(1, 1));
    QCoreApplication::processEvents();
    EXPECT_EQ(destroyer.got.size(), 2u);
}

// Lines: the caret line of every character is the line the widget draws it on, and the
// visible lines are those the viewport shows in full, before and after a resize.
TEST_F(RichText, LinesFollowTheLayoutThroughResizeAndScroll) {
    std::string rtf = "{\\rtf1\\fs24 ";
    for (int i = 0; i < 12; ++i) {
        rtf += "Turn " + std::to_string(i) + ": some words that wrap onto a second line here";
        rtf += i < 11 ? "\\par " : "}";
    }
    rt->SetRichText(rtf);

    auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        int n = rt->TextLength();
        int lines = rt->LineCount();
        std::vector<int> lineTop(std::size_t(lines), -1000000);
        int previous = 0;
        for (int i = 0; i < n; ++i) {
            rt->SetCaretPosition(i);
            int line = rt->CaretLine();
            ASSERT_GE(line, previous);
            ASSERT_LE(line, previous + 1);
            QRect r = rt->CharRect(i, false);
            if (lineTop[std::size_t(line)] == -1000000) lineTop[std::size_t(line)] = r.top();
            ASSERT_EQ(r.top(), lineTop[std::size_t(line)]) << "character " << i;
            previous = line;
        }
        EXPECT_EQ(previous, lines - 1);
        int first = rt->FirstVisibleLine(), last = rt->LastVisibleLine();
        int h = Viewport()->height();
        int lineHeight = lineTop[1] - lineTop[0];
        EXPECT_GE(lineTop[std::size_t(first)], 0);
        EXPECT_LT(lineTop[std::size_t(first)], lineHeight);
        EXPECT_LE(lineTop[std::size_t(last)] + lineHeight, h + 1);
        if (last + 1 < lines) {
            EXPECT_GT(lineTop[std::size_t(last) + 1] + lineHeight, h + 1);
        }
        // What is drawn: one band of ink for every visible line (and one for each line cut by
        // an edge), one of them starting where the first visible line's characters are.
        const QImage shot = Viewport()->grab().toImage();
        // The right edge is the scroll bar's room, which the text never reaches.
        const QColor paper = shot.pixelColor(shot.width() - 1, 0);
        std::vector<int> bandTops;
        bool inInk = false;
        for (int y = 0; y < shot.height(); ++y) {
            bool ink = false;
            for (int x = 0; x < shot.width() && !ink; ++x) ink = shot.pixelColor(x, y) != paper;
            if (ink && !inInk) bandTops.push_back(y);
            inInk = ink;
        }
        const int bands = int(bandTops.size());
        EXPECT_GE(bands, last - first + 1);
        EXPECT_LE(bands, last - first + 3);
        const int top = lineTop[std::size_t(first)];
        EXPECT_TRUE(std::any_of(bandTops.begin(), bandTops.end(),
                                [&](int y) { return y >= top && y < top + lineHeight; }));
    };
    check("at the top");
    int wide = rt->LineCount();
    EXPECT_GT(wide, 12);

    rt->LineScroll(5);
    EXPECT_EQ(rt->FirstVisibleLine(), 5);
    check("scrolled by 5");

    Place(200, 90);
    check("after a resize");
    EXPECT_GT(rt->LineCount(), wide);

    // Showing the scroll bar keeps the numbering.
    int narrow = rt->LineCount();
    rt->SetScrollBarOn(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(rt->LineCount(), narrow);
    check("with the scroll bar");

    rt->LineScroll(std::int16_t(rt->LineCount() - rt->FirstVisibleLine()));
    EXPECT_EQ(rt->LastVisibleLine(), rt->LineCount() - 1);
    check("at the end");
    rt->LineScroll(std::int16_t(-rt->LastVisibleLine()));
    EXPECT_EQ(rt->FirstVisibleLine(), 0);
}

TEST_F(RichText, AScrolledLineOnTopShowsNothingOfTheLineAboveInTheMargin) {
    std::string rtf = "{\\rtf1\\fs24 ";
    for (int i = 0; i < 12; ++i) rtf += "Turn " + std::to_string(i) + " gypsy jig\\par ";
    rt->SetRichText(rtf + "}");
    // Highlighted throughout, so that any part of a line drawn is plainly not paper.
    rt->Hilight(0, rt->TextLength());
    const auto marginRowsArePaper = [&] {
        const QImage shot = Viewport()->grab().toImage();
        const QColor paper = shot.pixelColor(shot.width() - 1, 0);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (shot.pixelColor(x, y) != paper) return false;
        return true;
    };
    EXPECT_TRUE(marginRowsArePaper()) << "at the top";
    for (int by : {1, 5}) {
        rt->LineScroll(std::int16_t(by));
        QCoreApplication::processEvents();
        EXPECT_TRUE(marginRowsArePaper()) << "first line " << rt->FirstVisibleLine();
    }
}

// The See-All boxes are filled and paged while their bar is hidden: the layout must not wait
// for the widget to be shown.
TEST_F(RichText, LinesOfAHiddenControlMatchTheShownOne) {
    std::string rtf = "{\\rtf1\\fs24 ";
    for (int i = 0; i < 10; ++i) rtf += "A sentence long enough to wrap in a narrow box\\par ";
    rtf += "end}";
    QWidget hiddenHost;
    hiddenHost.resize(640, 480);
    QtRichText hidden(platform, &hiddenHost, "rtfTextBox(0)");
    for (QtRichText* c : {rt.get(), &hidden}) {
        c->SetWidth(180 * platform.TwipsPerPixelX());
        c->SetHeight(100 * platform.TwipsPerPixelY());
        c->SetRichText(rtf);
    }
    QCoreApplication::processEvents();
    ASSERT_FALSE(hidden.Widget()->isVisible());
    EXPECT_EQ(hidden.LineCount(), rt->LineCount());
    EXPECT_EQ(hidden.LastVisibleLine(), rt->LastVisibleLine());
    hidden.LineScroll(4);
    rt->LineScroll(4);
    EXPECT_EQ(hidden.FirstVisibleLine(), 4);
    EXPECT_EQ(hidden.LastVisibleLine(), rt->LastVisibleLine());
    hidden.SetCaretPosition(hidden.TextLength());
    rt->SetCaretPosition(rt->TextLength());
    EXPECT_EQ(hidden.CaretLine(), rt->CaretLine());
    EXPECT_EQ(hidden.CaretLine(), hidden.LineCount() - 1);
}

TEST_F(RichText, BackgroundPictureIsDrawnBehindTheText) {
    rt->SetRichText("{\\rtf1 Hello}");
    std::vector<std::uint32_t> pixels(300 * 120, 0xFF2040C0u);
    rt->SetBackgroundPicture(std::make_shared<Picture>(300, 120, pixels));
    QImage shot = rt->Widget()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(250, 100), QColor(0x20, 0x40, 0xC0));
    rt->LineScroll(1);
    rt->SetBackgroundPicture(nullptr);
    shot = rt->Widget()->grab().toImage();
    EXPECT_NE(shot.pixelColor(250, 100), QColor(0x20, 0x40, 0xC0));
}

TEST_F(RichText, ClearTextAndProperties) {
    rt->SetRichText("{\\rtf1 Hello}");
    rt->ClearText();
    EXPECT_EQ(rt->TextLength(), 0);
    EXPECT_EQ(rt->LineCount(), 1);
    EXPECT_EQ(rt->FirstVisibleLine(), 0);
    EXPECT_EQ(rt->LastVisibleLine(), 0);
    rt->SetCaretPosition(5);
    EXPECT_EQ(rt->CaretLine(), 0);
    EXPECT_EQ(rt->BuilderHint1(), 0);
    EXPECT_EQ(rt->BuilderHint2(), 0);
    EXPECT_NE(rt->hWnd(), 0u);
    EXPECT_EQ(platform.WidgetOf(rt->hWnd()), rt->Widget());
    rt->SetTextPropertyA(1);
    rt->SetTextPropertyB(0);
    rt->SetTextPropertyA(0);
    EXPECT_EQ(rt->TextPropertyA(), 0);
    rt->SetVisible(false);
    EXPECT_FALSE(rt->Visible());
    EXPECT_TRUE(rt->Widget()->isHidden());
    EXPECT_EQ(rt->Widget()->geometry(), QRect(10, 10, 300, 120));
    // The link cursor is set on the view; the control must not hide it under its own.
    EXPECT_FALSE(Viewport()->testAttribute(Qt::WA_SetCursor));
    EXPECT_FALSE(rt->Widget()->testAttribute(Qt::WA_SetCursor));
}

// The colours drawn over a line's characters [from, to) (their rectangles, a pixel in from
// each side so that a neighbour's antialiasing does not count).
std::set<QRgb> ColoursOver(QtRichText& rt, std::int32_t from, std::int32_t to) {
    QRect area;
    for (std::int32_t i = from; i < to; ++i) area |= rt.CharRect(i);
    area.adjust(1, 0, -1, 0);
    QWidget* vp = qobject_cast<QAbstractScrollArea*>(rt.Widget())->viewport();
    const QImage shot = vp->grab().toImage();
    std::set<QRgb> colours;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) colours.insert(shot.pixel(x, y));
    return colours;
}

// Hidden text is drawn as bars, on a plain line and on one that QTextLayout lays out (a tab),
// highlighted or not, and the layout, the places and the links stay.
TEST_F(RichText, HiddenTextIsDrawnAsBarsAndKeepsTheLayoutAndTheLinks) {
    rt->SetRichText("{\\rtf1 Good morning!\\par How are you?\\par Tab\\tab here.}");
    const std::pair<std::int32_t, std::int32_t> lines[] = {{14, 26}, {27, 36}};
    rt->AddLink(14, 26, 1, 5);
    const std::int32_t count = rt->LineCount();
    std::vector<QRect> places;
    for (std::int32_t i = 0; i < rt->TextLength(); ++i) places.push_back(rt->CharRect(i));
    const QPalette& pal = Viewport()->palette();
    const QRgb base = pal.color(QPalette::Active, QPalette::Base).rgb();
    for (const auto& [from, to] : lines)
        ASSERT_GT(ColoursOver(*rt, from, to).size(), 2u) << "text is drawn at " << from;

    for (const auto& [from, to] : lines) rt->HideText(from, to);
    EXPECT_TRUE(rt->TextHidden(14));
    EXPECT_FALSE(rt->TextHidden(13));
    for (const auto& [from, to] : lines) {
        const std::set<QRgb> drawn = ColoursOver(*rt, from, to);
        // The background and one bar colour: not a pixel of a letter.
        EXPECT_EQ(drawn.size(), 2u) << "hidden at " << from;
        EXPECT_TRUE(drawn.count(base)) << "hidden at " << from;
    }
    EXPECT_GT(ColoursOver(*rt, 0, 13).size(), 2u) << "the first line is still drawn";
    rt->Hilight(14, 36);
    const QRgb back = pal.color(QPalette::Active, QPalette::Highlight).rgb();
    const QRgb fore = pal.color(QPalette::Active, QPalette::HighlightedText).rgb();
    for (const auto& [from, to] : lines)
        EXPECT_EQ(ColoursOver(*rt, from, to), (std::set<QRgb>{back, fore})) << "lit at " << from;

    EXPECT_EQ(rt->LineCount(), count);
    for (std::int32_t i = 0; i < rt->TextLength(); ++i)
        EXPECT_EQ(rt->CharRect(i), places[std::size_t(i)]) << i;
    // The hidden link still takes a click.
    const QPoint at = rt->CharRect(16).center();
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, at);
    ASSERT_FALSE(events.got.empty());
    EXPECT_EQ(events.got.back().kind, "click");
    EXPECT_EQ(events.got.back().userId, 5);

    // Shown again, partly and then wholly; a new text has nothing hidden.
    rt->ClearHilights();
    rt->ShowText(14, 20);
    EXPECT_FALSE(rt->TextHidden(15));
    EXPECT_TRUE(rt->TextHidden(21));
    rt->ShowText(0, rt->TextLength());
    for (const auto& [from, to] : lines) EXPECT_GT(ColoursOver(*rt, from, to).size(), 2u);
    rt->HideText(0, 5);
    rt->SetRichText("{\\rtf1 Good morning!}");
    EXPECT_FALSE(rt->TextHidden(0));
}

}  // namespace
}  // namespace orvane
