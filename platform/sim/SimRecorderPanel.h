// The recorder panel: keeps the state the view writes (State, MicOn, RecordModeOn,
// PlayAvailable, level, tooltips and their look, pointer) and what InitPanel was given; it
// leaves the wallpaper picture as it was given. Writing the state never raises events.
#pragma once

#include "SimControl.h"
#include "controls/RecorderPanelControl.h"

namespace orvane {

// Stands in for the recorder panel behind RecorderPanelControl: the view writes through the
// overrides, and a test holding the concrete type reads the values back through the plain getters.
// Input runs the other way, from the drivers to the one listener given to SetEvents, so that
// listener has to be set before a driver can reach it.
class SimRecorderPanel : public SimPlaced<RecorderPanelControl> {
  public:
    SimRecorderPanel(SimControlSet& set, const std::string& name) : SimPlaced(set, name) {}

    // ---- Test drivers. SwitchMic and SwitchRecMode set the switch first, then raise its event.
    bool ClickPlay();
    // Because the switch is set before the event, a handler that calls MicOn() already sees the
    // new position; raising the event first would show it the old one.
    bool SwitchMic(bool on);
    bool SwitchRecMode(bool on);

    float Level() const { return level_; }
    std::int16_t MousePointer() const { return mousePointer_; }
    PicturePtr MouseIcon() const { return mouseIcon_; }
    std::string MicSwitchToolTip() const { return micTip_; }
    std::string RecordModeButtonToolTip() const { return recTip_; }
    std::string PlayButtonToolTip() const { return playTip_; }
    bool ShowToolTips() const { return showTips_; }
    // A count, not a flag, so a test can tell no InitPanel call (0) from one and from repeated
    // ones.
    int InitCount() const { return initCount_; }
    std::string InitFolder() const { return initFolder_; }
    PicturePtr InitWallpaper() const { return initWallpaper_; }
    int ResetCount() const { return resetCount_; }

    // Holds one listener: a second call replaces the first, and nullptr detaches it. The pointer
    // is raw, so the listener must outlive its use here.
    void SetEvents(Events* events) override { events_ = events; }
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
    // The wallpaper comes by non-const reference, so the interface lets a panel swap the caller's
    // picture.
    void InitPanel(const std::string& bitmapFolder, PicturePtr& wallpaper, bool flag) override;
    // The four state getters return the stored field and compute nothing, so reading one cannot
    // disturb another.
    std::int32_t State() const override { return state_; }
    void SetState(std::int32_t state) override;
    bool MicOn() const override { return micOn_; }
    void SetMicOn(bool on) override;
    bool RecordModeOn() const override { return recordModeOn_; }
    void SetRecordModeOn(bool on) override;
    bool PlayAvailable() const override { return playAvailable_; }
    void SetPlayAvailable(bool on) override;
    void ResetDisplay() override;
    void SetLevel(float level) override;
    void SetNotice(const std::string& text) override;
    // Not part of the interface. It returns a reference to the member, so a caller that needs the
    // old text across a SetNotice must copy it.
    const std::string& Notice() const { return notice_; }
    void SetPlaying(bool on) override;
    bool Playing() const { return playing_; }

  private:
    // Null until SetEvents is called, so it must be tested before an event is raised.
    Events* events_ = nullptr;
    std::int16_t mousePointer_ = 0;
    PicturePtr mouseIcon_;
    std::string micTip_, recTip_, playTip_;
    bool showTips_ = false;
    Colour tipFore_ = 0, tipBack_ = 0, tipShadow_ = 0;
    std::int16_t tipTime_ = 0, tipFontSize_ = 0;
    bool tipBold_ = false;
    int initCount_ = 0;
    std::string initFolder_;
    PicturePtr initWallpaper_;
    int resetCount_ = 0;
    // Starts at 1, not 0, so State() answers 1 before the view has written anything.
    std::int32_t state_ = 1;
    bool micOn_ = false, recordModeOn_ = false, playAvailable_ = false;
    float level_ = 0;
    std::string notice_;
    bool playing_ = false;
};

}  // namespace orvane
