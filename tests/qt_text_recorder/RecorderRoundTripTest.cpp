// A recording round trip through a private PulseAudio: speech played into the null sink comes
// back through the microphone made from its monitor.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAudioDevice>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMediaDevices>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include "AudioServer.h"
#include "QtPlatform.h"
#include "QtSpeechRecorder.h"

namespace orvane {
namespace {

// Synthesizes a sentence with espeak-ng, plays it with paplay while the recorder listens, and
// judges the outcome by the file on disk and the events raised. The fixture prepares the speech
// file and attaches Events before a test body starts; the tests then poll its counters with
// qWaitFor, which keeps the Qt event loop running. ReadWav and FirstLoud measure the recording
// without the recorder's help. The tests also cover an early stop, a failing write and blocked
// paths, where a previous or linked file must keep its content.
struct Wav {
    int rate = 0, channels = 0, bits = 0, format = 0;
    std::vector<std::int16_t> samples;
    bool ok = false;
};

// Builds the value from the highest byte down, so 44 AC 00 00 in hex gives 0xAC44, or 44100. The
// cast to unsigned char keeps a byte such as AC from being sign-extended over the others.
std::uint32_t Le32(const char* p) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(p[i]);
    return v;
}

// Reads a canonical 44-byte-header WAV and checks its sizes against the file.
Wav ReadWav(const QString& path) {
    Wav w;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return w;
    QByteArray b = f.readAll();
    // The length test comes first because the reads below use fixed offsets inside the 44 bytes.
    if (b.size() < 44 || std::memcmp(b.data(), "RIFF", 4) != 0 ||
        std::memcmp(b.data() + 8, "WAVEfmt ", 8) != 0 || std::memcmp(b.data() + 36, "data", 4) != 0)
        return w;
    // The RIFF size leaves out its own first 8 bytes and the data size leaves out the whole
    // header. A 16044-byte file must therefore say 16036 here and 16000 at offset 40; a header
    // whose sizes were never filled in is rejected.
    if (Le32(b.data() + 4) != std::uint32_t(b.size() - 8)) return w;
    std::uint32_t data = Le32(b.data() + 40);
    if (data != std::uint32_t(b.size() - 44)) return w;
    w.format = static_cast<unsigned char>(b[20]) | (static_cast<unsigned char>(b[21]) << 8);
    w.channels = static_cast<unsigned char>(b[22]);
    w.rate = int(Le32(b.data() + 24));
    w.bits = static_cast<unsigned char>(b[34]);
    // Takes two bytes a sample whatever the header says, so callers that depend on 16-bit mono
    // must check bits and channels themselves.
    w.samples.resize(data / 2);
    std::memcpy(w.samples.data(), b.data() + 44, w.samples.size() * 2);
    w.ok = true;
    return w;
}

// Index of the first sample of the first 10 ms window louder than -30 dBFS, or -1.
long FirstLoud(const Wav& w) {
    // At 16000 Hz a window is 160 samples. Windows do not overlap, and a shorter rest at the end
    // is not examined.
    std::size_t n = std::size_t(w.rate / 100);
    for (std::size_t i = 0; i + n <= w.samples.size(); i += n) {
        double sum = 0;
        for (std::size_t k = i; k < i + n; ++k) sum += double(w.samples[k]) * w.samples[k];
        // Compares the RMS of the window with 10^(-30/20), about 0.0316 of full scale, which is a
        // level of about 1035.
        if (std::sqrt(sum / double(n)) > 32768 * 0.0316) return long(i);
    }
    return -1;
}

// Counts callbacks and keeps the last values. The -1 defaults tell a callback that never came from
// one that reported 0. The clock must be started before speechAt means anything, which SetUp does.
struct Events : SpeechRecorderControl::Events {
    int speech = 0, finished = 0, finishedStatus = -1, finishedReason = -1, playback = 0,
        playbackStatus = -1;
    float maxLevel = 0;
    int levels = 0;
    qint64 speechAt = -1;
    QElapsedTimer clock;
    void AudioLevel(std::int32_t, float v) override {
        ++levels;
        maxLevel = std::max(maxLevel, v);
    }
    void SpeechStarted(std::int32_t) override {
        ++speech;
        speechAt = clock.elapsed();
    }
    void RecordingFinished(std::int32_t status, std::int32_t reason) override {
        ++finished;
        finishedStatus = status;
        finishedReason = reason;
    }
    void PlaybackFinished(std::int32_t status, std::int32_t) override {
        ++playback;
        playbackStatus = status;
    }
};

class RecorderRoundTrip : public ::testing::Test {
  protected:
    void SetUp() override {
        // The skip returns from SetUp, so neither the test body nor the rest of the setup runs,
        // but TearDown still does.
        if (!test::g_audioMissing.empty()) GTEST_SKIP() << test::g_audioMissing;
        ASSERT_FALSE(QMediaDevices::audioInputs().isEmpty()) << "the private server's microphone";
        ASSERT_TRUE(dir.isValid());
        speech = Path("speech.wav");
        QProcess p;
        p.start("espeak-ng",
                {"-v", "en", "-s", "160", "-w", speech, "Good morning. How are you today?"});
        ASSERT_TRUE(p.waitForFinished(20000) && p.exitCode() == 0);
        sr.SetEvents(&events);
        events.clock.start();
    }
    QString Path(const char* name) const { return QDir(dir.path()).filePath(name); }
    // Returns once paplay has started, not when it has finished, so the caller can go on waiting
    // for events while the speech sounds.
    void Play(const QString& file) {
        player.start("paplay", {"--device=lesson_sink", file});
        ASSERT_TRUE(player.waitForStarted(5000));
    }
    void TearDown() override {
        // A test may end while paplay is still running, and destroying a running QProcess would
        // kill it. After a skip the player was never started and there is nothing to wait for.
        if (player.state() != QProcess::NotRunning) player.waitForFinished(10000);
    }

