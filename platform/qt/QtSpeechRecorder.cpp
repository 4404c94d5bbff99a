/*
 * Records speech from the microphone into a mono 16-bit WAV file and plays audio files back, never
 * both at once: starting one stops the other. While recording, each arrival of device data is
 * converted to samples, cut into fixed blocks and judged by loudness. Nothing but the header is
 * written until speech is heard; after that a second of quiet, the time limit or an error ends the
 * recording. The audio goes to a ".part" file, which takes the target's name only if speech was
 * heard and the file could be completed. One Impl holds all the state, and its QObject context
 * scopes the signal connections.
 */
#include "QtSpeechRecorder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioOutput>
#include <QAudioSource>
#include <QFile>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QPointer>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <vector>

#include "QtAlive.h"
#include "QtPlatform.h"
#include "QtVolume.h"
#include "authoring/WavInfo.h"

namespace orvane {

namespace {

// The block is the unit of all the timing below: at 16000 Hz it is 320 samples, or 640 bytes in
// the file.
constexpr int kBlockMs = 20;
// Levels are on LevelOf's scale of 0 to 100, so 40 is -36 dB and 25 is -45 dB from full scale. A
// level between the two is neither loud nor quiet.
constexpr float kSpeechLevel = 40;  // a block is loud above this
constexpr float kQuietLevel = 25;   // and quiet below this, once speech was heard
constexpr int kSpeechBlocks = 3;    // loud blocks in a row that make speech
constexpr int kSilenceBlocks = 1000 / kBlockMs;
constexpr int kPreRollBlocks = 200 / kBlockMs;
constexpr int kTailBlocks = 300 / kBlockMs;
// Counted from the start of the recording, so the wait before speech uses it up too.
constexpr int kLimitMs = 30000;
constexpr int kLevelEveryBlocks = 100 / kBlockMs;

// These numbers reach the handler as the second argument of RecordingFinished, so renumbering them
// changes what it receives. Block's -1 for "go on" must stay outside them.
enum Reason : std::int32_t {
    ReasonSilence = 0,
    ReasonLimit = 2,
    ReasonDevice = 3,
    ReasonNotKept = SrReasonNotKept
};

// A mono 16-bit PCM header.
void WavHeader(unsigned char* h, int rate, std::uint32_t dataBytes) {
    // The callers pass arrays of 44 bytes and seek past 44 bytes, so the header built here must be
    // exactly that long.
    const std::string header = PcmWavHeader(std::uint32_t(rate), 1, dataBytes);
    std::memcpy(h, header.data(), header.size());
}

bool WriteAll(int fd, const void* data, std::size_t n) {
    const char* p = static_cast<const char*>(data);
    while (n > 0) {
        // write may take fewer bytes than it was given, so the loop goes on from where it stopped.
        ssize_t w = ::write(fd, p, n);
        if (w < 0) return false;
        p += w;
        n -= std::size_t(w);
    }
    return true;
}

// Creates path anew for writing: an old regular file is removed, nothing else is followed or
// replaced. -1 on failure.
int CreateExclusive(const std::string& path) {
    struct stat st;
    // lstat looks at the link itself, so a symbolic link is not a regular file here and is
    // refused, not removed.
    if (::lstat(path.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) return -1;
        if (::unlink(path.c_str()) != 0) return -1;
    }
    // O_EXCL makes the open fail if something has taken the name since the unlink. Mode 0600
    // leaves the file to its owner alone.
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

// The root mean square as decibels from full scale, with -60 to 0 dB spread over 0 to 100. An RMS
// of a tenth of full scale is -20 dB, which gives (-20 + 60) / 60 * 100, about 66.7.
float LevelOf(const std::int16_t* s, std::size_t n) {
    if (n == 0) return 0;
    double sum = 0;
    for (std::size_t i = 0; i < n; ++i) sum += double(s[i]) * s[i];
    double rms = std::sqrt(sum / double(n)) / 32768.0;
    if (rms <= 0) return 0;
    double db = 20 * std::log10(rms);
    return float(std::clamp((db + 60) / 60 * 100, 0.0, 100.0));
}

// ORVANE_MIC picks a device by its exact description or id. A name that matches none gives a null
// device rather than the default one, and Record then returns false.
QAudioDevice ChooseInput() {
    const QList<QAudioDevice> inputs = QMediaDevices::audioInputs();
    if (inputs.isEmpty()) return {};
    const char* wanted = std::getenv("ORVANE_MIC");
    if (!wanted || !*wanted) {
        QAudioDevice d = QMediaDevices::defaultAudioInput();
        return d.isNull() ? inputs.first() : d;
    }
    QString name = QString::fromLocal8Bit(wanted);
    for (const QAudioDevice& d : inputs) {
        if (d.description() == name || QString::fromUtf8(d.id()) == name) return d;
    }
    return {};
}

// Tries 16000 Hz mono 16-bit, then the device's preferred rate in mono 16-bit, then its preferred
// format untouched, which Convert mixes down. The rate can therefore differ between devices, and
// block sizes and the WAV header must take it from the chosen format.
QAudioFormat ChooseFormat(const QAudioDevice& device) {
    QAudioFormat f;
    f.setSampleRate(16000);
    f.setChannelCount(1);
    f.setSampleFormat(QAudioFormat::Int16);
    if (device.isFormatSupported(f)) return f;
    f = device.preferredFormat();
    QAudioFormat mono = f;
    mono.setChannelCount(1);
    mono.setSampleFormat(QAudioFormat::Int16);
    return device.isFormatSupported(mono) ? mono : f;
}

}  // namespace

// A recording is running exactly while source is set; the file, counters and sample buffers belong
// to it and are reset by Record. A set player marks playback in the same way.
struct QtSpeechRecorder::Impl {
    QtPlatform& platform;
    std::string name;
    Events* events = nullptr;
    LifeFlag life;    // ended when the recorder goes: a handler may destroy it
    QObject context;  // owns the connections; they end with the recorder
    bool open = false;
    bool retry = false;
    std::string language;
    std::int32_t languageValue = 0;

