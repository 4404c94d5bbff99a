// The rich-text control on QTextBrowser, fed by our RTF reader.
//
// Read-only: the learner scrolls and clicks links, never edits or selects. The selection that
// FindText and SetCaretPosition make is the control's own: the widget never draws it and never
// scrolls to it, and a new text opens at its top. Character indexes
// are code points of the reader's plain text (one character per paragraph end) and are mapped
// to QTextDocument positions, which count UTF-16 units. Line numbers are the display lines of
// the real layout over all paragraphs. The text always wraps at the width it would have with
// the vertical scroll bar shown, so ScrollBarOn never changes the line numbering.
//
// Visible lines: FirstVisibleLine and LastVisibleLine are the first and the last line shown in
// full (the last never less than the first; a line cut by the viewport's top edge, after the
// learner scrolled by pixels or at the end of the scroll range, does not count). LineScroll
// puts the target line at the top, as far as the scroll bar's range allows.
//
// Highlights are ranges drawn in the palette's highlight colours over the text (extra
// selections; the document is not changed), kept by the rule of controls/Highlights.h.
//
// Links: the pointer over the viewport is tracked; LinkEnter/LinkLeave are raised when it moves
// onto or off a link's characters (the link under the pointer is drawn in RolloverColor), and
// LinkClick (button 1 left, 2 right, 4 middle) when a button is pressed and released on the
// same link. Where links overlap, the one added first wins. Events are raised from the widget's
// mouse events; removing links or replacing the text drops the pointer's link without
// LinkLeave.
//
// The background picture (the piece of wallpaper under the control) is drawn at the control's
// top-left corner behind the text and does not scroll.
#pragma once

#include <QRect>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "controls/RichTextControl.h"

class QWidget;

namespace orvane {

class QtPlatform;

class QtRichText : public RichTextControl {
  public:
    // parent: the container bar's widget. The control's widget is a child of it, registered
    // with the platform (class "RichTextBox", the control's name as title) for hWnd.
    QtRichText(QtPlatform& platform, QWidget* parent, const std::string& name);
    ~QtRichText() override;
    // The QTextBrowser.
    QWidget* Widget() const;

    void SetEvents(Events* events) override;
    float Top() const override;
    float Left() const override;
    float Width() const override;
    float Height() const override;
    void SetTop(float v) override;
    void SetLeft(float v) override;
    void SetWidth(float v) override;
    void SetHeight(float v) override;
    bool Visible() const override;
    void SetVisible(bool on) override;
    void SetRolloverColor(Colour c) override;
    // Recorded only (they mean nothing to this control).
    void SetTextPropertyA(std::int32_t v) override;
    void SetTextPropertyB(std::int32_t v) override;
    void SetTextPropertyC(std::int32_t v) override;
    void SetBackgroundPicture(PicturePtr picture) override;
    void SetScrollBarOn(bool on) override;
    WindowHandle hWnd() const override;
    std::int16_t BuilderHint1() const override;
    std::int16_t BuilderHint2() const override;
    void SetRichText(const std::string& rtf) override;
    // A long text is read on a thread of its own, which takes the string's memory.
    void SetRichText(std::string&& rtf) override;
    void ClearText() override;
    std::int32_t TextLength() const override;
    bool TextReady() const override;
    // Case-sensitive search for the text as a whole; a match must end at or before end. An
    // empty text is never found.
    std::int32_t FindText(std::int32_t& start, std::int32_t end, std::int32_t options,
                          const std::string& text) override;
    std::int32_t SelectionStart() const override;
    std::int32_t SelectionEnd() const override;
    // Collapses the selection to the caret. Does not scroll.
    void SetCaretPosition(std::int32_t index) override;
    std::int32_t CaretLine() const override;
    std::int32_t FirstVisibleLine() const override;
    std::int32_t LastVisibleLine() const override;
    std::int32_t LineCount() const override;
    void LineScroll(std::int16_t count) override;
    void Hilight(std::int32_t start, std::int32_t end) override;
    void Unhilight(std::int32_t start, std::int32_t end, std::int32_t flag) override;
    void ClearHilights() override;
    // Hidden characters are not drawn: each hidden piece of a line is a bar between the text's
    // and the background's colours (in the highlight's text colour on a highlight).
    void HideText(std::int32_t start, std::int32_t end) override;
    void ShowText(std::int32_t start, std::int32_t end) override;
    bool TextHidden(std::int32_t index) const override;
    void AddLink(std::int32_t start, std::int32_t end, std::int16_t linkType,
                 std::int32_t userId) override;
    void RemoveLinks(std::int16_t linkType, std::int32_t userId) override;

    // For tests and automation: the viewport rectangle of the character at index (empty when
    // its middle is out of sight, unless shownOnly is false), its text, and every range the
    // widget draws in the highlight colours, as character indexes.
    QRect CharRect(std::int32_t index, bool shownOnly = true) const;
    std::u32string PlainText() const;
    std::vector<std::pair<std::int32_t, std::int32_t>> DrawnHighlights() const;

    // The values last written (for tests).
    std::int32_t TextPropertyA() const;
    std::int32_t TextPropertyB() const;
    std::int32_t TextPropertyC() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace orvane
