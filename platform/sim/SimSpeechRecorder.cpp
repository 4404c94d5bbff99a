/*
 * Simulates a speech recorder on the virtual clock, writing real WAV files that hold a tone in
 * place of speech. An open fd_ marks a running recording, and EndRecording is the one place that
 * gives its file the final length and closes it. Starting a recording ends a play and the reverse,
 * and each may schedule its own finish event. Those events go through the same Raise methods that
 * tests call, which stop the activity before telling the handler.
 */
#include "SimSpeechRecorder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <vector>

#include "SimControlSet.h"
#include "SimImage.h"
#include "authoring/WavInfo.h"

namespace orvane {
namespace {

constexpr std::uint32_t kRate = 8000;

// Writes the whole file anew: header and `ms` milliseconds of a quiet 440 Hz tone.
bool WriteWav(int fd, std::int64_t ms) {
    // The clamp bounds the file: 100 ms is 800 samples or 1600 data bytes, and 30000 ms is 480000
    // data bytes. Record passes 0 and so gets the shortest file.
    if (ms < 100) ms = 100;
    if (ms > 30000) ms = 30000;
    std::uint32_t samples = std::uint32_t(ms * kRate / 1000);
    std::uint32_t dataBytes = samples * 2;
    std::string b = PcmWavHeader(kRate, 1, dataBytes);
    b.reserve(44 + dataBytes);
    for (std::uint32_t i = 0; i < samples; ++i) {
        // Going through an unsigned 16-bit value lets the mask and shift below split negative
        // samples into low and high byte: -2 is 0xFFFE, written FE FF.
        const auto v = std::uint16_t(
            std::int16_t(std::lround(1000.0 * std::sin(2 * 3.14159265358979 * 440.0 * i / kRate))));
        b += char(v & 0xFF);
        b += char(v >> 8);
    }
    std::size_t done = 0;
    // pwrite may write less than asked, so the loop goes on from done. Explicit offsets make each
    // rewrite begin at byte 0, wherever the last one ended.
    while (done < b.size()) {
        ssize_t n = ::pwrite(fd, b.data() + done, b.size() - done, off_t(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += std::size_t(n);
    }
    return ::ftruncate(fd, off_t(b.size())) == 0;
}

}  // namespace

SimSpeechRecorder::~SimSpeechRecorder() {
    // The scheduled callbacks capture this, so they must not outlive the object.
    if (recordEvent_) Sim().Cancel(*recordEvent_);
    if (playEvent_) Sim().Cancel(*playEvent_);
    EndRecording();
}

// The times are read when a recording or play starts, so a change does not move a finish already
// scheduled.
void SimSpeechRecorder::SetAutoFinish(std::int64_t recordMs, std::int64_t playMs) {
    autoRecordMs_ = recordMs < 0 ? 0 : recordMs;
    autoPlayMs_ = playMs < -1 ? 0 : playMs;
}

bool SimSpeechRecorder::Record(const std::string& path, std::int32_t mode) {
    Call("Record", {path, Arg(mode)});
    ++records_;
    if (failRecords_ > 0) {
        --failRecords_;
        return false;
    }
    // From here on a failure still ends the earlier recording, while a failure asked for by
    // FailNextRecords leaves it running. Its file must be complete and closed before the same path
    // can be removed and made anew below.
    EndRecording();
    if (path.empty()) return false;
    std::filesystem::path p(path);
    std::error_code ec;
    std::filesystem::path folder = p.parent_path().empty() ? "." : p.parent_path();
    if (!std::filesystem::is_directory(folder, ec)) return false;
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) return false;  // never a link, folder or device
        if (::unlink(path.c_str()) != 0) return false;
    }
    // O_EXCL makes the open fail if an entry has appeared at the path since it was checked.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    if (!WriteWav(fd, 0)) {
        ::close(fd);
        ::unlink(path.c_str());
        return false;
    }
    // A play is stopped only once the new file exists, so a failed Record leaves it running.
    if (Playing()) EndPlay();
    fd_ = fd;
    recordPath_ = path;
    recordStart_ = Sim().Now();
    status_ |= SrStatusOpen | SrStatusRecording;
    if (autoRecordMs_ > 0) {
        recordEvent_ = Sim().Schedule(Sim().Now() + autoRecordMs_, [this] {
            // The event is already firing, so its id is cleared before EndRecording could try to
            // cancel it.
            recordEvent_.reset();
            RaiseRecordingFinished(1, 0);
        });
    }
    return true;
}

