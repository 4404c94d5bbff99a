// A bitmap button bar. Keeps every button (in the order added, with its description, state,
// tooltip and label), the setup bracket, the tooltip and label looks, the free labels and the
// background; the place is in the view's pixels.
//
// Bar scripts (LoadScript) are read by controls/BarScript.h; their buttons are added after
// those already on the bar, a button named again keeps the last description, and a property of
// a button the bar does not hold is ignored.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "SimControl.h"
#include "controls/ButtonBarControl.h"

namespace orvane {

class SimButtonBar : public SimPlaced<ButtonBarControl> {
  public:
    struct Button {
        std::string name, description, toolTip, label;
        std::int16_t state = 0;
    };
    struct FreeLabel {
        std::int32_t left = 0, top = 0;
        std::string caption;
        std::int16_t fontName = 0;
        bool bold = false, italic = false, underline = false;
        float size = 0;
        Colour colour = 0;
        std::int32_t mode = 0;
    };
    struct Look {  // tooltip and label settings of the bar as a whole
        bool showToolTips = false;
        Colour toolTipFore = 0, toolTipBack = 0, toolTipShadow = 0;
        float toolTipTime = 0, toolTipFontSize = 0;
        bool toolTipBold = false;
        float labelAlignHorz = 0, labelAlignVert = 0, labelMarginHorz = 0, labelMarginVert = 0;
        float labelFontSize = 0;
        Colour labelFore = 0;
        std::int16_t labelFontName = 0;
        bool labelBold = false, labelItalic = false;
    };
    struct Background {
        PicturePtr picture;
        std::int16_t viewWidth = 0, viewHeight = 0, barLeft = 0, barTop = 0, mode = 0;
    };

    SimButtonBar(SimControlSet& set, const std::string& name);

    // ---- Test drivers: the learner presses, focuses or leaves a button. Refused (false) for a
    // button the bar holds that is disabled (1) or hidden (3), or a hidden bar; a name the bar
    // does not hold is passed on (a bar script may hold buttons a test did not add).
    bool Press(const std::string& button);
    bool Focus(const std::string& button);
    bool Blur(const std::string& button);

    // ---- State.
    const std::vector<Button>& Buttons() const { return buttons_; }
    std::vector<std::string> ButtonNames() const;
    const Button* Find(const std::string& button) const;
    bool Has(const std::string& button) const { return Find(button) != nullptr; }
    std::string ToolTip(const std::string& button) const;
    std::string Label(const std::string& button) const;
    std::string Description(const std::string& button) const;
    const Look& Looks() const { return look_; }
    const std::vector<FreeLabel>& FreeLabels() const { return labels_; }
    const Background& BackgroundDrawn() const { return background_; }
    std::string BackgroundFile() const { return backgroundFile_; }
    bool InSetup() const { return inSetup_; }
    std::string SetupName() const { return setupName_; }
    bool SetupCompleted() const { return setupCompleted_; }
    std::vector<std::string> ScriptsLoaded() const { return scripts_; }
    std::optional<std::int32_t> LastZOrder() const { return zOrder_; }
    // Makes LoadScript throw for every path (true) as an unreadable file would.
    void FailScripts(bool on) { failScripts_ = on; }

    // ---- ButtonBarControl.
    void SetEvents(Events* events) override { events_ = events; }
    bool Visible() const override { return visible_; }
    void SetVisible(bool on) override;
    void ZOrder(std::int32_t position) override;
    void SetBitmapPath(const std::string& folder) override;
    std::string BitmapPath() const override { return bitmapPath_; }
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

  private:
    Button* FindMutable(const std::string& button);
    bool Raise(const std::string& event, const std::string& button,
               void (Events::*handler)(const std::string&, const std::string&));

    Events* events_ = nullptr;
    bool visible_ = true;
    std::optional<std::int32_t> zOrder_;
    std::string bitmapPath_, backgroundFile_;
    Background background_;
    bool inSetup_ = false, setupCompleted_ = false;
    std::string setupName_;
    std::vector<Button> buttons_;
    std::map<std::string, std::size_t> index_;
    std::vector<std::string> scripts_;
    bool failScripts_ = false;
    Look look_;
    FreeLabel font_;  // the font values the next AddLabel takes
    std::vector<FreeLabel> labels_;
};

}  // namespace orvane
