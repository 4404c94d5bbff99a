// The speech recorder on Qt Multimedia: the microphone into a 16-bit PCM WAV file, and sound
// files played back.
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
    void SetRetryFlag(bool on) override;
    void SetLanguage(const std::string& language, std::int32_t value) override;
    void Close() override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace orvane
