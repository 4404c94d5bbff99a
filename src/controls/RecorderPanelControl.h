// The recorder panel Sr_Interface: record-mode button, microphone switch, play button and a
// level display. Place and size in twips inside the main bar.
#pragma once

#include <cstdint>
#include <string>

#include "controls/Types.h"

namespace orvane {

// The panel's states, as the host interface numbers them.
enum PanelState : std::int32_t { PanelIdle = 1, PanelRecording = 3, PanelSpeechHeard = 4 };

class RecorderPanelControl {
  public:
    // Raised from the event loop when the learner uses the panel.
    class Events {
      public:
        virtual ~Events() = default;
        virtual void PlayBackClicked() = 0;
        virtual void MicSwitchChanged(bool on) = 0;
        virtual void RecModeSwitchedOn(bool on) = 0;
    };
    virtual ~RecorderPanelControl() = default;
    virtual void SetEvents(Events* events) = 0;

    virtual float Top() const = 0;
    virtual float Left() const = 0;
    virtual float Width() const = 0;
    virtual float Height() const = 0;
    virtual void SetTop(float v) = 0;
    virtual void SetLeft(float v) = 0;
    virtual void SetWidth(float v) = 0;
    virtual void SetHeight(float v) = 0;
    // Pointer over the panel: 0 default, 99 custom with MouseIcon.
    virtual void SetMousePointer(std::int16_t kind) = 0;
    virtual void SetMouseIcon(PicturePtr picture) = 0;
    virtual void SetMicSwitchToolTip(const std::string& text) = 0;
    virtual void SetRecordModeButtonToolTip(const std::string& text) = 0;
    virtual void SetPlayButtonToolTip(const std::string& text) = 0;
    virtual void SetShowToolTips(bool on) = 0;
    virtual void SetToolTipForeColor(Colour c) = 0;
    virtual void SetToolTipBackColor(Colour c) = 0;
    virtual void SetToolTipShadowColor(Colour c) = 0;
    virtual void SetToolTipTime(std::int16_t ms) = 0;
    virtual void SetToolTipFontSize(std::int16_t points) = 0;
    virtual void SetToolTipFontBold(bool on) = 0;

    // Prepares the panel: its bitmaps' folder (no trailing separator), the wallpaper (the panel
    // may replace the picture it is given), and a flag (always false).
    virtual void InitPanel(const std::string& bitmapFolder, PicturePtr& wallpaper, bool flag) = 0;

    // A PanelState: 1 idle, 3 recording, 4 speech heard. Writing these never raises the
    // panel's events.
    virtual std::int32_t State() const = 0;
    virtual void SetState(std::int32_t state) = 0;
    virtual bool MicOn() const = 0;
    virtual void SetMicOn(bool on) = 0;
    virtual bool RecordModeOn() const = 0;
    virtual void SetRecordModeOn(bool on) = 0;
    virtual bool PlayAvailable() const = 0;
    virtual void SetPlayAvailable(bool on) = 0;
    // Back to the idle look after a recording or playback ended.
    virtual void ResetDisplay() = 0;
    // The learner's recording plays (true) or no longer does: the panel says so in place of
    // "Ready" (a notice, and the words of a recording, go first). Raises nothing.
    virtual void SetPlaying(bool on) = 0;
    // Level 0 to 100.
    virtual void SetLevel(float level) = 0;
    // A line for the learner in place of the state's words: why recording is unavailable or a
    // recording was not kept. It stays until the next SetNotice (an empty text clears it) or
    // until speech is heard again (SetState(PanelSpeechHeard)).
    virtual void SetNotice(const std::string& text) = 0;
};

}  // namespace orvane
