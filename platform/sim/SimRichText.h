// A rich-text view with a fixed layout model, so that tests know where every line falls.
//
// Text: the plain text of the loaded RTF as ReadRtf gives it (code points, a paragraph ending
// in one '\n'); character indexes count from 0.
//
// Layout, recomputed whenever the text, the width or the platform's twips per pixel change.
// Each character is measured in its own run's size (paragraph marks are no text: their size
// counts for nothing; a text without runs is 10 pt):
//   font_px   = points * 4 / 3;
//   width_px  = Width() / TwipsPerPixelX, height_px = Height() / TwipsPerPixelY;
//   a character is 0.6 * font_px wide; a line holds the characters whose widths add up to at
//   most width_px (at least one); each paragraph is wrapped by words: a line ends after the
//   last space that still fits (the space just past the last character that fits counts as
//   fitting), or is cut where the characters stop fitting when a word is longer; a paragraph
//   end also ends its line, and an empty paragraph (or an empty text) is one line. Text of one
//   size holds C = max(1, floor(width_px / (0.6 * font_px))) characters a line;
//   a line is 1.2 * font_px high, font_px of its largest character (an empty line: of the
//   character before it); visible lines V: the lines from FirstVisibleLine whose heights add
//   up to at most height_px (at least one; past the text's end lines are as high as its last).
//   Text of one size shows V = max(1, floor(height_px / line_px)).
// CaretLine is the line holding the caret (the caret at the end of the text is on the last
// line). FirstVisibleLine is the scroll position: it changes only by LineScroll (clamped to
// [0, LineCount - 1]) and goes to 0 when a text is loaded; LastVisibleLine = min(first + V - 1,
// LineCount - 1). Nothing scrolls by itself (not FindText, not the caret).
//
// FindText searches code points, case-sensitive, for a match lying within [start, end]
// (clamped to the text); an empty search text finds nothing. A match is selected. Setting the
// caret collapses the selection to it.
//
// Hidden text changes nothing of the above; the control's record of what it draws is
// ShownText, where each hidden character is a '_'.
#pragma once

#include <future>
#include <unordered_map>
#include <utility>
#include <vector>

#include "SimControl.h"
#include "controls/RangeSet.h"
#include "controls/RichTextControl.h"
#include "richtext/CodeText.h"

namespace orvane {

class SimRichText : public SimPlaced<RichTextControl> {
  public:
    struct Range {  // [start, end)
        std::int32_t start = 0, end = 0;
        bool operator==(const Range&) const = default;
    };
    struct Link {
        std::int32_t start = 0, end = 0;
        std::int16_t type = 0;
        std::int32_t userId = 0;
    };

    SimRichText(SimControlSet& set, const std::string& name);
    ~SimRichText() override;

    // ---- Test drivers: the pointer enters, leaves or clicks the first link with this user id
    // (of any type, or of `type` when it is not -1). False when there is no such link or the
    // control is hidden.
    bool ClickLink(std::int32_t userId, std::int16_t button = 1, std::int16_t type = -1);
    bool EnterLink(std::int32_t userId, std::int16_t type = -1);
    bool LeaveLink(std::int32_t userId, std::int16_t type = -1);

    // ---- State.
    std::string PlainText() const;                                      // UTF-8
    std::string TextRange(std::int32_t start, std::int32_t end) const;  // [start, end), UTF-8
    std::u32string Characters() const {
        Ready();
        return text_.Wide();
    }
    const std::vector<Range>& Highlights() const { return highlights_; }
    // The hidden ranges, in order, merged where they meet.
    std::vector<Range> Hidden() const;
    // What the control draws: the plain text (UTF-8) with every hidden character but a
    // paragraph end drawn as '_'.
    std::string ShownText() const;
    const std::vector<Link>& Links() const { return links_; }
    std::int32_t Caret() const { return caret_; }
    PicturePtr BackgroundPicture() const { return background_; }
    bool ScrollBarOn() const { return scrollBar_; }
    Colour RolloverColor() const { return rollover_; }
    std::int32_t TextPropertyA() const { return propA_; }
    std::int32_t TextPropertyB() const { return propB_; }
    std::int32_t TextPropertyC() const { return propC_; }
    // The layout model's numbers. FontPoints: the largest size of the text's characters;
    // CharsPerLine: how many characters of that size a line holds.
    double FontPoints() const {
        Ready();
        return points_;
    }
    std::int32_t CharsPerLine() const;
    std::int32_t VisibleLines() const;
    std::int32_t LineOf(std::int32_t index) const;
    std::int32_t LineStart(std::int32_t line) const;  // first character of a line