    // Declared first and so destroyed last: the folder outlives the recorder and the player that
    // use its files. The platform likewise comes before the recorder built on it.
    QTemporaryDir dir;
    QString speech;
    QtPlatform platform;
    QtSpeechRecorder sr{platform, "SR"};
    Events events;
    QProcess player;
};

TEST_F(RecorderRoundTrip, SpeechThenSilenceMakesAKeptRecordingOfTheSpeech) {
    QString rec = Path("rec.wav");
    {
        QFile old(rec);  // an old recording is replaced
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    ASSERT_TRUE(sr.Record(rec.toStdString(), 0));
    EXPECT_EQ(sr.Status() & (SrStatusOpen | SrStatusRecording), SrStatusOpen | SrStatusRecording);
    QTest::qWait(1000);  // silence first: it must not be in the file
    EXPECT_EQ(events.speech, 0);
    // Taken before paplay starts, so speech reported earlier than this cannot come from the
    // playback.
    qint64 playedAt = events.clock.elapsed();
    Play(speech);
    ASSERT_TRUE(QTest::qWaitFor([&] { return events.finished > 0; }, 15000))
        << "no RecordingFinished after the speech";
    EXPECT_EQ(events.finished, 1);
    EXPECT_EQ(events.finishedStatus, 1);
    EXPECT_EQ(events.speech, 1);
    EXPECT_GE(events.speechAt, playedAt);
    EXPECT_LT(events.speechAt, playedAt + 3000);
    EXPECT_GT(events.levels, 5);
    EXPECT_GT(events.maxLevel, 50);
    EXPECT_EQ(sr.Status() & SrStatusRecording, 0);

    Wav got = ReadWav(rec);
    ASSERT_TRUE(got.ok) << "not a well-formed WAV with patched sizes";
    EXPECT_EQ(got.format, 1);
    EXPECT_EQ(got.channels, 1);
    EXPECT_EQ(got.bits, 16);
    EXPECT_FALSE(QFile::exists(rec + ".part"));
    Wav source = ReadWav(speech);
    ASSERT_TRUE(source.ok);
    long loud = FirstLoud(got);
    ASSERT_GE(loud, 0) << "the recording is silent";
    // It begins where the speech began (a short lead-in only) and holds all of it.
    EXPECT_LT(double(loud) / got.rate, 0.35);
    // Leaves out the silence before the first loud window of the source. If 2.0 s remain, the
    // recording must last between 1.4 s and 3.0 s, which allows for a trimmed ending or some
    // trailing silence.
    double srcLen = double(source.samples.size() - std::size_t(FirstLoud(source))) / source.rate;
    double gotLen = double(got.samples.size()) / got.rate;
    EXPECT_GT(gotLen, srcLen - 0.6);
    EXPECT_LT(gotLen, srcLen + 1.0);

    // And it plays back.
    ASSERT_TRUE(sr.PlayFile(rec.toStdString()));
    EXPECT_NE(sr.Status() & SrStatusPlaying, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return events.playback > 0; }, 15000));
    EXPECT_EQ(events.playbackStatus, 1);
    EXPECT_EQ(sr.Status() & SrStatusPlaying, 0);
}