bool SimSpeechRecorder::EndRecording() {
    if (recordEvent_) {
        Sim().Cancel(*recordEvent_);
        recordEvent_.reset();
    }
    status_ &= ~SrStatusRecording;
    if (fd_ < 0) return false;
    // The length is virtual time: a stop 1500 ms after the start gives 12000 samples.
    WriteWav(fd_, Sim().Now() - recordStart_);
    ::close(fd_);
    fd_ = -1;
    return true;
}

// Raises no RecordingFinished; the caller learns from result whether a recording was running.
void SimSpeechRecorder::StopRecord(std::int32_t& result) {
    Call("StopRecord");
    result = EndRecording() ? 1 : 0;
}

bool SimSpeechRecorder::PlayFile(const std::string& path) {
    Call("PlayFile", {path});
    ++plays_;
    std::error_code ec;
    if (failPlays_ > 0) {
        --failPlays_;
        return false;
    }
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return false;
    // When path is the file being recorded, this gives it its final length before the duration is
    // read below. The checks above come first, so a refused play disturbs nothing.
    EndRecording();
    EndPlay();
    playPath_ = path;
    status_ |= SrStatusOpen | SrStatusPlaying;
    std::int64_t ms = autoPlayMs_;
    // A WAV of 0.25 s finishes after 250 ms. With autoPlayMs_ at 0 nothing is scheduled, and the
    // play lasts until something ends it.
    if (ms == -1) {
        auto seconds = WavDurationSeconds(path);
        ms = seconds ? std::int64_t(std::llround(*seconds * 1000)) : 1000;
    }
    if (ms != 0) {
        playEvent_ = Sim().Schedule(Sim().Now() + ms, [this] {
            playEvent_.reset();
            RaisePlaybackFinished(0, 0);
        });
    }
    return true;
}

void SimSpeechRecorder::EndPlay() {
    if (playEvent_) {
        Sim().Cancel(*playEvent_);
        playEvent_.reset();
    }
    status_ &= ~SrStatusPlaying;
}

void SimSpeechRecorder::StopPlayback() {
    Call("StopPlayback");
    EndPlay();
}

void SimSpeechRecorder::SetRetryFlag(bool on) {
    Call("SetRetryFlag", {Arg(on)});
    retry_ = on;
}

void SimSpeechRecorder::SetLanguage(const std::string& language, std::int32_t value) {
    Call("SetLanguage", {language, Arg(value)});
    language_ = language;
    languageValue_ = value;
}

// Ends what runs without raising a finish event, and is where the open bit goes; the paths, counts
// and language stay.
void SimSpeechRecorder::Close() {
    Call("Close");
    EndRecording();
    EndPlay();
    status_ = 0;
}

void SimSpeechRecorder::RaiseSpeechStarted() {
    Call("Event.SpeechStarted", {Arg(status_)});
    if (events_) events_->SpeechStarted(status_);
}

void SimSpeechRecorder::RaiseLevel(float volume) {
    Call("Event.AudioLevel", {Arg(status_), Arg(volume)});
    if (events_) events_->AudioLevel(status_, volume);
}

void SimSpeechRecorder::RaiseRecordingFinished(std::int32_t nStatus, std::int32_t nReason) {
    // Ending first lets the handler find a complete file and start a new recording at once, which
    // a later EndRecording here would cut off.
    EndRecording();
    Call("Event.RecordingFinished", {Arg(nStatus), Arg(nReason)});
    if (events_) events_->RecordingFinished(nStatus, nReason);
}

void SimSpeechRecorder::RaisePlaybackFinished(std::int32_t nStatus, std::int32_t nReason) {
    EndPlay();
    Call("Event.PlaybackFinished", {Arg(nStatus), Arg(nReason)});
    if (events_) events_->PlaybackFinished(nStatus, nReason);
}

}  // namespace orvane
