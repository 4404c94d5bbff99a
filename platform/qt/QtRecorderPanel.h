// The recorder panel on a QWidget: a record-mode switch, a microphone switch, a play button,
// a level meter and the state in words ("Ready", "Recording", "Speaking", "Playing" while the
// learner's recording plays; a notice, in red, in their place while there is one). Place and size
// in twips inside its bar; the panel is transparent, so the bar's background shows through.
//
// InitPanel looks in the bitmap folder for "SrRecordMode", "SrMic" and "SrPlay" (.png, .bmp or
// .gif): each, when present, is the button's icon; otherwise the button shows a word. The
// wallpaper is left as given. The switches and the play button raise RecModeSwitchedOn,
// MicSwitchChanged and PlayBackClicked when the learner uses them (click, or Space on a
// focused button); the play button is disabled while PlayAvailable is false. Writing State,
// MicOn, RecordModeOn or PlayAvailable raises nothing. MousePointer 99 shows MouseIcon over
// the panel.
#pragma once

#include <memory>
#include <string>

#include "controls/RecorderPanelControl.h"

class QWidget;
class QAbstractButton;

namespace orvane {

class QtPlatform;

class QtRecorderPanel : public RecorderPanelControl {
  public:
    QtRecorderPanel(QtPlatform& platform, QWidget* parent, const std::string& name);
    ~QtRecorderPanel() override;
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
    void SetMousePointer(std::int16_t kind) override;
    void SetMouseIcon(PicturePtr picture) override;
    void SetMicSwitchToolTip(const std::string& text) override;
    void SetRecordModeButtonToolTip(const std::string& text) override;
    void SetPlayButtonToolTip(const std::string& text) override;
    void SetShowToolTips(bool on) override;
    void SetToolTipForeColor(Colour c) override;
    void SetToolTipBackColor(Colour c) override;
    void SetToolTipShadowColor(Colour c) override;
    void SetToolTipTime(std::int16_t ms) override;
    void SetToolTipFontSize(std::int16_t points) override;
    void SetToolTipFontBold(bool on) override;
    void InitPanel(const std::string& bitmapFolder, PicturePtr& wallpaper, bool flag) override;
    std::int32_t State() const override;
    void SetState(std::int32_t state) override;
    bool MicOn() const override;
    void SetMicOn(bool on) override;
    bool RecordModeOn() const override;
    void SetRecordModeOn(bool on) override;
    bool PlayAvailable() const override;
    void SetPlayAvailable(bool on) override;
    void ResetDisplay() override;
    void SetLevel(float level) override;
    void SetNotice(const std::string& text) override;
    void SetPlaying(bool on) override;

    // For tests: the three buttons, the level shown (0 to 100) and the state's words.
    QAbstractButton* RecordModeButton() const;
    QAbstractButton* MicButton() const;
    QAbstractButton* PlayButton() const;
    int LevelShown() const;
    std::string StateText() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace orvane
