// A bar of bitmap buttons (frmPavo, frmPavoSeeAll, frmPavoNavigation, frmPavoToolbar).
// frmPavo and frmPavoSeeAll are also containers: the controls created inside them are placed
// in twips relative to the bar. The bar's own place is in the view's pixels.
//
// Button descriptions given to AddButton are "type,bitmap,left,top": the type number says how
// the bitmap holds the button's looks (the control set documents its types; 109 is the
// default), the bitmap is a file name relative to BitmapPath, left and top are in the bar's own
// units. Button states (ButtonState): 0 shown and enabled, 1 disabled, 3 hidden. A name the bar
// does not hold is ignored by SetButtonState and reads as state 0 from GetButtonState.
#pragma once

#include <cstdint>
#include <string>

#include "controls/Types.h"

namespace orvane {

// Button states, numbered as settings, bar scripts and the host's bars number them.
enum ButtonState : std::int16_t { ButtonEnabled = 0, ButtonDisabled = 1, ButtonHidden = 3 };

class ButtonBarControl {
  public:
    // Raised on the user-interface thread, from the event loop. buttonIndex is the button's
    // position on the bar as text (not used by the view).
    class Events {
      public:
        virtual ~Events() = default;
        virtual void ButtonPress(const std::string& buttonName, const std::string& buttonIndex) = 0;
        virtual void ButtonGotFocus(const std::string& buttonName,
                                    const std::string& buttonIndex) = 0;
        virtual void ButtonLostFocus(const std::string& buttonName,
                                     const std::string& buttonIndex) = 0;
    };
    virtual ~ButtonBarControl() = default;
    virtual void SetEvents(Events* events) = 0;

    // Place and size on the view, in pixels.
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
    // 0 brings the bar in front of its sibling controls.
    virtual void ZOrder(std::int32_t position) = 0;

    // Folder of the bar's bitmaps, without a trailing separator.
    virtual void SetBitmapPath(const std::string& folder) = 0;
    virtual std::string BitmapPath() const = 0;
    // Background bitmap, a file name relative to BitmapPath, drawn over the whole bar.
    virtual void SetBackgroundFile(const std::string& file) = 0;
    // Draw the background from the view's wallpaper where the bar lies on the view: the
    // picture, the view's size and the bar's place, all in pixels; mode is always 1.
    virtual void SetBackground(PicturePtr picture, std::int16_t viewWidth, std::int16_t viewHeight,
                               std::int16_t barLeft, std::int16_t barTop, std::int16_t mode) = 0;

    // The setup bracket: BeginBarSetup before the first AddButton, CompleteBarSetup and then
    // EndBarSetup after the last. The bar name is "Orvane" or "SeeAll".
    virtual void BeginBarSetup(const std::string& barName) = 0;
    virtual void AddButton(const std::string& name, const std::string& description) = 0;
    virtual void CompleteBarSetup() = 0;
    virtual void EndBarSetup(const std::string& barName) = 0;
    // Builds the buttons from a bar script file. Throws ToolError when it cannot be read.
    virtual void LoadScript(const std::string& path) = 0;

    virtual void SetButtonState(const std::string& name, std::int16_t state, bool redraw) = 0;
    virtual std::int16_t GetButtonState(const std::string& name) const = 0;
    virtual void SetButtonToolTip(const std::string& name, const std::string& text) = 0;

    // Tooltips of all buttons: colours are 24-bit, time in milliseconds, size in points.
    virtual void SetShowToolTips(bool on) = 0;
    virtual void SetToolTipForeColor(Colour c) = 0;
    virtual void SetToolTipBackColor(Colour c) = 0;
    virtual void SetToolTipShadowColor(Colour c) = 0;
    virtual void SetToolTipTime(float ms) = 0;
    virtual void SetToolTipFontSize(float points) = 0;
    virtual void SetToolTipFontBold(bool on) = 0;

    // Text labels on buttons (SetButtonLabel); the look is the bar's as a whole. Alignments:
    // 0 centre, 1 left/top, 2 right/bottom. Margins in pixels. Font: a font number.
    virtual void SetLabelAlignHorz(float v) = 0;
    virtual void SetLabelAlignVert(float v) = 0;
    virtual void SetLabelMarginHorz(float v) = 0;
    virtual void SetLabelMarginVert(float v) = 0;
    virtual void SetLabelFontSize(float points) = 0;
    virtual void SetLabelForeColor(Colour c) = 0;
    virtual void SetLabelFontName(std::int16_t fontNumber) = 0;
    virtual void SetLabelFontBold(bool on) = 0;
    virtual void SetLabelFontItalic(bool on) = 0;
    virtual void SetButtonLabel(const std::string& name, const std::string& text) = 0;

    // Free labels drawn on the bar: AddLabel takes the font values set just before it.
    // left and top are in the bar's own units; LabelMode 1 draws the text transparent.
    virtual void SetFontName(std::int16_t fontNumber) = 0;
    virtual void SetFontBold(bool on) = 0;
    virtual void SetFontItalic(bool on) = 0;
    virtual void SetFontUnderline(bool on) = 0;
    virtual void SetFontSize(float points) = 0;
    virtual void SetForeColor(Colour c) = 0;
    virtual void SetLabelMode(std::int32_t mode) = 0;
    virtual void AddLabel(std::int32_t left, std::int32_t top, const std::string& caption) = 0;
};

}  // namespace orvane