    // ---- RichTextControl.
    void SetEvents(Events* events) override { events_ = events; }
    bool Visible() const override { return visible_; }
    void SetVisible(bool on) override;
    void SetRolloverColor(Colour c) override;
    void SetTextPropertyA(std::int32_t v) override;
    void SetTextPropertyB(std::int32_t v) override;
    void SetTextPropertyC(std::int32_t v) override;
    void SetBackgroundPicture(PicturePtr picture) override;
    void SetScrollBarOn(bool on) override;
    WindowHandle hWnd() const override { return hWnd_; }
    std::int16_t BuilderHint1() const override { return 0; }
    std::int16_t BuilderHint2() const override { return 0; }
    void SetRichText(const std::string& rtf) override;
    void SetRichText(std::string&& rtf) override;
    void ClearText() override;
    std::int32_t TextLength() const override {
        Ready();
        return std::int32_t(text_.size());
    }
    std::int32_t FindText(std::int32_t& start, std::int32_t end, std::int32_t options,
                          const std::string& text) override;
    std::int32_t SelectionStart() const override { return selStart_; }
    std::int32_t SelectionEnd() const override { return selEnd_; }
    void SetCaretPosition(std::int32_t index) override;
    std::int32_t CaretLine() const override { return LineOf(caret_); }
    std::int32_t FirstVisibleLine() const override { return first_; }
    std::int32_t LastVisibleLine() const override;
    std::int32_t LineCount() const override;
    void LineScroll(std::int16_t count) override;
    void Hilight(std::int32_t start, std::int32_t end) override;
    void Unhilight(std::int32_t start, std::int32_t end, std::int32_t flag) override;
    void ClearHilights() override;
    void HideText(std::int32_t start, std::int32_t end) override;
    void ShowText(std::int32_t start, std::int32_t end) override;
    bool TextHidden(std::int32_t index) const override { return hidden_.Contains(index); }
    void AddLink(std::int32_t start, std::int32_t end, std::int16_t linkType,
                 std::int32_t userId) override;
    void RemoveLinks(std::int16_t linkType, std::int32_t userId) override;

  private:
    struct SizeRun {
        std::int32_t start;
        int halfPoints;
    };
    // What an RTF text gives the control: its characters and their sizes.
    struct Body {
        CodeText text;
        double points = 10;
        std::vector<SizeRun> sizes;  // empty when every character is `points` high
    };
    static Body Read(std::string rtf);  // the text dropped once read
    // Takes the text a reader thread made, if one is being made.
    void Ready() const {
        if (pending_.valid()) Take();
    }
    void Take() const;
    void Load(Body body) const;
    void Reset();  // what a new text clears: highlights, hidden text, links, caret, scroll
    // Texts up to this size are read at once: a thread costs more than they do.
    static constexpr std::size_t kReadAtOnce = 16 * 1024;
    const Link* FindLink(std::int32_t userId, std::int16_t type) const;
    double WidthPx() const;
    // The run the character at index lies in (the first run for an index before them all; the
    // end when there are no runs).
    std::vector<SizeRun>::const_iterator RunAt(std::int32_t index) const;
    // The size in half-points of the character at index (of the run it lies in).
    int HalfPointsAt(std::int32_t index) const;
    // The first character from pos that does not fit on a line starting at pos (paraEnd when
    // the rest of the paragraph fits), for text of mixed sizes.
    std::int32_t FitEnd(std::int32_t pos, std::int32_t paraEnd, double budget) const;
    // The size in half-points that sets a line's height.
    int LineHalfPoints(std::int32_t line) const;
    const std::vector<std::int32_t>& Lines() const;  // start of every line, recomputed as needed
    // The line starts through the first one after index (or to the text's end).
    const std::vector<std::int32_t>& LinesThrough(std::int32_t index) const;

    Events* events_ = nullptr;
    WindowHandle hWnd_ = 0;
    bool visible_ = true, scrollBar_ = false;
    Colour rollover_ = 0;
    std::int32_t propA_ = 0, propB_ = 0, propC_ = 0;
    PicturePtr background_;
    // A long text is read on a thread of its own, as the real controls read theirs, so that a
    // lesson's texts are read while the next one is made; the first use of the text (or its
    // sizes) waits for it. Nothing but the text waits: what the control answers never depends
    // on the thread's timing. The text's members are filled in by Ready, hence mutable.
    mutable std::future<Body> pending_;
    mutable CodeText text_;
    mutable double points_ = 10;
    // From each start on, in text order; empty: all points_.
    mutable std::vector<SizeRun> sizes_;
    mutable bool uniform_ = true;      // every character is points_ high
    mutable std::size_t runHint_ = 0;  // the run RunAt found last
    std::u32string needle_;            // FindText's, kept from one search to the next
    std::int32_t selStart_ = 0, selEnd_ = 0, caret_ = 0, first_ = 0;
    std::vector<Range> highlights_;
    RangeSet hidden_;
    std::vector<Link> links_;
    // Where each user id's links are in links_, in order; rebuilt at the first driver use after
    // links went, kept up by AddLink in between.
    mutable std::unordered_map<std::int32_t, std::vector<std::size_t>> linksByUser_;
    mutable bool linksByUserValid_ = false;

    struct LayoutKey {
        std::uint64_t version = 0;
        std::int32_t chars = 0;
        double widthPx = 0;
        bool operator==(const LayoutKey&) const = default;
    };
    std::uint64_t version_ = 1;
    mutable LayoutKey layoutKey_;
    mutable std::vector<std::int32_t> lines_;  // laid out through the paragraph before layoutPos_
    mutable std::int32_t layoutPos_ = 0;
    mutable bool laidOut_ = false;             // lines_ holds every line
    mutable std::vector<int> lineHalfPoints_;  // per line of lines_, 0 until measured
    mutable std::size_t lastLine_ = 0;  // the line LineOf found last, where its next search starts
};

}  // namespace orvane
