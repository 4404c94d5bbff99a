// The speech recorder on the virtual clock.
//
// Status bits: SrStatusOpen from the first Record or PlayFile that starts until Close;
// SrStatusRecording while a recording runs; SrStatusPlaying while a file plays.
//
// Record(path, 0) starts a recording into a real file and returns true, or returns false when
// FailNextRecords is pending, the path's folder does not exist, or the file cannot be made. An
// old regular file at path is removed first; the new file is created exclusively and never
// through a symbolic link (a link, folder or other non-regular entry at path makes Record
// fail and is left alone). The file is a 16-bit PCM mono WAV at 8000 Hz holding a quiet tone as
// long as the recording ran on the virtual clock (at least 100 ms, at most 30 s), complete
// from the start (a valid header) and rewritten to its final length when the recording ends.
// A second Record while one runs ends the first (kept) and starts the new one.
//
// PlayFile(path) returns false for a path that is not an existing regular file or while
// FailNextPlays is pending; a play stops a running recording.
//
// Events come from test drivers (raised at once, whatever the state: they stand for the
// device) or, when SetAutoFinish is given times, by themselves on the clock: a recording ends
// recordMs after it started (RecordingFinished(1, 0)) and a play playMs after it started
// (PlaybackFinished(0, 0)); playMs -1 means the file's own WAV duration (1 s when unknown).
#pragma once

#include <optional>

#include "SimControl.h"
#include "controls/SpeechRecorderControl.h"

namespace orvane {

class SimSpeechRecorder : public SpeechRecorderControl, public SimControl {
  public:
    SimSpeechRecorder(SimControlSet& set, const std::string& name) : SimControl(set, name) {}
    ~SimSpeechRecorder() override;

    // ---- Knobs.
    void FailNextRecords(int n) { failRecords_ = n < 0 ? 0 : n; }
    void FailNextPlays(int n) { failPlays_ = n < 0 ? 0 : n; }
    // 0 turns a side off (the default for both).
    void SetAutoFinish(std::int64_t recordMs, std::int64_t playMs);

    // ---- Test drivers. RaiseRecordingFinished and RaisePlaybackFinished first end what runs.
    void RaiseSpeechStarted();
    void RaiseLevel(float volume);
    void RaiseRecordingFinished(std::int32_t nStatus, std::int32_t nReason = 0);
    void RaisePlaybackFinished(std::int32_t nStatus, std::int32_t nReason = 0);

    // ---- State.
    bool Recording() const { return (status_ & SrStatusRecording) != 0; }
    bool Playing() const { return (status_ & SrStatusPlaying) != 0; }
    std::string RecordPath() const { return recordPath_; }
    std::string PlayPath() const { return playPath_; }
    bool RetryFlag() const { return retry_; }
    std::string Language() const { return language_; }
    std::int32_t LanguageValue() const { return languageValue_; }
    int RecordCount() const { return records_; }
    int PlayCount() const { return plays_; }

    // ---- SpeechRecorderControl.
    void SetEvents(Events* events) override { events_ = events; }
    std::int32_t Status() const override { return status_; }
    bool Record(const std::string& path, std::int32_t mode) override;
    void StopRecord(std::int32_t& result) override;
    bool PlayFile(const std::string& path) override;
    void StopPlayback() override;
    void SetRetryFlag(bool on) override;
    void SetLanguage(const std::string& language, std::int32_t value) override;
    void Close() override;

  private:
    bool EndRecording();  // true when one ran; finishes the file
    void EndPlay();

    Events* events_ = nullptr;
    std::int32_t status_ = 0;
    int failRecords_ = 0, failPlays_ = 0;
    std::int64_t autoRecordMs_ = 0, autoPlayMs_ = 0;
    int fd_ = -1;
    std::string recordPath_, playPath_;
    std::int64_t recordStart_ = 0;
    std::optional<std::uint64_t> recordEvent_, playEvent_;
    bool retry_ = false;
    std::string language_;
    std::int32_t languageValue_ = 0;
    int records_ = 0, plays_ = 0;
};

}  // namespace orvane
