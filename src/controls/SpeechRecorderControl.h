// The speech recorder SR: records the microphone into a WAV file and plays sound files.
#pragma once

#include <cstdint>
#include <string>

namespace orvane {

// Bits of Status().
enum : std::int32_t {
    SrStatusOpen = 0x2,          // the device is open (Close releases it)
    SrStatusRecording = 0x1000,  // a recording runs
    SrStatusPlaying = 0x8000,    // a file plays
};

// The nReason of RecordingFinished the view acts on: speech was heard, but the recording could
// not be written or kept (a full disk, a folder gone), so nothing of it is left.
enum : std::int32_t { SrReasonNotKept = 4 };

class SpeechRecorderControl {
  public:
    // Raised from the event loop. nStatus is the Status() bits at the time; nReason is the
    // recorder's own reason code.
    class Events {
      public:
        virtual ~Events() = default;
        // The input level while recording, 0 to 100.
        virtual void AudioLevel(std::int32_t nStatus, float fVolume) = 0;
        // Speech was heard after the recording started.
        virtual void SpeechStarted(std::int32_t nStatus) = 0;
        // The recording ended by itself (speech then silence, or a length limit); nStatus 1
        // when a recording was kept.
        virtual void RecordingFinished(std::int32_t nStatus, std::int32_t nReason) = 0;
        // A PlayFile play ended by itself (not after StopPlayback).
        virtual void PlaybackFinished(std::int32_t nStatus, std::int32_t nReason) = 0;
    };
    virtual ~SpeechRecorderControl() = default;
    virtual void SetEvents(Events* events) = 0;

    virtual std::int32_t Status() const = 0;
    // Starts recording into path (16-bit PCM WAV, created anew) and returns at once; false when
    // no recording could start (no microphone, the file cannot be made). mode is always 0.
    virtual bool Record(const std::string& path, std::int32_t mode) = 0;
    // Stops recording; result is 1 when a recording was kept, 0 otherwise.
    virtual void StopRecord(std::int32_t& result) = 0;
    // Starts playing a sound file and returns at once; false when it cannot play.
    virtual bool PlayFile(const std::string& path) = 0;
    virtual void StopPlayback() = 0;
    // True for the last attempts of a retry loop.
    virtual void SetRetryFlag(bool on) = 0;
    virtual void SetLanguage(const std::string& language, std::int32_t value) = 0;
    // Stops everything and releases the device.
    virtual void Close() = 0;
};

}  // namespace orvane
