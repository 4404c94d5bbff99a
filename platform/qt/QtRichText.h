// The rich-text control on QTextBrowser, fed by our RTF reader.
#pragma once

#include <memory>
#include <string>

#include "controls/RichTextControl.h"

class QWidget;

namespace orvane {

class QtPlatform;

class QtRichText : public RichTextControl {
public:
    // parent: the container bar's widget. The control's widget is a child of it.
    QtRichText(QtPlatform& platform, QWidget* parent, const std::string& name);
    ~QtRichText() override;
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
    void SetTextPropertyA(std::int32_t v) override;
    void SetTextPropertyB(std::int32_t v) override;
    void SetTextPropertyC(std::int32_t v) override;
    void SetBackgroundPicture(PicturePtr picture) override;
    void SetScrollBarOn(bool on) override;
    WindowHandle hWnd() const override;
    std::int16_t BuilderHint1() const override;
    std::int16_t BuilderHint2() const override;
    void SetRichText(const std::string& rtf) override;
    void ClearText() override;
    std::int32_t TextLength() const override;
    std::int32_t FindText(std::int32_t& start, std::int32_t end, std::int32_t options,
                          const std::string& text) override;
    std::int32_t SelectionStart() const override;
    std::int32_t SelectionEnd() const override;
    void SetCaretPosition(std::int32_t index) override;
    std::int32_t CaretLine() const override;
    std::int32_t FirstVisibleLine() const override;
    std::int32_t LastVisibleLine() const override;
    std::int32_t LineCount() const override;
    void LineScroll(std::int16_t count) override;
    void Hilight(std::int32_t start, std::int32_t end) override;
    void Unhilight(std::int32_t start, std::int32_t end, std::int32_t flag) override;
    void ClearHilights() override;
    void AddLink(std::int32_t start, std::int32_t end, std::int16_t linkType,
                 std::int32_t userId) override;
    void RemoveLinks(std::int16_t linkType, std::int32_t userId) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace orvane
