// The speech recorder on Qt Multimedia: the microphone into a 16-bit PCM WAV file, and sound
// files played back.
//
// Recording. Record takes the default audio input, or the input whose description or id is
// the environment variable ORVANE_MIC (false when there is no input, the named one is missing
// or the device does not start: never a silent file reported as a recording). It records mono
// 16-bit PCM at 16 kHz where the device offers it (else at the device's own rate), into
// path + ".part", created exclusively (an old regular file of that name is removed first; a
// symbolic link or anything else there makes Record fail). The input level goes out as
// AudioLevel (0 to 100, -60 dBFS to 0 dBFS) about every 100 ms.
//
// Speech is heard when the level stays above 40 for 60 ms: SpeechStarted is raised. The file
// holds the speech only: from 200 ms before it was heard to 300 ms after the last loud block.
// The recording ends by itself with RecordingFinished(1, 0) after speech followed by 1 s of
// quiet (level under 25), or at the length limit of 30 s with RecordingFinished(1 if speech
// was heard, else 0; reason 2), or when the device fails (reason 3). Speech heard that cannot be
// written or kept (a full disk: a write, the header or the rename fails) ends it with
// RecordingFinished(0, SrReasonNotKept) and no file is left. StopRecord raises no event and
// gives 1 when speech was heard and kept. A kept recording replaces the file at path in one step
// (rename), so the learner's previous recording stays until a new one with speech is kept; a
// recording that is not kept is deleted and path is left alone.
//
// Playback. PlayFile plays any file Qt Multimedia reads (QMediaPlayer with a QAudioOutput);
// false when the file cannot be read. PlaybackFinished(1, 0) is raised when it ends by itself,
// PlaybackFinished(0, 1) when it fails while playing; StopPlayback raises nothing. Record stops
// a playback and PlayFile stops a recording (as StopRecord), without events.
//
// Status: 0x2 from the first Record or PlayFile until Close, 0x1000 while recording, 0x8000
// while playing. Events are raised from the event loop, after the recorder's own state is
// final, so a handler may call Record or PlayFile again.
#pragma once

#include <memory>
#include <string>

#include "controls/SpeechRecorderControl.h"

namespace orvane {

class QtPlatform;

class QtSpeechRecorder : public SpeechRecorderControl {
  public:
    QtSpeechRecorder(QtPlatform& platform, const std::string& name);
    ~QtSpeechRecorder() override;

    void SetEvents(Events* events) override;
    std::int32_t Status() const override;
    bool Record(const std::string& path, std::int32_t mode) override;
    void StopRecord(std::int32_t& result) override;
    bool PlayFile(const std::string& path) override;
    void StopPlayback() override;
    // Recorded only.
    void SetRetryFlag(bool on) override;
    void SetLanguage(const std::string& language, std::int32_t value) override;
    void Close() override;

    bool RetryFlag() const;
    const std::string& Language() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace orvane