    // Recording.
    QAudioSource* source = nullptr;
    // The source owns this device, so the guarded pointer turns null when the source is deleted.
    QPointer<QIODevice> input;
    QAudioFormat format;
    int fd = -1;
    std::string target, part;
    std::vector<std::int16_t> pending;  // samples not yet in a whole block
    std::deque<std::vector<std::int16_t>> preRoll;
    bool speech = false;
    int loudRun = 0, quietRun = 0, blocks = 0, levelBlocks = 0;
    float levelPeak = 0;
    std::uint32_t written = 0;      // data bytes in the file
    std::uint32_t lastLoudEnd = 0;  // data bytes up to the end of the last loud block
    bool failed = false;
    bool lost = false;  // the last recording heard speech and could not keep it

    // Playback.
    QMediaPlayer* player = nullptr;
    QAudioOutput* output = nullptr;
    bool playing = false;

    Impl(QtPlatform& p, const std::string& n) : platform(p), name(n) {}

    std::int32_t StatusBits() const {
        return (open ? SrStatusOpen : 0) | (source ? SrStatusRecording : 0) |
               (playing ? SrStatusPlaying : 0);
    }
    // Samples per block after the mix to mono, rounded down: 882 at 44100 Hz, 220 at 11025 Hz.
    int BlockSamples() const { return format.sampleRate() * kBlockMs / 1000; }