TEST_F(RecorderRoundTrip, StopBeforeSpeechKeepsNothingAndLeavesThePreviousRecording) {
    QString rec = Path("rec.wav");
    {
        QFile old(rec);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("previous");
    }
    ASSERT_TRUE(sr.Record(rec.toStdString(), 0));
    QTest::qWait(600);
    std::int32_t result = -1;
    sr.StopRecord(result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(events.finished, 0);  // StopRecord raises nothing
    QFile f(rec);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "previous");
    EXPECT_FALSE(QFile::exists(rec + ".part"));

    // Stopped while speaking: what was heard is kept.
    ASSERT_TRUE(sr.Record(rec.toStdString(), 0));
    QTest::qWait(300);
    Play(speech);
    // Waits until speech is detected, so that this stop, unlike the first, has something to keep.
    ASSERT_TRUE(QTest::qWaitFor([&] { return events.speech > 0; }, 5000));
    QTest::qWait(300);
    sr.StopRecord(result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(events.finished, 0);
    Wav got = ReadWav(rec);
    ASSERT_TRUE(got.ok);
    EXPECT_GE(FirstLoud(got), 0);
}

// A full disk, made small by a file size limit (writes past it fail as they would with no room
// left): speech was heard, the take cannot be written, and it ends at once as not kept.
TEST_F(RecorderRoundTrip, ADiskThatFillsDuringSpeechEndsTheTakeAsNotKeptAndLeavesNothing) {
    QString rec = Path("rec.wav");
    {
        QFile old(rec);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("previous");
    }
    ASSERT_TRUE(sr.Record(rec.toStdString(), 0));
    // Restores the limit in its destructor because it applies to the whole process: an ASSERT that
    // returns early would otherwise leave later tests unable to write larger files.
    struct Limit {
        rlimit saved{};
        void (*handler)(int) = nullptr;
        Limit() {
            getrlimit(RLIMIT_FSIZE, &saved);
            // A write past the limit raises SIGXFSZ, which ends the process by default. When it is
            // ignored, the write fails with an error the recorder can handle.
            handler = signal(SIGXFSZ, SIG_IGN);
            rlimit small = saved;
            // Only the soft limit is lowered, so the saved one can be set again without
            // privileges. Past the 44-byte header, 16000 bytes hold 8000 samples of 16 bits.
            small.rlim_cur = 44 + 16000;  // half a second of speech
            setrlimit(RLIMIT_FSIZE, &small);
        }
        ~Limit() {
            // The limit goes back before the signal handler, so no write can meet the small limit
            // with the default action in place.
            setrlimit(RLIMIT_FSIZE, &saved);
            signal(SIGXFSZ, handler);
        }
    } limit;
    QTest::qWait(300);
    Play(speech);
    ASSERT_TRUE(QTest::qWaitFor([&] { return events.finished > 0; }, 10000))
        << "the take did not end when it could not be written";
    EXPECT_EQ(events.speech, 1) << "speech was heard first";
    EXPECT_EQ(events.finishedStatus, 0);
    EXPECT_EQ(events.finishedReason, SrReasonNotKept);
    EXPECT_EQ(sr.Status() & SrStatusRecording, 0);
    EXPECT_FALSE(QFile::exists(rec + ".part"));
    QFile f(rec);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "previous") << "the learner's previous take stays";
}

TEST_F(RecorderRoundTrip, NeverWritesThroughALinkOrAFolder) {
    QString target = Path("elsewhere.txt");
    {
        QFile t(target);
        ASSERT_TRUE(t.open(QIODevice::WriteOnly));
        t.write("keep me");
    }
    QString rec = Path("rec.wav");
    // The link sits at the .part name, not at the recording's own name; opening it for writing
    // would change the target file.
    ASSERT_EQ(symlink(target.toLocal8Bit().constData(), (rec + ".part").toLocal8Bit().constData()),
              0);
    EXPECT_FALSE(sr.Record(rec.toStdString(), 0));
    EXPECT_EQ(sr.Status() & SrStatusRecording, 0);
    QFile t(target);
    ASSERT_TRUE(t.open(QIODevice::ReadOnly));
    EXPECT_EQ(t.readAll(), "keep me");

    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.wav.part"));
    EXPECT_FALSE(sr.Record(Path("folder.wav").toStdString(), 0));

    // A missing named microphone is no microphone.
    setenv("ORVANE_MIC", "no such microphone", 1);
    EXPECT_FALSE(sr.Record(Path("named.wav").toStdString(), 0));
    setenv("ORVANE_MIC", "lesson_mic", 1);
    // The same path was refused just above, so the microphone's name alone makes the difference.
    EXPECT_TRUE(sr.Record(Path("named.wav").toStdString(), 0));
    // The checks since setenv are EXPECTs, which do not return, so this line is reached even when
    // one fails and later tests do not inherit the variable.
    unsetenv("ORVANE_MIC");
    // Closes while the take just started is still running; the status must drop to 0 all the same.
    sr.Close();
    EXPECT_EQ(sr.Status(), 0);
}

}  // namespace
}  // namespace orvane
