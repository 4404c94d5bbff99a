// A tiny rich-text stand-in for the locating and paging tests: the "rich text" is plain text
// with one line per paragraph, so each test chooses its line numbers exactly.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "controls/Platform.h"
#include "controls/RichTextBuilder.h"
#include "controls/RichTextControl.h"

namespace orvane::testing {

// Writes the actor (plus the separator when switched on), then each line, one a line, with
// colour markers removed. Keeps every call.
class FakeBuilder : public RichTextBuilder {
  public:
    // Holds copies of the turns and the separator, so a record stays as it was at the time of the
    // call even if the caller changes its style later.
    struct Call {
        WindowHandle hWnd;
        std::vector<TurnText> turns;
        std::string separator;
        std::int16_t useSeperator;
    };
    std::string CreateRTFText(WindowHandle hWnd, std::int16_t, std::int16_t,
                              const std::vector<TurnText>& turns, TextStyle& style,
                              std::int16_t& useSeperator) override {
        calls.push_back({hWnd, turns, style.SeperatorChar, useSeperator});
        std::string text;
        for (const TurnText& turn : turns) {
            text += Plain(turn.Actor);
            if (useSeperator) text += Plain(style.SeperatorChar);
            // Every line ends in a break, the last included, because LineCount counts breaks.
            text += '\n';
            for (const std::string& line : turn.Lines) text += Plain(line) + '\n';
        }
        return text;
    }
    // Opening markers go first, from "\cf(" through the next ')', then each closing "\cf0". For
    // "\cf(1)Hi\cf0" the first loop erases 6 characters and leaves "Hi\cf0", and the second erases
    // 4 and leaves "Hi".
    static std::string Plain(std::string text) {
        for (std::size_t at; (at = text.find("\\cf(")) != std::string::npos;)
            text.erase(at, text.find(')', at) + 1 - at);
        for (std::size_t at; (at = text.find("\\cf0")) != std::string::npos;) text.erase(at, 4);
        return text;
    }
    std::vector<Call> calls;
};

// Positions are byte offsets into `text` and lines count from 0. To find the line of a phrase,
// call FindText, pass SelectionStart or SelectionEnd to SetCaretPosition, then read CaretLine.
class FakeRichText : public RichTextControl {
  public:
    FakeRichText(WindowHandle handle, int visibleLines) : handle_(handle), visible_(visibleLines) {}

    struct Link {
        std::int32_t start, end, userId;
    };
    std::vector<Link> links;
    // Keeps the counts asked for, even where LineScroll stops short at the first or last line.
    std::vector<std::int16_t> scrolls;
    std::string text;