    // The device's bytes as mono 16-bit samples.
    void Convert(const QByteArray& bytes, std::vector<std::int16_t>& out) const {
        int channels = std::max(1, format.channelCount());
        int frameBytes = format.bytesPerFrame();
        if (frameBytes <= 0) return;
        const char* p = bytes.constData();
        qsizetype frames = bytes.size() / frameBytes;
        for (qsizetype i = 0; i < frames; ++i, p += frameBytes) {
            // Each channel is scaled to the range -1 to 1 before they are averaged. Samples are
            // copied out with memcpy because the bytes need not be aligned for their type.
            double sum = 0;
            for (int c = 0; c < channels; ++c) {
                const char* s = p + c * format.bytesPerSample();
                switch (format.sampleFormat()) {
                    case QAudioFormat::UInt8:
                        sum += (double(static_cast<unsigned char>(*s)) - 128) / 128;
                        break;
                    case QAudioFormat::Int16: {
                        std::int16_t v;
                        std::memcpy(&v, s, 2);
                        sum += v / 32768.0;
                        break;
                    }
                    case QAudioFormat::Int32: {
                        std::int32_t v;
                        std::memcpy(&v, s, 4);
                        sum += v / 2147483648.0;
                        break;
                    }
                    case QAudioFormat::Float: {
                        float v;
                        std::memcpy(&v, s, 4);
                        sum += v;
                        break;
                    }
                    default:
                        break;
                }
            }
            // The upper bound is one step below 1, since 1.0 * 32768 does not fit in 16 bits: a
            // full-scale float sample becomes 32767.
            double v = std::clamp(sum / channels, -1.0, 32767.0 / 32768.0);
            out.push_back(std::int16_t(std::lround(v * 32768)));
        }
    }

    bool Write(const std::vector<std::int16_t>& block) {
        if (!WriteAll(fd, block.data(), block.size() * 2)) return false;
        // Counts sample data only, not the header, and only once the whole block is written.
        written += std::uint32_t(block.size() * 2);
        return true;
    }

    // One block of kBlockMs: level, speech detection, the file. Returns a reason >= 0 when the
    // recording ends with this block.
    int Block(std::vector<std::int16_t> block) {
        ++blocks;
        float level = LevelOf(block.data(), block.size());
        levelPeak = std::max(levelPeak, level);
        bool loud = level > kSpeechLevel;
        // One block that is not loud starts the count again, so speech needs 60 ms of unbroken
        // loudness.
        loudRun = loud ? loudRun + 1 : 0;
        if (!speech) {
            // Until speech is heard the blocks wait in memory, at most 13 of them: the 3 loud ones
            // that prove speech and the 10 before, so that the file begins 200 ms ahead of the
            // first loud block.
            preRoll.push_back(std::move(block));
            while (int(preRoll.size()) > kPreRollBlocks + kSpeechBlocks) preRoll.pop_front();
            if (loudRun >= kSpeechBlocks) {
                speech = true;
                for (auto& b : preRoll) {
                    if (!Write(b)) return ReasonNotKept;
                }
                preRoll.clear();
                // The last block flushed is the loud one that completed the run, so the loud part
                // ends at the end of the data.
                lastLoudEnd = written;
                quietRun = 0;
                speechJustStarted = true;
            }
        } else {
            if (!Write(block)) return ReasonNotKept;
            if (loud) lastLoudEnd = written;
            // A level between the two thresholds resets the quiet count but does not move
            // lastLoudEnd, so faint speech keeps the recording going. It takes 50 quiet blocks in
            // a row to end it.
            quietRun = level < kQuietLevel ? quietRun + 1 : 0;
            if (quietRun >= kSilenceBlocks) return ReasonSilence;
        }
        // Reached at block 1500, with or without speech; without it, Finish removes the file.
        if (blocks * kBlockMs >= kLimitMs) return ReasonLimit;
        return -1;
    }
    bool speechJustStarted = false;

