// Without a microphone the recorder refuses to record: no file appears, nothing is reported as
// a recording.
#include <gtest/gtest.h>

#include <QAudioDevice>
#include <QDir>
#include <QFile>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <cstdlib>

#include "QtPlatform.h"
#include "QtSpeechRecorder.h"

namespace orvane {
namespace {

// Takes one recorder through a refused recording, a stop with no take running, two refused
// playbacks and a close, reading its status bits along the way. The steps share that recorder, so
// the later ones also show that it still answers after a refusal.
TEST(RecorderNoDevice, RecordReturnsFalseAndLeavesNoFile) {
    ASSERT_TRUE(QMediaDevices::audioInputs().isEmpty())
        << "this program must see no audio input (PULSE_SERVER points nowhere)";
    QtPlatform platform;
    QtSpeechRecorder sr(platform, "SR");
    QTemporaryDir dir;
    std::string path = QDir(dir.path()).filePath("rec.wav").toStdString();
    EXPECT_FALSE(sr.Record(path, 0));
    EXPECT_EQ(sr.Status() & SrStatusRecording, 0);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path + ".part")));
    // Starts at -1, which no check expects, so the 0 below must have been written by StopRecord
    // even though no take was running.
    std::int32_t result = -1;
    sr.StopRecord(result);
    EXPECT_EQ(result, 0);

    EXPECT_FALSE(sr.PlayFile(QDir(dir.path()).filePath("missing.wav").toStdString()));
    EXPECT_FALSE(sr.PlayFile(dir.path().toStdString()));  // a folder
    EXPECT_EQ(sr.Status() & SrStatusPlaying, 0);
    sr.SetRetryFlag(true);
    EXPECT_TRUE(sr.RetryFlag());
    sr.SetLanguage("en", 1);
    EXPECT_EQ(sr.Language(), "en");
    sr.Close();
    EXPECT_EQ(sr.Status(), 0);
}

}  // namespace
}  // namespace orvane
