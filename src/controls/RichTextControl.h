// A rich-text view (the transcript rtfText and the See-All boxes rtfTextBox(0), (1)).
//
// Units: place and size in twips inside the bar. Character indexes count the characters
// (Unicode code points) of the loaded text's plain form from 0, paragraphs ending in one
// character each. Line numbers count display lines (after word wrapping) from 0; CaretLine,
// FirstVisibleLine, LastVisibleLine and LineCount share that numbering.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "controls/Types.h"

namespace orvane {

class RichTextControl {
  public:
    // Raised from the event loop when the pointer enters, leaves or clicks a link made by
    // AddLink; start and end are the link's character range.
    class Events {
      public:
        virtual ~Events() = default;
        virtual void LinkClick(std::int32_t userId, std::int16_t linkType, std::int32_t start,
                               std::int32_t end, std::int16_t button) = 0;
        virtual void LinkEnter(std::int32_t userId, std::int16_t linkType, std::int32_t start,
                               std::int32_t end) = 0;
        virtual void LinkLeave(std::int32_t userId, std::int16_t linkType, std::int32_t start,
                               std::int32_t end) = 0;
    };
    virtual ~RichTextControl() = default;
    virtual void SetEvents(Events* events) = 0;

    virtual float Top() const = 0;
    virtual float Left() const = 0;
    virtual float Width() const = 0;
    virtual float Height() const = 0;
    virtual void SetTop(float v) = 0;
    virtual void SetLeft(float v) = 0;
    virtual void SetWidth(float v) = 0;
    virtual void SetHeight(float v) = 0;
    virtual bool Visible() const = 0;
    virtual void SetVisible(bool on) = 0;

    // Colour of a link under the pointer (24-bit).
    virtual void SetRolloverColor(Colour c) = 0;
    // Three integer properties that the settings set in a fixed order (1, 0, 0, then A = 0);
    // their meaning is the control's.
    virtual void SetTextPropertyA(std::int32_t v) = 0;
    virtual void SetTextPropertyB(std::int32_t v) = 0;
    virtual void SetTextPropertyC(std::int32_t v) = 0;
    // The picture drawn behind the text (may be null: no picture).
    virtual void SetBackgroundPicture(PicturePtr picture) = 0;
    virtual void SetScrollBarOn(bool on) = 0;

    // Values handed to the rich-text builder with the text meant for this control.
    virtual WindowHandle hWnd() const = 0;
    virtual std::int16_t BuilderHint1() const = 0;
    virtual std::int16_t BuilderHint2() const = 0;

    // Replaces the content with an RTF text (8-bit), removing links, highlights and the
    // selection, and scrolling to the top.
    virtual void SetRichText(const std::string& rtf) = 0;
    // The same for a text the caller no longer needs: a control that keeps the RTF (to read it
    // later or elsewhere) takes its memory instead of a copy.
    virtual void SetRichText(std::string&& rtf) {
        SetRichText(static_cast<const std::string&>(rtf));
    }
    virtual void ClearText() = 0;
    virtual std::int32_t TextLength() const = 0;
    // False while the text set last is still being read elsewhere (a control may read a long
    // text on a thread of its own): a question about it then waits until it is read.
    virtual bool TextReady() const { return true; }

    // Searches text (UTF-8) between start and end (inclusive); options is always -1. Returns
    // the index of the match and selects it, or -1 (the selection is then unchanged).
    virtual std::int32_t FindText(std::int32_t& start, std::int32_t end, std::int32_t options,
                                  const std::string& text) = 0;
    // The selection is [SelectionStart, SelectionEnd).
    virtual std::int32_t SelectionStart() const = 0;
    virtual std::int32_t SelectionEnd() const = 0;
    virtual void SetCaretPosition(std::int32_t index) = 0;
    virtual std::int32_t CaretLine() const = 0;

    virtual std::int32_t FirstVisibleLine() const = 0;
    virtual std::int32_t LastVisibleLine() const = 0;
    virtual std::int32_t LineCount() const = 0;
    // Scrolls by count lines (positive: towards the end), within the text.
    virtual void LineScroll(std::int16_t count) = 0;

    // Highlights are drawn over the text without changing it; several may be shown at once.
    // Ranges are cut to the text. Unhilight removes every highlight with exactly that range;
    // when there is none, it clears that range's characters from the highlights overlapping
    // it (controls/Highlights.h). flag is always 0.
    virtual void Hilight(std::int32_t start, std::int32_t end) = 0;
    virtual void Unhilight(std::int32_t start, std::int32_t end, std::int32_t flag) = 0;
    virtual void ClearHilights() = 0;

    // Hidden text: the characters of [start, end) (clamped to the text) are drawn blank, with
    // at most a neutral bar where they would be, and nothing else changes: the layout, the line
    // numbers, the visible lines, FindText, the selection and the links' places stay as they
    // are. A highlight over hidden text is drawn as its background alone, without the
    // characters; a link in it still takes the pointer and its clicks and raises its events.
    // HideText adds to what is hidden, ShowText takes characters away from it (ranges may
    // overlap or cut hidden ones); a new or cleared text has nothing hidden.
    virtual void HideText(std::int32_t start, std::int32_t end) = 0;
    virtual void ShowText(std::int32_t start, std::int32_t end) = 0;
    virtual bool TextHidden(std::int32_t index) const = 0;

    // Links: [start, end) with a type and a user id reported by the link events.
    virtual void AddLink(std::int32_t start, std::int32_t end, std::int16_t linkType,
                         std::int32_t userId) = 0;
    // Removes the links of a type with that user id (-1: every link of the type).
    virtual void RemoveLinks(std::int16_t linkType, std::int32_t userId) = 0;
};

// Scrolls by any number of lines (positive: towards the end) with one LineScroll, or as many
// as a 16-bit count needs; stops early once the control no longer moves (at an end of the text).
inline void ScrollLines(RichTextControl& control, std::int32_t lines) {
    constexpr std::int32_t kStep = INT16_MAX;
    for (;;) {
        const std::int32_t step = std::clamp(lines, -kStep, kStep);
        if (step == lines) {
            control.LineScroll(std::int16_t(step));
            return;
        }
        const std::int32_t before = control.FirstVisibleLine();
        control.LineScroll(std::int16_t(step));
        lines -= step;
        if (control.FirstVisibleLine() == before) return;
    }
}

}  // namespace orvane