    // Ends the recording: the file is finished and kept (speech heard) or removed. Returns
    // whether it was kept.
    bool Finish() {
        // A second call does nothing and returns false. The source is cleared before it is
        // stopped, so OnData and OnSourceState return at once if stopping leads back to them.
        if (!source) return false;
        QAudioSource* s = source;
        source = nullptr;
        s->disconnect(&context);
        if (input) input->disconnect(&context);
        s->stop();
        // Finish may be running inside a signal of this very source or its device, so deletion has
        // to wait for the event loop.
        s->deleteLater();
        bool keep = speech && !failed && fd >= 0;
        if (keep) {
            // Keeps 300 ms after the last loud block and cuts the rest of the quiet. At 16000 Hz
            // the tail is 15 * 320 * 2 = 9600 bytes: with 64000 bytes written and the last loud
            // block ending at 32000, the data ends at 41600.
            std::uint32_t end =
                std::min(written, lastLoudEnd + std::uint32_t(kTailBlocks * BlockSamples() * 2));
            unsigned char h[44];
            WavHeader(h, format.sampleRate(), end);
            // Record wrote the header with a length of zero; it is replaced now that the final
            // length is known.
            keep = ::ftruncate(fd, off_t(44 + end)) == 0 && ::lseek(fd, 0, SEEK_SET) == 0 &&
                   WriteAll(fd, h, 44);
        }
        // A close can report a write that failed late, so its failure also means the file is not
        // kept.
        if (fd >= 0 && ::close(fd) != 0) keep = false;
        fd = -1;
        // The rename puts the finished file in place in one step, so a file already at the target
        // stays whole until then.
        if (keep) keep = std::rename(part.c_str(), target.c_str()) == 0;
        if (!keep) ::unlink(part.c_str());
        lost = speech && !keep;
        // Samples short of a whole block never reach the file and are dropped here.
        pending.clear();
        preRoll.clear();
        return keep;
    }

    void Raise(const std::function<void(Events&)>& f) {
        if (events) f(*events);
    }

    void OnData() {
        if (!source || !input) return;
        QByteArray bytes = input->readAll();
        Convert(bytes, pending);
        const std::size_t n = std::size_t(std::max(1, BlockSamples()));
        std::size_t used = 0;
        int reason = -1;
        bool heard = false;
        bool levelDue = false;
        float level = 0;
        while (reason < 0 && pending.size() - used >= n) {
            std::vector<std::int16_t> block(pending.begin() + std::ptrdiff_t(used),
                                            pending.begin() + std::ptrdiff_t(used + n));
            used += n;
            reason = Block(std::move(block));
            if (speechJustStarted) {
                speechJustStarted = false;
                heard = true;
            }
            // Several level windows can end within one read, and only the last peak is reported:
            // 12 blocks from a fresh count complete two windows, raise one event and leave 2
            // blocks counted towards the next.
            if (++levelBlocks >= kLevelEveryBlocks) {
                levelBlocks = 0;
                levelDue = true;
                level = levelPeak;
                levelPeak = 0;
            }
        }
        // Must come before Finish, which empties pending; erasing the used samples after that
        // would run past its end.
        pending.erase(pending.begin(), pending.begin() + std::ptrdiff_t(used));
        if (reason == ReasonDevice || reason == ReasonNotKept) failed = true;
        bool kept = false;
        if (reason >= 0) kept = Finish();
        // Speech was heard but the file could not be completed, which outranks silence or the
        // limit as the reason.
        if (reason >= 0 && lost) reason = ReasonNotKept;

        // Events last: the state above is final and a handler may start anew.
        const LifeWatch alive = life.Watch();
        // Taken after Finish, so the level event of the final block already shows the recording as
        // over. SpeechStarted asks for the status again, because the level handler may have
        // changed it.
        std::int32_t status = StatusBits();
        if (levelDue) Raise([&](Events& e) { e.AudioLevel(status, level); });
        // The handler may have destroyed the recorder, and this object with it, so no member may
        // be touched once the watch has ended.
        if (!alive) return;
        if (heard) Raise([&](Events& e) { e.SpeechStarted(StatusBits()); });
        if (!alive) return;
        if (reason >= 0) Raise([&](Events& e) { e.RecordingFinished(kept ? 1 : 0, reason); });
    }