    void SetEvents(Events*) override {}
    float Top() const override { return 0; }
    float Left() const override { return 0; }
    float Width() const override { return 0; }
    float Height() const override { return 0; }
    void SetTop(float) override {}
    void SetLeft(float) override {}
    void SetWidth(float) override {}
    void SetHeight(float) override {}
    bool Visible() const override { return true; }
    void SetVisible(bool) override {}
    void SetRolloverColor(Colour) override {}
    void SetTextPropertyA(std::int32_t) override {}
    void SetTextPropertyB(std::int32_t) override {}
    void SetTextPropertyC(std::int32_t) override {}
    void SetBackgroundPicture(PicturePtr) override {}
    void SetScrollBarOn(bool) override {}
    WindowHandle hWnd() const override { return handle_; }
    std::int16_t BuilderHint1() const override { return 0; }
    std::int16_t BuilderHint2() const override { return 0; }
    // New text drops the links and returns to the top, but the caret and selection keep their old
    // values. Set the caret again before asking for CaretLine, since it must lie within the text.
    void SetRichText(const std::string& rtf) override {
        text = rtf;
        links.clear();
        first_ = 0;
    }
    void ClearText() override { SetRichText({}); }
    std::int32_t TextLength() const override { return std::int32_t(text.size()); }
    std::int32_t FindText(std::int32_t& start, std::int32_t end, std::int32_t,
                          const std::string& what) override {
        std::size_t at = text.find(what, std::size_t(std::max(start, 0)));
        // `end` is the last index a match may cover: in "Hi Ben", "Ben" covers 3 to 5, so end 5
        // finds it and end 4 gives -1. Checking the first match is enough, as later ones end
        // further on. A failed search leaves the old selection in place.
        if (at == std::string::npos || std::int32_t(at + what.size()) > end + 1) return -1;
        selStart_ = std::int32_t(at);
        selEnd_ = std::int32_t(at + what.size());
        return selStart_;
    }
    std::int32_t SelectionStart() const override { return selStart_; }
    std::int32_t SelectionEnd() const override { return selEnd_; }
    void SetCaretPosition(std::int32_t index) override { caret_ = index; }
    std::int32_t CaretLine() const override {
        return std::int32_t(std::count(text.begin(), text.begin() + caret_, '\n'));
    }
    std::int32_t FirstVisibleLine() const override { return first_; }
    std::int32_t LastVisibleLine() const override {
        // Short text ends before the window does: with 10 visible lines and 3 lines of text this
        // is min(9, 2) = 2. Empty text gives 0, not -1.
        return std::min(first_ + visible_ - 1, std::max(LineCount() - 1, 0));
    }
    std::int32_t LineCount() const override {
        return std::int32_t(std::count(text.begin(), text.end(), '\n'));
    }
    void LineScroll(std::int16_t count) override {
        scrolls.push_back(count);
        first_ = std::clamp(first_ + count, 0, std::max(LineCount() - 1, 0));
    }
    void Hilight(std::int32_t, std::int32_t) override {}
    void Unhilight(std::int32_t, std::int32_t, std::int32_t) override {}
    void ClearHilights() override {}
    void HideText(std::int32_t, std::int32_t) override {}
    void ShowText(std::int32_t, std::int32_t) override {}
    bool TextHidden(std::int32_t) const override { return false; }
    void AddLink(std::int32_t start, std::int32_t end, std::int16_t, std::int32_t userId) override {
        links.push_back({start, end, userId});
    }
    // Does nothing, so links go only when the text is replaced.
    void RemoveLinks(std::int16_t, std::int32_t) override {}

  private:
    WindowHandle handle_;
    int visible_;
    std::int32_t first_ = 0, caret_ = 0, selStart_ = -1, selEnd_ = 0;
};

// Counts PumpEvents calls; everything else is unused by the lesson's locating and paging.
class CountingPlatform : public Platform {
  public:
    int pumps = 0;
    void PumpEvents(bool) override { ++pumps; }
    // The callback is dropped and no timer made, so nothing timed runs in these tests.
    std::unique_ptr<Timer> CreateTimer(std::function<void()>) override { return nullptr; }
    // 15 twips a pixel is the usual 96 dots per inch, as an inch has 1440 twips.
    float TwipsPerPixelX() const override { return 15; }
    float TwipsPerPixelY() const override { return 15; }
    WindowHandle FindWindowEx(WindowHandle, WindowHandle, const std::string&,
                              const std::string&) override {
        return 0;
    }
    WindowHandle SetParent(WindowHandle, WindowHandle) override { return 0; }
    std::int32_t GetWindowLong(WindowHandle, std::int32_t) override { return 0; }
    std::int32_t SetWindowLong(WindowHandle, std::int32_t, std::int32_t) override { return 0; }
    CursorHandle LoadCursor(int) override { return 0; }
    CursorHandle LoadCursorFromFile(const std::string&) override { return 0; }
    CursorHandle SetCursor(CursorHandle) override { return 0; }
    void SetPointer(int, PicturePtr) override {}
    int PointerKind() const override { return 0; }
    PicturePtr LoadPicture(const std::string&) override { return nullptr; }
    void MessageBox(const std::string&) override {}
    int CreateGuid(Guid&) override { return 1; }
    bool DeleteFile(const std::string&) override { return false; }
};

}  // namespace orvane::testing
