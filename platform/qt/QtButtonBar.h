// A bar of bitmap buttons on a QWidget, child of the view's widget. The bar's place is in the
// view's pixels; buttons and free labels are placed in the bar's own units, which are pixels.
// frmPavo and frmPavoSeeAll also hold child controls (children of Widget()).
//
// Button types (the first field of a description):
//   109 (default, also when the field is empty): the bitmap holds four equal frames side by side,
//       left to right: normal, pressed, hover, disabled; the button is one frame in size.
//   101 and any other number: one frame for every look; pressed is drawn 1 px down and right,
//       disabled greyed.
// A button whose bitmap cannot be read is drawn as a plain 75 x 23 px panel showing its label
// (or its name).
//
// Focus. At most one button of a bar has the focus at a time. It moves to a button when the
// pointer enters it (hidden buttons excepted; a disabled one counts, so the view can decide
// what its pointer does) and when the keyboard reaches it (Tab and Shift+Tab step through the
// enabled buttons in the order they were added, then leave the bar); it leaves when the
// pointer leaves the button and the bar does not hold the keyboard focus, when another button
// takes it, or when the bar loses the keyboard focus. Each move raises ButtonLostFocus for the
// old button, then ButtonGotFocus for the new one. The focused button shows its hover look.
// ButtonPress: a left click released over the button it began on, or Space or Enter on the
// focused button; enabled buttons only. Events come from the event loop; buttonIndex is the
// button's place on the bar counted from 1.
//
// Tooltips: ShowToolTips turns them on; the colours and font apply to this bar's tips (the
// shadow colour is kept: Qt draws tooltips without one); ToolTipTime is how long, in ms, a tip
// stays up (0: Qt's default).
#pragma once

#include <QRect>
#include <memory>
#include <string>

#include "controls/ButtonBarControl.h"

class QWidget;

namespace orvane {

class QtPlatform;

class QtButtonBar : public ButtonBarControl {
  public:
    QtButtonBar(QtPlatform& platform, QWidget* view, const std::string& name);
    ~QtButtonBar() override;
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
    void ZOrder(std::int32_t position) override;
    void SetBitmapPath(const std::string& folder) override;
    std::string BitmapPath() const override;
    void SetBackgroundFile(const std::string& file) override;
    void SetBackground(PicturePtr picture, std::int16_t viewWidth, std::int16_t viewHeight,
                       std::int16_t barLeft, std::int16_t barTop, std::int16_t mode) override;
    void BeginBarSetup(const std::string& barName) override;
    void AddButton(const std::string& name, const std::string& description) override;
    void CompleteBarSetup() override;
    void EndBarSetup(const std::string& barName) override;
    void LoadScript(const std::string& path) override;
    void SetButtonState(const std::string& name, std::int16_t state, bool redraw) override;
    std::int16_t GetButtonState(const std::string& name) const override;
    void SetButtonToolTip(const std::string& name, const std::string& text) override;
    void SetShowToolTips(bool on) override;
    void SetToolTipForeColor(Colour c) override;
    void SetToolTipBackColor(Colour c) override;
    void SetToolTipShadowColor(Colour c) override;
    void SetToolTipTime(float ms) override;
    void SetToolTipFontSize(float points) override;
    void SetToolTipFontBold(bool on) override;
    void SetLabelAlignHorz(float v) override;
    void SetLabelAlignVert(float v) override;
    void SetLabelMarginHorz(float v) override;
    void SetLabelMarginVert(float v) override;
    void SetLabelFontSize(float points) override;
    void SetLabelForeColor(Colour c) override;
    void SetLabelFontName(std::int16_t fontNumber) override;
    void SetLabelFontBold(bool on) override;
    void SetLabelFontItalic(bool on) override;
    void SetButtonLabel(const std::string& name, const std::string& text) override;
    void SetFontName(std::int16_t fontNumber) override;
    void SetFontBold(bool on) override;
    void SetFontItalic(bool on) override;
    void SetFontUnderline(bool on) override;
    void SetFontSize(float points) override;
    void SetForeColor(Colour c) override;
    void SetLabelMode(std::int32_t mode) override;
    void AddLabel(std::int32_t left, std::int32_t top, const std::string& caption) override;

    // For tests and the player: the buttons' names in order, a button's rectangle on the bar
    // (empty when unknown or hidden), its tooltip and label, and the focused button ("" none).
    std::vector<std::string> ButtonNames() const;
    QRect ButtonRect(const std::string& name) const;
    std::string ButtonToolTip(const std::string& name) const;
    std::string ButtonLabel(const std::string& name) const;
    std::string FocusedButton() const;

  private:
    class Surface;
    std::unique_ptr<Surface> surface_;
};

// The family of a font number of the settings (1 "Arial" ... 14 "Wingdings"; 0 or another
// number: "" for the default font).
std::string FontFamilyOfNumber(int number);

}  // namespace orvane