    void OnSourceState(QAudio::State state) {
        // Only a stop caused by an error matters here; an ordinary stop comes from Finish, which
        // has cleared source by then.
        if (!source || state != QAudio::StoppedState || source->error() == QAudio::NoError) return;
        // If the device fails after speech was heard, what was captured is still kept, and the
        // handler gets a status of 1 together with ReasonDevice.
        failed = !speech;
        bool kept = Finish();
        std::int32_t reason = lost ? ReasonNotKept : ReasonDevice;
        Raise([&](Events& e) { e.RecordingFinished(kept ? 1 : 0, reason); });
    }

    void StopPlaying() {
        playing = false;
        if (player) {
            // Disconnecting first keeps the signals of stop() from being taken for the end of the
            // file. Deletion is deferred because this can run inside one of the player's own
            // signals.
            player->disconnect(&context);
            player->stop();
            player->deleteLater();
            player = nullptr;
        }
        if (output) {
            output->deleteLater();
            output = nullptr;
        }
    }
};

QtSpeechRecorder::QtSpeechRecorder(QtPlatform& platform, const std::string& name)
    : impl_(std::make_unique<Impl>(platform, name)) {
    // A file playing follows the learner's volume at once.
    Impl& d = *impl_;
    WatchLearnerVolume(&d.context, [&d] {
        if (d.output) d.output->setVolume(float(LearnerGain()));
    });
}

QtSpeechRecorder::~QtSpeechRecorder() {
    // Ended first, so that an OnData still on the call stack, whose handler is destroying the
    // recorder, returns without touching it. A recording that heard speech is still finished and
    // kept.
    impl_->life.End();
    impl_->Finish();
    impl_->StopPlaying();
}

void QtSpeechRecorder::SetEvents(Events* events) {
    impl_->events = events;
}
std::int32_t QtSpeechRecorder::Status() const {
    return impl_->StatusBits();
}

bool QtSpeechRecorder::Record(const std::string& path, std::int32_t) {
    Impl& d = *impl_;
    // A running recording is left alone and the call refused; playback, by contrast, is stopped
    // even if no recording can start afterwards.
    if (d.source || path.empty()) return false;
    d.StopPlaying();
    QAudioDevice device = ChooseInput();
    if (device.isNull()) return false;
    d.format = ChooseFormat(device);
    if (!d.format.isValid() || d.format.bytesPerFrame() <= 0 || d.BlockSamples() <= 0) {
        return false;
    }
    d.target = path;
    d.part = path + ".part";
    d.fd = CreateExclusive(d.part);
    if (d.fd < 0) return false;
    unsigned char header[44];
    // Reserves the header's 44 bytes so that samples can follow directly; the length of zero
    // stands until Finish.
    WavHeader(header, d.format.sampleRate(), 0);
    if (!WriteAll(d.fd, header, sizeof header)) {
        ::close(d.fd);
        d.fd = -1;
        ::unlink(d.part.c_str());
        return false;
    }
    d.speech = d.failed = d.lost = d.speechJustStarted = false;
    d.loudRun = d.quietRun = d.blocks = d.levelBlocks = 0;
    d.levelPeak = 0;
    d.written = d.lastLoudEnd = 0;
    d.pending.clear();
    d.preRoll.clear();

    d.source = new QAudioSource(device, d.format, &d.context);
    // bytesForDuration takes microseconds, so this asks for 200 ms of audio: 6400 bytes at 16000
    // Hz mono 16-bit.
    d.source->setBufferSize(d.format.bytesForDuration(200000));
    d.input = d.source->start();
    if (!d.input || d.source->error() != QAudio::NoError) {
        // Finish does the cleanup here too, stopping the source and removing the part file.
        d.failed = true;
        d.Finish();
        return false;
    }
    // Connected only after the start has succeeded, so a failed start is told by the return value
    // alone and raises no RecordingFinished.
    QObject::connect(d.input, &QIODevice::readyRead, &d.context, [&d] { d.OnData(); });
    QObject::connect(d.source, &QAudioSource::stateChanged, &d.context,
                     [&d](QAudio::State s) { d.OnSourceState(s); });
    d.open = true;
    return true;
}

void QtSpeechRecorder::StopRecord(std::int32_t& result) {
    Impl& d = *impl_;
    if (d.source && d.input) {
        // What the device holds already belongs to the recording; no events from it now.
        Events* events = d.events;
        // Raise does nothing while events is null. OnData can still end the recording itself if
        // these last blocks reach the silence or time limit.
        d.events = nullptr;
        d.OnData();
        d.events = events;
    }
    result = d.Finish() ? 1 : 0;
}

bool QtSpeechRecorder::PlayFile(const std::string& path) {
    Impl& d = *impl_;
    // The path's bytes as the system gave them (a folder's name need not be UTF-8).
    struct stat st;
    // Checked before anything is stopped, so a path that cannot be played leaves a running
    // recording or playback as it was.
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
        ::access(path.c_str(), R_OK) != 0)
        return false;
    std::error_code error;
    const std::string absolute = std::filesystem::absolute(path, error).string();
    if (d.source) {
        std::int32_t ignored = 0;
        StopRecord(ignored);
    }
    d.StopPlaying();
    d.output = new QAudioOutput(&d.context);
    d.output->setVolume(float(LearnerGain()));
    d.player = new QMediaPlayer(&d.context);
    d.player->setAudioOutput(d.output);
    QMediaPlayer* player = d.player;
    auto end = [&d, player](std::int32_t status, std::int32_t reason) {
        // One failure can arrive both as InvalidMedia and as errorOccurred. The first clears
        // d.player, so the second finds another pointer and PlaybackFinished is raised once for
        // each player.
        if (d.player != player) return;
        // Playback is fully torn down before the event, so the handler may call PlayFile again.
        d.StopPlaying();
        d.Raise([&](Events& e) { e.PlaybackFinished(status, reason); });
    };
    QObject::connect(player, &QMediaPlayer::mediaStatusChanged, &d.context,
                     [end](QMediaPlayer::MediaStatus s) {
                         if (s == QMediaPlayer::EndOfMedia) end(1, 0);
                         if (s == QMediaPlayer::InvalidMedia) end(0, 1);
                     });
    QObject::connect(player, &QMediaPlayer::errorOccurred, &d.context,
                     [end](QMediaPlayer::Error e, const QString&) {
                         if (e != QMediaPlayer::NoError) end(0, 1);
                     });
    // A QString holds a file name only when its bytes are UTF-8; else the URL carries the
    // bytes percent-encoded, which the media layer decodes back to them.
    const QString name = QFile::decodeName(QByteArray::fromStdString(absolute));
    // The name goes through QString and back to see whether its bytes survive. A lone byte E9 is
    // not valid UTF-8 and does not, so it travels as %E9; the "/" separators are left unencoded.
    if (QFile::encodeName(name).toStdString() == absolute)
        player->setSource(QUrl::fromLocalFile(name));
    else
        player->setSource(QUrl::fromEncoded(
            "file://" + QByteArray::fromStdString(absolute).toPercentEncoding("/")));
    d.playing = true;
    d.open = true;
    player->play();
    return true;
}

void QtSpeechRecorder::StopPlayback() {
    // Raises no PlaybackFinished: that event is for a file that ended or failed by itself.
    impl_->StopPlaying();
}

void QtSpeechRecorder::SetRetryFlag(bool on) {
    impl_->retry = on;
}
bool QtSpeechRecorder::RetryFlag() const {
    return impl_->retry;
}

void QtSpeechRecorder::SetLanguage(const std::string& language, std::int32_t value) {
    impl_->language = language;
    impl_->languageValue = value;
}
const std::string& QtSpeechRecorder::Language() const {
    return impl_->language;
}

void QtSpeechRecorder::Close() {
    // As with StopRecord, a recording that heard speech is kept, and no event is raised for it or
    // for playback that is cut off.
    impl_->Finish();
    impl_->StopPlaying();
    impl_->open = false;
}

}  // namespace orvane
