// The simulated speech recorder: real WAV files, status bits, failures and timed events.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "SimControlSet.h"
#include "SimImage.h"
#include "TempDir.h"

namespace orvane {
namespace {

// Turns a recorder's events into lines of text, so that a test can compare a whole sequence at
// once. Time comes from the platform's simulated clock, moved on by Advance, which makes durations
// and event times exact. RecorderFixture connects the recorder, this listener and a temporary
// folder. A recording begins with Record and ends through StopRecord, a raised event, the clock or
// the start of a playback, and the tests follow it through the Status bits and the file on disk.
struct Events : SpeechRecorderControl::Events {
    // Must be set before a finished event arrives, since both of those handlers read the clock
    // through it.
    SimPlatform* p = nullptr;
    std::vector<std::string> seen;
    void AudioLevel(std::int32_t, float v) override { seen.push_back("level " + SimLog::Arg(v)); }
    void SpeechStarted(std::int32_t) override { seen.push_back("speech"); }
    // Keeps the first argument and the simulated time in milliseconds, as in "recorded 1@2000";
    // the second argument is dropped.
    void RecordingFinished(std::int32_t n, std::int32_t) override {
        seen.push_back("recorded " + std::to_string(n) + "@" + std::to_string(p->Now()));
    }
    void PlaybackFinished(std::int32_t n, std::int32_t) override {
        seen.push_back("played " + std::to_string(n) + "@" + std::to_string(p->Now()));
    }
};

struct RecorderFixture : ::testing::Test {
    TempDir dir;
    SimControlSet set;
    // Members are initialised from top to bottom: the set has to exist before it can create the
    // recorder, and the recorder before Recorder() is asked for it in the next line.
    std::unique_ptr<SpeechRecorderControl> owned = set.CreateSpeechRecorder("SR");
    SimSpeechRecorder& sr = *set.Recorder();
    Events events;
    RecorderFixture() {
        events.p = &set.Platform();
        sr.SetEvents(&events);
    }
};

TEST_F(RecorderFixture, RecordWritesAWavAsLongAsTheRecordingRan) {
    // A file that is no WAV already lies at the path, so Record has to replace its content.
    std::string wav = dir.Write("take.wav", "an older take");
    ASSERT_TRUE(sr.Record(wav, 0));
    EXPECT_EQ(sr.Status(), SrStatusOpen | SrStatusRecording);
    auto early = WavDurationSeconds(wav);
    ASSERT_TRUE(early) << "the file is a valid WAV from the start";
    set.Platform().Advance(1500);
    // Neither outcome is -1, so a result that StopRecord failed to write would show.
    std::int32_t result = -1;
    sr.StopRecord(result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(sr.Status(), SrStatusOpen);
    auto seconds = WavDurationSeconds(wav);
    ASSERT_TRUE(seconds);
    EXPECT_DOUBLE_EQ(*seconds, 1.5);
    std::ifstream in(wav, std::ios::binary);
    // In this WAV layout the format tag is at offset 20, the channel count at 22 and the bits per
    // sample at 34. Each takes two bytes, low byte first, so 16 is stored as 10 00.
    char head[36];
    in.read(head, sizeof head);
    // The explicit length 2 keeps the zero byte, at which a plain C string would end.
    EXPECT_EQ(std::string(head + 20, 2), std::string("\x01\x00", 2)) << "PCM";
    EXPECT_EQ(std::string(head + 22, 2), std::string("\x01\x00", 2)) << "mono";
    EXPECT_EQ(std::string(head + 34, 2), std::string("\x10\x00", 2)) << "16-bit";
    sr.StopRecord(result);
    EXPECT_EQ(result, 0) << "nothing was recording";
    // Stopping ends the recording but leaves the open bit set; Close clears it.
    sr.Close();
    EXPECT_EQ(sr.Status(), 0);
}

TEST_F(RecorderFixture, NeverWritesThroughALinkPlantedAtThePath) {
    std::string target = dir.Write("precious.txt", "keep me");
    std::string wav = dir.File("take.wav");
    ASSERT_EQ(::symlink(target.c_str(), wav.c_str()), 0);
    EXPECT_FALSE(sr.Record(wav, 0));
    EXPECT_EQ(sr.Status() & SrStatusRecording, 0);
    std::ifstream in(target);
    std::string content((std::istreambuf_iterator<char>(in)), {});
    // A false result alone would not show that the target was left untouched, so its text is read
    // back.
    EXPECT_EQ(content, "keep me");
    EXPECT_TRUE(std::filesystem::is_symlink(wav)) << "the link is left alone";
    // A dangling link is refused too (creating through it would make a file elsewhere).
    std::string dangling = dir.File("dangling.wav");
    ASSERT_EQ(::symlink(dir.File("elsewhere.wav").c_str(), dangling.c_str()), 0);
    EXPECT_FALSE(sr.Record(dangling, 0));
    EXPECT_FALSE(std::filesystem::exists(dir.File("elsewhere.wav")));
}

TEST_F(RecorderFixture, RefusesFailuresMissingFoldersAndMissingFiles) {
    // One failure is armed and the next Record uses it up; the refusals after that come from the
    // paths themselves.
    sr.FailNextRecords(1);
    EXPECT_FALSE(sr.Record(dir.File("a.wav"), 0));
    EXPECT_FALSE(std::filesystem::exists(dir.File("a.wav")));
    EXPECT_FALSE(sr.Record(dir.File("no/such/folder/a.wav"), 0));
    EXPECT_FALSE(sr.Record(dir.path, 0)) << "a folder at the path";
    EXPECT_EQ(sr.Status(), 0) << "nothing started, nothing opened";
    // The path that failed at first now works. The recording is left running on purpose for the
    // playback checks below.
    EXPECT_TRUE(sr.Record(dir.File("a.wav"), 0));

    EXPECT_FALSE(sr.PlayFile(dir.File("missing.wav")));
    sr.FailNextPlays(2);
    EXPECT_FALSE(sr.PlayFile(dir.File("a.wav")));
    EXPECT_FALSE(sr.PlayFile(dir.File("a.wav")));
    // Two failures were armed, so the third play succeeds, and the recording bit must be gone from
    // the status.
    EXPECT_TRUE(sr.PlayFile(dir.File("a.wav")));
    EXPECT_EQ(sr.Status(), SrStatusOpen | SrStatusPlaying) << "playing stopped the recording";
    sr.StopPlayback();
    EXPECT_EQ(sr.Status(), SrStatusOpen);
}

TEST_F(RecorderFixture, EventsFromDriversAndFromTheClock) {
    std::string wav = dir.File("a.wav");
    ASSERT_TRUE(sr.Record(wav, 0));
    sr.RaiseSpeechStarted();
    sr.RaiseLevel(42.5f);
    // The clock has not moved yet, which gives "recorded 1@0" in the list at the end.
    sr.RaiseRecordingFinished(1);
    EXPECT_FALSE(sr.Recording()) << "the recording ended with its event";

    // A recording now ends by itself after 2000 ms. The one below starts at 0 and the clock then
    // jumps to 5000 in one step, yet its event carries the time it was due, 2000.
    sr.SetAutoFinish(2000, -1);
    ASSERT_TRUE(sr.Record(wav, 0));
    set.Platform().Advance(5000);
    ASSERT_TRUE(sr.PlayFile(wav));  // 2 s long: it ends by itself 2 s later
    // Playback starts at 5000 and is due to end at 7000; this step reaches 6999, one millisecond
    // short.
    set.Platform().Advance(1999);
    EXPECT_TRUE(sr.Playing());
    set.Platform().Advance(1);
    EXPECT_FALSE(sr.Playing());
    ASSERT_TRUE(sr.PlayFile(wav));
    // Left alone, this play would have ended at 9000. The clock runs on to 12000, so a stray event
    // would show as an extra entry in the list.
    sr.StopPlayback();  // a stopped play raises nothing
    set.Platform().Advance(5000);
    EXPECT_EQ(events.seen, (std::vector<std::string>{"speech", "level 42.5", "recorded 1@0",
                                                     "recorded 1@2000", "played 0@7000"}));
}

}  // namespace
}  // namespace orvane
